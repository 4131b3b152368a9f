// Apply, the package grid's editing, picking and zoom, Finish and Cancel.
#include "FovWorld.h"
#include "WholeProjectFile.h"
#include "app/clsPlexora.h"
#include "model/clsBoardThicknessPoints.h"
#include "model/colBoards.h"
#include "model/colBoardInstances.h"
#include "model/colComponents.h"
#include "model/clsComponent.h"
#include "model/clsAlignmentGroup.h"
#include "model/clsAlignmentPoint.h"
#include "model/colAlignmentPoints.h"
#include "model/colAlignmentGroups.h"
#include "model/colBoardThicknessGroups.h"
#include "shell/main/mdiPlexora.h"
#include "ui/Toolbar.h"

namespace fov_test {
namespace {

// Takes the step from Apply to Finish or Cancel and checks what reaches the project. Apply gives
// each package row its pitch group's combination and opens the package grid and Finish; a row then
// set to another group's combination is marked "X" as an exception. Edits stay in the grids until
// Finish writes the rules, the pins and the states. Each test builds its own world, and the
// fixture's C0603, with 650/512 that no group has, makes Apply ask before that exception is lost.
const char* const kLose = "Any changes made since entering this process will be lost.";

// Counts from 1 and returns the project's own dictionary, not a copy: a Set made before the form
// opens changes what it loads, and a read after Finish shows what was written.
std::shared_ptr<compat::Dictionary> group(clsProject& p, int i) {
    return p.colFOVRules()->Item(1).toDictionary()->Item(mdlMain::kFovGroups).toCollection()->Item(i).toDictionary();
}

TEST(FovPackages, LookupsOnTheFixture) {
    FovWorld w;
    Form& f = w.open();
    // A text without an FOV before the slash gives 0, a combination that no group has gives -1,
    // and blanks around the text are ignored.
    EXPECT_EQ(f.getCombinationGroup(""), 0);
    EXPECT_EQ(f.getCombinationGroup("/512"), 0);
    EXPECT_EQ(f.getCombinationGroup("400/1024"), 2);
    EXPECT_EQ(f.getCombinationGroup(" 850/1024 "), 3);
    EXPECT_EQ(f.getCombinationGroup("650/512"), -1);
    // The upper bound belongs to its group: 0.60 is in group 1 and 0.61 in group 2. Above the
    // largest pitch there is no group.
    EXPECT_EQ(f.getPitchGroup(0.6), 1);
    EXPECT_EQ(f.getPitchGroup(0.61), 2);
    EXPECT_EQ(f.getPitchGroup(1.5), 3);
    EXPECT_EQ(f.getPitchGroup(1.6), -1);
    int16_t fov = 0, resolution = 0;
    EXPECT_TRUE(f.getPackageException("C0603", 1.5, fov, resolution));
    EXPECT_EQ(fov, 650);
    EXPECT_EQ(resolution, 512);
    // False still fills the FOV: with that of the pitch's group, 850 for 1.5, or with -1 for a
    // package that does not exist.
    EXPECT_FALSE(f.getPackageException("R0603", 1.5, fov, resolution));
    EXPECT_EQ(fov, 850);
    EXPECT_FALSE(f.getPackageException("NONE", 1.5, fov, resolution));
    EXPECT_EQ(fov, -1);
}

TEST(FovApply, NoToTheQuestionLeavesThePackageGridAsItWas) {
    FovWorld w;
    Form& f = w.open();
    const Strings before = FovWorld::rows(f.fgPackages, 4);
    w.ui().answerMessage(ui::MsgResult::No, kLostExceptionQuestion);
    ASSERT_TRUE(f.cmdApply.user().click());
    EXPECT_EQ(FovWorld::rows(f.fgPackages, 4), before);
    // After No the rows stay, and so does the lock: the package grid and Finish remain disabled.
    EXPECT_FALSE(f.fgPackages.enabled());
    EXPECT_FALSE(f.cmdFinish.enabled());
    EXPECT_EQ(w.ui().messages().size(), 1u);
}

TEST(FovApply, RowsFollowTheirGroupsAndLostExceptionsAskOnce) {
    FovWorld w;
    Form& f = w.open();
    w.ui().answerMessage(ui::MsgResult::Yes, kLostExceptionQuestion);
    ASSERT_TRUE(f.cmdApply.user().click());
    EXPECT_EQ(w.ui().messages().size(), 1u);
    // C0603 loses 650/512 and takes 850/1024, the combination of its pitch 1.50 in group 3.
    EXPECT_EQ(FovWorld::rows(f.fgPackages, 4),
              (Strings{"Package|Pin Count|Pitch|FOV/Resolution|Exception", "QFP32|32|0.50|200/512|",
                       "BGA16|16|1.00|400/1024|", "R0603|2|1.50|850/1024|", "C0603|2|1.50|850/1024|"}));
    EXPECT_TRUE(f.fgPackages.enabled());
    EXPECT_TRUE(f.cmdFinish.enabled());
    EXPECT_EQ(f.fgPackages.colComboList(3), "200/512|400/1024|850/1024");
    // R0603 and C0603 on two board instances make 4 parts, and with two pins each 8 pins.
    EXPECT_EQ(FovWorld::summary()[3], "850/1024|4|8");
}

TEST(FovApply, AnExceptionOfAnotherGroupKeepsItsMarkWithoutAQuestion) {
    FovWorld w;
    // With 650/512 in group 2, C0603's combination belongs to a group again. Nothing is lost, so
    // Apply asks nothing, but the mark stays because its pitch is in group 3.
    group(w.project(), 2)->Set(std::string(mdlMain::kFov), int16_t{650});
    group(w.project(), 2)->Set(std::string(mdlMain::kResolution), int16_t{512});
    Form& f = w.open();
    ASSERT_TRUE(f.cmdApply.user().click());
    EXPECT_TRUE(w.ui().messages().empty());
    const int r = rowOf(f.fgPackages, "C0603");
    EXPECT_EQ(f.fgPackages.text(r, 3), "650/512");
    EXPECT_EQ(f.fgPackages.text(r, 4), "X");
    EXPECT_EQ(f.fgPackages.text(rowOf(f.fgPackages, "BGA16"), 3), "650/512");
}

// The colour of a package's copy in the drawing, "r,g,b" ("none" without one).
std::string copyColour(Form& f, const std::string& package) {
    // Takes the first copy of that name and passes over empty entity slots; without the geometry
    // or the copy the result is "no copy".
    if (const auto* g = vxeditor::instance().document().geometry(f.intFovGeometry))
        for (const auto& e : g->entities)
            if (e && e->name == package) {
                if (!e->colour) return "none";
                return std::to_string(e->colour->red) + "," + std::to_string(e->colour->green) + "," +
                       std::to_string(e->colour->blue);
            }
    return "no copy";
}

// The mark means that a row differs from its own pitch group. A stored exception pin is not enough
// for it once the two combinations agree.
TEST(FovApply, AnExceptionWhoseCombinationIsItsPitchGroupsLosesItsMark) {
    FovWorld w;
    // C0603 (pitch 1.50, group 3) holds 650/512 on its first pin; group 3 takes that combination.
    group(w.project(), 3)->Set(std::string(mdlMain::kFov), int16_t{650});
    group(w.project(), 3)->Set(std::string(mdlMain::kResolution), int16_t{512});
    Form& f = w.open();
    const int r = rowOf(f.fgPackages, "C0603");
    ASSERT_EQ(f.fgPackages.text(r, 4), "");  // the opening already drops a mark its pitch group agrees with
    ASSERT_TRUE(f.cmdApply.user().click());  // the stored exception pin makes it an exception row
    EXPECT_TRUE(w.ui().messages().empty());
    EXPECT_EQ(f.fgPackages.text(r, 3), "650/512");
    EXPECT_EQ(f.fgPackages.text(r, 4), "");
    EXPECT_EQ(f.fgPackages.text(rowOf(f.fgPackages, "R0603"), 3), "650/512");
    // Its pitch group's colour, as the regular R0603 of the same group.
    EXPECT_EQ(copyColour(f, "C0603"), "0,255,255");
    EXPECT_EQ(copyColour(f, "R0603"), "0,255,255");
    EXPECT_TRUE(f.cmdFinish.enabled());
    // Applied again: the stored exception pin still agrees with its group, no mark comes back.
    ASSERT_TRUE(f.cmdApply.user().click());
    EXPECT_EQ(f.fgPackages.text(r, 4), "");
    EXPECT_EQ(f.fgPackages.text(r, 3), "650/512");
}

TEST(FovApply, AStoredExceptionPinsCombinationIsShownAgain) {
    FovWorld w;
    // 650/512 becomes group 2's: C0603 stays an exception of another group than its pitch's.
    group(w.project(), 2)->Set(std::string(mdlMain::kFov), int16_t{650});
    group(w.project(), 2)->Set(std::string(mdlMain::kResolution), int16_t{512});
    Form& f = w.open();
    ASSERT_TRUE(f.cmdApply.user().click());
    const int r = rowOf(f.fgPackages, "C0603");
    ASSERT_EQ(f.fgPackages.text(r, 3), "650/512");
    // Kept to show at the end that the pick and the two later Applies leave the copy in the same
    // colour.
    const std::string colour = copyColour(f, "C0603");
    // The user picks group 1's combination, still another group's; Apply shows the stored pin's again.
    editCell(f.fgPackages, r, 3, "200/512");
    ASSERT_EQ(f.fgPackages.text(r, 3), "200/512");
    EXPECT_EQ(f.fgPackages.text(r, 4), "X");
    f.fgPackages.setRowSelected(r, false);
    f.fgPackages.selChange.raise();
    // The pick was in the grid only. The pin still holds 650/512, so Apply puts that back in the
    // row.
    ASSERT_TRUE(f.cmdApply.user().click());
    EXPECT_TRUE(w.ui().messages().empty());
    EXPECT_EQ(f.fgPackages.text(r, 3), "650/512");
    EXPECT_EQ(f.fgPackages.text(r, 4), "X");
    // A package without a stored exception keeps the combination shown: BGA16 set to group 3's.
    const int b = rowOf(f.fgPackages, "BGA16");
    // BGA16 has no stored exception to go back to, so the pick itself survives Apply, with its
    // mark.
    editCell(f.fgPackages, b, 3, "850/1024");
    ASSERT_EQ(f.fgPackages.text(b, 4), "X");
    ASSERT_TRUE(f.cmdApply.user().click());
    EXPECT_EQ(f.fgPackages.text(b, 3), "850/1024");
    EXPECT_EQ(f.fgPackages.text(b, 4), "X");
    EXPECT_EQ(copyColour(f, "C0603"), colour);
}

TEST(FovApply, ARowWithoutAGroupTurnsYellowUntilItGetsACombination) {
    FovWorld w;
    Form& f = w.open();
    const int r = rowOf(f.fgPackages, "C0603");
    // Apply takes the pitch from the row's text; 2.00 lies above the last bound of 1.50, so no
    // group fits.
    f.fgPackages.setText(r, 2, "2.00");
    w.ui().answerMessage(ui::MsgResult::Yes, kLostExceptionQuestion);
    ASSERT_TRUE(f.cmdApply.user().click());
    EXPECT_EQ(f.fgPackages.cellBackColor(r, 0), Form::kYellow);
    EXPECT_EQ(f.fgPackages.text(r, 3), "");
    // Counts the rows without a combination; Finish stays disabled until it is back at 0.
    EXPECT_EQ(f.intNoFOVCount, 1);
    EXPECT_FALSE(f.cmdFinish.enabled());
    editCell(f.fgPackages, r, 3, "850/1024");
    EXPECT_EQ(f.fgPackages.text(r, 3), "850/1024");
    EXPECT_EQ(f.intNoFOVCount, 0);
    EXPECT_NE(f.fgPackages.cellBackColor(r, 0), Form::kYellow);
    EXPECT_TRUE(f.cmdFinish.enabled());
}

TEST(FovPackages, AnFovBelowThePitchIsRefused) {
    FovWorld w;
    Form& f = w.open();
    w.ui().answerMessage(ui::MsgResult::Yes, kLostExceptionQuestion);
    ASSERT_TRUE(f.cmdApply.user().click());
    const int r = rowOf(f.fgPackages, "BGA16");
    // Changed after Apply, so the row keeps 400/1024 and the pick of 200 is measured against a
    // pitch of 300.
    f.fgPackages.setText(r, 2, "300.00");
    w.ui().answerMessage(ui::MsgResult::Ok,
                         "FOV must be larger than the pitch.\r\n\r\nYou selected 200 for an FOV, which is not\r\n"
                         "larger than the current pitch of 300 (Mils).");
    editCell(f.fgPackages, r, 3, "200/512");
    EXPECT_EQ(f.fgPackages.text(r, 3), "400/1024");
    EXPECT_TRUE(w.ui().pendingAnswers().empty());
}

TEST(FovPackages, PicksSelectTheRowAndTheRightButtonZoomsToIt) {
    FovWorld w;
    Form& f = w.open();
    f.handleSelectedItem("Insert", "BGA16");
    EXPECT_TRUE(f.fgPackages.selectedRows().empty());  // the grid is disabled
    w.ui().answerMessage(ui::MsgResult::Yes, kLostExceptionQuestion);
    ASSERT_TRUE(f.cmdApply.user().click());
    f.handleSelectedItem("Insert", "BGA16");
    EXPECT_EQ(f.fgPackages.selectedRows(), (std::vector<int>{rowOf(f.fgPackages, "BGA16")}));
    // Names are compared whole: "BGA1" does not find BGA16, and a pick without a row clears the
    // selection.
    f.handleSelectedItem("Insert", "BGA1");
    EXPECT_TRUE(f.fgPackages.selectedRows().empty());
    // The right button in the drawing zooms to the package of the selected row, so one has to be
    // selected first.
    f.fgPackages.setRowSelected(rowOf(f.fgPackages, "R0603"), true);
    vxeditor::VxControl& vx = vxeditor::instance();
    vx.setLogging(true);
    // Emptied just before the popup, so that the one zoom counted below comes from it.
    vx.clearCallLog();
    w.ui().answerPopup("ID_Zoom");
    f.handleRightMouseUp(2, 0, 10, 10);
    EXPECT_EQ(f.strZoomComp, "R0603");
    EXPECT_TRUE(f.blnZoom);
    Strings zooms;
    for (const auto& c : vx.callLog())
        if (c.member == vxeditor::VxMember::ZoomToInserts) zooms.push_back(c.arguments);
    ASSERT_EQ(zooms.size(), 1u);
    EXPECT_NE(zooms[0].find("R0603"), std::string::npos);
    EXPECT_NE(zooms[0].find("5"), std::string::npos);
    EXPECT_TRUE(w.ui().pendingAnswers().empty());
    // A right press on a package row shows the same popup.
    w.ui().answerPopup("ID_Zoom");
    f.fgPackages.setRowCol(rowOf(f.fgPackages, "R0603"), 0);
    f.fgPackages.user().press(rowOf(f.fgPackages, "R0603"), 0, 2);
    EXPECT_TRUE(w.ui().pendingAnswers().empty());
    f.handleSelectedItem("Insert", "");
    // Nothing at x = 0.
    f.strZoomComp.clear();
    f.handleRightMouseUp(2, 0, 0, 10);
    EXPECT_EQ(f.strZoomComp, "");
}

TEST(FovFinish, WritesTheRuleSetThePinsAndTheStates) {
    FovWorld w;
    Form& f = w.open();
    w.ui().answerMessage(ui::MsgResult::Yes, kLostExceptionQuestion);
    ASSERT_TRUE(f.cmdApply.user().click());
    // BGA16 becomes an exception on group 3.
    editCell(f.fgPackages, rowOf(f.fgPackages, "BGA16"), 3, "850/1024");
    EXPECT_EQ(f.fgPackages.text(rowOf(f.fgPackages, "BGA16"), 4), "X");
    editCell(f.fgPitchSettings, 1, 1, "0.70");
    // The bound edit needs an Apply of its own before Finish.
    ASSERT_TRUE(f.cmdApply.user().click());
    // Read while the form is open; the closed step must have removed this file from the drawing.
    const int32_t fovFile = f.lngFovFile;
    // Cleared so that the check after Finish shows that Finish itself sets it.
    g_clsPlexora->blnSave = false;
    ASSERT_TRUE(f.cmdFinish.user().click());
    EXPECT_FALSE(FovWorld::isOpen());
    EXPECT_EQ(w.project().intStateOptSetFOV, 3);
    EXPECT_TRUE(g_clsPlexora->blnSave);
    EXPECT_EQ(vxeditor::instance().document().file(fovFile), nullptr);
    EXPECT_EQ(FovWorld::fovEditors(), 1);
    EXPECT_DOUBLE_EQ(group(w.project(), 1)->Item(mdlMain::kTo).toDouble(), 0.7);
    // The From follows the edited To by one step: 0.70 + 0.01 = 0.71.
    EXPECT_DOUBLE_EQ(group(w.project(), 2)->Item(mdlMain::kFrom).toDouble(), 0.71);
    EXPECT_DOUBLE_EQ(group(w.project(), 3)->Item(mdlMain::kTo).toDouble(), 1.5);
    EXPECT_EQ(w.pins("BGA16"), Strings(16, "850/1024 X"));
    // The exception given up at Apply is gone from the pins too: group 3's combination and no "X".
    EXPECT_EQ(w.pins("C0603"), (Strings{"850/1024", "850/1024"}));
    EXPECT_EQ(w.pins("QFP32"), Strings(32, "200/512"));
    const Strings log = steps_test::StepsWorld::logTexts(Form::kLogName);
    const auto start = std::find(log.begin(), log.end(), "Start FOV Finish");
    ASSERT_NE(start, log.end());
    // Searched from the start line on, so the end line has to come after it.
    EXPECT_NE(std::find(start, log.end(), "End FOV Finish"), log.end());
    EXPECT_EQ(mdiPlexora::instance().splitter.pane(0).form()->name(), frmPanelOptControl::kName);
}

// Pitch bounds shown rounded and left alone keep their stored values; one
// edited takes the value typed.
TEST(FovFinish, BoundsShownRoundedAndLeftAloneKeepTheirValues) {
    // Stored as 0.6042, the bound shows as 0.60. Typing 0.60 again matches the text shown and
    // keeps 0.6042; typing 0.65 stores 0.65 and moves the next From to 0.66.
    const struct {
        const char* typedTo;  // group 1's upper bound; null: left alone
        double to, from;      // group 1's upper bound and group 2's lower one after the Finish
    } cases[] = {{nullptr, 0.6042, 0.6142}, {"0.60", 0.6042, 0.6142}, {"0.65", 0.65, 0.66}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typedTo ? c.typedTo : "left alone");
        FovWorld w;
        group(w.project(), 1)->Set(std::string(mdlMain::kTo), compat::Variant(0.6042));
        group(w.project(), 2)->Set(std::string(mdlMain::kFrom), compat::Variant(0.6142));
        Form& f = w.open();
        EXPECT_EQ(f.fgPitchSettings.text(1, 1), "0.60");
        EXPECT_EQ(f.fgPitchSettings.text(2, 0), "0.61");
        w.ui().answerMessage(ui::MsgResult::Yes, kLostExceptionQuestion);
        ASSERT_TRUE(f.cmdApply.user().click());
        if (c.typedTo) {
            editCell(f.fgPitchSettings, 1, 1, c.typedTo);
            ASSERT_TRUE(f.cmdApply.user().click());
        }
        ASSERT_TRUE(f.cmdFinish.user().click());
        // The tolerance is far below the rounding of 0.0042, so a bound stored as shown would fail
        // here.
        EXPECT_NEAR(group(w.project(), 1)->Item(mdlMain::kTo).toDouble(), c.to, 1e-12);
        EXPECT_NEAR(group(w.project(), 2)->Item(mdlMain::kFrom).toDouble(), c.from, 1e-12);
    }
}

// Finish after Apply, with Yes to C0603's lost exception and BGA16 put on `bga`.
void finishWith(FovWorld& w, Form& f, bool editBound, const std::string& bga) {
    // The order is fixed: the package grid takes an edit only after the first Apply, and an edited
    // bound needs a second one before Finish.
    w.ui().answerMessage(ui::MsgResult::Yes, kLostExceptionQuestion);
    ASSERT_TRUE(f.cmdApply.user().click());
    if (!bga.empty()) editCell(f.fgPackages, rowOf(f.fgPackages, "BGA16"), 3, bga);
    if (editBound) {
        editCell(f.fgPitchSettings, 1, 1, "0.70");
        ASSERT_TRUE(f.cmdApply.user().click());
    }
    ASSERT_TRUE(f.cmdFinish.user().click());
}

TEST(FovFinish, ThicknessStatesFollowABoundEditOnlyForBoardsOfThePanel) {
    for (bool edit : {false, true}) {
        FovWorld w;
        // 200 is group 1's FOV and stays in use by QFP32, so the thickness state can change only
        // through the bound edit.
        w.board().clsBoardThicknessPoints()->intFOV = 200;
        // This board has a thickness group but no place on the panel, so it must keep its 3 in
        // both runs.
        auto off = w.project().colBoards()->Add(9, 0, "OFF", 1, 0, 10, 10, "9");
        off->clsBoardThicknessPoints()->colBoardThicknessGroups()->Add("U1", "A1", 1, 0, 1, "Group1");
        off->intStateBoardThickness = 3;
        Form& f = w.open();
        finishWith(w, f, edit, "");
        EXPECT_EQ(w.board().intStateBoardThickness, edit ? 4 : 3) << edit;
        EXPECT_EQ(w.board().clsBoardThicknessPoints()->intFOV, 200);
        EXPECT_EQ(off->intStateBoardThickness, 3) << edit;
    }
}

TEST(FovFinish, AlignmentGroupsTakeTheirFirstPinsFov) {
    struct Case {
        std::string bga;
        int groupFov, state;
    };
    // Group 1 takes BGA16's FOV. A drop from 400 to 200 also changes the state to 4; a rise to 850
    // or no change leaves it at 3.
    for (const Case& c : {Case{"200/512", 200, 4}, Case{"850/1024", 850, 3}, Case{"", 400, 3}}) {
        FovWorld w;
        Form& f = w.open();
        finishWith(w, f, false, c.bga);
        EXPECT_EQ(w.board().colAlignmentGroups()->Item(1)->dblFOV, c.groupFov) << c.bga;
        EXPECT_EQ(w.board().intStateSelectAlignmentPoints, c.state) << c.bga;
    }
}

TEST(FovFinish, TheDependencyCheckSkipsAPointWhoseComponentIsGone) {
    FovWorld w;
    auto& group = *w.board().colAlignmentGroups()->Item(1);
    // No component has this name, so the point leads to no pin. The same 200/512 that gives 200
    // and state 4 in the test above changes nothing here.
    group.colAlignmentPoints()->Item(1)->strComponent = "GONE";
    const double fov = group.dblFOV;
    Form& f = w.open();
    finishWith(w, f, false, "200/512");
    EXPECT_EQ(w.project().intStateOptSetFOV, 3);
    EXPECT_EQ(group.dblFOV, fov);
    EXPECT_EQ(w.board().intStateSelectAlignmentPoints, 3);
}

TEST(FovFinish, AFailingRowWritesNothingAndKeepsTheStepOpen) {
    struct Case {
        int col;
        std::string text, mark;
    };
    // A package the project lacks (renamed since the opening); an exception whose parts are no 16-bit numbers.
    for (const Case& c : {Case{0, "RENAMED", ""}, Case{3, "70000/512", "X"}, Case{3, "850/x", "X"}}) {
        FovWorld w;
        Form& f = w.open();
        w.ui().answerMessage(ui::MsgResult::Yes, kLostExceptionQuestion);
        ASSERT_TRUE(f.cmdApply.user().click());
        // Gives Finish a new bound to write, so the check on the rules can tell whether a failing
        // row stops that as well.
        editCell(f.fgPitchSettings, 1, 1, "0.70");
        ASSERT_TRUE(f.cmdApply.user().click());
        const Strings pinsBefore = w.pins("C0603");
        const std::string toBefore = group(w.project(), 1)->Item(mdlMain::kTo).toString();
        const int r = rowOf(f.fgPackages, "R0603");
        f.fgPackages.setText(r, c.col, c.text);
        // The bad combinations are marked as exceptions, so Finish has to read the two numbers
        // from the row's text.
        if (!c.mark.empty()) f.fgPackages.setText(r, 4, c.mark);
        w.ui().answerMessage(ui::MsgResult::Ok);
        // Called directly, not through the button, to see the result it returns.
        EXPECT_FALSE(f.finishProcess()) << c.text;
        EXPECT_TRUE(FovWorld::isOpen());
        // C0603's row has given up its exception, so its pins would differ here had they been
        // written.
        EXPECT_EQ(w.pins("C0603"), pinsBefore);
        EXPECT_EQ(group(w.project(), 1)->Item(mdlMain::kTo).toString(), toBefore) << c.text;
        EXPECT_NE(f.lngFovFile, 0);
        EXPECT_EQ(w.project().intStateOptSetFOV, 1);
        ASSERT_FALSE(w.ui().messages().empty());
        EXPECT_NE(w.ui().messages().back().text.find("Error occured in frmPanelOptSetFOV:savePackageInfo "),
                  std::string::npos);
    }
}

TEST(FovFinish, CancelAsksAndKeepsPinsAndStates) {
    FovWorld w;
    steps_test::addSecondBoardType(w.project());
    // Taken after the second board type is added and before the form opens, so it holds the state
    // that Cancel must leave.
    const steps_test::WholeProjectFile saved;
    Form& f = w.open();
    const Strings pins = w.pins("C0603");
    // The first answer refuses the question and the step stays open; only Ok closes it.
    w.ui().answerMessage(ui::MsgResult::Cancel, kLose);
    ASSERT_TRUE(f.cmdCancel.user().click());
    EXPECT_TRUE(FovWorld::isOpen());
    w.ui().answerMessage(ui::MsgResult::Ok, kLose);
    ASSERT_TRUE(f.cmdCancel.user().click());
    EXPECT_FALSE(FovWorld::isOpen());
    EXPECT_TRUE(saved.unchanged({steps_test::shownFormAllowance()}));
    EXPECT_EQ(w.pins("C0603"), pins);
    EXPECT_EQ(w.project().intStateOptSetFOV, 1);
    const Strings log = steps_test::StepsWorld::logTexts(Form::kLogName);
    EXPECT_NE(std::find(log.begin(), log.end(), "End FOV Cancel"), log.end());
}

TEST(FovFinish, TheDependencyCheckSkipsABoardWithoutPackagedComponents) {
    FovWorld w;
    // Has neither components nor packages; Finish must pass over it and still reach its end state.
    w.project().colBoards()->Add(9, 0, "EMPTY", 1, 0, 10, 10, "9");
    Form& f = w.open();
    w.ui().answerMessage(ui::MsgResult::Yes, kLostExceptionQuestion);
    ASSERT_TRUE(f.cmdApply.user().click());
    ASSERT_TRUE(f.cmdFinish.user().click());
    EXPECT_EQ(w.project().intStateOptSetFOV, 3);
    // The fixture's board: its thickness FOV 650 is no longer used by its packages.
    EXPECT_EQ(w.board().clsBoardThicknessPoints()->intFOV, 200);
}

}  // namespace
}  // namespace fov_test

