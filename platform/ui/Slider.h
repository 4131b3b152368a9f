#pragma once
// A slider. Setting value, min or max clamps and raises Change when the value
// changed; a user drag raises Change once, when the button is released.

#include <string>

#include "ui/Control.h"

namespace ui {

class Slider : public Control {
public:
    Slider(Form& form, std::string name);
    bool canFocus() const override { return true; }

    int min() const;
    void setMin(int v);
    int max() const;
    void setMax(int v);
    int value() const;
    void setValue(int v);

    Event<> change;

    class User {
    public:
        explicit User(Slider& s) : s_(s) {}
        bool drag(int value);  // the thumb moves, no event yet
        bool release();        // Change when the value moved since the drag began
        bool key(int keyCode);

    private:
        Slider& s_;
    };
    User& user() { return user_; }

private:
    struct State {
        int min = 0, max = 10, value = 0;
    };
    void saveDeclared() override { declared_ = s_; }
    void restoreDeclared() override { s_ = declared_; }
    int clamped(int v) const;
    void changeValue(int v);

    State s_;
    State declared_;
    bool dragging_ = false;
    int dragStart_ = 0;
    User user_{*this};
};

}  // namespace ui
