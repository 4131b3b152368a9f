#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "BenchReport.h"
#include "BenchRun.h"
#include "BenchSearch.h"

using namespace detectbench;

namespace {

// Eight components of 36 balls, sorted joint = component x 36 + ball.
BoardLayout gridLayout() {
    BoardLayout l;
    l.slices = {3};
    l.milsPerPixel = 1.5625f;
    for (int32_t c = 0; c < 8; ++c) {
        l.balls.emplace_back();
        for (int32_t k = 0; k < 36; ++k) {
            l.balls.back().push_back(static_cast<int32_t>(l.joints.size()));
            l.joints.push_back({c * 36 + k, 0, c, k, 30.0f * (k % 6), 30.0f * (k / 6)});
        }
        l.columnX.push_back(25.6f), l.columnY.push_back(0.0f), l.rowX.push_back(0.0f), l.rowY.push_back(25.6f);
    }
    return l;
}

}  // namespace

TEST(DetectBench, CharacteristicClasses) {
    const std::pair<const char*, const char*> cases[] = {
        {"ORB2 Insuff Outlier", "Insufficient"},     {"ORB2 Insufficient Thickness", "Insufficient"},
        {"ORB2 Misaligned (CAD vs. Located)", "Misalignment"}, {"Misaligned Outlier", "Misalignment"},
        {"ORB2 Voiding Percent", "Voiding"},         {"ORB2 Open (Pad Slice Flattening)", "Open"},
        {"ORB2 Short", "Short"},                     {"ORB2 Excess Outlier", "Excess"},
        {"Some Other, Name", "Some_Other__Name"}};
    for (const auto& [name, expected] : cases) EXPECT_EQ(characteristicClass(name), expected) << name;
}

TEST(DetectBench, AFindNeedsTheKindsOwnClassAndCallsAreSplitFarAndNear) {
    Plan plan;
    plan.qualities = {{"typical", 1.2f, 1.5f, 0.05f}};
    plan.cells = {{Kind::Void, 40, 100}, {Kind::Bridge, 4, 100}, {Kind::Missing, 0}};
    BoardPlan board;
    board.index = 5;
    Planted v;
    v.cell = 0, v.component = 0, v.ball = 14;
    Planted b;
    b.cell = 1, b.component = 1, b.ball = 0, b.other = 1;
    Planted m;
    m.cell = 2, m.component = 2, m.ball = 35;
    board.planted = {v, b, m};
    const BoardLayout layout = gridLayout();
    std::map<int32_t, std::set<std::string>> rejected{
        {14, {"Insufficient"}},          // the void called by another class: not found
        {36 + 1, {"Short"}},             // the bridge's second pin: found
        {72 + 35, {"Insufficient"}},     // missing: found
        {15, {"Voiding", "Short"}},      // a neighbour of the void
        {200, {"Misalignment", "Open"}},  // far
    };
    const BoardScore s = scoreBoard(plan, board, layout, rejected);
    ASSERT_EQ(s.lines.size(), 5u);
    // Each ends in how far the ball is off its pad: unturned, within placement and registration.
    const char* const found[] = {"D 5 0 0 0 Insufficient ", "D 5 0 1 1 Short ", "D 5 0 2 1 Insufficient "};
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_THAT(s.lines[k], testing::StartsWith(found[k]));
        const double mils = std::stod(s.lines[k].substr(s.lines[k].rfind(' ') + 1));
        EXPECT_TRUE(mils >= 0.0 && mils <= placementMils + layout.milsPerPixel + 0.01) << s.lines[k];
    }
    // Near: 8 about the void, 4 + 2 about the bridge's two pins, 3 about the corner ball.
    const int32_t near = 8 + 4 + 3;
    const int32_t far = 288 - 4 - near;
    EXPECT_EQ(s.lines[3], "B 5 0 3 " + std::to_string(far) + " 1 " + std::to_string(near) + " 1 Misalignment,Open Short,Voiding");
    // Unturned, every ball lies well within the distance from CAD: the far ones are the clean ones.
    EXPECT_EQ(s.lines[4], "T 5 0 " + std::to_string(far) + " 1 1 0 0 0 0 0 0 0 0 0");
}

