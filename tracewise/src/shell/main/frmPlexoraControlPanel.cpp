/*
 * Shows the program's work steps as buttons and opens the form behind each one. A click passes
 * through onStepButton and its guard to an open method, and most of these hand a row of names to
 * openStep, which hides this panel and puts the step and its side panel into the main window. Auto
 * Step calls the same open methods directly, since the guard refuses clicks while it runs. The
 * guard depends on strActiveForm, which Form_GotFocus sets to this form's name, and on
 * g_blnAutomatedStepping.
 */
#include "shell/main/frmPlexoraControlPanel.h"

#include <filesystem>

#include "app/clsColor.h"
#include "app/clsPlexora.h"
#include "app/clsProcess.h"
#include "app/colColors.h"
#include "app/colProcesses.h"
#include "app/mdlMainEnvironment.h"
#include "app/mdlMainMessageBox.h"
#include "shell/main/mdlMainWindowHelpers.h"
#include "model/clsBoard.h"
#include "model/clsPanel.h"
#include "model/clsProject.h"
#include "model/colBoards.h"
#include "model/colPanels.h"
#include "model/mdlBoardProcessesAttributes.h"
#include "model/mdlModelRefs.h"
#include "shell/main/PanelizationAddBoardsTarget.h"
#include "shell/main/ProjectCommands.h"
#include "shell/main/ShellErrors.h"
#include "app/ShellForms.h"
#include "shell/main/ShellGlobals.h"
#include "shell/main/ShellPaths.h"
#include "shell/main/StepForm.h"
#include "shell/main/ViewStateCalls.h"
#include "shell/main/frmPlexoraGraphicPanel.h"
#include "shell/main/frmPlexoraInstantHelp.h"
#include "app/frmPlexoraProgressBar.h"
#include "shell/main/frmProjSummary.h"
#include "shell/main/mdiPlexora.h"
#include "shell/main/mdlProcessControlPanel.h"
#include "shell/mdlBoardProcessesPicker.h"
#include "ui/Layout.h"
#include "ui/TextOrder.h"
#include "ui/Tool.h"
#include "ui/UiServices.h"
#include "vxeditor/vxeditorInstance.h"

namespace L = ui::layout;
using mdlModel::objectRef;

namespace {

// The system colour of button faces, given to a box that should not stand out.
constexpr ui::Colour kButtonFace = 0x8000000F;
constexpr int kBoxMargin = 60;  // twips between a button and its box
constexpr int kLineThickness = 45;

// The four lines of a box around a button at (l, t, w, h): top, right, bottom, left.
void addBox(std::vector<ui::LayoutNode>& places, ui::ControlArray<ui::Line>& lines, int first, int l, int t, int w,
            int h) {
    // x1 and y1 are the near edges of the right and bottom lines, hence the subtracted thickness.
    // A button at (840, 600) sized 3315 by 495 gives x0 = 780, y0 = 540, x1 = 4170 and y1 = 1110,
    // so the outer edge lies 60 from the button on each side. The caller must keep first in steps
    // of 4, or boxes would share lines.
    const int x0 = l - kBoxMargin, y0 = t - kBoxMargin, x1 = l + w + kBoxMargin - kLineThickness,
              y1 = t + h + kBoxMargin - kLineThickness;
    places.push_back(L::place(lines(first), x0, y0, x1 - x0 + kLineThickness, kLineThickness));
    places.push_back(L::place(lines(first + 1), x1, y0, kLineThickness, y1 - y0 + kLineThickness));
    places.push_back(L::place(lines(first + 2), x0, y1, x1 - x0 + kLineThickness, kLineThickness));
    places.push_back(L::place(lines(first + 3), x0, y0, kLineThickness, y1 - y0 + kLineThickness));
}

// Gives a finished node, such as the frame with its contents, the position and size that L::place
// gives a single control.
ui::LayoutNode placed(ui::LayoutNode n, int l, int t, int w, int h) {
    n.left = l;
    n.top = t;
    n.width = w;
    n.height = h;
    return n;
}

// The text a box shows for a step caption ("&&" is one "&").
std::string shownCaption(const std::string& caption) {
    std::string s;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        // Skips the first of a pair, so "Export && Compile Data" becomes "Export & Compile Data";
        // a single "&" is kept.
        if (caption[i] == '&' && i + 1 < caption.size() && caption[i + 1] == '&') ++i;
        s += caption[i];
    }
    return s;
}

}  // namespace

