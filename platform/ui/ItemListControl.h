#pragma once
// What a list box and a combo share: their entries, the selected entry
// (listIndex, -1 for none), the entry added last and the sorted flag, and the
// members that keep them. Entries count from 0; addItem, removeItem and clear
// raise nothing.

#include <cstdint>
#include <string>

#include "ui/Control.h"
#include "ui/ListItems.h"

namespace ui {

class ItemListControl : public Control {
public:
    void clear();
    void addItem(std::string text, int index = -1);
    void removeItem(int i);
    int listCount() const;
    const std::string& list(int i) const;
    void setList(int i, std::string text);
    int32_t itemData(int i) const;
    void setItemData(int i, int32_t value);
    // Index of the entry added last (where a sorted list put it).
    int newIndex() const;
    bool sorted() const;
    void setSorted(bool on);
    int listIndex() const;

protected:
    ItemListControl(Form& form, std::string name, ControlKind kind);

    struct State {
        ListItems items;
        int listIndex = -1;
        int newIndex = -1;
        bool sorted = false;
    };
    // What clear, and the removal of the selected entry, reset beyond the selection.
    virtual void cleared() {}
    virtual void selectedRemoved() {}
    void checkEntry(int i) const;
    // A listIndex to set: an entry or -1; error 380 else.
    void checkListIndex(int i) const;
    // Derived controls save and restore their own state after this.
    void saveDeclared() override { declaredList_ = list_; }
    void restoreDeclared() override { list_ = declaredList_; }

    State list_;

private:
    State declaredList_;
};

}  // namespace ui
