#pragma once
// The designed layout of the main window's toolbar control: every tool with
// its type and caption, the menus and pop-up menus with their entries, and the
// bars. Menu positions count from 0. The File menu holds exactly seven fixed
// tools, then (at run time) "separator" and the recent-project tools, then
// ID_Exit last. Later steps add their pop-up menus to these tables.

#include <string>
#include <vector>

#include "ui/Tool.h"
#include "ui/Toolbar.h"

namespace mdlToolbarDesign {

struct ToolRow {
    std::string id;
    ui::ToolType type;
    std::string caption;
    std::string description = {};  // the status text; empty: none
};

struct MenuRow {
    std::string popup;                 // a tool of type Popup
    std::vector<std::string> entries;  // in menu order
};

struct BarRow {
    std::string name;
    ui::BarPosition position;
    std::vector<std::string> tools;  // "separator" for a separator
};

const std::vector<ToolRow>& tools();
const std::vector<MenuRow>& menus();
const std::vector<BarRow>& bars();

inline constexpr const char* kFileMenu = "ID_mnuFile";
// The number of fixed tools of the File menu before the recent projects.
inline constexpr int kFileMenuFixedTools = 7;

// Declares every tool, menu and bar of the tables on the control.
void build(ui::Toolbar& toolBar);
// Back to the designed layout: bars placed as declared, the File menu without recent tools.
void restore(ui::Toolbar& toolBar);

}  // namespace mdlToolbarDesign