frmPlexoraControlPanel& frmPlexoraControlPanel::instance() { return ShellForms::get<frmPlexoraControlPanel>(kName); }

frmPlexoraControlPanel::frmPlexoraControlPanel() : Form(kName) {
    lblK7RTracewiseStep.setAlignment(ui::LabelAlignment::Center);
    lblK7RTracewiseStep.setBackColor(0x8000000D);
    lblK7RTracewiseStep.setForeColor(0x8000000E);
    lblK7RTracewiseStep.setFont(ui::Font{"MS Sans Serif", 9.75, true});
    // Hidden until Form_DblClick reveals it.
    cmdAutomatedProcessing.setVisible(false);
    for (ui::Button* b : {&cmdStartNewProject, &cmdSetProjectOptions, &cmdPanelization, &cmdAssignPackages,
                          &cmdSubtypeComponents, &cmdSelectAlignmentPoints, &cmdSelectSurfaceMapPoints,
                          &cmdBoardOptionalProcesses, &cmdPanelLevelOptionalProcesses, &cmdExportCompileData,
                          &cmdUpdatePackageLibrary}) {
        b->setStyle(ui::ButtonStyle::Graphical);
        b->setEnabled(false);
    }
    fraBoardProcesses.setEnabled(false);
    fraBoardProcesses.move(660, 2760, 3675, 4275);
    cboPickBoard.setStyle(ui::ComboStyle::DropDownList);
    cboPickBoard.setEnabled(false);
    // Twenty lines make five boxes of four in each array; Line1 belongs to the form and Line2 to
    // the board frame.
    for (int i = 0; i < 20; ++i) {
        Line1(i).setBorderWidth(3);
        Line1(i).setBorderColor(kButtonFace);
        Line2(i).setBorderWidth(3);
        Line2(i).setBorderColor(kButtonFace);
    }

    // Each step button goes through onStepButton, so the guard holds for all of them. A new step
    // button needs the same route.
    cmdStartNewProject.click.on([this] { onStepButton(&frmPlexoraControlPanel::openStartNewProject); });
    cmdSetProjectOptions.click.on([this] { onStepButton(&frmPlexoraControlPanel::openSetProjectOptions); });
    cmdPanelization.click.on([this] { onStepButton(&frmPlexoraControlPanel::openPanelization); });
    cmdAssignPackages.click.on([this] { onStepButton(&frmPlexoraControlPanel::openAssignPackages); });
    cmdSubtypeComponents.click.on([this] { onStepButton(&frmPlexoraControlPanel::openSubtypeComponents); });
    cmdSelectAlignmentPoints.click.on([this] { onStepButton(&frmPlexoraControlPanel::openSelectAlignmentPoints); });
    cmdSelectSurfaceMapPoints.click.on([this] { onStepButton(&frmPlexoraControlPanel::openSelectSurfaceMapPoints); });
    cmdBoardOptionalProcesses.click.on([this] { onStepButton(&frmPlexoraControlPanel::openBoardOptionalProcesses); });
    cmdPanelLevelOptionalProcesses.click.on(
        [this] { onStepButton(&frmPlexoraControlPanel::openPanelLevelOptionalProcesses); });
    cmdExportCompileData.click.on([this] { onStepButton(&frmPlexoraControlPanel::openExportCompileData); });
    cmdUpdatePackageLibrary.click.on([this] { onStepButton(&frmPlexoraControlPanel::openUpdatePackageLibrary); });
    cmdAutomatedProcessing.click.on([this] { cmdAutomatedProcessing_Click(); });
    cboPickBoard.click.on([this] { cboPickBoard_Click(); });

    std::vector<ui::LayoutNode> frameItems = {
        L::place(cboPickBoard, 120, 240, 3435, 315),
        L::place(cmdAssignPackages, 180, 720, 3315, 495),
        L::place(cmdSubtypeComponents, 180, 1440, 3315, 495),
        L::place(cmdSelectAlignmentPoints, 180, 2160, 3315, 495),
        L::place(cmdSelectSurfaceMapPoints, 180, 2880, 3315, 495),
        L::place(cmdBoardOptionalProcesses, 180, 3615, 3315, 495),
    };
    // The first four boxes follow the buttons at 720, 1440, 2160 and 2880. The fifth button sits
    // at 3615, 15 below that spacing, so its box has its own value.
    for (int i = 0; i < 5; ++i) addBox(frameItems, Line2, 4 * i, 180, i == 4 ? 3615 : 720 + 720 * i, 3315, 495);

    std::vector<ui::LayoutNode> items = {
        L::place(lblK7RTracewiseStep, 0, 0, 4990, 285).fixedHeight(290),
        L::place(cmdAutomatedProcessing, 4230, 615, 720, 480),
        L::place(cmdStartNewProject, 840, 600, 3315, 495),
        L::place(cmdSetProjectOptions, 840, 1320, 3315, 495),
        L::place(cmdPanelization, 840, 2040, 3315, 495),
        placed(L::frame(fraBoardProcesses, L::canvas(std::move(frameItems)).scaleWithPane()), 660, 2760, 3675, 4275),
        L::place(cmdPanelLevelOptionalProcesses, 840, 7320, 3315, 495),
        L::place(cmdExportCompileData, 840, 8040, 3315, 495),
        L::place(cmdUpdatePackageLibrary, 840, 8760, 3315, 495),
    };
    const int boxTops[] = {600, 1320, 2040, 8040, 7320};
    for (int i = 0; i < 5; ++i) addBox(items, Line1, 4 * i, 840, boxTops[i], 3315, 495);
    // The marks lie on the form, left of the frame, so those for board steps add the frame's top:
    // 2760 + 720 + 60 = 3540 for cmdAssignPackages.
    const std::pair<ui::Image*, int> marks[] = {
        {&imgStartNewProject, 660},     {&imgSetProjectOptions, 1380},      {&imgPanelization, 2100},
        {&imgAssignPackages, 3540},     {&imgSubtypeComponents, 4260},      {&imgSetAlignmentPoints, 4980},
        {&imgSelectSurfaceMapPoints, 5700}, {&imgExportCompileData, 8040}};
    for (auto [img, top] : marks) {
        img->setStretch(true);
        items.push_back(L::place(*img, 180, top, 360, 360));
    }

    ui::WindowDecl window;
    window.kind = ui::WindowKind::Dialog;
    window.designedWidth = 4995;
    window.designedHeight = 9900;
    window.border = ui::FormBorder::None;
    window.controlBox = false;
    window.showInTaskbar = false;
    arrange(window, L::canvas(std::move(items)));
}

