// The package editor's undo list: a copy of the package after every change,
// and Undo one step back (no redo; name and geometry number never change).
#include <memory>
#include <string>

#include "model/clsLandPattern.h"
#include "model/clsPackage.h"
#include "model/clsPin.h"
#include "model/colPackages.h"
#include "model/colPins.h"
#include "model/mdlModelRefs.h"
#include "project/mdlTokenCheckPinShapes.h"
#include "steps/assignpackages/frmStepAssignPackages.h"

using mdlModel::objectRef;

// Keeps numbered copies of a package and puts an earlier one back into the live package.
// intPackageUndoPosition is the 1-based place of the copy in force: pushPackageUndo moves it to
// the end of the list, cmdUndo_Click moves it down by one. Both directions take the pins through
// CopySelf, so that the stored copy and the live package do not share one collection.
void frmStepAssignPackages::pushPackageUndo(const std::shared_ptr<clsPackage>& package) {
    if (!colPackageUndo) colPackageUndo = std::make_shared<colPackages>();
    const clsPackage& p = objectRef(package, "clsPackage");
    while (intPackageUndoPosition < colPackageUndo->Count()) colPackageUndo->Remove(colPackageUndo->Count());
    // Copies beyond the position are gone by now, which keeps the count usable as the next key.
    // With five copies and position 3 after two undos, copies 5 and 4 were removed and this one
    // gets key "4".
    const auto copy = colPackageUndo->Add(p.strName, p.intGeometrynumber, p.blnSMD, p.strFamily, p.intBodyLength,
                                          p.dblBodyLength, p.dblCentroid, p.strSourceLibrary, p.strStatus,
                                          p.dblXCentroid, p.dblYCentroid,
                                          std::to_string(colPackageUndo->Count() + 1));
    copy->blnSinglePin = p.blnSinglePin;
    copy->dblPitchPadLength = p.dblPitchPadLength;
    copy->dblPitchPadWidth = p.dblPitchPadWidth;
    copy->dblSinglePinPitch(p.dblSinglePinPitch());
    copy->colPins(objectRef(p.colPins(), "colPins").CopySelf());
    intPackageUndoPosition = static_cast<int16_t>(colPackageUndo->Count());
    cmdUndo.setEnabled(intPackageUndoPosition > 1);
}

void frmStepAssignPackages::cmdUndo_Click() {
    // Copy 1 is the oldest state with nothing before it, so a step back needs position 2 or more.
    if (intPackageUndoPosition < 2 || !colPackageUndo) return;
    --intPackageUndoPosition;
    const clsPackage& copy = objectRef(colPackageUndo->Item(static_cast<int32_t>(intPackageUndoPosition)), "clsPackage");
    std::shared_ptr<clsLandPattern> lp;
    std::shared_ptr<clsPackage> pkg;
    bool checked = false;
    if (!getSelectedRowLandPatternAndPackage(lp, pkg, checked) || !lp || !pkg) return;
    clsPackage& p = *pkg;
    p.blnSMD = copy.blnSMD;
    p.strFamily = copy.strFamily;
    p.intBodyLength = copy.intBodyLength;
    p.dblBodyLength = copy.dblBodyLength;
    p.dblCentroid = copy.dblCentroid;
    p.strSourceLibrary = copy.strSourceLibrary;
    p.strStatus = copy.strStatus;
    p.blnSinglePin = copy.blnSinglePin;
    p.dblXCentroid = copy.dblXCentroid;
    p.dblYCentroid = copy.dblYCentroid;
    p.dblPitchPadLength = copy.dblPitchPadLength;
    p.dblPitchPadWidth = copy.dblPitchPadWidth;
    p.dblSinglePinPitch(copy.dblSinglePinPitch());
    p.colPins(objectRef(copy.colPins(), "colPins").CopySelf());
    const auto geom = static_cast<int16_t>(p.intGeometrynumber);
    // Shapes of the replaced pins have to go first, because the restored pins are drawn under the
    // same geometry number.
    clearGeometryEntities(geom);
    for (const auto& pin : *p.colPins())
        mdlTokenCheck::drawPackagePinShapes(geom, *pin);
    displayPackage(std::to_string(lp->intGeometrynumber), p.strName);
    setPackageFamilyFromPins(p);
    followPackageInComponents(p);
    if (intPackageUndoPosition == 1) cmdUndo.setEnabled(false);
    cmdSelectAllPins_Click();
}
