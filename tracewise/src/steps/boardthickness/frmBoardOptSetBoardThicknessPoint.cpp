/*
 * Lets the user build groups of pads used as board thickness points, each shown as a grid row and
 * as a square of the chosen FOV in the CAD view. Loading replays the stored groups through the
 * same pin-adding path a pick uses, and storing rebuilds the project's collection from the grid
 * and the pin slots. Grid row r, varGroupData[r - 1] and varPinData[r - 1] describe one group and
 * must change together, while hidden column 6 links the row to its square in RectangleData. Adding
 * and fitting pins act on the selected row, so callers select it first.
 */
#include "steps/boardthickness/frmBoardOptSetBoardThicknessPoint.h"

#include <algorithm>
#include <cmath>

#include "app/FileUtilk7r.h"
#include "app/clsColor.h"
#include "model/mdlFormatDataUnits.h"
#include "app/mdlFormatDataNumbers.h"
#include "app/mdlMainSort.h"
#include "app/mdlTimeReport.h"
#include "compat/Error.h"
#include "compat/Numbers.h"
#include "compat/Text.h"
#include "model/clsBoard.h"
#include "model/clsBoardInstance.h"
#include "model/clsBoardThicknessPoints.h"
#include "model/clsComponent.h"
#include "model/clsPackage.h"
#include "model/clsPin.h"
#include "model/colPackages.h"
#include "model/colPins.h"
#include "model/clsFiducial.h"
#include "model/clsPanel.h"
#include "model/clsProject.h"
#include "model/clsSubtypePin.h"
#include "model/colBoardInstances.h"
#include "model/colBoardThicknessGroups.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colFiducials.h"
#include "model/colPanels.h"
#include "model/colSubtypePins.h"
#include "model/mdlMainFovRules.h"
#include "model/mdlModelRefs.h"
#include "app/ShellForms.h"
#include "shell/main/ViewStateCalls.h"
#include "shell/main/frmPlexoraControlPanel.h"
#include "shell/main/mdiPlexora.h"
#include "shell/mdlBoardProcessesPicker.h"
#include "model/clsBoardThicknessPin.h"
#include "model/clsBoardThicknessPointGroup.h"
#include "model/colBoardThicknessPins.h"
#include "steps/optionmenus/frmBoardOptControl.h"
#include "steps/selectalignmentpoints/AlignmentView.h"
#include "ui/Layout.h"
#include "ui/Toolbar.h"
#include "ui/UiServices.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

namespace L = ui::layout;
using mdlModel::objectRef;

namespace {

constexpr const char* kCrLf = "\r\n";
constexpr const char* kTechniques[] = {"Sobel_Gradient", "Gradient_Percent", "Gradient_Variance", "Profile_Deriv_Max",
                                       "Profile_Deriv_Variance"};

clsProject& project() { return objectRef(gProject, "gProject"); }

clsBoard& currentBoard() {
    clsProject& p = project();
    return objectRef(objectRef(p.colBoards(), "colBoards").Item(p.strCurrentBoard), "clsBoard");
}

// Creates the points object on first use and hangs it on the board, so callers need no null test
// and what they write through the reference lands in the project model.
clsBoardThicknessPoints& thicknessPoints(clsBoard& b) {
    if (!b.clsBoardThicknessPoints()) b.clsBoardThicknessPoints(std::make_shared<clsBoardThicknessPoints>());
    return *b.clsBoardThicknessPoints();
}

}  // namespace

void frmBoardOptSetBoardThicknessPoint::registerStep() {
    ShellForms::registerForm(kName, [] { return std::make_unique<frmBoardOptSetBoardThicknessPoint>(); });
}

frmBoardOptSetBoardThicknessPoint::frmBoardOptSetBoardThicknessPoint()
    : OptionProcessForm({kName, kSidePanel, "cmdSetBoardThickness", frmBoardOptControl::kName, kLogName,
                         "Board Thickness", true}) {
    for (ui::Combo* c : {&cboShowSide_, &cboFOV, &cboTechnique}) c->setStyle(ui::ComboStyle::DropDownList);
    cboShowSide_.click.on([this] { cboShowSide_Click(); });
    cboFOV.click.on([this] { cboFOV_Click(); });
    cmdAddGroup.click.on([this] { cmdAddGroup_Click(); });
    cmdDeleteGroup.click.on([this] { cmdDeleteGroup_Click(); });
    // Editing is switched on for the whole grid; the beforeEdit handler below narrows it to Delta
    // Z, column 3, of a group row.
    fgBoardThicknessPoints.setEditable(ui::Editable::KbdMouse);
    fgBoardThicknessPoints.selChange.on([this] { selectionHighlight(); });
    fgBoardThicknessPoints.click.on([this] {
        ui::Grid& g = fgBoardThicknessPoints;
        // a click beside the current cell (the blank area below the rows, a header) edits nothing
        if (!g.mouseOnCurrentCell()) return;
        // Editing starts only when the click left a single Delta Z cell selected; a selection
        // stretched over several rows or columns stays a selection.
        if (g.row() > 0 && g.col() == 3 && g.rowSel() == g.row() && g.colSel() == g.col()) g.editCell();
    });
    fgBoardThicknessPoints.beforeEdit.on([this](int r, int c, bool& cancel) { cancel = r < 1 || c != 3; });
    fgBoardThicknessPoints.validateEdit.on(
        [this](int r, int c, bool& cancel) { fgBoardThicknessPoints_ValidateEdit(r, c, cancel); });
    fgBoardThicknessPoints.mouseUp.on([this](int button, int shift, float x, float y) {
        const int r = fgBoardThicknessPoints.mouseRow();
        if (button == 2 && r > 0 && r < fgBoardThicknessPoints.rows())
            handleRightMouseUp(static_cast<int16_t>(button), static_cast<int16_t>(shift), x, y);
    });
    fgBoardThicknessPoints.setFixedCols(0);
    fgBoardThicknessPoints.setSelectionMode(ui::SelectionMode::ListBox);
    layOut();
}

frmBoardOptSetBoardThicknessPoint::~frmBoardOptSetBoardThicknessPoint() = default;

