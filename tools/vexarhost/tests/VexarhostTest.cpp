/*
 * Runs the host on small ini scenarios and checks the number it returns and the transcript it
 * fills. Four scenarios lie in the source tree and are compared with golden files; the others are
 * written into a temporary folder by the test that uses them. Two tests call Scenario directly,
 * where a refusal arrives as a compat::Error whose description is searched. Through runHostOn the
 * tests expect 0 for a completed run, 1 for a board that fails to load and 2 for a refused
 * scenario.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostRun.h"
#include "Scenario.h"
#include "TestSupport.h"
#include "compat/Error.h"

namespace {

using hosttest::runHostOn;

// The same on a scenario of the source tree.
int runHost(const std::string& scenario, const twtest::TempDir& work, std::string& transcript) {
    // Only the scenario is read from the source tree; the work folder is the caller's temporary
    // one. The host's result is passed on unchanged.
    return runHostOn(twtest::sourceDir() / "tools/vexarhost/tests/scenarios" / scenario, work.path(), transcript);
}

TEST(Vexarhost, SurfaceMapScenario) {
    twtest::TempDir work;
    std::string transcript;
    EXPECT_EQ(runHost("surfacemap.ini", work, transcript), 0);
    // Both checks are EXPECT, so the transcript is still compared when the result is wrong. A
    // wanted change of the transcript's wording needs the golden file changed with it.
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

// The scenario is written here because an init run takes only a full path as release, and the
// temporary folder's path is known only at run time.
TEST(Vexarhost, InitScenarioWritesTheDescriptionFilesIntoTheReleaseRoot) {
    twtest::TempDir work;
    twtest::TempDir rel;
    const std::filesystem::path ini = work.path() / "init.ini";
    twtest::writeFileBytes(ini, "[run]\ntype=init\nrelease=" + rel.path().string() + "\n");
    std::string transcript;
    EXPECT_EQ(runHostOn(ini, work.path() / "host", transcript), 0) << transcript;
    const std::string names = twtest::readFileBytes(rel.path() / "voz" / "FAMALGNM.DAT");
    EXPECT_NE(names.find(".FAMILY: Image"), std::string::npos) << names;
    // An init run must end without starting an inspection, so the call may not appear in the
    // transcript.
    EXPECT_EQ(transcript.find("StartInspection"), std::string::npos) << transcript;
}

TEST(Vexarhost, ScenarioErrorsNameFileLineAndKey) {
    twtest::TempDir dir;
    const struct {
        // Some values test the arithmetic as well as the range. 4294967296 is 2^32 and would
        // become 0, an allowed view, if cut to 32 bits. 256 buffers of 8192 x 8192 pass their
        // single limits, but their product 2^34 exceeds 268435456 and would also wrap to 0 in 32
        // bits.
        std::string text;
        // Searched for as a part of the description, so an entry may stop early or leave out the
        // start of the message.
        const char* message;
    } cases[] = {
        {"[run]\ntype=movie\n", "bad.ini line 2, key type: expected inspection, surfacemap or init"},
        {"[run]\ntype=init\nrelease=rel\n", "bad.ini line 3, key release: expected the full path of a folder"},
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
        {"[compiled]\nnumber=0\n", "bad.ini line 2, key number: [compiled] takes 1 to 32767, not 0"},
        {"[compiled]\nrelease=../..\n", "bad.ini line 2, key release: \"../..\" lies outside the scenario's folder"},
        // Counts beyond their bounds.
        {"[images]\nbuffers=2000000000\n", "bad.ini line 2, key buffers: [images] takes 1 to 256, not 2000000000"},
        {"[images]\nbuffers=0\n", "bad.ini line 2, key buffers: [images] takes 1 to 256, not 0"},
        {"[board]\nviews=2147483647\n", "bad.ini line 2, key views: [board] takes 1 to 4000, not 2147483647"},
        {"[board]\njoints=100000000\n", "bad.ini line 2, key joints: [board] takes 1 to 1000, not 100000000"},
        {"[board]\nslices=1000000\n", "bad.ini line 2, key slices: [board] takes 1 to 16, not 1000000"},
        {"[board]\nangle=-1\n", "bad.ini line 2, key angle: [board] takes 0 to 359, not -1"},
        {"[run]\nviews=99999999999999999999\n", "bad.ini line 2, key views: [run] takes 0 to 100000"},
        {"[run]\nprocessors=3\n", "bad.ini line 2, key processors: [run] takes 0 to 2, not 3"},
        {"[run]\nwithhold=3:99\n", "bad.ini line 2, key withhold: [run] takes -1 to 15, not slice 99"},
        {"[run]\nwithhold=4294967296:0\n", "bad.ini line 2, key withhold: [run] takes 0 to 99999"},
        {"[images]\nsurfaceSlices=1 2 16\n", "bad.ini line 2, key surfaceSlices: [images] takes 0 to 15, not 16"},
        {"[IMGMGR]\nsysFrameWidth=100000\n", "bad.ini line 2, key sysFrameWidth: [IMGMGR] takes 1 to 8192, not 100000"},
        {"[images]\nbuffers=256\n[IMGMGR]\nsysFrameWidth=8192\nsysFrameHeight=8192\n",
         "bad.ini section [images], key buffers: 256 buffers of 8192 x 8192 pixels exceed 268435456 pixels"},
        {"[board]\nviews=1000\nslices=16\n[IMGMGR]\nsysFrameWidth=1024\nsysFrameHeight=1024\n",
         "bad.ini section [board], key views: 1000 views of 16 slices of 1024 x 1024 pixels exceed"},
        {"[compiled]\nframe=1\n", "bad.ini line 2, key frame: unknown key"},
        // A board whose joints do not fit the frame.
        {"[IMGMGR]\nsysFrameWidth=128\n[board]\njoints=100\n",
         "bad.ini line 4, key joints: 100 joints per subview do not fit a frame of 128 x 48 pixels, which takes 29"},
        {"[board]\njoints=14\n", "bad.ini line 2, key joints: 14 joints per subview do not fit a frame of 64 x 48"},
        {"[IMGMGR]\nsysFrameHeight=20\n[board]\njoints=1\n", "frame of 64 x 20 pixels, which takes 0"},
        {"[board]\n[compiled]\nrelease=.\nrtf=.\npanel=P\nkey=K\n", "a scenario has either [board] or [compiled]"},
    };
    for (const auto& c : cases) {
        twtest::writeFileBytes(dir / "bad.ini", c.text);
        try {
            vexarhost::Scenario::load(dir / "bad.ini");
            // Reached only when load accepts the text. The failure is not fatal, so the remaining
            // cases still run; an exception of another type would leave the loop and end the test.
            ADD_FAILURE() << c.text;
        } catch (const compat::Error& e) {
            EXPECT_NE(e.description.find(c.message), std::string::npos) << e.description;
        }
    }
}

// The folder limit is checked by imageFolderIn, which is given the work folder, and it covers
// svgFolder as well as the image folder. For example, pictures/../../elsewhere goes into pictures,
// back to work, then out to its sibling elsewhere and is refused, while pictures/../images ends
// inside work and is taken.
TEST(Vexarhost, PathsOfAScenarioStayInItsWorkFolder) {
    twtest::TempDir dir;
    const std::filesystem::path work = dir / "work";
    std::filesystem::create_directories(work);
    std::filesystem::create_directories(dir / "elsewhere");
    const std::string elsewhere = (dir / "elsewhere").string();
    const struct {
        std::string text;
        std::string message;  // empty: the folder is taken
    } cases[] = {
        {"[images]\nfolder=../../../../etc\n", "bad.ini line 2, key folder: \"../../../../etc\" lies outside the work folder"},
        {"[images]\nfolder=pictures/../../elsewhere\n", "bad.ini line 2, key folder: \"pictures/../../elsewhere\" lies outside"},
        {"[images]\nfolder=" + elsewhere + "\n", "bad.ini line 2, key folder: \"" + elsewhere + "\" lies outside"},
        {"[DRAWCAD]\nsvgFolder=" + elsewhere + "\n", "bad.ini line 2, key svgFolder: \"" + elsewhere + "\" lies outside"},
        {"[images]\nfolder=pictures/../images\n", ""},
        {"[DRAWCAD]\nsvgFolder=" + (work / "pages").string() + "\n", ""},
        // A compiled board's images are only read.
        {"[images]\nfolder=" + elsewhere + "\n[compiled]\nrelease=.\nrtf=.\npanel=P\nkey=K\n", ""},
        {"[images]\nfolder=" + elsewhere + "/missing\n[compiled]\nrelease=.\nrtf=.\npanel=P\nkey=K\n",
         "bad.ini line 2, key folder: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        twtest::writeFileBytes(dir / "bad.ini", c.text);
        // Outside the try block on purpose of the check: every text here must load, and a refusal
        // may come only from imageFolderIn.
        const vexarhost::Scenario s = vexarhost::Scenario::load(dir / "bad.ini");
        try {
            const std::filesystem::path images = s.imageFolderIn(work);
            EXPECT_EQ(c.message, "") << images;
        } catch (const compat::Error& e) {
            // Needed beside the search below: an empty message is found in any description, so
            // without this line a refusal of a permitted folder would pass.
            EXPECT_NE(c.message, "");
            EXPECT_NE(e.description.find(c.message), std::string::npos) << e.description;
        }
    }
    // The host itself refuses such a scenario before it writes an image.
    twtest::writeFileBytes(dir / "escape.ini", "[images]\nfolder=../elsewhere/x\n[board]\nviews=1\n");
    std::string transcript;
    EXPECT_EQ(runHostOn(dir / "escape.ini", work, transcript), 2);
    // The parent folder elsewhere was created above, so a missing x shows that the host made
    // nothing there, not that the parent was lacking.
    EXPECT_FALSE(std::filesystem::exists(dir / "elsewhere/x"));
}

// The most joints the frame takes: the engine loads the board and every view of it is inspected.
TEST(Vexarhost, ABoardOfAsManyJointsAsTheFrameTakesLoadsAndIsInspectedWhole) {
    // 13 is the limit for a frame of 64 x 48: the error cases above show 14 refused for the same
    // size. The checks then follow the 3 views from the board data through the view list to the
    // final count.
    twtest::TempDir dir;
    twtest::writeFileBytes(dir / "full.ini",
                           "[IMGMGR]\nsysFrameWidth=64\nsysFrameHeight=48\n[board]\nviews=3\njoints=13\nfiles=1\n");
    std::string transcript;
    EXPECT_EQ(runHostOn(dir / "full.ini", dir / "work", transcript), 0) << transcript;
    EXPECT_NE(transcript.find("board data: loaded, 3 views"), std::string::npos) << transcript;
    EXPECT_NE(transcript.find("call LoadTestViewList(1, 3) -> 0"), std::string::npos) << transcript;
    EXPECT_NE(transcript.find("done: views processed 3"), std::string::npos) << transcript;
}

// Both folders exist but are empty, and all required keys are given, so the scenario itself is
// accepted. The failure comes from loading the board, hence the result 1 and not 2.
TEST(Vexarhost, AFailedLoadShowsTheEnginesMessages) {
    twtest::TempDir dir;
    std::filesystem::create_directories(dir / "release");
    std::filesystem::create_directories(dir / "rtf");
    twtest::writeFileBytes(dir / "load.ini", "[compiled]\nrelease=release\nrtf=rtf\npanel=NOPANEL\nkey=NOBOARD\nnumber=1\n");
    std::string transcript;
    EXPECT_EQ(runHostOn(dir / "load.ini", dir / "work", transcript), 1);
    EXPECT_NE(transcript.find("inspection left out"), std::string::npos) << transcript;
    const std::size_t line = transcript.find("load error: Unable to open board file : ");
    // Must be an ASSERT, because line is the start position of the searches below and npos would
    // make them meaningless.
    ASSERT_NE(line, std::string::npos) << transcript;
    // The message has to end in the file name. BOARD.RTF has 9 characters, so with the line break
    // at position 60 the name must start at 51.
    EXPECT_EQ(transcript.find("BOARD.RTF\n", line), transcript.find('\n', line) - 9) << transcript;
}

}  // namespace
