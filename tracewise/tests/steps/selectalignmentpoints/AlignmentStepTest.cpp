// The step opened from the control panel on stored board groups: the rows,
// boxes and summary it loads, the Finish rule, Finish, Close and Cancel.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <tuple>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "AlignmentWorld.h"
#include "shell/main/mdiPlexora.h"
#include "ui/Toolbar.h"
#include "model/clsComponent.h"
#include "model/clsSubtypePin.h"
#include "model/colComponents.h"
#include "model/colPackages.h"
#include "model/colPins.h"
#include "model/clsPackage.h"
#include "model/colSubtypePins.h"
#include "app/clsPlexora.h"
#include "model/clsAlignmentGroup.h"
#include "model/clsAlignmentPoint.h"
#include "model/clsBoard.h"
#include "model/clsPanel.h"
#include "model/clsProject.h"
#include "model/colAlignmentGroups.h"
#include "model/colAlignmentPoints.h"
#include "model/colFiducials.h"
#include "app/ShellForms.h"
#include "shell/main/frmPlexoraControlPanel.h"
#include "shell/main/frmProjSummary.h"
#include "steps/selectalignmentpoints/frmStepSelectAlignmentPoints.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/VxDocument.h"
#include "vxeditor/vxeditorInstance.h"

namespace alignment {
namespace {

TEST(AlignmentStep, OneStoredGroupLoadsButFinishWaitsForThree) {
    AlignmentWorld w;
    w.board().intStateSelectAlignmentPoints = 1;
    Form& f = w.open();
    EXPECT_EQ(f.fgAlignmentGroup1.rows(), 2);
    EXPECT_EQ(f.fgAlignmentGroup1.text(1, 0), "U1");
    EXPECT_EQ(f.fgAlignmentGroup1.text(1, 1), "1");  // by pin number
    EXPECT_EQ(f.lblFovGroup1.caption(), "FOV:400");
    // The first entry is the header, so group n stands at index n. A group without rows shows 0
    // pins and an empty FOV.
    EXPECT_EQ(AlignmentWorld::summary(), (Strings{"Group|Pins|FOV", "1|1|400", "2|0|", "3|0|"}));
    EXPECT_FALSE(f.cmdFinish.enabled());
    // The action is called directly as well, because the rule must hold even when Finish is not
    // reached through its disabled button.
    EXPECT_FALSE(f.actionFinishStep());
    EXPECT_TRUE(AlignmentWorld::isOpen());
    ASSERT_NE(f.boxOf(1), nullptr);
    // The box keeps half the field of view: 400 in the caption is 200 here, the distance from the
    // centre to each side.
    EXPECT_EQ(f.boxOf(1)->FOV, 200);
    EXPECT_TRUE(f.optPins.value());
    EXPECT_FALSE(f.optPins.enabled());  // board level

    // No to the switch question: nothing changes, and the restoring click is swallowed.
    const std::string question =
        "All prior alignment point data will be lost from all board(s).\nThis action cannot be undone by "
        "cancelling.\n\nAre you sure you want to continue?";
    w.ui().answerMessage(ui::MsgResult::No, question, "K7R Tracewise");
    EXPECT_TRUE(f.optAlignPanel.user().click());
    // The click has already moved the option to panel level when the question appears, so the form
    // has to set it back. Only one answer was queued, for one question.
    EXPECT_TRUE(f.optAlignBoard.value());
    EXPECT_FALSE(f.optAlignPanel.value());
    EXPECT_EQ(f.fgAlignmentGroup1.rows(), 2);
    EXPECT_NE(f.boxOf(1), nullptr);
    EXPECT_TRUE(f.cmdCancel.enabled());
    // Yes: the grids and boxes go, Cancel is disabled, every group FOV is 400.
    w.ui().answerMessage(ui::MsgResult::Yes, question, "K7R Tracewise");
    EXPECT_TRUE(f.optAlignPanel.user().click());
    EXPECT_TRUE(f.optAlignPanel.value());
    EXPECT_EQ(f.fgAlignmentGroup1.rows(), 1);
    EXPECT_EQ(f.boxOf(1), nullptr);
    // The question warns that cancelling cannot bring the data back, and the form keeps to that by
    // taking Cancel away.
    EXPECT_FALSE(f.cmdCancel.enabled());
    // Empty groups still show 400 at panel level, whereas a board group emptied by deletion shows
    // no number.
    for (ui::Label* l : {&f.lblFovGroup1, &f.lblFovGroup2, &f.lblFovGroup3}) EXPECT_EQ(l->caption(), "FOV:400");
    EXPECT_TRUE(f.optPins.enabled());  // panel level, empty grids
}

TEST(AlignmentStep, FinishStoresTheExactCentresAndFinishesTheStep) {
    AlignmentWorld w;
    // The offsets are far finer than the two decimals the grid shows, down to 1e-7. A store that
    // read the displayed text would lose them, and the exact comparisons below would catch it.
    w.addGroup("C3", 11, 20.5 + 0.123456, 18.5 - 0.000789);
    w.addGroup("D4", 16, 21.5, 17.5 + 1e-7);
    w.board().intStateSelectAlignmentPoints = 1;
    w.board().intStateSelectSurfaceMapPoints = 0;
    Form& f = w.open();
    ASSERT_TRUE(f.cmdFinish.enabled());
    // The drawing may hold rectangles that are not group boxes, so the count is taken while the
    // form is open and compared after Finish. Exactly three, one per group, have to go.
    const int boxes = AlignmentWorld::rectangles(2);
    EXPECT_GE(boxes, 3);
    EXPECT_TRUE(f.cmdFinish.user().click());
    EXPECT_FALSE(AlignmentWorld::isOpen());
    const auto& groups = *w.board().colAlignmentGroups();
    ASSERT_EQ(groups.Count(), 3);
    // The string keys of stored groups start at 0, while the integer index of Item starts at 1.
    // Key "1" is therefore the second group, the one with C3.
    for (const char* key : {"0", "1", "2"}) EXPECT_TRUE(groups.Exists(key)) << key;
    const auto& second = *groups.Item("1")->colAlignmentPoints()->Item(1);
    EXPECT_EQ(second.dblXLoc, 20.5 + 0.123456);
    EXPECT_EQ(second.dblYLoc, 18.5 - 0.000789);
    EXPECT_EQ(second.strPin, "C3");
    EXPECT_EQ(second.lngPinNumber, 11);
    EXPECT_EQ(groups.Item("2")->colAlignmentPoints()->Item(1)->dblYLoc, 17.5 + 1e-7);
    EXPECT_EQ(groups.Item("0")->dblFOV, 400);
    // Finish takes this step's state from 1 to 3 and raises the surface map step from 0 to 1.
    // Closing with empty groups gives 2 instead, as the next test shows.
    EXPECT_EQ(w.board().intStateSelectAlignmentPoints, 3);
    EXPECT_EQ(w.board().intStateSelectSurfaceMapPoints, 1);
    EXPECT_EQ(AlignmentWorld::rectangles(2), boxes - 3);
    const Strings log = steps_test::StepsWorld::logTexts(Form::kLogName);
    EXPECT_NE(std::find(log.begin(), log.end(), "Start Alignment Points Finish"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "End Alignment Points Finish"), log.end());
}

TEST(AlignmentStep, DeletingEveryRowThenCloseStoresTheEmptyState) {
    AlignmentWorld w;
    w.board().intStateSelectAlignmentPoints = 1;
    Form& f = w.open();
    EXPECT_TRUE(f.fgAlignmentGroup1.user().click(1, 0));
    EXPECT_TRUE(f.cmdDeleteRows.user().click());
    EXPECT_EQ(f.fgAlignmentGroup1.rows(), 1);
    // At board level the FOV comes from the group's rows, so with the last row gone the caption
    // has no number.
    EXPECT_EQ(f.lblFovGroup1.caption(), "FOV:");
    EXPECT_EQ(f.boxOf(1), nullptr);
    EXPECT_EQ(AlignmentWorld::summary()[1], "1|0|");
    EXPECT_TRUE(f.cmdClose.user().click());
    EXPECT_EQ(w.board().colAlignmentGroups()->Count(), 0);
    // Close stores the empty groups as well, and state 2 rather than 3 tells that the step was
    // left without being finished.
    EXPECT_EQ(w.board().intStateSelectAlignmentPoints, 2);
}

TEST(AlignmentStep, CancelPutsTheEntryGroupsBack) {
    AlignmentWorld w;
    w.board().intStateSelectAlignmentPoints = 1;
    Form& f = w.open();
    EXPECT_TRUE(f.fgAlignmentGroup1.user().click(1, 0));
    // Key 46 is Delete. It removes the row clicked just before, so there is a real change for
    // Cancel to take back.
    EXPECT_TRUE(f.fgAlignmentGroup1.user().key(46));
    w.ui().answerMessage(ui::MsgResult::Ok, "Any changes made since entering this process will be lost.");
    EXPECT_TRUE(f.cmdCancel.user().click());
    EXPECT_FALSE(AlignmentWorld::isOpen());
    // The stored group is there again with its point, and the state is still the 1 set before the
    // form opened.
    ASSERT_EQ(w.board().colAlignmentGroups()->Count(), 1);
    EXPECT_EQ(w.board().colAlignmentGroups()->Item(1)->colAlignmentPoints()->Item(1)->strPin, "A1");
    EXPECT_EQ(w.board().intStateSelectAlignmentPoints, 1);
}

// The step colours every component and fiducial and each group's pins; the
// view the next step or menu shows keeps none of it, whichever way out.
TEST(AlignmentStep, EveryWayOutTakesTheStepsColoursAndPicksWithIt) {
    // Counts coloured inserts over all geometries of the document, not just the board's. Geometry
    // and entity slots can be null, so both are tested before use.
    const auto coloured = [] {
        int n = 0;
        for (const auto& g : vxeditor::instance().document().geometries)
            if (g)
                for (const auto& e : g->entities)
                    if (e && e->isInsert() && e->colour) ++n;
        return n;
    };
    // This is a reference to the live display data, so the check after the form has closed sees
    // the colours as they are then.
    const auto& pins = vxeditor::instance().document().display.pinColours;
    // "Close without picks" covers the colours that opening alone applies; the other three ways
    // also leave picks, a hover frame and a pin colour behind to be removed. A new world per round
    // keeps the rounds apart.
    for (const std::string way : {"Finish", "Close", "Close without picks", "Cancel"}) {
        SCOPED_TRACE(way);
        AlignmentWorld w;
        w.clearGroups();
        w.drawU1();
        w.board().intStateSelectAlignmentPoints = 1;
        Form& f = w.open();
        // Proves that the step did colour something. Without it the zero expected at the end would
        // also hold for a step that colours nothing.
        EXPECT_GT(coloured(), 0);
        if (way != "Close without picks") {
            AlignmentWorld::clickAt(20.5, 19.5);  // C3
            EXPECT_TRUE(f.optAlignmentGroup2.user().click());
            AlignmentWorld::clickAt(21.5, 18.5);  // D4
            EXPECT_TRUE(f.optAlignmentGroup3.user().click());
            AlignmentWorld::clickAt(18.5, 21.5);  // A1
            AlignmentWorld::moveTo(18.5, 21.5);    // the pin under the cursor is framed
            EXPECT_FALSE(vxeditor::instance().document().display.hover.empty());
            // the pin colour a group gives its pads
            ASSERT_EQ(vxeditor::instance().setPinColour("U1", "C3", 0, 255, 0), 0);
        }
        if (way == "Finish") {
            EXPECT_TRUE(f.cmdFinish.user().click());
        } else if (way == "Cancel") {
            // Cancel asks for confirmation, so an answer must be waiting. Finish needs none here,
            // since the three groups have the same FOV and no question comes up.
            w.ui().answerMessage(ui::MsgResult::Ok);
            EXPECT_TRUE(f.cmdCancel.user().click());
        } else {
            EXPECT_TRUE(f.cmdClose.user().click());
        }
        // The display checks below describe the view after the step, so they mean something only
        // once the form has really closed.
        ASSERT_FALSE(AlignmentWorld::isOpen());
        EXPECT_EQ(coloured(), 0);
        EXPECT_TRUE(pins.empty());
        // nor the pick frame of the last pin picked
        EXPECT_TRUE(vxeditor::instance().document().display.hover.empty());
        EXPECT_TRUE(vxeditor::instance().document().display.selection.empty());
        EXPECT_TRUE(vxeditor::instance().document().display.pickList.empty());
    }
}

TEST(AlignmentStep, PadsPickedInTheViewFillTheGroupsAndFinishStoresTheirCentres) {
    AlignmentWorld w;
    w.clearGroups();
    w.drawU1();
    w.board().intStateSelectAlignmentPoints = 1;
    Form& f = w.open();
    ASSERT_EQ(f.fgAlignmentGroup1.rows(), 1);
    AlignmentWorld::clickAt(20.5, 19.5);  // C3
    ASSERT_EQ(f.fgAlignmentGroup1.rows(), 2) << ShellSandbox::look();
    EXPECT_EQ(f.fgAlignmentGroup1.text(1, 0), "U1");
    // The cell shows the pin number and not the name. U1 has four pins per row, so C3 is 2 * 4 + 3
    // = 11, and D4 is 16.
    EXPECT_EQ(f.fgAlignmentGroup1.text(1, 1), "11");
    EXPECT_EQ(f.fgAlignmentGroup1.text(1, 2), "20.50");
    EXPECT_EQ(f.fgAlignmentGroup1.text(1, 3), "19.50");
    EXPECT_EQ(f.fgAlignmentGroup1.text(1, 9), "400");
    EXPECT_EQ(f.lblFovGroup1.caption(), "FOV:400");
    ASSERT_NE(f.boxOf(1), nullptr);
    // With a single pad in the group the box is centred on that pad. Its FOV member is 200, half
    // of the 400 in the grid.
    EXPECT_EQ(f.boxOf(1)->CntrX, 20.5);
    EXPECT_EQ(f.boxOf(1)->FOV, 200);
    EXPECT_EQ(mdiPlexora::instance().toolBar.tools().item("ID_ViewSurfaceTop").state(), 1);

    // The same pad again is refused and names its group.
    w.ui().answerMessage(ui::MsgResult::Ok, "The selected pin already exists in Group 1",
                         "Pin C3 on component U1 already assigned.");
    AlignmentWorld::clickAt(20.5, 19.5);
    EXPECT_EQ(f.fgAlignmentGroup1.rows(), 2);

    // Picks go to the group whose option is selected, so the group has to be chosen before the pad
    // is clicked.
    EXPECT_TRUE(f.optAlignmentGroup2.user().click());
    AlignmentWorld::clickAt(21.5, 18.5);  // D4
    EXPECT_TRUE(f.optAlignmentGroup3.user().click());
    AlignmentWorld::clickAt(18.5, 21.5);  // A1
    EXPECT_EQ(AlignmentWorld::summary(), (Strings{"Group|Pins|FOV", "1|1|400", "2|1|400", "3|1|400"}));
    ASSERT_TRUE(f.cmdFinish.enabled());
    EXPECT_TRUE(f.cmdFinish.user().click());
    const auto& groups = *w.board().colAlignmentGroups();
    ASSERT_EQ(groups.Count(), 3);
    // Key "2" is the third group. It holds A1 because the groups are stored in group order,
    // whatever the pad's place on the component.
    const auto& p = *groups.Item("2")->colAlignmentPoints()->Item(1);
    EXPECT_EQ(p.strPin, "A1");
    EXPECT_EQ(p.dblXLoc, 18.5);
    EXPECT_EQ(p.dblYLoc, 21.5);
    EXPECT_EQ(groups.Item("0")->dblXLoc, 20.5);
    EXPECT_EQ(w.board().intStateSelectAlignmentPoints, 3);
}

TEST(AlignmentStep, APadOfANotTestedPinIsRefused) {
    AlignmentWorld w;
    w.clearGroups();
    w.drawU1();
    auto& pins = *w.board().colComponents()->Item("U1")->colSubtypePins();
    // The pin is marked before the form opens. The family is in capitals, but the refusal text
    // writes it as "No Test".
    pins.Item("C3")->strFamily = "NO TEST";
    Form& f = w.open();
    w.ui().answerMessage(ui::MsgResult::Ok, "The pad selected has been subtyped as No Test.\r\nPlease select another pad.");
    AlignmentWorld::clickAt(20.5, 19.5);
    EXPECT_EQ(f.fgAlignmentGroup1.rows(), 1);
    EXPECT_EQ(f.boxOf(1), nullptr);
    // One refusal must give one box: neither a second message for the same pad nor a silent
    // return.
    EXPECT_EQ(w.ui().messages().size(), 1u);
}

// The pad centres of U1 (at 20, 20, pitch 1).
struct Pad {
    double x;
    double y;
};
// The digit gives the column and the letter the row, with y growing towards A. A1 is 20 + (1 -
// 2.5) = 18.5 and 20 + (1 + 0.5) = 21.5; D4 is 21.5, 18.5. Only two characters are read, so a name
// needs one letter and a one-digit column.
Pad padOf(const std::string& name) { return {20 + (name[1] - '0' - 2.5), 20 + ('B' - name[0] + 0.5)}; }

TEST(AlignmentStep, AFullGroupRefusesTheSeventhPad) {
    AlignmentWorld w;
    w.clearGroups();
    w.drawU1();
    Form& f = w.open();
    for (const char* pin : {"A1", "A2", "A3", "A4", "B1", "B2"}) AlignmentWorld::clickAt(padOf(pin).x, padOf(pin).y);
    // Row 0 is the header, so six pads make seven rows. The seventh pad, C1, must leave that
    // number as it is.
    ASSERT_EQ(f.fgAlignmentGroup1.rows(), 7);
    w.ui().answerMessage(ui::MsgResult::Ok,
                         "Group 1 already has 6 pads assigned to it.\n\nBoard level allignemnt only allows 6 pads per "
                         "group.");
    AlignmentWorld::clickAt(padOf("C1").x, padOf("C1").y);
    EXPECT_EQ(f.fgAlignmentGroup1.rows(), 7);
    EXPECT_EQ(AlignmentWorld::summary()[1], "1|6|400");
}

TEST(AlignmentStep, APadBeyondTheGroupFovIsRefusedAndTheGroupKeepsItsBox) {
    AlignmentWorld w;
    w.clearGroups();
    w.drawU1();
    // The small FOV of 2 puts the limit between neighbouring pads of U1. With the default 400 the
    // whole component would fit and nothing could be refused.
    for (const char* pin : {"A1", "A2", "C3"}) w.setPinFov("U1", pin, 2);
    Form& f = w.open();
    AlignmentWorld::clickAt(padOf("A1").x, padOf("A1").y);
    AlignmentWorld::clickAt(padOf("A2").x, padOf("A2").y);  // 1.4 wide: fits 2
    ASSERT_EQ(f.fgAlignmentGroup1.rows(), 3);
    ASSERT_NE(f.boxOf(1), nullptr);
    // The centre is the middle of the two pads, (18.5 + 19.5) / 2 = 19. It is checked again after
    // the refusal, because trying C3 must not leave the box widened or moved.
    EXPECT_DOUBLE_EQ(f.boxOf(1)->CntrX, 19);  // centred on the two
    // C3 lies at x 20.5, so the group would reach from 18.3 to 20.7, which is 2.4 wide against a
    // limit of 2. The text names the pin by its number, 11.
    w.ui().answerMessage(ui::MsgResult::Ok, "Pin 11 on component U1 does not fit in the field of view for Group 1",
                         "Exceeded Group FOV");
    AlignmentWorld::clickAt(padOf("C3").x, padOf("C3").y);
    EXPECT_EQ(f.fgAlignmentGroup1.rows(), 3);
    EXPECT_DOUBLE_EQ(f.boxOf(1)->CntrX, 19);
    EXPECT_EQ(f.lblFovGroup1.caption(), "FOV:2");

    // Deleting the first pad leaves the other with its own FOV and box.
    w.setPinFov("U1", "A2", 400);
    EXPECT_TRUE(f.fgAlignmentGroup1.user().click(1, 0));
    EXPECT_TRUE(f.cmdDeleteRows.user().click());
    ASSERT_EQ(f.fgAlignmentGroup1.rows(), 2);
    EXPECT_EQ(f.fgAlignmentGroup1.text(1, 1), "2");
    EXPECT_EQ(f.groupFov(1), 2);  // the row's own FOV, taken when it was picked
    EXPECT_DOUBLE_EQ(f.boxOf(1)->CntrX, padOf("A2").x);
}

TEST(AlignmentStep, CoarseInchTextsStillStoreTheExactCentres) {
    AlignmentWorld w;
    w.clearGroups();
    w.drawU1();
    w.project().intUnitsOfMeasurement = 0;  // inches
    w.project().intDecimalPlaces = 1;
    Form& f = w.open();
    AlignmentWorld::clickAt(padOf("C3").x, padOf("C3").y);
    ASSERT_EQ(f.fgAlignmentGroup1.rows(), 2);
    // With one decimal in inches the cell is down to 0.0, so nothing about the position could be
    // recovered from the text. Finish has to take the centres from elsewhere in the row.
    EXPECT_EQ(f.fgAlignmentGroup1.text(1, 2), "0.0");
    EXPECT_TRUE(f.optAlignmentGroup2.user().click());
    AlignmentWorld::clickAt(padOf("D4").x, padOf("D4").y);
    EXPECT_TRUE(f.optAlignmentGroup3.user().click());
    AlignmentWorld::clickAt(padOf("A1").x, padOf("A1").y);
    EXPECT_TRUE(f.cmdFinish.user().click());
    const auto& groups = *w.board().colAlignmentGroups();
    ASSERT_EQ(groups.Count(), 3);
    int i = 0;
    for (const char* pin : {"C3", "D4", "A1"}) {
        // The keys start at 0 and follow the groups, so i runs beside the pins in the order they
        // were picked.
        const auto& pt = *groups.Item(std::to_string(i++))->colAlignmentPoints()->Item(1);
        EXPECT_EQ(pt.strPin, pin);
        // Exact equality is fair here: the pad centres are multiples of one half, which a double
        // holds without rounding.
        EXPECT_EQ(pt.dblXLoc, padOf(pin).x) << pin;
        EXPECT_EQ(pt.dblYLoc, padOf(pin).y) << pin;
    }
}

TEST(AlignmentStep, AStoreWithAMissingPackagePinFailsAndKeepsTheModel) {
    AlignmentWorld w;
    w.addGroup("C3", 11, 20.5, 19.5);
    w.addGroup("D4", 16, 21.5, 18.5);
    Form& f = w.open();
    ASSERT_TRUE(f.cmdFinish.enabled());
    // The pin is removed only after the form has loaded it, so the row exists and Finish is
    // enabled. The store is then the first place that misses the pin.
    w.project().colPackages()->Item("BGA16")->colPins()->Remove("D4");
    try {
        // The exception passes out through the click to the caller. If the click returns normally,
        // the next line makes the test fail.
        f.cmdFinish.user().click();
        ADD_FAILURE() << "the store did not fail";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Alignment group 3: the package pin of component U1 pin 16 is missing; nothing was stored");
    }
    // The broken pin is in the last group, so two valid groups come before it. The form stays open
    // and the model keeps its three groups, so the user's rows are not lost.
    EXPECT_TRUE(AlignmentWorld::isOpen());
    EXPECT_EQ(w.board().colAlignmentGroups()->Count(), 3);
    EXPECT_EQ(w.board().colAlignmentGroups()->Item(3)->colAlignmentPoints()->Item(1)->strPin, "D4");
}

TEST(AlignmentStep, ASinglePinComponentJoinsWithAllItsPinsAndLeavesWithThem) {
    AlignmentWorld w;
    w.clearGroups();
    w.drawU1();
    // The flag belongs to the package, not to the component: it makes one pick on R1 bring in both
    // of its pins.
    w.project().colPackages()->Item("R0603")->blnSinglePin = true;
    Form& f = w.open();
    AlignmentWorld::clickAt(20.75, 60);  // R1 pin 2
    ASSERT_EQ(f.fgAlignmentGroup1.rows(), 3);
    EXPECT_EQ(f.fgAlignmentGroup1.text(1, 0), "R1");
    // The first row stands for the whole component and lists its pins; the second is kept in the
    // grid but hidden. That is why the count is three while the user sees one row under the
    // header.
    EXPECT_EQ(f.fgAlignmentGroup1.text(1, 1), "1,2");
    EXPECT_TRUE(f.fgAlignmentGroup1.rowHidden(2));
    // The second grid has one row for each pin with its own centre. The group grid shows the
    // component as one entry, so the separate positions are read here.
    ASSERT_EQ(f.fgAllPinComps.rows(), 3);
    EXPECT_EQ(f.fgAllPinComps.text(1, 2), "19.25");
    EXPECT_EQ(f.fgAllPinComps.text(2, 2), "20.75");
    // The summary counts pins and not visible rows: 2 for R1, with the FOV of 850 that its pitch
    // gives.
    EXPECT_EQ(AlignmentWorld::summary()[1], "1|2|850");
    ASSERT_NE(f.boxOf(1), nullptr);
    // The box centre is the middle of both pins, (19.25 + 20.75) / 2 = 20, although only pin 2 was
    // clicked.
    EXPECT_DOUBLE_EQ(f.boxOf(1)->CntrX, 20);  // centred on both pads

    EXPECT_TRUE(f.optAlignmentGroup2.user().click());
    AlignmentWorld::clickAt(padOf("D4").x, padOf("D4").y);
    EXPECT_TRUE(f.optAlignmentGroup3.user().click());
    AlignmentWorld::clickAt(padOf("A1").x, padOf("A1").y);
    // Group 1 has FOV 850 and the others 400, so Finish asks before it stores. Without the queued
    // Yes the groups would not be written.
    w.ui().answerMessage(ui::MsgResult::Yes, std::nullopt, "K7R Tracewise");  // the groups' FOVs differ
    EXPECT_TRUE(f.cmdFinish.user().click());
    const auto& points = *w.board().colAlignmentGroups()->Item("0")->colAlignmentPoints();
    // The single visible row is stored as two points, one per pin and each with its own centre.
    ASSERT_EQ(points.Count(), 2);
    EXPECT_EQ(points.Item(1)->strPin, "1");
    EXPECT_EQ(points.Item(1)->dblXLoc, 19.25);
    EXPECT_EQ(points.Item(2)->strPin, "2");
    EXPECT_EQ(points.Item(2)->dblXLoc, 20.75);
}

TEST(AlignmentStep, DeletingASinglePinComponentTakesItsHiddenAndPinRows) {
    AlignmentWorld w;
    w.clearGroups();
    w.drawU1();
    w.project().colPackages()->Item("R0603")->blnSinglePin = true;
    Form& f = w.open();
    // Pin 1 is clicked here and pin 2 in the test before; either pad brings in the whole
    // component.
    AlignmentWorld::clickAt(19.25, 60);
    EXPECT_TRUE(f.optAlignmentGroup2.user().click());
    AlignmentWorld::clickAt(padOf("D4").x, padOf("D4").y);
    // Picking D4 needed group 2 selected, so group 1 is made current again before its row is
    // deleted.
    EXPECT_TRUE(f.optAlignmentGroup1.user().click());
    ASSERT_EQ(f.fgAllPinComps.rows(), 3);
    EXPECT_TRUE(f.fgAlignmentGroup1.user().click(1, 0));
    EXPECT_TRUE(f.cmdDeleteRows.user().click());
    EXPECT_EQ(f.fgAlignmentGroup1.rows(), 1);
    // The pin rows must go together with the visible and the hidden row; left behind, they would
    // still describe a component that is in no group. D4 in group 2 stays.
    EXPECT_EQ(f.fgAllPinComps.rows(), 1);
    EXPECT_EQ(f.fgAlignmentGroup2.rows(), 2);
    EXPECT_EQ(f.boxOf(1), nullptr);
}

// One way a pick of C3 can be refused: the change that spoils the model, and the text and title
// the box must then show.
struct Refusal {
    const char* name;
    // Runs on the world before the form opens, so the form sees the changed model from the start.
    std::function<void(AlignmentWorld&)> change;
    std::string text;
    std::string title;
};
// GoogleTest finds this by argument-dependent lookup and prints the name when a case fails.
// Without it the struct, which has no stream operator, would be shown as raw bytes.
void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }

class PickRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(PickRefusal, ShowsItsTextAndAddsNothing) {
    const Refusal& c = GetParam();
    AlignmentWorld w;
    w.clearGroups();
    w.drawU1();
    c.change(w);
    Form& f = w.open();
    // Drops whatever was recorded while the form opened, so that the count of one at the end
    // belongs to the pick alone.
    w.ui().clearRecords();
    w.ui().answerMessage(ui::MsgResult::Ok, c.text, c.title);
    AlignmentWorld::clickAt(padOf("C3").x, padOf("C3").y);
    EXPECT_EQ(f.fgAlignmentGroup1.rows(), 1);
    EXPECT_EQ(f.boxOf(1), nullptr);
    EXPECT_EQ(w.ui().messages().size(), 1u);
}

// The cases run from the package to its pin, then to the component's subtype pin and that pin's
// family. The names become parts of test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    AlignmentStep, PickRefusal,
    ::testing::Values(
        Refusal{"NoPackage",
                [](AlignmentWorld& w) { w.board().colComponents()->Item("U1")->strPackageName.clear(); },
                "No package assigned to this land pattern.\n\nSelect a pad from a differenct land pattern.",
                "No package assigned."},
        Refusal{"NoPackagePin",
                [](AlignmentWorld& w) { w.project().colPackages()->Item("BGA16")->colPins()->Remove("C3"); },
                "Pad C3 on device U1 has no pin\n\nPlease select another pad.", "No pin assigned to this pad."},
        Refusal{"NoSubtypePin",
                [](AlignmentWorld& w) { w.board().colComponents()->Item("U1")->colSubtypePins()->Remove("C3"); },
                "The pad selected does not have a pin associated to it.\r\nPlease select another pad.", "K7R Tracewise"},
        Refusal{"NoLoad",
                [](AlignmentWorld& w) {
                    w.board().colComponents()->Item("U1")->colSubtypePins()->Item("C3")->strFamily = "No Load";
                },
                "The pad selected has been subtyped as No Load.\r\nPlease select another pad.", "K7R Tracewise"}),
    [](const ::testing::TestParamInfo<Refusal>& i) { return std::string(i.param.name); });

