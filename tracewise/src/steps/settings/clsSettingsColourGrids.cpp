/*
 * Turns colour tables into two-column grids and edited grids back into colours. fill rebuilds the
 * rows from a process set, cellClick changes the back colour of one cell through the main window's
 * colour dialog, and store copies the back colours into a set. Between fill and store the edits
 * exist only in the grids, so closing a dialog without store leaves the tables unchanged. The name
 * in column 1 is the link back to a colour, so it must stay as fill wrote it.
 */
#include "steps/settings/clsSettingsColourGrids.h"

#include <string>

#include "app/clsColor.h"
#include "app/clsProcess.h"
#include "app/colColors.h"
#include "app/colProcesses.h"
#include "compat/Error.h"
#include "compat/Text.h"
#include "shell/main/mdiPlexora.h"
#include "ui/Errors.h"

namespace {

// Keys of the tables inside a colProcesses set. fill and store share them, so a changed key
// affects reading and writing alike.
constexpr const char* kTestStatus = "frmBoardOptComponentTestStatus";
constexpr const char* kLayers = "LayerColorSettings";
constexpr const char* kAlignment = "frmStepSelectAlignmentPoints";
constexpr const char* kProcessStates = "frmPlexoraControlPanel";
constexpr const char* kSelectColours = "GraphicPanelSelectColor";
constexpr const char* kFovColours = "FOVColor";

// Dropping back to one fixed row removes the rows of an earlier fill. Colour rows therefore start
// at row 1, which cellClick and store rely on.
void header(ui::Grid& grid) {
    grid.clearData();
    grid.setCols(2);
    grid.setRows(1);
    grid.setFixedRows(1);
    grid.setFixedCols(0);
    grid.setText(0, 0, "Color");
    grid.setText(0, 1, "Property");
}

// The leading tab leaves column 0 without text and puts the name in column 1; the row just added
// is the last one, hence rows() - 1.
void addColour(ui::Grid& grid, const clsColor& colour) {
    grid.addItem("\t" + colour.strProperty);
    grid.setCellBackColor(grid.rows() - 1, 0, static_cast<ui::Colour>(colour.lngHexColor()));
}

// Gives a borrowed pointer that the set still owns, or null when the key is absent, its entry is
// null or the entry has no colour table.
const colColors* colours(const colProcesses& set, const char* key) {
    if (!set.Exists(key)) return nullptr;
    const auto& table = set.Item(key);
    return table ? table->colColors().get() : nullptr;
}

void fillTable(ui::Grid& grid, const colProcesses& set, const char* key) {
    header(grid);
    if (const colColors* c = colours(set, key))
        for (const auto& colour : *c) addColour(grid, *colour);
}

}  // namespace

clsSettingsColourGrids::clsSettingsColourGrids(ui::Form& form)
    : fgComponentTestStatus(form, "fgComponentTestStatus"),
      fgLayerColorSettings(form, "fgLayerColorSettings"),
      fgSelectAlignmentPoints(form, "fgSelectAlignmentPoints"),
      fgProcessButtonStates(form, "fgProcessButtonStates"),
      fgGraphicPanelSelectColors(form, "fgGraphicPanelSelectColors"),
      fgFOVColors(form, "fgFOVColors") {
    for (ui::Grid* g : grids()) {
        g->setSelectionMode(ui::SelectionMode::Free);
        // The handler keeps this and the address of a grid member, so the object must stay where
        // it was built.
        g->click.on([this, g] { cellClick(*g); });
    }
}

// arrangeDialog adds one page per pointer in this order, so the order must match the tab captions
// the dialogs pass.
std::vector<ui::Grid*> clsSettingsColourGrids::grids() {
    return {&fgComponentTestStatus, &fgLayerColorSettings,       &fgSelectAlignmentPoints,
            &fgProcessButtonStates, &fgGraphicPanelSelectColors, &fgFOVColors};
}

// The listed positions start a group: 1 to 3, 4 to 5, 6 to 8, 9 alone, 10 to 11, 12 to 14, then 15
// onwards.
bool clsSettingsColourGrids::separatesLayerGroup(int position) {
    switch (position) {
        case 1: case 4: case 6: case 9: case 10: case 12: case 15: return true;
        default: return false;
    }
}

void clsSettingsColourGrids::fill(const colProcesses& source) {
    for (ui::Grid* g : {&fgComponentTestStatus, &fgLayerColorSettings, &fgSelectAlignmentPoints,
                        &fgProcessButtonStates, &fgGraphicPanelSelectColors})
        g->setRedraw(false);

    header(fgProcessButtonStates);
    if (const colColors* c = colours(source, kProcessStates))
        for (const auto& colour : *c)
            if (compat::upperCase(colour->strProperty) != "FINISHED") addColour(fgProcessButtonStates, *colour);

    header(fgLayerColorSettings);
    if (const colColors* c = colours(source, kLayers)) {
        int position = 0;
        for (const auto& colour : *c) {
            // Blank rows shift the colours down: position 1 lands in row 2 and position 4 in row
            // 6, after blanks in rows 1 and 5. A row number is therefore no index into the table.
            if (separatesLayerGroup(++position)) fgLayerColorSettings.addItem("\t");
            addColour(fgLayerColorSettings, *colour);
        }
    }

    fillTable(fgComponentTestStatus, source, kTestStatus);
    fillTable(fgSelectAlignmentPoints, source, kAlignment);
    fillTable(fgGraphicPanelSelectColors, source, kSelectColours);
    fillTable(fgFOVColors, source, kFovColours);

    for (ui::Grid* g : {&fgComponentTestStatus, &fgLayerColorSettings, &fgSelectAlignmentPoints,
                        &fgProcessButtonStates, &fgGraphicPanelSelectColors})
        g->setRedraw(true);
}

void clsSettingsColourGrids::cellClick(ui::Grid& grid) {
    const int r = grid.row();
    const int c = grid.col();
    if (r < 1 || c != 0) return;
    // a click beside the current cell (the blank area below the rows, a header) opens no dialog
    if (!grid.mouseOnCurrentCell()) return;
    // A blank separator row has no name and so no colour to edit.
    if (&grid == &fgLayerColorSettings && grid.text(r, 1).empty()) return;
    ui::CommonDialog& dialog = mdiPlexora::instance().CommonDialog;
    // With this set, Cancel arrives as an errCancel error, which leaves the cell as it was; other
    // errors go on to the caller.
    dialog.cancelError = true;
    dialog.flags = 1;
    try {
        dialog.showColor();
    } catch (const compat::Error& e) {
        if (e.number == ui::errCancel) return;
        throw;
    }
    grid.setCellBackColor(r, 0, dialog.color);
    grid.setRow(-1);
}

void clsSettingsColourGrids::store(const colProcesses& target) const {
    const std::pair<const ui::Grid*, const char*> order[] = {
        {&fgComponentTestStatus, kTestStatus},   {&fgLayerColorSettings, kLayers},
        {&fgSelectAlignmentPoints, kAlignment},  {&fgProcessButtonStates, kProcessStates},
        {&fgGraphicPanelSelectColors, kSelectColours}, {&fgFOVColors, kFovColours}};
    for (const auto& [grid, key] : order) {
        const colColors* c = colours(target, key);
        if (!c) continue;
        for (int r = 1; r < grid->rows(); ++r) {
            const std::string& name = grid->text(r, 1);
            // Separator rows have an empty name and are passed over; the other rows are matched by
            // name, not by position.
            if (name.empty() || !c->Exists(name)) continue;
            c->Item(name)->lngHexColor(static_cast<int32_t>(grid->cellBackColor(r, 0)));
        }
    }
}
