/*
 * Models a toolbar entry and, for a popup tool, the menu of entries under it. Setters store a
 * value and report to the owning toolbar, if there is one; a menu reports through its popup tool.
 * Entries are shared pointers, so a menu and the toolbar can hold the same Tool.
 */
#include "ui/Tool.h"

#include <algorithm>

#include "ui/Errors.h"
#include "ui/Toolbar.h"

namespace ui {

Tool::Tool(Toolbar* owner, std::string id, ToolType type, std::string caption)
    : owner_(owner), id_(std::move(id)), type_(type), caption_(std::move(caption)) {
    if (type_ == ToolType::Popup) menu_ = std::make_unique<Menu>(*this);
}

void Tool::changed() {
    if (owner_) owner_->toolChanged();
}

void Tool::setCaption(std::string caption) {
    caption_ = std::move(caption);
    changed();
}

void Tool::setState(int state) {
    state_ = state;
    changed();
}

void Tool::setEnabled(bool on) {
    enabled_ = on;
    changed();
}

void Tool::setVisible(bool on) {
    visible_ = on;
    changed();
}

Tool::Menu& Tool::menu() {
    if (!menu_) raiseError(errInvalidValue, id_, "not a popup tool");
    return *menu_;
}

Tool& Tool::Menu::at(int position) {
    checkIndex(popup_.id_, "menu position", position, 1, count() + 1);
    return *entries_[position - 1];
}

Tool& Tool::Menu::item(std::string_view id) {
    for (auto& e : entries_)
        if (e->id_ == id) return *e;
    raiseError(errMissing, popup_.id_, "no menu entry " + std::string(id));
}

bool Tool::Menu::exists(std::string_view id) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) { return e->id_ == id; });
}

Tool& Tool::Menu::add(const std::string& id, ToolType type, int position) {
    // Positions count from 1, and one past the last is allowed because it appends: with 3 entries,
    // 1 to 4 pass. -1 appends too.
    if (position != -1) checkIndex(popup_.id_, "menu position", position, 1, count() + 2);
    std::shared_ptr<Tool> tool;
    Toolbar* bar = popup_.owner_;
    if (type == ToolType::Separator || id == "separator") {
        // Each separator is a new object that is not looked up in the toolbar, so a menu can hold
        // several.
        tool = std::make_shared<Tool>(bar, "separator", ToolType::Separator, std::string());
    } else {
        // For an id the toolbar already has, that tool is reused and the type argument has no
        // effect.
        tool = bar ? bar->find(id) : nullptr;
        if (!tool) {
            if (bar)
                bar->tools_.add(id, type, id);
            tool = bar ? bar->find(id) : std::make_shared<Tool>(nullptr, id, type, id);
        }
    }
    auto at = position == -1 ? entries_.end() : entries_.begin() + (position - 1);
    entries_.insert(at, tool);
    popup_.changed();
    return *tool;
}

void Tool::Menu::remove(std::string_view id) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if ((*it)->id_ == id) {
            // This gives up the menu's share alone; a tool the toolbar also holds lives on. The
            // iterator is invalid afterwards, hence the return.
            entries_.erase(it);
            popup_.changed();
            return;
        }
    }
    raiseError(errMissing, popup_.id_, "no menu entry " + std::string(id));
}

}  // namespace ui
