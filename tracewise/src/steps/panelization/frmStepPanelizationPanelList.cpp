// The Define Panel step: the panel list and the panel commands Create New,
// Rename and Delete, with the removal of deleted panels at the commit.
#include "steps/panelization/frmStepPanelization.h"

#include "model/mdlFormatDataUnits.h"
#include "app/mdlMainMessageBox.h"
#include "shell/main/mdlMainWindowHelpers.h"
#include "app/mdlRegional.h"
#include "compat/Text.h"
#include "model/clsBoard.h"
#include "model/clsBoardInstance.h"
#include "model/clsPanel.h"
#include "model/clsProject.h"
#include "model/colBoardInstances.h"
#include "model/colBoards.h"
#include "model/colPanels.h"
#include "model/mdlModelRefs.h"
#include "steps/panelization/DialogCreateNewPanel.h"
#include "steps/panelization/frmStepPanelizationAddBoards.h"
#include "steps/panelization/mdlPanelNames.h"
#include "ui/UiServices.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

using mdlModel::objectRef;

namespace {

constexpr const char* kCrLf = "\r\n";

clsProject& project() { return objectRef(gProject, "gProject"); }
colPanels& panels() { return objectRef(project().colPanels(), "colPanels"); }

}  // namespace

// Compares names exactly, case included, and returns -1 when no entry matches.
int frmStepPanelization::panelEntry(const std::string& name) const {
    for (int i = 0; i < cboPanel.listCount(); ++i)
        if (cboPanel.list(i) == name) return i;
    return -1;
}

// Rebuilds the list and both dictionaries from the project's panels, then selects the current
// panel. The dictionaries are keyed by panel name, which is why Rename and Delete have to keep
// them in step. Grid redraw stays off until the end.
void frmStepPanelization::loadPanelList() {
    dictPanelsMoved.RemoveAll();
    dictPanelsFlipped.RemoveAll();
    fgBoardInfo.setRedraw(false);
    fgBoardInfo.setColDataType(colFlip, ui::ColType::Boolean);
    clsProject& p = project();
    cboPanel.clear();
    for (const auto& panel : panels()) {
        cboPanel.addItem(panel->strName);
        // The item data holds the geometry number. cboPanel_Click uses it to find the panel, so
        // the lookup does not depend on the shown name.
        cboPanel.setItemData(cboPanel.listCount() - 1, panel->intGeometrynumber);
        dictPanelsFlipped.Set(panel->strName, !panel->IPD_DirtyFlipped.empty() &&
                                                  mdlRegional::getBooleanFromString(panel->IPD_DirtyFlipped));
        dictPanelsMoved.Set(panel->strName, panel->IPD_DirtyAlignment);
    }
    if (panels().Count() == 0) {
        cmdAccept.setEnabled(false);
        txtXSize.setEnabled(false);
        txtYSize.setEnabled(false);
        refreshPlaceBoardsState();
    } else {
        // The stored number may be zero or belong to a panel that is gone; the first panel then
        // becomes current. Positions in the collection count from 1.
        if (p.intCurrentPanelGeometryNumber == 0 || !panels().Exists(std::to_string(p.intCurrentPanelGeometryNumber)))
            p.intCurrentPanelGeometryNumber = panels().Item(1)->intGeometrynumber;
        selectPanel(p.intCurrentPanelGeometryNumber);
        if (objPanel) {
            // If this raises a Click, that handler finds the same number and a set objPanel, and
            // does not select the panel a second time.
            cboPanel.setText(objPanel->strName);
            vxeditor::VxControl& vx = vxeditor::instance();
            vx.shiftFileContents(objPanel->lngFilePosition, 0, 0);  // 163
            vx.setFileRotation(objPanel->lngFilePosition, 0);       // 164
        }
    }
    fgBoardInfo.setColComboList(colRotation, "0|90|180|270");
    fgBoardInfo.setRedraw(true);
}

