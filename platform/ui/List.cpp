#include "ui/List.h"

#include <algorithm>

#include "ui/Errors.h"
#include "ui/Forms.h"
#include "ui/Keys.h"

namespace ui {

namespace {
const std::string emptyText;
}

List::List(Form& form, std::string name) : Control(form, std::move(name), ControlKind::List) {}

void List::checkEntry(int i) const { checkIndex(name(), "list index", i, 0, s_.items.count()); }

void List::clear() {
    use();
    s_.items.clear();
    s_.listIndex = -1;
    s_.anchor = -1;
    notifyContent();
}

void List::addItem(std::string text, int index) {
    use();
    if (index != -1) checkIndex(name(), "list index", index, 0, s_.items.count() + 1);
    int at = s_.items.add(std::move(text), index, s_.sorted);
    s_.newIndex = at;
    if (s_.listIndex >= at) ++s_.listIndex;
    notifyContent();
}

void List::removeItem(int i) {
    use();
    checkEntry(i);
    s_.items.remove(i);
    if (s_.listIndex == i)
        s_.listIndex = -1;
    else if (s_.listIndex > i)
        --s_.listIndex;
    notifyContent();
}

int List::listCount() const { use(); return s_.items.count(); }
const std::string& List::list(int i) const { use(); checkEntry(i); return s_.items.at(i).text; }
void List::setList(int i, std::string text) { use(); checkEntry(i); s_.items.at(i).text = std::move(text); notifyContent(); }
int32_t List::itemData(int i) const { use(); checkEntry(i); return s_.items.at(i).data; }
void List::setItemData(int i, int32_t value) { use(); checkEntry(i); s_.items.at(i).data = value; }
int List::newIndex() const { use(); return s_.newIndex; }
bool List::sorted() const { use(); return s_.sorted; }
void List::setSorted(bool on) { use(); s_.sorted = on; }
int List::listIndex() const { use(); return s_.listIndex; }

void List::setListIndex(int i) {
    use();
    if (i < -1 || i >= s_.items.count()) raiseError(errInvalidValue, name(), "listIndex " + std::to_string(i));
    s_.listIndex = i;
    if (s_.multiSelect == MultiSelect::None)
        for (int k = 0; k < s_.items.count(); ++k) s_.items.at(k).selected = k == i;
    notifyContent();
    click.raise();
}

const std::string& List::text() const {
    use();
    return s_.listIndex >= 0 ? s_.items.at(s_.listIndex).text : emptyText;
}

MultiSelect List::multiSelect() const { use(); return s_.multiSelect; }
void List::setMultiSelect(MultiSelect mode) { use(); s_.multiSelect = mode; }

bool List::selected(int i) const { use(); checkEntry(i); return s_.items.at(i).selected; }

void List::setSelected(int i, bool on) {
    use();
    checkEntry(i);
    if (s_.multiSelect == MultiSelect::None) {
        for (int k = 0; k < s_.items.count(); ++k) s_.items.at(k).selected = on && k == i;
        if (on) s_.listIndex = i;
    } else {
        s_.items.at(i).selected = on;
    }
    notifyContent();
}

int List::selCount() const { use(); return s_.items.selectedCount(); }

// Plain: i alone; Ctrl: toggle i; Shift: from the anchor to i. listIndex = i.
void List::selectForUser(int i, int shift) {
    int n = s_.items.count();
    if (s_.multiSelect == MultiSelect::None) {
        for (int k = 0; k < n; ++k) s_.items.at(k).selected = k == i;
    } else if (shift & shiftMask::Ctrl) {
        s_.items.at(i).selected = !s_.items.at(i).selected;
        s_.anchor = i;
    } else if (shift & shiftMask::Shift) {
        int a = s_.anchor >= 0 && s_.anchor < n ? s_.anchor : i;
        for (int k = 0; k < n; ++k) s_.items.at(k).selected = k >= std::min(a, i) && k <= std::max(a, i);
    } else {
        for (int k = 0; k < n; ++k) s_.items.at(k).selected = k == i;
        s_.anchor = i;
    }
    s_.listIndex = i;
    notifyContent();
}

bool List::User::press(int i, int button, int shift, float x, float y) {
    List& l = l_;
    if (!l.acceptsInput()) return false;
    if (i != -1) l.checkEntry(i);
    if (!l.hasFocus() && !Forms::moveFocus(l)) return false;
    if (button == mouseButton::Left && i >= 0) l.selectForUser(i, shift);
    l.mouseDown.raise(button, shift, x, y);
    if (button == mouseButton::Left && i >= 0) l.click.raise();
    return true;
}

bool List::User::doubleClick(int i) {
    List& l = l_;
    if (!l.acceptsInput()) return false;
    if (i >= 0) l.dblClick.raise();
    return true;
}

bool List::User::key(int keyCode, int shift) {
    List& l = l_;
    if (!l.acceptsInput()) return false;
    if (!l.hasFocus() && !Forms::moveFocus(l)) return false;
    int code = keyCode;
    l.keyDown.raise(code, shift);
    int n = l.s_.items.count();
    if (code == 0 || n == 0) return true;
    int i = l.s_.listIndex;
    switch (code) {
        case keys::Up: i = std::max(0, i - 1); break;
        case keys::Down: i = std::min(n - 1, i + 1); break;
        case keys::PageUp: i = std::max(0, i - 10); break;
        case keys::PageDown: i = std::min(n - 1, i + 10); break;
        case keys::Home: i = 0; break;
        case keys::End: i = n - 1; break;
        default: return true;
    }
    if (i == l.s_.listIndex) return true;
    l.selectForUser(i, shift & shiftMask::Shift);
    l.click.raise();
    return true;
}

}  // namespace ui
