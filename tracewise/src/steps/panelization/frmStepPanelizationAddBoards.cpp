/*
 * Places one board as an anchor on the current panel and repeats it in columns and rows at
 * positions computed from that anchor. Loading notes how many instances the panel already has, and
 * this count later separates them from the ones added here. Applying the location creates or moves
 * the anchor, turning or flipping it recomputes its insertion point, and applying the array clears
 * the former copies before adding new ones. The boxes hold project units, while the records and
 * the viewer take page units. Cancel must remove the placed boards before it unloads, because
 * unloading drops the panel and the count.
 */
#include "steps/panelization/frmStepPanelizationAddBoards.h"

#include <cmath>
#include <limits>

#include "app/clsPlexora.h"
#include "app/mdlCalculateExtentsInserts.h"
#include "model/mdlFormatDataUnits.h"
#include "app/mdlMainMessageBox.h"
#include "shell/main/mdlMainWindowHelpers.h"
#include "compat/Numbers.h"
#include "model/clsBoard.h"
#include "model/clsBoardInstance.h"
#include "model/clsPanel.h"
#include "model/clsProject.h"
#include "model/colBoardInstances.h"
#include "model/colBoards.h"
#include "model/colPanels.h"
#include "model/mdlModelRefs.h"
#include "app/ShellForms.h"
#include "shell/main/ViewStateCalls.h"
#include "shell/main/frmPlexoraInstantHelp.h"
#include "shell/main/mdiPlexora.h"
#include "steps/panelization/PanelFormLayout.h"
#include "steps/panelization/frmStepPanelization.h"
#include "steps/panelization/mdlPanelAnchors.h"
#include "ui/Grid.h"
#include "ui/Layout.h"
#include "ui/UiServices.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

namespace L = ui::layout;
using mdlModel::objectRef;

namespace {

// The entity class handed to getGeometryExtents when the anchor's board is measured for the
// spacing mode.
constexpr int16_t kClassBoardOutline = 16;

clsProject& project() { return objectRef(gProject, "gProject"); }

void box(const std::string& text) {
    mdlMain::showMessageBox(text, ui::MsgButtons::Ok, ui::MsgIcon::None, ui::defaultTitle);
}

bool numeric(const std::string& text, double& v) { return compat::tryParseRegionalNumber(text, v); }

// Text that does not parse counts as 0, the same as a typed 0, so the validate methods test the
// boxes with numeric() before this value is used.
double valueOf(const ui::Text& t) {
    double v = 0;
    return numeric(t.text(), v) ? v : 0;
}

// A page-unit value the records (singles) and the viewer can hold.
bool fitsSingle(double v) { return std::isfinite(v) && std::fabs(v) <= std::numeric_limits<float>::max(); }

// A box brought to the project's decimals when it has more (nearest, halves to even).
void roundBox(ui::Text& t) {
    // The check works on a copy of the text, so the box changes only through setText. With two
    // project decimals, 1.125 becomes 1.12 and 1.135 is rounded to two places in the same way,
    // while 1.5 is left as typed.
    std::string probe = t.text();
    if (!mdlFormatData::exceedsDecimalPlaces(probe, false)) return;
    t.setText(compat::regionalNumberText(compat::roundDecimals(valueOf(t), project().intDecimalPlaces)));
}

// Builds the reference name that ties together the record, the viewer's insert and the grid row.
// Id 3, column 2, row 1 gives Board_3_2_1; the anchor is always cell 1, 1, so its name ends in
// _1_1.
std::string cellName(int32_t id, int c, int r) {
    return "Board_" + std::to_string(id) + "_" + std::to_string(c) + "_" + std::to_string(r);
}

using PanelFormLayout::framed;

}  // namespace

// Gives 0 both when the form is not registered and when the registered form is of another type, so
// a caller cannot tell those cases from an id that is really 0.
int32_t frmStepPanelizationAddBoards::boardInstanceId() {
    if (!ShellForms::isRegistered(kName)) return 0;
    auto* f = dynamic_cast<frmStepPanelizationAddBoards*>(&ShellForms::get(kName));
    return f ? f->lngBoardInstanceId : 0;
}

void frmStepPanelizationAddBoards::setBoardInstanceIdOf(int32_t id) {
    if (!ShellForms::isRegistered(kName)) return;
    if (auto* f = dynamic_cast<frmStepPanelizationAddBoards*>(&ShellForms::get(kName))) f->lngBoardInstanceId = id;
}

