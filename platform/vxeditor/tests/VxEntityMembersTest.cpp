// Entities: data positions, the pending slot, finding by position, class words.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "TestSupport.h"
#include "VxTestBoard.h"
#include "vxeditor/VxDocument.h"

using namespace vxeditor;
using vxtest::VxTestBoard;

namespace {

// Drops the status: the callers compare the list alone, and a refused geometry gives an empty one,
// because listEntities clears its out argument.
std::vector<int32_t> list(VxControl& vx, int16_t geom) {
    std::vector<int32_t> out;
    vx.listEntities(geom, out);
    return out;
}

}  // namespace

TEST(VxEntities, PositionsStayThroughMovesRenamesAndDeletions) {
    VxTestBoard t;
    auto& vx = t.vx;
    // Taken before any change, as the reference for both the numbers and their order.
    const auto before = list(vx, t.board);
    ASSERT_EQ(before.size(), 5u);
    EXPECT_EQ(vx.moveInsert(t.board, t.u1, 10, 20), 0);
    EXPECT_EQ(vx.rotateInsert(t.board, t.u1, 45), 0);
    EXPECT_EQ(vx.renameInsert(t.board, t.u1, "U100"), 0);
    EXPECT_EQ(vx.repointInsert(t.board, t.u1, t.nestedPattern), 0);
    EXPECT_EQ(vx.setEntityClassWord(t.board, t.u1, 0x1000000), 0);
    EXPECT_EQ(vx.deleteEntity(t.board, t.u2), 0);
    auto after = list(vx, t.board);
    std::vector<int32_t> expected = before;
    // Erasing u2 from the old list, and not sorting or counting, makes the comparison cover order
    // as well: the four that are left must come in the same sequence as before.
    expected.erase(std::find(expected.begin(), expected.end(), t.u2));
    EXPECT_EQ(after, expected);
    int16_t inserted, mirror, type;
    float x, y, s, r;
    std::string name;
    ASSERT_EQ(vx.getInsert(t.board, t.u1, inserted, x, y, s, r, mirror, type, name), 0);
    EXPECT_EQ(name, "U100");
    EXPECT_EQ(inserted, t.nestedPattern);
    // The move came before the rotation, the rename and the repoint, so an x that is still 10
    // shows that none of them resets the placement.
    EXPECT_FLOAT_EQ(x, 10);
    EXPECT_FLOAT_EQ(r, 45);
}

TEST(VxEntities, PendingSlotIsTakenByTheNextEntityOfThatGeometryOnly) {
    VxTestBoard t;
    auto& vx = t.vx;
    // A list fetched before a run of deletions stays valid throughout.
    const auto pads = list(vx, t.landPattern);
    // The loop walks a copied list while it deletes from the live geometry. This works because a
    // deletion renumbers nothing: the header of each pad still to come is found at its old
    // position.
    for (int32_t p : pads) {
        int16_t kind, cls, layer;
        EXPECT_EQ(vx.getEntityHeader(t.landPattern, p, kind, cls, layer), 0);
        // Each deletion replaces the pending slot left by the one before, so after the loop only
        // the last pad's position can be taken again.
        EXPECT_EQ(vx.deleteEntity(t.landPattern, p), 0);
    }
    int32_t other, reused, fresh;
    // Another geometry does not take the freed position.
    ASSERT_EQ(vx.addInsert(t.block, t.padStack, "9", 2, 0, 0, 0, 0, -1, other), 0);
    EXPECT_NE(other, pads.back());
    // The latest deletion of the land pattern is its pending slot.
    ASSERT_EQ(vx.addInsert(t.landPattern, t.padStack, "1", 2, 0, 0, 0, 0, -1, reused), 0);
    EXPECT_EQ(reused, pads.back());
    // The insert above has used up the slot, so this one draws a new number, higher than the one
    // the block's insert got before.
    ASSERT_EQ(vx.addInsert(t.landPattern, t.padStack, "2", 2, 0, 0, 0, 0, -1, fresh), 0);
    EXPECT_GT(fresh, other);
    // The replacement answers at the old position, as the pad-offset clean-up relies on.
    EXPECT_EQ(vx.moveInsert(t.landPattern, pads.back(), 5, 5), 0);
    // The first pad's slot was replaced by later deletions, so nothing lives at its position and
    // the answer is -8.
    EXPECT_EQ(vx.deleteEntity(t.landPattern, pads.front()), -8);
}