namespace fov_test {
namespace {

TEST(FovPackages, APackageWithoutPinsAndAPitchAboveAThousandMilsTakeTheirGroups) {
    FovWorld w;
    w.addPlacedPackage("NOPINS", 0, 0);
    w.addPlacedPackage("WIDE", 2, 1200);
    Form& f = w.open();
    // The largest pitch ends the last group; no pins give pitch 0, in group 1.
    EXPECT_EQ(f.fgPitchSettings.text(3, 1), "1200.00");
    // Group 1 starts at 0.00, so a package without pins has a group and does not count as a row
    // without a combination.
    EXPECT_EQ(FovWorld::rows(f.fgPackages, 4)[1], "NOPINS|0|0.00|200/512|");
    const int wide = rowOf(f.fgPackages, "WIDE");
    EXPECT_EQ(f.fgPackages.text(wide, 2), "1200.00");
    w.ui().answerMessage(ui::MsgResult::Yes, kLostExceptionQuestion);
    ASSERT_TRUE(f.cmdApply.user().click());
    EXPECT_EQ(f.fgPackages.text(rowOf(f.fgPackages, "NOPINS"), 3), "200/512");
    EXPECT_EQ(f.fgPackages.text(wide, 3), "850/1024");
    EXPECT_EQ(f.intNoFOVCount, 0);
    ASSERT_TRUE(f.cmdFinish.user().click());
    EXPECT_EQ(w.project().intStateOptSetFOV, 3);
    // There is no pin to write to, and Finish still succeeds.
    EXPECT_TRUE(w.pins("NOPINS").empty());
    EXPECT_EQ(w.pins("WIDE"), (Strings{"850/1024", "850/1024"}));
}

// 1,000 packages on a panel of 50 instances: the counts of columns 5 and 7 and
// the summary pass 32,767 (a package of 700 pins).
TEST(FovPackages, AThousandPackagesOnFiftyInstancesCountBeyondSixteenBits) {
    FovWorld w;
    // With the fixture's four packages this makes 1,000, so the grid has 1,001 rows with its
    // heading. Pitch 1 puts the new ones in group 2.
    for (int k = 0; k < 996; ++k) w.addPlacedPackage("P" + std::to_string(k), k == 0 ? 700 : 1, 1);
    // The fixture's panel already has two instances; 3 to 50 bring it to fifty.
    for (int i = 3; i <= 50; ++i)
        w.panel().colBoardInstances()->Add("B-" + std::to_string(i), i, w.board().intGeometrynumber, 0, 0, 0, 0,
                                           "B-" + std::to_string(i));
    Form& f = w.open();
    EXPECT_EQ(f.fgPackages.rows(), 1001);
    const int big = rowOf(f.fgPackages, "P0");
    EXPECT_EQ(f.fgPackages.text(big, 5), "50");
    // 700 pins on 50 instances are 35,000, more than the 32,767 a signed 16-bit count can hold.
    EXPECT_EQ(f.fgPackages.text(big, 7), "35000");
    EXPECT_EQ(f.fgPackages.text(rowOf(f.fgPackages, "QFP32"), 7), "1600");
    w.ui().answerMessage(ui::MsgResult::Yes, kLostExceptionQuestion);
    ASSERT_TRUE(f.cmdApply.user().click());
    // Group 2 (400/1024): the 996 new packages and BGA16, 50 times each.
    EXPECT_EQ(FovWorld::summary()[2], "400/1024|49850|85550");
}

}  // namespace
}  // namespace fov_test