// Boxes rather than twips, so that the frame's caption is never covered and
// the labels keep their 255 twips however short the pane is; the title keeps
// 290, the combos 315 and the buttons 400 by at least 1500, room for
// "Delete Group".
void frmBoardOptSetBoardThicknessPoint::layOut() {
    styleTitle(lblSetBoardThicknessPoint);
    for (ui::Label* l : {&lblShowSide, &lblFOV, &lblTechnique}) l->setAlignment(ui::LabelAlignment::Right);
    Label1.setAlignment(ui::LabelAlignment::Center);
    const auto button = [](ui::Control& c) { return L::item(c).fixedHeight(400).minWidth(1500).stretch(1); };
    const auto setting = [](ui::Control& label, ui::Control& combo) {
        return L::row({L::item(label).fixedHeight(255).stretch(1), L::item(combo).fixedHeight(315).minWidth(2445).stretch(1)});
    };
    arrange(dockedWindow(),
            L::column({
                L::item(lblSetBoardThicknessPoint).fixedHeight(290),
                L::frame(frameSettings, L::column({setting(lblShowSide, cboShowSide_), setting(lblFOV, cboFOV),
                                                   setting(lblTechnique, cboTechnique)})),
                // wide enough for its columns beside its scroll bar (the pane grows to it)
                L::item(fgBoardThicknessPoints).minWidth(6555).stretch(1),
                L::item(Label1).fixedHeight(255),
                L::row({L::spacer(), button(cmdAddGroup), L::spacer(), button(cmdDeleteGroup), L::spacer()}),
                L::row({L::spacer(), button(cmdFinish), L::spacer(), button(cmdCancel), L::spacer()}),
            }));
}

void frmBoardOptSetBoardThicknessPoint::log(const std::string& text, bool overwrite) {
    std::string path = kLogName;
    mdlTimeReport::writeTimeReport(path, text, overwrite);
}

// Returns 0 for top only, 1 for bottom only and 2 for both, as Form_GotFocus reads it, judged from
// the mirror flags of the current board's instances on the panel. A missing panel, an unreadable
// board number or no matching instance gives 0.
int32_t frmBoardOptSetBoardThicknessPoint::getSideMode() {
    clsProject& p = project();
    const auto& panels = p.colPanels();
    const std::string panelKey = std::to_string(p.intCurrentPanelGeometryNumber);
    if (!panels || !panels->Exists(panelKey)) return 0;
    const auto& instances = panels->Item(panelKey)->colBoardInstances();
    if (!instances) return 0;
    double boardNumber = 0;
    if (!compat::tryParseRegionalNumber(p.strCurrentBoard, boardNumber)) return 0;
    int32_t result = 0;
    bool first = true;
    int32_t reference = 0;
    for (const auto& inst : *instances) {
        if (inst->intGeometrynumber != boardNumber) continue;
        // Mirror values 2 and 3 are folded onto 0 and 1. Instances with 0 and 2 therefore agree
        // and give 1, bottom, while 0 and 3 differ and give 2.
        const int32_t m = inst->intMirror == 3 ? 1 : inst->intMirror == 2 ? 0 : inst->intMirror;
        if (first) {
            reference = m;
            result = m;
            first = false;
        }
        if (m != reference) return 2;
        if (m == 0) result = 1;
        else if (m == 1) result = 0;
    }
    return result;
}

// Looks from the most to the least specific setting: the component's one camera for all pins, the
// subtype pin's own contrast, then the board's value for the surface. An unknown board gives 0.
int16_t frmBoardOptSetBoardThicknessPoint::getPinContrast(int16_t intBoardGeoNum, const std::string& strComponent,
                                                          const std::string& strPin) {
    clsProject& p = project();
    const std::string boardKey = std::to_string(intBoardGeoNum);
    if (!p.colBoards() || !p.colBoards()->Exists(boardKey)) return 0;
    clsBoard& b = *p.colBoards()->Item(boardKey);
    const clsComponent* c = nullptr;
    if (b.colComponents() && b.colComponents()->Exists(strComponent)) c = b.colComponents()->Item(strComponent).get();
    if (c && !c->blnUseBoardCamera) {
        if (c->blnThisCameraForAllPins) return static_cast<int16_t>(c->intContrast);
        if (c->colSubtypePins() && c->colSubtypePins()->Exists(strPin))
            return static_cast<int16_t>(c->colSubtypePins()->Item(strPin)->intContrast);
    }
    // An unknown component falls under the top contrast, because only a known one with a surface
    // other than "T" picks the bottom value.
    return static_cast<int16_t>(c && c->strSurface != "T" ? b.intBottomContrast : b.intTopContrast);
}

// The order of the steps matters: the FOV list and the drawing layer must exist before
// loadThicknessGroups, because replaying the stored pins reads cboFOV and draws the group squares
// on intLayer.
void frmBoardOptSetBoardThicknessPoint::Form_Load() {
    ui::services().setMousePointer(ui::MousePointer::Hourglass);
    log(std::string("Start Board Thickness Form Load") + kCrLf, true);
    // Each step goes on after a failing one, as the error logger lets the program go on.
    const auto step = [](const std::function<void()>& body) {
        // Only compat::Error is logged and passed over; an exception of another type still leaves
        // Form_Load.
        try {
            body();
        } catch (const compat::Error& e) {
            std::string logName = "TracewiseErr.log";
            std::string message = "Error in frmBoardOptSetBoardThicknessPoint:Form_Load";
            FileUtilk7r::logError(logName, message, false, e.description, std::to_string(e.number), e.source, true,
                                  false);
        }
    };
    vxeditor::VxControl& vx = vxeditor::instance();
    step([&] { lngSideMode = getSideMode(); });
    vx.clearInsertColours();
    RectangleData = compat::KeyedCollection<RectangleRecord>();
    intRectCount = 0;
    fgBoardThicknessPoints.setRows(1);
    fgBoardThicknessPoints.setCols(7);
    fgBoardThicknessPoints.setHeaderTexts("Component\tPins\tPitch\tDelta Z\tCamera Setting");
    // The two hidden columns hold, as text, half the FOV in page units (5) and the key of the
    // group's square in RectangleData (6).
    fgBoardThicknessPoints.setColHidden(5, true);
    fgBoardThicknessPoints.setColHidden(6, true);
    varPinData = {};
    // One count for the single empty row that is added when nothing is stored; addGroupRow itself
    // does not extend the vector.
    varGroupData.assign(1, 0);
    cboTechnique.clear();
    for (const char* t : kTechniques) cboTechnique.addItem(compat::upperCase(t));
    cboTechnique.setListIndex(0);
    intMaxPins = 6;
    step([&] { chooseFov(); });
    step([&] {
        int16_t layer = 0;
        vx.addLayer("BoardThicknessFOV", layer);
        intLayer = layer;
        vx.setLayerType(intLayer, 0);
    });
    step([&] { setNoGroupColors(static_cast<int16_t>(currentBoard().intGeometrynumber)); });
    step([&] { loadThicknessGroups(); });
    if (fgBoardThicknessPoints.rows() < 2) addGroupRow();
    fgBoardThicknessPoints.setColWidth(1, 1500);
    const int last = fgBoardThicknessPoints.rows() - 1;
    fgBoardThicknessPoints.select(last, 0, last, fgBoardThicknessPoints.cols() - 1);
    fgBoardThicknessPoints.setRowSelected(last, true);
    ui::services().setMousePointer(ui::MousePointer::Default);
    log(std::string("End Board Thickness Form Load") + kCrLf + kCrLf, false);
}