TEST(VxEntities, FoundByPositionWhateverGeometryIsPassed) {
    VxTestBoard t;
    auto& vx = t.vx;
    EXPECT_EQ(vx.renameInsert(t.landPattern, t.u1, "X1"), 0);  // land-pattern number for a board insert
    EXPECT_EQ(vx.moveInsert(t.panel, t.pad1, 1, 2), 0);
    EXPECT_EQ(vx.setEntityColour(9999, t.u2, true, 1, 2, 3), 0);
    int16_t kind, cls, layer;
    // Even geometry 0 is accepted, and the outs are those of the outline itself: the position
    // alone finds the entity.
    EXPECT_EQ(vx.getEntityHeader(0, t.outline, kind, cls, layer), 0);
    EXPECT_EQ(kind, 2);
    EXPECT_EQ(cls, 16);
    EXPECT_EQ(layer, t.outlineLayer);
}

TEST(VxEntities, InsertMembersRefuseWithTheirStatuses) {
    VxTestBoard t;
    auto& vx = t.vx;
    // A start value that a refused call must not leave behind. The caller gets 0 instead, which
    // the check after the first refusal confirms.
    int32_t pos = 77;
    EXPECT_EQ(vx.addInsert(t.landPattern, t.board, "X", 3, 0, 0, 0, 0, -1, pos), -2);  // would contain itself
    EXPECT_EQ(pos, 0);
    // The direct case of the rule above. The land pattern case goes one level round: the board
    // already places the land pattern, so board, land pattern, board would close a ring.
    EXPECT_EQ(vx.addInsert(t.board, t.board, "X", 3, 0, 0, 0, 0, -1, pos), -2);
    // 555 is no geometry, and the answer is -8 whether it is the one to place or the one to hold
    // the insert. A cycle or a number that is not finite gives -2 instead.
    EXPECT_EQ(vx.addInsert(t.board, 555, "X", 3, 0, 0, 0, 0, -1, pos), -8);
    EXPECT_EQ(vx.addInsert(555, t.board, "X", 3, 0, 0, 0, 0, -1, pos), -8);
    EXPECT_EQ(vx.addInsert(t.board, t.landPattern, "X", 3, NAN, 0, 0, 0, -1, pos), -2);
    EXPECT_EQ(vx.repointInsert(t.board, t.pad1, t.board), -2);  // pad of LP3 placing the board: a cycle
    // The outline exists but is a graphic, so members for inserts answer -5. A position where no
    // entity lives, such as 99999 or -4, answers -8.
    EXPECT_EQ(vx.moveInsert(t.board, t.outline, 1, 1), -5);
    EXPECT_EQ(vx.rotateInsert(t.board, 99999, 1), -8);
    EXPECT_EQ(vx.mirrorInsert(t.board, t.outline, 1), -5);
    EXPECT_EQ(vx.setInsertScale(t.board, t.u1, INFINITY), -2);
    EXPECT_EQ(vx.renameInsert(t.board, t.outline, "X"), -5);
    EXPECT_EQ(vx.deleteEntity(t.board, -4), -8);
    // Mirror True is stored as 1.
    EXPECT_EQ(vx.mirrorInsert(t.board, t.u1, -1), 0);
    int16_t inserted, mirror, type;
    float x, y, s, r;
    std::string name;
    vx.getInsert(t.board, t.u1, inserted, x, y, s, r, mirror, type, name);
    EXPECT_EQ(mirror, 1);
}

