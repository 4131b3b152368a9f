#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

#include "BoardCompTestSupport.h"
#include "compat/TextFile.h"
#include "hashnamer/hashnamer.h"
#include "runtimefiles/BoardRecord.h"
#include "runtimefiles/JointListRecord.h"
#include "runtimefiles/SubviewRecord.h"
#include "runtimefiles/ViewListRecord.h"
#include "vexarlib/alginterface/AlgInterface.h"

namespace fs = std::filesystem;

namespace {

std::map<std::string, std::string> filesBelow(const fs::path& root) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file()) out[fs::relative(e.path(), root).string()] = compat::readFileBytes(e.path());
    return out;
}

std::vector<BoardRecord> boardRecords(const fs::path& panel) {
    const std::string bytes = compat::readFileBytes(panel / "BOARD.RTF");
    std::vector<BoardRecord> out(bytes.size() / sizeof(BoardRecord));
    EXPECT_EQ(bytes.size() % sizeof(BoardRecord), 0u);
    std::memcpy(out.data(), bytes.data(), out.size() * sizeof(BoardRecord));
    return out;
}

template <typename Record>
std::vector<Record> records(const fs::path& file) {
    const std::string bytes = compat::readFileBytes(file);
    std::vector<Record> out(bytes.size() / sizeof(Record));
    EXPECT_EQ(bytes.size() % sizeof(Record), 0u) << file;
    std::memcpy(out.data(), bytes.data(), out.size() * sizeof(Record));
    return out;
}

// (component number, pin number) -> the camera setting of the joint's view, through FOV_XREF.RTF.
std::map<std::pair<int, int>, int> jointCameras(const fs::path& board) {
    std::map<int, int> cameraOfSolderIndex;
    std::istringstream xref(compat::readFileBytes(board / "FOV_XREF.RTF"));
    for (int k = 0, camera = 0, fovIndex = 0; xref >> k >> camera >> fovIndex;) {
        cameraOfSolderIndex[k] = camera;
        std::string size;
        xref >> size;
    }
    const auto views = records<ViewListRecord>(board / "VIEWLIST.RTF");
    const auto subviews = records<SubviewRecord>(board / "SUBVIEWS.RTF");
    const auto joints = records<JointListRecord>(board / "JOINTLST.RTF");
    std::map<std::pair<int, int>, int> out;
    for (const ViewListRecord& v : views)
        for (int s = v.firstSubview; s < v.firstSubview + v.subviewCount; ++s)
            for (int r = subviews.at(s).firstJointRecord;
                 r < subviews.at(s).firstJointRecord + subviews.at(s).jointRecordCount; ++r)
                out[{joints.at(r).componentNumber, joints.at(r).pinNumber}] = cameraOfSolderIndex.at(v.solderIndex);
    return out;
}

class BoardComp : public ::testing::Test {
protected:
    fs::path panelFolder() const { return root_.rtf() / hashnamer::hashName(program_.name); }
    // The compiler's error stream on the demo with U1 at `rotation`, made 195 x 70
    // mils, in frames of 512 x 224 pixels; it is refused.
    std::string wideU1Refusal(int rotation) {
        NdfProgramBuilder program = NdfProgramBuilder::demo();
        EXPECT_TRUE(program.replaceLine("BRD_A1/board.ndf", "@U1 1000 1000 0 BGA4",
                                        "@U1 1000 1000 " + std::to_string(rotation) + " BGA4"));
        EXPECT_TRUE(program.replaceLine("landpat.ndf", "@BGA4 B2 25 -25 C 20 20", "@BGA4 B2 150 -25 C 20 20"));
        fs::create_directories(root_.rel() / "config");
        std::ofstream(root_.rel() / "config" / "boardcomp.cfg") << "FrameWidth=512\r\nFrameHeight=224\r\n";
        const CompileRun r = root_.run(program);
        EXPECT_EQ(r.code, 3) << r.err;
        return r.err;
    }
    // Each joint record of every subview of the demo's two instances, with its
    // subview and a text naming instance, component and pin.
    template <typename F>
    void forEachSubviewRecord(F f) const {
        for (const char* key : {"BRD_A1,000,TOP,BRD_B1,000,2000,0", "BRD_A1,090,TOP,BRD_B1,270,-4000,4000"}) {
            const fs::path board = panelFolder() / hashnamer::hashName(key);
            const auto subviews = records<SubviewRecord>(board / "SUBVIEWS.RTF");
            const auto joints = records<JointListRecord>(board / "JOINTLST.RTF");
            for (const SubviewRecord& sv : subviews)
                for (int k = sv.firstJointRecord; k < sv.firstJointRecord + sv.jointRecordCount; ++k) {
                    const JointListRecord& j = joints.at(static_cast<size_t>(k));
                    f(sv, j, std::string(key) + " component " + std::to_string(j.componentNumber) + " pin " +
                                 std::to_string(j.pinNumber));
                }
        }
    }
    CompileRoot root_;
    NdfProgramBuilder program_ = NdfProgramBuilder::demo();
};