frmStepPanelizationAddBoards::frmStepPanelizationAddBoards() : Form(kName) {
    lblPackageEditor.setAlignment(ui::LabelAlignment::Center);
    lblPackageEditor.setBackColor(ui::colours::Highlight);
    lblPackageEditor.setForeColor(ui::colours::HighlightText);
    lblPackageEditor.setFontBold(true);
    // The limit counts characters, so a sign and a decimal separator use up part of the eight.
    for (ui::Text* t : {&txtXSize, &txtYSize, &txtXvalue, &txtYvalue}) t->setMaxLength(8);
    // Two characters hold a plain typed count to 99 at most, which also bounds the array that
    // cmdApply_Click builds.
    txtRows.setMaxLength(2);
    txtCols.setMaxLength(2);
    // Set before the click handlers are attached below, so no handler of this form runs here;
    // Form_Load calls showSeparationDiagram to bring the diagram in line with the choice.
    optSpacing.setValue(true);
    cmdApply.setCancelButton(true);
    lblDiagramFrame.setBackColor(ui::rgb(255, 255, 0));
    for (ui::Label* l : {&lblAnchorBoard, &lblBoardTopLeft, &lblBoardTopRight, &lblBoardBottomRight}) {
        l->setBorderStyle(1);
        l->setBackColor(ui::rgb(0, 128, 0));
    }
    for (ui::Line* l : {&lineEdgeX, &lineEdgeY, &lineOffsetX, &lineOffsetY, &lineSpacingX, &lineSpacingY})
        l->setBorderColor(ui::rgb(255, 0, 0));
    cboBoard.click.on([this] { enableLocationFrame(true); });
    cmdApplyOutline.click.on([this] { cmdApplyOutline_Click(); });
    cmdRotate.click.on([this] { cmdRotate_Click(); });
    cmdFlip.click.on([this] { cmdFlip_Click(); });
    optSpacing.click.on([this] { showSeparationDiagram(); });
    optOffset.click.on([this] { showSeparationDiagram(); });
    cmdApply.click.on([this] { cmdApply_Click(); });
    cmdClear.click.on([this] { cmdClear_Click(); });
    cmdFinish.click.on([this] { cmdFinish_Click(); });
    cmdCancel.click.on([this] { cmdCancel_Click(); });

    std::vector<ui::LayoutNode> anchor = {
        L::place(lblBoard, 120, 300, 1095, 255),
        L::place(cboBoard, 1320, 270, 3375, 315),
    };
    // The two inner frames' controls are enabled one by one: they stand in the outer frame's canvas.
    for (auto& n : PanelFormLayout::frameBehind(fraLocation, 120, 720, 2895, 1155,
                                                {L::place(lblXSize, 120, 330, 255, 255),
                                                 L::place(txtXSize, 420, 300, 915, 285),
                                                 L::place(lblYSize, 1500, 330, 255, 255),
                                                 L::place(txtYSize, 1800, 300, 915, 285),
                                                 L::place(cmdApplyOutline, 1500, 720, 1215, 315)}))
        anchor.push_back(std::move(n));
    for (auto& n : PanelFormLayout::frameBehind(fraOrientation, 3120, 720, 1575, 1155,
                                                {L::place(cmdRotate, 120, 300, 1335, 315),
                                                 L::place(cmdFlip, 120, 720, 1335, 315)}))
        anchor.push_back(std::move(n));
    // The diagram holds two sets of measuring lines in the same area. The spacing line runs from
    // the anchor's right edge (840 + 1200 = 2040) to the next board's left edge at 2760, a gap of
    // 720. The offset line runs from left edge to left edge, 840 to 2760, a length of 1920.
    // Vertically the spacing line covers the gap and the offset line goes from lower edge to lower
    // edge. Moving a board label therefore means moving its lines too.
    ui::LayoutNode array = L::canvas({
        L::place(lblRows, 120, 300, 1695, 255),
        L::place(txtRows, 1920, 270, 495, 285),
        L::place(lblCols, 2520, 300, 1695, 255),
        L::place(txtCols, 4200, 270, 495, 285),
        L::place(lblSeparation, 120, 720, 3255, 255),
        L::place(optSpacing, 240, 1020, 1335, 255),
        L::place(optOffset, 1680, 1020, 1335, 255),
        L::place(lblXvalue, 120, 1440, 855, 255),
        L::place(txtXvalue, 1020, 1410, 915, 285),
        L::place(lblYvalue, 2520, 1440, 855, 255),
        L::place(txtYvalue, 3420, 1410, 915, 285),
        L::place(lblDiagramFrame, 600, 1920, 3600, 2400),
        L::place(lblBoardTopLeft, 840, 2100, 1200, 840),
        L::place(lblBoardTopRight, 2760, 2100, 1200, 840),
        L::place(lblAnchorBoard, 840, 3300, 1200, 840),
        L::place(lblBoardBottomRight, 2760, 3300, 1200, 840),
        L::place(lineEdgeX, 2760, 3000, 15, 1320),
        L::place(lineEdgeY, 600, 2940, 3600, 15),
        L::place(lineSpacingX, 2040, 3720, 720, 15),
        L::place(lblSpacingX, 2040, 3480, 720, 255),
        L::place(lineSpacingY, 1440, 2940, 15, 360),
        L::place(lblSpacingY, 1500, 3000, 720, 255),
        L::place(lineOffsetX, 840, 3720, 1920, 15),
        L::place(lblOffsetX, 1440, 3480, 720, 255),
        L::place(lineOffsetY, 1440, 2940, 15, 1200),
        L::place(lblOffsetY, 1500, 3600, 720, 255),
        L::place(cmdClear, 3360, 4440, 1335, 315),
    }).scaleWithPane();
    arrange(PanelFormLayout::dockedPane(), L::canvas({
                        L::place(lblPackageEditor, 0, 0, 4990, 285).fixedHeight(290),
                        framed(fraPanelDefinition, L::canvas(std::move(anchor)).scaleWithPane(), 60, 360, 4875, 2040),
                        framed(fraArrayDefn, std::move(array), 60, 2520, 4875, 4920),
                        L::place(cmdApply, 3480, 7560, 1335, 400),
                        L::place(cmdFinish, 180, 9360, 1400, 400),
                        L::place(cmdCancel, 3420, 9360, 1400, 400),
                    }));
}

