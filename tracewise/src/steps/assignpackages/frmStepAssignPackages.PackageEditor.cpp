// The package editor's members the step relies on (layer display, scratch
// geometry, detail grid reset); the rest of the editor is not built yet.
#include "steps/assignpackages/frmStepAssignPackages.h"

#include "model/clsProject.h"
#include "model/mdlModelRefs.h"
#include "steps/assignpackages/NotBuilt.h"
#include "ui/Colour.h"
#include "ui/UiServices.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

using mdlModel::objectRef;

void frmStepAssignPackages::showPackagePinLayer() {
    vxeditor::VxControl& vx = vxeditor::instance();
    const clsProject& p = objectRef(gProject, "gProject");
    vx.setLayerShown(static_cast<int16_t>(p.intPackagePinOutlineTopLayerNumber), 1);
    vx.regenerate();
    vx.updateView();
    vx.setDrawing(true);
    vx.redraw();
}

void frmStepAssignPackages::clearScratchGeometry() {
    vxeditor::VxControl& vx = vxeditor::instance();
    const clsProject& p = objectRef(gProject, "gProject");
    const auto geom = static_cast<int16_t>(p.intEmptyGeometryNumber);
    vxeditor::VxControl::IntList entities;
    if (vx.listEntities(geom, entities) != 0) return;
    for (auto it = entities.rbegin(); it != entities.rend(); ++it) vx.deleteEntity(geom, *it);
}

void frmStepAssignPackages::resetPackageDetailsGrid() {
    fgPackageDetails.setRows(17);
    for (int r = 13; r < 17; ++r) fgPackageDetails.setRowHidden(r, true);
    fgPackageDetails.setCols(2);
    fgPackageDetails.setCellBackColor(0, 0, 0, fgPackageDetails.cols() - 1, 0xC0C0C0);
}

void frmStepAssignPackages::initPackageEditor() { assignPackagesNotBuilt::report("initPackageEditor"); }
void frmStepAssignPackages::DisplayLandPattern(const std::string&, const std::string&) {
    assignPackagesNotBuilt::report("DisplayLandPattern");
}
void frmStepAssignPackages::displayPackage(const std::string&, const std::string&) {
    assignPackagesNotBuilt::report("displayPackage");
}
void frmStepAssignPackages::cmdSelectAllPins_Click() { assignPackagesNotBuilt::report("cmdSelectAllPins_Click"); }
void frmStepAssignPackages::fgPackageDetails_selectionChanged() {
    assignPackagesNotBuilt::report("fgPackageDetails_selectionChanged");
}
void frmStepAssignPackages::pushPackageUndo(const std::shared_ptr<clsPackage>&) {
    assignPackagesNotBuilt::report("pushPackageUndo");
}
void frmStepAssignPackages::askApplyPendingChanges(const std::string& packageName) {
    const std::string text = "Changes are pending for package: " + packageName +
                             " which have not been applied.\r\n\r\nWould you like to apply the changes?";
    if (ui::services().messageBox(text, ui::MsgButtons::YesNo) == ui::MsgResult::Yes) cmdApplyToSelectedPins_Click();
    blnPendingPinChanges = false;
}
void frmStepAssignPackages::cmdApplyToSelectedPins_Click() {
    assignPackagesNotBuilt::report("cmdApplyToSelectedPins_Click");
}
void frmStepAssignPackages::clearScratchGeometryEntities() {
    assignPackagesNotBuilt::report("clearScratchGeometryEntities");
}
void frmStepAssignPackages::drawPinOutline(int16_t, double, double, double, double, double, double, int32_t&) {
    assignPackagesNotBuilt::report("drawPinOutline");
}
void frmStepAssignPackages::drawPadPitchMarker(double, double, double, double, double, double, double, double, double,
                                               double, double, double, double, int32_t&) {
    assignPackagesNotBuilt::report("drawPadPitchMarker");
}
void frmStepAssignPackages::GraphicPanelItemSelected(const std::string&) {
    assignPackagesNotBuilt::report("GraphicPanelItemSelected");
}
void frmStepAssignPackages::handleWindowSelection(float, float, float, float, int16_t, int16_t, float, float, bool) {
    assignPackagesNotBuilt::report("handleWindowSelection");
}
void frmStepAssignPackages::UnselectePads() { assignPackagesNotBuilt::report("UnselectePads"); }