// Deleting a group's first row gives the group the FOV of its new first row;
// when the rest no longer fits it, the rows are marked and Finish stays off.
TEST(AlignmentStep, AGroupThatNoLongerFitsAfterADeletionCannotBeFinished) {
    AlignmentWorld w;
    w.clearGroups();
    w.drawU1();
    // Three FOVs are in play: R1 has 850, C3 now has 30, and the other pads keep 400.
    w.setPinFov("U1", "C3", 30);
    Form& f = w.open();
    AlignmentWorld::clickAt(19.25, 60);  // R1 pin 1: FOV 850
    AlignmentWorld::clickAt(padOf("C3").x, padOf("C3").y);
    AlignmentWorld::clickAt(20.75, 60);  // R1 pin 2
    // R1's package is not flagged as single pin here, so its two pins are separate picks and give
    // separate rows: the header, R1 pin 1, C3 and R1 pin 2.
    ASSERT_EQ(f.fgAlignmentGroup1.rows(), 4);
    EXPECT_EQ(f.groupFov(1), 850);
    EXPECT_TRUE(f.optAlignmentGroup2.user().click());
    AlignmentWorld::clickAt(padOf("D4").x, padOf("D4").y);
    EXPECT_TRUE(f.optAlignmentGroup3.user().click());
    AlignmentWorld::clickAt(padOf("A1").x, padOf("A1").y);
    // Finish must be available before the deletion, or its being off afterwards would prove
    // nothing.
    ASSERT_TRUE(f.cmdFinish.enabled());
    EXPECT_TRUE(f.optAlignmentGroup1.user().click());
    EXPECT_TRUE(f.fgAlignmentGroup1.user().click(1, 0));
    w.ui().answerMessage(ui::MsgResult::Ok, "The pins colored red are out of FOV", "K7R Tracewise");
    EXPECT_TRUE(f.cmdDeleteRows.user().click());
    ASSERT_EQ(f.fgAlignmentGroup1.rows(), 3);
    // C3 is now the first row, so the group takes its 30. R1 pin 2 is at y 60 and C3 at 19.5; the
    // 40.5 between them fitted 850 but not 30.
    EXPECT_EQ(f.groupFov(1), 30);
    EXPECT_FALSE(f.cmdFinish.enabled());
    EXPECT_FALSE(f.actionFinishStep());
    EXPECT_EQ(f.fgAlignmentGroup1.cellBackColor(2, 0), 0xFFu);  // R1 pin 2 lies outside
}

