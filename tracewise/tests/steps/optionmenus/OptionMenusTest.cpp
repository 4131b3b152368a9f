// The option menus reached through the control panel, the protocol every
// option process follows (open, Finish, Cancel, the return to its opener) and
// Test as Single Board.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ShellTestSupport.h"
#include "TestStepForm.h"
#include "WholeProjectFile.h"
#include "app/clsColor.h"
#include "app/clsPlexora.h"
#include "app/clsProcess.h"
#include "app/colColors.h"
#include "app/colProcesses.h"
#include "model/clsBoard.h"
#include "model/clsProject.h"
#include "model/colBoards.h"
#include "model/colPanels.h"
#include "app/ShellForms.h"
#include "shell/main/frmPlexoraControlPanel.h"
#include "shell/main/mdiPlexora.h"
#include "steps/optionmenus/OptionMenuForm.h"
#include "steps/optionmenus/OptionProcessForm.h"
#include "steps/optionmenus/frmBoardOptControl.h"
#include "steps/optionmenus/frmPanelOptControl.h"
#include "steps/optionmenus/frmPanelOptExplodePanel.h"
#include "ui/Forms.h"
#include "ui/Layout.h"
#include "ui/Tool.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/VxMember.h"

namespace {

// The border colour a frame line has when its process is not Invalid; the frame tests compare
// against it, so it has to match what the menus draw for an unmarked frame.
constexpr ui::Colour kButtonFace = 0x8000000F;

// A process of the test's own: records its hooks, refuses a Finish on request.
class TestProcess : public OptionProcessForm {
public:
    // The layout holds just the base class's Finish and Cancel, the two buttons the protocol tests
    // click.
    explicit TestProcess(Identity id) : OptionProcessForm(std::move(id)) {
        arrange({}, ui::layout::column({ui::layout::item(cmdFinish), ui::layout::item(cmdCancel)}));
    }
    // Set by a test to make checkFinish() return false, which has to stop the Finish before
    // storeProcess() runs.
    bool refuse = false;
    // The hooks in the order the base class called them. The list is not cleared between openings,
    // so a Cancel followed by a Finish on the same object reads restore, check, store.
    std::vector<std::string> hooks;

protected:
    // Records the call before answering, so a refused Finish still leaves "check" in the list, and
    // the missing "store" after it shows that the refusal held.
    bool checkFinish() override {
        hooks.push_back("check");
        return !refuse;
    }
    void storeProcess() override { hooks.push_back("store"); }
    void restoreProcess() override { hooks.push_back("restore"); }
};

// One option process as the tests need it: the names that go into its Identity, which of the two
// menus opens it, and the way to its state in the project.
struct ProcessRow {
    const char* form;
    const char* side;
    const char* stepState;
    // True for a process opened from the board menu, false for one from the panel menu; it also
    // decides which menu registerProcess() names in the Identity.
    bool board;
    // A function rather than a stored pointer, because the state lives in a project that does not
    // exist yet when the table is built, and a board's state depends on the board current at the
    // call.
    int32_t* (*field)(clsProject&);
};

// Looks the board up by the project's current key at every call and dereferences the result, so
// the project must have a current board.
clsBoard& currentBoard(clsProject& p) { return *p.colBoards()->Item(p.strCurrentBoard); }

// Position and number both count: tests take row 0 for the camera process and row 4 for the
// component test status, and the check that no other state moved expects 8 - 1 = 7 rows. Add new
// rows at the end and adapt that 7.
const ProcessRow kProcesses[] = {
    {"frmBoardOptEditCameraFile", "frmProjSummaryBoardOptEditCameraFile", "cmdSetCamera", true,
     [](clsProject& p) { return &currentBoard(p).intStateOptEditCameraFile; }},
    {"frmBoardOptSetBoardThicknessPoint", "frmProjSummaryBoardOptSetBoardThicknessPoint", "cmdSetBoardThickness", true,
     [](clsProject& p) { return &currentBoard(p).intStateBoardThickness; }},
    {"frmBoardOptSetInspectionZones", "frmProjSummaryBoardOptSetInspectionZones", "cmdSetBoardInspectionZones", true,
     [](clsProject& p) { return &currentBoard(p).intStateOptSetInspection; }},
    {"frmBoardOptEditComps", "frmProjSummaryBoardOptEditComps", "cmdEditComps", true,
     [](clsProject& p) { return &currentBoard(p).intStateOptEditComps; }},
    {"frmBoardOptComponentTestStatus", "frmProjSummaryBoardOptComponentTestStatus", "cmdSetComponentTestStatus", true,
     [](clsProject& p) { return &currentBoard(p).intStateOptCompTestStat; }},
    {"frmPanelOptSetFOV", "frmProjSummaryPanelOptSetFOV", "cmdSetFOVStatus", false,
     [](clsProject& p) { return &p.intStateOptSetFOV; }},
    {"frmPanelOptAlgsliceEditor", "frmProjSummaryPanelOptAlgsliceEditor", "cmdSetAlgorithms", false,
     [](clsProject& p) { return &p.intStateOptAlgsliceEditor; }},
    {"frmPanelOptExplodePanel", "frmProjSummaryPanelOptExplodePanel", "cmdSetExplodePanel", false,
     [](clsProject& p) { return &p.intStateOptExplodePanel; }},
};

// Gives each test a started shell with an open project and the control panel as the active form.
// The helpers reach the menus the way a user does, by clicking the control panel's buttons, and
// put a TestProcess in the place of a real process where a test needs to watch the protocol.
class OptionMenus : public ::testing::Test {
protected:
    // Steps and menus are registered before the shell starts. The states are set after the project
    // is opened, since they are written into that project, and the control panel's buttons are
    // enabled by hand so that the clicks in the helpers are accepted.
    OptionMenus() {
        registerTestSteps();
        OptionMenuForm::registerMenus();
        EXPECT_EQ(box.start(), 0);
        box.openProject();
        ShellSandbox::setStates("P=33300000 B1=3333300000 B2=3333300000");
        cp().cmdBoardOptionalProcesses.setEnabled(true);
        cp().cmdPanelLevelOptionalProcesses.setEnabled(true);
        cp().fraBoardProcesses.setEnabled(true);
        g_clsPlexora->strActiveForm = frmPlexoraControlPanel::kName;
    }
    frmPlexoraControlPanel& cp() { return frmPlexoraControlPanel::instance(); }
    mdiPlexora& main() { return mdiPlexora::instance(); }
    frmBoardOptControl& boardMenu() { return dynamic_cast<frmBoardOptControl&>(ShellForms::get(frmBoardOptControl::kName)); }
    frmPanelOptControl& panelMenu() { return dynamic_cast<frmPanelOptControl&>(ShellForms::get(frmPanelOptControl::kName)); }
    bool projectDefaults() { return main().toolBar.tools().item("ID_ProjectDefaults").enabled(); }
    // Gives an empty string for a pane with no form, so a comparison with a form name fails
    // cleanly instead of dereferencing null.
    std::string pane(int i) {
        ui::Form* f = main().splitter.pane(i).form();
        return f ? f->name() : "";
    }
    // Read from the open project's colours for the control panel, not written as a constant, so
    // the expected value follows whatever the project defines.
    ui::Colour invalidColour() {
        return static_cast<ui::Colour>(
            gProject->colProcesses()->Item("frmPlexoraControlPanel")->colColors()->Item("Invalid")->lngHexColor());
    }
    // Registers a factory for the row's form and creates the form at once, so the test holds the
    // very object that openProcess() will dock and can read its hooks later. Call it before
    // opening the process.
    TestProcess& registerProcess(const ProcessRow& row) {
        const std::string menu = row.board ? frmBoardOptControl::kName : frmPanelOptControl::kName;
        OptionProcessForm::Identity id{row.form, row.side, row.stepState, menu, "LogTestProcess.log", "Test Process"};
        // The Identity is captured by value because the factory outlives this call and its local
        // variables.
        ShellForms::registerForm(row.form, [id] { return std::make_unique<TestProcess>(id); });
        return dynamic_cast<TestProcess&>(ShellForms::get(row.form));
    }
    // An ASSERT in a helper leaves only the helper, so after a failed click the test itself goes
    // on; that is also why the helpers return void.
    void openBoardMenu() { ASSERT_TRUE(cp().cmdBoardOptionalProcesses.user().click()); }
    void openPanelMenu() { ASSERT_TRUE(cp().cmdPanelLevelOptionalProcesses.user().click()); }
    // The process opened from its menu, the menu reached through the control panel when it is not shown.
    void openFromMenu(const ProcessRow& row) {
        // The two menus are different classes, so one branch is cast to the common base to give
        // the conditional expression a single type.
        OptionMenuForm& menu = row.board ? static_cast<OptionMenuForm&>(boardMenu()) : panelMenu();
        // After a Finish or Cancel the menu is already back on screen, so a second opening in the
        // same test skips the control panel.
        if (!menu.visible()) {
            if (row.board) {
                openBoardMenu();
            } else {
                openPanelMenu();
            }
        }
        ASSERT_TRUE(OptionProcessForm::openProcess(menu, row.form, row.form));
    }
    ShellSandbox box;
};

TEST_F(OptionMenus, MenusDockWithTheirSidePanelsAndFocusExit) {
    openBoardMenu();
    EXPECT_EQ(pane(0), "frmBoardOptControl");
    EXPECT_EQ(pane(2), "frmProjSummaryBoardOptControl");
    EXPECT_EQ(ui::Forms::focused(), &boardMenu().cmdExit);
    EXPECT_EQ(g_clsPlexora->strActiveForm, "frmBoardOptControl");
    EXPECT_TRUE(projectDefaults());

    // The board menu is left first, because the panel menu is opened by a button of the control
    // panel.
    boardMenu().cmdExit.user().click();
    panelMenu();
    openPanelMenu();
    EXPECT_EQ(pane(0), "frmPanelOptControl");
    EXPECT_EQ(pane(2), "frmProjSummaryPanelOptControl");
    EXPECT_EQ(g_clsPlexora->strActiveForm, "frmPanelOptControl");
    // Two buttons: Explode Panel and its frame are hidden and disabled.
    EXPECT_TRUE(panelMenu().cmdSetFOV.visible());
    EXPECT_TRUE(panelMenu().cmdAlgsliceEditor.visible());
    EXPECT_FALSE(panelMenu().cmdExplodePanel.visible());
    EXPECT_FALSE(panelMenu().cmdExplodePanel.enabled());
    // Four lines make a frame: 0 to 3 and 4 to 7 surround the two visible buttons, while 8 to 11
    // belong to the hidden Explode Panel and must be hidden too.
    for (int l = 0; l < 12; ++l) EXPECT_EQ(panelMenu().Line1(l).visible(), l < 8) << l;
}

TEST_F(OptionMenus, FramesShowTheInvalidStateOnly) {
    struct Case {
        const char* states;
        std::vector<int> invalidLines;  // first lines of the frames in the Invalid colour
    } cases[] = {
        // B1: ap,st,sa,sm,bop,ec,cf,ct,bt,si
        {"B1=3333304000", {0}},
        {"B1=3333303000", {}},
        {"B1=3333340000", {4}},
        {"B1=3333300040", {8}},
        {"B1=3333300004", {12}},
        {"B1=3333300400", {}},
        {"B1=3333344044", {0, 4, 8, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.states);
        ShellSandbox::setStates(c.states);
        // Each round starts again from the control panel, docked and shown, so that the menu is
        // opened afresh and draws its frames from the states just set.
        g_clsPlexora->strActiveForm = frmPlexoraControlPanel::kName;
        main().splitter.pane(0).setForm(cp());
        cp().show();
        box.parkFocus();
        openBoardMenu();
        for (int first : {0, 4, 8, 12}) {
            const bool invalid = std::find(c.invalidLines.begin(), c.invalidLines.end(), first) != c.invalidLines.end();
            for (int l = first; l < first + 4; ++l)
                EXPECT_EQ(boardMenu().Line1(l).borderColor(), invalid ? invalidColour() : kButtonFace) << l;
        }
        boardMenu().cmdExit.user().click();
    }
    // Camera state 4 frames "Adjust Camera Settings", the top button.
    EXPECT_LT(boardMenu().cmdEditCameraFile.top(), boardMenu().cmdSetBoardThicknessPoint.top());
    EXPECT_EQ(boardMenu().Line1(0).top() < boardMenu().cmdEditCameraFile.top(), true);

    // The last digit of P is the Explode Panel state, whose frame is hidden; the 4 must not spill
    // over to the first frame.
    ShellSandbox::setStates("P=33300004");
    box.parkFocus();
    openPanelMenu();
    EXPECT_EQ(panelMenu().Line1(0).borderColor(), kButtonFace);
    ShellSandbox::setStates("P=33300400");
    box.parkFocus();
    // The menu is still open from the step before, so the new states reach the frames through Exit
    // taking the focus, not through another opening.
    panelMenu().cmdExit.setFocus();
    EXPECT_EQ(panelMenu().Line1(0).borderColor(), invalidColour());
    EXPECT_EQ(panelMenu().Line1(4).borderColor(), kButtonFace);
}

TEST_F(OptionMenus, TheMenusViewNeedsAProjectWithABoardOrAPanel) {
    // Logging has to be on before the menu opens, or the viewer's call log read by ops() below
    // would miss the calls.
    box.viewer().setLogging(true);
    openBoardMenu();
    ASSERT_FALSE(box.viewStateCalls.empty());
    EXPECT_EQ(box.viewStateCalls.back(), "frmBoardOptControl BR TB top");
    box.viewStateCalls.clear();
    // Reduces the viewer's log to the two members of interest, in call order, so other calls in
    // between do not disturb the comparison.
    const auto ops = [&] {
        std::vector<int> out;
        for (const auto& r : box.viewer().callLog())
            if (r.member == vxeditor::VxMember::ZoomExtents || r.member == vxeditor::VxMember::UpdateView)
                out.push_back(static_cast<int>(r.member));
        return out;
    };
    boardMenu().cmdExit.user().click();
    // Cleared after Exit, so that the calls made on the way back to the control panel are not
    // counted with those of the panel menu.
    box.viewer().clearCallLog();
    box.parkFocus();
    openPanelMenu();
    ASSERT_FALSE(box.viewStateCalls.empty());
    EXPECT_EQ(box.viewStateCalls.back(), "frmPanelOptControl PN TB top");
    // The control panel's own 165 as its button takes the focus, then the menu's 15 and 165.
    EXPECT_EQ(ops(), (std::vector<int>{165, 15, 165}));

    // No panel: the active form and the help only.
    box.viewer().clearCallLog();
    box.viewStateCalls.clear();
    // With its panel gone, the project gives the panel menu nothing to show. The menu stays open,
    // and moving the focus away and back to Exit runs its focus handling once more.
    gProject->colPanels()->Remove(1);
    box.parkFocus();
    panelMenu().cmdExit.setFocus();
    EXPECT_EQ(g_clsPlexora->strActiveForm, "frmPanelOptControl");
    EXPECT_TRUE(box.viewStateCalls.empty());
    EXPECT_TRUE(ops().empty());
}

TEST_F(OptionMenus, OpeningAProcessDocksItAndFocusesItsCancel) {
    TestProcess& process = registerProcess(kProcesses[0]);
    openBoardMenu();
    ASSERT_TRUE(boardMenu().cmdEditCameraFile.user().click());
    EXPECT_EQ(pane(0), "frmBoardOptEditCameraFile");
    EXPECT_EQ(pane(2), "frmProjSummaryBoardOptEditCameraFile");
    // The menu and its side panel are treated differently: the side panel is unloaded, while the
    // menu is merely hidden and stays loaded for the return.
    EXPECT_EQ(ShellForms::loaded("frmProjSummaryBoardOptControl"), nullptr);
    EXPECT_TRUE(boardMenu().isLoaded());
    EXPECT_FALSE(boardMenu().visible());
    EXPECT_FALSE(projectDefaults());
    EXPECT_EQ(ui::Forms::focused(), &process.cmdCancel);
    EXPECT_EQ(g_clsPlexora->strActiveForm, "frmBoardOptEditCameraFile");
    // Opening a process changes no state. B3 was given no digits in the fixture and reads as
    // zeros.
    EXPECT_EQ(box.states(), "P=33300000 B1=3333300000 B2=3333300000 B3=0000000000");
}

// No process is registered here, so the menu's button meets a form name that has no factory.
TEST_F(OptionMenus, AProcessNotBuiltYetIsNamedAndNothingChanges) {
    openBoardMenu();
    box.ui().answerMessage(ui::MsgResult::Ok, "The step \"Set Inspection Zones\" is not available yet.");
    boardMenu().cmdSetInspectionZones.user().click();
    // The queued answer has been used up, which proves that the message was really shown; without
    // this check a silent click would pass.
    EXPECT_TRUE(box.ui().pendingAnswers().empty());
    EXPECT_EQ(pane(0), "frmBoardOptControl");
    EXPECT_EQ(pane(2), "frmProjSummaryBoardOptControl");
    EXPECT_TRUE(boardMenu().visible());
    EXPECT_TRUE(projectDefaults());
}

TEST_F(OptionMenus, ExitBringsBackTheControlPanelAndKeepsTheMenu) {
    openBoardMenu();
    box.parkFocus();
    boardMenu().cmdExit.setFocus();
    ASSERT_TRUE(boardMenu().cmdExit.user().click());
    EXPECT_EQ(pane(0), "frmPlexoraControlPanel");
    EXPECT_EQ(pane(2), "frmProjSummaryPlexoraControlPanel");
    EXPECT_TRUE(boardMenu().isLoaded());
    EXPECT_FALSE(boardMenu().visible());
    EXPECT_EQ(ShellForms::loaded("frmProjSummaryBoardOptControl"), nullptr);
    // The focus goes to the button that opened the menu, and the panel menu below is checked for
    // the same, so the control panel cannot simply pick a fixed button.
    EXPECT_EQ(ui::Forms::focused(), &cp().cmdBoardOptionalProcesses);
    EXPECT_EQ(g_clsPlexora->strActiveForm, "frmPlexoraControlPanel");

    openPanelMenu();
    ASSERT_TRUE(panelMenu().cmdExit.user().click());
    EXPECT_EQ(ui::Forms::focused(), &cp().cmdPanelLevelOptionalProcesses);
    // The menu opens again from the control panel.
    openBoardMenu();
    EXPECT_EQ(pane(0), "frmBoardOptControl");
}

TEST_F(OptionMenus, FinishSetsTheStateOfEachProcessAndCancelNeither) {
    for (const ProcessRow& row : kProcesses) {
        SCOPED_TRACE(row.stepState);
        // Puts all eight optional states at 4: the last three digits of P and the last five of B1.
        // A change to any one of them then stands out.
        ShellSandbox::setStates("P=33300444 B1=3333344444");
        TestProcess& process = registerProcess(row);
        g_clsPlexora->blnSave = false;
        openFromMenu(row);
        // The answer must be queued before the click, since Cancel asks its question while the
        // click is being handled. Ok lets the Cancel go through.
        box.ui().answerMessage(ui::MsgResult::Ok, "Any changes made since entering this process will be lost.");
        ASSERT_TRUE(process.cmdCancel.user().click());
        // Still the 4 set above, and no need to save: a Cancel neither completes the process nor
        // resets it.
        EXPECT_EQ(*row.field(*gProject), 4);
        EXPECT_FALSE(g_clsPlexora->blnSave);

        openFromMenu(row);
        ASSERT_TRUE(process.cmdFinish.user().click());
        EXPECT_EQ(*row.field(*gProject), 3);
        EXPECT_TRUE(g_clsPlexora->blnSave);
        // "restore" comes from the Cancel, "check" and "store" from the Finish. Both openings used
        // the same object, so its list holds all three.
        EXPECT_EQ(process.hooks, (std::vector<std::string>{"restore", "check", "store"}));
        // Only its own state moved.
        int fours = 0;
        // Each comparison adds 0 or 1. Of the eight rows the finished one is now 3, which leaves
        // seven at 4.
        for (const ProcessRow& other : kProcesses) fours += *other.field(*gProject) == 4;
        EXPECT_EQ(fours, 7);
        // Back at the menu.
        EXPECT_EQ(pane(0), row.board ? "frmBoardOptControl" : "frmPanelOptControl");
        EXPECT_EQ(ShellForms::loaded(row.form), nullptr);
        (row.board ? static_cast<OptionMenuForm&>(boardMenu()) : panelMenu()).exitMenu();
    }
}

TEST_F(OptionMenus, TheReturnPutsTheMenuBackAndProjectDefaultsFollowTheMainSteps) {
    TestProcess& process = registerProcess(kProcesses[0]);
    openFromMenu(kProcesses[0]);
    ASSERT_TRUE(process.cmdFinish.user().click());
    EXPECT_EQ(pane(0), "frmBoardOptControl");
    EXPECT_EQ(pane(2), "frmProjSummaryBoardOptControl");
    EXPECT_EQ(ShellForms::loaded("frmProjSummaryBoardOptEditCameraFile"), nullptr);
    EXPECT_TRUE(boardMenu().visible());
    EXPECT_EQ(ui::Forms::focused(), &boardMenu().cmdExit);
    EXPECT_EQ(g_clsPlexora->strActiveForm, "frmBoardOptControl");
    EXPECT_TRUE(projectDefaults());

    // A main step In Progress keeps them off.
    ShellSandbox::setStates("B1=3323300000");
    openFromMenu(kProcesses[0]);
    box.ui().answerMessage(ui::MsgResult::Ok);
    ASSERT_TRUE(process.cmdCancel.user().click());
    EXPECT_EQ(pane(0), "frmBoardOptControl");
    EXPECT_FALSE(projectDefaults());
}

TEST_F(OptionMenus, ARefusedFinishOrCancelKeepsTheProcessOpen) {
    TestProcess& process = registerProcess(kProcesses[0]);
    ShellSandbox::setStates("B1=3333300000");
    g_clsPlexora->blnSave = false;
    openFromMenu(kProcesses[0]);
    process.refuse = true;
    ASSERT_TRUE(process.cmdFinish.user().click());
    // Queued after the refused Finish, so that it can only serve the Cancel. Answering Cancel to
    // the question means the process stays open.
    box.ui().answerMessage(ui::MsgResult::Cancel, "Any changes made since entering this process will be lost.");
    ASSERT_TRUE(process.cmdCancel.user().click());
    // Neither "store" nor "restore" may appear: the Finish stopped at the check, and the Cancel
    // stopped at its question.
    EXPECT_EQ(process.hooks, (std::vector<std::string>{"check"}));
    EXPECT_EQ(pane(0), "frmBoardOptEditCameraFile");
    EXPECT_EQ(gProject->colBoards()->Item("1")->intStateOptEditCameraFile, 0);
    EXPECT_FALSE(g_clsPlexora->blnSave);
    EXPECT_FALSE(projectDefaults());
}

TEST_F(OptionMenus, FinishAndCancelWriteTheStepLog) {
    TestProcess& process = registerProcess(kProcesses[0]);
    openFromMenu(kProcesses[0]);
    process.cmdFinish.user().click();
    openFromMenu(kProcesses[0]);
    box.ui().answerMessage(ui::MsgResult::Ok);
    process.cmdCancel.user().click();
    // The file name is the one registerProcess() puts into the Identity, and "Test Process" in the
    // expected texts comes from there as well.
    std::ifstream in(box.root() / "Rxx/log/LogTestProcess.log");
    std::vector<std::string> texts;
    for (std::string line; std::getline(in, line);) {
        // Drops the carriage return that getline leaves where the stream does not translate line
        // ends; otherwise no text would compare equal.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Keeps what follows the first tab, so the comparison does not depend on what the log
        // writes in front of it. Lines without a tab are skipped.
        if (const auto tab = line.find('\t'); tab != std::string::npos) texts.push_back(line.substr(tab + 1));
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"Start Test Process Finish", "End Test Process Finish",
                                               "Start Test Process Cancel", "End Test Process Cancel"}));
}

