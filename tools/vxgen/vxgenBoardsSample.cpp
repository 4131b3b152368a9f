// The sample board: two sides, a BGA, a QFP, two SOICs sharing a land pattern,
// rows of 0603 and 0402 chips sharing theirs, an SOT-23, a through-hole
// connector, three fiducials, vias on a layer of their own, and a panel with
// two instances of the board, the second turned 180 degrees.
#include <array>
#include <string>

#include "vxgen/vxgenBoards.h"
#include "vxeditor/VxDocumentBuilder.h"

namespace vxgenBoards {

namespace {

using vxeditor::VxDocumentBuilder;

// Fills a 16 by 16 grid of pitch 50 centred on the origin. The row letters skip I, O, Q and S, so
// the string has to hold exactly 16 letters for the loop. A1 sits at -375, 375, and r = 1, c = 2
// gives B3 at -275, 325.
int16_t bga(VxDocumentBuilder& b, int16_t stack, int16_t silk) {
    const int16_t lp = b.geometry("BGA256", 5);
    const char* rows = "ABCDEFGHJKLMNPRT";
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 16; ++c)
            b.insert(lp, stack, std::string(1, rows[r]) + std::to_string(c + 1), 2, -375 + 50 * c, 375 - 50 * r);
    b.rectangle(lp, -430, 430, -430, 430, silk, 17);
    return lp;
}

// Each pass places one pin on each of the four sides, 25 apart in number. With y pointing up the
// numbers run counter-clockwise: pin 1 at -350, 300 going down, 26 at -300, -350 going right, 51
// at 350, -300 going up, and 76 at 300, 350 going left. The pins on the left and right sides are
// turned 90 degrees.
int16_t qfp(VxDocumentBuilder& b, int16_t stack, int16_t silk) {
    const int16_t lp = b.geometry("QFP100", 5);
    for (int i = 0; i < 25; ++i) {
        const double t = 300 - 25 * i;
        b.insert(lp, stack, std::to_string(1 + i), 2, -350, t, 90);
        b.insert(lp, stack, std::to_string(26 + i), 2, -t, -350);
        b.insert(lp, stack, std::to_string(51 + i), 2, 350, -t, 90);
        b.insert(lp, stack, std::to_string(76 + i), 2, t, 350);
    }
    b.rectangle(lp, -320, 320, -320, 320, silk, 17);
    return lp;
}

// Pins 1 to 4 go down the left side from y = 75 to -75 and pins 5 to 8 come back up the right
// side, so pin 5 faces pin 4 and pin 8 faces pin 1.
int16_t soic(VxDocumentBuilder& b, int16_t stack, int16_t silk) {
    const int16_t lp = b.geometry("SOIC8", 5);
    for (int i = 0; i < 4; ++i) {
        b.insert(lp, stack, std::to_string(1 + i), 2, -110, 75 - 50 * i, 90);
        b.insert(lp, stack, std::to_string(5 + i), 2, 110, -75 + 50 * i, 90);
    }
    b.rectangle(lp, -80, 80, -100, 100, silk, 17);
    return lp;
}

// half is the distance from the origin to each pad centre, and the silk rectangle scales with it:
// half = 30 puts the pads at x = -30 and 30 and the rectangle at 54 by 30 either way from the
// centre.
int16_t chip(VxDocumentBuilder& b, const char* name, int16_t stack, double half, int16_t silk) {
    const int16_t lp = b.geometry(name, 5);
    b.insert(lp, stack, "1", 2, -half, 0);
    b.insert(lp, stack, "2", 2, half, 0);
    b.rectangle(lp, -half * 1.8, half * 1.8, -half, half, silk, 17);
    return lp;
}

}  // namespace