// Makes the panel the one being worked on and the one file shown. A number that is zero, negative
// or not among the panels leaves objPanel as it was. The project's current panel number is not set
// here; that is left to the callers.
void frmStepPanelization::selectPanel(int32_t n) {
    if (n <= 0) return;
    RedrawPause pause(*this);
    const std::string key = std::to_string(n);
    if (!panels().Exists(key)) return;
    objPanel = panels().Item(key);
    vxeditor::VxControl& vx = vxeditor::instance();
    // Everything is hidden first and the chosen panel shown afterwards, as the second loop hides
    // that panel too.
    for (const auto& board : objectRef(project().colBoards(), "colBoards")) vx.setFileShown(board->lngFilePosition, false);
    for (const auto& panel : panels()) vx.setFileShown(panel->lngFilePosition, false);
    vx.setFileShown(objPanel->lngFilePosition, true);  // 119
    fillBoardGrid();
    // The boxes must hold this panel's size before drawPanelOutline runs, because the outline is
    // drawn from them. In the other order the panel would get the size of the one before it.
    showPanelSize(objPanel->dblXExtent, objPanel->dblYExtent);
    drawPanelOutline();
    strLastXSize = txtXSize.text();
    strLastYSize = txtYSize.text();
}

// There are three cases. The current number without objPanel selects the panel anew, the current
// number with objPanel just notes the size texts, and another number switches panels. The sensor
// lock is worked out afterwards in all three.
void frmStepPanelization::cboPanel_Click() {
    if (suppressPanelClick_ || cboPanel.listIndex() < 0) return;
    clsProject& p = project();
    const int32_t n = cboPanel.itemData(cboPanel.listIndex());
    const int32_t c = p.intCurrentPanelGeometryNumber;
    const auto makeCurrent = [&] {
        selectPanel(n);
        p.intCurrentPanelGeometryNumber = n;
        // Instance numbering goes on from the count stored with the panel that is now current.
        if (objPanel) frmStepPanelizationAddBoards::setBoardInstanceIdOf(objPanel->lngArrayCount);
    };
    if (n == c && !objPanel) {
        mdlMain::removePanelSplitLine();
        refreshPlaceBoardsState();
        makeCurrent();
        mdlMain::showPanelSplitLine();
        blnFlipEdited = false;
        enableOrientation(true);
    } else if (n == c) {
        snapX = txtXSize.text();
        snapY = txtYSize.text();
    } else {
        mdlMain::removePanelSplitLine();
        // Done while objPanel still points to the panel being left, so that its file is
        // unmirrored, unshifted and unrotated before makeCurrent replaces the pointer. After a
        // Delete objPanel is empty and this is skipped.
        if (c != 0 && objPanel) {
            vxeditor::instance().setFileMirrored(objPanel->lngFilePosition, false);  // 167
            applyPanelOrientation();
        }
        makeCurrent();
        mdlMain::showPanelSplitLine();
        if (objPanel) {
            mdlMain::warnDualPanelLoad(*objPanel);
            // Setting the text can raise Click again; the flag makes that inner call return at
            // once.
            suppressPanelClick_ = true;
            cboPanel.setText(objPanel->strName);
            suppressPanelClick_ = false;
        }
        blnFlipEdited = false;
        checkDualPanelWidth(true);
        enableOrientation(true);
    }
    strPanelKey = std::to_string(n);
    // One instance with LEFT or RIGHT is enough to lock the size controls. cmdRotate_Click reads
    // the same flag and then makes a half turn, which keeps X and Y as they were.
    blnPipSensorLocked = false;
    if (panels().Exists(strPanelKey))
        for (const auto& instance : objectRef(panels().Item(strPanelKey)->colBoardInstances(), "colBoardInstances"))
            if (instance->strPipSensor == "LEFT" || instance->strPipSensor == "RIGHT") blnPipSensorLocked = true;
    for (ui::Control* c2 : std::initializer_list<ui::Control*>{&fraDimensions, &lblXSize, &txtXSize, &lblYSize,
                                                               &txtYSize, &cmdApplyOutline})
        c2->setEnabled(!blnPipSensorLocked);
}

void frmStepPanelization::cmdCreateNewPanel_Click() {
    if (!DialogCreateNewPanel::LaunchCreatePanelDialog()) return;
    frmStepPanelizationAddBoards::setBoardInstanceIdOf(0);
    cmdAccept.setEnabled(true);
    cmdRenamePanel.setEnabled(true);
    cmdDeletePanel.setEnabled(true);
    // The new panel is taken to be the last one in the collection, and choosing its name in the
    // list selects it.
    if (panels().Count() > 0) cboPanel.setText(panels().Item(panels().Count())->strName);
    snapX = txtXSize.text();
    snapY = txtYSize.text();
    drawPanelOutline();
    enablePanelControls();
    if (cboPanel.listCount() > 0) {
        const std::string last = cboPanel.list(cboPanel.listCount() - 1);
        dictPanelsFlipped.Set(last, false);
        dictPanelsMoved.Set(last, false);
    }
}