TEST_F(OptionMenus, AProcessOpenedFromAStepReturnsToThatStep) {
    const ProcessRow& testStatus = kProcesses[4];
    ShellForms::registerForm("frmStepSubtypeComponents", [] {
        return std::make_unique<TestStepForm>("frmStepSubtypeComponents", "frmProjSummaryStepSubtypeComponents",
                                              "cmdSubtypeComponents");
    });
    TestProcess& process = registerProcess(testStatus);
    auto& step = dynamic_cast<TestStepForm&>(ShellForms::get("frmStepSubtypeComponents"));
    step.open();
    ASSERT_TRUE(OptionProcessForm::openProcess(step, testStatus.form, "Component Test Status"));
    EXPECT_EQ(pane(0), "frmBoardOptComponentTestStatus");
    EXPECT_EQ(pane(2), "frmProjSummaryBoardOptComponentTestStatus");
    EXPECT_FALSE(step.visible());
    // The Identity names the board menu, yet the opener is the step that was passed to
    // openProcess(); the return below has to follow the opener.
    EXPECT_EQ(process.openerName(), "frmStepSubtypeComponents");

    box.ui().answerMessage(ui::MsgResult::Ok);
    ASSERT_TRUE(process.cmdCancel.user().click());
    EXPECT_EQ(pane(0), "frmStepSubtypeComponents");
    EXPECT_EQ(pane(2), "frmProjSummaryStepSubtypeComponents");
    EXPECT_EQ(ShellForms::loaded("frmProjSummaryBoardOptComponentTestStatus"), nullptr);
    EXPECT_EQ(ui::Forms::focused(), &step.cmdClose);
    // The step is still open: the project defaults stay off.
    EXPECT_FALSE(projectDefaults());
}

