// Picking, the selection path levels, the item keyword and value, marks.
#include <gtest/gtest.h>

#include <cmath>

#include "VxTestBoard.h"

using namespace vxeditor;
using vxtest::VxTestBoard;

// Checks picking on a VxTestBoard: a filter is set, pickAt gets a point in document coordinates,
// and the resulting selection is read back as keyword and value or level by level. A selection is
// a path of inserts from the shown file's geometry down to the picked one, with level 0 outermost.
// Status -9 means nothing is picked or listed, -8 an argument out of range. The mouse tests first
// size the view and set the viewport, since they turn document points into screen points through
// it.
TEST(VxSelection, KeywordAndValueFollowThePickedInsert) {
    VxTestBoard t;
    auto& vx = t.vx;
    // Filter 2 reaches down to the pin and joins the names with slashes, so U9/A/3 passes through
    // the nested insert A. Filter 3 stops at the component, and filter 0 takes the outermost
    // insert. The last row hits nothing.
    struct Case {
        int16_t filter;
        double x, y;
        const char* keyword;
        const char* value;
    } cases[] = {
        {2, 1050, 1000, "Comp/Pin", "U1/3"},
        {2, 3000, 1100, "Comp/Pin", "U9/A/3"},
        {3, 1000, 1000, "Component", "U1"},
        {0, 1000, 1000, "Component", "U1"},
        {7, 500, 500, "Other Insert", "FID1"},
        {2, 200, 1800, "Nothing Selected", ""},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(vx.setPickFilter(c.filter), 0);
        const int16_t status = vx.pickAt(c.x, c.y);
        std::string keyword, value;
        // Reading the item repeats the status of the pick, also for the miss, where keyword and
        // value are still filled in.
        EXPECT_EQ(vx.getSelectedItem(keyword, value), status);
        EXPECT_EQ(keyword, c.keyword) << c.x << "," << c.y;
        EXPECT_EQ(value, c.value);
    }
}

TEST(VxSelection, AFilterOutsideTheInsertTypesIsRefused) {
    VxTestBoard t;
    auto& vx = t.vx;
    // A valid filter is set first, so that each refused value can be seen to leave it in place.
    ASSERT_EQ(vx.setPickFilter(18), 0);
    for (int16_t filter : {int16_t(27), int16_t(-1), int16_t(400)}) {
        EXPECT_EQ(vx.setPickFilter(filter), -8) << filter;
        EXPECT_EQ(t.vx.document().display.pickFilter, 18);
    }
}

TEST(VxSelection, LevelsGiveTheFrameOfTheHoldingGeometry) {
    VxTestBoard t;
    auto& vx = t.vx;
    vx.setPickFilter(2);
    // U2 sits at (2000, 1000), turned 90 and mirrored: its pad 1 at (-50, 0) lands at (2000, 1050).
    ASSERT_EQ(vx.pickAt(2000, 1050), 0);
    int16_t depth;
    ASSERT_EQ(vx.getSelectionDepth(depth), 0);
    ASSERT_EQ(depth, 1);
    int16_t holder, mirror, type;
    int32_t pos;
    double x, y, s, r;
    ASSERT_EQ(vx.getSelectionLevel(1, holder, pos, x, y, s, r, mirror, type), 0);
    EXPECT_EQ(holder, t.landPattern);
    // Mirroring comes before turning: (-50, 0) becomes (50, 0), then (0, 50). Without the mirror,
    // pad 3 would lie at this point instead of pad 1.
    EXPECT_EQ(pos, t.pad1);
    // The frame is that of the land pattern as U2 places it, so it gives U2's origin and not the
    // pad's own spot at y = 1050.
    EXPECT_EQ(x, 2000);
    EXPECT_EQ(y, 1000);
    EXPECT_EQ(r, 90);
    EXPECT_EQ(mirror, 1);
    EXPECT_EQ(type, 2);
    ASSERT_EQ(vx.getSelectionLevel(0, holder, pos, x, y, s, r, mirror, type), 0);
    EXPECT_EQ(holder, t.board);
    EXPECT_EQ(pos, t.u2);
    // The board is held by no insert here, so its frame is not mirrored; the mirror of U2 shows
    // only one level further down.
    EXPECT_EQ(mirror, 0);
    // With depth 1 the valid levels are 0 and 1. Level 2 is refused and the position is cleared.
    EXPECT_EQ(vx.getSelectionLevel(2, holder, pos, x, y, s, r, mirror, type), -8);
    EXPECT_EQ(pos, 0);
}