// The cast is unchecked, so the form registered under this name has to be a frmStepPanelization.
// Code that must cope with a step that is not loaded uses loadedStep() and tests for null instead.
frmStepPanelization& frmStepPanelizationAddBoards::step() {
    return static_cast<frmStepPanelization&>(ShellForms::get(frmStepPanelization::kName));
}

// ---- loading and unloading

void frmStepPanelizationAddBoards::Form_Load() {
    if (g_clsPlexora) g_clsPlexora->strActiveForm = kName;
    frmPlexoraInstantHelp::instance().UpdateInstantHelp();
    clsProject& p = project();
    cboBoard.clear();
    for (const auto& b : objectRef(p.colBoards(), "colBoards")) {
        cboBoard.addItem(b->strName);
        // The geometry number travels with the list entry, because cmdApplyOutline_Click and
        // cmdApply_Click need the number and two boards could share a name.
        cboBoard.setItemData(cboBoard.listCount() - 1, b->intGeometrynumber);
    }
    if (cboBoard.listCount() > 0) cboBoard.setListIndex(0);
    const colPanels& panels = objectRef(p.colPanels(), "colPanels");
    const std::string key = std::to_string(p.intCurrentPanelGeometryNumber);
    // The collection is keyed by the geometry number as text. Without a matching panel objPanel
    // stays null, and the apply, rotate, flip and remove paths then return without placing or
    // removing a board.
    objPanel = panels.Exists(key) ? panels.Item(key) : nullptr;
    // The boundary between instances that were there before and those added by this form. With 5
    // here, the anchor becomes number 6 and the array cells start at number 7; removeFrom is
    // called with positions derived from this.
    intBoardInstanceCount = objPanel ? objectRef(objPanel->colBoardInstances(), "colBoardInstances").Count() : 0;
    // A new id per load keeps the cell names of this array apart from those of the previous one.
    // The field survives unloading, so the numbering goes on from the last use.
    lngBoardInstanceId = lngBoardInstanceId + 1;
    intCurRotation = 0;
    blnCurMirror = false;
    objBoardInstance.reset();
    showSeparationDiagram();
    // First stage: a board and a location can be given, while turning, the array and both closing
    // steps that depend on an anchor stay disabled until cmdApplyOutline_Click has placed one.
    enableLocationFrame(true);
    enableOrientationFrame(false);
    enableArrayDefinition(false);
    cmdFinish.setEnabled(false);
    cmdApply.setEnabled(false);
    ViewStateCalls::applyFormView(kName, "PN", "TB", true);
    vxeditor::VxControl& vx = vxeditor::instance();
    vx.zoomExtents();  // 15
    vx.updateView();   // 165
}

