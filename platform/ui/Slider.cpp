/*
 * Keeps an integer position inside a range and decides when a move is announced. Code and the
 * keyboard go through changeValue, which clamps, notifies and raises the event at once, while a
 * drag writes the position directly and leaves the event to release.
 */
#include "ui/Slider.h"

#include <algorithm>

#include "ui/Forms.h"
#include "ui/Keys.h"

namespace ui {

Slider::Slider(Form& form, std::string name) : Control(form, std::move(name), ControlKind::Slider) {}

// The bounds are ordered first because std::clamp needs low <= high; with min 10 and max 0, a
// value of 12 becomes 10.
int Slider::clamped(int v) const { return std::clamp(v, std::min(s_.min, s_.max), std::max(s_.min, s_.max)); }

void Slider::changeValue(int v) {
    v = clamped(v);
    if (v == s_.value) return;
    s_.value = v;
    notifyContent();
    change.raise();
}

int Slider::min() const { use(); return s_.min; }
int Slider::max() const { use(); return s_.max; }
int Slider::value() const { use(); return s_.value; }
void Slider::setMin(int v) { use(); s_.min = v; notifyContent(); changeValue(s_.value); }
void Slider::setMax(int v) { use(); s_.max = v; notifyContent(); changeValue(s_.value); }
void Slider::setValue(int v) { use(); changeValue(v); }

bool Slider::User::drag(int value) {
    if (!s_.acceptsInput()) return false;
    if (!s_.dragging_) {
        s_.dragging_ = true;
        // Stored by the first drag call of a gesture, so going from 3 to 7 and back to 3 raises
        // nothing on release.
        s_.dragStart_ = s_.s_.value;
    }
    s_.s_.value = s_.clamped(value);
    return true;
}

bool Slider::User::release() {
    if (!s_.dragging_) return false;
    s_.dragging_ = false;
    if (s_.s_.value != s_.dragStart_) s_.change.raise();
    return true;
}

bool Slider::User::key(int keyCode) {
    if (!s_.acceptsInput()) return false;
    if (!s_.hasFocus() && !Forms::moveFocus(s_)) return false;
    int v = s_.s_.value;
    switch (keyCode) {
        case keys::Left:
        case keys::Down: --v; break;
        case keys::Right:
        case keys::Up: ++v; break;
        case keys::Home: v = s_.s_.min; break;
        case keys::End: v = s_.s_.max; break;
        default: return true;
    }
    s_.changeValue(v);
    return true;
}

}  // namespace ui
