// The form, its set-up and loading from the model, the exception key and the row look-ups.
#include "steps/camera/frmBoardOptEditCameraFile.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>

#include "app/clsPlexora.h"
#include "app/mdlFormatDataLists.h"
#include "app/mdlMainEnvironment.h"
#include "app/mdlMainMessageBox.h"
#include "compat/Text.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsPackage.h"
#include "model/clsProject.h"
#include "model/clsSubtypePin.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colPackages.h"
#include "model/colSubtypePins.h"
#include "model/mdlKeyedStrings.h"
#include "model/mdlModelRefs.h"
#include "app/ShellForms.h"
#include "shell/main/ViewStateCalls.h"
#include "steps/optionmenus/frmBoardOptControl.h"
#include "ui/Layout.h"
#include "ui/TextOrder.h"
#include "ui/UiServices.h"

namespace L = ui::layout;
using mdlModel::objectRef;

namespace {

constexpr const char* kCrLf = "\r\n";

// Wraps a group of controls in a frame with its own scaling canvas. The node repeats the frame's
// rectangle so that the outer canvas can place the frame like a single control.
ui::LayoutNode framed(ui::Frame& frame, std::vector<ui::LayoutNode> places, int l, int t, int w, int h) {
    frame.move(l, t, w, h);
    ui::LayoutNode n = L::frame(frame, L::canvas(std::move(places)).scaleWithPane());
    n.left = l;
    n.top = t;
    n.width = w;
    n.height = h;
    return n;
}

// A value out of its range shown as the nearest valid one.
int32_t clamp(int32_t v, int32_t lo, int32_t hi) { return std::min(std::max(v, lo), hi); }

}  // namespace

// Registers a factory under kName; each call of it builds a new form.
void frmBoardOptEditCameraFile::registerStep() {
    ShellForms::registerForm(kName, [] { return std::make_unique<frmBoardOptEditCameraFile>(); });
}

