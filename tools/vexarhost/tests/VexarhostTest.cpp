#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Scenario.h"
#include "TestSupport.h"
#include "compat/Error.h"

extern char** environ;

namespace {

std::filesystem::path binaryDir() {
    const char* bin = std::getenv("TW_BINARY_DIR");
    return bin ? bin : ".";
}

// Runs the vexarhost program on a scenario of the source tree; returns its exit code.
int runHost(const std::string& scenario, const twtest::TempDir& work, std::string& transcript) {
    const std::string program = (binaryDir() / "bin" / "vexarhost").string();
    const std::string ini = (twtest::sourceDir() / "tools/vexarhost/tests/scenarios" / scenario).string();
    const std::string out = (work / "transcript.txt").string();
    const std::string plugin = "Image.so=" + (binaryDir() / "testfamily" / "Image.so").string();
    std::vector<std::string> args = {program, ini, work.str(), out, "--plugin", plugin};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    transcript = std::filesystem::exists(out) ? twtest::readFileBytes(out) : "";
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Vexarhost, SurfaceMapScenario) {
    twtest::TempDir work;
    std::string transcript;
    EXPECT_EQ(runHost("surfacemap.ini", work, transcript), 0);
    EXPECT_TRUE(twtest::matchesGolden("tools/vexarhost/tests/scenarios/surfacemap.golden", transcript));
}

TEST(Vexarhost, AbortScenario) {
    twtest::TempDir work;
    std::string transcript;
    EXPECT_EQ(runHost("abort.ini", work, transcript), 0);
    EXPECT_TRUE(twtest::matchesGolden("tools/vexarhost/tests/scenarios/abort.golden", transcript));
}

TEST(Vexarhost, InspectionScenario) {
    twtest::TempDir work;
    std::string transcript;
    EXPECT_EQ(runHost("inspection.ini", work, transcript), 0);
    EXPECT_TRUE(twtest::matchesGolden("tools/vexarhost/tests/scenarios/inspection.golden", transcript));
}

TEST(Vexarhost, RuntimeFolderScenario) {
    twtest::TempDir work;
    std::string transcript;
    EXPECT_EQ(runHost("runtimefolder.ini", work, transcript), 0);
    EXPECT_TRUE(twtest::matchesGolden("tools/vexarhost/tests/scenarios/runtimefolder.golden", transcript));
}

TEST(Vexarhost, ScenarioErrorsNameFileLineAndKey) {
    twtest::TempDir dir;
    const struct {
        std::string text;
        const char* message;
    } cases[] = {
        {"[run]\ntype=movie\n", "bad.ini line 2, key type: expected inspection or surfacemap"},
        {"[run]\nviews=twelve\n", "bad.ini line 2, key views: \"twelve\" is not a whole number"},
        {"[board]\n\ncolour=red\n", "bad.ini line 3, key colour: unknown key"},
        {"[run]\nwithhold=3-1\n", "bad.ini line 2, key withhold: expected view:slice pairs"},
        {"[srfcmap]\nslice1=1 2\n", "bad.ini line 2, key slice1: expected three whole numbers"},
        {"[IMGMGR]\nsysFrameWidth=wide\n", "bad.ini line 2, key sysFrameWidth"},
        {"[run\n", "bad.ini line 1: malformed section"},
        {"[board]\nthresholds=Probe:MIN_GRAY\n", "bad.ini line 2, key thresholds: expected algorithm:name:value"},
        {"[board]\nreloads=twice\n", "bad.ini line 2, key reloads: expected same, number or thresholds"},
        {"[compiled]\nrelease=.\nrtf=no such folder\n", "bad.ini line 3, key rtf: \""},
        {"[compiled]\nrelease=\n", "bad.ini line 2, key release: expected a folder"},
        {"[compiled]\nrelease=.\nrtf=.\nkey=K\n", "bad.ini section [compiled], key panel: missing"},
        {"[compiled]\nrelease=.\nrtf=.\npanel=P\n", "bad.ini section [compiled], key key: missing"},
        {"[compiled]\npanel=P\nkey=K\nrtf=.\n", "bad.ini section [compiled], key release: missing"},
        {"[compiled]\nkey=" + std::string(128, 'K') + "\n", "bad.ini line 2, key key: expected a name of 1 to 127"},
        {"[compiled]\nnumber=0\n", "bad.ini line 2, key number: expected a board number of 1 or more"},
        {"[compiled]\nframe=1\n", "bad.ini line 2, key frame: unknown key"},
        {"[board]\n[compiled]\nrelease=.\nrtf=.\npanel=P\nkey=K\n", "a scenario has either [board] or [compiled]"},
    };
    for (const auto& c : cases) {
        twtest::writeFileBytes(dir / "bad.ini", c.text);
        try {
            vexarhost::Scenario::load(dir / "bad.ini");
            ADD_FAILURE() << c.text;
        } catch (const compat::Error& e) {
            EXPECT_NE(e.description.find(c.message), std::string::npos) << e.description;
        }
    }
}

}  // namespace
