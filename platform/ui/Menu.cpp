/*
 * Holds a menu's items and runs its popup: visible items go to the UI services as entries, the
 * name that comes back is matched to an item, and that item's click is raised before popup()
 * returns.
 */
#include "ui/Menu.h"

#include "ui/Errors.h"
#include "ui/UiServices.h"

namespace ui {

Menu::Menu(Form& form, std::string name) : Control(form, std::move(name), ControlKind::Menu) {
    Control::setVisible(false);
}

Menu::Item& Menu::addItem(std::string name, std::string caption) {
    // Items live on the heap, so a reference handed out stays valid when the vector grows.
    items_.push_back(std::make_unique<Item>(std::move(name), std::move(caption)));
    return *items_.back();
}

Menu::Item& Menu::item(std::string_view name) {
    use();
    for (auto& i : items_)
        if (i->name_ == name) return *i;
    raiseError(errMissing, this->name(), "no menu item " + std::string(name));
}

std::string Menu::popup() {
    use();
    std::vector<MenuEntry> entries;
    for (auto& i : items_) {
        if (!i->s_.visible) continue;
        bool sep = i->s_.caption == "-";
        entries.push_back(MenuEntry{sep ? std::string() : i->name_, i->s_.caption, sep, i->s_.enabled, i->s_.checked});
    }
    std::string chosen = services().popupMenu(name(), entries);
    if (chosen.empty()) return {};
    for (auto& i : items_) {
        // The state is read again after the menu has closed; a hidden, disabled or separator item
        // counts as no choice.
        if (i->name_ == chosen && i->s_.visible && i->s_.enabled && i->s_.caption != "-") {
            i->click.raise();
            return chosen;
        }
    }
    return {};
}

void Menu::saveDeclared() {
    for (auto& i : items_) i->declared_ = i->s_;
}

void Menu::restoreDeclared() {
    for (auto& i : items_) i->s_ = i->declared_;
}

}  // namespace ui
