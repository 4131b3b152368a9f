/*
 * Applies one key press to a string and selection that the caller holds, keeping nothing between
 * calls. Positions count characters while the string is cut in bytes, so an edit converts them
 * first. Typing, Backspace and Delete share one replace step; a separate function gives the key
 * code for a character.
 */
#include "ui/EditKeys.h"

#include <algorithm>

#include "ui/Keys.h"
#include "ui/Utf8.h"

namespace ui::editKeys {

bool apply(std::string& text, int& selStart, int& selLength, int keyCode, char32_t ch, bool editable) {
    int len = static_cast<int>(utf8::length(text));
    auto replaceSelection = [&](std::string_view with) {
        if (!editable) return;
        // Both offsets are taken before the text changes. In "añb" with selStart 1 and selLength
        // 1, bytes 1 to 3 are replaced.
        std::size_t b = utf8::offset(text, selStart);
        std::size_t e = utf8::offset(text, selStart + selLength);
        text.replace(b, e - b, with);
        selStart += static_cast<int>(utf8::length(with));
        selLength = 0;
    };
    // A key that types a character types it, whatever its key code.
    if (ch >= 32) {
        std::string c;
        utf8::append(c, ch);
        replaceSelection(c);
        return true;
    }
    switch (keyCode) {
        case keys::Left:
            selStart = std::max(0, selLength ? selStart : selStart - 1);
            selLength = 0;
            return true;
        case keys::Right:
            // With selStart 2 and selLength 3 the caret lands on 5, the selection's end; a bare
            // caret moves by one.
            selStart = std::min(len, selStart + std::max(selLength, 1));
            selLength = 0;
            return true;
        case keys::Home:
            selStart = 0;
            selLength = 0;
            return true;
        case keys::End:
            selStart = len;
            selLength = 0;
            return true;
        case keys::Back:
            if (!editable) return true;
            // A bare caret first selects the character before it. At position 0 the range stays
            // empty and nothing is removed.
            if (selLength == 0 && selStart > 0) {
                --selStart;
                selLength = 1;
            }
            replaceSelection({});
            return true;
        case keys::Delete:
            if (!editable) return true;
            if (selLength == 0 && selStart < len) selLength = 1;
            replaceSelection({});
            return true;
        default:
            return false;
    }
}

int codeOf(char32_t ch) {
    if (ch >= 'a' && ch <= 'z') return static_cast<int>(ch - 'a' + 'A');
    if ((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch < 32 || ch == ' ') return static_cast<int>(ch);
    // Punctuation: the key that types it on a US keyboard, so that no character
    // is taken for a navigation key ("#" is not End, "." is not Delete).
    constexpr std::string_view shiftedDigits = ")!@#$%^&*(";
    // The index is the digit: '#' is at 3 and gives '3', code 51. Testing ch < 128 rejects false
    // matches from narrowing to char.
    if (const std::size_t d = shiftedDigits.find(static_cast<char>(ch)); ch < 128 && d != std::string_view::npos)
        return '0' + static_cast<int>(d);
    switch (ch) {
        case ';': case ':': return 186;
        case '=': case '+': return 187;
        case ',': case '<': return 188;
        case '-': case '_': return 189;
        case '.': case '>': return 190;
        case '/': case '?': return 191;
        case '`': case '~': return 192;
        case '[': case '{': return 219;
        case '\\': case '|': return 220;
        case ']': case '}': return 221;
        case '\'': case '"': return 222;
        default: return 0;
    }
}

}  // namespace ui::editKeys
