#pragma once
// Records the events controls raise as texts "<control>.<Event>(<args>)", in the
// order raised, for event-order tables. Mouse positions are left out (they
// differ between the screen and a test); cancel flags are left out, key codes
// are given. A hook per event name lets a test act inside that handler (cancel,
// rewrite the editor text, act on the control again).

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ui/Grid.h"

namespace ui {
class Button;
class Check;
class Combo;
class Frame;
class Label;
class List;
class Menu;
class Option;
class Slider;
class Tabs;
class Text;
class Toolbar;
class Tree;
class UpDown;
}  // namespace ui

namespace ui::test {

class EventLog {
public:
    // What a hook may change: the event's reference arguments, when it has them.
    struct Args {
        bool* flag = nullptr;  // cancel, finishEdit
        int* code = nullptr;   // keyCode, keyAscii
        SortOrder* order = nullptr;
    };
    using Hook = std::function<void(Args&)>;

    void attach(Grid& g);
    void attach(Tree& t);
    void attach(List& l);
    void attach(Combo& c);
    void attach(Button& b);
    void attach(Check& c);
    void attach(Option& o);
    void attach(Text& t);
    void attach(UpDown& u);
    void attach(Slider& s);
    void attach(Tabs& t);
    void attach(Toolbar& t);
    void attach(Label& l);
    void attach(Frame& f);
    // The Click of the named items, as "<menu>.<item>.Click()".
    void attach(Menu& m, const std::vector<std::string>& items);

    // Runs inside every raise of the named event ("Grid1.ValidateEdit" or "ValidateEdit").
    void on(const std::string& event, Hook hook) { hooks_[event] = std::move(hook); }
    void clearHooks() { hooks_.clear(); }

    void add(std::string entry) { entries_.push_back(std::move(entry)); }
    const std::vector<std::string>& entries() const { return entries_; }
    void clear() { entries_.clear(); }

private:
    void raised(const std::string& control, const std::string& event, const std::string& args);
    void raised(const std::string& control, const std::string& event, const std::string& args, Args hookArgs);

    std::vector<std::string> entries_;
    std::map<std::string, Hook> hooks_;
};

}  // namespace ui::test
