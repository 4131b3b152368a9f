#pragma once
// A check box: value 0 unticked, 1 ticked, 2 greyed. Setting value from code
// raises Click when it changes; a user click turns 0 into 1 and anything else
// into 0 and raises Click. Graphical style draws it as a push button that stays
// pressed.

#include <string>

#include "ui/Control.h"

namespace ui {

enum class CheckStyle { Standard, Graphical };
// Where the caption stands: right of the box (the default) or left of it.
enum class CheckAlignment { BoxLeft = 0, CaptionLeft = 1 };

class Check : public Control {
public:
    Check(Form& form, std::string name, std::string caption = {});
    bool canFocus() const override { return true; }

    const std::string& caption() const;
    void setCaption(std::string caption);
    int value() const;
    void setValue(int value);
    CheckStyle style() const;
    void setStyle(CheckStyle style);
    CheckAlignment alignment() const;
    void setAlignment(CheckAlignment alignment);

    Event<> click;

    class User {
    public:
        explicit User(Check& c) : c_(c) {}
        bool click();

    private:
        Check& c_;
    };
    User& user() { return user_; }

private:
    struct State {
        std::string caption;
        int value = 0;
        CheckStyle style = CheckStyle::Standard;
        CheckAlignment alignment = CheckAlignment::BoxLeft;
    };
    void saveDeclared() override { declared_ = s_; }
    void restoreDeclared() override { s_ = declared_; }

    State s_;
    State declared_;
    User user_{*this};
};

}  // namespace ui
