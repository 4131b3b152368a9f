/*
 * Keeps the entries and the selected index in step for the list controls derived from it. Adding
 * or removing an entry moves listIndex so that it stays on the same entry, and the hooks cleared
 * and selectedRemoved let a derived control reset its own state before notifyContent runs.
 */
#include "ui/ItemListControl.h"

#include "ui/Errors.h"

namespace ui {

ItemListControl::ItemListControl(Form& form, std::string name, ControlKind kind)
    : Control(form, std::move(name), kind) {}

void ItemListControl::checkEntry(int i) const { checkIndex(name(), "list index", i, 0, list_.items.count()); }

void ItemListControl::checkListIndex(int i) const {
    if (i < -1 || i >= list_.items.count()) raiseError(errInvalidValue, name(), "listIndex " + std::to_string(i));
}

void ItemListControl::clear() {
    use();
    list_.items.clear();
    list_.listIndex = -1;
    cleared();
    notifyContent();
}

void ItemListControl::addItem(std::string text, int index) {
    use();
    // -1 leaves the position to items.add. The bound is one more than the count so that an index
    // equal to the count, behind the last entry, is accepted.
    if (index != -1) checkIndex(name(), "list index", index, 0, list_.items.count() + 1);
    int at = list_.items.add(std::move(text), index, list_.sorted);
    list_.newIndex = at;
    // With entry 2 selected, an insert at 1 makes listIndex 3, while an insert at 3 leaves it at
    // 2.
    if (list_.listIndex >= at) ++list_.listIndex;
    notifyContent();
}

void ItemListControl::removeItem(int i) {
    use();
    checkEntry(i);
    list_.items.remove(i);
    if (list_.listIndex == i) {
        list_.listIndex = -1;
        selectedRemoved();
    } else if (list_.listIndex > i) {
        // The selected entry moved up by one: with listIndex 3, removing entry 1 gives 2.
        --list_.listIndex;
    }
    notifyContent();
}

int ItemListControl::listCount() const { use(); return list_.items.count(); }
const std::string& ItemListControl::list(int i) const { use(); checkEntry(i); return list_.items.at(i).text; }
void ItemListControl::setList(int i, std::string text) {
    use();
    checkEntry(i);
    list_.items.at(i).text = std::move(text);
    notifyContent();
}
int32_t ItemListControl::itemData(int i) const { use(); checkEntry(i); return list_.items.at(i).data; }
void ItemListControl::setItemData(int i, int32_t value) { use(); checkEntry(i); list_.items.at(i).data = value; }
int ItemListControl::newIndex() const { use(); return list_.newIndex; }
bool ItemListControl::sorted() const { use(); return list_.sorted; }
void ItemListControl::setSorted(bool on) { use(); list_.sorted = on; }
int ItemListControl::listIndex() const { use(); return list_.listIndex; }

}  // namespace ui
