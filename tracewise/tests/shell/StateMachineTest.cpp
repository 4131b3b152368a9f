// The step state machine and the control-panel redraw, as tables over the
// project of three boards (boards 1 and 2 on the panel, board 1 current).

#include <gtest/gtest.h>

#include <string>

#include "ShellTestSupport.h"
#include "app/clsPlexora.h"
#include "compat/Error.h"
#include "model/clsProject.h"
#include "model/colBoards.h"
#include "model/colPackages.h"
#include "shell/main/frmPlexoraControlPanel.h"
#include "shell/main/mdlProcessControlPanel.h"

namespace {

using mdlProcessControlPanel::refreshControlPanel;
using mdlProcessControlPanel::setProcessState;

// One step of a table: the states to set, the command to run, and the states and look expected
// afterwards. P holds 8 digits, beginning with Start New Project, Set Project Options, Define
// Panel, Export and the group state of the panel options. Each board holds 10: Assign Packages,
// Subtype Components, Alignment and the surface map, then the group state of the board options and
// the options themselves. In the rows 0 is not yet open, 1 Do Next, 2 In Progress, 3 finished and
// 4 Invalid.
struct Row {
    const char* what;
    const char* before;   // states before (only the fields named)
    const char* command;  // "" for a plain redraw
    // 1 stands for a step that is closed and 2 for one that is finished; it is not used when
    // command is empty.
    int16_t phase;
    const char* after;    // every state after
    const char* look;     // the panel after
};

class StateMachine : public ::testing::Test {
protected:
    // EXPECT_EQ is used because the fatal ASSERT macros of GoogleTest can't be used in a
    // constructor.
    StateMachine() {
        EXPECT_EQ(box.start(), 0);
        box.openProject();
    }
    // Sets the row's states, parks the focus, runs the command or the plain redraw, and then
    // compares the whole state string and the whole look. The focus is parked before the command,
    // so that the Focus entry tells of this row and not of the one before it.
    void run(const Row& r) {
        SCOPED_TRACE(r.what);
        ShellSandbox::setStates(r.before);
        box.parkFocus();
        if (*r.command)
            setProcessState(r.command, r.phase);
        else
            refreshControlPanel();
        EXPECT_EQ(ShellSandbox::states(), r.after);
        EXPECT_EQ(ShellSandbox::look(), r.look);
    }
    ShellSandbox box;
};

// The main road from a new project to Export, then a second finish of a step.
TEST_F(StateMachine, MainRoad) {
    // The order of the rows matters: a row with empty states goes on from what the row before it
    // left. A finish sets its own step to 3 and opens the next if that was at 0, so P=10000000
    // becomes 31000000 in the first row. Export waits for the boards on the panel: when the
    // surface map of board 1 goes from 2 to 3 with board 2 already at 3, the fourth digit of P
    // goes from 0 to 1, although board 3 is still at Assign Packages.
    const Row rows[] = {
        {"finish of Start New Project", "P=10000000", "cmdStartNewProject", 2,
         "P=31000000 B1=0000000000 B2=0000000000 B3=0000000000",
         "Start:E.v Options:EN_ Panel:d._ Assign:d._ Subtype:d._ Align:d._ Surface:d._ BoardOpt:d. PanelOpt:d. "
         "Export:d._ Update:d Frame:d Picker:d Defaults:E Report:d Focus:cmdSetProjectOptions"},
        {"Set Project Options finished opens Define Panel", "", "cmdSetProjectOptions", 2,
         "P=33100000 B1=0000000000 B2=0000000000 B3=0000000000",
         "Start:E.v Options:E.v Panel:EN_ Assign:d._ Subtype:d._ Align:d._ Surface:d._ BoardOpt:d. PanelOpt:d. "
         "Export:d._ Update:d Frame:d Picker:d Defaults:E Report:d Focus:cmdPanelization"},
        {"Define Panel finished opens Assign Packages on every board", "", "cmdPanelization", 2,
         "P=33300000 B1=1000000000 B2=1000000000 B3=1000000000",
         "Start:E.v Options:E.v Panel:E.v Assign:EN_ Subtype:d._ Align:d._ Surface:d._ BoardOpt:d. PanelOpt:d. "
         "Export:d._ Update:d Frame:E Picker:E Defaults:E Report:d Focus:cmdAssignPackages"},
        {"Close of Assign Packages: In Progress locks the project steps", "", "cmdAssignPackages", 1,
         "P=33300000 B1=2000000000 B2=1000000000 B3=1000000000",
         "Start:E.v Options:d.v Panel:d.v Assign:EP_ Subtype:d._ Align:d._ Surface:d._ BoardOpt:d. PanelOpt:d. "
         "Export:d._ Update:d Frame:E Picker:E Defaults:d Report:d Focus:cmdAssignPackages"},
        {"Assign Packages finished: group state of the board options rises to 3", "", "cmdAssignPackages", 2,
         "P=33300000 B1=3100300000 B2=1000000000 B3=1000000000",
         "Start:E.v Options:E.v Panel:E.v Assign:E.v Subtype:EN_ Align:d._ Surface:d._ BoardOpt:E. PanelOpt:d. "
         "Export:d._ Update:E Frame:E Picker:E Defaults:E Report:d Focus:cmdSubtypeComponents"},
        {"Subtype Components finished", "", "cmdSubtypeComponents", 2,
         "P=33300000 B1=3310300000 B2=1000000000 B3=1000000000",
         "Start:E.v Options:E.v Panel:E.v Assign:E.v Subtype:E.v Align:EN_ Surface:d._ BoardOpt:E. PanelOpt:d. "
         "Export:d._ Update:E Frame:E Picker:E Defaults:E Report:d Focus:cmdSelectAlignmentPoints"},
        {"Alignment finished", "", "cmdSelectAlignmentPoints", 2, "P=33300000 B1=3331300000 B2=1000000000 B3=1000000000",
         "Start:E.v Options:E.v Panel:E.v Assign:E.v Subtype:E.v Align:E.v Surface:EN_ BoardOpt:E. PanelOpt:d. "
         "Export:d._ Update:E Frame:E Picker:E Defaults:E Report:d Focus:cmdSelectSurfaceMapPoints"},
        {"surface map of board 1 finished, board 2 not yet: Export stays 0", "", "cmdSelectSurfaceMapPoints", 2,
         "P=33300000 B1=3333300000 B2=1000000000 B3=1000000000",
         "Start:E.v Options:E.v Panel:E.v Assign:E.v Subtype:E.v Align:E.v Surface:E.v BoardOpt:E. PanelOpt:d. "
         "Export:d._ Update:E Frame:E Picker:E Defaults:E Report:d Focus:cmdBoardOptionalProcesses"},
        {"the last board on the panel finished: Export opens; board 3 (off the panel) holds nothing back",
         "B1=3332300000 B2=3333300000", "cmdSelectSurfaceMapPoints", 2,
         "P=33310000 B1=3333300000 B2=3333300000 B3=1000000000",
         "Start:E.v Options:E.v Panel:E.v Assign:E.v Subtype:E.v Align:E.v Surface:E.v BoardOpt:E. PanelOpt:d. "
         "Export:EN_ Update:E Frame:E Picker:E Defaults:E Report:d Focus:cmdExportCompileData"},
        {"Export finished shows its check mark", "", "cmdExportCompileData", 2,
         "P=33330000 B1=3333300000 B2=3333300000 B3=1000000000",
         "Start:E.v Options:E.v Panel:E.v Assign:E.v Subtype:E.v Align:E.v Surface:E.v BoardOpt:E. PanelOpt:d. "
         "Export:E.v Update:E Frame:E Picker:E Defaults:E Report:d Focus:cmdExportCompileData"},
        {"finishing Set Project Options again resets nothing", "", "cmdSetProjectOptions", 2,
         "P=33330000 B1=3333300000 B2=3333300000 B3=1000000000",
         "Start:E.v Options:E.v Panel:E.v Assign:E.v Subtype:E.v Align:E.v Surface:E.v BoardOpt:E. PanelOpt:d. "
         "Export:E.v Update:E Frame:E Picker:E Defaults:E Report:d Focus:cmdExportCompileData"},
    };
    for (const Row& r : rows) run(r);
}

// The edge cases of the transitions; every row starts from the states it names.
TEST_F(StateMachine, TransitionEdgeCases) {
    const char* zero = "P=00000000 B1=0000000000 B2=0000000000 B3=0000000000";
    // Like Row but without the look, because these cases are about the states alone. The finish of
    // Start New Project shows what is reset and what stays: board 1 goes from 3333423232 to
    // 0000423232, so its four main steps fall to 0 while its options keep their values.
    struct Case {
        const char* what;
        const char* before;
        const char* command;
        int16_t phase;
        const char* after;
    } cases[] = {
        {"Start New Project closed changes nothing", zero, "cmdStartNewProject", 1, zero},
        {"an option closed changes nothing", zero, "cmdEditComps", 1, zero},
        {"a name in another letter case changes nothing", zero, "cmdsetprojectoptions", 2, zero},
        {"an unknown phase changes nothing", zero, "cmdSetProjectOptions", 3, zero},
        {"Set Project Options finished with Define Panel at 3", "P=31300000", "cmdSetProjectOptions", 2,
         "P=33300000 B1=0000000000 B2=0000000000 B3=0000000000"},
        {"Set Project Options finished with Define Panel at 4", "P=31400000", "cmdSetProjectOptions", 2,
         "P=33400000 B1=0000000000 B2=0000000000 B3=0000000000"},
        {"Define Panel finished while board 3 (off the panel) has Assign Packages 1: no board changes",
         "P=33100000 B3=1000000000", "cmdPanelization", 2, "P=33300000 B1=0000000000 B2=0000000000 B3=1000000000"},
        {"the finish of Start New Project resets every board's main steps, board 3 too, and no option",
         "P=23341434 B1=3333423232 B2=2222100000 B3=1111000000", "cmdStartNewProject", 2,
         "P=31004434 B1=0000423232 B2=0000100000 B3=0000000000"},
        {"a finished option becomes 3 whatever it was", "P=33300400", "cmdSetFOVStatus", 2,
         "P=33300300 B1=0000000000 B2=0000000000 B3=0000000000"},
        {"the two camera names drive one field", zero, "cmdSetCamera", 2,
         "P=00000000 B1=0000003000 B2=0000000000 B3=0000000000"},
        {"Export at 2 stays 2 when the last surface map is finished", "P=33320000 B1=3332300000 B2=3333300000",
         "cmdSelectSurfaceMapPoints", 2, "P=33320000 B1=3333300000 B2=3333300000 B3=0000000000"},
        {"Export at 4 stays 4", "P=33340000 B1=3332300000 B2=3333300000", "cmdSelectSurfaceMapPoints", 2,
         "P=33340000 B1=3333300000 B2=3333300000 B3=0000000000"},
        {"Export closed becomes In Progress", "P=33310000", "cmdExportCompileData", 1,
         "P=33320000 B1=0000000000 B2=0000000000 B3=0000000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // setStates changes the named fields alone, so everything is cleared first; without this a
        // case that names just P=31300000 would keep the board digits of the case before.
        ShellSandbox::setStates("P=00000000 B1=0000000000 B2=0000000000 B3=0000000000");
        ShellSandbox::setStates(c.before);
        setProcessState(c.command, c.phase);
        // The redraw raises the board options' group state only through its own rules.
        std::string after = ShellSandbox::states();
        // "P=", its 8 digits and the space after them make 11 characters, so the project part is
        // compared whole, its group state included.
        EXPECT_EQ(after.substr(0, 11), std::string(c.after).substr(0, 11));
        for (const char* board : {"B1=", "B2=", "B3="}) {
            const std::size_t a = after.find(board), e = std::string(c.after).find(board);
            // Three characters further on, past "B1=", come the ten digits of the board. The fifth
            // is replaced by x on both sides, so an expected 0000423232 is compared as 0000x23232
            // and the other nine digits still have to agree.
            std::string got = after.substr(a + 3, 10), want = std::string(c.after).substr(e + 3, 10);
            got[4] = want[4] = 'x';  // the group state follows the redraw
            EXPECT_EQ(got, want) << board;
        }
    }
}

TEST_F(StateMachine, BadCurrentBoardFailsBoardStepsBeforeAnyChange) {
    ShellSandbox::setStates("P=33300000 B1=3331000000");
    // The project's boards are 1 to 3, so 7 names none of them. The snapshot is taken after this
    // change, and the comparison below shows that the failing call left every state as it was.
    gProject->strCurrentBoard = "7";
    const std::string before = ShellSandbox::states();
    EXPECT_THROW(setProcessState("cmdSelectAlignmentPoints", 2), compat::Error);
    EXPECT_EQ(ShellSandbox::states(), before);
    // Project-level steps no longer need a current board.
    EXPECT_THROW(setProcessState("cmdExportCompileData", 2), compat::Error);  // the redraw still needs it
    // The exception comes from the redraw, after the state was written, and nothing is rolled
    // back: Export went from 0 to 3 and stays there.
    EXPECT_EQ(gProject->intStateExportCompileData, 3);
}

TEST_F(StateMachine, ProjectWithoutBoards) {
    // Picker, board collection and current board are emptied together, as a project without boards
    // has none of them. A board step then throws, while the project step below runs to its end,
    // redraw included.
    frmPlexoraControlPanel::instance().cboPickBoard.clear();
    gProject->colBoards(std::make_shared<colBoards>());
    gProject->strCurrentBoard.clear();
    EXPECT_THROW(setProcessState("cmdAssignPackages", 2), compat::Error);
    setProcessState("cmdSetProjectOptions", 2);
    EXPECT_EQ(gProject->intStateSetProjectOptions, 3);
    EXPECT_EQ(gProject->intStatePanelization, 1);
}

TEST_F(StateMachine, SurfaceMapWithAnEmptyPickerLeavesExport) {
    // These are the states from which the main road opens Export, with P going to 33310000. With
    // the picker empty Export stays at 0, though the finished surface map of board 1 is still
    // recorded as 3.
    ShellSandbox::setStates("P=33300000 B1=3332300000 B2=3333300000");
    frmPlexoraControlPanel::instance().cboPickBoard.clear();
    setProcessState("cmdSelectSurfaceMapPoints", 2);
    EXPECT_EQ(gProject->intStateExportCompileData, 0);
    EXPECT_EQ(gProject->colBoards()->Item("1")->intStateSelectSurfaceMapPoints, 3);
}

TEST_F(StateMachine, NoProjectFailsAtItsFirstAccess) {
    gProject.reset();
    EXPECT_THROW(setProcessState("cmdSetProjectOptions", 2), compat::Error);
    EXPECT_THROW(refreshControlPanel(), compat::Error);
}

// The redraw's own rules, each row a plain redraw of the states it names.
TEST_F(StateMachine, RedrawEdgeCases) {
    // With no command every row goes through refreshControlPanel alone, yet three rows end in
    // other states than they began with, because the redraw sets group states itself: the fifth
    // digit of P goes from 0 to 3 once all three boards are assigned, and that of board 1 goes
    // from 3 to 4 while an option is at 4 and back to 3 when none is.
    const Row rows[] = {
        {"Assign Packages 4 with no board busy enables Update without packages", "P=33300000 B1=4000300000", "", 0,
         "P=33300000 B1=4000300000 B2=0000000000 B3=0000000000",
         "Start:E.v Options:E.v Panel:E.v Assign:EIv Subtype:d._ Align:d._ Surface:d._ BoardOpt:E. PanelOpt:d. "
         "Export:d._ Update:E Frame:E Picker:E Defaults:E Report:d Focus:-"},
        {"Assign Packages 4 is not locked by a project step in progress", "P=32300000 B1=4000300000", "", 0,
         "P=32300000 B1=4000300000 B2=0000000000 B3=0000000000",
         "Start:E.v Options:EP_ Panel:d.v Assign:EIv Subtype:d._ Align:d._ Surface:d._ BoardOpt:d. PanelOpt:d. "
         "Export:d._ Update:E Frame:E Picker:E Defaults:d Report:d Focus:cmdSetProjectOptions"},
        {"Assign Packages 4 is locked by a board step in progress", "P=33300000 B1=4000300000 B2=2000000000", "", 0,
         "P=33300000 B1=4000300000 B2=2000000000 B3=0000000000",
         "Start:E.v Options:d.v Panel:d.v Assign:d.v Subtype:d._ Align:d._ Surface:d._ BoardOpt:E. PanelOpt:d. "
         "Export:d._ Update:d Frame:d Picker:E Defaults:d Report:d Focus:-"},
        {"a 4 anywhere, on a board off the panel too, turns Export off", "P=33330000 B1=3333300000 B3=0000000040",
         "", 0, "P=33330000 B1=3333300000 B2=0000000000 B3=0000000040",
         "Start:E.v Options:E.v Panel:E.v Assign:E.v Subtype:E.v Align:E.v Surface:E.v BoardOpt:E. PanelOpt:d. "
         "Export:d._ Update:E Frame:E Picker:E Defaults:E Report:d Focus:cmdBoardOptionalProcesses"},
        {"Export 4 keeps its Invalid box while locked", "P=33340000 B1=2000000000", "", 0,
         "P=33340000 B1=2000000000 B2=0000000000 B3=0000000000",
         "Start:E.v Options:d.v Panel:d.v Assign:EP_ Subtype:d._ Align:d._ Surface:d._ BoardOpt:d. PanelOpt:d. "
         "Export:dI_ Update:d Frame:E Picker:E Defaults:d Report:d Focus:cmdAssignPackages"},
        {"Start New Project at 0, 2 and 4 keeps its look", "P=20000000", "", 0,
         "P=20000000 B1=0000000000 B2=0000000000 B3=0000000000",
         "Start:E.v Options:d._ Panel:d._ Assign:d._ Subtype:d._ Align:d._ Surface:d._ BoardOpt:d. PanelOpt:d. "
         "Export:d._ Update:d Frame:d Picker:d Defaults:d Report:d Focus:-"},
        {"two steps at 1 both show Do Next; the focus ends on the later", "P=31100000", "", 0,
         "P=31100000 B1=0000000000 B2=0000000000 B3=0000000000",
         "Start:E.v Options:EN_ Panel:EN_ Assign:d._ Subtype:d._ Align:d._ Surface:d._ BoardOpt:d. PanelOpt:d. "
         "Export:d._ Update:d Frame:d Picker:d Defaults:E Report:d Focus:cmdPanelization"},
        {"all boards assigned: panel options rise to 3, the report opens", "P=33300000 B1=3000300000 B2=3000300000 B3=3000300000",
         "", 0, "P=33303000 B1=3000300000 B2=3000300000 B3=3000300000",
         "Start:E.v Options:E.v Panel:E.v Assign:E.v Subtype:d._ Align:d._ Surface:d._ BoardOpt:E. PanelOpt:E. "
         "Export:d._ Update:E Frame:E Picker:E Defaults:E Report:E Focus:-"},
        {"an option at 4 makes the board options Invalid", "P=33300000 B1=3000304000", "", 0,
         "P=33300000 B1=3000404000 B2=0000000000 B3=0000000000",
         "Start:E.v Options:E.v Panel:E.v Assign:E.v Subtype:d._ Align:d._ Surface:d._ BoardOpt:EI PanelOpt:d. "
         "Export:d._ Update:E Frame:E Picker:E Defaults:E Report:d Focus:-"},
        {"the group state goes back to 3 once no option is 4", "P=33300000 B1=3000400000", "", 0,
         "P=33300000 B1=3000300000 B2=0000000000 B3=0000000000",
         "Start:E.v Options:E.v Panel:E.v Assign:E.v Subtype:d._ Align:d._ Surface:d._ BoardOpt:E. PanelOpt:d. "
         "Export:d._ Update:E Frame:E Picker:E Defaults:E Report:d Focus:-"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // run sets just the fields a row names. Without this reset the 4 that one row puts on
        // board 3 would stay there for the rows after it and keep Export off.
        ShellSandbox::setStates("P=00000000 B1=0000000000 B2=0000000000 B3=0000000000");
        run(r);
    }
}

TEST_F(StateMachine, EmptyPickerTurnsEveryBoardButtonOff) {
    // The main steps of both boards on the panel are finished here, so the buttons that go off do
    // so because of the empty picker; the three project steps before Assign Packages keep their
    // check marks.
    ShellSandbox::setStates("P=33330000 B1=3333300000 B2=3333300000");
    frmPlexoraControlPanel::instance().cboPickBoard.clear();
    refreshControlPanel();
    EXPECT_EQ(ShellSandbox::look(),
              "Start:E.v Options:E.v Panel:E.v Assign:d._ Subtype:d._ Align:d._ Surface:d._ BoardOpt:d. PanelOpt:d. "
              "Export:d._ Update:d Frame:d Picker:d Defaults:E Report:d Focus:-");
}

TEST_F(StateMachine, NoFocusOutsideTheControlPanel) {
    // On the control panel P=31000000 puts the focus on cmdSetProjectOptions, as the first row of
    // MainRoad shows; with a step's form active the same redraw gives no button the focus.
    g_clsPlexora->strActiveForm = "frmStepSetProjectOptions";
    ShellSandbox::setStates("P=31000000");
    refreshControlPanel();
    EXPECT_NE(ShellSandbox::look().find("Focus:-"), std::string::npos);
}

// A plain TEST, as the fixture would open the project with three boards. With three boards and
// Assign Packages at 1 both the picker and the frame are enabled, so the check on the frame shows
// that the picker alone is held back by having one entry.
TEST(StateMachineOneBoard, APickerOfOneEntryIsNeverEnabled) {
    ShellSandbox box;
    ASSERT_EQ(box.start(), 0);
    box.openProject(1);
    ShellSandbox::setStates("P=33300000 B1=1000000000");
    refreshControlPanel();
    EXPECT_FALSE(frmPlexoraControlPanel::instance().cboPickBoard.enabled());
    EXPECT_TRUE(frmPlexoraControlPanel::instance().fraBoardProcesses.enabled());
}

}  // namespace