// Finish's two refusals: more than six points in a group (loaded, since picks
// stop at six), and No to the different-FOV question.
TEST(AlignmentStep, FinishRefusesSevenPointsAndANoToTheFovQuestion) {
    const char* limit = "One or more alignment groups has more than 6 alignment points. Each alignment group can "
                        "only have up to six alignment points.";
    // Six is the largest number allowed and must go through; seven is the first that is refused.
    for (int count : {6, 7}) {
        SCOPED_TRACE(count);
        AlignmentWorld w;
        w.clearGroups();
        auto points = std::make_shared<colAlignmentPoints>();
        const char* pins[] = {"A1", "A2", "A3", "A4", "B1", "B2", "B3"};
        for (int k = 0; k < count; ++k) {
            const auto at = padOf(pins[k]);
            // Add takes y before x. The pins are listed in component order, so 1 + k is the true
            // pin number, from 1 for A1 to 7 for B3.
            points->Add("3001", 2, 8100 + k, at.y, at.x, pins[k], "U1", 1.0, at.x - 0.2, at.x + 0.2, at.y + 0.15,
                        at.y - 0.15, 0, false, 1 + k, "", 0, {});
        }
        w.board().colAlignmentGroups()->Add(points, 20, 20, 400, 0, 2, {});
        w.addGroup("C3", 11, 20.5, 19.5);
        w.addGroup("D4", 16, 21.5, 18.5);
        Form& f = w.open();
        ASSERT_EQ(f.fgAlignmentGroup1.rows(), count + 1);
        ASSERT_TRUE(f.cmdFinish.enabled());
        // The box is expected for seven points only. With six, Finish runs without a question
        // because all three groups have FOV 400.
        if (count == 7) w.ui().answerMessage(ui::MsgResult::Ok, std::string(limit));
        EXPECT_TRUE(f.cmdFinish.user().click());
        const Strings log = steps_test::StepsWorld::logTexts(Form::kLogName);
        const bool started = std::find(log.begin(), log.end(), "Start Alignment Points Finish") != log.end();
        // The start entry is logged only after the limit check has passed. Its absence for seven
        // points shows that the refusal came before any storing began.
        EXPECT_EQ(started, count == 6);
        EXPECT_EQ(AlignmentWorld::isOpen(), count == 7);
    }
    AlignmentWorld w;
    w.clearGroups();
    w.addGroup("A1", 1, 18.5, 21.5);
    w.addGroup("C3", 11, 20.5, 19.5);
    w.addGroup("D4", 16, 21.5, 18.5);
    // One group differs from the other two, which is enough to bring up the FOV question.
    w.board().colAlignmentGroups()->Item(2)->dblFOV = 650;
    Form& f = w.open();
    w.ui().answerMessage(ui::MsgResult::No, std::nullopt, "K7R Tracewise");
    EXPECT_TRUE(f.cmdFinish.user().click());
    EXPECT_TRUE(AlignmentWorld::isOpen());
    // After No the form stays open and the model keeps its 650. The end entry is still logged, so
    // a finish that was declined is closed in the log too.
    EXPECT_EQ(w.board().colAlignmentGroups()->Item(2)->dblFOV, 650);
    const Strings log = steps_test::StepsWorld::logTexts(Form::kLogName);
    EXPECT_NE(std::find(log.begin(), log.end(), "End Alignment Points Finish"), log.end());
}

