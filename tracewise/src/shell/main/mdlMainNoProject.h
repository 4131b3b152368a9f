#pragma once
// The user interface without a project, and the panel named on the command
// line: start-up runs both once the main window is shown; closing a project and
// failed loads return to the state without a project.

#include <string>

namespace mdlMain {

// Save tools off, board picker empty, project released, control panel
// defaults, progress window closed, viewer emptied with the splash picture,
// the no-project toolbar, caption and summary updated.
void resetNoProjectUI();

// The loading picture over the whole graphic panel with the viewer hidden
// while a project is built (true), or the viewer shown again (false).
void showLoadingPicture(bool show);

// The common ending of a new project that stands (the finish of Start New
// Project): control panel active, viewer drawing, step finished, view table,
// layer colours and selection colours, the control panel's board view of both
// sides, the save tools, the viewer shown, the project marked unsaved, the
// progress window closed.
void finishNewProjectLoad();

// Opens the panel named by a "/P" argument of the command line ("/P\"NAME\""):
// as a project from the projects root, or by importing its NDF folder.
void openPanelFromCommandLine(const std::string& commandLine);

// The panel name of the command line, upper-cased; "" when it names none.
std::string panelNameOfCommandLine(const std::string& commandLine);

}  // namespace mdlMain
