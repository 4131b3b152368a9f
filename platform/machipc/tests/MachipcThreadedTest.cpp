/*
 * Runs clients on several threads against servers in the same process. One test wakes a blocked
 * wait by a reset from another thread; the other lets two workers fetch, check and release views
 * at the same time. Results are gathered in atomics and checked after the threads are joined.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "TestSupport.h"
#include "framestore/CImgBufCtrl.h"
#include "machipc/CImgMgr.h"
#include "machipc/ImgMgrServer.h"
#include "machipc/MachineServer.h"
#include "machipc/CMachine.h"
#include "machipc/PgmFile.h"
#include "sysframe/CxObjRegistry.h"

namespace {

TEST(MachipcThreaded, WithheldWaitWakesOnResetTwo) {
    twtest::TempDir dir;
    ASSERT_TRUE(PgmFile::write(dir / "v1_s0.pgm", 4, 4, std::vector<float>(16, 9.0f)));
    auto server = std::make_shared<ImgMgrServer>(dir.path(), 2, 4, 4);
    CxObjRegistry::registerServer(server);
    // Holds back view 1, slice 0, so the request blocks although its file exists.
    server->withhold(1, 0, true);
    std::atomic<int32_t> status{0};
    std::thread waiter([&] {
        CImgMgr client;
        client.Connect(0);
        int32_t index = 0;
        status = client.WaitForImage({-1, 1, 0}, index);
    });
    while (server->waits() == 0) std::this_thread::yield();
    // The loop above ends once the server has counted the wait, so the reset comes after the
    // request has arrived.
    CImgMgr reset;
    reset.Connect(0);
    EXPECT_EQ(reset.ResetImgCtrl(2), 0);
    waiter.join();
    EXPECT_NE(status.load(), 0);
    CxObjRegistry::clear();
}

TEST(MachipcThreaded, TwoClientsShareFewBuffers) {
    twtest::TempDir dir;
    for (int v = 0; v < 20; ++v) ASSERT_TRUE(PgmFile::write(dir / ("v" + std::to_string(v) + "_s0.pgm"), 4, 4,
                                                            std::vector<float>(16, static_cast<float>(v))));
    auto server = std::make_shared<ImgMgrServer>(dir.path(), 2, 4, 4);
    auto machine = std::make_shared<MachineServer>();
    CxObjRegistry::registerServer(server);
    CxObjRegistry::registerServer(machine);
    std::atomic<int> bad{0};
    // Each worker has its own clients; only the servers and `bad` are shared. Starting at 0 and 1
    // with steps of 2, they take ten views each.
    auto work = [&](int first) {
        CImgMgr client;
        CMachine m;
        CImgBufCtrl ctrl;
        client.Connect(0);
        m.Connect(0);
        ctrl.Open(0);
        for (int v = first; v < 20; v += 2) {
            int32_t index = -1;
            if (client.WaitForImage({-1, v, 0}, index) != 0) ++bad;
            // Every pixel of a file equals its view number, so a buffer overwritten by the other
            // worker would show here.
            if (ctrl.InitCImgBufPrvHdr(index)->pixels[0] != static_cast<float>(v)) ++bad;
            if (client.ReleaseBuf(index) != 0) ++bad;
            int32_t reply;
            m.EventViewIsProcessed(v, reply);
        }
    };
    std::thread a(work, 0), b(work, 1);
    a.join();
    b.join();
    EXPECT_EQ(bad.load(), 0);
    EXPECT_EQ(server->waits(), 20);
    EXPECT_EQ(server->releases(), 20);
    EXPECT_EQ(machine->processedViews().size(), 20u);
    CxObjRegistry::clear();
}

}  // namespace
