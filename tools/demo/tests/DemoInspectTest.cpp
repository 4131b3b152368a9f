// Compiled panel programs drawn by xraysynth, inspected by the engine through
// vexarhost and summarized by ressummary, as demo::inspectInstance runs them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <sstream>

#include "BoardCompiler.h"
#include "DemoInspect.h"
#include "DemoProgram.h"
#include "FixtureProgram.h"
#include "NdfFixture.h"
#include "NdfProgram.h"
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
#include "runtimefiles/BoardRecord.h"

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

// The sample-shaped program compiled below `dir` (ndf, rtf); its instance keys.
std::vector<std::string> compileDemoProgram(const twtest::TempDir& dir, const fs::path& rel,
                                            const NdfProgramBuilder& program) {
    program.write(dir / "ndf");
    std::ostringstream out, err;
    const int32_t code = boardcomp::runBoardComp(
        {program.name, "-n", (dir / "ndf").string(), "-r", (dir / "rtf").string()}, rel.string(), out, err);
    EXPECT_EQ(code, 0) << err.str();
    return code == 0 ? instanceKeys(dir / "ndf", program.name) : std::vector<std::string>();
}

// The sample's two instances compiled and inspected: every planted defect found
// on the first, nothing called on either beside them.
void inspectSampleInstances(const twtest::TempDir& dir, const fs::path& rel, const NdfProgramBuilder& program) {
    const fs::path sample = twtest::sourceDir() / "examples" / "demo";
    const std::vector<std::string> keys = compileDemoProgram(dir, rel, program);
    ASSERT_EQ(keys.size(), 2u);

    for (int n = 0; n < 2; ++n) {
        SCOPED_TRACE(keys[n]);
        demo::InstanceInspection run;
        run.relRoot = rel;
        run.rtfRoot = dir / "rtf";
        run.program = program.name;
        run.key = keys[n];
        if (n == 0) run.plants = sample / "plants.txt";
        run.work = dir / ("work" + std::to_string(n + 1));
        run.ndfRoot = dir / "ndf";
        const demo::InspectionOutcome o = demo::inspectInstance(tools(), run);
        EXPECT_FALSE(o.criticalError) << compat::readFileBytes(run.work / "transcript.txt");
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
        const std::string transcript = compat::readFileBytes(run.work / "transcript.txt");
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
TEST(DemoInspect, AFrameLessHighThanWideKeepsThePadsOffItsEdges) {
    twtest::TempDir dir;
    const fs::path rel = releaseRoot(dir);
    twtest::writeFileBytes(rel / "config" / "boardcomp.cfg", "FrameWidth=512\r\nFrameHeight=184\r\n");
    NdfProgramBuilder program = demoBoardProgram(twtest::sourceDir() / "examples" / "demo");
    // U2 at 0 degrees too: on the turned instance it lies at 270, where this
    // frame gives its pads past column 183 own coordinates below 0.
    ASSERT_TRUE(program.replaceLine("DEMO_A/board.ndf", "@U2 1350 750 90 BGA36P50", "@U2 1350 750 0 BGA36P50"));
    inspectSampleInstances(dir, rel, program);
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

TEST(DemoInspect, CompiledFixtureInstanceReadsItsThicknessTablesAndFailsForItsUninspectedJoints) {
    NdfFixture fx;
    const std::string name = exportFixtureProgram(fx);
    ASSERT_FALSE(name.empty());
    twtest::TempDir dir;
    const fs::path rel = releaseRoot(dir);
    std::ostringstream out, err;
    ASSERT_EQ(boardcomp::runBoardComp({name, "-n", mdlMain::g_strNdfRoot, "-r", (dir / "rtf").string()}, rel.string(),
                                      out, err),
              0)
        << err.str();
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
    // The fixture's ORB2 part runs no SPC, without which the plug-in writes no
    // results, and the other families have no plug-in in the release: no joint
    // is inspected, nothing is called defective, and the run does not pass.
    try {
        demo::inspectInstance(tools(), run);
        ADD_FAILURE() << "the run passed";
    } catch (const compat::Error& e) {
        const std::string joints = std::to_string(first.totalSortedJointCount);
        EXPECT_NE(e.description.find(joints + " of the " + joints + " joints to inspect were not inspected"),
                  std::string::npos)
            << e.description;
    }
    const std::string transcript = compat::readFileBytes(run.work / "transcript.txt");
    EXPECT_EQ(transcript.find("\ncritical error: "), std::string::npos) << transcript;
    EXPECT_NE(transcript.find("\ndone: defective joints 0, processed joints 0, "), std::string::npos) << transcript;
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
    std::ostringstream out, err;
    ASSERT_EQ(boardcomp::runBoardComp({name, "-n", mdlMain::g_strNdfRoot, "-r", (dir / "rtf").string()}, rel.string(),
                                      out, err),
              0)
        << err.str();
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
