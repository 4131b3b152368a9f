#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "sysframe/CxLog.h"
#include "vexarlib/dispatch/AlgDispatcher.h"
#include "vexarlib/alginterface/AlgInterface.h"
#include "vexarlib/dispatch/SnapBackHandler.h"

namespace {

t_CenterRegion centre(int16_t cx, int16_t cy, int16_t w = 4, int16_t h = 4) { return t_CenterRegion{0, cx, cy, w, h}; }

TEST(SnapBackHandler, ShiftsEveryRegionByTheSameAmount) {
    t_CenterRegion a = centre(2, 10), b = centre(18, 12);
    EdgeDistances da(0, 5, 0, 0), db(5, 0, 0, 0);
    SnapBackHandler wide;
    wide.addRegion(&a, &da);
    wide.addRegion(&b, &db);
    wide.snapBack(20, 30);  // right shift 3, left shift 4: both move by -1
    EXPECT_EQ(a.cx, 1);
    EXPECT_EQ(b.cx, 17);

    t_CenterRegion c = centre(10, 10), d = centre(12, 3);
    EdgeDistances dc(2, 2, 2, 2), dd(2, 2, 2, 5);
    SnapBackHandler down;
    down.addRegion(&c, &dc);
    down.addRegion(&d, &dd);
    down.snapBack(30, 30);  // 3 - 5 < 0: everything moves down by 2
    EXPECT_EQ(c.cy, 12);
    EXPECT_EQ(d.cy, 5);
    EXPECT_EQ(c.cx, 10);

    t_CenterRegion e = centre(10, 10);
    EdgeDistances de(3, 3, 3, 3);
    SnapBackHandler fits;
    fits.addRegion(&e, &de);
    fits.snapBack(30, 30);
    EXPECT_EQ(e.cx, 10);
    EXPECT_EQ(e.cy, 10);
}

TEST(SnapBackHandler, EntriesAndArguments) {
    SnapBackHandler h;
    EXPECT_EQ(h.minXEntry(), h.end());
    h.snapBack(10, 10);
    t_CenterRegion a = centre(5, 5), b = centre(5, 9);
    EdgeDistances da, db, other;
    h.addRegion(&a, &da);
    h.addRegion(&b, &db);
    h.addRegion(&a, &other);  // the first pair of a region stays
    EXPECT_EQ(h.size(), 2u);
    EXPECT_EQ(h.minYEntry()->first, &a);
    EXPECT_EQ(h.maxYEntry()->first, &b);
    EXPECT_EQ(h.minYEntry()->second, &da);
    CxLog::clear();
    h.addRegion(nullptr, &da);
    h.addRegion(&a, nullptr);
    EXPECT_TRUE(CxLog::contains("ERROR: Assertion \"pCenterRegion\" failed in file src\\vexarlib\\SnapBackHandler"));
    EXPECT_TRUE(CxLog::contains("ERROR: Assertion \"pEdgeDistances\" failed in file src\\vexarlib\\SnapBackHandler"));
    EXPECT_EQ(h.size(), 2u);
}

TEST(Regions, FormsAndCardinalTurns) {
    t_BorderRegion b{0, 10, 10, 15, 20}, back;
    t_CenterRegion c;
    ConvertRegion_BtoC(&b, &c);
    EXPECT_EQ(c.cx, 12);
    EXPECT_EQ(c.cy, 15);
    EXPECT_EQ(c.w, 5);
    EXPECT_EQ(c.h, 10);
    ConvertRegion_CtoB(&c, &back);
    EXPECT_EQ(std::memcmp(&b, &back, sizeof b), 0);

    t_FBRec frame{};
    frame.width = 640;
    frame.height = 480;
    const t_BorderRegion r{1, 0, 0, 10, 20};
    struct {
        int32_t angle;
        t_BorderRegion out;
    } cases[] = {{90, {1, 0, 630, 20, 640}},  {-270, {1, 0, 470, 20, 480}}, {270, {1, 460, 0, 480, 10}},
                 {-90, {1, 620, 0, 640, 10}}, {180, {1, 630, 460, 640, 480}}, {0, {1, 0, 0, 10, 20}}};
    for (const auto& k : cases) {
        t_BorderRegion turned, restored;
        RotateRegion_B(&frame, &r, k.angle, &turned);
        EXPECT_EQ(std::memcmp(&turned, &k.out, sizeof turned), 0) << k.angle;
        RotateRegion_B(&frame, &turned, -k.angle, &restored);
        EXPECT_EQ(std::memcmp(&restored, &r, sizeof r), 0) << k.angle;
    }
    CxLog::clear();
    t_BorderRegion refused;
    RotateRegion_B(&frame, &r, 45, &refused);
    EXPECT_TRUE(CxLog::contains("Non-cardinal rotations must use RotateRegion_C, not RotateRegion_B\n"));
    EXPECT_EQ(std::memcmp(&refused, &r, sizeof r), 0);

    // 45 degrees about the centre (319.5, 239.5): only the centre moves, to the nearest pixel.
    t_CenterRegion in{0, 419, 239, 6, 8}, out;
    RotateRegion_C(&frame, &in, 45, &out);
    EXPECT_EQ(out.cx, 390);  // 319.5 + 99.5 cos 45 - 0.5 sin 45 = 389.504
    EXPECT_EQ(out.cy, 169);  // 239.5 - 99.5 sin 45 - 0.5 cos 45 = 168.789
    float x = 0, y = 0;
    TurnPoint(&frame, 419, 239, 45, &x, &y);
    EXPECT_NEAR(x, 389.504, 1e-3);
    EXPECT_NEAR(y, 168.789, 1e-3);
    EXPECT_EQ(out.w, 6);
    EXPECT_EQ(out.h, 8);
}

TEST(NameTables, DefaultsAndLookups) {
    EXPECT_STREQ(InitAlgFamilyNames(), "<not found>");
    EXPECT_STREQ(InitAlgorithmNames(), "<not found>");
    EXPECT_EQ(GetAlgFamilyNumber("orb2"), 3);
    EXPECT_EQ(GetAlgFamilyNumber("nothing"), 0);
    EXPECT_STREQ(GetAlgFamilyName(1), "Image");
    EXPECT_STREQ(GetAlgFamilyName(2), "<not found>");
    EXPECT_STREQ(GetAlgFamilyName(30), "PressFitConnector");
    EXPECT_STREQ(GetAlgFamilyName(128), "<not found>");
    EXPECT_STREQ(GetAlgFamilyName(-1), "<not found>");
    EXPECT_STREQ(GetAlgorithmName(5, 20), "Pin1");
    EXPECT_STREQ(GetAlgorithmName(5, 15), "<not found>");
    EXPECT_STREQ(GetAlgorithmName(5, 128), "<not found>");
    EXPECT_EQ(GetAlgorithmNumber(5, "voiding"), 9);
    EXPECT_EQ(GetAlgorithmNumber(5, "Nothing"), 0);
}

// A subview context of `joints` joints of `k` records each, records and
// locations numbered so that moves can be checked.
struct WalkFixture {
    explicit WalkFixture(int32_t joints, int32_t k) : records(static_cast<std::size_t>(joints * k)),
                                                     locations(static_cast<std::size_t>(joints)) {
        for (std::size_t i = 0; i < records.size(); ++i) records[i].sortedJointNumber = static_cast<int32_t>(100 + i);
        sv.jointCount = joints;
        sv.jointRecordCount = joints * k;
        c = JointContext{};
        c.subview = &sv;
        c.firstCadRecord = records.data();
        c.firstLocation = locations.data();
        c.firstAbsoluteJoint = 40;
        c.jointNumber = -1;
        c.message = 19;
    }
    std::vector<JointListRecord> records;
    std::vector<t_LocationRecord> locations;
    SubviewRecord sv{};
    JointContext c{};
};

TEST(JointWalk, SetJointNumAndSetNextJoint) {
    WalkFixture f(4, 2);
    EXPECT_EQ(SetJointNum(&f.c, 3), 3);
    EXPECT_EQ(f.c.cadIndex, 6);
    EXPECT_EQ(f.c.cadRecord, &f.records[6]);
    EXPECT_EQ(f.c.location, &f.locations[3]);
    EXPECT_EQ(f.c.absoluteJoint, 46);
    EXPECT_EQ(SetJointNum(&f.c, 2), 2);
    EXPECT_EQ(SetNextJoint(&f.c), 3);
    EXPECT_EQ(f.c.cadIndex, 6);
    EXPECT_EQ(f.c.cadRecord, &f.records[6]);
    EXPECT_EQ(f.c.location, &f.locations[3]);
    EXPECT_EQ(SetNextJoint(&f.c), -1);
    EXPECT_EQ(f.c.cadRecord, nullptr);
    EXPECT_EQ(f.c.jointNumber, -1);
    EXPECT_EQ(SetNextJoint(&f.c), 0);
    EXPECT_EQ(SetJointNum(&f.c, 4), -1);
    EXPECT_EQ(f.c.location, nullptr);

    WalkFixture one(3, 1);
    int32_t seen = 0;
    while (SetNextJoint(&one.c) >= 0) EXPECT_EQ(one.c.cadRecord->sortedJointNumber, 100 + seen++);
    EXPECT_EQ(seen, 3);

    CxLog::clear();
    one.c.message = 17;
    EXPECT_EQ(SetNextJoint(&one.c), -1);
    EXPECT_EQ(SetJointNum(&one.c, 0), -1);
}

// One joint on a 64 x 48 frame at 0.5 mils per pixel.
struct GeometryFixture {
    GeometryFixture(uint16_t flags, int32_t recordsPerJoint) : records(static_cast<std::size_t>(recordsPerJoint)) {
        auto set = [](int16_t (&r)[5], int16_t shape, int16_t cx, int16_t cy, int16_t w, int16_t h) {
            r[0] = shape;
            r[1] = cx;
            r[2] = cy;
            r[3] = w;
            r[4] = h;
        };
        records[0].flags = flags;
        records[0].interPadDistance = 3;
        set(records[0].firstRegion, 1, 20, 20, 4, 4);
        set(records[0].secondRegion, 0, 20, 24, 2, 2);
        if (recordsPerJoint > 1) {
            records[1].interPadDistance = 6;
            set(records[1].firstRegion, 0, 25, 20, 4, 4);
            set(records[1].secondRegion, 1, 25, 26, 2, 2);
        }
        sv.jointCount = 1;
        sv.jointRecordCount = recordsPerJoint;
        c.milsPerPixel = 0.5f;
        c.firstCadRecord = records.data();
    }
    t_LocationRecord build(int32_t xNm = 0, int32_t yNm = 0, double compensation = 0.0, int32_t angle = 0,
                           PadCentre* centre = nullptr) {
        sv.angle = angle;
        t_LocationRecord loc{};
        algdisp::BuildSubviewGeometry(c, sv, &loc, 64, 48, xNm, yNm, compensation, centre);
        return loc;
    }
    std::vector<JointListRecord> records;
    SubviewRecord sv{};
    JointContext c{};
};

TEST(SubviewGeometry, OffsetsInNanometresBecomePixels) {
    GeometryFixture f(0, 1);
    t_LocationRecord loc = f.build(25400, 50800);  // 1 and 2 mils: 2 and 4 pixels
    EXPECT_EQ(loc.padCad.cx, 22);
    EXPECT_EQ(loc.padCad.cy, 24);
    EXPECT_EQ(loc.padCad.shape, 1);  // the shape word is copied
    EXPECT_EQ(loc.pinCad.cx, 22);
    EXPECT_EQ(loc.pinCad.cy, 28);
    EXPECT_EQ(loc.padLoc.cx, 22);
    EXPECT_EQ(loc.pinLoc.cy, 28);
    EXPECT_EQ(loc.located, 0);
    EXPECT_EQ(loc.defective, 0);
}

TEST(SubviewGeometry, SnapBackAtTheBorders) {
    GeometryFixture f(0, 1);
    // Pad at x = 60: its right room is 64 - 60 = 4, and 60 + 4 reaches the width: one pixel left.
    t_LocationRecord right = f.build(40 * 12700, 0);
    EXPECT_EQ(right.padCad.cx, 59);
    EXPECT_EQ(right.pinCad.cx, 59);
    // Near the left border the room is the centre itself: nothing moves.
    t_LocationRecord left = f.build(-17 * 12700, 0);
    EXPECT_EQ(left.padCad.cx, 3);
    // Pin at y = 47 at the bottom: 47 + 1 reaches the height: everything one pixel up.
    t_LocationRecord bottom = f.build(0, 23 * 12700);
    EXPECT_EQ(bottom.pinCad.cy, 46);
    EXPECT_EQ(bottom.padCad.cy, 42);
}

TEST(SubviewGeometry, CompensationTurnsTheReferencePointAboutTheCentre) {
    GeometryFixture f(0, 1);
    // Centre (31, 23); pad (20, 20) turned by 90 degrees goes to (34, 12); the pin keeps its offset.
    t_LocationRecord loc = f.build(0, 0, 90.0);
    EXPECT_EQ(loc.padCad.cx, 34);
    EXPECT_EQ(loc.padCad.cy, 12);
    EXPECT_EQ(loc.pinCad.cx, 34);
    EXPECT_EQ(loc.pinCad.cy, 16);
}

TEST(SubviewGeometry, NextPadJointsTurnAboutTheMidpoint) {
    GeometryFixture f(JointListRecord::flagNextPad, 2);
    // Midpoint of (20, 20) and (25, 20) is (23, 20) (22.5 rounds away from zero); turned by 90: (34, 15).
    t_LocationRecord loc = f.build(0, 0, 90.0);
    EXPECT_EQ(loc.padCad.cx, 31);
    EXPECT_EQ(loc.padCad.cy, 15);
    EXPECT_EQ(loc.nextPadCad.cx, 36);
    EXPECT_EQ(loc.nextPadCad.cy, 15);
    EXPECT_EQ(loc.spare.cx, 36);  // the fifth region: the second record's second region
    EXPECT_EQ(loc.spare.cy, 21);
    EXPECT_EQ(loc.spare.shape, 1);
    EXPECT_EQ(loc.nextPinLoc.cx, 36);
    EXPECT_EQ(loc.holeCad.w, 0);
}

TEST(SubviewGeometry, ThroughHoleJointsGetTheirHole) {
    GeometryFixture f(JointListRecord::flagThroughHole, 2);
    t_LocationRecord loc = f.build();
    EXPECT_EQ(loc.holeCad.cx, 25);
    EXPECT_EQ(loc.holeCad.cy, 26);
    EXPECT_EQ(loc.nextPadCad.cx, 25);
    EXPECT_EQ(loc.holeLoc.cx, 25);
    EXPECT_EQ(loc.nextPadLoc.cy, 20);
    EXPECT_EQ(loc.spare.w, 0);
    // With one record per joint the following record is another joint's: no hole.
    GeometryFixture single(JointListRecord::flagThroughHole, 1);
    EXPECT_EQ(single.build().holeCad.w, 0);
}

// A place turned as pixels turn, by minus the subview angle in the 64 x 48 frame.
PadCentre turnedBack(int32_t angle, float x, float y) {
    switch (angle) {
        case 90: return {63 - y, x};
        case 180: return {63 - x, 47 - y};
        case 270: return {y, 47 - x};
        default: return {x, y};
    }
}

// Pad regions of odd and even sides at the cardinal angles, the pad off its
// pixel by 0.4 either way: the CAD pad is the pixel nearest the turned place,
// its sides swapped at 90 and 270.
TEST(SubviewGeometry, TheCadPadIsThePixelNearestItsTurnedPlace) {
    const struct {
        int16_t w, h;
    } sizes[] = {{4, 4}, {5, 5}, {4, 7}, {9, 6}};
    const float fractions[] = {0.4f, -0.4f};
    for (const auto& size : sizes)
        for (int32_t angle : {0, 90, 180, 270})
            for (float fx : fractions)
                for (float fy : fractions) {
                    SCOPED_TRACE(std::to_string(size.w) + " x " + std::to_string(size.h) + " at " +
                                 std::to_string(angle) + ", fraction " + std::to_string(fx) + ", " + std::to_string(fy));
                    GeometryFixture f(0, 1);
                    f.records[0].firstRegion[3] = size.w;
                    f.records[0].firstRegion[4] = size.h;
                    f.records[0].lookahead = JointListRecord::centreFractionWord(fx, fy);
                    PadCentre centre{};
                    const t_LocationRecord loc = f.build(0, 0, 0.0, angle, &centre);
                    const PadCentre want = turnedBack(angle, 20 + fx, 20 + fy);
                    EXPECT_NEAR(centre.x, want.x, 1e-3);
                    EXPECT_NEAR(centre.y, want.y, 1e-3);
                    EXPECT_EQ(loc.padCad.cx, std::lround(want.x));
                    EXPECT_EQ(loc.padCad.cy, std::lround(want.y));
                    EXPECT_EQ(loc.padCad.w, angle % 180 == 0 ? size.w : size.h);
                    EXPECT_EQ(loc.padLoc.cx, loc.padCad.cx);
                }
}

// A pad snapped back from the frame's edge: its region moves, its place stays
// the record's, at 0 and turned.
TEST(SubviewGeometry, TheSnapMovesThePadRegionNotItsPlace) {
    for (int32_t angle : {0, 180, 30}) {
        SCOPED_TRACE(angle);
        GeometryFixture f(0, 1);
        f.records[0].lookahead = JointListRecord::centreFractionWord(0.3, -0.2);
        PadCentre centre{};
        // 40 pixels right, at x = 60: the snap moves the regions one pixel left.
        const t_LocationRecord loc = f.build(40 * 12700, 0, 0.0, angle, &centre);
        float x = 0, y = 0;
        t_FBRec frame{};
        frame.width = 64;
        frame.height = 48;
        TurnPoint(&frame, 60.3f, 19.8f, -angle, &x, &y);
        EXPECT_NEAR(centre.x, x, 1e-3);
        EXPECT_NEAR(centre.y, y, 1e-3);
        TurnPoint(&frame, 59.3f, 19.8f, -angle, &x, &y);
        EXPECT_EQ(loc.padCad.cx, std::lround(x));  // the region one pixel left, as the snap put it
        EXPECT_EQ(loc.padCad.cy, std::lround(y));
    }
}

}  // namespace
