// The file each view shows and the selection filter it uses; both depend on
// the form and level only. At most one entry of each list is set.
#include "shell/viewstates/mdlGraphicStateTables.h"

namespace mdlGraphicState {

namespace {

using Names = std::vector<std::string_view>;

// The names are string views, so the characters they point at must outlive the tables. The string
// literals used in the rows do, as they last for the whole program.
struct Row {
    Names forms;
    Names levels;           // empty: every level
    std::string_view name;  // the entry set True; empty: none
};

// applyBlocks reads only the "Current Panel" and "Current Board" entries. For
// frmStepAssignPackages at BR the table sets "Empty File", which leaves both of them False, so
// every panel and board block is hidden.
const std::vector<Row> kFileRows = {
    {{"frmPlexoraControlPanel", "frmStepSelectAlignmentPoints", "frmStepSetProjectOptions"}, {"PN"}, "Current Panel"},
    {{"frmPlexoraControlPanel", "frmStepSelectAlignmentPoints", "frmStepSetProjectOptions"}, {"BR"}, "Current Board"},
    {{"frmStepPanelization", "frmStepPanelizationAddBoards", "frmPanelOptControl"}, {"PN"}, "Current Panel"},
    {{"frmStepExportCompileData"}, {"PN"}, "Current Panel"},
    {{"frmStepSubtypeComponents", "frmBoardOptComponentTestStatus", "frmStepSelectSurfaceMapPoints",
      "frmBoardOptControl", "frmBoardOptEditComps", "frmBoardOptEditCameraFile",
      "frmBoardOptSetBoardThicknessPoint", "frmBoardOptSetInspectionZones"},
     {"BR"},
     "Current Board"},
    // Panel-level keys that show the board.
    {{"frmStepUpdatePackageLibrary"}, {"PN"}, "Current Board"},
    {{"frmStepAssignPackages"}, {"BR"}, "Empty File"},
    {{"frmPanelOptSetFOV"}, {"PN"}, "Package File"},
    {{"frmStepStartNewProject"}, {}, {}},
    {{"frmPanelOptAlgsliceEditor"}, {"PN"}, {}},
};

// A row without a name still matters: with no filter set, applyFilter leaves the one from the
// previous view active. Going from frmStepSubtypeComponents to frmBoardOptControl therefore keeps
// "Components".
const std::vector<Row> kFilterRows = {
    {{"frmStepPanelization"}, {"PN"}, "PC Board"},
    {{"frmStepSubtypeComponents", "frmBoardOptComponentTestStatus", "frmBoardOptEditComps",
      "frmBoardOptEditCameraFile"},
     {"BR"},
     "Components"},
    {{"frmPanelOptSetFOV"}, {"PN"}, "Components"},
    {{"frmStepAssignPackages"}, {"BR"}, "Pads"},
    {{"frmStepSelectAlignmentPoints"}, {}, "Pads"},
    {{"frmBoardOptSetBoardThicknessPoint"}, {"BR"}, "Pads"},
    {{"frmBoardOptSetInspectionZones"}, {"BR"}, "Inspection Zones"},
    {{"frmStepSelectSurfaceMapPoints"}, {"BR"}, "Surface Map Points"},
    {{"frmPlexoraControlPanel", "frmStepStartNewProject", "frmStepSetProjectOptions"}, {}, {}},
    {{"frmStepPanelizationAddBoards", "frmPanelOptControl", "frmPanelOptAlgsliceEditor",
      "frmStepUpdatePackageLibrary"},
     {"PN"},
     {}},
    {{"frmBoardOptControl"}, {"BR"}, {}},
    {{"frmStepExportCompileData"}, {"PN"}, {}},
};

// Position i here is position i of tables::filters, so the flags given to setViewFilters follow
// the order of that table, not the order of the rows above.
std::array<std::string_view, FilterCount> filterNames() {
    std::array<std::string_view, FilterCount> names{};
    for (std::size_t i = 0; i < FilterCount; ++i) names[i] = tables::filters[i].name;
    return names;
}

// The flags of each key: True for the one entry its row names.
template <std::size_t N, class Set>
void fillFromRows(const std::vector<Row>& rows, const std::array<std::string_view, N>& names, Set&& set) {
    for (const tables::ViewKey& k : tables::viewKeys()) {
        // A key whose row has no name is not skipped: it reaches the setter with all flags False.
        const Row& row = tables::rowOf(rows, k);
        std::array<bool, N> flags{};
        if (!row.name.empty()) {
            const auto at = std::find(names.begin(), names.end(), row.name);
            // The fault must end the fill here. A name that is not in the list leaves `at` at the
            // end, and its offset N would write one past the last flag.
            if (at == names.end()) tables::throwTableFault(row.name);
            flags[static_cast<std::size_t>(at - names.begin())] = true;
        }
        set(k.upper, flags);
    }
}

}  // namespace

// Flags are matched by position to tables::fileNames, so reordering those names changes what a
// caller's array means.
void setViewFiles(const std::string& strViewKey, const std::array<bool, FileCount>& flags) {
    tables::setFlags(tables::list(tables::view(strViewKey).colFiles(), "colFiles"), tables::fileNames, flags);
}

void setViewFilters(const std::string& strViewKey, const std::array<bool, FilterCount>& flags) {
    tables::setFlags(tables::list(tables::view(strViewKey).colFilters(), "colFilters"), filterNames(), flags);
}

void fillViewFiles() {
    // The rows are built during static initialisation, so this must not be called from a static
    // initialiser of another source file.
    fillFromRows(kFileRows, tables::fileNames,
                 [](const std::string& key, const auto& flags) { setViewFiles(key, flags); });
}

void fillViewFilters() {
    // The temporary name array lives until the whole call ends, so the reference held during the
    // loop stays valid.
    fillFromRows(kFilterRows, filterNames(),
                 [](const std::string& key, const auto& flags) { setViewFilters(key, flags); });
}

}  // namespace mdlGraphicState