TEST(VxEntities, OutArgumentsAreFilledOnFailure) {
    VxTestBoard t;
    auto& vx = t.vx;
    // Start values other than 0 and the empty string, so that an out left untouched by the failing
    // call shows up in the checks.
    int16_t inserted = 5, mirror = 5, type = 5;
    float x = 5, y = 5, s = 5, r = 5;
    std::string name = "stale";
    EXPECT_EQ(vx.getInsert(t.board, t.outline, inserted, x, y, s, r, mirror, type, name), -5);
    EXPECT_EQ(inserted, 0);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(name, "");
    std::vector<int32_t> l{1, 2, 3};
    EXPECT_EQ(vx.listEntities(999, l), -8);
    EXPECT_TRUE(l.empty());
    l = {1};
    // -9 means that the request was valid but nothing matched, while the missing geometry above
    // gives -8. The list is emptied in both cases.
    EXPECT_EQ(vx.listInsertsOfType(t.board, 12, l), -9);
    EXPECT_TRUE(l.empty());
    int16_t width = 3;
    bool closed = true, filled = true, reserved = true;
    // The outline is there but has no polyline 4. The flags start as true so that the reset to
    // false can be seen.
    EXPECT_EQ(vx.getPolyline(t.board, t.outline, 4, width, closed, filled, reserved, l), -8);
    EXPECT_FALSE(closed);
    float bx = 1, by = 1, bb = 1;
    // Here polyline 0 is found and the vertex index 4 is what fails, and the coordinates are
    // cleared all the same.
    EXPECT_EQ(vx.getVertex(t.board, t.outline, 0, 4, bx, by, bb), -8);
    EXPECT_EQ(bx, 0);
}

TEST(VxEntities, GraphicsAnswerLikeAnyGraphic) {
    VxTestBoard t;
    auto& vx = t.vx;
    int32_t line, g, poly;
    // A line is stored as a graphic with one open polyline, number 0, of two vertices, so the
    // polyline members work on it without a special case.
    ASSERT_EQ(vx.addLine(t.board, 0, 0, 10, 5, t.outlineLayer, 3, line), 0);
    std::vector<int32_t> polys, verts;
    ASSERT_EQ(vx.listPolylines(t.board, line, polys), 0);
    EXPECT_EQ(polys, (std::vector<int32_t>{0}));
    int16_t width;
    bool closed, filled, reserved;
    ASSERT_EQ(vx.getPolyline(t.board, line, 0, width, closed, filled, reserved, verts), 0);
    EXPECT_FALSE(closed);
    EXPECT_EQ(verts.size(), 2u);
    // Rectangle: x pair first, then y pair, each in either order; from (xmin, ymin) counter-clockwise.
    int32_t rect;
    ASSERT_EQ(vx.addRectangle(t.board, 40, 10, 30, 20, 0, 1, true, rect), 0);
    float x, y, b;
    // The call gave the x pair 40, 10 and the y pair 30, 20. Sorted, that is x from 10 to 40 and y
    // from 20 to 30, which gives these corners starting at (10, 20).
    const float want[4][2] = {{10, 20}, {40, 20}, {40, 30}, {10, 30}};
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(vx.getVertex(t.board, rect, 0, i, x, y, b), 0);
        EXPECT_EQ(x, want[i][0]);
        EXPECT_EQ(y, want[i][1]);
    }
    // A new graphic starts without polylines, so listing them answers -9 until addPolyline has
    // made one.
    ASSERT_EQ(vx.addGraphic(t.board, t.outlineLayer, g), 0);
    EXPECT_EQ(vx.listPolylines(t.board, g, polys), -9);
    ASSERT_EQ(vx.addPolyline(t.board, g, 0, true, poly), 0);
    EXPECT_EQ(vx.addVertex(t.board, g, poly, 0, 0, 0.5), 0);
    // Polyline 3 was not made, so the vertex has nowhere to go: -8. With a valid polyline, a
    // coordinate that is not finite is refused with -2.
    EXPECT_EQ(vx.addVertex(t.board, g, 3, 0, 0, 0), -8);
    EXPECT_EQ(vx.addVertex(t.board, g, poly, NAN, 0, 0), -2);
    // An insert cannot take a polyline and is refused with -8 here, not with the -5 that the
    // insert members give a graphic.
    EXPECT_EQ(vx.addPolyline(t.board, t.u1, 0, true, poly), -8);
    int32_t text;
    ASSERT_EQ(vx.addText(t.board, "REF", 1, 2, 0, 0, 10, 5, t.outlineLayer, text), 0);
    std::vector<int32_t> texts;
    EXPECT_EQ(vx.listEntitiesOfKind(t.board, 3, texts), 0);
    // The line, the rectangle and the graphic added above are left out: kind 3 picks out the text
    // alone.
    EXPECT_EQ(texts, (std::vector<int32_t>{text}));
}

