// board.ndf: the board's alignment groups and board-thickness groups, each pad
// found among the pad inserts of the component's land pattern in the viewer.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "NdfFixture.h"
#include "app/FileUtilk7r.h"
#include "compat/Error.h"
#include "compat/TextFile.h"
#include "model/clsAlignmentGroup.h"
#include "model/clsAlignmentPoint.h"
#include "model/clsBoard.h"
#include "model/clsBoardThicknessPin.h"
#include "model/clsBoardThicknessPointGroup.h"
#include "model/clsBoardThicknessPoints.h"
#include "model/clsComponent.h"
#include "model/clsLandPattern.h"
#include "model/clsPackage.h"
#include "model/clsPad.h"
#include "model/clsPin.h"
#include "model/clsProject.h"
#include "model/clsSubtypePin.h"
#include "model/colAlignmentGroups.h"
#include "model/colAlignmentPoints.h"
#include "model/colBoardThicknessGroups.h"
#include "model/colBoardThicknessPins.h"
#include "model/colPads.h"
#include "model/colPins.h"
#include "ndf/mdlNDFLoadBoard.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

namespace {

namespace fs = std::filesystem;

// Board "B_A1|B_B1": U1 at (100, 200) of package P2 (pins A=1 and B=2, pads
// 10 mils either side of the centre), U2 at (500, 200) of the single-pin
// package CAP (pins 1 and 2); every pad is a round 20-mil aperture.
class BoardNdf : public ::testing::Test {
protected:
    BoardNdf() {
        // The last test reads the error log back, so its folder has to exist before a reader logs
        // anything.
        fs::create_directories(fs::path(FileUtilk7r::getErrorLogPath()).parent_path());
        fx.setPageUnit(1);
        vxeditor::VxControl& vx = vxeditor::instance();
        int16_t w = 0, aperture = 0, padStack = 0;
        int32_t pos = 0;
        // The viewer objects build on each other: the aperture goes into a pad stack, and part()
        // inserts that pad stack into each land pattern. Each call returns the number the next one
        // needs, so the order is fixed.
        EXPECT_EQ(vx.addAperture("R20", 1, 20, 0, 0, 0, 0, 0, 0, 0, 0, w, aperture), 0);
        EXPECT_EQ(vx.addGeometry("PS20", 1, 4, padStack), 0);
        EXPECT_EQ(vx.addInsert(padStack, aperture, "", 0, 0, 0, 0, 0, -1, pos), 0);
        padStack_ = padStack;
        board = &fx.addBoard(1, "B_A1|B_B1", 1000, 1000);
        part("U1", "P2", {"A", "B"}, 100, false);
        part("U2", "CAP", {"1", "2"}, 500, true);
    }

    // Builds a component twice, as viewer geometry and as model objects. The two are tied by the
    // geometry number on the component and the insert position on each pad; without them a pad
    // could not be found in the viewer.
    void part(const std::string& ref, const std::string& packageName, const std::vector<std::string>& pins, float x,
              bool singlePin) {
        vxeditor::VxControl& vx = vxeditor::instance();
        int16_t geometry = 0;
        EXPECT_EQ(vx.addGeometry("LP_" + ref, 1, 5, geometry), 0);
        clsLandPattern& lp = fx.addLandPattern(*board, geometry, "LP_" + ref);
        clsPackage& package = fx.addPackage(packageName);
        package.blnSinglePin = singlePin;
        clsComponent& c = fx.addComponent(*board, ref, "LP_" + ref, packageName, x, 200);
        c.intGeometrynumber = geometry;
        c.lngDataPosition = static_cast<int32_t>(x);
        for (size_t i = 0; i < pins.size(); ++i) {
            const int32_t n = static_cast<int32_t>(i) + 1;
            // The first pin goes left and every other one right, so a third pin would lie on top
            // of the second.
            const double dx = i == 0 ? -10 : 10;
            int32_t insert = 0;
            EXPECT_EQ(vx.addInsert(geometry, padStack_, pins[i], 2, dx, 0, 0, 0, -1, insert), 0);
            clsPad& pad = fx.addPad(lp, pins[i], static_cast<float>(dx), 0, "Round", 20, 20);
            pad.lngNumber = n;
            pad.lngDataPosition = insert;
            // Pitch and FOV depend on the pin number, giving 26 and 601 for pin 1 and 27 and 602
            // for pin 2, so a test can tell which pin the values came from.
            clsPin& pin = fx.addPin(package, pins[i], n, dx, 0, "Round", 20, 20, 25 + n);
            pin.intFOV = 600 + n;
            clsSubtypePin& sp = fx.addSubtypePin(c, pins[i], n, "GULLWING", "S", true, false);
            sp.dblAbsXLoc = x + dx;
            sp.dblAbsYLoc = 200;
        }
    }

