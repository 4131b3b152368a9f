/*
 * Runs a combo box whose text is the selected entry or, in DropDownCombo style, a separate free
 * text. Selections made by code, by picking and by keys all go through choose(), which sets index
 * and free text together and raises Click. Typed or unmatched text instead drops the index to -1
 * without Click.
 */
#include "ui/Combo.h"

#include <algorithm>

#include "ui/Errors.h"
#include "ui/Forms.h"
#include "ui/Keys.h"
#include "ui/Utf8.h"

namespace ui {

namespace {
// text() returns a reference, so the case without a selection needs a string that outlives the
// call.
const std::string emptyText;
}

Combo::Combo(Form& form, std::string name) : ItemListControl(form, std::move(name), ControlKind::Combo) {}

ComboStyle Combo::style() const { use(); return s_.style; }
void Combo::setStyle(ComboStyle style) { use(); s_.style = style; notifyContent(); }

bool Combo::keySearch() const { use(); return s_.keySearch; }
void Combo::setKeySearch(bool on) { use(); s_.keySearch = on; }

void Combo::choose(int i) {
    // A negative index deselects: the free text becomes empty, and Click is still raised.
    list_.listIndex = i;
    s_.freeText = i >= 0 ? list_.items.at(i).text : std::string();
    notifyContent();
    click.raise();
}

void Combo::setListIndex(int i) {
    use();
    checkListIndex(i);
    choose(i);
}

const std::string& Combo::text() const {
    use();
    if (s_.style == ComboStyle::DropDownCombo) return s_.freeText;
    return list_.listIndex >= 0 ? list_.items.at(list_.listIndex).text : emptyText;
}

void Combo::setText(std::string text) {
    use();
    for (int i = 0; i < list_.items.count(); ++i) {
        if (list_.items.at(i).text == text) {
            choose(i);
            return;
        }
    }
    list_.listIndex = -1;
    // A plain drop-down list cannot hold text that is not an entry, so there the unmatched text is
    // dropped.
    s_.freeText = s_.style == ComboStyle::DropDownCombo ? std::move(text) : std::string();
    notifyContent();
}

bool Combo::User::pick(int i) {
    Combo& c = c_;
    if (!c.acceptsInput()) return false;
    c.checkEntry(i);
    // A combo that already has the focus skips the move; a refused move cancels the pick.
    if (!c.hasFocus() && !Forms::moveFocus(c)) return false;
    c.choose(i);
    return true;
}

// KeyPress for a character; unless swallowed, the next entry beginning with it
// (keySearch) or the arrows move the selection, with Click; KeyUp last.
bool Combo::User::key(int keyCode, int shift, char32_t ch) {
    Combo& c = c_;
    if (!c.acceptsInput()) return false;
    if (!c.hasFocus() && !Forms::moveFocus(c)) return false;
    bool acts = true;
    int ascii = static_cast<int>(ch);
    if (ch != 0) {
        c.keyPress.raise(ascii);
        // Handlers can rewrite the character through the reference: 0 swallows it, and any other
        // value is the one used below.
        acts = ascii != 0;
    }
    int n = c.list_.items.count();
    if (acts && n > 0) {
        int target = -1;
        if (ch != 0 && ascii >= 32) {
            if (c.s_.style == ComboStyle::DropDownCombo) {
                utf8::append(c.s_.freeText, static_cast<char32_t>(ascii));
                c.list_.listIndex = -1;
                c.notifyContent();
            } else if (c.s_.keySearch) {
                target = c.list_.items.nextStartingWith(c.list_.listIndex, static_cast<char32_t>(ascii));
            }
        } else if (keyCode == keys::Down) {
            // With 5 entries, Down at index 4 gives min(4, 5) = 4, which counts as no move below.
            // With nothing selected (-1), both Down and Up lead to entry 0.
            target = std::min(n - 1, c.list_.listIndex + 1);
        } else if (keyCode == keys::Up) {
            target = std::max(0, c.list_.listIndex - 1);
        }
        if (target >= 0 && target != c.list_.listIndex) c.choose(target);
    }
    int up = keyCode;
    c.keyUp.raise(up, shift);
    return true;
}

bool Combo::User::editText(std::string text) {
    Combo& c = c_;
    if (!c.acceptsInput() || c.s_.style != ComboStyle::DropDownCombo) return false;
    c.s_.freeText = std::move(text);
    // Edited text does not count as a selection, even when it equals an entry.
    c.list_.listIndex = -1;
    return true;
}

}  // namespace ui