// Fills the FOV list and settles the value to use. The stored FOV counts only while stored groups
// exist; otherwise the first listed value is taken. The result is written back to the project at
// once, not only on finishing.
void frmBoardOptSetBoardThicknessPoint::chooseFov() {
    clsBoard& b = currentBoard();
    clsBoardThicknessPoints& points = thicknessPoints(b);
    const int32_t stored = points.intFOV;
    const bool hasGroups = points.colBoardThicknessGroups()->Count() > 0;
    cboFOV.clear();
    std::vector<int32_t> fovs;
    int32_t chosen = 0;
    if (mdlMain::getBoardRuleFovs(fovs, project().strCurrentBoard)) {
        std::vector<std::string> texts;
        for (int32_t f : fovs) texts.push_back(std::to_string(f));
        // Natural order sorts by number value, so 800 comes before 1200; plain text order would
        // put 1200 first and make it the default.
        mdlMain::sortNatural(texts);
        for (const std::string& t : texts) {
            cboFOV.addItem(t);
            if (hasGroups && t == std::to_string(stored)) chosen = stored;
        }
        if (!(hasGroups && chosen >= 1)) chosen = std::stoi(cboFOV.list(0));
    } else {
        cboFOV.addItem("650");
        cboFOV.addItem("800");
        // A stored FOV below 1 or above 32767 is no list item the user may choose.
        if (hasGroups && stored >= 1 && stored <= 32767) {
            chosen = stored;
            if (stored != 650 && stored != 800) cboFOV.addItem(std::to_string(stored));
        }
        if (chosen < 1) chosen = 650;
    }
    for (int i = 0; i < cboFOV.listCount(); ++i)
        if (cboFOV.list(i) == std::to_string(chosen)) cboFOV.setListIndex(i);
    points.intFOV = chosen;
}

void frmBoardOptSetBoardThicknessPoint::setNoGroupColors(int16_t intBoardGeoNum) {
    const auto colour = alignment::processColour("No Group");
    if (!colour) return;
    clsProject& p = project();
    const std::string key = std::to_string(intBoardGeoNum);
    if (!p.colBoards() || !p.colBoards()->Exists(key)) return;
    clsBoard& b = *p.colBoards()->Item(key);
    vxeditor::VxControl& vx = vxeditor::instance();
    const auto r = static_cast<int16_t>(colour->intRed()), g = static_cast<int16_t>(colour->intGreen()),
               bl = static_cast<int16_t>(colour->intBlue());
    if (b.colComponents())
        for (const auto& c : *b.colComponents()) vx.highlightInserts(c->strReferenceName, true, r, g, bl);
    if (b.colFiducials())
        for (const auto& f : *b.colFiducials()) vx.highlightInserts(f->strReferenceName, true, r, g, bl);
}

void frmBoardOptSetBoardThicknessPoint::addGroupRow() {
    // The tabs separate the seven cells: only the fourth, Delta Z, gets a value, and the empty
    // Pins cell marks the group as unused until a pin arrives.
    fgBoardThicknessPoints.addItem("\t\t\t0\t\t\t");
}

void frmBoardOptSetBoardThicknessPoint::Form_GotFocus() {
    activate();
    if (cboShowSide_.listCount() == 0) {
        for (const char* s : {"Both", "Top", "Bottom"}) cboShowSide_.addItem(s);
    }
    if (lngSideMode == 0 || lngSideMode == 1) {
        // Item 1 is Top and item 2 Bottom, in the order added above. With a fixed side the combo
        // is locked and stored groups on the other side are deleted, which needs lngSideMode from
        // Form_Load.
        cboShowSide_.setListIndex(lngSideMode == 0 ? 1 : 2);
        cboShowSide_Click();
        cboShowSide_.setEnabled(false);
        dropGroupsOfOtherSide();
    } else if (lngSideMode == 2) {
        cboShowSide_.setListIndex(0);
        cboShowSide_Click();
        cboShowSide_.setEnabled(true);
    }
}

void frmBoardOptSetBoardThicknessPoint::cboShowSide_Click() {
    const std::string& side = cboShowSide_.text();
    ViewStateCalls::applyFormView(kName, "BR", side == "Top" ? "T" : side == "Bottom" ? "B" : "TB", true);
    const clsProject& p = project();
    vxeditor::VxControl& vx = vxeditor::instance();
    vx.setLayerColour(static_cast<int16_t>(p.intSurfaceMapMeshTopLayerNumber), 255, 255, 0);
    vx.setLayerColour(static_cast<int16_t>(p.intSurfaceMapMeshBottomLayerNumber), 255, 0, 255);
}