std::vector<std::string> frmPlexoraControlPanel::lstSort(std::vector<std::string> entries) {
    return ui::sortedCaseless(std::move(entries));
}

// ---- no project

void frmPlexoraControlPanel::setControlPanelDefaults() {
    // The state without a project: one button can be used. The buttons are set before the colour
    // is looked up, so they are already right if the lookup throws.
    cmdStartNewProject.setEnabled(true);
    cmdStartNewProject.setDefaultButton(true);
    cmdSetProjectOptions.setEnabled(false);
    cmdPanelization.setEnabled(false);
    fraBoardProcesses.setEnabled(false);
    cboPickBoard.clear();
    cboPickBoard.setEnabled(false);
    for (ui::Button* b : {&cmdAssignPackages, &cmdSubtypeComponents, &cmdSelectAlignmentPoints,
                          &cmdSelectSurfaceMapPoints, &cmdBoardOptionalProcesses, &cmdPanelLevelOptionalProcesses,
                          &cmdExportCompileData, &cmdUpdatePackageLibrary})
        b->setEnabled(false);
    const clsPlexora& settings = objectRef(g_clsPlexora, "g_clsPlexora");
    const auto process = objectRef(settings.colProcesses(), "colProcesses").Item("frmPlexoraControlPanel");
    const auto doNext = objectRef(objectRef(process, "clsProcess").colColors(), "colColors").Item("Do Next");
    const auto colour = static_cast<ui::Colour>(objectRef(doNext, "clsColor").lngHexColor());
    for (int i = 0; i < 4; ++i) Line1(i).setBorderColor(colour);
    for (int i = 4; i < 20; ++i) Line1(i).setBorderColor(kButtonFace);
    for (int i = 0; i < 20; ++i) Line2(i).setBorderColor(kButtonFace);
    for (ui::Image* img : {&imgStartNewProject, &imgSetProjectOptions, &imgPanelization, &imgAssignPackages,
                           &imgSubtypeComponents, &imgSetAlignmentPoints, &imgSelectSurfaceMapPoints,
                           &imgExportCompileData})
        img->setVisible(false);
    cboPickBoard.clear();
}

