#include "ui/Button.h"

#include "ui/Forms.h"

namespace ui {

Button::Button(Form& form, std::string name, std::string caption) : Control(form, std::move(name), ControlKind::Button) {
    s_.caption = std::move(caption);
}

const std::string& Button::caption() const { use(); return s_.caption; }
void Button::setCaption(std::string caption) { use(); s_.caption = std::move(caption); notifyContent(); }
bool Button::defaultButton() const { use(); return s_.defaultButton; }
void Button::setDefaultButton(bool on) { use(); s_.defaultButton = on; notifyContent(); }
bool Button::cancelButton() const { use(); return s_.cancelButton; }
void Button::setCancelButton(bool on) { use(); s_.cancelButton = on; notifyContent(); }
ButtonStyle Button::style() const { use(); return s_.style; }
void Button::setStyle(ButtonStyle style) { use(); s_.style = style; notifyContent(); }

bool Button::User::click() {
    if (!b_.acceptsInput()) return false;
    if (!Forms::moveFocus(b_)) return false;
    if (!b_.acceptsInput()) return true;  // a focus handler disabled it
    b_.click.raise();
    return true;
}

bool Button::User::keyRelease(int keyCode, int shift) {
    if (!b_.acceptsInput()) return false;
    if (!b_.hasFocus() && !Forms::moveFocus(b_)) return false;
    int code = keyCode;
    b_.keyUp.raise(code, shift);
    return true;
}

}  // namespace ui
