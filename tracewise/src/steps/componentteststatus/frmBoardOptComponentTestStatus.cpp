/*
 * Builds the form for the components' test statuses, fills its grid from the current board and
 * restores the drawing when it closes. The constructor sets up the controls and connects the
 * events; Form_Load then runs loadForm, whose guarded steps fill the lists, the rows and the
 * summary in a fixed order. Grid row, viewer entity and summary panel are kept in step: the load
 * writes the rows and then calls syncViewerWithGrid and UpdateTestStatusCount. blnLoaded holds
 * back the reaction to selection changes until the rows are in and again after unloading. Each
 * time the form gets the focus it returns to the Filtered view.
 */
#include "steps/componentteststatus/frmBoardOptComponentTestStatus.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <numeric>
#include <string>
#include <string_view>
#include <unordered_map>

#include "app/FileUtilk7r.h"
#include "app/clsPlexora.h"
#include "app/mdlMainEnvironment.h"
#include "shell/main/mdlMainWindowHelpers.h"
#include "app/mdlTimeReport.h"
#include "compat/Error.h"
#include "compat/KeyedHash.h"
#include "compat/Text.h"
#include "model/clsBoard.h"
#include "model/clsPackage.h"
#include "model/clsProject.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colPackages.h"
#include "model/mdlBoardProcessesAttributes.h"
#include "model/mdlModelRefs.h"
#include "app/ShellForms.h"
#include "shell/main/ViewStateCalls.h"
#include "shell/main/frmPlexoraInstantHelp.h"
#include "app/frmPlexoraProgressBar.h"
#include "shell/main/frmProjSummary.h"
#include "shell/main/mdiPlexora.h"
#include "shell/mdlBoardProcessesPicker.h"
#include "steps/componentteststatus/TestStatusRows.h"
#include "steps/componentteststatus/TestStatusRules.h"
#include "steps/componentteststatus/TestStatusTreePass.h"
#include "steps/subtypecomponents/frmStepSubtypeComponents.h"
#include "ui/Layout.h"
#include "ui/TextOrder.h"
#include "ui/UiServices.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

namespace cts = componentTestStatus;
namespace L = ui::layout;
using mdlModel::objectRef;

std::string g_strSubtypeToBe;

namespace {

constexpr const char* kCrLf = "\r\n";

clsProject& project() { return objectRef(gProject, "gProject"); }

// With overwrite true the report starts anew, otherwise the text is added to it; Form_Load uses
// the first for its start line and the second for its end line.
void log(const std::string& text, bool overwrite) {
    std::string path = frmBoardOptComponentTestStatus::kLogName;
    mdlTimeReport::writeTimeReport(path, text, overwrite);
}

}  // namespace

// Registers a function that makes the form under kName; no form is built at this point.
void frmBoardOptComponentTestStatus::registerStep() {
    ShellForms::registerForm(kName, [] { return std::make_unique<frmBoardOptComponentTestStatus>(); });
}

