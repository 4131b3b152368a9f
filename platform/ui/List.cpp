/*
 * Adds selection to the shared entry list: one entry at a time, or several with an anchor for
 * ranges. Mouse and key input arrives through User, which checks that the list accepts input,
 * takes the focus, changes the selection through selectForUser and then raises click. Program code
 * sets the selection directly, and setListIndex raises click as well.
 */
#include "ui/List.h"

#include <algorithm>

#include "ui/Errors.h"
#include "ui/Forms.h"
#include "ui/Keys.h"

namespace ui {

namespace {
// Gives text() something lasting to refer to when no entry is selected.
const std::string emptyText;
}

List::List(Form& form, std::string name) : ItemListControl(form, std::move(name), ControlKind::List) {}

void List::setListIndex(int i) {
    use();
    checkListIndex(i);
    list_.listIndex = i;
    if (s_.multiSelect == MultiSelect::None)
        for (int k = 0; k < list_.items.count(); ++k) list_.items.at(k).selected = k == i;
    notifyContent();
    click.raise();
}

const std::string& List::text() const {
    use();
    return list_.listIndex >= 0 ? list_.items.at(list_.listIndex).text : emptyText;
}

MultiSelect List::multiSelect() const { use(); return s_.multiSelect; }
void List::setMultiSelect(MultiSelect mode) { use(); s_.multiSelect = mode; }

bool List::selected(int i) const { use(); checkEntry(i); return list_.items.at(i).selected; }

void List::setSelected(int i, bool on) {
    use();
    checkEntry(i);
    if (s_.multiSelect == MultiSelect::None) {
        for (int k = 0; k < list_.items.count(); ++k) list_.items.at(k).selected = on && k == i;
        if (on) list_.listIndex = i;
    } else {
        list_.items.at(i).selected = on;
    }
    notifyContent();
}

int List::selCount() const { use(); return list_.items.selectedCount(); }

// Plain: i alone; Ctrl: toggle i; Shift: from the anchor to i. listIndex = i.
void List::selectForUser(int i, int shift) {
    int n = list_.items.count();
    if (s_.multiSelect == MultiSelect::None) {
        for (int k = 0; k < n; ++k) list_.items.at(k).selected = k == i;
    } else if (shift & shiftMask::Ctrl) {
        list_.items.at(i).selected = !list_.items.at(i).selected;
        s_.anchor = i;
    } else if (shift & shiftMask::Shift) {
        // With the anchor at 5, a Shift press on 2 selects 2 to 5, and one on 8 then selects 5 to
        // 8, as the anchor stays. An anchor outside the list, for instance after entries were
        // removed, is replaced by i.
        int a = s_.anchor >= 0 && s_.anchor < n ? s_.anchor : i;
        for (int k = 0; k < n; ++k) list_.items.at(k).selected = k >= std::min(a, i) && k <= std::max(a, i);
    } else {
        for (int k = 0; k < n; ++k) list_.items.at(k).selected = k == i;
        s_.anchor = i;
    }
    list_.listIndex = i;
    notifyContent();
}

bool List::User::press(int i, int button, int shift, float x, float y) {
    List& l = l_;
    if (!l.acceptsInput()) return false;
    if (i != -1) l.checkEntry(i);
    // If the focus can't be moved here, the press ends before it changes the selection or raises
    // an event.
    if (!l.hasFocus() && !Forms::moveFocus(l)) return false;
    // Selecting comes first so that handlers of mouseDown and click already find the new
    // listIndex.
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
    // A copy for the handlers: one that sets it to 0 swallows the key, and one that changes it to
    // another key redirects the move.
    int code = keyCode;
    l.keyDown.raise(code, shift);
    // Read after keyDown, whose handlers may have changed the entries.
    int n = l.list_.items.count();
    if (code == 0 || n == 0) return true;
    int i = l.list_.listIndex;
    switch (code) {
        case keys::Up: i = std::max(0, i - 1); break;
        // From no selection, -1, this gives entry 0; the limits here keep i within the list.
        case keys::Down: i = std::min(n - 1, i + 1); break;
        case keys::PageUp: i = std::max(0, i - 10); break;
        case keys::PageDown: i = std::min(n - 1, i + 10); break;
        case keys::Home: i = 0; break;
        case keys::End: i = n - 1; break;
        default: return true;
    }
    // At either end of the list the key changes nothing, so no click follows.
    if (i == l.list_.listIndex) return true;
    // Ctrl is masked out, as selectForUser would otherwise toggle the entry instead of moving to
    // it.
    l.selectForUser(i, shift & shiftMask::Shift);
    l.click.raise();
    return true;
}

}  // namespace ui
