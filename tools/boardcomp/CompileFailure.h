#pragma once
// The one way the compiler stops: an exit code and the line for standard
// error, which names the file, the line and the field.

#include <cstdint>
#include <string>

#include "ndfcheck/NdfRecordFile.h"

namespace boardcomp {

enum ExitCode : int32_t { exitOk = 0, exitArguments = 2, exitInput = ndfcheck::inputFailureCode, exitWrite = 4 };

using CompileFailure = ndfcheck::NdfFailure;
// "<file>: line <n>: <field>: <what>" as an input failure (exit 3).
using ndfcheck::inputFailure;

}  // namespace boardcomp
