/*
 * Checks how image primitives turn caller regions into runs of frame pixels. Regions given by
 * bounds or by centre are prepared into a t_PrimRegionSet, which is checked and then scanned by
 * rows or columns, with a callback for each run. The tests collect those runs with record(),
 * spread them over a pixel map with marks() and compare the map with member(), which decides each
 * pixel from the shape's definition. Further tests cover clipping, status codes, 16-bit limits,
 * status texts and buffer copying.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "sysframe/CxLog.h"
#include "vexarlib/alginterface/AlgInterface.h"
#include "vexarlib/alginterface/AlgInterfaceFrame.h"
#include "vexarlib/alginterface/AlgPrimitives.h"

namespace {

// A frame with pixels, for scanning.
struct Frame {
    // rec points into this object's own pixels, so a copied Frame would still scan the original's
    // buffer; the tests pass it by reference.
    Frame(int32_t width, int32_t height) : pixels(static_cast<std::size_t>(width * height)) {
        rec.pixels = pixels.data();
        rec.width = width;
        rec.height = height;
    }
    std::vector<float> pixels;
    t_FBRec rec{};
};

struct ScanRun {
    int32_t x, y, length, part;
};

// The per-run routine of the tests: records the run and checks that its
// first pixel is where x and y say.
int32_t record(const t_ScanSegment& s, std::vector<ScanRun>* runs, bool rows) {
    // The run's pointer must agree with its coordinates: in a frame 64 wide, x 8 and y 10 belong
    // to offset 10 * 64 + 8 = 648.
    const std::ptrdiff_t at = s.pixels - s.frame->pixels;
    EXPECT_EQ(at, static_cast<std::ptrdiff_t>(s.y) * s.frame->width + s.x);
    if (!rows) {
        EXPECT_EQ(s.part, 0);
    }
    runs->push_back({s.x, s.y, s.length, s.part});
    // The scan adds up these return values, so its total becomes the number of pixels handed over.
    return s.length;
}

std::vector<ScanRun> rowRuns(Frame& f, const t_PrimRegionSet& set, int32_t* sum = nullptr) {
    std::vector<ScanRun> runs;
    const int32_t total = ScanRows2(&f.rec, &set, record, &runs, true);
    if (sum) *sum = total;
    return runs;
}

// Membership of a pixel in a region of image coordinates, from the stadium
// definition: a CIRCLE is the stadium inscribed in its box, its round ends
// taking their half-widths from the circle table.
bool member(const t_BorderRegion& b, int32_t x, int32_t y) {
    // The right and bottom bounds are exclusive: a box from 0 to 10 holds columns 0 to 9.
    if (x < b.x1 || x >= b.x2 || y < b.y1 || y >= b.y2) return false;
    if (b.shape == 0) return true;
    if (b.shape != 1) return false;
    const int32_t w = b.x2 - b.x1, h = b.y2 - b.y1, cx = b.x1 + w / 2, cy = b.y1 + h / 2;
    if (w >= h) {
        // Wide: straight top and bottom of length L, half circles of radius h / 2 left and right.
        const int32_t r = h / 2, straight = w - 2 * r, left = cx - straight / 2;
        // k is the distance from the middle row. With an even height there is no single middle
        // row, so the lower half counts from 1: four rows give 2, 1, 1, 2, while five give 2, 1,
        // 0, 1, 2.
        const int32_t k = y < cy ? cy - y : y - cy + (h % 2 == 0 ? 1 : 0);
        const int32_t t = CircleTable(r)[k];
        // For a 5 x 5 circle centred at x 10, r is 2, straight is 1 and left is 10; the middle row
        // has half-width 2 and so covers 8 to 12.
        return x >= left - t && x < left + straight + t;
    }
    // Tall: straight sides between top and bottom, half circles of radius w / 2 above and below.
    const int32_t r = w / 2, straight = h - 2 * r, top = cy - straight / 2, bottom = top + straight;
    if (y >= top && y < bottom) return true;
    // Both round ends count from 1 at the row next to the straight part, so index 0 of the table
    // is not used here.
    const int32_t k = y < top ? top - y : y - bottom + 1;
    const int32_t t = CircleTable(r)[k];
    // An odd width has a middle column of its own, which the extra 1 includes: with w 5 and t 2
    // the row has 5 pixels, not 4.
    return x >= cx - t && x < cx + t + (w % 2);
}

// The runs as per-pixel marks of the frame, checking order and bounds.
std::vector<int> marks(const std::vector<ScanRun>& runs, int32_t width, int32_t height, bool rows) {
    // Pixels are counted, not flagged, so one covered by two runs shows 2 and fails the comparison
    // with 1.
    std::vector<int> m(static_cast<std::size_t>(width * height), 0);
    int32_t lastLine = -1, lastPart = -1;
    for (const ScanRun& r : runs) {
        const int32_t line = rows ? r.y : r.x;
        // Lines must rise, and runs on the same line must have rising part numbers.
        EXPECT_TRUE(line > lastLine || (line == lastLine && r.part > lastPart)) << "out of order at " << line;
        lastLine = line;
        lastPart = r.part;
        EXPECT_GT(r.length, 0);
        for (int32_t i = 0; i < r.length; ++i) {
            const int32_t x = rows ? r.x + i : r.x, y = rows ? r.y : r.y + i;
            EXPECT_TRUE(x >= 0 && x < width && y >= 0 && y < height) << x << " " << y;
            // EXPECT does not stop the loop, so the bounds are tested again before the write into
            // m.
            if (x >= 0 && x < width && y >= 0 && y < height) ++m[static_cast<std::size_t>(y * width + x)];
        }
    }
    return m;
}

TEST(CallFrame, RandomRegionPairsScanTheirSymmetricDifference) {
    Frame f(64, 48);
    std::mt19937 random(20240607);
    auto pick = [&](int32_t lo, int32_t hi) { return std::uniform_int_distribution<int32_t>(lo, hi)(random); };
    auto imageRegion = [&] {
        // Each region is at least one pixel wide and high, and its right and bottom bounds stay at
        // or below 63 and 47, so preparation has nothing to clip and must return 0.
        const int16_t x1 = static_cast<int16_t>(pick(0, 62)), y1 = static_cast<int16_t>(pick(0, 46));
        return t_BorderRegion{static_cast<int16_t>(pick(0, 1)), x1, y1, static_cast<int16_t>(pick(x1 + 1, 63)),
                              static_cast<int16_t>(pick(y1 + 1, 47))};
    };
    const int32_t angles[] = {0, 90, 180, 270};
    for (int32_t n = 0; n < 500; ++n) {
        const int32_t angle = angles[pick(0, 3)];
        const t_BorderRegion a = imageRegion(), b = imageRegion();
        // The caller names the regions in the joint's orientation.
        t_PrimBorderData arg{angle, 2, {}, {}};
        // Turning by the negative angle gives the region as the caller sees it; preparation turns
        // it forward again and must arrive at exactly a and b.
        RotateRegion_B(&f.rec, &a, -angle, &arg.region1);
        RotateRegion_B(&f.rec, &b, -angle, &arg.region2);
        t_PrimRegionSet set;
        int32_t status;
        // Even rounds pass bounds and odd rounds centre form, so the conversion to centre and back
        // must also lose nothing, even for odd sizes.
        if (n % 2 == 0) {
            status = PrepareRegions_B(&f.rec, &arg, &set);
        } else {
            t_PrimCenterData c{angle, 2, {}, {}};
            ConvertRegion_BtoC(&arg.region1, &c.region1);
            ConvertRegion_BtoC(&arg.region2, &c.region2);
            status = PrepareRegions_C(&f.rec, &c, &set);
        }
        ASSERT_EQ(status, 0) << n;
        ASSERT_EQ(std::memcmp(&set.region1.border, &a, sizeof a), 0) << n;
        ASSERT_EQ(std::memcmp(&set.region2.border, &b, sizeof b), 0) << n;
        ASSERT_EQ(CheckRegionSet(&f.rec, &set), 0);

        int32_t sum = 0;
        const std::vector<ScanRun> runs = rowRuns(f, set, &sum);
        const std::vector<int> got = marks(runs, 64, 48, true);
        int32_t expected = 0;
        for (int32_t y = 0; y < 48; ++y)
            for (int32_t x = 0; x < 64; ++x) {
                // A pixel counts if it lies in exactly one of the two regions; the overlap is left
                // out.
                const int want = member(a, x, y) != member(b, x, y) ? 1 : 0;
                expected += want;
                ASSERT_EQ(got[static_cast<std::size_t>(y * 64 + x)], want) << "pair " << n << " at " << x << ", " << y;
            }
        EXPECT_EQ(sum, expected);

        // Region 1 alone, by rows and by columns.
        set.count = 1;
        // The box was prepared for the pair, so reducing the count by hand means setting the box
        // to region 1 as well.
        set.box = set.region1;
        std::vector<ScanRun> single, columns;
        ScanRows(&f.rec, &set, [](const t_ScanSegment& s, std::vector<ScanRun>* r) { return record(s, r, true); },
                 &single);
        ScanColumns(&f.rec, &set, record, &columns, false);
        const std::vector<int> byRow = marks(single, 64, 48, true), byColumn = marks(columns, 64, 48, false);
        for (int32_t y = 0; y < 48; ++y)
            for (int32_t x = 0; x < 64; ++x) {
                const int want = member(a, x, y) ? 1 : 0;
                ASSERT_EQ(byRow[static_cast<std::size_t>(y * 64 + x)], want)
                    << "row scan " << n << " at " << x << ", " << y;
                ASSERT_EQ(byColumn[static_cast<std::size_t>(y * 64 + x)], want)
                    << "column scan " << n << " at " << x << ", " << y;
            }
    }
}

TEST(CallFrame, SpansOfCirclesAndRings) {
    Frame f(64, 48);
    // A 5 x 5 circle centred at (10, 10): five rows, the middle one full width.
    t_PrimCenterData c{0, 1, {1, 10, 10, 5, 5}, {}};
    t_PrimRegionSet set;
    ASSERT_EQ(PrepareRegions_C(&f.rec, &c, &set), 0);
    std::vector<ScanRun> runs = rowRuns(f, set);
    // Half of 5 rounds down to 2, so the rows run from 8 to 12 and runs[2] is the middle one.
    // ASSERT guards the indexing below.
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[2].y, 10);
    EXPECT_EQ(runs[2].x, 8);
    EXPECT_EQ(runs[2].length, 5);
    EXPECT_EQ(runs[0].y, 8);

    // Nested rectangles: two runs on the rows of both, one run (part 1) on a
    // row of the outer alone.
    t_PrimBorderData nested{0, 2, {0, 0, 0, 10, 10}, {0, 3, 4, 7, 6}};
    ASSERT_EQ(PrepareRegions_B(&f.rec, &nested, &set), 0);
    runs = rowRuns(f, set);
    // The outer rectangle has ten rows, and the inner one splits rows 4 and 5 in two: 8 + 2 * 2 =
    // 12 runs.
    ASSERT_EQ(runs.size(), 12u);
    const ScanRun& outerOnly = runs[0];
    EXPECT_EQ(outerOnly.x, 0);
    EXPECT_EQ(outerOnly.length, 10);
    EXPECT_EQ(outerOnly.part, 1);
    // Rows 0 to 3 give one run each, so index 4 is the first run of row 4. The inner columns 3 to
    // 6 are cut out, leaving 0 to 2 and 7 to 9.
    const ScanRun &left = runs[4], &right = runs[5];
    EXPECT_EQ(left.y, 4);
    EXPECT_EQ(left.x, 0);
    EXPECT_EQ(left.length, 3);
    EXPECT_EQ(left.part, 0);
    EXPECT_EQ(right.x, 7);
    EXPECT_EQ(right.length, 3);
    EXPECT_EQ(right.part, 1);

    // A CIRCLE whose smaller side has no half-width table: empty spans, status 9.
    Frame big(1100, 1100);
    t_PrimCenterData huge{0, 1, {1, 540, 540, 1030, 1028}, {}};
    ASSERT_EQ(PrepareRegions_C(&big.rec, &huge, &set), 0);
    // The smaller side decides: 1028 / 2 = 514 has no table, while 1025 / 2 = 512 below has one.
    // Preparation accepts both, so this check is what reports the difference.
    EXPECT_EQ(CheckRegionSet(&big.rec, &set), 9);
    int16_t s, e;
    EXPECT_EQ(RowSpan(&set.region1, 540, &s, &e), 0);
    t_PrimCenterData largest{0, 1, {1, 540, 540, 1030, 1025}, {}};
    ASSERT_EQ(PrepareRegions_C(&big.rec, &largest, &set), 0);
    EXPECT_EQ(CheckRegionSet(&big.rec, &set), 0);
    // The middle row is full width: a straight part of 1030 - 2 * 512 = 6 plus a half-width of 512
    // on each side.
    EXPECT_EQ(RowSpan(&set.region1, 540, &s, &e), 1030);
}

TEST(CallFrame, PreparationClipsAndChecks) {
    Frame f(64, 48);
    CxLog::clear();
    // _B clips the caller's region in place and warns once with code 13.
    t_PrimBorderData b{0, 1, {0, 50, 10, 80, 20}, {}};
    t_PrimRegionSet set;
    EXPECT_EQ(PrepareRegions_B(&f.rec, &b, &set), 13);
    EXPECT_EQ(b.region1.x2, 63);
    EXPECT_EQ(set.region1.border.x2, 63);
    EXPECT_EQ(set.box.border.x2, 63);
    // The centre form follows the clipped bounds, 63 - 50 = 13; that this equals the warning code
    // is a coincidence.
    EXPECT_EQ(set.region1.center.w, 13);
    EXPECT_EQ(CxLog::count("WARNING: Region truncated to frame buffer. Check CAD data."), 1u);
    EXPECT_EQ(CheckRegionSet(&f.rec, &set), 0);
    // _C leaves the caller's region as it was.
    t_PrimCenterData c{0, 1, {0, 60, 15, 20, 10}, {}};
    const t_PrimCenterData before = c;
    EXPECT_EQ(PrepareRegions_C(&f.rec, &c, &set), 13);
    EXPECT_EQ(std::memcmp(&c, &before, sizeof c), 0);
    // Centre 60 and width 20 span 50 to 70, which is clipped to 63 in the set alone.
    EXPECT_EQ(set.region1.border.x2, 63);

    struct {
        t_PrimBorderData arg;
        // Preparation and checking are judged separately: a count of 0 or 3 passes preparation
        // with 0 and is caught by the check with 2. Angles come out within one turn, 450 as 90 and
        // -90 as 270.
        int32_t prepared, checked, angle;
    } cases[] = {
        {{0, 1, {0, 100, 10, 120, 20}, {}}, 1, 1, 0},            // wholly outside: left unclipped
        {{0, 0, {0, 1, 1, 5, 5}, {}}, 0, 2, 0},                  // no region
        {{0, 3, {0, 1, 1, 5, 5}, {}}, 0, 2, 0},
        {{0, 2, {0, 1, 1, 5, 5}, {0, 70, 1, 90, 5}}, 1, 1, 0},   // region 2 outside
        {{0, 2, {0, 100, 1, 120, 5}, {0, 60, 1, 90, 5}}, 13, 1, 0},  // region 2's clip code wins
        {{450, 1, {0, 1, 1, 5, 5}, {}}, 0, 0, 90},
        {{-90, 1, {0, 1, 1, 5, 5}, {}}, 0, 0, 270},
        {{0, 1, {0, 5, 5, 5, 9}, {}}, 0, 0, 0},                  // empty: scans nothing
    };
    for (const auto& k : cases) {
        // PrepareRegions_B may clip its argument in place, so it works on a copy of the table row.
        t_PrimBorderData arg = k.arg;
        EXPECT_EQ(PrepareRegions_B(&f.rec, &arg, &set), k.prepared) << k.arg.count << " " << k.arg.region1.x1;
        EXPECT_EQ(CheckRegionSet(&f.rec, &set), k.checked) << k.arg.count << " " << k.arg.region1.x1;
        EXPECT_EQ(set.angle, k.angle);
    }
    // The set still holds the empty region of the last case. The third argument limits the number
    // of regions, so the same set with count 2 is refused below.
    EXPECT_EQ(CheckRegionSet(&f.rec, &set, 1), 0);
    EXPECT_TRUE(rowRuns(f, set).empty());
    set.count = 2;
    EXPECT_EQ(CheckRegionSet(&f.rec, &set, 1), 2);

    // The scans hand over only pixels of the frame, even of a set never checked.
    t_PrimRegionSet loose{};
    loose.count = 2;
    loose.region1.border = {1, -20, -20, 90, 70};
    ConvertRegion_BtoC(&loose.region1.border, &loose.region1.center);
    loose.region2.border = {0, 30, -5, 100, 10};
    ConvertRegion_BtoC(&loose.region2.border, &loose.region2.center);
    // The box is filled by hand to enclose both regions: x from -20 to 100 and y from -20 to 70,
    // well beyond the 64 x 48 frame.
    loose.box.border = {1, -20, -20, 100, 70};
    EXPECT_EQ(CheckRegionSet(&f.rec, &loose), 1);
    // The returned map is dropped; the call is made for the order and bounds checks inside
    // marks().
    marks(rowRuns(f, loose), 64, 48, true);
    std::vector<ScanRun> columns;
    loose.count = 1;
    ScanColumns(&f.rec, &loose, record, &columns, false);
    EXPECT_FALSE(columns.empty());
    marks(columns, 64, 48, false);
}

TEST(CallFrame, RegionsAtTheEndsOfTheirRangeStayOutsideInsteadOfWrapping) {
    Frame f(64, 48);
    // With every pixel at 7, the mean must be 7 whichever part of a clipped region remains.
    for (float& p : f.pixels) p = 7.0f;
    // Centre regions whose bounds pass the 16-bit range, and one across the frame's edge.
    const struct {
        t_CenterRegion region;
        int32_t status;
    } cases[] = {
        {{0, 20, -32768, 6, 6}, 1}, {{0, 32767, 20, 6, 6}, 1}, {{0, 20, 32767, 6, 6}, 1},
        {{0, -32768, -32768, 6, 6}, 1}, {{1, -32766, 20, 8, 8}, 1}, {{0, 62, 20, 6, 6}, 13},
    };
    // A centre y of -32768 with height 6 puts the top at -32771, below the 16-bit minimum;
    // wrapped, it would become 32765.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.region.cx) + ", " + std::to_string(c.region.cy));
        const t_PrimCenterData arg{0, 1, c.region, {}};
        t_MeanData mean{};
        t_SpokeData spokes{};
        // Clipping is only a warning, so Average_C returns 0 for status 13 and still averages the
        // remaining pixels.
        EXPECT_EQ(Average_C(&f.rec, &arg, &mean), c.status == 13 ? 0 : c.status);
        if (c.status == 13) { EXPECT_EQ(mean.mean, 7.0f); }
        // Spoke_C is stricter and returns 1 for all the cases, including the region at x 62 that
        // can still be averaged.
        EXPECT_EQ(Spoke_C(&f.rec, &arg, 3, &spokes), 1);
    }
    // A bounds region turned over (a corner past the other) holds no pixel of the frame.
    t_PrimBorderData over{0, 1, {0, 10, 40, 20, 5}, {}};
    t_MeanData mean{};
    // The top bound 40 lies below the bottom bound 5, and the result is status 1, as for a region
    // outside the frame.
    EXPECT_EQ(Average_B(&f.rec, &over, &mean), 1);
}

TEST(CallFrame, ColumnScanOfTwoRegionsIsRefused) {
    Frame f(64, 48);
    t_PrimBorderData arg{0, 2, {0, 0, 0, 10, 10}, {0, 3, 3, 7, 7}};
    t_PrimRegionSet set;
    ASSERT_EQ(PrepareRegions_B(&f.rec, &arg, &set), 0);
    std::vector<ScanRun> runs;
    // Preparation accepted the pair, so the refusal is the column scan's own: total 0 and no
    // callback.
    EXPECT_EQ(ScanColumns(&f.rec, &set, record, &runs, false), 0);
    EXPECT_TRUE(runs.empty());
}

TEST(CallFrame, StatusTextsAndReport) {
    EXPECT_STREQ(GetPrimErrorString(0), "No error occurred");
    EXPECT_STREQ(GetPrimErrorString(7), "ERROR: Cannot find blob in search region.");
    EXPECT_STREQ(GetPrimErrorString(15), "WARNING: value not found in search region.");
    // 15 is the last code with a text of its own; the values on either side of the range share the
    // unknown text.
    EXPECT_STREQ(GetPrimErrorString(16), "ERROR: Unknown primitive status.");
    EXPECT_STREQ(GetPrimErrorString(-1), "ERROR: Unknown primitive status.");

    CxLog::clear();
    EXPECT_EQ(ReportPrimStatus(0), 0);
    EXPECT_EQ(ReportPrimStatus(7), 7);
    EXPECT_EQ(PrimReturnCode(7), 7);
    // Codes 0 and 7 are passed back without a log entry, whereas code 1 below is logged.
    EXPECT_TRUE(CxLog::entries().empty());
    EXPECT_EQ(ReportPrimStatus(1), 1);
    EXPECT_TRUE(CxLog::contains("****** Primitive message received ******\nERROR: Region outside frame buffer.\n"
                                "Algorithm: <not found>_<not found>  View:   -1\n"));
}

TEST(CallFrame, CopyPrimBufferForwardAndBackward) {
    const float source[] = {1.5f, 2.5f, 3.5f, 4.5f, 5.5f};
    // The destination holds the floats' bit patterns in integers, so values are compared bit for
    // bit and -1 marks untouched places.
    auto bits = [](float v) {
        int32_t b;
        std::memcpy(&b, &v, sizeof b);
        return b;
    };
    std::vector<int32_t> d(6, -1);
    // Destination places 2 to 4 receive source[1] to source[3]; the places on both sides must keep
    // -1.
    CopyPrimBuffer(1, 4, source, 2, 4, d.data());
    EXPECT_EQ(d, (std::vector<int32_t>{-1, -1, bits(2.5f), bits(3.5f), bits(4.5f), -1}));
    d.assign(6, -1);
    // A source start above its end copies backward. Destination 0 to 2 has room for three values,
    // so source[1] and source[0] are not reached.
    CopyPrimBuffer(4, 0, source, 0, 2, d.data());
    EXPECT_EQ(d, (std::vector<int32_t>{bits(5.5f), bits(4.5f), bits(3.5f), -1, -1, -1}));
    d.assign(6, -1);
    // The destination start 3 lies past its end 2, so nothing is written.
    CopyPrimBuffer(0, 1, source, 3, 2, d.data());
    EXPECT_EQ(d, std::vector<int32_t>(6, -1));
}

}  // namespace
