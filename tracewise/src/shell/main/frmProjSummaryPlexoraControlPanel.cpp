/*
 * Lays out a five-row summary grid whose first column the constructor fills with labels, while the
 * values in the second come from mdlMain::updateMainCaption.
 */
#include "shell/main/frmProjSummaryPlexoraControlPanel.h"

#include "app/clsPlexora.h"
#include "shell/main/mdlMainWindowHelpers.h"
#include "app/ShellForms.h"
#include "ui/Layout.h"

namespace L = ui::layout;

frmProjSummaryPlexoraControlPanel& frmProjSummaryPlexoraControlPanel::instance() {
    return ShellForms::get<frmProjSummaryPlexoraControlPanel>(kName);
}

frmProjSummaryPlexoraControlPanel::frmProjSummaryPlexoraControlPanel() : Form(kName) {
    fgSummary.setFixedRows(0);
    fgSummary.setRows(5);
    fgSummary.setCols(2);
    const char* labels[] = {"Programmer", "Customer", "CAD Format", "Last Access Date", "Last Access Time"};
    for (int r = 0; r < 5; ++r) fgSummary.setText(r, 0, labels[r]);
    fgSummary.setColWidth(0, 1200);
    fgSummary.setColWidth(1, 1200);
    ui::WindowDecl window;
    window.kind = ui::WindowKind::Dialog;
    window.designedWidth = 2505;
    window.designedHeight = 1800;
    window.border = ui::FormBorder::None;
    window.controlBox = false;
    window.minButton = false;
    window.maxButton = false;
    window.showInTaskbar = false;
    // The grid keeps its 1215 height and does not stretch, though the canvas around it scales with
    // the pane.
    arrange(window, L::canvas({L::place(fgSummary, 60, 180, 2415, 1215).fixedHeight(1215).noStretch()}).scaleWithPane());
}

void frmProjSummaryPlexoraControlPanel::Form_Load() {
    // The panel only displays, so it takes no input.
    setEnabled(false);
    // With a project already open the values are filled at once; the pointer is tested first
    // because mdiPlexora::Form_Unload releases the settings.
    if (g_clsPlexora && g_clsPlexora->blnProjectOpen) mdlMain::updateMainCaption();
}
