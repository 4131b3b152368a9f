#pragma once
// Assertions of the program's preconditions. A failed check hands its place,
// written as module or class, a point, the procedure and "()"
// ("TextFileReader.getNextLine()"), to the failure handler in force. The default
// handler throws an AssertFailure; the program's logger installs its own. A
// handler may return, and the caller then goes on after the check.

#include <functional>
#include <string_view>

namespace Assert {

using FailureHandler = std::function<void(std::string_view where)>;

void check(bool condition, std::string_view where);

// Installs `handler` and returns the one it replaces; an empty handler restores the default.
FailureHandler setFailureHandler(FailureHandler handler);

}  // namespace Assert
