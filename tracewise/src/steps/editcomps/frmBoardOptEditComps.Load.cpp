// The form, its loading into the edit grid, the change-kind record and the shared routines.
#include "steps/editcomps/frmBoardOptEditComps.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <string_view>
#include <vector>

#include "app/FileUtilk7r.h"
#include "app/clsPlexora.h"
#include "app/mdlMainEnvironment.h"
#include "app/mdlMainSort.h"
#include "app/mdlTimeReport.h"
#include "compat/KeyedHash.h"
#include "compat/LocaleSymbols.h"
#include "compat/Numbers.h"
#include "compat/Text.h"
#include "model/clsBoard.h"
#include "model/clsBoardThicknessPoints.h"
#include "model/clsComponent.h"
#include "model/clsPanel.h"
#include "model/clsProject.h"
#include "model/colAlignmentGroups.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colPanels.h"
#include "model/colSubtypePins.h"
#include "model/mdlModelRefs.h"
#include "app/ShellForms.h"
#include "shell/main/ViewStateCalls.h"
#include "app/frmPlexoraProgressBar.h"
#include "shell/main/mdiPlexora.h"
#include "steps/optionmenus/frmBoardOptControl.h"
#include "ui/Layout.h"
#include "ui/UiServices.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

namespace L = ui::layout;
using mdlModel::objectRef;

namespace {

constexpr const char* kCrLf = "\r\n";

// The distinct names of a listing by their index, in one open-addressed array
// (no allocation per name: the grid's load walks thousands), placed by the
// keyed hash since the names come from the CAD file.
class NameSlots {
public:
    static constexpr int32_t kEmpty = -1;
    // Room for at least twice the names, rounded up to a power of two: 100 names give 256 slots,
    // and 3 give the minimum of 16. The power of two lets find() use a mask, and the spare slots
    // guarantee that its probing meets an empty one. The table does not grow, so no more than
    // `count` distinct names may go in.
    explicit NameSlots(size_t count) : slots_(std::bit_ceil(std::max<size_t>(2 * count, 16)), kEmpty) {}
    // The slot holding the index of `name` in `names`, or the empty slot where it goes.
    int32_t& find(std::string_view name, const std::vector<std::string>& names) {
        const size_t mask = slots_.size() - 1;
        // Linear probing with wrap-around. The empty test stands first because kEmpty is no valid
        // index into `names`. The slot is returned by reference, so a caller adds a name by
        // writing its index there.
        for (size_t i = compat::keyedHash(name) & mask;; i = (i + 1) & mask)
            if (slots_[i] == kEmpty || names[static_cast<size_t>(slots_[i])] == name) return slots_[i];
    }

private:
    std::vector<int32_t> slots_;
};

void log(const std::string& text) {
    std::string path = frmBoardOptEditComps::kLogName;
    mdlTimeReport::writeTimeReport(path, text, false);
}

}  // namespace

void frmBoardOptEditComps::registerStep() {
    ShellForms::registerForm(kName, [] { return std::make_unique<frmBoardOptEditComps>(); });
}

frmBoardOptEditComps::frmBoardOptEditComps()
    : OptionProcessForm({kName, kSidePanel, "cmdEditComps", frmBoardOptControl::kName, kLogName, {}}) {
    styleTitle(lblEditComps);
    cmdRenameComp.setEnabled(false);
    // Rows are found by their index and new ones are appended, so the order set by initGridData is
    // not left to clicks on the header.
    fgComps.setUserSort(false);
    fgComps.selChange.on([this] { fgComps_SelChange(); });
    txtFindComp.change.on([this] { txtFindComp_Change(); });
    chkSurfMap.click.on([this] { ocxFormatDisplay(); });
    cmdDelete.click.on([this] { deleteSelectedComponents(true); });
    cmdRenameComp.click.on([this] { renameSelectedComponent(); });
    cmdCreate.click.on([this] { createComponent(); });
    // The button passes false, whereas createComponent passes true for the component it has just
    // added.
    cmdMove.click.on([this] { moveSelectedComponents(false); });

    // Designed in twips on the 4995 x 9900 pane.
    std::vector<ui::LayoutNode> inner = {
        L::place(lblFind, 120, 270, 500, 255),
        L::place(txtFindComp, 660, 240, 1700, 315),
        L::place(chkSurfMap, 2520, 270, 2200, 255),
        L::place(fgComps, 120, 660, 4560, 6960),
        L::place(cmdCreate, 120, 7740, 2220, 400),
        L::place(cmdMove, 2460, 7740, 2220, 400),
        L::place(cmdRenameComp, 120, 8250, 2220, 400),
        L::place(cmdDelete, 2460, 8250, 2220, 400),
    };
    fraEditComps.move(60, 360, 4875, 8760);
    ui::LayoutNode frame = L::frame(fraEditComps, L::canvas(std::move(inner)).scaleWithPane());
    // Repeats the box given to fraEditComps.move above; the two must be changed together.
    frame.left = 60;
    frame.top = 360;
    frame.width = 4875;
    frame.height = 8760;
    std::vector<ui::LayoutNode> items = {
        L::place(lblEditComps, 0, 0, 4995, 290).fixedHeight(290),
        std::move(frame),
        L::place(cmdFinish, 480, 9240, 1400, 400),
        L::place(cmdCancel, 3115, 9240, 1400, 400),
    };
    arrange(dockedWindow(), L::canvas(std::move(items)).scaleWithPane());
}

