#pragma once
// A status bar of text panels, counted from 1. No events.

#include <string>
#include <vector>

#include "ui/Control.h"

namespace ui {

class StatusBar : public Control {
public:
    StatusBar(Form& form, std::string name, int panels = 1);

    int panelCount() const;
    void setPanelCount(int n);
    const std::string& panelText(int i) const;
    void setPanelText(int i, std::string text);

private:
    struct State {
        std::vector<std::string> panels;
    };
    void saveDeclared() override { declared_ = s_; }
    void restoreDeclared() override { s_ = declared_; }

    State s_;
    State declared_;
};

}  // namespace ui
