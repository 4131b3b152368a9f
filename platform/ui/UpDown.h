#pragma once
// An up-down (spin) control with an optional buddy label or text box that shows
// the value. Setting value, min or max clamps and raises Change when the value
// changed; an arrow click raises UpClick or DownClick, then Change when it moved.

#include <string>

#include "ui/Control.h"

namespace ui {

class UpDown : public Control {
public:
    UpDown(Form& form, std::string name);
    bool canFocus() const override { return true; }

    int min() const;
    void setMin(int v);
    int max() const;
    void setMax(int v);
    int increment() const;
    void setIncrement(int v);
    int value() const;
    void setValue(int v);
    // A Label or Text; with syncBuddy every change of value is written into it.
    Control* buddy() const;
    void setBuddy(Control* buddy);
    bool syncBuddy() const;
    void setSyncBuddy(bool on);

    Event<> change;
    Event<> upClick;
    Event<> downClick;

    class User {
    public:
        explicit User(UpDown& u) : u_(u) {}
        bool up();
        bool down();

    private:
        UpDown& u_;
    };
    User& user() { return user_; }

private:
    struct State {
        int min = 0, max = 10, increment = 1, value = 0;
        Control* buddy = nullptr;
        bool syncBuddy = false;
    };
    void saveDeclared() override { declared_ = s_; }
    void restoreDeclared() override { s_ = declared_; }
    void changeValue(int v);

    State s_;
    State declared_;
    User user_{*this};
};

}  // namespace ui
