// VxControl: construction, test support, the view's input and shared steps.
#include "vxeditor/VxControl.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace vxeditor {

namespace {

// to_chars writes the shortest text that reads back as the same double, whatever the locale; 64
// characters are enough for any double in this form.
std::string number(double v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

template <class T>
std::string joinList(const std::vector<T>& v) {
    std::string s = "[";
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (i) s += ',';
        if constexpr (std::is_same_v<T, std::string>)
            s += "\"" + v[i] + "\"";
        else
            s += std::to_string(v[i]);
    }
    return s + "]";
}

}  // namespace

std::string describeValue(const VxValue& v) {
    struct Visitor {
        // A value that was not given still leaves a mark, so the arguments after it keep their
        // places in the log text.
        std::string operator()(std::monostate) const { return "-"; }
        std::string operator()(bool b) const { return b ? "True" : "False"; }
        std::string operator()(int16_t i) const { return std::to_string(i); }
        std::string operator()(int32_t i) const { return std::to_string(i); }
        // The float widens to double first, so 0.1f is written as 0.10000000149011612.
        std::string operator()(float f) const { return number(f); }
        std::string operator()(double d) const { return number(d); }
        std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
        std::string operator()(const std::vector<int16_t>& l) const { return joinList(l); }
        std::string operator()(const std::vector<int32_t>& l) const { return joinList(l); }
        std::string operator()(const std::vector<std::string>& l) const { return joinList(l); }
    };
    return std::visit(Visitor{}, v);
}

VxControl::VxControl() { doc_.display.viewport.scale = nominalScale(); }

std::string VxControl::argumentText(std::initializer_list<VxValue> values) const {
    std::string s;
    for (const auto& v : values) {
        if (!s.empty()) s += ", ";
        s += describeValue(v);
    }
    return s;
}

// Gives pixels per drawing unit for the document's unit code: 96 for code 0 and 96 / 25.4, about
// 3.78, for code 2. A code without a case of its own, 1 among them, gets 96 / 1000.
double VxControl::nominalScale() const {
    switch (doc_.unit) {
        case 0: return 96.0;
        case 2: return 96.0 / 25.4;
        case 3: return 96.0 / 1016.0;
        case 4: return 96.0 / 2540000.0;
        default: return 96.0 / 1000.0;
    }
}

void VxControl::requestRepaint() {
    // With drawing off, any number of requests collapse into one pending flag.
    if (!doc_.display.drawingOn) {
        doc_.display.repaintPending = true;
        return;
    }
    // Cleared before the hook runs, so that a request left pending from within the hook is not
    // wiped out afterwards.
    doc_.display.repaintPending = false;
    if (repaintHook) repaintHook();
}

void VxControl::raiseProgress(double fraction) {
    if (events.progress) events.progress(fraction);
}

// Looks up an entity that has to be an insert. Each path sets status, so on a null result the
// caller can return it as it stands.
VxEntity* VxControl::insertAt(int32_t pos, int16_t& status) {
    VxEntity* e = doc_.entity(pos);
    if (!e) {
        status = -8;
        return nullptr;
    }
    if (!e->isInsert()) {
        status = -5;
        return nullptr;
    }
    status = 0;
    return e;
}

// ---- the view's input ----------------------------------------------------

void VxControl::viewResized(double widthPx, double heightPx) {
    // A collapsed window would otherwise give the viewport a zero or negative size.
    doc_.display.viewport.widthPx = std::max(1.0, widthPx);
    doc_.display.viewport.heightPx = std::max(1.0, heightPx);
}

void VxControl::raiseMouse(const std::function<void(int16_t&, int16_t&, float&, float&)>& handler, int16_t button,
                           int16_t shift, double px, double py) {
    if (!handler) return;
    const auto& vp = doc_.display.viewport;
    double x, y;
    vp.toDrawing(px, py, x, y);
    // Handlers get the drawing position scaled to twips: with a scale of 96 and 15 twips per
    // pixel, x = 2 arrives as 2 * 96 * 15 = 2880.
    const double k = vp.scale * doc_.display.twipsPerPixel;
    float fx = static_cast<float>(x * k), fy = static_cast<float>(y * k);
    // The handler receives references to this function's own copies, so what it writes does not
    // change the button or position the caller goes on to use.
    handler(button, shift, fx, fy);
}

void VxControl::viewMouseDown(int16_t button, int16_t shift, double px, double py) {
    auto& d = doc_.display;
    if (button == 1 && d.pointPicking && events.pointPicked) {
        double x, y;
        d.viewport.toDrawing(px, py, x, y);
        events.pointPicked(x, y);
    }
    raiseMouse(events.mouseDown, button, shift, px, py);
    // The press is kept in widget pixels, so the click test on release does not depend on the
    // zoom.
    pressed_ = true;
    pressButton_ = button;
    pressX_ = px;
    pressY_ = py;
    if (button == 1 && d.zoomWindowArmed) {
        d.bandActive = true;
        // Both corners start at the press, so a release without a move leaves a band of zero size,
        // which does not zoom.
        d.bandX0 = d.bandX1 = px;
        d.bandY0 = d.bandY1 = py;
    }
}

