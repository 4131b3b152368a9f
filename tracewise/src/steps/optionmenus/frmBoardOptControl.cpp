/*
 * Ties the four buttons of the board menu to their process forms, frame lines and step states, and
 * leaves the layout and the opening to OptionMenuForm.
 */
#include "steps/optionmenus/frmBoardOptControl.h"

#include "model/clsBoard.h"
#include "model/clsProject.h"
#include "model/colBoards.h"
#include "model/mdlModelRefs.h"

using mdlModel::objectRef;

namespace {

// Looked up anew whenever a state is read, so the frames follow the board that is current then,
// not the one current when the menu was built.
clsBoard& currentBoard() {
    clsProject& p = objectRef(gProject, "gProject");
    return objectRef(objectRef(p.colBoards(), "colBoards").Item(p.strCurrentBoard), "clsBoard");
}

}  // namespace

frmBoardOptControl::frmBoardOptControl()
    : OptionMenuForm(kName, kSidePanel, "BR", "cmdBoardOptionalProcesses") {
    // The frames are not in button order: cmdEditComps has firstLine 4 and so takes Line1(4) to
    // Line1(7), while the button before it starts at 12.
    build(lblBoardLevelOptionalProcesses, Line1, cmdExit,
          {{&cmdEditCameraFile, "frmBoardOptEditCameraFile", 0, [] { return currentBoard().intStateOptEditCameraFile; }},
           {&cmdSetBoardThicknessPoint, "frmBoardOptSetBoardThicknessPoint", 8,
            [] { return currentBoard().intStateBoardThickness; }},
           {&cmdSetInspectionZones, "frmBoardOptSetInspectionZones", 12,
            [] { return currentBoard().intStateOptSetInspection; }},
           {&cmdEditComps, "frmBoardOptEditComps", 4, [] { return currentBoard().intStateOptEditComps; }}},
          4);
}

// A missing collection and an empty one both mean no target; gProject itself must be set.
bool frmBoardOptControl::hasTarget() const { return gProject->colBoards() && gProject->colBoards()->Count() > 0; }