TEST_F(BoardComp, CompilesOneRuntimeBoardPerInstance) {
    const CompileRun r = root_.run(program_);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // Left out once for both instances of its side, the side named.
    EXPECT_EQ(r.out, "board BRD_A1, TP1: no slice order for family PAD subtype 0; left out\n");

    const std::string panel = compat::readFileBytes(panelFolder() / "PANEL.RTF");
    ASSERT_EQ(panel.size(), 108u);
    EXPECT_EQ(std::string(panel.c_str()), "Demo Prog");
    EXPECT_EQ(panel[107], 0);

    const std::vector<BoardRecord> boards = boardRecords(panelFolder());
    ASSERT_EQ(boards.size(), 2u);
    EXPECT_STREQ(boards[0].firstName, "BRD_A1,000,TOP,BRD_B1,000,2000,0");
    EXPECT_STREQ(boards[0].secondName, boards[0].firstName);
    // U1 4 joints, C1 one (pin 1 with its next pad), J1 2, U3 4 on side A; U5 4 on side B.
    EXPECT_EQ(boards[0].totalSortedJointCount, 15);
    EXPECT_EQ(boards[1].totalSortedJointCount, 15);
    for (const BoardRecord& b : boards) {
        const fs::path folder = panelFolder() / hashnamer::hashName(b.firstName);
        for (const char* f : {"VIEWLIST.RTF", "SUBVIEWS.RTF", "JOINTLST.RTF", "SLICE_ZS.RTF", "SLICEALG.RTF",
                              "ALGOLIST.RTF", "ALGO_CFG.RTF", "FOV_XREF.RTF", "RPTCAD.RTF"})
            EXPECT_TRUE(fs::exists(folder / f)) << folder / f;
        EXPECT_EQ(compat::readFileBytes(folder / "JOINTLST.RTF").size(),
                  static_cast<size_t>(b.jointRecordCount) * sizeof(JointListRecord));
        EXPECT_GT(b.viewCount, 0);
        EXPECT_EQ(b.fovCount, 2);  // 400 (pitch 50 and above), 600 (the connector's own)
    }
    EXPECT_EQ(compat::readFileBytes(panelFolder() / "THRSHLDS.RTF"),
              "@ORB2_OPEN 0 MinArea 12.5 \"\" \"area\" \"initial\"\r\n");
    EXPECT_TRUE(fs::exists(panelFolder() / "Neighbors.rtf"));
    EXPECT_FALSE(fs::exists(panelFolder() / "VIEW_DZ.RTF"));
}

