// Which layer types each view shows. A group lists what its both-sides key
// shows; its top-side key drops every type bound to the bottom side (the name
// ends in " BOTTOM") and its bottom-side key every type bound to the top.
#include "shell/viewstates/mdlGraphicStateTables.h"

namespace mdlGraphicState {

namespace {

using tables::Side;

// In the order the setter takes their flags.
const std::array<std::string_view, LayerTypeCount> kLayerTypes = {
    "UNKNOWN GRAPHIC", "SIGNAL TOP",      "SIGNAL BOTTOM",   "SIGNAL INNER",      "SIGNAL ALL",
    "DIELECTRIC",      "PAD TOP",         "PAD BOTTOM",      "PAD INNER",         "PAD ALL",
    "PAD THERMAL",     "PASTE TOP",       "PASTE BOTTOM",    "SOLDERMASK TOP",    "SOLDERMASK BOTTOM",
    "SILKSCREEN TOP",  "SILKSCREEN BOTTOM", "POWER NEGATIVE", "POWER POSITIVE",   "SPLIT PLANE",
    "GENERIC SIGNAL",  "SOLDERMASK ALL",  "PASTEMASK ALL",   "REDLINE",           "DRILL",
    "GENERIC TOP",     "GENERIC BOTTOM",  "GENERIC ALL",     "BOARD OUTLINE",     "PAD OUTER",
    "SIGNAL OUTER",    "DRC CRITICAL",    "PLANE CLEARANCE", "COMPONENT OUTLINE", "PANEL OUTLINE",
    "COMPONENT DFT TOP", "COMPONENT DFT BOTTOM", "DRC MARGINAL", "DRC ACCEPTABLE", "FLUX TOP",
    "FLUX BOTTOM"};

// The layer types each group shows with both sides, and its keys.
const std::vector<tables::VisibilityGroup> kGroups = {
    // A
    {{"BOARD OUTLINE", "COMPONENT OUTLINE", "PANEL OUTLINE", "SILKSCREEN TOP", "SILKSCREEN BOTTOM"},
     {"frmPlexoraControlPanel_PN_TB", "frmPlexoraControlPanel_PN_T", "frmPlexoraControlPanel_PN_B",
      "frmStepPanelizationAddBoards_PN_TB", "frmStepPanelizationAddBoards_PN_T", "frmStepPanelizationAddBoards_PN_B"}},
    // B
    {{"SIGNAL ALL", "PAD ALL", "BOARD OUTLINE", "COMPONENT OUTLINE", "SIGNAL TOP", "PAD TOP", "SILKSCREEN TOP", "SIGNAL BOTTOM", "PAD BOTTOM", "SILKSCREEN BOTTOM"},
     {"frmPlexoraControlPanel_BR_TB", "frmPlexoraControlPanel_BR_T", "frmPlexoraControlPanel_BR_B",
      "frmStepSelectSurfaceMapPoints_BR_TB", "frmStepSelectSurfaceMapPoints_BR_T",
      "frmStepSelectSurfaceMapPoints_BR_B", "frmBoardOptControl_BR_TB", "frmBoardOptControl_BR_T",
      "frmBoardOptControl_BR_B", "frmStepSetProjectOptions_BR_TB", "frmStepSetProjectOptions_BR_T",
      "frmStepSetProjectOptions_BR_B"}},
    // C
    {{},
     {"frmStepStartNewProject_PN_TB", "frmStepStartNewProject_PN_T", "frmStepStartNewProject_PN_B",
      "frmStepStartNewProject_BR_TB", "frmStepStartNewProject_BR_T", "frmStepStartNewProject_BR_B",
      "frmPanelOptSetFOV_PN_TB", "frmPanelOptAlgsliceEditor_PN_TB", "frmPanelOptAlgsliceEditor_PN_T",
      "frmPanelOptAlgsliceEditor_PN_B"}},
    // D
    {{"PAD ALL", "BOARD OUTLINE", "PANEL OUTLINE", "PAD TOP", "SILKSCREEN TOP", "PAD BOTTOM", "SILKSCREEN BOTTOM"},
     {"frmStepPanelization_PN_TB", "frmStepPanelization_PN_T", "frmStepPanelization_PN_B"}},
    // E
    {{"SIGNAL ALL", "PAD ALL", "COMPONENT OUTLINE", "SIGNAL TOP", "PAD TOP", "SILKSCREEN TOP", "SIGNAL BOTTOM", "PAD BOTTOM", "SILKSCREEN BOTTOM"},
     {"frmStepAssignPackages_BR_TB"}},
    // F
    {{"SIGNAL ALL", "PAD ALL", "BOARD OUTLINE", "SIGNAL TOP", "PAD TOP", "SILKSCREEN TOP", "SIGNAL BOTTOM", "PAD BOTTOM", "SILKSCREEN BOTTOM"},
     {"frmStepSubtypeComponents_BR_TB", "frmStepSubtypeComponents_BR_T", "frmStepSubtypeComponents_BR_B",
      "frmBoardOptComponentTestStatus_BR_TB", "frmBoardOptComponentTestStatus_BR_T",
      "frmBoardOptComponentTestStatus_BR_B", "frmStepSelectAlignmentPoints_BR_TB",
      "frmStepSelectAlignmentPoints_BR_T", "frmStepSelectAlignmentPoints_BR_B", "frmBoardOptEditComps_BR_TB",
      "frmBoardOptEditComps_BR_T", "frmBoardOptEditComps_BR_B", "frmBoardOptEditCameraFile_BR_TB",
      "frmBoardOptEditCameraFile_BR_T", "frmBoardOptEditCameraFile_BR_B", "frmBoardOptSetInspectionZones_BR_TB",
      "frmBoardOptSetInspectionZones_BR_T", "frmBoardOptSetInspectionZones_BR_B"}},
    // G
    {{"SIGNAL ALL", "PAD ALL", "BOARD OUTLINE", "PANEL OUTLINE", "SIGNAL TOP", "PAD TOP", "SILKSCREEN TOP", "SIGNAL BOTTOM", "PAD BOTTOM", "SILKSCREEN BOTTOM"},
     {"frmStepSelectAlignmentPoints_PN_TB", "frmStepSelectAlignmentPoints_PN_T", "frmStepSelectAlignmentPoints_PN_B"}},
    // H
    {{"UNKNOWN GRAPHIC", "SIGNAL ALL", "PAD ALL", "BOARD OUTLINE", "COMPONENT OUTLINE", "SIGNAL TOP", "PAD TOP", "SILKSCREEN TOP", "SIGNAL BOTTOM", "PAD BOTTOM", "SILKSCREEN BOTTOM"},
     {"frmBoardOptSetBoardThicknessPoint_BR_TB", "frmBoardOptSetBoardThicknessPoint_BR_T",
      "frmBoardOptSetBoardThicknessPoint_BR_B"}},
    // I
    {{"SIGNAL ALL", "PAD ALL", "BOARD OUTLINE", "COMPONENT OUTLINE", "PANEL OUTLINE", "SIGNAL TOP", "PAD TOP", "SILKSCREEN TOP", "SIGNAL BOTTOM", "PAD BOTTOM", "SILKSCREEN BOTTOM"},
     {"frmPanelOptControl_PN_TB", "frmPanelOptControl_PN_T", "frmPanelOptControl_PN_B",
      "frmStepUpdatePackageLibrary_PN_TB", "frmStepUpdatePackageLibrary_PN_T", "frmStepUpdatePackageLibrary_PN_B",
      "frmStepSetProjectOptions_PN_TB", "frmStepSetProjectOptions_PN_T", "frmStepSetProjectOptions_PN_B"}},
    // J
    {{"UNKNOWN GRAPHIC", "SIGNAL ALL", "PAD ALL", "BOARD OUTLINE", "COMPONENT OUTLINE", "PANEL OUTLINE", "SIGNAL TOP", "PAD TOP", "SILKSCREEN TOP", "SIGNAL BOTTOM", "PAD BOTTOM", "SILKSCREEN BOTTOM"},
     {"frmStepExportCompileData_PN_TB"}},
};

// Works on the spelling of the name alone, so a new layer type bound to one side must end in "
// TOP" or " BOTTOM", in capitals and with the space, to be dropped from the other side's views.
// Names such as "PAD ALL" or "BOARD OUTLINE" have neither ending and stay in all three variants.
bool keepOnSide(Side side, std::string_view type) {
    // For frmStepPanelization_PN_T, group D lists seven types. "PAD BOTTOM" and "SILKSCREEN
    // BOTTOM" are dropped here, and the other five stay.
    if (side == Side::Top) return !type.ends_with(" BOTTOM");
    if (side == Side::Bottom) return !type.ends_with(" TOP");
    // Reached by the both-sides keys, which show the group's list unchanged.
    return true;
}

}  // namespace

// The flags follow the order of kLayerTypes, where most top and bottom types are neighbours:
// flags[1] is "SIGNAL TOP" and flags[2] "SIGNAL BOTTOM", flags[6] and flags[7] the same for "PAD".
// An array built with the pair swapped still compiles and shows the wrong side.
void setViewLayerTypes(const std::string& strViewKey, const std::array<bool, LayerTypeCount>& flags) {
    // One entry can govern several viewer layers: applyLayers asks the viewer for the layers of
    // the entry's type and shows or hides each of them. It handles the own layer numbers after the
    // types, so for a layer reached both ways the flag from setViewLayerNumbers is the one that
    // lasts.
    tables::setFlags(tables::list(tables::view(strViewKey).colLayerTypes(), "colLayerTypes"), kLayerTypes, flags);
}

// Group A lists the silkscreen of both sides and three outlines. The TB key of
// frmPlexoraControlPanel at PN thus has flags 15, 16, 28, 33 and 34 True, the T key loses 16 and
// the B key loses 15. Since the sides are derived, a group must name the types of both sides even
// when it has only a T or B key in mind, and a type missing from the list is missing from all its
// variants.
void fillViewLayerTypes() {
    // Unlike the graphic classes and insert types, this fill passes a real side filter. Replacing
    // it with one that accepts everything would make the T and B views show the copper pads and
    // silkscreen of both sides.
    tables::fillFromGroups(kLayerTypes, kGroups, keepOnSide,
                           [](const std::string& key, const auto& flags) { setViewLayerTypes(key, flags); });
}

}  // namespace mdlGraphicState
