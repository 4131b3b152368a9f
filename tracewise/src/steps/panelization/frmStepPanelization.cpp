// The Define Panel step: layout, opening, focus, Close, Cancel with its
// snapshot, the commit and the redraw suspension.
#include "steps/panelization/frmStepPanelization.h"

#include <exception>

#include "app/FileUtilk7r.h"
#include "app/clsPlexora.h"
#include "app/mdlFormatDataNames.h"
#include "model/mdlFormatDataUnits.h"
#include "app/mdlMainMessageBox.h"
#include "shell/main/mdlMainWindowHelpers.h"
#include "app/mdlRegional.h"
#include "app/mdlTimeReport.h"
#include "compat/Error.h"
#include "compat/Numbers.h"
#include "model/clsBoard.h"
#include "model/clsBoardInstance.h"
#include "model/clsPanel.h"
#include "model/clsProject.h"
#include "model/colAlignmentGroups.h"
#include "model/colBoardInstances.h"
#include "model/colBoards.h"
#include "model/colPanels.h"
#include "model/mdlModelRefs.h"
#include "app/ShellForms.h"
#include "shell/main/ViewStateCalls.h"
#include "shell/main/frmPlexoraControlPanel.h"
#include "shell/main/frmPlexoraGraphicPanel.h"
#include "shell/main/frmPlexoraInstantHelp.h"
#include "shell/main/frmProjSummary.h"
#include "shell/main/frmProjSummaryPlexoraControlPanel.h"
#include "shell/main/mdiPlexora.h"
#include "shell/main/mdlProcessControlPanel.h"
#include "steps/panelization/DialogCreateNewPanel.h"
#include "steps/panelization/PanelFormLayout.h"
#include "steps/panelization/frmDialogEditBoardNames.h"
#include "steps/panelization/frmStepPanelizationAddBoards.h"
#include "steps/panelization/mdlPanelAnchors.h"
#include "ui/Layout.h"
#include "ui/UiServices.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

namespace L = ui::layout;
using mdlModel::objectRef;

namespace {
// The step's width, twips: its board grid holds a board's columns (names,
// places to three decimals) beside its scroll bar.
constexpr int kDesignedWidth = 6180;


constexpr const char* kCrLf = "\r\n";

clsProject& project() { return objectRef(gProject, "gProject"); }
// Fetched anew at each call: once restorePanelSnapshot has given the snapshot to the project,
// cmdCancel_Click gets the snapshot's panels from here.
colPanels& panels() { return objectRef(project().colPanels(), "colPanels"); }

// Runs one statement of a procedure that goes on after a failure: the failure
// is logged (no box) and the next statement runs.
void carryOn(const std::string& where, const std::function<void()>& statement) {
    try {
        statement();
    } catch (const compat::Error& e) {
        std::string logName, message = "Error in frmStepPanelization:" + where;
        FileUtilk7r::logError(logName, message, false, e.description, std::to_string(e.number), e.source, false, false);
    } catch (const std::exception& e) {
        std::string logName, message = "Error in frmStepPanelization:" + where;
        FileUtilk7r::logError(logName, message, false, e.what(), "0", "frmStepPanelization", false, false);
    }
}

// The same panels in the same order, each keyed by its geometry number now.
std::shared_ptr<colPanels> keyedByGeometry(const colPanels& from) {
    auto to = std::make_shared<colPanels>();
    for (const auto& panel : from) {
        // Add sets the key and the main fields; the assignment below then copies the whole record,
        // so fields that Add does not take come along too. A panel made again as geometry 9 after
        // being 7 is found under "9" here, while its old collection still has it under "7".
        auto added = to->Add(panel->intGeometrynumber, panel->lngFilePosition, panel->strName, panel->intFileNumber,
                             panel->intType, panel->dblXExtent, panel->dblYExtent,
                             std::to_string(panel->intGeometrynumber));
        *added = *panel;
    }
    return to;
}

// A viewer call of such a procedure: a failure status is an error of that statement.
void viewerCall(const char* what, int16_t status) {
    // Turns a status into an exception so that carryOn has something to log; a status of 0 is
    // success.
    if (status != 0)
        throw compat::Error(5, "VXEditor", std::string(what) + " failed with status " + std::to_string(status));
}

// The form disabled for a scope and enabled again on every way out while it is loaded.
class FormDisabled {
public:
    explicit FormDisabled(ui::Form& f) : f_(f) { f_.setEnabled(false); }
    ~FormDisabled() {
        // A destructor that throws would end the program, so a failure to enable is dropped; a
        // form unloaded inside the scope, as focusStep does on refused board names, is left alone.
        try {
            if (f_.isLoaded()) f_.setEnabled(true);
        } catch (...) {
        }
    }
    FormDisabled(const FormDisabled&) = delete;
    FormDisabled& operator=(const FormDisabled&) = delete;

private:
    ui::Form& f_;
};

}  // namespace