TEST_F(BoardComp, CameraSettingsOfPinComponentAndSide) {
    ASSERT_EQ(root_.run(program_).code, 0);
    const fs::path board = panelFolder() / hashnamer::hashName("BRD_A1,000,TOP,BRD_B1,000,2000,0");
    // 8 x integrations + contrast: side A 3x2, J1 6x2, U3 pin 2 4x3; side B 5x1.
    const int sideA = 19, j1 = 22, u3Pin2 = 28, sideB = 13;
    const std::map<std::pair<int, int>, int> expected = {
        {{0, 1}, sideA}, {{0, 2}, sideA}, {{0, 3}, sideA}, {{0, 4}, sideA},   // U1
        {{1, 1}, sideA},                                                       // C1, pin 2 in its record
        {{2, 1}, j1},    {{2, 2}, j1},                                         // J1
        {{3, 1}, sideA}, {{3, 2}, u3Pin2}, {{3, 3}, sideA}, {{3, 4}, sideA},  // U3
        {{4, 1}, sideB}, {{4, 2}, sideB}, {{4, 3}, sideB}, {{4, 4}, sideB},   // U5
    };
    EXPECT_EQ(jointCameras(board), expected);
}

TEST_F(BoardComp, CompilingTwiceGivesTheSameBytesAndLeavesLearnedDataAlone) {
    ASSERT_EQ(root_.run(program_).code, 0);
    const auto first = filesBelow(root_.rtf());
    const fs::path board = panelFolder() / hashnamer::hashName("BRD_A1,000,TOP,BRD_B1,000,2000,0");
    std::ofstream(board / "LRN_JNT.RTF", std::ios::binary) << "learned";
    ASSERT_EQ(root_.run(program_).code, 0);
    auto second = filesBelow(root_.rtf());
    EXPECT_EQ(compat::readFileBytes(board / "LRN_JNT.RTF"), "learned");
    second.erase(fs::relative(board / "LRN_JNT.RTF", root_.rtf()).string());
    EXPECT_EQ(first, second);
}

TEST_F(BoardComp, AFailureKeepsThePreviousOutputs) {
    ASSERT_EQ(root_.run(program_).code, 0);
    const auto before = filesBelow(root_.rtf());
    NdfProgramBuilder broken = program_;
    replace(broken, "BRD_A1/componen.ndf", "@U1 TRUE BGA4 SM 0", "@U1 TRUE NOPKG SM 0");
    EXPECT_EQ(root_.run(broken).code, 3);
    EXPECT_EQ(filesBelow(root_.rtf()), before);

    // An RTF root that is a file cannot take the folders.
    program_.write(root_.ndf());
    const fs::path file = root_.rtf().parent_path() / "plain file";
    std::ofstream(file) << "x";
    const CompileRun r = root_.runArgs({program_.name, "-n", root_.ndf().string(), "-r", file.string()});
    EXPECT_EQ(r.code, 4);
    EXPECT_NE(r.err.find("cannot be written"), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1);
    EXPECT_EQ(compat::readFileBytes(file), "x");
}

// A slice's reference point in any of its forms, in any letter case, gives the
// slice of the form the export writes: the same slice heights and algorithms.
TEST_F(BoardComp, EveryFormOfASliceNameCompilesAlike) {
    const auto slices = [&] {
        std::map<std::string, std::string> out;
        for (const auto& [name, bytes] : filesBelow(root_.rtf()))
            if (name.ends_with("SLICE_ZS.RTF") || name.ends_with("SLICEALG.RTF")) out[name] = bytes;
        return out;
    };
    ASSERT_EQ(root_.run(program_).code, 0);
    const auto written = slices();
    ASSERT_FALSE(written.empty());
    const struct {
        const char* orb2;
        const char* pth;
    } forms[] = {
        {".SLICE_ORDER: ORB2 0 (TOP)                   TOP+10         BOTTOM-5         ", ".SLICE_ORDER: PTH 0 Barrel@50         "},
        {".SLICE_ORDER: ORB2 0 (top)                   top+10         Bottom-5         ", ".SLICE_ORDER: PTH 0 BARREL@50         "},
        {".SLICE_ORDER: ORB2 0 (Top)                   Top+10         btm-5         ", ".SLICE_ORDER: PTH 0 barrel@+50         "},
    };
    for (const auto& form : forms) {
        SCOPED_TRACE(form.orb2);
        NdfProgramBuilder p = program_;
        replace(p, "algslice.ndf", ".SLICE_ORDER: ORB2 0 (Top)                   Top+10         Btm-5         ", form.orb2);
        replace(p, "algslice.ndf", ".SLICE_ORDER: PTH 0 Barrel50         ", form.pth);
        const CompileRun r = root_.run(p);
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(slices(), written);
    }
}

