// The xraysynth program on a runtime folder written by the engine's writers:
// the frames of every view and slice, the legacy tables of --calib, the
// planted defects and the errors that name their plant line.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "SynthBoard.h"
#include "TestSupport.h"
#include "XraySynth.h"
#include "runtimefiles/RuntimeFolderWriter.h"
#include "runtimefiles/RuntimePanel.h"

namespace fs = std::filesystem;

namespace {

constexpr float fovMils = 640.0f;  // 1.25 mils per pixel at 512

// A 3 x 3 ORB2 grid at 0 degrees (U1, left) and one at 90 (U2, right), a chip
// (C1, family Chip) in a second view; three slices in view 0, one in view 1.
RuntimePanel panel() {
    RuntimePanel p;
    p.name = "DEMO PANEL";
    RuntimeBoard b;
    b.name = "INSTANCE_1";
    b.fovMils = {fovMils};
    RuntimeBoard::View v0, v1;
    v0.sliceHeights = {0, 317500, 635000};
    v1.sliceHeights = {0};
    v1.centreX = 1000000;
    // Joint numbers run on through the components and both views: U1 has 0 to 8, U2 9 to 17 and C1
    // 18 and 19. A pin name is pushed for each joint in the same order, so pins[i] names joint i;
    // a joint added without its pin would shift the names after it.
    int32_t sorted = 0;
    std::vector<std::string> pins;
    const auto grid = [&](int16_t component, int16_t cx, int32_t angle) {
        RuntimeBoard::Subview sv;
        sv.angle = angle;
        sv.jointType = 3;
        for (int16_t k = 0; k < 9; ++k) {
            RuntimeBoard::Joint j;
            j.sortedJointNumber = sorted++;
            j.componentNumber = component;
            j.pinNumber = static_cast<int16_t>(k + 1);
            j.componentPinCount = 9;
            j.records[0].pitchMils = 40;
            j.records[0].interPadDistance = 16;
            // Balls are 32 pixels apart, the 40 mils of pitch at 1.25 mils per pixel, and 16
            // pixels wide. Ball 0 of U1 is at (118, 224) and ball 4 at (150, 256). The angle does
            // not enter here: it is only stored in the subview, so U2 has the same layout around
            // its own centre.
            j.records[0].first = {1, static_cast<int16_t>(cx + 32 * (k % 3 - 1)), static_cast<int16_t>(256 + 32 * (k / 3 - 1)), 16, 16};
            j.records[0].second = j.records[0].first;
            sv.joints.push_back(j);
            // Rows become letters and columns numbers from 1: k = 5 gives row 1, column 2, so
            // "B3".
            pins.push_back(std::string(1, static_cast<char>('A' + k / 3)) + std::to_string(k % 3 + 1));
        }
        for (int32_t s = 0; s < 3; ++s) sv.slices.push_back({s == 0 ? 1 : 0, s, {{3, 2}}});
        v0.subviews.push_back(sv);
    };
    grid(0, 150, 0);
    grid(1, 350, 90);
    RuntimeBoard::Subview chip;
    chip.jointType = 9;
    for (int16_t k = 0; k < 2; ++k) {
        RuntimeBoard::Joint j;
        j.sortedJointNumber = sorted++;
        j.componentNumber = 2;
        j.pinNumber = static_cast<int16_t>(k + 1);
        j.componentPinCount = 2;
        j.records[0].pitchMils = 60;
        j.records[0].interPadDistance = 10;
        // The pads are centred at x = 230 and 280 and are 26 x 30 pixels, so the first one covers
        // about 217 to 243 by 241 to 271.
        j.records[0].first = {0, static_cast<int16_t>(230 + 50 * k), 256, 26, 30};
        j.records[0].second = j.records[0].first;
        chip.joints.push_back(j);
        pins.push_back(std::to_string(k + 1));
    }
    chip.slices.push_back({1, 0, {{9, 1}}});
    v1.subviews.push_back(chip);
    // The views are copied here, so v0 and v1 must have all their subviews by now.
    b.views = {v0, v1};
    // The component names stand in the order of the componentNumber values used above: 0 is U1, 1
    // is U2 and 2 is C1.
    b.reportCad = RuntimeBoard::ReportCad::fromNames({{"U1", "BGA9"}, {"U2", "BGA9"}, {"C1", "CHIP"}}, pins);
    p.boards = {b};
    return p;
}

// The result of one program run: its exit code, or -1 if it did not exit normally, and what it
// wrote to standard error.
struct Outcome {
    int status = 0;
    std::string err;
};

// Runs the real program as a child process on a runtime folder of its own for each test. SetUp
// writes the board, run starts the program and keeps its exit code and error text, and gray reads
// single pixels back from the frames it wrote.
class XraySynthProgram : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("xraysynth-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The folder name can repeat from one run to the next, so remains of an interrupted run
        // are cleared before writing.
        fs::remove_all(root);
        RuntimeFolderWriter::Roots roots;
        roots.rtf = root / "rtf";
        roots.cad = root / "cad";
        roots.rel = root / "rel";
        roots.voz = root / "rel" / "voz";
        const RuntimePanel p = panel();
        RuntimeFolderWriter w(roots);
        w.writePanelFiles(p);
        w.writeBoardFiles(p, 0, p.boards[0].name);
        // The program refuses a release root that is no folder; this call creates rel along with
        // CALIB if needed.
        fs::create_directories(root / "rel" / "CALIB");
    }
    void TearDown() override { fs::remove_all(root); }