// An "Other Insert" that names no fiducial is refused with its name.
TEST(AlignmentStep, AnInsertThatIsNoFiducialIsRefusedByName) {
    AlignmentWorld w;
    w.clearGroups();
    w.drawU1();
    Form& f = w.open();
    f.optFiducials.setValue(true);  // the program sets the hidden selection type
    // The record is removed from the model while its insert stays in the drawing. The click at 80,
    // 70 therefore hits an insert for which the board has no fiducial.
    w.board().colFiducials()->Remove("F1");
    w.ui().answerMessage(ui::MsgResult::Ok, "The selected insert F1 is no fiducial of the board.");
    AlignmentWorld::clickAt(80, 70);
    EXPECT_EQ(f.fgAlignmentGroup1.rows(), 1);
    // The refusal must come before the marker is placed, or the drawing would keep one that
    // belongs to no row.
    EXPECT_TRUE(f.markers().empty());
}

// The entries of the popups shown since the last clear, one text per popup.
Strings popups(ui::ScriptedUi& ui) {
    Strings out;
    // A popup is recorded with its key in args[0] and its entries after it. Two entries give
    // "ID_AlignmentPoints:Zoom Out|Zoom To FOV"; the separator is added from the second entry on.
    for (const auto& c : ui.calls()) {
        if (c.kind != "popup") continue;
        std::string text;
        for (size_t i = 1; i < c.args.size(); ++i) text += (i > 1 ? "|" : "") + c.args[i];
        out.push_back(c.args[0] + ":" + text);
    }
    return out;
}

