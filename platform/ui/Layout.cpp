/*
 * Builds the tree of LayoutNode values that describes a form's arrangement. Each builder goes
 * through node, which sets the kind, the control and the children; the size and stretch settings
 * are chained onto the returned value by the caller. Nothing is placed or measured here.
 */
#include "ui/Layout.h"

#include "ui/Frame.h"
#include "ui/Splitter.h"
#include "ui/Tabs.h"

namespace ui::layout {

namespace {
// The node only points to the control and doesn't own it, so the control must outlive the tree.
// Boxes pass nullptr.
LayoutNode node(LayoutKind kind, Control* control, std::vector<LayoutNode> children = {}) {
    LayoutNode n;
    n.kind = kind;
    n.control = control;
    n.children = std::move(children);
    return n;
}
}  // namespace

LayoutNode item(Control& control) { return node(LayoutKind::Control, &control); }

LayoutNode place(Control& control, int left, int top, int width, int height) {
    LayoutNode n = node(LayoutKind::Place, &control);
    n.left = left;
    n.top = top;
    n.width = width;
    n.height = height;
    return n;
}

LayoutNode canvas(std::vector<LayoutNode> places) { return node(LayoutKind::Canvas, nullptr, std::move(places)); }
LayoutNode column(std::vector<LayoutNode> items) { return node(LayoutKind::Column, nullptr, std::move(items)); }
LayoutNode row(std::vector<LayoutNode> items) { return node(LayoutKind::Row, nullptr, std::move(items)); }

// The items carry their own cell from at(); one without it keeps the defaults, row 0 and column 0
// with spans of 1.
LayoutNode cells(int rows, int cols, std::vector<LayoutNode> items) {
    LayoutNode n = node(LayoutKind::Cells, nullptr, std::move(items));
    n.rows = rows;
    n.cols = cols;
    return n;
}

LayoutNode frame(Frame& frame, LayoutNode inner) { return node(LayoutKind::Frame, &frame, {std::move(inner)}); }

LayoutNode tabPages(Tabs& tabs, std::vector<LayoutNode> pages) {
    return node(LayoutKind::Tabs, &tabs, std::move(pages));
}

LayoutNode splitter(Splitter& splitter) { return node(LayoutKind::Splitter, &splitter); }
LayoutNode mdiArea() { return node(LayoutKind::MdiArea, nullptr); }
LayoutNode spacer() {
    LayoutNode n = node(LayoutKind::Spacer, nullptr);
    // Weight 1 lets the spacer claim spare room: put first in a row, it pushes the items after it
    // to the far end.
    n.stretchWeight = 1;
    return n;
}

}  // namespace ui::layout