// ---- life cycle

void frmBoardOptEditComps::Form_Load() {
    // Loading the form reads no board data. This mark makes the next activateForm() do it, once
    // the form gets the focus.
    needsLoad_ = true;
    busyLevel_ = 0;
    intEditState = 0;
    intDeletedCount = 0;
    intGridUpdateDepth = 0;
    blnInCallback = false;
    chkSurfMap.setValue(0);
    txtFindComp.setText("");
}

// Runs at each focus event. The log pair appears every time, but activateForm() reloads the board
// data only when needsLoad_ is set.
void frmBoardOptEditComps::Form_GotFocus() {
    const std::string name = gProject ? gProject->strName : std::string();
    log("##### Start Edit Comps Form Load (" + name + ") #####" + kCrLf);
    activateForm();
    log(std::string("End Edit Comps Form Load") + kCrLf);
}

void frmBoardOptEditComps::Form_Unload(int& /*cancel*/) {
    // Takes the form's layers and colours off the viewer before the board references are let go.
    clearGraphicDisplay();
    needsLoad_ = true;
    objEditBoard.reset();
    colEditAlignmentGroups.reset();
    colEditThicknessGroups.reset();
    fgComps.setRows(1);
}

void frmBoardOptEditComps::Form_DblClick() {
    if (ui::services().keyState(ui::Key::Control)) gridSetAutoSearch(2, 2);
}

// Has two paths: a full load when needsLoad_ is set, and a plain activate() otherwise. The
// activating_ guard goes up before show() and pumpEvents(), since either can bring a focus event
// that calls this method again.
void frmBoardOptEditComps::activateForm() {
    // Showing the form may hand it the focus again.
    if (activating_) return;
    activating_ = true;
    setBusy(true);
    if (!visible()) show();
    ui::pumpEvents();
    // Reloads on the first activation after each load of the form, not on later focus events.
    if (intEditState != -1 && needsLoad_) {
        fgComps.setRows(fgComps.rows() > 0 ? 1 : 0);
        // The value -1 marks the load in progress. createComponent and deleteSelectedComponents
        // want 0 and so do nothing meanwhile.
        intEditState = -1;
        try {
            initForm();
        } catch (const std::exception& e) {
            // A failed load must undo what was set above: the edit state, the busy level and the
            // guard, or the form would stay locked. needsLoad_ stays true, so the next activation
            // tries the load again.
            intEditState = 0;
            setBusy(false);
            std::string logName = "TracewiseErr.log", message = "Error in frmBoardOptEditComps:initGridData";
            activating_ = false;
            FileUtilk7r::logError(logName, message, false, e.what(), "0", kName, true, true);
            return;
        }
        // Cleared only after initForm() has come through without an exception.
        needsLoad_ = false;
        activate();
        ViewStateCalls::applyFormView(kName, "BR", "TB", true);
        // The view state hides layers it does not list: the zone layers are shown again.
        formatZoneLayers(true, true);
        intEditState = 0;
    } else {
        activate();
    }
    setBusy(false);
    activating_ = false;
}

