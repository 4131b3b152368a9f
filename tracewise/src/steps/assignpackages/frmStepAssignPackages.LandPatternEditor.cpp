// The hand-off to the land-pattern editor and the way back: while the editor
// is shown the step is hidden but loaded, and its side panel unloaded.
#include <string>

#include "app/clsPlexora.h"
#include "app/mdlMainMessageBox.h"
#include "shell/main/LandPatternEditorHandOff.h"
#include "app/ShellForms.h"
#include "shell/main/frmProjSummary.h"
#include "shell/main/mdiPlexora.h"
#include "steps/assignpackages/frmStepAssignPackages.h"
#include "ui/UiServices.h"

namespace {

constexpr const char* kEditor = "frmStepLandPatternEditor";
constexpr const char* kEditorSidePanel = "frmProjSummaryStepLandPatternEditor";

}  // namespace

void frmStepAssignPackages::cmdLandPatternEditor_Click() {
    if (cmdLandPatternEditor.toolTipText() != "Edit Selected Land Pattern") {
        mdlMain::showMessageBox(
            "The selected Land Pattern still has one or more packages assigned to it.\n\n"
            "Global Package assignment is ultimately controlled in the \"Group By Prefix / Land Pattern\" grid.\n"
            "Please ensure there are no packages assigned to the selected Land Pattern in that grid. ",
            ui::MsgButtons::Ok, ui::MsgIcon::Information);
        return;
    }
    openLandPatternEditor();
}

void frmStepAssignPackages::openLandPatternEditor() {
    auto* editor = ShellForms::isRegistered(kEditor) ? dynamic_cast<LandPatternEditorHandOff*>(&ShellForms::get(kEditor))
                                                     : nullptr;
    if (!editor) {
        mdlMain::showMessageBox("The step \"Land Pattern Editor\" is not available yet.", ui::MsgButtons::Ok,
                                ui::MsgIcon::Information);
        return;
    }
    editor->GetLandPatternName(getSelectedRowLandPattern());
    ui::Form& form = ShellForms::get(kEditor);
    mdiPlexora& main = mdiPlexora::instance();
    hide();
    main.splitter.pane(0).setForm(form);
    form.show();
    ui::pumpEvents();
    ShellForms::unload(kSidePanel);
    if (ui::Form* side = frmProjSummary::sidePanel(kEditorSidePanel)) {
        main.splitter.pane(2).setForm(*side);
        side->show();
    }
    ui::Control& exit = editor->cmdExitButton();
    if (exit.visible()) exit.setFocus();
}

void frmStepAssignPackages::returnFromLandPatternEditor(const std::string& landPatternKey, const std::string& family,
                                                        bool applied) {
    // An empty key: a Finish without edits; nothing is redrawn or recoloured, but
    // the side panel is made anew and gets its counts.
    const bool redraw = !landPatternKey.empty();
    if (redraw) DisplayLandPattern(landPatternKey, family);
    ShellForms::unload(kEditor);
    mdiPlexora& main = mdiPlexora::instance();
    main.splitter.pane(0).setForm(*this);
    show();
    if (g_clsPlexora) g_clsPlexora->strActiveForm = kName;
    ShellForms::unload(kEditorSidePanel);
    if (ui::Form* side = frmProjSummary::sidePanel(kSidePanel)) {
        main.splitter.pane(2).setForm(*side);
        side->show();
    }
    if (redraw) UpdateGridRowColorsBasedOnPackageLibrary();
    selectionChanged(activeGrid());
    EnableFinishOnAllSelChecked();
    if (applied) blnLandPatternWasFinished = true;
    if (cmdClose.visible()) cmdClose.setFocus();
    // The active grid's current column moves on by one (back from the last).
    ui::Grid& grid = activeGrid();
    if (grid.col() >= 0) grid.setCol(grid.col() == grid.cols() - 1 ? grid.col() - 1 : grid.col() + 1);
}
