#pragma once
// What changed in a control, as its view (the Qt adapter) is told. A view mirrors
// the change into its widget without raising events; models never wait for it.

namespace ui {

enum class ChangeKind {
    Common,   // enabled, visible, geometry, tool tip, z-order
    Content,  // any other property: the view reads the control again
    // grid: a..d = cell range, or first row and count
    Cells,
    RowsAboutToInsert,
    RowsInserted,
    RowsAboutToRemove,
    RowsRemoved,
    LayoutAboutToChange,  // row or column counts, sort, clearData: the view resets
    LayoutChanged,
    Columns,   // widths, hidden columns, alignment, column types
    RowFlags,  // hidden rows, row heights
    Current,
    Selection,
    EditorOpened,
    EditorText,
    EditorList,  // the editor's list dropped down (a = 1) or closed (a = 0)
    EditorClosed,
    Scroll,  // a = row, b = column to bring into view; a = top row when b = -1
    Redraw,  // painting switched on (a = 1) or off (a = 0)
    // tree: item = node, parent node for inserts, a = position among its siblings
    NodeAboutToInsert,
    NodeInserted,
    NodeAboutToRemove,
    NodeRemoved,
    NodeChanged,
    NodesAboutToReset,
    NodesReset,
    NodeExpanded,
    NodeEnsureVisible,
};

struct Change {
    ChangeKind kind = ChangeKind::Content;
    int a = -1, b = -1, c = -1, d = -1;
    const void* item = nullptr;
};

// The one view of a control (its Qt adapter); set while a widget shows it.
class ControlView {
public:
    virtual ~ControlView() = default;
    virtual void changed(const Change& change) = 0;
    // The control is being destroyed; the view must not read it again.
    virtual void detached() {}
};

}  // namespace ui
