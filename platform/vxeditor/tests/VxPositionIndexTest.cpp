#include "vxeditor/VxPositionIndex.h"

#include <gtest/gtest.h>

#include <vector>

#include "CollidingNames.h"
#include "vxeditor/VxEntity.h"

namespace {

using vxeditor::VxEntity;
using vxeditor::VxPositionIndex;

// Positions a file may choose far beyond the plain table (here ones crafted to
// share one slot of an unkeyed Fibonacci hash) beside dense ones: each is found,
// refused twice, replaced and erased without breaking the others' probe chains.
TEST(VxPositionIndex, FarPositionsAreFoundAndErasedBesideDenseOnes) {
    std::vector<int32_t> positions = bench::fibonacciCollidingPositions(3000, 1 << 20);
    for (int32_t p = 1; p <= 500; ++p) positions.push_back(p);
    std::vector<VxEntity> entities(positions.size());
    VxPositionIndex index;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        entities[i].position = positions[i];
        ASSERT_TRUE(index.insert(positions[i], &entities[i])) << positions[i];
    }
    EXPECT_EQ(index.size(), positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        ASSERT_EQ(index.find(positions[i]), &entities[i]) << positions[i];
        EXPECT_FALSE(index.insert(positions[i], &entities[0]));
    }
    EXPECT_EQ(index.find(0), nullptr);
    EXPECT_EQ(index.find(-5), nullptr);
    EXPECT_EQ(index.find(positions.front() + 1), nullptr);
    for (std::size_t i = 0; i < positions.size(); i += 2) index.erase(positions[i]);
    EXPECT_EQ(index.size(), positions.size() / 2);
    for (std::size_t i = 0; i < positions.size(); ++i)
        ASSERT_EQ(index.find(positions[i]), i % 2 ? &entities[i] : nullptr) << positions[i];
    index.assign(positions[1], &entities[0]);
    EXPECT_EQ(index.find(positions[1]), &entities[0]);
    EXPECT_EQ(index.size(), positions.size() / 2);
}

}  // namespace
