#pragma once
// A place on a form for a widget of an outside component (the CAD viewer): the
// control only holds the name of the widget kind. The Qt layer makes the widget
// with the factory registered under that name; without a screen nothing is made.

#include <string>

#include "ui/Control.h"

namespace ui {

class Host : public Control {
public:
    Host(Form& form, std::string name, std::string widgetKind)
        : Control(form, std::move(name), ControlKind::Host), widgetKind_(std::move(widgetKind)) {}
    const std::string& widgetKind() const { return widgetKind_; }

private:
    void saveDeclared() override {}
    void restoreDeclared() override {}
    std::string widgetKind_;
};

}  // namespace ui
