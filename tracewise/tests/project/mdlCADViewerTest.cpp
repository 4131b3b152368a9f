// The viewer operations as the CAD import uses them, over the real control.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScopedViewer.h"
#include "compat/testing/TestSupport.h"
#include "project/mdlCADViewerCodes.h"
#include "project/mdlCADViewerDescriptions.h"

using namespace mdlCADViewer;

namespace {

// ASSERT_EQ returns from this helper only, so after a failed call the test is marked failed but
// its body carries on with the next line.
void ok(int16_t status) { ASSERT_EQ(status, kSuccess); }

// A board and a panel block as the CAD data brings them: an aperture and a
// tool, a pad stack, a land pattern of three pads, two components (one on the
// bottom), a via, an outline and a text; the panel places the board once.
class CADViewer : public ::testing::Test {
protected:
    // The build order follows the numbers: each geometry must exist before an insert can name it,
    // so the aperture comes before the pad stack, then the land pattern, the board and the panel.
    // The tests rely on this order, for example when they compare the whole geometry walk or the
    // file list.
    CADViewer() {
        int16_t w = 0;
        int32_t pos = 0;
        ok(vx.addLayer("PAD_TOP", layer));
        ok(vx.addAperture("R20", 1, 20, 0, 0, 0, 0, 0, 0, 0, 0, w, aperture));
        // The number returned in w is not needed, so the aperture and tool calls share one
        // throwaway variable.
        ok(vx.addTool("D10", 10, 0, 0, w, tool));
        ok(vx.addGeometry("PS20", 1, kTypePadStack, padStack));
        ok(vx.addInsert(padStack, aperture, "", 0, 0, 0, 0, 0, layer, pos));
        ok(vx.addGeometry("SOT", 1, kTypeLandPattern, landPattern));
        // The pads lie at x 0, 40 and 80 and are named 1, 2 and 3. Their positions are kept in
        // insertion order because later tests compare complete lists with this vector.
        for (int i = 0; i < 3; ++i) {
            ok(vx.addInsert(landPattern, padStack, std::to_string(i + 1), kInsertPin, i * 40.0, 0, 0, 0, -1, pos));
            pads.push_back(pos);
        }
        ok(vx.addGeometry("BRD_A", 1, kTypeBoard, board));
        ok(vx.addInsert(board, landPattern, "Q1", kInsertComponent, 1000, 500, 90, 0, -1, q1));
        ok(vx.addInsert(board, landPattern, "Q2", kInsertComponent, 2000, 500, 180, 1, -1, q2));
        ok(vx.addInsert(board, padStack, "", kInsertVia, 300, 300, 0, 0, -1, via));
        ok(vx.addRectangle(board, 0, 4000, 0, 3000, layer, 0, false, outline));
        // The rectangle is created first and given its class afterwards, since addRectangle
        // supplies the position that setEntityClass needs.
        ok(vx.setEntityClass(board, outline, kClassBoardOutline));
        ok(vx.addText(board, "REF", 10, 20, 0, 0, 50, 40, layer, text));
        ok(vx.addGeometry("k7r panel", 2, kTypePanel, panel));
        ok(vx.addInsert(panel, board, "B1", kInsertBoard, 0, 0, 0, 0, -1, b1));
        ok(vx.addFile("BRD_A", true, 0, 0, 1, 0, false, 1, board, boardFile));
        ok(vx.addFile("k7r panel", true, 0, 0, 1, 0, false, 2, panel, panelFile));
    }

    // viewer must stay declared above vx: members are initialised in declaration order, and the
    // reference binds to the control inside viewer.
    ScopedViewer viewer;
    vxeditor::VxControl& vx = viewer.vx;
    int16_t layer = 0, aperture = 0, tool = 0, padStack = 0, landPattern = 0, board = 0, panel = 0;
    std::vector<int32_t> pads;
    int32_t q1 = 0, q2 = 0, via = 0, outline = 0, text = 0, b1 = 0, boardFile = 0, panelFile = 0;
};

}  // namespace