TEST_F(OptionMenus, TestAsSingleBoardFinishesWithoutChangesAndCancelsWithoutAQuestion) {
    // The two rounds start with the Explode Panel state at 4 and at 0, so Cancel is seen to keep
    // either value and Finish to reach 3 from both.
    for (const char* states : {"P=33300004", "P=33300000"}) {
        SCOPED_TRACE(states);
        ShellSandbox::setStates(states);
        g_clsPlexora->blnSave = false;
        openPanelMenu();
        // The second board type is added before the snapshot is taken, so it does not count as a
        // change made by the process.
        steps_test::addSecondBoardType(*gProject);
        const steps_test::WholeProjectFile saved;
        ASSERT_TRUE(OptionProcessForm::openProcess(panelMenu(), "frmPanelOptExplodePanel", "Explode Panel"));
        // This is the real form, not a TestProcess, so the checks cover its own Finish and Cancel.
        auto& single = dynamic_cast<frmPanelOptExplodePanel&>(ShellForms::get("frmPanelOptExplodePanel"));
        EXPECT_EQ(pane(2), "frmProjSummaryPanelOptExplodePanel");
        EXPECT_EQ(ui::Forms::focused(), &single.cmdCancel);
        EXPECT_EQ(g_clsPlexora->strActiveForm, "frmPanelOptExplodePanel");
        EXPECT_EQ(single.lblExplodePanel.caption(), "Test as Single Board");
        // No question is queued: a box here fails the test.
        ASSERT_TRUE(single.cmdCancel.user().click());
        // Compares the whole project with the snapshot, apart from the listed allowances; the
        // pattern here lets only the digits of that one attribute differ.
        EXPECT_TRUE(saved.unchanged(
            {steps_test::shownFormAllowance(),
             {"the redraw on the way back derives the panel options' state, which the states set here skip",
              R"re((state_panel_opt_precesses=)"\d+")re"}}));
        // Whatever the round started with is still there: 4 for the first string, 0 for the
        // second.
        EXPECT_EQ(gProject->intStateOptExplodePanel, std::string(states) == "P=33300004" ? 4 : 0);
        EXPECT_FALSE(g_clsPlexora->blnSave);
        EXPECT_EQ(pane(0), "frmPanelOptControl");
        EXPECT_EQ(pane(2), "frmProjSummaryPanelOptControl");
        EXPECT_EQ(ui::Forms::focused(), &panelMenu().cmdExit);

        ASSERT_TRUE(OptionProcessForm::openProcess(panelMenu(), "frmPanelOptExplodePanel", "Explode Panel"));
        ASSERT_TRUE(single.cmdFinish.user().click());
        EXPECT_EQ(gProject->intStateOptExplodePanel, 3);
        EXPECT_TRUE(g_clsPlexora->blnSave);
        EXPECT_EQ(pane(0), "frmPanelOptControl");
        // Goes back to the control panel, whose button the next round clicks to open the menu.
        panelMenu().exitMenu();
    }
    // Message boxes nobody answered would be listed here, so an empty list confirms that neither
    // button asked anything.
    EXPECT_TRUE(box.ui().failures().empty());
}

}  // namespace
