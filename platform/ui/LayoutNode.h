#pragma once
// One item of a form's declared arrangement: a control, a box of items (column,
// row, cells), a canvas of controls at designed twips, a frame, tab pages, the
// splitter or the document area. Built with the functions of Layout.h; holds no
// toolkit types.

#include <vector>

namespace ui {

class Control;

enum class LayoutKind { Control, Place, Canvas, Column, Row, Cells, Frame, Tabs, Splitter, MdiArea, Spacer };

class LayoutNode {
public:
    LayoutKind kind = LayoutKind::Column;
    Control* control = nullptr;  // Control, Place, Frame, Tabs, Splitter
    std::vector<LayoutNode> children;

    // Place: designed position and size in the canvas, twips
    int left = 0, top = 0, width = 0, height = 0;
    // Cells: the grid of cells; a child's cell and spans
    int rows = 0, cols = 0;
    int row = 0, col = 0, rowSpan = 1, colSpan = 1;

    // sizing, twips; 0 = not set
    int fixedWidthTw = 0, fixedHeightTw = 0, minWidthTw = 0, minHeightTw = 0;
    int stretchWeight = 0;  // share of the spare room in a box
    bool noStretchFlag = false;
    bool scaleWithPaneFlag = false;

    LayoutNode& fixedWidth(int tw) { fixedWidthTw = tw; return *this; }
    LayoutNode& fixedHeight(int tw) { fixedHeightTw = tw; return *this; }
    LayoutNode& minWidth(int tw) { minWidthTw = tw; return *this; }
    LayoutNode& minHeight(int tw) { minHeightTw = tw; return *this; }
    LayoutNode& stretch(int weight) { stretchWeight = weight; return *this; }
    LayoutNode& noStretch() { noStretchFlag = true; return *this; }
    LayoutNode& scaleWithPane() { scaleWithPaneFlag = true; return *this; }
    LayoutNode& at(int r, int c, int rSpan = 1, int cSpan = 1) {
        row = r; col = c; rowSpan = rSpan; colSpan = cSpan;
        return *this;
    }
};

}  // namespace ui