// ---- form events

void frmPlexoraControlPanel::Form_Load() {
    // The form takes no input while it is being set up. The two parts are caught separately, so a
    // failure in the defaults does not keep the check marks from loading, and the form is enabled
    // again after either.
    setEnabled(false);
    try {
        setControlPanelDefaults();
    } catch (const std::exception&) {
    }
    try {
        loadCheckMarks();
    } catch (const std::exception&) {
    }
    setEnabled(true);
}

void frmPlexoraControlPanel::loadCheckMarks() {
    const std::string path = ShellPaths::existingFile(mdlMain::g_strImagesDir + "/checkmrk.ico");
    // Without the icon file the images simply stay without a picture.
    if (path.empty()) return;
    for (ui::Image* img : {&imgStartNewProject, &imgSetProjectOptions, &imgPanelization, &imgAssignPackages,
                           &imgSubtypeComponents, &imgSetAlignmentPoints, &imgSelectSurfaceMapPoints,
                           &imgExportCompileData})
        img->loadPicture(path);
}

void frmPlexoraControlPanel::Form_GotFocus() {
    setEnabled(false);
    ShellErrors::logged("frmPlexoraControlPanel:Form_GotFocus", [this] {
        // guardPasses compares against this name; until it is set, clicks on the step buttons do
        // nothing.
        objectRef(g_clsPlexora, "g_clsPlexora").strActiveForm = kName;
        frmPlexoraInstantHelp::instance().UpdateInstantHelp();
        // The view is set up again only for a project that has boards.
        if (gProject && gProject->colBoards() && gProject->colBoards()->Count() > 0) {
            ViewStateCalls::applyFormView(kName, "BR", "TB", true);
            vxeditor::instance().updateView();  // 165
        }
    });
    setEnabled(true);
}

void frmPlexoraControlPanel::Form_DblClick() {
    // A double click with Control held shows or hides the Auto Step button, except while the
    // progress bar is up.
    if (frmPlexoraGraphicPanel::instance().InputCheck(static_cast<int32_t>(ui::Key::Control)) &&
        !frmPlexoraProgressBar::isShown())
        cmdAutomatedProcessing.setVisible(!cmdAutomatedProcessing.visible());
}

// ---- the step buttons

bool frmPlexoraControlPanel::guardPasses() {
    // Clicks count only while this is the active form, no progress bar is shown and Auto Step is
    // not running. The last test matters because Auto Step pumps events, during which a user's
    // click could otherwise open a second step. Without the settings object the answer is false.
    return g_clsPlexora && g_clsPlexora->strActiveForm == kName && !frmPlexoraProgressBar::isShown() &&
           !g_blnAutomatedStepping;
}