TEST(VxSelection, PanelLevelsComposeTheTurnedInstance) {
    VxTestBoard t;
    auto& vx = t.vx;
    // Only the panel stays shown, so the pick has to go through its inserts and not through the
    // board's own file.
    vx.setFileShown(t.boardFile, false);
    vx.setFileShown(t.panelFile, true);
    vx.setPickFilter(2);
    // B2 turns the board 180 about (9000, 4500): U1's pad 3 (1050, 1000) lands at (7950, 3500).
    ASSERT_EQ(vx.pickAt(7950, 3500), 0);
    std::string keyword, value;
    vx.getSelectedItem(keyword, value);
    // The value starts at the component and leaves out B2, although the path has three levels: B2,
    // U1 and the pad.
    EXPECT_EQ(value, "U1/3");
    int16_t depth, holder, mirror, type;
    int32_t pos;
    double x, y, s, r;
    vx.getSelectionDepth(depth);
    ASSERT_EQ(depth, 2);
    ASSERT_EQ(vx.getSelectionLevel(2, holder, pos, x, y, s, r, mirror, type), 0);
    // U1's origin (1000, 1000) goes through the half turn of B2: 9000 - 1000 = 8000 and 4500 -
    // 1000 = 3500.
    EXPECT_DOUBLE_EQ(x, 8000);
    EXPECT_DOUBLE_EQ(y, 3500);
    EXPECT_EQ(r, 180);
    ASSERT_EQ(vx.getSelectionLevel(0, holder, pos, x, y, s, r, mirror, type), 0);
    EXPECT_EQ(pos, t.b2);
    EXPECT_EQ(holder, t.panel);
    vx.setPickFilter(0);
    ASSERT_EQ(vx.pickAt(7950, 3500), 0);
    vx.getSelectedItem(keyword, value);
    EXPECT_EQ(keyword, "Other Insert");
    EXPECT_EQ(value, "B2");
}

TEST(VxSelection, PickListIsOrderedLimitedAndCycled) {
    VxTestBoard t;
    auto& vx = t.vx;
    int32_t big;
    ASSERT_EQ(vx.addInsert(t.board, t.landPattern, "BIG", 3, 1000, 1000, 0, 0, -1, big), 0);
    ASSERT_EQ(vx.setEntityShown(t.board, big, true), 0);
    // Both inserts share one origin and one land pattern. Scaling turns the box of 120 by 20 into
    // 1200 by 200, which fixes the order of the candidates.
    ASSERT_EQ(vx.setInsertScale(t.board, big, 10), 0);
    vx.setPickFilter(3);
    EXPECT_EQ(vx.nextCandidate(), -9);  // no pick point yet
    // A limit of 0 is accepted but raised to 1.
    ASSERT_EQ(vx.setPickLimit(0), 0);
    int32_t limit;
    vx.getPickLimit(limit);
    EXPECT_EQ(limit, 1);
    // Cycling needs room for both candidates, which a limit of 1 would not give.
    vx.setPickLimit(5);
    ASSERT_EQ(vx.pickAt(1000, 1000), 0);
    std::string k, v;
    vx.getSelectedItem(k, v);
    EXPECT_EQ(v, "U1");  // smallest box first
    ASSERT_EQ(vx.nextCandidate(), 0);
    vx.getSelectedItem(k, v);
    EXPECT_EQ(v, "BIG");
    // After the last candidate the cycle wraps round to the first.
    ASSERT_EQ(vx.nextCandidate(), 0);
    vx.getSelectedItem(k, v);
    EXPECT_EQ(v, "U1");
    // 96 empties the list; the remembered point starts a new one.
    vx.endPick();
    ASSERT_EQ(vx.nextCandidate(), 0);
    vx.getSelectedItem(k, v);
    EXPECT_EQ(v, "U1");
    // the outline of the insert under the cursor goes with the selection
    vx.viewResized(800, 600);
    vx.document().display.viewport.fit(vxeditor::VxBox{900, 1100, 900, 1100}, 5);
    double px = 0, py = 0;
    vx.document().display.viewport.toScreen(1000, 1000, px, py);
    vx.viewMouseMove(0, 0, px, py);
    // The hover outline must exist before the clear, or the check after it would prove nothing.
    ASSERT_FALSE(vx.document().display.hover.empty());
    ASSERT_EQ(vx.clearSelection(), 0);
    EXPECT_TRUE(vx.document().display.hover.empty());
    int16_t depth = 3;
    EXPECT_EQ(vx.getSelectionDepth(depth), -9);
    EXPECT_EQ(depth, 0);
    EXPECT_EQ(vx.getSelectedItem(k, v), -9);
    EXPECT_EQ(k, "Nothing Selected");
}

