/*
 * Builds the panel, connects its controls to the handlers and resets its working state. The
 * constructor leaves both grids with a header row only and forwards their events to members that
 * share the grid texts, cell colours and enabled flags as common state. Edits start when a handler
 * calls editCell; the validate handlers then judge the new text and the after-edit handlers carry
 * its effects to other cells. The summary totals go to a grid owned by the side pane, which may be
 * absent.
 */
#include "steps/fov/frmPanelOptSetFOV.h"

#include "app/mdlTimeReport.h"
#include "app/ShellForms.h"
#include "shell/main/frmProjSummary.h"
#include "steps/optionmenus/frmPanelOptControl.h"
#include "ui/Layout.h"

namespace L = ui::layout;

void frmPanelOptSetFOV::registerStep() {
    // Hands over a factory, so nothing is built here; each call of the lambda creates a new panel.
    ShellForms::registerForm(kName, [] { return std::make_unique<frmPanelOptSetFOV>(); });
}

frmPanelOptSetFOV::frmPanelOptSetFOV()
    : OptionProcessForm({kName, kSidePanel, "cmdSetFOVStatus", frmPanelOptControl::kName, kLogName, "FOV"}) {
    styleTitle(lblSetFOV);
    lblSetFOV.setFont(ui::Font{"MS Sans Serif", 8.25, true});

    // Columns are From, To, FOV, snap and resolution, and row 0 is the header, so a row number
    // equals its group number.
    fgPitchSettings.setCols(5);
    fgPitchSettings.setRows(1);
    fgPitchSettings.setFixedRows(1);
    fgPitchSettings.setFixedCols(0);
    // No cell opens by itself; pitchClick decides which cells may be edited.
    fgPitchSettings.setEditable(ui::Editable::None);
    fgPitchSettings.click.on([this] { pitchClick(); });
    fgPitchSettings.changeEdit.on([this] { pitchChangeEdit(); });
    fgPitchSettings.keyUpEdit.on([this](int r, int c, int& key, int shift) { pitchKeyUpEdit(r, c, key, shift); });
    fgPitchSettings.validateEdit.on([this](int r, int c, bool& cancel) { pitchValidateEdit(r, c, cancel); });
    fgPitchSettings.afterEdit.on([this](int r, int c) { pitchAfterEdit(r, c); });

    // Column 0 holds the package name, 2 the pitch, 3 the combination and 4 the exception mark.
    fgPackages.setCols(8);
    fgPackages.setRows(1);
    fgPackages.setFixedRows(1);
    fgPackages.setFixedCols(0);
    fgPackages.setEditable(ui::Editable::None);
    fgPackages.setSelectionMode(ui::SelectionMode::ListBox);
    // Hidden but still needed: updateGroupSummary adds up columns 5 and 7, and packagesSelChange
    // reads the drawing insert from column 6.
    for (int c = 5; c <= 7; ++c) fgPackages.setColHidden(c, true);
    fgPackages.click.on([this] { packagesClick(); });
    fgPackages.enterCell.on([this] {
        // The cell-entered notification opens the current cell of column 3.
        if (fgPackages.enabled() && fgPackages.col() == 3 && fgPackages.row() > 0 && !fgPackages.editing())
            fgPackages.editCell();
    });
    fgPackages.mouseDown.on([this](int button, int shift, float x, float y) { packagesMouseDown(button, shift, x, y); });
    fgPackages.selChange.on([this] { packagesSelChange(); });
    fgPackages.validateEdit.on([this](int r, int c, bool& cancel) { packagesValidateEdit(r, c, cancel); });
    fgPackages.afterEdit.on([this](int r, int c) { packageAfterEdit(r, c); });
    // A pick from the list commits it (the pitch grid commits its picks as they change the text).
    fgPackages.comboCloseUp.on([](int, int c, bool& finish) { finish = c == 3; });

    cmdApply.click.on([this] { cmdApply_Click(); });

    ui::LayoutNode pitch = L::frame(fraPitchSettings, L::canvas({L::place(fgPitchSettings, 60, 300, 4755, 1095),
                                                                 L::place(chkAdd, 180, 1560, 1815, 255),
                                                                 L::place(cmdApply, 3360, 2100, 1400, 400)})
                                                          .scaleWithPane());
    // The frame ends at 600 + 2655 = 3255, above the package grid at 3540; a taller frame means
    // moving the grid too.
    pitch.left = 60;
    pitch.top = 600;
    pitch.width = 4875;
    pitch.height = 2655;
    arrange(dockedWindow(), L::canvas({L::place(lblSetFOV, 0, 0, 4990, 290).fixedHeight(290), pitch,
                                       L::place(fgPackages, 60, 3540, 4875, 5715),
                                       L::place(cmdFinish, 600, 9360, 1400, 400),
                                       L::place(cmdCancel, 3000, 9360, 1400, 400)})
                                .scaleWithPane());
}

ui::Grid* frmPanelOptSetFOV::summaryGrid() {
    // The cast gives null when the pane is missing or of another type, and callers must accept a
    // null grid.
    auto* side = dynamic_cast<frmProjSummary*>(frmProjSummary::sidePanel(kSidePanel));
    if (!side || !side->fgSummary) return nullptr;
    if (!side->isLoaded()) side->load();
    ui::Grid& g = *side->fgSummary;
    // Grows the grid to three columns, and to a header plus three group rows, the cells
    // updateGroupSummary writes. A larger grid is left as it is.
    if (g.cols() < 3) g.setCols(3);
    if (g.rows() < 4) g.setRows(4);
    return &g;
}

void frmPanelOptSetFOV::log(const std::string& text) {
    std::string path = kLogName;
    mdlTimeReport::writeTimeReport(path, text, false);
}

// Repeats the starting values the header gives these members, so a default changed there has to be
// changed here as well.
void frmPanelOptSetFOV::resetVariables() {
    lngCurFileOn = 0;
    lngFovFile = 0;
    intFovGeometry = 0;
    dblMinPitch = 0;
    dblMaxPitch = 0;
    // Not 0 like the others: this step separates neighbouring bounds in pitchAfterEdit, and 0
    // would make two groups share a bound.
    dblMinSigNumber = 1;
    FOVChanged = false;
    varSelectedRows.clear();
    strZoomComp.clear();
    blnZoom = false;
    intNoFOVCount = 0;
    setUpDone_ = false;
}