// Components turned 3 degrees: the corner balls (106 pixels from the centre,
// 8.7 mils moved) lie beyond the 5-mil distance from CAD and are shifts to
// find; the balls next to the centre are clean, and a call on them is false.
TEST(DetectBench, TurnedBallsAreScoredByHowFarTheTurnPutThem) {
    Plan plan;
    plan.qualities = {{"rotated", 1.2f, 1.5f, 0.05f, 3.0f, 3.0f}};
    BoardPlan board;
    board.index = 2;
    board.seed = 11;
    const BoardLayout layout = gridLayout();
    std::map<int32_t, std::set<std::string>> rejected;
    const int32_t corners[] = {0, 5, 30, 35}, middle[] = {14, 15, 20, 21};
    for (int32_t c = 0; c < 8; ++c) {
        rejected[36 * c + corners[c % 4]] = {"Misalignment"};  // one found corner a component
        if (c < 2) rejected[36 * c + middle[c]] = {c == 0 ? "Misalignment" : "Short"};
    }
    const BoardScore s = scoreBoard(plan, board, layout, rejected);
    ASSERT_EQ(s.lines.size(), 2u);
    std::istringstream t(s.lines[1]);
    std::string kind;
    int64_t index = 0, quality = 0, clean = 0, calls = 0, misaligned = 0, beyond[3] = {}, found[3] = {};
    int64_t inside = 0, insideCalls = 0, insideMisaligned = 0;
    t >> kind >> index >> quality >> clean >> calls >> misaligned >> inside >> insideCalls >> insideMisaligned;
    for (int b = 0; b < 3; ++b) t >> beyond[b] >> found[b];
    ASSERT_TRUE(t) << s.lines[1];
    EXPECT_EQ(kind, "T");
    EXPECT_EQ(calls, 2) << s.lines[1];
    EXPECT_EQ(misaligned, 1) << s.lines[1];
    EXPECT_GE(beyond[0] + beyond[1] + beyond[2], 32) << s.lines[1];  // every corner at least
    EXPECT_EQ(found[0] + found[1] + found[2], 8) << s.lines[1];
    EXPECT_GE(clean, 8 * 4) << s.lines[1];  // the four middle balls at least
    // Every ball lies in one band: under 0.7, 0.7 to 1 (inside the limit, not clean) or beyond.
    EXPECT_GT(inside, 0) << s.lines[1];
    EXPECT_EQ(clean + inside + beyond[0] + beyond[1] + beyond[2], 8 * 36) << s.lines[1];
    EXPECT_EQ(insideCalls, 0) << s.lines[1];
    // The far joints of the board line are the clean balls.
    std::istringstream b(s.lines[0]);
    int64_t planted = 0, far = 0, farCalls = 0;
    b >> kind >> index >> quality >> planted >> far >> farCalls;
    EXPECT_EQ(far, clean);
    EXPECT_EQ(farCalls, calls);
}

// A call on a ball the drawing put 0.7 to 1 times the distance from CAD off
// its pad is counted in its own band, neither dropped nor clean.
TEST(DetectBench, CallsInsideTheLimitButNotCleanHaveTheirOwnBand) {
    Plan plan;
    plan.qualities = {{"rotated", 1.2f, 1.5f, 0.05f, 3.0f, 3.0f}};
    BoardPlan board;
    board.seed = 11;
    const BoardLayout layout = gridLayout();
    const BoardScore none = scoreBoard(plan, board, layout, {});
    std::map<int32_t, std::set<std::string>> rejected;
    for (int32_t j = 0; j < 8 * 36; ++j) rejected[j] = {"Misalignment"};
    const BoardScore every = scoreBoard(plan, board, layout, rejected);
    auto words = [](const std::string& line) {
        std::istringstream in(line);
        std::vector<std::string> w;
        for (std::string x; in >> x;) w.push_back(x);
        return w;
    };
    const std::vector<std::string> n = words(none.lines[1]), e = words(every.lines[1]);
    ASSERT_EQ(n.size(), 15u) << none.lines[1];
    ASSERT_GT(std::stoi(n[6]), 0) << none.lines[1];
    EXPECT_EQ(n[7], "0");
    // The same balls, each called by Misalignment; the clean ones are counted apart.
    EXPECT_EQ(e[6], n[6]) << every.lines[1];
    EXPECT_EQ(e[7], n[6]) << every.lines[1];
    EXPECT_EQ(e[8], n[6]) << every.lines[1];
    EXPECT_EQ(e[4], e[3]) << every.lines[1];
    EXPECT_EQ(e[5], e[3]) << every.lines[1];
}