// Drops what belongs to a single use of the form but leaves lngBoardInstanceId alone, since the
// next load counts on from it. Once this has run removeFrom finds no panel and does nothing, so a
// removal has to come earlier.
void frmStepPanelizationAddBoards::Form_Unload(int& cancel) {
    (void)cancel;
    if (g_clsPlexora) g_clsPlexora->strActiveForm = frmStepPanelization::kName;
    intCurRotation = 0;
    blnCurMirror = false;
    objBoardInstance.reset();
    objPanel.reset();
    dblXMax = dblYMax = 0;
    intBoardInstanceCount = 0;
    frmPlexoraInstantHelp::instance().UpdateInstantHelp();
    // With just the header row left in its grid the step has no board to finish with. This looks
    // at the grid as it is now, so rows taken out by a cancel must be gone already.
    if (frmStepPanelization* s = frmStepPanelization::loadedStep())
        if (s->fgBoardInfo.rows() <= 1) s->cmdFinish.setEnabled(false);
}

// ---- enabling

void frmStepPanelizationAddBoards::enableLocationFrame(bool on) {
    for (ui::Control* c : std::initializer_list<ui::Control*>{&fraLocation, &lblXSize, &txtXSize, &lblYSize, &txtYSize,
                                                              &cmdApplyOutline})
        c->setEnabled(on);
}

void frmStepPanelizationAddBoards::enableOrientationFrame(bool on) {
    fraOrientation.setEnabled(on);
    cmdRotate.setEnabled(on);
    cmdFlip.setEnabled(on);
}

// cmdApply is not in this list: the callers switch it themselves, along with cmdFinish.
void frmStepPanelizationAddBoards::enableArrayDefinition(bool on) {
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &fraArrayDefn, &lblRows, &txtRows, &lblCols, &txtCols, &lblSeparation, &optSpacing, &optOffset,
             &lblXvalue, &txtXvalue, &lblYvalue, &txtYvalue, &lblOffsetX, &lblOffsetY, &lblSpacingX, &lblSpacingY,
             &cmdClear})
        c->setEnabled(on);
}

// Exactly one of the two overlapping sets is visible, so the "X Value" and "Y Value" labels point
// at the distance that the chosen option makes cmdApply_Click use.
void frmStepPanelizationAddBoards::showSeparationDiagram() {
    const bool offset = optOffset.value();
    for (ui::Control* c : std::initializer_list<ui::Control*>{&lineOffsetX, &lineOffsetY, &lblOffsetX, &lblOffsetY})
        c->setVisible(offset);
    for (ui::Control* c : std::initializer_list<ui::Control*>{&lineSpacingX, &lineSpacingY, &lblSpacingX, &lblSpacingY})
        c->setVisible(!offset);
}

// ---- the anchor

bool frmStepPanelizationAddBoards::validateLocationInput() {
    double v = 0;
    if (cboBoard.listIndex() < 0) {
        box("Please select a board.");
        return false;
    }
    // The range is tested after conversion to page units, because that is the number stored as a
    // single; a value that fits in project units may not fit once converted.
    const auto located = [&v](const ui::Text& t) {
        return numeric(t.text(), v) && fitsSingle(mdlFormatData::projectUnitsToPageUnits(v));
    };
    if (!located(txtXSize)) {
        box("Please enter a numeric value for X Location.");
        return false;
    }
    if (!located(txtYSize)) {
        box("Please enter a numeric value for Y Location.");
        return false;
    }
    roundBox(txtXSize);
    roundBox(txtYSize);
    return true;
}

// Creates one board in three places, in a fixed order: the viewer's insert first, since it
// supplies the id, then the panel's record, then the step's grid row. If the viewer refuses, the
// method leaves before a record or row exists, so the three stay in agreement. objPanel must be
// set, and the rotation and mirror are those of the form at the time of the call.
std::shared_ptr<clsBoardInstance> frmStepPanelizationAddBoards::place(const std::string& name, int16_t board,
                                                                       const std::string& boardName, double x,
                                                                       double y) {
    vxeditor::VxControl& vx = vxeditor::instance();
    const int16_t mirror = blnCurMirror ? 1 : 0;
    int32_t id = 0;
    if (vx.addInsert(static_cast<int16_t>(objPanel->intGeometrynumber), board, name, 6, x, y, intCurRotation, mirror,
                     -1, id) != 0) {  // 144
        box("Error creating board instance.");
        return nullptr;
    }
    colBoardInstances& instances = objectRef(objPanel->colBoardInstances(), "colBoardInstances");
    // The record keeps singles, so its location can differ slightly from the doubles given to the
    // viewer; later comparisons against the record have to cast first.
    auto added = instances.Add(name, id, board, static_cast<float>(x), static_cast<float>(y),
                               static_cast<float>(intCurRotation), mirror, name);
    frmStepPanelization& s = step();
    // The texts must follow the grid's column order. The last two go to the hidden columns for the
    // board's geometry number and the insert's id, and the geometry number is what makes the step
    // treat the row as an existing instance.
    s.fgBoardInfo.addItem(name + "\t" + boardName + "\t" + mdlFormatData::formatPageUnitsProjectUnits(x) + "\t" +
                          mdlFormatData::formatPageUnitsProjectUnits(y) + "\t" + std::to_string(intCurRotation) +
                          "\t" + (blnCurMirror ? "1" : "0") + "\t" + std::to_string(board) + "\t" +
                          std::to_string(id));
    s.markRowPending(s.fgBoardInfo.rows() - 1);
    return added;
}