frmBoardOptComponentTestStatus::frmBoardOptComponentTestStatus()
    : OptionProcessForm({kName, kSidePanel, "", kOpener, kLogName, "Test Status", true}) {
    styleTitle(lblComponentTestStatus);
    for (ui::Combo* c : {&cboCompPrefix, &cboPackage, &cboKeyword, &cboValue, &cboSetTo, &cboView})
        c->setStyle(ui::ComboStyle::DropDownList);
    for (ui::Combo* c : {&cboCompPrefix, &cboPackage, &cboKeyword, &cboValue}) c->setSorted(true);
    // The filters start disabled and are opened by enableFilterControls when the Filtered view is
    // applied.
    for (ui::Control* c : std::initializer_list<ui::Control*>{&chkCompPrefix, &cboCompPrefix, &chkSurface, &optTop,
                                                              &optBottom, &chkPackage, &cboPackage, &chkAttribute,
                                                              &cboKeyword, &lblValue, &cboValue})
        c->setEnabled(false);
    // Set before the click handlers are connected further down, so this first value cannot start a
    // filter pass on a grid that has no columns yet.
    optTop.setValue(true);
    lstSort.setSorted(true);
    lstSort.setVisible(false);
    lstSort.setEnabled(false);
    lblSamplingPercentageDisplayLabel.setBorderStyle(1);
    // The limits keep the up-down to whole percentages from 0 to 100, and the buddy label shows
    // its value.
    UpDownControl.setMin(0);
    UpDownControl.setMax(100);
    UpDownControl.setIncrement(1);
    UpDownControl.setBuddy(&lblSamplingPercentageDisplayLabel);
    UpDownControl.setSyncBuddy(true);
    txtFind.setBackColor(ui::colours::ButtonFace);

    ui::Grid& g = fgCompTestStatusGrid;
    g.setCols(kColumns);
    // One row, and that row fixed: the grid starts with its header alone. Data rows therefore
    // begin at 1, which is where the loops over the grid start.
    g.setRows(1);
    g.setFixedRows(1);
    g.setFixedCols(0);
    g.setSelectionMode(ui::SelectionMode::ListBox);
    g.setEditable(ui::Editable::KbdMouse);

    cboView.click.on([this] { cboView_Click(); });
    // The list is switched along with its check box before the filters run. Unticking turns the
    // filter off in applyFilters, whatever the list still shows.
    chkCompPrefix.click.on([this] {
        cboCompPrefix.setEnabled(chkCompPrefix.value() == 1);
        applyFilters();
    });
    chkPackage.click.on([this] {
        cboPackage.setEnabled(chkPackage.value() == 1);
        applyFilters();
    });
    chkSurface.click.on([this] {
        optTop.setEnabled(chkSurface.value() == 1);
        optBottom.setEnabled(chkSurface.value() == 1);
        applyFilters();
    });
    chkAttribute.click.on([this] { chkAttribute_Click(); });
    cboKeyword.click.on([this] { cboKeyword_Click(); });
    for (ui::Combo* c : {&cboCompPrefix, &cboPackage, &cboValue}) c->click.on([this] { applyFilters(); });
    optTop.click.on([this] { applyFilters(); });
    optBottom.click.on([this] { applyFilters(); });
    txtFind.change.on([this] { applyFind(); });
    txtFind.gotFocus.on([this] {
        txtFind.setSelStart(0);
        txtFind.setSelLength(static_cast<int>(txtFind.text().size()));
    });
    cmdApplyToActive.click.on([this] { cmdApplyToActive_Click(); });
    cmdApplyToList.click.on([this] { cmdApplyToList_Click(); });
    g.mouseUp.on([this](int b, int s, float x, float y) { gridMouseUp(b, s, x, y); });
    // Lets selection changes that come without a mouse release, such as those from the keyboard,
    // run the same path as a left click. The busy flag keeps out changes made by the marking
    // itself, and blnLoaded those made while the rows are being filled in.
    g.selChange.on([this] {
        if (!blnGridClickBusy && blnLoaded) gridMouseUp(1, 0, 0, 0);
    });
    // An edited cell changes the colour and the counts, but the row is not filtered again, so it
    // does not vanish under the user's hands.
    g.afterEdit.on([this](int r, int) {
        colourByStatus(r);
        UpdateTestStatusCount();
    });
    // A pick from the status list commits it, as the other grids' lists do.
    g.comboCloseUp.on([](int, int c, bool& finish) { finish = c == colStatus; });

    // Labels keep 255 twips, the title 290, text boxes and the up-down 315.
    ui::WindowDecl window = dockedWindow();
    const auto lbl = [](ui::Control& c) { return L::item(c).fixedHeight(255); };
    // In the outer column only the grid stretches, so it takes the height that the other controls
    // leave.
    arrange(window,
            L::column({
                L::item(lblComponentTestStatus).fixedHeight(290),
                L::frame(fraFilterSettings,
                         L::column({
                             L::row({L::item(chkCompPrefix).stretch(1), L::item(cboCompPrefix).stretch(1)}),
                             L::row({L::item(chkSurface).stretch(1),
                                     L::frame(fraSurface, L::row({L::item(optTop), L::item(optBottom)})).stretch(1)}),
                             L::row({L::item(chkPackage).stretch(1), L::item(cboPackage).stretch(1)}),
                             L::row({L::item(chkAttribute).stretch(1), L::item(cboKeyword).stretch(1)}),
                             L::row({L::spacer(), lbl(lblValue), L::item(cboValue).stretch(1)}),
                             L::row({lbl(lblSetTo), L::item(cboSetTo).stretch(1)}),
                             L::row({L::item(cmdApplyToList).stretch(1), L::item(cmdApplyToActive).stretch(1)}),
                         })),
                L::row({lbl(lblSamplingPercentageLabel), lbl(lblSamplingPercentageDisplayLabel),
                        L::item(UpDownControl).fixedHeight(315)}),
                L::row({lbl(lblFind), L::item(txtFind).fixedHeight(315).stretch(1)}),
                L::row({lbl(lblView), L::item(cboView).stretch(1)}),
                L::item(fgCompTestStatusGrid).stretch(1),
                L::row({L::item(cmdFinish), L::item(cmdCancel)}),
            }));
}

