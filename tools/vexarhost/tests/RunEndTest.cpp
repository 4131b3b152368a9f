// What the host tells of a run that does not go to its end or leaves joints
// uninspected: the exit code, the reason and the image manager's errors in the
// transcript, the transcript of a host that was killed or ran into the
// file-size limit, and the results-name claim it leaves.

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include "HostRun.h"
#include "Scenario.h"
#include "ScenarioRunner.h"
#include "TestSupport.h"
#include "vexarlib/records/TDateTime.h"
#include "vexarlib/results/CIASRsltsCons.h"

namespace {

const std::string frame = "[IMGMGR]\nsysFrameWidth=64\nsysFrameHeight=48\n";

std::vector<std::string> claimsIn(const std::filesystem::path& folder) {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = e.path().filename().string();
        if (name.size() > 6 && name.compare(name.size() - 6, 6, ".claim") == 0) out.push_back(name);
    }
    return out;
}

std::string pgm(int width, int height, int maxval) {
    return "P5\n" + std::to_string(width) + " " + std::to_string(height) + "\n" + std::to_string(maxval) + "\n" +
           std::string(static_cast<std::size_t>(width * height), '\x40');
}

TEST(HostRunEnd, ARunThatEndsEarlyFailsAndTellsWhyInEveryKind) {
    const struct {
        const char* name;
        std::string scenario;
        std::string plantedFile;  // below the image folder
        std::string planted;
        std::vector<std::string> lines;  // each in the transcript
    } cases[] = {
        {"board in memory, its image folder removed during the run",
         frame + "[board]\nviews=12\nslices=2\njoints=3\n[run]\nviews=12\nremoveImagesAt=4\n", "", "",
         {"image folder removed before view 4", "run failed: the run ended early: 4 of 12 views reported: ",
          "image error: Cannot open image file <work>/images/v4_s", ".pgm: No such file or directory\n"}},
        {"board of runtime files, its image folder removed during the run",
         frame + "[board]\nviews=6\nslices=2\njoints=3\nfiles=1\n[run]\nviews=6\nremoveImagesAt=2\n", "", "",
         {"run failed: the run ended early: 2 of 6 views reported: ",
          "image error: Cannot open image file <work>/images/v2_s"}},
        {"surface map of four views with the images of two",
         frame + "[images]\nsurfaceSlices=1 2\n[run]\ntype=surfacemap\nviews=4\n", "", "",
         {"run failed: the run ended early: ", " of 4 views reported: No image file of view 2 in <work>/images\n",
          "image error: No image file of view 2 in <work>/images\n"}},
        {"surface map, an image of another size than the frame",
         frame + "[images]\nsurfaceSlices=1 2\n[run]\ntype=surfacemap\nviews=3\n", "v2_s1.pgm", pgm(32, 32, 255),
         {" of 3 views reported: Image file <work>/images/v2_s1.pgm is 32 x 32",
          "image error: Image file <work>/images/v2_s1.pgm is 32 x 32, the frame size is 64 x 48\n"}},
        {"surface map, an image of maxval 0",
         frame + "[images]\nsurfaceSlices=1 2\n[run]\ntype=surfacemap\nviews=3\n", "v2_s1.pgm", pgm(64, 48, 0),
         {"image error: Image file <work>/images/v2_s1.pgm has an unsupported depth (maxval 0)\n"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        twtest::TempDir dir;
        const std::filesystem::path work = dir / "work";
        twtest::writeFileBytes(dir / "run.ini", c.scenario);
        if (!c.plantedFile.empty()) twtest::writeFileBytes(work / "images" / c.plantedFile, c.planted);
        std::string transcript;
        EXPECT_EQ(hosttest::runHostOn(dir / "run.ini", work, transcript), 1) << transcript;
        for (const std::string& l : c.lines) EXPECT_NE(transcript.find(l), std::string::npos) << l << "\n" << transcript;
        // How far the processors got varies: no count stands beside the views reported.
        for (const char* count : {"done: views processed", "processed joints"})
            EXPECT_EQ(transcript.find(count), std::string::npos) << count << "\n" << transcript;
        // The engine is still shut down in order.
        EXPECT_NE(transcript.find("call DeInit -> 0"), std::string::npos) << transcript;
    }
}

// A host killed in a run leaves the transcript of the run so far, the views
// reported up to then among it, and its claim of the results name, which the
// next board test in that folder removes.
TEST(HostRunEnd, AKilledHostLeavesItsTranscriptAndTheNextRunRemovesItsClaim) {
    twtest::TempDir dir;
    const std::filesystem::path work = dir / "work";
    twtest::writeFileBytes(dir / "stuck.ini", frame + "[board]\nviews=2\n[run]\nviews=2\nwithhold=1:-1\n");
    const pid_t pid = hosttest::startHost(dir / "stuck.ini", work);
    ASSERT_GT(pid, 0);
    bool running = false;
    for (int i = 0; i < 600 && !running; ++i) {
        running = hosttest::readTranscript(work).find("machine: ViewIsProcessed 0\n") != std::string::npos &&
                  !claimsIn(work / "res").empty();
        if (!running) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(running) << hosttest::readTranscript(work);
    const std::string transcript = hosttest::readTranscript(work);
    EXPECT_NE(transcript.find("call LoadTestViewList(1, 2) -> 0\ncall StartInspection(inspection, kind 0, processors 2) "
                              "-> 0\n"),
              std::string::npos)
        << transcript;
    EXPECT_EQ(transcript.find("ViewIsProcessed 1"), std::string::npos) << transcript;
    EXPECT_EQ(claimsIn(work / "res").size(), 1u);

    twtest::writeFileBytes(dir / "next.ini", frame + "[board]\nviews=2\n[run]\nviews=2\n");
    std::string next;
    EXPECT_EQ(hosttest::runHostOn(dir / "next.ini", work, next), 0) << next;
    EXPECT_EQ(claimsIn(work / "res"), std::vector<std::string>{});
}

// Under a file-size limit the writers' errors name the file and the run fails;
// the host is not ended by the signal.
TEST(HostRunEnd, AFileBeyondTheFileSizeLimitIsNamedAndFailsTheRun) {
    const struct {
        const char* name;
        std::string scenario;  // "<dir>" stands for the test's folder
        rlim_t limit;
        std::vector<std::string> lines;
    } cases[] = {
        {"the description files of Init", "[run]\ntype=init\nrelease=<dir>/rel\n", 1500,
         {"run failed: Init reported an error: Error writing to file <dir>/rel/voz/FAMALGNM.DAT\n",
          "critical error: Error writing to file <dir>/rel/config/algorithms/machineThresholds.cfg\n"}},
        // Above the description files of Init (FAMALGNM.DAT is about 17,000 bytes), below the results file.
        {"the results file", frame + "[board]\nviews=40\n", 18000,
         {"call EndInspection -> 10", "run failed: EndInspection returned 10 after 40 of 40 views reported: ",
          "There was a problem writing to <work>/res/"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        twtest::TempDir dir;
        const auto withDir = [&](std::string text) {
            for (std::size_t at; (at = text.find("<dir>")) != std::string::npos;) text.replace(at, 5, dir.path().string());
            return text;
        };
        std::filesystem::create_directories(dir / "rel");
        twtest::writeFileBytes(dir / "run.ini", withDir(c.scenario));
        std::string transcript;
        EXPECT_EQ(hosttest::runHostOn(dir / "run.ini", dir / "work", transcript, c.limit), 1) << transcript;
        for (const std::string& l : c.lines)
            EXPECT_NE(transcript.find(withDir(l)), std::string::npos) << withDir(l) << "\n" << transcript;
        EXPECT_NE(transcript.find("call DeInit -> 0"), std::string::npos) << transcript;
    }
}

// A description file Init cannot write fails Init: the host's process is not
// ended by the engine, and nothing is loaded or inspected after it.
TEST(HostRunEnd, ADescriptionFileInitCannotWriteFailsInitAndNothingIsInspected) {
    // CURIAS.DAT last: the marker of a whole dump, whose text every results file carries.
    for (const char* name : {"DRESFMT.DAT", "FAMALGNM.DAT", "CURIAS.DAT"}) {
        SCOPED_TRACE(name);
        twtest::TempDir dir;
        // A folder in the file's place: no rename puts the file there.
        std::filesystem::create_directories(dir / "work" / "rel" / "voz" / name / "in the way");
        twtest::writeFileBytes(dir / "run.ini", frame + "[board]\nviews=2\n");
        std::string transcript;
        EXPECT_EQ(hosttest::runHostOn(dir / "run.ini", dir / "work", transcript), 1) << transcript;
        const std::string failed = "run failed: Init reported an error: ";
        const std::size_t at = transcript.find(failed);
        ASSERT_NE(at, std::string::npos) << transcript;
        const std::string line = transcript.substr(at, transcript.find('\n', at) - at);
        EXPECT_NE(line.find(std::string("<work>/rel/voz/") + name), std::string::npos) << line;
        EXPECT_EQ(transcript.find("call LoadTestViewList"), std::string::npos) << transcript;
        EXPECT_EQ(transcript.find("call StartInspection"), std::string::npos) << transcript;
        EXPECT_NE(transcript.find("call DeInit -> 0"), std::string::npos) << transcript;
    }
}

// With the first results name of every second of the run taken, the engine
// writes under the next one; the done line names that file as it lies on disk.
TEST(HostRunEnd, AResultsFileOfTheNextNameIsShownAsItLiesOnDisk) {
    twtest::TempDir dir;
    const std::filesystem::path work = dir / "work";
    const std::time_t now = std::time(nullptr);
    for (std::time_t t = now - 2; t < now + 60; ++t) {
        std::tm tm{};
        localtime_r(&t, &tm);
        const TDateTime when{static_cast<uint16_t>(tm.tm_year + 1900), static_cast<uint16_t>(tm.tm_mon + 1),
                             static_cast<uint16_t>(tm.tm_mday),        static_cast<uint16_t>(tm.tm_hour),
                             static_cast<uint16_t>(tm.tm_min),         static_cast<uint16_t>(tm.tm_sec)};
        const std::string first = CIASRsltsCons::resultsFileName(when, "", 0);
        twtest::writeFileBytes(work / "res" / first.substr(first.find_last_of("\\/") + 1), "taken");
    }
    twtest::writeFileBytes(dir / "run.ini", frame + "[board]\nviews=2\n");
    std::string transcript;
    ASSERT_EQ(hosttest::runHostOn(dir / "run.ini", work, transcript), 0) << transcript;
    const std::string done = "processed joints 12, results file \"<work>/res/";
    const std::size_t at = transcript.find(done);
    ASSERT_NE(at, std::string::npos) << transcript;
    const std::string line = transcript.substr(at, transcript.find('\n', at) - at);
    EXPECT_EQ(line.find('\\'), std::string::npos) << line;
    const std::string shown = line.substr(done.size() - std::string("<work>/res/").size());
    EXPECT_TRUE(std::filesystem::is_regular_file(work / shown.substr(std::string("<work>/").size(),
                                                                      shown.size() - std::string("<work>/").size() - 1)))
        << line;
}

// A run that goes to its end with joints of its views that were to be
// inspected and were not (what no load check foresaw) fails, telling how many,
// the first of them and its cause: the message that marked it not measured
// (not the run's first critical error), else the first critical error; fewer
// views, or a kind that selects no subview, expect fewer joints.
TEST(HostRunEnd, JointsLeftUninspectedFailTheRun) {
    const struct {
        const char* name;
        std::string scenario;
        float fovMils;  // the board's FOV size, beyond what a scenario may give
        std::string failure;  // "" for a run that passes
        bool family = true;   // the board's family loaded
        const char* notMeasured = "";  // the first joint the family marks not measured
    } cases[] = {
        {"a board in memory whose FOV has no size", frame + "[board]\nviews=3\n[run]\nviews=3\nprocessors=1\n", 0.0f,
         "run failed: 18 of the 18 joints to inspect were not inspected; the first is joint 0 of view 0: Field of "
         "view size of view 0 is 0; its subviews are not inspected.\n"},
        // The engine tells the machine only; the line names that.
        {"a board whose family the engine does not have", frame + "[board]\nviews=3\n[run]\nviews=3\n", 1000.0f,
         "run failed: 18 of the 18 joints to inspect were not inspected; the first is joint 0 of view 0: Attempt to "
         "run a joint family not in this engine : Image\n",
         false},
        {"joints marked not measured after another joint's error, a board in memory",
         frame + "[board]\nviews=3\n[run]\nviews=3\nprocessors=1\n", 1000.0f,
         "run failed: 5 of the 18 joints to inspect were not inspected; the first is joint 13 of view 2: Image_Probe: "
         "Probe could not measure joint 13.\n",
         true, "13"},
        {"joints marked not measured, a board of runtime files with names",
         frame + "[board]\nviews=3\nfiles=1\n[run]\nviews=3\nprocessors=1\n", 1000.0f,
         "run failed: 5 of the 18 joints to inspect were not inspected; the first is C5 2 (joint 13 of view 2): "
         "Image_Probe: Probe could not measure joint 13.\n",
         true, "13"},
        {"two of three views", frame + "[board]\nviews=3\n[run]\nviews=2\n", 1000.0f, ""},
        {"a kind that selects no subview", frame + "[board]\nviews=3\n[run]\nviews=3\nkind=6\n", 1000.0f, ""},
        {"a board of runtime files, every joint inspected", frame + "[board]\nviews=3\nfiles=1\n", 1000.0f, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        twtest::TempDir dir;
        twtest::ScopedEnv notMeasured("TESTFAMILY_NOT_MEASURED", c.notMeasured);
        twtest::writeFileBytes(dir / "run.ini", c.scenario);
        vexarhost::Scenario s = vexarhost::Scenario::load(dir / "run.ini");
        s.fovMils = c.fovMils;
        std::vector<std::pair<std::string, std::filesystem::path>> plugins;
        if (c.family) plugins.emplace_back("Image.so", hosttest::binaryDir() / "testfamily" / "Image.so");
        const vexarhost::Transcript t = vexarhost::runScenario(s, dir / "work", plugins);
        const std::string text = t.text();
        EXPECT_EQ(t.failed(), !c.failure.empty()) << text;
        // A sound run, of a board in memory too, logs no critical error.
        if (c.failure.empty()) {
            EXPECT_EQ(text.find("critical error"), std::string::npos) << text;
        }
        if (!c.failure.empty()) {
            EXPECT_NE(text.find(c.failure), std::string::npos) << c.failure << "\n" << text;
        }
        EXPECT_NE(text.find("call EndInspection -> 0"), std::string::npos) << text;
    }
}

}  // namespace