void frmStepPanelization::registerStep() {
    ShellForms::registerForm(kName, [] { return std::make_unique<frmStepPanelization>(); });
    ShellForms::registerForm(frmStepPanelizationAddBoards::kName,
                             [] { return std::make_unique<frmStepPanelizationAddBoards>(); });
}

// Null when the step is not loaded; the Create New Panel dialog uses this to fill the step's list
// and read its size boxes only when there is a step.
frmStepPanelization* frmStepPanelization::loadedStep() {
    return dynamic_cast<frmStepPanelization*>(ShellForms::loaded(kName));
}

frmStepPanelization::frmStepPanelization() : StepForm(kName, kSidePanel) {
    styleTitle(lblPanelization);
    lblPanel.setAlignment(ui::LabelAlignment::Right);
    txtXSize.setMaxLength(8);
    txtYSize.setMaxLength(8);
    // cmdAccept overlaps cmdApplyOutline in the layout below; hidden, it leaves the outline button
    // in sight.
    cmdAccept.setVisible(false);
    setUpGrid();

    cboPanel.click.on([this] { cboPanel_Click(); });
    cmdCreateNewPanel.click.on([this] { cmdCreateNewPanel_Click(); });
    cmdRenamePanel.click.on([this] { cmdRenamePanel_Click(); });
    cmdDeletePanel.click.on([this] { cmdDeletePanel_Click(); });
    txtXSize.change.on([this] { txtSize_Change(txtXSize, strLastXSize); });
    txtYSize.change.on([this] { txtSize_Change(txtYSize, strLastYSize); });
    txtXSize.gotFocus.on([this] { mdlMain::selectAllText(txtXSize); });
    txtYSize.gotFocus.on([this] { mdlMain::selectAllText(txtYSize); });
    txtXSize.validate.on([this](bool&) { txtSize_Validate(txtXSize); });
    txtYSize.validate.on([this](bool&) { txtSize_Validate(txtYSize); });
    cmdApplyOutline.click.on([this] { cmdApplyOutline_Click(); });
    cmdAccept.click.on([this] { cmdAccept_Click(); });
    cmdRotate.click.on([this] { cmdRotate_Click(); });
    cmdFlip.click.on([this] { cmdFlip_Click(); });
    cmdAddBoards.click.on([this] { cmdAddBoards_Click(); });
    cmdAddBoardArray.click.on([this] { cmdAddBoardArray_Click(); });
    cmdBrdOffset.click.on([this] { cmdBrdOffset_Click(); });
    cmdEditBoardName.click.on([this] { cmdEditBoardName_Click(); });
    cmdApply.click.on([this] { cmdApply_Click(); });
    cmdDeleteBoards.click.on([this] { cmdDeleteBoards_Click(); });
    cmdFinish.click.on([this] { finishPanelization(); });
    cmdClose.click.on([this] { cmdClose_Click(); });
    cmdCancel.click.on([this] { cmdCancel_Click(); });

    using PanelFormLayout::framed;
    std::vector<ui::LayoutNode> definition = {
        L::place(lblPanel, 60, 270, 1650, 255),
        L::place(cboPanel, 1740, 240, 2895, 315),
        L::place(cmdCreateNewPanel, 240, 660, 1335, 315),
        L::place(cmdRenamePanel, 1740, 660, 1335, 315),
        L::place(cmdDeletePanel, 3300, 660, 1335, 315),
    };
    // Positions are relative to the frame, and frameBehind moves them: cmdApplyOutline at 1620,
    // 780 lands at 1800, 1860.
    for (auto& n : PanelFormLayout::frameBehind(fraDimensions, 180, 1080, 2955, 1215,
                                                {L::place(lblXSize, 180, 330, 255, 255),
                                                 L::place(txtXSize, 480, 300, 915, 285),
                                                 L::place(lblYSize, 1620, 330, 255, 255),
                                                 L::place(txtYSize, 1920, 300, 915, 285),
                                                 L::place(cmdApplyOutline, 1620, 780, 1215, 315),
                                                 L::place(cmdAccept, 1245, 750, 1635, 375)}))
        definition.push_back(std::move(n));
    for (auto& n : PanelFormLayout::frameBehind(fraOrientation, 3180, 1080, 1575, 1215,
                                                {L::place(cmdRotate, 120, 360, 1335, 315),
                                                 L::place(cmdFlip, 120, 780, 1335, 315)}))
        definition.push_back(std::move(n));
    // The board grid wide enough for its columns with a sample board's names and
    // places beside a scroll bar, and short enough that the step's buttons stay
    // in sight in its pane on a 768-pixel screen; the frames as wide as it.
    ui::LayoutNode placeBoards = L::canvas({
                                     L::place(fgBoardInfo, 60, 255, 5940, 4410),
                                     L::place(cmdAddBoards, 120, 4755, 1620, 400),
                                     L::place(cmdAddBoardArray, 120, 5310, 1620, 400),
                                     L::place(cmdBrdOffset, 2220, 4770, 1620, 400),
                                     L::place(cmdEditBoardName, 2220, 5310, 1620, 400),
                                     L::place(cmdApply, 4320, 4770, 1620, 400),
                                     L::place(cmdDeleteBoards, 4320, 5310, 1620, 400),
                                 })
                                     .scaleWithPane();
    ui::WindowDecl window = PanelFormLayout::dockedPane();
    window.designedWidth = kDesignedWidth;
    arrange(window, L::canvas({
                        L::place(lblPanelization, 0, 0, kDesignedWidth - 5, 285).fixedHeight(290),
                        framed(fraPanelDefinition, L::canvas(std::move(definition)).scaleWithPane(), 60, 360,
                               kDesignedWidth - 120, 2370),
                        framed(fraPlaceBoards, std::move(placeBoards), 60, 2775, kDesignedWidth - 120, 5820),
                        L::place(cmdFinish, 180, 8760, 1600, 400),
                        L::place(cmdClose, 2280, 8760, 1600, 400),
                        L::place(cmdCancel, 4380, 8760, 1600, 400),
                    }));
}