    // Passes its own copy of the unit, which the reader may change, and returns the result. The
    // default 7 is none of the values 0, 1 and 2 seen below, so an untouched unit stands out.
    int16_t parse(const std::string& text, int16_t unit = 7) {
        twtest::writeFileBytes(fx.root() / "side/board.ndf", text);
        mdlNDFLoad::parseBoardNDF((fx.root() / "side").string(), *board, unit);
        return unit;
    }

    // Owns the objects that board points to, so board is of use only while the fixture lives.
    NdfFixture fx;
    clsBoard* board = nullptr;

private:
    int16_t padStack_ = 0;
};

// A file without a .UNIT line gives 1, mils, while a missing file leaves the caller's 7. An
// unknown unit is passed over: after MILLIMETERS, FURLONGS leaves 2 standing.
TEST_F(BoardNdf, UnitIsTheFilesLastOrMilsAndKeptWithoutAFile) {
    int16_t unit = 7;
    mdlNDFLoad::parseBoardNDF((fx.root() / "none").string(), *board, unit);
    EXPECT_EQ(unit, 7);
    EXPECT_EQ(parse(".DIMENSIONS: 1 2\r\n"), 1);
    EXPECT_EQ(parse(".unit: Inches\r\n"), 0);
    EXPECT_EQ(parse(".UNIT: MILLIMETERS\r\n.UNIT: FURLONGS\r\n"), 2);
}

TEST_F(BoardNdf, AlignmentLinesMakeOneGroupEachFromThePairsFound) {
    parse(".ALIGNMENT_PADS: 1 U1 B U9 A U2 7 U2 1 U1 B\r\n"
          ".Alignment_Pads: 2 U9 A U1 Z\r\n"
          ".ALIGNMENT_PADS: 3 U2 1\r\n");
    const colAlignmentGroups& groups = *board->colAlignmentGroups();
    // Three lines make two groups, because neither pair on the second line can be found: U9 is no
    // component and U1 has no pin Z.
    ASSERT_EQ(groups.Count(), 2);
    const clsAlignmentGroup& g = *groups.Item(1);
    EXPECT_EQ(g.dblXLoc, 100);
    EXPECT_EQ(g.dblYLoc, 200);
    EXPECT_EQ(g.dblFOV, 602);
    EXPECT_EQ(g.intGeometrynumber, 1);
    std::string points;
    // Points keep the order of the file. U1/B is named twice and comes twice, while the second
    // mention of U2 adds nothing.
    for (const auto& p : *g.colAlignmentPoints()) points += p->strComponent + "/" + p->strPin + " ";
    // A single-pin package gives each of its pins once, whatever the pin field.
    EXPECT_EQ(points, "U1/B U2/1 U2/2 U1/B ");
    const clsAlignmentPoint& b = *g.colAlignmentPoints()->Item(1);
    // The pad centre is 100 + 10 = 110, and the round 20-mil aperture reaches 10 to each side,
    // hence 100 to 120 in x and 190 to 210 in y.
    EXPECT_EQ(b.dblXLoc, 110);
    EXPECT_EQ(b.dblXMin, 100);
    EXPECT_EQ(b.dblXMax, 120);
    EXPECT_EQ(b.dblYMin, 190);
    EXPECT_EQ(b.dblYMax, 210);
    EXPECT_EQ(b.lngPinNumber, 2);
    EXPECT_EQ(b.dblPitch, 27);
    EXPECT_EQ(b.strBoardId, "100");
    EXPECT_EQ(b.intMirror, 0);
    EXPECT_EQ(groups.Item(2)->colAlignmentPoints()->Count(), 2);
}

// Each line gives delta Z, camera setting, pitch, FOV and technique, then component and pin pairs.
// U1 2 finds pin B by number and U1 A by name; the unknown pin, the unknown component and the
// closing U2 without a pin are passed over.
TEST_F(BoardNdf, ThicknessLinesMakeGroupsOfThePadsFoundByNameOrNumber) {
    parse(".UNIT: INCHES\r\n"
          ".THICKNESS_PADS: 1.5 3 0.0125 650 LASER_X U1 2 U1 A U1 Q U9 1 U2\r\n"
          ".THICKNESS_PADS: 2 4 0.01 900 # cut short\r\n"
          ".THICKNESS_PADS: 2.25 5 0.01 900 XRAY U2 7\r\n");
    const clsBoardThicknessPoints& points = *board->clsBoardThicknessPoints();
    // FOV and technique are kept once for the board, not per group, so the last full line wins
    // over the 650 and LASER_X of the first.
    EXPECT_EQ(points.intFOV, 900);
    EXPECT_EQ(points.strTechnique, "XRAY");
    colBoardThicknessGroups& groups = *board->clsBoardThicknessPoints()->colBoardThicknessGroups();
    ASSERT_EQ(groups.Count(), 2);
    // Keys count the groups made, not the lines read: the line cut short makes none, so the third
    // line becomes Group2.
    clsBoardThicknessPointGroup& g1 = *groups.Item("Group1");
    EXPECT_EQ(g1.strComponent, "U1");
    EXPECT_EQ(g1.strPins, "B, A");
    // Only the pitch follows the file's unit: 0.0125 inches become 12.5 mils, while delta Z stays
    // 1.5.
    EXPECT_DOUBLE_EQ(g1.dblPitch, 12.5);
    EXPECT_DOUBLE_EQ(g1.dblDeltaZ, 1.5);
    EXPECT_EQ(g1.intCameraSettings, 3);
    ASSERT_EQ(g1.colBoardThicknessPins()->Count(), 2);
    const clsBoardThicknessPin& pin = *g1.colBoardThicknessPins()->Item(1);
    EXPECT_EQ(pin.strPin, "B");
    EXPECT_EQ(pin.dblX, 110);
    EXPECT_EQ(pin.dblXMin, 100);
    EXPECT_EQ(pin.dblYMax, 210);
    EXPECT_EQ(pin.lngPinNumber, 2);
    clsBoardThicknessPointGroup& g2 = *groups.Item("Group2");
    // A full line whose pin is not found still makes a group, only an empty one. Unlike an
    // alignment line, it does not take all pins of the single-pin package.
    EXPECT_EQ(g2.strPins, "");
    EXPECT_EQ(g2.colBoardThicknessPins()->Count(), 0);
}

TEST_F(BoardNdf, AnUnreadableLineIsLoggedAndRaisedNamingFileLineAndField) {
    // The field is quoted in upper case although the file has "wide". The error is both written to
    // the log and raised to the caller, and the test checks both.
    const compat::Error e = twtest::catchError([&] { parse(".UNIT: MILS\r\n.THICKNESS_PADS: 1 3 wide 650 X U1 A\r\n"); });
    EXPECT_NE(e.description.find("board.ndf, line 2, pitch: \"WIDE\""), std::string::npos) << e.description;
    const std::string log = compat::readTextFile(FileUtilk7r::getErrorLogPath());
    EXPECT_NE(log.find("An error occured within mdlNDFLoad:parseBoardNDF"), std::string::npos);
    // Without its colon the keyword is an error and not a line to pass over.
    const compat::Error unit = twtest::catchError([&] { parse(".UNIT MILS\r\n"); });
    EXPECT_NE(unit.description.find("board.ndf, line 1"), std::string::npos) << unit.description;
}

}  // namespace
