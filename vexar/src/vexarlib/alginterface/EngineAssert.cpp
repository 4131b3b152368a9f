/*
 * Builds one assertion text and sends it to the error report, or for a fatal check to stdout, a
 * message box and the exit hook.
 */
#include "vexarlib/alginterface/EngineAssert.h"

#include <cstdio>

#include "utilkit/UnitTest.h"
#include "utilkit/UtilkitHook.h"
#include "vexarlib/alginterface/AlgInterface.h"

// Null arguments print as empty text. The buffer keeps at most 1023 characters, so an overlong
// condition or source name cuts off the end, line number included.
std::string engineAssertText(const char* condition, const char* source, int line) {
    char text[1024];
    std::snprintf(text, sizeof text, "ERROR: Assertion \"%s\" failed in file %s on line %d\n", condition ? condition : "",
                  source ? source : "", line);
    return text;
}

void engineAssertReport(const char* condition, const char* source, int line) {
    SYS_CriticalError(engineAssertText(condition, source, line).c_str());
}

void engineFatalAssert(const char* condition, const char* source, int line) {
    const std::string text = engineAssertText(condition, source, line);
    std::printf("%s", text.c_str());
    std::printf("unitTesting = %d\n", unitTesting() ? 1 : 0);
    // Flushed here so that the text is out before the box and the exit hook run.
    std::fflush(stdout);
    if (!unitTesting()) displayMessageBoxWithOKButton(text, "Fatal Error - contact K7R support");
    utilkitExit(1);
}
