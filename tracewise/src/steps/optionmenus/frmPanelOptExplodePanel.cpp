/*
 * Supplies the identity and layout of a process whose Finish and Cancel run entirely in
 * OptionProcessForm.
 */
#include "steps/optionmenus/frmPanelOptExplodePanel.h"

#include "steps/optionmenus/frmPanelOptControl.h"
#include "ui/Layout.h"

namespace L = ui::layout;

// The two empty texts are logName and logTitle, so neither Finish nor Cancel writes a step log.
frmPanelOptExplodePanel::frmPanelOptExplodePanel()
    : OptionProcessForm({kName, kSidePanel, "cmdSetExplodePanel", frmPanelOptControl::kName, {}, {}}) {
    styleTitle(lblExplodePanel);
    arrange(dockedWindow(), L::canvas({L::place(lblExplodePanel, 0, 0, 4995, 290).fixedHeight(290),
                               L::place(cmdFinish, 480, 9180, 1400, 400), L::place(cmdCancel, 3115, 9180, 1400, 400)})
                        .scaleWithPane());
}
