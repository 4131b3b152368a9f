// Which graphic classes each view shows. The side variants of one form and
// level carry the same flags.
#include "shell/viewstates/mdlGraphicStateTables.h"

namespace mdlGraphicState {

namespace {

using tables::Side;

// In the order the setter takes their flags.
const std::array<std::string_view, GraphicClassCount> kGraphicClasses = {
    "Normal",           "Analysis",         "Anti-Etch",       "Board Geometry",        "Drawing",
    "DRC",              "Etch",             "Manufacturing",   "Route Keep-In",         "Route Keep-Out",
    "Place Keep-In",    "Place Keep-Out",   "Via Keep-In",     "Via Keep-Out",          "All Keep-In",
    "All Keep-Out",     "Primary Board Outline", "Primary Comp. Outline", "Primary Panel Outline", "Milling Path",
    "Unroute",          "Trace Fanout",     "Panel Cutout",    "Board Cutout",          "Testpoint Keep-Out",
    "Testpoint Keep-In", "Comp. Boundary",  "Place Region",    "DFT Outline"};

// The classes each group shows, and its keys.
const std::vector<tables::VisibilityGroup> kGroups = {
    // A
    {{"Normal", "Board Geometry", "Primary Board Outline", "Primary Comp. Outline", "Primary Panel Outline"},
     {"frmPlexoraControlPanel_PN_TB", "frmPlexoraControlPanel_PN_T", "frmPlexoraControlPanel_PN_B",
      "frmStepPanelization_PN_TB", "frmStepPanelization_PN_T", "frmStepPanelization_PN_B",
      "frmStepPanelizationAddBoards_PN_TB", "frmStepPanelizationAddBoards_PN_T", "frmStepPanelizationAddBoards_PN_B",
      "frmStepSelectAlignmentPoints_PN_TB", "frmStepSelectAlignmentPoints_PN_T", "frmStepSelectAlignmentPoints_PN_B",
      "frmPanelOptControl_PN_TB", "frmPanelOptControl_PN_T", "frmPanelOptControl_PN_B",
      "frmStepExportCompileData_PN_TB", "frmStepUpdatePackageLibrary_PN_TB", "frmStepUpdatePackageLibrary_PN_T",
      "frmStepUpdatePackageLibrary_PN_B", "frmStepSetProjectOptions_PN_TB", "frmStepSetProjectOptions_PN_T",
      "frmStepSetProjectOptions_PN_B"}},
    // B
    {{"Normal", "Board Geometry", "Primary Board Outline", "Primary Comp. Outline"},
     {"frmPlexoraControlPanel_BR_TB", "frmPlexoraControlPanel_BR_T", "frmPlexoraControlPanel_BR_B",
      "frmStepSelectAlignmentPoints_BR_TB", "frmStepSelectAlignmentPoints_BR_T", "frmStepSelectAlignmentPoints_BR_B",
      "frmStepSelectSurfaceMapPoints_BR_TB", "frmStepSelectSurfaceMapPoints_BR_T",
      "frmStepSelectSurfaceMapPoints_BR_B", "frmBoardOptControl_BR_TB", "frmBoardOptControl_BR_T",
      "frmBoardOptControl_BR_B", "frmBoardOptEditComps_BR_TB", "frmBoardOptEditComps_BR_T",
      "frmBoardOptEditComps_BR_B", "frmBoardOptSetBoardThicknessPoint_BR_TB",
      "frmBoardOptSetBoardThicknessPoint_BR_T", "frmBoardOptSetBoardThicknessPoint_BR_B",
      "frmBoardOptSetInspectionZones_BR_TB", "frmBoardOptSetInspectionZones_BR_T",
      "frmBoardOptSetInspectionZones_BR_B", "frmStepSetProjectOptions_BR_TB", "frmStepSetProjectOptions_BR_T",
      "frmStepSetProjectOptions_BR_B"}},
    // C
    {{},
     {"frmStepStartNewProject_PN_TB", "frmStepStartNewProject_PN_T", "frmStepStartNewProject_PN_B",
      "frmStepStartNewProject_BR_TB", "frmStepStartNewProject_BR_T", "frmStepStartNewProject_BR_B",
      "frmPanelOptAlgsliceEditor_PN_TB", "frmPanelOptAlgsliceEditor_PN_T", "frmPanelOptAlgsliceEditor_PN_B"}},
    // D
    {{"Normal", "Primary Comp. Outline"},
     {"frmStepAssignPackages_BR_TB"}},
    // E
    {{"Board Geometry", "Primary Board Outline", "Primary Comp. Outline"},
     {"frmStepSubtypeComponents_BR_TB", "frmStepSubtypeComponents_BR_T", "frmStepSubtypeComponents_BR_B",
      "frmBoardOptComponentTestStatus_BR_TB", "frmBoardOptComponentTestStatus_BR_T",
      "frmBoardOptComponentTestStatus_BR_B", "frmBoardOptEditCameraFile_BR_TB", "frmBoardOptEditCameraFile_BR_T",
      "frmBoardOptEditCameraFile_BR_B"}},
    // F
    {{"Primary Board Outline", "Primary Comp. Outline"},
     {"frmPanelOptSetFOV_PN_TB"}},
};

}  // namespace

// The flags are positional: flags[0] is "Normal", flags[3] "Board Geometry" and flags[16] to
// flags[18] the board, component and panel outlines. Inserting a name in the middle of
// kGraphicClasses shifts the meaning of every later flag for callers that build the array
// themselves, while the groups above refer to classes by name and do not depend on the order.
void setViewGraphicClasses(const std::string& strViewKey, const std::array<bool, GraphicClassCount>& flags) {
    // The position only picks the entry. The number that applyClassesAndInserts sends to the
    // viewer is read from that entry's strValue, and the flag written here reaches the viewer as
    // its blnVisible when the view is next applied.
    tables::setFlags(tables::list(tables::view(strViewKey).colGraphicClasses(), "colGraphicClasses"),
                     kGraphicClasses, flags);
}

// Group B lists four classes for frmPlexoraControlPanel_BR_TB, which makes flags 0, 3, 16 and 17
// True and leaves the other 25 False, among them 18, "Primary Panel Outline". The PN keys of the
// same form are in group A, which adds that outline. Group C lists no class at all, so its keys
// stand for views with every class hidden, not for views left undefined.
void fillViewGraphicClasses() {
    tables::fillFromGroups(
        kGraphicClasses, kGroups, [](Side, std::string_view) { return true; },
        [](const std::string& key, const auto& flags) { setViewGraphicClasses(key, flags); });
}

}  // namespace mdlGraphicState