// The order matters: initGridData dereferences objEditBoard, which initBoardReferences sets, and
// adds rows to the columns that gridInitColumns lays out. Viewer drawing and grid redraw are off
// during the work so that intermediate states are not painted.
void frmBoardOptEditComps::initForm() {
    vxeditor::VxControl& vx = vxeditor::instance();
    vx.setDrawing(false);
    fgComps.setRedraw(false);
    initBoardReferences();
    gridInitColumns();
    setGraphicView();
    initGridData(true, false);
    fgComps.setRedraw(true);
    updateButtons();
    vx.setDrawing(true);
}

void frmBoardOptEditComps::initBoardReferences() {
    intGridUpdateDepth = 0;
    blnInCallback = false;
    intDeletedCount = 0;
    clsProject& p = objectRef(gProject, "gProject");
    objEditBoard = objectRef(p.colBoards(), "colBoards").Item(p.strCurrentBoard);
    clsBoard& b = objectRef(objEditBoard, "clsBoard");
    // Stays null for a board without thickness points.
    colEditThicknessGroups = b.clsBoardThicknessPoints() ? b.clsBoardThicknessPoints()->colBoardThicknessGroups()
                                                         : nullptr;
    blnPanelAlignment = false;
    // The board's own alignment groups are the default. The current panel's groups replace them
    // only if there are exactly three, and blnPanelAlignment records which set is in use.
    colEditAlignmentGroups = b.colAlignmentGroups();
    // Panels are keyed by their geometry number as text, so number 12 is looked up as "12".
    const std::string panelKey = std::to_string(p.intCurrentPanelGeometryNumber);
    if (p.colPanels() && p.colPanels()->Exists(panelKey)) {
        const auto& panel = p.colPanels()->Item(panelKey);
        if (panel && panel->colAlignmentGroups() && panel->colAlignmentGroups()->Count() == 3) {
            colEditAlignmentGroups = panel->colAlignmentGroups();
            blnPanelAlignment = true;
        }
    }
}

void frmBoardOptEditComps::gridInitColumns() {
    ui::Grid& g = fgComps;
    // The fixed row is given up before the grid is emptied, and set again once the header line
    // exists to be fixed.
    g.setFixedRows(0);
    g.setFixedCols(0);
    g.setRows(0);
    g.setCols(colCount);
    // The titles follow the order of the column constants, and addComponentRow writes its cells in
    // the same order. A new column has to be entered in all three places.
    g.addItem("Ref Des\tLand Pattern\tPackage\tSelected\tComp Modified\tDetailed Modified Flag\tCur XLoc\tCur "
              "YLoc\tCur Surface\tCur Rotation\tOriginal Name\tComp Object");
    g.setFixedRows(1);
    g.setFixedCols(0);
    gridSetAutoSearch(0, 2);
    g.setSelectionMode(ui::SelectionMode::ListBox);
    g.setEditable(ui::Editable::None);
    for (int c = 0; c < colCount; ++c) {
        // Columns behind the package hold working data: flags, current position, original name and
        // the component itself. They are read through the grid but not shown.
        g.setColHidden(c, c > colPackage);
        // "Selected" and "Comp Modified" stay text: "0" and "1" as written.
        g.setColDataType(c, ui::ColType::Text);
    }
}

void frmBoardOptEditComps::setGraphicView() {
    ViewStateCalls::applyFormView(kName, "BR", "TB", true);
    vxeditor::instance().clearInsertColours();
    formatZoneLayers(true, true);
}

