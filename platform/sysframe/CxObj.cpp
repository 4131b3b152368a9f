/*
 * Formats a printf-style report into a bounded stack buffer and passes it to CxLog as one entry.
 * Report and ReportError both go through vReport and differ in the error flag alone.
 */
#include "sysframe/CxObj.h"

#include <cstdio>
#include <utility>

#include "sysframe/CxLog.h"

CxObj::CxObj(std::string className, std::string instanceName)
    : className_(std::move(className)), instanceName_(std::move(instanceName)) {}

void CxObj::vReport(bool error, uint32_t level, int32_t code, const char* format, va_list args) {
    char buffer[reportLimit + 1];
    // A text of 3000 characters is stored as its first 1023 plus the terminator; a null format
    // gives an empty text.
    int n = std::vsnprintf(buffer, sizeof buffer, format ? format : "", args);
    if (n < 0) buffer[0] = '\0';
    CxLogEntry e;
    e.level = level;
    e.code = code;
    e.error = error;
    e.source = className_ + ":" + instanceName_;
    e.text = buffer;
    CxLog::add(std::move(e));
}

void CxObj::Report(uint32_t level, int32_t code, const char* format, ...) {
    va_list args;
    va_start(args, format);
    vReport(false, level, code, format, args);
    va_end(args);
}

void CxObj::ReportError(uint32_t level, int32_t code, const char* format, ...) {
    va_list args;
    va_start(args, format);
    vReport(true, level, code, format, args);
    va_end(args);
}
