#pragma once
// Loading a saved project's data into the freshly created open project: its
// CAD data into the viewer, the changes the viewing tool recorded in the
// panel program's ComponentChanges.xml, the model built from the CAD data,
// then the project file read over that model.

#include <filesystem>
#include <string>
#include <vector>

#include "compat/OrderedDictionary.h"
#include "model/mdlMainNewProject.h"
#include "projectfile/ProjectFileReadFailure.h"

namespace mdlSaveLoad {

// The pending test-status changes of the viewing tool: board key, "|",
// reference designator -> "Tested" or "No Test". Emptied at every load, filled
// by readComponentChanges, applied by the open after the project file.
extern compat::OrderedDictionary<std::string> g_dictTestStatusChanges;

// The ComponentChanges.xml applied since the open project was opened; empty
// when none was. The next good Save deletes that file.
extern std::string g_strAppliedComponentChanges;

// The steps of the project file's elements that could not be read; the open
// logs each and reports them once.
struct ProjectFileReadReport {
    std::vector<ProjectFileReadFailure> failures;
    std::string strMessage;  // the reader's one message ("Error reading XML. The XML tag: ...")
};

// `projectFile` is the project file's full path, `ndfFolder` the project's NDF
// folder ending with "/". True when the CAD data, the model and the project
// file were loaded. A file that is not well-formed raises.
bool loadProjectData(const std::string& projectFile, const std::string& ndfFolder,
                     ProjectFileReadReport* report = nullptr);

// The CAD data loadProjectData reads beside `projectFile`: "<stem>.VX" in any
// letter case, else by that name.
std::filesystem::path cadDataOf(const std::filesystem::path& projectFile);

// The application's defaults of a project (series, model, thicknesses, units
// and the rest clsPlexora holds for new projects), last access now; everything
// else empty.
mdlMain::ProjectValues projectValuesFromSettings();

// The step log of project open, in the program's state folder.
std::string projectLoadLogPath();
// One line of that log; `blankAfter` ends the text with CR LF, so an empty line follows.
void logLoadStep(const std::string& text, bool blankAfter = false, bool newFile = false);

}  // namespace mdlSaveLoad
