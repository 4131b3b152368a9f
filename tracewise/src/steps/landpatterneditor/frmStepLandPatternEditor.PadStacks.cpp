// The editor's pad-stack buttons and what the pad-stack dialog changes in it:
// the pads that use a changed stack, and the list text of a new one.
#include <string>

#include "app/mdlMainMessageBox.h"
#include "model/clsBoard.h"
#include "model/clsLandPattern.h"
#include "model/clsPad.h"
#include "model/colLandPatterns.h"
#include "model/colPads.h"
#include "model/mdlModelRefs.h"
#include "shell/main/mdiPlexora.h"
#include "project/mdlCadImport.h"
#include "steps/landpatterneditor/EditorSupport.h"
#include "steps/landpatterneditor/frmDialogLandPatternEditPadStack1.h"
#include "steps/landpatterneditor/frmDialogLandPatternEditPadStack2.h"
#include "steps/landpatterneditor/frmStepLandPatternEditor.h"
#include "vxeditor/VxControl.h"

using namespace lpeditor;
using mdlModel::objectRef;

void frmStepLandPatternEditor::cmdNew_Click() {
    frmDialogLandPatternEditPadStack2::instance().show(ui::Modal, &mdiPlexora::instance());
}

void frmStepLandPatternEditor::cmdEdit_Click() {
    // Row 0 is the header, so a current row below 1 is not a stack even when the grid reports a
    // selection.
    if (vsgPadStack.selectedCount() == 0 || vsgPadStack.row() < 1) {
        mdlMain::showMessageBox("Please choose a pad stack first", ui::MsgButtons::Ok, ui::MsgIcon::None);
        return;
    }
    // The dialog gets the stack's number from the hidden GeomNum column and the working pads in
    // colNewPads, not the land pattern's own pads, so it sees edits that are not finished yet.
    const clsLandPattern& lp = objectRef(objLandPattern, "objLandPattern");
    frmDialogLandPatternEditPadStack1::instance().GetPadStackName(
        static_cast<int16_t>(cellInt(vsgPadStack.text(vsgPadStack.row(), colGeomNum))),
        static_cast<int16_t>(lp.intGeometrynumber), lp.strName, colNewPads);
}

// Walks the pads of every land pattern of the board and then the working copy, matching on the
// stack's geometry number. Both passes are needed: Cancel redraws from the land pattern's own
// pads, while the editor's edits live in colNewPads.
void frmStepLandPatternEditor::UpdatePadStackInfoInColPads(int16_t PadStackGeom, const std::string& shape, float Xsize,
                                                           float Ysize, float drillSize, const std::string& surface) {
    bool top = false, bottom = false;
    surfaceFlags(surface, top, bottom);
    vxeditor::VxControl& v = vx();
    int16_t smd = 0;
    // A negative index means the drawing has no SMD keyword; the attribute steps are then skipped,
    // but the pads' own fields are still set.
    const bool keyword = v.getKeywordIndex("SMD", smd) >= 0;
    // Each pad takes the sizes as it lies, turned by its rotation and the stack's turn.
    const double stackTurn = mdlCadImport::padStackTurn(PadStackGeom);
    auto update = [&](clsPad& pad, int16_t landPatternGeom) {
        pad.strShape = shape;
        takeStackSizes(pad, Xsize, Ysize, stackTurn);
        pad.sglDrillSize = drillSize;
        pad.blnTop = top;
        pad.blnBottom = bottom;
        // The attribute calls below name no entity, so the pad's insert must be made current
        // first. When that fails, only the model changes.
        const bool insert = v.setCurrentEntity(landPatternGeom, pad.lngDataPosition) >= 0;
        // The drill size alone decides the mounting: 0 makes the pad SMD and sets the attribute,
        // any other size clears both.
        if (drillSize != 0) {
            if (keyword && insert) v.removeAttribute(smd);
            pad.blnSMD = false;
        } else {
            if (keyword && insert) v.setAttribute(smd, "", 2);
            pad.blnSMD = true;
        }
    };
    for (const auto& lp : objectRef(currentBoard().colLandPatterns(), "colLandPatterns")) {
        if (!lp->colPads()) continue;
        for (const auto& pad : *lp->colPads())
            if (pad->intGeometrynumber == PadStackGeom) update(*pad, static_cast<int16_t>(lp->intGeometrynumber));
    }
    // The working copy is null until fillPadGrid has made it and again after releaseState.
    if (colNewPads)
        for (const auto& pad : *colNewPads)
            if (pad->intGeometrynumber == PadStackGeom) update(*pad, landPatternGeometry());
}

// Appends one entry, with a bar only between entries: "#12;A" followed by stack B with number 15
// becomes "#12;A|#15;B". The number must stay paired with its name, as fillPadStackGrid writes the
// same form.
void frmStepLandPatternEditor::updatePadStackComboList(const std::string& PadStackName, int16_t PadStackGeomNum) {
    if (!strPadStackComboList.empty()) strPadStackComboList += "|";
    strPadStackComboList += "#" + std::to_string(PadStackGeomNum) + ";" + PadStackName;
}