// Serves two cases, told apart by objBoardInstance: the first successful press creates the anchor
// and opens the next stages, and later presses move that same anchor. cmdApply_Click also calls
// it, so that a location typed since the last press is taken up before the array is laid out.
void frmStepPanelizationAddBoards::cmdApplyOutline_Click() {
    if (!validateLocationInput() || !objPanel) return;
    vxeditor::VxControl& vx = vxeditor::instance();
    const double x = mdlFormatData::projectUnitsToPageUnits(valueOf(txtXSize));
    const double y = mdlFormatData::projectUnitsToPageUnits(valueOf(txtYSize));
    if (!objBoardInstance) {
        const int16_t board = static_cast<int16_t>(cboBoard.itemData(cboBoard.listIndex()));
        // The panel may hold names from earlier arrays, so the id moves on until its anchor name
        // is free: if Board_4_1_1 exists and Board_5_1_1 does not, this array uses 5. The array
        // cells later build their names from the same id.
        colBoardInstances& instances = objectRef(objPanel->colBoardInstances(), "colBoardInstances");
        while (instances.Exists(cellName(lngBoardInstanceId, 1, 1))) ++lngBoardInstanceId;
        txtXSize.setText(mdlFormatData::formatDecimals(valueOf(txtXSize), -1));
        txtYSize.setText(mdlFormatData::formatDecimals(valueOf(txtYSize), -1));
        objBoardInstance = place(cellName(lngBoardInstanceId, 1, 1), board, cboBoard.text(), x, y);
        if (!objBoardInstance) return;  // the form stays in its first stage
        vx.redraw();  // 6
        intAnchorRow = step().fgBoardInfo.rows() - 1;
        // With an anchor in place the orientation and array stages open. Finish stays disabled
        // until cmdApply_Click has run.
        enableOrientationFrame(true);
        enableArrayDefinition(true);
        cmdApply.setEnabled(true);
        cmdFinish.setEnabled(false);
        // Measured once, when the anchor is created, and without regard to its rotation;
        // cmdApply_Click swaps the two maxima itself when the board lies on its side.
        mdlCalculateExtents::getGeometryExtents(board, kClassBoardOutline, dblXOrigin, dblYOrigin, dblXMax, dblYMax);
        return;
    }
    vx.moveInsert(static_cast<int16_t>(objBoardInstance->intGeometrynumber), objBoardInstance->lngBoardId, x, y);  // 139
    // Both sides are compared as singles: a double such as 0.1 is not equal to its single form, so
    // without the casts an unmoved anchor would look moved. A real move disables Finish, because
    // array cells placed earlier still stand relative to the old location.
    if (static_cast<float>(x) != objBoardInstance->sglX || static_cast<float>(y) != objBoardInstance->sglY) {
        cmdFinish.setEnabled(false);
        objBoardInstance->sglX = static_cast<float>(x);
        objBoardInstance->sglY = static_cast<float>(y);
    }
    vx.redraw();  // 6
    txtXSize.setText(mdlFormatData::formatDecimals(valueOf(txtXSize), -1));
    txtYSize.setText(mdlFormatData::formatDecimals(valueOf(txtYSize), -1));
}

// Gives the board's own width and height, not those of its turned footprint; mdlPanelAnchors gets
// the rotation separately. Both are 0 when there is no anchor or its board is not in the project.
void frmStepPanelizationAddBoards::anchorExtents(double& w, double& h) {
    w = h = 0;
    if (!objBoardInstance) return;
    const colBoards& boards = objectRef(project().colBoards(), "colBoards");
    const std::string key = std::to_string(objBoardInstance->intGeometrynumber);
    if (!boards.Exists(key)) return;
    w = boards.Item(key)->dblXExtent;
    h = boards.Item(key)->dblYExtent;
}