frmStepPanelization::RedrawPause::~RedrawPause() {
    try {
        f_.enableRedraw(true);
    } catch (...) {
        // The viewer's failure to draw again must not hide the error that ended the scope.
    }
}

void frmStepPanelization::log(const std::string& text, bool overwrite) {
    mdlTimeReport::writeTimeReport(logPath_, text, overwrite);
}

// Unreadable text gives 0 and cannot be told from a typed 0; isNumber is for callers that must
// know.
double frmStepPanelization::number(const std::string& text) const {
    double v = 0;
    return compat::tryParseRegionalNumber(text, v) ? v : 0;
}

bool frmStepPanelization::isNumber(const std::string& text) const {
    double v = 0;
    return compat::tryParseRegionalNumber(text, v);
}

// ---- redraw suspension

void frmStepPanelization::enableRedraw(bool blnEnable) {
    // Before the step is active neither half counts, so a pair must lie wholly inside or outside
    // the active time. Nested pairs add up: false, false, true, true takes the depth through 1, 2,
    // 1 and 0, and only the last call draws.
    if (!blnFormActive) return;
    if (!blnEnable)
        intRedrawSuspendDepth = intRedrawSuspendDepth < 1 ? 1 : intRedrawSuspendDepth + 1;
    else
        intRedrawSuspendDepth = intRedrawSuspendDepth > 1 ? intRedrawSuspendDepth - 1 : 0;
    vxeditor::VxControl& vx = vxeditor::instance();
    if (intRedrawSuspendDepth <= 0) {
        // The view is hidden while the extents, the view and the picture are brought up to date,
        // so the stages between do not show, and then gets back the visibility it had.
        ui::Host& view = frmPlexoraGraphicPanel::instance().VXEditor;
        const bool shown = view.visible();
        view.setVisible(false);
        vx.setDrawing(true);  // 31
        vx.zoomExtents();     // 15
        vx.updateView();      // 165
        vx.redraw();          // 6
        view.setVisible(shown);
    } else {
        vx.setDrawing(false);  // 31
    }
}

