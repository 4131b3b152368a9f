#include "ui/EditKeys.h"

#include <algorithm>

#include "ui/Keys.h"
#include "ui/Utf8.h"

namespace ui::editKeys {

bool apply(std::string& text, int& selStart, int& selLength, int keyCode, char32_t ch, bool editable) {
    int len = static_cast<int>(utf8::length(text));
    auto replaceSelection = [&](std::string_view with) {
        if (!editable) return;
        std::size_t b = utf8::offset(text, selStart);
        std::size_t e = utf8::offset(text, selStart + selLength);
        text.replace(b, e - b, with);
        selStart += static_cast<int>(utf8::length(with));
        selLength = 0;
    };
    switch (keyCode) {
        case keys::Left:
            selStart = std::max(0, selLength ? selStart : selStart - 1);
            selLength = 0;
            return true;
        case keys::Right:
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
            if (ch < 32) return false;
            std::string c;
            utf8::append(c, ch);
            replaceSelection(c);
            return true;
    }
}

int codeOf(char32_t ch) {
    if (ch >= 'a' && ch <= 'z') return static_cast<int>(ch - 'a' + 'A');
    return ch < 128 ? static_cast<int>(ch) : 0;
}

}  // namespace ui::editKeys