// Goes from the anchor's stored insertion point to its footprint corner under the present rotation
// and mirror. It has to be called before either of these changes, or the corner would be computed
// for an orientation the board does not have yet.
void frmStepPanelizationAddBoards::getBrdAnchorPt(double& dblAnchrX, double& dblAnchrY) {
    double w = 0, h = 0;
    anchorExtents(w, h);
    const double x = objBoardInstance ? objBoardInstance->sglX : 0, y = objBoardInstance ? objBoardInstance->sglY : 0;
    mdlPanelAnchors::anchorFromInsertion(mdlPanelAnchors::quarterTurn(intCurRotation), blnCurMirror, x, y, w, h,
                                         dblAnchrX, dblAnchrY);
}

// The reverse of getBrdAnchorPt: given the corner to keep, it returns the insertion point for the
// rotation and mirror now set, so it belongs after the change.
void frmStepPanelizationAddBoards::getRotationShift(double dblOriginX, double dlblOriginY, double& dblNewX,
                                                    double& dblNewY) {
    double w = 0, h = 0;
    anchorExtents(w, h);
    mdlPanelAnchors::insertionFromAnchor(mdlPanelAnchors::quarterTurn(intCurRotation), blnCurMirror, dblOriginX,
                                         dlblOriginY, w, h, dblNewX, dblNewY);
}

// Needs an anchor, the corner saved in cornerX_ and cornerY_ under the old orientation, and the
// new rotation or mirror already set. It updates the boxes and the record; the caller then sends
// the stored location to the viewer.
void frmStepPanelizationAddBoards::turnAnchor() {
    // The footprint keeps its lower-left corner: the new insertion point goes to the boxes and the viewer.
    double x = 0, y = 0;
    getRotationShift(cornerX_, cornerY_, x, y);
    txtXSize.setText(mdlFormatData::formatPageUnitsProjectUnits(x));
    txtYSize.setText(mdlFormatData::formatPageUnitsProjectUnits(y));
    // Only the location is written here. The record's rotation and mirror follow in
    // cmdApply_Click, which is one reason why Finish is disabled until the array is applied again.
    objBoardInstance->sglX = static_cast<float>(x);
    objBoardInstance->sglY = static_cast<float>(y);
    ui::pumpEvents();
}

void frmStepPanelizationAddBoards::cmdRotate_Click() {
    if (!objBoardInstance || !objPanel) return;
    cmdFinish.setEnabled(false);
    // The corner is read while intCurRotation still has its old value. Swapping this with the next
    // line would keep a corner that the board never had, and it would jump on the panel.
    getBrdAnchorPt(cornerX_, cornerY_);
    // Steps through 0, 90, 180 and 270; from 270 the sum is 360 and the remainder brings it back
    // to 0.
    intCurRotation = (intCurRotation + 90) % 360;
    turnAnchor();
    vxeditor::VxControl& vx = vxeditor::instance();
    // The viewer gets the absolute angle, not the 90 degree step. The move that follows is needed
    // as well, because the insertion point changes when the footprint corner is held.
    vx.rotateInsert(static_cast<int16_t>(objPanel->intGeometrynumber), objBoardInstance->lngBoardId,
                    intCurRotation);  // 140
    vx.moveInsert(static_cast<int16_t>(objBoardInstance->intGeometrynumber), objBoardInstance->lngBoardId,
                  objBoardInstance->sglX, objBoardInstance->sglY);  // 139
    vx.redraw();
}

// Works as cmdRotate_Click does, with the mirror as the thing that changes: save the corner,
// toggle, recompute the insertion point, then tell the viewer. A second flip brings back the first
// state.
void frmStepPanelizationAddBoards::cmdFlip_Click() {
    if (!objBoardInstance || !objPanel) return;
    cmdFinish.setEnabled(false);
    getBrdAnchorPt(cornerX_, cornerY_);
    blnCurMirror = !blnCurMirror;
    turnAnchor();
    vxeditor::VxControl& vx = vxeditor::instance();
    vx.mirrorInsert(static_cast<int16_t>(objPanel->intGeometrynumber), objBoardInstance->lngBoardId,
                    blnCurMirror ? 1 : 0);  // 141
    vx.moveInsert(static_cast<int16_t>(objBoardInstance->intGeometrynumber), objBoardInstance->lngBoardId,
                  objBoardInstance->sglX, objBoardInstance->sglY);  // 139
    vx.redraw();
}

// ---- the array

