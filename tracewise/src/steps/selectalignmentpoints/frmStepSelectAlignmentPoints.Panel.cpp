// The level switch, the markers of the groups' first pads and fiducials, and
// the look-up of a stored point's entity in the view.
#include <algorithm>
#include <stdexcept>

#include "app/clsColor.h"
#include "app/mdlMainMessageBox.h"
#include "model/clsAlignmentPoint.h"
#include "model/clsBoard.h"
#include "model/clsBoardInstance.h"
#include "model/clsComponent.h"
#include "model/clsFiducial.h"
#include "model/clsPanel.h"
#include "model/clsProject.h"
#include "model/colBoardInstances.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colFiducials.h"
#include "shell/main/frmPlexoraControlPanel.h"
#include "shell/mdlBoardProcessesPicker.h"
#include "steps/selectalignmentpoints/AlignmentRules.h"
#include "steps/selectalignmentpoints/AlignmentView.h"
#include "steps/selectalignmentpoints/frmStepSelectAlignmentPoints.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

using alignment::AlignmentRow;

namespace {

// Switches the alignment step between panel and board level, and keeps the pad markers drawn in
// the view in step with the fiducial records of the panel or board they belong to. Each option's
// click handler confirms the loss of entered points, then resets limits, grids and colours and
// shows the block of the new level. The level flag, the current group and the shown file position
// are shared state, so the switches set them in a fixed order. Markers are tracked in markers_,
// which links a drawn entity, its record and the insert it was picked from. A separate look-up
// drives the viewer's pick search to find a stored point's entity again.
clsBoard* boardOf(const std::string& key) {
    clsProject& p = alignment::project();
    return p.colBoards()->Exists(key) ? p.colBoards()->Item(key).get() : nullptr;
}

bool askToLose(const std::string& where) {
    return mdlMain::showMessageBox("All prior alignment point data will be lost from " + where +
                                       ".\nThis action cannot be undone by cancelling.\n\nAre you sure you want to "
                                       "continue?",
                                   ui::MsgButtons::YesNo, ui::MsgIcon::Information,
                                   "K7R Tracewise") == ui::MsgResult::Yes;
}

}  // namespace

// ---- the level switch

bool frmStepSelectAlignmentPoints::anyPoints() {
    // Row 0 of each grid is its heading, so a count of 1 means an empty group and 2 or more means
    // at least one point.
    for (int n = 1; n <= 3; ++n)
        if (groupGrid(n).rows() > 1) return true;
    return false;
}

// Handles a click on the panel option. Refusing the prompt puts the board option back and leaves
// every point as it was; agreeing, or having no points to lose, goes on to switchToPanelLevel.
void frmStepSelectAlignmentPoints::optAlignPanel_Click() {
    if (blnIgnoreLevelClick) {
        blnIgnoreLevelClick = false;
        return;
    }
    if (glblBlnPanelLevel) return;  // the level already chosen: nothing to switch
    if (anyPoints()) {
        if (!askToLose("all board(s)")) {
            optAlignPanel.setValue(false);
            // Set before the other option is switched on, so that the click this raises is
            // swallowed by optAlignBoard_Click, which clears the flag again. Without it, putting
            // the option back would be handled as a fresh choice of level.
            blnIgnoreLevelClick = true;
            optAlignBoard.setValue(true);
            return;
        }
        // The prompt has just said that cancelling cannot bring the points back, so Cancel is
        // switched off once the user agrees. With no points entered it is left alone.
        cmdCancel.setEnabled(false);
    }
    switchToPanelLevel();
}

void frmStepSelectAlignmentPoints::optAlignBoard_Click() {
    if (blnIgnoreLevelClick) {
        blnIgnoreLevelClick = false;
        return;
    }
    if (!glblBlnPanelLevel) return;
    // The option's value is tested first and the prompt last, so the user is asked only when the
    // option is on and there are points to lose.
    if (optAlignBoard.value() && anyPoints() && !askToLose("the panel")) {
        optAlignBoard.setValue(false);
        blnIgnoreLevelClick = true;
        optAlignPanel.setValue(true);
        return;
    }
    switchToBoardLevel();
}

// Swaps the shown block. The old position must be hidden before glblLngCurFileOn is overwritten,
// as that field is the only note here of what is showing. Passing the position already shown hides
// it and shows it again.
void frmStepSelectAlignmentPoints::showBlock(int32_t filePosition) {
    vxeditor::VxControl& viewer = vxeditor::instance();
    viewer.setFileShown(glblLngCurFileOn, false);
    viewer.setFileShown(filePosition, true);
    glblLngCurFileOn = filePosition;
}

