/*
 * Runs the extents and insert lookups against a viewer holding a small nest: pad stacks in a land
 * pattern, that in a board, the board in a panel. The extents tests draw outlines and compare the
 * box found for one graphic class. The insert tests pick something at a point first, because the
 * pick supplies the chain of placements that carries a position out to the shown geometry; without
 * a pick the position stays in the insert's own parent.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <numbers>
#include <string>

#include "ViewerTestSupport.h"
#include "app/mdlCalculateExtentsInserts.h"

using namespace mdlCalculateExtents;

namespace {

struct Vertex {
    double x, y, bulge;
};

// An untouched minimum stays at this value and an untouched maximum at its negative, so a result
// without an outline can be told by its numbers.
constexpr double kStart = 1.79769313486232e307;

// A board with outlines drawn as polylines, a land pattern of two pads placed
// as U1 (bottom, turned 90), and a panel that places the board scaled by 2.
class CalculateExtentsInserts : public ::testing::Test {
protected:
    CalculateExtentsInserts() {
        int16_t w = 0;
        int32_t pos = 0;
        ok(vx.addAperture("R20", 1, 20, 0, 0, 0, 0, 0, 0, 0, 0, w, aperture));
        ok(vx.addGeometry("PS20", 1, 4, padStack));
        ok(vx.addInsert(padStack, aperture, "", 0, 0, 0, 0, 0, -1, pos));
        ok(vx.addGeometry("LP2", 1, 5, landPattern));
        ok(vx.addInsert(landPattern, padStack, "1", 2, -50, 0, 0, 0, -1, pad1));
        ok(vx.addInsert(landPattern, padStack, "2", 2, 50, 0, 45, 0, -1, pad2));
        ok(vx.addGeometry("BRD", 1, 1, board));
        ok(vx.addInsert(board, landPattern, "U1", 3, 1000, 1000, 90, 1, -1, u1));
        ok(vx.addGeometry("PNL", 2, 8, panel));
        ok(vx.addInsert(panel, board, "B1", 6, 500, 300, 0, 0, -1, b1));
        ok(vx.setInsertScale(panel, b1, 2));
        ok(vx.addFile("BRD", true, 0, 0, 1, 0, false, 1, board, boardFile));
        ok(vx.addFile("PNL", false, 0, 0, 1, 0, false, 2, panel, panelFile));
    }

    // ASSERT_EQ needs a function returning void and cannot stand in a constructor. A failure
    // leaves only this helper, so the caller's remaining steps still run.
    static void ok(int16_t status) { ASSERT_EQ(status, 0); }

    // A vertex's bulge bends the side from it to the next vertex; on a closed outline the last one
    // bends the side back to the first. The class decides whether getGeometryExtents counts the
    // outline.
    int32_t outline(std::initializer_list<Vertex> vertices, bool closed, int16_t graphicClass = 16) {
        int32_t pos = 0, polyline = 0;
        EXPECT_EQ(vx.addGraphic(board, -1, pos), 0);
        EXPECT_EQ(vx.addPolyline(board, pos, 0, closed, polyline), 0);
        for (const Vertex& v : vertices) EXPECT_EQ(vx.addVertex(board, pos, polyline, v.x, v.y, v.bulge), 0);
        EXPECT_EQ(vx.setEntityClass(board, pos, graphicClass), 0);
        return pos;
    }

    // Both minima come first here, whereas getInsertLocation fills minX, maxX, minY, maxY; since
    // all are doubles, a mix-up would compile silently.
    struct Extents {
        bool result;
        double minX, minY, maxX, maxY;
    };
    Extents extents(int16_t geometry, int16_t graphicClass = 16) {
        Extents e{};
        e.result = getGeometryExtents(geometry, graphicClass, e.minX, e.minY, e.maxX, e.maxY);
        return e;
    }

    // Must stay ahead of vx, which is bound to its member, since fields are initialised in
    // declaration order.
    ScopedViewer viewer;
    vxeditor::VxControl& vx = viewer.vx;
    int16_t aperture = 0, padStack = 0, landPattern = 0, board = 0, panel = 0;
    int32_t pad1 = 0, pad2 = 0, u1 = 0, b1 = 0, boardFile = 0, panelFile = 0;
};

void expectBox(const char* what, double minX, double minY, double maxX, double maxY, double eMinX, double eMinY,
               double eMaxX, double eMaxY) {
    EXPECT_NEAR(minX, eMinX, 1e-6) << what;
    EXPECT_NEAR(minY, eMinY, 1e-6) << what;
    EXPECT_NEAR(maxX, eMaxX, 1e-6) << what;
    EXPECT_NEAR(maxY, eMaxY, 1e-6) << what;
}

}  // namespace

TEST_F(CalculateExtentsInserts, RectangleOutline) {
    outline({{10, 20, 0}, {4010, 20, 0}, {4010, 3020, 0}, {10, 3020, 0}}, true);
    const Extents e = extents(board);
    EXPECT_TRUE(e.result);
    expectBox("rectangle", e.minX, e.minY, e.maxX, e.maxY, 10, 20, 4010, 3020);

    // The viewer's own rectangle (152) answers the same members.
    int32_t pos = 0;
    // The x pair comes first and the y pair is given high to low, yet the box comes back with -100
    // as minY.
    ok(vx.addRectangle(panel, 0, 9000, 4500, -100, -1, 0, false, pos));
    ok(vx.setEntityClass(panel, pos, 18));
    const Extents p = extents(panel, 18);
    EXPECT_TRUE(p.result);
    expectBox("panel rectangle", p.minX, p.minY, p.maxX, p.maxY, 0, -100, 9000, 4500);
}

TEST_F(CalculateExtentsInserts, NoOutlineGivesFalseAndTheStartValues) {
    outline({{0, 0, 0}, {1, 1, 0}}, false, 3);  // another class
    const Extents none = extents(board);
    EXPECT_FALSE(none.result);
    EXPECT_EQ(none.minX, kStart);
    EXPECT_EQ(none.minY, kStart);
    EXPECT_EQ(none.maxX, -kStart);
    EXPECT_EQ(none.maxY, -kStart);
    EXPECT_FALSE(extents(999).result);

    outline({{0, 0, 0}, {100, 50, 0}}, false);
    // The board now has a matching outline, so the false result comes from the failed listing
    // alone.
    vx.failMember(vxeditor::VxMember::ListEntitiesOfClass, -8);
    EXPECT_FALSE(extents(board).result);
}

TEST_F(CalculateExtentsInserts, ClosingArcEndsAtTheFirstVertex) {
    // A slot: two straight sides and two half circles, the second closing the outline.
    outline({{0, 0, 0}, {100, 0, 1}, {100, 50, 0}, {0, 50, 1}}, true);
    // Each half circle has radius 25, which pushes x out to 125 on the right and -25 on the left.
    const Extents e = extents(board);
    EXPECT_TRUE(e.result);
    expectBox("slot", e.minX, e.minY, e.maxX, e.maxY, -25, 0, 125, 50);
}

TEST_F(CalculateExtentsInserts, OpenPolylineIgnoresTheLastBulge) {
    // If the outline were closed, the last bulge would swing an arc from (100, 50) back to (0, 0)
    // and widen the box.
    outline({{0, 0, 0}, {100, 0, 0}, {100, 50, 1}}, false);
    const Extents e = extents(board);
    EXPECT_TRUE(e.result);
    expectBox("open", e.minX, e.minY, e.maxX, e.maxY, 0, 0, 100, 50);
}

TEST_F(CalculateExtentsInserts, EveryArcCountsAlsoAfterAnArc) {
    // A circle of radius 10 about (0, 0) as two half circles.
    outline({{-10, 0, 1}, {10, 0, 1}}, true);
    // The first arc passes below and the closing one above; missing either would leave one y limit
    // at 0.
    const Extents e = extents(board);
    expectBox("circle", e.minX, e.minY, e.maxX, e.maxY, -10, -10, 10, 10);
}

TEST_F(CalculateExtentsInserts, ExtentsFollowAMovedBlock) {
    outline({{-12.5, 3, 0}, {87.5, 3, 0}, {87.5, 53, 0}, {-12.5, 53, 0}}, true);
    ok(vx.shiftFileContents(boardFile, 12.5, -3));  // 163, as the origin move does
    ok(vx.refreshBoxes());
    const Extents e = extents(board);
    expectBox("moved", e.minX, e.minY, e.maxX, e.maxY, 0, 0, 100, 50);
}

TEST_F(CalculateExtentsInserts, InsertLocationOfAPickedPad) {
    ok(vx.setPickFilter(2));
    // Pad 2 sits at (50, 0) in the land pattern; mirroring gives (-50, 0), the quarter turn (0,
    // -50), and adding U1's position (1000, 950).
    ok(vx.pickAt(1000, 950));  // pad 2 of U1: mirrored, turned 90, moved
    std::string name;
    int16_t inserted = 0;
    double minX = 0, maxX = 0, minY = 0, maxY = 0, x = 0, y = 0;
    EXPECT_TRUE(getInsertLocation(landPattern, pad2, name, inserted, minX, maxX, minY, maxY, x, y));
    EXPECT_EQ(name, "2");
    EXPECT_EQ(inserted, padStack);
    expectBox("pad stack", minX, minY, maxX, maxY, -10, -10, 10, 10);
    EXPECT_NEAR(x, 1000, 1e-9);
    EXPECT_NEAR(y, 950, 1e-9);

    // Found by position whatever geometry is passed; pad 1 in the same frame.
    EXPECT_TRUE(getInsertLocation(board, pad1, name, inserted, minX, maxX, minY, maxY, x, y));
    EXPECT_EQ(name, "1");
    EXPECT_NEAR(x, 1000, 1e-9);
    EXPECT_NEAR(y, 1050, 1e-9);

    float rotation = 0;
    // This call takes no insert id and goes by the pick: it returns pad 2 although pad 1 was
    // looked up last. The 45 leaves out U1's quarter turn.
    getInsertPlacement(x, y, minX, maxX, minY, maxY, rotation);
    EXPECT_NEAR(x, 1000, 1e-9);
    EXPECT_NEAR(y, 950, 1e-9);
    EXPECT_EQ(rotation, 45);  // the pad's own rotation
    expectBox("placement", minX, minY, maxX, maxY, -10, -10, 10, 10);
}

TEST_F(CalculateExtentsInserts, InsertLocationInAScaledFrame) {
    // With the board hidden and the panel shown, the pick reaches U1 through B1, so B1's offset
    // and scale enter the position.
    ok(vx.setFileShown(boardFile, false));
    ok(vx.setFileShown(panelFile, true));
    ok(vx.setPickFilter(3));
    ok(vx.pickAt(2500, 2300));  // U1 in B1: (500, 300) + 2 * (1000, 1000)
    std::string name;
    int16_t inserted = 0;
    double minX = 0, maxX = 0, minY = 0, maxY = 0, x = 0, y = 0;
    EXPECT_TRUE(getInsertLocation(board, u1, name, inserted, minX, maxX, minY, maxY, x, y));
    EXPECT_EQ(name, "U1");
    EXPECT_EQ(inserted, landPattern);
    EXPECT_NEAR(x, 2500, 1e-9);
    EXPECT_NEAR(y, 2300, 1e-9);
}

TEST_F(CalculateExtentsInserts, InsertLocationWithoutSelectionIsFalseButFilled) {
    std::string name = "stale";
    int16_t inserted = -1;
    double minX = 7, maxX = 7, minY = 7, maxY = 7, x = 7, y = 7;
    EXPECT_FALSE(getInsertLocation(landPattern, pad2, name, inserted, minX, maxX, minY, maxY, x, y));
    EXPECT_EQ(name, "2");  // member 59 still answered
    EXPECT_EQ(inserted, padStack);
    // This is pad 2's position inside the land pattern, since no pick gives a frame to carry it
    // further.
    EXPECT_NEAR(x, 50, 1e-9);

    // An unknown id clears the name and the index instead of leaving the previous answer in them.
    EXPECT_FALSE(getInsertLocation(landPattern, 99999, name, inserted, minX, maxX, minY, maxY, x, y));
    EXPECT_EQ(name, "");
    EXPECT_EQ(inserted, 0);
}