// ---- errors

void frmBoardOptComponentTestStatus::logError(const std::string& procedure, const std::exception& e, bool showBox) {
    std::string logName = "TracewiseErr.log";
    std::string message = std::string("Error occured in ") + kName + ":" + procedure;
    // A compat::Error brings its own number and source. Any other exception, such as
    // std::invalid_argument from stol, is logged with "51" and an empty source.
    const auto* err = dynamic_cast<const compat::Error*>(&e);
    FileUtilk7r::logError(logName, message, false, e.what(), err ? std::to_string(err->number) : "51",
                          err ? err->source : std::string(), showBox, false);
}

frmStepSubtypeComponents* frmBoardOptComponentTestStatus::subtypeStep() const {
    // Gives null when the opener is not loaded or is a form of another type, so callers have to
    // test the result.
    return dynamic_cast<frmStepSubtypeComponents*>(ShellForms::loaded(kOpener));
}

ui::Grid* frmBoardOptComponentTestStatus::summaryGrid() const {
    auto* side = dynamic_cast<frmProjSummary*>(frmProjSummary::sidePanel(kSidePanel));
    // The side panel may be absent or of another type; null then tells the callers to leave the
    // summary alone.
    return side ? side->fgSummary.get() : nullptr;
}

// ---- load, focus, unload

void frmBoardOptComponentTestStatus::Form_Load() {
    // The first entry overwrites the report and the last one is appended, so the report covers one
    // load.
    log(std::string("Start Test Status Form Load") + kCrLf, true);
    loadForm();
    log(std::string("End Test Status Form Load") + kCrLf + kCrLf, false);
}