TEST(AlignmentStep, PopupsOfferTheirEntriesAndLeaveNoTools) {
    AlignmentWorld w;
    Form& f = w.open();
    ui::Toolbar& bar = mdiPlexora::instance().toolBar;
    // Counted before any popup is shown, so that tools created for a popup and left on the bar
    // would appear as a difference.
    const int tools = bar.tools().count();
    vxeditor::VxControl& vx = vxeditor::instance();
    w.ui().clearRecords();
    w.ui().answerPopup("Zoom Out");
    // Button 2 is the right one. The popup needs the press and the release, so the two are sent as
    // a pair.
    vx.viewMouseDown(2, 0, 100, 100);
    vx.viewMouseUp(2, 0, 100, 100);
    // An empty answer closes the next popup without choosing anything.
    w.ui().answerPopup("");
    EXPECT_TRUE(f.fgAlignmentGroup1.user().click(1, 0));
    EXPECT_TRUE(f.fgAlignmentGroup1.user().press(1, 0, 2));
    EXPECT_TRUE(f.fgAlignmentGroup1.user().release(1, 0, 2));
    // The view offers only the zoom entries, while the group grid adds Delete Rows for its rows.
    EXPECT_EQ(popups(w.ui()), (Strings{"ID_AlignmentPoints:Zoom Out|Zoom To FOV",
                                       "ID_AlignmentPoints:Zoom Out|Zoom To FOV|Delete Rows"}));
    EXPECT_EQ(bar.tools().count(), tools);
    EXPECT_EQ(f.fgAlignmentGroup1.rows(), 2);  // closed without a choice
    w.ui().answerPopup("Delete Rows");
    EXPECT_TRUE(f.fgAlignmentGroup1.user().press(1, 0, 2));
    EXPECT_TRUE(f.fgAlignmentGroup1.user().release(1, 0, 2));
    EXPECT_EQ(f.fgAlignmentGroup1.rows(), 1);
    w.ui().clearRecords();
    w.ui().answerPopup("");
    vx.viewMouseDown(2, 0, 100, 100);
    vx.viewMouseUp(2, 0, 100, 100);
    // With the only row deleted the group has no box to zoom to, so Zoom To FOV is no longer
    // offered.
    EXPECT_EQ(popups(w.ui()), (Strings{"ID_AlignmentPoints:Zoom Out"}));
}

