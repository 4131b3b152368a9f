#pragma once
// Engine assertions. A failed check is reported, not thrown: the text
// "ERROR: Assertion \"<condition>\" failed in file <source> on line <n>\n" goes
// to SYS_CriticalError and the caller leaves out the step that needed it. A
// fatal assertion also prints the text and the unit-testing state, shows the
// box "Fatal Error - contact K7R support" outside unit-testing mode and ends
// the process with code 1 through utilkit's hook.

#include <string>

std::string engineAssertText(const char* condition, const char* source, int line);
void engineAssertReport(const char* condition, const char* source, int line);
void engineFatalAssert(const char* condition, const char* source, int line);
