#pragma once
// A command button. A user click moves the focus to it first (a refusing
// Validate of the text box left swallows the click), then raises Click. Enter in
// its form presses the default button, Escape the cancel button (one of each a
// form: setting one clears the form's others). A key released
// while it has the focus raises KeyUp (key code, shift state); on the screen
// only a key that was also pressed on it.

#include <string>

#include "ui/Control.h"

namespace ui {

enum class ButtonStyle { Standard, Graphical };

class Button : public Control {
public:
    Button(Form& form, std::string name, std::string caption = {});
    bool canFocus() const override { return true; }

    const std::string& caption() const;
    void setCaption(std::string caption);
    bool defaultButton() const;
    void setDefaultButton(bool on);
    bool cancelButton() const;
    void setCancelButton(bool on);
    ButtonStyle style() const;
    void setStyle(ButtonStyle style);

    Event<> click;
    Event<int&, int> keyUp;

    class User {
    public:
        explicit User(Button& b) : b_(b) {}
        bool click();
        // A key released on the button (the focus moves to it first).
        bool keyRelease(int keyCode, int shift = 0);

    private:
        Button& b_;
    };
    User& user() { return user_; }

private:
    struct State {
        std::string caption;
        bool defaultButton = false;
        bool cancelButton = false;
        ButtonStyle style = ButtonStyle::Standard;
    };
    void saveDeclared() override { declared_ = s_; }
    void restoreDeclared() override { s_ = declared_; }
    void takeRole(bool State::*role, bool on);

    State s_;
    State declared_;
    User user_{*this};
};

}  // namespace ui
