#pragma once
// The correction of names that end up as identifiers of the panel program.
// ReplaceIllegalCharacters replaces the entries of a character list (single
// characters joined by a delimiter, "0" in every caller) and every control
// character by the replacement. correctIllegalNamesInProject corrects the
// names inside the CAD data in the viewer (files, inserts over all files,
// geometries), each made unique in its set with "_2", "_3" ...;
// correctIllegalNamesInModel corrects a project rebuilt from an NDF program in
// the model and the viewer at once (panels, packages, land patterns,
// components, boards, the solder-thickness table), unique with "_1", "_2" ...,
// and carries every new name into the records that refer to it.

#include <string>

namespace mdlSaveLoad {

// True when at least one character was replaced.
bool ReplaceIllegalCharacters(std::string& strName, const std::string& strList, const std::string& strReplacement,
                              const std::string& strDelimiter);

// The CAD list: "-@#.,:'`|;<>/\", blank, the regional decimal symbol, double quote, tab.
std::string cadNameList();
// The model list without the dash: "#\"',./:;<>@\`", blank, "|", the regional decimal symbol.
std::string modelNameList();
// The model list with "-" after "|".
std::string modelNameListWithDash();

void correctIllegalNamesInProject();
// False in every case (the caller ignores it).
bool correctIllegalNamesInModel();

}  // namespace mdlSaveLoad
