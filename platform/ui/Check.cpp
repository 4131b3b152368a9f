/*
 * Holds a check box's value and raises Click by two routes: setValue() from code, and
 * User::click() once the focus has moved. Both store the value and tell the view before the event,
 * so a handler reads the new value.
 */
#include "ui/Check.h"

#include "ui/Errors.h"
#include "ui/Forms.h"

namespace ui {

Check::Check(Form& form, std::string name, std::string caption) : Control(form, std::move(name), ControlKind::Check) {
    s_.caption = std::move(caption);
}

const std::string& Check::caption() const { use(); return s_.caption; }
void Check::setCaption(std::string caption) { use(); s_.caption = std::move(caption); notifyContent(); }
int Check::value() const { use(); return s_.value; }
CheckStyle Check::style() const { use(); return s_.style; }
void Check::setStyle(CheckStyle style) { use(); s_.style = style; notifyContent(); }
CheckAlignment Check::alignment() const { use(); return s_.alignment; }
void Check::setAlignment(CheckAlignment alignment) { use(); s_.alignment = alignment; notifyContent(); }

void Check::setValue(int value) {
    use();
    if (value < 0 || value > 2) raiseError(errInvalidValue, name(), "value " + std::to_string(value));
    // This also ends the recursion when a Click handler writes the same value back.
    if (value == s_.value) return;
    s_.value = value;
    notifyContent();
    click.raise();
}

bool Check::User::click() {
    if (!c_.acceptsInput()) return false;
    if (!Forms::moveFocus(c_)) return false;
    // Read after the focus move, so a value set by a focus handler is the one that gets flipped.
    c_.s_.value = c_.s_.value == 0 ? 1 : 0;
    c_.notifyContent();
    c_.click.raise();
    return true;
}

}  // namespace ui