void frmPlexoraControlPanel::onStepButton(bool (frmPlexoraControlPanel::*open)()) {
    // The result of the open method is of no use to a click; autoStep is the caller that reads it.
    if (!guardPasses()) return;
    (this->*open)();
}

// Opens one step and returns true only if its form is loaded and visible at the end. An
// unregistered form gives a message, and the control panel stays on screen.
bool frmPlexoraControlPanel::openStep(const Opening& row) {
    if (!ShellForms::isRegistered(row.stepForm)) {
        mdlMain::showMessageBox("The step \"" + shownCaption(row.caption) + "\" is not available yet.",
                                ui::MsgButtons::Ok, ui::MsgIcon::Information);
        return false;
    }
    const std::string stepName = row.stepForm;
    const bool panelization = stepName == "frmStepPanelization";
    ui::Form& form = ShellForms::get(stepName);
    auto* step = dynamic_cast<StepForm*>(&form);
    mdiPlexora& main = mdiPlexora::instance();

    hide();
    // A StepForm opens itself; any other form is put into the first pane and shown here.
    if (step) {
        step->open();
    } else {
        main.splitter.pane(0).setForm(form);
        form.show();
    }
    if (panelization) mdlMain::showRichTextPane(false);
    ui::pumpEvents();
    // Pumping events may have let the form close or hide itself, so its state is read again before
    // anything else is changed.
    if (panelization && !(form.isLoaded() && form.visible())) return false;
    // A step whose opening failed has gone back to the control panel itself.
    if (step && !step->isLoaded()) return false;

    // The side panel is exchanged only now, so the early returns above leave the control panel's
    // own summary loaded.
    ShellForms::unload("frmProjSummaryPlexoraControlPanel");
    if (ui::Form* side = frmProjSummary::sidePanel(row.sidePanel)) {
        main.splitter.pane(2).setForm(*side);
        side->show();
    }
    clsPlexora& settings = objectRef(g_clsPlexora, "g_clsPlexora");
    // This step starts with no reference name chosen, so one left from earlier work is cleared.
    if (stepName == "frmStepAssignPackages") {
        settings.strActiveForm = "frmStepAssignPackages";
        settings.strActiveReferenceName.clear();
    }
    // Hands the array count of the current panel to the form that adds boards. Panels are looked
    // up by their number as text, so number 1 becomes the key "1".
    if (panelization && ShellForms::isRegistered("frmStepPanelizationAddBoards")) {
        const clsProject& project = objectRef(gProject, "gProject");
        const auto panel = objectRef(project.colPanels(), "colPanels")
                               .Item(std::to_string(project.intCurrentPanelGeometryNumber));
        if (auto* addBoards = dynamic_cast<PanelizationAddBoardsTarget*>(&ShellForms::get("frmStepPanelizationAddBoards")))
            addBoards->setBoardInstanceId(objectRef(panel, "clsPanel").lngArrayCount);
    }
    // Switched off for rows that ask for it; openStep does not switch it on again.
    if (row.disablesProjectDefaults) main.toolBar.tools().item("ID_ProjectDefaults").setEnabled(false);
    // A step may have no focus button, and a hidden one is passed over.
    if (step)
        if (ui::Control* focus = step->focusButton(); focus && focus->visible()) focus->setFocus();
    return form.isLoaded() && form.visible();
}

// Needs no row for openStep, as ProjectCommands does the work. The active form is set back to this
// panel afterwards, so that the next click passes the guard.
bool frmPlexoraControlPanel::openStartNewProject() {
    ProjectCommands::current().startNewProject();
    objectRef(g_clsPlexora, "g_clsPlexora").strActiveForm = kName;
    ui::services().setMousePointer(ui::MousePointer::Default);
    return true;
}

