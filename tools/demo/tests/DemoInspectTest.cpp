// Compiled panel programs drawn by xraysynth, inspected by the engine through
// vexarhost and summarized by ressummary, as demo::inspectInstance runs them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iomanip>
#include <map>
#include <set>
#include <sstream>
#include <tuple>

#include "BoardCompiler.h"
#include "DemoInspect.h"
#include "DemoProgram.h"
#include "FixtureProgram.h"
#include "NdfFixture.h"
#include "NdfProgram.h"
#include "ResSummary.h"
#include "TestSupport.h"
#include "app/mdlTestStatusVocabulary.h"
#include "app/mdlMainEnvironment.h"
#include "compat/Error.h"
#include "compat/Process.h"
#include "compat/TextFile.h"
#include "hashnamer/hashnamer.h"
#include "model/clsAlgSliceFamily.h"
#include "model/clsAlgSliceSubtype.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsPackage.h"
#include "model/clsPanel.h"
#include "model/clsPin.h"
#include "model/clsProject.h"
#include "model/clsSubtypePin.h"
#include "model/colAlgSliceAlgNames.h"
#include "model/colAlgSliceFamilies.h"
#include "model/colAlgSliceSlices.h"
#include "model/colAlgSliceSubtypes.h"
#include "model/colAttributes.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colPackages.h"
#include "model/colPanels.h"
#include "model/colPins.h"
#include "model/colSubtypePins.h"
#include "ndf/mdlNDFWriteDriver.h"
#include "runtimefiles/AlgoListEntry.h"
#include "runtimefiles/BoardRecord.h"
#include "runtimefiles/SliceAlgRecord.h"
#include "runtimefiles/SubviewRecord.h"

namespace fs = std::filesystem;

