#pragma once
// The graphic panel's rich-text pane: only placed, shown and hidden; no text is
// ever put into it.

#include <string>

#include "ui/Control.h"

namespace ui {

class RichText : public Control {
public:
    RichText(Form& form, std::string name) : Control(form, std::move(name), ControlKind::RichText) {}

private:
    void saveDeclared() override {}
    void restoreDeclared() override {}
};

}  // namespace ui
