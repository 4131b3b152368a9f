#include "ui/Combo.h"

#include <algorithm>

#include "ui/Errors.h"
#include "ui/Forms.h"
#include "ui/Keys.h"
#include "ui/Utf8.h"

namespace ui {

namespace {
const std::string emptyText;
}

Combo::Combo(Form& form, std::string name) : Control(form, std::move(name), ControlKind::Combo) {}

void Combo::checkEntry(int i) const { checkIndex(name(), "list index", i, 0, s_.items.count()); }

ComboStyle Combo::style() const { use(); return s_.style; }
void Combo::setStyle(ComboStyle style) { use(); s_.style = style; notifyContent(); }

void Combo::clear() {
    use();
    s_.items.clear();
    s_.listIndex = -1;
    s_.freeText.clear();
    notifyContent();
}

void Combo::addItem(std::string text, int index) {
    use();
    if (index != -1) checkIndex(name(), "list index", index, 0, s_.items.count() + 1);
    int at = s_.items.add(std::move(text), index, s_.sorted);
    s_.newIndex = at;
    if (s_.listIndex >= at) ++s_.listIndex;
    notifyContent();
}

void Combo::removeItem(int i) {
    use();
    checkEntry(i);
    s_.items.remove(i);
    if (s_.listIndex == i) {
        s_.listIndex = -1;
        s_.freeText.clear();
    } else if (s_.listIndex > i) {
        --s_.listIndex;
    }
    notifyContent();
}

int Combo::listCount() const { use(); return s_.items.count(); }
const std::string& Combo::list(int i) const { use(); checkEntry(i); return s_.items.at(i).text; }
void Combo::setList(int i, std::string text) { use(); checkEntry(i); s_.items.at(i).text = std::move(text); notifyContent(); }
int32_t Combo::itemData(int i) const { use(); checkEntry(i); return s_.items.at(i).data; }
void Combo::setItemData(int i, int32_t value) { use(); checkEntry(i); s_.items.at(i).data = value; }
int Combo::newIndex() const { use(); return s_.newIndex; }
bool Combo::sorted() const { use(); return s_.sorted; }
void Combo::setSorted(bool on) { use(); s_.sorted = on; }
int Combo::listIndex() const { use(); return s_.listIndex; }
bool Combo::keySearch() const { use(); return s_.keySearch; }
void Combo::setKeySearch(bool on) { use(); s_.keySearch = on; }

void Combo::choose(int i) {
    s_.listIndex = i;
    s_.freeText = i >= 0 ? s_.items.at(i).text : std::string();
    notifyContent();
    click.raise();
}

void Combo::setListIndex(int i) {
    use();
    if (i < -1 || i >= s_.items.count()) raiseError(errInvalidValue, name(), "listIndex " + std::to_string(i));
    choose(i);
}

const std::string& Combo::text() const {
    use();
    if (s_.style == ComboStyle::DropDownCombo) return s_.freeText;
    return s_.listIndex >= 0 ? s_.items.at(s_.listIndex).text : emptyText;
}

void Combo::setText(std::string text) {
    use();
    for (int i = 0; i < s_.items.count(); ++i) {
        if (s_.items.at(i).text == text) {
            choose(i);
            return;
        }
    }
    s_.listIndex = -1;
    s_.freeText = s_.style == ComboStyle::DropDownCombo ? std::move(text) : std::string();
    notifyContent();
}

bool Combo::User::pick(int i) {
    Combo& c = c_;
    if (!c.acceptsInput()) return false;
    c.checkEntry(i);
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
        acts = ascii != 0;
    }
    int n = c.s_.items.count();
    if (acts && n > 0) {
        int target = -1;
        if (ch != 0 && ascii >= 32) {
            if (c.s_.style == ComboStyle::DropDownCombo) {
                utf8::append(c.s_.freeText, static_cast<char32_t>(ascii));
                c.s_.listIndex = -1;
                c.notifyContent();
            } else if (c.s_.keySearch) {
                target = c.s_.items.nextStartingWith(c.s_.listIndex, static_cast<char32_t>(ascii));
            }
        } else if (keyCode == keys::Down) {
            target = std::min(n - 1, c.s_.listIndex + 1);
        } else if (keyCode == keys::Up) {
            target = std::max(0, c.s_.listIndex - 1);
        }
        if (target >= 0 && target != c.s_.listIndex) c.choose(target);
    }
    int up = keyCode;
    c.keyUp.raise(up, shift);
    return true;
}

bool Combo::User::editText(std::string text) {
    Combo& c = c_;
    if (!c.acceptsInput() || c.s_.style != ComboStyle::DropDownCombo) return false;
    c.s_.freeText = std::move(text);
    c.s_.listIndex = -1;
    return true;
}

}  // namespace ui