TEST(VxEntities, ClassWordStandardByEqualityOwnByBits) {
    VxTestBoard t;
    auto& vx = t.vx;
    // Both inserts carry 0x1000000 and u2 carries 0x4000000 as well, so the first mask has to find
    // both and the second only u2. Comparing whole words would lose u2 in the first search.
    ASSERT_EQ(vx.setEntityClassWord(t.board, t.u1, 0x1000000), 0);
    ASSERT_EQ(vx.setEntityClassWord(t.board, t.u2, 0x1000000 | 0x4000000), 0);
    std::vector<int32_t> l;
    EXPECT_EQ(vx.listEntitiesOfClassMask(t.board, 0x1000000, l), 0);
    EXPECT_EQ(l, (std::vector<int32_t>{t.u1, t.u2}));
    EXPECT_EQ(vx.listEntitiesOfClassMask(t.board, 0x4000000, l), 0);
    EXPECT_EQ(l, (std::vector<int32_t>{t.u2}));
    EXPECT_EQ(vx.listEntitiesOfClassMask(t.board, 0x2000000, l), -9);
    // A standard class is compared as a number: 16 finds the outline.
    EXPECT_EQ(vx.listEntitiesOfClass(t.board, 16, l), 0);
    EXPECT_EQ(l, (std::vector<int32_t>{t.outline}));
    // 58 gives the class only when it fits 15 bits.
    int16_t kind, cls = 9, layer;
    // cls starts at 9 to show that it is written. The word 0x1000000 is 16777216, far above 32767,
    // so the header gives 0 and getEntityClassWord has to be asked for the full word.
    vx.getEntityHeader(t.board, t.u1, kind, cls, layer);
    EXPECT_EQ(cls, 0);
    int32_t word;
    vx.getEntityClassWord(t.board, t.u2, word);
    EXPECT_EQ(word, 0x5000000);
    // Hiding standard class 0 hides its graphics; never an insert, which goes by its
    // type (the CAD data place their components in class 0), nor an own class.
    int32_t line = 0;
    ASSERT_EQ(vx.addRectangle(t.board, 0, 10, 0, 10, t.outlineLayer, 0, false, line), 0);
    ASSERT_EQ(vx.setClassShown(0, false), 0);
    const auto& doc = vx.document();
    EXPECT_TRUE(doc.entityShown(*doc.entity(t.u1), false));
    EXPECT_TRUE(doc.entityShown(*doc.entity(t.fid1), false));
    // The rectangle lies on the same layer as the outline, which stays shown because its class is
    // 16. So it is the class, not the layer, that hides the rectangle.
    EXPECT_FALSE(doc.entityShown(*doc.entity(line), false));
    EXPECT_TRUE(doc.entityShown(*doc.entity(t.outline), false));
    // 29 lies outside the standard classes and is refused, as deleteEntitiesOfClass does with it
    // in the next test.
    EXPECT_EQ(vx.setClassShown(29, false), -8);
    // 197 walks into inserted geometries down to the depth, each position once.
    ASSERT_EQ(vx.setEntityClassWord(t.landPattern, t.pad1, 0x2000000), 0);
    // Depth 0 looks at the board's own entities only. The marked pad sits in the land pattern, one
    // insert further down, so depth 1 is the first to reach it.
    EXPECT_EQ(vx.findByClassMask(t.board, 0, 0x2000000, l), -9);
    EXPECT_EQ(vx.findByClassMask(t.board, 1, 0x2000000, l), 0);
    // u1 and u2 both place the land pattern, so the walk meets the pad by two ways and must still
    // list it once.
    EXPECT_EQ(l, (std::vector<int32_t>{t.pad1}));
    EXPECT_EQ(vx.findByClassMaskAlso(t.board, -1, 1, l), -2);
}