TEST(AlignmentStep, TheMoveToolShiftsTheBoxByTheClickedDisplacement) {
    AlignmentWorld w;
    w.clearGroups();
    w.drawU1();
    Form& f = w.open();
    AlignmentWorld::clickAt(padOf("B2").x, padOf("B2").y);
    ASSERT_NE(f.boxOf(1), nullptr);
    // The position is copied because the move changes the box, and the distances below are
    // measured from where it started.
    const double x0 = f.boxOf(1)->CntrX, y0 = f.boxOf(1)->CntrY;
    EXPECT_TRUE(mdiPlexora::instance().toolBar.user().click("ID_Move"));
    // The tool needs two clicks: the first sets the base point, and the second gives the shift by
    // its distance from the first.
    AlignmentWorld::clickAt(30, 30);
    EXPECT_EQ(f.boxOf(1)->CntrX, x0);  // the first click moves nothing
    EXPECT_EQ(f.fgAlignmentGroup1.rows(), 2);
    w.ui().answerMessage(ui::MsgResult::Ok, "The pins colored red are out of FOV", "K7R Tracewise");
    // The shift is 250 in x and -10 in y. The box reaches 200 from its centre, so B2 is now
    // outside it; that is why the message about red pins has to be answered.
    AlignmentWorld::clickAt(30 + 250, 30 - 10);
    ASSERT_NE(f.boxOf(1), nullptr);
    EXPECT_NEAR(f.boxOf(1)->CntrX, x0 + 250, 0.05);
    EXPECT_NEAR(f.boxOf(1)->CntrY, y0 - 10, 0.05);
    // 0xFF is red with red in the lowest byte, the colour the message speaks of.
    EXPECT_EQ(f.fgAlignmentGroup1.cellBackColor(1, 0), 0xFFu);
    AlignmentWorld::clickAt(60, 60);  // the mode has ended: a pick, not a move
    EXPECT_NEAR(f.boxOf(1)->CntrX, x0 + 250, 0.05);
}