// A planted shift on a turned component is scored by how far the drawing
// really put its ball off its pad (turn, placement, registration and the
// shift together), read off the upper slice as drawn, and counted at the
// swept size nearest it; on unturned images by the size planted.
TEST(DetectBench, TurnedShiftsAreCountedAtTheDistanceTheDrawingPutTheBall) {
    Plan plan;
    plan.qualities = {{"typical", 1.2f, 1.5f, 0.05f}, {"rotated", 1.2f, 1.5f, 0.05f, 3.0f, 3.0f}};
    plan.cells = {{Kind::Shift, 0}, {Kind::Shift, 2.5f}, {Kind::Shift, 5}, {Kind::Shift, 7.5f}, {Kind::Shift, 10},
                  {Kind::Void, 40, 100}};
    const BoardLayout layout = gridLayout();
    BoardPlan board;
    board.index = 3;
    board.quality = 1;
    board.seed = 17;
    // cell, ball, direction: corners and middles, along and across the turn.
    const struct { int32_t cell, ball; float direction; } shifts[] = {
        {0, 0, 0}, {1, 35, 90}, {2, 5, 180}, {2, 30, 45}, {3, 14, 270}, {3, 0, 135}, {4, 21, 225}, {1, 5, 315}};
    for (int32_t c = 0; c < 8; ++c) {
        Planted p;
        p.cell = shifts[c].cell, p.component = c, p.ball = shifts[c].ball, p.direction = shifts[c].direction;
        board.planted.push_back(p);
    }
    const BoardScore s = scoreBoard(plan, board, layout, {});
    const std::vector<xraysynth::Slice> drawn = boardSlices(plan, board, layout, 0);
    ASSERT_EQ(drawn.size(), 3u);
    std::ostringstream lines;
    double furthest = 0;  // the largest gap between planted and drawn
    for (int32_t c = 0; c < 8; ++c) {
        std::istringstream d(s.lines[static_cast<std::size_t>(c)]);
        std::string word, mils;
        for (int k = 0; k < 6; ++k) d >> word;
        d >> mils;
        const int32_t joint = layout.balls[static_cast<std::size_t>(c)][static_cast<std::size_t>(shifts[c].ball)];
        const BoardJoint& j = layout.joints[static_cast<std::size_t>(joint)];
        const xraysynth::Disc& ball = drawn[2].discs.at(static_cast<std::size_t>(3 * joint));
        const double real = std::hypot(ball.x - j.x, ball.y - j.y) * layout.milsPerPixel;
        EXPECT_NEAR(std::stod(mils), real, 0.006) << s.lines[static_cast<std::size_t>(c)];
        furthest = std::max(furthest, std::fabs(real - plan.cells[static_cast<std::size_t>(shifts[c].cell)].size));
        // The same ball found on unturned and on turned images.
        lines << "D 3 0 " << shifts[c].cell << " 1 Misalignment " << mils << "\nD 3 1 " << shifts[c].cell
              << " 1 Misalignment " << mils << "\n";
    }
    EXPECT_GT(furthest, 2.5) << "the turn moves a corner ball by more than the shift cells' step";
    // Cells by distance, and the same lines read as outcomes.
    const std::pair<double, int32_t> nearest[] = {{0.0, 0}, {1.2, 0}, {1.3, 1}, {6.1, 2}, {6.3, 3}, {8.9, 4}, {40, 4}};
    for (const auto& [mils, cell] : nearest) EXPECT_EQ(shiftCellNearest(plan, mils), cell) << mils;
    lines << "D 3 1 5 0 - 6.10\n";  // a void stays in its cell
    const std::filesystem::path file = std::filesystem::path(testing::TempDir()) / "turned_shift_outcomes.txt";
    std::ofstream(file) << lines.str();
    const Figures f = readOutcomes(plan, {file});
    std::vector<int32_t> unturned(plan.cells.size(), 0), turned(plan.cells.size(), 0);
    for (int32_t c = 0; c < 8; ++c) {
        ++unturned[static_cast<std::size_t>(shifts[c].cell)];
        std::istringstream d(s.lines[static_cast<std::size_t>(c)]);
        std::string word;
        for (int k = 0; k < 7; ++k) d >> word;
        ++turned[static_cast<std::size_t>(shiftCellNearest(plan, std::stod(word)))];
    }
    ++turned[5];
    for (std::size_t c = 0; c < plan.cells.size(); ++c) {
        EXPECT_EQ(f.detection[0][c].planted, unturned[c]) << cellLabel(plan.cells[c]);
        EXPECT_EQ(f.detection[1][c].planted, turned[c]) << cellLabel(plan.cells[c]);
        EXPECT_EQ(f.detection[1][c].found, c == 5 ? turned[c] - 1 : turned[c]) << cellLabel(plan.cells[c]);
    }
    EXPECT_NE(turned, unturned);
    std::ofstream(file) << "D 3 1 1 1 Misalignment -1\n";
    EXPECT_THROW(readOutcomes(plan, {file}), std::runtime_error);
    std::filesystem::remove(file);
}