// Drops the board-level points and sets up the panel: one row as the group limit and 400 for each
// group's field of view. It asks nothing itself; the click handler has done so by then.
void frmStepSelectAlignmentPoints::switchToPanelLevel() {
    clsProject& p = alignment::project();
    vxeditor::VxControl& viewer = vxeditor::instance();
    glblBlnPanelLevel = true;
    glblIntMaxRows = 1;
    fovs_ = {400, 400, 400};
    misfit_ = {false, false, false};
    // The board-level points go with their markers and colours.
    for (int n = 1; n <= 3; ++n) {
        // Positions are gathered into a list of their own first, because removeMarkers erases from
        // markers_ and would upset a loop still running over it.
        std::vector<int32_t> positions;
        for (const Marker& m : markers_)
            if (m.group == n) positions.push_back(m.dataPosition);
        removeMarkers(n, positions);
    }
    removeAllFovBoxes();
    clearGroupGrids();
    clsPanel* panel = alignment::currentPanel();
    if (const auto c = alignment::processColour("No Group"); c && panel) {
        const auto r = static_cast<int16_t>(c->intRed()), g = static_cast<int16_t>(c->intGreen()),
                   b = static_cast<int16_t>(c->intBlue());
        // Instances refer to boards by geometry number, whose decimal text is the board's key, so
        // 12 is looked up as "12". A board placed four times is coloured four times with the same
        // result, and an instance with no matching board is passed over.
        for (const auto& instance : *panel->colBoardInstances())
            if (const clsBoard* board = boardOf(std::to_string(instance->intGeometrynumber)))
                // The component's insert lies in the board's block (its own
                // geometry number keys its land pattern).
                for (const auto& comp : *board->colComponents())
                    viewer.setEntityColour(static_cast<int16_t>(board->intGeometrynumber), comp->lngDataPosition, true,
                                           r, g, b);
        for (const auto& f : *panel->colFiducials()) viewer.highlightInserts(f->strReferenceName, true, r, g, b);
    }
    if (panel) showBlock(panel->lngFilePosition);
    // The entry zooms to the whole drawing once its groups are loaded.
    if (!blnLoading) viewer.zoomExtents();
    viewer.clearSelection();
    viewer.redraw();
    // Must follow clearGroupGrids, which resets these captions to a bare "FOV:". The figure
    // repeats the 400 put in fovs_ above.
    for (int n = 1; n <= 3; ++n) fovLabel(n).setCaption("FOV:400");
    updateSelectionTypeControls();
    ocxShowBoardSide("", true);
    (void)p;
}

// Goes back to board level, with six as the row limit and fields of view at 0. The panel's points
// are deleted group by group while the level flag still says panel; only then is the flag turned.
void frmStepSelectAlignmentPoints::switchToBoardLevel() {
    clsProject& p = alignment::project();
    vxeditor::VxControl& viewer = vxeditor::instance();
    strBoardKey = p.strCurrentBoard;
    const int16_t current = glblIntGroup;
    for (int n = 1; n <= 3; ++n) {
        ui::Grid& grid = groupGrid(n);
        if (grid.rows() <= 1) continue;
        // deleteGroupRows is called with glblIntGroup set to the group being emptied. The user's
        // own group is held in current and put back after the loop.
        glblIntGroup = static_cast<int16_t>(n);
        deleteGroupRows(grid, dataRows(grid), false);
    }
    glblIntGroup = current;
    glblBlnPanelLevel = false;
    glblIntMaxRows = 6;
    fovs_ = {0, 0, 0};
    misfit_ = {false, false, false};
    removeAllFovBoxes();
    clearGroupGrids();
    viewer.setFileShown(glblLngCurFileOn, false);
    try {
        mdlBoardProcesses::selectPickedBoard(frmPlexoraControlPanel::instance().cboPickBoard, viewer);
    } catch (const std::exception&) {
        // The board's own block is shown below.
    }
    if (const clsBoard* board = boardOf(strBoardKey)) {
        glblLngCurFileOn = board->lngFilePosition;
        viewer.setFileShown(glblLngCurFileOn, true);
    }
    colorAllNoGroup();
    updateSelectionTypeControls();
    ocxShowBoardSide("", true);
}

void frmStepSelectAlignmentPoints::clearGroupGrids() {
    // Removing row 1 moves the rest up, so the same index is used until only the heading is left.
    for (ui::Grid* g : {&fgAlignmentGroup1, &fgAlignmentGroup2, &fgAlignmentGroup3, &fgAllPinComps})
        while (g->rows() > 1) g->removeItem(1);
    for (int n = 1; n <= 3; ++n) fovLabel(n).setCaption("FOV:");
    updateGroupSummary();
}

// ---- markers

