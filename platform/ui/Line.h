#pragma once
// A line drawn on a form (the frames of the control panel's step buttons); its
// left, top, width and height give the box it is drawn along.

#include <string>

#include "ui/Colour.h"
#include "ui/Control.h"

namespace ui {

class Line : public Control {
public:
    Line(Form& form, std::string name) : Control(form, std::move(name), ControlKind::Line) {}

    Colour borderColor() const { use(); return s_.borderColor; }
    void setBorderColor(Colour c) { use(); s_.borderColor = c; notifyContent(); }
    int borderWidth() const { use(); return s_.borderWidth; }
    void setBorderWidth(int w) { use(); s_.borderWidth = w; notifyContent(); }

private:
    struct State {
        Colour borderColor = 0x80000008;
        int borderWidth = 1;
    };
    void saveDeclared() override { declared_ = s_; }
    void restoreDeclared() override { s_ = declared_; }

    State s_;
    State declared_;
};

}  // namespace ui
