/*
 * Writes the events of attached controls as text entries and lets a hook change the arguments
 * those events pass by reference. Each attach overload copies the control's name and registers
 * lambdas that hold this copy and the log's own pointer, so the log must still exist whenever an
 * attached control raises an event. The lambdas all end in raised, which stores the entry first
 * and then runs at most one hook. Events a hook causes in turn pass through the same path, so
 * their entries follow the one that started them.
 */
#include "ui/testing/EventLog.h"

#include "ui/Button.h"
#include "ui/Check.h"
#include "ui/Combo.h"
#include "ui/Frame.h"
#include "ui/Label.h"
#include "ui/List.h"
#include "ui/Menu.h"
#include "ui/Option.h"
#include "ui/Slider.h"
#include "ui/Tabs.h"
#include "ui/Text.h"
#include "ui/Toolbar.h"
#include "ui/Tree.h"
#include "ui/UpDown.h"

namespace ui::test {

namespace {
// The comma goes in only once s holds something, so {0, 1, 2, 3} gives "0,1,2,3", one value gives
// no comma and an empty list gives "".
std::string join(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) {
        if (!s.empty()) s += ",";
        s += std::to_string(v);
    }
    return s;
}

// The switch has no default, so a compiler with switch warnings on can point to an enumerator
// added later. A value outside the enumerators falls through to "?" instead of running off the
// end.
const char* orderName(SortOrder o) {
    switch (o) {
        case SortOrder::None: return "None";
        case SortOrder::GenericAscending: return "GenericAscending";
        case SortOrder::GenericDescending: return "GenericDescending";
        case SortOrder::StringAscending: return "StringAscending";
        case SortOrder::StringDescending: return "StringDescending";
        case SortOrder::NumericAscending: return "NumericAscending";
        case SortOrder::NumericDescending: return "NumericDescending";
    }
    return "?";
}

// Guards against an empty pointer: a click that comes with no node is logged as NodeClick(null).
std::string nodeKey(const std::shared_ptr<Node>& n) { return n ? n->key() : std::string("null"); }
}  // namespace

// For events without reference arguments: the hook still runs, but all three pointers in its Args
// are null, so it must not write through them.
void EventLog::raised(const std::string& control, const std::string& event, const std::string& args) {
    raised(control, event, args, Args{});
}

// The entry is stored before the hook runs, so it shows the arguments as they arrived, not as the
// hook left them. hookArgs is a copy, but its pointers lead to the event's own arguments, so what
// a hook writes there reaches the code that raised the event.
void EventLog::raised(const std::string& control, const std::string& event, const std::string& args, Args hookArgs) {
    entries_.push_back(control + "." + event + "(" + args + ")");
    auto it = hooks_.find(control + "." + event);
    // The bare event name is tried only when the full name has no hook. With hooks for both
    // "Grid1.KeyDown" and "KeyDown", Grid1 runs the first and other controls run the second.
    if (it == hooks_.end()) it = hooks_.find(event);
    if (it != hooks_.end()) {
        // A copy, because the hook may call on() or clearHooks() while it runs, which would
        // replace or destroy the function stored in the map in the middle of its own call.
        Hook h = it->second;
        h(hookArgs);
    }
}