// Fills the grid with the board's components in natural name order, one row per component,
// including those that share a name. objEditBoard must be set. The work has three steps: filter
// the components, group them by name, then sort the distinct names and write out their groups.
void frmBoardOptEditComps::initGridData(bool showProgress, bool continueProgress) {
    beginGridUpdate();
    if (mdlMain::g_blnDebug) log(std::string("\tBegin adding all  components into the grid.") + kCrLf);
    clsBoard& b = *objEditBoard;
    const auto& comps = b.colComponents();
    const int32_t count = comps ? comps->Count() : 0;
    bool shown = false;
    frmPlexoraProgressBar* progress = nullptr;
    if (showProgress) {
        progress = &frmPlexoraProgressBar::instance();
        progress->lblMessage.setCaption("Loading data...");
        progress->setCaption("Edit Components");
        ui::Progress& bar = progress->ProgressBar;
        float n = static_cast<float>(count);
        // Carries on a bar already in use and widens it only if too little is left. With a maximum
        // of 100, a value of 80 and 50 components, the room is 20, so the maximum becomes 130 and
        // leaves 50 steps.
        if (continueProgress) {
            const float room = std::trunc(bar.max() - bar.value());
            if (room < n) bar.setMax(bar.max() + n - room);
        } else {
            bar.setMin(0);
            bar.setValue(0);
            bar.setMax(n < 1 ? 1 : n);
        }
        if (!frmPlexoraProgressBar::isShown()) {
            progress->show(ui::Modeless, &mdiPlexora::instance());
            // Remembers that this call opened the window, so that a progress window opened
            // elsewhere is left standing at the end.
            shown = true;
        }
        ui::pumpEvents();
    }
    std::vector<std::shared_ptr<clsComponent>> listed;
    if (comps) {
        for (const auto& c : *comps) {
            if (progress) {
                ui::Progress& bar = progress->ProgressBar;
                bar.setValue(bar.max() > bar.value() ? bar.value() + 1 : bar.max());
            }
            // Components without subtype pins get no row. componentNameIsUnique relies on the
            // board's collection to see their names.
            if (c && c->colSubtypePins() && c->colSubtypePins()->Count() > 0) listed.push_back(c);
        }
    }
    // Sorted as the grid's rows: numbers inside names compare as numbers, case ignored.
    // Each distinct name's components as a chain of indices into `listed`, in listing order.
    std::vector<std::string> distinct;
    std::vector<std::pair<size_t, size_t>> chains;  // first, last
    // next[i] leads to the following component of the same name, and listed.size() ends a chain.
    // For R10, R2, R10 the chains are (0, 2) and (1, 1) with next[0] = 2; sorting puts R2 before
    // R10, so the rows come from the indices 1, 0, 2.
    std::vector<size_t> next(listed.size(), listed.size());
    NameSlots slots(listed.size());
    for (size_t i = 0; i < listed.size(); ++i) {
        const std::string& name = listed[i]->strReferenceName;
        int32_t& g = slots.find(name, distinct);
        if (g == NameSlots::kEmpty) {
            // The index is taken before both push calls, which keeps `distinct` and `chains`
            // parallel: one number addresses a name and its chain.
            g = static_cast<int32_t>(chains.size());
            distinct.push_back(name);
            chains.emplace_back(i, i);
        } else {
            // Links the new component behind the last one of its chain, which preserves the
            // listing order among equal names.
            next[chains[g].second] = i;
            chains[g].second = i;
        }
    }
    // A copy is sorted because the slots hold indices into `distinct`, whose order must therefore
    // stay as it is.
    std::vector<std::string> names = distinct;
    mdlMain::sortNatural(names);
    for (const std::string& name : names)
        for (size_t i = chains[slots.find(name, distinct)].first; i < listed.size(); i = next[i]) {
            const auto& c = listed[i];
            addComponentRow(c->strReferenceName, c->strLandPatternName, c->strPackageName, c->sglX, c->sglY,
                            c->strSurface, c->sglRotation, c, 0);
        }
    // Comes after the last row, since the widths are to fit the whole content.
    gridSortAndAutoSize();
    if (mdlMain::g_blnDebug)
        log("\tEnd adding all " + std::to_string(count) + " components into the grid." + std::string(kCrLf));
    if (shown) frmPlexoraProgressBar::instance().unload();
    endGridUpdate();
}

// Fits the widths of the shown columns and does not touch the row order, which initGridData has
// already settled.
void frmBoardOptEditComps::gridSortAndAutoSize() {
    // Each run of shown columns in one pass over the rows.
    for (int c = 0; c < colCount; ++c) {
        if (fgComps.colHidden(c)) continue;
        int last = c;
        while (last + 1 < colCount && !fgComps.colHidden(last + 1)) ++last;
        fgComps.autoSize(c, last);
        // Continues behind the run just sized: with columns 0 to 2 shown, one call covers them and
        // the loop goes on at 3.
        c = last;
    }
}

void frmBoardOptEditComps::clearGraphicDisplay() {
    formatZoneLayers(false, false);
    vxeditor::VxControl& vx = vxeditor::instance();
    vx.clearInsertColours();
    vx.clearPinColours();
}

void frmBoardOptEditComps::exitToOptionMenu() { returnToOpener(); }

// ---- rows

