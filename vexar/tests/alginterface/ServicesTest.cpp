// The engine services of the algorithm interface: memory and bytes, the diag
// and log postings, process state, timers in seconds, aborts and the
// engine's view lists.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../EngineHarness.h"
#include "sysframe/CxLog.h"
#include "sysframe/CxTime.h"
#include "vexarlib/alginterface/AlgInterface.h"
#include "vexarlib/board/CIASCAD.h"
#include "vexarlib/images/CIASPlrImg.h"
#include "vexarlib/results/ReTestHandler.h"

namespace {

TEST(Services, MemoryAndBytes) {
    auto* block = static_cast<uint8_t*>(SYS_calloc(4, 8));
    ASSERT_NE(block, nullptr);
    for (int i = 0; i < 32; ++i) EXPECT_EQ(block[i], 0) << i;
    // Only the low byte of the value is used, so 0x1AB writes 0xAB.
    SYS_memset(block, 0x1AB, 4);
    EXPECT_EQ(block[3], 0xAB);
    EXPECT_EQ(block[4], 0);
    // The argument orders differ: SYS_memcpy takes the destination first and returns the count,
    // while SYS_copyBytes takes the source first and returns 0. Swapping them would copy the wrong
    // way.
    EXPECT_EQ(SYS_memcpy(block + 8, block, 4), 4u);
    EXPECT_EQ(SYS_copyBytes(block, block + 16, 2), 0);
    EXPECT_EQ(block[9], 0xAB);
    EXPECT_EQ(block[17], 0xAB);
    EXPECT_EQ(block[18], 0);
    EXPECT_EQ(SYS_free(block), 0);
    EXPECT_EQ(SYS_free(nullptr), 0);
    // 0x10000 * 0x10000 is 2^32, which becomes 0 in 32 bits; the result is null and not a block
    // that is too small.
    EXPECT_EQ(SYS_calloc(0x10000, 0x10000), nullptr);  // the product wraps in 32 bits
    EXPECT_EQ(SYS_SendShortMsg(), -1);
}

class EngineServices : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(h.engine().Init(), 0u);
        ASSERT_EQ(h.engine().Ready(), 0u);
        // Leaves only what the test itself causes in the events and the log.
        h.machine()->clear();
        CxLog::clear();
    }
    // The virtual clock is a global switch, so it is turned off even after a failed test;
    // otherwise later tests would run on it.
    void TearDown() override { CxSetVirtualClock(false); }
    enginetest::EngineHarness h;
};

TEST_F(EngineServices, PostingsReachTheLogAndTheMachine) {
    SYS_ReportDiagMsg(0, "first");
    // The first argument chooses the kind of entry: 0 gives a plain one, 1 an error.
    SYS_ReportDiagMsg(1, "second");
    SYS_CriticalError("third");
    SYS_SendDiagMsg("%s", std::string(2000, 'd').c_str());
    SendUIAlgDiagDetail(3, 2, 7, 41, 5);
    std::vector<std::pair<bool, std::string>> log;
    // Entries of other levels are skipped, so the engine's own logging does not matter.
    for (const CxLogEntry& e : CxLog::entries())
        if (e.level == 4 || e.level == 0x10001) log.emplace_back(e.error, e.text);
    EXPECT_EQ(log, (std::vector<std::pair<bool, std::string>>{{false, "first"}, {true, "second"}, {true, "third"}}));
    const std::vector<MachineEvent> events = h.machine()->events();
    // Only the last two calls reach the machine; the three before them go to the log alone. The
    // text of 2000 characters arrives cut to 1023.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].text, std::string(1023, 'd'));
    EXPECT_EQ(events[1].kind, MachineEvent::Kind::AlgDiagDetail);
    EXPECT_EQ(events[1].detail.family, 3);
    EXPECT_EQ(events[1].detail.joint, 41);
}

TEST_F(EngineServices, ProcessStateTimersAndAborts) {
    SYS_DiagStateCurAlg(1, 3, 9);
    // Start values that differ from the expected ones, so that the view of -1 is known to have
    // been written.
    int32_t family = -1, algorithm = -1, view = -2;
    SYS_DiagStateGetCurAlg(1, &family, &algorithm, &view);
    EXPECT_EQ(family, 3);
    EXPECT_EQ(algorithm, 9);
    EXPECT_EQ(view, -1);
    // Nothing was recorded for number 5, so its family reads 0.
    SYS_DiagStateGetCurAlg(5, &family, &algorithm, &view);
    EXPECT_EQ(family, 0);

    // On the virtual clock the sleep counts as exactly 75 ms, so the timer can be compared with
    // 0.075 s almost without tolerance.
    CxSetVirtualClock(true);
    SYS_DiagStartTime(0);
    CxSleep(75);
    EXPECT_NEAR(SYS_DiagDeltaTime(0), 0.075, 1e-9);

    EXPECT_EQ(SYS_AbortInProgress(), 0);
    EXPECT_EQ(algorithmAbort(), 9);  // nothing is running
    h.engine().setAbortInProgress(true);
    EXPECT_EQ(SYS_AbortInProgress(), 1);
    h.engine().setAbortInProgress(false);
}

TEST_F(EngineServices, BoardFlagsRetestsAndCollection) {
    EXPECT_EQ(GetDiagFlag(), 0);
    // The flag is 1 for a mask of 3: it says that a bit is set and does not return the mask.
    h.engine().getCAD()->diagMask = 3;
    EXPECT_EQ(GetDiagFlag(), 1);

    addViewToRetestList(4);
    EXPECT_EQ(h.engine().getReTestHandler()->getRetestViews(), std::vector<int32_t>{4});

    EXPECT_EQ(SYS_PLRImageCollectionMode(), 0);
    addViewToNeededImagesList(6);  // only kept while collection is configured
    EXPECT_TRUE(h.engine().getViewsWithDelayedDefects().empty());
    // A nonzero count of joints to capture turns collection on, and the same call that was dropped
    // above now keeps its view.
    h.engine().getPlrImg()->numDefJointsCapture = 2;
    EXPECT_EQ(SYS_PLRImageCollectionMode(), 1);
    addViewToNeededImagesList(6);
    EXPECT_EQ(h.engine().getViewsWithDelayedDefects(), std::set<int32_t>{6});
    SYS_WritePLRImageCollection();
}

}  // namespace
