#pragma once
// A drop-down list (or, in DropDownCombo style, a drop-down with free text).
// Setting listIndex raises Click also when unchanged; setting text selects the
// first entry equal to it and raises Click, or selects nothing and raises nothing
// when no entry matches (Decision).

#include <cstdint>
#include <string>

#include "ui/Control.h"
#include "ui/ListItems.h"

namespace ui {

enum class ComboStyle { DropDownCombo = 0, DropDownList = 2 };

class Combo : public Control {
public:
    Combo(Form& form, std::string name);
    bool canFocus() const override { return true; }

    ComboStyle style() const;
    void setStyle(ComboStyle style);
    void clear();
    void addItem(std::string text, int index = -1);
    void removeItem(int i);
    int listCount() const;
    const std::string& list(int i) const;
    void setList(int i, std::string text);
    int32_t itemData(int i) const;
    void setItemData(int i, int32_t value);
    int newIndex() const;
    bool sorted() const;
    void setSorted(bool on);
    int listIndex() const;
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
        ListItems items;
        int listIndex = -1;
        int newIndex = -1;
        bool sorted = false;
        bool keySearch = true;
        ComboStyle style = ComboStyle::DropDownList;
        std::string freeText;
    };
    void saveDeclared() override { declared_ = s_; }
    void restoreDeclared() override { s_ = declared_; }
    void checkEntry(int i) const;
    void choose(int i);

    State s_;
    State declared_;
    User user_{*this};
};

}  // namespace ui
