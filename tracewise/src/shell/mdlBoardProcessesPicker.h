#pragma once
// The control panel's board picker and the CAD viewer: fill the picker with the
// boards placed on the current panel, make the picked board the current one and
// show only it, and draw a component in a test-status colour. The caller hands
// over the picker (the control panel's cboPickBoard) and the viewer (the graphic
// panel's). Lookup errors pass to the caller.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ui {
class Combo;
}
namespace vxeditor {
class VxControl;
}

namespace mdlBoardProcesses {

// One entry per distinct board of the current panel's instances, in the order of
// their first instance: the board's name, its geometry number as item data; the
// first entry is selected. Empty when the project has no such panel or the
// panel no instance.
void fillBoardPicker(ui::Combo& cboPickBoard);

// Hides every panel and board block but the picked board's, shows that one and
// makes it the project's current board. Nothing for an empty picker.
void selectPickedBoard(const ui::Combo& cboPickBoard, vxeditor::VxControl& viewer);

// Draws the component in the colour of that name from the colour table of the
// test-status process ("Active", "Tested", "No Test", "No Load", "Sampled").
void setTestStatusColors(vxeditor::VxControl& viewer, std::string_view referenceDesignator,
                         std::string_view colourName);

// The same drawing for a pass over many rows: each colour of the table is read
// once, when first asked for. Lives no longer than the pass (the table may change
// between passes).
class TestStatusPalette {
public:
    void apply(vxeditor::VxControl& viewer, std::string_view referenceDesignator, std::string_view colourName);

private:
    struct Entry {
        std::string name;
        int16_t red = 0, green = 0, blue = 0;
    };
    std::vector<Entry> entries_;
};

}  // namespace mdlBoardProcesses
