// The point rules apart from the form: rotation, fit, box, refusal texts, the
// row codec and the subtype check of a picked pad.

#include <gtest/gtest.h>

#include <string>

#include "StepsFixture.h"
#include "compat/Numbers.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsSubtypePin.h"
#include "model/colComponents.h"
#include "model/colSubtypePins.h"
#include "steps/selectalignmentpoints/AlignmentRow.h"
#include "steps/selectalignmentpoints/AlignmentRules.h"
#include "steps/selectalignmentpoints/frmStepSelectAlignmentPoints.h"
#include "ui/Grid.h"
#include "ui/Form.h"

namespace alignment {
namespace {

// Each pair has a zero on one side, so a case tests how far a single angle lies from the nearest
// multiple of 90. 89.5 and 359.5 are exactly half a degree off and pass, so the limit itself is
// included; 89.4 is 0.6 off and fails.
TEST(AlignmentRules, OrthogonalWithinHalfADegreeBothEnds) {
    struct Case {
        double pad;
        double absolute;
        bool ok;
    };
    for (const Case& c : {Case{89.5, 0, true}, Case{90.5, 0, true}, Case{0.5, 0, true}, Case{359.5, 0, true},
                          Case{0, 270.5, true}, Case{89.4, 0, false}, Case{45, 0, false}, Case{0, 45, false},
                          Case{0, 89.4, false}, Case{1.5, 0, false}})
        EXPECT_EQ(isOrthogonal(c.pad, c.absolute), c.ok) << c.pad << " " << c.absolute;
}

TEST(AlignmentRules, AGroupFitsOnlyAStrictlyLargerField) {
    Bounds b{0, 0, 10, 10};
    // The box values run xMin, yMin, xMax, yMax. Widening 0..10 by 380..390 gives x from 0 to 390,
    // which fits 400; the next call stretches it to 0..400, and equality is already too large.
    b.widen({380, -5, 390, 5});
    EXPECT_TRUE(b.fitsIn(400));  // 390 wide
    b.widen({395, 0, 400, 2});
    EXPECT_FALSE(b.fitsIn(400));  // exactly 400
    Bounds both{10, 10, 20, 20};
    both.widen({0, 12, 30, 14});
    EXPECT_EQ(both.xMin, 0);
    EXPECT_EQ(both.xMax, 30);
    EXPECT_DOUBLE_EQ(both.centreX(), 15);
    // The last argument is half the side of the box, measured from the centre at 0, 0. A point
    // exactly 200 away counts as outside, while 199.9 in both directions is still inside.
    EXPECT_FALSE(insideBox(200, 0, 0, 0, 200));
    EXPECT_TRUE(insideBox(199.9, -199.9, 0, 0, 200));
}

TEST(AlignmentRules, RefusalTextsKeepTheirSpelling) {
    // The odd spellings are part of the expected text and differ between the panel and board
    // variants. The form tests expect the same strings, so a change of wording has to be made in
    // both places.
    EXPECT_EQ(groupFullMessage(2, true),
              "Group 2 already has a pad assigned to it.\n\nPanel based allignment only allows one pad per group.");
    EXPECT_EQ(groupFullMessage(1, false),
              "Group 1 already has 6 pads assigned to it.\n\nBoard level allignemnt only allows 6 pads per group.");
    EXPECT_EQ(singlePinMessage(3),
              "Group 3 already has 5 pads assigned to it.\n\nYou may not add a treat as single pin component,\n"
              "because only 6 pads are allowed per group.");
    EXPECT_EQ(fitMessage("A1", "U1", 2), "Pin A1 on component U1 does not fit in the field of view for Group 2");
}

TEST(AlignmentRow, CarriesTheExactCentreAndRegionalBoxCells) {
    steps_test::StepsWorld w;
    ui::Form form("frmRowTest");
    ui::Grid grid(form, "fgRows");
    grid.setCols(17);
    grid.setRows(1);
    AlignmentRow row = AlignmentRow::at(123.456789, 45.678912, 3);
    // Separator-like characters and a blank are put into the names on purpose: they must come back
    // from the grid unchanged.
    row.component = "U_1/x|y";
    row.pin = "A 1";
    row.xMin = 0.25;
    row.yMin = -1.5;
    row.xMax = 1234.5;
    row.yMax = 2;
    row.fov = 400;
    row.fiducial = true;
    row.boardGeometry = 2;
    row.dataPosition = 8101;
    row.boardId = "3001";
    row.group = 2;
    row.boardName = "B-2";
    const int r = row.append(grid);
    EXPECT_EQ(grid.text(r, 2), "123.46");
    EXPECT_EQ(grid.text(r, 4), "3");
    // The expected text is built with the same regional formatter, so the check does not depend on
    // the decimal separator of the machine.
    EXPECT_EQ(grid.text(r, 5), compat::regionalNumberText(0.25));
    EXPECT_EQ(grid.text(r, 10), "True");
    EXPECT_EQ(grid.text(r, 15), "B");
    const AlignmentRow back = AlignmentRow::read(grid, r);
    EXPECT_EQ(back.text(), row.text());
    // Cell 2 shows only 123.46, yet the row read back has all six decimals, so the exact centre
    // must travel in the grid apart from the rounded text.
    EXPECT_EQ(back.x, 123.456789);
    EXPECT_EQ(back.y, 45.678912);
    EXPECT_EQ(back.component, "U_1/x|y");
    EXPECT_EQ(back.xMax, 1234.5);
}

TEST(ValidPinSubtype, RefusesMissingAndNotInspectedPinsWithTheirTexts) {
    steps_test::StepsWorld w;
    auto& pins = *w.board().colComponents()->Item("U1")->colSubtypePins();
    pins.Item("A2")->strFamily = "NO TEST";
    pins.Item("A3")->strFamily = "No Load";
    const std::string again = "\r\nPlease select another pad.";
    struct Case {
        const char* component;
        const char* pin;
        bool ok;
        std::string box;
    };
    // Each case runs twice. With the last argument true a refusal shows its box; with false the
    // result is the same but no box may appear. The unknown component U9 is refused silently in
    // both runs, hence its empty text.
    for (const Case& c : {Case{"U9", "1", false, ""}, Case{"U1", "Z9", false,
                                                           "The pad selected does not have a pin associated to it." + again},
                          Case{"U2", "1", false, "The pad selected has been subtyped as No Test." + again},
                          Case{"U1", "A2", false, "The pad selected has been subtyped as No Test." + again},
                          Case{"U1", "A3", false, "The pad selected has been subtyped as No Load." + again},
                          Case{"U1", "A1", true, ""}}) {
        // Clearing first makes the message count below belong to this one call.
        w.ui().clearRecords();
        if (!c.box.empty()) w.ui().answerMessage(ui::MsgResult::Ok, c.box);
        EXPECT_EQ(frmStepSelectAlignmentPoints::validPinSubtype(2, c.component, c.pin, true), c.ok) << c.pin;
        EXPECT_EQ(w.ui().messages().size(), c.box.empty() ? 0u : 1u) << c.pin;
        w.ui().clearRecords();
        EXPECT_EQ(frmStepSelectAlignmentPoints::validPinSubtype(2, c.component, c.pin, false), c.ok);
        EXPECT_TRUE(w.ui().messages().empty());
    }
}

}  // namespace
}  // namespace alignment