    // A non-empty `extra` replaces the whole argument list, --plant included, rather than adding
    // to it. Empty `plants` means that no --plant is passed.
    Outcome run(const std::string& plants, const std::vector<std::string>& extra = {}) {
        std::string cmd = "'" + (twtest::binaryDir() / "bin" / "xraysynth").string() + "'";
        std::vector<std::string> args = {"--board", (root / "rtf").string(), "DEMO PANEL", "INSTANCE_1",
                                         "--out", (root / "out").string(), "--calib", (root / "rel").string()};
        if (!plants.empty()) {
            twtest::writeFileBytes(root / "plants.txt", plants);
            args.insert(args.end(), {"--plant", (root / "plants.txt").string()});
        }
        if (!extra.empty()) args = extra;
        // The single quotes keep the space in "DEMO PANEL" from splitting the argument, so no
        // argument may itself contain a single quote.
        for (const std::string& a : args) cmd += " '" + a + "'";
        cmd += " 2>'" + (root / "err.txt").string() + "'";
        Outcome r;
        const int raw = std::system(cmd.c_str());
        // std::system returns a wait status, not the exit code, and WEXITSTATUS has a meaning only
        // after a normal exit.
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.err = twtest::readFileBytes(root / "err.txt");
        return r;
    }

    // The gray of a pixel of a frame (PGM, 8 bits).
    int gray(int32_t view, int32_t slice, int x, int y) const {
        const std::string bytes = twtest::readFileBytes(root / "out" / ("v" + std::to_string(view) + "_s" + std::to_string(slice) + ".pgm"));
        std::istringstream in(bytes);
        std::string magic;
        int w = 0, h = 0, max = 0;
        in >> magic >> w >> h >> max;
        // Reading the maximum stops at the newline behind it, and that one byte is skipped to
        // reach the pixels. For "P5\n512 512\n255\n" the position is 14 and the data starts at 15.
        const std::size_t start = static_cast<std::size_t>(in.tellg()) + 1;
        // Without the cast a gray above 127 would come out negative where char is signed; at()
        // throws if the frame is too short for the pixel.
        return static_cast<unsigned char>(bytes.at(start + static_cast<std::size_t>(y * w + x)));
    }

    fs::path root;
};

TEST_F(XraySynthProgram, CleanBoardDrawsEveryViewAndSliceAndWritesTheTables) {
    const Outcome r = run("");
    ASSERT_EQ(r.status, 0) << r.err;
    for (int s = 0; s < 3; ++s) {
        EXPECT_GT(gray(0, s, 150, 256), 90) << s;        // U1's centre ball
        EXPECT_GT(gray(0, s, 350 + 32, 256 - 32), 90);  // a U2 ball at 90 degrees
        EXPECT_LT(gray(0, s, 250, 100), 70);             // background
    }
    EXPECT_FALSE(fs::exists(root / "out" / "v0_s3.pgm"));
    EXPECT_GT(gray(1, 0, 230, 256), 90);  // the chip's pad
    // Near the corner of the 26 x 30 pad, about 18 pixels from its centre: a disc as wide as the
    // pad would leave this pixel dark, so it proves a rectangle.
    EXPECT_GT(gray(1, 0, 230 + 12, 256 + 14), 90);
    EXPECT_FALSE(fs::exists(root / "out" / "v1_s1.pgm"));
    // The list is written even when nothing is planted, and is then empty.
    EXPECT_EQ(twtest::readFileBytes(root / "out" / "planted.txt"), "");
    // The name holds the field of view in whole mils, 640, and the camera setting, 0.
    const std::string table = twtest::readFileBytes(root / "rel" / "CALIB" / "TT640_0.DAT");
    const std::vector<float> expected = xraysynth::linearLegacyTable();
    ASSERT_EQ(table.size(), expected.size() * 4);
    // A byte comparison with the floats in memory, which matches the little-endian file on a
    // little-endian host.
    EXPECT_EQ(std::memcmp(table.data(), expected.data(), table.size()), 0);
}