bool frmPlexoraControlPanel::openSetProjectOptions() {
    // The row holds the caption for the "not available" message, the step form, its side panel and
    // whether the project defaults tool is switched off. The form name must match the one
    // macroAutomatedStepping passes to autoStep, which uses it to find the loaded form.
    return openStep({"Set Project Options", "frmStepSetProjectOptions", "frmProjSummaryStepSetProjectOptions", true});
}
bool frmPlexoraControlPanel::openPanelization() {
    return openStep({"Define Panel", "frmStepPanelization", "frmProjSummaryStepPanelization", true});
}
bool frmPlexoraControlPanel::openAssignPackages() {
    return openStep({"Assign Packages", "frmStepAssignPackages", "frmProjSummaryStepAssignPackages", true});
}
bool frmPlexoraControlPanel::openSubtypeComponents() {
    return openStep(
        {"Subtype Components", "frmStepSubtypeComponents", "frmProjSummaryStepSubtypeComponents", true});
}
bool frmPlexoraControlPanel::openSelectAlignmentPoints() {
    return openStep({"Select Alignment Points", "frmStepSelectAlignmentPoints",
                     "frmProjSummaryStepSelectAlignmentPoints", true});
}
bool frmPlexoraControlPanel::openSelectSurfaceMapPoints() {
    return openStep({"Setup Surface Map Points", "frmStepSelectSurfaceMapPoints",
                     "frmProjSummaryStepSelectSurfaceMapPoints", true});
}
bool frmPlexoraControlPanel::openBoardOptionalProcesses() {
    // The two rows for optional processes pass false and so leave the project defaults tool as it
    // is.
    return openStep({"Board Level Optional Processes", "frmBoardOptControl", "frmProjSummaryBoardOptControl", false});
}
bool frmPlexoraControlPanel::openPanelLevelOptionalProcesses() {
    return openStep({"Panel Level Optional Processes", "frmPanelOptControl", "frmProjSummaryPanelOptControl", false});
}
bool frmPlexoraControlPanel::openExportCompileData() {
    return openStep(
        {"Export && Compile Data", "frmStepExportCompileData", "frmProjSummaryStepExportCompileData", true});
}
bool frmPlexoraControlPanel::openUpdatePackageLibrary() {
    return openStep({"Update Package Library", "frmStepUpdatePackageLibrary",
                     "frmProjSummaryStepUpdatePackageLibrary", true});
}

// ---- the board picker

void frmPlexoraControlPanel::cboPickBoard_Click() { applyPickedBoard(); }

void frmPlexoraControlPanel::applyPickedBoard() {
    // The board is selected first, so that the refresh and the attribute table after it work with
    // the new choice.
    mdlBoardProcesses::selectPickedBoard(cboPickBoard, vxeditor::instance());
    mdlProcessControlPanel::refreshControlPanel();
    mdlBoardProcesses::buildComponentAttributeTable();
}

// ---- Auto Step

void frmPlexoraControlPanel::cmdAutomatedProcessing_Click() {
    // The guard also keeps a second run from starting while one is under way.
    if (!guardPasses()) return;
    ui::pumpEvents();
    try {
        macroAutomatedStepping();
    } catch (...) {
    }
}

// Returns true when the run may go on: the step was finished now, was finished before, or has its
// button disabled and is skipped. False stops the whole run.
bool frmPlexoraControlPanel::autoStep(int32_t state, ui::Button& button, bool (frmPlexoraControlPanel::*open)(),
                                      const char* stepForm) {
    if (state == mdlProcessControlPanel::kFinished || !button.enabled()) return true;
    bool opened = false;
    try {
        opened = (this->*open)();
    } catch (const std::exception&) {
        // An error while opening is forgiven if the form is loaded all the same; the step is then
        // still asked to finish.
        opened = ShellForms::loaded(stepForm) != nullptr;
    }
    if (!opened && !ShellForms::loaded(stepForm)) return false;
    ui::pumpEvents();
    bool finished = false;
    try {
        auto* step = dynamic_cast<StepForm*>(ShellForms::loaded(stepForm));
        // A form that is not a StepForm cannot be finished from here, so it counts as unfinished
        // and stops the run.
        finished = step && step->actionFinishStep();
    } catch (...) {
        finished = false;
    }
    if (!finished) return false;
    ui::pumpEvents();
    return true;
}

