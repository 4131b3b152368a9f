#include "ui/Toolbar.h"

#include <algorithm>
#include <utility>

#include "ui/Errors.h"
#include "ui/LayoutFile.h"
#include "ui/UiServices.h"

namespace ui {

namespace {
const char* positionWord(BarPosition p) {
    switch (p) {
        case BarPosition::Top: return "top";
        case BarPosition::Left: return "left";
        case BarPosition::Right: return "right";
        case BarPosition::Bottom: return "bottom";
        case BarPosition::Floating: return "floating";
    }
    return "top";
}

bool positionFromWord(const std::string& w, BarPosition& p) {
    static const std::pair<const char*, BarPosition> words[] = {
        {"top", BarPosition::Top},       {"left", BarPosition::Left},         {"right", BarPosition::Right},
        {"bottom", BarPosition::Bottom}, {"floating", BarPosition::Floating},
    };
    for (auto& [word, pos] : words)
        if (w == word) {
            p = pos;
            return true;
        }
    return false;
}
}  // namespace

Toolbar::Toolbar(Form& form, std::string name) : Control(form, std::move(name), ControlKind::Toolbar) {}

// Callers mostly walk the tools in the order they were added, so the search
// starts after the last tool found.
std::shared_ptr<Tool> Toolbar::find(std::string_view id) const {
    const std::size_t n = tools_list_.size();
    // The same tool asked for again (an event handler reading one tool's state).
    if (findStart_ > 0 && findStart_ <= n && tools_list_[findStart_ - 1]->id_ == id) return tools_list_[findStart_ - 1];
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t i = (findStart_ + k) % n;
        if (tools_list_[i]->id_ == id) {
            findStart_ = i + 1;
            return tools_list_[i];
        }
    }
    return nullptr;
}

void Toolbar::toolChanged() const {
    if (updating_) notify(ChangeKind::Content);
}

Tool& Toolbar::Tools::item(std::string_view id) const {
    auto t = t_.find(id);
    if (!t) raiseError(errMissing, t_.name(), "no tool " + std::string(id));
    return *t;
}

bool Toolbar::Tools::exists(std::string_view id) const { return t_.find(id) != nullptr; }
int Toolbar::Tools::count() const { return static_cast<int>(t_.tools_list_.size()); }

Tool& Toolbar::Tools::at(int i) const {
    checkIndex(t_.name(), "tool", i, 1, count() + 1);
    return *t_.tools_list_[i - 1];
}

Tool& Toolbar::Tools::add(const std::string& id, ToolType type, std::string caption) {
    if (id.empty() || id == "separator" || type == ToolType::Separator)
        raiseError(errInvalidValue, t_.name(), "a separator belongs into a menu");
    if (t_.find(id)) raiseError(errDuplicateKey, t_.name(), "tool " + id);
    t_.tools_list_.push_back(std::make_shared<Tool>(&t_, id, type, caption.empty() ? id : std::move(caption)));
    t_.toolChanged();
    return *t_.tools_list_.back();
}

void Toolbar::Tools::remove(std::string_view id) {
    auto& list = t_.tools_list_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& t) { return t->id_ == id; });
    if (it == list.end()) raiseError(errMissing, t_.name(), "no tool " + std::string(id));
    std::shared_ptr<Tool> gone = *it;
    list.erase(it);
    gone->owner_ = nullptr;
    for (auto& t : list) {
        if (!t->menu_) continue;
        auto& e = t->menu_->entries_;
        e.erase(std::remove(e.begin(), e.end(), gone), e.end());
    }
    for (auto& b : t_.bars_) b.toolIds.erase(std::remove(b.toolIds.begin(), b.toolIds.end(), id), b.toolIds.end());
    t_.toolChanged();
}

Toolbar::Bar& Toolbar::addBar(std::string name, std::vector<std::string> toolIds, BarPosition position) {
    Bar b;
    b.name = std::move(name);
    b.toolIds = std::move(toolIds);
    b.position = position;
    b.order = static_cast<int>(bars_.size());
    bars_.push_back(std::move(b));
    toolChanged();
    return bars_.back();
}

Toolbar::Bar& Toolbar::bar(std::string_view name) {
    use();
    for (auto& b : bars_)
        if (b.name == name) return b;
    raiseError(errMissing, this->name(), "no bar " + std::string(name));
}

void Toolbar::setUpdating(bool on) {
    use();
    updating_ = on;
    if (on) notifyContent();
}

void Toolbar::refresh() {
    use();
    notifyContent();
}

void Toolbar::clickTool(Tool& tool, std::string_view menu) {
    if (tool.type_ == ToolType::StateButton) {
        tool.state_ = tool.state_ == 1 ? 0 : 1;
        toolChanged();
    }
    // A nested click (a handler that shows a popup) keeps the outer click's menu afterwards.
    std::string outer = std::exchange(clickedMenu_, std::string(menu));
    try {
        toolClick.raise(tool);
    } catch (...) {
        clickedMenu_ = std::move(outer);
        throw;
    }
    clickedMenu_ = std::move(outer);
}

std::string Toolbar::showPopup(std::string_view id) {
    use();
    std::shared_ptr<Tool> popup = find(id);
    if (!popup) raiseError(errMissing, name(), "no tool " + std::string(id));
    if (!popup->menu_) raiseError(errInvalidValue, name(), "not a popup tool: " + std::string(id));
    std::vector<MenuEntry> entries;
    for (auto& e : popup->menu_->entries_) {
        if (!e->visible_) continue;
        bool sep = e->type_ == ToolType::Separator;
        entries.push_back(MenuEntry{sep ? std::string() : e->id_, e->caption_, sep, e->enabled_, e->state_ == 1});
    }
    std::string chosen = services().popupMenu(popup->id_, entries);
    std::shared_ptr<Tool> entry;
    if (!chosen.empty())
        for (auto& e : popup->menu_->entries_)
            if (e->id_ == chosen && e->type_ != ToolType::Separator && e->enabled_ && e->visible_) entry = e;
    if (!entry) {
        clickTool(*popup, {});
        return {};
    }
    clickTool(*entry, popup->id_);
    return entry->id_;
}