void EventLog::attach(Grid& g) {
    std::string n = g.name();
    g.beforeRowColChange.on([this, n](int r0, int c0, int r1, int c1, bool& cancel) {
        // The braces fill Args in member order: {&cancel} sets flag and leaves code and order
        // null.
        raised(n, "BeforeRowColChange", join({r0, c0, r1, c1}), {&cancel});
    });
    g.rowColChange.on([this, n] { raised(n, "RowColChange", ""); });
    g.enterCell.on([this, n] { raised(n, "EnterCell", ""); });
    g.beforeSelChange.on([this, n](int r0, int c0, int r1, int c1, bool& cancel) {
        raised(n, "BeforeSelChange", join({r0, c0, r1, c1}), {&cancel});
    });
    g.selChange.on([this, n] { raised(n, "SelChange", ""); });
    g.click.on([this, n] { raised(n, "Click", ""); });
    g.dblClick.on([this, n] { raised(n, "DblClick", ""); });
    g.mouseDown.on([this, n](int b, int s, float, float) { raised(n, "MouseDown", join({b, s})); });
    g.mouseUp.on([this, n](int b, int s, float, float) { raised(n, "MouseUp", join({b, s})); });
    g.mouseMove.on([this, n](int b, int s, float, float) { raised(n, "MouseMove", join({b, s})); });
    // The leading nullptr skips flag so that the key code lands in code. A hook that sets it to 0
    // changes the event, while the entry keeps the code that came in.
    g.keyDown.on([this, n](int& k, int s) { raised(n, "KeyDown", join({k, s}), {nullptr, &k}); });
    g.keyUp.on([this, n](int& k, int s) { raised(n, "KeyUp", join({k, s}), {nullptr, &k}); });
    g.keyPress.on([this, n](int& k) { raised(n, "KeyPress", join({k}), {nullptr, &k}); });
    g.beforeEdit.on([this, n](int r, int c, bool& cancel) { raised(n, "BeforeEdit", join({r, c}), {&cancel}); });
    g.changeEdit.on([this, n] { raised(n, "ChangeEdit", ""); });
    g.keyDownEdit.on([this, n](int r, int c, int& k, int s) {
        raised(n, "KeyDownEdit", join({r, c, k, s}), {nullptr, &k});
    });
    g.keyUpEdit.on([this, n](int r, int c, int& k, int s) { raised(n, "KeyUpEdit", join({r, c, k, s}), {nullptr, &k}); });
    g.keyPressEdit.on([this, n](int r, int c, int& k) { raised(n, "KeyPressEdit", join({r, c, k}), {nullptr, &k}); });
    // finish travels in the same flag slot as the cancel arguments, so what true means to a hook
    // depends on the event it is set for.
    g.comboCloseUp.on([this, n](int r, int c, bool& finish) { raised(n, "ComboCloseUp", join({r, c}), {&finish}); });
    g.validateEdit.on([this, n](int r, int c, bool& cancel) { raised(n, "ValidateEdit", join({r, c}), {&cancel}); });
    g.afterEdit.on([this, n](int r, int c) { raised(n, "AfterEdit", join({r, c})); });
    // The order is passed by reference and logged as requested; a hook may still replace it
    // through Args::order. AfterSort below takes it by value, so its hook gets no pointer.
    g.beforeSort.on([this, n](int c, SortOrder& o) {
        raised(n, "BeforeSort", std::to_string(c) + "," + orderName(o), {nullptr, nullptr, &o});
    });
    g.afterSort.on([this, n](int c, SortOrder o) { raised(n, "AfterSort", std::to_string(c) + "," + orderName(o)); });
    g.gotFocus.on([this, n] { raised(n, "GotFocus", ""); });
    g.lostFocus.on([this, n] { raised(n, "LostFocus", ""); });
}

void EventLog::attach(Tree& t) {
    std::string n = t.name();
    t.mouseDown.on([this, n](int b, int s, float, float) { raised(n, "MouseDown", join({b, s})); });
    t.beforeNodeClick.on([this, n](std::shared_ptr<Node> node, bool& cancel) {
        raised(n, "BeforeNodeClick", nodeKey(node), {&cancel});
    });
    t.nodeClick.on([this, n](std::shared_ptr<Node> node) { raised(n, "NodeClick", nodeKey(node)); });
    t.gotFocus.on([this, n] { raised(n, "GotFocus", ""); });
    t.lostFocus.on([this, n] { raised(n, "LostFocus", ""); });
}

void EventLog::attach(List& l) {
    std::string n = l.name();
    l.click.on([this, n] { raised(n, "Click", ""); });
    l.dblClick.on([this, n] { raised(n, "DblClick", ""); });
    l.mouseDown.on([this, n](int b, int s, float, float) { raised(n, "MouseDown", join({b, s})); });
    l.keyDown.on([this, n](int& k, int s) { raised(n, "KeyDown", join({k, s}), {nullptr, &k}); });
    l.gotFocus.on([this, n] { raised(n, "GotFocus", ""); });
    l.lostFocus.on([this, n] { raised(n, "LostFocus", ""); });
}

// KeyDown is not registered here, so a key pressed on a combo shows up as KeyPress and KeyUp, with
// a Click between them when it changes the choice.
void EventLog::attach(Combo& c) {
    std::string n = c.name();
    c.click.on([this, n] { raised(n, "Click", ""); });
    c.keyPress.on([this, n](int& k) { raised(n, "KeyPress", join({k}), {nullptr, &k}); });
    c.keyUp.on([this, n](int& k, int s) { raised(n, "KeyUp", join({k, s}), {nullptr, &k}); });
    c.gotFocus.on([this, n] { raised(n, "GotFocus", ""); });
    c.lostFocus.on([this, n] { raised(n, "LostFocus", ""); });
}

