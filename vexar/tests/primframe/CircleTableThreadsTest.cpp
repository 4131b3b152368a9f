// Its own program, so that the two threads make the first requests for the
// circle tables of the process.

#include <gtest/gtest.h>

#include <latch>
#include <thread>
#include <vector>

#include "vexarlib/AlgInterface.h"

namespace {

TEST(CircleTablesThreads, TwoProcessorsAskAtOnce) {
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

}  // namespace
