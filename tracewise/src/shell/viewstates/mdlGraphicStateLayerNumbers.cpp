// Which of the program's own overlay layers each view shows. Within a form the
// layers depend on the side only, not on the level.
#include "shell/viewstates/mdlGraphicStateTables.h"

namespace mdlGraphicState {

namespace {

using Names = std::vector<std::string_view>;

// The layers shown by the both-sides, top and bottom keys of the forms.
struct Row {
    Names forms;
    Names levels;  // empty: every level
    Names both, top, bottom;
};

const std::vector<Row> kRows = {
    {{"frmStepAssignPackages"},
     {},
     {"Package Pin Top", "Package Pin Bottom", "Package Pin Outline Top", "Package Pin Outline Bottom",
      "Pad Pitch Top", "Pad Pitch Bottom"},
     {},
     {}},
    {{"frmStepSubtypeComponents", "frmBoardOptComponentTestStatus", "frmBoardOptEditComps",
      "frmBoardOptEditCameraFile", "frmBoardOptSetInspectionZones"},
     {},
     {"Inspection Zone Top", "Inspection Zone Bottom"},
     {"Inspection Zone Top"},
     {"Inspection Zone Bottom"}},
    // The alignment points lie on the top entry, also in the bottom-side views.
    {{"frmStepSelectAlignmentPoints"},
     {},
     {"Inspection Zone Top", "Inspection Zone Bottom", "Alignment Points Top"},
     {"Inspection Zone Top", "Alignment Points Top"},
     {"Inspection Zone Bottom", "Alignment Points Top"}},
    {{"frmStepSelectSurfaceMapPoints"},
     {},
     {"Surface Map Grid Top", "Surface Map Grid Bottom", "Surface Map Point Top", "Surface Map Point Bottom",
      "Surface Map Mesh Top", "Surface Map Mesh Bottom"},
     {"Surface Map Grid Top", "Surface Map Point Top", "Surface Map Mesh Top"},
     {"Surface Map Grid Bottom", "Surface Map Point Bottom", "Surface Map Mesh Bottom"}},
    // A side shows the mesh of the other side.
    {{"frmBoardOptSetBoardThicknessPoint"},
     {},
     {"Surface Map Mesh Top", "Surface Map Mesh Bottom", "Board Thickness Points Bottom"},
     {"Surface Map Mesh Bottom", "Board Thickness Points Bottom"},
     {"Surface Map Mesh Top", "Board Thickness Points Bottom"}},
    {{"frmPanelOptSetFOV"}, {}, {"Package Pin Top"}, {}, {}},
    {{"frmPlexoraControlPanel", "frmStepStartNewProject", "frmStepPanelization", "frmStepPanelizationAddBoards",
      "frmPanelOptControl", "frmPanelOptAlgsliceEditor", "frmStepUpdatePackageLibrary", "frmBoardOptControl",
      "frmStepExportCompileData", "frmStepSetProjectOptions"},
     {},
     {},
     {},
     {}},
};

std::array<std::string_view, LayerNumberCount> layerNames() {
    std::array<std::string_view, LayerNumberCount> names{};
    for (std::size_t i = 0; i < LayerNumberCount; ++i) names[i] = tables::ownLayers[i].name;
    return names;
}

}  // namespace

void setViewLayerNumbers(const std::string& strViewKey, const std::array<bool, LayerNumberCount>& flags) {
    tables::setFlags(tables::list(tables::view(strViewKey).colLayerNumber(), "colLayerNumber"), layerNames(), flags);
}

void fillViewLayerNumbers() {
    const auto names = layerNames();
    for (const tables::ViewKey& k : tables::viewKeys()) {
        const Row& row = tables::rowOf(kRows, k);
        const Names& shown = k.side == tables::Side::Top      ? row.top
                             : k.side == tables::Side::Bottom ? row.bottom
                                                              : row.both;
        std::array<bool, LayerNumberCount> flags{};
        for (std::string_view s : shown) {
            const auto at = std::find(names.begin(), names.end(), s);
            if (at == names.end()) tables::throwTableFault(s);
            flags[static_cast<std::size_t>(at - names.begin())] = true;
        }
        setViewLayerNumbers(k.upper, flags);
    }
}

}  // namespace mdlGraphicState
