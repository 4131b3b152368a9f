/*
 * Moves the main window from an opener to a process and back, with pane 0 for the form and pane 2
 * for its side panel. openProcess records the opener's name in opener_ and hides the opener;
 * finishProcess and cancelProcess both end in returnToOpener, which looks that name up again and
 * shows the form. The order of steps matters: names are read before the unload, and the tool bar
 * is set after the control panel has been refreshed.
 */
#include "steps/optionmenus/OptionProcessForm.h"

#include "app/clsPlexora.h"
#include "app/mdlMainMessageBox.h"
#include "shell/main/mdlMainWindowHelpers.h"
#include "app/mdlTimeReport.h"
#include "app/ShellForms.h"
#include "shell/main/frmProjSummary.h"
#include "shell/main/mdiPlexora.h"
#include "shell/main/mdlProcessControlPanel.h"
#include "steps/optionmenus/OptionMenuForm.h"
#include "ui/Tool.h"
#include "ui/UiServices.h"

namespace {

constexpr const char* kCrLf = "\r\n";

// The tool is looked up first, so a tool bar without it is left alone.
void setProjectDefaultsTool(bool enabled) {
    ui::Toolbar& bar = mdiPlexora::instance().toolBar;
    if (bar.tools().exists("ID_ProjectDefaults")) bar.tools().item("ID_ProjectDefaults").setEnabled(enabled);
}

// With an empty name, or one for which sidePanel gives null, pane 2 keeps what it shows.
void dockSidePanel(const std::string& name) {
    if (name.empty()) return;
    if (ui::Form* side = frmProjSummary::sidePanel(name)) {
        mdiPlexora::instance().splitter.pane(2).setForm(*side);
        side->show();
    }
}

// The hourglass while a Finish runs, when the process asks for it.
struct FinishPointer {
    explicit FinishPointer(bool on) : on_(on) {
        if (on_) ui::services().setMousePointer(ui::MousePointer::Hourglass);
    }
    // Runs on an early return too, so a Finish refused by checkFinish gets the normal pointer
    // back.
    ~FinishPointer() {
        if (on_) ui::services().setMousePointer(ui::MousePointer::Default);
    }
    bool on_;
};

}  // namespace

// The base class reads the names before identity is moved from; opener_ takes its name from
// identity_, which is declared before it and so is already filled.
OptionProcessForm::OptionProcessForm(Identity identity)
    : StepForm(identity.name, identity.sidePanelName), identity_(std::move(identity)), opener_(identity_.openerName) {
    cmdFinish.click.on([this] { finishProcess(); });
    cmdCancel.click.on([this] { cancelProcess(); });
}

bool OptionProcessForm::openProcess(StepForm& opener, const std::string& processName, const std::string& caption) {
    if (!ShellForms::isRegistered(processName)) {
        mdlMain::showMessageBox("The step \"" + caption + "\" is not available yet.", ui::MsgButtons::Ok,
                                ui::MsgIcon::Information);
        return false;
    }
    // A registered form that is not a StepForm gives null here and is refused while the opener is
    // still visible.
    auto* process = dynamic_cast<StepForm*>(&ShellForms::get(processName));
    if (!process) {
        mdlMain::showMessageBox("The step \"" + caption + "\" is not available yet.", ui::MsgButtons::Ok,
                                ui::MsgIcon::Information);
        return false;
    }
    // Set before open and in place of the opener from Identity, so the process returns to
    // whichever form opened it.
    if (auto* option = dynamic_cast<OptionProcessForm*>(process)) option->opener_ = opener.name();

    opener.hide();
    process->open();
    // Queued events may close the process again, so isLoaded is asked after them.
    ui::pumpEvents();
    if (!process->isLoaded()) {
        // Its opening failed: the opener comes back as it was.
        mdiPlexora::instance().splitter.pane(0).setForm(opener);
        opener.show();
        return false;
    }
    // Left until the opening has succeeded: the failure path above brings the opener back without
    // reloading its side panel.
    if (!opener.sidePanelName().empty()) ShellForms::unload(opener.sidePanelName());
    dockSidePanel(process->sidePanelName());
    setProjectDefaultsTool(false);
    if (ui::Control* focus = process->focusButton(); focus && focus->visible()) focus->setFocus();
    return process->isLoaded() && process->visible();
}

bool OptionProcessForm::confirmCancel() { return mdlMain::confirmLoseChanges(); }

void OptionProcessForm::stepLog(const std::string& text) {
    if (identity_.logName.empty()) return;
    std::string path = identity_.logName;
    mdlTimeReport::writeTimeReport(path, text, false);
}

// A Finish that checkFinish refuses leaves a Start line in the step log without an End line.
bool OptionProcessForm::finishProcess() {
    FinishPointer pointer(identity_.hourglassOnFinish);
    const bool logged = !identity_.logTitle.empty();
    if (logged) stepLog("Start " + identity_.logTitle + " Finish" + kCrLf);
    if (!checkFinish()) return false;
    storeProcess();
    // Asked once, after storeProcess and before the unload, and used for both the step state and
    // the unsaved mark.
    const bool reports = finishReportsState();
    if (reports && !identity_.stepStateName.empty())
        mdlProcessControlPanel::setProcessState(identity_.stepStateName, mdlProcessControlPanel::kPhaseFinished);
    if (reports && g_clsPlexora) g_clsPlexora->blnSave = true;
    returnToOpener();
    // identity_ is still read here, so the object must outlive its own unload.
    if (logged) stepLog("End " + identity_.logTitle + " Finish" + kCrLf);
    return true;
}

// The question comes before the log, so a refused Cancel writes nothing.
bool OptionProcessForm::cancelProcess() {
    if (!confirmCancel()) return false;
    const bool logged = !identity_.logTitle.empty();
    if (logged) stepLog("Start " + identity_.logTitle + " Cancel" + kCrLf);
    restoreProcess();
    returnToOpener();
    if (logged) stepLog("End " + identity_.logTitle + " Cancel" + kCrLf);
    return true;
}

void OptionProcessForm::returnToOpener() {
    // Taken before the unload, which may reset what the form holds.
    const std::string openerName = opener_;
    const std::string ownSide = sidePanelName();
    dropViewerPicks();
    unload();
    // Without an opener the form still unloads and the control panel is still refreshed, but pane
    // 0 and the focus are left alone.
    auto* opener = openerName.empty() ? nullptr : dynamic_cast<StepForm*>(&ShellForms::get(openerName));
    mdiPlexora& main = mdiPlexora::instance();
    if (opener) {
        main.splitter.pane(0).setForm(*opener);
        opener->show();
    }
    ui::pumpEvents();
    if (!ownSide.empty()) ShellForms::unload(ownSide);
    if (opener) {
        dockSidePanel(opener->sidePanelName());
        opener->sidePanelBack();
    }
    // Comes before the tool is disabled, so the refresh cannot have the last word on it.
    mdlProcessControlPanel::refreshControlPanel();
    // A step that opened the process is still open: the project defaults stay off.
    if (opener && !dynamic_cast<OptionMenuForm*>(opener)) setProjectDefaultsTool(false);
    if (!opener) return;
    if (ui::Control* focus = opener->focusButton(); focus && focus->visible() && focus->enabled()) focus->setFocus();
}