// Rebuilds the grid, squares and slots by sending the stored pins through addPinToGroup, which
// applies the same pin limit and fit test as a pick. Stored pins that fail them are reported
// there.
void frmBoardOptSetBoardThicknessPoint::loadThicknessGroups() {
    clsBoard& b = currentBoard();
    clsBoardThicknessPoints& points = thicknessPoints(b);
    heldGroups_.clear();
    if (points.intFOV != 0) {
        for (int i = 0; i < cboFOV.listCount(); ++i)
            if (cboFOV.list(i) == std::to_string(points.intFOV)) cboFOV.setListIndex(i);
    }
    cboTechnique.setListIndex(0);
    const std::string technique = compat::upperCase(points.strTechnique);
    for (int i = 0; i < cboTechnique.listCount(); ++i)
        if (!points.strTechnique.empty() && cboTechnique.list(i) == technique) cboTechnique.setListIndex(i);
    auto& groups = *points.colBoardThicknessGroups();
    const auto boardGeo = static_cast<int16_t>(b.intGeometrynumber);
    std::vector<std::string> skipped;
    ui::Grid& grid = fgBoardThicknessPoints;
    // The index moves on only when a group has pins: removing the empty group at i brings the next
    // one to the same index.
    for (int32_t i = 1; i <= groups.Count();) {
        const auto group = groups.Item(i);
        auto& pins = *group->colBoardThicknessPins();
        if (pins.Count() == 0) {
            groups.Remove(i);
            continue;
        }
        ++i;
        if (grid.rows() - 1 >= kGroups) {
            // Groups beyond the grid's capacity stay out of view and are carried along unchanged,
            // so that storeThicknessGroups can write them back.
            heldGroups_.push_back(group);
            continue;
        }
        // The contrast is looked up afresh from the board, so a changed camera setting replaces
        // the stored one.
        group->intCameraSettings = getPinContrast(boardGeo, group->strComponent, pins.Item(1)->strPin);
        grid.addItem(group->strComponent + "\t\t" + compat::regionalNumberText(group->dblPitch) + "\t" +
                     compat::regionalNumberText(group->dblDeltaZ) + "\t" + std::to_string(group->intCameraSettings) +
                     "\t\t");
        const int row = grid.rows() - 1;
        grid.clearSelection();
        grid.setRow(row);
        // addPinToGroup works on the selected row, so this row must be the only one selected
        // before its pins are replayed.
        grid.setRowSelected(row, true);
        // Row 1 already has its count from Form_Load; later rows extend the vector. The count
        // starts at 0 because addPinToGroup raises it per pin and treats the first pin specially.
        if (varGroupData.size() < static_cast<size_t>(row)) varGroupData.resize(static_cast<size_t>(row), 0);
        varGroupData[static_cast<size_t>(row - 1)] = 0;
        const clsComponent* c = b.colComponents() && b.colComponents()->Exists(group->strComponent)
                                    ? b.colComponents()->Item(group->strComponent).get()
                                    : nullptr;
        for (const auto& pin : pins) {
            // A pin naming a component or subtype pin the board lost is skipped and named.
            const bool known = c && pin->strComponent == group->strComponent && c->colSubtypePins() &&
                               c->colSubtypePins()->Exists(pin->strPin);
            if (!known) {
                skipped.push_back(pin->strComponent + " " + pin->strPin);
                continue;
            }
            // The first pin overwrites the component, pitch and camera cells set above, while
            // Delta Z in column 3 is left as stored.
            addPinToGroup(pin->strComponent, pin->strPin, pin->dblX, pin->dblY, pin->dblXMin, pin->dblYMin,
                          pin->dblXMax, pin->dblYMax, pin->lngPinNumber, true);
        }
        if (groups.Count() > 1) grid.setRowSelected(row, false);
    }
    if (!skipped.empty()) {
        std::string text = "These stored board thickness pins name what the board no longer holds and were skipped:";
        for (const std::string& s : skipped) text += "\r" + s;
        ui::services().messageBox(text, ui::MsgButtons::Ok, ui::MsgIcon::Information, "K7R Tracewise");
    }
}

// Gives the pin names to store. The Pins cell holds names only when the project works by pin name;
// otherwise it holds numbers, and the names are joined from the slots, in slot order.
std::string frmBoardOptSetBoardThicknessPoint::groupPinsText(int row) const {
    if (project().blnWorkByPinName) return fgBoardThicknessPoints.text(row, 1);
    std::string out;
    if (row < 1 || row > kGroups) return out;
    for (const PinSlot& slot : varPinData[static_cast<size_t>(row - 1)])
        if (!slot.strPin.empty()) out += (out.empty() ? "" : ",") + slot.strPin;
    return out;
}

void frmBoardOptSetBoardThicknessPoint::storeThicknessGroups() {
    clsBoardThicknessPoints& points = thicknessPoints(currentBoard());
    auto fresh = std::make_shared<colBoardThicknessGroups>();
    double fov = 0;
    compat::tryParseRegionalNumber(cboFOV.text(), fov);
    points.intFOV = compat::toInt32(fov);
    points.strTechnique = cboTechnique.text();
    ui::Grid& grid = fgBoardThicknessPoints;
    int lastRow = 0;
    for (int r = 1; r < grid.rows() && r <= kGroups; ++r) {
        lastRow = r;
        // A row without pins is not stored but still uses up its number: with row 2 of 3 empty the
        // keys are Group1 and Group3, and the first held group becomes Group4.
        if (grid.text(r, 1).empty()) continue;
        double pitch = 0, deltaZ = 0, camera = 0;
        compat::tryParseRegionalNumber(grid.text(r, 2), pitch);
        compat::tryParseRegionalNumber(grid.text(r, 3), deltaZ);
        compat::tryParseRegionalNumber(grid.text(r, 4), camera);
        auto group = fresh->Add(grid.text(r, 0), groupPinsText(r), pitch, deltaZ, compat::toInt32(camera),
                                "Group" + std::to_string(r));
        for (const PinSlot& slot : varPinData[static_cast<size_t>(r - 1)])
            if (!slot.strPin.empty())
                group->colBoardThicknessPins()->Add(grid.text(r, 0), slot.strPin, slot.dblX, slot.dblY, slot.dblXMin,
                                                    slot.dblYMin, slot.dblXMax, slot.dblYMax, slot.lngPinNumber, {});
    }
    for (const auto& held : heldGroups_) {
        auto group = fresh->Add(held->strComponent, held->strPins, held->dblPitch, held->dblDeltaZ,
                                held->intCameraSettings, "Group" + std::to_string(++lastRow));
        group->colBoardThicknessPins(held->colBoardThicknessPins());
    }
    points.colBoardThicknessGroups(fresh);
}

