#pragma once
// A tab control; tab i (from 0) holds page i of the declared arrangement.
// Showing another tab, by code or by the user, raises Click with the tab left.

#include <string>
#include <vector>

#include "ui/Control.h"

namespace ui {

class Tabs : public Control {
public:
    Tabs(Form& form, std::string name, std::vector<std::string> captions = {});
    bool canFocus() const override { return true; }

    int tabCount() const;
    const std::string& tabCaption(int i) const;
    void setTabCaption(int i, std::string caption);
    void addTab(std::string caption);
    int tab() const;
    void setTab(int i);

    Event<int> click;  // previous tab

    class User {
    public:
        explicit User(Tabs& t) : t_(t) {}
        bool clickTab(int i);

    private:
        Tabs& t_;
    };
    User& user() { return user_; }

private:
    struct State {
        std::vector<std::string> captions;
        int tab = 0;
    };
    void saveDeclared() override { declared_ = s_; }
    void restoreDeclared() override { s_ = declared_; }
    void show(int i);

    State s_;
    State declared_;
    User user_{*this};
};

}  // namespace ui
