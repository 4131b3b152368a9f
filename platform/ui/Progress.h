/*
 * Holds a range and a value, and pulls the value back into the range whenever the value or a bound
 * is set.
 */
#pragma once
// A progress bar; a value outside min..max is clamped (Decision). No events.

#include <algorithm>
#include <string>

#include "ui/Control.h"

namespace ui {

class Progress : public Control {
public:
    Progress(Form& form, std::string name) : Control(form, std::move(name), ControlKind::Progress) {}

    float min() const { use(); return s_.min; }
    void setMin(float v) { use(); s_.min = v; s_.value = clamped(s_.value); notifyContent(); }
    float max() const { use(); return s_.max; }
    // The clamped value is stored: from 80, setMax(50) gives 50, and a later setMax(100) leaves it
    // at 50.
    void setMax(float v) { use(); s_.max = v; s_.value = clamped(s_.value); notifyContent(); }
    float value() const { use(); return s_.value; }
    void setValue(float v) { use(); s_.value = clamped(v); notifyContent(); }

private:
    struct State {
        float min = 0, max = 100, value = 0;
    };
    // std::clamp needs low <= high, so the bounds are ordered first; min 200 with max 100 acts as
    // 100..200.
    float clamped(float v) const { return std::clamp(v, std::min(s_.min, s_.max), std::max(s_.min, s_.max)); }
    void saveDeclared() override { declared_ = s_; }
    void restoreDeclared() override { s_ = declared_; }

    State s_;
    State declared_;
};

}  // namespace ui
