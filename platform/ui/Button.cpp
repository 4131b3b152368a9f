/*
 * Keeps a button's state and turns a person's clicks and key releases into events. The code
 * setters load the form through use(), store the value and tell the view. The User methods test
 * acceptsInput() first, then see to the focus, and raise the event last.
 */
#include "ui/Button.h"

#include "ui/Form.h"
#include "ui/Forms.h"

namespace ui {

Button::Button(Form& form, std::string name, std::string caption) : Control(form, std::move(name), ControlKind::Button) {
    s_.caption = std::move(caption);
}

const std::string& Button::caption() const { use(); return s_.caption; }
void Button::setCaption(std::string caption) { use(); s_.caption = std::move(caption); notifyContent(); }
bool Button::defaultButton() const { use(); return s_.defaultButton; }
// One default and one cancel button a form: making a button either takes the
// part from the form's other buttons.
void Button::takeRole(bool State::*role, bool on) {
    use();
    // Switching off touches only this button, so a form can be left with none in that role.
    if (on)
        for (Control* c : form().controls())
            if (c != this && c->kind() == ControlKind::Button) {
                auto* other = static_cast<Button*>(c);
                if (other->s_.*role) {
                    other->s_.*role = false;
                    other->notifyContent();
                }
            }
    s_.*role = on;
    notifyContent();
}

void Button::setDefaultButton(bool on) { takeRole(&State::defaultButton, on); }
bool Button::cancelButton() const { use(); return s_.cancelButton; }
void Button::setCancelButton(bool on) { takeRole(&State::cancelButton, on); }
ButtonStyle Button::style() const { use(); return s_.style; }
void Button::setStyle(ButtonStyle style) { use(); s_.style = style; notifyContent(); }

bool Button::User::click() {
    if (!b_.acceptsInput()) return false;
    if (!Forms::moveFocus(b_)) return false;
    // The focus has already moved here, so the click reports true although Click is not raised.
    if (!b_.acceptsInput()) return true;  // a focus handler disabled it
    b_.click.raise();
    return true;
}

bool Button::User::keyRelease(int keyCode, int shift) {
    if (!b_.acceptsInput()) return false;
    if (!b_.hasFocus() && !Forms::moveFocus(b_)) return false;
    // Handlers get this copy by reference; what they write into it is not used afterwards.
    int code = keyCode;
    b_.keyUp.raise(code, shift);
    return true;
}

}  // namespace ui
