// The files a board test leaves in the results root when it does not go to
// its end: a full disk (a file-size limit), a report-CAD copy cut short by an
// earlier one, the hidden claims of results names whose test is gone, and the
// temporaries of writers that were killed.

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <thread>

#include "ResultsFixture.h"
#include "compat/TextFile.h"
#include "compat/WorkHold.h"
#include "sysframe/CxLog.h"
#include "vexarlib/base/EngineDirectories.h"
#include "vexarlib/base/EngineFiles.h"
#include "vexarlib/base/EnginePaths.h"

namespace {

using restest::EndToEnd;

// While one lives, no file of this process grows: writes fail as on a full disk.
class FullDisk {
public:
    FullDisk() {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit none = old_;
        none.rlim_cur = 0;
        ::setrlimit(RLIMIT_FSIZE, &none);
    }
    ~FullDisk() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldSignal_);
    }

private:
    struct rlimit old_ {};
    void (*oldSignal_)(int) = nullptr;
};

class RunEndFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        CxLog::clear();
        restest::loadEndToEnd(h, restest::endToEndWriter(h));
        EndToEnd::writeImages(h.images(), EndToEnd::panel().boards[0], h.frameWidth(), h.frameHeight(), {});
        h.imageServer()->forgetImages();
    }

    std::filesystem::path res() const { return h.work() / "res"; }
    std::filesystem::path reportCad() const {
        return restest::endToEndWriter(h).boardRtfDirectory("PANEL1", "BOARD1") / "RPTCAD.RTF";
    }
    std::string c0() const { return hashName(EngineDirectories::reportCadFile("PANEL1", "BOARD1")) + ".C0"; }
    std::vector<std::string> resFiles() const {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(res())) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    uint32_t start() {
        if (h.engine().LoadTestViewList(1, nullptr, 2) != 0) return 99;
        const VOZ_INSPECT r = enginetest::EngineHarness::inspectRequest(2, 0);
        return h.engine().StartInspection(&r);
    }
    // One whole inspection; EndInspection's status.
    uint32_t run() {
        if (const uint32_t s = start(); s != 0) return s;
        reply = MSCMD_END_REPLY{};
        return h.engine().EndInspection(&reply);
    }
    // The report-CAD copy the last run's results file names.
    std::string namedCopy() const {
        return restest::decode(enginepaths::resolveExisting(reply.inspect.resultsFile)).header.reportCadCopyName;
    }

    enginetest::EngineHarness h;
    MSCMD_END_REPLY reply{};
};

TEST_F(RunEndFilesTest, AFullDiskLeavesNoCopyCutShortAndTellsTheRunsOwnFigures) {
    uint32_t status = 0;
    {
        const FullDisk full;
        status = run();
    }
    EXPECT_EQ(status, 10u);
    EXPECT_STREQ(reply.inspect.resultsFile, "");
    // Both views were processed, each of their images waited for.
    EXPECT_EQ(reply.inspect.viewsProcessed, 2);
    EXPECT_EQ(reply.inspect.viewsProcessed, reply.inspect.viewsProcessedBy[0] + reply.inspect.viewsProcessedBy[1]);
    EXPECT_GE(reply.inspect.imagesWaited, 2);
    EXPECT_EQ(resFiles(), std::vector<std::string>{});

    // With room again the next test writes the copy and names it.
    ASSERT_EQ(run(), 0u);
    EXPECT_EQ(namedCopy(), c0());
    EXPECT_EQ(twtest::readFileBytes(res() / c0()), twtest::readFileBytes(reportCad()));
}

TEST_F(RunEndFilesTest, ACopyThatDoesNotReadIsWrittenAgain) {
    const std::string whole = twtest::readFileBytes(reportCad());
    for (const std::string& left : {std::string(), whole.substr(0, 100)}) {
        SCOPED_TRACE(left.size());
        twtest::writeFileBytes(res() / c0(), left);
        ASSERT_EQ(run(), 0u);
        EXPECT_EQ(namedCopy(), c0());
        EXPECT_EQ(twtest::readFileBytes(res() / c0()), whole);
    }
}

