#pragma once
// Saving and loading projects. This part: the project file (extension .k7r),
// written line by line from the open project, and the text escaping every XML
// writer of the program uses. The readers are the SAX handlers clsXMLProject
// (the open project) and clsXMLSurfMapLoad (another project's surface maps).

#include <string>
#include <string_view>

#include "projectfile/ProjectFileWriteResult.h"

namespace mdlSaveLoad {

// Writes gProject to `path` through a temporary file in the same folder, renamed
// over the old file after the last line; clsPlexora.blnSave becomes False after
// the rename. The CAD viewer is asked for the page unit (member 53) and is told
// every component's "k7r_test_status" (member 166). On the first failure it
// stops, removes the temporary, keeps the old file, fills `result` and returns
// False; it shows nothing, the caller reports.
bool writeProjectFile(const std::string& path, ProjectFileWriteResult& result);

// "&", "<", ">", '"' and "'" as "&amp;", "&lt;", "&gt;", "&quot;" and "&apos;"
// ("&" first); tab, line feed and carriage return as "&#9;", "&#10;" and
// "&#13;", which the parser's attribute normalisation keeps; every other
// character below 0x20, which XML cannot carry, as "_"; a character Windows-1252
// lacks as "&#N;", so it reads back unchanged.
std::string EscapeInvalidXMLCharacter(std::string_view text);

}  // namespace mdlSaveLoad
