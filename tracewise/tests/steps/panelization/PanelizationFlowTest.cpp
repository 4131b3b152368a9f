// The Define Panel step over its life: second focus, Finish and the steps it
// makes stale, Close, the transforms with pending rows, Add Board Array's
// stages and a viewer that refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PanelStepFixture.h"
#include "app/clsPlexora.h"
#include "model/clsAlignmentGroup.h"
#include "model/clsAlignmentPoint.h"
#include "model/clsBoard.h"
#include "model/clsBoardInstance.h"
#include "model/clsPanel.h"
#include "model/clsProject.h"
#include "model/colAlignmentGroups.h"
#include "model/colAlignmentPoints.h"
#include "model/colBoardInstances.h"
#include "model/colBoards.h"
#include "model/colPanels.h"
#include "model/colSurfaceMaps.h"
#include "app/ShellForms.h"
#include "shell/main/frmPlexoraControlPanel.h"
#include "shell/main/mdiPlexora.h"
#include "ui/Tool.h"
#include "ui/Toolbar.h"
#include "steps/panelization/frmStepPanelization.h"
#include "steps/panelization/frmStepPanelizationAddBoards.h"
#include "ui/Combo.h"
#include "ui/Grid.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/VxMember.h"

namespace {

using Strings = std::vector<std::string>;
using S = frmStepPanelization;

// Throws when no board has exactly this name, so a mistyped name ends the test at once. The
// reference points at the project's own board, so changes made through it are seen by the step.
clsBoard& board(PanelStepFixture& f, const std::string& name) {
    for (const auto& b : *f.project().colBoards())
        if (b->strName == name) return *b;
    throw std::runtime_error("no board " + name);
}

// A panel alignment group with one point on board A.
void alignPanel(PanelStepFixture& f) {
    // The point carries board A's geometry number and the group the panel's. Finish uses the
    // point's number to find its board, which the case with 9999 relies on.
    auto points = std::make_shared<colAlignmentPoints>();
    points->Add("1", f.boardGeometry("A"), 0, 10, 10, "1", "U1", 20, 0, 0, 0, 0, 0, false, 1, "A1", 0, "1");
    f.panel().colAlignmentGroups()->Add(points, 10, 10, 400, 0, f.panel().intGeometrynumber, "1");
}

// The first focus loads the form; a later one must not load it again in a way that loses applied
// work, the marks or the snapshot taken at the opening.
TEST(PanelizationFocus, ASecondFocusRestartsTheLogAndKeepsTheSnapshot) {
    PanelStepFixture f;
    S* s = f.open();
    ASSERT_NE(s, nullptr);
    const auto snapshot = s->colPanelsnapshot;
    ui::Grid& g = s->fgBoardInfo;
    typeCell(g, rowOf(g, "A1"), S::colXLoc, "60");
    s->cmdApply.user().click();
    // The focus has to leave the form first, otherwise setting it on a control would not count as
    // a second arrival.
    f.box.parkFocus();
    s->cmdCancel.setFocus();
    EXPECT_EQ(s->colPanelsnapshot, snapshot);
    EXPECT_EQ(f.logTexts().front(), "Start Panelization Form Load");
    // Both checks are needed: the first entry shows that the log starts anew, the count that the
    // earlier entries were replaced and not added to.
    EXPECT_EQ(f.logTexts().size(), 5u);
    EXPECT_EQ(f.instance("A1").sglX, 60);
    EXPECT_EQ(s->cboPanel.text(), "P1");
    // The moved mark survives the focus: Close writes it for a panel with alignment groups.
    alignPanel(f);
    s->cmdClose.user().click();
    EXPECT_TRUE(f.panel().IPD_DirtyAlignment);
    // Close leaves the step at state 2, whereas a completed Finish sets 3.
    EXPECT_EQ(f.project().intStatePanelization, 2);
}

// Two separate rules are tried: 23 characters is one too many, and A-1 is short enough but holds a
// dash. The 22 character name at the end fixes the limit from the other side.
TEST(PanelizationFocus, BoardNamesTheMachineCannotCarryStopTheOpening) {
    for (const std::string& name : {std::string(23, 'A'), std::string("A-1")}) {
        PanelStepFixture f(PanelStepFixture::Options{true, name});
        // The step offers the names dialog for correction. Cancelling it gives up the opening, so
        // no form is returned and the state stays at 1.
        f.box.ui().onModal("frmDialogEditBoardNames", [](ui::Form& d) {
            static_cast<ui::Button*>(d.findControl("CancelButton"))->user().click();
        });
        EXPECT_EQ(f.open(), nullptr) << name;
        EXPECT_EQ(f.project().intStatePanelization, 1) << name;
    }
    PanelStepFixture ok(PanelStepFixture::Options{true, std::string(22, 'A')});
    EXPECT_NE(ok.open(), nullptr);
}

// Nothing was moved and the panel has no groups, so the alignment mark stays off. The flipped mark
// is text and Close still writes it, as the word False.
TEST(PanelizationClose, MarksAlignmentOnlyForAMovedPanelWithGroups) {
    PanelStepFixture f;
    S* s = f.open();
    ASSERT_NE(s, nullptr);
    s->cmdClose.user().click();  // nothing applied
    EXPECT_FALSE(f.panel().IPD_DirtyAlignment);
    EXPECT_EQ(f.panel().IPD_DirtyFlipped, "False");
}

// Each case sets up the project before the step opens, finishes without touching anything, and
// then reads the boards. A prepared state of 3 that turns into 4 is a step made stale; one that
// stays 3 was left alone.
TEST(PanelizationFinish, TheStepsItMakesStale) {
    struct Case {
        const char* name;
        std::function<void(PanelStepFixture&)> prepare;
        std::function<void(PanelStepFixture&)> check;
    };
    // The first two cases differ in the sides used. With A1 mirrored and A2 not, board A is needed
    // from both sides and a Top map alone no longer covers it; with A1 unmirrored the same map is
    // enough.
    const std::vector<Case> cases = {
        {"B both sides, only a Top map",
         [](PanelStepFixture& f) {
             f.instance("A1").intMirror = 1;  // its extents to the left of its point
             f.instance("A1").sglX = 150;
             f.panel().colBoardInstances()->Add("A2", 0, f.boardGeometry("A"), 150, 100, 0, 0, "A2");
             board(f, "A").intStateSelectSurfaceMapPoints = 3;
             board(f, "A").colSurfaceMaps()->Add("Top", 0, 0, "", "Top");
         },
         [](PanelStepFixture& f) { EXPECT_EQ(board(f, "A").intStateSelectSurfaceMapPoints, 4); }},
        {"top only with its Top map",
         [](PanelStepFixture& f) {
             board(f, "A").intStateSelectSurfaceMapPoints = 3;
             board(f, "A").colSurfaceMaps()->Add("Top", 0, 0, "", "Top");
         },
         [](PanelStepFixture& f) { EXPECT_EQ(board(f, "A").intStateSelectSurfaceMapPoints, 3); }},
        {"no panel alignment: a finished board step with fewer than 3 groups",
         [](PanelStepFixture& f) { board(f, "B").intStateSelectAlignmentPoints = 3; },
         [](PanelStepFixture& f) { EXPECT_EQ(board(f, "B").intStateSelectAlignmentPoints, 4); }},
        {"panel alignment kept: nothing moved",
         [](PanelStepFixture& f) {
             // Board B has no groups of its own here either, yet it stays at 3, because the
             // panel's alignment still stands and makes up for them.
             alignPanel(f);
             board(f, "B").intStateSelectAlignmentPoints = 3;
         },
         [](PanelStepFixture& f) {
             EXPECT_EQ(board(f, "B").intStateSelectAlignmentPoints, 3);
             EXPECT_EQ(f.panel().colAlignmentGroups()->Count(), 1);
         }},
        {"panel alignment point on a board that is gone",
         [](PanelStepFixture& f) {
             alignPanel(f);
             // No board has this geometry number. Finish drops the point but keeps the now empty
             // group, and an empty group does not count as panel alignment, so board B goes stale.
             f.panel().colAlignmentGroups()->Item(1)->colAlignmentPoints()->Item(1)->intGeometrynumber = 9999;
             board(f, "B").intStateSelectAlignmentPoints = 3;
         },
         [](PanelStepFixture& f) {
             EXPECT_EQ(f.panel().colAlignmentGroups()->Item(1)->colAlignmentPoints()->Count(), 0);
             EXPECT_EQ(board(f, "B").intStateSelectAlignmentPoints, 4);
         }},
    };
    for (const Case& c : cases) {
        PanelStepFixture f;
        c.prepare(f);
        // Set to True beforehand, so the empty text found afterwards proves that Finish cleared
        // it.
        f.panel().IPD_DirtyFlipped = "True";
        S* s = f.open();
        ASSERT_NE(s, nullptr) << c.name;
        ASSERT_TRUE(s->cmdFinish.user().click()) << c.name;
        // The click returns true even when Finish turns the user back, so only the unloaded form
        // shows that it went through.
        ASSERT_EQ(frmStepPanelization::loadedStep(), nullptr) << c.name;
        c.check(f);
        EXPECT_EQ(f.project().intStatePanelization, 3) << c.name;
        EXPECT_EQ(f.panel().IPD_DirtyFlipped, "") << c.name;
        for (const auto& b : *f.project().colBoards()) EXPECT_EQ(b->intStateAssignPackages, 1) << c.name;
        EXPECT_EQ(frmPlexoraControlPanel::instance().cboPickBoard.listCount(), 2) << c.name;
    }
}

// The counterpart of the case where nothing moved: one applied change of X is enough to drop the
// whole group, and board A's finished alignment step goes from 3 to 4 with it.
TEST(PanelizationFinish, AMovedPanelLosesItsAlignment) {
    PanelStepFixture f;
    alignPanel(f);
    board(f, "A").intStateSelectAlignmentPoints = 3;
    S* s = f.open();
    ASSERT_NE(s, nullptr);
    ui::Grid& g = s->fgBoardInfo;
    typeCell(g, rowOf(g, "A1"), S::colXLoc, "60");
    s->cmdApply.user().click();
    ASSERT_TRUE(s->cmdFinish.user().click());
    EXPECT_EQ(f.panel().colAlignmentGroups()->Count(), 0);
    EXPECT_EQ(board(f, "A").intStateSelectAlignmentPoints, 4);
}

// Rotate exchanges the panel's sides, so the new X is checked against the X limit before anything
// is altered. Panel, inserts and boxes must all still agree after the refusal.
TEST(PanelizationOrientation, RotateDiscardsPendingRowsAndARefusedSizeChangesNothing) {
    PanelStepFixture f;
    S* s = f.open();
    ASSERT_NE(s, nullptr);
    ui::Grid& g = s->fgBoardInfo;
    const Strings before = f.inserts();
    // Y 20000 exchanged into X is above the X limit of 18000 on this series.
    s->txtYSize.setText("20000");
    s->cmdApplyOutline.user().click();
    // The setup depends on 20000 being allowed in Y; without this the refusal below could have
    // another cause.
    ASSERT_EQ(f.panel().dblYExtent, 20000);
    f.box.ui().clearRecords();
    s->cmdRotate.user().click();
    EXPECT_TRUE(f.hasBox("Panel dimension cannot exceed 18000.000 in the X direction."));
    EXPECT_EQ(f.panel().dblXExtent, 300);
    EXPECT_EQ(f.panel().dblYExtent, 20000);
    EXPECT_EQ(f.inserts(), before);
    EXPECT_EQ(s->txtXSize.text(), "300.000");
    // A pending edit is thrown away by a Rotate that goes through.
    s->txtYSize.setText("200");
    // The height has to go back to 200 first, or the next Rotate would be refused like the last
    // one and the pending edit would never be put to the test.
    s->cmdApplyOutline.user().click();
    typeCell(g, rowOf(g, "A1"), S::colXLoc, "10");
    // Makes sure there is something to discard, as the check after Rotate would otherwise pass for
    // nothing.
    ASSERT_TRUE(s->hasPendingBoardRows());
    s->cmdRotate.user().click();
    EXPECT_FALSE(s->hasPendingBoardRows());
    // The insert is turned from the applied position, and the typed 10 shows up in neither
    // coordinate.
    EXPECT_EQ(f.insertOf("A1"), "A1 160 50 90 0");
}

// Unturned, the board would reach only 100 + 40 = 140 and pass at 179. Turned it reaches 100 + 80
// = 180, so 179 is refused and 180 accepted: touching the edge counts as inside.
TEST(PanelizationOutline, ATurnedBoardIsCheckedWithItsSidesSwapped) {
    PanelStepFixture f;
    S* s = f.open();
    ASSERT_NE(s, nullptr);
    ui::Grid& g = s->fgBoardInfo;
    // B1 turned 90 and mirrored: 40 wide, 80 high, its corner at (210, 100); top 180.
    s->txtYSize.setText("179");
    s->cmdApplyOutline.user().click();
    f.box.ui().clearRecords();
    // The click itself succeeds, but the step stays open behind the message, which is why the form
    // can still be used below.
    EXPECT_TRUE(s->cmdFinish.user().click());
    EXPECT_TRUE(f.hasBox("Boards shown in red are outside of the panel outline."));
    s->txtYSize.setText("180");
    s->cmdApplyOutline.user().click();
    (void)g;
    EXPECT_TRUE(s->cmdFinish.user().click());
    EXPECT_EQ(f.project().intStatePanelization, 3);
}

// Applying the outline must keep what the instance holds beyond its position. B1 is checked as
// well, so that A1's side is not spread to the others.
TEST(PanelizationOutline, SensorSidesSurviveAcceptConfiguration) {
    PanelStepFixture f;
    S* s = f.open();
    ASSERT_NE(s, nullptr);
    f.instance("A1").strPipSensor = "RIGHT";
    s->cmdApplyOutline.user().click();
    EXPECT_EQ(f.instance("A1").strPipSensor, "RIGHT");
    EXPECT_EQ(f.instance("B1").strPipSensor, "");
}

// Board A is 100 by 50. With spacing the step is size plus gap, 100 + 10 = 110 across and 50 + 10
// = 60 up, and one turn swaps the two. With offset the typed 10 is the whole step, whatever the
// size or turn.
TEST(PanelizationArray, SpacingFollowsTheTurnAndCancelRemovesAllItPlaced) {
    struct Case {
        int rotates;
        bool offset;
        double stepX, stepY;
    };
    for (const Case& c : {Case{0, false, 110, 60}, Case{1, false, 60, 110}, Case{1, true, 10, 10}}) {
        PanelStepFixture f;
        S* s = f.open();
        ASSERT_NE(s, nullptr);
        s->cmdAddBoards.user().click();  // a pending new row left in the grid
        auto* a = f.placeAnchor(false, "100", "100");
        ASSERT_NE(a, nullptr);
        ASSERT_NE(a->objBoardInstance, nullptr);
        // Finish stays disabled until the array has been applied; placing the anchor is not
        // enough.
        EXPECT_TRUE(a->cmdFinish.enabled() == false);
        for (int i = 0; i < c.rotates; ++i) a->cmdRotate.user().click();
        if (c.offset) a->optOffset.user().click();
        a->txtRows.setText("2");
        a->txtCols.setText("2");
        a->txtXvalue.setText("10");
        a->txtYvalue.setText("10");
        a->cmdApply.user().click();
        const auto& placed = *f.panel().colBoardInstances();
        // Two instances were there before, so the four of the array are items 3 to 6. They are
        // placed column by column, which puts row 2 of the first column at item 4 and the second
        // column at item 5.
        ASSERT_EQ(placed.Count(), 6);
        const clsBoardInstance& anchor = *placed.Item(3);
        const clsBoardInstance& right = *placed.Item(5);  // column 2, row 1
        const clsBoardInstance& up = *placed.Item(4);     // column 1, row 2
        EXPECT_EQ(right.sglX - anchor.sglX, c.stepX);
        EXPECT_EQ(up.sglY - anchor.sglY, c.stepY);
        EXPECT_TRUE(a->cmdFinish.enabled());
        f.box.ui().answerMessage(ui::MsgResult::Yes, "Are you sure?");
        a->cmdCancel.user().click();
        // The reference to the collection follows the removal, but the three instances named above
        // are gone from it now and must not be read any more.
        EXPECT_EQ(placed.Count(), 2);
        EXPECT_EQ(f.inserts().size(), 2u);
        ui::Grid& g = s->fgBoardInfo;
        EXPECT_EQ(g.rows(), 4);  // A1, B1 and the pending new row
        EXPECT_EQ(g.text(3, S::colBoardId), "Board_3");
        // The counter outlives the form, so it has to be back at 0 for the next case to start from
        // the same numbers.
        EXPECT_EQ(frmStepPanelizationAddBoards::boardInstanceId(), 0);
    }
}

// The record and the viewer's insert must exist together or not at all. When the viewer fails, the
// row stays yellow as still pending and Finish stays disabled, so the step cannot be completed
// with a board that was not drawn.
TEST(PanelizationViewer, AnInsertTheViewerRefusesLeavesNoRecord) {
    PanelStepFixture f;
    S* s = f.open();
    ASSERT_NE(s, nullptr);
    ui::Grid& g = s->fgBoardInfo;
    s->cmdAddBoards.user().click();
    typeCell(g, g.rows() - 1, S::colBoardName, "A");
    // Set only after the step has opened, so the failure meets the insert made by Apply and not
    // those drawn while loading.
    f.box.viewer().failMember(vxeditor::VxMember::AddInsert, -2);
    f.box.ui().answerMessage(ui::MsgResult::Ok, "Error creating board instance.");
    s->cmdApply.user().click();
    EXPECT_EQ(f.panel().colBoardInstances()->Count(), 2);
    EXPECT_EQ(g.cellBackColor(g.rows() - 1, S::colBoardName), s->BRIGHT_YELLOW);
    EXPECT_FALSE(s->cmdFinish.enabled());
}

TEST(PanelizationShell, TheViewerSelectsRowsAndTheToolDeletesThem) {
    PanelStepFixture f;
    S* s = f.open();
    ASSERT_NE(s, nullptr);
    ui::Grid& g = s->fgBoardInfo;
    vxeditor::VxControl& vx = f.box.viewer();
    // Logging starts after the opening and from an empty log, so the clears counted below belong
    // to the two selection calls.
    vx.setLogging(true);
    vx.clearCallLog();
    s->handleSelectedItem("Other Insert", "B1");
    EXPECT_TRUE(g.isRowSelected(rowOf(g, "B1")));
    EXPECT_FALSE(g.isRowSelected(rowOf(g, "A1")));
    s->handleSelectedItem("Nothing Selected", "");  // keeps the selection, clears the viewer's
    EXPECT_TRUE(g.isRowSelected(rowOf(g, "B1")));
    int cleared = 0;
    for (const auto& c : vx.callLog()) cleared += c.member == vxeditor::VxMember::ClearSelection;
    EXPECT_GE(cleared, 2);
    // The toolbar acts on the active form, so Delete reaches this step only while its name is
    // recorded here.
    ASSERT_EQ(g_clsPlexora->strActiveForm, S::kName);
    f.box.ui().answerMessage(ui::MsgResult::Yes, "Are you sure?");
    auto& tool = mdiPlexora::instance().toolBar.tools().item("ID_Delete");
    tool.setEnabled(true);
    mdiPlexora::instance().toolBar.user().click("ID_Delete", "ID_Edit");
    // Deleting has to remove both the instance on the panel and its insert in the viewer.
    EXPECT_FALSE(f.panel().colBoardInstances()->Exists("B1"));
    EXPECT_EQ(f.insertOf("B1"), "");
}

TEST(PanelizationShell, ARightClickOnTheHeaderOpensNoMenu) {
    PanelStepFixture f;
    S* s = f.open();
    ASSERT_NE(s, nullptr);
    ui::Grid& g = s->fgBoardInfo;
    g.clearSelection();
    // Selects a board row first, so the right click that follows, button 2, has a row to open the
    // menu for. The empty popup answer closes it without a choice.
    g.user().click(1, S::colBoardId);
    f.box.ui().answerPopup("");
    g.user().press(1, S::colBoardId, 2);
    g.user().release(1, S::colBoardId, 2);
    EXPECT_EQ(f.box.ui().calls("popup").size(), 1u);
    g.clearSelection();
    g.user().press(0, S::colBoardId, 2);
    g.user().release(0, S::colBoardId, 2);
    // The calls add up over the test, so a count still at 1 means that the press on header row 0
    // opened nothing.
    EXPECT_EQ(f.box.ui().calls("popup").size(), 1u);
}

// 99 by 99 gives 9801 instances and, with the header, 9802 grid rows. With an offset of 1 the last
// one lies only 98 from the anchor in X and Y. Cancel has to take every one away again, leaving an
// empty panel and the header alone.
TEST(PanelizationArray, TheLargestArrayTheBoxesAllow) {
    PanelStepFixture f;
    S* s = f.open();
    ASSERT_NE(s, nullptr);
    auto* a = f.placeAnchor(true, "0", "0");
    ASSERT_NE(a, nullptr);
    a->optOffset.user().click();
    a->txtRows.setText("99");
    a->txtCols.setText("99");
    a->txtXvalue.setText("1");
    a->txtYvalue.setText("1");
    a->cmdApply.user().click();
    EXPECT_EQ(f.panel().colBoardInstances()->Count(), 99 * 99);
    EXPECT_EQ(s->fgBoardInfo.rows(), 99 * 99 + 1);
    f.box.ui().answerMessage(ui::MsgResult::Yes, "Are you sure?");
    a->cmdCancel.user().click();
    EXPECT_EQ(f.panel().colBoardInstances()->Count(), 0);
    EXPECT_EQ(s->fgBoardInfo.rows(), 1);
}

}  // namespace