TEST(VxEntities, DeletionsByClassAndType) {
    VxTestBoard t;
    auto& vx = t.vx;
    EXPECT_EQ(vx.deleteInsertsOfType(t.board, 7), 0);
    EXPECT_EQ(vx.deleteInsertsOfType(t.board, 7), 0);  // nothing left: still 0
    // A valid type with no inserts left is no failure, but a type out of range is refused.
    EXPECT_EQ(vx.deleteInsertsOfType(t.board, 27), -8);
    EXPECT_EQ(vx.deleteEntitiesOfClass(t.board, 16), 0);
    EXPECT_EQ(vx.deleteEntitiesOfClass(t.board, 29), -8);
    EXPECT_EQ(vx.deleteEntitiesOfClass(999, 1), -8);
    // Five entities less the fiducial of type 7 and the outline of class 16. The refused calls
    // have removed nothing.
    EXPECT_EQ(list(vx, t.board), (std::vector<int32_t>{t.u1, t.u2, t.u9}));
}

TEST(VxEntities, PointInPolylineWithArcsAndPlacement) {
    VxTestBoard t;
    auto& vx = t.vx;
    // A unit square whose right side bulges out as a half circle.
    int32_t g, p;
    ASSERT_EQ(vx.addGraphic(t.board, 0, g), 0);
    ASSERT_EQ(vx.addPolyline(t.board, g, 0, false, p), 0);
    // The third number is the bulge of the segment that leaves the vertex, the tangent of a
    // quarter of the arc's angle. 1 stands for 180 degrees, so the arc from (1, 0) to (1, 1) has
    // its centre at (1, 0.5) and reaches x = 1.5.
    for (auto v : {std::array<double, 3>{0, 0, 0}, {1, 0, 1}, {1, 1, 0}, {0, 1, 0}})
        ASSERT_EQ(vx.addVertex(t.board, g, p, v[0], v[1], v[2]), 0);
    // A row holds the placement (offset, scale, rotation, mirror), then the point, then the answer
    // wanted: 0 for inside or on the edge, 1 for outside.
    struct Case {
        double ox, oy, s, r;
        int16_t m;
        double x, y;
        int16_t want;
    } cases[] = {
        {0, 0, 1, 0, 0, 0.5, 0.5, 0}, {0, 0, 1, 0, 0, 1.4, 0.5, 0},  // inside the arc's cap
        {0, 0, 1, 0, 0, 1.6, 0.5, 1}, {0, 0, 1, 0, 0, 0, 0.5, 0},    // on the edge
        {0, 0, 1, 0, 0, 1.5, 0.5, 0},                                // on the arc
        {10, 0, 2, 0, 0, 12.9, 1, 0}, {0, 0, 1, 90, 0, -0.5, 1.4, 0},
        {0, 0, 1, 0, -1, -1.4, 0.5, 0}, {0, 0, 1, 0, -1, 1.4, 0.5, 1},
    };
    // The point is judged against the placed polyline. With offset 10 and scale 2, (12.9, 1) goes
    // back to (1.45, 0.5), inside the cap. Turned by 90 degrees, (-0.5, 1.4) goes back to (1.4,
    // 0.5). Mirroring flips x, so -1.4 is inside and 1.4 is not.
    for (const auto& c : cases) {
        // 7 is neither of the two answers, so an out that was not written fails.
        int16_t v = 7;
        ASSERT_EQ(vx.pointInPolyline(t.board, g, 0, c.ox, c.oy, c.s, c.r, c.m, c.x, c.y, v), 0);
        EXPECT_EQ(v, c.want) << c.x << "," << c.y << " rot " << c.r << " mirror " << c.m;
    }
    int16_t v;
    EXPECT_EQ(vx.pointInPolyline(t.board, g, 1, 0, 0, 1, 0, 0, 0, 0, v), -8);
}

namespace {

// Extents of every live geometry as the document answers them now.
std::vector<std::array<double, 4>> allExtents(const VxDocument& doc) {
    std::vector<std::array<double, 4>> out;
    // nextGeometry is the first number not yet given out, so the loop stops below it.
    for (int32_t n = 1; n < doc.nextGeometry(); ++n) {
        VxBox b;
        if (!doc.geometry(n) || !doc.extents(n, b)) {
            // A deleted or empty geometry gets a row of zeros and is not skipped, so row i always
            // belongs to geometry i + 1 and two results can be compared as they stand.
            out.push_back({0, 0, 0, 0});
            continue;
        }
        out.push_back({b.xmin, b.xmax, b.ymin, b.ymax});
    }
    return out;
}

}  // namespace