// A slice order without algorithm lines inspects nothing: its components are
// left out, each named once as a component without a slice order is.
TEST_F(BoardComp, ASliceOrderThatRunsNoAlgorithmLeavesItsComponentsOutNamed) {
    NdfProgramBuilder p = program_;
    replace(p, "algslice.ndf", "@CHIP    0    CHIP_OPEN 1          ", "# none");
    replace(p, "algslice.ndf", "@GULLWING    0    GULLWING_OPEN 1          ", "# none");
    const CompileRun r = root_.run(p);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out,
              "board BRD_A1, C1: the slice order for family CHIP subtype 0 runs no algorithm; left out\n"
              "board BRD_A1, TP1: no slice order for family PAD subtype 0; left out\n"
              "board BRD_A1, U3: the slice order for family GULLWING subtype 0 runs no algorithm; left out\n"
              "board BRD_B1, U5: the slice order for family GULLWING subtype 0 runs no algorithm; left out\n");
    for (const BoardRecord& b : boardRecords(panelFolder())) EXPECT_EQ(b.totalSortedJointCount, 6);  // U1 4, J1 2
}

// The test flag of a panel.ndf board record: TRUE (True for a dual-panel
// twin) tests the instance; FALSE keeps its board number with no joint.
TEST_F(BoardComp, ABoardRecordsTestFlagDecidesWhetherTheInstanceIsTested) {
    const std::string second = "@BRD_A1 TOP TRUE 5500 500 90 BRD_B1 4500 4500 270 ";
    ASSERT_EQ(root_.run(program_).code, 0);
    const auto tested = boardRecords(panelFolder());
    ASSERT_EQ(tested.size(), 2u);
    ASSERT_GT(tested[1].viewCount, 0);
    const struct {
        std::string flag;
        bool testedSecond;
    } cases[] = {{"True", true}, {"true", true}, {"FALSE", false}, {"false", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flag);
        NdfProgramBuilder p = program_;
        replace(p, "panel.ndf", second, "@BRD_A1 TOP " + c.flag + " 5500 500 90 BRD_B1 4500 4500 270 ");
        const CompileRun r = root_.run(p);
        ASSERT_EQ(r.code, 0) << r.err;
        const auto records = boardRecords(panelFolder());
        ASSERT_EQ(records.size(), 2u);
        EXPECT_STREQ(records[0].firstName, tested[0].firstName);
        EXPECT_EQ(records[0].viewCount, tested[0].viewCount);
        EXPECT_STREQ(records[1].firstName, tested[1].firstName);
        EXPECT_EQ(records[1].viewCount, c.testedSecond ? tested[1].viewCount : 0);
        EXPECT_EQ(records[1].totalSortedJointCount, c.testedSecond ? tested[1].totalSortedJointCount : 0);
    }
}

// Without the family's plug-in the bounds of its thresholds are not known:
// values beyond them compile, and the output says they went unchecked.
TEST_F(BoardComp, ThresholdBoundsLeftUncheckedWithoutThePlugInAreNamedInTheOutput) {
    const CompileRoot bare(false);
    const std::string note = "THRSHLDS.NDF: family ORB2: threshold values not checked against its bounds: no plug-in " +
                             (bare.rel() / "bin" / "ORB2.so").string() + "\n";
    for (const char* line : {"@ORB2_SPC 0 BALL_THICK1 0.5 \"\" \"\" \"initial\"",
                             "@ORB2_SPC 0 BALL_DIAM1 101 \"\" \"\" \"tuned\"",
                             "@ORB2_SPC 0 BALL_DIAM1 999 \"\" \"\" \"not tuned\""}) {
        SCOPED_TRACE(line);
        NdfProgramBuilder p = program_;
        p.addLine("THRSHLDS.NDF", line);
        EXPECT_EQ(root_.run(p).code, 3);
        const CompileRun r = bare.run(p);
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(r.out.find(note), r.out.rfind(note)) << r.out;  // once for the family's two lines
        EXPECT_NE(r.out.find(note), std::string::npos) << r.out;
    }
}