// Takes back what the form drew: squares, pin colours and insert colours. The squares go first,
// since their keys are in the grid and their records in RectangleData, which is emptied
// afterwards.
void frmBoardOptSetBoardThicknessPoint::Form_Unload(int& cancel) {
    (void)cancel;
    vxeditor::VxControl& vx = vxeditor::instance();
    ui::Grid& grid = fgBoardThicknessPoints;
    for (int n = 1; n < grid.rows() && n <= kGroups; ++n) {
        const size_t g = static_cast<size_t>(n - 1);
        if (g >= varGroupData.size() || varGroupData[g] <= 0) continue;
        deleteGroupRectangle(grid.text(n, 6));
        for (int k = 0; k < std::min<int32_t>(varGroupData[g], kSlots); ++k)
            vx.removePinColour(grid.text(n, 0), varPinData[g][static_cast<size_t>(k)].strPin);
    }
    RectangleData = compat::KeyedCollection<RectangleRecord>();
    vx.clearInsertColours();
    mdlBoardProcesses::selectPickedBoard(frmPlexoraControlPanel::instance().cboPickBoard, vx);
    vx.clearPinColours();
}

// In a one-sided mode, deletes each group with at least one pin on the other side. Mode 1 (bottom)
// drops a group with a top pin, mode 0 (top) one with a bottom pin.
void frmBoardOptSetBoardThicknessPoint::dropGroupsOfOtherSide() {
    ui::Grid& grid = fgBoardThicknessPoints;
    if (grid.rows() < 2 || (lngSideMode != 0 && lngSideMode != 1)) return;
    clsBoard& b = currentBoard();
    // Goes from the last row up, because a deletion moves the rows below it up by one and would
    // make a forward loop skip a group.
    for (int r = std::min(grid.rows() - 1, kGroups); r >= 1; --r) {
        if (grid.text(r, 1).empty()) continue;
        const std::string& component = grid.text(r, 0);
        // A component or subtype pin the board lost is passed over.
        const clsComponent* c = b.colComponents() && b.colComponents()->Exists(component)
                                    ? b.colComponents()->Item(component).get()
                                    : nullptr;
        bool drop = false;
        for (const PinSlot& slot : varPinData[static_cast<size_t>(r - 1)]) {
            if (slot.strPin.empty() || !c || !c->colSubtypePins() || !c->colSubtypePins()->Exists(slot.strPin))
                continue;
            const clsSubtypePin& pin = *c->colSubtypePins()->Item(slot.strPin);
            if ((pin.blnTop && lngSideMode == 1) || (pin.blnBottom && lngSideMode == 0)) drop = true;
        }
        if (!drop) continue;
        grid.clearSelection();
        grid.setRowSelected(r, true);
        cmdDeleteGroup_Click();
    }
}

// Adds an empty row, selects it and appends its count. The count must be appended with the row,
// since addPinToGroup takes no pin for a row without an entry in varGroupData.
void frmBoardOptSetBoardThicknessPoint::cmdAddGroup_Click() {
    ui::Grid& grid = fgBoardThicknessPoints;
    if (grid.rows() - 1 >= kGroups) return;
    addGroupRow();
    grid.clearSelection();
    const int last = grid.rows() - 1;
    grid.setRow(last);
    grid.setRowSelected(last, true);
    if (grid.rows() - 1 == 5) cmdAddGroup.setEnabled(false);
    cmdDeleteGroup.setEnabled(true);
    varGroupData.push_back(0);
}

// Removes the selected groups with everything tied to them: square, pin colours, slots, count and
// row. Afterwards row 1 is selected, or the button is disabled if only the header is left.
void frmBoardOptSetBoardThicknessPoint::cmdDeleteGroup_Click() {
    ui::Grid& grid = fgBoardThicknessPoints;
    if (grid.rows() - 1 == 5) cmdAddGroup.setEnabled(true);
    std::vector<int> rows;
    for (int r : grid.selectedRows())
        if (r > 0) rows.push_back(r);
    // Highest row first, so that the numbers still to come stay valid: for rows 2 and 4, removing
    // 2 first would turn row 4 into row 3.
    std::sort(rows.rbegin(), rows.rend());
    vxeditor::VxControl& vx = vxeditor::instance();
    for (int r : rows) {
        const size_t g = static_cast<size_t>(r - 1);
        if (g < varGroupData.size() && varGroupData[g] > 0) {
            deleteGroupRectangle(grid.text(r, 6));
            if (!grid.text(r, 0).empty() && g < kGroups)
                for (int k = 0; k < std::min<int32_t>(varGroupData[g], kSlots); ++k)
                    vx.removePinColour(grid.text(r, 0), varPinData[g][static_cast<size_t>(k)].strPin);
        }
        if (g < kGroups) {
            // Later groups move down one place and the freed last one is cleared, which keeps the
            // slots in line with the grid rows and counts.
            std::move(varPinData.begin() + static_cast<long>(g) + 1, varPinData.end(),
                      varPinData.begin() + static_cast<long>(g));
            varPinData.back() = {};
        }
        if (g < varGroupData.size()) varGroupData.erase(varGroupData.begin() + static_cast<long>(g));
        grid.removeItem(r);
    }
    if (grid.rows() < 2) {
        cmdDeleteGroup.setEnabled(false);
    } else {
        grid.clearSelection();
        grid.setRow(1);
        grid.setRowSelected(1, true);
    }
    vx.redraw();
}