void EventLog::attach(Button& b) {
    std::string n = b.name();
    b.click.on([this, n] { raised(n, "Click", ""); });
    b.gotFocus.on([this, n] { raised(n, "GotFocus", ""); });
    b.lostFocus.on([this, n] { raised(n, "LostFocus", ""); });
}

void EventLog::attach(Check& c) {
    std::string n = c.name();
    // The control is captured by reference because its value has to be read when the event comes,
    // not when the log is attached; ticking logs Click(1).
    c.click.on([this, n, &c] { raised(n, "Click", std::to_string(c.value())); });
    c.gotFocus.on([this, n] { raised(n, "GotFocus", ""); });
    c.lostFocus.on([this, n] { raised(n, "LostFocus", ""); });
}

void EventLog::attach(Option& o) {
    std::string n = o.name();
    o.click.on([this, n] { raised(n, "Click", ""); });
    o.gotFocus.on([this, n] { raised(n, "GotFocus", ""); });
    o.lostFocus.on([this, n] { raised(n, "LostFocus", ""); });
}

void EventLog::attach(Text& t) {
    std::string n = t.name();
    // Reads the text at the time of the event, so typing "ab" logs Change(a) and then Change(ab).
    t.change.on([this, n, &t] { raised(n, "Change", t.text()); });
    t.keyDown.on([this, n](int& k, int s) { raised(n, "KeyDown", join({k, s}), {nullptr, &k}); });
    t.keyPress.on([this, n](int& k) { raised(n, "KeyPress", join({k}), {nullptr, &k}); });
    t.keyUp.on([this, n](int& k, int s) { raised(n, "KeyUp", join({k, s}), {nullptr, &k}); });
    t.validate.on([this, n](bool& cancel) { raised(n, "Validate", "", {&cancel}); });
    t.gotFocus.on([this, n] { raised(n, "GotFocus", ""); });
    t.lostFocus.on([this, n] { raised(n, "LostFocus", ""); });
}

// The clicks and Change are separate events: a press on the up arrow at the maximum logs UpClick
// with no Change after it.
void EventLog::attach(UpDown& u) {
    std::string n = u.name();
    u.change.on([this, n, &u] { raised(n, "Change", std::to_string(u.value())); });
    u.upClick.on([this, n] { raised(n, "UpClick", ""); });
    u.downClick.on([this, n] { raised(n, "DownClick", ""); });
    u.gotFocus.on([this, n] { raised(n, "GotFocus", ""); });
    u.lostFocus.on([this, n] { raised(n, "LostFocus", ""); });
}

void EventLog::attach(Slider& s) {
    std::string n = s.name();
    s.change.on([this, n, &s] { raised(n, "Change", std::to_string(s.value())); });
    s.gotFocus.on([this, n] { raised(n, "GotFocus", ""); });
    s.lostFocus.on([this, n] { raised(n, "LostFocus", ""); });
}

void EventLog::attach(Tabs& t) {
    std::string n = t.name();
    // The number is the tab being left, not the new one: going from tab 0 to tab 2 logs Click(0).
    t.click.on([this, n](int previous) { raised(n, "Click", std::to_string(previous)); });
    t.gotFocus.on([this, n] { raised(n, "GotFocus", ""); });
    t.lostFocus.on([this, n] { raised(n, "LostFocus", ""); });
}

void EventLog::attach(Toolbar& t) {
    std::string n = t.name();
    // The tools of a bar share one event, so the id in the argument is what tells them apart.
    t.toolClick.on([this, n](Tool& tool) { raised(n, "ToolClick", tool.id()); });
}

void EventLog::attach(Label& l) {
    std::string n = l.name();
    l.click.on([this, n] { raised(n, "Click", ""); });
}

void EventLog::attach(Frame& f) {
    std::string n = f.name();
    f.click.on([this, n] { raised(n, "Click", ""); });
}

// The item becomes part of the control name, so a hook for one item goes under
// "<menu>.<item>.Click". Only the items listed are logged, and an empty list registers nothing.
void EventLog::attach(Menu& m, const std::vector<std::string>& items) {
    for (const std::string& name : items) {
        std::string n = m.name() + "." + name;
        m.item(name).click.on([this, n] { raised(n, "Click", ""); });
    }
}

}  // namespace ui::test
