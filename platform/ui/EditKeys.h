#pragma once
// The keys of a one-line text editor (text boxes and the grid's cell editor):
// caret moves, Backspace, Delete and typed characters on UTF-8 text, with the
// selection counted in characters.

#include <string>
#include <string_view>

namespace ui::editKeys {

// Applies one key; returns false when the key is not an editing key. With
// `editable` false the text stays as it is (carets still move).
bool apply(std::string& text, int& selStart, int& selLength, int keyCode, char32_t ch, bool editable);
// The key code a typed character comes with ('a' gives 65; 0 outside ASCII).
int codeOf(char32_t ch);

}  // namespace ui::editKeys
