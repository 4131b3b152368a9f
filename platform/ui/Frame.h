#pragma once
// A frame around a group of controls (an option group); a click on it raises Click.

#include <string>

#include "ui/Control.h"

namespace ui {

class Frame : public Control {
public:
    Frame(Form& form, std::string name, std::string caption = {});

    const std::string& caption() const;
    void setCaption(std::string caption);
    int borderStyle() const;
    void setBorderStyle(int style);

    Event<> click;

    class User {
    public:
        explicit User(Frame& f) : f_(f) {}
        bool click();

    private:
        Frame& f_;
    };
    User& user() { return user_; }

private:
    struct State {
        std::string caption;
        int borderStyle = 1;
    };
    void saveDeclared() override { declared_ = s_; }
    void restoreDeclared() override { s_ = declared_; }

    State s_;
    State declared_;
    User user_{*this};
};

}  // namespace ui
