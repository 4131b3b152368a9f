/*
 * Draws the control panel from the step states of the open project and its current board.
 * refreshControlPanel collects the colours and the busy flags, then handles the project steps, the
 * steps of the current board, the two option groups and the export, in that order. The order
 * matters: several steps set the same Update Package Library button, and the last one to do so
 * wins. The redraw also writes to the model, since the states of the two option groups are settled
 * here, and the export step reads them afterwards.
 */
#include <memory>
#include <string>

#include "app/clsColor.h"
#include "app/clsPlexora.h"
#include "app/clsProcess.h"
#include "app/colColors.h"
#include "app/colProcesses.h"
#include "model/clsBoard.h"
#include "model/clsProject.h"
#include "model/colBoards.h"
#include "model/colPackages.h"
#include "model/mdlModelRefs.h"
#include "shell/main/frmPlexoraControlPanel.h"
#include "shell/main/frmPlexoraGraphicPanel.h"
#include "shell/main/mdiPlexora.h"
#include "shell/main/mdlProcessControlPanel.h"
#include "ui/Tool.h"

namespace mdlProcessControlPanel {

using mdlModel::objectRef;

namespace {

// The neutral colour of a box, used for steps that are off, finished or locked.
constexpr ui::Colour kButtonFace = 0x8000000F;

struct Colours {
    ui::Colour doNext, inProgress, invalid;
};

// The locked looks differ in the check mark: Off hides it, DoneLocked shows it and Locked leaves
// it as it was.
enum class Look { Off, Next, Progress, Done, DoneLocked, Invalid, Locked };

// One step on the panel: its button, its box (four lines from `first`) and its check mark.
struct Step {
    // Steps refer to controls of the form and own nothing. The check mark is null for the two
    // option groups, which have none.
    ui::Button& button;
    ui::ControlArray<ui::Line>& lines;
    int first;
    ui::Image* checkMark;
};

// What is in progress, worked out once per redraw. currentBoardBusy stays false until
// refreshControlPanel has found the current board.
struct Flags {
    bool projectBusy = false;
    bool anyBoardBusy = false;
    bool allBoardsAssigned = false;
    bool libraryUpdateAllowed = false;
    bool currentBoardBusy = false;
};

// Read again at each redraw, so a changed colour shows at the next refresh. The three names are
// the keys of the colours in the control panel's process.
Colours fetchColours(const clsProject& project) {
    const auto process = objectRef(project.colProcesses(), "colProcesses").Item("frmPlexoraControlPanel");
    const colColors& colours = objectRef(objectRef(process, "clsProcess").colColors(), "colColors");
    const int32_t doNext = objectRef(colours.Item("Do Next"), "clsColor").lngHexColor();
    const int32_t inProgress = objectRef(colours.Item("In Progress"), "clsColor").lngHexColor();
    const int32_t invalid = objectRef(colours.Item("Invalid"), "clsColor").lngHexColor();
    return {static_cast<ui::Colour>(doNext), static_cast<ui::Colour>(inProgress), static_cast<ui::Colour>(invalid)};
}

void colourBox(const Step& s, ui::Colour c) {
    for (int i = s.first; i < s.first + 4; ++i) s.lines(i).setBorderColor(c);
}

// Moves the focus only while the control panel is the active form, so a redraw asked for by
// another form does not take the focus away from it. Several steps may call this in one redraw;
// the last enabled and visible button keeps the focus.
void focusRule(ui::Button& b) {
    if (g_clsPlexora && g_clsPlexora->strActiveForm == "frmPlexoraControlPanel" && b.enabled() && b.visible())
        b.setFocus();
}

void setCheckMark(const Step& s, bool shown) {
    if (s.checkMark) s.checkMark->setVisible(shown);
}

void apply(const Step& s, Look look, const Colours& c) {
    switch (look) {
        case Look::Off:
            s.button.setEnabled(false);
            colourBox(s, kButtonFace);
            setCheckMark(s, false);
            break;
        case Look::Next:
            // The button is enabled before focusRule runs, because that function passes over a
            // disabled button.
            s.button.setEnabled(true);
            colourBox(s, c.doNext);
            setCheckMark(s, false);
            focusRule(s.button);
            break;
        case Look::Progress:
            s.button.setEnabled(true);
            colourBox(s, c.inProgress);
            setCheckMark(s, false);
            focusRule(s.button);
            break;
        case Look::Done:
            s.button.setEnabled(true);
            colourBox(s, kButtonFace);
            setCheckMark(s, true);
            break;
        case Look::DoneLocked:
            s.button.setEnabled(false);
            colourBox(s, kButtonFace);
            setCheckMark(s, true);
            break;
        case Look::Invalid:
            s.button.setEnabled(true);
            colourBox(s, c.invalid);
            setCheckMark(s, false);
            break;
        // The check mark is deliberately not set here, so a locked invalid step keeps the mark it
        // had.
        case Look::Locked:
            s.button.setEnabled(false);
            colourBox(s, kButtonFace);
            break;
    }
}

// The look of a step by its state; false for a state the tables do not list.
bool lookOf(int32_t state, bool locked, Look& look) {
    // A step in progress ignores the lock, because it is itself one of the causes of that lock and
    // must stay open to be finished. A step that is next turns Off under a lock, a finished one
    // keeps its check mark. For an unlisted state look is not set, so callers must test the result
    // before using it.
    switch (state) {
        case kNotReachable: look = Look::Off; return true;
        case kDoNext: look = locked ? Look::Off : Look::Next; return true;
        case kInProgress: look = Look::Progress; return true;
        case kFinished: look = locked ? Look::DoneLocked : Look::Done; return true;
        case kInvalid: look = locked ? Look::Locked : Look::Invalid; return true;
        default: return false;
    }
}

// Only the four main steps make a board busy; its optional processes do not count.
bool boardMainBusy(const clsBoard& b) {
    return b.intStateAssignPackages == kInProgress || b.intStateSubtypeComponents == kInProgress ||
           b.intStateSelectAlignmentPoints == kInProgress || b.intStateSelectSurfaceMapPoints == kInProgress;
}

Flags computeFlags(const clsProject& project, const frmPlexoraControlPanel& cp) {
    Flags f;
    f.projectBusy = project.intStateStartNewProject == kInProgress || project.intStateSetProjectOptions == kInProgress ||
                    project.intStatePanelization == kInProgress || project.intStateExportCompileData == kInProgress;
    const colBoards& boards = objectRef(project.colBoards(), "colBoards");
    // One busy board is enough, so the search stops at the first.
    for (const auto& b : boards)
        if (boardMainBusy(objectRef(b, "clsBoard"))) {
            f.anyBoardBusy = true;
            break;
        }
    // Starts as true only if there are boards; otherwise a project without boards would count as
    // fully assigned.
    f.allBoardsAssigned = boards.Count() > 0;
    for (const auto& b : boards)
        if (objectRef(b, "clsBoard").intStateAssignPackages != kFinished) {
            f.allBoardsAssigned = false;
            break;
        }
    // The library can be updated only with at least one package, at least one board in the picker
    // and no main step in progress anywhere.
    f.libraryUpdateAllowed = objectRef(project.colPackages(), "colPackages").Count() > 0 &&
                             cp.cboPickBoard.listCount() > 0 && !f.projectBusy && !f.anyBoardBusy;
    return f;
}

// Set Project Options and Define Panel, with the Update Package Library setting that follows.
void projectStep(const Step& s, int32_t state, const Flags& f, const Colours& c, ui::Button& update) {
    // The project steps wait for every board, not just the current one.
    const bool locked = f.projectBusy || f.anyBoardBusy;
    Look look;
    if (!lookOf(state, locked, look)) return;
    apply(s, look, c);
    // A step that is not reachable leaves the update button as the step before set it.
    switch (state) {
        case kDoNext:
        case kFinished:
        case kInvalid: update.setEnabled(!locked && f.libraryUpdateAllowed); break;
        case kInProgress: update.setEnabled(false); break;
        default: break;
    }
}

void pickerOn(frmPlexoraControlPanel& cp) {
    cp.fraBoardProcesses.setEnabled(true);
    // With a single board there is nothing to pick, so the list is left as it is.
    if (cp.cboPickBoard.listCount() > 1) cp.cboPickBoard.setEnabled(true);
}

void pickerOff(frmPlexoraControlPanel& cp) {
    cp.fraBoardProcesses.setEnabled(false);
    cp.cboPickBoard.setEnabled(false);
}

void assignPackages(frmPlexoraControlPanel& cp, const Step& s, clsBoard& board, const clsProject& project,
                    const Flags& f, const Colours& c) {
    switch (board.intStateAssignPackages) {
        case kNotReachable:
        case kDoNext:
            // Do Next lights the step only while no project step is in progress; otherwise it is
            // drawn like a step that is not reachable, by the lines after this block.
            if (board.intStateAssignPackages == kDoNext && !f.projectBusy) {
                pickerOn(cp);
                apply(s, Look::Next, c);
                cp.cmdBoardOptionalProcesses.setEnabled(true);
                cp.cmdUpdatePackageLibrary.setEnabled(objectRef(project.colPackages(), "colPackages").Count() >= 1 &&
                                                      !f.anyBoardBusy);
                break;
            }
            pickerOff(cp);
            apply(s, Look::Off, c);
            cp.cmdBoardOptionalProcesses.setEnabled(false);
            break;
        case kInProgress:
            // The picker stays on, so that another board can be chosen while this one is in
            // progress.
            pickerOn(cp);
            apply(s, Look::Progress, c);
            cp.cmdBoardOptionalProcesses.setEnabled(false);
            cp.cmdUpdatePackageLibrary.setEnabled(false);
            break;
        case kFinished:
            // A busy project closes the whole board frame. If just the current board is busy, the
            // frame and picker stay on so that the user can switch to another board.
            if (f.projectBusy) {
                pickerOff(cp);
                apply(s, Look::DoneLocked, c);
                cp.cmdBoardOptionalProcesses.setEnabled(false);
                cp.cmdUpdatePackageLibrary.setEnabled(false);
            } else if (f.currentBoardBusy) {
                pickerOn(cp);
                apply(s, Look::DoneLocked, c);
                cp.cmdBoardOptionalProcesses.setEnabled(false);
                cp.cmdUpdatePackageLibrary.setEnabled(false);
            } else {
                pickerOn(cp);
                apply(s, Look::Done, c);
                cp.cmdBoardOptionalProcesses.setEnabled(true);
                // Raises the group state to Finished but never lowers it: 0 becomes 3, while 4
                // (Invalid) stays for boardOptions to settle.
                if (board.intStateBoardOptProcs < kFinished) board.intStateBoardOptProcs = kFinished;
                cp.cmdUpdatePackageLibrary.setEnabled(!f.anyBoardBusy);
            }
            break;
        case kInvalid:
            if (cp.cboPickBoard.listCount() > 1) cp.cboPickBoard.setEnabled(true);
            // Looks at all boards, not just the current one, before the step can be run again.
            if (f.anyBoardBusy) {
                cp.fraBoardProcesses.setEnabled(false);
                cp.cmdUpdatePackageLibrary.setEnabled(false);
                cp.cmdAssignPackages.setEnabled(false);
                colourBox(s, kButtonFace);
            } else {
                cp.fraBoardProcesses.setEnabled(true);
                cp.cmdUpdatePackageLibrary.setEnabled(true);
                cp.cmdAssignPackages.setEnabled(true);
                // The check mark is shown beside the Invalid box, where apply with Look::Invalid
                // would hide it; that is why this case sets its controls one by one.
                setCheckMark(s, true);
                cp.cmdBoardOptionalProcesses.setEnabled(true);
                colourBox(s, c.invalid);
            }
            break;
        default:
            break;
    }
}

void boardStep(const Step& s, int32_t state, bool locked, const Colours& c) {
    Look look;
    // A state that is not listed leaves the button, box and check mark as they were.
    if (lookOf(state, locked, look)) apply(s, look, c);
}

void boardOptions(frmPlexoraControlPanel& cp, clsBoard& board, const Flags& f, const Colours& c) {
    const bool locked = f.projectBusy || f.currentBoardBusy;
    const Step box{cp.cmdBoardOptionalProcesses, cp.Line2, 16, nullptr};
    // One invalid option makes the whole group invalid, whatever its stored state. The box shows
    // the colour only when the group can be opened.
    if (board.intStateOptCompTestStat == kInvalid || board.intStateOptEditCameraFile == kInvalid ||
        board.intStateOptSetInspection == kInvalid || board.intStateOptEditComps == kInvalid ||
        board.intStateBoardThickness == kInvalid) {
        board.intStateBoardOptProcs = kInvalid;
        cp.cmdBoardOptionalProcesses.setEnabled(!locked);
        colourBox(box, locked ? kButtonFace : c.invalid);
        return;
    }
    // None of the five options is invalid from here on, so a group still marked Invalid is out of
    // date and returns to Finished.
    switch (board.intStateBoardOptProcs) {
        case kNotReachable:
            // The group opens once the surface map points are finished. Only the state changes in
            // this pass; the button is still switched off below.
            if (board.intStateSelectSurfaceMapPoints == kFinished) board.intStateBoardOptProcs = kFinished;
            cp.cmdBoardOptionalProcesses.setEnabled(false);
            colourBox(box, kButtonFace);
            break;
        case kInvalid:
            board.intStateBoardOptProcs = kFinished;
            cp.cmdBoardOptionalProcesses.setEnabled(!locked);
            colourBox(box, kButtonFace);
            break;
        default:
            colourBox(box, kButtonFace);
            cp.cmdBoardOptionalProcesses.setEnabled(!locked);
            break;
    }
}

// Works like boardOptions, but for the project: its three options decide whether the group is
// invalid, and the group opens when all boards have their packages assigned.
void panelOptions(frmPlexoraControlPanel& cp, clsProject& project, const Flags& f, const Colours& c) {
    const bool locked = f.projectBusy || f.currentBoardBusy;
    const Step box{cp.cmdPanelLevelOptionalProcesses, cp.Line1, 16, nullptr};
    if (project.intStateOptSetFOV == kInvalid || project.intStateOptExplodePanel == kInvalid ||
        project.intStateOptAlgsliceEditor == kInvalid) {
        project.intStatePanelOptionalProcesses = kInvalid;
        cp.cmdPanelLevelOptionalProcesses.setEnabled(!locked);
        colourBox(box, locked ? kButtonFace : c.invalid);
        return;
    }
    switch (project.intStatePanelOptionalProcesses) {
        case kNotReachable:
            // With two boards of which one is assigned, the state stays 0 and the button off; when
            // the second is finished, the state becomes 3 and the button goes on in the same pass.
            if (f.allBoardsAssigned) project.intStatePanelOptionalProcesses = kFinished;
            cp.cmdPanelLevelOptionalProcesses.setEnabled(f.allBoardsAssigned);
            colourBox(box, kButtonFace);
            break;
        case kInvalid:
            project.intStatePanelOptionalProcesses = kFinished;
            colourBox(box, kButtonFace);
            cp.cmdPanelLevelOptionalProcesses.setEnabled(!locked);
            break;
        default:
            colourBox(box, kButtonFace);
            cp.cmdPanelLevelOptionalProcesses.setEnabled(!locked);
            break;
    }
}

// Goes through all boards, so an invalid step on a board that is not shown also holds back the
// export.
bool anyInvalid(const clsProject& project) {
    for (const auto& b : objectRef(project.colBoards(), "colBoards")) {
        const clsBoard& x = objectRef(b, "clsBoard");
        for (int32_t s : {x.intStateAssignPackages, x.intStateBoardOptProcs, x.intStateBoardThickness,
                          x.intStateOptCompTestStat, x.intStateOptEditCameraFile, x.intStateOptSetInspection,
                          x.intStateSelectAlignmentPoints, x.intStateSelectSurfaceMapPoints,
                          x.intStateSubtypeComponents, x.intStateOptEditComps})
            if (s == kInvalid) return true;
    }
    // Export's own 4 is not counted: it shows its "Invalid" box, so a stale
    // export can be run again.
    for (int32_t s : {project.intStateOptAlgsliceEditor, project.intStateOptExplodePanel, project.intStateOptSetFOV,
                      project.intStatePanelization, project.intStatePanelOptionalProcesses,
                      project.intStateSetProjectOptions, project.intStateStartNewProject})
        if (s == kInvalid) return true;
    return false;
}

void exportStep(const Step& s, const clsProject& project, const Flags& f, const Colours& c) {
    // Comes before the export's own state: an invalid step elsewhere turns the export off, even
    // one that was finished.
    if (anyInvalid(project)) return apply(s, Look::Off, c);
    // A main step in progress on any board locks the export, not just one on the current board.
    const bool locked = f.projectBusy || f.anyBoardBusy;
    switch (project.intStateExportCompileData) {
        case kNotReachable: apply(s, Look::Off, c); break;
        case kDoNext: apply(s, locked ? Look::Off : Look::Next, c); break;
        case kInProgress: apply(s, Look::Progress, c); break;
        case kFinished:
            // A finished export shows its check mark like the other steps.
            s.button.setEnabled(!locked);
            colourBox(s, kButtonFace);
            setCheckMark(s, true);
            // Unlike the other finished steps, a finished export may take the focus.
            if (!locked) focusRule(s.button);
            break;
        case kInvalid:
            // The box keeps the Invalid colour even while the button is locked, whereas other
            // invalid steps lose it under a lock.
            colourBox(s, c.invalid);
            setCheckMark(s, false);
            s.button.setEnabled(!locked);
            break;
        default: break;
    }
}

}  // namespace

void refreshControlPanel() {
    clsProject& project = objectRef(gProject, "gProject");
    const Colours c = fetchColours(project);
    frmPlexoraControlPanel& cp = frmPlexoraControlPanel::instance();
    frmPlexoraGraphicPanel::instance().StatusBar.setPanelText(1, "");
    // Not const, because currentBoardBusy is filled in further down.
    Flags f = computeFlags(project, cp);

    // Each step takes four lines: Line1 holds the project steps from 0, 4, 8 and 12, Line2 the
    // board steps in the same way. The lines from 16 on belong to the option group of each array.
    const Step startNew{cp.cmdStartNewProject, cp.Line1, 0, &cp.imgStartNewProject};
    const Step options{cp.cmdSetProjectOptions, cp.Line1, 4, &cp.imgSetProjectOptions};
    const Step panel{cp.cmdPanelization, cp.Line1, 8, &cp.imgPanelization};
    const Step exportData{cp.cmdExportCompileData, cp.Line1, 12, &cp.imgExportCompileData};
    const Step assign{cp.cmdAssignPackages, cp.Line2, 0, &cp.imgAssignPackages};
    const Step subtype{cp.cmdSubtypeComponents, cp.Line2, 4, &cp.imgSubtypeComponents};
    const Step align{cp.cmdSelectAlignmentPoints, cp.Line2, 8, &cp.imgSetAlignmentPoints};
    const Step surface{cp.cmdSelectSurfaceMapPoints, cp.Line2, 12, &cp.imgSelectSurfaceMapPoints};

    // Start New Project: never disabled here.
    if (project.intStateStartNewProject == kDoNext) {
        apply(startNew, Look::Next, c);
        cp.cmdUpdatePackageLibrary.setEnabled(false);
    } else if (project.intStateStartNewProject == kFinished) {
        apply(startNew, Look::Done, c);
        cp.cmdUpdatePackageLibrary.setEnabled(f.libraryUpdateAllowed);
    }
    // These follow Start New Project and may overwrite its setting of the update button; Define
    // Panel has the last word of the three.
    projectStep(options, project.intStateSetProjectOptions, f, c, cp.cmdUpdatePackageLibrary);
    projectStep(panel, project.intStatePanelization, f, c, cp.cmdUpdatePackageLibrary);

    // An empty picker means that there is no board to show, so strCurrentBoard is not looked up.
    if (cp.cboPickBoard.listCount() > 0) {
        clsBoard& board = objectRef(objectRef(project.colBoards(), "colBoards").Item(project.strCurrentBoard), "clsBoard");
        // Must be set before assignPackages and the lock below, which both depend on it.
        f.currentBoardBusy = boardMainBusy(board);
        assignPackages(cp, assign, board, project, f, c);
        const bool locked = f.projectBusy || f.currentBoardBusy;
        boardStep(subtype, board.intStateSubtypeComponents, locked, c);
        boardStep(align, board.intStateSelectAlignmentPoints, locked, c);
        const int32_t surfaceState = board.intStateSelectSurfaceMapPoints;
        // An invalid surface map waits until no board at all is busy; in its other states only the
        // project and the current board can lock it.
        boardStep(surface, surfaceState, surfaceState == kInvalid ? f.projectBusy || f.anyBoardBusy : locked, c);
        // With the last main step done, the focus goes on to the optional processes. It relies on
        // assignPackages having set that button's enabled state already.
        if (surfaceState == kFinished && !locked) focusRule(cp.cmdBoardOptionalProcesses);
        // Both option groups come before the export, because anyInvalid reads the group states
        // that they have just brought up to date.
        boardOptions(cp, board, f, c);
        panelOptions(cp, project, f, c);
        exportStep(exportData, project, f, c);
    } else {
        pickerOff(cp);
        // Without a board all board steps, both option groups, the export and the library update
        // are switched off, whatever states are stored.
        for (const Step* s : {&assign, &subtype, &align, &surface}) apply(*s, Look::Off, c);
        cp.cmdBoardOptionalProcesses.setEnabled(false);
        cp.cmdPanelLevelOptionalProcesses.setEnabled(false);
        apply(exportData, Look::Off, c);
        cp.cmdUpdatePackageLibrary.setEnabled(false);
    }

    ui::Toolbar& toolBar = mdiPlexora::instance().toolBar;
    // The project defaults can be changed only while nothing is in progress; the report needs just
    // the packages of all boards assigned.
    toolBar.tools().item("ID_ProjectDefaults").setEnabled(!f.projectBusy && !f.anyBoardBusy);
    toolBar.tools().item("ID_GenerateReport").setEnabled(f.allBoardsAssigned);
}

}  // namespace mdlProcessControlPanel
