/*
 * Connects the project's boards with the board picker and the viewer. fillBoardPicker stores each
 * board's geometry number as item data, and selectPickedBoard reads that number back to set the
 * current board and to switch the files shown in the viewer. Separately, components are
 * highlighted in colours from the project's test-status process, either looked up on every call or
 * kept in a TestStatusPalette for a longer pass.
 */
#include "shell/mdlBoardProcessesPicker.h"

#include <string>

#include "app/clsColor.h"
#include "compat/Text.h"
#include "app/clsProcess.h"
#include "app/colColors.h"
#include "app/colProcesses.h"
#include "model/clsBoard.h"
#include "model/clsPanel.h"
#include "model/clsProject.h"
#include "model/colBoardInstances.h"
#include "model/colBoards.h"
#include "model/colPanels.h"
#include "model/mdlModelRefs.h"
#include "ui/Combo.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/VxDocument.h"

namespace mdlBoardProcesses {

using mdlModel::objectRef;

void fillBoardPicker(ui::Combo& cboPickBoard) {
    // Cleared before the checks, so each early return leaves an empty picker and no entries of an
    // earlier panel.
    cboPickBoard.clear();
    const clsProject& project = objectRef(gProject, "gProject");
    const colPanels& panels = objectRef(project.colPanels(), "colPanels");
    if (panels.Count() == 0) return;
    const std::string panelKey = std::to_string(project.intCurrentPanelGeometryNumber);
    if (!panels.Exists(panelKey)) return;
    const colBoardInstances& instances =
        objectRef(objectRef(panels.Item(panelKey), "clsPanel").colBoardInstances(), "colBoardInstances");
    const colBoards& boards = objectRef(project.colBoards(), "colBoards");
    for (const auto& instance : instances) {
        const int32_t geometry = objectRef(instance, "clsBoardInstance").intGeometrynumber;
        bool listed = false;
        // A board placed several times is listed once: instances with geometries 5, 7, 5 give the
        // entries 5 and 7.
        for (int i = 0; i < cboPickBoard.listCount() && !listed; ++i) listed = cboPickBoard.itemData(i) == geometry;
        if (listed) continue;
        const std::string name = objectRef(boards.Item(std::to_string(geometry)), "clsBoard").strName;
        cboPickBoard.addItem(name);
        // newIndex refers to the entry just added, so this must directly follow addItem.
        cboPickBoard.setItemData(cboPickBoard.newIndex(), geometry);
    }
    // selectPickedBoard reads the item data at the list index, so a filled picker needs a
    // selection.
    if (cboPickBoard.listCount() > 0) cboPickBoard.setListIndex(0);
}

void selectPickedBoard(const ui::Combo& cboPickBoard, vxeditor::VxControl& viewer) {
    if (cboPickBoard.listCount() == 0) return;
    clsProject& project = objectRef(gProject, "gProject");
    // A file shown or hidden here: the zoom kept from what was shown before
    // (the panel, another board) would show a corner of the board or nothing.
    bool changed = false;
    // Notes whether a file's visibility really flips, which has to be read before setFileShown
    // overwrites it. A position without a file does not count as a change.
    const auto show = [&](int32_t fpos, bool shown) {
        const vxeditor::VxFile* f = viewer.document().file(fpos);
        changed = changed || (f && f->shown != shown);
        viewer.setFileShown(fpos, shown);  // 119
    };
    for (const auto& panel : objectRef(project.colPanels(), "colPanels"))
        show(objectRef(panel, "clsPanel").lngFilePosition, false);
    const int32_t picked = cboPickBoard.itemData(cboPickBoard.listIndex());
    for (const auto& board : objectRef(project.colBoards(), "colBoards")) {
        const clsBoard& b = objectRef(board, "clsBoard");
        if (b.intGeometrynumber == picked) {
            // Kept as text because it serves as a key of colBoards, for example "12" for geometry
            // 12.
            project.strCurrentBoard = std::to_string(picked);
            show(b.lngFilePosition, true);
            if (changed) viewer.zoomExtents();  // 15
            viewer.updateView();                // 165
        } else {
            show(b.lngFilePosition, false);
        }
    }
}

namespace {

// The result refers to an object reached through the project, so the callers read its channels at
// once and do not keep the reference.
const clsColor& testStatusColour(std::string_view colourName) {
    const clsProject& project = objectRef(gProject, "gProject");
    const auto process = objectRef(project.colProcesses(), "colProcesses").Item("frmBoardOptComponentTestStatus");
    const auto colour = objectRef(objectRef(process, "clsProcess").colColors(), "colColors").Item(colourName);
    return objectRef(colour, "clsColor");
}

}  // namespace

// Goes through the project's collections on every call, so a changed colour shows at the next one.
void setTestStatusColors(vxeditor::VxControl& viewer, std::string_view referenceDesignator,
                         std::string_view colourName) {
    const clsColor& c = testStatusColour(colourName);
    viewer.highlightInserts(std::string(referenceDesignator), true, static_cast<int16_t>(c.intRed()),
                            static_cast<int16_t>(c.intGreen()), static_cast<int16_t>(c.intBlue()));  // 27
}

void TestStatusPalette::apply(vxeditor::VxControl& viewer, std::string_view referenceDesignator,
                              std::string_view colourName) {
    // A handful of names, compared as the colour table compares its keys.
    const Entry* found = nullptr;
    for (const Entry& e : entries_)
        if (e.name == colourName) {
            found = &e;
            break;
        }
    // Runs only when the exact comparison found nothing. After "Active" was stored, "ACTIVE" is
    // matched here and adds no second entry.
    if (!found)
        for (const Entry& e : entries_)
            if (compat::equalsIgnoreCase(e.name, colourName)) {
                found = &e;
                break;
            }
    if (!found) {
        // A lookup error leaves before the push, so a name without a colour is never stored.
        const clsColor& c = testStatusColour(colourName);
        entries_.push_back({std::string(colourName), static_cast<int16_t>(c.intRed()),
                            static_cast<int16_t>(c.intGreen()), static_cast<int16_t>(c.intBlue())});
        // Taken after the push, which may move the entries to new memory.
        found = &entries_.back();
    }
    viewer.highlightInserts(std::string(referenceDesignator), true, found->red, found->green, found->blue);  // 27
}
}  // namespace mdlBoardProcesses
