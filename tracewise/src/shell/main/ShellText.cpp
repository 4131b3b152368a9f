/*
 * Trims blanks and tabs at both ends; line feeds and other white space stay.
 */
#include "shell/main/ShellText.h"

namespace ShellText {

std::string trimBlanks(std::string_view s) {
    const std::size_t a = s.find_first_not_of(" \t");
    if (a == std::string_view::npos) return {};
    // For " ab " a is 1 and the last kept position 2, so 2 - 1 + 1 = 2 characters are taken.
    return std::string(s.substr(a, s.find_last_not_of(" \t") - a + 1));
}

}  // namespace ShellText
