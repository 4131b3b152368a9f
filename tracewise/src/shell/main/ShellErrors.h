#pragma once
// Errors that reach a handler of the shell's forms: logged with the error
// logger (tracewise.log and a box); the program goes on.

#include <functional>
#include <string>

namespace ShellErrors {

// Runs `step`; an error it raises is logged under `where` (the form and the
// handler) and swallowed. True when the step succeeded.
bool logged(const std::string& where, const std::function<void()>& step);

}  // namespace ShellErrors