TEST_F(XraySynthProgram, TheFrameSizeIsTheCompilersFromTheReleaseConfiguration) {
    fs::create_directories(root / "rel" / "config");
    // One line uses "=" and the other a space, both with CRLF ends, so the reader has to take
    // either form.
    twtest::writeFileBytes(root / "rel" / "config" / "boardcomp.cfg", "FrameWidth=640\r\nFrameHeight 576\r\n");
    const Outcome r = run("");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string frame = twtest::readFileBytes(root / "out" / "v0_s0.pgm");
    EXPECT_EQ(frame.size(), std::string("P5\n640 576\n255\n").size() + 640u * 576u);
    EXPECT_EQ(frame.rfind("P5\n640 576\n255\n", 0), 0u) << frame.substr(0, 20);
    // The joints keep their pixel positions in the larger frame, so the same pixels are probed as
    // at 512 x 512.
    EXPECT_GT(gray(0, 0, 150, 256), 90);             // U1's centre ball
    EXPECT_GT(gray(0, 0, 350 + 32, 256 - 32), 90);  // a U2 ball at 90 degrees

    twtest::writeFileBytes(root / "rel" / "config" / "boardcomp.cfg", "FrameWidth 640\nFrameHeight=8\n");
    const Outcome bad = run("");
    EXPECT_EQ(bad.status, 3);
    EXPECT_NE(bad.err.find("boardcomp.cfg: line 2: FrameHeight"), std::string::npos) << bad.err;
}

TEST_F(XraySynthProgram, PlantedDefectsAreDrawnAndListed) {
    // The shift is given in mils: 10 / 1.25 = 8 pixels. Both a whole comment line and a comment
    // after a plant are passed over.
    const Outcome r = run("# planted\nU1 A1 missing\nU1 B1 bridge B2\nU1 C3 shift 10 0  # 8 pixels\nU2 B2 void\n");
    ASSERT_EQ(r.status, 0) << r.err;
    // The joints are the board-wide numbers: B1 of U1 is 3 and B2 of U2 is 9 + 4 = 13. A bridge
    // also names its second pin and that pin's joint.
    EXPECT_EQ(twtest::readFileBytes(root / "out" / "planted.txt"),
              "U1 A1 missing joint 0 view 0\nU1 B1 bridge joint 3 view 0 B2 4\nU1 C3 shift joint 8 view 0\n"
              "U2 B2 void joint 13 view 0\n");
    EXPECT_LT(gray(0, 1, 150 - 32, 256 - 32), 70);  // missing
    // Halfway between centres at x = 118 and 150, whose balls reach only to 126 and 142, so solder
    // here can come only from the bridge.
    EXPECT_GT(gray(0, 1, 150 - 16, 256), 80);       // the bridge between B1 and B2
    EXPECT_LT(gray(0, 1, 150 - 16, 256 + 32), 70);  // no bridge between C1 and C2
    // C3 was centred at x = 182 and ended at 190. Pixel 196 lies outside that ball but inside the
    // moved one, which reaches 198.
    EXPECT_GT(gray(0, 1, 150 + 32 + 14, 256 + 32), 90);  // shifted 8 pixels right
    EXPECT_LT(gray(0, 1, 350, 256), gray(0, 0, 350, 256) - 20);  // a void in the middle slice only
    EXPECT_EQ(gray(0, 2, 350, 256) > 90, true);
}

