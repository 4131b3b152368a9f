#pragma once
// An option button; the option buttons in one container (a frame, a tab page or
// the form) form a group. Setting value true clears the others without their
// Click and raises this Click, also when it was true already; setting false
// raises nothing. A user click raises Click also on the selected option.

#include <string>

#include "ui/Control.h"

namespace ui {

class Option : public Control {
public:
    Option(Form& form, std::string name, std::string caption = {});
    bool canFocus() const override { return true; }

    const std::string& caption() const;
    void setCaption(std::string caption);
    bool value() const;
    void setValue(bool on);

    Event<> click;

    class User {
    public:
        explicit User(Option& o) : o_(o) {}
        bool click();

    private:
        Option& o_;
    };
    User& user() { return user_; }

private:
    struct State {
        std::string caption;
        bool value = false;
    };
    void saveDeclared() override { declared_ = s_; }
    void restoreDeclared() override { s_ = declared_; }
    void selectInGroup();

    State s_;
    State declared_;
    User user_{*this};
};

}  // namespace ui
