// Which main toolbar tools each view enables. The tools come in groups that a
// row of forms enables or disables together; the help tools are enabled and
// "ID_MarkByWindow" disabled in every view. Within a form the flags do not
// depend on the side, except for pin-number tools enabled "by side": both with
// both sides, the top tool with the top side, the bottom tool with the bottom.
#include "shell/viewstates/mdlGraphicStateTables.h"

namespace mdlGraphicState {

namespace {

using Names = std::vector<std::string_view>;

enum class Group {
    Project,
    Zoom,
    Origin,
    MarkByWindow,
    MeasureMode,
    ClearAllMarked,
    Side,
    Defaults,
    Help,
    BottomPinNumbers,
    TopPinNumbers,
    SelByWin
};

// The group of each tool of the master list, in its order.
const std::array<Group, ToolbarItemCount> kToolGroups = {
    Group::Project,         Group::Project,     Group::Project,       Group::Zoom,        // Import .. ZoomIn
    Group::Zoom,            Group::Zoom,        Group::Zoom,          Group::Zoom,        // ZoomOut .. WorldView
    Group::Zoom,            Group::Origin,      Group::MarkByWindow,  Group::MeasureMode, // Redraw .. MeasureMode
    Group::ClearAllMarked,  Group::Side,        Group::Side,          Group::Side,        // .. ViewSurfaceBottom
    Group::Side,            Group::Side,        Group::Project,       Group::Project,     // .. GenerateReport
    Group::Project,         Group::Project,     Group::Defaults,      Group::Defaults,    // Exit .. ProjectDefaults
    Group::Project,         Group::Help,        Group::Help,          Group::Help,        // Sampling .. ListEnv..
    Group::Help,            Group::BottomPinNumbers, Group::TopPinNumbers, Group::SelByWin};

enum class PinTools { None, Both, BySide };

struct Row {
    Names forms;
    Names levels;  // empty: every level
    bool project, zoom, origin, measureMode, clearAllMarked, side, defaults;
    PinTools pinNumbers;
    bool selByWin;
};

constexpr bool Y = true;
constexpr bool N = false;

const std::vector<Row> kRows = {
    // forms                                   levels  project zoom origin measure clear side defaults pins  sel
    {{"frmPlexoraControlPanel"}, {}, Y, Y, Y, N, N, Y, Y, PinTools::None, N},
    {{"frmStepStartNewProject"}, {}, N, N, N, N, N, N, N, PinTools::None, N},
    {{"frmStepPanelization", "frmStepPanelizationAddBoards"}, {}, N, Y, Y, Y, N, Y, N, PinTools::None, N},
    {{"frmStepAssignPackages"}, {}, N, Y, N, Y, Y, N, N, PinTools::Both, Y},
    {{"frmStepSubtypeComponents"}, {}, N, Y, N, N, N, Y, N, PinTools::BySide, N},
    {{"frmStepSelectAlignmentPoints"}, {}, N, Y, N, N, N, Y, N, PinTools::BySide, N},
    {{"frmBoardOptComponentTestStatus"}, {}, N, Y, N, N, N, Y, N, PinTools::None, Y},
    {{"frmStepSelectSurfaceMapPoints"}, {}, N, Y, Y, N, N, Y, N, PinTools::None, Y},
    {{"frmBoardOptControl"}, {}, N, N, N, N, N, Y, Y, PinTools::None, N},
    {{"frmPanelOptControl"}, {}, N, N, N, N, N, Y, Y, PinTools::None, N},
    {{"frmBoardOptEditComps"}, {}, N, Y, N, Y, N, Y, N, PinTools::BySide, Y},
    {{"frmBoardOptEditCameraFile"}, {}, N, Y, N, N, Y, Y, N, PinTools::BySide, N},
    {{"frmBoardOptSetBoardThicknessPoint"}, {}, N, Y, N, Y, N, Y, N, PinTools::BySide, N},
    {{"frmBoardOptSetInspectionZones"}, {}, N, Y, N, Y, N, Y, N, PinTools::None, N},
    {{"frmPanelOptSetFOV"}, {}, N, Y, N, Y, N, Y, N, PinTools::None, N},
    {{"frmPanelOptAlgsliceEditor"}, {}, N, Y, N, Y, N, N, N, PinTools::None, N},
    {{"frmStepExportCompileData"}, {}, N, Y, Y, N, N, N, N, PinTools::None, N},
    {{"frmStepSetProjectOptions"}, {}, N, Y, Y, N, N, N, N, PinTools::None, N},
    {{"frmStepUpdatePackageLibrary"}, {}, N, N, N, N, N, N, N, PinTools::None, N},
};

bool pinToolEnabled(PinTools p, tables::Side side, bool top) {
    if (p == PinTools::Both) return true;
    if (p == PinTools::None) return false;
    return side == tables::Side::Both || (side == tables::Side::Top) == top;
}

bool enabled(const Row& r, Group g, tables::Side side) {
    switch (g) {
        case Group::Project: return r.project;
        case Group::Zoom: return r.zoom;
        case Group::Origin: return r.origin;
        case Group::MarkByWindow: return false;
        case Group::MeasureMode: return r.measureMode;
        case Group::ClearAllMarked: return r.clearAllMarked;
        case Group::Side: return r.side;
        case Group::Defaults: return r.defaults;
        case Group::Help: return true;
        case Group::BottomPinNumbers: return pinToolEnabled(r.pinNumbers, side, false);
        case Group::TopPinNumbers: return pinToolEnabled(r.pinNumbers, side, true);
        case Group::SelByWin: return r.selByWin;
    }
    return false;
}

}  // namespace

void setViewToolbarItems(const std::string& strViewKey, const std::array<bool, ToolbarItemCount>& flags) {
    tables::setFlags(tables::list(tables::view(strViewKey).colToolbarItems(), "colToolbarItems"),
                     tables::toolbarItems, flags);
}

void fillViewToolbarItems() {
    for (const tables::ViewKey& k : tables::viewKeys()) {
        const Row& row = tables::rowOf(kRows, k);
        std::array<bool, ToolbarItemCount> flags{};
        for (std::size_t i = 0; i < ToolbarItemCount; ++i) flags[i] = enabled(row, kToolGroups[i], k.side);
        setViewToolbarItems(k.upper, flags);
    }
}

}  // namespace mdlGraphicState
