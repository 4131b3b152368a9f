// Panel alignment groups from panel.ndf's fiducials found on component pins
// of the viewer's converted panel.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "NdfFixture.h"
#include "model/clsAlignmentGroup.h"
#include "model/clsAlignmentPoint.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsPackage.h"
#include "model/clsPanel.h"
#include "model/clsPin.h"
#include "model/clsProject.h"
#include "model/colAlignmentGroups.h"
#include "model/colAlignmentPoints.h"
#include "model/colPackages.h"
#include "model/colPins.h"
#include "project/mdlNDFLoadPanelGeometry.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

namespace {

// Panel "k7r panel" (10 000 mils wide) with Board_1 at (1000, 500); its board
// holds U1 at (100, 100) with pads 1 at -10 and 2 at +10 in X (20-mil round).
class PanelGeometry : public ::testing::Test {
protected:
    PanelGeometry() {
        fx.setPageUnit(1);
        vxeditor::VxControl& vx = vxeditor::instance();
        auto ok = [](int16_t s) { EXPECT_EQ(s, 0); };
        int16_t w = 0, aperture = 0, padStack = 0, lp = 0, boardGeom = 0, panelGeom = 0;
        int32_t pos = 0;
        ok(vx.addAperture("R20", 1, 20, 0, 0, 0, 0, 0, 0, 0, 0, w, aperture));
        ok(vx.addGeometry("PS20", 1, 4, padStack));
        ok(vx.addInsert(padStack, aperture, "", 0, 0, 0, 0, 0, -1, pos));
        ok(vx.addGeometry("LP2", 1, 5, lp));
        ok(vx.addInsert(lp, padStack, "1", 2, -10, 0, 0, 0, -1, pos));
        ok(vx.addInsert(lp, padStack, "2", 2, 10, 0, 0, 0, -1, pos));
        ok(vx.addGeometry("BRD", 1, 1, boardGeom));
        ok(vx.addInsert(boardGeom, lp, "U1", 3, 100, 100, 0, 0, -1, pos));
        ok(vx.addGeometry("k7r panel", 1, 8, panelGeom));
        ok(vx.addInsert(panelGeom, boardGeom, "Board_1", 1, 1000, 500, 0, 0, -1, pos));
        int32_t file = 0;
        ok(vx.addFile("panel", true, 0, 0, 1, 0, false, 1, panelGeom, file));
        panel = &fx.addPanel(panelGeom, "k7r panel", 10000, 8000);
        panel->lngFilePosition = file;
        clsBoard& board = fx.addBoard(boardGeom, "B_A1|B_B1", 500, 500);
        clsPackage& package = fx.addPackage("P2");
        for (int n : {1, 2}) fx.addPin(package, std::to_string(n), n, n == 1 ? -10 : 10, 0, "Round", 20, 20, 30).intFOV = 600 + n;
        fx.addComponent(board, "U1", "LP2", "P2", 100, 100).intGeometrynumber = lp;
    }

    NdfFixture fx;
    clsPanel* panel = nullptr;
};

TEST_F(PanelGeometry, FiducialsOnPinsBecomeGroupsInTheOrderFound) {
    panel->colAlignmentGroups()->Add(std::make_shared<colAlignmentPoints>(), 0, 0, 0, 0, 0, "Group2");
    mdlNDFLoad::loadPanelGeometry({"1 TOP 1110 600 ROUND 20 20 0", "2 TOP 5000 5000 ROUND 20 20 0",
                                   "3 TOP 1090 600 ROUND 20 20", "4 BOTTOM 8910 600 ROUND 20 20 0",
                                   "5 TOP 1110 600 ROUND 20 20 0"});
    const colAlignmentGroups& groups = *panel->colAlignmentGroups();
    ASSERT_EQ(groups.Count(), 3);
    // The old Group2 is replaced by the pin of the third record.
    const clsAlignmentGroup& g1 = *groups.Item("Group1");
    EXPECT_EQ(g1.dblXLoc, 1110);
    EXPECT_EQ(g1.dblYLoc, 600);
    EXPECT_EQ(g1.dblFOV, 602);
    ASSERT_EQ(g1.colAlignmentPoints()->Count(), 1);
    const clsAlignmentPoint& p = *g1.colAlignmentPoints()->Item(1);
    EXPECT_EQ(p.strComponent, "U1");
    EXPECT_EQ(p.strPin, "2");
    EXPECT_EQ(p.strBoardName, "Board_1");
    EXPECT_EQ(p.lngPinNumber, 2);
    EXPECT_EQ(p.dblXMin, 1100);
    EXPECT_EQ(p.dblXMax, 1120);
    EXPECT_EQ(groups.Item("Group2")->colAlignmentPoints()->Item(1)->strPin, "1");
    // The bottom-side fiducial is searched at 10 000 - 8910.
    EXPECT_EQ(groups.Item("Group3")->dblXLoc, 1090);
}

TEST_F(PanelGeometry, FiducialsOnNoPinLeaveTheGroups) {
    mdlNDFLoad::loadPanelGeometry({"1 TOP 5000 5000 ROUND 20 20 0", "2 TOP x 5000 ROUND 20 20 0",
                                   "3 TOP 6000 5000 ROUND 20 20 0", "4 TOP 7000 5000 ROUND 20 20 0"});
    EXPECT_EQ(panel->colAlignmentGroups()->Count(), 0);
}

}  // namespace
