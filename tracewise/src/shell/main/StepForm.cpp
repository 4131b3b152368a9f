/*
 * Takes a step through its life in the main window: open() docks it in pane 0, the focus makes it
 * the active form through activate(), and closeStep() puts the control panel and its side panel in
 * place before the step is unloaded. The active-form name in g_clsPlexora is shared with the rest
 * of the shell, so both activate() and closeStep() write it.
 */
#include "shell/main/StepForm.h"

#include "ui/Colour.h"

#include "app/clsPlexora.h"
#include "app/ShellForms.h"
#include "shell/main/frmPlexoraControlPanel.h"
#include "shell/main/frmPlexoraInstantHelp.h"
#include "shell/main/frmProjSummaryPlexoraControlPanel.h"
#include "shell/main/mdiPlexora.h"
#include "shell/main/mdlProcessControlPanel.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

void StepForm::styleTitle(ui::Label& title) {
    title.setBackColor(ui::colours::Highlight);
    title.setForeColor(ui::colours::HighlightText);
    title.setAlignment(ui::LabelAlignment::Center);
    title.setFont(ui::Font{"MS Sans Serif", 9.75, true});
}

ui::WindowDecl StepForm::dockedWindow() {
    ui::WindowDecl window;
    window.kind = ui::WindowKind::Dialog;
    window.designedWidth = 4995;
    window.designedHeight = 9900;
    window.border = ui::FormBorder::None;
    window.controlBox = false;
    window.showInTaskbar = false;
    return window;
}

StepForm::StepForm(std::string name, std::string sidePanelName)
    : Form(std::move(name)), sidePanelName_(std::move(sidePanelName)) {}

void StepForm::open() {
    mdiPlexora::instance().splitter.pane(0).setForm(*this);
    show();
}

void StepForm::activate() {
    // Without a g_clsPlexora object the name is not recorded, but instant help is still refreshed.
    if (g_clsPlexora) g_clsPlexora->strActiveForm = name();
    frmPlexoraInstantHelp::instance().UpdateInstantHelp();
}

void StepForm::cancel() {
    closeStep();
    // The redraw comes last, when the control panel is docked again and the active-form name is
    // its own.
    mdlProcessControlPanel::refreshControlPanel();
}

void StepForm::dropViewerPicks() { vxeditor::instance().clearSelection(); }

void StepForm::closeStep() {
    dropViewerPicks();
    mdiPlexora& main = mdiPlexora::instance();
    frmPlexoraControlPanel& cp = frmPlexoraControlPanel::instance();
    // The control panel takes over pane 0 while this form is still loaded, so the pane is not left
    // with an unloaded form.
    main.splitter.pane(0).setForm(cp);
    cp.show();
    // An empty name means that the step has no side panel of its own to unload.
    if (!sidePanelName_.empty()) ShellForms::unload(sidePanelName_);
    frmProjSummaryPlexoraControlPanel& side = frmProjSummaryPlexoraControlPanel::instance();
    main.splitter.pane(2).setForm(side);
    side.show();
    if (g_clsPlexora) g_clsPlexora->strActiveForm = frmPlexoraControlPanel::kName;
    // Unloading stays last because the lines above still read this form's members.
    unload();
}
