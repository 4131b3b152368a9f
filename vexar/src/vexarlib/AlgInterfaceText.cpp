#include <cstdarg>
#include <cstdio>

#include "sysframe/CxObj.h"
#include "vexarlib/AlgInterface.h"
#include "vexarlib/EngineLog.h"

extern "C" {

// The algorithm text output is the engine log at level 4.
void AlgWriteText(const char* text) { engineCxObj()->Report(4, 0, "%s", text ? text : ""); }

void AlgPrintf(const char* format, ...) {
    char text[1024];
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(text, sizeof text, format ? format : "", args);
    va_end(args);
    if (n < 0) text[0] = '\0';
    AlgWriteText(text);
}

}  // extern "C"