// Each change is made with every extents cache filled; afterwards the cached
// answers must equal those measured afresh.
TEST(VxEntities, ExtentsFollowChangesOfPlacedGeometriesAtAnyDepth) {
    VxTestBoard t;
    auto& vx = t.vx;
    twtest::TempDir dir;
    int16_t copy = 0, ring = 0, w = 0;
    int32_t pos = 0;
    // The changes run in this order on one document, and each starts from what the earlier ones
    // left. A new one placed in the middle alters the input of those after it.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"pad moved in the land pattern", [&] { EXPECT_EQ(vx.moveInsert(t.landPattern, t.pad3, 5000, 3000), 0); }},
        {"pad moved in the nested block", [&] { EXPECT_EQ(vx.moveInsert(t.block, t.nestedPad, -7000, 9000), 0); }},
        {"rectangle added to the pad stack",
         [&] { EXPECT_EQ(vx.addRectangle(t.padStack, -2000, 2000, -60, 60, t.padTop, 0, false, pos), 0); }},
        {"pad pointed at the fiducial, which then grows",
         [&] {
             // The order matters: the growth of the fiducial has to reach the land pattern through
             // a link made only one call earlier.
             EXPECT_EQ(vx.repointInsert(t.landPattern, t.pad1, t.fidGeom), 0);
             EXPECT_EQ(vx.addRectangle(t.fidGeom, -10, 10, -3000, 3000, t.padTop, 0, false, pos), 0);
         }},
        {"copy placed on the board, then its pad moved",
         [&] {
             // The copy's pads have positions of their own, so they are fetched from the copy
             // below. The fixture's pad positions would move the pads of the original.
             ASSERT_EQ(vx.copyGeometry(t.landPattern, copy), 0);
             ASSERT_EQ(vx.addInsert(t.board, copy, "U3", 3, 100, 100, 0, 0, -1, pos), 0);
             VxBox before;
             // Measuring here fills the caches with the copy already placed. Without it the move
             // below would find no stored extents that could go stale.
             ASSERT_TRUE(vx.document().extents(t.panel, before));
             std::vector<int32_t> pads;
             vx.document().geometry(copy)->eachEntity([&](const VxEntity& e) { pads.push_back(e.position); });
             ASSERT_FALSE(pads.empty());
             EXPECT_EQ(vx.moveInsert(copy, pads.front(), -5000, -5000), 0);
         }},
        {"aperture drawn as a block, then the block grows",
         [&] {
             // ring receives the geometry made for the aperture. It goes into the pad stack, so
             // growth of the block has to travel through ring and the pad stack up to the panel.
             ASSERT_EQ(vx.addAperture("BLK", 6, t.block, 0, 0, 0, 0, 0, 0, 0, 0, w, ring), 0);
             ASSERT_EQ(vx.addInsert(t.padStack, ring, "", 0, 0, 0, 0, 0, t.padTop, pos), 0);
             VxBox before;
             ASSERT_TRUE(vx.document().extents(t.panel, before));
             EXPECT_EQ(vx.addRectangle(t.block, 0, 10, 0, 8000, t.padTop, 0, false, pos), 0);
         }},
        {"pad deleted", [&] { EXPECT_EQ(vx.deleteEntity(t.landPattern, t.pad2), 0); }},
        {"nested block deleted", [&] { EXPECT_EQ(vx.deleteGeometry(t.block), 0); }},
        {"saved, loaded, then a pad moved",
         [&] {
             const std::string path = (dir / "BRD.VX").string();
             ASSERT_EQ(vx.saveFile(path), 0);
             ASSERT_EQ(vx.loadFile(path, false), 0) << vx.lastFileError();
             VxBox before;
             ASSERT_TRUE(vx.document().extents(t.panel, before));
             // The load has replaced the document, but positions are kept in the file, so the
             // fixture's numbers still find the same pad.
             EXPECT_EQ(vx.moveInsert(t.landPattern, t.pad3, 4000, -3000), 0);
         }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        // The result is dropped: the call is made to fill the caches before the change.
        allExtents(vx.document());
        change();
        const auto cached = allExtents(vx.document());
        // Drops the stored extents, so the second pass below measures again. Called before the
        // first pass, it would hide the very staleness this test looks for.
        vx.document().changed();
        EXPECT_EQ(cached, allExtents(vx.document()));
    }
}
