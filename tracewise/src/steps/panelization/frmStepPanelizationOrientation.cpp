// The Define Panel step: how the panel block is shown, and the panel-wide
// Rotate and Flip, which carry every board placement along through two Apply
// passes each.
#include "steps/panelization/frmStepPanelization.h"

#include <cmath>
#include <vector>

#include "shell/main/mdlMainWindowHelpers.h"
#include "compat/Numbers.h"
#include "model/clsBoardInstance.h"
#include "model/clsPanel.h"
#include "model/clsProject.h"
#include "model/colBoardInstances.h"
#include "model/colPanels.h"
#include "model/mdlModelRefs.h"
#include "steps/panelization/mdlPanelAnchors.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

using mdlModel::objectRef;

// Sets the panel file back to zero shift and zero rotation. A Rotate or Flip is carried by the
// board rows and the size boxes, not by turning the file in the viewer.
void frmStepPanelization::applyPanelOrientation() {
    if (!objPanel) return;
    RedrawPause pause(*this);
    vxeditor::VxControl& vx = vxeditor::instance();
    vx.shiftFileContents(objPanel->lngFilePosition, 0, 0);  // 163
    vx.setFileRotation(objPanel->lngFilePosition, 0);       // 164
}

// Without the sensor lock this is one quarter turn. With it, set by cboPanel_Click when an
// instance has LEFT or RIGHT, it is a half turn made of two quarter turns, so the size comes back
// to where it began: 300 by 200, then 200 by 300, then 300 by 200.
void frmStepPanelization::cmdRotate_Click() {
    RedrawPause pause(*this);
    if (!blnPipSensorLocked) {
        rotatePanelBoards(true);
        return;
    }
    checkDualPanelWidth(true);
    const clsProject& p = objectRef(gProject, "gProject");
    const colPanels& panels = objectRef(p.colPanels(), "colPanels");
    const std::string key = cboPanel.listIndex() >= 0 ? std::to_string(cboPanel.itemData(cboPanel.listIndex())) : "";
    // A half turn exchanges left and right. The swap comes before the turns because
    // acceptConfiguration, run inside them, notes the sides by reference name and gives them back
    // after reading the instances again.
    if (panels.Exists(key))
        for (const auto& instance : objectRef(panels.Item(key)->colBoardInstances(), "colBoardInstances")) {
            if (instance->strPipSensor == "RIGHT")
                instance->strPipSensor = "LEFT";
            else if (instance->strPipSensor == "LEFT")
                instance->strPipSensor = "RIGHT";
        }
    rotatePanelBoards(false);
    rotatePanelBoards(false);
    enablePanelControls();
}

// The exchanged size is applied before the rows are touched, since rotateBoardRows reads the new X
// size from the box.
void frmStepPanelization::rotatePanelBoards(bool blnCheckDualPanel) {
    RedrawPause pause(*this);
    if (hasPendingBoardRows()) discardPendingRows();
    const auto swapTexts = [this] {
        const std::string x = txtXSize.text(), y = txtYSize.text();
        txtXSize.setText(y);
        txtYSize.setText(x);
    };
    swapTexts();
    bool applied = false;
    applyPanelSize(blnCheckDualPanel, true, applied);
    if (applied) {
        acceptConfiguration();
        if (fraPlaceBoards.enabled() && fgBoardInfo.rows() > 1) rotateBoardRows();
    } else {
        // After a refusal the old texts return and are applied again, so that the outline and the
        // orientation controls match them.
        swapTexts();
        applyPanelSize(true, true, applied);
    }
}

void frmStepPanelization::flipPanelBoards() {
    RedrawPause pause(*this);
    if (hasPendingBoardRows()) discardPendingRows();
    bool applied = false;
    applyPanelSize(true, true, applied);
    if (!applied) return;
    acceptConfiguration();
    if (fraPlaceBoards.enabled() && fgBoardInfo.rows() > 1) flipBoardRows();
}

void frmStepPanelization::cmdFlip_Click() {
    if (fgBoardInfo.rows() <= 1) return;
    RedrawPause pause(*this);
    flipPanelBoards();
}

// A location (x, y) goes to (P - y, x), where P is the X size after the swap, that is, the old
// height. On a panel of 300 by 200, P is 200 and a board at (50, 30) goes to (170, 50).
void frmStepPanelization::rotateBoardRows() {
    ui::Grid& g = fgBoardInfo;
    if (g.rows() <= 1) return;
    RedrawPause pause(*this);
    if (hasPendingBoardRows()) discardPendingRows();
    const double P = number(txtXSize.text());
    // The new locations are worked out before the first pass and written for the second, so they
    // rest on the old cells whatever the first pass does to the grid.
    std::vector<double> newX, newY;
    newX.reserve(static_cast<size_t>(g.rows()));
    newY.reserve(static_cast<size_t>(g.rows()));
    for (int r = 1; r < g.rows(); ++r) {
        newX.push_back(P - number(g.text(r, colYLoc)));
        newY.push_back(number(g.text(r, colXLoc)));
        g.setText(r, colRotation, mdlPanelAnchors::angleText(mdlMain::normalizeAngle(number(g.text(r, colRotation)) + 90)));
        markRowPending(r);
    }
    // The second pass works on the same rows and records: each row's record is found once.
    std::vector<std::shared_ptr<clsBoardInstance>> rowRecords(static_cast<size_t>(g.rows()));
    applyBoardRows(false, &rowRecords);
    for (int r = 1; r < g.rows() && r <= static_cast<int>(newX.size()); ++r) {
        g.setText(r, colYLoc, compat::regionalNumberText(newY[r - 1]));
        g.setText(r, colXLoc, compat::regionalNumberText(newX[r - 1]));
        markRowPending(r);
    }
    applyBoardRows(true, &rowRecords);
}

// Mirrors across the panel width: x becomes P - x and y stays, so on a width of 300 a location of
// 50 goes to 250.
void frmStepPanelization::flipBoardRows() {
    ui::Grid& g = fgBoardInfo;
    if (g.rows() <= 1) return;
    RedrawPause pause(*this);
    if (hasPendingBoardRows()) discardPendingRows();
    const double P = number(txtXSize.text());
    std::vector<double> newX;
    for (int r = 1; r < g.rows(); ++r) {
        newX.push_back(P - number(g.text(r, colXLoc)));
        const double rotation = number(g.text(r, colRotation));
        // The mirror keeps 0 and 180 and exchanges 90 and 270, as 90 + 180 is 270. Rounding first
        // lets 179.9999 count as 180.
        const double whole = std::nearbyint(rotation);
        if (whole != 0 && whole != 180)
            g.setText(r, colRotation, compat::generalNumberText(mdlMain::normalizeAngle(rotation + 180)));
        g.setText(r, colFlip, number(g.text(r, colFlip)) == 0 ? "1" : "0");
        markRowPending(r);
    }
    applyBoardRows();
    for (int r = 1; r < g.rows() && r <= static_cast<int>(newX.size()); ++r) {
        g.setText(r, colXLoc, compat::regionalNumberText(newX[r - 1]));
        markRowPending(r);
    }
    applyBoardRows();
}