TEST_F(BoardComp, OptionValuesJoinedAsExportAndCompilePassesThem) {
    program_.write(root_.ndf());
    const CompileRun r = root_.runArgs({program_.name, "-n" + root_.ndf().string(), "-r" + root_.rtf().string()});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(fs::exists(panelFolder() / "BOARD.RTF"));
}

TEST_F(BoardComp, FrameSizeFromTheReleaseConfiguration) {
    fs::create_directories(root_.rel() / "config");
    std::ofstream(root_.rel() / "config" / "boardcomp.cfg") << "FrameWidth=1024\r\nFrameHeight 1024\r\n";
    ASSERT_EQ(root_.run(program_).code, 0);
    std::ofstream(root_.rel() / "config" / "boardcomp.cfg") << "FrameWidth=nan\n";
    const CompileRun r = root_.run(program_);
    EXPECT_EQ(r.code, 3);
    EXPECT_NE(r.err.find("boardcomp.cfg: line 1: FrameWidth"), std::string::npos) << r.err;
}

// At 270 degrees in a frame wider than high (90 in one higher than wide) the
// engine's turn gives the columns from the frame's height on (the rows from
// its width on) own coordinates below 0: every region of such a subview lies
// before them. A component that keeps to one view and fits it only unturned
// is refused naming the room it has turned.
TEST_F(BoardComp, QuarterTurnedSubviewsKeepTheirRegionsWhereTheTurnGivesThemOwnCoordinates) {
    const struct {
        int width, height, angle;
        std::vector<std::pair<std::string, std::string>> turns;  // board.ndf lines of side A and B
    } cases[] = {
        // U1 and J1 at 270 on the second instance (turned 90), U5 on its side B (turned 270).
        {512, 224, 270,
         {{"BRD_A1/board.ndf", "@U1 1000 1000 180 BGA4"}, {"BRD_A1/board.ndf", "@J1 2000 500 180 TH2"},
          {"BRD_B1/board.ndf", "@U5 800 800 0 SO4"}}},
        // C1 at 90 on the first instance; U1 and J1 on the second, U5 on its side B.
        {224, 512, 90, {}},
    };
    const std::map<std::string, std::string> unturned = {{"@U1 1000 1000 180 BGA4", "@U1 1000 1000 0 BGA4"},
                                                         {"@J1 2000 500 180 TH2", "@J1 2000 500 0 TH2"},
                                                         {"@U5 800 800 0 SO4", "@U5 800 800 180 SO4"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        fs::create_directories(root_.rel() / "config");
        std::ofstream(root_.rel() / "config" / "boardcomp.cfg")
            << "FrameWidth=" << c.width << "\r\nFrameHeight=" << c.height << "\r\n";
        NdfProgramBuilder program = NdfProgramBuilder::demo();
        for (const auto& [file, line] : c.turns) ASSERT_TRUE(program.replaceLine(file, unturned.at(line), line));
        const CompileRun r = root_.run(program);
        ASSERT_EQ(r.code, 0) << r.err;
        const int edge = std::min(c.width, c.height);
        int turnedJoints = 0;
        forEachSubviewRecord([&](const SubviewRecord& sv, const JointListRecord& j, const std::string& where) {
            if (sv.angle != c.angle) return;
            turnedJoints += j.flags == 0 ? 1 : 0;
            for (const int16_t* region : {j.firstRegion, j.secondRegion}) {
                // The bounds along the turned axis: x at 270, y at 90.
                const int centre = c.angle == 270 ? region[1] : region[2];
                const int size = c.angle == 270 ? region[3] : region[4];
                const int low = centre - (size >> 1);
                EXPECT_GE(low, 0) << where;
                EXPECT_LE(low + size, edge) << where;
            }
        });
        EXPECT_GE(turnedJoints, 8);
    }

    // U1 keeps to one view: 195 mils wide, it fits a view of FOV 400 over 512 x 224
    // pixels (320 x 140 mils off its edges) at 180 degrees, not at 270.
    EXPECT_NE(wideU1Refusal(180).find("board.ndf: line 4: component: U1 does not fit into one view of FOV 400 at 270 "
                                      "degrees, where its pads keep to 140 x 140 mils"),
              std::string::npos);
}

// U6, the 4-ball BGA U1 is, turned off the quarter grid and placed on a
// diagonal from U1 so that a view holding both fills its inner part: the
// engine turns a subview at such an angle about the frame's centre into a
// frame of the view's size (on the second instance the angle plus 90). Every
// region of such a subview lies, in the view and turned as the engine turns
// it, a tenth of the frame's smaller side inside its edges. A component kept
// to one view that fits it only unturned, or whose algorithms read beyond
// every view of it, is refused naming that room.
TEST_F(BoardComp, SubviewsTurnedOffTheQuarterGridKeepTheirRegionsInsideTheTurnedFrame) {
    for (const auto& [width, height] : {std::pair{512, 512}, std::pair{512, 184}, std::pair{640, 480}, std::pair{224, 512}})
        for (const int angle : {15, 30, 45, 60, 135, 343}) {
            SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height) + " at " + std::to_string(angle));
            fs::create_directories(root_.rel() / "config");
            std::ofstream(root_.rel() / "config" / "boardcomp.cfg")
                << "FrameWidth=" << width << "\r\nFrameHeight=" << height << "\r\n";
            NdfProgramBuilder program = NdfProgramBuilder::demo();
            // FOV 400: the inner part 320 mils wide; U1's box 70 mils, U6's at the angle.
            const double a = angle * M_PI / 180, half = 25 * (std::fabs(std::cos(a)) + std::fabs(std::sin(a))) + 10;
            const double dx = 160 - 35 - half - 1, dy = 160.0 * std::min(width, height) / width - 35 - half - 1;
            std::ostringstream u6;
            u6 << "@U6 " << 1000 + 2 * dx << " " << 1000 - 2 * dy << " " << angle << " BGA4";
            program.addLine("BRD_A1/board.ndf", u6.str());
            program.addLine("BRD_A1/componen.ndf", "@U6 TRUE BGA4 SM 0");
            for (const char* pin : {"@U6 1 \"A1\"", "@U6 2 \"A2\"", "@U6 3 \"B1\"", "@U6 4 \"B2\""})
                program.addLine("BRD_A1/pins.ndf", pin);
            const CompileRun r = root_.run(program);
            // 184 pixels high, a view holds U6's balls turned but, beyond 15 degrees, not
            // what SPC and the Locator read from the view's pixels around them where the
            // Locator may find them (the background's corner samples 33 pixels off each
            // CAD centre along the turned axes, 6 more where its snap back keeps a ball;
            // its spoke box around the farthest place its lock takes one).
            if (height == 184 && angle != 15) {
                EXPECT_EQ(r.code, 3);
                EXPECT_NE(r.err.find("component: U6 does not fit into one view of FOV 400 at " + std::to_string(angle) +
                                     " degrees, where its pads keep to 371.25 x 115 mils of the view that its turn "
                                     "keeps inside the frame, with what the ORB2 algorithms read up to "),
                          std::string::npos)
                    << r.err;
                EXPECT_NE(r.err.find(" pixels) from each ball's centre in frames of 512 x 184 pixels"), std::string::npos) << r.err;
                continue;
            }
            ASSERT_EQ(r.code, 0) << r.err;
            t_FBRec frame{};
            frame.width = width;
            frame.height = height;
            const double m = 0.1 * std::min(width, height);
            int turnedRegions = 0;
            forEachSubviewRecord([&](const SubviewRecord& sv, const JointListRecord& j, const std::string& where) {
                if (sv.angle % 90 == 0) return;
                for (const int16_t* region : {j.firstRegion, j.secondRegion}) {
                    const double r = std::max(region[3], region[4]) / 2.0;
                    float tx = 0, ty = 0;
                    TurnPoint(&frame, region[1], region[2], -sv.angle, &tx, &ty);
                    for (const auto& [x, y] : {std::pair<double, double>{region[1], region[2]}, {tx, ty}}) {
                        EXPECT_GE(x - r, m - 1.5) << where << " at " << sv.angle;
                        EXPECT_LE(x + r, width + 0.5 - m) << where << " at " << sv.angle;
                        EXPECT_GE(y - r, m - 1.5) << where << " at " << sv.angle;
                        EXPECT_LE(y + r, height + 0.5 - m) << where << " at " << sv.angle;
                    }
                    ++turnedRegions;
                }
            });
            // U3 (4 joints) and U6 on both instances, two regions a joint.
            EXPECT_EQ(turnedRegions, 32);
        }

    // U1 keeps to one view: 195 x 70 mils, it fits a view of FOV 400 over 512 x 224
    // pixels unturned, not at 45 degrees.
    EXPECT_NE(wideU1Refusal(45).find("board.ndf: line 4: component: U1 does not fit into one view of FOV 400 at 45 "
                                     "degrees, where its pads keep to 365 x 140 mils of the view that its turn keeps "
                                     "inside the frame"),
              std::string::npos);
}

