/*
 * Drives the panelization step through its own form and checks the outcome in the project's
 * records, in the blocks inserted in the viewer and in the texts of the board grid.
 * PanelStepFixture supplies the project, the viewer and a scripted user interface, and its open()
 * gives the loaded step or null. What is typed in a grid row stays pending until Apply carries it
 * to the records and the viewer. Boxes and dialogs are modal, so a test queues the answer or
 * handler before the click that raises them. The usual start is panel P1, 300 by 200, with A1 (100
 * by 50) inserted at (50, 40).
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PanelStepFixture.h"
#include "WholeProjectFile.h"
#include "app/clsPlexora.h"
#include "model/clsBoard.h"
#include "model/clsBoardInstance.h"
#include "model/clsPanel.h"
#include "model/clsProject.h"
#include "model/colBoardInstances.h"
#include "model/colBoards.h"
#include "model/colPanels.h"
#include "app/ShellForms.h"
#include "shell/main/frmPlexoraControlPanel.h"
#include "steps/panelization/DialogCreateNewPanel.h"
#include "steps/panelization/frmStepPanelization.h"
#include "steps/panelization/frmStepPanelizationAddBoards.h"
#include "ui/Keys.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/VxMember.h"

namespace {

using Strings = std::vector<std::string>;
using S = frmStepPanelization;

// Two boards: the first row names none, so its Apply asks for the board.
TEST(PanelizationStep, OpeningWithoutPanelsMakesTheFirstOneOfTheCurrentBoardsSize) {
    PanelStepFixture f(PanelStepFixture::Options{false});
    S* s = f.open();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(f.project().colPanels()->Count(), 1);
    clsPanel& p = f.panel("PROJ");
    EXPECT_EQ(p.dblXExtent, 100);
    EXPECT_EQ(p.dblYExtent, 50);
    EXPECT_EQ(s->cboPanel.text(), "PROJ");
    EXPECT_TRUE(f.inserts("PROJ").empty());
    EXPECT_TRUE(f.hasBox("Please associate board with this instance."));
    // Row 0 is the heading, so two rows mean one board row, the pending Board_1 that has no insert
    // yet.
    ASSERT_EQ(s->fgBoardInfo.rows(), 2);
    EXPECT_EQ(s->fgBoardInfo.text(1, S::colBoardId), "Board_1");
    // While that row is unapplied the step can be left neither by Close nor by Finish.
    EXPECT_FALSE(s->cmdClose.enabled());
    EXPECT_FALSE(s->cmdFinish.enabled());
    EXPECT_EQ(f.logTexts(), (Strings{"Start Panelization Form Load", "", "End Panelization Form Load", "", ""}));
}

// The dialog runs inside open(), so its handler has to be registered first. Cancelling it makes
// open() return null, leaves the step's state at 1 and hands the active form back to the control
// panel.
TEST(PanelizationStep, ABadBoardNameOpensTheCriticalDialogWhoseCancelKeepsTheStepClosed) {
    PanelStepFixture f(PanelStepFixture::Options{true, "A-1"});
    bool shown = false;
    f.box.ui().onModal("frmDialogEditBoardNames", [&shown](ui::Form& d) {
        shown = d.findControl("lblErrMsg1")->visible();
        static_cast<ui::Button*>(d.findControl("CancelButton"))->user().click();
    });
    EXPECT_EQ(f.open(), nullptr);
    EXPECT_TRUE(shown);
    EXPECT_EQ(f.project().intStatePanelization, 1);
    EXPECT_EQ(g_clsPlexora->strActiveForm, frmPlexoraControlPanel::kName);
}

// Covers the two meanings of a typed location. For a new row it is the lower left corner of the
// board as turned; for a row already placed, where only the location changes, it is the insertion
// point itself.
TEST(PanelizationStep, ApplyPlacesANewRowByItsAnchorAndAnExistingOneExactly) {
    PanelStepFixture f;
    S* s = f.open();
    ASSERT_NE(s, nullptr);
    ui::Grid& g = s->fgBoardInfo;
    ASSERT_EQ(g.rows(), 3);
    // A new row XLoc 10, YLoc 20, Rotation 90 on A: anchor (10, 20), insertion (60, 20).
    s->cmdAddBoards.user().click();
    const int r = g.rows() - 1;
    EXPECT_EQ(g.text(r, S::colBoardId), "Board_3");
    typeCell(g, r, S::colBoardName, "A");
    typeCell(g, r, S::colXLoc, "10");
    typeCell(g, r, S::colYLoc, "20");
    typeCell(g, r, S::colRotation, "90");
    EXPECT_FALSE(s->cmdFinish.enabled());
    s->cmdApply.user().click();
    // The fields are id, x, y, rotation and mirroring. Turned by 90 degrees, the 100 by 50 board
    // reaches 50 to the left of its insertion point, so a corner at x 10 needs the insertion at 10
    // + 50 = 60; y stays 20.
    EXPECT_EQ(f.insertOf("Board_3"), "Board_3 60 20 90 0");
    EXPECT_EQ(f.instance("Board_3").sglX, 60);
    // Apply writes the insertion point back over the typed corner. From here on the cell and the
    // record agree, which is why a second Apply must not add the 50 again.
    EXPECT_EQ(g.text(r, S::colXLoc), "60.000");
    EXPECT_TRUE(s->cmdFinish.enabled());

    // Only XLoc of the turned board: exactly the typed value, the folder names kept.
    f.instance("Board_3").strRTFHashDirectories = "H1";
    // The record and the grid cell get the same value, so the following Apply sees a change in
    // XLoc only.
    g.setText(r, S::colHash, "H1");
    typeCell(g, r, S::colXLoc, "70");
    s->cmdApply.user().click();
    EXPECT_EQ(f.insertOf("Board_3"), "Board_3 70 20 90 0");
    EXPECT_EQ(f.instance("Board_3").strRTFHashDirectories, "H1");
}

// The limit counts decimals that carry value, not characters typed: 60.1230 passes at three
// decimals because its last zero adds nothing, while 60.1234 is refused. 0.00015 needs five
// decimals, so it fails at four and passes at five.
TEST(PanelizationStep, ApplyRefusesALocationWithMoreDecimalsThanTheProjectShows) {
    struct Case {
        int decimals;
        const char* x;
        bool refused;
    };
    for (const Case& c : {Case{3, "60.1234", true}, Case{3, "60.123", false}, Case{3, "60.1230", false},
                          Case{4, "0.00015", true}, Case{5, "0.00015", false}, Case{0, "75", false},
                          Case{0, "75.5", true}}) {
        SCOPED_TRACE(std::string(c.x) + " at " + std::to_string(c.decimals));
        PanelStepFixture f;
        S* s = f.open();
        ASSERT_NE(s, nullptr);
        // Set after the step is open, so Apply has to read the project's current setting when it
        // checks the cell.
        f.project().intDecimalPlaces = c.decimals;
        ui::Grid& g = s->fgBoardInfo;
        typeCell(g, rowOf(g, "A1"), S::colXLoc, c.x);
        s->cmdApply.user().click();
        const std::string message =
            "The maximum number of decimal places that may be entered is " + std::to_string(c.decimals) + ".";
        EXPECT_EQ(f.hasBox(message), c.refused);
        // A refused value leaves the record at its starting 50. The expected number is narrowed to
        // float because the record holds single precision, and 60.123 as a double would not
        // compare equal.
        EXPECT_EQ(f.instance("A1").sglX, c.refused ? 50.0f : static_cast<float>(std::stod(c.x)));
    }
}

TEST(PanelizationStep, AfterASortRowsAndRecordsAreMatchedByBoardId) {
    PanelStepFixture f;
    S* s = f.open();
    ASSERT_NE(s, nullptr);
    ui::Grid& g = s->fgBoardInfo;
    s->cmdAddBoards.user().click();  // a pending new row left in the grid
    // The range starts at row 1 to keep the heading in place. The sort moves the rows but not the
    // records behind them, so a row's position no longer tells which record it belongs to.
    g.sort(ui::SortOrder::GenericDescending, 1, g.rows() - 1);
    const int b1 = rowOf(g, "B1");
    ASSERT_GE(b1, 1);
    typeCell(g, b1, S::colYLoc, "170");
    s->cmdApply.user().click();
    EXPECT_EQ(f.instance("B1").sglY, 170);
    // A1 must keep both coordinates; pairing rows with records by position could have written B1's
    // 170 or the pending row's values here.
    EXPECT_EQ(f.instance("A1").sglX, 50);
    EXPECT_EQ(f.instance("A1").sglY, 40);
}

TEST(PanelizationStep, RotateTurnsThePanelAndCarriesTheBoardsWithOneRegenerate) {
    PanelStepFixture f;
    S* s = f.open();
    ASSERT_NE(s, nullptr);
    // Only A1 on the panel: B1 deleted.
    f.deleteInstance("B1");
    vxeditor::VxControl& vx = f.box.viewer();
    // Logging starts after the step is open and B1 is deleted, so the log holds only the calls
    // that Rotate makes.
    vx.setLogging(true);
    vx.clearCallLog();
    s->cmdRotate.user().click();
    EXPECT_EQ(s->txtXSize.text(), "200.000");
    EXPECT_EQ(s->txtYSize.text(), "300.000");
    EXPECT_EQ(f.panel("P1").dblXExtent, 200);
    // A quarter turn counterclockwise on a panel 200 high takes (x, y) to (200 - y, x), so (50,
    // 40) becomes (160, 50), and the board's own rotation goes from 0 to 90.
    EXPECT_EQ(f.inserts(), (Strings{"A1 160 50 90 0"}));
    // Counts how often drawing is switched back on. Once for the whole turn means the outline and
    // the boards change while drawing is off and the viewer regenerates a single time at the end.
    int drawingOn = 0;
    for (const auto& call : vx.callLog())
        if (call.member == vxeditor::VxMember::SetDrawing && call.arguments.find("True") != std::string::npos)
            ++drawingOn;
    EXPECT_EQ(drawingOn, 1);
    // Four turns come back to the start.
    for (int i = 0; i < 3; ++i) s->cmdRotate.user().click();
    EXPECT_EQ(f.inserts(), (Strings{"A1 50 40 0 0"}));
    EXPECT_EQ(s->txtXSize.text(), "300.000");
}

TEST(PanelizationStep, FlipMirrorsThePanelLeftToRight) {
    PanelStepFixture f;
    S* s = f.open();
    ASSERT_NE(s, nullptr);
    f.deleteInstance("B1");
    ui::Grid& g = s->fgBoardInfo;
    typeCell(g, rowOf(g, "A1"), S::colRotation, "90");
    s->cmdApply.user().click();
    // Turned 90 with its corner kept: (50, 40) is the anchor; the insertion point (100, 40).
    EXPECT_EQ(f.inserts(), (Strings{"A1 100 40 90 0"}));
    // Only the location changes this time, so 50 is taken as the insertion point and no corner is
    // worked out.
    typeCell(g, rowOf(g, "A1"), S::colXLoc, "50");
    s->cmdApply.user().click();
    ASSERT_EQ(f.inserts(), (Strings{"A1 50 40 90 0"}));
    s->cmdFlip.user().click();
    // On a panel 300 wide, x becomes 300 - 50 = 250 and the rotation 360 - 90 = 270, with 3 as the
    // mirrored flag. The same sums on the second flip give 50 and 90 again and clear the flag.
    EXPECT_EQ(f.inserts(), (Strings{"A1 250 40 270 3"}));
    s->cmdFlip.user().click();
    EXPECT_EQ(f.inserts(), (Strings{"A1 50 40 90 0"}));
}

TEST(PanelizationStep, FinishWithABoardOutsideStopsBeforeTheLogThenFinishes) {
    PanelStepFixture f;
    S* s = f.open();
    ASSERT_NE(s, nullptr);
    ui::Grid& g = s->fgBoardInfo;
    // A1's right edge exactly on the outline (200 + 100 = 300) is inside; one mil more is outside.
    typeCell(g, rowOf(g, "A1"), S::colXLoc, "201");
    s->cmdApply.user().click();
    // Taken after Apply, so any growth in the log could come only from the refused Finish.
    const size_t before = f.logTexts().size();
    f.box.ui().answerMessage(ui::MsgResult::Ok, "Boards shown in red are outside of the panel outline.");
    // The result says that the click was delivered, not that the step finished; the unchanged log
    // and the still loaded form show the refusal.
    EXPECT_TRUE(s->cmdFinish.user().click());
    EXPECT_EQ(f.logTexts().size(), before);
    EXPECT_NE(frmStepPanelization::loadedStep(), nullptr);
    typeCell(g, rowOf(g, "A1"), S::colXLoc, "200");
    s->cmdApply.user().click();
    EXPECT_TRUE(s->cmdFinish.user().click());
    EXPECT_EQ(frmStepPanelization::loadedStep(), nullptr);
    EXPECT_EQ(f.project().intStatePanelization, 3);
    // The refused attempt leaves no trace: one Start and one End entry for Finish, both from the
    // second click.
    EXPECT_EQ(f.logTexts(), (Strings{"Start Panelization Form Load", "", "End Panelization Form Load", "", "",
                                     "Start Panelization Finish", "", "End Panelization Finish", ""}));
}

// A panel size the step shows rounded and the user leaves alone keeps its
// extents, in the outline drawn and in the panel applied; a size typed is the size typed.
TEST(PanelizationStep, APanelSizeShownRoundedAndLeftAloneKeepsItsExtents) {
    // With two decimals 301 mils is 7.6454 mm and shows as 7.65. Reading that text back would give
    // 301.18, so an unchanged text has to keep the stored 301, even when the user types the same
    // 7.65 again. Typing 7.70 does change it, to 7.7 / 0.0254, about 303.15.
    const struct {
        const char* typedX;  // null: left alone
        double x, y;
    } cases[] = {{nullptr, 301, 201}, {"7.65", 301, 201}, {"7.70", 7.7 / 0.0254, 201}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typedX ? c.typedX : "left alone");
        PanelStepFixture f;
        f.units(2, 2);
        f.panel().dblXExtent = 301;
        f.panel().dblYExtent = 201;
        S* s = f.open();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->txtXSize.text(), "7.65");
        EXPECT_EQ(s->txtYSize.text(), "5.11");
        if (c.typedX) s->txtXSize.user().replaceText(c.typedX);
        s->cmdApplyOutline.user().click();
        // The tolerance is far below the 0.18 mil that a round trip through the shown text would
        // add, so such a drift fails here.
        EXPECT_NEAR(f.panel().dblXExtent, c.x, 1e-4);
        EXPECT_NEAR(f.panel().dblYExtent, c.y, 1e-4);
        EXPECT_EQ(s->txtXSize.text(), c.typedX ? c.typedX : "7.65");
    }
}

TEST(PanelizationStep, CancelPutsPanelsNamesAndInsertsBack) {
    PanelStepFixture f;
    // The board's block is the one shown when the step opens.
    vxeditor::VxControl& vx = f.box.viewer();
    const int32_t boardFile = f.project().colBoards()->Item(1)->lngFilePosition;
    vx.setFileShown(boardFile, true);
    // Constructed once the viewer is set up and before the step opens, so that unchanged() can
    // judge the whole round of edits after Cancel.
    const steps_test::WholeProjectFile saved;
    S* s = f.open();
    ASSERT_NE(s, nullptr);
    const Strings before = f.inserts();
    ui::Grid& g = s->fgBoardInfo;
    typeCell(g, rowOf(g, "A1"), S::colXLoc, "120");
    s->cmdApply.user().click();
    f.box.ui().answerInput("P2", "Please enter new panel name.", "Rename Panel");
    s->cmdRenamePanel.user().click();
    EXPECT_EQ(f.project().colPanels()->Item(1)->strName, "P2");
    f.box.ui().onModal(DialogCreateNewPanel::kName, [](ui::Form& d) {
        auto& dlg = static_cast<DialogCreateNewPanel&>(d);
        dlg.txtPanelName.setText("NEW");
        dlg.cmdOk.user().click();
    });
    s->cmdCreateNewPanel.user().click();
    EXPECT_EQ(f.project().colPanels()->Count(), 2);
    // Kept now because Cancel removes the panel's record, and the number is then the only way to
    // ask the viewer whether the geometry went too.
    const int32_t made = f.panel("NEW").intGeometrynumber;
    s->txtXSize.user().replaceText("150");
    s->cmdApplyOutline.user().click();
    EXPECT_EQ(f.panel("NEW").dblXExtent, 150);
    s->cmdDeletePanel.user().click();  // NEW leaves the list; P2 is current again
    EXPECT_EQ(s->cboPanel.text(), "P2");
    f.box.ui().answerMessage(ui::MsgResult::Ok, "Any changes made since entering this process will be lost.");
    s->cmdCancel.user().click();
    EXPECT_TRUE(saved.unchanged());
    EXPECT_EQ(frmStepPanelization::loadedStep(), nullptr);
    ASSERT_EQ(f.project().colPanels()->Count(), 1);
    EXPECT_EQ(f.panel("P1").strName, "P1");
    EXPECT_EQ(f.inserts(), before);
    EXPECT_EQ(f.instance("A1").sglX, 50);
    EXPECT_EQ(f.project().intStatePanelization, 1);
    EXPECT_TRUE(f.logHas("Start Panelization Cancel"));
    EXPECT_TRUE(f.logHas("End Panelization Cancel"));
    std::string name;
    int16_t type = 0, kind = 0;
    EXPECT_NE(vx.getGeometryHeader(static_cast<int16_t>(made), name, type, kind), 0);  // the panel made is gone
    std::string fileName;
    int16_t number = 0, mirrored = 0, reserved = 0, shown = 0, blockType = 0, geometry = 0;
    float x = 0, y = 0, scale = 0, rotation = 0;
    // Zero means the call succeeded and filled in the arguments. The board's block has to be shown
    // again and the panel's hidden, and the panel's block has to carry its old name, not P2.
    ASSERT_EQ(vx.getFile(boardFile, fileName, number, mirrored, reserved, shown, x, y, scale, rotation, blockType,
                         geometry),
              0);
    EXPECT_EQ(shown, 1);
    ASSERT_EQ(vx.getFile(f.panel("P1").lngFilePosition, fileName, number, mirrored, reserved, shown, x, y, scale,
                         rotation, blockType, geometry),
              0);
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(fileName, "P1");
}

TEST(PanelizationStep, RenameRefusesAnotherPanelsNameWhateverItsCase) {
    PanelStepFixture f;
    S* s = f.open();
    ASSERT_NE(s, nullptr);
    f.box.ui().onModal(DialogCreateNewPanel::kName, [](ui::Form& d) {
        auto& dlg = static_cast<DialogCreateNewPanel&>(d);
        dlg.txtPanelName.setText("Second");
        dlg.cmdOk.user().click();
    });
    s->cmdCreateNewPanel.user().click();
    ASSERT_EQ(s->cboPanel.text(), "Second");
    // Differs from the existing P1 only in case, which counts as the same name. The check must
    // leave out the panel being renamed, or the change from Second to SECOND further down would be
    // refused as well.
    f.box.ui().answerInput("p1");
    f.box.ui().answerMessage(ui::MsgResult::Ok,
                             "The requested panel name already exists.  Please enter a different name.");
    s->cmdRenamePanel.user().click();
    EXPECT_EQ(s->cboPanel.text(), "Second");
    // A case-only change of its own name is a rename.
    f.box.ui().answerInput("SECOND");
    s->cmdRenamePanel.user().click();
    EXPECT_EQ(s->cboPanel.text(), "SECOND");
}

TEST(PanelizationStep, APanelTheViewerCannotPlaceLeavesNothingBehind) {
    PanelStepFixture f;
    S* s = f.open();
    ASSERT_NE(s, nullptr);
    // Set after open(), so the step's own loading is unaffected and only the new panel's AddFile
    // fails, with -4. By then the geometry may exist, so the failure has to clear the record, the
    // list entry and the geometry.
    f.box.viewer().failMember(vxeditor::VxMember::AddFile, -4);
    f.box.ui().onModal(DialogCreateNewPanel::kName, [](ui::Form& d) {
        auto& dlg = static_cast<DialogCreateNewPanel&>(d);
        dlg.txtPanelName.setText("NEW");
        dlg.cmdOk.user().click();
    });
    f.box.ui().answerMessage(ui::MsgResult::Ok, "Error creating panel.");
    s->cmdCreateNewPanel.user().click();
    EXPECT_EQ(f.project().colPanels()->Count(), 1);
    EXPECT_EQ(s->cboPanel.listCount(), 1);
    int16_t geometry = 0;
    EXPECT_NE(f.box.viewer().findGeometryByName("NEW", -1, geometry), 0);
}

TEST(PanelizationStep, AddBoardArrayPlacesTheArrayAndKeepsItsNumberAcrossUnloads) {
    PanelStepFixture f;
    S* s = f.open();
    ASSERT_NE(s, nullptr);
    auto* a = f.openArray(true);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->lngBoardInstanceId, 1);
    a->txtXSize.setText("0");
    a->txtYSize.setText("0");
    a->cmdApplyOutline.user().click();
    a->txtRows.setText("2");
    a->txtCols.setText("2");
    a->txtXvalue.setText("10");
    a->txtYvalue.setText("10");
    a->cmdApply.user().click();
    // Spacing 10 on A (100 x 50): steps 110 and 60.
    EXPECT_EQ(f.inserts(), (Strings{"Board_1_1_1 0 0 0 0", "Board_1_1_2 0 60 0 0", "Board_1_2_1 110 0 0 0",
                                    "Board_1_2_2 110 60 0 0"}));
    a->cmdFinish.user().click();
    EXPECT_EQ(ShellForms::loaded(frmStepPanelizationAddBoards::kName), nullptr);
    // The number is read without a form, since the dialog is already unloaded; it has to outlive
    // the instance so that a later array does not start over.
    EXPECT_EQ(frmStepPanelizationAddBoards::boardInstanceId(), 1);
    EXPECT_EQ(s->fgBoardInfo.rows(), 5);
    // The array dialog only hands its four boards over as pending rows. The step's own Apply is
    // needed before Finish, and the panel's array count is checked after that.
    EXPECT_TRUE(s->hasPendingBoardRows());
    s->cmdApply.user().click();
    EXPECT_TRUE(s->cmdFinish.user().click());
    EXPECT_EQ(f.panel("P1").lngArrayCount, 1);
}

}  // namespace
