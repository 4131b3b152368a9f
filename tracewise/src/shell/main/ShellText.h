#pragma once
// Text helpers of the shell.

#include <string>
#include <string_view>

namespace ShellText {

// The text without leading and trailing blanks and tabs.
std::string trimBlanks(std::string_view s);

}  // namespace ShellText
