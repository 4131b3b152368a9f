/*
 * Ignores the path and returns null, which callers must handle.
 */
#include "vexarlib/ThickCalDict.h"

ThickCal* ThickCalDict::findOrCreate(const char*) { return nullptr; }
