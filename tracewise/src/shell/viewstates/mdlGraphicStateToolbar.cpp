// The main toolbar's tools as a view list or the no-project table sets them.
#include <utility>

#include "app/MainWindowHooks.h"
#include "app/clsPlexora.h"
#include "compat/Variant.h"
#include "shell/viewstates/mdlGraphicStateTables.h"
#include "ui/Toolbar.h"

namespace mdlGraphicState {

namespace {

bool isSideTool(std::string_view id) {
    return id == "ID_ViewFromTop" || id == "ID_ViewFromBottom" || id == "ID_ViewSurfaceBoth" ||
           id == "ID_ViewSurfaceTop" || id == "ID_ViewSurfaceBottom";
}

bool isPinNumberTool(std::string_view id) { return id == "ID_BottomPinNumbers" || id == "ID_TopPinNumbers"; }

// Without the application object or its project list there is nothing to set, so the call returns
// quietly. Otherwise each list item, as text, is the id of a tool on the toolbar.
void setRecentTools(ui::Toolbar& bar, bool enabled) {
    if (!g_clsPlexora || !g_clsPlexora->colToolBarProjectList()) return;
    for (const compat::Variant& item : *g_clsPlexora->colToolBarProjectList())
        bar.tools().item(item.toString()).setEnabled(enabled);
}

void setTool(ui::Toolbar& bar, const tables::ToolEnable& t) {
    if (t.id == tables::FileList) {
        setRecentTools(bar, t.enabled);
    } else if (isSideTool(t.id)) {
        // The project is tested first, so the state is not read through a null pointer. A
        // requested true still ends as disabled while the state is 0.
        const bool sidesUsable = gProject && gProject->intStatePanelization != 0;
        bar.tools().item(t.id).setEnabled(sidesUsable && t.enabled);
    } else {
        ui::Tool& tool = bar.tools().item(t.id);
        // Only a pin-number tool that is being disabled has its state set to 0; one that is
        // enabled keeps the state it has.
        if (isPinNumberTool(t.id) && !t.enabled) tool.setState(0);
        tool.setEnabled(t.enabled);
    }
}

void endToolChanges(ui::Toolbar& bar) {
    bar.setUpdating(true);
    bar.refresh();
}

// Enabled in the no-project table, in the order of the master tool list.
constexpr std::array<bool, ToolbarItemCount> kNoProjectTools = {
    true,  true,  false, false, false, false, false, false,  // ID_Import .. ID_WorldView
    false, false, false, false, false, false, false, false,  // ID_Redraw .. ID_ViewSurfaceBottom
    false, false, false, false, true,  true,  true,  false,  // ID_ViewSurfaceBoth .. ID_ProjectDefaults
    false, true,  true,  true,  true,  false, false, false}; // ID_Sampling .. ID_SelByWin

}  // namespace

void tables::applyToolList(ui::Toolbar& bar, const std::vector<ToolEnable>& tools) {
    bar.setUpdating(false);
    // If one tool fails, those before it keep their new setting and those after it keep the old
    // one. The toolbar is switched back to updating before the error goes on to the caller.
    try {
        for (const ToolEnable& t : tools) setTool(bar, t);
    } catch (...) {
        endToolChanges(bar);
        throw;
    }
    endToolChanges(bar);
}

// flags[i] belongs to toolbarItems[i], so the caller's array must follow the master order. The ids
// in the vector are views into that static list.
void applyToolbarEnables(const std::array<bool, ToolbarItemCount>& flags) {
    std::vector<tables::ToolEnable> tools;
    tools.reserve(ToolbarItemCount);
    for (std::size_t i = 0; i < ToolbarItemCount; ++i) tools.push_back({tables::toolbarItems[i], flags[i]});
    tables::applyToolList(MainWindowHooks::toolbar(), tools);
}

// "FileList" is true in this table, so the recent-project tools stay usable with no project open.
void setNoProjectToolbar() { applyToolbarEnables(kNoProjectTools); }

}  // namespace mdlGraphicState
