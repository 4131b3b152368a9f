#pragma once
// The protocol every option process follows. A process is opened from its
// opener (an option menu, or the step that opens Component Test Status) into
// pane 0 with its side panel in pane 2; Finish checks, stores, reports the
// process's step state and returns to the opener, Cancel asks, puts back and
// returns. A process derives from this class, places cmdFinish and cmdCancel
// in its own layout and overrides the hooks it needs; it writes none of the
// protocol itself.

#include <string>

#include "shell/main/StepForm.h"
#include "ui/Button.h"

class OptionProcessForm : public StepForm {
public:
    struct Identity {
        std::string name;           // the form, e.g. "frmBoardOptEditCameraFile"
        std::string sidePanelName;  // e.g. "frmProjSummaryBoardOptEditCameraFile"
        std::string stepStateName;  // e.g. "cmdSetCamera"; empty: Finish reports no state
        std::string openerName;     // where it returns unless openProcess named another opener
        std::string logName;        // the step log, e.g. "LogCameraSettings.log"; empty: none
        // Finish and Cancel write "Start <logTitle> Finish" / "End <logTitle> Finish"
        // (and Cancel alike) to the step log; empty: they write none.
        std::string logTitle;
        // Finish shows the hourglass from its first step to its last.
        bool hourglassOnFinish = false;
    };

    explicit OptionProcessForm(Identity identity);

    // Opens the process registered as `processName` from `opener` (a loaded
    // StepForm: a menu or a step): the opener hidden (it stays loaded), the
    // process in pane 0, pending events run once, the opener's side panel
    // unloaded, the process's side panel in pane 2, "ID_ProjectDefaults"
    // disabled, the process's focus button focused when visible. A process not
    // registered is named as "The step "<caption>" is not available yet." and
    // nothing changes. True when the process is open afterwards.
    static bool openProcess(StepForm& opener, const std::string& processName, const std::string& caption);

    const Identity& identity() const { return identity_; }
    // The form the process returns to.
    const std::string& openerName() const { return opener_; }

    ui::Button cmdFinish{*this, "cmdFinish", "Finish"};
    ui::Button cmdCancel{*this, "cmdCancel", "Cancel"};

    ui::Control* focusButton() override { return &cmdCancel; }

    // Finish: step log "Start", checkFinish (false: the process stays open),
    // storeProcess, the step state set to 3 by its step-state name, the project
    // marked unsaved, the return to the opener, step log "End". True when finished.
    bool finishProcess();
    // Cancel: confirmCancel (false: nothing happens), step log "Start",
    // restoreProcess, the return to the opener, step log "End"; the state is
    // left as it was. True when cancelled.
    bool cancelProcess();
    // Auto Step and the shell's cancel take the same ways out.
    bool actionFinishStep() override { return finishProcess(); }
    void cancel() override { cancelProcess(); }

protected:
    // The user's input checked before anything is stored; false refuses the
    // Finish (the process shows its own message and stays open).
    virtual bool checkFinish() { return true; }
    // The form's data written into the model.
    virtual void storeProcess() {}
    // The model put back as it was when the process opened (Cancel).
    virtual void restoreProcess() {}
    // Cancel's question; by default mdlMain::confirmLoseChanges. A process
    // that asks nothing returns true.
    virtual bool confirmCancel();
    // False: this Finish only closes (no step state, the project not marked unsaved).
    virtual bool finishReportsState() const { return true; }

    // The return at the end of Finish and Cancel: this form unloaded, the
    // opener back in pane 0 and shown, pending events run once, this side
    // panel unloaded, the opener's side panel in pane 2, the control panel
    // redrawn ("ID_ProjectDefaults" stays off while the opener is a step that
    // is still open), the opener's focus button focused when visible and enabled.
    void returnToOpener();

    // Appends the text (its own line breaks included) to the step log; no log: nothing.
    void stepLog(const std::string& text);

private:
    Identity identity_;
    std::string opener_;
};
