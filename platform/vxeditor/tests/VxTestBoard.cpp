/*
 * Builds one small document through the control's own calls, from the bottom up: layers,
 * apertures, pad stacks, land patterns, the board, then the panel that places the board twice. The
 * add calls fill their last argument with an index or position that later calls take, so a
 * definition has to come before its first use.
 */
#include "VxTestBoard.h"

#include <gtest/gtest.h>

namespace vxtest {

VxTestBoard::VxTestBoard() {
    // A non-zero status is recorded as a test failure, but the building goes on.
    auto ok = [](int16_t status) { EXPECT_EQ(status, 0); };
    int16_t w;
    ok(vx.addLayer("PAD_TOP", padTop));
    ok(vx.addLayer("PAD_BOTTOM", padBottom));
    ok(vx.addLayer("OUTLINE", outlineLayer));
    // Indexes into the layer types of vxCodeLists: PAD TOP, PAD BOTTOM and BOARD OUTLINE.
    ok(vx.setLayerType(padTop, 6));
    ok(vx.setLayerType(padBottom, 7));
    ok(vx.setLayerType(outlineLayer, 28));
    ok(vx.setLayerColour(padTop, 255, 0, 0));
    ok(vx.setLayerColour(padBottom, 0, 0, 255));
    ok(vx.setLayerColour(outlineLayer, 255, 255, 0));
    ok(vx.pairLayers(padTop, padBottom));

    ok(vx.addAperture("R20", 1, 20, 0, 0, 0, 0, 0, 0, 0, 0, w, aperture));
    ok(vx.addAperture("R40", 1, 40, 0, 0, 0, 0, 0, 0, 0, 0, w, fidAperture));
    int32_t pos;
    ok(vx.addGeometry("PS20", 1, 4, padStack));
    ok(vx.addInsert(padStack, aperture, "", 0, 0, 0, 0, 0, padTop, pos));
    ok(vx.addGeometry("FID40", 1, 4, fidGeom));
    ok(vx.addInsert(fidGeom, fidAperture, "", 0, 0, 0, 0, 0, padTop, pos));

    ok(vx.addGeometry("LP3", 1, 5, landPattern));
    // Insert type 2 is Pin. With U1 placed at (1000, 1000), pad 3 lands on (1050, 1000), where the
    // mouse test clicks.
    ok(vx.addInsert(landPattern, padStack, "1", 2, -50, 0, 0, 0, -1, pad1));
    ok(vx.addInsert(landPattern, padStack, "2", 2, 0, 0, 0, 0, -1, pad2));
    ok(vx.addInsert(landPattern, padStack, "3", 2, 50, 0, 0, 0, -1, pad3));

    ok(vx.addGeometry("A", 1, 0, block));
    ok(vx.addInsert(block, padStack, "3", 2, 0, 100, 0, 0, -1, nestedPad));
    ok(vx.addGeometry("LPN", 1, 5, nestedPattern));
    ok(vx.addInsert(nestedPattern, block, "A", 0, 0, 0, 0, 0, -1, nestedBlock));

    ok(vx.addGeometry("BRD", 1, 1, board));
    ok(vx.addInsert(board, landPattern, "U1", 3, 1000, 1000, 0, 0, -1, u1));
    ok(vx.addInsert(board, landPattern, "U2", 3, 2000, 1000, 90, 3, -1, u2));
    ok(vx.addInsert(board, nestedPattern, "U9", 3, 3000, 1000, 0, 0, -1, u9));
    ok(vx.addInsert(board, fidGeom, "FID1", 7, 500, 500, 0, 0, -1, fid1));
    ok(vx.addRectangle(board, 0, 4000, 0, 2000, outlineLayer, 0, false, outline));
    ok(vx.setEntityClass(board, outline, 16));

    ok(vx.addGeometry("PNL", 2, 8, panel));
    ok(vx.addInsert(panel, board, "B1", 6, 0, 0, 0, 0, -1, b1));
    // Turned 180 about (9000, 4500), the 4000 x 2000 board covers x 5000 to 9000 and y 2500 to
    // 4500, inside the panel outline.
    ok(vx.addInsert(panel, board, "B2", 6, 9000, 4500, 180, 0, -1, b2));
    ok(vx.addRectangle(panel, -500, 9500, -500, 5000, outlineLayer, 0, false, pos));
    ok(vx.setEntityClass(panel, pos, 18));

    ok(vx.addFile("BRD", true, 0, 0, 1, 0, false, 1, board, boardFile));
    ok(vx.addFile("PNL", false, 0, 0, 1, 0, false, 2, panel, panelFile));
}

}  // namespace vxtest
