#pragma once
// The main window's toolbar and menu control: every toolbar button, menu entry
// and popup menu of the program, by identifier. Bars (rows of tools) are declared
// in code; showPopup returns after the ToolClick of the chosen entry has run. The
// layout file toolBar.Atb keeps the bars' placement and the File menu's recent
// tools (README).

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/Control.h"
#include "ui/Tool.h"

namespace ui {

enum class BarPosition { Top, Left, Right, Bottom, Floating };

class Toolbar : public Control {
public:
    struct Bar {
        std::string name;
        bool visible = true;
        BarPosition position = BarPosition::Top;
        int order = 0;
        std::vector<std::string> toolIds;  // "separator" for a separator
    };

    class Tools {
    public:
        explicit Tools(Toolbar& t) : t_(t) {}
        Tool& item(std::string_view id) const;  // error 5 when absent
        bool exists(std::string_view id) const;
        int count() const;
        Tool& at(int i) const;  // 1-based, in the order of adding
        // Error 457 when the identifier is taken.
        Tool& add(const std::string& id, ToolType type, std::string caption = {});
        // Also takes it out of every menu.
        void remove(std::string_view id);

    private:
        Toolbar& t_;
    };

    Toolbar(Form& form, std::string name);

    Tools& tools() { use(); return tools_; }
    Bar& addBar(std::string name, std::vector<std::string> toolIds, BarPosition position = BarPosition::Top);
    std::vector<Bar>& bars() { use(); return bars_; }
    Bar& bar(std::string_view name);  // error 5

    // Batch switch: no screen update while false; true again refreshes.
    void setUpdating(bool on);
    bool updating() const { return updating_; }
    void refresh();

    // Shows the popup tool's menu at the mouse; returns the chosen entry's
    // identifier after its ToolClick has run, or "" after the ToolClick of the
    // popup tool itself when nothing was chosen (Decision).
    std::string showPopup(std::string_view id);

    // The popup whose entries after its declared ones are the recent projects;
    // loading puts them (after one separator) before the entry `before` when the
    // menu has it, else at the end.
    void setRecentMenu(std::string id, std::string before = {}) {
        recentMenu_ = std::move(id);
        recentBefore_ = std::move(before);
    }
    const std::string& recentMenu() const { return recentMenu_; }
    bool loadLayout(const std::filesystem::path& path);
    void saveLayout(const std::filesystem::path& path);
    const std::vector<std::string>& layoutProblems() const { return problems_; }

    Event<Tool&> toolClick;
    // During a ToolClick: the popup whose menu the clicked entry came from, or ""
    // for a tool clicked on a bar (and for a popup closed without a choice).
    const std::string& clickedMenu() const { return clickedMenu_; }

    class User {
    public:
        explicit User(Toolbar& t) : t_(t) {}
        // A click on a tool, or on an entry of the menu of the popup `menu`: a
        // StateButton toggles first; ToolClick.
        bool click(std::string_view id, std::string_view menu = {});

    private:
        Toolbar& t_;
    };
    User& user() { return user_; }

private:
    friend class Tool;

    struct ToolRecord {
        std::string id, caption, description, category;
        ToolType type;
        int state;
        bool enabled, visible;
        std::vector<std::string> menu;
    };

    void saveDeclared() override;
    void restoreDeclared() override;
    void toolChanged() const;
    void clickTool(Tool& tool, std::string_view menu);
    std::shared_ptr<Tool> find(std::string_view id) const;
    std::vector<std::string> recentEntries();

    std::vector<std::shared_ptr<Tool>> tools_list_;
    std::vector<Bar> bars_;
    std::vector<ToolRecord> declaredTools_;
    std::vector<Bar> declaredBars_;
    std::string recentMenu_ = "ID_mnuFile";
    std::string recentBefore_;
    std::string clickedMenu_;
    std::vector<std::string> problems_;
    bool updating_ = true;
    mutable std::size_t findStart_ = 0;  // where find starts looking
    Tools tools_{*this};
    User user_{*this};
};

}  // namespace ui