TEST(DetectBench, SizeReachingARateFromTheLastCrossing) {
    Plan plan;
    plan.cells = {{Kind::Shift, 2}, {Kind::Shift, 4}, {Kind::Shift, 6}, {Kind::Shift, 8}, {Kind::Shift, 10},
                  {Kind::Missing, 0}};
    auto cells = [](std::vector<int32_t> found) {
        std::vector<Detection> d;
        for (int32_t f : found) d.push_back({20, f, {}});
        return d;
    };
    // 95 % at 4, a dip to 50 % at 6, then 95 % and 100 %: 90 % is reached between 6 and 8.
    const std::vector<Detection> dip = cells({0, 19, 10, 19, 20, 20});
    EXPECT_NEAR(sizeReaching(plan, dip, Kind::Shift, 0.9), 6.0 + (0.9 - 0.5) / 0.45 * 2.0, 1e-9);
    EXPECT_DOUBLE_EQ(sizeReaching(plan, dip, Kind::Shift, 0.99), 8.0 + (0.99 - 0.95) / 0.05 * 2.0);
    EXPECT_DOUBLE_EQ(sizeReaching(plan, cells({20, 20, 20, 20, 20, 20}), Kind::Shift, 0.99), 2.0);
    EXPECT_LT(sizeReaching(plan, cells({0, 0, 0, 0, 17, 0}), Kind::Shift, 0.9), 0.0);
    EXPECT_DOUBLE_EQ(sizeReaching(plan, dip, Kind::Missing, 0.99), 0.0);
    EXPECT_LT(sizeReaching(plan, dip, Kind::Void, 0.5), 0.0);
}

TEST(DetectBench, SizesAreInterpolatedOnlyBetweenMeasuredCellsOnTheSlope) {
    Plan plan;
    plan.cells = {{Kind::Shift, 0}, {Kind::Shift, 15}, {Kind::Void, 40, 100}, {Kind::Void, 60, 100},
                  {Kind::Missing, 0}};
    auto cells = [](std::vector<int32_t> found) {
        std::vector<Detection> d;
        for (int32_t f : found) d.push_back({20, f, {}});
        return d;
    };
    // Nothing at 0 mils, everything at 15: reached at 15, not at 13.5.
    const auto stepped = cells({0, 20, 10, 19, 20});
    EXPECT_EQ(reachText(reaching(plan, stepped, Kind::Shift, 0.9)), "below 15.0");
    // On the slope between the two: interpolated; 99 % never: above the largest.
    EXPECT_EQ(reachText(reaching(plan, stepped, Kind::Void, 0.9)), "57.8");  // 40 + (0.9 - 0.5) / 0.45 x 20
    EXPECT_EQ(reachText(reaching(plan, stepped, Kind::Void, 0.99)), "above 60.0");
    // Reached at the smallest cell: below it.
    EXPECT_EQ(reachText(reaching(plan, cells({19, 20, 20, 20, 20}), Kind::Shift, 0.9)), "below 0.0");
    EXPECT_EQ(reachText(reaching(plan, stepped, Kind::Missing, 0.99)), "0.0");
}

