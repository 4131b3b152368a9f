// Zoom, pan, display switches, colours, the overlay and the mouse events.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "VxTestBoard.h"
#include "vxeditor/VxDocument.h"

using namespace vxeditor;
using vxtest::VxTestBoard;

namespace {

const VxViewport& viewport(VxTestBoard& t) { return t.vx.document().display.viewport; }

}  // namespace

// The expected centres follow from the coordinates in VxTestBoard, so moving a part there changes
// the numbers here.
TEST(VxView, ZoomMembersChangeScaleAndCentre) {
    VxTestBoard t;
    auto& vx = t.vx;
    // The view needs its pixel size first, as the fitted scales below are worked out from 800 x
    // 400.
    vx.viewResized(800, 400);
    ASSERT_EQ(vx.zoomExtents(), 0);
    float current, extents;
    vx.viewScaleFigures(current, extents);
    EXPECT_FLOAT_EQ(current / extents, 1);
    // The fitted scale is the base for the steps: one zoomIn gives 2s, and two zoomOuts from there
    // give s / 2.
    const double s = viewport(t).scale;
    EXPECT_EQ(viewport(t).centreX, 2000);
    vx.zoomIn();
    EXPECT_DOUBLE_EQ(viewport(t).scale, 2 * s);
    vx.zoomOut();
    vx.zoomOut();
    EXPECT_DOUBLE_EQ(viewport(t).scale, s / 2);
    vx.viewScaleFigures(current, extents);
    EXPECT_NE(current, extents);
    vx.zoomOneToOne();
    double scale;
    vx.getDisplayScale(scale);
    EXPECT_DOUBLE_EQ(scale, 0.096);  // mils: one inch is 96 pixels
    // The arguments are two x values, then two y values. A window of no height and one with a NaN
    // both give -2, invalid argument.
    EXPECT_EQ(vx.zoomToWindow(0, 100, 50, 50), -2);
    EXPECT_EQ(vx.zoomToWindow(0, NAN, 0, 1), -2);
    ASSERT_EQ(vx.zoomToWindow(400, 0, 0, 100), 0);  // either order
    // 800 pixels over 400 units gives 2 and 400 pixels over 100 units gives 4; the smaller wins,
    // so the whole window stays visible.
    EXPECT_DOUBLE_EQ(viewport(t).scale, 2);
    EXPECT_EQ(viewport(t).centreX, 200);
    ASSERT_EQ(vx.zoomToInsert("U2"), 0);
    EXPECT_EQ(viewport(t).centreX, 2000);
    EXPECT_EQ(vx.zoomToInsert("FID1"), -8);  // not a component
    ASSERT_EQ(vx.panToInsert("U1"), 0);
    EXPECT_EQ(viewport(t).centreX, 1000);
    EXPECT_EQ(vx.panToInsert("nobody"), -8);
    // Unlike zoomToInsert, the list form takes the fiducial too, and blanks around the comma do
    // not count as part of a name.
    ASSERT_EQ(vx.zoomToInserts("U1 , FID1", 5), 0);
    // FID1's 40-wide pad starts at 500 - 20 = 480, and U1's pad 3, 20 wide, ends at 1050 + 10 =
    // 1060. The centre is 770, which the 5 does not shift.
    EXPECT_NEAR(viewport(t).centreX, (480 + 1060) / 2.0, 1e-9);
    EXPECT_EQ(vx.zoomToInserts("nobody , nothing", 5), -8);
    // A positive third argument moves the view; the overlay test passes -1 and 0 to set marks
    // instead. Scale 1 is what a 400-unit square gives in 400 pixels of height.
    ASSERT_EQ(vx.centreOrMark(10, 20, 400), 0);
    EXPECT_EQ(viewport(t).scale, 1);
    EXPECT_EQ(viewport(t).centreY, 20);
    // The test board adds the panel file as not shown, so it is switched on before the panel is
    // viewed. Its outline runs from -500 to 9500 in x, hence the centre 4500.
    vx.setFileShown(t.panelFile, true);
    ASSERT_EQ(vx.viewPanel(), 0);
    EXPECT_EQ(viewport(t).centreX, 4500);
    ASSERT_EQ(vx.viewBottom(), 0);
    EXPECT_TRUE(viewport(t).mirrored);
    vx.viewSide(1);
    EXPECT_FALSE(viewport(t).mirrored);
}

