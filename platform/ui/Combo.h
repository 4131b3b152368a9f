#pragma once
// A drop-down list (or, in DropDownCombo style, a drop-down with free text).
// Setting listIndex raises Click also when unchanged; setting text selects the
// first entry equal to it and raises Click, or selects nothing and raises nothing
// when no entry matches (Decision).

#include <cstdint>
#include <string>

#include "ui/ItemListControl.h"

namespace ui {

enum class ComboStyle { DropDownCombo = 0, DropDownList = 2 };

class Combo : public ItemListControl {
public:
    Combo(Form& form, std::string name);
    bool canFocus() const override { return true; }

    ComboStyle style() const;
    void setStyle(ComboStyle style);
    void setListIndex(int i);
    const std::string& text() const;
    void setText(std::string text);
    bool keySearch() const;
    void setKeySearch(bool on);

    Event<> click;
    Event<int&> keyPress;
    Event<int&, int> keyUp;

    class User {
    public:
        explicit User(Combo& c) : c_(c) {}
        bool pick(int i);  // an entry picked from the open list
        bool key(int keyCode, int shift = 0, char32_t ch = 0);
        // The free text of a DropDownCombo edited (no event).
        bool editText(std::string text);

    private:
        Combo& c_;
    };
    User& user() { return user_; }

private:
    struct State {
        bool keySearch = true;
        ComboStyle style = ComboStyle::DropDownList;
        std::string freeText;
    };
    void cleared() override { s_.freeText.clear(); }
    void selectedRemoved() override { s_.freeText.clear(); }
    void saveDeclared() override { ItemListControl::saveDeclared(); declared_ = s_; }
    void restoreDeclared() override { ItemListControl::restoreDeclared(); s_ = declared_; }
    void choose(int i);

    State s_;
    State declared_;
    User user_{*this};
};

}  // namespace ui
