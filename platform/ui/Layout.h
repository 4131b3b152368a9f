#pragma once
// Builders of a form's arrangement (LayoutNode), used in the form's constructor:
//
//   arrange(window, layout::column({
//       layout::item(lblTitle).fixedHeight(290),
//       layout::frame(fraOptions, layout::row({layout::item(optA), layout::item(optB)})),
//       layout::item(fgGrid).stretch(1),
//       layout::row({layout::spacer(), layout::item(cmdOK), layout::item(cmdCancel)}),
//   }));
//
// A canvas holds controls at their designed twips (`place`), scaled to the
// canvas with scaleWithPane() except items with a fixed height or noStretch().

#include <vector>

#include "ui/LayoutNode.h"

namespace ui {
class Frame;
class Tabs;
class Splitter;
}  // namespace ui

namespace ui::layout {

LayoutNode item(Control& control);
LayoutNode place(Control& control, int left, int top, int width, int height);
LayoutNode canvas(std::vector<LayoutNode> places);
LayoutNode column(std::vector<LayoutNode> items);
LayoutNode row(std::vector<LayoutNode> items);
// Children are placed with .at(row, col, rowSpan, colSpan).
LayoutNode cells(int rows, int cols, std::vector<LayoutNode> items);
LayoutNode frame(Frame& frame, LayoutNode inner);
// One page per tab, in tab order.
LayoutNode tabPages(Tabs& tabs, std::vector<LayoutNode> pages);
LayoutNode splitter(Splitter& splitter);
LayoutNode mdiArea();
LayoutNode spacer();

}  // namespace ui::layout