colFiducials* frmStepSelectAlignmentPoints::markerRecords(const Marker& m) const {
    // The owner is taken from the marker and not from the current level, so a board marker still
    // finds its board's records after the level flag has changed. The pointer is borrowed, and is
    // null when the panel or board is not there.
    if (m.onPanel) {
        clsPanel* panel = alignment::currentPanel();
        return panel ? panel->colFiducials().get() : nullptr;
    }
    clsBoard* board = boardOf(m.boardKey);
    return board ? board->colFiducials().get() : nullptr;
}

frmStepSelectAlignmentPoints::PickedInsert frmStepSelectAlignmentPoints::pickedInsert() {
    vxeditor::VxControl& viewer = vxeditor::instance();
    PickedInsert out;
    int16_t depth = 0, type = 0;
    double x = 0, y = 0, scale = 0;
    // The depth must be read first, as it says which level of the selection path to read next. If
    // either call returns non-zero, ok is false and the other fields are not to be used.
    out.ok = viewer.getSelectionDepth(depth) == 0 &&
             viewer.getSelectionLevel(depth, out.holder, out.position, x, y, scale, out.rotation, out.mirror, type) == 0;
    return out;
}

// Draws a second copy of the picked pad's insert at x, y in the group's colour and records it as a
// fiducial. The caller's dataPosition is written only on success, so an unchanged value means no
// marker was made.
void frmStepSelectAlignmentPoints::addPadMarker(double x, double y, int16_t boardGeometry, int32_t& dataPosition,
                                                const std::string& pinText, const std::string& component,
                                                const PickedInsert* picked) {
    clsProject& p = alignment::project();
    vxeditor::VxControl& viewer = vxeditor::instance();
    const bool panelLevel = glblBlnPanelLevel;
    // At board level the key is the geometry number as text, so "12" gives block 12.
    const auto block = static_cast<int16_t>(panelLevel ? p.intCurrentPanelGeometryNumber
                                                       : std::atoi(strBoardKey.c_str()));
    const std::string key = "Group" + std::to_string(glblIntGroup);
    Marker m;
    m.block = block;
    m.onPanel = panelLevel;
    m.boardKey = panelLevel ? std::string() : strBoardKey;
    m.component = component;
    m.pinText = pinText;
    m.group = glblIntGroup;
    colFiducials* records = markerRecords(m);
    // A caller that has already read the selection can pass it in; otherwise the present selection
    // is read, which must then still be the pad.
    const PickedInsert at = picked ? *picked : pickedInsert();
    int16_t inserted = 0, ownMirror = 0, ownType = 0;
    int32_t markerPos = 0;
    float ix = 0, iy = 0, iscale = 0, irotation = 0;
    std::string name;
    // Without a readable path or insert no marker is placed and nothing is recorded.
    if (records && at.ok &&
        viewer.getInsert(at.holder, at.position, inserted, ix, iy, iscale, irotation, ownMirror, ownType, name) == 0 &&
        viewer.addInsert(block, inserted, "DummyPin_" + key + "_" + component + "_" + pinText, 2, x, y, at.rotation,
                         at.mirror, glblIntLayer, markerPos) == 0) {
        viewer.setEntityClassWord(block, markerPos, 0x4000000);
        if (const auto c = alignment::processColour(key))
            viewer.setEntityColour(block, markerPos, true, static_cast<int16_t>(c->intRed()),
                                   static_cast<int16_t>(c->intGreen()), static_cast<int16_t>(c->intBlue()));
        // Record keys must be unique though several markers can share a group. For group 2 the
        // keys tried are "Group2", "Group2_0", "Group2_1" and so on, until one is free. The key
        // used is kept in the marker, since removal needs that exact text.
        std::string recordKey = key;
        for (int k = 0; records->Exists(recordKey); ++k) recordKey = key + "_" + std::to_string(k);
        records->Add(key, ownMirror, static_cast<float>(x), static_cast<float>(y), boardGeometry, markerPos, 0,
                     recordKey);
        m.dataPosition = markerPos;
        m.recordKey = recordKey;
        m.pickedBlock = at.holder;
        m.pickedPosition = at.position;
        markers_.push_back(m);
        dataPosition = markerPos;
    }
    viewer.redraw();
}

