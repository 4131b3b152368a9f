/*
 * These tests drive a complete engine through its host calls and judge it by status codes, the
 * log, the calls recorded by the test family and the counters of the image and machine servers. A
 * normal run loads a view list, starts the inspection, lets two view processors wait for images
 * and call the algorithms, and ends with a reply that sums up both processors. Faults are staged
 * by withholding images, making mailbox posts time out, damaging an image file or using up the
 * scratch frames. Tests that need other server options, or an engine not yet initialised, build
 * their own harness instead of using the fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
#include <tuple>

#include "EngineHarness.h"
#include "framestore/ImageBufferStore.h"
#include "vexarlib/dispatch/AlgDispatcher.h"
#include "vexarlib/alginterface/AlgInterface.h"
#include "vexarlib/engine/CIASViewCtrl.h"
#include "vexarlib/engine/CIASViewProc.h"
#include "vexarlib/board/CadAccessors.h"
#include "vexarlib/board/CIASCAD.h"
#include "vexarlib/results/CIASRslts.h"
#include "vexarlib/results/CIASRsltsCons.h"

namespace {

using enginetest::EngineHarness;
using enginetest::HarnessOptions;

// Joints of one subview; a view of the test board has two subviews, hence six joints.
constexpr int32_t joints = 3;

class EngineRunTest : public ::testing::Test {
protected:
    // The recorder can be looked up only after Init, when the engine has loaded Image.so. Clearing
    // it last leaves a test with just the calls of its own run.
    void SetUp() override {
        board = vexarhost::makeTestBoard(12, 2, joints);
        h.writeImages(board);
        ASSERT_EQ(h.engine().Init(), 0u);
        h.install(board);
        recorder = EngineHarness::recorder();
        ASSERT_NE(recorder, nullptr);
        recorder->clear();
    }
    // Loads the list afresh, then returns the status of StartInspection, so callers can also
    // expect a refusal. Null flags test every view; otherwise a view is tested when its flag is
    // not zero.
    uint32_t start(const uint8_t* flags = nullptr, int32_t kind = 0, int32_t views = 12) {
        EXPECT_EQ(h.engine().LoadTestViewList(1, flags, views), 0u);
        VOZ_INSPECT r = EngineHarness::inspectRequest(2, kind);
        return h.engine().StartInspection(&r);
    }
    // Slots 4, 7 and 8 are those of the engine's three threads, 4 being the one fed by the results
    // mailbox. State 0 is idle and 255 is ended. One snapshot serves all three comparisons.
    bool slotsIdle() {
        const auto s = CMSProcState::snapshot();
        return s[4].state == 0 && s[7].state == 0 && s[8].state == 0;
    }
    // The processors' own busy flags, kept apart from the process slots; tests check both, since
    // one may settle before the other.
    bool processorsIdle() {
        return !h.engine().getViewProc(0)->busy.load() && !h.engine().getViewProc(1)->busy.load();
    }
    // Both ends are included: views(0, 11) is the whole board. With first above last the list is
    // empty.
    std::vector<int32_t> views(int32_t first, int32_t last) {
        std::vector<int32_t> v;
        for (int32_t i = first; i <= last; ++i) v.push_back(i);
        return v;
    }

    EngineHarness h;
    RuntimeBoard board;
    // Not owned: it points into the loaded Image.so and is good only while the engine keeps that
    // library.
    TestFamilyRecorder* recorder = nullptr;
    MSCMD_END_REPLY reply{};
};

TEST_F(EngineRunTest, InspectsEveryJointOfEveryViewInOrder) {
    ASSERT_EQ(start(), 0u);
    ASSERT_EQ(h.engine().EndInspection(&reply), 0u);

    // Per view: for each slice and subview, 16 to both algorithms, 17 per joint, then 18.
    std::map<int32_t, std::vector<TestFamilyCall>> byView;
    int32_t endOfView = 0, beginInspection = 0;
    for (const auto& c : recorder->calls()) {
        // Two processors record at the same time, so calls of different views can interleave.
        // Order is only defined within a view, which is why the calls are split up by view first.
        if (c.message >= 16 && c.message <= 18) byView[c.viewNumber].push_back(c);
        endOfView += c.message == 14;
        beginInspection += c.message == 8;
    }
    EXPECT_EQ(endOfView, 12 * 2);
    EXPECT_EQ(beginInspection, 2);
    ASSERT_EQ(byView.size(), 12u);
    for (const auto& [view, calls] : byView) {
        // The fields are message, algorithm, slice, subview and joint, with joint -1 for messages
        // 16 and 18. One view gives 2 slices x 2 subviews x (2 + 2 * 3 + 2) = 40 calls.
        std::vector<std::tuple<uint32_t, int32_t, int32_t, int32_t, int32_t>> expected, seen;
        for (int32_t slice = 0; slice < 2; ++slice)
            for (int32_t sv = 0; sv < 2; ++sv) {
                for (int32_t a : {1, 2}) expected.emplace_back(16, a, slice, sv, -1);
                for (int32_t j = 0; j < joints; ++j)
                    for (int32_t a : {1, 2}) expected.emplace_back(17, a, slice, sv, j);
                for (int32_t a : {1, 2}) expected.emplace_back(18, a, slice, sv, -1);
            }
        for (const auto& c : calls) {
            seen.emplace_back(c.message, c.algorithm, c.viewRelSlice, c.viewRelSubview, c.jointNumber);
            EXPECT_TRUE(c.hasContext);
            EXPECT_EQ(c.contextFamily, 1);
            EXPECT_EQ(c.contextAlgorithm, c.algorithm);
            EXPECT_EQ(static_cast<uint32_t>(c.contextMessage), c.message);
            EXPECT_EQ(c.contextProcessor, c.processor);
            EXPECT_EQ(c.imageWidth, 64);
            // The field of view is 1000 mils over 64 pixels. The quotient 15.625 is exact in
            // binary, so comparing floats for equality works here.
            EXPECT_EQ(c.milsPerPixel, 1000.0f / 64.0f);
            if (c.viewRelSubview == 1) {
                // 45 degrees: a rotated scratch frame and angle 0; the centre
                // keeps the view's gray, the corners turn in from outside the image.
                EXPECT_EQ(c.subviewAngle, 45);
                EXPECT_EQ(c.imageFlags & CImgBufPrvHdr::scratchFlag, CImgBufPrvHdr::scratchFlag);
                EXPECT_EQ(c.angle, 0);
                EXPECT_EQ(c.centrePixel, 100.0f + 10.0f * view + c.viewRelSlice);
                EXPECT_EQ(c.firstPixel, 0.0f);
            } else {
                EXPECT_EQ(c.imageFlags & CImgBufPrvHdr::scratchFlag, 0u);
                EXPECT_EQ(c.firstPixel, 100.0f + 10.0f * view + c.viewRelSlice);
            }
            if (c.message == 17) {
                EXPECT_TRUE(c.hasLocation);
                const int32_t perView = 2 * joints;
                // Sorted joints are numbered through the whole board: view 2, subview 1, joint 1
                // is 2 * 6 + 3 + 1 = 16.
                EXPECT_EQ(c.sortedJoint, view * perView + c.viewRelSubview * joints + c.jointNumber);
                // The rotated subview has two CAD records per joint, so its index advances by two:
                // joint 2 is at record 4.
                EXPECT_EQ(c.cadIndex, c.viewRelSubview == 1 ? 2 * c.jointNumber : c.jointNumber);
            }
        }
        EXPECT_EQ(seen, expected) << "view " << view;
    }

    EXPECT_EQ(h.machine()->processedViews(), views(0, 11));
    // 12 views of 2 slices make 24 images. Waits and releases must match and nothing may stay
    // held, or the image store would slowly run out of buffers.
    EXPECT_EQ(h.imageServer()->waits(), 24);
    EXPECT_EQ(h.imageServer()->releases(), 24);
    EXPECT_EQ(h.imageServer()->held(), 0);
    // Polled, because the threads may still be on their way back to idle when EndInspection
    // returns.
    EXPECT_TRUE(EngineHarness::eventually([&] { return slotsIdle(); }));

    const VOZ_INSPECT_DONE_REPLY& r = reply.inspect;
    EXPECT_EQ(r.viewsProcessed, 12);
    // How the views fall to the two processors depends on timing, so only the sums are fixed.
    EXPECT_EQ(r.viewsProcessed, r.viewsProcessedBy[0] + r.viewsProcessedBy[1]);
    EXPECT_EQ(r.imagesWaited, 24);
    EXPECT_EQ(r.imagesWaited, r.imagesWaitedBy[0] + r.imagesWaitedBy[1]);
    EXPECT_EQ(r.processingTime, r.processingTimeOf[0] + r.processingTimeOf[1]);
    EXPECT_EQ(r.imageWaitTime, r.imageWaitTimeOf[0] + r.imageWaitTimeOf[1]);
    EXPECT_EQ(r.resultsFile, CIASRsltsCons::resultsFileName(h.engine().getTestStartTime(), h.engine().getRslts()->machineId()));
    // A joint counts once although it is seen on both slices: 12 views x 2 subviews x 3 joints =
    // 72.
    EXPECT_EQ(r.processedJoints, 12 * 2 * joints);
    EXPECT_FALSE(h.engine().isRunning());
}

TEST_F(EngineRunTest, ViewsAreReportedInListOrder) {
    uint8_t flags[12] = {};
    flags[3] = flags[5] = 1;
    // One processor is stuck on view 3 while the other can finish view 5, which forces the views
    // to complete out of list order.
    h.imageServer()->withhold(3, 0, true);
    ASSERT_EQ(start(flags), 0u);
    // Without waiting for view 5 to be processed, the empty list below would prove nothing: it
    // would also be empty if no view had been finished yet.
    ASSERT_TRUE(EngineHarness::eventually([&] { return h.engine().getViewCtrl()->flags(5) & CIASViewCtrl::processed; }));
    EXPECT_TRUE(h.machine()->processedViews().empty());  // view 5 is done, 3 is not
    h.imageServer()->withhold(3, 0, false);
    ASSERT_EQ(h.engine().EndInspection(&reply), 0u);
    EXPECT_EQ(h.machine()->processedViews(), (std::vector<int32_t>{3, 5}));
    EXPECT_EQ(reply.inspect.viewsProcessed, 2);
}

TEST_F(EngineRunTest, NoViewToTestEndsAtOnce) {
    // An array of zeros is not the same as null: null selects all views, this selects none. The
    // run must still deliver a result, or EndInspection would wait for it.
    uint8_t flags[12] = {};
    ASSERT_EQ(start(flags), 0u);
    ASSERT_EQ(h.engine().EndInspection(&reply), 0u);
    EXPECT_TRUE(h.machine()->processedViews().empty());
    EXPECT_EQ(reply.inspect.viewsProcessed, 0);
}

// Images are still waited for and released and message 14 still arrives; only the slice and joint
// messages 16 to 18 are left out.
TEST_F(EngineRunTest, KindSixWaitsAndReleasesButRunsNothing) {
    ASSERT_EQ(start(nullptr, 6), 0u);
    ASSERT_EQ(h.engine().EndInspection(&reply), 0u);
    int32_t joint = 0, end = 0;
    for (const auto& c : recorder->calls()) {
        joint += c.message >= 16 && c.message <= 18;
        end += c.message == 14;
    }
    EXPECT_EQ(joint, 0);
    EXPECT_EQ(end, 24);
    EXPECT_EQ(h.imageServer()->waits(), 24);
    EXPECT_EQ(h.imageServer()->releases(), 24);
}

// In the rows for kinds 1 to 3, a = -1 means no restriction, whatever b is: {2, -1, 5} and {3, -1,
// 9} still take all four subviews. Under kind 1, a = 2 leaves the second subview of each view and
// b narrows that to one view. Under kind 3, b = 4 keeps the subview and b = 9 drops it. Kinds 0
// and 4 ignore both numbers, and kind 6 selects nothing.
TEST_F(EngineRunTest, SelectionRules) {
    struct Case {
        int32_t kind, a, b;
        std::vector<std::pair<int32_t, int32_t>> selected;  // (view, subview)
    } cases[] = {
        {1, -1, -1, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}},
        {1, 2, -1, {{0, 1}, {1, 1}}},
        {1, 2, 0, {{0, 1}}},
        {1, 2, 1, {{1, 1}}},
        {2, -1, 5, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}},
        {2, 2, -1, {{0, 1}}},
        {3, 2, -1, {{0, 1}}},
        {3, 2, 4, {{0, 1}}},
        {3, 2, 9, {}},
        {3, -1, 9, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}},
        {6, -1, -1, {}},
        {0, 7, 7, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}},
        {4, 7, 7, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}},
    };
    for (const auto& c : cases) {
        algdisp::Selection s{c.kind, c.a, c.b, 0};
        std::vector<std::pair<int32_t, int32_t>> got;
        // No inspection runs here; the rule is applied directly to the subviews of the installed
        // board. Views and subviews are walked in the order of the expected pairs, because
        // comparing the vectors is order-sensitive.
        for (int32_t v = 0; v < 2; ++v)
            for (int32_t i = 0; i < 2; ++i)
                if (algdisp::subviewSelected(s, *GetSubviewPtr(v, i))) got.emplace_back(v, i);
        EXPECT_EQ(got, c.selected) << "kind " << c.kind << " " << c.a << " " << c.b;
    }
}

TEST_F(EngineRunTest, AbortEndsWithinItsWaitsAndTheEngineRunsAgain) {
    h.imageServer()->withhold(2, -1, true);
    ASSERT_EQ(start(), 0u);
    // Views 0 and 1 have been reported by now, so the abort hits a run that is really under way
    // and stuck at view 2.
    ASSERT_TRUE(EngineHarness::eventually([&] { return h.machine()->processedViews().size() >= 2; }));
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_EQ(h.engine().AbortInspection(&reply), 0u);
    // Measured on the steady clock, so it bounds the real time a host would wait for the abort.
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(10));
    EXPECT_FALSE(h.engine().isRunning());
    EXPECT_FALSE(h.engine().AbortInProgress());
    EXPECT_TRUE(processorsIdle());
    EXPECT_TRUE(EngineHarness::eventually([&] { return slotsIdle(); }));
    EXPECT_EQ(h.imageServer()->held(), 0);
    const auto first = h.machine()->processedViews();
    EXPECT_EQ(std::count(first.begin(), first.end(), 2), 0);

    h.imageServer()->withhold(2, -1, false);
    // Drops the views reported by the aborted run; otherwise they would stand in front of the
    // twelve expected below.
    h.machine()->clear();
    ASSERT_EQ(start(), 0u);
    ASSERT_EQ(h.engine().EndInspection(&reply), 0u);
    EXPECT_EQ(h.machine()->processedViews(), views(0, 11));
}

// A processor is waiting for an image that will not come when DeInit is called. The slots are read
// without polling, so state 255 has to be reached before DeInit returns.
TEST_F(EngineRunTest, DeInitDuringARunEndsAllThreads) {
    h.imageServer()->withhold(1, 0, true);
    ASSERT_EQ(start(), 0u);
    EXPECT_EQ(h.engine().DeInit(), 0u);
    const auto s = CMSProcState::snapshot();
    EXPECT_EQ(s[4].state, 255);
    EXPECT_EQ(s[7].state, 255);
    EXPECT_EQ(s[8].state, 255);
    EXPECT_EQ(h.engine().strandedThreads(), 0);
}

TEST_F(EngineRunTest, ALostImageEndsTheRunAsAnAbort) {
    // The header promises 64 x 48 = 3072 one-byte pixels, but only 100 follow. This replaces the
    // good file written by SetUp.
    twtest::writeFileBytes(h.images() / "v4_s1.pgm", "P5\n64 48\n255\n" + std::string(100, 'x'));
    ASSERT_EQ(start(), 0u);
    ASSERT_EQ(h.engine().EndInspection(&reply), 0u);
    const auto seen = h.machine()->processedViews();
    // Reports follow list order, so nothing from view 4 on can appear. Fewer than four views is
    // also correct, as the abort may overtake views still in work; what was reported must be 0, 1,
    // 2 and so on without a gap.
    EXPECT_LE(seen.size(), 4u);
    for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], static_cast<int32_t>(i));
    EXPECT_TRUE(CxLog::contains("v4_s1.pgm is cut short"));
    EXPECT_TRUE(CxLog::contains("while waiting for image View=4, Slice=1."));
    EXPECT_TRUE(EngineHarness::eventually([&] { return h.imageServer()->held() == 0; }));
    EXPECT_FALSE(h.engine().AbortInProgress());
    // Nothing of view 4 ran on its second slice.
    for (const auto& c : recorder->calls()) EXPECT_FALSE(c.viewNumber == 4 && c.viewRelSlice == 1 && c.message == 17);
}

TEST_F(EngineRunTest, AFieldOfViewOfZeroSkipsTheViewsSubviews) {
    // The last argument is the field of view. Installing this board replaces the one from SetUp.
    RuntimeBoard zero = vexarhost::makeTestBoard(12, 2, joints, 45, 1, 0.0f);
    h.install(zero);
    ASSERT_EQ(start(), 0u);
    ASSERT_EQ(h.engine().EndInspection(&reply), 0u);
    EXPECT_TRUE(CxLog::contains("Field of view size of view 0 is 0"));
    for (const auto& c : recorder->calls()) EXPECT_FALSE(c.message >= 16 && c.message <= 18);
    // Skipping the subviews must not skip the images: all 24 are still given back.
    EXPECT_EQ(h.imageServer()->releases(), 24);
}

TEST_F(EngineRunTest, ARotatedSubviewWithoutAFrameIsNotInspected) {
    // Every scratch frame taken: the 45-degree subviews cannot be turned.
    std::vector<CImgBufPrvHdr*> taken;
    while (CImgBufPrvHdr* f = h.engine().getLocImgCtrl()->Alloc(h.frameWidth(), h.frameHeight())) taken.push_back(f);
    // Guards the premise: if no frame could be taken at all, the test would not show what using
    // them up does.
    ASSERT_FALSE(taken.empty());
    ASSERT_EQ(start(), 0u);
    ASSERT_EQ(h.engine().EndInspection(&reply), 0u);
    // Given back only after the run has ended; a frame freed earlier could be used to turn a
    // subview after all.
    for (CImgBufPrvHdr* f : taken) h.engine().getLocImgCtrl()->Free(f);
    EXPECT_TRUE(CxLog::contains("No frame for the rotated subview 1 (45 degrees) of view 3; its joints are not inspected.\n"));
    int32_t upright = 0;
    for (const auto& c : recorder->calls()) {
        if (c.message < 16 || c.message > 18) continue;
        EXPECT_EQ(c.viewRelSubview, 0) << "view " << c.viewNumber;
        ++upright;
    }
    // Each slice of the upright subview gives two calls of 16, two of 17 per joint and two of 18,
    // which is 10; over 24 slices that makes 240.
    EXPECT_EQ(upright, 12 * 2 * (2 + 2 * joints + 2));
    EXPECT_EQ(h.imageServer()->releases(), 24);
}

TEST_F(EngineRunTest, StatusCodesWhileRunning) {
    // The missing image keeps the run open, so the calls below reliably meet a busy engine, which
    // answers 8.
    h.imageServer()->withhold(0, 0, true);
    ASSERT_EQ(start(), 0u);
    VOZ_INSPECT r = EngineHarness::inspectRequest();
    EXPECT_EQ(h.engine().StartInspection(&r), 8u);
    LOAD_BRDCAD_INFO load{};
    EXPECT_EQ(h.engine().LoadBoardCAD(&load), 8u);
    EXPECT_EQ(h.engine().LoadTestViewList(1, nullptr, 12), 8u);
    EXPECT_EQ(h.engine().CfgChange(1, nullptr), 8u);
    // No board result yet: 10, and the run is no longer marked running.
    EXPECT_EQ(h.engine().EndInspectionProcessing(&reply.inspect), 10u);
    EXPECT_FALSE(h.engine().isRunning());
    h.imageServer()->withhold(0, 0, false);
    // isRunning() is already false although the threads are still finishing the old run, so their
    // own state has to be awaited before a new start.
    EXPECT_TRUE(EngineHarness::eventually([&] { return slotsIdle() && processorsIdle(); }));
    ASSERT_EQ(start(), 0u);  // the stale 101 is drained at the start
    EXPECT_EQ(h.engine().EndInspection(&reply), 0u);
}

TEST_F(EngineRunTest, TheWaitForTheResultsEndsAfterTenMinutes) {
    h.imageServer()->withhold(0, 0, true);
    ASSERT_EQ(start(), 0u);
    // On the virtual clock the ten minutes, 600000 ms, pass without really being waited for. It is
    // switched on only after the start.
    CxSetVirtualClock(true);
    const uint32_t t0 = CxGetTime();
    EXPECT_EQ(h.engine().EndInspection(&reply), 10u);
    EXPECT_GE(CxDeltaTime(t0), 600000u);
    CxSetVirtualClock(false);
    EXPECT_TRUE(CxLog::contains("End of the inspection failed the VOZ needs to be restarted."));
    // Status 0 and not 9 shows that the run was still open after the failed end and that the abort
    // closed it.
    EXPECT_EQ(h.engine().AbortInspection(&reply), 0u);
}

TEST_F(EngineRunTest, AStartWordNotTakenLeavesNoThreadRunning) {
    // Either box can be the one that fails. With VIEWPROC1 the other processor may already have
    // its start word, so it must be brought back to idle as well.
    for (const char* box : {"VIEWPROC0", "VIEWPROC1"}) {
        CxLMailBox::setPostTimesOut(box, true, 1);
        EXPECT_EQ(start(), 3u) << box;
        CxLMailBox::setPostTimesOut(box, false);
        EXPECT_FALSE(h.engine().isRunning());
        EXPECT_FALSE(h.engine().AbortInProgress());
        EXPECT_TRUE(processorsIdle());
        EXPECT_TRUE(EngineHarness::eventually([&] { return slotsIdle(); }));
        EXPECT_TRUE(CxLog::contains("Unable to start View processor(s)"));
    }
    // The last run must show a full inspection on the same engine, counted from an empty list.
    h.machine()->clear();
    ASSERT_EQ(start(), 0u);
    ASSERT_EQ(h.engine().EndInspection(&reply), 0u);
    EXPECT_EQ(h.machine()->processedViews(), views(0, 11));
}

TEST_F(EngineRunTest, ReadyNeedsAllThreeThreads) {
    EXPECT_EQ(h.engine().Ready(), 0u);
    CxLMailBox::setPostTimesOut("VIEWPROC1", true);
    EXPECT_EQ(h.engine().Ready(), 7u);
    CxLMailBox::setPostTimesOut("VIEWPROC1", false);
    // This post ends the results thread. Its slot has to reach 255 before Ready is asked again, or
    // the thread might still answer.
    ASSERT_TRUE(h.engine().getRsltsMailBox()->Post(-1, -1));
    ASSERT_TRUE(EngineHarness::eventually([&] { return CMSProcState::snapshot()[4].state == 255; }));
    // Ready has already failed once above; clearing the log ties the message to the second call.
    CxLog::clear();
    EXPECT_EQ(h.engine().Ready(), 7u);
    EXPECT_TRUE(CxLog::contains("The VOZ local threads are not ready"));
}

TEST_F(EngineRunTest, HostCallStatuses) {
    // Status 9 answers calls that need a run when none has been started.
    EXPECT_EQ(h.engine().EndInspection(&reply), 9u);
    EXPECT_EQ(h.engine().AbortInspection(&reply), 9u);
    EXPECT_EQ(h.engine().EndInspectionProcessing(&reply.inspect), 9u);
    EXPECT_EQ(h.engine().LoadTestViewList(1, nullptr, -1), 20u);
    EXPECT_EQ(h.engine().LoadTestViewList(1, nullptr, 13), 20u);  // more views than the board
    int32_t fov = 0;
    EXPECT_EQ(h.engine().GetFovFromViewindex(0, &fov), 0u);
    EXPECT_EQ(fov, 1000);
    // Valid view indices are 0 to 11, so 12 is the first one past the end.
    EXPECT_EQ(h.engine().GetFovFromViewindex(12, &fov), 20u);
    EXPECT_EQ(h.engine().GetFovFromViewindex(-1, &fov), 20u);

    EXPECT_EQ(h.engine().LoadTestViewList(3, nullptr, 12), 0u);
    VOZ_INSPECT r = EngineHarness::inspectRequest();
    // A list of type 3 belongs to a surface map request; an inspection request on top of it is
    // refused with 2.
    EXPECT_EQ(h.engine().StartInspection(&r), 2u);
    VOZ_SRFCMAP_RSLT results[5];
    int32_t count = -1;
    // First view and count must stay within the list of 12: 10 + 5 goes beyond it, while 7 + 5
    // further down just reaches the end. A count of 0 and a negative first view are refused too.
    EXPECT_EQ(h.engine().GetSrfcMapResults(10, results, 5, &count), 20u);
    EXPECT_EQ(h.engine().GetSrfcMapResults(0, results, 0, &count), 20u);
    EXPECT_EQ(h.engine().GetSrfcMapResults(-1, results, 2, &count), 20u);
    EXPECT_EQ(h.engine().GetSrfcMapResults(7, results, 5, &count), 0u);
    EXPECT_EQ(count, 5);
    r.processorsToStart = -1;
    // Back to a type 1 list, so that the refusal comes from the processor count and not from the
    // list type.
    EXPECT_EQ(h.engine().LoadTestViewList(1, nullptr, 12), 0u);
    EXPECT_EQ(h.engine().StartInspection(&r), 20u);
    r = EngineHarness::inspectRequest();
    // Fills the whole field and leaves no terminating zero.
    std::memset(r.operatorId, 'o', sizeof r.operatorId);
    EXPECT_EQ(h.engine().StartInspection(&r), 1u);
    EXPECT_TRUE(CxLog::contains("VOZ_INSPECT: the operator identifier is not terminated within its 256 bytes."));

    LOAD_BRDCAD_INFO load{};
    std::memset(load.boardName, 'b', sizeof load.boardName);
    EXPECT_EQ(h.engine().LoadBoardCAD(&load), 1u);
    EXPECT_TRUE(CxLog::contains("LOAD_BRDCAD_INFO: the board name is not terminated"));
    EXPECT_TRUE(h.engine().getCAD()->loaded);  // refused before anything changed

    load = LOAD_BRDCAD_INFO{};
    std::strcpy(load.panelName, "PANEL1");
    std::strcpy(load.boardName, "BOARD1");
    load.boardNumber = 1;
    EXPECT_EQ(h.engine().LoadBoardCAD(&load), 1u);  // no BOARD.RTF
    EXPECT_TRUE(CxLog::contains("Unable to open board file : "));
    // Unlike the unterminated name above, a board file that cannot be opened costs the engine the
    // board it had.
    EXPECT_FALSE(h.engine().getCAD()->loaded);
    EXPECT_EQ(h.engine().StartInspection(&r), 1u);
    EXPECT_EQ(h.engine().LoadBoardCAD(nullptr), 0u);
    EXPECT_EQ(h.engine().CfgChange(1, nullptr), 0u);
    EXPECT_EQ(h.engine().CfgChange(0, nullptr), 0u);

    // A list longer than the board.
    EXPECT_EQ(h.engine().LoadTestViewList(1, nullptr, 13), 0u);
    h.install(board);
    EXPECT_EQ(h.engine().StartInspection(&r), 2u);
}

TEST_F(EngineRunTest, HostPrimitiveCalls) {
    // Claims a buffer directly in the image store, without a run. Its index goes into the first
    // four bytes of the request, which is how a primitive finds its image.
    const int32_t index = h.imageServer()->store()->claim(9, 0);
    ASSERT_GE(index, 0);
    uint8_t request[360] = {};
    std::memcpy(request, &index, 4);
    uint8_t result[4200] = {};
    // An unlikely starting value: still finding -5 after a call shows that the call did not write
    // a size.
    int32_t size = -5;
    EXPECT_EQ(h.engine().ProcessPrimitive(8, request, sizeof request, result, sizeof result, &size), 20u);
    EXPECT_EQ(size, -5);
    EXPECT_FALSE(h.engine().GetClientPrimCall());
    const int32_t method = -3;
    std::memcpy(request + 36, &method, 4);
    EXPECT_EQ(h.engine().ProcessPrimitive(6, request, 44, result, 4, &size), 2u);  // a request without regions
    int32_t written = 0;
    std::memcpy(&written, request + 36, 4);
    // The method went in as -3 at byte 36 and comes back as 3: the call writes into the caller's
    // request.
    EXPECT_EQ(written, 3);
    EXPECT_EQ(h.engine().getLocImgCtrl()->inUse(), 0);  // the scratch frame was given back
    // Requests of 43 and 359 bytes, or a result area of 1035, are too small for their primitives
    // and give 20.
    EXPECT_EQ(h.engine().ProcessPrimitive(1, request, 43, result, sizeof result, &size), 20u);
    EXPECT_EQ(h.engine().ProcessPrimitive(2, request, 44, result, 1035, &size), 20u);
    EXPECT_EQ(h.engine().ProcessPrimitive(7, request, 359, result, sizeof result, &size), 20u);
    // The neighbouring buffer was never claimed, so it holds no image to work on.
    const int32_t empty = index + 1;
    std::memcpy(request, &empty, 4);
    EXPECT_EQ(h.engine().ProcessPrimitive(1, request, 44, result, sizeof result, &size), 20u);
    EXPECT_EQ(size, -5);
    EXPECT_FALSE(h.engine().GetClientPrimCall());
}

TEST(EngineInit, FrameHeightZeroGives512By512) {
    HarnessOptions o;
    o.frameHeightZero = true;
    EngineHarness h(o);
    ASSERT_EQ(h.engine().Init(), 0u);
    t_FBRec* frame = AllocateFrameBuffer(512, 512);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(FreeFrameBuffer(frame), 0);
    // The 512 x 512 frame has been returned by now, so the refusal is due to the width and not to
    // a lack of frames. Freeing the same frame twice gives -1.
    EXPECT_EQ(AllocateFrameBuffer(513, 1), nullptr);
    EXPECT_EQ(FreeFrameBuffer(frame), -1);
}

TEST(EngineInit, AnImageServerThatNeverOpensGivesThree) {
    HarnessOptions o;
    o.servers.imageServer = false;
    EngineHarness h(o);
    // Switched on before Init, so the 40 pauses of 250 ms, ten seconds in all, cost no real time.
    CxSetVirtualClock(true);
    const uint32_t t0 = CxGetTime();
    EXPECT_EQ(h.engine().Init(), 3u);
    EXPECT_EQ(CxDeltaTime(t0), 40u * 250u);  // 40 attempts with a pause, then the last one
    CxSetVirtualClock(false);
    EXPECT_EQ(h.engine().Ready(), 7u);
    // Without the image server the host calls below answer 3, while Ready reports 7 and DeInit
    // still succeeds.
    EXPECT_EQ(h.engine().LoadTestViewList(1, nullptr, 1), 3u);
    VOZ_INSPECT r = EngineHarness::inspectRequest();
    EXPECT_EQ(h.engine().StartInspection(&r), 3u);
    MSCMD_END_REPLY reply{};
    EXPECT_EQ(h.engine().EndInspection(&reply), 3u);
    EXPECT_EQ(h.engine().AbortInspection(&reply), 3u);
    EXPECT_EQ(h.engine().LoadBoardCAD(nullptr), 3u);
    EXPECT_EQ(h.engine().Init(), 3u);
    EXPECT_EQ(h.engine().DeInit(), 0u);
    h.destroyEngine();
}

// The viewer is optional, unlike the image server: Init and Ready succeed, getViewer() stays null
// and drawing calls return -1.
TEST(EngineInit, NoViewerStillInitialises) {
    HarnessOptions o;
    o.servers.viewer = false;
    EngineHarness h(o);
    EXPECT_EQ(h.engine().Init(), 0u);
    EXPECT_EQ(h.engine().getViewer(), nullptr);
    EXPECT_EQ(ClearGraphics(), -1);
    EXPECT_EQ(h.engine().Ready(), 0u);
    EXPECT_TRUE(CxLog::contains("Unable to connect to Viewer object."));
}

TEST(EngineSurfaceMap, EachViewGetsItsLaserResult) {
    EngineHarness h;
    for (int32_t v = 0; v < 6; ++v) {
        // Even views get their image as slice 1 and odd views as slice 2, so both setups of the
        // request are used in turn.
        const int32_t slice = v % 2 + 1;
        // A dark band over columns 20 .. 29.
        std::vector<float> pixels(64 * 48, 50.0f);
        for (int32_t y = 0; y < 48; ++y)
            for (int32_t x = 20; x < 30; ++x) pixels[y * 64 + x] = 10.0f;
        ASSERT_TRUE(PgmFile::write(h.images() / ("v" + std::to_string(v) + "_s" + std::to_string(slice) + ".pgm"), 64,
                                   48, pixels));
    }
    ASSERT_EQ(h.engine().Init(), 0u);
    ASSERT_EQ(h.engine().LoadTestViewList(3, nullptr, 6), 0u);
    VOZ_SRFCMAP request{};
    request.processorsToStart = 2;
    // Slice 1 locates the band's outer edges at half its contrast; the other
    // slices ask for a mode that does not exist.
    const t_PrimBorderData across{0, 1, t_BorderRegion{0, 2, 2, 62, 40}, t_BorderRegion{}};
    const float half = 0.5f;
    const int32_t mode0 = 0, mode7 = 7, smooth = 3;
    // The setups are plain bytes, so each value is copied to its offset: the regions at 4, the
    // contrast fraction at 32, the mode at 36 and the smoothing at 40. Only the mode differs
    // between the two.
    for (uint8_t* setup : {request.setupSlice1, request.setupOther}) {
        std::memcpy(setup + 4, &across, sizeof across);
        std::memcpy(setup + 32, &half, 4);
        std::memcpy(setup + 36, setup == request.setupSlice1 ? &mode0 : &mode7, 4);
        std::memcpy(setup + 40, &smooth, 4);
    }
    ASSERT_EQ(h.engine().StartInspection(&request), 0u);
    MSCMD_END_REPLY reply{};
    ASSERT_EQ(h.engine().EndInspection(&reply), 0u);
    // Views whose measurement fails still count as processed.
    EXPECT_EQ(reply.srfcMap.viewsProcessed, 6);
    EXPECT_EQ(reply.srfcMap.viewsProcessed, reply.srfcMap.viewsProcessedBy[0] + reply.srfcMap.viewsProcessedBy[1]);
    VOZ_SRFCMAP_RSLT results[6];
    int32_t count = 0;
    ASSERT_EQ(h.engine().GetSrfcMapResults(0, results, 6, &count), 0u);
    EXPECT_EQ(count, 6);
    for (int32_t v = 0; v < 6; ++v) {
        if (v % 2 == 0) {
            ASSERT_EQ(results[v].status, 0) << v;
            t_LaserLocData laser;
            std::memcpy(&laser, results[v].result, sizeof laser);
            // Half contrast lies midway between the last bright and the first dark column, 19 and
            // 20, hence 19.5; likewise 29.5 on the right. The centre is their mean, 24.5, and 21
            // is the middle of the region's rows 2 to 40.
            EXPECT_FLOAT_EQ(laser.left, 19.5f);
            EXPECT_FLOAT_EQ(laser.right, 29.5f);
            EXPECT_FLOAT_EQ(laser.centreX, 24.5f);
            EXPECT_FLOAT_EQ(laser.centreY, 21.0f);
        } else {
            EXPECT_EQ(results[v].status, 9) << v;
        }
    }
    // Byte 36 is the low byte of the mode, which shows that the setup for slice 1 and the one for
    // the other slices were stored separately.
    EXPECT_EQ(h.engine().laserLocSetup(1)[36], 0);
    EXPECT_EQ(h.engine().laserLocSetup(2)[36], 7);
    EXPECT_EQ(h.machine()->processedViews(), (std::vector<int32_t>{0, 1, 2, 3, 4, 5}));
    // A surface map takes one image per view, where an inspection of this size would take two.
    EXPECT_EQ(h.imageServer()->waits(), 6);
    EXPECT_EQ(h.imageServer()->releases(), 6);
}

}  // namespace
