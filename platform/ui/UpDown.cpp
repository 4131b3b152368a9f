/*
 * Keeps a number within two bounds and tells the outside when it moves. The setters for value and
 * bounds, and both arrow clicks, all end in changeValue(), which clamps, stores, updates the buddy
 * and raises change last.
 */
#include "ui/UpDown.h"

#include <algorithm>

#include "ui/Label.h"
#include "ui/Text.h"

namespace ui {

UpDown::UpDown(Form& form, std::string name) : Control(form, std::move(name), ControlKind::UpDown) {}

void UpDown::changeValue(int v) {
    // The bounds may be given in either order, since std::clamp needs low <= high: min 10 with max
    // 0 still allows 0 to 10.
    v = std::clamp(v, std::min(s_.min, s_.max), std::max(s_.min, s_.max));
    // Stops here when clamping leaves the value as it was, so a handler that sets the same value
    // again does not recurse.
    if (v == s_.value) return;
    s_.value = v;
    notifyContent();
    if (s_.syncBuddy && s_.buddy) {
        if (s_.buddy->kind() == ControlKind::Label)
            static_cast<Label*>(s_.buddy)->setCaption(std::to_string(v));
        else if (s_.buddy->kind() == ControlKind::Text)
            static_cast<Text*>(s_.buddy)->setText(std::to_string(v));
    }
    change.raise();
}

int UpDown::min() const { use(); return s_.min; }
int UpDown::max() const { use(); return s_.max; }
int UpDown::increment() const { use(); return s_.increment; }
int UpDown::value() const { use(); return s_.value; }
Control* UpDown::buddy() const { use(); return s_.buddy; }
bool UpDown::syncBuddy() const { use(); return s_.syncBuddy; }

// Passing the current value back clamps it to the new bound: value 0 with min set to 3 becomes 3
// and raises change.
void UpDown::setMin(int v) { use(); s_.min = v; notifyContent(); changeValue(s_.value); }
void UpDown::setMax(int v) { use(); s_.max = v; notifyContent(); changeValue(s_.value); }
void UpDown::setIncrement(int v) { use(); s_.increment = v; }
void UpDown::setValue(int v) { use(); changeValue(v); }
void UpDown::setBuddy(Control* buddy) { use(); s_.buddy = buddy; }
void UpDown::setSyncBuddy(bool on) { use(); s_.syncBuddy = on; }

bool UpDown::User::up() {
    if (!u_.acceptsInput()) return false;
    u_.upClick.raise();
    // Read after upClick, so a handler's new value or increment counts.
    u_.changeValue(u_.s_.value + u_.s_.increment);
    return true;
}

bool UpDown::User::down() {
    if (!u_.acceptsInput()) return false;
    u_.downClick.raise();
    u_.changeValue(u_.s_.value - u_.s_.increment);
    return true;
}

}  // namespace ui