// ---- opening and focus

void frmStepPanelization::Form_Load() {
    logPath_ = kLogName;
    // This must be false here, or focusStep would take the load for a return of focus and skip the
    // snapshot and the panel list.
    blnFormActive = false;
    blnCloseLocked_ = false;
    intRedrawSuspendDepth = 0;
}

void frmStepPanelization::open() {
    StepForm::open();
    if (isLoaded()) focusStep();
}

void frmStepPanelization::Form_GotFocus() {
    if (isLoaded() && visible()) focusStep();
}

// Does the work of an opening once and a refresh on each later focus. Board names are checked
// first, then comes the once-only part under !blnFormActive (snapshot, shown block, panel list,
// first panel), and last the part for both: active form, help, view and enabled controls.
void frmStepPanelization::focusStep() {
    // A dialog of the opening gives the focus back: that is no second focus.
    if (focusRunning_) return;
    // The assignment sets the member and yields it, so flag refers to focusRunning_ itself and is
    // cleared on each way out, the early return included. Without that the step would ignore its
    // next focus.
    struct Running {
        bool& flag;
        ~Running() { flag = false; }
    } running{focusRunning_ = true};
    clsProject& p = project();
    log(std::string("Start Panelization Form Load") + kCrLf, true);
    {
        FormDisabled disabled(*this);
        show();
        // Mils are thousandths of an inch, so the limits are 24 by 40 inches for CragW and 18 by
        // 27 inches otherwise, kept in page units.
        const bool wide = p.strMachineSeries == "CragW";
        dblMaxXSize = mdlFormatData::milsToPageUnits(wide ? 24000 : 18000);
        dblMaxYSize = mdlFormatData::milsToPageUnits(wide ? 40000 : 27000);
        // A false answer ends the opening before a snapshot exists or a panel is touched, so there
        // is nothing to restore, only the control panel to bring back.
        if (!checkBoardNames()) {
            blnFormActive = false;
            unload();
            returnToControlPanel();
            return;
        }
        ui::services().setMousePointer(ui::MousePointer::Hourglass);
        if (!blnFormActive) {
            BRIGHT_YELLOW = ui::rgb(255, 255, 153);
            // Taken before loadPanelList and createFirstPanel, so that Cancel can also take away a
            // first panel made by the opening.
            takePanelSnapshot();
            blnDualPanelOffAgreed = false;
            vxeditor::VxControl& vx = vxeditor::instance();
            lngCurFileOn = 0;
            const auto shownBlock = [&vx](int32_t position) {
                std::string name;
                int16_t fileNumber = 0, mirrored = 0, reserved = 0, shown = 0, blockType = 0, geom = 0;
                float x = 0, y = 0, scale = 0, rotation = 0;
                return vx.getFile(position, name, fileNumber, mirrored, reserved, shown, x, y, scale, rotation,
                                  blockType, geom) == 0 &&
                       shown == 1;  // 88
            };
            for (const auto& panel : panels())
                if (shownBlock(panel->lngFilePosition)) {
                    lngCurFileOn = panel->lngFilePosition;
                    break;
                }
            // The boards are searched after the panels, so a shown board replaces a shown panel as
            // the block that Cancel shows again; 0 remains when neither is shown.
            for (const auto& board : objectRef(p.colBoards(), "colBoards"))
                if (shownBlock(board->lngFilePosition)) {
                    lngCurFileOn = board->lngFilePosition;
                    break;
                }
            refreshPlaceBoardsState();
            loadPanelList();
            if (panels().Count() == 0) {
                // With no panel at the start, Close is disabled even if createFirstPanel has just
                // made one; a project that names a current panel but has none gets no new one.
                if (p.intCurrentPanelGeometryNumber == 0) createFirstPanel();
                cmdClose.setEnabled(false);
                blnCloseLocked_ = true;
            }
            blnFlipEdited = false;
            refreshBoardCountSummary();
            strLastXSize = txtXSize.text();
            strLastYSize = txtYSize.text();
            if (objPanel) mdlMain::warnDualPanelLoad(*objPanel);
            // Set only after the setup above, whose redraw calls therefore do nothing, and before
            // RedrawPause and enablePanelControls, which depend on it.
            blnFormActive = true;
        }
        RedrawPause pause(*this);
        if (g_clsPlexora) g_clsPlexora->strActiveForm = kName;
        frmPlexoraInstantHelp::instance().UpdateInstantHelp();
        ViewStateCalls::applyFormView(kName, "PN", "TB", true);
        setEnabled(true);
        enablePanelControls();
        ui::services().setMousePointer(ui::MousePointer::Default);
        log(std::string("End Panelization Form Load") + kCrLf + kCrLf);
    }
}