int frmBoardOptEditComps::addComponentRow(const std::string& refDes, const std::string& landPattern,
                                          const std::string& package, double x, double y, const std::string& surface,
                                          double rotation, std::shared_ptr<clsComponent> component, int32_t flag) {
    const std::string tab = "\t";
    // Reduced to one capital letter, so "Top" and "t" both become "T"; an empty surface stays
    // empty.
    const std::string side = compat::upperCase(surface.substr(0, 1));
    // One tab-separated line in header order, so the texts passed in must not contain tabs. The
    // name goes in twice, as the shown name and as the original one that later renames leave
    // alone. The last tab leaves the object cell empty for setCellData.
    fgComps.addItem(refDes + tab + landPattern + tab + package + tab + "0" + tab + (flag > 0 ? "1" : "0") + tab +
                    std::to_string(flag) + tab + numberText(x) + tab + numberText(y) + tab + side + tab +
                    numberText(rotation) + tab + refDes + tab);
    const int r = fgComps.rows() - 1;
    fgComps.setCellData(r, colCompObject, std::move(component));
    return r;
}

namespace {

// Gives a pointer into the grid's own cell, or null for the header, a row out of range, or a cell
// that holds something else. The pointer form of any_cast answers null on a type mismatch instead
// of throwing.
const std::shared_ptr<clsComponent>* rowSlot(const ui::Grid& g, int row) {
    if (row < 1 || row >= g.rows()) return nullptr;
    return std::any_cast<std::shared_ptr<clsComponent>>(&g.cellData(row, frmBoardOptEditComps::colCompObject));
}

}  // namespace

// Returns a share in the record, so it lives on even if the row goes away while the caller uses
// it.
std::shared_ptr<clsComponent> frmBoardOptEditComps::rowComponent(int row) const {
    const auto* p = rowSlot(fgComps, row);
    return p ? *p : nullptr;
}

// Spares the reference count. The bare pointer is good only while the row or another owner holds
// the record.
const clsComponent* frmBoardOptEditComps::rowRecord(int row) const {
    const auto* p = rowSlot(fgComps, row);
    return p ? p->get() : nullptr;
}

// Hidden rows are looked at too, so a pending deletion counts as a change.
bool frmBoardOptEditComps::anyRowModified() const {
    for (int r = 1; r < fgComps.rows(); ++r)
        if (isTrueValue(fgComps.text(r, colCompModified))) return true;
    return false;
}

int16_t frmBoardOptEditComps::boardGeometry() const {
    return objEditBoard ? static_cast<int16_t>(objEditBoard->intGeometrynumber) : 0;
}

// ---- shared routines

void frmBoardOptEditComps::setBusy(bool enter) {
    // Busy calls nest: after two entries and one exit the level is 1, and the form stays disabled
    // under the hourglass. Each entry therefore needs its exit on every path. A surplus exit stops
    // at 0 instead of going negative.
    if (enter)
        busyLevel_ = busyLevel_ <= 0 ? 1 : busyLevel_ + 1;
    else
        busyLevel_ = busyLevel_ > 0 ? busyLevel_ - 1 : 0;
    ui::services().setMousePointer(busyLevel_ > 0 ? ui::MousePointer::Hourglass : ui::MousePointer::Default);
    setEnabled(busyLevel_ == 0);
}

// Nests like the busy level: gridEventsEnabled() answers true again only after the outermost
// endGridUpdate().
void frmBoardOptEditComps::beginGridUpdate() { intGridUpdateDepth = intGridUpdateDepth <= 0 ? 1 : intGridUpdateDepth + 1; }

void frmBoardOptEditComps::endGridUpdate() { intGridUpdateDepth = intGridUpdateDepth > 0 ? intGridUpdateDepth - 1 : 0; }

bool frmBoardOptEditComps::gridEventsEnabled() {
    if (intGridUpdateDepth < 0) intGridUpdateDepth = 0;
    return intGridUpdateDepth == 0;
}

// Reads a cell as a yes or no. " true " and "2" give true; an empty text, "False", zero and text
// that is no number give false.
bool frmBoardOptEditComps::isTrueValue(const std::string& value) {
    // The grid's own "0" and "1" without a parse.
    if (value.size() == 1 && (value[0] == '0' || value[0] == '1')) return value[0] == '1';
    const size_t b = value.find_first_not_of(' '), e = value.find_last_not_of(' ');
    const std::string t = b == std::string::npos ? std::string() : compat::upperCase(value.substr(b, e - b + 1));
    if (t == "TRUE") return true;
    if (t.empty() || t == "FALSE") return false;
    double v = 0;
    return compat::tryParseRegionalNumber(t, v) && v != 0;
}

