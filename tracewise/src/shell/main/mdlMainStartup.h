#pragma once
// The entry of the desktop program and the viewer's code lists. Main connects
// the core's hooks to the shell (assertions to the logger, the environment
// report to its dialog, the end of the program to the user interface, the
// seven windows exitApplication closes), resolves the environment, creates the
// settings object, loads the code lists, shows the main window in its
// no-project state and opens the panel named on the command line.

#include <string>

namespace mdlMain {

// The command line is the program's arguments after the toolkit's own, joined
// by single blanks. False when start-up was refused before any window opened
// (the environment dialog has been shown); a refusal of the main window ends
// the program with status 1 through exitApplication.
bool Main(const std::string& commandLine);

// Fills the four lookup tables from the viewer's code lists 1, 2, 3 and 6. A
// return code without "=" is skipped; of two equal keys the first is kept.
void loadViewerConstants();

// The connections of the core's hooks to the shell (part of Main).
void connectShellHooks();

}  // namespace mdlMain