// Gives a project without panels one that is as large as its current board, then runs the handlers
// of Add Boards and Apply as a user would, to fill it.
void frmStepPanelization::createFirstPanel() {
    clsProject& p = project();
    dictPanelsFlipped.Set(p.strName, false);
    dictPanelsMoved.Set(p.strName, false);
    cmdAccept.setEnabled(true);
    double x = 0, y = 0;
    const colBoards& boards = objectRef(p.colBoards(), "colBoards");
    if (boards.Count() == 0) {
        mdlMain::showMessageBox("Error. No board could be found in this project.", ui::MsgButtons::Ok,
                                ui::MsgIcon::None, ui::defaultTitle);
    } else {
        // The current board, or the first one when strCurrentBoard names none.
        std::shared_ptr<clsBoard> board = boards.Exists(p.strCurrentBoard) ? boards.Item(p.strCurrentBoard) : nullptr;
        if (!board)
            for (const auto& b : boards)
                if (b->strName == p.strCurrentBoard) board = b;
        if (!board) board = boards.Item(1);
        // The extent goes through its display text, so the panel gets the size that the boxes
        // show: page units to project text, to a number, and back to page units below.
        x = number(mdlFormatData::formatPageUnitsProjectUnits(board->dblXExtent));
        y = number(mdlFormatData::formatPageUnitsProjectUnits(board->dblYExtent));
    }
    // A copy, because createPanel writes the name it used back into it and the project's name must
    // stay.
    std::string name = p.strName;
    int32_t geometry = 0;
    DialogCreateNewPanel::createPanel(name, geometry, mdlFormatData::projectUnitsToPageUnits(x),
                                      mdlFormatData::projectUnitsToPageUnits(y));
    // createPanel adds no record when it fails; the collection was empty before, so a count of 0
    // means failure.
    if (panels().Count() == 0) return;
    cboPanel.setText(panels().Item(panels().Count())->strName);
    txtXSize.setText(compat::regionalNumberText(x));
    txtYSize.setText(compat::regionalNumberText(y));
    drawPanelOutline();
    cmdAddBoards_Click();
    if (fgBoardInfo.rows() > 1) fgBoardInfo.setText(1, colBoardId, "Board_1");
    cmdApply_Click();
    if (fgBoardInfo.rows() > 1) fgBoardInfo.setRowSelected(fgBoardInfo.rows() - 1, false);
}

// The first refused name opens the critical dialog, which lists all boards, so one visit covers
// the others too. The answer is the dialog's: true when a board was renamed, false on Cancel,
// which ends the opening.
bool frmStepPanelization::checkBoardNames() {
    for (const auto& board : objectRef(project().colBoards(), "colBoards")) {
        std::string cleaned;
        if (!mdlFormatData::removeInvalidCharacters(board->strName, cleaned, true, mdlFormatData::kBoardNameMaxLength)) {
            compat::OrderedDictionary<std::string> changed;
            return frmDialogEditBoardNames::getNewBoardNames(*this, changed, true);
        }
    }
    return true;
}

// Puts the control panel back into pane 0 and its side panel into pane 2. The pending events run
// in between, so the control panel can be drawn before the step's side panel goes; strActiveForm
// is set before the refresh.
void frmStepPanelization::returnToControlPanel() {
    mdiPlexora& main = mdiPlexora::instance();
    frmPlexoraControlPanel& cp = frmPlexoraControlPanel::instance();
    main.splitter.pane(0).setForm(cp);
    cp.show();
    ui::pumpEvents();
    ShellForms::unload(kSidePanel);
    frmProjSummaryPlexoraControlPanel& side = frmProjSummaryPlexoraControlPanel::instance();
    main.splitter.pane(2).setForm(side);
    side.show();
    if (g_clsPlexora) g_clsPlexora->strActiveForm = frmPlexoraControlPanel::kName;
    mdlProcessControlPanel::refreshControlPanel();
}

