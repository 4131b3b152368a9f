// The generated boards: the committed sample is what the generator writes,
// and both boards come back byte for byte after a write and a read.
#include <gtest/gtest.h>

#include <map>

#include "TestSupport.h"
#include "vxeditor/VxFileReader.h"
#include "vxeditor/VxFileWriter.h"
#include "vxgen/vxgenBoards.h"

using namespace vxeditor;

namespace {

// Reads the text into a fresh document and writes that out again. A result equal to the input
// shows that reader and writer agree on all that this text holds.
std::string roundTrip(const std::string& text) {
    VxDocument doc;
    VxFileReader::readText(text, "board.VX", doc);
    return VxFileWriter::text(doc);
}

}  // namespace

// After a change to vxgenBoards::sample, or to the writer's format, the committed file must be
// written again with "vxgen sample", or this comparison fails.
TEST(Vxgen, CommittedSampleIsWhatTheGeneratorWrites) {
    VxControl vx;
    vxgenBoards::sample(vx);
    const std::string text = VxFileWriter::text(vx.document());
    EXPECT_TRUE(twtest::sameText(twtest::readFileBytes(twtest::sourceDir() / "examples/boards/sample.VX"), text));
    EXPECT_EQ(roundTrip(text), text);
}

TEST(Vxgen, SampleHoldsWhatTheDemoNeeds) {
    VxControl vx;
    vxgenBoards::sample(vx);
    std::vector<int16_t> boards, panels;
    ASSERT_EQ(vx.listGeometriesOfType(1, boards), 0);
    ASSERT_EQ(vx.listGeometriesOfType(8, panels), 0);
    std::vector<int32_t> comps, fids, vias, instances;
    ASSERT_EQ(vx.listInsertsOfType(boards[0], 3, comps), 0);
    ASSERT_EQ(vx.listInsertsOfType(boards[0], 7, fids), 0);
    ASSERT_EQ(vx.listInsertsOfType(boards[0], 1, vias), 0);
    ASSERT_EQ(vx.listInsertsOfType(panels[0], 6, instances), 0);
    // 22 components in all. The sum keeps the three groups of the sample apart.
    EXPECT_EQ(comps.size(), 4u + 16u + 2u);
    EXPECT_EQ(fids.size(), 3u);
    EXPECT_EQ(vias.size(), 8u);
    EXPECT_EQ(instances.size(), 2u);
    int16_t geom, mirror, type, bga;
    float x, y, s, r;
    std::string name;
    // The inserted geometry's number goes into bga, so that its pins can be listed next. This
    // relies on the 256-ball part being the first component listed.
    ASSERT_EQ(vx.getInsert(0, comps[0], bga, x, y, s, r, mirror, type, name), 0);
    std::vector<int32_t> balls;
    ASSERT_EQ(vx.listInsertsOfType(bga, 2, balls), 0);
    EXPECT_EQ(balls.size(), 256u);
    ASSERT_EQ(vx.getInsert(0, instances[1], geom, x, y, s, r, mirror, type, name), 0);
    EXPECT_EQ(r, 180);
    // The second instance is turned by 180 degrees and must refer to the same board geometry, not
    // to a copy.
    EXPECT_EQ(geom, boards[0]);
}

TEST(Vxgen, LargeBoardComesBackByteForByte) {
    VxControl vx;
    vxgenBoards::large(vx);
    const std::string text = VxFileWriter::text(vx.document());
    EXPECT_EQ(roundTrip(text), text);
    std::vector<int16_t> patterns;
    ASSERT_EQ(vx.listGeometriesOfType(5, patterns), 0);
    // The default of 50 rows of 100 components gives 5000, and each has a land pattern of its own
    // here, unlike the 300 shared ones of largePanel.
    EXPECT_EQ(patterns.size(), 5000u);
}

TEST(Vxgen, CommittedDemoBoardIsWhatTheGeneratorWrites) {
    VxControl vx;
    vxgenBoards::demo(vx);
    const std::string text = VxFileWriter::text(vx.document());
    EXPECT_TRUE(twtest::sameText(twtest::readFileBytes(twtest::sourceDir() / "examples/demo/DemoBoard.VX"), text));
    EXPECT_EQ(roundTrip(text), text);
    std::vector<int16_t> boards, panels;
    ASSERT_EQ(vx.listGeometriesOfType(1, boards), 0);
    ASSERT_EQ(boards.size(), 1u);
    std::vector<int32_t> comps;
    ASSERT_EQ(vx.listInsertsOfType(boards[0], 3, comps), 0);
    // Keyed by reference name, so the order in which components are listed does not matter.
    std::map<std::string, std::pair<std::size_t, float>> pinsAndTurn;
    for (int32_t c : comps) {
        int16_t geom, mirror, type;
        float x, y, s, r;
        std::string name;
        ASSERT_EQ(vx.getInsert(boards[0], c, geom, x, y, s, r, mirror, type, name), 0);
        std::vector<int32_t> pins;
        ASSERT_EQ(vx.listInsertsOfType(geom, 2, pins), 0);
        pinsAndTurn[name] = {pins.size(), r};
    }
    const std::map<std::string, std::pair<std::size_t, float>> expected{
        {"U1", {64, 0}}, {"U2", {36, 90}}, {"C1", {2, 0}}, {"C2", {2, 0}}, {"U3", {8, 0}}};
    // Comparing whole maps also catches a missing component or one under an unexpected name. The
    // turns 0 and 90 are exact as floats, so no tolerance is needed.
    EXPECT_EQ(pinsAndTurn, expected);
}
