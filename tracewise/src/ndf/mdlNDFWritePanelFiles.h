#pragma once
// The panel-level files of the panel program, one writer per file, in the
// order the export driver calls them after DIR_ID.DAT: panel.ndf, landpat.ndf,
// padgeom.ndf, package.ndf, algslice.ndf, fov_data.ndf, THRSHLDS.NDF,
// project.ndf, project.tracewise, subtypes.ndf, xout.ndf. Each reads the open
// project (gProject) and the export state, writes its file in the frame of
// writeNdfFile into the panel folder and returns True, or False when an error
// stopped it (the error is lastWriterError(); no file is left under its name).

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "compat/OrderedDictionary.h"

namespace mdlNDFWrite {

// Board name -> side-A name, "|", side-B name; one entry per distinct board name of the panel.
using BoardNameMapping = compat::OrderedDictionary<std::string>;

// A folder's DIR_ID.DAT: the identifier (the project name, or a side name) and the trailer.
bool writeDirIdFile(const std::filesystem::path& folder, std::string_view identifier);

// panel.ndf of the export panel under `panelName`; makes a new board-name
// mapping and renews every board instance's runtime folder (strRTFHashDirectories).
bool writePanelNdf(const std::filesystem::path& panelFolder, const std::string& panelName,
                   std::shared_ptr<BoardNameMapping>& mapping);
bool writeLandPatNdf(const std::filesystem::path& panelFolder);
bool writePadGeomNdf(const std::filesystem::path& panelFolder);
bool writePackageNdf(const std::filesystem::path& panelFolder);
// Also sets a subtype's pad slice from its first "+0" slice when it has none.
bool writeAlgSliceNdf(const std::filesystem::path& panelFolder);
// Also stores a "Min" pitch bound of the rules as the number 0.
bool writeFovDataNdf(const std::filesystem::path& panelFolder);
// Also called by Set Project Options to rewrite THRSHLDS.NDF of an existing panel folder.
bool writeThresholdsNdf(const std::filesystem::path& panelFolder);
// The project's own texts that project.ndf and project.tracewise carry; one
// that cannot stand in the panel program (a character Windows-1252 lacks, more
// than NdfText::kLongestText characters) stops both writers, named.
enum class ProjectText { Description, ProgrammerName, Customer, CustomerContact, CustomerPhone };
// The message naming the text and why it cannot be written; empty when it can.
std::string projectTextProblem(ProjectText which, std::string_view text);
bool writeProjectNdf(const std::filesystem::path& panelFolder);
// An absent mapping is replaced by an empty one.
bool writeProjectSettingsFile(const std::filesystem::path& panelFolder, std::shared_ptr<BoardNameMapping>& mapping);
bool writeSubtypesNdf(const std::filesystem::path& panelFolder);
// Written only when the project's x-out list holds lines; no trailer.
bool writeXoutNdf(const std::filesystem::path& panelFolder);

}  // namespace mdlNDFWrite