// Blocks are looked up by the position of their file, while the description also carries the
// number of the geometry shown there. The two are different values and are checked separately.
TEST_F(CADViewer, BlocksAreDescribedByFilePosition) {
    std::vector<int32_t> files;
    ok(vx.listFiles(files));  // 89
    EXPECT_EQ(files, (std::vector<int32_t>{boardFile, panelFile}));

    CadBlock block;
    ok(describeBlock(boardFile, block));
    EXPECT_EQ(block.strName, "BRD_A");
    EXPECT_EQ(block.intFileNumber, 1);
    EXPECT_EQ(block.intType, kTypeBoard);
    EXPECT_EQ(block.intGeometrynumber, board);
    ok(describeBlock(panelFile, block));
    EXPECT_EQ(block.strName, "k7r panel");
    EXPECT_EQ(block.intType, kTypePanel);
    EXPECT_EQ(block.intGeometrynumber, panel);

    // A rename of the block (189) is what the next description gives.
    ok(vx.renameFile(panelFile, "PANEL_1"));
    ok(describeBlock(panelFile, block));
    EXPECT_EQ(block.strName, "PANEL_1");

    // block still holds the renamed panel at this point, so the empty name and zeros below prove
    // that a failed lookup clears the result.
    EXPECT_EQ(describeBlock(panelFile + 100, block), kNoSuchItem);
    EXPECT_EQ(block.strName, "");
    EXPECT_EQ(block.intType, 0);
    EXPECT_EQ(block.intGeometrynumber, 0);
}

// Geometry numbers are walked from 1 until kNoSuchItem. A deleted number reports kDeletedItem
// instead, so it must be skipped and not taken for the end of the list.
TEST_F(CADViewer, GeometryWalkSkipsDeletedNumbersAndEndsPastTheLast) {
    int16_t scratch = 0;
    ok(vx.addGeometry("SCRATCH", -1, 0, scratch));
    ok(vx.deleteGeometry(scratch));

    std::vector<std::string> walked;
    CadGeometry g;
    int16_t status = 0;
    for (int16_t n = 1; (status = describeGeometry(n, g)) != kNoSuchItem; ++n) {
        if (status == kDeletedItem) {
            EXPECT_EQ(g.strName, "");
            continue;
        }
        ok(status);
        walked.push_back(g.strName + ":" + std::to_string(g.intKind));
    }
    // The walk gives kind 1 for the aperture, 2 for the tool and 0 for pad stacks, land patterns
    // and blocks alike. SCRATCH is absent because its number was deleted.
    EXPECT_EQ(walked, (std::vector<std::string>{"R20:1", "D10:2", "PS20:0", "SOT:0", "BRD_A:0", "k7r panel:0"}));
    // The number of a deleted geometry is never given again.
    int16_t next = 0;
    ok(vx.addGeometry("NEW", -1, 0, next));
    EXPECT_GT(next, scratch);
}

// The geometry argument does not restrict the lookup: the outline belongs to the board but is
// found through the panel, and the text through geometry 0. Callers therefore cannot use a
// successful description as proof that an entity belongs to the geometry they passed.
TEST_F(CADViewer, EntitiesAreFoundByPositionAlone) {
    CadEntity e;
    ok(describeEntity(board, q1, e));
    EXPECT_EQ(e.intKind, kEntityInsert);
    EXPECT_EQ(e.intLayer, -1);
    ok(describeEntity(panel, outline, e));  // a geometry that does not hold it
    EXPECT_EQ(e.intKind, kEntityGraphic);
    EXPECT_EQ(e.intLayer, layer);
    ok(describeEntity(0, text, e));
    EXPECT_EQ(e.intKind, kEntityText);

    CadInsert insert;
    ok(describeInsert(landPattern, q2, insert));  // the land pattern's number, as the name correction passes
    EXPECT_EQ(insert.strName, "Q2");
    EXPECT_EQ(insert.intPlacedGeometry, landPattern);
    EXPECT_EQ(insert.sglX, 2000);
    EXPECT_EQ(insert.sglY, 500);
    EXPECT_EQ(insert.sglRotation, 180);
    // Only the lowest bit of the mirror value is compared, so other bits may be set without
    // failing the test.
    EXPECT_EQ(insert.intMirror & 1, 1);
    EXPECT_EQ(insert.intInsertType, kInsertComponent);
    ok(describeInsert(board, b1, insert));
    EXPECT_EQ(insert.intPlacedGeometry, board);
    EXPECT_EQ(insert.intInsertType, kInsertBoard);
}

TEST_F(CADViewer, FailuresLeaveNoStaleValues) {
    CadInsert insert;
    // This successful call fills insert with Q1, which gives the failing call after it something
    // to clear.
    ok(describeInsert(board, q1, insert));
    EXPECT_TRUE(failed(describeInsert(board, outline, insert)));  // -5: not an insert
    EXPECT_EQ(insert.strName, "");
    EXPECT_EQ(insert.intPlacedGeometry, 0);
    EXPECT_EQ(insert.sglX, 0);
    EXPECT_EQ(describeInsert(board, 99999, insert), kNoSuchItem);
    // Non-zero starting values make the reset visible; with a fresh entity the check for 0 would
    // pass even if nothing were written.
    CadEntity e{7, 7};
    EXPECT_EQ(describeEntity(board, 99999, e), kNoSuchItem);
    EXPECT_EQ(e.intKind, 0);
    CadGeometry g{"stale", 9};
    EXPECT_EQ(describeGeometry(999, g), kNoSuchItem);
    EXPECT_EQ(g.strName, "");
    EXPECT_EQ(g.intKind, 0);
}

