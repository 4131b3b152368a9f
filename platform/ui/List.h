#pragma once
// A list box (List_Pins, lstFamily ...; also the hidden sorted lists). Entries
// count from 0; listIndex -1 is no entry. Setting listIndex raises Click, also
// when unchanged; selected(i), addItem, removeItem and clear raise nothing.

#include <cstdint>
#include <string>

#include "ui/ItemListControl.h"

namespace ui {

enum class MultiSelect { None, Extended };

class List : public ItemListControl {
public:
    List(Form& form, std::string name);
    bool canFocus() const override { return true; }

    void setListIndex(int i);
    const std::string& text() const;
    MultiSelect multiSelect() const;
    void setMultiSelect(MultiSelect mode);
    bool selected(int i) const;
    void setSelected(int i, bool on);
    int selCount() const;

    Event<> click;
    Event<> dblClick;
    Event<int, int, float, float> mouseDown;
    Event<int&, int> keyDown;

    class User {
    public:
        explicit User(List& l) : l_(l) {}
        // i -1: the empty part of the list.
        bool press(int i, int button = 1, int shift = 0, float x = 0, float y = 0);
        bool doubleClick(int i);
        bool key(int keyCode, int shift = 0);

    private:
        List& l_;
    };
    User& user() { return user_; }

private:
    struct State {
        int anchor = -1;
        MultiSelect multiSelect = MultiSelect::None;
    };
    void cleared() override { s_.anchor = -1; }
    void saveDeclared() override { ItemListControl::saveDeclared(); declared_ = s_; }
    void restoreDeclared() override { ItemListControl::restoreDeclared(); s_ = declared_; }
    void selectForUser(int i, int shift);

    State s_;
    State declared_;
    User user_{*this};
};

}  // namespace ui
