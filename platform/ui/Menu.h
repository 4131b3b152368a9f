#pragma once
// One of a form's own popup menus (mnuPopUpMenu, mnuPopupMenu ...). Items are
// declared by name; popup() shows the menu at the mouse and returns after the
// chosen item's Click has run, or with nothing chosen. A caption "-" is a
// separator.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/Control.h"

namespace ui {

class Menu : public Control {
public:
    class Item {
    public:
        Item(std::string name, std::string caption) : name_(std::move(name)) { s_.caption = std::move(caption); }
        const std::string& name() const { return name_; }
        const std::string& caption() const { return s_.caption; }
        void setCaption(std::string c) { s_.caption = std::move(c); }
        bool enabled() const { return s_.enabled; }
        void setEnabled(bool on) { s_.enabled = on; }
        bool checked() const { return s_.checked; }
        void setChecked(bool on) { s_.checked = on; }
        bool visible() const { return s_.visible; }
        void setVisible(bool on) { s_.visible = on; }

        Event<> click;

    private:
        friend class Menu;
        struct State {
            std::string caption;
            bool enabled = true, checked = false, visible = true;
        };
        std::string name_;
        State s_;
        State declared_;
    };

    Menu(Form& form, std::string name);

    Item& addItem(std::string name, std::string caption);
    Item& item(std::string_view name);  // error 5 when absent
    int count() const { return static_cast<int>(items_.size()); }
    // The chosen item's name, or "" when the menu closed without a choice.
    std::string popup();

private:
    void saveDeclared() override;
    void restoreDeclared() override;

    std::vector<std::unique_ptr<Item>> items_;
};

}  // namespace ui
