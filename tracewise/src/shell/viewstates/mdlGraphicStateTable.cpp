// The view table: its 66 keys, the master entries every view starts with, and
// the build of the whole table.
#include <string>

#include "app/mdlMainViewerConstants.h"
#include "compat/Error.h"
#include "compat/OrderedDictionary.h"
#include "compat/Text.h"
#include "model/colViews.h"
#include "shell/viewstates/mdlGraphicStateTables.h"

namespace mdlGraphicState {

namespace tables {

// Built on the first call and kept for the whole run, so the string views, which point at
// literals, never dangle. The order of forms, and of views within a form, is the order in which
// viewKeys lists its keys and createViewKeys adds the views. Each view text must be a
// two-character level, an underscore and a side, because viewKeys cuts it at fixed positions.
const std::vector<FormViews>& viewTable() {
    static const std::vector<FormViews> t = {
        {"frmPlexoraControlPanel", {"PN_TB", "PN_T", "PN_B", "BR_TB", "BR_T", "BR_B"}, false},
        {"frmStepStartNewProject", {"PN_TB", "PN_T", "PN_B", "BR_TB", "BR_T", "BR_B"}, true},
        {"frmStepPanelization", {"PN_TB", "PN_T", "PN_B"}, false},
        {"frmStepPanelizationAddBoards", {"PN_TB", "PN_T", "PN_B"}, false},
        {"frmStepAssignPackages", {"BR_TB"}, false},
        {"frmStepSubtypeComponents", {"BR_TB", "BR_T", "BR_B"}, false},
        {"frmBoardOptComponentTestStatus", {"BR_TB", "BR_T", "BR_B"}, false},
        {"frmStepSelectAlignmentPoints", {"PN_TB", "PN_T", "PN_B", "BR_TB", "BR_T", "BR_B"}, false},
        {"frmStepSelectSurfaceMapPoints", {"BR_TB", "BR_T", "BR_B"}, false},
        {"frmBoardOptControl", {"BR_TB", "BR_T", "BR_B"}, false},
        {"frmBoardOptEditComps", {"BR_TB", "BR_T", "BR_B"}, false},
        {"frmBoardOptEditCameraFile", {"BR_TB", "BR_T", "BR_B"}, false},
        {"frmBoardOptSetBoardThicknessPoint", {"BR_TB", "BR_T", "BR_B"}, false},
        {"frmBoardOptSetInspectionZones", {"BR_TB", "BR_T", "BR_B"}, false},
        {"frmPanelOptControl", {"PN_TB", "PN_T", "PN_B"}, false},
        {"frmPanelOptSetFOV", {"PN_TB"}, false},
        {"frmPanelOptAlgsliceEditor", {"PN_TB", "PN_T", "PN_B"}, true},
        {"frmStepExportCompileData", {"PN_TB"}, false},
        {"frmStepUpdatePackageLibrary", {"PN_TB", "PN_T", "PN_B"}, false},
        {"frmStepSetProjectOptions", {"BR_TB", "BR_T", "BR_B", "PN_TB", "PN_T", "PN_B"}, false},
    };
    return t;
}

const std::vector<ViewKey>& viewKeys() {
    // The lambda runs once and its result is shared by later callers. The form, level and side
    // texts are views into the literals of viewTable, while key and upper are strings of their
    // own.
    static const std::vector<ViewKey> keys = [] {
        std::vector<ViewKey> v;
        for (const FormViews& f : viewTable())
            for (std::string_view levelSide : f.views) {
                // The cuts are by position: "PN_TB" gives level "PN" from its first two characters
                // and side "TB" from position 3 on, which skips the underscore. A text shorter
                // than three characters would make substr(3) throw.
                const std::string_view level = levelSide.substr(0, 2);
                const std::string_view side = levelSide.substr(3);
                // Whatever is neither "TB" nor "T" is taken as Bottom, so a mistyped side is not
                // reported here.
                v.push_back({std::string(f.form) + "_" + std::string(levelSide), {}, f.form, level,
                             side == "TB" ? Side::Both : side == "T" ? Side::Top : Side::Bottom});
                // This has to be the same spelling that createViewKeys gives the view, since the
                // fill routines pass upper on to look the view up.
                v.back().upper = compat::upperCase(v.back().key);
            }
        return v;
    }();
    return keys;
}

// Pairs each list name with a pointer to a member of clsProject, not with a number. The table can
// therefore be built before a project exists; the number is read when createViewAttributes applies
// the pointer to the open project.
const std::array<OwnLayer, LayerNumberCount> ownLayers = {{
    {"Package Pin Top", &clsProject::intPackagePinTopLayerNumber},
    {"Package Pin Bottom", &clsProject::intPackagePinBottomLayerNumber},
    {"Package Pin Outline Top", &clsProject::intPackagePinOutlineTopLayerNumber},
    {"Package Pin Outline Bottom", &clsProject::intPackagePinOutlineBottomLayerNumber},
    {"Pad Pitch Top", &clsProject::intPadPitchTopLayerNumber},
    {"Pad Pitch Bottom", &clsProject::intPadPitchBottomLayerNumber},
    {"Inspection Zone Top", &clsProject::intInspectionZoneTopLayerNumber},
    {"Inspection Zone Bottom", &clsProject::intInspectionZoneBottomLayerNumber},
    {"Surface Map Grid Top", &clsProject::intSurfaceMapGridTopLayerNumber},
    {"Surface Map Grid Bottom", &clsProject::intSurfaceMapGridBottomLayerNumber},
    {"Surface Map Point Top", &clsProject::intSurfaceMapPointTopLayerNumber},
    {"Surface Map Point Bottom", &clsProject::intSurfaceMapPointBottomLayerNumber},
    {"Surface Map Mesh Top", &clsProject::intSurfaceMapMeshTopLayerNumber},
    {"Surface Map Mesh Bottom", &clsProject::intSurfaceMapMeshBottomLayerNumber},
    // The FOV groups layer; there is no bottom alignment or top thickness entry.
    {"Alignment Points Top", &clsProject::intFOVGroupsLayerNumber},
    {"Board Thickness Points Bottom", &clsProject::intBoardThicknessFOVLayerNumber},
}};

// Each name serves as both the text and the key of its entry in createViewAttributes.
const std::array<std::string_view, FileCount> fileNames = {"Current Panel", "Current Board", "Empty File",
                                                           "Package File"};

const std::array<Filter, FilterCount> filters = {{
    {"PC Board", "6"},
    {"Components", "3"},
    {"Pads", "2"},
    {"Inspection Zones", "12"},
    {"Surface Map Points", "18"},
    {"Fiducials", "7"},
}};

// The position of a tool matters: kToolGroups and kNoProjectTools are matched to this list by
// index alone. Adding, removing or moving a tool needs the same change in both, or flags land on
// the wrong tools.
const std::array<std::string_view, ToolbarItemCount> toolbarItems = {
    "ID_Import",       "ID_OpenProject",        "ID_SaveProject",       "ID_ZoomIn",
    "ID_ZoomOut",      "ID_ZoomWindow",         "ID_Zoom1:1",           "ID_WorldView",
    "ID_Redraw",       "ID_Origin",             "ID_MarkByWindow",      "ID_MeasureMode",
    "ID_ClearAllMarked", "ID_ViewFromBottom",   "ID_ViewFromTop",       "ID_ViewSurfaceBottom",
    "ID_ViewSurfaceBoth", "ID_ViewSurfaceTop",  "ID_SaveProjectAs",     "ID_GenerateReport",
    "ID_Exit",         "FileList",              "ID_ApplicationDefaults", "ID_ProjectDefaults",
    "ID_Sampling",     "ID_Help",               "ID_K7RHelp",           "ID_ListEnvironmentVariables",
    "ID_About",        "ID_BottomPinNumbers",   "ID_TopPinNumbers",     "ID_SelByWin"};

// The project and its view collection are looked up anew on each call, so nothing is remembered
// here when another project is opened.
clsViews& view(const std::string& strViewKey) {
    return *mdlModel::objectRef(mdlModel::objectRef(gProject, "g_clsProject").colViews(), "colViews")
                .Item(strViewKey);
}

colViewAttribs& list(const clsViews::List& l, std::string_view name) { return mdlModel::objectRef(l, name); }

void throwTableFault(std::string_view what) {
    throw compat::Error(compat::err::InvalidArgument, "mdlGraphicState",
                        "The view table has no entry for \"" + std::string(what) + "\"");
}

}  // namespace tables

namespace {

// One master entry per code-list name; the position text is the viewer's number.
void addCodeList(colViewAttribs& entries, const compat::OrderedDictionary<std::string>& codes,
                 std::string_view listName) {
    entries.reserve(static_cast<std::size_t>(codes.Count()));
    // The dictionary's key is the position, already text, and its value is the name. The entry
    // turns this round: it is found by name and carries the position.
    for (const auto& [position, name] : codes) {
        // The fill routines find entries by name, so one without a name could not be reached. The
        // throw ends the whole build, and entries added before it stay in the list.
        if (name.empty())
            throw compat::Error(compat::err::InvalidArgument, "mdlGraphicState:createViewAttributes ",
                                "The viewer's " + std::string(listName) + " code list has an empty name at position " +
                                    position);
        entries.Add(name, position, true, name);
    }
}

}  // namespace

// The order is binding at the start: createViewAttributes walks the views that createViewKeys
// added, and the fill routines set flags on entries that must already exist. An open project is
// needed from the first step on. Nothing is caught, so an error leaves the table partly built.
void initializeViews() {
    createViewKeys();
    createViewAttributes();
    fillViewGraphicClasses();
    fillViewInsertTypes();
    fillViewLayerTypes();
    fillViewLayerNumbers();
    fillViewFiles();
    fillViewFilters();
    fillViewToolbarItems();
}

// Walks viewTable in the same nested order as viewKeys, so both give the views in one sequence.
// The upper-cased key is passed twice, and leaveInPreState goes from the form to each of its
// views.
void createViewKeys() {
    colViews& views = mdlModel::objectRef(mdlModel::objectRef(gProject, "g_clsProject").colViews(), "colViews");
    for (const tables::FormViews& f : tables::viewTable())
        for (std::string_view levelSide : f.views) {
            const std::string key = compat::upperCase(std::string(f.form) + "_" + std::string(levelSide));
            views.Add(key, key, false, f.leaveInPreState);
        }
}

// Gives every view its own full set of entries, because visibility is later set view by view.
// Entries go in by the order of the shared name tables, which lets setFlags hit the right one at
// its first try instead of searching by name.
void createViewAttributes() {
    using namespace tables;
    const clsProject& project = mdlModel::objectRef(gProject, "g_clsProject");
    for (const auto& v : mdlModel::objectRef(project.colViews(), "colViews")) {
        addCodeList(list(v->colGraphicClasses(), "colGraphicClasses"), mdlMain::g_dictGraphicClasses,
                    "graphic-class");
        addCodeList(list(v->colInsertTypes(), "colInsertTypes"), mdlMain::g_dictInsertTypes, "insert-type");
        addCodeList(list(v->colLayerTypes(), "colLayerTypes"), mdlMain::g_dictLayerConstants, "layer-type");
        colViewAttribs& own = list(v->colLayerNumber(), "colLayerNumber");
        own.reserve(ownLayers.size());
        // The pointer to member picks the project's field, and its number is turned into text at
        // this moment. If intPackagePinTopLayerNumber held 40, the entry "Package Pin Top" would
        // carry "40"; a later change to the field would not alter it.
        for (const OwnLayer& l : ownLayers)
            own.Add(std::string(l.name), std::to_string(project.*l.number), true, l.name);
        colViewAttribs& files = list(v->colFiles(), "colFiles");
        for (std::string_view f : fileNames) files.Add(std::string(f), std::string(f), true, f);
        colViewAttribs& filterList = list(v->colFilters(), "colFilters");
        for (const Filter& f : filters) filterList.Add(std::string(f.name), std::string(f.value), true, f.name);
        colViewAttribs& tools = list(v->colToolbarItems(), "colToolbarItems");
        tools.reserve(toolbarItems.size());
        // The third argument is true for each tool but "ID_SelByWin", which starts as false. When
        // the table is built through initializeViews, fillViewToolbarItems afterwards sets
        // blnVisible of each tool anyway.
        for (std::string_view t : toolbarItems) tools.Add(std::string(t), std::string(t), t != "ID_SelByWin", t);
    }
}

}  // namespace mdlGraphicState