// Redraws a group's square with a new half size about the same centre, and marks each pin by
// whether its whole pad box lies inside. A pad that touches the edge counts as outside. Returns
// false, changing nothing, when the group has no recorded square.
bool frmBoardOptSetBoardThicknessPoint::refitGroupFov(double half, const std::string& squareKey, int groupIndex,
                                                      const std::string& refDes) {
    if (squareKey.empty() || !RectangleData.Exists(squareKey) || groupIndex < 0 || groupIndex >= kGroups) return false;
    // Copied by value, because deleteGroupRectangle below drops the record while its centre is
    // still needed.
    const RectangleRecord rec = RectangleData.Item(squareKey);
    const double left = rec.CntrX - half, right = rec.CntrX + half, low = rec.CntrY - half, high = rec.CntrY + half;
    vxeditor::VxControl& vx = vxeditor::instance();
    bool allInside = true;
    const size_t g = static_cast<size_t>(groupIndex);
    const int count = g < varGroupData.size() ? std::min<int32_t>(varGroupData[g], kSlots) : 0;
    for (int k = 0; k < count; ++k) {
        PinSlot& p = varPinData[g][static_cast<size_t>(k)];
        const bool inside = p.dblXMin > left && p.dblXMax < right && p.dblYMin > low && p.dblYMax < high;
        if (inside) {
            vx.setPinColour(refDes, p.strPin, 0, 0, 255);
        } else {
            vx.setPinColour(refDes, p.strPin, 255, 0, 0);
        }
        p.intOutOfFov = inside ? 0 : 1;
        allInside &= inside;
    }
    deleteGroupRectangle(squareKey);
    // The new square has a new key, so hidden column 6 must be rewritten or the row would lose its
    // square.
    fgBoardThicknessPoints.setText(groupIndex + 1, 6, addGroupRectangle(rec.CntrX, rec.CntrY, half));
    vx.redraw();
    cmdFinish.setEnabled(allInside);
    return true;
}

void frmBoardOptSetBoardThicknessPoint::cboFOV_Click() {
    double fov = 0;
    if (!compat::tryParseRegionalNumber(cboFOV.text(), fov)) return;
    // The combo holds the full width in mils, while squares are drawn by their half width: "650"
    // gives 325 mils, converted to page units.
    const double half = mdlFormatData::milsToPageUnits(fov / 2);
    ui::Grid& grid = fgBoardThicknessPoints;
    for (int r = 1; r < grid.rows() && r <= kGroups; ++r) {
        if (grid.text(r, 5).empty()) continue;
        if (refitGroupFov(half, grid.text(r, 6), r - 1, grid.text(r, 0)))
            grid.setText(r, 5, compat::regionalNumberText(half));
    }
    // Each new square is drawn yellow, so the selected and the other groups must be coloured apart
    // again.
    selectionHighlight();
}

void frmBoardOptSetBoardThicknessPoint::selectionHighlight() {
    const int n = selectedGroupRow();
    if (n < 1) return;
    vxeditor::VxControl& vx = vxeditor::instance();
    // All squares go to blue first and then the selected group's to yellow, so no earlier
    // selection stays marked.
    for (const RectangleRecord& r : RectangleData)
        vx.setEntityColour(r.intGeometryNumber, r.lngRectDataPosition, true, 0, 0, 255);
    const std::string key = fgBoardThicknessPoints.text(n, 6);
    if (fgBoardThicknessPoints.text(n, 1).empty() || !RectangleData.Exists(key)) return;
    const RectangleRecord& r = RectangleData.Item(key);
    vx.setEntityColour(r.intGeometryNumber, r.lngRectDataPosition, true, 255, 255, 0);
}

// Accepts a Delta Z from -10 to 10, both included; other input is reported and the edit is
// cancelled. Cells other than column 3 of a group row pass untouched.
void frmBoardOptSetBoardThicknessPoint::fgBoardThicknessPoints_ValidateEdit(int row, int col, bool& cancel) {
    if (row < 1 || col != 3) return;
    ui::Grid& g = fgBoardThicknessPoints;
    double v = 0;
    std::string message;
    if (!compat::tryParseRegionalNumber(g.editText(), v) || !std::isfinite(v)) {
        message = "Delta Z must be numeric.";
    } else if (v < -10 || v > 10) {
        message = "Delta Z must be within range of +/- 10 mils.";
    } else if (mdlFormatData::countDecimalPlaces(v) >= 2) {
        // Two or more decimals are rounded to one, so 1.26 becomes 1.3. The range was tested
        // before this, on the typed value, so 10.04 is refused rather than rounded to 10.
        g.setEditText(compat::regionalNumberText(compat::roundDecimals(v, 1)));
    }
    if (message.empty()) return;
    ui::services().messageBox(message, ui::MsgButtons::Ok, ui::MsgIcon::None, "K7R Tracewise");
    cancel = true;
}

// The first selected group row, or the current row when none is selected, or 0 for none. Callers
// treat 0 as nothing to work on.
int frmBoardOptSetBoardThicknessPoint::selectedGroupRow() const {
    const std::vector<int> rows = fgBoardThicknessPoints.selectedRows();
    for (int r : rows)
        if (r > 0) return r;
    const int r = fgBoardThicknessPoints.row();
    return r > 0 && r < fgBoardThicknessPoints.rows() ? r : 0;
}

std::string frmBoardOptSetBoardThicknessPoint::addGroupRectangle(double cx, double cy, double h) {
    const auto g = static_cast<int16_t>(currentBoard().intGeometrynumber);
    vxeditor::VxControl& vx = vxeditor::instance();
    int32_t pos = 0;
    if (vx.addRectangle(g, cx - h, cx + h, cy + h, cy - h, intLayer, static_cast<int16_t>(project().intWidthIndex),
                        false, pos) != 0)
        return {};
    if (vx.setEntityColour(g, pos, true, 255, 255, 0) != 0) {
        // No record names it: the entity goes again, so that no square stays without its group.
        vx.deleteEntity(g, pos);
        return {};
    }
    // The counter only goes up between loads of the form, so the key of a deleted square is not
    // given out again.
    const std::string key = std::to_string(intRectCount);
    // The record's FOV is the half size h, not the full width; zoomScreen relies on that.
    RectangleData.Add({pos, cx, cy, h, g}, key);
    ++intRectCount;
    return key;
}

// Does nothing for an empty or unknown key, so callers may pass column 6 of a row without a
// square.
void frmBoardOptSetBoardThicknessPoint::deleteGroupRectangle(const std::string& key) {
    if (key.empty() || !RectangleData.Exists(key)) return;
    const RectangleRecord r = RectangleData.Item(key);
    vxeditor::instance().deleteEntity(r.intGeometryNumber, r.lngRectDataPosition);
    RectangleData.Remove(key);
}