bool frmStepPanelizationAddBoards::validateArrayInput() {
    double v = 0;
    if (!numeric(txtRows.text(), v)) {
        box("Please enter a numeric value for Number of Rows.");
        return false;
    }
    if (!numeric(txtCols.text(), v)) {
        box("Please enter a numeric value for Number of Columns.");
        return false;
    }
    if (!numeric(txtXvalue.text(), v) || !fitsSingle(mdlFormatData::projectUnitsToPageUnits(v))) {
        box("Please a enter a numeric value for X Value.");
        return false;
    }
    if (!numeric(txtYvalue.text(), v) || !fitsSingle(mdlFormatData::projectUnitsToPageUnits(v))) {
        box("Please enter a numeric value for Y Value.");
        return false;
    }
    roundBox(txtXvalue);
    roundBox(txtYvalue);
    return true;
}

// Rebuilds the array from scratch at each press. Clearing comes first, since the new cells take
// the same names as the old ones and would otherwise be refused as existing; the anchor is then
// brought to the typed location, and the cells are computed from it.
void frmStepPanelizationAddBoards::cmdApply_Click() {
    cmdClear_Click();
    cmdApplyOutline_Click();
    if (!objBoardInstance || !objPanel) return;
    if (!validateArrayInput()) return;
    const int16_t board = static_cast<int16_t>(cboBoard.itemData(cboBoard.listIndex()));
    const std::string boardName = cboBoard.text();
    const double xValue = mdlFormatData::projectUnitsToPageUnits(valueOf(txtXvalue));
    const double yValue = mdlFormatData::projectUnitsToPageUnits(valueOf(txtYvalue));
    txtXvalue.setText(mdlFormatData::formatDecimals(valueOf(txtXvalue), -1));
    txtYvalue.setText(mdlFormatData::formatDecimals(valueOf(txtYvalue), -1));
    // In offset mode the typed value is already the distance from one board's insertion point to
    // the next.
    double stepX = xValue, stepY = yValue;
    // In spacing mode the value is the gap, so the board's size is added. With dblXMax 4, dblYMax
    // 3 and an X value of 0.5, stepX is 4.5; at 90 or 270 degrees the sides change places and
    // stepX is 3.5.
    if (optSpacing.value()) {
        const bool turned = intCurRotation == 90 || intCurRotation == 270;
        stepX = xValue + (turned ? dblYMax : dblXMax);
        stepY = yValue + (turned ? dblXMax : dblYMax);
    }
    const double x0 = mdlFormatData::projectUnitsToPageUnits(valueOf(txtXSize));
    const double y0 = mdlFormatData::projectUnitsToPageUnits(valueOf(txtYSize));
    // Rotating and flipping left these two fields of the record alone, so they are written now,
    // before the copies that share the same orientation are placed.
    objBoardInstance->intMirror = blnCurMirror ? 1 : 0;
    objBoardInstance->sglRotation = static_cast<float>(intCurRotation);
    objBoardInstance->sglX = static_cast<float>(x0);
    objBoardInstance->sglY = static_cast<float>(y0);
    frmStepPanelization& s = step();
    ui::Grid& g = s.fgBoardInfo;
    // The user can sort the step's grid, so the anchor's row is looked up by its name. Rows start
    // at 1, below the header, and a smaller result means there is no such row to update.
    const int anchorRow = g.findRow(objBoardInstance->strReferenceName, 1, frmStepPanelization::colBoardId, true);
    if (anchorRow >= 1) {
        g.setText(anchorRow, frmStepPanelization::colXLoc, mdlFormatData::formatPageUnitsProjectUnits(x0));
        g.setText(anchorRow, frmStepPanelization::colYLoc, mdlFormatData::formatPageUnitsProjectUnits(y0));
        g.setText(anchorRow, frmStepPanelization::colRotation, std::to_string(intCurRotation));
        g.setText(anchorRow, frmStepPanelization::colFlip, blnCurMirror ? "1" : "0");
    }
    // The cap keeps the double within the range of a 32-bit integer before it is converted.
    const int columns = compat::toInt32(std::min(valueOf(txtCols), 1e6));
    const int rows = compat::toInt32(std::min(valueOf(txtRows), 1e6));
    colBoardInstances& instances = objectRef(objPanel->colBoardInstances(), "colBoardInstances");
    // Fills column by column. With 2 columns and 3 rows it places 1_2, 1_3, 2_1, 2_2 and 2_3, five
    // boards beside the anchor. Positions are multiples of the step from the anchor, so column 3
    // stands at x0 + 2 * stepX and rounding does not build up from cell to cell.
    for (int c = 1; c <= columns; ++c)
        for (int r = 1; r <= rows; ++r) {
            // Cell 1, 1 is the anchor, which already exists.
            if (c == 1 && r == 1) continue;
            const std::string name = cellName(lngBoardInstanceId, c, r);
            // The id was checked for its anchor name alone, so another cell's name may still be
            // taken. That cell is skipped after the message and the rest of the array goes on.
            if (instances.Exists(name)) {
                box("A board instance already exists with " + name + " name. Please rename.");
                continue;
            }
            place(name, board, boardName, x0 + (c - 1) * stepX, y0 + (r - 1) * stepY);
        }
    // The grid has nine columns, so this sizes columns 0 to 5, the visible ones, and leaves out
    // the three hidden ones at the end.
    g.autoSize(0, g.cols() - 4);
    vxeditor::instance().redraw();  // 6
    cmdFinish.setEnabled(true);
}

