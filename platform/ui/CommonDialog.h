#pragma once
// The main window's common dialog: its properties persist between users, and
// fileName carries the chosen file between procedures. With cancelError a
// cancelled dialog raises ui::errCancel after it closed; without, fileName is "".

#include <cstdint>
#include <string>

#include "ui/Colour.h"
#include "ui/Control.h"

namespace ui {

class CommonDialog : public Control {
public:
    CommonDialog(Form& form, std::string name) : Control(form, std::move(name), ControlKind::CommonDialog) {}

    bool cancelError = false;
    std::string dialogTitle;
    std::string filter;
    std::string defaultExt;
    std::string initDir;
    std::string fileName;
    int32_t flags = 0;  // 1 with showColor: start from color
    Colour color = 0;

    void showOpen();
    void showSave();
    void showColor();

private:
    void saveDeclared() override {}
    void restoreDeclared() override {}
    void cancelled();
};

}  // namespace ui