// Repaints are held while drawing is off, but changes to the document are not.
TEST(VxView, DrawingSwitchHoldsRepaints) {
    VxTestBoard t;
    auto& vx = t.vx;
    int repaints = 0;
    vx.repaintHook = [&] { ++repaints; };
    vx.setDrawing(false);
    // Switching off twice checks that the switch is no counter: the single setDrawing(true) below
    // must release it.
    vx.setDrawing(false);
    int32_t pos;
    ASSERT_EQ(vx.addInsert(t.board, t.landPattern, "U3", 3, 0, 0, 0, 0, -1, pos), 0);  // changes at once
    vx.redraw();
    EXPECT_EQ(repaints, 0);
    std::vector<int32_t> e;
    vx.listEntities(t.board, e);
    EXPECT_EQ(e.back(), pos);
    vx.setDrawing(true);
    // Switching back on repaints once by itself, however much was held back.
    EXPECT_EQ(repaints, 1);
    vx.redraw();
    EXPECT_EQ(repaints, 2);
}

TEST(VxView, ColoursOverlayAndDisplayState) {
    VxTestBoard t;
    auto& vx = t.vx;
    // The reference is taken before loadFile and read after it, so the control has to keep the
    // same document object across a load.
    const auto& doc = vx.document();
    ASSERT_EQ(vx.highlightInserts("U1", true, 1, 2, 3), 0);
    EXPECT_EQ(doc.entity(t.u1)->colour, (VxColour{1, 2, 3}));
    EXPECT_EQ(vx.highlightInserts("none", true, 1, 2, 3), -8);
    ASSERT_EQ(vx.setEntityColour(t.board, t.outline, true, 9, 9, 9), 0);
    // An unknown position gives -8, no such item, while a colour part outside 0 to 255 gives -2,
    // invalid argument.
    EXPECT_EQ(vx.setEntityColour(t.board, 12345, true, 9, 9, 9), -8);
    EXPECT_EQ(vx.setEntityColour(t.board, t.outline, true, -1, 9, 9), -2);
    ASSERT_EQ(vx.clearInsertColours(), 0);
    EXPECT_FALSE(doc.entity(t.u1)->colour);
    EXPECT_TRUE(doc.entity(t.outline)->colour);  // graphics keep theirs
    ASSERT_EQ(vx.setPinColour("U1", "3", 0, 255, 0), 0);
    // U9's pad 3 sits one level deeper, in block A, so the pin search has to go down through
    // nested inserts.
    ASSERT_EQ(vx.setPinColour("U9", "3", 0, 255, 0), 0);  // nested pad
    EXPECT_EQ(vx.setPinColour("U1", "9", 0, 255, 0), -8);
    EXPECT_EQ(vx.setPinColour("FID1", "3", 0, 255, 0), -8);
    // Just U1/3 and U9/3 are stored; the two refused calls leave no entry behind.
    EXPECT_EQ(doc.display.pinColours.size(), 2u);
    ASSERT_EQ(vx.removePinColour("U1", "3"), 0);
    EXPECT_EQ(vx.removePinColour("U1", "3"), -8);
    vx.clearPinColours();
    EXPECT_TRUE(doc.display.pinColours.empty());
    vx.toggleXorLine(0, 0, 10, 10, 0);
    // This is the line that remains once the first one is cancelled.
    vx.toggleXorLine(5, 5, 6, 6, -1);
    vx.toggleXorLine(10, 10, 0, 0, 0);  // the same line again removes it
    EXPECT_EQ(doc.display.xorLines.size(), 1u);
    vx.centreOrMark(3, 4, -1);
    vx.centreOrMark(3, 5, 0);
    vx.centreOrMark(3, 4, -1);
    EXPECT_EQ(doc.display.anchorMarks.size(), 1u);
    EXPECT_EQ(vx.setMarkedColour(0, 0, 300), -2);
    // Insert types run from 0 to 26, so 27 is the first value past the list.
    EXPECT_EQ(vx.setInsertTypeShown(27, false), -8);
    ASSERT_EQ(vx.setEntityShown(t.board, t.u1, false), 0);
    ASSERT_EQ(vx.showHiddenEntities(true), 0);
    EXPECT_TRUE(doc.entity(t.u1)->shown);
    EXPECT_EQ(vx.showPicture("/no/such/picture.png", true), -4);
    int32_t l, r, top, b;
    vx.setWorldViewPlacement(1, 2, 3, 4);
    vx.getWorldViewPlacement(l, r, top, b);
    EXPECT_EQ(b, 4);
    // Loading clears the overlay, pins and selection.
    vx.setPickFilter(3);
    vx.pickAt(1000, 1000);
    ASSERT_EQ(vx.loadFile("", false), 0);
    EXPECT_TRUE(doc.display.xorLines.empty());
    EXPECT_TRUE(doc.display.selection.empty());
}