// ---- enabling

void frmStepPanelization::enablePanelControls() {
    // Without a chosen panel, an active step and an entry in the list, all of these controls are
    // off; the size controls also need blnPipSensorLocked to be false.
    const bool v = objPanel && blnFormActive && cboPanel.listCount() > 0;
    cboPanel.setEnabled(v);
    cmdAccept.setEnabled(v);
    // A panel whose boards carry a sensor side keeps its size.
    for (ui::Control* c : std::initializer_list<ui::Control*>{&txtXSize, &txtYSize, &fraDimensions, &cmdApplyOutline})
        c->setEnabled(v && !blnPipSensorLocked);
    enableOrientation(v);
}

void frmStepPanelization::enableOrientation(bool blnEnabled) {
    fraOrientation.setEnabled(blnEnabled);
    cmdFlip.setEnabled(blnEnabled);
    cmdRotate.setEnabled(blnEnabled);
    refreshPlaceBoardsState();
}

// ---- selection from the viewer

void frmStepPanelization::handleSelectedItem(const std::string& keyword, const std::string& value) {
    (void)keyword;
    // Each row is set by comparison, so the match is selected and the others lose their selection;
    // a value that no row has clears them all, while an empty one leaves the grid as it is. The
    // viewer's own selection is cleared either way.
    if (fgBoardInfo.enabled() && !value.empty())
        for (int r = 1; r < fgBoardInfo.rows(); ++r) fgBoardInfo.setRowSelected(r, fgBoardInfo.text(r, colBoardId) == value);
    vxeditor::instance().clearSelection();  // 180
}

// ---- Close

void frmStepPanelization::cmdClose_Click() {
    {
        FormDisabled disabled(*this);
        // The commit comes first, so the marks below go to the panels that remain; names of
        // deleted ones match no record.
        commitPanelChanges();
        blnFormActive = false;
        for (const auto& [name, flipped] : dictPanelsFlipped)
            for (const auto& panel : panels())
                if (panel->strName == name) panel->IPD_DirtyFlipped = mdlRegional::getBooleanString(flipped);
        // A flip is written back whether true or false, but the alignment mark is only ever set
        // here, and only on a panel that has alignment groups; a panel not moved keeps the mark it
        // had.
        for (const auto& [name, moved] : dictPanelsMoved) {
            if (!moved) continue;
            for (const auto& panel : panels())
                if (panel->strName == name && panel->colAlignmentGroups() && panel->colAlignmentGroups()->Count() > 0)
                    panel->IPD_DirtyAlignment = true;
        }
    }
    closeStep();
    mdlProcessControlPanel::setProcessState("cmdPanelization", mdlProcessControlPanel::kPhaseClosed);
    ui::services().setMousePointer(ui::MousePointer::Default);
}

// ---- the commit of Close and Finish

void frmStepPanelization::commitPanelChanges() {
    clsProject& p = project();
    // The panels to drop are gathered first, because deleting inside the loop could change the
    // collection being walked. A panel goes when panelEntry no longer finds its name.
    std::vector<std::shared_ptr<clsPanel>> gone;
    for (const auto& panel : panels())
        if (panelEntry(panel->strName) < 0) gone.push_back(panel);
    for (const auto& panel : gone) deletePanelGeometry(panel->intGeometrynumber, panel->lngFilePosition);
    const std::string current = std::to_string(p.intCurrentPanelGeometryNumber);
    if (panels().Exists(current))
        panels().Item(current)->lngArrayCount = frmStepPanelizationAddBoards::boardInstanceId();
    ui::services().setMousePointer(ui::MousePointer::Hourglass);
    vxeditor::VxControl& vx = vxeditor::instance();
    vx.clearInsertColours();  // 30
    vx.redraw();              // 6
    if (objPanel) p.intCurrentPanelGeometryNumber = objPanel->intGeometrynumber;
    mdlMain::showRichTextPane(false);
    ui::pumpEvents();
    if (g_clsPlexora) g_clsPlexora->blnSave = true;
}

// ---- Cancel

