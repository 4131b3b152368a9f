#pragma once
// The six colour grids of both settings dialogs: each shows one colour table
// of a colProcesses set, one row per colour (the colour as the back colour of
// column 0, its name in column 1); a click on a colour cell lets the user pick
// a new one with the main window's colour dialog; store writes the shown
// colours back into the same tables.

#include <vector>

#include "ui/Grid.h"

class colProcesses;

class clsSettingsColourGrids {
public:
    explicit clsSettingsColourGrids(ui::Form& form);

    ui::Grid fgComponentTestStatus;
    ui::Grid fgLayerColorSettings;
    ui::Grid fgSelectAlignmentPoints;
    ui::Grid fgProcessButtonStates;
    ui::Grid fgGraphicPanelSelectColors;
    ui::Grid fgFOVColors;

    // The grids in tab order (tabs 2 to 7).
    std::vector<ui::Grid*> grids();
    // Fills every grid from its table; a missing table gives the header only.
    void fill(const colProcesses& source);
    // Writes the shown colours into the tables; rows whose table or colour is
    // missing are skipped, so no colour is added or lost.
    void store(const colProcesses& target) const;

    // The positions (from 1) of the layer colours that get a blank row before them.
    static bool separatesLayerGroup(int position);

private:
    void cellClick(ui::Grid& grid);
};