// The clicks are given in pixels worked out with toScreen, so the test does not depend on the
// scale that zoomExtents picks.
TEST(VxView, MouseEventsReportScaledDrawingCoordinates) {
    VxTestBoard t;
    auto& vx = t.vx;
    vx.viewResized(800, 400);
    vx.zoomExtents();
    vx.setTwipsPerPixel(15);
    std::vector<std::string> seen;
    float downX = 0, downY = 0, upX = 0;
    vx.events.mouseDown = [&](int16_t& button, int16_t& shift, float& x, float& y) {
        seen.push_back("down " + std::to_string(button) + " " + std::to_string(shift));
        downX = x;
        downY = y;
    };
    vx.events.mouseUp = [&](int16_t&, int16_t&, float& x, float&) {
        seen.push_back("up");
        upX = x;
    };
    vx.events.pointPicked = [&](double& x, double& y) {
        seen.push_back("point " + std::to_string(std::lround(x)) + " " + std::to_string(std::lround(y)));
    };
    std::string keyword, value;
    vx.events.itemSelected = [&](std::string& k, std::string& v) {
        seen.push_back("item");
        keyword = k;
        value = v;
    };
    double px, py;
    // The centre of U1's pad 3: the insert at x 1000 plus the pad's offset of 50.
    viewport(t).toScreen(1050, 1000, px, py);
    vx.setPickFilter(2);
    vx.viewMouseDown(1, 2, px, py);
    // Two pixels of movement still count as a click; the 30 pixels further down make it a drag.
    vx.viewMouseUp(1, 2, px + 2, py);
    // The selection is reported after the mouse-up event, so a listener sees the whole click
    // first.
    EXPECT_EQ(seen, (std::vector<std::string>{"down 1 2", "up", "item"}));
    EXPECT_EQ(keyword, "Comp/Pin");
    EXPECT_EQ(value, "U1/3");
    // Events carry the drawing coordinate times pixels per unit times twips per pixel; dividing by
    // both gives the drawing coordinate back. The tolerance leaves room for pixel and float
    // rounding.
    const double k = viewport(t).scale * 15;
    EXPECT_NEAR(downX / k, 1050, 0.5);
    EXPECT_NEAR(downY / k, 1000, 0.5);
    // A drag is no click; point picking raises its event first and picks nothing.
    seen.clear();
    vx.viewMouseDown(1, 0, px, py);
    vx.viewMouseUp(1, 0, px + 30, py);
    EXPECT_EQ(seen, (std::vector<std::string>{"down 1 0", "up"}));
    seen.clear();
    vx.setPointPicking(true);
    vx.viewMouseDown(1, 0, px, py);
    vx.viewMouseUp(1, 0, px, py);
    EXPECT_EQ(seen, (std::vector<std::string>{"point 1050 1000", "down 1 0", "up"}));
    vx.setPointPicking(false);
    // With point picking and item selection both off, the plain mouse events still arrive.
    vx.setItemSelection(false);
    seen.clear();
    vx.viewMouseDown(1, 0, px, py);
    vx.viewMouseUp(1, 0, px, py);
    EXPECT_EQ(seen, (std::vector<std::string>{"down 1 0", "up"}));
    // Nothing under the cursor.
    vx.setItemSelection(true);
    // A spot on the board away from the placed parts.
    viewport(t).toScreen(200, 1800, px, py);
    vx.viewMouseDown(1, 0, px, py);
    vx.viewMouseUp(1, 0, px, py);
    // An empty pick raises itemSelected as well. Without it, keyword would still hold "Comp/Pin"
    // from the first click.
    EXPECT_EQ(keyword, "Nothing Selected");
    EXPECT_EQ(value, "");
}

