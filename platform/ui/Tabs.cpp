/*
 * Tracks which caption is current and reports each switch. setTab and the user's clickTab both
 * check the index, do nothing for the current tab and otherwise hand over to show, which stores,
 * notifies and raises the event.
 */
#include "ui/Tabs.h"

#include "ui/Errors.h"
#include "ui/Forms.h"

namespace ui {

Tabs::Tabs(Form& form, std::string name, std::vector<std::string> captions)
    : Control(form, std::move(name), ControlKind::Tabs) {
    s_.captions = std::move(captions);
}

int Tabs::tabCount() const { use(); return static_cast<int>(s_.captions.size()); }

const std::string& Tabs::tabCaption(int i) const {
    use();
    checkIndex(name(), "tab", i, 0, static_cast<long long>(s_.captions.size()));
    return s_.captions[i];
}

void Tabs::setTabCaption(int i, std::string caption) {
    use();
    checkIndex(name(), "tab", i, 0, static_cast<long long>(s_.captions.size()));
    s_.captions[i] = std::move(caption);
    notifyContent();
}

void Tabs::addTab(std::string caption) {
    use();
    s_.captions.push_back(std::move(caption));
    notifyContent();
}

int Tabs::tab() const { use(); return s_.tab; }

void Tabs::show(int i) {
    // Kept before the overwrite because handlers get the tab left: going from 0 to 2 raises click
    // with 0, while tab() already gives 2.
    int previous = s_.tab;
    s_.tab = i;
    notifyContent();
    click.raise(previous);
}

void Tabs::setTab(int i) {
    use();
    if (i < 0 || i >= static_cast<int>(s_.captions.size())) raiseError(errInvalidValue, name(), "tab " + std::to_string(i));
    if (i != s_.tab) show(i);
}

bool Tabs::User::clickTab(int i) {
    if (!t_.acceptsInput()) return false;
    checkIndex(t_.name(), "tab", i, 0, static_cast<long long>(t_.s_.captions.size()));
    if (i == t_.s_.tab) return true;
    // Focus has to move first; when that is refused, the old tab stays and no click is raised.
    if (!t_.hasFocus() && !Forms::moveFocus(t_)) return false;
    t_.show(i);
    return true;
}

}  // namespace ui