namespace {

demo::DemoTools tools() {
    return {XRAYSYNTH_PROGRAM, VEXARHOST_PROGRAM, RESSUMMARY_PROGRAM};
}

// A release root as the demo sets one up: bin/ORB2.so, master, config, CALIB, voz.
fs::path releaseRoot(const twtest::TempDir& dir) {
    const fs::path rel = dir / "rel";
    for (const char* sub : {"bin", "master", "config", "CALIB", "voz"}) fs::create_directories(rel / sub);
    fs::copy_file(ORB2_LIBRARY, rel / "bin" / "ORB2.so");
    return rel;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

bool hasLine(const std::string& text, const std::string& line) {
    const auto all = lines(text);
    return std::find(all.begin(), all.end(), line) != all.end();
}

std::string after(const std::string& text, const std::string& prefix) {
    for (const std::string& l : lines(text))
        if (l.rfind(prefix, 0) == 0) return l.substr(prefix.size());
    return {};
}

// The instance keys of a program, in panel.ndf order.
std::vector<std::string> instanceKeys(const fs::path& ndf, const std::string& program) {
    std::vector<std::string> keys;
    for (const auto& in : boardcomp::readNdfProgram(ndf.string(), program).instances) keys.push_back(in.key);
    return keys;
}

// The compiler's exit code on the panel program `name` of `ndf`, compiled below
// `dir` (rtf), and what it wrote on its error stream.
struct Compiled {
    int32_t code;
    std::string errors;
};
Compiled compileInto(const std::string& name, const fs::path& ndf, const twtest::TempDir& dir, const fs::path& rel) {
    std::ostringstream out, err;
    const int32_t code =
        boardcomp::runBoardComp({name, "-n", ndf.string(), "-r", (dir / "rtf").string()}, rel.string(), out, err);
    return {code, err.str()};
}

// The sample-shaped program compiled below `dir` (ndf, rtf); its instance keys.
std::vector<std::string> compileDemoProgram(const twtest::TempDir& dir, const fs::path& rel,
                                            const NdfProgramBuilder& program) {
    program.write(dir / "ndf");
    const Compiled c = compileInto(program.name, dir / "ndf", dir, rel);
    EXPECT_EQ(c.code, 0) << c.errors;
    return c.code == 0 ? instanceKeys(dir / "ndf", program.name) : std::vector<std::string>();
}

// An instance of the program compiled below `dir` (ndf, rtf) drawn with its
// plants (none when empty) and inspected in `work`.
demo::InspectionOutcome inspectCompiledInstance(const twtest::TempDir& dir, const fs::path& rel,
                                                const std::string& program, const std::string& key,
                                                const fs::path& plants, const fs::path& work) {
    demo::InstanceInspection run;
    run.relRoot = rel;
    run.rtfRoot = dir / "rtf";
    run.program = program;
    run.key = key;
    run.plants = plants;
    run.work = work;
    run.ndfRoot = dir / "ndf";
    return demo::inspectInstance(tools(), run);
}

// The sample's two instances compiled and inspected: every planted defect found
// on the first, nothing called on either beside them.
void inspectSampleInstances(const twtest::TempDir& dir, const fs::path& rel, const NdfProgramBuilder& program) {
    const fs::path sample = twtest::sourceDir() / "examples" / "demo";
    const std::vector<std::string> keys = compileDemoProgram(dir, rel, program);
    ASSERT_EQ(keys.size(), 2u);

    for (int n = 0; n < 2; ++n) {
        SCOPED_TRACE(keys[n]);
        const fs::path work = dir / ("work" + std::to_string(n + 1));
        const demo::InspectionOutcome o =
            inspectCompiledInstance(dir, rel, program.name, keys[n], n == 0 ? sample / "plants.txt" : fs::path(), work);
        EXPECT_FALSE(o.criticalError) << compat::readFileBytes(work / "transcript.txt");
        EXPECT_EQ(o.leftOut, (std::vector<std::string>{"C1", "C2", "U3"})) << o.summary;
        EXPECT_TRUE(hasLine(o.summary, "components left out: 3: C1 C2 U3")) << o.summary;
        EXPECT_EQ(o.planted, n == 0 ? 4 : 0) << o.summary;
        EXPECT_EQ(o.found, o.planted) << o.summary;
        EXPECT_EQ(o.falseCalls, 0) << o.summary;
        EXPECT_TRUE(hasLine(o.summary, n == 0 ? "planted 4, found 4, false calls 0" : "planted 0, found 0, false calls 0"))
            << o.summary;
        // U1 and U2: 64 + 36 joints, C1, C2 and U3 left out by the compiler.
        EXPECT_TRUE(hasLine(o.summary, "joints inspected: 100")) << o.summary;
        // Each instance is loaded as its own BOARD.RTF record.
        const std::string transcript = compat::readFileBytes(work / "transcript.txt");
        EXPECT_TRUE(hasLine(transcript, "call LoadBoardCAD(DemoBoard, " + keys[n] + ", #" + std::to_string(n + 1) + ") -> 0"))
            << transcript;
        EXPECT_TRUE(hasLine(o.summary, "board " + keys[n] + " (number " + std::to_string(n + 1) + ")")) << o.summary;
    }
}

TEST(DemoInspect, SampleBoardFindsEveryPlantedDefectAndNoneOnTheCleanInstance) {
    twtest::TempDir dir;
    const fs::path rel = releaseRoot(dir);
    inspectSampleInstances(dir, rel, demoBoardProgram(twtest::sourceDir() / "examples" / "demo"));

    // A frame gone from the image folder: the engine's critical error is in the transcript.
    const fs::path work = dir / "work2";
    fs::remove(work / "images" / "v1_s2.pgm");
    compat::ProcessOptions quiet;
    quiet.captureOutput = true;
    compat::runProcess(VEXARHOST_PROGRAM, {(work / "inspect.ini").string(), (work / "host").string(),
                                           (work / "again.txt").string()},
                       quiet);
    const std::string again = compat::readFileBytes(work / "again.txt");
    EXPECT_NE(again.find("\ncritical error: Error=0x"), std::string::npos) << again;
    EXPECT_NE(again.find("while waiting for image View=1, Slice=2."), std::string::npos) << again;
}

// A frame of 512 x 184 pixels, 287.5 mils high: U1's rows (280 mils apart) would
// lie 2 pixels from its edges in one view; its views keep every pad off them.
// U2 lies at 270 degrees on the turned instance.
TEST(DemoInspect, AFrameLessHighThanWideKeepsThePadsOffItsEdges) {
    twtest::TempDir dir;
    const fs::path rel = releaseRoot(dir);
    twtest::writeFileBytes(rel / "config" / "boardcomp.cfg", "FrameWidth=512\r\nFrameHeight=184\r\n");
    inspectSampleInstances(dir, rel, demoBoardProgram(twtest::sourceDir() / "examples" / "demo"));
}

// U2 at its own 90 degrees, and at 270 on the turned instance, in a frame of
// unequal sides: its clean balls are located where they are drawn.
TEST(DemoInspect, AQuarterTurnedBgaInAFrameOfUnequalSidesIsClean) {
    twtest::TempDir dir;
    const fs::path rel = releaseRoot(dir);
    twtest::writeFileBytes(rel / "config" / "boardcomp.cfg", "FrameWidth=512\r\nFrameHeight=400\r\n");
    inspectSampleInstances(dir, rel, demoBoardProgram(twtest::sourceDir() / "examples" / "demo"));
    for (const char* work : {"work1", "work2"}) {
        const std::string transcript = compat::readFileBytes(dir / work / "transcript.txt");
        EXPECT_EQ(transcript.find("CAD Position used"), std::string::npos) << work << "\n" << transcript;
    }
}

// A joint's stored ball diameters, one a slice in record order, by its component and pin ("U4 A1").
std::vector<double> storedDiameters(const fs::path& work, const std::string& joint) {
    const std::string transcript = compat::readFileBytes(work / "transcript.txt");
    const resdump::ResFileContents results = ressummary::readResults(after(transcript, "results file: "));
    const ressummary::BoardNames names = ressummary::readBoardNames(
        fs::path(after(transcript, "board folder: ")) / "RPTCAD.RTF", results.header.boardNumber);
    std::vector<double> out;
    for (const resdump::Joint& j : results.joints) {
        if (names.jointName(j.sortedJointNumber).rfind(joint + " (", 0) != 0) continue;
        for (const resdump::Record& r : j.records)
            for (const resdump::Value& v : r.values)
                if (v.name == "Diameter mils") out.push_back(v.number);
    }
    return out;
}

// The frame the compiler plans views for, in the release root's boardcomp.cfg.
void writeFrame(const fs::path& rel, int32_t width, int32_t height) {
    twtest::writeFileBytes(rel / "config" / "boardcomp.cfg",
                           "FrameWidth=" + std::to_string(width) + "\r\nFrameHeight=" + std::to_string(height) + "\r\n");
}

// How many times `text` holds `part`.
size_t occurrences(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

// Both instances of the program compiled below `dir` inspected, the first with
// `plants`: no critical error, no "CAD Position used" and no region cut to its
// frame in either transcript, every one of the `planted` found and nothing
// else called, `joints` inspected on each. A missing ball leaves the Locator
// nothing to find: its profiles may put its spoke box anywhere, off the frame
// too, and it keeps the CAD place as for any ball it cannot take; one such
// line a missing ball is let pass. The work folders, one an instance.
std::vector<fs::path> inspectBothInstances(const twtest::TempDir& dir, const fs::path& rel,
                                           const NdfProgramBuilder& program, const std::string& plants, int planted,
                                           int joints) {
    const std::vector<std::string> keys = compileDemoProgram(dir, rel, program);
    EXPECT_EQ(keys.size(), 2u);
    twtest::writeFileBytes(dir / "plants.txt", plants);
    std::vector<fs::path> works;
    for (size_t n = 0; n < keys.size(); ++n) {
        SCOPED_TRACE(keys[n]);
        const fs::path work = works.emplace_back(dir / ("work" + std::to_string(n + 1)));
        const demo::InspectionOutcome o =
            inspectCompiledInstance(dir, rel, program.name, keys[n], n == 0 ? dir / "plants.txt" : fs::path(), work);
        const std::string transcript = compat::readFileBytes(work / "transcript.txt");
        EXPECT_FALSE(o.criticalError) << transcript;
        const size_t spokes = occurrences(transcript, "Error in TemplateLocator call of Spoke CAD Position used");
        EXPECT_EQ(occurrences(transcript, "CAD Position used"), spokes) << transcript;
        EXPECT_LE(spokes, n == 0 ? occurrences(plants, " missing\n") : 0) << transcript;
        EXPECT_EQ(transcript.find("Region truncated"), std::string::npos) << transcript;
        EXPECT_EQ(o.planted, n == 0 ? planted : 0) << o.summary << plants;
        EXPECT_EQ(o.found, o.planted) << o.summary << plants;
        EXPECT_EQ(o.falseCalls, 0) << o.summary << plants;
        EXPECT_TRUE(hasLine(o.summary, "joints inspected: " + std::to_string(joints))) << o.summary;
    }
    return works;
}

struct BallPixels {
    int32_t width, height, fov;
    const char* refusal;  // what the compiler's refusal holds; null where it compiles
};

void PrintTo(const BallPixels& c, std::ostream* out) { *out << c.width << " x " << c.height << " FOV " << c.fov; }

class DemoBallPixels : public ::testing::TestWithParam<BallPixels> {};

// The sample with its FOV set, compiled for a frame that makes its 20-mil
// balls a number of pixels across: from 11 pixels on, five voids, a bridge on
// each BGA, a missing ball and a shift are found on the first instance and
// nothing else called on either, as in frames of 512 pixels at FOV 800 (12.8
// pixels); under 11 the compile is refused naming part, subtype, pixels and
// frame.
TEST_P(DemoBallPixels, ABallIsCompiledOnlyAsSmallAsTheAlgorithmsMeasureIt) {
    const BallPixels& c = GetParam();
    twtest::TempDir dir;
    const fs::path rel = releaseRoot(dir);
    writeFrame(rel, c.width, c.height);
    NdfProgramBuilder program = demoBoardProgram(twtest::sourceDir() / "examples" / "demo");
    const std::string fov = std::to_string(c.fov);
    ASSERT_TRUE(program.replaceLine("fov_data.ndf", ".FOV: 16 400 10 1024 ADD", ".FOV: 16 " + fov + " 10 1024 ADD"));
    ASSERT_TRUE(program.replaceLine("fov_data.ndf", ".FOV: 22 650 10 1024 ADD", ".FOV: 22 " + fov + " 10 1024 ADD"));
    ASSERT_TRUE(program.replaceLine("fov_data.ndf", ".FOV: 9999 800 10 1024 ADD", ".FOV: 9999 " + fov + " 10 1024 ADD"));
    if (c.refusal) {
        program.write(dir / "ndf");
        const Compiled compiled = compileInto(program.name, dir / "ndf", dir, rel);
        EXPECT_EQ(compiled.code, 3);
        EXPECT_NE(compiled.errors.find(c.refusal), std::string::npos) << compiled.errors;
        EXPECT_NE(compiled.errors.find("(a view of FOV " + fov + " mils); the ORB2 algorithms measure no ball under "
                                       "11 pixels"),
                  std::string::npos)
            << compiled.errors;
        return;
    }
    const std::string plants = compat::readFileBytes(twtest::sourceDir() / "examples" / "demo" / "plants.txt") +
                               "U1 C6 void\nU1 G7 void\nU1 E3 void\nU2 B2 void\nU2 E4 void\nU2 D4 bridge D5\n";
    inspectBothInstances(dir, rel, program, plants, 10, 100);
}

INSTANTIATE_TEST_SUITE_P(
    DemoInspect, DemoBallPixels,
    ::testing::Values(
        BallPixels{128, 128, 800, "U1: its balls of 20 mils (subtype 1) are 3.2 pixels across in frames of 128 x 128"},
        BallPixels{256, 256, 800, "U1: its balls of 20 mils (subtype 1) are 6.4 pixels across in frames of 256 x 256"},
        BallPixels{416, 416, 800, "U1: its balls of 20 mils (subtype 1) are 10.4 pixels across in frames of 416 x 416"},
        BallPixels{512, 512, 960, "U1: its balls of 20 mils (subtype 1) are 10.667 pixels across in frames of 512 x 512"},
        BallPixels{512, 512, 1600, "U1: its balls of 20 mils (subtype 1) are 6.4 pixels across in frames of 512 x 512"},
        BallPixels{512, 512, 3200, "U1: its balls of 20 mils (subtype 1) are 3.2 pixels across in frames of 512 x 512"},
        BallPixels{448, 448, 800, nullptr}, BallPixels{512, 512, 920, nullptr}, BallPixels{1024, 1024, 1860, nullptr}),
    [](const ::testing::TestParamInfo<BallPixels>& i) {
        return std::to_string(i.param.width) + "x" + std::to_string(i.param.height) + "fov" + std::to_string(i.param.fov);
    });

struct FrameRoom {
    int32_t width, height;
    const char* refusal;  // what the compiler's refusal holds; null where it compiles
};

void PrintTo(const FrameRoom& c, std::ostream* out) { *out << c.width << " x " << c.height; }

class DemoInFrame : public ::testing::TestWithParam<FrameRoom> {};

// The refusal of the demo compiled for the frame: exit 3, naming the frame and
// holding `refusal`.
void expectRefused(const twtest::TempDir& dir, const fs::path& rel, const NdfProgramBuilder& program,
                   const FrameRoom& c) {
    program.write(dir / "ndf");
    const Compiled compiled = compileInto(program.name, dir / "ndf", dir, rel);
    EXPECT_EQ(compiled.code, 3);
    EXPECT_NE(compiled.errors.find(c.refusal), std::string::npos) << compiled.errors;
    const std::string frame = "frames of " + std::to_string(c.width) + " x " + std::to_string(c.height) + " pixels";
    EXPECT_NE(compiled.errors.find(frame), std::string::npos)
        << compiled.errors;
}

// The sample compiled for frames too low or too small for what the ORB2
// algorithms read around its balls (U2's SPC background samples 17 pixels off
// each centre at 512 pixels wide, its Short's regions 22, each as far again as
// the Locator may find the ball off its place): either every joint of both
// instances is inspected, every region inside its frame, the sample's plants
// and balls shifted across the frame's short side (to 13 mils, either way)
// found and nothing else called, or the compile is refused naming the part,
// the pin, the frame and the room its balls need.
TEST_P(DemoInFrame, EveryBallPlannedIsInspectedOrTheCompileSaysWhyNot) {
    const FrameRoom& c = GetParam();
    twtest::TempDir dir;
    const fs::path rel = releaseRoot(dir);
    writeFrame(rel, c.width, c.height);
    const NdfProgramBuilder program = demoBoardProgram(twtest::sourceDir() / "examples" / "demo");
    if (c.refusal) return expectRefused(dir, rel, program, c);
    const std::string plants = compat::readFileBytes(twtest::sourceDir() / "examples" / "demo" / "plants.txt") +
                               "U2 A3 shift 0 13\nU1 C3 shift 0 -11\nU1 H5 shift 0 9\nU2 F5 shift 0 -5.5\n"
                               "U2 C1 shift 5.5 0\n";
    inspectBothInstances(dir, rel, program, plants, 9, 100);
}

INSTANTIATE_TEST_SUITE_P(
    DemoInspect, DemoInFrame,
    ::testing::Values(
        FrameRoom{512, 32, "U1 pin \"A1\": the ORB2 algorithms read 24 pixels (37.5 mils) around its ball's centre, "
                           "more than a view of FOV 800 in frames of 512 x 32 pixels holds around it"},
        FrameRoom{512, 48, "U2 pin \"A1\": the ORB2 algorithms read 29 pixels (45.312 mils) around its ball's centre, "
                           "more than a view of FOV 800 in frames of 512 x 48 pixels holds around it"},
        FrameRoom{512, 64, nullptr}, FrameRoom{512, 80, nullptr},
        FrameRoom{512, 88, nullptr}, FrameRoom{512, 96, nullptr}, FrameRoom{512, 104, nullptr},
        FrameRoom{512, 112, nullptr}, FrameRoom{512, 144, nullptr}, FrameRoom{512, 176, nullptr},
        FrameRoom{512, 184, nullptr}, FrameRoom{640, 80, nullptr}, FrameRoom{640, 96, nullptr},
        FrameRoom{640, 112, nullptr}, FrameRoom{640, 120, nullptr}, FrameRoom{768, 96, nullptr},
        FrameRoom{1024, 176, nullptr},
        FrameRoom{1024, 64, "U1 pin \"A1\": the ORB2 algorithms read 48 pixels (37.5 mils) around its ball's "
                            "centre, more than a view of FOV 800 in frames of 1024 x 64 pixels holds around it"},
        FrameRoom{1024, 128, nullptr}, FrameRoom{1024, 192, nullptr},
        FrameRoom{16, 16, "U1: its balls of 20 mils (subtype 1) are 0.4 pixels across in frames of 16 x 16 pixels"},
        FrameRoom{32, 32, "U1: its balls of 20 mils (subtype 1) are 0.8 pixels across in frames of 32 x 32 pixels"},
        FrameRoom{80, 80, "U1: its balls of 20 mils (subtype 1) are 2 pixels across in frames of 80 x 80 pixels (a "
                          "view of FOV 800 mils); the ORB2 algorithms measure no ball under 11 pixels"},
        FrameRoom{96, 96, "U1: its balls of 20 mils (subtype 1) are 2.4 pixels across in frames of 96 x 96 pixels"},
        FrameRoom{96, 512, "U1: its balls of 20 mils (subtype 1) are 2.4 pixels across in frames of 96 x 512 pixels"}),
    [](const ::testing::TestParamInfo<FrameRoom>& i) {
        return std::to_string(i.param.width) + "x" + std::to_string(i.param.height);
    });

struct QuarterTurn {
    int32_t width, height, angle;
    int32_t dx, dy;  // U5 from U4, mils
    const char* plants;
    const char* ball;  // a clean ball of U4 past the edge
};

void PrintTo(const QuarterTurn& c, std::ostream* out) {
    *out << c.width << " x " << c.height << " at " << c.angle;
}

class QuarterTurnedBga : public ::testing::TestWithParam<QuarterTurn> {};

// U4, a 5 x 5 BGA on side B, turned a quarter turn, and U5, the same package
// at 0 degrees, placed so that a view centred on both lays U4 across the
// column past which the engine's turn gives a frame wider than high own
// coordinates below 0 at 270 degrees (the row, higher than wide at 90). A
// void, a bridge along U4's own x and a shift of 1.5 times the distance from
// CAD across it are found on U4's balls past that edge; nothing is called on
// the clean instance (U4 at the angle plus 180); a ball there is measured as
// U5's at 0 degrees.
TEST_P(QuarterTurnedBga, IsMeasuredWhereverItLiesInAFrameOfUnequalSides) {
    const QuarterTurn& c = GetParam();
    twtest::TempDir dir;
    const fs::path rel = releaseRoot(dir);
    writeFrame(rel, c.width, c.height);
    NdfProgramBuilder program = demoBoardProgram(twtest::sourceDir() / "examples" / "demo");
    addBallGrid(program, {"BGA25P50", 5, 5, 50}, "DEMO_B", {"U4", "U5"});
    program.addLine("DEMO_B/board.ndf", "@U4 1000 600 " + std::to_string(c.angle) + " BGA25P50");
    program.addLine("DEMO_B/board.ndf",
                    "@U5 " + std::to_string(1000 + c.dx) + " " + std::to_string(600 + c.dy) + " 0 BGA25P50");
    for (const char* u : {"U4", "U5"}) program.addLine("DEMO_B/componen.ndf", std::string("@") + u + " TRUE BGA25P50 SM 2");
    const std::vector<fs::path> works = inspectBothInstances(dir, rel, program, c.plants, 3, 150);
    ASSERT_EQ(works.size(), 2u);
    const std::vector<double> turned = storedDiameters(works[0], std::string("U4 ") + c.ball);
    const std::vector<double> unturned = storedDiameters(works[0], std::string("U5 ") + c.ball);
    ASSERT_EQ(unturned.size(), 3u);
    ASSERT_EQ(turned.size(), unturned.size());
    for (std::size_t s = 0; s < unturned.size(); ++s) {
        EXPECT_GT(unturned[s], 0.0) << "slice " << s;
        EXPECT_NEAR(turned[s], unturned[s], 0.1 * unturned[s]) << "slice " << s;
    }
}

// At 270 degrees rows A and B of U4 lie past the edge, at 90 columns 1 and 2.
INSTANTIATE_TEST_SUITE_P(
    DemoInspect, QuarterTurnedBga,
    ::testing::Values(QuarterTurn{512, 184, 270, 300, 0, "U4 A4 bridge A5\nU4 B5 shift 7.5 0\nU4 B2 void\n", "A1"},
                      QuarterTurn{512, 224, 270, 0, 700, "U4 A4 bridge A5\nU4 B5 shift 7.5 0\nU4 B2 void\n", "A1"},
                      QuarterTurn{512, 400, 270, -410, 0, "U4 A4 bridge A5\nU4 B5 shift 7.5 0\nU4 B2 void\n", "A1"},
                      QuarterTurn{640, 480, 270, -400, 0, "U4 A4 bridge A5\nU4 B5 shift 7.5 0\nU4 B2 void\n", "A1"},
                      QuarterTurn{480, 640, 90, 0, 530, "U4 A1 bridge A2\nU4 B1 shift -7.5 0\nU4 D2 void\n", "E1"}),
    [](const ::testing::TestParamInfo<QuarterTurn>& i) {
        return std::to_string(i.param.width) + "x" + std::to_string(i.param.height) + "at" + std::to_string(i.param.angle);
    });

// The demo with U2 at 45 degrees (135 on the turned instance) in a frame of
// 512 x 184 pixels, where U2 is tiled: the sample's plants on U1 and a void, a
// bridge, a missing ball and a shift on U2's corner balls are found, nothing
// else called on either instance.
TEST(DemoInspect, ABgaAt45DegreesInAFrameLessHighThanWideIsMeasuredToItsCorners) {
    twtest::TempDir dir;
    const fs::path rel = releaseRoot(dir);
    writeFrame(rel, 512, 184);
    NdfProgramBuilder program = demoBoardProgram(twtest::sourceDir() / "examples" / "demo");
    ASSERT_TRUE(program.replaceLine("DEMO_A/board.ndf", "@U2 1350 750 90 BGA36P50", "@U2 1350 750 45 BGA36P50"));
    const std::string plants = compat::readFileBytes(twtest::sourceDir() / "examples" / "demo" / "plants.txt") +
                               "U2 A1 void\nU2 A6 bridge A5\nU2 F1 missing\nU2 F6 shift -6 -6\n";
    inspectBothInstances(dir, rel, program, plants, 8, 100);
}

struct OffGrid {
    int32_t width, height, angle;
};

void PrintTo(const OffGrid& c, std::ostream* out) {
    *out << c.width << " x " << c.height << " at " << c.angle;
}

std::string mils(double v) {
    std::ostringstream out;
    out << std::fixed << std::setprecision(3) << v;
    return out.str();
}

class OffGridBga : public ::testing::TestWithParam<OffGrid> {};

// U4 to U7, 3 x 3 BGAs turned by an angle off the quarter grid, two to each
// diagonal of a view's inner part (800-mil FOV: 640 mils wide, the frame's
// share of it high), so that a view holding a pair lays each in a corner of
// it; U8, the same package unturned, apart. On the first instance the four
// corner balls of each of U4 to U7 carry a void, a bridge along a row, a
// shift of 1.5 times the distance from CAD (towards the part's middle) and a
// missing ball, each kind on the outermost ball (from the pair's middle) of
// one of them: every plant is found and nothing else called. On the clean
// instance (every part turned 180 degrees more) nothing is called and every
// ball of U4 to U7 is measured as U8's.
TEST_P(OffGridBga, IsMeasuredInEachCornerOfItsViewAsUnturned) {
    const OffGrid& c = GetParam();
    twtest::TempDir dir;
    const fs::path rel = releaseRoot(dir);
    writeFrame(rel, c.width, c.height);
    NdfProgramBuilder program = demoBoardProgram(twtest::sourceDir() / "examples" / "demo");
    const std::vector<std::string> turned{"U4", "U5", "U6", "U7"};
    addBallGrid(program, {"BGA9P50", 3, 3, 50}, "DEMO_B", {"U4", "U5", "U6", "U7", "U8"});
    const double a = c.angle * M_PI / 180.0, cosA = std::cos(a), sinA = std::sin(a);
    // Half the part's box (its 20-mil pads taken whole), 2 mils inside the inner part.
    const double half = 50 * (std::fabs(cosA) + std::fabs(sinA)) + 10 + 2;
    const double dx = 320 - half, dy = 320.0 * c.height / c.width - half;
    const struct {
        double x, y, middleX;
    } places[4] = {{500 - dx, 750 + dy, 500}, {500 + dx, 750 - dy, 500}, {1500 - dx, 750 - dy, 1500},
                   {1500 + dx, 750 + dy, 1500}};
    const char* const kinds[4] = {"void", "bridge", "shift", "missing"};
    std::string plants;
    for (int p = 0; p < 4; ++p) {
        program.addLine("DEMO_B/board.ndf", "@" + turned[p] + " " + mils(places[p].x) + " " + mils(places[p].y) + " " +
                                                std::to_string(c.angle) + " BGA9P50");
        struct Corner {
            const char* pin;
            const char* row;  // its neighbour along the row
            double x, y;      // turned offset from the part's centre
            double distance;
        };
        std::vector<Corner> corners;
        for (const auto& [pin, row, ox, oy] : {std::tuple{"A1", "A2", -50.0, 50.0}, std::tuple{"A3", "A2", 50.0, 50.0},
                                               std::tuple{"C1", "C2", -50.0, -50.0}, std::tuple{"C3", "C2", 50.0, -50.0}}) {
            const double x = ox * cosA - oy * sinA, y = ox * sinA + oy * cosA;
            corners.push_back({pin, row, x, y, std::hypot(places[p].x + x - places[p].middleX, places[p].y + y - 750)});
        }
        std::sort(corners.begin(), corners.end(), [](const Corner& l, const Corner& r) { return l.distance > r.distance; });
        for (int k = 0; k < 4; ++k) {
            const Corner& corner = corners[static_cast<size_t>(k)];
            const std::string kind = kinds[(k + p) % 4];
            plants += turned[p] + " " + corner.pin + " " + kind;
            if (kind == "bridge") plants += std::string(" ") + corner.row;
            // The view image's y runs down.
            const double length = std::hypot(corner.x, corner.y);
            if (kind == "shift") plants += " " + mils(-7.5 * corner.x / length) + " " + mils(7.5 * corner.y / length);
            plants += "\n";
        }
    }
    program.addLine("DEMO_B/board.ndf", "@U8 1900 100 0 BGA9P50");
    for (const char* u : {"U4", "U5", "U6", "U7", "U8"})
        program.addLine("DEMO_B/componen.ndf", std::string("@") + u + " TRUE BGA9P50 SM 2");
    const std::vector<fs::path> works = inspectBothInstances(dir, rel, program, plants, 16, 145);
    ASSERT_EQ(works.size(), 2u);
    std::vector<double> unturned(3, 0.0);
    const char* const balls[] = {"A1", "A2", "A3", "B1", "B2", "B3", "C1", "C2", "C3"};
    for (const char* ball : balls) {
        const std::vector<double> d = storedDiameters(works[1], std::string("U8 ") + ball);
        ASSERT_EQ(d.size(), 3u) << ball;
        for (size_t s = 0; s < 3; ++s) unturned[s] += d[s] / 9;
    }
    for (const std::string& u : turned)
        for (const char* ball : balls) {
            const std::vector<double> d = storedDiameters(works[1], u + " " + ball);
            ASSERT_EQ(d.size(), 3u) << u << " " << ball;
            for (size_t s = 0; s < 3; ++s)
                EXPECT_NEAR(d[s], unturned[s], 0.1 * unturned[s]) << u << " " << ball << " slice " << s;
        }
}

INSTANTIATE_TEST_SUITE_P(
    DemoInspect, OffGridBga,
    ::testing::ValuesIn([] {
        std::vector<OffGrid> cases;
        for (const auto& [w, h] : {std::pair{512, 512}, std::pair{512, 184}, std::pair{640, 480}})
            for (int32_t angle : {15, 30, 45, 60, 135, -17}) cases.push_back({w, h, angle});
        return cases;
    }()),
    [](const ::testing::TestParamInfo<OffGrid>& i) {
        return std::to_string(i.param.width) + "x" + std::to_string(i.param.height) + "at" +
               (i.param.angle < 0 ? "minus" + std::to_string(-i.param.angle) : std::to_string(i.param.angle));
    });

struct TurnedPart {
    int32_t width, height;
    BallGrid grid;
    int32_t angle;
    bool oneView;         // .PLACE_ALL_PADS_IN_ONE_VIEW: for its subtype
    const char* refusal;  // what the compiler's refusal holds; null where it compiles
};

void PrintTo(const TurnedPart& c, std::ostream* out) {
    *out << c.width << " x " << c.height << ", " << c.grid.package << " at " << c.angle;
}

class TurnedBallGrid : public ::testing::TestWithParam<TurnedPart> {};

// U4, a ball grid alone on side B turned off the quarter grid, in a frame
// less high than wide, kept to one view or tiled: where the engine's turned
// copy of the view holds what the algorithms read around each ball wherever
// the Locator may find it, and the view what they take from its own pixels
// (what of the Short's regions passes the view reads the copy's empty fill),
// it compiles, and a void, a bridge, a missing ball and a 7-mil shift
// outwards on its corner balls are found, nothing else called, on the clean
// instance (U4 turned 180 degrees more) neither; else the compile is refused
// naming the part (and the pin of a tile) and the frame.
TEST_P(TurnedBallGrid, CompilesWhereTheEngineMeasuresItWholeAndElseIsRefused) {
    const TurnedPart& c = GetParam();
    twtest::TempDir dir;
    const fs::path rel = releaseRoot(dir);
    writeFrame(rel, c.width, c.height);
    NdfProgramBuilder program = demoBoardProgram(twtest::sourceDir() / "examples" / "demo");
    addBallGrid(program, c.grid, "DEMO_B", {"U4"});
    program.addLine("DEMO_B/board.ndf", "@U4 1000 750 " + std::to_string(c.angle) + " " + c.grid.package);
    // Subtype 3, its own nominal ball.
    program.addLine("DEMO_B/componen.ndf", std::string("@U4 TRUE ") + c.grid.package + " SM 3");
    for (int slice = 1; slice <= 5; ++slice)
        program.addLine("THRSHLDS.NDF", "@ORB2_SPC 3 BALL_DIAM" + std::to_string(slice) + " " + mils(c.grid.pad) +
                                            " \"\" \"\" \"tuned\"");
    // Subtype 2's slice plan.
    std::vector<std::string> plan;
    for (const std::string& line : program.files.at("algslice.ndf")) {
        std::istringstream in(line);
        std::vector<std::string> f;
        for (std::string w; in >> w;) f.push_back(w);
        const size_t at = !f.empty() && f[0] == ".SLICE_ORDER:" ? 2 : 1;
        if (f.size() <= at || f[at] != "2") continue;
        f[at] = "3";
        std::string out;
        for (const std::string& w : f) out += (out.empty() ? "" : " ") + w;
        plan.push_back(out);
    }
    for (const std::string& line : plan) program.addLine("algslice.ndf", line);
    if (c.oneView) program.addLine("algslice.ndf", ".PLACE_ALL_PADS_IN_ONE_VIEW:  ORB2 3");
    const FrameRoom frame{c.width, c.height, c.refusal};
    if (c.refusal) return expectRefused(dir, rel, program, frame);
    const std::string last(1, static_cast<char>('A' + c.grid.rows - 1));
    const std::string n = std::to_string(c.grid.columns);
    // The last row's last ball shifted away from the part's middle (the view image's y runs down).
    const double a = c.angle * M_PI / 180.0;
    const double ox = (c.grid.columns - 1) / 2.0, oy = -(c.grid.rows - 1) / 2.0;
    const double x = ox * std::cos(a) - oy * std::sin(a), y = ox * std::sin(a) + oy * std::cos(a);
    const double length = std::hypot(x, y);
    const std::string plants = "U4 A1 void\nU4 A" + n + " bridge A" + std::to_string(c.grid.columns - 1) + "\nU4 " +
                               last + "1 missing\nU4 " + last + n + " shift " + mils(7 * x / length) + " " +
                               mils(-7 * y / length) + "\n";
    inspectBothInstances(dir, rel, program, plants, 4, 100 + c.grid.rows * c.grid.columns);
}

INSTANTIATE_TEST_SUITE_P(
    DemoInspect, TurnedBallGrid,
    ::testing::Values(
        TurnedPart{512, 184, {"BGA16P50", 4, 4, 50}, 30, true,
                   "U4 does not fit into one view of FOV 800 at 30 degrees, where its pads keep to 742.5 x 230 "
                   "mils of the view that its turn keeps inside the frame, with what the ORB2 algorithms read up "
                   "to 54.923 mils (35.151 pixels) from each ball's centre in frames of 512 x 184 pixels"},
        TurnedPart{512, 184, {"BGA16P50", 4, 4, 50}, 60, true,
                   "U4 does not fit into one view of FOV 800 at 60 degrees, where its pads keep to 742.5 x 230 mils"},
        TurnedPart{512, 184, {"BGA9P60", 3, 3, 60}, 45, true, nullptr},
        TurnedPart{512, 184, {"BGA9P60", 3, 3, 60}, 135, true, nullptr},
        TurnedPart{512, 184, {"BGA9P60", 3, 3, 60, 25}, 45, true, nullptr},
        TurnedPart{512, 184, {"BGA9P60", 3, 3, 60, 25}, 135, true, nullptr},
        TurnedPart{512, 184, {"BGA9P70", 3, 3, 70}, 30, true,
                   "U4 does not fit into one view of FOV 800 at 30 degrees, where its pads keep to 742.5 x 230 mils"},
        TurnedPart{512, 184, {"BGA9P70", 3, 3, 70}, 45, true,
                   "the ORB2 algorithms read up to 81.112 mils (51.912 pixels) from each ball's centre"},
        TurnedPart{512, 184, {"BGA9P70", 3, 3, 70}, 60, true,
                   "U4 does not fit into one view of FOV 800 at 60 degrees, where its pads keep to 742.5 x 230 mils"},
        TurnedPart{512, 184, {"BGA9P70", 3, 3, 70}, 135, true,
                   "U4 does not fit into one view of FOV 800 at 135 degrees, where its pads keep to 742.5 x 230 mils"},
        TurnedPart{512, 224, {"BGA16P60", 4, 4, 60}, 30, true, nullptr},
        TurnedPart{512, 224, {"BGA16P60", 4, 4, 60}, 60, true, nullptr},
        TurnedPart{512, 48, {"BGA36Q50", 6, 6, 50}, 15, false,
                   "U4 pin \"A1\": the ORB2 algorithms read 36 pixels (56.25 mils) around its ball's centre in its "
                   "subview turned 15 degrees, more than a view of FOV 800 in frames of 512 x 48 pixels holds "
                   "around it"},
        TurnedPart{512, 48, {"BGA36Q50", 6, 6, 50}, 45, false,
                   "U4 pin \"A1\": the ORB2 algorithms read 41 pixels (64.062 mils) around its ball's centre"},
        TurnedPart{512, 48, {"BGA36Q50", 6, 6, 50}, 60, false,
                   "U4 pin \"A1\": the ORB2 algorithms read 40 pixels (62.5 mils) around its ball's centre"},
        TurnedPart{512, 48, {"BGA36Q50", 6, 6, 50}, -17, false,
                   "U4 pin \"A1\": the ORB2 algorithms read 36 pixels (56.25 mils) around its ball's centre in its "
                   "subview turned 343 degrees"},
        TurnedPart{512, 48, {"LGA80P50", 4, 20, 50}, 135, false,
                   "U4 pin \"A1\": the ORB2 algorithms read 41 pixels (64.062 mils) around its ball's centre in its "
                   "subview turned 135 degrees"}),
    [](const ::testing::TestParamInfo<TurnedPart>& i) {
        return std::to_string(i.param.width) + "x" + std::to_string(i.param.height) + i.param.grid.package + "P" +
               std::to_string(static_cast<int>(i.param.grid.pad)) + "at" +
               (i.param.angle < 0 ? "minus" + std::to_string(-i.param.angle) : std::to_string(i.param.angle));
    });

TEST(DemoInspect, CompiledFixtureInstanceReadsItsThicknessTablesAndFailsForItsUninspectedJoints) {
    NdfFixture fx;
    const std::string name = exportFixtureProgram(fx);
    ASSERT_FALSE(name.empty());
    twtest::TempDir dir;
    const fs::path rel = releaseRoot(dir);
    const Compiled compiled = compileInto(name, mdlMain::g_strNdfRoot, dir, rel);
    ASSERT_EQ(compiled.code, 0) << compiled.errors;
    const std::string boards = compat::readFileBytes(dir / "rtf" / hashnamer::hashName(name) / "BOARD.RTF");
    ASSERT_GE(boards.size(), sizeof(BoardRecord));
    BoardRecord first{};
    std::memcpy(&first, boards.data(), sizeof first);

    demo::InstanceInspection run;
    run.relRoot = rel;
    run.rtfRoot = dir / "rtf";
    run.program = name;
    run.key = first.firstName;
    run.work = dir / "work";
    // The fixture's ORB2 part (U1's nine balls) is inspected; the other families
    // have no plug-in in the release: their joints are not inspected, and the
    // run does not pass.
    const int32_t orb2Joints = 9;
    try {
        demo::inspectInstance(tools(), run);
        ADD_FAILURE() << "the run passed";
    } catch (const compat::Error& e) {
        EXPECT_NE(e.description.find(std::to_string(first.totalSortedJointCount - orb2Joints) + " of the " +
                                     std::to_string(first.totalSortedJointCount) +
                                     " joints to inspect were not inspected"),
                  std::string::npos)
            << e.description;
    }
    const std::string transcript = compat::readFileBytes(run.work / "transcript.txt");
    EXPECT_EQ(transcript.find("\ncritical error: "), std::string::npos) << transcript;
    EXPECT_NE(transcript.find("\ndone: defective joints 0, processed joints " + std::to_string(orb2Joints) + ", "),
              std::string::npos)
        << transcript;
    EXPECT_EQ(after(transcript, "board data: "),
              "loaded, " + std::to_string(first.viewCount) + " views, " + std::to_string(first.jointRecordCount) +
                  " joint records, " + std::to_string(first.totalSortedJointCount) + " sorted joints")
        << transcript;

    // Every table xraysynth wrote is one the load read, and the reverse.
    std::set<std::string> written, read;
    for (const auto& e : fs::directory_iterator(rel / "CALIB")) written.insert(e.path().filename().string());
    for (const std::string& l : lines(transcript))
        if (l.rfind("thickness table ", 0) == 0) {
            EXPECT_NE(l.find("): read"), std::string::npos) << l;
            read.insert(l.substr(16, l.find(' ', 16) - 16));
        }
    EXPECT_FALSE(written.empty());
    EXPECT_EQ(written, read) << transcript;
}

// The compiled sample's first instance with the slice-algorithm records of
// some or all of its subviews (U1's in view 0, U2's in view 1) emptied and
// their algorithm entries gone: the engine says which subview runs no
// algorithm and marks its joints not inspected, the host's run fails naming
// the first of them, and ressummary counts them not inspected.
TEST(DemoInspect, SubviewsThatRunNoAlgorithmLeaveTheirJointsUninspectedAndFailTheRun) {
    twtest::TempDir dir;
    const fs::path rel = releaseRoot(dir);
    const NdfProgramBuilder program = demoBoardProgram(twtest::sourceDir() / "examples" / "demo");
    const std::vector<std::string> keys = compileDemoProgram(dir, rel, program);
    ASSERT_EQ(keys.size(), 2u);
    const fs::path work = dir / "work";
    const demo::InspectionOutcome sound = inspectCompiledInstance(
        dir, rel, program.name, keys[0], twtest::sourceDir() / "examples" / "demo" / "plants.txt", work);
    ASSERT_TRUE(hasLine(sound.summary, "planted 4, found 4, false calls 0")) << sound.summary;
    const fs::path board = after(compat::readFileBytes(work / "transcript.txt"), "board folder: ");
    ASSERT_FALSE(board.empty());
    const std::string subviews = compat::readFileBytes(board / "SUBVIEWS.RTF");
    const std::string sliceAlgs = compat::readFileBytes(board / "SLICEALG.RTF");
    const std::string algorithms = compat::readFileBytes(board / "ALGOLIST.RTF");
    ASSERT_EQ(subviews.size(), 2 * sizeof(SubviewRecord));

    const struct {
        std::set<int32_t> emptied;  // subviews
        const char* failure;        // the host's
        const char* notInspected;   // ressummary's line
        std::vector<std::string> critical;
    } cases[] = {
        {{0, 1},
         "run failed: 100 of the 100 joints to inspect were not inspected; the first is U1 A1 (joint 0 of view 0): "
         "Subview 0 of view 0 runs no algorithm on any of its 3 slices; its 64 joints are not inspected.",
         "joints not inspected: 100: U1 A1 (joint 0), ",
         {"Subview 0 of view 0 runs no algorithm on any of its 3 slices; its 64 joints are not inspected.",
          "Subview 0 of view 1 runs no algorithm on any of its 3 slices; its 36 joints are not inspected."}},
        {{1},
         "run failed: 36 of the 100 joints to inspect were not inspected; the first is U2 A1 (joint 64 of view 1): "
         "Subview 0 of view 1 runs no algorithm on any of its 3 slices; its 36 joints are not inspected.",
         "joints not inspected: 36: U2 A1 (joint 64), ",
         {"Subview 0 of view 1 runs no algorithm on any of its 3 slices; its 36 joints are not inspected."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failure);
        // The emptied subviews' records run nothing; the others keep their algorithms, renumbered.
        std::string records = sliceAlgs, kept;
        for (int32_t s = 0; s < 2; ++s) {
            SubviewRecord sv{};
            std::memcpy(&sv, subviews.data() + s * sizeof sv, sizeof sv);
            for (int32_t k = 0; k < sv.sliceCount; ++k) {
                SliceAlgRecord a{};
                char* at = records.data() + (sv.firstSliceAlg + k) * sizeof a;
                std::memcpy(&a, at, sizeof a);
                if (c.emptied.count(s)) {
                    a.firstAlgorithm = a.algorithmCount = 0;
                } else {
                    const std::size_t first = kept.size() / sizeof(AlgoListEntry);
                    kept += algorithms.substr(a.firstAlgorithm * sizeof(AlgoListEntry), a.algorithmCount * sizeof(AlgoListEntry));
                    a.firstAlgorithm = static_cast<int32_t>(first);
                }
                std::memcpy(at, &a, sizeof a);
            }
        }
        twtest::writeFileBytes(board / "SLICEALG.RTF", records);
        twtest::writeFileBytes(board / "ALGOLIST.RTF", kept);

        compat::ProcessOptions quiet;
        quiet.captureOutput = true;
        const compat::ProcessResult host = compat::runProcess(
            VEXARHOST_PROGRAM, {(work / "inspect.ini").string(), (work / "host").string(), (work / "again.txt").string()},
            quiet);
        EXPECT_EQ(host.exitCode, 1) << host.output;
        const std::string transcript = compat::readFileBytes(work / "again.txt");
        EXPECT_TRUE(hasLine(transcript, c.failure)) << transcript;
        for (const std::string& critical : c.critical)
            EXPECT_TRUE(hasLine(transcript, "critical error: " + critical)) << transcript;
        const std::string results = after(transcript, "results file: ");
        ASSERT_FALSE(results.empty()) << transcript;
        const compat::ProcessResult summary = compat::runProcess(
            RESSUMMARY_PROGRAM, {results, (board / "RPTCAD.RTF").string(), (work / "images" / "planted.txt").string()},
            quiet);
        EXPECT_EQ(summary.exitCode, 3) << summary.output;
        EXPECT_NE(summary.output.find(c.notInspected), std::string::npos) << summary.output;
    }
}

// Ball grids on board IO (instance IO-1, upside down) whose ball A1 is a round
// pad turned in its land pattern by 0 (U5), 30, 45 and 60 degrees, exported
// with ORB2 slices that run SPC and every algorithm after it, compiled, drawn
// good and inspected: a turned circle is the same circle, so no call, no ball
// split off into a portion of its own, and each ball found at its place.
TEST(DemoInspect, ARoundPadsOwnAngleChangesNeitherWhereNorHowItsJointIsInspected) {
    NdfFixture fx;
    fx.buildExportDemo();
    clsProject& project = fx.project();
    clsBoard& io = *project.colBoards()->Item("2");
    for (const auto& pin : *io.colComponents()->Item("U6")->colSubtypePins()) {
        pin->strSubtype = mdlTestStatus::notInspectedSubtype(mdlTestStatus::TestStatus::NoTest, pin->strFamily,
                                                             pin->strSubtype, "U6", pin->strName);
        pin->strFamily = "No Test";
    }
    const clsPackage& bga = *project.colPackages()->Item("BGA9");
    const float angles[] = {30, 45, 60};
    for (int i = 0; i < 3; ++i) {
        const std::string name = "BGA9_" + std::to_string(static_cast<int>(angles[i]));
        clsLandPattern& lp = fx.addLandPattern(io, 31 + i, name);
        for (const auto& pin : *bga.colPins())
            fx.addPad(lp, pin->strName, static_cast<float>(pin->dblXLocation), static_cast<float>(pin->dblYLocation),
                      "Circle", 0.025f, 0.025f, pin->strName == "A1" ? angles[i] : 0);
        clsComponent& part = fx.addComponent(io, "U" + std::to_string(7 + i), name, "BGA9", 0.5f + 0.5f * i, 1.5f);
        part.intGeometrynumber = 31 + i;
        part.colAttributes()->Add("k7r_test_status", "Tested", "k7r_test_status");
        for (const auto& pin : *bga.colPins())
            fx.addSubtypePin(part, pin->strName, pin->lngNumber, "ORB2", "FINE", true, false);
    }
    // The demo's ORB2 slice order.
    auto slices = std::make_shared<colAlgSliceSlices>();
    const std::vector<std::pair<const char*, std::vector<const char*>>> order = {
        {"Top+0", {"LOCATOR", "SPC", "SHORT", "VOIDING"}},
        {"Top+12.5", {"LOCATOR", "SPC", "SHORT", "VOIDING"}},
        {"Top+25", {"LOCATOR", "SPC", "SHORT", "VOIDING", "OPEN", "INSUFFICIENT", "EXCESS", "MISALIGNMENT", "SHAPE"}}};
    int n = 0;
    for (const auto& [height, algorithms] : order) {
        auto names = std::make_shared<colAlgSliceAlgNames>();
        for (const char* a : algorithms) names->Add(a, a, "1", a);
        const std::string keyword = "SLICE" + std::to_string(++n);
        slices->Add(height, keyword, names, keyword);
    }
    const auto& orb2 = *project.colPanels()->Item(1)->colAlgSliceFamilies()->Item("ORB2")->colAlgSliceSubtypes();
    orb2.Item("ALL")->colAlgSliceSlices(slices);
    orb2.Item("FINE")->colAlgSliceSlices(slices);
    makeFixtureCompilable(fx);
    std::string folder = mdlMain::g_strNdfRoot;
    ASSERT_TRUE(mdlNDFWrite::exportNdfs(folder, false))
        << (fx.feedback.boxes.empty() ? "" : fx.feedback.boxes.front().text);
    const std::string name = mdlNDFWrite::panelFolderProject(folder);
    twtest::TempDir dir;
    const fs::path rel = releaseRoot(dir);
    const Compiled compiled = compileInto(name, mdlMain::g_strNdfRoot, dir, rel);
    ASSERT_EQ(compiled.code, 0) << compiled.errors;
    const std::vector<std::string> keys = instanceKeys(mdlMain::g_strNdfRoot, name);
    ASSERT_EQ(keys.size(), 3u);
    // Each grid one component record, turned as U5.
    const boardcomp::NdfProgram program = boardcomp::readNdfProgram(mdlMain::g_strNdfRoot, name);
    std::map<std::string, std::string> records;
    for (const boardcomp::ComponentRecord& c : program.sides.at("IO_A2").components)
        if (c.name.starts_with("U") && c.name != "U6")
            records[c.name.substr(0, 2)] += c.name + " " + std::to_string(c.rotation) + ";";
    ASSERT_EQ(records.size(), 4u);
    for (const char* u : {"U7", "U8", "U9"})
        EXPECT_EQ(records[u], u + records["U5"].substr(2)) << u;

    demo::InstanceInspection run;
    run.relRoot = rel;
    run.rtfRoot = dir / "rtf";
    run.program = name;
    run.key = keys[2];
    run.work = dir / "work";
    run.ndfRoot = mdlMain::g_strNdfRoot;
    const demo::InspectionOutcome o = demo::inspectInstance(tools(), run);
    const std::string transcript = compat::readFileBytes(run.work / "transcript.txt");
    EXPECT_FALSE(o.criticalError) << transcript;
    EXPECT_TRUE(hasLine(o.summary, "joints inspected: 36")) << o.summary;
    EXPECT_EQ(o.falseCalls, 0) << o.summary;
    EXPECT_EQ(transcript.find("CAD Position used"), std::string::npos) << transcript;
}

TEST(DemoInspect, FailuresNameTheStepAndTheFile) {
    twtest::TempDir dir;
    const fs::path rel = releaseRoot(dir);
    const NdfProgramBuilder program = demoBoardProgram(twtest::sourceDir() / "examples" / "demo");
    const std::vector<std::string> keys = compileDemoProgram(dir, rel, program);
    ASSERT_FALSE(keys.empty());
    const std::string& key = keys[0];
    twtest::writeFileBytes(dir / "bad plants.txt", "U1 A1 void\nU9 A1 missing\n");
    const struct {
        const char* what;
        std::string key;
        fs::path plants;
        demo::DemoTools tools;
        std::vector<std::string> message;
    } cases[] = {
        {"unknown key", "NO SUCH KEY", {}, tools(), {"xraysynth: ", "exited 3", "NO SUCH KEY"}},
        {"bad plant line", key, dir / "bad plants.txt", tools(), {"xraysynth: ", "bad plants.txt", "line 2"}},
        {"missing program", key, {}, {dir / "no-xraysynth", VEXARHOST_PROGRAM, RESSUMMARY_PROGRAM},
         {"xraysynth: ", "no-xraysynth"}},
        {"missing host", key, {}, {XRAYSYNTH_PROGRAM, dir / "no-vexarhost", RESSUMMARY_PROGRAM},
         {"vexarhost: ", "no-vexarhost"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        demo::InstanceInspection run;
        run.relRoot = rel;
        run.rtfRoot = dir / "rtf";
        run.program = program.name;
        run.key = c.key;
        run.plants = c.plants;
        run.work = dir / "work";
        try {
            demo::inspectInstance(c.tools, run);
            ADD_FAILURE() << "no error";
        } catch (const compat::Error& e) {
            for (const std::string& part : c.message) EXPECT_NE(e.description.find(part), std::string::npos) << e.description;
        }
    }
}

}  // namespace