// The room a ball keeps follows the program's thresholds of its subtype as the
// engine's load sets them: U1 (subtype 0, kept to one view, FOV 400) fits a
// frame of 512 x 160 pixels with the family's SPC search of one inter-pad
// distance, which reads its pre-8.0 background 38 pixels off each centre (44
// where the Locator may find the ball); searching two, 76 pixels off (82), it
// does not. A slice whose nominal ball is under 11 pixels refuses it as well.
TEST_F(BoardComp, TheRoomAroundEachBallFollowsItsSubtypesThresholds) {
    fs::create_directories(root_.rel() / "config");
    std::ofstream(root_.rel() / "config" / "boardcomp.cfg") << "FrameWidth=512\r\nFrameHeight=160\r\n";
    const std::string wider = "component: U1 does not fit into one view of FOV 400, with what the ORB2 algorithms read "
                              "up to 64.844 mils (83 pixels) from each ball's centre in frames of 512 x 160 pixels";
    const struct {
        const char* line;  // a THRSHLDS.NDF line, or null
        std::string refusal;  // empty where U1 fits
    } cases[] = {
        {nullptr, ""},
        {"@ORB2_SPC  0 DIAM_SEARCH_DIST  2  \"\"  \"\"  \"tuned\"", wider},
        {"@ORB2_SPC  0 DIAM_SEARCH_DIST  2  \"\"  \"\"  \"not tuned\"", ""},
        // Another subtype's value; an initial value whatever subtype it names.
        {"@ORB2_SPC  3 DIAM_SEARCH_DIST  2  \"\"  \"\"  \"tuned\"", ""},
        {"@ORB2_SPC  3 diam_search_dist  2  \"\"  \"\"  \"initial\"", wider},
        // The engine takes a tuned value by its exact name only.
        {"@ORB2_SPC  0 diam_search_dist  2  \"\"  \"\"  \"tuned\"", ""},
        {"@ORB2_SPC  0 BALL_DIAM2  8.5  \"\"  \"\"  \"tuned\"",
         "component: U1: its balls of 8.5 mils (subtype 0) are 10.88 pixels across in frames of 512 x 160 pixels"},
        {"@ORB2_SPC  0 BALL_DIAM2  8.6  \"\"  \"\"  \"tuned\"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line ? c.line : "the defaults");
        NdfProgramBuilder program = NdfProgramBuilder::demo();
        if (c.line) program.addLine("THRSHLDS.NDF", c.line);
        const CompileRun r = root_.run(program);
        if (c.refusal.empty()) {
            EXPECT_EQ(r.code, 0) << r.err;
            continue;
        }
        EXPECT_EQ(r.code, 3);
        EXPECT_NE(r.err.find(c.refusal), std::string::npos) << r.err;
    }
}

}  // namespace