// Writes the shortest digits that read back to the same double, with the regional decimal sign:
// 2.5 becomes "2,5" where that sign is a comma. numberOf() reads this form back. Infinite and
// undefined values become "0".
std::string frmBoardOptEditComps::numberText(double v) {
    if (!std::isfinite(v)) return "0";
    if (v == 0) v = 0;  // no "-0"
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    std::string s(buf, res.ptr);
    const std::string& dec = compat::localeSymbols().decimal;
    if (dec != ".")
        if (const auto at = s.find('.'); at != std::string::npos) s.replace(at, 1, dec);
    return s;
}

// Text that cannot be read counts as 0, so a caller cannot tell it from a real zero.
double frmBoardOptEditComps::numberOf(const std::string& text) {
    double v = 0;
    return compat::tryParseRegionalNumber(text, v) ? v : 0;
}

// Takes the sum of kinds apart, from the largest constant down. This works only while each
// constant exceeds the sum of the smaller ones and the tests keep this order. For kRenamed +
// kLocation, the rename is taken off first and the rest is read as the location. An invalid row
// gives the default flags.
frmBoardOptEditComps::Flags frmBoardOptEditComps::decodeModifiedFlag(int row) const {
    Flags f;
    if (row < 1 || row >= fgComps.rows()) return f;
    double d = numberOf(fgComps.text(row, colDetailedFlag));
    // The bounds keep the conversion to an integer defined; a value outside them counts as no
    // change.
    int64_t n = d > 0 && d < 1e12 ? static_cast<int64_t>(d) : 0;
    if (n <= 0) return f;
    f.unchanged = false;
    if (n >= kSurface) f.surface = true, n -= kSurface;
    if (n >= kRenamed) f.renamed = true, n -= kRenamed;
    if (n >= kCreated) f.created = true, n -= kCreated;
    if (n >= kDeletedKind) f.deleted = true, n -= kDeletedKind;
    if (n >= kRotation) f.rotation = true, n -= kRotation;
    f.location = n >= 1;
    return f;
}

// Writes the number and Comp Modified together so that they cannot disagree: zero gives "0",
// anything else "1".
void frmBoardOptEditComps::writeRowFlag(int row, int32_t number) {
    fgComps.setText(row, colDetailedFlag, std::to_string(number));
    fgComps.setText(row, colCompModified, number != 0 ? "1" : "0");
}

namespace {

// The reverse of decodeModifiedFlag. The unchanged mark needs no share of its own, since a row
// without changes sums to 0.
int32_t encode(const frmBoardOptEditComps::Flags& f) {
    using F = frmBoardOptEditComps;
    return (f.location ? F::kLocation : 0) + (f.rotation ? F::kRotation : 0) + (f.deleted ? F::kDeletedKind : 0) +
           (f.created ? F::kCreated : 0) + (f.renamed ? F::kRenamed : 0) + (f.surface ? F::kSurface : 0);
}

// Maps a single kind to its field inside `f`. A number that is no single kind, such as a sum of
// two, gives null, and the callers then write the flags back without a change of kind.
bool* flagOf(frmBoardOptEditComps::Flags& f, int32_t kind) {
    using F = frmBoardOptEditComps;
    switch (kind) {
        case F::kLocation: return &f.location;
        case F::kRotation: return &f.rotation;
        case F::kDeletedKind: return &f.deleted;
        case F::kCreated: return &f.created;
        case F::kRenamed: return &f.renamed;
        case F::kSurface: return &f.surface;
        default: return nullptr;
    }
}

}  // namespace

// Decodes, sets and encodes again instead of adding the constant, so setting the same kind twice
// leaves the number as it was.
void frmBoardOptEditComps::setModifiedFlag(int row, int32_t kind) {
    if (row < 1 || row >= fgComps.rows()) return;
    Flags f = decodeModifiedFlag(row);
    if (bool* b = flagOf(f, kind)) *b = true;
    writeRowFlag(row, encode(f));
}

// Removes one kind and keeps the others. When the last one goes, the number is 0 and writeRowFlag
// also turns Comp Modified back to "0".
void frmBoardOptEditComps::clearModifiedFlag(int row, int32_t kind) {
    if (row < 1 || row >= fgComps.rows()) return;
    Flags f = decodeModifiedFlag(row);
    if (bool* b = flagOf(f, kind)) *b = false;
    writeRowFlag(row, encode(f));
}
