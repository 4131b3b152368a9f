/*
 * Holds the panel texts in a vector whose size is the panel count; the constructor raises a count
 * below 1 to 1, while setPanelCount refuses it.
 */
#include "ui/StatusBar.h"

#include "ui/Errors.h"

namespace ui {

StatusBar::StatusBar(Form& form, std::string name, int panels)
    : Control(form, std::move(name), ControlKind::StatusBar) {
    s_.panels.resize(panels > 0 ? panels : 1);
}

int StatusBar::panelCount() const { use(); return static_cast<int>(s_.panels.size()); }

void StatusBar::setPanelCount(int n) {
    use();
    if (n < 1) raiseError(errInvalidValue, name(), "panel count " + std::to_string(n));
    s_.panels.resize(n);
    notifyContent();
}

const std::string& StatusBar::panelText(int i) const {
    use();
    // The upper limit is exclusive: with 3 panels, 1 to 3 pass, and panel 3 is element 2.
    checkIndex(name(), "panel", i, 1, static_cast<long long>(s_.panels.size()) + 1);
    return s_.panels[i - 1];
}

void StatusBar::setPanelText(int i, std::string text) {
    use();
    checkIndex(name(), "panel", i, 1, static_cast<long long>(s_.panels.size()) + 1);
    s_.panels[i - 1] = std::move(text);
    notifyContent();
}

}  // namespace ui