// The order of the steps matters. The geometry number must be known before the sync reads it, the
// summary must have its rows before sync and counts write to them, and the grid must be filled
// before both. As each step catches its own exceptions, the closing steps still run after a
// failure.
void frmBoardOptComponentTestStatus::loadForm() {
    // Each statement on its own: one that fails is logged and loading goes on
    // (outside the debug modes without a box).
    const auto step = [this](const char* what, const std::function<void()>& fn) {
        try {
            fn();
        } catch (const std::exception& e) {
            logError(std::string("Form_Load (") + what + ")", e, mdlMain::g_blnDebug);
        }
    };
    ui::services().setMousePointer(ui::MousePointer::Hourglass);
    blnUpdatingMarked = false;
    // Keeps the selection handler quiet until loadRows has filled the grid.
    blnLoaded = false;
    clsProject& p = project();
    step("progress", [&] {
        frmStepSubtypeComponents* s = subtypeStep();
        const int nodes = s ? s->SSTree1.nodes().count() : 0;
        const auto& board = objectRef(objectRef(p.colBoards(), "colBoards").Item(p.strCurrentBoard), "clsBoard");
        const int comps = board.colComponents() ? board.colComponents()->Count() : 0;
        frmPlexoraProgressBar& bar = frmPlexoraProgressBar::instance();
        bar.show(ui::Modeless, &mdiPlexora::instance());
        bar.setCaption("Component Test Status");
        bar.ProgressBar.setMin(0);
        // loadRows moves the bar once for each row and once for each call from the tree pass. With
        // 40 nodes and 100 components the maximum is 140; components that get no row leave the bar
        // short of it.
        bar.ProgressBar.setMax(static_cast<float>(nodes + comps));
        bar.lblMessage.setCaption("Collecting Component Test Status Data...");
        bar.ProgressBar.setValue(0);
        // Lets the progress window paint before the long work begins.
        ui::pumpEvents();
    });
    step("active form", [&] {
        objectRef(g_clsPlexora, "g_clsPlexora").strActiveForm = kName;
        g_clsPlexora->strActiveReferenceName.clear();
    });
    step("geometry", [&] {
        const auto& board = objectRef(objectRef(p.colBoards(), "colBoards").Item(p.strCurrentBoard), "clsBoard");
        strGeometryNumber = std::to_string(board.intGeometrynumber);
    });
    step("sampling controls", [&] {
        // The up-down starts from the project's percentage, so its first click steps from there.
        UpDownControl.setValue(cts::clampedPercentage(p.intSamplingPercentage));
        mdlMain::updateSamplingControls();
        frmPlexoraInstantHelp::instance().UpdateInstantHelp();
    });
    step("drawing off", [&] { vxeditor::instance().setDrawing(false); });  // 31
    step("status lists", [&] {
        cboSetTo.clear();
        cboView.clear();
        for (const char* v : {"All", "Filtered", "Find"}) cboView.addItem(v);
        for (const char* s : {"Tested", "No Test", "Sampled", "No Load"}) {
            // "Sampled" is offered only in a project with sampling; loadRows applies the same
            // condition to the status column's own list.
            if (std::string(s) == "Sampled" && !p.blnSampling) continue;
            cboSetTo.addItem(s);
            cboView.addItem(s);
        }
        // The position is searched for by text instead of being assumed. As the items are added in
        // this order, "No Test" ends up at index 1 and becomes the preset status.
        for (int i = 0; i < cboSetTo.listCount(); ++i)
            if (cboSetTo.list(i) == "No Test") cboSetTo.setListIndex(i);
    });
    step("prefixes", [&] {
        cboCompPrefix.clear();
        // The empty entry means no choice; applyFilters then treats the filter as off, even when
        // its box is ticked.
        cboCompPrefix.addItem("");
        for (const auto& prefix : mdlBoardProcesses::glblStrRefDesPrefixes) cboCompPrefix.addItem(prefix);
    });
    step("packages", [&] {
        cboPackage.clear();
        cboPackage.addItem("");
        for (const auto& package : objectRef(p.colPackages(), "colPackages")) cboPackage.addItem(package->strName);
    });
    step("keywords", [&] {
        cboKeyword.clear();
        cboKeyword.addItem("");
        if (!mdlBoardProcesses::glblStrComponentAttributes.empty()) {
            const auto& header = mdlBoardProcesses::glblStrComponentAttributes.front();
            // Starts at 1, so the first header column is not offered as a keyword.
            for (std::size_t k = 1; k < header.size(); ++k) {
                cboKeyword.addItem(header[k]);
                // newIndex tells where the sorted list has put the item. If the header's columns 1
                // and 2 are "VALUE" and "TOL", "TOL" stands before "VALUE" in the list but still
                // carries 2, the column the filter needs.
                cboKeyword.setItemData(cboKeyword.newIndex(), static_cast<int32_t>(k));
            }
        }
    });
    step("rows", [&] { loadRows(); });
    step("sampling percentage", [&] {
        if (p.blnSampling)
            lblSamplingPercentageDisplayLabel.setCaption(
                std::to_string(cts::clampedPercentage(p.intSamplingPercentage)));
    });
    step("summary", [&] { setupSummary(); });
    step("sync", [&] { syncViewerWithGrid(); });
    step("counts", [&] { UpdateTestStatusCount(); });
    step("drawing on", [&] {
        vxeditor::instance().setDrawing(true);  // 31
        vxeditor::instance().redraw();          // 6
    });
    // Stands in a step of its own at the end, so the progress window is closed even when an
    // earlier step has failed.
    step("progress end", [&] { ShellForms::unload(frmPlexoraProgressBar::kName); });
    ui::services().setMousePointer(ui::MousePointer::Default);
}

