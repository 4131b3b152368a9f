// The corners of a selection window and the box of a placed component.
#include <gtest/gtest.h>

#include "ViewStateWorld.h"
#include "shell/viewstates/mdlGraphicState.h"

namespace {

using mdlGraphicState::windowToBoardCoordinates;

// A board with components of two geometries: one spanning x -10 to 10 and y
// -2 to 2, one spanning x 0 to 10 and y 0 to 4; and an empty geometry.
struct PlacedBoard {
    ViewStateWorld w;
    // Geometry numbers, filled in by addGeometry through its last argument.
    int16_t board = 0, centred = 0, corner = 0, empty = 0;

    // The checks are EXPECT and not ASSERT because a fatal assertion returns from the function,
    // which does not compile in a constructor. The position that addRectangle hands back is not
    // needed.
    PlacedBoard() {
        int32_t pos = 0;
        EXPECT_EQ(w.vx.addGeometry("BRD", 1, 1, board), 0);
        EXPECT_EQ(w.vx.addGeometry("C", 1, 5, centred), 0);
        EXPECT_EQ(w.vx.addRectangle(centred, -10, 10, -2, 2, 0, 0, false, pos), 0);
        EXPECT_EQ(w.vx.addGeometry("K", 1, 5, corner), 0);
        EXPECT_EQ(w.vx.addRectangle(corner, 0, 10, 0, 4, 0, 0, false, pos), 0);
        EXPECT_EQ(w.vx.addGeometry("E", 1, 5, empty), 0);
    }
    // Places a geometry on the board and returns the insert's position, which
    // windowToBoardCoordinates takes to find that one placement.
    int32_t place(int16_t geom, double x, double y, double rotation, int16_t mirror) {
        int32_t pos = 0;
        EXPECT_EQ(w.vx.addInsert(board, geom, "U", 3, x, y, rotation, mirror, -1, pos), 0);
        return pos;
    }
};

void expectBox(const ComponentBox& b, double x0, double y0, double x1, double y1) {
    // Corner order is part of what is tested: x changes fastest, so the corners run low-low,
    // high-low, low-high, high-high. A box with the right extent but another order fails.
    const double expected[4][2] = {{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(b.corners[i].x, expected[i][0], 1e-9) << i;
        EXPECT_NEAR(b.corners[i].y, expected[i][1], 1e-9) << i;
    }
}

}  // namespace

TEST(SelectionWindow, OrderCornersPutsTheSmallerValuesFirst) {
    // x and y are ordered separately. The first case exchanges only x, the second only y, and the
    // third has nothing to exchange. In the last, 0.1 + 0.2 is slightly greater than 0.3 in binary
    // floating point, so x is exchanged although the two differ only in the last digits.
    struct Case {
        CornerPoint a, b, lower, upper;
    } cases[] = {
        {{5, 1}, {2, 4}, {2, 1}, {5, 4}},
        {{1, 4}, {5, 2}, {1, 2}, {5, 4}},
        {{3, 3}, {3, 3}, {3, 3}, {3, 3}},
        {{0.1 + 0.2, -0.0}, {0.3, 0.0}, {0.3, -0.0}, {0.1 + 0.2, 0.0}},
    };
    for (const auto& c : cases) {
        // orderCorners changes its arguments in place, so it gets copies and the table stays
        // constant.
        CornerPoint a = c.a, b = c.b;
        mdlGraphicState::orderCorners(a, b);
        // Exchanged exactly, never rounded.
        EXPECT_EQ(a.x, c.lower.x);
        EXPECT_EQ(a.y, c.lower.y);
        EXPECT_EQ(b.x, c.upper.x);
        EXPECT_EQ(b.y, c.upper.y);
    }
}

TEST(SelectionWindow, TheBoxOfAPlacedComponent) {
    PlacedBoard t;
    // The expected boxes follow by hand. The centred shape is 20 by 4; turned by 90 degrees it is
    // 4 by 20, which around (100, 50) gives 98 to 102 and 40 to 60, and being symmetric it is the
    // same when mirrored. The corner shape shows the mirroring: x 0 to 10 becomes -10 to 0, hence
    // 90 to 100, while y stays 50 to 54. Turned by 180 degrees, both axes change sign.
    struct Case {
        // A pointer to member lets the table name a geometry; t.*c.geom reads its number.
        int16_t PlacedBoard::*geom;
        double x, y, rotation;
        int16_t mirror;
        double x0, y0, x1, y1;
    } cases[] = {
        {&PlacedBoard::centred, 100, 50, 90, 0, 98, 40, 102, 60},
        {&PlacedBoard::centred, 100, 50, 90, 1, 98, 40, 102, 60},
        {&PlacedBoard::centred, 100, 50, 90, 3, 98, 40, 102, 60},
        {&PlacedBoard::corner, 100, 50, 0, 1, 90, 50, 100, 54},
        {&PlacedBoard::corner, 100, 50, 0, 3, 90, 50, 100, 54},
        {&PlacedBoard::corner, 100, 50, 0, 2, 100, 50, 110, 54},  // 2 does not mirror
        {&PlacedBoard::corner, 100, 50, 180, 0, 90, 46, 100, 50},
    };
    for (const auto& c : cases) {
        // Inserts from earlier cases stay on the board, so the right box depends on the position
        // passed in.
        const int32_t pos = t.place(t.*c.geom, c.x, c.y, c.rotation, c.mirror);
        ComponentBox box;
        ASSERT_TRUE(windowToBoardCoordinates(t.board, t.*c.geom, pos, box));
        // expectBox fails on the same lines for every case, so the trace adds the rotation to its
        // messages.
        SCOPED_TRACE(c.rotation);
        expectBox(box, c.x0, c.y0, c.x1, c.y1);
    }
}

TEST(SelectionWindow, ANothingTheViewerFindsLeavesTheBoxAndSaysFalse) {
    PlacedBoard t;
    // A valid insert of the corner geometry. The first two cases below pair it with an unsuitable
    // geometry, the last two keep the geometry and spoil the position.
    const int32_t pos = t.place(t.corner, 100, 50, 0, 0);
    struct Case {
        const char* name;
        int16_t geom;
        int32_t pos;
    } cases[] = {
        {"empty geometry", t.empty, pos},
        {"no such geometry", 999, pos},
        {"no such insert", t.corner, 99999},
        {"not an insert", t.corner, 2},
    };
    for (const auto& c : cases) {
        ComponentBox box;
        // Eight different values, so that even a partial write is noticed. Corner i holds (2i + 1,
        // 2i + 2); corner 2, for instance, holds (5, 6).
        box.corners = {{{1, 2}, {3, 4}, {5, 6}, {7, 8}}};
        EXPECT_FALSE(windowToBoardCoordinates(t.board, c.geom, c.pos, box)) << c.name;
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(box.corners[i].x, 2 * i + 1) << c.name;
            EXPECT_EQ(box.corners[i].y, 2 * i + 2) << c.name;
        }
    }
}