namespace fov_test {
namespace {

// The step log from a load to its end, line by line: the load starts it afresh,
// each focus appends the end of the load, Finish and Cancel their pairs.
TEST(FovLog, LinesInOrderForFinishAndCancel) {
    FovWorld w;
    Form& f = w.open();
    f.cmdCancel.setFocus();
    // The focus goes elsewhere in between, so that the next call is a new focus and adds a second
    // end line of the load.
    w.box.parkFocus();
    f.cmdCancel.setFocus();
    w.ui().answerMessage(ui::MsgResult::Yes, kLostExceptionQuestion);
    ASSERT_TRUE(f.cmdApply.user().click());
    ASSERT_TRUE(f.cmdFinish.user().click());
    ASSERT_FALSE(FovWorld::isOpen());
    EXPECT_EQ(steps_test::StepsWorld::logTexts(Form::kLogName),
              (Strings{"Start FOV Form Load", "", "End FOV Form Load", "", "", "End FOV Form Load", "", "",
                       "Start FOV Finish", "", "End FOV Finish", ""}));

    // The new load empties the log: none of the Finish lines is left before the Cancel pair.
    Form& again = w.open();
    w.ui().answerMessage(ui::MsgResult::Ok, kLose);
    ASSERT_TRUE(again.cmdCancel.user().click());
    EXPECT_EQ(steps_test::StepsWorld::logTexts(Form::kLogName),
              (Strings{"Start FOV Form Load", "", "End FOV Form Load", "", "", "Start FOV Cancel", "",
                       "End FOV Cancel", ""}));
}

}  // namespace
}  // namespace fov_test