void VxControl::viewMouseMove(int16_t button, int16_t shift, double px, double py) {
    auto& d = doc_.display;
    raiseMouse(events.mouseMove, button, shift, px, py);
    if (d.bandActive) {
        d.bandX1 = px;
        d.bandY1 = py;
        requestRepaint();
        // A running band skips the hover search.
        return;
    }
    double x, y;
    d.viewport.toDrawing(px, py, x, y);
    auto found = doc_.pick(x, y, d.pickFilter, 1);
    VxPath hover = found.empty() ? VxPath{} : found.front();
    // Most moves stay on the same item; comparing the paths limits repaints to real changes of the
    // hovered item.
    if (hover.positions != d.hover.positions || hover.filePosition != d.hover.filePosition) {
        d.hover = std::move(hover);
        requestRepaint();
    }
}

void VxControl::viewMouseUp(int16_t button, int16_t shift, double px, double py) {
    auto& d = doc_.display;
    raiseMouse(events.mouseUp, button, shift, px, py);
    // A click is a release of the pressed button within 3 pixels of the press on both axes: a
    // shift of 3 still counts, 4 does not. It is worked out before pressed_ is cleared.
    const bool click = pressed_ && pressButton_ == button && std::fabs(px - pressX_) <= 3 && std::fabs(py - pressY_) <= 3;
    pressed_ = false;
    if (d.bandActive && button == 1) {
        // The window zoom serves one drag: it is disarmed even when the band turns out too small
        // to zoom.
        d.bandActive = false;
        d.zoomWindowArmed = false;
        if (std::fabs(d.bandX1 - d.bandX0) > 3 && std::fabs(d.bandY1 - d.bandY0) > 3) {
            double x0, y0, x1, y1;
            d.viewport.toDrawing(d.bandX0, d.bandY0, x0, y0);
            d.viewport.toDrawing(d.bandX1, d.bandY1, x1, y1);
            // The box sorts the two corners, so the band may be dragged in any direction.
            VxBox b;
            b.add(x0, y0);
            b.add(x1, y1);
            d.viewport.fit(b, 0);
        }
        requestRepaint();
        return;
    }
    if (button != 1 || !click || !d.itemSelection || d.pointPicking) return;
    double x, y;
    // The pick uses the place of the press, so a slip of a pixel or two before the release does
    // not change what is hit.
    d.viewport.toDrawing(pressX_, pressY_, x, y);
    // The lowest bit of shift makes the click add or remove a mark and leaves the current
    // selection alone.
    if (shift & 1)
        toggleMarkAt(x, y);
    else
        selectByUser(x, y, shift);
}

void VxControl::viewKeyDown(int16_t keyCode) {
    if (events.key) {
        // The event takes a reference, so it gets a copy; the test below still sees the key that
        // arrived.
        int16_t k = keyCode;
        events.key(k);
    }
    if (keyCode != 27) return;
    auto& d = doc_.display;
    if (!d.marked.empty()) {
        d.marked.clear();
        if (events.markedSetChanged) events.markedSetChanged();
        requestRepaint();
    }
    // Raised for this key even when there were no marks to clear.
    if (events.reset) events.reset();
}

void VxControl::viewWorldViewClosedByUser() {
    // Set before the event, so a handler that looks at the display state finds the view already
    // closed.
    doc_.display.worldViewShown = false;
    if (events.worldViewState) {
        int16_t state = 0;
        events.worldViewState(state);
    }
}

// Selects what lies at the point and reports it. The event is raised even when nothing is hit,
// with what pathKeyword() gives for an empty path. The shift state is not used.
void VxControl::selectByUser(double x, double y, int16_t) {
    pickAtPoint(x, y);
    std::string value;
    std::string keyword = doc_.pathKeyword(doc_.display.selection, value);
    requestRepaint();
    if (events.itemSelected) events.itemSelected(keyword, value);
}

void VxControl::toggleMarkAt(double x, double y) {
    auto& d = doc_.display;
    auto found = doc_.pick(x, y, d.pickFilter, 1);
    if (found.empty()) return;
    // The last position of the path stands for the item among the marks, so a path that pick()
    // returns must hold at least one position.
    const int32_t pos = found.front().positions.back();
    // The marks are a vector searched from the front: a new mark goes to the end, and the toggle
    // adds no position twice.
    auto it = std::find(d.marked.begin(), d.marked.end(), pos);
    if (it == d.marked.end())
        d.marked.push_back(pos);
    else
        d.marked.erase(it);
    if (events.markedSetChanged) events.markedSetChanged();
    requestRepaint();
}

// Fills the pick list and makes its first path the selection, or an empty path when nothing is
// hit. It neither repaints nor raises an event; the caller does both.
void VxControl::pickAtPoint(double x, double y) {
    auto& d = doc_.display;
    d.pickPoint = std::make_pair(x, y);
    d.pickList = doc_.pick(x, y, d.pickFilter, d.pickLimit);
    // The index must restart with the list, so that it names the path selected below.
    d.pickIndex = 0;
    d.selection = d.pickList.empty() ? VxPath{} : d.pickList.front();
}

}  // namespace vxeditor