// Positions are not renumbered by a deletion. After the first two pads are gone, the third entry
// of the old list still leads to pad 3, and a deleted entry answers kNoSuchItem, so a loop may
// delete while it goes through a list fetched earlier.
TEST_F(CADViewer, ListFetchedBeforeDeletionsStaysValid) {
    std::vector<int32_t> list;
    ok(vx.listInsertsOfType(landPattern, kInsertPin, list));  // 56
    ASSERT_EQ(list, pads);
    ok(vx.deleteEntity(landPattern, list[0]));  // 156
    ok(vx.deleteEntity(landPattern, list[1]));
    CadInsert insert;
    ok(describeInsert(landPattern, list[2], insert));
    EXPECT_EQ(insert.strName, "3");
    EXPECT_EQ(describeInsert(landPattern, list[0], insert), kNoSuchItem);
}

TEST_F(CADViewer, ReplacementTakesTheDeletedPosition) {
    // The pad-offset clean-up deletes an aperture insert, inserts its
    // replacement, and then moves the insert at the old position.
    std::vector<int32_t> inPadStack;
    ok(vx.listEntities(padStack, inPadStack));  // 54
    ASSERT_EQ(inPadStack.size(), 1u);
    const int32_t old = inPadStack[0];
    ok(vx.deleteEntity(padStack, old));
    int32_t replacement = 0;
    ok(vx.addInsert(padStack, aperture, "", 0, 5, 0, 0, 0, layer, replacement));
    // This equality is what lets the caller go on using the old position after the swap. The pad
    // stack had a single entity, so the replacement fills the place just freed.
    EXPECT_EQ(replacement, old);
    ok(vx.moveInsert(padStack, old, 0, 0));  // 139
    CadInsert insert;
    ok(describeInsert(padStack, old, insert));
    EXPECT_EQ(insert.sglX, 0);
    // Anywhere else, a new entity takes a position never given before.
    int32_t fresh = 0;
    ok(vx.addInsert(board, padStack, "", kInsertVia, 1, 1, 0, 0, -1, fresh));
    // text is the last entity the constructor adds to the board, so a position above it cannot be
    // one the board used before.
    EXPECT_GT(fresh, text);
}

TEST_F(CADViewer, OwnDrawingsStayOutOfTheStandardClasses) {
    int32_t pinShape = 0;
    // This insert has the same type as the three pads, so only its class word can keep it out of
    // the class 0 list checked below.
    ok(vx.addInsert(landPattern, padStack, "P", kInsertPin, 0, 50, 0, 0, -1, pinShape));
    ok(vx.setEntityClassWord(landPattern, pinShape, kClassOwnDrawing));  // 211
    std::vector<int32_t> own;
    ok(vx.listEntitiesOfClassMask(landPattern, kClassOwnDrawing, own));  // 213
    EXPECT_EQ(own, std::vector<int32_t>{pinShape});
    std::vector<int32_t> normal;
    ok(vx.listEntitiesOfClass(landPattern, 0, normal));  // 55 with class 0
    EXPECT_EQ(normal, pads);
    int32_t word = 0;
    ok(vx.getEntityClassWord(landPattern, pinShape, word));  // 200
    EXPECT_EQ(word, kClassOwnDrawing);
}

// Deleting by type or class succeeds even when nothing matches, so callers need not look first.
// The outline has another class than etch and must survive.
TEST_F(CADViewer, ViasAndClassesAreDeletedWholesale) {
    ok(vx.deleteInsertsOfType(board, kInsertVia));  // 217
    ok(vx.deleteInsertsOfType(board, kInsertVia));  // none left: still 0
    CadEntity e;
    EXPECT_EQ(describeEntity(board, via, e), kNoSuchItem);
    ok(vx.deleteEntitiesOfClass(board, kClassEtch));  // 216, nothing of that class
    ok(describeEntity(board, outline, e));
}

TEST_F(CADViewer, PageUnitsAreReportedAsStored) {
    twtest::TempDir dir;
    for (const int16_t unit : {kUnitInch, kUnitMillimetre, kUnitInch1016, kUnitTenNanometres}) {
        vx.document().unit = unit;
        const std::string path = (dir / ("u" + std::to_string(unit) + ".VX")).string();
        ok(vx.saveFile(path));  // 155
        // A second control reads the file back, so the unit compared comes from the saved document
        // and not from the memory of the control that wrote it.
        ScopedViewer other;
        ok(other.vx.loadFile(path, false));  // 221
        int16_t read = -1;
        ok(other.vx.getPageUnit(read));  // 53
        EXPECT_EQ(read, unit);
    }
}