TEST_F(RunEndFilesTest, AClaimIsHeldWhileItsTestRunsAndOnesOfTestsGoneAreRemoved) {
    twtest::writeFileBytes(res() / ".GONE.RE$.claim", "");
    twtest::writeFileBytes(res() / ".LIVE.RE$.claim", "");
    const compat::WorkHold live(res() / ".LIVE.RE$.claim");  // another host's running test
    ASSERT_TRUE(live.held());

    h.imageServer()->withhold(1, -1, true);
    ASSERT_EQ(start(), 0u);
    std::filesystem::path own;
    for (int i = 0; i < 2000 && own.empty(); ++i) {
        for (const std::string& name : resFiles())
            if (name != ".LIVE.RE$.claim" && name != ".GONE.RE$.claim" && name.size() > 10 &&
                name.compare(name.size() - 10, 10, ".RE$.claim") == 0)
                own = res() / name;
        if (own.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const bool held = compat::isHeld(own);
    h.imageServer()->withhold(1, -1, false);
    reply = MSCMD_END_REPLY{};
    ASSERT_EQ(h.engine().EndInspection(&reply), 0u);
    ASSERT_FALSE(own.empty()) << "no claim made";
    EXPECT_TRUE(held) << own;
    const std::vector<std::string> after = resFiles();
    EXPECT_EQ(std::count(after.begin(), after.end(), ".GONE.RE$.claim"), 0);
    EXPECT_EQ(std::count(after.begin(), after.end(), ".LIVE.RE$.claim"), 1);
    EXPECT_EQ(std::count(after.begin(), after.end(), own.filename().string()), 0);
}

// The temporaries killed hosts left (of results files and report-CAD copies
// in the results root, of the files the engine's start writes, of thickness
// calibrations and in the board's runtime folder) go when a board starts; one a live writer holds stays, as does a file only named alike.
TEST_F(RunEndFilesTest, TemporariesNobodyHoldsAreRemovedWhenABoardStarts) {
    const std::filesystem::path voz = enginepaths::resolveExisting(getVozRoot());
    const std::filesystem::path algorithms = enginepaths::resolveExisting(getConfigDirectory() + "algorithms");
    const std::filesystem::path thresholds = enginepaths::resolveExisting(
        EngineDirectories::parentDirectory(EngineDirectories().systemDefaultsThresholdsFile()));
    const std::filesystem::path calibration = enginepaths::resolveExisting(getCalibDirectory());
    const std::filesystem::path board = reportCad().parent_path();
    ASSERT_FALSE(voz.empty());
    ASSERT_FALSE(algorithms.empty());
    ASSERT_FALSE(thresholds.empty());
    ASSERT_FALSE(calibration.empty());
    const std::vector<std::filesystem::path> left = {
        res() / ".OLD.RE$.0123456789abcdef.tmp",
        res() / ("." + c0() + ".00000000000000aa.tmp"),
        voz / ".FAMALGNM.DAT.0123456789abcdef.tmp",
        algorithms / ".machineThresholds.cfg.0123456789abcdef.tmp",
        thresholds / ".SystemDefaults.thresholds.0123456789abcdef.tmp",
        calibration / ".T1.650.0123456789abcdef.tmp",
        board / ".LRN_SUBT.RTF.0123456789abcdef.tmp",
    };
    const std::vector<std::filesystem::path> live = {
        res() / ".LIVE.RE$.0123456789abcdef.tmp",
        voz / ".DRESFMT.DAT.0123456789abcdef.tmp",
    };
    const std::vector<std::filesystem::path> alike = {res() / "OLD.RE$.0123456789abcdef.tmp", res() / ".OLD.RE$.tmp",
                                                      voz / ".FAMALGNM.DAT.0123456789ABCDEF.tmp"};
    for (const auto* files : {&left, &live, &alike})
        for (const std::filesystem::path& f : *files) twtest::writeFileBytes(f, "part");
    std::vector<compat::WorkHold> holds;
    for (const std::filesystem::path& f : live) holds.emplace_back(f);
    for (const compat::WorkHold& hold : holds) ASSERT_TRUE(hold.held());

    ASSERT_EQ(run(), 0u);
    for (const std::filesystem::path& f : left) EXPECT_FALSE(std::filesystem::exists(f)) << f;
    for (const auto* files : {&live, &alike})
        for (const std::filesystem::path& f : *files) EXPECT_TRUE(std::filesystem::exists(f)) << f;
}

}  // namespace