// An empty answer ends the command at either prompt without a change. A name that fails the check
// is offered again for editing, together with the reason.
void frmStepPanelization::cmdRenamePanel_Click() {
    if (!objPanel) return;
    std::string answer = ui::services().inputBox({"Please enter new panel name.", "Rename Panel", ""});
    if (answer.empty()) return;
    std::string message;
    while (!mdlPanelNames::checkPanelName(answer, message)) {
        answer = ui::services().inputBox(
            {"The Panel name: " + message + kCrLf + kCrLf + "Please enter another name:", "Rename Panel", answer});
        if (answer.empty()) return;
    }
    // Names key the dictionaries and the panel folders, which fold case: another
    // panel's name is refused whatever its case, the current name as it is.
    for (const auto& panel : panels()) {
        // With a current panel named "main", the answer "Main" is accepted, while "main" is
        // refused as unchanged. If another panel is named "main", both are refused.
        const bool same = panel == objPanel ? panel->strName == answer : compat::equalsIgnoreCase(panel->strName, answer);
        if (same) {
            mdlMain::showMessageBox("The requested panel name already exists.  Please enter a different name.",
                                    ui::MsgButtons::Ok, ui::MsgIcon::None, ui::defaultTitle);
            return;
        }
    }
    // The viewer's file is renamed first. If that fails, the model, the list and the dictionaries
    // still hold the old name.
    if (vxeditor::instance().renameFile(objPanel->lngFilePosition, answer) != 0) return;  // 189
    const std::string old = objPanel->strName;
    // The flags are read before the old keys go. Removing the old keys before setting the new ones
    // also covers a change of case alone, where both names are the same key.
    const bool moved = dictPanelsMoved.Exists(old) && dictPanelsMoved.Item(old);
    const bool flipped = dictPanelsFlipped.Exists(old) && dictPanelsFlipped.Item(old);
    if (dictPanelsMoved.Exists(old)) dictPanelsMoved.Remove(old);
    if (dictPanelsFlipped.Exists(old)) dictPanelsFlipped.Remove(old);
    objPanel->strName = answer;
    const int entry = cboPanel.listIndex();
    if (entry >= 0) cboPanel.setList(entry, answer);
    dictPanelsMoved.Set(answer, moved);
    dictPanelsFlipped.Set(answer, flipped);
}

// Takes the panel out of the list and the dictionaries but leaves it in the project's panels;
// deletePanelGeometry removes it there. objPanel is emptied first, so that a Click raised by
// choosing another entry does not treat the deleted panel as the one being left.
void frmStepPanelization::cmdDeletePanel_Click() {
    objPanel.reset();
    const int k = cboPanel.listCount();
    const int entry = cboPanel.listIndex();
    if (entry >= 0) {
        const std::string name = cboPanel.list(entry);
        if (dictPanelsMoved.Exists(name)) dictPanelsMoved.Remove(name);
        if (dictPanelsFlipped.Exists(name)) dictPanelsFlipped.Remove(name);
        cboPanel.removeItem(entry);
    }
    // The count was taken before the removal, so 1 means that the list is now empty. With more
    // than one, the first remaining entry is chosen.
    if (k <= 1) {
        fillBoardGrid();
        cmdClose.setEnabled(false);
        cmdRenamePanel.setEnabled(false);
        cmdDeletePanel.setEnabled(false);
        enablePanelControls();
    } else {
        cboPanel.setText(cboPanel.list(0));
    }
    refreshBoardCountSummary();
}

// Removes the inserts of the panel while its geometry still exists, then the file and the
// geometry, and last the panel in the project. The panel may already be gone there, hence the
// Exists test.
void frmStepPanelization::deletePanelGeometry(int32_t geometry, int32_t filePosition) {
    vxeditor::VxControl& vx = vxeditor::instance();
    deleteInserts(static_cast<int16_t>(geometry));
    vx.removeFile(filePosition);                         // 172
    vx.deleteGeometry(static_cast<int16_t>(geometry));  // 194
    const std::string key = std::to_string(geometry);
    if (panels().Exists(key)) panels().Remove(key);
}
