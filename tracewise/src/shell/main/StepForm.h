#pragma once
// A form the control panel docks into pane 0: a wizard step, an option process
// or an option menu. Its name is the active-form name it sets when it gets the
// focus; the control panel docks its side panel into pane 2 and gives its
// focus button the focus. Auto Step finishes it through actionFinishStep;
// closeStep puts the control panel and its side panel back.

#include <string>

#include "ui/Control.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/WindowDecl.h"

class StepForm : public ui::Form {
public:
    StepForm(std::string name, std::string sidePanelName);

    const std::string& sidePanelName() const { return sidePanelName_; }
    // The button that gets the focus once the form is open (when it is visible).
    virtual ui::Control* focusButton() { return nullptr; }
    // A process this form opened ended and the form's side panel is docked
    // again (a new one when the process unloaded it): the form fills it.
    virtual void sidePanelBack() {}

    // Loads the form and shows it docked in pane 0 of the main window.
    virtual void open();
    // The form got the focus: it becomes the active form and instant help follows it.
    virtual void activate();
    // Finishes the step for Auto Step when it can; true when it is finished.
    virtual bool actionFinishStep() { return false; }
    // Leaves the step without changing its state: back to the control panel, redrawn.
    virtual void cancel();
    // The control panel back in pane 0 and its side panel in pane 2; this form
    // and its side panel are unloaded.
    void closeStep();
    // The viewer's selection, pick list and the outline under the cursor, which
    // the form's picks left, go with the form when it closes, as its colours do.
    static void dropViewerPicks();

protected:
    void Form_GotFocus() override { activate(); }
    // The step's title bar: centred bold text in the highlight colours.
    static void styleTitle(ui::Label& title);
    // The window of a form docked in pane 0: borderless, 4995 x 9900 twips, no control box.
    static ui::WindowDecl dockedWindow();

private:
    std::string sidePanelName_;
};