TEST_F(XraySynthProgram, BadPlantLinesAndArgumentsAreRefused) {
    const struct {
        const char* plants;
        const char* message;
    } cases[] = {
        {"U1 A1 void\nU9 A1 void\n", "line 2: unknown component \"U9\""},
        {"U1 Z9 missing\n", "line 1: unknown pin \"Z9\" of U1"},
        {"\nU1 A1 bridge Q4\n", "line 2: unknown pin \"Q4\""},
        {"U1 A1 shift 1000 0\n", "line 1: the shifted joint leaves the frame"},
        {"U1 A1 shift nan 0\n", "line 1: shift needs"},
        {"U1 A1 melt\n", "line 1: unknown defect \"melt\""},
        {"U1 A1 void extra\n", "line 1: unexpected field \"extra\""},
        {"U1 A1 bridge A2\nU1 A1 bridge\n", "line 2: bridge needs a second pin"},
        {"U1 A1 bridge A2\nC1 1 bridge U1\n", "line 2: unknown pin \"U1\" of C1"},
    };
    // Blank lines count in the line numbers, and a good first line must not hide a bad second one.
    // The shift of 1000 mils is 800 pixels, more than the whole 512 pixel frame.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plants);
        const Outcome r = run(c.plants);
        EXPECT_EQ(r.status, 3);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("plants.txt"), std::string::npos) << r.err;
    }
    // --board takes three values and gets one, so parsing itself fails with the usage status.
    EXPECT_EQ(run("", {"--board", "x"}).status, 2);
    EXPECT_EQ(run("", {"--out", (root / "o").string(), "--frobnicate"}).status, 2);
    // The arguments are well formed and both roots exist, so this fails only when the instance is
    // read. Both the cross reference error and the board load error print the key.
    const Outcome wrongKey = run("", {"--board", (root / "rtf").string(), "DEMO PANEL", "INSTANCE_9", "--out",
                                  (root / "out").string(), "--calib", (root / "rel").string()});
    EXPECT_EQ(wrongKey.status, 3);
    EXPECT_NE(wrongKey.err.find("INSTANCE_9"), std::string::npos) << wrongKey.err;
}

TEST_F(XraySynthProgram, AnInputThatCannotBeReadIsOneLineNamingIt) {
    twtest::writeFileBytes(root / "empty.txt", "");
    twtest::writeFileBytes(root / "comments.txt", "# nothing planted\n\n");
    twtest::writeFileBytes(root / "locked.txt", "U1 A1 void\n");
    twtest::writeFileBytes(root / "a file", "x");
    fs::create_directories(root / "folder.txt");
    // TearDown can still delete this file, since removing it needs rights on the folder and not on
    // the file.
    fs::permissions(root / "locked.txt", fs::perms::none);
    // Permissions do not bind the superuser: a file whose read fails stands in then.
    const std::string unreadable = ::geteuid() == 0 ? "/proc/self/mem" : (root / "locked.txt").string();
    const std::string rtf = (root / "rtf").string(), out = (root / "out").string(), rel = (root / "rel").string();
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--plant", (root / "missing.txt").string()}, (root / "missing.txt").string() + ": no such file"},
        {{"--plant", (root / "folder.txt").string()}, (root / "folder.txt").string() + ": a folder, not a plant file"},
        {{"--plant", (root / "empty.txt").string()}, (root / "empty.txt").string() + ": the file is empty"},
        {{"--plant", (root / "comments.txt").string()}, (root / "comments.txt").string() + ": the file holds no plant"},
        {{"--plant", unreadable}, unreadable + ": cannot be read"},
        {{"--board", (root / "no rtf").string(), "DEMO PANEL", "INSTANCE_1"}, (root / "no rtf").string() + ": the RTF root is missing"},
        {{"--board", (root / "a file").string(), "DEMO PANEL", "INSTANCE_1"}, (root / "a file").string() + ": the RTF root is no folder"},
        {{"--calib", (root / "no rel").string()}, (root / "no rel").string() + ": the release root is missing"},
        {{"--calib", (root / "a file").string()}, (root / "a file").string() + ": the release root is no folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        std::vector<std::string> args = {"--board", rtf, "DEMO PANEL", "INSTANCE_1", "--out", out, "--calib", rel};
        // For example, a case with --plant finds no such option and appends its two entries, while
        // one with --board first erases the default option with its three values and then appends
        // its own four. The order of options does not matter to the program.
        for (size_t i = 0; i < c.args.size();) {  // each option given replaces the default one
            const auto at = std::find(args.begin(), args.end(), c.args[i]);
            const size_t n = c.args[i] == "--board" ? 4 : 2;
            if (at != args.end()) args.erase(at, at + static_cast<std::ptrdiff_t>(n));
            args.insert(args.end(), c.args.begin() + static_cast<std::ptrdiff_t>(i),
                        c.args.begin() + static_cast<std::ptrdiff_t>(i + n));
            i += n;
        }
        const Outcome r = run("", args);
        EXPECT_EQ(r.status, 3) << r.err;
        // rfind with position 0 matches only at the start, so the message must open the error
        // output; the next check allows no second line.
        EXPECT_EQ(r.err.rfind("xraysynth: " + c.message, 0), 0u) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        // The refusal has to come before any output: no list of plants is left, and a missing
        // release root is not created on the way to writing tables.
        EXPECT_FALSE(fs::exists(root / "out" / "planted.txt"));
        EXPECT_FALSE(fs::exists(root / "no rel"));
    }
}

}  // namespace
