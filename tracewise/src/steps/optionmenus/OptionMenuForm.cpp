/*
 * Lays out and runs a menu of framed buttons, each of which opens a process. A derived form hands
 * its controls and entries to build, which places them, wires the clicks and keeps the entries for
 * later. Each time the form gets the focus, the frames are recoloured from the entries' states and
 * the view is refreshed, provided there is a project and a target. Leaving puts the control panel
 * back in its panes. Because colouring goes through the stored line array, build has to run before
 * the form first gets the focus with a target.
 */
#include "steps/optionmenus/OptionMenuForm.h"

#include "app/clsColor.h"
#include "app/clsPlexora.h"
#include "app/clsProcess.h"
#include "app/colColors.h"
#include "app/colProcesses.h"
#include "model/clsProject.h"
#include "model/mdlModelRefs.h"
#include "shell/main/ShellErrors.h"
#include "app/ShellForms.h"
#include "shell/main/ViewStateCalls.h"
#include "shell/main/frmPlexoraControlPanel.h"
#include "shell/main/frmProjSummaryPlexoraControlPanel.h"
#include "shell/main/mdiPlexora.h"
#include "steps/optionmenus/OptionProcessForm.h"
#include "steps/optionmenus/frmBoardOptControl.h"
#include "steps/optionmenus/frmPanelOptControl.h"
#include "steps/optionmenus/frmPanelOptExplodePanel.h"
#include "ui/Colour.h"
#include "ui/Layout.h"
#include "ui/UiServices.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

namespace L = ui::layout;
using mdlModel::objectRef;

namespace {

constexpr ui::Colour kButtonFace = 0x8000000F;
// Button i starts at 600 + 780 * i. Its frame ends 615 below that start and the next frame begins
// at 720, which leaves 105 between frames; a larger height or margin uses up that gap.
constexpr int kButtonLeft = 840, kFirstTop = 600, kStep = 780, kButtonWidth = 3315, kButtonHeight = 555;
constexpr int kBoxMargin = 60, kLineThickness = 45;

// The four lines of the frame around a button: top, right, bottom, left.
void addFrame(std::vector<ui::LayoutNode>& places, ui::ControlArray<ui::Line>& lines, int first, int top) {
    // The corners are the top left points of the lines, hence the thickness taken off x1 and y1
    // and added back to the lengths. For a button at top 600, x0 is 780, x1 4170, y0 540 and y1
    // 1170, so the frame spans 780 to 4215 across and 540 to 1215 down.
    const int x0 = kButtonLeft - kBoxMargin, y0 = top - kBoxMargin;
    const int x1 = kButtonLeft + kButtonWidth + kBoxMargin - kLineThickness;
    const int y1 = top + kButtonHeight + kBoxMargin - kLineThickness;
    places.push_back(L::place(lines(first), x0, y0, x1 - x0 + kLineThickness, kLineThickness));
    places.push_back(L::place(lines(first + 1), x1, y0, kLineThickness, y1 - y0 + kLineThickness));
    places.push_back(L::place(lines(first + 2), x0, y1, x1 - x0 + kLineThickness, kLineThickness));
    places.push_back(L::place(lines(first + 3), x0, y0, kLineThickness, y1 - y0 + kLineThickness));
}

}  // namespace

void OptionMenuForm::registerMenus() {
    ShellForms::registerForm(frmBoardOptControl::kName, [] { return std::make_unique<frmBoardOptControl>(); });
    ShellForms::registerForm(frmPanelOptControl::kName, [] { return std::make_unique<frmPanelOptControl>(); });
    ShellForms::registerForm(frmPanelOptExplodePanel::kName,
                             [] { return std::make_unique<frmPanelOptExplodePanel>(); });
}

OptionMenuForm::OptionMenuForm(std::string name, std::string sidePanel, std::string level,
                               std::string controlPanelButton)
    : StepForm(std::move(name), std::move(sidePanel)),
      level_(std::move(level)),
      controlPanelButton_(std::move(controlPanelButton)) {}

