// The summary of results files the engine writes for the results tests'
// panel (U1 a 3 x 3 BGA, joints 0 to 8; C1 joints 9, 10; R1 joints 11, 12),
// with chosen joints drawn dark so that the engine calls them defective.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <set>

#include "ResSummary.h"
#include "ResultsFixture.h"
#include "sysframe/CxLog.h"
#include "vexarlib/base/EnginePaths.h"

namespace {

using restest::EndToEnd;

class ResSummaryTest : public ::testing::Test {
protected:
    void SetUp() override {
        CxLog::clear();
        restest::loadEndToEnd(h, writer());
    }
    RuntimeFolderWriter writer() const { return restest::endToEndWriter(h); }
    std::filesystem::path reportCad() const { return writer().boardRtfDirectory("PANEL1", "BOARD1") / "RPTCAD.RTF"; }
    // One inspection with the dark joints; the results file it wrote.
    std::filesystem::path inspect(const std::set<int32_t>& dark) {
        EndToEnd::writeImages(h.images(), EndToEnd::panel().boards[0], h.frameWidth(), h.frameHeight(), dark);
        h.imageServer()->forgetImages();
        EXPECT_EQ(h.engine().LoadTestViewList(1, nullptr, 2), 0u);
        VOZ_INSPECT start = enginetest::EngineHarness::inspectRequest(2, 0);
        EXPECT_EQ(h.engine().StartInspection(&start), 0u);
        MSCMD_END_REPLY reply{};
        EXPECT_EQ(h.engine().EndInspection(&reply), 0u);
        return enginepaths::resolveExisting(reply.inspect.resultsFile);
    }
    std::filesystem::path writePlanted(const std::string& text) const {
        const auto p = h.work() / "planted.txt";
        twtest::writeFileBytes(p, text);
        return p;
    }
    static int runProgram(const std::string& args, std::string& out) {
        FILE* p = ::popen((std::string(RESSUMMARY_PROGRAM) + " " + args + " 2>&1").c_str(), "r");
        char buffer[4096];
        std::size_t n;
        out.clear();
        while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
        return WEXITSTATUS(::pclose(p));
    }

