/*
 * Holds the toolbar design as three constant tables and applies them to the control. The tables
 * are linked by id strings: menus and bars name tools by the ids declared in the tool table, with
 * "separator" as the one special entry. build creates everything once, in the order tools, menus,
 * bars, because the later parts refer to the earlier ones. restore works on a control already
 * built, resetting the placement of its bars and removing File menu entries that are not in the
 * design.
 */
#include "shell/main/mdlToolbarDesignTable.h"

#include <algorithm>

namespace mdlToolbarDesign {

using ui::ToolType;
// Only these three types occur in the tool rows. Separators are not tools; build gives them their
// type when it fills the menus.
constexpr ToolType B = ToolType::Button;
constexpr ToolType S = ToolType::StateButton;
constexpr ToolType P = ToolType::Popup;

// The rows are created on the first call and shared by all later ones, so the returned reference
// stays valid until the program ends. A row without a fourth value has an empty description, which
// build skips; ID_Zoom is the one row that has it.
const std::vector<ToolRow>& tools() {
    static const std::vector<ToolRow> rows = {
        // menus
        {"ID_mnuFile", P, "&File"},
        {"ID_mnuView", P, "&View"},
        {"ID_mnuHelp", P, "&Help"},
        // File
        {"ID_Import", B, "&New Project..."},
        {"ID_OpenProject", B, "&Open Project..."},
        {"ID_SaveProject", B, "&Save Project"},
        {"ID_SaveProjectAs", B, "Save Project &As..."},
        {"ID_GenerateReport", B, "&Coverage Report..."},
        {"ID_ApplicationDefaults", B, "A&pplication Defaults..."},
        {"ID_ProjectDefaults", B, "P&roject Defaults..."},
        {"ID_Exit", B, "E&xit"},
        // View
        {"ID_ZoomIn", B, "Zoom In"},
        {"ID_ZoomOut", B, "Zoom Out"},
        {"ID_ZoomWindow", B, "Zoom Window"},
        {"ID_ZoomExtent", B, "Zoom Extents"},
        {"ID_Zoom1:1", B, "Zoom 1:1"},
        {"ID_PantoCenter", B, "Pan to Centre"},
        {"ID_Redraw", B, "Redraw"},
        {"ID_WorldView", S, "World View"},
        {"ID_Origin", S, "Origin"},
        {"ID_TopPinNumbers", S, "Top Pin Numbers"},
        {"ID_BottomPinNumbers", S, "Bottom Pin Numbers"},
        {"ID_ViewFromTop", S, "View from Top"},
        {"ID_ViewFromBottom", S, "View from Bottom"},
        {"ID_ViewSurfaceBoth", S, "Both Surfaces"},
        {"ID_ViewSurfaceTop", S, "Top Surface"},
        {"ID_ViewSurfaceBottom", S, "Bottom Surface"},
        {"ID_ViewBoard", B, "View Board"},
        {"ID_ViewPanel", B, "View Panel"},
        {"ID_PanComponent", B, "Pan Component"},
        {"ID_PanToComponent", B, "Pan to Component"},
        {"ID_ZoomToComponent", B, "Zoom to Component"},
        {"ID_Sampling", S, "Sampling"},
        {"ID_MeasureMode", S, "Measure"},
        {"ID_SelByWin", S, "Select by Window"},
        {"ID_MarkByWindowCoordinates", B, "Mark by Window Coordinates"},
        {"ID_MarkByWindow", B, "Mark by Window"},
        {"ID_MarkByWindowCross", B, "Mark by Crossing Window"},
        {"ID_ClearAllMarked", B, "Clear All Marked"},
        {"ID_MarkItem", B, "Mark Item"},
        {"ID_UnmarkItem", B, "Unmark Item"},
        {"ID_MarkedActive", B, "Marked Active"},
        {"ID_MarkedInactive", B, "Marked Inactive"},
        {"ID_Delete", B, "Delete"},
        {"ID_Zoom", B, "Zoom", "Zoom screen around the FOV"},
        {"ID_Move", B, "Move"},
        // Help
        {"ID_Help", B, "&Help..."},
        {"ID_K7RHelp", B, "K7R &Help Contents..."},
        {"ID_ListEnvironmentVariables", B, "&Environment Variables..."},
        {"ID_About", B, "&About..."},
        // pop-up menus of the steps
        {"ID_mnuPopUpAssignPackages", P, "Assign Packages"},
        {"ID_AssignPackagesMarkSelectedAsChecked", B, "Mark Selected as Checked"},
        {"ID_Edit", P, "Edit"},
        {"ID_mnuPopupSubtypeBySide", P, "Subtype"},
        {"ID_SubtypeRename", B, "Rename Subtype"},
        {"ID_btnSubtypeState", S, "Set by Surface"},
        {"ID_frmAlignmentPoints", P, "Alignment Points"},
        {"ID_FOVColor", P, "Fields of View"},
        {"ID_mnuPopupScreenControl", P, "Screen"},
    };
    return rows;
}

// The File menu must stay the first row, since restore takes front() as its design. Its row holds
// seven tools and then ID_Exit, so a fixed tool added before ID_Exit also means raising
// kFileMenuFixedTools. One tool may serve several menus, as ID_Zoom does in two pop-ups.
const std::vector<MenuRow>& menus() {
    static const std::vector<MenuRow> rows = {
        {"ID_mnuFile",
         {"ID_Import", "ID_OpenProject", "ID_SaveProject", "ID_SaveProjectAs", "ID_GenerateReport",
          "ID_ApplicationDefaults", "ID_ProjectDefaults", "ID_Exit"}},
        {"ID_mnuView",
         {"ID_ZoomIn", "ID_ZoomOut", "ID_ZoomWindow", "ID_ZoomExtent", "ID_Zoom1:1", "separator", "ID_PantoCenter",
          "ID_Redraw", "ID_WorldView", "ID_Origin", "separator", "ID_ViewBoard", "ID_ViewPanel"}},
        {"ID_mnuHelp", {"ID_Help", "ID_K7RHelp", "separator", "ID_ListEnvironmentVariables", "ID_About"}},
        {"ID_mnuPopUpAssignPackages", {"ID_AssignPackagesMarkSelectedAsChecked"}},
        {"ID_Edit", {"ID_Delete"}},
        {"ID_mnuPopupSubtypeBySide", {"ID_SubtypeRename", "ID_btnSubtypeState"}},
        {"ID_frmAlignmentPoints", {"ID_Zoom"}},
        {"ID_FOVColor", {"ID_Zoom"}},
        {"ID_mnuPopupScreenControl",
         {"ID_ZoomIn", "ID_ZoomOut", "ID_ZoomExtent", "ID_Redraw", "ID_PanToComponent", "ID_ZoomToComponent"}},
    };
    return rows;
}

// Row order is bar order: "Menu" gets 0, "Main" 1 and "View" 2. The names are also the keys by
// which restore finds the bars again.
const std::vector<BarRow>& bars() {
    static const std::vector<BarRow> rows = {
        {"Menu", ui::BarPosition::Top, {"ID_mnuFile", "ID_mnuView", "ID_mnuHelp"}},
        {"Main",
         ui::BarPosition::Top,
         {"ID_Import", "ID_OpenProject", "ID_SaveProject", "separator", "ID_ZoomIn", "ID_ZoomOut", "ID_ZoomWindow",
          "ID_ZoomExtent", "ID_Zoom1:1", "ID_PantoCenter", "ID_Redraw", "separator", "ID_WorldView", "ID_Origin",
          "ID_SelByWin", "ID_MeasureMode", "separator", "ID_Help"}},
        {"View",
         ui::BarPosition::Top,
         {"ID_ViewFromTop", "ID_ViewFromBottom", "separator", "ID_ViewSurfaceBoth", "ID_ViewSurfaceTop",
          "ID_ViewSurfaceBottom", "separator", "ID_ViewBoard", "ID_ViewPanel", "separator", "ID_TopPinNumbers",
          "ID_BottomPinNumbers", "ID_Sampling"}},
    };
    return rows;
}

// Adds every row without looking for what the control already holds; to return a built control to
// its design, use restore.
void build(ui::Toolbar& toolBar) {
    for (const ToolRow& t : tools()) {
        toolBar.tools().add(t.id, t.type, t.caption);
        if (!t.description.empty()) toolBar.tools().item(t.id).setDescription(t.description);
    }
    for (const MenuRow& m : menus()) {
        // The popup is looked up among the tools, so its row must have been added by the loop
        // above.
        ui::Tool::Menu& menu = toolBar.tools().item(m.popup).menu();
        // The word "separator" itself selects the separator type; any other entry is taken as a
        // tool id.
        for (const std::string& e : m.entries)
            menu.add(e, e == "separator" ? ui::ToolType::Separator : ui::ToolType::Button);
    }
    int order = 0;
    for (const BarRow& b : bars()) {
        ui::Toolbar::Bar& bar = toolBar.addBar(b.name, b.tools, b.position);
        bar.order = order++;
    }
    // Comes last, when the File menu and its ID_Exit entry have been declared.
    toolBar.setRecentMenu(kFileMenu, "ID_Exit");
}

// Needs build to have run, since the bars are fetched by name and not created. Order numbers are
// counted from 0 again, as in build.
void restore(ui::Toolbar& toolBar) {
    int order = 0;
    for (const BarRow& b : bars()) {
        ui::Toolbar::Bar& bar = toolBar.bar(b.name);
        bar.visible = true;
        bar.position = b.position;
        bar.order = order++;
    }
    ui::Tool::Menu& file = toolBar.tools().item(kFileMenu).menu();
    // No "separator" is in the designed File entries, so the one set before the recent projects
    // goes away together with them.
    const auto& designed = menus().front().entries;
    // Positions count from 1 here. Going backwards keeps the positions still to be visited
    // unchanged when an entry is removed. With eight designed entries, a separator and two recent
    // projects, i runs from 11: ID_Exit at 11 stays, 10, 9 and 8 go, and 7 to 1 stay.
    for (int i = file.count(); i >= 1; --i) {
        // A copy, so the id does not depend on the entry that remove deletes.
        const std::string id = file.at(i).id();
        if (std::find(designed.begin(), designed.end(), id) == designed.end()) file.remove(id);
    }
    toolBar.refresh();
}

}  // namespace mdlToolbarDesign
