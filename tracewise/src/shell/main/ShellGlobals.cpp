/*
 * Defines the two globals: stepping starts off, the tool identifier empty.
 */
#include "shell/main/ShellGlobals.h"

std::string g_strLastToolId;
bool g_blnAutomatedStepping = false;