void frmPlexoraControlPanel::reportAutoStepEnd(const std::string& stepCaption, const std::string& boardName) {
    std::string text = "Auto Step stopped at " + shownCaption(stepCaption);
    // The board name is empty for the two project steps, which come before the loop over the
    // boards.
    if (!boardName.empty()) text += " on board " + boardName;
    frmPlexoraGraphicPanel::instance().StatusBar.setPanelText(1, text);
}

void frmPlexoraControlPanel::macroAutomatedStepping() {
    // The destructor clears the flag on every way out, early returns and exceptions included. A
    // flag left true would make guardPasses refuse each later click.
    struct Running {
        Running() { g_blnAutomatedStepping = true; }
        ~Running() { g_blnAutomatedStepping = false; }
    } running;
    if (!gProject || !cmdSetProjectOptions.enabled()) return;
    clsProject& project = *gProject;
    // The project steps come first and run once; the board steps below are repeated for each entry
    // of the picker.
    if (!autoStep(project.intStateSetProjectOptions, cmdSetProjectOptions, &frmPlexoraControlPanel::openSetProjectOptions,
                  "frmStepSetProjectOptions"))
        return reportAutoStepEnd(cmdSetProjectOptions.caption(), "");
    if (!autoStep(project.intStatePanelization, cmdPanelization, &frmPlexoraControlPanel::openPanelization,
                  "frmStepPanelization"))
        return reportAutoStepEnd(cmdPanelization.caption(), "");
    for (int i = 0; i < cboPickBoard.listCount(); ++i) {
        try {
            // Choosing the entry is meant to switch the current board, and events are pumped
            // before strCurrentBoard is read so that the switch can take effect.
            cboPickBoard.setText(cboPickBoard.list(i));
        } catch (const std::exception&) {
        }
        ui::pumpEvents();
        std::shared_ptr<clsBoard> board;
        try {
            board = objectRef(project.colBoards(), "colBoards").Item(project.strCurrentBoard);
        } catch (const std::exception&) {
            // A board that cannot be looked up is passed over, and the run goes on with the next
            // entry.
            continue;
        }
        if (!board) continue;
        struct Check {
            // Pointing to the member instead of copying its value means each state is read just
            // before its step, after the earlier steps have had their effect.
            int32_t clsBoard::*state;
            ui::Button& button;
            bool (frmPlexoraControlPanel::*open)();
            const char* form;
        };
        // The order in which the steps are tried. Optional processes, export and the package
        // library are not part of Auto Step.
        const Check checks[] = {
            {&clsBoard::intStateAssignPackages, cmdAssignPackages, &frmPlexoraControlPanel::openAssignPackages,
             "frmStepAssignPackages"},
            {&clsBoard::intStateSubtypeComponents, cmdSubtypeComponents,
             &frmPlexoraControlPanel::openSubtypeComponents, "frmStepSubtypeComponents"},
            {&clsBoard::intStateSelectAlignmentPoints, cmdSelectAlignmentPoints,
             &frmPlexoraControlPanel::openSelectAlignmentPoints, "frmStepSelectAlignmentPoints"},
            {&clsBoard::intStateSelectSurfaceMapPoints, cmdSelectSurfaceMapPoints,
             &frmPlexoraControlPanel::openSelectSurfaceMapPoints, "frmStepSelectSurfaceMapPoints"},
        };
        // The first step that does not finish ends the run for the remaining boards too, and the
        // status bar names the step and board. A run that gets through everything writes nothing
        // there.
        for (const Check& c : checks)
            if (!autoStep((*board).*(c.state), c.button, c.open, c.form))
                return reportAutoStepEnd(c.button.caption(), board->strName);
    }
}
