// The control panel: its no-project look, the guard of its buttons, opening a
// step into the panes, the board picker, the hidden Auto Step.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "ShellTestSupport.h"
#include "TestStepForm.h"
#include "app/clsPlexora.h"
#include "model/clsBoard.h"
#include "model/clsProject.h"
#include "model/colBoards.h"
#include "app/ShellForms.h"
#include "shell/main/ShellGlobals.h"
#include "shell/main/frmPlexoraControlPanel.h"
#include "shell/main/frmPlexoraGraphicPanel.h"
#include "app/frmPlexoraProgressBar.h"
#include "shell/main/mdiPlexora.h"
#include "shell/main/mdlProcessControlPanel.h"
#include "vxeditor/VxMember.h"
#include "ui/Tool.h"

namespace {

class ControlPanel : public ::testing::Test {
protected:
    // The shell is started here for each test. The check is an EXPECT because the ASSERT macros
    // return from the function and cannot be used in a constructor.
    ControlPanel() {
        registerTestSteps();
        EXPECT_EQ(box.start(), 0);
    }
    frmPlexoraControlPanel& cp() { return frmPlexoraControlPanel::instance(); }
    mdiPlexora& main() { return mdiPlexora::instance(); }
    ShellSandbox box;
};

// rfind with position 0 compares only the beginning of the look, so whatever follows "Picker:d" is
// left open by this test.
TEST_F(ControlPanel, NoProjectLook) {
    EXPECT_EQ(ShellSandbox::look().rfind("Start:EN_ Options:d._ Panel:d._ Assign:d._ Subtype:d._ Align:d._ Surface:d._ "
                                         "BoardOpt:d. PanelOpt:d. Export:d._ Update:d Frame:d Picker:d",
                                         0),
              0u);
    EXPECT_TRUE(cp().cmdStartNewProject.defaultButton());
    EXPECT_FALSE(cp().cboPickBoard.enabled());
    EXPECT_EQ(cp().cboPickBoard.listCount(), 0);
    EXPECT_FALSE(cp().cmdAutomatedProcessing.visible());
}

TEST_F(ControlPanel, OpeningAStepDocksItAndItsSidePanel) {
    box.openProject();
    ShellSandbox::setStates("P=31000000");
    // No refreshControlPanel follows setStates here, so the button is enabled by hand for the
    // click to be accepted.
    cp().cmdSetProjectOptions.setEnabled(true);
    ASSERT_TRUE(cp().cmdSetProjectOptions.user().click());
    ui::Form* step = ShellForms::loaded("frmStepSetProjectOptions");
    ASSERT_NE(step, nullptr);
    // The step takes pane 0 from the control panel and its side panel takes pane 2. The control
    // panel is only hidden, while its own summary form is unloaded.
    EXPECT_EQ(main().splitter.pane(0).form(), step);
    EXPECT_EQ(main().splitter.pane(2).form()->name(), "frmProjSummaryStepSetProjectOptions");
    EXPECT_EQ(ShellForms::loaded("frmProjSummaryPlexoraControlPanel"), nullptr);
    EXPECT_FALSE(cp().visible());
    EXPECT_FALSE(main().toolBar.tools().item("ID_ProjectDefaults").enabled());
    // The focus button took the focus, so the step is the active form.
    EXPECT_EQ(g_clsPlexora->strActiveForm, "frmStepSetProjectOptions");

    // Closing the step undoes the docking: the control panel returns to pane 0, a summary form is
    // loaded for pane 2 again, and the active form's name changes back. The step's state has moved
    // from 1 to 2.
    testStep("frmStepSetProjectOptions")->cmdClose.user().click();
    EXPECT_EQ(gProject->intStateSetProjectOptions, 2);
    EXPECT_EQ(main().splitter.pane(0).form(), &cp());
    EXPECT_EQ(main().splitter.pane(2).form()->name(), "frmProjSummaryPlexoraControlPanel");
    EXPECT_EQ(g_clsPlexora->strActiveForm, "frmPlexoraControlPanel");
}

TEST_F(ControlPanel, ClicksAreRefusedWhileBusyOrAnotherFormIsActive) {
    box.openProject();
    ShellSandbox::setStates("P=31000000");
    cp().cmdSetProjectOptions.setEnabled(true);
    // Each case pairs the blocking condition with its removal, so that only one reason for refusal
    // holds at a time. A clear that forgot its part would let the next case pass for the wrong
    // reason.
    struct Busy {
        const char* what;
        std::function<void()> set, clear;
    } cases[] = {
        {"progress window shown", [] { frmPlexoraProgressBar::instance().show(); },
         [] { ShellForms::unload(frmPlexoraProgressBar::kName); }},
        {"Auto Step running", [] { g_blnAutomatedStepping = true; }, [] { g_blnAutomatedStepping = false; }},
        {"another form active", [] { g_clsPlexora->strActiveForm = "frmStepAssignPackages"; },
         [] { g_clsPlexora->strActiveForm = "frmPlexoraControlPanel"; }},
    };
    for (const Busy& c : cases) {
        SCOPED_TRACE(c.what);
        c.set();
        // The result of the click is not looked at; the refusal is judged by the step form not
        // being loaded and the panel staying visible.
        cp().cmdSetProjectOptions.user().click();
        EXPECT_EQ(ShellForms::loaded("frmStepSetProjectOptions"), nullptr);
        EXPECT_TRUE(cp().visible());
        c.clear();
    }
}

TEST_F(ControlPanel, AStepNotBuiltYetIsNamedAndNothingChanges) {
    box.openProject();
    ShellSandbox::setStates("P=33330000 B1=3333300000 B2=3333300000");
    cp().cmdExportCompileData.setEnabled(true);
    // The message carries the step's caption, and after it the panes and the toolbar must be as
    // before. In particular ID_ProjectDefaults stays enabled, which opening a step would have
    // switched off.
    box.ui().answerMessage(ui::MsgResult::Ok, "The step \"Export & Compile Data\" is not available yet.");
    cp().cmdExportCompileData.user().click();
    EXPECT_TRUE(cp().visible());
    EXPECT_EQ(main().splitter.pane(0).form(), &cp());
    EXPECT_TRUE(main().toolBar.tools().item("ID_ProjectDefaults").enabled());
}

TEST_F(ControlPanel, OptionMenusLeaveProjectDefaultsAlone) {
    box.openProject();
    // The form is registered by this test itself, with a side panel of its own, so that the button
    // has something to open.
    ShellForms::registerForm("frmBoardOptControl",
                             [] { return std::make_unique<TestStepForm>("frmBoardOptControl", "frmProjSummaryBoardOptControl", "x"); });
    // Enabled beforehand, so the check at the end can tell an untouched tool from a disabled one.
    main().toolBar.tools().item("ID_ProjectDefaults").setEnabled(true);
    cp().cmdBoardOptionalProcesses.setEnabled(true);
    cp().fraBoardProcesses.setEnabled(true);
    cp().cmdBoardOptionalProcesses.user().click();
    EXPECT_NE(ShellForms::loaded("frmBoardOptControl"), nullptr);
    EXPECT_TRUE(main().toolBar.tools().item("ID_ProjectDefaults").enabled());
}

TEST_F(ControlPanel, AssignPackagesIsActiveAtOnce) {
    box.openProject();
    ShellSandbox::setStates("P=33300000 B1=1000000000");
    cp().cmdAssignPackages.setEnabled(true);
    cp().fraBoardProcesses.setEnabled(true);
    // A name is set first, since the later check for an empty one would otherwise prove nothing.
    g_clsPlexora->strActiveReferenceName = "U1";
    cp().cmdAssignPackages.user().click();
    EXPECT_EQ(g_clsPlexora->strActiveForm, "frmStepAssignPackages");
    EXPECT_EQ(g_clsPlexora->strActiveReferenceName, "");
}

TEST_F(ControlPanel, PickingABoardMakesItCurrentThenRedraws) {
    box.openProject();
    ShellSandbox::setStates("P=33300000 B1=1000000000 B2=3310300000");
    // Logging starts after the project is open, which keeps the calls made by opening it out of
    // the log.
    box.viewer().setLogging(true);
    cp().cboPickBoard.setEnabled(true);
    cp().fraBoardProcesses.setEnabled(true);
    // The list counts from 0, so entry 1 is board "2". The two boards have different states, and
    // the checks on the picture and the button below hold for those of board 2.
    ASSERT_TRUE(cp().cboPickBoard.user().pick(1));
    EXPECT_EQ(gProject->strCurrentBoard, "2");
    // The redraw followed the picked board.
    EXPECT_TRUE(cp().imgAssignPackages.visible());
    EXPECT_TRUE(cp().cmdSubtypeComponents.enabled());
    bool redrawn = false;
    // Other viewer calls may come before or after; one UpdateView anywhere in the log is enough.
    for (const auto& call : box.viewer().callLog()) redrawn = redrawn || call.member == vxeditor::VxMember::UpdateView;
    EXPECT_TRUE(redrawn);
}

TEST_F(ControlPanel, CtrlDoubleClickTogglesAutoStep) {
    // Without Ctrl the double-click is accepted but shows nothing. The key then stays down until
    // it is released, so the next two double-clicks show and hide the button.
    ASSERT_TRUE(cp().user().dblClick());
    EXPECT_FALSE(cp().cmdAutomatedProcessing.visible());
    box.ui().setKeyDown(ui::Key::Control, true);
    cp().user().dblClick();
    EXPECT_TRUE(cp().cmdAutomatedProcessing.visible());
    cp().user().dblClick();
    EXPECT_FALSE(cp().cmdAutomatedProcessing.visible());
}

TEST_F(ControlPanel, GotFocusAppliesTheViewOnlyWithBoards) {
    box.viewStateCalls.clear();
    // Focus is moved away first so that setFocus is a real change; the same is done again before
    // the second try, this time with boards loaded.
    box.parkFocus();
    cp().cmdStartNewProject.setFocus();
    EXPECT_TRUE(box.viewStateCalls.empty());
    box.openProject();
    box.parkFocus();
    cp().cmdStartNewProject.setFocus();
    ASSERT_FALSE(box.viewStateCalls.empty());
    EXPECT_EQ(box.viewStateCalls.back(), "frmPlexoraControlPanel BR TB top");
    EXPECT_TRUE(cp().enabled());
}

// Starts from an open project and brings up the hidden Auto Step button the way a user does, with
// Ctrl and a double-click. The states are set before the refresh, since the refresh draws the
// buttons from them. Ctrl is released at the end so that it is not held during the run.
class AutoStep : public ControlPanel {
protected:
    AutoStep() {
        box.openProject();
        ShellSandbox::setStates("P=31000000");
        mdlProcessControlPanel::refreshControlPanel();
        box.ui().setKeyDown(ui::Key::Control, true);
        cp().user().dblClick();
        box.ui().setKeyDown(ui::Key::Control, false);
    }
    // A failed ASSERT leaves only this helper, so the test goes on with its own checks.
    void run() { ASSERT_TRUE(cp().cmdAutomatedProcessing.user().click()); }
    // A step form that was never loaded counts as 0 finishes, which lets tests ask about skipped
    // steps.
    int finishes(const char* form) {
        TestStepForm* f = testStep(form);
        return f ? f->finishes : 0;
    }
};

TEST_F(AutoStep, RunsEveryMainStepOfBothBoards) {
    run();
    EXPECT_EQ(ShellSandbox::states(), "P=33310000 B1=3333300000 B2=3333300000 B3=1000000000");
    EXPECT_FALSE(g_blnAutomatedStepping);
    // One form serves both boards, finishing once for each. B3 stays at 1000000000, and the
    // current board is left at the last one worked on.
    EXPECT_EQ(finishes("frmStepAssignPackages"), 2);
    EXPECT_EQ(gProject->strCurrentBoard, "2");
}

TEST_F(AutoStep, AFailedFinishOnBoardOneLeavesBoardTwo) {
    // The form is loaded before the run so that its finish can be set to fail in advance.
    ShellForms::get("frmStepSubtypeComponents");
    testStep("frmStepSubtypeComponents")->finishSucceeds = false;
    run();
    // B1 stops at 3100300000 instead of the 3333300000 of a full run, and B2 has not moved: a
    // failure ends the whole run, not just the board. The stepping flag must be cleared here too,
    // or the panel would go on refusing clicks.
    EXPECT_EQ(ShellSandbox::states(), "P=33300000 B1=3100300000 B2=1000000000 B3=1000000000");
    EXPECT_FALSE(g_blnAutomatedStepping);
    EXPECT_EQ(frmPlexoraGraphicPanel::instance().StatusBar.panelText(1),
              "Auto Step stopped at Subtype Components on board BOARD1");
}

TEST_F(AutoStep, SkipsDisabledStepsAndRunsInvalidOnesAgain) {
    // Only the leading 4 of B1 differs from finished work. Assign Packages therefore runs once,
    // for board 1, and that state returns to 3; board 2 adds no finish.
    ShellSandbox::setStates("P=33300000 B1=4333300000 B2=3333300000");
    mdlProcessControlPanel::refreshControlPanel();
    run();
    EXPECT_EQ(finishes("frmStepSetProjectOptions"), 0);
    EXPECT_EQ(finishes("frmStepAssignPackages"), 1);
    EXPECT_EQ(gProject->colBoards()->Item("1")->intStateAssignPackages, 3);
}

TEST_F(AutoStep, DoesNothingWithoutAProject) {
    // The button is already visible from the fixture, so the click gets through and the run itself
    // has to notice that there is no project.
    gProject.reset();
    run();
    EXPECT_FALSE(g_blnAutomatedStepping);
    EXPECT_EQ(finishes("frmStepSetProjectOptions"), 0);
}

}  // namespace
