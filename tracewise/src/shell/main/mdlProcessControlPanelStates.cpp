/*
 * Moves the state fields of the project and its boards along when a command closes or finishes,
 * then refreshes the control panel. setProcessState is the way in: it finds the current board for
 * board-level commands, marks a main step in progress on kPhaseClosed and hands kPhaseFinished to
 * finish. The main steps form a chain from project options through panelization and four board
 * steps to the compile export. Finishing one opens the next only if that was still out of reach,
 * so repeating an early step keeps later progress; starting a new project resets the chain
 * instead.
 */
#include <memory>
#include <string>

#include "model/clsBoard.h"
#include "model/clsProject.h"
#include "model/colBoards.h"
#include "model/mdlModelRefs.h"
#include "shell/main/frmPlexoraControlPanel.h"
#include "shell/main/mdlProcessControlPanel.h"

namespace mdlProcessControlPanel {

using mdlModel::objectRef;

namespace {

// The board-level fields by command name.
int32_t* boardField(clsBoard& b, const std::string& c) {
    if (c == "cmdAssignPackages") return &b.intStateAssignPackages;
    if (c == "cmdSubtypeComponents") return &b.intStateSubtypeComponents;
    if (c == "cmdSelectAlignmentPoints") return &b.intStateSelectAlignmentPoints;
    if (c == "cmdSelectSurfaceMapPoints") return &b.intStateSelectSurfaceMapPoints;
    if (c == "cmdEditComps") return &b.intStateOptEditComps;
    if (c == "cmdSetComponentTestStatus") return &b.intStateOptCompTestStat;
    // Two commands share this field, so finishing either one counts for both.
    if (c == "cmdEditCameraFile" || c == "cmdSetCamera") return &b.intStateOptEditCameraFile;
    if (c == "cmdSetBoardInspectionZones") return &b.intStateOptSetInspection;
    if (c == "cmdSetBoardThickness") return &b.intStateBoardThickness;
    return nullptr;
}

// Gives null for every other name, board commands included; finish then writes nothing.
int32_t* projectField(clsProject& p, const std::string& c) {
    if (c == "cmdStartNewProject") return &p.intStateStartNewProject;
    if (c == "cmdSetProjectOptions") return &p.intStateSetProjectOptions;
    if (c == "cmdPanelization") return &p.intStatePanelization;
    if (c == "cmdExportCompileData") return &p.intStateExportCompileData;
    if (c == "cmdSetFOVStatus") return &p.intStateOptSetFOV;
    if (c == "cmdSetAlgorithms") return &p.intStateOptAlgsliceEditor;
    if (c == "cmdSetExplodePanel") return &p.intStateOptExplodePanel;
    return nullptr;
}

// setProcessState writes through the looked-up field of these commands without a null check, so
// each name here must also be known to boardField or projectField.
bool isMainStep(const std::string& c) {
    return c == "cmdSetProjectOptions" || c == "cmdPanelization" || c == "cmdAssignPackages" ||
           c == "cmdSubtypeComponents" || c == "cmdSelectAlignmentPoints" || c == "cmdSelectSurfaceMapPoints" ||
           c == "cmdExportCompileData";
}

// A successor that is already next, in progress or finished keeps its state: finishing
// cmdAssignPackages again leaves a finished subtype step finished.
void openSuccessor(int32_t& successor) {
    if (successor == kNotReachable) successor = kDoNext;
}

// Overwrites the main steps unconditionally, on every board of the project. The optional fields,
// such as intStateOptSetFOV or intStateBoardThickness, keep their values.
void finishStartNewProject(clsProject& project) {
    project.intStateStartNewProject = kFinished;
    project.intStateSetProjectOptions = kDoNext;
    project.intStatePanelization = kNotReachable;
    for (const auto& b : objectRef(project.colBoards(), "colBoards")) {
        clsBoard& board = objectRef(b, "clsBoard");
        board.intStateAssignPackages = kNotReachable;
        board.intStateSubtypeComponents = kNotReachable;
        board.intStateSelectAlignmentPoints = kNotReachable;
        board.intStateSelectSurfaceMapPoints = kNotReachable;
    }
    project.intStateExportCompileData = kNotReachable;
}

void finishPanelization(clsProject& project) {
    project.intStatePanelization = kFinished;
    const colBoards& boards = objectRef(project.colBoards(), "colBoards");
    // All boards are checked before one is written. With three boards of which one is in progress,
    // none changes, not even the two still at kNotReachable.
    for (const auto& b : boards)
        if (objectRef(b, "clsBoard").intStateAssignPackages != kNotReachable) return;
    for (const auto& b : boards) objectRef(b, "clsBoard").intStateAssignPackages = kDoNext;
}

void finishSurfaceMap(clsProject& project, clsBoard& current) {
    // Set before the loop below, which reads the current board's state too.
    current.intStateSelectSurfaceMapPoints = kFinished;
    const ui::Combo& picker = frmPlexoraControlPanel::instance().cboPickBoard;
    const colBoards& boards = objectRef(project.colBoards(), "colBoards");
    bool allFinished = true;
    // The boards that count are those listed in the picker, not all of the project. Item data 12
    // becomes the collection key "12".
    for (int i = 0; i < picker.listCount(); ++i) {
        const clsBoard& b = objectRef(boards.Item(std::to_string(picker.itemData(i))), "clsBoard");
        if (b.intStateSelectSurfaceMapPoints != kFinished) {
            allFinished = false;
            break;
        }
    }
    // An empty picker would leave allFinished true, hence the count test.
    if (picker.listCount() > 0 && allFinished && project.intStateExportCompileData == kNotReachable)
        project.intStateExportCompileData = kDoNext;
}

void finish(clsProject& project, clsBoard* board, const std::string& c) {
    if (c == "cmdStartNewProject") return finishStartNewProject(project);
    if (c == "cmdSetProjectOptions") {
        project.intStateSetProjectOptions = kFinished;
        return openSuccessor(project.intStatePanelization);
    }
    if (c == "cmdPanelization") return finishPanelization(project);
    // The board is not null here, because isBoardLevelCommand includes this command and
    // setProcessState has then looked the board up.
    if (c == "cmdSelectSurfaceMapPoints") return finishSurfaceMap(project, *board);
    if (board) {
        // Optional board commands end with this line, as they have no successor to open.
        if (int32_t* field = boardField(*board, c)) *field = kFinished;
        if (c == "cmdAssignPackages") openSuccessor(board->intStateSubtypeComponents);
        if (c == "cmdSubtypeComponents") openSuccessor(board->intStateSelectAlignmentPoints);
        if (c == "cmdSelectAlignmentPoints") openSuccessor(board->intStateSelectSurfaceMapPoints);
        return;
    }
    if (int32_t* field = projectField(project, c)) *field = kFinished;
}

}  // namespace

// Has to list the same names as boardField. A board command left out here would go to
// projectField, get null and have its finish ignored.
bool isBoardLevelCommand(const std::string& c) {
    return c == "cmdAssignPackages" || c == "cmdSubtypeComponents" || c == "cmdSelectAlignmentPoints" ||
           c == "cmdSelectSurfaceMapPoints" || c == "cmdEditComps" || c == "cmdSetComponentTestStatus" ||
           c == "cmdEditCameraFile" || c == "cmdSetCamera" || c == "cmdSetBoardInspectionZones" ||
           c == "cmdSetBoardThickness";
}

void setProcessState(const std::string& strCommand, int16_t intPhase) {
    clsProject& project = objectRef(gProject, "gProject");
    clsBoard* board = nullptr;
    if (isBoardLevelCommand(strCommand))
        board = &objectRef(objectRef(project.colBoards(), "colBoards").Item(project.strCurrentBoard), "clsBoard");

    // Closing a main step puts it in progress even if it was finished before; closing another
    // command changes no state.
    if (intPhase == kPhaseClosed && isMainStep(strCommand)) {
        int32_t* field = board ? boardField(*board, strCommand) : projectField(project, strCommand);
        *field = kInProgress;
    } else if (intPhase == kPhaseFinished) {
        finish(project, board, strCommand);
    }
    // Reached for every phase, also when no field was changed.
    refreshControlPanel();
}

}  // namespace mdlProcessControlPanel
