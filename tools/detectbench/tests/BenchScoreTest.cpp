#include <gtest/gtest.h>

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
    EXPECT_EQ(s.lines[0], "D 5 0 0 0 Insufficient");
    EXPECT_EQ(s.lines[1], "D 5 0 1 1 Short");
    EXPECT_EQ(s.lines[2], "D 5 0 2 1 Insufficient");
    // Near: 8 about the void, 4 + 2 about the bridge's two pins, 3 about the corner ball.
    const int32_t near = 8 + 4 + 3;
    const int32_t far = 288 - 4 - near;
    EXPECT_EQ(s.lines[3], "B 5 0 3 " + std::to_string(far) + " 1 " + std::to_string(near) + " 1 Misalignment,Open Short,Voiding");
    // Unturned, every ball lies well within the distance from CAD: the far ones are the clean ones.
    EXPECT_EQ(s.lines[4], "T 5 0 " + std::to_string(far) + " 1 1 0 0 0 0 0 0");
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
    t >> kind >> index >> quality >> clean >> calls >> misaligned;
    for (int b = 0; b < 3; ++b) t >> beyond[b] >> found[b];
    ASSERT_TRUE(t) << s.lines[1];
    EXPECT_EQ(kind, "T");
    EXPECT_EQ(calls, 2) << s.lines[1];
    EXPECT_EQ(misaligned, 1) << s.lines[1];
    EXPECT_GE(beyond[0] + beyond[1] + beyond[2], 32) << s.lines[1];  // every corner at least
    EXPECT_EQ(found[0] + found[1] + found[2], 8) << s.lines[1];
    EXPECT_GE(clean, 8 * 4) << s.lines[1];  // the four middle balls at least
    // The far joints of the board line are the clean balls.
    std::istringstream b(s.lines[0]);
    int64_t planted = 0, far = 0, farCalls = 0;
    b >> kind >> index >> quality >> planted >> far >> farCalls;
    EXPECT_EQ(far, clean);
    EXPECT_EQ(farCalls, calls);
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
    for (int32_t n : perCell) EXPECT_EQ(n, 8);
    EXPECT_EQ(clean, 4);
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
