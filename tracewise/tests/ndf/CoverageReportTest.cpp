/*
 * Builds a project of three boards whose counts are known, collects its test coverage per board
 * side and compares the figures and the written report with what is expected. Collecting fills a
 * shared list of board records, and writing takes only a path and draws on that list. So each test
 * has to collect after its last change to the project and before it writes. Names, surfaces and
 * statuses are chosen to reach the edges: lower-case spellings, missing packages, long names and
 * pins on both sides.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "NdfFixture.h"
#include "TestSupport.h"
#include "app/mdlTestStatusVocabulary.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsProject.h"
#include "model/colAttributes.h"
#include "model/colBoards.h"
#include "project/mdlGenerateCoverageReport.h"

namespace fs = std::filesystem;
namespace cov = mdlGenerateCoverageReport;

namespace {

const fs::path kGolden = "tracewise/tests/ndf/golden/coverage.txt";

// A component with a test status and pins given as sides ('T', 'B', '2') and
// families ("No Test", "No Load" or a tested family).
clsComponent& part(NdfFixture& fx, clsBoard& board, const std::string& ref, const std::string& surface,
                   const std::string& package, const std::string& status,
                   const std::vector<std::pair<char, std::string>>& pins) {
    // All parts lie at the same place, since position plays no part in the coverage figures
    // checked here.
    clsComponent& c = fx.addComponent(board, ref, "LP", package, 0, 0, 0, surface);
    // An empty status adds no attribute at all, which is a different case from an attribute with
    // an empty value.
    if (!status.empty()) c.colAttributes()->Add("k7r_test_status", status, "k7r_test_status");
    int n = 0;
    for (const auto& [side, family] : pins) {
        ++n;
        // A pin given as '2' is marked for both the top and the bottom.
        fx.addSubtypePin(c, std::to_string(n), n, family, "S", side == 'T' || side == '2', side == 'B' || side == '2');
    }
    return c;
}

std::vector<std::pair<char, std::string>> pins(int count, char side, const std::string& family) {
    return std::vector<std::pair<char, std::string>>(static_cast<size_t>(count), {side, family});
}

// MAIN: eight counted top components of which three tested (37.5%), one bottom
// component with one tested pin of sixteen (6.2%); a board of 57 characters
// whose only component is not loaded (0%); one of 58 characters with a top
// component whose no-test pin is inspected from the bottom.
void buildBoards(NdfFixture& fx) {
    fx.addPackage("P");
    clsBoard& main = fx.addBoard(1, "MAIN", 4, 3);
    part(fx, main, "T1", "T", "P", "Tested", pins(2, 'T', "CHIP"));
    part(fx, main, "T2", "T", "P", "Tested", pins(2, 'T', "CHIP"));
    auto partly = pins(6, 'T', "GULLWING");
    // Indexes count from 0 and pin names from 1, so these are the pins reported as "T4 3" and "T4
    // 5".
    partly[2].second = partly[4].second = "No Test";
    part(fx, main, "T4", "T", "P", "Tested", partly);
    for (const char* ref : {"T5", "T6", "T7", "T8", "T9_WITH_A_VERY_LONG_REFERENCE_DESIGNATOR"})
        part(fx, main, ref, "T", "P", "No Test", pins(1, 'T', "no test"));
    part(fx, main, "NL1", "T", "P", "No Load", pins(2, 'T', "No Load"));
    // This part has no package and the next names one that does not exist. Neither is counted: the
    // eight top components are T1, T2 and T4 to T9.
    part(fx, main, "NP1", "T", "", "Tested", pins(2, 'T', "CHIP"));
    part(fx, main, "NP2", "T", "UNKNOWN", "Tested", pins(2, 'T', "CHIP"));
    auto bottom = pins(16, 'B', "No Test");
    bottom[0].second = "CHIP";
    part(fx, main, "B1", "B", "P", "", bottom);  // no test status: counts as loaded

    clsBoard& b57 = fx.addBoard(2, std::string(57, 'X'), 1, 1);
    part(fx, b57, "N1", "b", "P", "no load", pins(2, 'B', "No Load"));
    clsBoard& b58 = fx.addBoard(3, std::string(58, 'Y'), 1, 1);
    // The two-sided pin 3 counts only on the component's own side: the top has pins 1 and 3, the
    // bottom just pin 2.
    part(fx, b58, "X1", "t", "P", "Tested", {{'T', "CHIP"}, {'B', "No Test"}, {'2', "CHIP"}});
}

}  // namespace

TEST(NdfCoverageReport, StatisticsPerBoardAndSide) {
    NdfFixture fx;
    buildBoards(fx);
    cov::collectCoverageStatistics();
    ASSERT_EQ(cov::arrBoardCoverage.size(), 3u);
    const cov::typBoardCoverage& m = cov::arrBoardCoverage[0];
    EXPECT_EQ(m.strBoardName, "MAIN");
    EXPECT_EQ(m.lngTopComps, 8);
    EXPECT_EQ(m.lngTopCompsTested, 3);
    EXPECT_EQ(m.lngBottomComps, 1);
    EXPECT_EQ(m.lngBottomCompsTested, 1);
    // 2 + 2 + 6 pins of the tested parts and 5 of the untested ones make 15. Of these 2 + 2 + 4
    // are tested. The pins of NL1 are left out.
    EXPECT_EQ(m.lngTopPins, 15);
    EXPECT_EQ(m.lngTopPinsTested, 8);
    EXPECT_EQ(m.lngBottomPins, 16);
    EXPECT_EQ(m.lngBottomPinsTested, 1);
    EXPECT_EQ(m.astrTopCompsNotLoaded, std::vector<std::string>{"NL1"});
    // The pins of T5 to T9 are not listed, because those components are untested as a whole.
    EXPECT_EQ(m.astrTopPinsNotTested, (std::vector<std::string>{"T4 3", "T4 5"}));
    EXPECT_EQ(m.astrBottomPinsNotTested.size(), 15u);
    const cov::typBoardCoverage& y = cov::arrBoardCoverage[2];
    EXPECT_EQ(y.lngBottomPins, 1);  // the no-test pin counts on its own side...
    EXPECT_EQ(y.astrTopPinsNotTested, std::vector<std::string>{"X1 2"});  // ...and is listed on the component's
    EXPECT_EQ(y.lngTopPins, 2);
    EXPECT_EQ(cov::largerOf(3, 7), 7);
    EXPECT_EQ(cov::largerOf(7, 3), 7);
}

TEST(NdfCoverageReport, ReportMatchesTheGoldenFile) {
    NdfFixture fx;
    buildBoards(fx);
    cov::collectCoverageStatistics();
    const fs::path path = fx.root() / "report.txt";
    ASSERT_TRUE(cov::writeCoverageReport(path.string()));
    EXPECT_TRUE(twtest::matchesGolden(twtest::sourceDir() / kGolden, twtest::readFileBytes(path)));
}

TEST(NdfCoverageReport, AProjectWithoutBoardsGivesTheHeadAndAFailedWriteKeepsTheOlderReport) {
    NdfFixture fx;
    cov::collectCoverageStatistics();
    // The list is shared between tests, so collecting must also clear what an earlier project left
    // in it.
    EXPECT_TRUE(cov::arrBoardCoverage.empty());
    const fs::path path = fx.root() / "report.txt";
    ASSERT_TRUE(cov::writeCoverageReport(path.string()));
    // The leading blanks centre each line in 76 columns: (76 - 19) / 2 gives 28 rounded down, (76
    // - 8) / 2 gives 34 and (76 - 10) / 2 gives 33.
    EXPECT_EQ(twtest::readFileBytes(path),
              std::string(28, ' ') + "K7R Coverage Report\r\n" + std::string(34, ' ') + "3/5/2024\r\n" +
                  std::string(33, ' ') + "2:07:09 PM\r\n\r\n\r\n");

    fx.addBoard(1, "\u03A9 board", 1, 1);  // a name the file's code page cannot hold
    cov::collectCoverageStatistics();
    EXPECT_FALSE(cov::writeCoverageReport(path.string()));
    // The failed write must leave the report written above in place.
    EXPECT_NE(twtest::readFileBytes(path).find("K7R Coverage Report"), std::string::npos);
    EXPECT_FALSE(cov::writeCoverageReport((fx.root() / "missing" / "report.txt").string()));
    EXPECT_FALSE(fs::exists(fx.root() / "missing"));
}
