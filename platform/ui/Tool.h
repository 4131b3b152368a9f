#pragma once
// One tool of the toolbar and menu control: a button, a two-state button, a
// popup (a menu with its own entries) or a separator. Identifiers compare
// exactly; a popup's entries refer to tools of the control's collection, and
// "separator" entries may repeat inside one menu.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

class Toolbar;

enum class ToolType { Button = 0, StateButton = 1, Popup = 7, Separator = 8 };

class Tool {
public:
    Tool(Toolbar* owner, std::string id, ToolType type, std::string caption);

    const std::string& id() const { return id_; }
    ToolType type() const { return type_; }
    const std::string& caption() const { return caption_; }
    void setCaption(std::string caption);
    const std::string& description() const { return description_; }
    void setDescription(std::string d) { description_ = std::move(d); }
    // 1 pressed or checked, 0 released; setting raises nothing.
    int state() const { return state_; }
    void setState(int state);
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool visible() const { return visible_; }
    void setVisible(bool on);
    const std::string& category() const { return category_; }
    void setCategory(std::string c) { category_ = std::move(c); }

    // The entries of a popup tool.
    class Menu {
    public:
        explicit Menu(Tool& popup) : popup_(popup) {}
        int count() const { return static_cast<int>(entries_.size()); }
        Tool& at(int position);  // 1-based
        Tool& item(std::string_view id);  // error 5 when absent
        bool exists(std::string_view id) const;
        // Inserts so that the entry gets that 1-based position (-1 appends); the
        // tool of that identifier comes from the collection, created when missing.
        Tool& add(const std::string& id, ToolType type, int position = -1);
        void remove(std::string_view id);  // the first entry with the identifier
        const std::vector<std::shared_ptr<Tool>>& entries() const { return entries_; }

    private:
        friend class Toolbar;
        Tool& popup_;
        std::vector<std::shared_ptr<Tool>> entries_;
    };
    // Error 380 for a tool that is not a popup.
    Menu& menu();
    bool hasMenu() const { return static_cast<bool>(menu_); }

private:
    friend class Toolbar;
    void changed();

    Toolbar* owner_;
    std::string id_;
    ToolType type_;
    std::string caption_;
    std::string description_;
    int state_ = 0;
    bool enabled_ = true;
    bool visible_ = true;
    std::string category_;
    std::unique_ptr<Menu> menu_;
};

}  // namespace ui