// Sets fixed control properties, connects the events and lays out the pane, without reading the
// model. State is reset in Form_Load and data arrives in Form_GotFocus, so a handler that fires
// before then must cope with an empty grid and device list.
frmBoardOptEditCameraFile::frmBoardOptEditCameraFile()
    : OptionProcessForm({kName, kSidePanel, "cmdSetCamera", frmBoardOptControl::kName, kLogName, {}}) {
    styleTitle(lblEditCameraFile);
    for (ui::Combo* c : {&cboBrdTopBrightness, &cboBrdTopIntegration, &cboBrdBotBrightness, &cboBrdBotIntegration,
                         &cboDfltBrightness, &cboDfltIntegration, &cboDevice})
        c->setStyle(ui::ComboStyle::DropDownList);
    // The form keeps its own type-ahead text in strTypeAhead, fed by the key handlers below and
    // dropped when the focus leaves the list.
    cboDevice.setKeySearch(false);
    txtAddPin.setMultiLine(true);
    txtAddPin.setEnabled(false);
    lstPins.setEnabled(false);
    lstPins.setMultiSelect(ui::MultiSelect::Extended);
    lstSort.setVisible(false);
    lstSort.setSorted(true);
    // Header clicks are sorted by fgCurrentExceptions_MouseDown, which also carries the current
    // row and its validation flag through the sort.
    fgCurrentExceptions.setUserSort(false);

    optEnableModifyBoard.click.on([this] { optEnableModifyBoard_Click(); });
    optEnableModifyExceptions.click.on([this] { optEnableModifyExceptions_Click(); });
    optFilterTop.click.on([this] { sideOption_Click("T"); });
    optFilterBottom.click.on([this] { sideOption_Click("B"); });
    optFilterBoth.click.on([this] { sideOption_Click("TB"); });
    chkFilterDevice.click.on([this] { chkFilterDevice_Click(); });
    cboDevice.click.on([this] { cboDevice_Click(); });
    cboDevice.keyPress.on([this](int& k) { cboDevice_KeyPress(k); });
    cboDevice.keyUp.on([this](int&, int) { cboDevice_KeyUp(); });
    cboDevice.lostFocus.on([this] { strTypeAhead.clear(); });
    cmdAddException.click.on([this] { cmdAddException_Click(); });
    txtAddPin.gotFocus.on([this] {
        txtAddPin.setSelStart(0);
        // One more than the text length, so the selection reaches past the last character and
        // typing replaces the whole entry.
        txtAddPin.setSelLength(static_cast<int>(txtAddPin.text().size()) + 1);
    });
    txtAddPin.keyDown.on([this](int&, int) { txtAddPin_KeyDown(); });
    txtAddPin.keyUp.on([this](int& k, int) { txtAddPin_KeyUp(k); });
    lstPins.keyDown.on([this](int& k, int) {
        // Key codes 46 and 8 are Delete and Backspace. The button is refreshed after any key,
        // since arrow keys change the selection too.
        if (k == 46 || k == 8) deleteSelectedPins();
        setDeletePinsButton();
    });
    lstPins.mouseDown.on([this](int, int, float, float) { setDeletePinsButton(); });
    cmdDeletePins.click.on([this] {
        ui::services().setMousePointer(ui::MousePointer::Hourglass);
        deleteSelectedPins();
        ui::services().setMousePointer(ui::MousePointer::Default);
    });
    cmdRemove.click.on([this] { cmdRemove_Click(); });
    ui::Grid& g = fgCurrentExceptions;
    g.dblClick.on([this] { resetExceptionColumnWidths(); });
    g.keyDown.on([this](int& k, int) { fgCurrentExceptions_KeyDown(k); });
    g.mouseDown.on([this](int, int, float x, float y) { fgCurrentExceptions_MouseDown(x, y); });
    g.selChange.on([this] { fgCurrentExceptions_SelChange(); });
    g.validateEdit.on([this](int r, int, bool&) { markRow(r); });
    g.afterEdit.on([this](int r, int c) { fgCurrentExceptions_AfterEdit(r, c); });
    // A pick from a cell's list commits it.
    g.comboCloseUp.on([](int, int c, bool& finish) { finish = c == colBrightness || c == colIntegration; });

    // Designed in twips on the 4995 x 9900 pane.
    std::vector<ui::LayoutNode> defaults = {
        L::place(lblBrdTopBrightness, 120, 240, 1500, 255), L::place(cboBrdTopBrightness, 1620, 210, 600, 315),
        L::place(lblBrdTopIntegration, 120, 600, 1500, 255), L::place(cboBrdTopIntegration, 1620, 570, 600, 315),
        L::place(lblBrdBotBrightness, 2340, 240, 1560, 255), L::place(cboBrdBotBrightness, 3960, 210, 600, 315),
        L::place(lblBrdBotIntegration, 2340, 600, 1560, 255), L::place(cboBrdBotIntegration, 3960, 570, 600, 315),
    };
    // Positions are relative to the frame. The lowest control ends at 6345 + 375 = 6720, inside
    // the frame's height of 6900; the frame itself ends at 2040 + 6900 = 8940, above the buttons
    // at 9180.
    std::vector<ui::LayoutNode> exceptions = {
        L::place(lblSideFilter, 120, 240, 2400, 255),
        L::place(optFilterTop, 120, 540, 1400, 255), L::place(optFilterBottom, 1620, 540, 1500, 255),
        L::place(optFilterBoth, 3240, 540, 1400, 255),
        L::place(lblDfltBrightness, 120, 900, 1200, 255), L::place(cboDfltBrightness, 1320, 870, 700, 315),
        L::place(lblDfltIntegration, 2340, 900, 1300, 255), L::place(cboDfltIntegration, 3660, 870, 700, 315),
        L::place(lblDevice, 120, 1290, 1000, 255), L::place(cboDevice, 1140, 1260, 2340, 315),
        L::place(cmdAddException, 3600, 1230, 1080, 375),
        L::place(chkFilterDevice, 120, 1680, 4560, 255),
        L::place(lblCurExceptions, 120, 2010, 2400, 255),
        L::place(fgCurrentExceptions, 120, 2280, 4560, 2700),
        L::place(lblPinList, 120, 5070, 1200, 255),
        L::place(txtAddPin, 120, 5340, 2000, 315),
        L::place(lstPins, 120, 5700, 2000, 1020),
        L::place(cmdDeletePins, 2280, 5340, 1600, 375),
        L::place(cmdRemove, 2280, 6345, 1600, 375),
    };
    std::vector<ui::LayoutNode> items = {
        L::place(lblEditCameraFile, 0, 0, 4995, 290).fixedHeight(290),
        L::place(optEnableModifyBoard, 120, 390, 3000, 255),
        framed(fraDefaultCamera, std::move(defaults), 60, 660, 4875, 1020),
        L::place(optEnableModifyExceptions, 120, 1770, 3000, 255),
        framed(fraExceptions, std::move(exceptions), 60, 2040, 4875, 6900),
        L::place(cmdFinish, 480, 9180, 1400, 400),
        L::place(cmdCancel, 3115, 9180, 1400, 400),
        L::place(lstSort, 0, 0, 100, 100),
    };
    arrange(dockedWindow(), L::canvas(std::move(items)).scaleWithPane());
}