TEST(VxView, ZoomWindowDragBecomesTheView) {
    VxTestBoard t;
    auto& vx = t.vx;
    vx.viewResized(800, 400);
    vx.zoomExtents();
    int downs = 0;
    vx.events.mouseDown = [&](int16_t&, int16_t&, float&, float&) { ++downs; };
    vx.zoomWindow();
    double ax, ay, bx, by;
    // Two opposite corners of the window x 1000 to 2000, y 1000 to 1500, whose middle is (1500,
    // 1250).
    viewport(t).toScreen(1000, 1500, ax, ay);
    viewport(t).toScreen(2000, 1000, bx, by);
    vx.viewMouseDown(1, 0, ax, ay);
    vx.viewMouseMove(1, 0, bx, by);
    EXPECT_TRUE(vx.document().display.bandActive);
    vx.viewMouseUp(1, 0, bx, by);
    // The press that starts the window is still reported as a mouse-down event.
    EXPECT_EQ(downs, 1);
    EXPECT_NEAR(viewport(t).centreX, 1500, 1e-6);
    EXPECT_NEAR(viewport(t).centreY, 1250, 1e-6);
    // The mode lasts for one drag; another window needs zoomWindow() again.
    EXPECT_FALSE(vx.document().display.zoomWindowArmed);
}

// On the demo board the BGAs U1 and U2 have balls named C1 and C2, as the chips
// C1 and C2 are: 27 colours the components, never the pads of their name, so a
// coloured U1 shows its balls C1 and C2 in its own colour.
TEST(VxView, HighlightInsertsLeavesPinsOfTheSameNameAlone) {
    VxControl vx;
    ASSERT_EQ(vx.loadFile((twtest::sourceDir() / "examples/demo/DemoBoard.VX").string(), false), 0);
    const VxDocument& doc = vx.document();
    // name -> the inserts of the document that carry it, split into pins and others
    const auto inserts = [&](const std::string& name, bool pins) {
        std::vector<const VxEntity*> out;
        // Geometry and entity slots can be null, so both are checked before use.
        for (const auto& g : doc.geometries)
            if (g)
                for (const auto& e : g->entities)
                    if (e && e->isInsert() && e->name == name && (e->insertType == 2) == pins) out.push_back(e.get());
        return out;
    };
    // Makes sure the balls exist, as the colour checks below loop over them and would pass on an
    // empty list.
    for (const char* ball : {"C1", "C2"}) ASSERT_EQ(inserts(ball, true).size(), 2u) << ball;  // one in each BGA
    const VxColour noTest{255, 0, 0};
    for (const std::string name : {"C1", "C2", "U1"}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(vx.highlightInserts(name, true, noTest.red, noTest.green, noTest.blue), 0);
        // One match that is not a pin, so that index 0 is the component meant.
        ASSERT_EQ(inserts(name, false).size(), 1u);
        EXPECT_EQ(inserts(name, false)[0]->colour, noTest);
        for (const char* ball : {"C1", "C2"})
            for (const VxEntity* pin : inserts(ball, true)) EXPECT_FALSE(pin->colour) << ball << " in " << pin->holder;
        // Taking the colour off again also lets the next name start from an uncoloured board.
        ASSERT_EQ(vx.highlightInserts(name, false, 0, 0, 0), 0);
        EXPECT_FALSE(inserts(name, false)[0]->colour);
    }
    // A name only pins carry: nothing coloured.
    EXPECT_EQ(vx.highlightInserts("A1", true, 1, 2, 3), -8);
    for (const VxEntity* pin : inserts("A1", true)) EXPECT_FALSE(pin->colour);
}
