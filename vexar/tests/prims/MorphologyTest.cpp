/*
 * Checks erosion, dilation and blob labelling on small synthetic frames whose results can be
 * worked out by hand or by a separate flood fill. The tests paint pixels into a TestFrame,
 * describe the area with border and pass both to the primitive, which rewrites the same frame in
 * place. Labelling goes through label, which bundles status, blob count and blob records; the
 * random test compares those with floodBlobs. Since labelling overwrites the grays, the flood fill
 * has to run first.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <vector>

#include "PrimReference.h"
#include "support/TestFrame.h"
#include "vexarlib/alginterface/AlgInterface.h"

namespace {

using namespace primtest;
using twtest::TestFrame;

// The 4 x 4 square loses its right column and bottom row: x 6 to 9 becomes 6 to 8, y 5 to 8
// becomes 5 to 7. The painted gray equals the threshold, so a pixel at the threshold counts as
// set.
TEST(Morphology, ErosionOfASquare) {
    TestFrame f(20, 20);
    for (int32_t y = 5; y < 9; ++y)
        for (int32_t x = 6; x < 10; ++x) f.at(x, y) = 50;
    t_PrimBorderData r = border(0, t_BorderRegion{0, 2, 2, 16, 16});
    ASSERT_EQ(Erosion_B(f.frame(), 50, &r), 0);
    for (int32_t y = 0; y < 20; ++y)
        for (int32_t x = 0; x < 20; ++x)
            EXPECT_EQ(f.at(x, y), x >= 6 && x < 9 && y >= 5 && y < 8 ? 50.0f : 0.0f) << x << " " << y;
}

TEST(Morphology, DilationOfOnePixel) {
    TestFrame f(20, 20);
    f.at(8, 8) = 90;
    t_PrimBorderData r = border(0, t_BorderRegion{0, 2, 2, 16, 16});
    // The pixel spreads one step left and up, which gives the 2 x 2 block from (7, 7) to (8, 8).
    ASSERT_EQ(Dilation_B(f.frame(), 10, &r), 0);
    for (int32_t y = 0; y < 20; ++y)
        for (int32_t x = 0; x < 20; ++x)
            EXPECT_EQ(f.at(x, y), (x == 7 || x == 8) && (y == 7 || y == 8) ? 90.0f : 0.0f) << x << " " << y;
    // The last pixel of every span and the last row become 0.
    TestFrame g(20, 20, 5.0f);
    ASSERT_EQ(Dilation_B(g.frame(), 10, &r), 0);
    EXPECT_EQ(g.at(14, 5), 5.0f);
    EXPECT_EQ(g.at(15, 5), 0.0f);
    EXPECT_EQ(g.at(5, 15), 0.0f);
}

struct Labelled {
    int32_t status = 0, count = 0;
    t_BlobData blobs[255] = {};
};

Labelled label(TestFrame& f, t_BorderRegion region, int32_t angle = 0) {
    Labelled l;
    t_PrimBorderData r = border(angle, region);
    l.status = LabelImage_B(f.frame(), l.blobs, &r, &l.count);
    return l;
}

TEST(Morphology, AUShapedBlobIsOneBlob) {
    TestFrame f(20, 20);
    for (int32_t y = 3; y < 10; ++y) f.at(4, y) = f.at(10, y) = 7;  // two arms
    for (int32_t x = 4; x <= 10; ++x) f.at(x, 10) = 7;              // meeting below
    Labelled l = label(f, t_BorderRegion{0, 1, 1, 18, 18});
    ASSERT_EQ(l.status, 0);
    EXPECT_EQ(l.count, 1);
    // Two arms of 7 pixels in rows 3 to 9 plus 7 in row 10 make 21; the x sum 28 + 70 + 49 = 147
    // gives exactly 7.
    EXPECT_EQ(l.blobs[0].count, 7 + 7 + 7);
    EXPECT_EQ(l.blobs[0].x, 7.0f);  // centroid (7, 7.67) truncated
    EXPECT_EQ(l.blobs[0].y, 7.0f);
    EXPECT_EQ(l.blobs[1].count, 0);  // the right arm's record went into the left one's
    EXPECT_EQ(f.at(10, 3), 1.0f);    // its pixels relabelled
}

TEST(Morphology, SmallBlobsAndTooManyPixels) {
    TestFrame f(20, 20);
    f.at(3, 3) = f.at(4, 3) = f.at(4, 4) = 1;
    Labelled l = label(f, t_BorderRegion{0, 1, 1, 18, 18});
    ASSERT_EQ(l.status, 0);
    // Three pixels are too few to count as a blob, and the record then holds raw sums instead of a
    // centroid: 3 + 4 + 4 = 11 and 3 + 3 + 4 = 10.
    EXPECT_EQ(l.count, 0);
    EXPECT_EQ(l.blobs[0].count, 3);
    EXPECT_EQ(l.blobs[0].x, 11.0f);  // its coordinate sums stay
    EXPECT_EQ(l.blobs[0].y, 10.0f);
    EXPECT_EQ(f.at(4, 4), 1.0f);

    TestFrame many(60, 60);
    for (int32_t i = 0; i < 801; ++i) many.at(i % 50 + 2, i / 50 + 2) = 3;
    Labelled m = label(many, t_BorderRegion{0, 1, 1, 58, 58});
    EXPECT_EQ(m.status, 7);
    EXPECT_EQ(m.count, 0);
    EXPECT_EQ(many.at(2, 2), 255.0f);  // the pixels are overwritten in any case
}

// 4-connected flood fill of the non-zero pixels of a rectangle.
std::vector<std::pair<std::pair<int32_t, int32_t>, int32_t>> floodBlobs(const TestFrame& f, t_BorderRegion r) {
    std::set<std::pair<int32_t, int32_t>> seen;
    std::vector<std::pair<std::pair<int32_t, int32_t>, int32_t>> out;
    for (int32_t y = r.y1; y < r.y2; ++y)
        for (int32_t x = r.x1; x < r.x2; ++x) {
            if (f.at(x, y) == 0 || seen.count({x, y})) continue;
            std::vector<std::pair<int32_t, int32_t>> stack{{x, y}};
            // Marking at push time, not at pop, keeps a pixel with several set neighbours from
            // being stacked and summed twice.
            seen.insert({x, y});
            double sx = 0, sy = 0;
            int32_t n = 0;
            while (!stack.empty()) {
                auto [px, py] = stack.back();
                stack.pop_back();
                sx += px, sy += py, ++n;
                for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    const int32_t qx = px + dx, qy = py + dy;
                    if (qx < r.x1 || qx >= r.x2 || qy < r.y1 || qy >= r.y2) continue;
                    if (f.at(qx, qy) != 0 && seen.insert({qx, qy}).second) stack.push_back({qx, qy});
                }
            }
            // Same rules as the labelling: blobs of 3 pixels or fewer drop out and centroids are
            // truncated, so the lists can be compared exactly.
            if (n > 3) out.push_back({{static_cast<int32_t>(sx / n), static_cast<int32_t>(sy / n)}, n});
        }
    std::sort(out.begin(), out.end());
    return out;
}

TEST(Morphology, LabellingEqualsAFloodFillOnSparseImages) {
    std::mt19937 random(77);
    for (int32_t round = 0; round < 40; ++round) {
        TestFrame f(64, 64);
        const int32_t blobs = 1 + static_cast<int32_t>(random() % 40);
        for (int32_t b = 0; b < blobs; ++b) {
            // Rectangles start at 2 or later and are cut before 62, so the pixels stay inside the
            // region 1 to 62; overlaps and the roughly one in four skipped pixels give ragged
            // shapes.
            const int32_t x = 2 + random() % 58, y = 2 + random() % 58, w = 1 + random() % 5, h = 1 + random() % 5;
            for (int32_t dy = 0; dy < h && y + dy < 62; ++dy)
                for (int32_t dx = 0; dx < w && x + dx < 62; ++dx)
                    if (random() % 4 != 0) f.at(x + dx, y + dy) = 1.0f + static_cast<float>(random() % 9);
        }
        int32_t set = 0;
        for (float v : f.pixels()) set += v != 0;
        if (set > 800) continue;
        const t_BorderRegion r{0, 1, 1, 63, 63};
        const auto expected = floodBlobs(f, r);
        Labelled l = label(f, r);
        ASSERT_EQ(l.status, 0) << round;
        EXPECT_EQ(l.count, static_cast<int32_t>(expected.size())) << round;
        std::vector<std::pair<std::pair<int32_t, int32_t>, int32_t>> found;
        for (const t_BlobData& b : l.blobs)
            if (b.count > 3) found.push_back({{static_cast<int32_t>(b.x), static_cast<int32_t>(b.y)}, b.count});
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, expected) << round;
    }
}

TEST(Morphology, CentroidsTurnBackAndRefusals) {
    TestFrame caller(30, 30);
    for (int32_t y = 10; y < 13; ++y)
        for (int32_t x = 5; x < 8; ++x) caller.at(x, y) = 1;
    TestFrame image = caller.turned(90);
    // The 3 x 3 square is centred on (6, 11) in the caller's view; the image is turned, yet the
    // centroid must come back in that view.
    Labelled l = label(image, t_BorderRegion{0, 2, 2, 28, 28}, 90);
    ASSERT_EQ(l.status, 0);
    EXPECT_EQ(l.blobs[0].x, 6.0f);
    EXPECT_EQ(l.blobs[0].y, 11.0f);
    TestFrame f(20, 20);
    // Two regions are refused with 2 and a region wholly outside the 20 x 20 frame with 1, while
    // one of zero width returns 0.
    t_PrimBorderData two = border(0, t_BorderRegion{0, 2, 2, 8, 8}, t_BorderRegion{0, 3, 3, 5, 5});
    EXPECT_EQ(Erosion_B(f.frame(), 1, &two), 2);
    t_PrimBorderData gone = border(0, t_BorderRegion{0, 30, 30, 38, 38});
    EXPECT_EQ(Dilation_B(f.frame(), 1, &gone), 1);
    t_PrimBorderData empty = border(0, t_BorderRegion{0, 3, 3, 3, 9});
    EXPECT_EQ(Erosion_B(f.frame(), 1, &empty), 0);
}

}  // namespace