// Puts the form into a known empty state. It loads no board data, so the presets below must not
// run the side filter, which is what designing_ prevents.
void frmBoardOptEditCameraFile::Form_Load() {
    // The design's choices, set once the option groups are known (the frames hold the side filter).
    designing_ = true;
    optEnableModifyExceptions.setValue(true);
    optFilterTop.setValue(true);
    designing_ = false;
    blnExceptionsChanged = false;
    blnPinsByName = false;
    strLastDevice.clear();
    strViewSide.clear();
    strTypeAhead.clear();
    intSortOrder = 0;
    // Guards left raised would silently block later events, so all of them start lowered.
    blnSuppressRowChange = blnModeClickGuard = blnValidating = blnPickBusy = false;
    intBrdTopBrightness = intBrdTopIntegration = intBrdBotBrightness = intBrdBotIntegration = 0;
    dictDevices.clear();
    ineligible_.clear();
    loaded_.clear();
    // With hidden_ empty, setUpCameraForm knows there is nothing to show again from an earlier
    // board.
    hidden_.clear();
    hiddenGeometry_ = 0;
    colHighlights.reset();
}

// Loads the settings when the form becomes the active one. Getting the focus back while it already
// is active skips the load, so unsaved grid edits survive. The form is disabled during the work to
// keep clicks out of a half-filled grid.
void frmBoardOptEditCameraFile::Form_GotFocus() {
    stepLog(std::string("Start Camera Settinigs Form Load") + kCrLf + kCrLf);
    ui::services().setMousePointer(ui::MousePointer::Hourglass);
    setEnabled(false);
    try {
        // The active form's name is upper-cased before comparing, so the literal has to stay in
        // capitals. Without the application object the settings are loaded as well.
        if (!g_clsPlexora || compat::upperCase(g_clsPlexora->strActiveForm) != "FRMBOARDOPTEDITCAMERAFILE") {
            blnExceptionsChanged = false;
            loadCameraSettings();
        }
        activate();
        ViewStateCalls::applyFormView(kName, "BR", "T", true);
    } catch (const std::exception& e) {
        // The form and pointer are restored before the message appears, not just at the end, so
        // the user does not face an hourglass while reading it.
        setEnabled(true);
        ui::services().setMousePointer(ui::MousePointer::Default);
        message("The camera settings could not be loaded: " + std::string(e.what()), ui::MsgButtons::Ok,
                ui::MsgIcon::Critical);
    }
    ui::services().setMousePointer(ui::MousePointer::Default);
    setEnabled(true);
    stepLog(std::string("End Camera Settinigs Form Load") + kCrLf + kCrLf);
}

// ---- shared helpers

clsBoard& frmBoardOptEditCameraFile::board() const {
    // Looks the board up by strCurrentBoard on each call instead of caching it, so callers follow
    // a change of the current board. The model keeps ownership.
    clsProject& p = objectRef(gProject, "gProject");
    return objectRef(objectRef(p.colBoards(), "colBoards").Item(p.strCurrentBoard), "clsBoard");
}

// Returns null for an empty or unknown reference name or a board without components. The pointer
// does not keep the component alive, so it should not be stored.
clsComponent* frmBoardOptEditCameraFile::component(const std::string& refDes) const {
    const auto& comps = board().colComponents();
    if (!comps || refDes.empty() || !comps->Exists(refDes)) return nullptr;
    return comps->Item(refDes).get();
}