// Builds from the bottom up, because each step needs the numbers the one before returned: layers,
// pad stacks, land patterns, the board, the panel that holds the board twice, and last the two
// files.
void sample(vxeditor::VxControl& vx) {
    VxDocumentBuilder b(vx);
    const vxeditor::BoardLayers layers = b.boardLayers();
    const int16_t top = layers.top, padTop = layers.padTop, padBottom = layers.padBottom;
    const int16_t silkTop = layers.silkTop, outline = layers.outline;
    const int16_t drill = b.layer("DRILL", 24, 128, 128, 128);
    const int16_t fidLayer = b.layer("FIDUCIAL_TOP", 6, 0, 255, 255);
    const int16_t viaLayer = b.layer("VIA_PADS", 3, 180, 0, 180);
    const int16_t panelLayer = b.layer("PANEL_OUTLINE", 34, 0, 255, 0);

    const int16_t ball = b.padStack("PS_BALL20", b.aperture("BALL20", 1, 20, 0), padTop);
    const int16_t qfpPad = b.padStack("PS_QFP12X60", b.aperture("QFP12X60", 3, 12, 60), padTop);
    const int16_t soicPad = b.padStack("PS_SOIC24X80", b.aperture("SOIC24X80", 3, 24, 80), padTop);
    const int16_t pad0603 = b.padStack("PS_0603", b.aperture("P0603", 3, 32, 36), padTop);
    const int16_t pad0402 = b.padStack("PS_0402", b.aperture("P0402", 3, 20, 24), padTop);
    const int16_t sotPad = b.padStack("PS_SOT23", b.aperture("PSOT23", 3, 32, 40), padTop);
    const int16_t thAperture = b.aperture("TH60", 1, 60, 0);
    const int16_t thPad = b.padStack("PS_TH60", thAperture, padTop);
    // padStack has put the aperture on padTop; these two inserts add the same aperture on
    // padBottom and the hole on the drill layer, so one stack covers both sides.
    b.insert(thPad, thAperture, "", 0, 0, 0, 0, 0, padBottom);
    b.insert(thPad, b.tool("DRILL35", 35), "", 0, 0, 0, 0, 0, drill);
    const int16_t fid = b.padStack("PS_FID40", b.aperture("FID40", 1, 40, 0), fidLayer);
    const int16_t via = b.padStack("PS_VIA24", b.aperture("VIA24", 1, 24, 0), viaLayer);
    b.insert(via, b.tool("DRILL12", 12), "", 0, 0, 0, 0, 0, drill);

    const int16_t lpBga = bga(b, ball, silkTop);
    const int16_t lpQfp = qfp(b, qfpPad, silkTop);
    const int16_t lpSoic = soic(b, soicPad, silkTop);
    const int16_t lp0603 = chip(b, "CHIP0603", pad0603, 30, silkTop);
    const int16_t lp0402 = chip(b, "CHIP0402", pad0402, 20, silkTop);
    const int16_t lpSot = b.geometry("SOT23", 5);
    b.insert(lpSot, sotPad, "1", 2, -37, -40);
    b.insert(lpSot, sotPad, "2", 2, 37, -40);
    b.insert(lpSot, sotPad, "3", 2, 0, 40);
    b.rectangle(lpSot, -60, 60, -20, 20, silkTop, 17);
    const int16_t lpConn = b.geometry("CONN2X5", 5);
    // Odd pins lie in the row at y = -50 and even pins at y = 50, each pair sharing a column: i =
    // 2 gives pins 5 and 6 at x = 0.
    for (int i = 0; i < 5; ++i) {
        b.insert(lpConn, thPad, std::to_string(2 * i + 1), 2, -200 + 100 * i, -50);
        b.insert(lpConn, thPad, std::to_string(2 * i + 2), 2, -200 + 100 * i, 50);
    }
    b.rectangle(lpConn, -260, 260, -110, 110, silkTop, 17);

    const int16_t board = b.geometry("SAMPLE_BOARD", 1);
    int32_t pos;
    // The outline is built step by step because b.rectangle takes only four limits and has no
    // place for a rounded corner. addGraphic fills pos, which the polyline, vertex and class calls
    // then use to reach the same graphic.
    vx.addGraphic(board, outline, pos);
    int32_t poly;
    // The third vertex value bends the edge that starts there. 0.4142 is the tangent of 22.5
    // degrees, a quarter of the 90-degree arc from 4000, 2900 to 3900, 3000; zero leaves an edge
    // straight.
    vx.addPolyline(board, pos, 0, true, poly);
    // One corner rounded by a quarter circle.
    for (auto v : {std::array<double, 3>{0, 0, 0}, {4000, 0, 0}, {4000, 2900, 0.41421356237309503}, {3900, 3000, 0}, {0, 3000, 0}})
        vx.addVertex(board, pos, poly, v[0], v[1], v[2]);
    // This has to come before the addLine calls below, which store their own positions in pos.
    vx.setEntityClass(board, pos, 16);
    b.insert(board, lpBga, "U1", 3, 1200, 1600);
    b.insert(board, lpQfp, "U2", 3, 2800, 1900);
    b.insert(board, lpSoic, "U3", 3, 2700, 700);
    b.insert(board, lpSoic, "U4", 3, 3400, 800, 90, 3);
    // The i + 5 offset keeps the designators unique: R1 to R4 and C1 to C4 use the larger chip, R5
    // to R8 and C5 to C8 the smaller one.
    for (int i = 0; i < 4; ++i) {
        b.insert(board, lp0603, "R" + std::to_string(i + 1), 3, 300 + 120 * i, 450);
        b.insert(board, lp0603, "C" + std::to_string(i + 1), 3, 780 + 120 * i, 450);
        b.insert(board, lp0402, "R" + std::to_string(i + 5), 3, 300 + 100 * i, 300);
        b.insert(board, lp0402, "C" + std::to_string(i + 5), 3, 700 + 100 * i, 300, 0, 3);
    }
    b.insert(board, lpSot, "Q1", 3, 2000, 500);
    b.insert(board, lpConn, "J1", 3, 3500, 2600);
    b.insert(board, fid, "FID1", 7, 150, 150);
    b.insert(board, fid, "FID2", 7, 3850, 150);
    b.insert(board, fid, "FID3", 7, 150, 2850);
    // The vias run from x = 2000 to 2350 at y = 1100. The two lines below meet the row at its
    // ends, the first stopping at VIA1 and the second starting at VIA8.
    for (int i = 0; i < 8; ++i) b.insert(board, via, "VIA" + std::to_string(i + 1), 1, 2000 + 50 * i, 1100);
    vx.addLine(board, 1700, 1100, 2000, 1100, top, 0, pos);
    vx.setEntityClass(board, pos, 6);
    vx.addLine(board, 2350, 1100, 2450, 1500, top, 0, pos);
    vx.setEntityClass(board, pos, 6);
    vx.addText(board, "SAMPLE BOARD", 1600, 2800, 0, 0, 60, 40, silkTop, pos);

    const int16_t panel = b.geometry("SAMPLE_PANEL", 8, 2);
    b.rectangle(panel, 0, 8800, 0, 3800, panelLayer, 18);
    b.insert(panel, board, "BOARD_1", 6, 200, 400);
    // The turn is about the board's own origin, so the insertion point is the far corner: the 4000
    // by 3000 board then covers 4600 to 8600 by 400 to 3400, level with BOARD_1, which ends at x =
    // 4200.
    b.insert(panel, board, "BOARD_2", 6, 8600, 3400, 180);
    int16_t kw;
    vx.registerKeyword("K7R_STAGE_SPEED", 1, 0, kw);
    // setAttribute names no geometry, so the panel has to be made current first.
    vx.setCurrentGeometry(panel);
    vx.setAttribute(kw, "1", 2);

    int32_t fpos;
    b.check(vx.addFile("SAMPLE_BOARD", true, 0, 0, 1, 0, false, 1, board, fpos));
    b.check(vx.addFile("SAMPLE_PANEL", true, 0, 0, 1, 0, false, 2, panel, fpos));
}

}  // namespace vxgenBoards
