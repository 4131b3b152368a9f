/*
 * Lists the surface maps of the imported boards in a grid and hands back the one the user picks.
 * getSurfMapSelection has the grid filled, and the fill already stores the first map as the
 * choice, so the modal dialog opens only for two or more maps. Both buttons and the double click
 * end in choose, which overwrites the stored choice and hides the form. Grid row 0 is the header;
 * the hidden columns 3 and 4 carry the board's geometry number and the map object itself.
 */
#include "steps/surfacemap/frmDialogImportSurfMapSelection.h"

#include "compat/Numbers.h"
#include "model/clsBoard.h"
#include "model/clsSurfaceMap.h"
#include "model/colBoards.h"
#include "model/colSurfaceMapPoints.h"
#include "model/colSurfaceMaps.h"
#include "app/ShellForms.h"
#include "ui/Layout.h"
#include "ui/WindowDecl.h"

namespace L = ui::layout;

frmDialogImportSurfMapSelection& frmDialogImportSurfMapSelection::instance() {
    // The factory has to be registered under kName before get can ask for the form by that name.
    if (!ShellForms::isRegistered(kName))
        ShellForms::registerForm(kName, [] { return std::make_unique<frmDialogImportSurfMapSelection>(); });
    return ShellForms::get<frmDialogImportSurfMapSelection>(kName);
}

frmDialogImportSurfMapSelection::frmDialogImportSurfMapSelection() : Form(kName) {
    setCaption("Surface Map Selector");
    cmdSelect.setDefaultButton(true);
    cmdSelect.click.on([this] { choose(true); });
    cmdCancel.setCancelButton(true);
    cmdCancel.click.on([this] { choose(false); });
    // a double click beside the current row (the blank area below the rows, a header) chooses
    // nothing; the grid selects whole rows and keeps its current column
    fgMapSelection.dblClick.on([this] {
        ui::Grid& g = fgMapSelection;
        if (g.mouseRow() != g.row()) return;
        if (g.selectedCount() > 0) choose(true);
    });
    fgMapSelection.setSelectionMode(ui::SelectionMode::ByRow);
    arrange(ui::WindowDecl::fixedDialog(4635, 3195),
            L::canvas({L::place(lblDesc, 180, 75, 4290, 390), L::place(fgMapSelection, 150, 525, 4335, 2190),
                       L::place(cmdSelect, 1890, 2790, 1215, 375), L::place(cmdCancel, 3285, 2790, 1215, 375)}));
}

void frmDialogImportSurfMapSelection::choose(bool selected) {
    // Cancel, or Select without a selected row, gives -1 and so clears the choice, including the
    // first map that the fill had preselected.
    const int r = selected && fgMapSelection.selectedCount() > 0 ? fgMapSelection.selectedRow(0) : -1;
    if (r > 0) {
        // any_cast needs exactly the type that fillMapSelection put into the cell; a different
        // stored type would throw std::bad_any_cast.
        objSelectedMap = std::any_cast<std::shared_ptr<clsSurfaceMap>>(fgMapSelection.cellData(r, 4));
        strSelectedMapKey = fgMapSelection.text(r, 1);
        intSelectedBrdGeo = compat::toInt16(compat::parseEnglishNumber(fgMapSelection.text(r, 3)));
    } else {
        objSelectedMap.reset();
        strSelectedMapKey.clear();
        intSelectedBrdGeo = -1;
    }
    hide();
}

int frmDialogImportSurfMapSelection::fillMapSelection(const colBoards& colImportedBoards) {
    load();
    ui::Grid& g = fgMapSelection;
    g.setCols(5);
    g.setRows(1);
    g.setFixedRows(1);
    g.setFixedCols(0);
    g.setHeaderTexts("Board\tSurface\t# Points\tBoard Geo Num\tobjSurfMap");
    for (const auto& board : colImportedBoards)
        for (const auto& map : *board->colSurfaceMaps()) {
            if (!map->colSurfaceMapPoints() || map->colSurfaceMapPoints()->Count() == 0) continue;
            g.addItem(board->strName + "\t" + map->strName + "\t" + std::to_string(map->colSurfaceMapPoints()->Count()) +
                      "\t" + std::to_string(board->intGeometrynumber) + "\t");
            g.setCellData(g.rows() - 1, 4, std::any(map));
        }
    // With no map listed these values stay: null, an empty key and -1.
    objSelectedMap.reset();
    strSelectedMapKey.clear();
    intSelectedBrdGeo = -1;
    if (g.rows() > 1) {
        g.clearSelection();
        g.setRowCol(1, 0);
        g.setRowSelected(1, true);
        // Stored here as well as in choose, because with a single map the dialog is not shown and
        // choose does not run.
        objSelectedMap = std::any_cast<std::shared_ptr<clsSurfaceMap>>(g.cellData(1, 4));
        strSelectedMapKey = g.text(1, 1);
        intSelectedBrdGeo = compat::toInt16(compat::parseEnglishNumber(g.text(1, 3)));
    }
    for (int c = 0; c <= 2; ++c) g.setColHidden(c, false);
    g.setColHidden(3, true);
    g.setColHidden(4, true);
    g.autoSize(0, 4);
    // The header is not counted: 3 grid rows mean 2 maps.
    return g.rows() - 1;
}

std::shared_ptr<clsSurfaceMap> frmDialogImportSurfMapSelection::getSurfMapSelection(ui::Form& parent,
                                                                                   const colBoards& colImportedBoards,
                                                                                   int16_t& intBrdGeo,
                                                                                   std::string& strMapKey) {
    if (fillMapSelection(colImportedBoards) > 1) show(ui::Modal, &parent);
    intBrdGeo = intSelectedBrdGeo;
    strMapKey = strSelectedMapKey;
    // The result is taken out before unload, so that no member is read afterwards.
    auto result = objSelectedMap;
    unload();
    return result;
}
