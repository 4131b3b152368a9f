#pragma once
// What the two option menus share: a column of process buttons, each framed by
// four lines of Line1 that show its state (the "Invalid" colour of the control
// panel for 4, button face otherwise), and Exit back to the control panel. A
// button opens its process through OptionProcessForm::openProcess; the menu
// stays loaded and is only hidden and shown.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "shell/main/StepForm.h"
#include "ui/Button.h"
#include "ui/ControlArray.h"
#include "ui/Label.h"
#include "ui/Line.h"

class OptionMenuForm : public StepForm {
public:
    // One process button of the menu.
    struct Entry {
        ui::Button* button;
        std::string processName;  // the process form
        int firstLine;            // its frame: Line1(firstLine) to Line1(firstLine + 3)
        std::function<int32_t()> state;  // the process's step state, read with a project and a target
    };

    // Registers the two menus and Test as Single Board with the shell.
    static void registerMenus();

    // Exit: the menu hidden, the control panel in pane 0 and its side panel in
    // pane 2, the control panel's button for this menu focused when visible.
    void exitMenu();
    // Opens the process of the entry (a click on its button).
    bool openEntry(const Entry& entry);

    const std::vector<Entry>& entries() const { return entries_; }

protected:
    // level "BR" or "PN"; controlPanelButton names the control panel's button for this menu.
    OptionMenuForm(std::string name, std::string sidePanel, std::string level, std::string controlPanelButton);

    // Wires the buttons, the frame lines and Exit, and arranges the form:
    // title 290 high, buttons 3315 x 555 a step of 780 apart, Exit at the foot.
    void build(ui::Label& title, ui::ControlArray<ui::Line>& lines, ui::Button& exit, std::vector<Entry> entries,
               int shownButtons);

    // Whether the project has what the menu works on (a board, a panel).
    virtual bool hasTarget() const = 0;
    // Called between the view state and the viewer's update (the panel menu zooms out).
    virtual void afterView() {}

    void Form_GotFocus() override;

private:
    void colourFrames();

    std::string level_;
    std::string controlPanelButton_;
    ui::ControlArray<ui::Line>* lines_ = nullptr;
    std::vector<Entry> entries_;
};