// Takes the instances from the end of the collection down to `from`, deleting the insert, the
// record and the grid row of each. It relies on this form's boards being the last in the
// collection. When `from` lies beyond the count, nothing is removed.
void frmStepPanelizationAddBoards::removeFrom(int32_t from) {
    if (!objPanel) return;
    colBoardInstances& instances = objectRef(objPanel->colBoardInstances(), "colBoardInstances");
    frmStepPanelization* s = frmStepPanelization::loadedStep();
    // From the last one back: the rows this form added are the grid's last ones.
    for (int32_t k = instances.Count(); k >= from && k >= 1; --k) {
        // Held in a local because its name is still needed to find the grid row after the record
        // has left the collection.
        const auto instance = instances.Item(k);
        vxeditor::instance().deleteEntity(static_cast<int16_t>(objPanel->intGeometrynumber), instance->lngBoardId);  // 156
        instances.Remove(k);
        // The grid row of that instance, found by its name, wherever a sort put it.
        if (!s) continue;
        ui::Grid& g = s->fgBoardInfo;
        // Row 0 is the header and is never compared. The loop ends at the first match, so it does
        // not go on with row numbers that the removal has shifted.
        for (int row = g.rows() - 1; row >= 1; --row)
            if (g.text(row, frmStepPanelization::colBoardId) == instance->strReferenceName) {
                g.removeItem(row);
                break;
            }
    }
}

void frmStepPanelizationAddBoards::cmdClear_Click() {
    // The first position after the earlier instances is the anchor's, so + 2 spares it: with 5
    // before, the anchor is number 6 and removal starts at 7.
    removeFrom(intBoardInstanceCount + 2);
    vxeditor::instance().redraw();  // 6
}

// Starts one position earlier than cmdClear_Click, so the anchor goes too, and the form must then
// let go of its record.
void frmStepPanelizationAddBoards::removePlacedInstances() {
    removeFrom(intBoardInstanceCount + 1);
    objBoardInstance.reset();
}

// ---- leaving

void frmStepPanelizationAddBoards::backToStep() {
    frmStepPanelization& s = step();
    mdiPlexora::instance().splitter.pane(0).setForm(s);
    s.show();
}

// Keeps everything placed: no removal is done, and unloading merely drops this form's references
// to the panel and the anchor.
void frmStepPanelizationAddBoards::cmdFinish_Click() {
    setEnabled(false);
    if (g_clsPlexora) g_clsPlexora->blnSave = true;
    // The object is still used after this call, which works because the shell keeps the instance
    // when the form is unloaded.
    unload();
    backToStep();
    frmStepPanelization& s = step();
    // The boards just added are pending rows in the step's grid, and the step does not allow
    // finishing while such rows exist.
    s.cmdFinish.setEnabled(false);
    mdlMain::showRichTextPane(false);
    ui::pumpEvents();
    if (s.cmdAccept.visible()) s.cmdAccept.setFocus();
}

void frmStepPanelizationAddBoards::cmdCancel_Click() {
    if (mdlMain::showMessageBox("Are you sure?", ui::MsgButtons::YesNo, ui::MsgIcon::None, ui::defaultTitle) !=
        ui::MsgResult::Yes)
        return;
    setEnabled(false);
    // Takes back the increment made by Form_Load, so that a cancelled use does not use up a
    // number.
    lngBoardInstanceId = lngBoardInstanceId - 1;
    // Must come before unload(): Form_Unload clears objPanel and the instance count that the
    // removal depends on, and it also checks the step's grid for remaining rows.
    removePlacedInstances();
    unload();
    backToStep();
    mdlMain::showRichTextPane(false);
    ui::pumpEvents();
    frmStepPanelization& s = step();
    if (s.cmdCancel.visible()) s.cmdCancel.setFocus();
}
