// The state the two view processors share: the circle tables and the overlay
// drawing targets. Each test runs in a process of its own, so the first test
// makes the first requests for the circle tables.

#include <gtest/gtest.h>

#include <latch>
#include <memory>
#include <thread>
#include <vector>

#include "machipc/CViewer.h"
#include "machipc/ViewerServer.h"
#include "sysframe/CxObjRegistry.h"
#include "vexarlib/alginterface/AlgInterface.h"

namespace {

TEST(SharedStateThreads, TwoProcessorsAskForCircleTablesAtOnce) {
    std::latch start(2);
    std::vector<uint64_t> sums(2, 0);
    auto ask = [&](int32_t id) {
        start.arrive_and_wait();
        uint64_t sum = 0;
        for (int32_t i = 0; i <= 512; ++i) {
            const int32_t r = id == 0 ? i : 512 - i;
            const uint16_t* t = CircleTable(r);
            if (!t || t[0] != r) return;
            for (int32_t k = 0; k <= r; ++k) sum += t[k];
        }
        sums[static_cast<std::size_t>(id)] = sum;
    };
    std::thread a(ask, 0), b(ask, 1);
    a.join();
    b.join();
    EXPECT_NE(sums[0], 0u);
    EXPECT_EQ(sums[0], sums[1]);
}

TEST(SharedStateThreads, TwoProcessorsDrawWhileTheTargetsAreStored) {
    auto server = std::make_shared<ViewerServer>();
    CxObjRegistry::registerServer(server);
    CViewer viewer;
    ASSERT_EQ(viewer.Connect(0), 0);
    FGSetDrawTargets(&viewer, nullptr);
    t_FBRec frame{};
    frame.width = 64;
    frame.height = 48;
    constexpr int32_t draws = 200;
    std::latch start(3);
    auto drawing = [&](int16_t colour) {
        start.arrive_and_wait();
        const t_CenterRegion r{1, 10, 10, 5, 5};
        for (int32_t i = 0; i < draws; ++i) DrawRegion_C(&frame, &r, colour, 0, 90);
    };
    std::thread a(drawing, 1), b(drawing, 2);
    start.arrive_and_wait();
    for (int32_t i = 0; i < draws; ++i) FGSetDrawTargets(&viewer, nullptr);
    a.join();
    b.join();
    EXPECT_EQ(server->calls().size(), static_cast<std::size_t>(2 * draws));
    FGSetDrawTargets(nullptr, nullptr);
    CxObjRegistry::clear();
}

}  // namespace
