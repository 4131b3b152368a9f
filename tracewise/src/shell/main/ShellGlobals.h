#pragma once
// Globals of the main window and the control panel.

#include <string>

// The identifier of the last clicked tool the tool dispatcher does not handle
// itself; the step forms read it after their pop-up menu closed.
extern std::string g_strLastToolId;
// True while Auto Step runs: the control panel refuses clicks, and the Subtype
// Components step reads it when it gets the focus.
extern bool g_blnAutomatedStepping;