// "Zoom Out" regenerates and then zooms to the whole drawing; a group click
// ends the move mode; the Delete key without a selected row deletes nothing.
TEST(AlignmentStep, ZoomOutTheMoveModeAndTheDeleteKey) {
    AlignmentWorld w;
    w.clearGroups();
    w.drawU1();
    Form& f = w.open();
    AlignmentWorld::clickAt(padOf("B2").x, padOf("B2").y);
    ASSERT_NE(f.boxOf(1), nullptr);
    vxeditor::VxControl& vx = vxeditor::instance();
    // Logging is on just around the popup, so the calls from opening the form and from the pick
    // are not in the log.
    vx.setLogging(true);
    vx.clearCallLog();
    w.ui().answerPopup("Zoom Out");
    vx.viewMouseDown(2, 0, 100, 100);
    vx.viewMouseUp(2, 0, 100, 100);
    std::vector<vxeditor::VxMember> zooms;
    for (const auto& c : vx.callLog())
        if (c.member == vxeditor::VxMember::Regenerate || c.member == vxeditor::VxMember::ZoomExtents)
            zooms.push_back(c.member);
    vx.setLogging(false);
    // Comparing the whole list checks the order and also that each of the two calls is made
    // exactly once.
    EXPECT_EQ(zooms, (std::vector<vxeditor::VxMember>{vxeditor::VxMember::Regenerate,
                                                       vxeditor::VxMember::ZoomExtents}));

    const double x0 = f.boxOf(1)->CntrX;
    EXPECT_TRUE(mdiPlexora::instance().toolBar.user().click("ID_Move"));
    AlignmentWorld::clickAt(30, 30);
    EXPECT_TRUE(f.optAlignmentGroup1.user().click());  // ends the mode
    // Had the mode survived, this would be its second click and would shift the box by 30 in both
    // directions from the base point at 30, 30.
    AlignmentWorld::clickAt(60, 60);
    EXPECT_EQ(f.boxOf(1)->CntrX, x0);

    // The pick added a row but selected none, so the key has nothing to delete. After the click on
    // row 1 the same key removes it.
    EXPECT_TRUE(f.fgAlignmentGroup1.user().key(46));  // no row selected
    EXPECT_EQ(f.fgAlignmentGroup1.rows(), 2);
    EXPECT_TRUE(f.fgAlignmentGroup1.user().click(1, 0));
    EXPECT_TRUE(f.fgAlignmentGroup1.user().key(46));
    EXPECT_EQ(f.fgAlignmentGroup1.rows(), 1);
}


// Stored groups that do not hold: each bad point is skipped and named, the
// FOVs out of range take the FOV of the pitch, a fourth group is not loaded,
// and the model is not touched by the entry.
TEST(AlignmentStep, BadStoredGroupsAreSkippedAndNamedWithoutTouchingTheModel) {
    AlignmentWorld w;
    w.clearGroups();
    // Builds one stored group from component, geometry and position; every point uses pin A1. The
    // tuples give x before y, whereas Add takes y first.
    const auto group = [&](double fov, std::vector<std::tuple<std::string, int32_t, double, double>> pts) {
        auto points = std::make_shared<colAlignmentPoints>();
        for (const auto& [component, geometry, x, y] : pts)
            points->Add("3001", geometry, 8100, y, x, "A1", component, 1.0, x - 0.2, x + 0.2, y + 0.15, y - 0.15, 0,
                        false, 1, "", 0, {});
        w.board().colAlignmentGroups()->Add(points, 20, 20, fov, 0, 2, {});
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Each of the first three groups has one good point beside the bad one, so skipping the bad
    // point must leave one row and not empty the group. The FOVs -5 and 70000 are both out of
    // range.
    group(-5, {{"U1", 2, 18.5, 21.5}, {"U9", 2, 19, 21}});          // a component that is gone
    group(70000, {{"U1", 2, 19.5, 21.5}, {"U1", 77, 19, 21}});      // a board that is gone
    group(400, {{"U1", 2, nan, 21.5}, {"U1", 2, 20.5, 21.5}});      // no position
    group(400, {{"U1", 2, 21.5, 21.5}});                             // a fourth group
    // One answer is queued for the whole entry: all skipped points are gathered into a single box,
    // whose text must name a point from each of the three groups.
    w.ui().answerMessage(ui::MsgResult::Ok);
    Form& f = w.open();
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(f.groupGrid(n).rows(), 2) << n;
    EXPECT_EQ(f.lblFovGroup1.caption(), "FOV:400");
    EXPECT_EQ(f.lblFovGroup2.caption(), "FOV:400");
    const auto boxes = w.ui().messages();
    ASSERT_EQ(boxes.size(), 1u);
    for (const char* named : {"Group 1: U9 A1", "Group 2: U1 A1", "Group 3: U1 A1"})
        EXPECT_NE(boxes[0].text.find(named), std::string::npos) << named;
    ASSERT_EQ(w.board().colAlignmentGroups()->Count(), 4);
    EXPECT_EQ(w.board().colAlignmentGroups()->Item(1)->colAlignmentPoints()->Count(), 2);
    // The form shows 400 for this group, but the odd value stays in the model: the replacement
    // concerns the display until the user stores the groups.
    EXPECT_EQ(w.board().colAlignmentGroups()->Item(2)->dblFOV, 70000);
}

}  // namespace
}  // namespace alignment