void frmStepPanelization::cmdCancel_Click() {
    if (!mdlMain::confirmLoseChanges()) return;
    // After the question the steps run under carryOn, so that a viewer failure is logged and the
    // user still gets back to the control panel.
    const std::string where = "cmdCancel_Click";
    carryOn(where, [&] { log(std::string("Start Panelization Cancel") + kCrLf); });
    carryOn(where, [&] { setEnabled(false); });
    carryOn(where, [&] { restorePanelSnapshot(); });
    // Cleared only after the restore, whose RedrawPause needs an active step to switch the drawing
    // on again.
    blnFormActive = false;
    carryOn(where, [&] { mdlMain::showRichTextPane(false); });
    vxeditor::VxControl& vx = vxeditor::instance();
    // The blocks are all hidden first, then the one noted at the opening is shown; in the other
    // order it would be hidden again.
    for (const auto& board : objectRef(project().colBoards(), "colBoards"))
        carryOn(where, [&] { viewerCall("Hiding a board block", vx.setFileShown(board->lngFilePosition, false)); });
    for (const auto& panel : panels())
        carryOn(where, [&] { viewerCall("Hiding a panel block", vx.setFileShown(panel->lngFilePosition, false)); });
    carryOn(where, [&] {
        if (lngCurFileOn != 0) viewerCall("Showing the block of the opening", vx.setFileShown(lngCurFileOn, true));
    });
    carryOn(where, [&] { viewerCall("Clearing the highlights", vx.clearInsertColours()); });  // 30
    carryOn(where, [&] { unload(); });
    carryOn(where, [&] { returnToControlPanel(); });
    carryOn(where, [&] { log(std::string("End Panelization Cancel") + kCrLf + kCrLf); });
}

void frmStepPanelization::takePanelSnapshot() {
    clsProject& p = project();
    snapGeometryNumber = p.intCurrentPanelGeometryNumber;
    snapX = txtXSize.text();
    snapY = txtYSize.text();
    colPanelsnapshot = panels().CopySelf();
}

void frmStepPanelization::deleteInserts(int16_t geometry) {
    vxeditor::VxControl& vx = vxeditor::instance();
    // The ids are collected first and deleted afterwards; a failed listing leaves the geometry as
    // it is. Type 6 is the one restorePanelSnapshot gives to addInsert.
    std::vector<int32_t> inserts;
    if (vx.listInsertsOfType(geometry, 6, inserts) != 0) return;  // 56
    for (const int32_t id : inserts) vx.deleteEntity(geometry, id);  // 156
}