// Centres the selected group's square on its pads and redraws it. Returns 0 without touching the
// old square when there is no usable group or the pads do not fit, and 1 otherwise.
int16_t frmBoardOptSetBoardThicknessPoint::fitGroupToFov(double h) {
    const int n = selectedGroupRow();
    if (n < 1 || n > kGroups || static_cast<size_t>(n - 1) >= varGroupData.size()) return 0;
    const int g = n - 1;
    const int c = std::min<int32_t>(varGroupData[g], kSlots);
    if (c < 1) return 0;
    auto& slots = varPinData[g];
    int outside = 0;
    bool first = true;
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (int k = 0; k < c; ++k) {
        const PinSlot& p = slots[k];
        // A pin already marked outside the square is left out of the extents, so it cannot by
        // itself make the group fail to fit.
        if (p.intOutOfFov != 0) {
            ++outside;
            continue;
        }
        if (first) {
            minX = p.dblXMin, minY = p.dblYMin, maxX = p.dblXMax, maxY = p.dblYMax;
            first = false;
            continue;
        }
        // Minimum and maximum each on their own, so a pad past both sides widens both.
        minX = std::min(minX, p.dblXMin);
        maxX = std::max(maxX, p.dblXMax);
        minY = std::min(minY, p.dblYMin);
        maxY = std::max(maxY, p.dblYMax);
    }
    double cx = 0, cy = 0;
    // With all pins marked outside there are no extents to centre on, so the square goes to the
    // first pin.
    if (outside == c) {
        cx = slots[0].dblX, cy = slots[0].dblY;
    } else {
        // The extents must be strictly smaller than the square. With h of 325, pads spanning 100
        // to 740 (640 wide) fit and the centre is 420; a span of 650 does not fit.
        if (!(2 * h > maxX - minX && 2 * h > maxY - minY)) return 0;
        cx = (minX + maxX) / 2, cy = (minY + maxY) / 2;
    }
    deleteGroupRectangle(fgBoardThicknessPoints.text(n, 6));
    fgBoardThicknessPoints.setText(n, 6, addGroupRectangle(cx, cy, h));
    vxeditor::VxControl& vx = vxeditor::instance();
    vx.redraw();
    const std::string component = fgBoardThicknessPoints.text(n, 0);
    bool allInside = true;
    for (int k = 0; k < c; ++k) {
        PinSlot& p = slots[k];
        // Here the pad's centre decides, strictly inside the square, while refitGroupFov tests the
        // whole pad box. A pin marked outside earlier may come back in.
        const bool inside = cx - h < p.dblX && p.dblX < cx + h && cy - h < p.dblY && p.dblY < cy + h;
        if (inside) {
            vx.setPinColour(component, p.strPin, 0, 0, 255);
        } else {
            vx.setPinColour(component, p.strPin, 255, 0, 0);
        }
        p.intOutOfFov = inside ? 0 : 1;
        allInside &= inside;
    }
    cmdFinish.setEnabled(allInside);
    return 1;
}

namespace {

std::vector<std::string> commaList(const std::string& list) {
    std::vector<std::string> out;
    for (size_t start = 0;;) {
        const size_t comma = list.find(',', start);
        out.push_back(list.substr(start, comma == std::string::npos ? comma : comma - start));
        if (comma == std::string::npos) return out;
        start = comma + 1;
    }
}

// Builds the id listed in the Pins cell. Adding and removing both build it here, so a pin is found
// again under the text it was listed with.
std::string pinId(const std::string& pinName, int32_t pinNumber) {
    return project().blnWorkByPinName ? pinName : std::to_string(pinNumber);
}

// The pitch of the component's package pin; 0 when a look-up fails.
double pinPitch(const std::string& component, const std::string& pinName) {
    clsProject& p = project();
    clsBoard& b = currentBoard();
    if (!b.colComponents() || !b.colComponents()->Exists(component)) return 0;
    const std::string& package = b.colComponents()->Item(component)->strPackageName;
    if (!p.colPackages() || !p.colPackages()->Exists(package)) return 0;
    const auto& pins = p.colPackages()->Item(package)->colPins();
    if (!pins || !pins->Exists(pinName)) return 0;
    return pins->Item(pinName)->dblPitch;
}

}  // namespace

// Returns the 1-based character position of a whole entry, or 0 if absent. In "1,12,2" the id "12"
// gives 1 character plus 1 comma plus 1, so 3, and "2" gives 6 rather than matching inside "12".
int16_t frmBoardOptSetBoardThicknessPoint::getPinListPosition(const std::string& list, const std::string& id) {
    size_t passed = 0, count = 0;
    for (const std::string& entry : commaList(list)) {
        if (entry == id) return static_cast<int16_t>(passed + count + 1);
        passed += entry.size();
        ++count;
    }
    return 0;
}

void frmBoardOptSetBoardThicknessPoint::addPinToPinsCell(const std::string& id) {
    const int n = selectedGroupRow();
    if (n < 1) return;
    const std::string cell = fgBoardThicknessPoints.text(n, 1);
    std::vector<std::string> entries = cell.empty() ? std::vector<std::string>{} : commaList(cell);
    entries.push_back(id);
    // Natural order puts 3 between 2 and 10. The cell is therefore sorted while the slots keep the
    // order of adding, and an entry's place says nothing about its slot.
    mdlMain::sortNatural(entries);
    std::string joined;
    for (const std::string& e : entries) joined += (joined.empty() ? "" : ",") + e;
    fgBoardThicknessPoints.setText(n, 1, joined);
}