// Removes the group's markers whose positions are listed: entity first, then record, then the
// picked pad goes back to the "No Group" colour. A position belonging to another group is ignored.
void frmStepSelectAlignmentPoints::removeMarkers(int group, const std::vector<int32_t>& positions) {
    vxeditor::VxControl& viewer = vxeditor::instance();
    const auto noGroup = alignment::processColour("No Group");
    for (auto it = markers_.begin(); it != markers_.end();) {
        if (it->group != group || std::find(positions.begin(), positions.end(), it->dataPosition) == positions.end()) {
            ++it;
            continue;
        }
        // A marker whose entity stays is kept for the unload to try again.
        if (viewer.deleteEntity(it->block, it->dataPosition) != 0) {
            ++it;
            continue;
        }
        if (colFiducials* records = markerRecords(*it); records && records->Exists(it->recordKey))
            records->Remove(it->recordKey);
        if (noGroup && it->pickedPosition > 0)
            viewer.setEntityColour(it->pickedBlock, it->pickedPosition, true, static_cast<int16_t>(noGroup->intRed()),
                                   static_cast<int16_t>(noGroup->intGreen()), static_cast<int16_t>(noGroup->intBlue()));
        it = markers_.erase(it);
    }
}

// Clears everything without looking at the result of each deletion, and empties markers_ at the
// end. Unlike removeMarkers it does not recolour the picked pads.
void frmStepSelectAlignmentPoints::removeAllMarkers() {
    vxeditor::VxControl& viewer = vxeditor::instance();
    for (const Marker& m : markers_) {
        viewer.deleteEntity(m.block, m.dataPosition);
        if (colFiducials* records = markerRecords(m); records && records->Exists(m.recordKey))
            records->Remove(m.recordKey);
    }
    markers_.clear();
}

// Tells the caller whether the pick hit one of the markers. If so, the selection is dropped and a
// message names the group, pin and component that hold it.
bool frmStepSelectAlignmentPoints::reportPickedMarker(int16_t holder, int32_t pos) {
    const auto it = std::find_if(markers_.begin(), markers_.end(),
                                 [&](const Marker& m) { return m.block == holder && m.dataPosition == pos; });
    if (it == markers_.end()) return false;
    vxeditor::instance().clearSelection();
    mdlMain::showMessageBox("The selected pin already exists in Group " + std::to_string(it->group),
                            ui::MsgButtons::Ok, ui::MsgIcon::None,
                            "Pin " + it->pinText + " on component " + it->component + " already assigned.");
    return true;
}

// ---- the look-up of a stored point

int32_t frmStepSelectAlignmentPoints::getDataPosForAlignmentPt(const clsAlignmentPoint& point, bool pins) {
    vxeditor::VxControl& viewer = vxeditor::instance();
    viewer.setAlignmentSearch(false);
    int32_t limit = 0;
    // The pick limit is saved here and restored at the end, where the alignment search is also
    // turned back on. A return added in between would leave the viewer with the search settings of
    // this look-up.
    viewer.getPickLimit(limit);
    viewer.setPickLimit(300);
    std::string keyword, value;
    // Steps through the candidates at the point until one reads `wanted`, or
    // the search comes round to the first again.
    const auto search = [&](const std::string& wanted) {
        if (viewer.getSelectedItem(keyword, value) != 0) return false;
        const std::string first = value;
        // With candidates A, B, C and D wanted, the steps read B, C, then A again, and the search
        // gives up on meeting the first value. Step 0 skips that test because the value is still
        // the first one. The cap on steps ends a cycle that never comes back to its start.
        for (int step = 0; value != wanted; ++step) {
            if (step > 0 && value == first) return false;
            if (viewer.nextCandidate() != 0 || viewer.getSelectedItem(keyword, value) != 0) return false;
            if (step > 300) return false;
        }
        return true;
    };
    bool found = false;
    if (pins) {
        viewer.setPickFilter(3);
        viewer.pickAt(point.dblXLoc, point.dblYLoc);
        if (search(point.strComponent)) {
            // The pads at the same point.
            viewer.endPick();
            viewer.beginPickSearch();
            viewer.setPickFilter(2);
            // A pad reads as component and pin joined by a slash, such as "U5/12" for pin 12 of
            // U5. The new search must be moved to its first candidate before search can read one.
            found = viewer.nextCandidate() == 0 && search(point.strComponent + "/" + point.strPin);
        }
    } else {
        viewer.setPickFilter(7);
        viewer.pickAt(point.dblXLoc, point.dblYLoc);
        found = search(point.strComponent);
    }
    int32_t result = 0;
    int16_t depth = 0, holder = 0, mirror = 0, type = 0;
    double x = 0, y = 0, scale = 0, rotation = 0;
    // The result stays 0 when nothing was found, and is set back to 0 if reading the level fails
    // after writing to it, so callers can take 0 as no entity.
    if (found && viewer.getSelectionDepth(depth) == 0 &&
        viewer.getSelectionLevel(depth, holder, result, x, y, scale, rotation, mirror, type) != 0)
        result = 0;
    viewer.setPickLimit(limit);
    viewer.setAlignmentSearch(true);
    return result;
}
