// Which insert types each view shows. The side variants of one form and level
// carry the same flags.
#include "shell/viewstates/mdlGraphicStateTables.h"

namespace mdlGraphicState {

namespace {

using tables::Side;

// In the order the setter takes their flags.
const std::array<std::string_view, InsertTypeCount> kInsertTypes = {
    "Unknown",         "Via",            "Pin",               "PCB Component",  "Mech Component",
    "Generic Component", "PCB",          "Fiducial",          "Tooling",        "Test Point",
    "Free Pad",        "LogicSymbol",    "PortInstance",      "Drill Hole",     "Mechanical Pin",
    "Test Probe",      "Drill Symbol",   "Centroid",          "Clear Pad",      "Relief Pad",
    "Generic Obstacle", "DRC Marker",    "Test Access Point", "Test Pad",       "Junction Point",
    "GluePoint",       "Reject Mark"};

// The insert types each group shows, and its keys.
const std::vector<tables::VisibilityGroup> kGroups = {
    // A
    {{"Unknown", "PCB Component", "PCB"},
     {"frmPlexoraControlPanel_PN_TB", "frmPlexoraControlPanel_PN_T", "frmPlexoraControlPanel_PN_B"}},
    // B
    {{"Unknown", "Pin", "PCB Component", "PCB", "Fiducial", "Tooling"},
     {"frmPlexoraControlPanel_BR_TB", "frmPlexoraControlPanel_BR_T", "frmPlexoraControlPanel_BR_B",
      "frmBoardOptControl_BR_TB", "frmBoardOptControl_BR_T", "frmBoardOptControl_BR_B",
      "frmStepSetProjectOptions_BR_TB", "frmStepSetProjectOptions_BR_T", "frmStepSetProjectOptions_BR_B"}},
    // C
    {{},
     {"frmStepStartNewProject_PN_TB", "frmStepStartNewProject_PN_T", "frmStepStartNewProject_PN_B",
      "frmStepStartNewProject_BR_TB", "frmStepStartNewProject_BR_T", "frmStepStartNewProject_BR_B",
      "frmPanelOptAlgsliceEditor_PN_TB", "frmPanelOptAlgsliceEditor_PN_T", "frmPanelOptAlgsliceEditor_PN_B"}},
    // D
    {{"Unknown", "Pin", "PCB Component", "PCB", "Fiducial"},
     {"frmStepPanelization_PN_TB", "frmStepPanelization_PN_T", "frmStepPanelization_PN_B",
      "frmStepSelectAlignmentPoints_PN_TB", "frmStepSelectAlignmentPoints_PN_T", "frmStepSelectAlignmentPoints_PN_B",
      "frmStepSelectAlignmentPoints_BR_TB", "frmStepSelectAlignmentPoints_BR_T", "frmStepSelectAlignmentPoints_BR_B",
      "frmPanelOptControl_PN_TB", "frmPanelOptControl_PN_T", "frmPanelOptControl_PN_B",
      "frmStepUpdatePackageLibrary_PN_TB", "frmStepUpdatePackageLibrary_PN_T", "frmStepUpdatePackageLibrary_PN_B",
      "frmStepSetProjectOptions_PN_TB", "frmStepSetProjectOptions_PN_T", "frmStepSetProjectOptions_PN_B"}},
    // E
    {{"PCB Component", "PCB"},
     {"frmStepPanelizationAddBoards_PN_TB", "frmStepPanelizationAddBoards_PN_T", "frmStepPanelizationAddBoards_PN_B"}},
    // F
    {{"Unknown", "Pin", "PCB Component", "PCB"},
     {"frmStepAssignPackages_BR_TB", "frmStepSubtypeComponents_BR_TB", "frmStepSubtypeComponents_BR_T",
      "frmStepSubtypeComponents_BR_B", "frmBoardOptComponentTestStatus_BR_TB", "frmBoardOptComponentTestStatus_BR_T",
      "frmBoardOptComponentTestStatus_BR_B", "frmPanelOptSetFOV_PN_TB", "frmStepExportCompileData_PN_TB"}},
    // G
    {{"Unknown", "Pin", "PCB Component", "PCB", "Fiducial", "Tooling", "Free Pad", "Clear Pad"},
     {"frmStepSelectSurfaceMapPoints_BR_TB", "frmStepSelectSurfaceMapPoints_BR_T",
      "frmStepSelectSurfaceMapPoints_BR_B"}},
    // H
    {{"Unknown", "Pin", "PCB Component", "PCB", "PortInstance", "Clear Pad"},
     {"frmBoardOptEditComps_BR_TB", "frmBoardOptEditComps_BR_T", "frmBoardOptEditComps_BR_B"}},
    // I
    {{"Unknown", "Pin", "PCB Component", "PCB", "Clear Pad"},
     {"frmBoardOptEditCameraFile_BR_TB", "frmBoardOptEditCameraFile_BR_T", "frmBoardOptEditCameraFile_BR_B"}},
    // J
    {{"Unknown", "Pin", "PCB Component", "PCB", "Fiducial", "Tooling", "Test Point", "Free Pad", "Clear Pad"},
     {"frmBoardOptSetBoardThicknessPoint_BR_TB", "frmBoardOptSetBoardThicknessPoint_BR_T",
      "frmBoardOptSetBoardThicknessPoint_BR_B"}},
    // K
    {{"Unknown", "Via", "Pin", "PCB Component", "PCB", "Fiducial", "Tooling", "Test Point", "Free Pad", "PortInstance"},
     {"frmBoardOptSetInspectionZones_BR_TB", "frmBoardOptSetInspectionZones_BR_T",
      "frmBoardOptSetInspectionZones_BR_B"}},
};

}  // namespace

// The flags follow the order of kInsertTypes: flags[2] is "Pin", flags[3] "PCB Component",
// flags[6] "PCB" and flags[18] "Clear Pad". A caller that passes its own array depends on this
// order, so a new insert type has to be added with its place in mind, together with
// InsertTypeCount, which fixes the length of both arrays.
void setViewInsertTypes(const std::string& strViewKey, const std::array<bool, InsertTypeCount>& flags) {
    // Only the flags are passed on, and the viewer is not called from here. A change shows once
    // applyFormView runs for this key and applyClassesAndInserts sends each entry, provided a
    // current board is set and the view is not marked blnLeaveInPreState.
    tables::setFlags(tables::list(tables::view(strViewKey).colInsertTypes(), "colInsertTypes"), kInsertTypes,
                     flags);
}

// Group A lists "Unknown", "PCB Component" and "PCB" for frmPlexoraControlPanel_PN_TB, so flags 0,
// 3 and 6 are True and pins stay hidden at panel level. The BR keys of the same form are in group
// B, which adds "Pin", "Fiducial" and "Tooling", that is flags 2, 7 and 8. Form and level together
// choose the group, so when a form is changed both of its levels need a look.
void fillViewInsertTypes() {
    // As the filter returns true for whatever it is given, the side part of a key has no influence
    // on the insert types: frmBoardOptEditComps_BR_T and frmBoardOptEditComps_BR_B both show the
    // six types of group H. What separates the top view from the bottom view is set through the
    // layer types and the own layers instead.
    tables::fillFromGroups(
        kInsertTypes, kGroups, [](Side, std::string_view) { return true; },
        [](const std::string& key, const auto& flags) { setViewInsertTypes(key, flags); });
}

}  // namespace mdlGraphicState