TEST(VxSelection, HiddenInsertsAndFilesAreNoCandidates) {
    VxTestBoard t;
    auto& vx = t.vx;
    vx.setPickFilter(3);
    vx.setEntityShown(t.board, t.u1, false);
    EXPECT_EQ(vx.pickAt(1000, 1000), -9);
    // Each way of hiding is undone before the next is tried, so every -9 has a single cause.
    vx.setEntityShown(t.board, t.u1, true);
    vx.setInsertTypeShown(3, false);
    EXPECT_EQ(vx.pickAt(1000, 1000), -9);
    vx.setInsertTypeShown(3, true);
    vx.setFileShown(t.boardFile, false);
    EXPECT_EQ(vx.pickAt(1000, 1000), -9);
    vx.setFileShown(t.boardFile, true);
    vx.setLayerShown(t.padTop, 0);
    vx.setPickFilter(2);
    EXPECT_EQ(vx.pickAt(1050, 1000), 0);  // the pad insert itself has no layer
}

// A block large enough for picking to keep its placed boxes: a pick follows
// a moved insert, a turned file and a scaled insert.
TEST(VxSelection, PicksInALargeBlockFollowItsChanges) {
    VxTestBoard t;
    auto& vx = t.vx;
    int32_t pos = 0;
    for (int i = 0; i < 300; ++i)
        ASSERT_EQ(vx.addInsert(t.board, t.landPattern, "R" + std::to_string(i), 3, 20000 + 200 * i, 20000, 0, 0,
                               t.padTop, pos),
                  0);
    vx.setPickFilter(3);
    const auto picked = [&](double x, double y) {
        std::string keyword, value;
        // A miss comes back as an empty string, which the checks below compare against.
        if (vx.pickAt(x, y) != 0 || vx.getSelectedItem(keyword, value) != 0) return std::string();
        return value;
    };
    ASSERT_EQ(picked(1000, 1000), "U1");
    ASSERT_EQ(vx.moveInsert(t.board, t.u1, 1500, 1000), 0);
    EXPECT_EQ(picked(1000, 1000), "");
    EXPECT_EQ(picked(1500, 1000), "U1");
    ASSERT_EQ(vx.setFileRotation(t.boardFile, 90), 0);
    // A quarter turn takes (x, y) to (-y, x), so U1 at (1500, 1000) is now found at (-1000, 1500).
    EXPECT_EQ(picked(-1000, 1500), "U1");
    ASSERT_EQ(vx.setFileRotation(t.boardFile, 0), 0);
    EXPECT_EQ(picked(1500, 1000), "U1");
    // Four times as large: a point outside its box before lies inside it now.
    vxeditor::VxBox box;
    ASSERT_TRUE(vx.document().extents(t.landPattern, box));
    // The box ends at 60, so this point is x = 1561. At scale 4 it ends at 240, and U1 then
    // reaches 1740.
    const double outside = 1500 + box.xmax + 1;
    EXPECT_NE(picked(outside, 1000), "U1");
    ASSERT_EQ(vx.setInsertScale(t.board, t.u1, 4), 0);
    EXPECT_EQ(picked(outside, 1000), "U1");
}

TEST(VxSelection, AStaleSelectionAnswersNone) {
    VxTestBoard t;
    auto& vx = t.vx;
    vx.setPickFilter(2);
    ASSERT_EQ(vx.pickAt(1050, 1000), 0);
    // The deleted insert is part of the selected path, so the path no longer resolves and the
    // depth answers -9.
    vx.deleteEntity(t.board, t.u1);
    int16_t depth;
    EXPECT_EQ(vx.getSelectionDepth(depth), -9);
}

TEST(VxSelection, ShiftClickMarksAndEscapeClears) {
    VxTestBoard t;
    auto& vx = t.vx;
    int changes = 0, resets = 0, selections = 0;
    vx.events.markedSetChanged = [&] { ++changes; };
    vx.events.reset = [&] { ++resets; };
    vx.events.itemSelected = [&](std::string&, std::string&) { ++selections; };
    vx.viewResized(800, 400);
    vx.zoomExtents();
    vx.setPickFilter(3);
    double px, py;
    vx.document().display.viewport.toScreen(1000, 1000, px, py);
    // Press and release at the same point count as one click; with shift held it marks U1 and
    // raises no selection event.
    vx.viewMouseDown(1, 1, px, py);
    vx.viewMouseUp(1, 1, px, py);
    std::vector<int32_t> marked;
    ASSERT_EQ(vx.listMarked(marked), 0);
    EXPECT_EQ(marked, (std::vector<int32_t>{t.u1}));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(selections, 0);
    // Key code 27 is Escape. It empties the marked set, which counts as a second change, and
    // raises reset once.
    vx.viewKeyDown(27);
    EXPECT_EQ(vx.listMarked(marked), -9);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(resets, 1);
}