bool Toolbar::User::click(std::string_view id, std::string_view menu) {
    if (!t_.acceptsInput()) return false;
    std::shared_ptr<Tool> tool = t_.find(id);
    if (!tool) raiseError(errMissing, t_.name(), "no tool " + std::string(id));
    if (!tool->enabled_ || !tool->visible_) return false;
    t_.clickTool(*tool, menu);
    return true;
}

// ---- declared state and the layout file

void Toolbar::saveDeclared() {
    declaredTools_.clear();
    for (auto& t : tools_list_) {
        ToolRecord r{t->id_, t->caption_, t->description_, t->category_, t->type_, t->state_, t->enabled_, t->visible_, {}};
        if (t->menu_)
            for (auto& e : t->menu_->entries_) r.menu.push_back(e->id_);
        declaredTools_.push_back(std::move(r));
    }
    declaredBars_ = bars_;
}

void Toolbar::restoreDeclared() {
    tools_list_.clear();
    for (auto& r : declaredTools_) {
        auto t = std::make_shared<Tool>(this, r.id, r.type, r.caption);
        t->description_ = r.description;
        t->category_ = r.category;
        t->state_ = r.state;
        t->enabled_ = r.enabled;
        t->visible_ = r.visible;
        tools_list_.push_back(t);
    }
    for (auto& r : declaredTools_) {
        if (r.menu.empty()) continue;
        auto popup = find(r.id);
        for (auto& id : r.menu)
            popup->menu_->entries_.push_back(id == "separator"
                                                 ? std::make_shared<Tool>(this, "separator", ToolType::Separator, "")
                                                 : find(id));
    }
    bars_ = declaredBars_;
    updating_ = true;
}

// Entries of the recent menu that its declaration did not have, in menu order.
std::vector<std::string> Toolbar::recentEntries() {
    std::vector<std::string> out;
    auto menuTool = find(recentMenu_);
    if (!menuTool || !menuTool->menu_) return out;
    std::vector<std::string> declared;
    for (auto& r : declaredTools_)
        if (r.id == recentMenu_) declared = r.menu;
    for (auto& e : menuTool->menu_->entries_) {
        if (e->type_ == ToolType::Separator) continue;
        if (std::find(declared.begin(), declared.end(), e->id_) != declared.end()) continue;
        out.push_back(e->id_);
    }
    return out;
}

// toolBar.Atb: "version 1", "bar <name> visible <0|1> position <word> order <n>"
// per bar, "recent <identifier>" per recent tool of the recent menu.
bool Toolbar::loadLayout(const std::filesystem::path& path) {
    use();
    problems_.clear();
    std::string problem;
    auto lines = LayoutFile::read(path, &problem);
    if (!lines) {
        if (std::filesystem::exists(path)) problems_.push_back(problem);
        return false;
    }
    auto bad = [&](int line, const std::string& why) {
        problems_.push_back(path.string() + ": line " + std::to_string(line) + ": " + why);
    };
    bool first = true;
    for (const auto& line : *lines) {
        const auto& w = line.words;
        if (w[0] == "bar") {
            std::size_t n = w.size();
            int vis = 0, order = 0;
            BarPosition pos;
            if (n < 8 || w[n - 6] != "visible" || w[n - 4] != "position" || w[n - 2] != "order" ||
                !LayoutFile::parseInt(w[n - 5], vis) || (vis != 0 && vis != 1) || !positionFromWord(w[n - 3], pos) ||
                !LayoutFile::parseInt(w[n - 1], order)) {
                bad(line.number, "not a bar placement");
                continue;
            }
            std::string barName = w[1];
            for (std::size_t i = 2; i < n - 6; ++i) barName += " " + w[i];
            for (auto& b : bars_)
                if (b.name == barName) {
                    b.visible = vis == 1;
                    b.position = pos;
                    b.order = order;
                }
        } else if (w[0] == "recent") {
            if (w.size() < 2) {
                bad(line.number, "recent without identifier");
                continue;
            }
            std::string id = w[1];
            for (std::size_t i = 2; i < w.size(); ++i) id += " " + w[i];
            auto menuTool = find(recentMenu_);
            if (!menuTool || !menuTool->menu_) {
                bad(line.number, "no menu " + recentMenu_);
                continue;
            }
            Tool::Menu& menu = *menuTool->menu_;
            if (menu.exists(id)) continue;
            int at = -1;
            if (!recentBefore_.empty())
                for (int i = 1; i <= menu.count(); ++i)
                    if (menu.at(i).id() == recentBefore_) at = i;
            if (first) {
                menu.add("separator", ToolType::Separator, at);
                if (at > 0) ++at;
            }
            first = false;
            if (!find(id)) tools_.add(id, ToolType::Button, id);
            menu.add(id, ToolType::Button, at);
        }
    }
    notifyContent();
    return true;
}

void Toolbar::saveLayout(const std::filesystem::path& path) {
    use();
    std::vector<std::string> lines;
    for (auto& b : bars_)
        lines.push_back("bar " + b.name + " visible " + (b.visible ? "1" : "0") + " position " +
                        positionWord(b.position) + " order " + std::to_string(b.order));
    for (auto& id : recentEntries()) lines.push_back("recent " + id);
    LayoutFile::write(path, lines);
}

}  // namespace ui
