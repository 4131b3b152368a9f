/*
 * Drives the mailbox, the critical section and the log from real threads. Results are read only
 * after join(), so the plain vector and counter need no further protection there.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "sysframe/CxCriticalSection.h"
#include "sysframe/CxLMailBox.h"
#include "sysframe/CxLog.h"
#include "sysframe/CxObj.h"

namespace {

TEST(SysframeThreaded, MailboxHandsWordsOverOneAtATime) {
    CxLMailBox box;
    std::vector<int32_t> got;
    std::thread receiver([&] {
        for (;;) {
            int32_t w;
            // -1 is the end mark; the data runs from 1 to 200, so no value can be taken for it.
            if (!box.Receive(w, -1)) continue;
            if (w == -1) break;
            got.push_back(w);
        }
    });
    for (int32_t i = 1; i <= 200; ++i) ASSERT_TRUE(box.Post(i, -1));
    ASSERT_TRUE(box.Post(-1, -1));
    receiver.join();
    ASSERT_EQ(got.size(), 200u);
    for (int32_t i = 0; i < 200; ++i) EXPECT_EQ(got[i], i + 1);
}

TEST(SysframeThreaded, CriticalSectionAndLogFromManyThreads) {
    CxCriticalSection cs;
    CxObj obj("T", "T");
    CxLog::clear();
    long counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 500; ++i) {
                CxLockGuard g(cs);
                // The same thread enters the section a second time, so this test also needs it to
                // be re-entrant.
                CxLockGuard again(cs);
                ++counter;
                obj.Report(4, 0, "n=%d", i);
            }
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(counter, 2000);
    // 4 threads x 500 rounds, with one entry for each Report.
    EXPECT_EQ(CxLog::entries().size(), 2000u);
}

}  // namespace