TEST(DetectBench, PlansAreTheSameForEveryWorkerAndCoverEveryCell) {
    PlanOptions o;
    o.reduced = true;
    const Plan a = makePlan(o), b = makePlan(o);
    ASSERT_EQ(a.boards.size(), b.boards.size());
    std::vector<int32_t> perCell(a.cells.size(), 0);
    int32_t clean = 0;
    for (std::size_t i = 0; i < a.boards.size(); ++i) {
        EXPECT_EQ(a.boards[i].seed, b.boards[i].seed);
        ASSERT_EQ(a.boards[i].planted.size(), b.boards[i].planted.size());
        clean += a.boards[i].planted.empty() ? 1 : 0;
        for (const Planted& p : a.boards[i].planted) {
            ++perCell[static_cast<std::size_t>(p.cell)];
            if (p.other >= 0) {
                const int32_t dr = std::abs(p.other / 6 - p.ball / 6), dc = std::abs(p.other % 6 - p.ball % 6);
                EXPECT_EQ(dr + dc, 1) << "a bridge joins orthogonal neighbours";
            }
        }
    }
    // Every cell 8 times on the square board, and the kinds of the quarter-turned
    // board and of the one turned off the quarter grid 8 times on each.
    ASSERT_EQ(a.qualities.size(), 4u);
    const std::vector<Kind>& quarter = a.qualities[2].kinds;
    const std::vector<Kind>& corners = a.qualities[3].kinds;
    EXPECT_EQ(a.qualities[2].board, 1);
    EXPECT_EQ(a.qualities[3].board, 2);
    for (std::size_t c = 0; c < perCell.size(); ++c)
        EXPECT_EQ(perCell[c], 8 + 8 * std::count(quarter.begin(), quarter.end(), a.cells[c].kind) +
                                  8 * std::count(corners.begin(), corners.end(), a.cells[c].kind))
            << cellLabel(a.cells[c]);
    // Four typical boards without defects, two of turned components, two quarter-turned and two off the grid.
    EXPECT_GT(a.qualities[1].rotationDegrees, 0.0f);
    EXPECT_EQ(clean, 10);
    for (const BoardPlan& board : a.boards) EXPECT_TRUE(board.quality != 1 || board.planted.empty()) << board.index;
}

// Figures of every quality and cell of the plan, all 0.
Figures noFigures(const Plan& plan) {
    Figures f;
    f.detection.assign(plan.qualities.size(), std::vector<Detection>(plan.cells.size()));
    f.clean.assign(plan.qualities.size(), FalseCalls{});
    f.defective.assign(plan.qualities.size(), FalseCalls{});
    f.turn.assign(plan.qualities.size(), TurnScore{});
    return f;
}

// The turned boards' limits, and the false calls' limit held to the unturned boards.
TEST(DetectBench, LimitsOfTurnedBoards) {
    PlanOptions o;
    o.reduced = true;
    const Plan plan = makePlan(o);
    const std::filesystem::path limits = std::filesystem::path(testing::TempDir()) / "turned_limits.txt";
    std::ofstream(limits) << "falsecalls 2400\nturned misaligned 0\nturned found 1.25-1.75 0.9\n";
    auto figures = [&](int64_t turnedCalls, int64_t misaligned, int64_t found) {
        Figures f = noFigures(plan);
        f.clean[0].joints = 1152;
        f.clean[1].joints = 322, f.clean[1].calls = turnedCalls;
        f.turn[1].clean = 322, f.turn[1].calls = turnedCalls, f.turn[1].misaligned = misaligned;
        f.turn[1].beyond[1] = 47, f.turn[1].found[1] = found;
        return f;
    };
    const struct { int64_t calls, misaligned, found; const char* failure; } cases[] = {
        {0, 0, 47, nullptr},
        {2, 0, 43, nullptr},  // calls by other classes are the turned band's, not the false calls' limit
        {1, 1, 47, "turned: Misalignment on 1 balls under 0.7 x the distance from CAD, above 0"},
        {0, 0, 42, "turned 1.25-1.75 x the distance from CAD: found 42 of 47, below 90 %"},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> failures = checkLimits(plan, figures(c.calls, c.misaligned, c.found), limits);
        if (c.failure)
            EXPECT_EQ(failures, std::vector<std::string>{c.failure});
        else
            EXPECT_TRUE(failures.empty()) << failures.front();
    }
    // A sweep without turned components cannot hold their limits.
    Plan unturned = plan;
    unturned.qualities.resize(1);
    Figures f = figures(0, 0, 47);
    f.clean.resize(1), f.turn.resize(1), f.detection.resize(1);
    EXPECT_EQ(checkLimits(unturned, f, limits).size(), 2u);
    std::filesystem::remove(limits);
}