namespace alignment {
namespace {

// One stored point that cannot load, beside a good group: it is skipped and
// named, the rest loads, and the model keeps both groups untouched.
struct BadPoint {
    // Becomes the last part of the test name, so it may hold only letters, digits and underscores.
    std::string name;
    std::string component;
    std::string pin;
    bool fiducial;
    double x;
    double y;
    // What the box must contain: the group, the component and, for a pad, its pin. A fiducial has
    // no pin, so its text ends with the component.
    std::string named;
};
// Makes GoogleTest print the case by its name instead of its bytes.
void PrintTo(const BadPoint& b, std::ostream* os) { *os << b.name; }

class BadStoredPoint : public ::testing::TestWithParam<BadPoint> {};

TEST_P(BadStoredPoint, IsSkippedAndNamedWhileTheRestLoads) {
    const BadPoint b = GetParam();
    AlignmentWorld w;
    w.clearGroups();
    w.drawU1();
    auto points = std::make_shared<colAlignmentPoints>();
    // The pad box is built around the centre, so an infinite y makes its top and bottom infinite
    // too. A fiducial gets pin number 0, a pad gets 1.
    points->Add("3001", 2, 8100, b.y, b.x, b.pin, b.component, 1.0, b.x - 0.2, b.x + 0.2, b.y + 0.15, b.y - 0.15, 0,
                b.fiducial, b.fiducial ? 0 : 1, "", 0, {});
    w.board().colAlignmentGroups()->Add(points, b.x, b.y, 400, 0, 2, {});
    w.addGroup("D4", 16, 21.5, 17.5);
    w.ui().answerMessage(ui::MsgResult::Ok);
    Form& f = w.open();
    // Group 1 stays in place with no rows, and the good group keeps number 2; groups are not moved
    // up to fill the gap.
    EXPECT_EQ(f.fgAlignmentGroup1.rows(), 1);
    EXPECT_EQ(f.fgAlignmentGroup2.rows(), 2);
    EXPECT_EQ(f.fgAlignmentGroup2.text(1, 0), "U1");
    EXPECT_EQ(f.boxOf(1), nullptr);
    // Only one group has a point, and Finish waits for all three.
    EXPECT_FALSE(f.cmdFinish.enabled());
    const auto boxes = w.ui().messages();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find(b.named), std::string::npos) << boxes[0].text;
    const auto& groups = *w.board().colAlignmentGroups();
    ASSERT_EQ(groups.Count(), 2);
    // The point that could not be loaded is still in the model as it was given, since opening the
    // form must not remove anything.
    EXPECT_EQ(groups.Item(1)->colAlignmentPoints()->Item(1)->strComponent, b.component);
    EXPECT_EQ(groups.Item(1)->colAlignmentPoints()->Item(1)->strPin, b.pin);
}

const double kInf = std::numeric_limits<double>::infinity();
// The last case names a fiducial that exists, F1 at 80, 70, but stores it at 5, 5. It shows that
// the name alone is not enough and the position must match too.
INSTANTIATE_TEST_SUITE_P(
    Points, BadStoredPoint,
    ::testing::Values(BadPoint{"MissingPin", "U1", "Z9", false, 20.5, 19.5, "Group 1: U1 Z9"},
                      BadPoint{"MissingFiducial", "F9", "", true, 80, 70, "Group 1: F9"},
                      BadPoint{"InfiniteY", "U1", "C3", false, 20.5, kInf, "Group 1: U1 C3"},
                      BadPoint{"FiducialAwayFromItsPlace", "F1", "", true, 5, 5, "Group 1: F1"}),
    [](const ::testing::TestParamInfo<BadPoint>& i) { return i.param.name; });

}  // namespace
}  // namespace alignment

namespace alignment {
namespace {

// Collects the texts of all 17 cells below the header, one flat list per group. Hidden rows are
// included, and a group without rows gives an empty list, so two visits can be compared with one
// equality.
std::vector<Strings> gridTexts(Form& f) {
    std::vector<Strings> out;
    for (int n = 1; n <= 3; ++n) {
        Strings rows;
        for (int r = 1; r < f.groupGrid(n).rows(); ++r)
            for (int c = 0; c < 17; ++c) rows.push_back(f.groupGrid(n).text(r, c));
        out.push_back(rows);
    }
    return out;
}

// A second focus keeps the picks (only the tail runs); after Finish the next
// visit shows the same rows, boxes and summary.
TEST(AlignmentStep, ASecondFocusKeepsThePicksAndReopeningShowsTheFinishedGroups) {
    AlignmentWorld w;
    w.clearGroups();
    w.drawU1();
    Form& f = w.open();
    AlignmentWorld::clickAt(padOf("C3").x, padOf("C3").y);
    EXPECT_TRUE(f.optAlignmentGroup2.user().click());
    AlignmentWorld::clickAt(padOf("D4").x, padOf("D4").y);
    const int boxes = AlignmentWorld::rectangles(2);
    // The load entry is logged each time the focus handling ends, so the count tells whether the
    // handler ran again.
    const auto focusEnds = [] {
        const Strings log = steps_test::StepsWorld::logTexts(Form::kLogName);
        return std::count(log.begin(), log.end(), "End Alignment Points Form Load");
    };
    const auto before = focusEnds();
    w.box.parkFocus();  // the focus leaves the form and comes back
    // Clicking an option brings the focus back to the form. The count must rise by exactly one,
    // while rows and boxes stay as they were, so the loading part was not repeated.
    EXPECT_TRUE(f.optAlignmentGroup2.user().click());
    EXPECT_EQ(focusEnds(), before + 1);
    EXPECT_EQ(f.fgAlignmentGroup1.rows(), 2);
    EXPECT_EQ(f.fgAlignmentGroup2.rows(), 2);
    EXPECT_EQ(AlignmentWorld::rectangles(2), boxes);
    EXPECT_TRUE(f.optAlignmentGroup3.user().click());
    AlignmentWorld::clickAt(padOf("A1").x, padOf("A1").y);
    const auto rows = gridTexts(f);
    const Strings shown = AlignmentWorld::summary();
    // The centres are copied as numbers, because Finish closes the form and its boxes go with it.
    std::vector<std::pair<double, double>> centres;
    for (int n = 1; n <= 3; ++n) {
        ASSERT_NE(f.boxOf(n), nullptr) << n;
        centres.emplace_back(f.boxOf(n)->CntrX, f.boxOf(n)->CntrY);
    }
    const int drawn = AlignmentWorld::rectangles(2);
    ASSERT_TRUE(f.cmdFinish.enabled());
    EXPECT_TRUE(f.cmdFinish.user().click());

    Form& again = w.open();
    // Every cell must agree, not only the pin names, so what Finish stored is enough to rebuild
    // the rows completely.
    EXPECT_EQ(gridTexts(again), rows);
    EXPECT_EQ(AlignmentWorld::summary(), shown);
    // The same number of rectangles as before Finish: no old box was left in the drawing, and none
    // is drawn twice.
    EXPECT_EQ(AlignmentWorld::rectangles(2), drawn);
    for (int n = 1; n <= 3; ++n) {
        ASSERT_NE(again.boxOf(n), nullptr) << n;
        EXPECT_EQ(again.boxOf(n)->CntrX, centres[n - 1].first) << n;
        EXPECT_EQ(again.boxOf(n)->CntrY, centres[n - 1].second) << n;
    }
}

}  // namespace
}  // namespace alignment