    enginetest::EngineHarness h;
};

TEST_F(ResSummaryTest, PlantedDefectsAgainstTheEnginesCalls) {
    // Dark: the void (0), one pin of the bridge (5) and R1 pin 1 (11), which is not planted;
    // the missing ball (8) is left bright, so it is not found.
    const auto results = inspect({0, 5, 11});
    const auto planted = writePlanted(
        "U1 A1 void joint 0 view 0\n"
        "U1 B2 bridge joint 4 view 0 B3 5\n"
        "U1 C3 missing joint 8 view 0\n");
    std::string out;
    ASSERT_EQ(runProgram(results.string() + " " + reportCad().string() + " " + planted.string(), out), 0) << out;
    EXPECT_NE(out.find("board BOARD1 (number 1)\n"), std::string::npos) << out;
    EXPECT_NE(out.find("views: 2\n"), std::string::npos) << out;
    EXPECT_NE(out.find("joints inspected: 13\n"), std::string::npos) << out;
    EXPECT_NE(out.find("joints not inspected: none\n"), std::string::npos) << out;
    EXPECT_NE(out.find("components left out: none\n"), std::string::npos) << out;
    EXPECT_NE(out.find("defective joints: 3\n"), std::string::npos) << out;
    // The test family rejects by "Pad Gray", which is not the algorithm a void or a bridge must trigger.
    EXPECT_NE(out.find("planted void at U1 A1 (joint 0): not found (no Voiding rejection); other rejections: Pad Gray\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("planted bridge at U1 B2 (joint 4) and U1 B3 (joint 5): not found (no Short rejection); "
                       "other rejections: Pad Gray\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("planted missing at U1 C3 (joint 8): not found (no Insufficient rejection)\n"), std::string::npos)
        << out;
    EXPECT_NE(out.find("defective joints not planted: R1 1 (joint 11) [Pad Gray]\n"), std::string::npos) << out;
    EXPECT_NE(out.find("planted 3, found 0, false calls 1\n"), std::string::npos) << out;
}

// Joints the engine left out as not measured (the test family marks joints 4
// to 12) are named apart from the defects found and not found, and the
// program's exit status is not success: the missing ball's joint was not
// inspected, the bridge only at one pin, which another algorithm rejected.
TEST_F(ResSummaryTest, JointsNotInspectedAreNamedApartFromFoundAndNotFound) {
    std::filesystem::path results;
    {
        twtest::ScopedEnv notMeasured("TESTFAMILY_NOT_MEASURED", "4");
        results = inspect({0, 5, 11});
    }
    const auto planted = writePlanted(
        "U1 A1 void joint 0 view 0\n"
        "U1 B2 bridge joint 4 view 0 B3 5\n"
        "U1 C3 missing joint 8 view 0\n");
    std::string out;
    ASSERT_EQ(runProgram(results.string() + " " + reportCad().string() + " " + planted.string(), out), 3) << out;
    EXPECT_NE(out.find("joints inspected: 6\n"), std::string::npos) << out;
    EXPECT_NE(out.find("joints not inspected: 7: U1 B2 (joint 4), U1 C1 (joint 6), U1 C2 (joint 7), U1 C3 (joint 8), "
                       "C1 1 (joint 9), C1 2 (joint 10), R1 2 (joint 12)\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("planted void at U1 A1 (joint 0): not found (no Voiding rejection); other rejections: Pad Gray\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("planted bridge at U1 B2 (joint 4) and U1 B3 (joint 5): not found (no Short rejection; U1 B2 "
                       "(joint 4) not inspected); other rejections: Pad Gray\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("planted missing at U1 C3 (joint 8): not inspected\n"), std::string::npos) << out;
    EXPECT_NE(out.find("planted 3, found 0, not inspected 1, false calls 1\n"), std::string::npos) << out;
    EXPECT_NE(out.find("ressummary: " + results.string() + ": 7 joints of the board not inspected, the first U1 B2 "
                       "(joint 4)\n"),
              std::string::npos)
        << out;

    ressummary::Counts k;
    ressummary::summarize(ressummary::readResults(results), ressummary::readBoardNames(reportCad()),
                          ressummary::parsePlanted("U1 C3 missing joint 8 view 0\n", "p.txt"), {}, &k);
    EXPECT_EQ(k.notInspected, (std::vector<int32_t>{4, 6, 7, 8, 9, 10, 12}));
    EXPECT_EQ(k.plantedNotInspected, 1);
    EXPECT_EQ(k.found, 0);
}

TEST_F(ResSummaryTest, CleanBoardWithNothingPlanted) {
    const auto results = inspect({});
    ressummary::Counts k;
    const std::string out =
        ressummary::summarize(ressummary::readResults(results), ressummary::readBoardNames(reportCad()), {}, {}, &k);
    EXPECT_NE(out.find("defective joints: 0\n"), std::string::npos) << out;
    EXPECT_NE(out.find("defective joints not planted: none\n"), std::string::npos) << out;
    EXPECT_NE(out.find("planted 0, found 0, false calls 0\n"), std::string::npos) << out;
    EXPECT_EQ(k.planted + k.found + k.falseCalls, 0);
}

TEST_F(ResSummaryTest, BadInputNamesFileAndLine) {
    const auto names = ressummary::readBoardNames(reportCad());
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"U1 A1 void joint 0 view 0\nU1 A2 void joint x view 0\n", "p.txt:2: bad joint field \"x\""},
        {"U1 A1 melt joint 0 view 0\n", "p.txt:1: unknown defect \"melt\""},
        {"U1 A1 void joint 0\n", "p.txt:1: expected"},
        {"U1 A1 bridge joint 0 view 0\n", "p.txt:1: a bridge needs its second pin and joint"},
        {"U1 A1 void joint 0 view 0 extra\n", "p.txt:1: unexpected field \"extra\""},
        {"\nU1 A2 void joint 0 view 0\n", "p.txt:2: joint 0 is U1 A1 (joint 0), not U1 A2"},
        {"U1 A1 bridge joint 0 view 0 A2 99\n", "p.txt:1: joint 99 is not on the board"},
        {"C1 1 void joint 9 view 2\n", "p.txt:1: view 2 is not on the board"},
        {"U1 A1 void joint 99999999999 view 0\n", "p.txt:1: bad joint field"},
    };
    for (const Case& c : cases) {
        try {
            ressummary::checkPlanted(ressummary::parsePlanted(c.text, "p.txt"), names, "p.txt");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ressummary::InputError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }

    // A cut results file and a missing report-CAD file: the program names the file, exit 1.
    const auto results = inspect({});
    const std::string bytes = twtest::readFileBytes(results);
    const auto cut = h.work() / "cut.RE$";
    twtest::writeFileBytes(cut, bytes.substr(0, bytes.size() / 2));
    const auto planted = writePlanted("");
    std::string out;
    EXPECT_EQ(runProgram(cut.string() + " " + reportCad().string() + " " + planted.string(), out), 1);
    EXPECT_NE(out.find("ressummary: " + cut.string() + ": offset "), std::string::npos) << out;
    const auto absent = h.work() / "none" / "RPTCAD.RTF";
    EXPECT_EQ(runProgram(results.string() + " " + absent.string() + " " + planted.string(), out), 1);
    EXPECT_NE(out.find("ressummary: " + absent.string() + ": "), std::string::npos) << out;
    EXPECT_EQ(runProgram(results.string(), out), 2);
}

// Decoded results made by hand: a component without records, a component
// marked for test that the board lacks, a bridge found by Short at its second
// pin only with other rejections beside it, a void rejected only by another
// algorithm, and a record without a name in the format block.
TEST(ResSummaryText, LeftOutComponentsAndTheAlgorithmEachDefectMustTrigger) {
    ressummary::BoardNames names;
    names.components = {"U1", "C1"};
    names.pins = {{0, "A1"}, {1, "A2"}, {2, "A3"}, {3, "1"}, {4, "2"}};
    names.componentOf = {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 1}};
    names.views = 1;
    resdump::ResFileContents r;
    r.header.boardName = "B";
    r.header.boardNumber = 2;
    r.section.numProcessedJoints = 5;
    resdump::Joint a, b, c;
    a.sortedJointNumber = 0;
    b.sortedJointNumber = 1;
    c.sortedJointNumber = 2;
    b.defective = c.defective = true;
    resdump::Record shortRecord, shape, unnamed;
    shortRecord.defect = shape.defect = unnamed.defect = true;
    shortRecord.characteristicName = "Short";
    shortRecord.algorithmName = "Short";
    shape.characteristicName = "Shape";
    shape.algorithmName = "Shape";
    unnamed.familyIndex = 1;
    unnamed.characteristicIndex = 7;
    b.records = {shortRecord, unnamed, shortRecord};
    c.records = {shape};
    r.joints = {a, b, c};
    const auto planted = ressummary::parsePlanted("U1 A1 bridge joint 0 view 0 A2 1\nU1 A3 void joint 2 view 0\n", "p.txt");
    ressummary::checkPlanted(planted, names, "p.txt");
    ressummary::Counts k;
    const std::string out = ressummary::summarize(r, names, planted, {"U1", "U9", "C1", "C2"}, &k);
    EXPECT_NE(out.find("components left out: 3: C1 U9 C2\n"), std::string::npos) << out;
    EXPECT_NE(out.find("joints not inspected: 2: C1 1 (joint 3), C1 2 (joint 4)\n"), std::string::npos) << out;
    EXPECT_EQ(k.notInspected, (std::vector<int32_t>{3, 4}));
    EXPECT_EQ(k.leftOut, (std::vector<std::string>{"C1", "U9", "C2"}));
    EXPECT_NE(out.find("defective joints: 2\n"), std::string::npos) << out;
    EXPECT_NE(out.find("planted bridge at U1 A1 (joint 0) and U1 A2 (joint 1): found by Short: Short; "
                       "other rejections: characteristic 1/7\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("planted void at U1 A3 (joint 2): not found (no Voiding rejection); other rejections: Shape\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("planted 2, found 1, false calls 0\n"), std::string::npos) << out;
    EXPECT_EQ(k.found, 1);
    EXPECT_NE(ressummary::summarize(r, names, {}, {}, nullptr).find("components left out: 1: C1\n"), std::string::npos);

    EXPECT_EQ(ressummary::expectedAlgorithm("void"), "Voiding");
    EXPECT_EQ(ressummary::expectedAlgorithm("bridge"), "Short");
    EXPECT_EQ(ressummary::expectedAlgorithm("missing"), "Insufficient");
    EXPECT_EQ(ressummary::expectedAlgorithm("shift"), "Misalignment");
}

}  // namespace