// Keeps a pointer to `lines`, so the array must live as long as the form. Each entry needs four
// consecutive lines from its firstLine, in the order addFrame places them.
void OptionMenuForm::build(ui::Label& title, ui::ControlArray<ui::Line>& lines, ui::Button& exit,
                           std::vector<Entry> entries, int shownButtons) {
    styleTitle(title);
    lines_ = &lines;
    entries_ = std::move(entries);
    for (int i = 0; i < lines.count(); ++i) {
        lines(i).setBorderWidth(3);
        lines(i).setBorderColor(kButtonFace);
    }
    std::vector<ui::LayoutNode> items = {L::place(title, 0, 0, 4995, 290).fixedHeight(290)};
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        const int top = kFirstTop + kStep * static_cast<int>(i);
        e.button->setStyle(ui::ButtonStyle::Graphical);
        items.push_back(L::place(*e.button, kButtonLeft, top, kButtonWidth, kButtonHeight));
        addFrame(items, lines, e.firstLine, top);
        // Entries from index shownButtons on are still placed and wired, but hidden and disabled
        // with their frames. With five entries and shownButtons 3, those at index 3 and 4
        // disappear.
        if (static_cast<int>(i) >= shownButtons) {
            e.button->setVisible(false);
            e.button->setEnabled(false);
            for (int l = e.firstLine; l < e.firstLine + 4; ++l) {
                lines(l).setVisible(false);
                lines(l).setEnabled(false);
            }
        }
        // The handler captures the index and reads entries_ at click time, so entries_ must not be
        // reordered or shortened after this.
        e.button->click.on([this, i] { openEntry(entries_[i]); });
    }
    items.push_back(L::place(exit, 1800, 9180, 1400, 400));
    exit.click.on([this] { exitMenu(); });

    arrange(dockedWindow(), L::canvas(std::move(items)).scaleWithPane());
}

bool OptionMenuForm::openEntry(const Entry& entry) {
    return OptionProcessForm::openProcess(*this, entry.processName, entry.button->caption());
}

// The control panel is put in place first and pending events are run before this menu's side panel
// is unloaded; only then does the control panel's own side panel take pane 2.
void OptionMenuForm::exitMenu() {
    mdiPlexora& main = mdiPlexora::instance();
    frmPlexoraControlPanel& cp = frmPlexoraControlPanel::instance();
    hide();
    main.splitter.pane(0).setForm(cp);
    cp.show();
    ui::pumpEvents();
    ShellForms::unload(sidePanelName());
    frmProjSummaryPlexoraControlPanel& side = frmProjSummaryPlexoraControlPanel::instance();
    main.splitter.pane(2).setForm(side);
    side.show();
    // The control panel's buttons work only while it is the active form.
    if (g_clsPlexora) g_clsPlexora->strActiveForm = frmPlexoraControlPanel::kName;
    // Focus goes back to the button named for this menu at construction; if it is not found or is
    // hidden, the focus is not moved.
    if (ui::Control* button = cp.findControl(controlPanelButton_); button && button->visible()) button->setFocus();
}

// Takes the "Invalid" colour from the control panel's process in the project, not from a process
// of this menu. It is looked up on every call, so a changed colour shows at the next focus.
void OptionMenuForm::colourFrames() {
    const clsProject& project = objectRef(gProject, "gProject");
    const auto process = objectRef(project.colProcesses(), "colProcesses").Item(frmPlexoraControlPanel::kName);
    const auto invalid = objectRef(objectRef(process, "clsProcess").colColors(), "colColors").Item("Invalid");
    const auto invalidColour = static_cast<ui::Colour>(objectRef(invalid, "clsColor").lngHexColor());
    for (const Entry& e : entries_) {
        // Only state 4 gets the invalid colour. The other branch matters too: it resets a frame
        // coloured earlier once its entry has left that state.
        const ui::Colour c = e.state() == 4 ? invalidColour : kButtonFace;
        for (int l = e.firstLine; l < e.firstLine + 4; ++l) (*lines_)(l).setBorderColor(c);
    }
}

void OptionMenuForm::Form_GotFocus() {
    ShellErrors::logged(name() + ":Form_GotFocus", [this] {
        // gProject is tested first, so hasTarget is not called without a project, and
        // colourFrames, which needs one, is skipped as well.
        const bool target = gProject && hasTarget();
        if (target) colourFrames();
        // Runs with or without a target; only the view steps after it depend on one.
        activate();
        if (!target) return;
        ViewStateCalls::applyFormView(name(), level_, "TB", true);
        // The derived form's hook comes after the form's view is applied and before the viewer is
        // updated, so what it changes is included in that update.
        afterView();
        vxeditor::instance().updateView();  // 165
    });
}
