// Primitives that need the running engine: overlays on the "VIEWER"
// recorder, scratch frames, texts on the machine display, and the host's
// primitive requests.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "../EngineHarness.h"
#include "framestore/ImageBufferStore.h"
#include "PrimReference.h"
#include "support/JointContextBuilder.h"
#include "support/MachineTexts.h"
#include "support/TestFrame.h"
#include "vexarlib/alginterface/AlgInterface.h"

namespace {

using namespace primtest;
using algtest::JointContextBuilder;
using twtest::TestFrame;

// Square frames keep their size when turned by 90 or 270 degrees, and 200 x 200 matches the scene
// that the host request test copies pixel for pixel into an image buffer.
enginetest::HarnessOptions squareFrames() {
    enginetest::HarnessOptions o;
    o.servers.frameWidth = 200;
    o.servers.frameHeight = 200;
    return o;
}

class PrimitivesEngine : public ::testing::Test {
protected:
    // Init runs before Ready, and both must return 0. The recorders are cleared last, so a test
    // sees only the calls and texts it causes itself.
    void SetUp() override {
        ASSERT_EQ(h.engine().Init(), 0u);
        ASSERT_EQ(h.engine().Ready(), 0u);
        h.viewer()->clear();
        h.machine()->clear();
    }
    bool shown(const std::string& part) {
        for (const std::string& t : algtest::shownTexts(*h.machine()))
            if (t.find(part) != std::string::npos) return true;
        return false;
    }