// The limits of the board of quarter-turned components, and of the one turned
// off the quarter grid, hold their qualities alone, and the square board's theirs.
TEST(DetectBench, LimitsOfTheBoardsOfUnequalFrames) {
    PlanOptions o;
    o.reduced = true;
    const Plan plan = makePlan(o);
    const std::filesystem::path limits = std::filesystem::path(testing::TempDir()) / "quarter_limits.txt";
    std::ofstream(limits) << "detect missing 0.75\nfalsecalls 1800\nquarter detect missing 0.75\nquarter falsecalls 1800\n"
                             "corners detect missing 0.75\ncorners falsecalls 1800\n";
    const auto missing = static_cast<std::size_t>(
        std::find_if(plan.cells.begin(), plan.cells.end(), [](const Cell& c) { return c.kind == Kind::Missing; }) -
        plan.cells.begin());
    // Found of 8 and false calls on each board: the square one, the quarter-turned, the one off the grid.
    struct Board {
        int32_t found;
        int64_t calls;
    };
    auto figures = [&](const std::array<Board, 3>& boards) {
        Figures f = noFigures(plan);
        for (std::size_t b = 0; b < 3; ++b) {
            const std::size_t q = b == 0 ? 0 : b + 1;
            f.detection[q][missing] = {8, boards[b].found, {}};
            f.clean[q].joints = b == 0 ? 1152 : 576, f.clean[q].calls = boards[b].calls;
        }
        return f;
    };
    const struct {
        std::array<Board, 3> boards;
        std::vector<std::string> failures;
    } cases[] = {
        {{{{8, 2}, {8, 1}, {8, 1}}}, {}},
        {{{{8, 0}, {5, 0}, {8, 0}}}, {"quarter missing: found 5 of 8, below 75 %"}},
        {{{{8, 0}, {8, 0}, {5, 0}}}, {"corners missing: found 5 of 8, below 75 %"}},
        {{{{5, 0}, {8, 0}, {8, 0}}}, {"missing: found 5 of 8, below 75 %"}},
        {{{{8, 0}, {8, 2}, {8, 0}}}, {"quarter false calls 3472 per million joints, above 1800"}},
        {{{{8, 0}, {8, 0}, {8, 2}}}, {"corners false calls 3472 per million joints, above 1800"}},
        {{{{8, 3}, {8, 0}, {8, 0}}}, {"false calls 2604 per million joints, above 1800"}},
    };
    for (const auto& c : cases) EXPECT_EQ(checkLimits(plan, figures(c.boards), limits), c.failures);
    // A sweep without the boards cannot hold their limits.
    Plan square = plan;
    square.qualities.resize(2);
    const std::string line = limits.string() + ", line ";
    EXPECT_EQ(checkLimits(square, figures({{{8, 0}, {8, 0}, {8, 0}}}), limits),
              (std::vector<std::string>{line + "3: the sweep has no board of quarter-turned components",
                                        line + "4: the sweep has no board of quarter-turned components",
                                        line + "5: the sweep has no board of components turned off the quarter grid",
                                        line + "6: the sweep has no board of components turned off the quarter grid"}));
    std::filesystem::remove(limits);
}

TEST(DetectBench, SearchedValuesReplaceTheirLineOrAreAdded) {
    const std::vector<std::string> base{"@ORB2_Voiding 0 SENSITIVITY 0.5 \"\" \"\" \"initial\"",
                                        "@ORB2_SPC 0 BALL_DIAM1 20 \"\" \"\" \"initial\""};
    const std::vector<std::string> out =
        withValues(base, {{"@ORB2_VOIDING 0 SENSITIVITY", "0.2"}, {"@ORB2_Open 0 OPEN_SIGNAL_NOM", "-0.1"}});
    const std::vector<std::string> expected{"@ORB2_Voiding 0 SENSITIVITY 0.2 \"\" \"\" \"tuned\"", base[1],
                                            "@ORB2_Open 0 OPEN_SIGNAL_NOM -0.1 \"\" \"\" \"tuned\""};
    EXPECT_EQ(out, expected);
    EXPECT_EQ(withValues(base, {}), base);
}