// Gives one capital letter, for example "B" for "Bottom", and an empty string when the device is
// unknown or has no surface.
std::string frmBoardOptEditCameraFile::sideOf(const std::string& refDes) const {
    const clsComponent* c = component(refDes);
    if (!c || c->strSurface.empty()) return {};
    return compat::upperCase(c->strSurface.substr(0, 1));
}

// "TB" stands for both sides and is also the answer while no side option is set.
std::string frmBoardOptEditCameraFile::filterSide() const {
    if (optFilterTop.value()) return "T";
    if (optFilterBottom.value()) return "B";
    return "TB";
}

// Anything below 1, the header included, becomes "no current row". Otherwise the current column is
// kept, or column 0 is used if there was none.
void frmBoardOptEditCameraFile::setCurrentRow(int row) {
    if (row < 1) {
        fgCurrentExceptions.setRow(-1);
        return;
    }
    fgCurrentExceptions.setRowCol(row, fgCurrentExceptions.col() < 0 ? 0 : fgCurrentExceptions.col());
}

// Leaves blnSuppressRowChange to the caller; removeOtherDeviceRows raises it once around its whole
// loop.
void frmBoardOptEditCameraFile::removeRow(int row) {
    fgCurrentExceptions.removeItem(row);
    applyShortList();
}

// The flag is set for 19 visible rows and cleared for 20. It depends on visibility rather than on
// the total, so it must be refreshed after rows are hidden, shown or removed.
void frmBoardOptEditCameraFile::applyShortList() {
    fgCurrentExceptions.setDisplayFlag("shortList", countVisibleRows() < 20);
}

// Appends one exception row. The tab-separated texts must follow the column order of the header in
// setUpCameraForm; a field added in one place has to be added in the other. The flag is written
// twice, as "needs validation" and as "changed since load".
void frmBoardOptEditCameraFile::addRow(const std::string& refDes, bool allPins, const std::string& pins,
                                       int32_t brightness, int32_t integration, const std::string& side,
                                       const std::string& flag, bool singlePin, PinMap map) {
    ui::Grid& g = fgCurrentExceptions;
    const std::string tab = "\t";
    // With U1, pins 1 and 2, brightness 3, integration 2, side T and flag "0", the fields are U1,
    // 0, "1,2", 3, 2, T, key, 0, 0, empty, 0. The empty field is the pin map's column.
    g.addItem(refDes + tab + (allPins ? "1" : "0") + tab + pins + tab + std::to_string(brightness) + tab +
              std::to_string(integration) + tab + side + tab + makeExceptionKey(refDes, brightness, integration) +
              tab + flag + tab + flag + tab + tab + (singlePin ? "1" : "0"));
    const int r = g.rows() - 1;
    // The map of pin numbers to names is not text, so it is attached as cell data once the row
    // exists. This relies on the new row being the last one.
    g.setCellData(r, colPinMap, std::move(map));
}

// Returns the first row flagged "1", or -1. Callers treat it as the one row being edited, so
// another flagged row further down would not be seen here.
int frmBoardOptEditCameraFile::pendingRow() const {
    for (int r = 1; r < fgCurrentExceptions.rows(); ++r)
        if (cell(r, colNeedsValidation) == "1") return r;
    return -1;
}

// Emptied at once: removing the items one by one raises nothing either.
void frmBoardOptEditCameraFile::clearSortList() { lstSort.clear(); }

void frmBoardOptEditCameraFile::clearDeviceList() { cboDevice.clear(); }

