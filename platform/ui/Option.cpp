/*
 * Implements an option button whose group is found afresh at each selection by scanning the form's
 * controls. Code and user clicks share selectInGroup(), which settles the whole group before Click
 * is raised, so a handler sees the new state.
 */
#include "ui/Option.h"

#include "ui/Form.h"
#include "ui/Forms.h"

namespace ui {

Option::Option(Form& form, std::string name, std::string caption)
    : Control(form, std::move(name), ControlKind::Option) {
    s_.caption = std::move(caption);
}

const std::string& Option::caption() const { use(); return s_.caption; }
void Option::setCaption(std::string caption) { use(); s_.caption = std::move(caption); notifyContent(); }
bool Option::value() const { use(); return s_.value; }

void Option::selectInGroup() {
    for (Control* c : form().controls()) {
        if (c == this || c->kind() != ControlKind::Option) continue;
        // Both container and page must match, so options on two pages of one tab control do not
        // clear each other.
        if (c->container() != container() || c->containerPage() != containerPage()) continue;
        auto* o = static_cast<Option*>(c);
        if (o->s_.value) {
            o->s_.value = false;
            o->notifyContent();
        }
    }
    s_.value = true;
    notifyContent();
}

void Option::setValue(bool on) {
    use();
    if (!on) {
        if (s_.value) {
            s_.value = false;
            notifyContent();
        }
        return;
    }
    selectInGroup();
    click.raise();
}

bool Option::User::click() {
    if (!o_.acceptsInput()) return false;
    // Focus moves first; if that is refused, the group stays unchanged and no Click follows.
    if (!Forms::moveFocus(o_)) return false;
    o_.selectInGroup();
    o_.click.raise();
    return true;
}

}  // namespace ui