// Works in two rounds: the first colours the components and indexes them by name, the tree pass
// then adds keys and may change a status, and the second writes the grid rows in sorted order. The
// three parallel containers rows, pass and keys share the index i throughout.
void frmBoardOptComponentTestStatus::loadRows() {
    clsProject& p = project();
    clsBoard& board = objectRef(objectRef(p.colBoards(), "colBoards").Item(p.strCurrentBoard), "clsBoard");
    vxeditor::VxControl& viewer = vxeditor::instance();
    const auto geometry = static_cast<int16_t>(board.intGeometrynumber);
    ui::Grid& g = fgCompTestStatusGrid;
    ui::Progress& bar = frmPlexoraProgressBar::instance().ProgressBar;
    g.setRedraw(false);
    // Drops data rows of an earlier load and keeps the header.
    g.setRows(1);
    g.setHeaderTexts("Active\tRef Des\tPackage\tTest Status\tPrefix\tSMD\tComp Surface\tAttributes\tComp Data "
                     "Position\tComponent Family\tTree Keys");

    cts::LoadedRows loaded = cts::loadStatusRows(board, p);
    // Packaged components without the attribute get no row but are shown.
    for (int32_t position : loaded.shownWithoutRow) viewer.setEntityShown(geometry, position, true);  // 161
    std::vector<cts::TreePassRow> pass(loaded.rows.size());
    // The keys are views into the names held by loaded.rows, so that vector must not grow and its
    // names must not change while the map is in use.
    std::unordered_map<std::string_view, std::size_t, compat::KeyedHash> rowOfName;
    rowOfName.reserve(loaded.rows.size());
    mdlBoardProcesses::TestStatusPalette palette;
    for (std::size_t i = 0; i < loaded.rows.size(); ++i) {
        const cts::StatusRow& r = loaded.rows[i];
        pass[i] = {r.status, "", r.subtypePins};
        // emplace keeps the first entry, so with a repeated name the tree pass finds the earlier
        // row.
        rowOfName.emplace(r.referenceName, i);
        // The rows' inserts are shown by the load's sync with the grid that follows.
        palette.apply(viewer, r.referenceName, cts::statusColourName(r.status));
        bar.setValue(bar.value() + 1);
    }
    // Needs the opener's two trees. When that form is not loaded, the pass is skipped and no tree
    // keys are collected.
    if (frmStepSubtypeComponents* s = subtypeStep()) {
        cts::collectTreeKeys(
            s->SSTree1, s->SSTree2,
            [&](std::string_view text) -> cts::TreePassRow* {
                auto it = rowOfName.find(text);
                // A text that is no component in the list gives null, which tells the tree pass
                // that there is no row for it.
                return it == rowOfName.end() ? nullptr : &pass[it->second];
            },
            [&] { bar.setValue(bar.value() + 1); });
    }
    // The rows go in by "Ref Des" in the grid's own caseless stable order, so the grid needs no sort.
    std::vector<std::string> keys;
    keys.reserve(loaded.rows.size());
    for (const cts::StatusRow& r : loaded.rows) keys.push_back(ui::caselessKey(r.referenceName));
    std::vector<std::size_t> order(loaded.rows.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Sorts indices rather than rows, so pass and rows still match by index. Names that differ
    // only in case keep their loaded order: "r2", "C1", "R2" gives the order 1, 0, 2.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    std::string line;  // one row's cells, tab separated
    for (const std::size_t i : order) {
        cts::StatusRow& r = loaded.rows[i];
        // The tree pass overrides the loaded status here. The component was already coloured by
        // its old status in the first round, so it is drawn again.
        if (pass[i].wholeUnderNoTest) {
            r.status = pass[i].status;
            r.correction = pass[i].status;
            palette.apply(viewer, r.referenceName, cts::statusColourName(r.status));
        }
        line.clear();
        // Stored in either letter case (Finish writes "NO TEST"), shown as the list offers it.
        std::string status = cts::shownStatus(r.status);
        // The leading tab leaves the Active cell empty, and the fields fill the following columns
        // in header order: for "R1" in package "P1" the line begins with a tab, then R1, a tab and
        // P1. The tree keys are set separately below.
        for (const std::string* field : {&r.referenceName, &r.package, &status, &r.prefix, &r.smd, &r.surface,
                                         &r.attributeIndex, &r.dataPosition, &r.family})
            line.append("\t").append(*field);
        g.addItem(line);
        const int row = g.rows() - 1;
        g.setText(row, colTreeKeys, pass[i].treeKeys);
        // The correction travels with the row as its data, not as a cell, so it does not depend on
        // what the status cell shows.
        g.setRowData(row, r.correction);
    }
    // Only the shown columns: the others stay hidden.
    g.autoSize(colRefDes, colStatus);
    // From here on, selection changes are answered by the selChange handler.
    blnLoaded = true;
    g.setColComboList(colStatus, p.blnSampling ? "Tested|No Test|Sampled|No Load" : "Tested|No Test|No Load");
    // Leaves Ref Des, Package and Test Status visible. The hidden columns are still needed: the
    // filters read prefix, surface and attributes, and the sync reads the data position.
    for (int c = 0; c < kColumns; ++c) g.setColHidden(c, c == colActive || c > colStatus);
    g.setRedraw(true);
}

void frmBoardOptComponentTestStatus::setupSummary() {
    ui::Grid* s = summaryGrid();
    if (!s) return;
    s->setCols(2);
    s->setRows(6);
    s->setFixedRows(0);
    s->setColWidth(0, 1635);
    s->setColWidth(1, 960);
    // The order is fixed by the code that writes the numbers: syncViewerWithGrid fills rows 0 and
    // 1, writeCounts rows 2 to 5.
    const char* labels[] = {"Components in Board", "Items in List", "Tested", "Not Tested", "No Load", "Sampled"};
    for (int r = 0; r < 6; ++r) s->setText(r, 0, labels[r]);
}

void frmBoardOptComponentTestStatus::Form_GotFocus() {
    activate();
    blnGridClickBusy = false;
    if (ui::Grid* s = summaryGrid()) s->setColAlignment(1, ui::Alignment::LeftCenter);
    // Returns to the Filtered view whatever was chosen before.
    for (int i = 0; i < cboView.listCount(); ++i)
        if (cboView.list(i) == "Filtered") cboView.setListIndex(i);
    // Called directly so that the filters run even if choosing the same entry again raises no
    // click.
    cboView_Click();
    ViewStateCalls::applyFormView(kName, "BR", "TB", true);
}

void frmBoardOptComponentTestStatus::Form_Unload(int& cancel) {
    (void)cancel;
    ui::services().setMousePointer(ui::MousePointer::Hourglass);
    if (g_clsPlexora) g_clsPlexora->strActiveReferenceName.clear();
    ui::Grid& g = fgCompTestStatusGrid;
    vxeditor::VxControl& viewer = vxeditor::instance();
    for (int r = 1; r < g.rows(); ++r) {
        // Stored statuses can be in either letter case, so the comparison is made in upper case.
        if (compat::upperCase(g.text(r, colStatus)) == "TESTED") continue;
        // The try stands inside the loop: one component that cannot be coloured is logged without
        // a box and the rest are still handled.
        try {
            mdlBoardProcesses::setTestStatusColors(viewer, g.text(r, colRefDes), "Tested");
        } catch (const std::exception& e) {
            logError("Form_Unload", e, false);
        }
    }
    // Brings back the entities that views and filters had hidden, so the drawing does not stay
    // thinned out after the form is gone.
    viewer.showHiddenEntities(true);  // 222
    // Selection changes after this point no longer start a marking pass.
    blnLoaded = false;
    ui::services().setMousePointer(ui::MousePointer::Default);
}
