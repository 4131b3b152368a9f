// The two checked-in documents.
//
// panel-two-boards.vx (mils): the panel "k7r panel" with its outline, the
// attributes K7R_STAGE_SPEED=yes and K7R_HEEDSCAN_ON=0, instances CPU-1,
// CPU-2 (turned 90) and IO-1 (mirrored), a named and an unnamed fiducial;
// board CPU (outline from (-12.5, 3)) with a 3 x 3 BGA, an SO8, C1 and C2 on
// 0603, a drilled 4-pin connector, a fiducial, a via, etch and C3_PKG; board
// IO with C5 on 0603, U9 on a pad stack whose aperture is offset, D1 on a
// surface-mount pad stack with pads on both sides, and an unused SOLDERMASK
// TOP layer.
//
// chips-inch.vx (inches): one board with the five-pad rows of the pitch rules.
#include "cadfixtures/CadFixtureBuilder.h"

void buildPanelTwoBoards(vxeditor::VxControl& vx) {
    CadFixtureBuilder b(vx);
    const int16_t top = b.layerWithProperty("TOP", 1, 1);
    const int16_t bottom = b.layerWithProperty("BOTTOM", 2, 1);
    const int16_t padTop = b.layerWithProperty("PAD_TOP", 6, 1);
    const int16_t padBottom = b.layerWithProperty("PAD_BOTTOM", 7, 1);
    const int16_t silk = b.layer("SILK_TOP", 15, 255, 255, 255);
    const int16_t outline = b.layer("OUTLINE", 28, 255, 255, 0);
    const int16_t drill = b.layer("DRILL", 24, 128, 128, 128);
    b.layer("SOLDERMASK_TOP", 13, 0, 160, 0);
    b.pair(top, bottom);
    b.pair(padTop, padBottom);

    const int16_t ball = b.padStack("PS_BALL20", b.aperture("BALL20", 1, 20, 0), padTop);
    const int16_t so8Pad = b.padStack("PS_SO8", b.aperture("SO8PAD", 3, 80, 24), padTop);
    const int16_t chipPad = b.padStack("PS_0603", b.aperture("P0603", 3, 32, 36), padTop);
    const int16_t thAperture = b.aperture("TH60", 1, 60, 0);
    const int16_t thPad = b.padStack("PS_TH60", thAperture, padTop);
    b.insert(thPad, thAperture, "", 0, 0, 0, 0, 0, padBottom);
    b.insert(thPad, b.tool("DRILL35", 35), "", 0, 0, 0, 0, 0, drill);
    const int16_t fid = b.padStack("PS_FID40", b.aperture("FID40", 1, 40, 0), padTop);
    const int16_t via = b.padStack("PS_VIA24", b.aperture("VIA24", 1, 24, 0), top);
    const int16_t offsetPad = b.padStack("PS_OFF30", b.offsetAperture("OFF30", 3, 30, 30, 0, 5), padTop);
    const int16_t bothSides = b.aperture("DBL40", 1, 40, 0);
    const int16_t doublePad = b.padStack("PS_DBL40", bothSides, padTop);
    b.insert(doublePad, bothSides, "", 0, 0, 0, 0, 0, padBottom);
    b.geometryAttribute(doublePad, "SMD", "", 4);

    const int16_t bga = b.grid("BGA9", ball, 3, 3, 50);
    const int16_t so8 = b.geometry("SO8", 5);
    for (int i = 0; i < 4; ++i) {
        b.insert(so8, so8Pad, std::to_string(1 + i), 2, -110, 75 - 50 * i);
        b.insert(so8, so8Pad, std::to_string(5 + i), 2, 110, -75 + 50 * i);
    }
    b.rectangle(so8, -80, 80, -100, 100, silk, 17);
    const int16_t chip = b.chip("0603", chipPad, 30);
    const int16_t conn = b.row("CONN4", thPad, 4, -150, 100);
    const int16_t offset = b.chip("OFF2", offsetPad, 40);
    const int16_t twoSided = b.chip("DBL2", doublePad, 50);

    const int16_t cpu = b.block("CPU", 1, -12.5, 3, 2000, 1500, outline);
    b.insert(cpu, bga, "U1", 3, 487.5, 503);
    b.insert(cpu, so8, "U2", 3, 987.5, 503);
    b.insert(cpu, chip, "C1", 3, 287.5, 1003);
    b.insert(cpu, chip, "C2", 3, 387.5, 1003, 90);
    b.insert(cpu, conn, "J1", 3, 1187.5, 1003);
    b.insert(cpu, chip, "C3_PKG", 3, 587.5, 1003);
    b.insert(cpu, fid, "FID1", 7, 87.5, 103);
    b.insert(cpu, via, "VIA1", 1, 687.5, 703);
    int32_t etch = 0;
    b.check(vx.addLine(cpu, 687.5, 703, 987.5, 703, top, 0, etch));
    b.check(vx.setEntityClass(cpu, etch, 6));

    const int16_t io = b.block("IO", 1, 0, 0, 1000, 800, outline);
    b.insert(io, chip, "C5", 3, 200, 200);
    b.insert(io, offset, "U9", 3, 500, 300);
    b.insert(io, twoSided, "D1", 3, 700, 300);

    const int16_t panel = b.block("k7r panel", 8, 0, 0, 5000, 2000, outline, 2);
    b.geometryAttribute(panel, "K7R_STAGE_SPEED", "yes");
    b.geometryAttribute(panel, "K7R_HEEDSCAN_ON", "0");
    b.insert(panel, cpu, "CPU-1", 6, 100, 100);
    b.insert(panel, cpu, "CPU-2", 6, 4000, 100, 90);
    b.insert(panel, io, "IO-1", 6, 4800, 1000, 0, 1);
    b.insert(panel, fid, "PFID1", 7, 50, 50);
    b.insert(panel, fid, "", 7, 4950, 1950);
}

void buildChipsInch(vxeditor::VxControl& vx) {
    vx.document().unit = 0;
    CadFixtureBuilder b(vx);
    const int16_t padTop = b.layer("PAD_TOP", 6, 255, 0, 0);
    const int16_t drill = b.layer("DRILL", 24, 128, 128, 128);
    const int16_t outline = b.layer("OUTLINE", 28, 255, 255, 0);
    const int16_t square = b.padStack("PS_SQ20", b.aperture("SQ20", 2, 0.020, 0), padTop);
    const int16_t tall = b.padStack("PS_TH10X40", b.aperture("TH10X40", 3, 0.010, 0.040), padTop);
    b.insert(tall, b.tool("DRILL5", 0.005f), "", 0, 0, 0, 0, 0, drill);
    const int16_t near = b.row("SQ5_NEAR", square, 5, 0, 0.015);
    const int16_t far = b.row("SQ5_FAR", square, 5, 0, 0.070);
    const int16_t mid = b.row("SQ5_MID", square, 5, 0, 0.040);
    const int16_t narrow = b.row("TH5_TALL", tall, 5, 0, 0.030);
    const int16_t board = b.block("CHIPS", 1, 0, 0, 2, 1, outline);
    b.insert(board, near, "U1", 3, 0.2, 0.2);
    b.insert(board, far, "U2", 3, 0.2, 0.4);
    b.insert(board, mid, "U3", 3, 0.2, 0.6);
    b.insert(board, narrow, "J1", 3, 0.2, 0.8);
}