// Puts a pin into the selected group and refits the square. Mind the sense of the result: true
// means the pin was refused because the group is full or the pads do not fit, false that it was
// added or no group was available.
bool frmBoardOptSetBoardThicknessPoint::addPinToGroup(const std::string& component, const std::string& pinName,
                                                      double x, double y, double x1, double y1, double x2, double y2,
                                                      int32_t pinNumber, bool showMessage) {
    ui::Grid& grid = fgBoardThicknessPoints;
    const int n = selectedGroupRow();
    if (n < 1 || n > kGroups || static_cast<size_t>(n - 1) >= varGroupData.size()) {
        grid.setRowSelected(0, false);
        return false;
    }
    const int g = n - 1;
    const std::string id = pinId(pinName, pinNumber);
    const int32_t c = varGroupData[g];
    if (c >= intMaxPins) {
        if (showMessage)
            ui::services().messageBox("Group " + std::to_string(n) + " already has " + std::to_string(intMaxPins) +
                                          " pads.",
                                      ui::MsgButtons::Ok, ui::MsgIcon::None, "K7R Tracewise");
        return true;
    }
    double h = 0;
    const PinSlot slot{pinName, x, y, x1, y1, x2, y2, 0, pinNumber};
    // The first pin defines the group: component, pitch, half FOV, contrast and the square's
    // starting place at the pin's centre are set from it.
    if (c == 0) {
        double fov = 0;
        compat::tryParseRegionalNumber(cboFOV.text(), fov);
        h = mdlFormatData::milsToPageUnits(fov / 2);
        grid.setText(n, 0, component);
        grid.setText(n, 2, mdlFormatData::formatPageUnitsProjectUnits(pinPitch(component, pinName)));
        grid.setText(n, 5, compat::regionalNumberText(h));
        double board = 0;
        compat::tryParseRegionalNumber(project().strCurrentBoard, board);
        grid.setText(n, 4, std::to_string(getPinContrast(static_cast<int16_t>(board), component, pinName)));
        grid.setText(n, 6, addGroupRectangle(x, y, h));
        grid.setText(n, 1, id);
        varPinData[g][0] = slot;
    } else {
        compat::tryParseRegionalNumber(grid.text(n, 5), h);
        varPinData[g][static_cast<size_t>(c)] = slot;
        addPinToPinsCell(id);
    }
    // The count goes up before fitting, because fitGroupToFov looks only at counted slots and the
    // new pin must be among them.
    varGroupData[g] = c + 1;
    const int16_t r = fitGroupToFov(h);
    grid.setColAlignment(1, ui::Alignment::LeftCenter);
    grid.autoSize(2);
    if (r == 1) return false;
    // The pin was stored before the fit was known, so it is taken out again; this also refits the
    // square round the remaining pins.
    removePinFromGroup(component, pinName, pinNumber);
    if (showMessage)
        ui::services().messageBox("Pin " + id + " on component " + component +
                                      " does not fit in the Field of View for Group" +
                                      std::to_string(selectedGroupRow()) + ".",
                                  ui::MsgButtons::Ok, ui::MsgIcon::None, "Pin exceeds group FOV");
    return true;
}

// Takes a pin out of the first row of its component that lists it, whichever row is selected, then
// selects that row and refits or removes its square.
void frmBoardOptSetBoardThicknessPoint::removePinFromGroup(const std::string& component, const std::string& pinName,
                                                           int32_t pinNumber) {
    ui::Grid& grid = fgBoardThicknessPoints;
    const std::string id = pinId(pinName, pinNumber);
    int n = 0;
    for (int r = 1; r < grid.rows() && r <= kGroups; ++r)
        if (grid.text(r, 0) == component && getPinListPosition(grid.text(r, 1), id) > 0) {
            n = r;
            break;
        }
    if (n == 0 || static_cast<size_t>(n - 1) >= varGroupData.size()) return;
    const int g = n - 1;
    std::string cell;
    for (const std::string& e : commaList(grid.text(n, 1)))
        if (e != id) cell += (cell.empty() ? "" : ",") + e;
    grid.setText(n, 1, cell);
    auto& slots = varPinData[g];
    const auto found = std::find_if(slots.begin(), slots.end(), [&](const PinSlot& s) { return s.strPin == pinName; });
    // The count drops only when a slot held the pin.
    if (found != slots.end()) {
        // The gap is closed so that used slots stay at the front; the loops elsewhere read just
        // the first varGroupData[g] slots.
        std::move(found + 1, slots.end(), found);
        slots.back() = PinSlot{};
        varGroupData[g] = std::max(0, varGroupData[g] - 1);
    }
    grid.clearSelection();
    grid.setRowSelected(n, true);
    // An emptied group keeps its old component, half size and key cells; validateGroupPin ignores
    // them while the count is 0, and the next first pin overwrites them.
    if (varGroupData[g] == 0) {
        deleteGroupRectangle(grid.text(n, 6));
        grid.setText(n, 2, "");
    } else {
        double h = 0;
        compat::tryParseRegionalNumber(grid.text(n, 5), h);
        fitGroupToFov(h);
    }
    vxeditor::instance().removePinColour(component, pinName);
}

// Zooms to the selected group's square with 200 mils of margin on each side: a half size of 325
// mils gives a window 1050 mils wide.
void frmBoardOptSetBoardThicknessPoint::zoomScreen() {
    const int n = selectedGroupRow();
    if (n < 1) return;
    const std::string key = fgBoardThicknessPoints.text(n, 6);
    if (key.empty() || !RectangleData.Exists(key)) return;
    const RectangleRecord& r = RectangleData.Item(key);
    if (r.FOV == 0) return;
    const double m = mdlFormatData::milsToPageUnits(200.0);
    vxeditor::instance().zoomToWindow(r.CntrX - r.FOV - m, r.CntrX + r.FOV + m, r.CntrY - r.FOV - m,
                                      r.CntrY + r.FOV + m);
}

void frmBoardOptSetBoardThicknessPoint::handleRightMouseUp(int16_t Button, int16_t Shift, float X, float Y) {
    (void)Button, (void)Shift;
    if (!(X > 0 && Y > 0)) return;
    const std::vector<int> selected = fgBoardThicknessPoints.selectedRows();
    // The popup needs a group row with a square key in column 6, so a row that was never given a
    // pin gets no popup.
    if (selected.empty() || selected.front() < 1 || fgBoardThicknessPoints.text(selected.front(), 6).empty()) return;
    ui::Toolbar& bar = mdiPlexora::instance().toolBar;
    bar.setEnabled(true);
    bar.showPopup("ID_frmAlignmentPoints");
}