    enginetest::EngineHarness h{squareFrames()};
};

// Keeps the word and its first argument: the search for a space starts just after the one behind
// the word, so "DrawPoints 2500 ..." gives "DrawPoints 2500". Without a second space find returns
// npos and substr keeps the whole call.
std::vector<std::string> starting(const std::vector<std::string>& calls, const std::string& word) {
    std::vector<std::string> out;
    for (const std::string& c : calls)
        if (c.rfind(word, 0) == 0) out.push_back(c.substr(0, c.find(' ', word.size() + 1)));
    return out;
}

TEST_F(PrimitivesEngine, PixelsAboveAGrayAreDrawnInGroups) {
    TestFrame f(100, 100, 10.0f);
    // Every pixel of the 60 x 50 region is above 100, which gives the 3000 points; the left half
    // at 150 is below the split of 200 and the right half at 250 above it.
    for (int32_t y = 20; y < 70; ++y)
        for (int32_t x = 10; x < 70; ++x) f.at(x, y) = x < 40 ? 150.0f : 250.0f;
    const t_BorderRegion r{0, 10, 20, 70, 70};
    int32_t count = 0;
    EXPECT_EQ(DrawPixelsAboveGray(f.frame(), 0, 0, &r, 3, 5, 100, 200, &count, 0), 0);
    EXPECT_EQ(count, 3000);
    const auto calls = h.viewer()->calls();
    EXPECT_EQ(starting(calls, "DrawPoints"), (std::vector<std::string>{"DrawPoints 2500", "DrawPoints 500"}));
    EXPECT_EQ(calls.back(), "DrawRegion_B 0 10 20 70 70 0 1");
    // Colours by the split: the first point (x 10, at or below 200) and the last (above).
    EXPECT_NE(calls[0].find(" 10,20,3 "), std::string::npos);
    h.viewer()->clear();
    DrawPixelsBetweenGrays(f.frame(), 0, &r, 7, 100, 200, &count);
    EXPECT_EQ(count, 1500);
    EXPECT_EQ(starting(h.viewer()->calls(), "DrawPoints"), std::vector<std::string>{"DrawPoints 1500"});
    EXPECT_EQ(starting(h.viewer()->calls(), "DrawRegion_B").size(), 0u);
}

// Methods 5 and 6 rate the spread of a gradient image of the rectangle.
TEST_F(PrimitivesEngine, GradientSharpnessOnAScratchFrame) {
    for (int32_t method : {5, 6}) {
        TestFrame sharp(60, 60);
        sharp.step(30, 10.0f, 50.0f);
        TestFrame blurred = sharp;
        t_PrimBorderData whole = border(0, t_BorderRegion{0, 0, 0, 59, 59});
        ASSERT_EQ(Smooth2x2_B(blurred.frame(), blurred.frame(), &whole), 0);
        t_PrimCenterData box = centre(0, rect(30, 30, 30, 30));
        float a = 0, b = 0;
        ASSERT_EQ(GetSharp_C(sharp.frame(), &box, 0.0f, method, 1, &a), 0);
        ASSERT_EQ(GetSharp_C(blurred.frame(), &box, 0.0f, method, 1, &b), 0);
        EXPECT_GT(a, b) << method;
        EXPECT_GT(b, 0.0f) << method;
        // Checked inside the loop: both calls must have returned their scratch frames before the
        // next method starts.
        EXPECT_EQ(h.engine().getLocImgCtrl()->inUse(), 0);
    }
}

// The host's requests give, byte for byte, what the direct calls give.
TEST_F(PrimitivesEngine, HostRequestsEqualDirectCalls) {
    // claim reserves a slot of the image store. A request carries its index, while the direct
    // calls take the record found for that index, so both paths read the same pixels.
    const int32_t index = h.imageServer()->store()->claim(9, 0);
    ASSERT_GE(index, 0);
    t_FBRec* image = h.engine().GetMasterPrimCallFBAddr(index);
    ASSERT_NE(image, nullptr);
    TestFrame scene(200, 200);
    scene.noise(41, 80.0f, 120.0f);
    for (int32_t y = 0; y < 200; ++y)
        for (int32_t x = 90; x < 110; ++x) scene.at(x, y) = 20.0f;  // a dark band
    scene.disc(60, 60, 15, 200.0f);
    std::memcpy(image->pixels, scene.pixels().data(), sizeof(float) * 200 * 200);

    // Request layout: bytes 0 to 3 hold the image index, 4 to 31 the region argument, then come
    // three 4-byte parameters at 32, 36 and 40. The rest of the 360 bytes stays zero.
    auto request = [&](const void* regions, int32_t p1, int32_t p2, int32_t p3) {
        std::vector<uint8_t> r(360, 0);
        std::memcpy(r.data(), &index, 4);
        std::memcpy(r.data() + 4, regions, 28);
        std::memcpy(r.data() + 32, &p1, 4);
        std::memcpy(r.data() + 36, &p2, 4);
        std::memcpy(r.data() + 40, &p3, 4);
        return r;
    };
    // Carries a float through an int32_t parameter by its bits; a plain conversion would turn 0.5
    // into 0. memcpy does this without breaking the aliasing rules.
    auto bits = [](float f) {
        int32_t w;
        std::memcpy(&w, &f, 4);
        return w;
    };
    auto host = [&](int32_t primitive, std::vector<uint8_t> r, std::size_t size, int32_t& status) {
        // The 0xEE fill makes bytes the engine did not write stand out in the comparison, and
        // written starts at -1 so that a failed call can be checked for leaving it alone.
        std::vector<uint8_t> result(5000, 0xEE);
        int32_t written = -1;
        status = static_cast<int32_t>(
            h.engine().ProcessPrimitive(primitive, r.data(), static_cast<int32_t>(r.size()), result.data(), 5000, &written));
        EXPECT_EQ(written, status == 0 ? static_cast<int32_t>(size) : -1) << primitive;
        result.resize(size);
        return result;
    };
    auto bytes = [](const void* p, std::size_t n) {
        const auto* b = static_cast<const uint8_t*>(p);
        return std::vector<uint8_t>(b, b + n);
    };
    int32_t status = 0;

    const t_PrimCenterData disc = centre(90, circle(60, 140, 21, 21));
    t_MeanData mean{};
    ASSERT_EQ(Average_C(image, &disc, &mean), 0);
    EXPECT_EQ(host(1, request(&disc, 0, 0, 0), 12, status), bytes(&mean, 12));
    t_HistogramData histogram{};
    ASSERT_EQ(Histogram_C(image, &disc, &histogram), 0);
    EXPECT_EQ(host(2, request(&disc, 0, 0, 0), 1036, status), bytes(&histogram, 1036));
    t_ProfileData profile{};
    ASSERT_EQ(Profile_C(image, &disc, 270, &profile), 0);
    EXPECT_EQ(host(3, request(&disc, 270, 0, 0), 4108, status), bytes(&profile, 4108));
    const t_PrimCenterData lockRegions = centre(0, rect(60, 60, 10, 10), rect(60, 60, 24, 24));
    std::vector<int32_t> lock(1026, 0);
    ASSERT_EQ(RegionLock_C(image, &lockRegions, 0, 0, 20, lock.data()), 0);
    EXPECT_EQ(host(4, request(&lockRegions, 0, 0, 20), 4104, status), bytes(lock.data(), 4104));
    t_PrimBorderData across = border(0, t_BorderRegion{0, 40, 20, 160, 180});
    t_PrimBorderData acrossCopy = across;
    t_LaserLocData laser{};
    ASSERT_EQ(LaserLoc_B(image, &acrossCopy, 0.5f, 0, 3, &laser), 0);
    EXPECT_EQ(host(5, request(&across, bits(0.5f), 0, 3), 32, status), bytes(&laser, 32));
    // The band covers columns 90 to 109, so its centre is (90 + 109) / 2 = 99.5.
    EXPECT_NEAR(laser.centreX, 99.5f, 1.0f);

    t_PrimBorderData sharpRegion = border(0, t_BorderRegion{0, 70, 70, 130, 130});
    float sharpness = 0;
    t_PrimBorderData copy = sharpRegion;
    ASSERT_EQ(GetSharp_B(image, &copy, 1.0f, 3, 1, &sharpness), 0);
    EXPECT_EQ(host(6, request(&sharpRegion, bits(1.0f), 3, 1), 4, status), bytes(&sharpness, 4));
    // A method of 0 or below: the sharpness of the smoothed copy of the region.
    t_FBRec* scratch = AllocateFrameBuffer(200, 200);
    ASSERT_NE(scratch, nullptr);
    copy = sharpRegion;
    // Rebuilds by hand what the request does for method -3: copy the region, smooth the copy in
    // place, rate it with method 3. The image itself stays unsmoothed for the request that
    // follows.
    ASSERT_EQ(CopyFB_B(image, &copy, scratch), 0);
    ASSERT_EQ(Smooth2x2_B(scratch, scratch, &copy), 0);
    float smoothed = 0;
    ASSERT_EQ(GetSharp_B(scratch, &copy, 1.0f, 3, 1, &smoothed), 0);
    FreeFrameBuffer(scratch);
    EXPECT_EQ(host(6, request(&sharpRegion, bits(1.0f), -3, 1), 4, status), bytes(&smoothed, 4));
    EXPECT_NE(smoothed, sharpness);

    t_LocateViewData view{};
    view.jumpKind = 0;
    view.direction = -1;
    view.fovSize = 200.0;
    view.padCount = 1;
    view.pads[0].orientation = 0;
    view.pads[0].pitch = 40.0f;
    view.pads[0].pad = rect(57, 62, 12, 12);
    view.pads[0].minimum = rect(57, 62, 6, 6);
    std::vector<uint8_t> r(360, 0);
    std::memcpy(r.data(), &index, 4);
    // The view is copied into the request before frame is set: the request names its image by
    // index, and only the direct call needs the pointer.
    std::memcpy(r.data() + 4, &view, t_LocateViewData::requestBytes);
    view.frame = image;
    t_LocateViewResult found{};
    ASSERT_EQ(locateView(&view, &found), 0);
    EXPECT_EQ(host(7, r, 16, status), bytes(&found, 16));
    // The disc lies at (60, 60) and the pad is expected at (57, 62): 60 - 57 = 3 and 60 - 62 = -2.
    EXPECT_EQ(found.dx, 3);
    EXPECT_EQ(found.dy, -2);
    EXPECT_FALSE(h.engine().GetClientPrimCall());
}

std::vector<float> identityTable() {
    std::vector<float> t(769, 0.0f);
    // This loop also sets t[257] to 1 and the next one puts it back to 0, so their order matters.
    // Together the three loops fill indexes 1 to 768, the end of the table; index 0 stays 0.
    for (int32_t g = 1; g <= 257; ++g) t[g] = 1.0f;
    for (int32_t r = 0; r < 256; ++r) t[257 + r] = static_cast<float>(r);
    for (int32_t i = 0; i < 256; ++i) t[513 + i] = static_cast<float>(i) / 10.0f;
    return t;
}

// One joint whose pad lies at (cx, cy) with the given pitch and IPD.
RuntimeBoard padAt(int16_t cx, int16_t cy, float pitchMils, uint16_t ipd) {
    RuntimeBoard b = JointContextBuilder::board(1);
    RuntimeBoard::JointRecord& rec = b.views[0].subviews[0].joints[0].records[0];
    rec.pitchMils = pitchMils;
    rec.interPadDistance = ipd;
    rec.first = {0, cx, cy, 10, 10};
    rec.second = {0, cx, cy, 10, 10};
    return b;
}

t_AlgDescriptor writingDescriptor() {
    t_AlgDescriptor d{};
    d.name = "Test";
    d.flags = 0x80;  // write text
    return d;
}

TEST_F(PrimitivesEngine, OnlyTheLighterBackgroundWhenTheyDifferTooMuch) {
    JointContextBuilder b(padAt(50, 50, 40.0f, 4));
    JointContext& c = b.image(100, 100).milsPerPixel(1.0f).legacyTable(identityTable()).message(16).build();
    ASSERT_EQ(SetJointNum(&c, 0), 0);
    const t_CenterRegion pad = PadLoc_C(&c);
    TestFrame f(100, 100, 60.0f);
    // shift = pitch / 2 + IPD * 0.5 = 22: the right strip above the pad (80), the left below (40).
    for (int32_t y = 0; y < 100; ++y)
        for (int32_t x = 0; x < 100; ++x) f.at(x, y) = y < pad.cy - 11 ? 80.0f : y > pad.cy + 11 ? 40.0f : 60.0f;
    const t_AlgDescriptor d = writingDescriptor();
    t_ProfileData p{};
    // The sides differ by 80 - 40 = 40. That exceeds the limit of 30, so the side with the lower
    // gray, which the text calls lighter, is used alone; with 50 in the second call both are
    // averaged: (80 + 40) / 2 = 60.
    GetBackgroundProfile(&c, f.frame(), 0, &d, 1.0f, 0.5f, 30.0f, 2.0f, &p);
    EXPECT_TRUE(shown("Using only the lighter left background profile.\n"));
    EXPECT_EQ(p.bins[pad.cx], 40.0f);
    EXPECT_EQ(p.count, static_cast<uint32_t>(p.last - p.first + 1) * 4);  // the left record, with its count
    h.machine()->clear();
    GetBackgroundProfile(&c, f.frame(), 0, &d, 1.0f, 0.5f, 50.0f, 2.0f, &p);
    EXPECT_TRUE(shown("Using the average of background profiles from both sides.\n"));
    EXPECT_EQ(p.bins[pad.cx], 60.0f);
}

TEST_F(PrimitivesEngine, OneFailingStripLeavesTheOther) {
    // Pad row 12 with a shift of 22 puts the right strip around row -10, outside the frame, and
    // the left one around row 34.
    JointContextBuilder b(padAt(50, 12, 40.0f, 4));
    JointContext& c = b.image(100, 100).milsPerPixel(1.0f).legacyTable(identityTable()).message(16).build();
    ASSERT_EQ(SetJointNum(&c, 0), 0);
    TestFrame f(100, 100, 70.0f);
    const t_AlgDescriptor d = writingDescriptor();
    t_ProfileData p{};
    GetBackgroundProfile(&c, f.frame(), 0, &d, 1.0f, 0.5f, 30.0f, 2.0f, &p);
    EXPECT_TRUE(shown("Error in profile primitive for right side background\n"));
    EXPECT_FALSE(shown("Using"));
    EXPECT_GT(p.count, 0u);  // the left strip's whole record
    EXPECT_EQ(p.bins[50], 70.0f);
}

TEST_F(PrimitivesEngine, DeltaGrayBetweenTwoBackgroundProfiles) {
    JointContextBuilder b(padAt(50, 50, 40.0f, 0));
    JointContext& c = b.image(100, 100).milsPerPixel(1.0f).message(16).build();
    ASSERT_EQ(SetJointNum(&c, 0), 0);
    TestFrame source(100, 100, 100.0f), out(100, 100, -1.0f);
    t_ProfileData negative{}, positive{};
    for (int32_t x = 0; x < 1024; ++x) negative.bins[x] = 20.0f, positive.bins[x] = 60.0f;
    const t_CenterRegion region = rect(50, 50, 20, 40);  // shift = 20: yNeg 30, yPos 70
    ConvertPixelsToDeltaGray(&c, source.frame(), 0, 0, &region, 0.0f, out.frame(), &negative, &positive);
    // At row 50 the background is 20 + (60 - 20) * (50 - 30) / (70 - 30) = 40; at row 30 it is the
    // negative profile alone, so 100 - 20 = 80 is left.
    EXPECT_FLOAT_EQ(out.at(45, 50), 100.0f - 40.0f);  // halfway: the mean of both
    EXPECT_FLOAT_EQ(out.at(45, 30), 80.0f);
    EXPECT_EQ(out.at(45, 29), -1.0f);  // outside the region
    const t_CenterRegion edge = rect(2, 50, 20, 10);  // columns below 0 are skipped
    ConvertPixelsToDeltaGray(&c, source.frame(), 0, 0, &edge, 0.0f, out.frame(), &negative, &positive);
    // The region spans columns -8 to 11, so column 0 is the first real one; it still held -1 from
    // the setup, as the first call covered columns 40 to 59.
    EXPECT_FLOAT_EQ(out.at(0, 50), 60.0f);
}

// A bright ball with one dark void: found once, where it was planted.
TEST_F(PrimitivesEngine, OneVoidInABall) {
    JointContextBuilder b(padAt(100, 100, 120.0f, 4));
    JointContext& c = b.image(200, 200).milsPerPixel(1.0f).legacyTable(identityTable()).message(16).build();
    ASSERT_EQ(SetJointNum(&c, 0), 0);
    TestFrame f(200, 200);
    f.noise(3, 40.0f, 60.0f);
    f.disc(100, 100, 80, 150.0f);
    f.disc(95, 103, 16, 90.0f);
    // An edge stronger than 45 mils: the hole's full step of 60, not the
    // part step of its rim rows.
    const t_CenterRegion region = rect(100, 100, 50, 50);
    t_VoidData voids[10] = {};
    int32_t count = 0;
    const t_AlgDescriptor d = writingDescriptor();
    EXPECT_EQ(LocateVoids(&c, &d, f.frame(), 0, 0, 0, &region, &count, voids, 1.0f, 100.0f, 45.0f), 0);
    ASSERT_EQ(count, 1);
    EXPECT_NEAR(voids[0].x, 95, 1.0);
    EXPECT_NEAR(voids[0].y, 103, 1.0);
    EXPECT_NEAR(voids[0].diameterPixels, 16, 1.0);
    // At 1 mil per pixel both diameters are the same number.
    EXPECT_EQ(voids[0].diameterMils, voids[0].diameterPixels);
    // The local background: the mean of the strips' darker half, about 45.
    EXPECT_NEAR(voids[0].centreThicknessMils, 90.0f - 45.0f, 1.5f);
    // Only the leading 4 is compared, since the noise decides whether the background comes out
    // just below or above 45.
    EXPECT_TRUE(shown("Local Background =  4"));
    EXPECT_EQ(h.engine().getLocImgCtrl()->inUse(), 0);

    // Ten voids already: the next blob ends the search with the two texts.
    h.machine()->clear();
    // count is input as well as output: the search goes on from the voids already there, and the
    // array has room for 10.
    count = 10;
    LocateVoids(&c, &d, f.frame(), 0, 0, 0, &region, &count, voids, 1.0f, 100.0f, 45.0f);
    EXPECT_TRUE(shown("# of voids is greater than the max. # allowed ( 10 ).\n"));
    EXPECT_TRUE(shown("All the other voids are ignored!"));
    EXPECT_EQ(count, 10);
    // A diameter not above the minimum is not recorded.
    count = 0;
    // The minimum is the diameter found in the first run, so the same void now only equals it and
    // is left out.
    LocateVoids(&c, &d, f.frame(), 0, 0, 0, &region, &count, voids, voids[0].diameterMils, 100.0f, 45.0f);
    EXPECT_EQ(count, 0);
}

TEST_F(PrimitivesEngine, ThreeEdgePointsAreNoVoid) {
    JointContextBuilder b(padAt(100, 100, 120.0f, 4));
    JointContext& c = b.image(200, 200).milsPerPixel(1.0f).legacyTable(identityTable()).message(16).build();
    ASSERT_EQ(SetJointNum(&c, 0), 0);
    TestFrame f(200, 200, 150.0f);
    for (int32_t y = 0; y < 200; ++y)
        for (int32_t x = 90; x < 94; ++x) f.at(x, y) = 90.0f;  // a dark stripe left of the spoke centre
    const t_CenterRegion region = rect(100, 100, 50, 50);
    // The blob centre lies 7 columns right of the stripe, so only spokes running left can cross
    // it, and the hits do not surround the centre.
    t_BlobData blob{100.0f, 100.0f, 20};
    // The start values tell written from untouched: isVoid must be set to 0, while diameter must
    // stay as it was.
    int32_t diameter = -1;
    int16_t isVoid = 7;
    VoidSendSpokes(nullptr, &c, f.frame(), 0, &region, 20.0f, 50.0f, &blob, &diameter, &isVoid);
    EXPECT_EQ(isVoid, 0);
    EXPECT_EQ(diameter, -1);
}

TEST(VoidOverlap, WithinOneDiameter) {
    t_VoidData v[1] = {{50, 50, 10, 10, 1}};
    const int32_t one = 1, none = 0;
    // sqrt(8 * 8 + 6 * 6) = 10 equals the diameter and still overlaps; one row further, sqrt(64 +
    // 49) = 10.6 does not. With a count of 0 the entry in v is ignored, even at the same centre.
    EXPECT_EQ(VoidCheckOverlap(&one, v, 58, 56), 1);
    EXPECT_EQ(VoidCheckOverlap(&one, v, 58, 57), 0);
    EXPECT_EQ(VoidCheckOverlap(&none, v, 50, 50), 0);
}

}  // namespace