// An empty list gives no entries, but empty fields inside a list are kept: "1,,3" gives "1", ""
// and "3", and "1," gives "1" and "".
std::vector<std::string> frmBoardOptEditCameraFile::splitList(const std::string& list, char delimiter) {
    std::vector<std::string> out;
    if (list.empty()) return out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = list.find(delimiter, start);
        out.push_back(list.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    return out;
}

void frmBoardOptEditCameraFile::message(const std::string& text, ui::MsgButtons buttons, ui::MsgIcon icon,
                                        const std::string& title) {
    mdlMain::showMessageBox(text, buttons, icon, title);
}

// Anything but a Yes counts as no.
bool frmBoardOptEditCameraFile::ask(const std::string& text, ui::MsgIcon icon) {
    return mdlMain::showMessageBox(text, ui::MsgButtons::YesNo, icon) == ui::MsgResult::Yes;
}

// ---- keys and look-ups

std::string frmBoardOptEditCameraFile::makeExceptionKey(const std::string& refDes, int32_t brightness,
                                                        int32_t integration) {
    // The separator character keeps the three parts apart, and upper-casing makes keys equal
    // whatever the case of the reference name. The key holds the settings, so it identifies a row
    // only as long as its brightness and integration stay the same.
    const std::string sep(1, '\x7f');
    return compat::upperCase(refDes + sep + std::to_string(brightness) + sep + std::to_string(integration));
}

// Finds a row by key, passing over excludeRow. Because the search starts at row 1, an excludeRow
// of 0 excludes nothing.
bool frmBoardOptEditCameraFile::findExceptionRowByKey(const std::string& key, int excludeRow, int& row) const {
    const ui::Grid& g = fgCurrentExceptions;
    int hit = g.findRow(key, 1, colKey, false, true);
    while (hit > 0 && hit == excludeRow && hit + 1 < g.rows()) hit = g.findRow(key, hit + 1, colKey, false, true);
    // If the excluded row is the last one, the loop stops while still on it; this test turns that
    // case into "not found", with row set to -1.
    row = hit > 0 && hit != excludeRow ? hit : -1;
    return row > 0;
}

// Finds the first row of a device other than one to be spared. A key that matches a row takes
// precedence over excludeRow, which lets callers spare a row whose number keeps changing; with no
// match, excludeRow still applies.
bool frmBoardOptEditCameraFile::findDeviceExceptionRow(const std::string& refDes, int excludeRow, int& row,
                                                       const std::string& key) const {
    int excluded = excludeRow;
    if (!key.empty()) {
        int keyRow = -1;
        if (findExceptionRowByKey(key, 0, keyRow)) excluded = keyRow;
    }
    for (int r = 1; r < fgCurrentExceptions.rows(); ++r)
        if (r != excluded && cell(r, colRefDes) == refDes) {
            row = r;
            return true;
        }
    row = -1;
    return false;
}

// Looks for a row with the same device and settings, compared as numbers rather than text. The
// side counts by its first letter only; "ANY" or an empty side matches every surface.
bool frmBoardOptEditCameraFile::findMatchingExceptionRow(const std::string& refDes, int32_t brightness,
                                                         int32_t integration, const std::string& side,
                                                         int excludeRow, int& row) const {
    const std::string wanted = side == "ANY" ? std::string() : compat::upperCase(side.substr(0, 1));
    for (int r = 1; r < fgCurrentExceptions.rows(); ++r) {
        if (r == excludeRow || cell(r, colRefDes) != refDes) continue;
        if (std::atoi(cell(r, colBrightness).c_str()) != brightness) continue;
        if (std::atoi(cell(r, colIntegration).c_str()) != integration) continue;
        if (!wanted.empty() && cell(r, colSurface).substr(0, 1) != wanted) continue;
        row = r;
        return true;
    }
    row = -1;
    return false;
}

// ---- loading

void frmBoardOptEditCameraFile::loadCameraSettings() {
    clearDeviceList();
    // The order matters. The set-up empties the grid and resets dictDevices, the fill appends to
    // both, and the side filter then builds the device combo from dictDevices. Loaded rows carry
    // the flag "0", so that click finds no pending row to validate.
    setUpCameraForm();
    fillExceptionGrid();
    // The click runs the side filter "T".
    optFilterTop.setValue(true);
}

void frmBoardOptEditCameraFile::setUpCameraForm() {
    applyEditMode();
    clsProject& p = objectRef(gProject, "gProject");
    clsBoard& b = board();
    // Entities hidden for the earlier board are shown again first, because the next lines
    // overwrite both the list and the board number it belongs to.
    if (!hidden_.empty()) ocxShowHiddenEntities(hiddenGeometry_, hidden_);
    // The board's key is numeric text, such as "12" for 12; text that does not start with a number
    // would give 0.
    hiddenGeometry_ = static_cast<int16_t>(std::atoi(p.strCurrentBoard.c_str()));
    hidden_ = ocxOverrideBoardColor(hiddenGeometry_);
    blnPinsByName = p.blnWorkByPinName;
    mdlKeyedStrings::colCreateCollection(colHighlights);
    mdlKeyedStrings::colAddOverrideCollectionItem(colHighlights, compat::Variant(std::string("Add Pins")),
                                                  "COMPONENT_NAME");
    // The placeholder must be the first entry: applySideFilter adds it unconditionally and starts
    // its side test at index 1.
    dictDevices.assign(1, Device{kNoDevice, false, ""});

    // Board defaults out of range are shown as the nearest valid value and named once.
    std::string outOfRange;
    // Collects a line for each changed value: a top brightness of 9 is returned as 7 and noted as
    // "top brightness 9 shown as 7".
    const auto ranged = [&](int32_t v, int32_t lo, int32_t hi, const char* what) {
        const int32_t c = clamp(v, lo, hi);
        if (c != v)
            outOfRange += std::string(kCrLf) + "Board " + b.strName + ": " + what + " " + std::to_string(v) +
                          " shown as " + std::to_string(c);
        return static_cast<int16_t>(c);
    };
    intBrdTopBrightness = ranged(b.intTopContrast, 0, 7, "top brightness");
    intBrdBotBrightness = ranged(b.intBottomContrast, 0, 7, "bottom brightness");
    intBrdTopIntegration = ranged(b.intTopIntegrations, 1, 4, "top integration");
    intBrdBotIntegration = ranged(b.intBottomIntegrations, 1, 4, "bottom integration");

    std::string brightnessList, integrationList;
    for (ui::Combo* c : {&cboDfltBrightness, &cboBrdBotBrightness, &cboBrdTopBrightness}) c->clear();
    for (int v = 0; v <= 7; ++v) {
        for (ui::Combo* c : {&cboDfltBrightness, &cboBrdBotBrightness, &cboBrdTopBrightness})
            c->addItem(std::to_string(v));
        mdlFormatData::appendDelimited(brightnessList, std::to_string(v), "|");
    }
    // Derives the preset from the gap between the two sides: 5 and 2 give (3 + 7) % 7 = 3, while 7
    // and 0 give 14 % 7 = 0. The result lies in 0 to 6 and so is always an entry of the list.
    cboDfltBrightness.setText(std::to_string((std::abs(intBrdTopBrightness - intBrdBotBrightness) + 7) % 7));
    cboBrdTopBrightness.setText(std::to_string(intBrdTopBrightness));
    cboBrdBotBrightness.setText(std::to_string(intBrdBotBrightness));
    for (ui::Combo* c : {&cboDfltIntegration, &cboBrdBotIntegration, &cboBrdTopIntegration}) c->clear();
    for (int v = 1; v <= 4; ++v) {
        for (ui::Combo* c : {&cboDfltIntegration, &cboBrdBotIntegration, &cboBrdTopIntegration})
            c->addItem(std::to_string(v));
        mdlFormatData::appendDelimited(integrationList, std::to_string(v), "|");
    }
    // Gaps of 0, 1, 2 and 3 give 2, 3, 1 and 2; for example, 4 and 1 give (3 + 4) % 3 + 1 = 2. The
    // final + 1 keeps the result within the list, which starts at 1.
    cboDfltIntegration.setText(
        std::to_string(((std::abs(intBrdTopIntegration - intBrdBotIntegration) + 4) % 3) + 1));
    cboBrdTopIntegration.setText(std::to_string(intBrdTopIntegration));
    cboBrdBotIntegration.setText(std::to_string(intBrdBotIntegration));

    ui::Grid& g = fgCurrentExceptions;
    // The current row is dropped before the grid shrinks to its header, so it does not point at a
    // row that is gone.
    g.setRow(-1);
    g.setRows(1);
    g.setCols(colCount);
    g.setFixedRows(1);
    g.setFixedCols(0);
    // Eleven titles in the same order as the fields written by addRow.
    g.setHeaderTexts(
        "Ref Des\tAll Pins\tPins\tBrightness\tIntegration\tRefDes Surface\tException Key\tRow Needs Validation\t"
        "Changed Since Load\tPin Num/Name Mapping Dictionary\tAll Pins As One");
    g.setColDataType(colAllPins, ui::ColType::Boolean);
    g.setColDataType(colBrightness, ui::ColType::Number);
    g.setColDataType(colIntegration, ui::ColType::Number);
    g.setColComboList(colBrightness, brightnessList);
    g.setColComboList(colIntegration, integrationList);
    // These columns hold row state for the code: the surface for the side filter, the key for
    // look-ups, the flags for validation. The pins are shown in the list below the grid instead.
    for (int c : {colPins, colSurface, colKey, colNeedsValidation, colChanged, colPinMap, colAllPinsAsOne})
        g.setColHidden(c, true);
    resetExceptionColumnWidths();
    // The grid does not open cells by itself; editCurrentCell decides which cell may be edited and
    // calls editCell.
    g.setEditable(ui::Editable::None);
    // Assigned, not appended, so notes from an earlier load vanish. fillExceptionGrid adds the
    // device notes and shows everything in one message.
    loadReport_ = outOfRange;
}

// Turns the current board's components into grid rows and device entries. A device with one
// setting for all pins gets a single row, a device with pin settings gets one row per distinct
// pair of brightness and integration, and a device on the board camera gets none. The grid must
// already be emptied by setUpCameraForm.
void frmBoardOptEditCameraFile::fillExceptionGrid() {
    clsProject& p = objectRef(gProject, "gProject");
    clsBoard& b = board();
    const auto& packages = objectRef(p.colPackages(), "colPackages");
    clearSortList();
    // Each fill records the devices afresh, so a reload lists none twice.
    ineligible_.clear();
    loaded_.clear();
    std::vector<Device> eligible;
    const auto& comps = b.colComponents();
    if (comps) {
        for (const auto& cp : *comps) {
            // Runs one piece of the load on its own. Outside debug mode an exception costs just
            // that piece, such as one pin, and the rest is still loaded; in debug mode it travels
            // up to the handler in Form_GotFocus.
            const auto step = [&](auto&& fn) {
                if (mdlMain::g_blnDebug) {
                    fn();
                    return;
                }
                try {
                    fn();
                } catch (const std::exception&) {
                }
            };
            clsComponent& c = *cp;
            // Components without a known package are left out entirely, from loaded_ and
            // ineligible_ as well as from the grid.
            if (c.strPackageName.empty() || !packages.Exists(c.strPackageName)) continue;
            // Recorded before the eligibility test, so loaded_ also contains the ineligible
            // devices.
            loaded_.push_back(cp);
            bool singlePin = false;
            step([&] { singlePin = packages.Item(c.strPackageName)->blnSinglePin; });
            if (!eligibleDevice(c)) {
                // Recorded; reset in the model at Finish only, so Cancel keeps it.
                ineligible_.push_back(cp);
                continue;
            }
            const std::string side = c.strSurface.empty() ? "" : compat::upperCase(c.strSurface.substr(0, 1));
            // Listed even if no row follows, since a device on the board camera can still be
            // picked for a new exception.
            eligible.push_back(Device{c.strReferenceName, singlePin, side});
            // The texts passed as what begin with a space or a comma because they are joined
            // directly to the device name.
            const auto ranged = [&](int32_t v, int32_t lo, int32_t hi, const std::string& what) {
                const int32_t cl = clamp(v, lo, hi);
                if (cl != v)
                    loadReport_ += std::string(kCrLf) + "Board " + b.strName + ", device " + c.strReferenceName +
                                   what + ": " + std::to_string(v) + " shown as " + std::to_string(cl);
                return cl;
            };
            if (c.blnThisCameraForAllPins && !c.blnUseBoardCamera) {
                step([&] {
                    const int32_t br = ranged(c.intContrast, 0, 7, " brightness");
                    const int32_t in = ranged(c.intIntegrations, 1, 4, " integration");
                    addRow(c.strReferenceName, true, "ALL", br, in, side, "0", singlePin, {});
                });
            } else if (!c.blnUseBoardCamera && c.colSubtypePins()) {
                // This device's rows by setting: the rows of the grid so far belong to earlier devices.
                std::map<std::pair<int32_t, int32_t>, int> deviceRows;
                for (const auto& pin : *c.colSubtypePins()) {
                    // Pins with a brightness below 0 or an integration below 1 get no row, so the
                    // clamping further down only ever lowers values that are too high.
                    if (pin->intContrast < 0 || pin->intIntegrations < 1) continue;
                    step([&] {
                        const std::string text = blnPinsByName ? pin->strName : std::to_string(pin->lngNumber);
                        // Pins are grouped by the clamped values: brightness 9 and 7 with
                        // integration 2 both land in the row for 7 and 2. The calls to ranged
                        // below serve only to add the note, their result being the same as here.
                        const int32_t br = clamp(pin->intContrast, 0, 7), in = clamp(pin->intIntegrations, 1, 4);
                        if (br != pin->intContrast)
                            ranged(pin->intContrast, 0, 7, ", pin " + pin->strName + " brightness");
                        if (in != pin->intIntegrations)
                            ranged(pin->intIntegrations, 1, 4, ", pin " + pin->strName + " integration");
                        const auto found = deviceRows.find({br, in});
                        if (found != deviceRows.end()) {
                            // The stored row number stays valid because the fill only appends rows
                            // and never sorts or removes any.
                            const int row = found->second;
                            std::string pins = normalizeList(cell(row, colPins), ",");
                            mdlFormatData::appendDelimited(pins, text, ",");
                            setCell(row, colPins, pins);
                            // The grid hands out its cell data as const, so the cast allows the
                            // map to be extended in place instead of copied back. A cell without a
                            // PinMap yields null and is skipped.
                            auto* map = std::any_cast<PinMap>(
                                const_cast<std::any*>(&fgCurrentExceptions.cellData(row, colPinMap)));
                            const std::string number = std::to_string(pin->lngNumber);
                            // emplace does not overwrite, so the first pin keeps a number that
                            // occurs twice and the later one is reported.
                            if (map && !map->emplace(number, pin->strName).second)
                                loadReport_ += std::string(kCrLf) + "Board " + b.strName + ", device " +
                                               c.strReferenceName + ", pin " + pin->strName + ": pin number " +
                                               number + " is held by another pin";
                        } else {
                            addRow(c.strReferenceName, false, text, br, in, side, "0", singlePin,
                                   PinMap{{std::to_string(pin->lngNumber), pin->strName}});
                            deviceRows.emplace(std::make_pair(br, in), fgCurrentExceptions.rows() - 1);
                        }
                    });
                }
            }
        }
    }
    // The device list in the sorted list's order: caseless, stable, "10" before "2".
    std::vector<std::pair<std::string, std::size_t>> keyed;
    keyed.reserve(eligible.size());
    // Each key is paired with its index, so the sort moves small entries and devices with equal
    // keys keep their order on the board.
    for (std::size_t i = 0; i < eligible.size(); ++i) keyed.emplace_back(ui::caselessKey(eligible[i].refDes), i);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Starting with the placeholder prevents a second entry of that name. Of devices with
    // identical reference names the first in sorted order is kept.
    std::set<std::string> known{kNoDevice};
    for (const auto& [key, i] : keyed)
        if (known.insert(eligible[i].refDes).second) dictDevices.push_back(eligible[i]);
    clearSortList();
    // One message covers the board and all its devices; the report is then cleared so that it is
    // not shown again.
    if (!loadReport_.empty()) {
        message("Some camera settings are out of range or inconsistent; they are shown as follows and stored so "
                "at Finish:" + loadReport_,
                ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
        loadReport_.clear();
    }
}

// An unknown device counts as not eligible.
bool frmBoardOptEditCameraFile::isCameraEligibleDevice(const std::string& refDes) {
    const clsComponent* c = component(refDes);
    return c && eligibleDevice(*c);
}

// The first pin whose family is not "NO TEST" decides: "NO LOAD" rules the device out, any other
// family accepts it. So "NO TEST" followed by an ordinary family gives true, while "NO TEST"
// followed by "NO LOAD" gives false whatever comes after. A device with no pins, with "NO TEST"
// pins only, or whose pins raise an exception is not eligible.
bool frmBoardOptEditCameraFile::eligibleDevice(const clsComponent& component) {
    const clsComponent* c = &component;
    try {
        if (c->colSubtypePins())
            for (const auto& pin : *c->colSubtypePins()) {
                const std::string family = compat::upperCase(pin->strFamily);
                if (family == "NO TEST") continue;
                if (family == "NO LOAD") break;
                return true;
            }
        return false;
    } catch (const std::exception&) {
        return false;
    }
}