// Puts the viewer back first and the project last: deleted panels are made again, board inserts
// rebuilt, added panels removed and renamed ones given their old name, and then the snapshot takes
// the place of the collection. The working steps run under carryOn, so one failure does not stop
// the rest.
void frmStepPanelization::restorePanelSnapshot() {
    RedrawPause pause(*this);
    const std::string where = "restorePanelSnapshot";
    vxeditor::VxControl& vx = vxeditor::instance();
    clsProject& p = project();
    if (!colPanelsnapshot) return;
    if (objPanel) {
        carryOn(where, [&] { vx.setFileMirrored(objPanel->lngFilePosition, false); });  // 167
        carryOn(where, [&] { applyPanelOrientation(); });
        carryOn(where, [&] {
            if (number(txtXSize.text()) != number(snapX) || number(txtYSize.text()) != number(snapY)) {
                txtXSize.setText(snapX);
                txtYSize.setText(snapY);
                drawPanelOutline();
            }
        });
    }
    const colBoards& boards = objectRef(p.colBoards(), "colBoards");
    const int32_t snapshotCount = colPanelsnapshot->Count();
    bool rekeyed = false;
    for (const auto& snap : *colPanelsnapshot) {
        carryOn(where, [&] {
            // A panel of the snapshot missing from the project was deleted in the step.
            // createPanel adds its new record to the present collection, which is replaced at the
            // end, so the numbers are copied to the snapshot's record.
            if (!panels().Exists(std::to_string(snap->intGeometrynumber))) {
                std::string name = snap->strName;
                int32_t geometry = 0;
                auto made = DialogCreateNewPanel::createPanel(name, geometry, snap->dblXExtent, snap->dblYExtent);
                if (!made) return;
                // The snapshot record takes the panel made again: its number, file and key.
                snap->intGeometrynumber = made->intGeometrynumber;
                snap->lngFilePosition = made->lngFilePosition;
                rekeyed = true;
            }
        });
        carryOn(where, [&] {
            const int16_t geometry = static_cast<int16_t>(snap->intGeometrynumber);
            // The inserts are cleared and placed anew from the snapshot, which undoes moves,
            // additions and deletions alike. Instances of a board the project no longer has are
            // skipped.
            deleteInserts(geometry);
            for (const auto& instance : objectRef(snap->colBoardInstances(), "colBoardInstances")) {
                int32_t id = 0;
                const int16_t placed = static_cast<int16_t>(instance->intGeometrynumber);
                if (!boards.Exists(std::to_string(placed))) continue;
                // The viewer gives the new insert its own id, so the record must take it; the old
                // one was deleted with its insert.
                if (vx.addInsert(geometry, placed, instance->strReferenceName, 6, instance->sglX, instance->sglY,
                                 instance->sglRotation, static_cast<int16_t>(instance->intMirror), -1, id) == 0)  // 144
                    instance->lngBoardId = id;
            }
        });
    }
    // Done after the loop, since it replaces the collection the loop walks; the lookups below need
    // the new keys, or a panel made again would count as unknown and lose its geometry.
    if (rekeyed) colPanelsnapshot = keyedByGeometry(*colPanelsnapshot);
    std::vector<std::shared_ptr<clsPanel>> current(panels().begin(), panels().end());
    for (int32_t i = snapshotCount; i < static_cast<int32_t>(current.size()); ++i) {
        carryOn(where, [&] {
            deleteInserts(static_cast<int16_t>(current[i]->intGeometrynumber));
            vx.removeFile(current[i]->lngFilePosition);  // 172
        });
    }
    for (const auto& panel : current) {
        carryOn(where, [&] {
            const std::string key = std::to_string(panel->intGeometrynumber);
            // A panel the snapshot lacks loses its geometry; a known one gets its old name back in
            // the viewer, while the model's name comes with the snapshot.
            if (!colPanelsnapshot->Exists(key))
                vx.deleteGeometry(static_cast<int16_t>(panel->intGeometrynumber));  // 194
            else if (colPanelsnapshot->Item(key)->strName != panel->strName)
                vx.renameFile(panel->lngFilePosition, colPanelsnapshot->Item(key)->strName);  // 189
        });
    }
    p.colPanels(colPanelsnapshot);
    // An empty snapshot gives 0, with which focusStep makes a first panel at the next opening.
    p.intCurrentPanelGeometryNumber = colPanelsnapshot->Count() > 0 ? snapGeometryNumber : 0;
}

void frmStepPanelization::Form_Unload(int& cancel) {
    (void)cancel;
    // What one opening gathered must not reach the next: a flag left in the dictionaries would
    // mark panels at a later Close, and blnFormActive left true would skip the opening part of
    // focusStep.
    objPanel.reset();
    colPanelsnapshot.reset();
    snapGeometryNumber = 0;
    snapX.clear();
    snapY.clear();
    blnFormActive = false;
    intRedrawSuspendDepth = 0;
    dictPanelsMoved.RemoveAll();
    dictPanelsFlipped.RemoveAll();
}

// ---- anchors

void frmStepPanelization::getBoardAnchorPt(double dblRotation, int16_t intMirror, double dblCurLocX, double dblCurLocY,
                                           double dblXMax, double dblYMax, double& dblAnchrX, double& dblAnchrY) const {
    // Rotation and mirror are reduced to a quarter turn and a flip before mdlPanelAnchors does the
    // arithmetic; getRotationShiftCoord reduces them the same way to go from the anchor to the
    // insertion point.
    mdlPanelAnchors::anchorFromInsertion(mdlPanelAnchors::quarterTurn(dblRotation), mdlPanelAnchors::isFlipped(intMirror),
                                         dblCurLocX, dblCurLocY, dblXMax, dblYMax, dblAnchrX, dblAnchrY);
}

void frmStepPanelization::getRotationShiftCoord(double dblRotation, int16_t intMirror, double dblOriginX,
                                                double dlblOriginY, double dblXMax, double dblYMax, double& dblNewX,
                                                double& dblNewY) const {
    mdlPanelAnchors::insertionFromAnchor(mdlPanelAnchors::quarterTurn(dblRotation), mdlPanelAnchors::isFlipped(intMirror),
                                         dblOriginX, dlblOriginY, dblXMax, dblYMax, dblNewX, dblNewY);
}
