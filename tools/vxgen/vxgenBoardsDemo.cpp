// The demo board: 2 x 1.5 inches, U1 an 8 x 8 BGA at 40 mils, U2 a 6 x 6 BGA at
// 50 mils turned 90 degrees, two 0603 chips C1 and C2, an SO8 U3 and three
// corner fiducials. The panel comes from the panel step, not from the file.
#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "vxgen/vxgenBoards.h"
#include "vxeditor/VxDocumentBuilder.h"

namespace vxgenBoards {

namespace {

using vxeditor::VxDocumentBuilder;

// Builds an n x n land pattern centred on its origin, with row A at the top and column 1 at the
// left, and returns its geometry number. n may be at most 10, the number of row letters, which
// leave out I.
int16_t ballGrid(VxDocumentBuilder& b, const std::string& name, int16_t stack, int n, double pitch, int16_t silk) {
    const int16_t lp = b.geometry(name, 5);
    const char* rows = "ABCDEFGHJK";
    // Distance from the centre to the outer rows. For n = 8 and pitch 40 it is 140, so A1 lies at
    // (-140, 140) and H8 at (140, -140).
    const double half = pitch * (n - 1) / 2.0;
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            b.insert(lp, stack, std::string(1, rows[r]) + std::to_string(c + 1), 2, -half + pitch * c, half - pitch * r);
    // The bounds go in as left, right, bottom, top. The outline lies one pitch outside the outer
    // balls, at 180 on each side for the 8 x 8 grid.
    b.rectangle(lp, -half - pitch, half + pitch, -half - pitch, half + pitch, silk, 17);
    return lp;
}

// One pad of a demo land pattern as the CAD import reads it (mils, degrees).
struct DemoPad {
    std::string name;
    // x and y are the pad's centre. The sizes are those after the turn, so the rotation must not
    // be applied to them again.
    double x, y, xSize, ySize, rotation;
    const char* shape;
};

// Repeats the names and positions of ballGrid, and the 20 mil round aperture of demo(). A change
// to one has to be made in the other, or library and board no longer agree.
std::vector<DemoPad> gridPads(int n, double pitch) {
    std::vector<DemoPad> pads;
    const char* rows = "ABCDEFGHJK";
    const double half = pitch * (n - 1) / 2.0;
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            pads.push_back({std::string(1, rows[r]) + std::to_string(c + 1), -half + pitch * c, half - pitch * r, 20,
                            20, 0, "Round"});
    return pads;
}

std::vector<DemoPad> soPads() {
    std::vector<DemoPad> pads;
    // The 24 x 80 aperture turned 90 degrees: 80 along X.
    for (int i = 0; i < 4; ++i) pads.push_back({std::to_string(1 + i), -110, 75.0 - 50 * i, 80, 24, 90, "Rectangle"});
    // Pins 1 to 4 run down the left side from y = 75 to -75, and 5 to 8 run up the right side, so
    // 5 is opposite 4.
    for (int i = 0; i < 4; ++i) pads.push_back({std::to_string(5 + i), 110, -75.0 + 50 * i, 80, 24, 90, "Rectangle"});
    return pads;
}

// Stream output gives 40 as "40", where std::to_string would give "40.000000". It keeps six
// significant digits.
std::string num(double v) {
    std::ostringstream o;
    o << v;
    return o.str();
}

}  // namespace

// Writes tab-separated rows, for each entry the land pattern, its pads, the link to the package,
// the package and its pins. Empty columns still need their tabs.
std::string demoLibraryRows() {
    struct Entry {
        const char* landPattern;
        const char* family;
        double pitch;
        std::vector<DemoPad> pads;
    };
    // The names must equal the geometry names used in demo(), and the pads must match what is
    // inserted there.
    const std::vector<Entry> entries = {
        {"BGA64P40", "ORB2", 40, gridPads(8, 40)},
        {"BGA36P50", "ORB2", 50, gridPads(6, 50)},
        {"CHIP0603", "Chip", 60, {{"1", -30, 0, 32, 36, 0, "Rectangle"}, {"2", 30, 0, 32, 36, 0, "Rectangle"}}},
        {"SO8", "Gullwing", 50, soPads()},
    };
    std::string out = "# The demo board's package library: one package per land pattern, named after it.\n";
    for (const Entry& e : entries) {
        const std::string lp = e.landPattern;
        out += "LandPattern\t" + lp + "\tTrue\t" + std::to_string(e.pads.size()) + "\n";
        for (const DemoPad& p : e.pads)
            out += "LP_Pad\t" + p.name + "\tTrue\t" + num(p.rotation) + "\t" + num(p.x) + "\t" + num(p.y) + "\t" +
                   p.shape + "\t" + num(p.xSize) + "\t" + num(p.ySize) + "\t0\t" + lp + "\n";
        out += "PackageLandPattern\t" + lp + "\t" + lp + "\n";
        out += "Package\t" + lp + "\tTrue\t" + e.family + "\t0\t0\t0\t\tFalse\t0\t0\t0\t0\t0\t" +
               std::to_string(e.pads.size()) + "\n";
        // Pins are numbered from 1 in pad order, which is row by row in a grid: in BGA64P40 A1 is
        // 1, B1 is 9 and H8 is 64.
        int number = 0;
        for (const DemoPad& p : e.pads)
            out += "Pin\t" + p.name + "\t" + std::to_string(++number) + "\t" + p.shape + "\t" + num(p.xSize) + "\t" +
                   num(p.ySize) + "\t0\t" + num(p.x) + "\t" + num(p.y) + "\t0\t0\t0\t" + num(p.rotation) + "\t" +
                   num(e.pitch) + "\t" + e.family + "\t\tTrue\t" + num(p.x) + "\t" + num(p.y) + "\t" + p.shape +
                   "\t" + num(p.xSize) + "\t" + num(p.ySize) + "\t" + lp + "\n";
    }
    return out;
}

// Works from the bottom up, since each step needs the numbers returned by the one before:
// apertures, pad stacks, land patterns, then the board with its inserts.
void demo(vxeditor::VxControl& vx) {
    VxDocumentBuilder b(vx);
    const vxeditor::BoardLayers layers = b.boardLayers();
    const int16_t padTop = layers.padTop, silkTop = layers.silkTop, outline = layers.outline;
    const int16_t fidLayer = b.layer("FIDUCIAL_TOP", 6, 0, 255, 255);

    const int16_t ball = b.padStack("PS_BALL20", b.aperture("BALL20", 1, 20, 0), padTop);
    const int16_t chipPad = b.padStack("PS_0603", b.aperture("P0603", 3, 32, 36), padTop);
    const int16_t soPad = b.padStack("PS_SO24X80", b.aperture("SO24X80", 3, 24, 80), padTop);
    const int16_t fid = b.padStack("PS_FID40", b.aperture("FID40", 1, 40, 0), fidLayer);

    const int16_t lpU1 = ballGrid(b, "BGA64P40", ball, 8, 40, silkTop);
    const int16_t lpU2 = ballGrid(b, "BGA36P50", ball, 6, 50, silkTop);
    const int16_t lpChip = b.geometry("CHIP0603", 5);
    b.insert(lpChip, chipPad, "1", 2, -30, 0);
    b.insert(lpChip, chipPad, "2", 2, 30, 0);
    // The pads reach 46 in x and 18 in y, so the outline clears them by 8 and 12 mils.
    b.rectangle(lpChip, -54, 54, -30, 30, silkTop, 17);
    const int16_t lpSo = b.geometry("SO8", 5);
    // Inserts the pins in the order 1, 5, 2, 6 and so on, while soPads lists 1 to 8; names and
    // positions are the same.
    for (int i = 0; i < 4; ++i) {
        b.insert(lpSo, soPad, std::to_string(1 + i), 2, -110, 75 - 50 * i, 90);
        b.insert(lpSo, soPad, std::to_string(5 + i), 2, 110, -75 + 50 * i, 90);
    }
    b.rectangle(lpSo, -80, 80, -100, 100, silkTop, 17);

    const int16_t board = b.geometry("DEMO_BOARD", 1);
    int32_t pos;
    vx.addGraphic(board, outline, pos);
    int32_t poly;
    vx.addPolyline(board, pos, 0, true, poly);
    // The four corners in mils, 2000 x 1500. The first is not repeated at the end.
    for (auto v : {std::array<double, 2>{0, 0}, {2000, 0}, {2000, 1500}, {0, 1500}})
        vx.addVertex(board, pos, poly, v[0], v[1], 0);
    // Has to come before addText below, which overwrites pos with the text's own position.
    vx.setEntityClass(board, pos, 16);
    b.insert(board, lpU1, "U1", 3, 550, 850);
    b.insert(board, lpU2, "U2", 3, 1350, 850, 90);
    b.insert(board, lpChip, "C1", 3, 400, 250);
    b.insert(board, lpChip, "C2", 3, 700, 250);
    b.insert(board, lpSo, "U3", 3, 1500, 300);
    // Fiducials sit 100 mils in from three corners; the one at the upper right stays free.
    b.insert(board, fid, "FID1", 7, 100, 100);
    b.insert(board, fid, "FID2", 7, 1900, 100);
    b.insert(board, fid, "FID3", 7, 100, 1400);
    vx.addText(board, "DEMO BOARD", 800, 1420, 0, 0, 40, 28, silkTop, pos);

    int32_t fpos;
    b.check(vx.addFile("DEMO_BOARD", true, 0, 0, 1, 0, false, 1, board, fpos));
}

}  // namespace vxgenBoards
