// The ORB2 tests that judge a joint from the SPC measurement store alone
// (Open, Insufficient, Excess, Misalignment, Shape), on contexts whose store
// is filled directly, with results read back from the engine's collection.

#include <cmath>
#include <limits>

#include "Orb2UnitFixture.h"
#include "vexarlib/results/PostProcessorCommand.h"
#include "vexarlib/results/PostProcessorDispatcher.h"

extern "C" t_AlgFamHeader* orb2TestFamilyHeader() { return GetFamilyHeaderAddr(); }

namespace {

using namespace orb2;
using orb2test::Orb2Unit;
using orb2test::Options;
using R = std::tuple<int, std::string, float>;

constexpr uint32_t writeText = 0x80;
// The two bits act separately: writeText sends text to the machine and adds no results, while this
// one adds Diag results to the collection, which changes the sizes a test has to expect.
constexpr uint32_t diagFileMode = 0x1;

class TwoSlices : public Orb2Unit {
protected:
    // Four joints of two slices, so slice index 1 is the last one, on which the joint is judged.
    TwoSlices() : Orb2Unit(Options{4, 2, {}}) {}
};
class OneSlice : public Orb2Unit {
protected:
    OneSlice() : Orb2Unit(Options{4, 1, {}}) {}
};
class ThreeSlices : public Orb2Unit {
protected:
    ThreeSlices() : Orb2Unit(Options{4, 3, {}}) {}
};

// ---- Open ----

TEST_F(TwoSlices, OpenSignalsFromTheWeightedDiameterRatios) {
    store(1, 0, {30.0f});
    store(1, 1, {30.0f});
    OpenEntry(&at(1, 1, algOpen), nullptr, 0, 17);
    EXPECT_TRUE(results(1).empty());  // both ratios 1: signal 0 accepts

    store(2, 0, {30.0f});
    store(2, 1, {15.0f, 10.0f, 30.0f});  // second ratio 0.5: (0.5 - 1) / 2
    OpenEntry(&at(2, 1, algOpen), nullptr, 0, 17);
    // Slice 1 contributes (1 - 1) / 2 = 0 and slice 2 contributes (0.5 - 1) / 2 = -0.25. The same
    // signal comes out against the nominal and against the average diameter, hence two equal
    // entries.
    EXPECT_EQ(results(2), (std::vector<R>{R{-1, "Weighted Average", -0.25f}, R{-1, "Weighted Average", -0.25f}}));
}

TEST_F(TwoSlices, OpenRunsOnTheLastSliceOnlyAndEqualValuesAccept) {
    store(0, 0, {30.0f});
    store(0, 1, {15.0f});
    // The stored diameters would give a signal of -0.25, under the default limit of -0.2, so the
    // empty result shows that the call on slice index 0 does not judge the joint.
    OpenEntry(&at(0, 0, algOpen), nullptr, 0, 17);
    EXPECT_TRUE(results(0).empty());
    // Both limits are set to exactly the signal that 30 and 15 produce. -0.25 has an exact float
    // form, so this checks that a signal equal to its limit accepts.
    setThreshold(algOpen, 5, -0.25f);  // OPEN_SIGNAL_NOM
    setThreshold(algOpen, 6, -0.25f);  // OPEN_SIGNAL_AVG
    OpenEntry(&at(0, 1, algOpen), nullptr, 0, 17);
    EXPECT_TRUE(results(0).empty());
}

TEST_F(TwoSlices, AnAverageOfZeroIsNoNumberAndRejects) {
    // The third value is the average diameter. At zero on both slices the signal against the
    // average is not a number, while the one against the nominal stays 0 and accepts, so a single
    // result is left.
    store(3, 0, {30.0f, 10.0f, 0.0f});
    store(3, 1, {30.0f, 10.0f, 0.0f});
    OpenEntry(&at(3, 1, algOpen), nullptr, 0, 17);
    const auto r = results(3);
    ASSERT_EQ(r.size(), 1u);
    // NaN compares unequal even to itself, so the value has to be tested with isnan and not by
    // comparing tuples.
    EXPECT_TRUE(std::isnan(std::get<2>(r[0])));
}

TEST_F(TwoSlices, PadSliceFlattening) {
    Orb2Unit::Slice pad{30.0f};
    // Zone 1 marks the pad slice; without such a slice the flattening is not tested, as the last
    // part of this test shows.
    pad.zone = 1;
    pad.flattening = 0.6f;  // above MAX_FLATTENING 0.5
    store(1, 0, pad);
    store(1, 1, {30.0f});
    diagnostics(algOpen, writeText | diagFileMode);
    OpenEntry(&at(1, 1, algOpen), nullptr, 0, 17);
    const auto r = results(1);
    // The pass/fail block, then the four Diag twins.
    ASSERT_EQ(r.size(), 5u);
    EXPECT_EQ(r[0], (R{-1, "Flattening", 0.6f}));
    EXPECT_EQ(r[4], (R{-1, "Flattening", 0.6f}));
    EXPECT_NE(machineText().find("Pad Slice Flattening"), std::string::npos);

    // Results and text are emptied between the parts. Each part also uses another joint, so the
    // sizes checked count one call: 5 is one reject plus four Diag values, 4 is the Diag values
    // alone, 3 is those without flattening.
    collection().clear();
    h_.machine()->clear();
    pad.flattening = 0.5f;  // equal to the maximum accepts
    store(2, 0, pad);
    store(2, 1, {30.0f});
    OpenEntry(&at(2, 1, algOpen), nullptr, 0, 17);
    EXPECT_EQ(results(2).size(), 4u);  // Diag twins only

    collection().clear();
    h_.machine()->clear();
    store(3, 0, {30.0f});
    store(3, 1, {30.0f});
    OpenEntry(&at(3, 1, algOpen), nullptr, 0, 17);
    EXPECT_EQ(results(3).size(), 3u);  // no pad slice: no pad flattening Diag
    EXPECT_NE(machineText().find("No pad slice exists\n"), std::string::npos);
}

TEST_F(OneSlice, ASingleSliceBallOfNominalSizeRejectsWithTheDefaultWeights) {
    store(0, 0, {30.0f});
    OpenEntry(&at(0, 0, algOpen), nullptr, 0, 17);
    const auto r = results(0);
    ASSERT_EQ(r.size(), 2u);
    // The signal is exactly -1 although the diameter equals the nominal, which is far under the
    // default limit of -0.2.
    EXPECT_EQ(std::get<2>(r[0]), -1.0f);
}

TEST_F(OneSlice, EveryTestedJointRegistersOneCommandPerComponent) {
    // The dispatcher is a single instance shared by the whole process, so commands left by earlier
    // tests are dropped first, and this test's own are dropped at the end.
    PostProcessorDispatcher::getInstance()->clearCommands();
    store(0, 0, {30.0f});
    store(1, 0, {30.0f});
    OpenEntry(&at(0, 0, algOpen), nullptr, 0, 17);
    OpenEntry(&at(1, 0, algOpen), nullptr, 0, 17);
    auto& commands = PostProcessorDispatcher::getInstance()->registeredCommands();
    // Two joints were tested but one command is held: the second call must find the first one's
    // registration and not add to it.
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands.front()->getName(), "BGA_OPEN");
    EXPECT_EQ(commands.front()->getTestSubject(), "0");
    PostProcessorDispatcher::getInstance()->clearCommands();
}

TEST_F(OneSlice, TestsDoNothingBeforeTheStoreExists) {
    SpcFreeStore();
    EXPECT_FALSE(SpcStoreReady(&c()));
    // Calling through the descriptors takes the same way in as the engine. With no store to read,
    // each entry has to return 0 and leave joint 0 without results.
    for (int a : {algOpen, algInsufficient, algExcess, algMisalignment, algShape})
        EXPECT_EQ(descriptor(a)->entry(&at(0, 0, a), nullptr, 0, 17), 0);
    EXPECT_TRUE(results(0).empty());
}

TEST_F(OneSlice, AStoreTooLargeForMemoryIsRefusedNotWrapped) {
    SpcFreeStore();
    // 65536 slices by 65537 joints: the 32-bit product wraps to 65536.
    ViewListRecord view = *c().view;
    view.sliceCount = 65536;
    view.jointCount = 65537;
    // The view and the context are local copies, so the fixture's own records keep their true
    // counts while the oversized ones are tried.
    JointContext big = c();
    big.view = &view;
    CxLog::clear();
    EXPECT_FALSE(SpcAllocStore(&big));
    EXPECT_TRUE(CxLog::contains("SPC store of view 0: 65536 slices by 65537 joints do not fit in memory.\n"));
    // The write is accepted without a table behind it, and the read that follows must give 0 and
    // not the 5 just written.
    SetSpcDiameter(&big, 0, 65536, 1, 5.0f);  // no table: the scratch record
    EXPECT_EQ(GetSpcDiameter(&big, 0, 65536, 1), 0.0f);
    SpcFreeStore();
}

// ---- Excess and Insufficient ----

TEST_F(TwoSlices, ExcessAgainstTheNominalDiameter) {
    store(0, 0, {60.0f, 10.0f, 60.0f});  // 200 %: equal to the maximum
    store(0, 1, {30.0f});
    ExcessEntry(&at(0, 1, algExcess), nullptr, 0, 17);
    EXPECT_TRUE(results(0).empty());
    // 60.1 / 30 is 200.333 %, just over the maximum of 200 % that the joint before met exactly.
    store(1, 0, {60.1f, 10.0f, 60.1f});
    store(1, 1, {30.0f});
    ExcessEntry(&at(1, 1, algExcess), nullptr, 0, 17);
    const auto r = results(1);
    ASSERT_EQ(r.size(), 3u);
    // A reject is a block of three values: slice number, slice zone and the measure that failed.
    // The number counts from 1, so store index 0 is reported as 1.
    EXPECT_EQ(r[0], (R{1, "Slice Number", 1.0f}));
    EXPECT_EQ(std::get<1>(r[2]), "Percent of Nominal Diameter");
    EXPECT_NEAR(std::get<2>(r[2]), 200.333f, 0.001f);
}

TEST_F(TwoSlices, InsufficientAgainstNominalsAndAverage) {
    store(0, 0, {30.0f});
    store(0, 1, {7.5f, 10.0f, 7.5f});  // 25 %: equal to the minimum
    InsufficientEntry(&at(0, 1, algInsufficient), nullptr, 0, 17);
    EXPECT_TRUE(results(0).empty());
    store(1, 0, {30.0f});
    // The diameter is nominal, so the thickness alone fails, and the 2 in the tuple below is store
    // index 1 counted from 1.
    store(1, 1, {30.0f, 2.0f, 30.0f});  // thickness 20 % of 10 mils
    InsufficientEntry(&at(1, 1, algInsufficient), nullptr, 0, 17);
    const auto r = results(1);
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[2], (R{2, "Percent of Nominal Thickness", 20.0f}));
}

TEST_F(TwoSlices, AMissingBallIsInsufficientButNotExcess) {
    // A diameter of 0 stands for a missing ball. Insufficient reports it as 0 % of nominal, under
    // its 25 % minimum, while Excess has nothing to report.
    store(2, 0, {0.0f, 0.0f, 30.0f});
    store(2, 1, {30.0f});
    ExcessEntry(&at(2, 1, algExcess), nullptr, 0, 17);
    EXPECT_TRUE(results(2).empty());
    InsufficientEntry(&at(2, 1, algInsufficient), nullptr, 0, 17);
    EXPECT_EQ(results(2), (std::vector<R>{R{1, "Slice Number", 1.0f}, R{1, "Slice Zone", 0.0f},
                                          R{1, "Percent of Nominal Diameter", 0.0f}}));
    // The Insufficient block is removed first, so that the 14 values counted below come from the
    // Excess call alone.
    collection().clear();
    diagnostics(algExcess, diagFileMode);
    ExcessEntry(&at(2, 1, algExcess), nullptr, 0, 17);
    const auto r = results(2);  // two Diag blocks of 7 values, the first with percentages 0
    ASSERT_EQ(r.size(), 14u);
    EXPECT_EQ(r[3], (R{1, "Percent of Nominal Diameter", 0.0f}));
}

TEST_F(TwoSlices, ATestOnAnEarlierSliceOnlyComplains) {
    store(0, 0, {30.0f});
    store(0, 1, {30.0f});
    diagnostics(algExcess, writeText);
    diagnostics(algInsufficient, writeText);
    // Index 0 is not the last of two slices, so both algorithms write their error text and judge
    // nothing.
    ExcessEntry(&at(0, 0, algExcess), nullptr, 0, 17);
    InsufficientEntry(&at(0, 0, algInsufficient), nullptr, 0, 17);
    EXPECT_TRUE(results(0).empty());
    const std::string text = machineText();
    EXPECT_NE(text.find("Error in alg sliceheights file, Excess runs on the last slice only.\n"), std::string::npos);
    EXPECT_NE(text.find("Error in alg sliceheights file, insufficient runs on the last slice only.\n"),
              std::string::npos);
}

TEST_F(ThreeSlices, EverySliceIsJudgedOnTheLastWithTheFifthRowBeyondIt) {
    // 61 / 30 is about 203 %, over the 200 % maximum, on all three slices. One call on the last
    // slice therefore gives three blocks of three values, which start at 0, 3 and 6.
    for (int s = 0; s < 3; ++s) store(1, s, {61.0f, 10.0f, 61.0f});
    ExcessEntry(&at(1, 2, algExcess), nullptr, 0, 17);
    const auto r = results(1);
    ASSERT_EQ(r.size(), 9u);
    EXPECT_EQ(std::get<0>(r[0]), 1);
    EXPECT_EQ(std::get<0>(r[3]), 2);
    EXPECT_EQ(std::get<0>(r[6]), 3);
}

// ---- Misalignment ----

TEST_F(ThreeSlices, MisalignmentBetweenSlicesAndFromCad) {
    // Defaults: top slice 1, bottom slice 2, 6 mils, 6 mils, 20 mils at 1 mil per pixel.
    Orb2Unit::Slice a{30.0f};
    a.centreX = 18.0f;
    a.centreY = 20.0f;
    Orb2Unit::Slice moved = a;
    // The centres (18, 20) and (25, 20) are 7 pixels apart, at 1 mil per pixel 7 mils, over the 6
    // mil limit.
    moved.centreX = 25.0f;  // 7 pixels from slice 1
    store(1, 0, a);
    store(1, 1, moved);
    store(1, 2, a);
    JointContext& j = at(1, 2, algMisalignment);
    t_CenterRegion located = PadLoc_C(&j);
    // Moving the located pad by (3, 4) puts it 5 pixels from CAD: within the default 20 mils, but
    // over the limit of 4 set further down. A distance taken from the pad's pixel would therefore
    // show up there as a reject.
    located.cx = static_cast<int16_t>(located.cx + 3);
    located.cy = static_cast<int16_t>(located.cy + 4);
    SetPadLoc_C(&j, &located);
    diagnostics(algMisalignment, writeText);
    MisalignmentEntry(&j, nullptr, 0, 17);
    const auto r = results(1);
    ASSERT_FALSE(r.empty());
    EXPECT_EQ(r[0], (R{-1, "Ball Offset Between Slices", 7.0f}));
    EXPECT_NE(machineText().find("Performing Up slice vs Pad slice distance test\n"), std::string::npos);
    // Without an image no profile gives the ball's centre: its distance from CAD
    // is not measured (not taken from the located pad's pixel), the joint not
    // inspected, even beyond a limit the pad's pixel would cross.
    setThreshold(algMisalignment, 4, 4.0f);
    collection().clear();
    CxLog::clear();
    MisalignmentEntry(&j, nullptr, 0, 17);
    // The labels are checked instead of an empty result, because the offset between the slices
    // still exceeds its own limit.
    for (const auto& x : results(1)) EXPECT_NE(std::get<1>(x), "Ball Offset from CAD");
    EXPECT_TRUE(CxLog::contains("Error in Misalignment call of Profile: the ball's centre is not measured.\n"));
}

TEST_F(ThreeSlices, TheInterSliceTestThatCannotRun) {
    for (int s = 0; s < 3; ++s) store(0, s, {30.0f});
    // Row 0 names a fourth slice where three exist. The bottom slice keeps its default of 2, which
    // does exist, so the text must complain about the top slice and not about the bottom one.
    setThreshold(algMisalignment, 0, 4.0f);  // TOP_SLICE_FOR_DIST beyond the three slices
    diagnostics(algMisalignment, writeText);
    MisalignmentEntry(&at(0, 2, algMisalignment), nullptr, 0, 17);
    const std::string text = machineText();
    EXPECT_NE(text.find("TOP_SLICE_FOR_DIST not inspected by SPC alg, Top vs Bottom offset NOT RUN\n"),
              std::string::npos);
    EXPECT_EQ(text.find("BOT_SLICE_FOR_DIST not inspected"), std::string::npos);
}

TEST_F(OneSlice, ASingleSliceJointReportsBothSlicesNotRun) {
    store(0, 0, {30.0f});
    diagnostics(algMisalignment, writeText);
    MisalignmentEntry(&at(0, 0, algMisalignment), nullptr, 0, 17);
    const std::string text = machineText();
    const auto top = text.find("TOP_SLICE_FOR_DIST not inspected");
    const auto bottom = text.find("BOT_SLICE_FOR_DIST not inspected");
    // Both positions are asserted before they are compared: npos is the largest value of its type,
    // so a missing bottom line would otherwise pass as coming after the top one.
    ASSERT_NE(top, std::string::npos);
    ASSERT_NE(bottom, std::string::npos);
    EXPECT_LT(top, bottom);
}

// ---- Shape ----

TEST_F(TwoSlices, ShapeAgainstTheCircularityBand) {
    Orb2Unit::Slice round{30.0f};
    // 1.5 equals the maximum and accepts; 1.51 on one slice gives one block, and the round slice
    // beside it adds nothing.
    round.circularity = 1.5f;
    store(0, 0, round);
    store(0, 1, round);
    ShapeEntry(&at(0, 1, algShape), nullptr, 0, 17);
    EXPECT_TRUE(results(0).empty());
    Orb2Unit::Slice rough = round;
    rough.circularity = 1.51f;
    store(1, 0, rough);
    store(1, 1, round);
    ShapeEntry(&at(1, 1, algShape), nullptr, 0, 17);
    EXPECT_EQ(results(1), (std::vector<R>{R{1, "Slice Number", 1.0f}, R{1, "Slice Zone", 0.0f},
                                          R{1, "Circularity", 1.51f}}));
}

TEST_F(TwoSlices, ShapeMinimumBand) {
    Orb2Unit::Slice s{30.0f};
    s.circularity = 0.9f;
    store(0, 0, {30.0f});
    store(0, 1, s);
    // Row 6 is the minimum for the second slice, so 0.9 against 1.0 rejects slice 2 while slice 1
    // passes.
    setThreshold(algShape, 6, 1.0f);  // MIN_CIRCLE2
    diagnostics(algShape, writeText);
    ShapeEntry(&at(0, 1, algShape), nullptr, 0, 17);
    const auto r = results(0);
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(std::get<0>(r[0]), 2);
    EXPECT_NE(machineText().find("Min Circularity"), std::string::npos);
    EXPECT_NE(machineText().find("Accept above"), std::string::npos);
}

// ---- The store ----

TEST_F(TwoSlices, TheStoreKeepsBothZoneCopiesAndLaterSlicesReadTheFifthNominal) {
    // One write has to reach both copies of the zone, which the two getters below read separately.
    SetSpcSliceZone(&c(), 0, 1, 3);
    EXPECT_EQ(GetSpcSliceZone1(&c(), 0, 1), 3);
    EXPECT_EQ(GetSpcSliceZone2(&c(), 0, 1), 3);
    setThreshold(algSpc, 4, 44.0f);  // BALL_DIAM5
    setThreshold(algSpc, 9, 9.5f);   // BALL_THICK5
    // Slice index 5 lies past the fifth nominal and falls back on it, while index 0 still reads
    // its own nominal of 30.
    EXPECT_EQ(SpcNominalDiameter(&c(), 0, 5), 44.0f);
    EXPECT_EQ(SpcNominalThickness(&c(), 0, 5), 9.5f);
    EXPECT_EQ(SpcNominalDiameter(&c(), 0, 0), 30.0f);
    // The store held data until here. After message 14 it is no longer ready, and message 8 does
    // not bring it back.
    SpcEntry(&c(), nullptr, 0, 14);
    EXPECT_FALSE(SpcStoreReady(&c()));
    SpcEntry(&c(), nullptr, 0, 8);
    EXPECT_FALSE(SpcStoreReady(&c()));
}

TEST_F(TwoSlices, NumbersOutsideTheTablesAreIgnoredAndReadZero) {
    // Tables made for 4 joints and 2 slices.
    SetSpcDiameter(&c(), 0, 3, 1, 31.0f);
    // The pairs are one past the end and one before the start, for joint and slice in turn, then
    // both far outside.
    for (auto [j, s] : {std::pair{4, 0}, std::pair{-1, 0}, std::pair{0, 2}, std::pair{0, -1}, std::pair{1000, 7}}) {
        SetSpcDiameter(&c(), 0, j, s, 99.0f);
        EXPECT_EQ(GetSpcDiameter(&c(), 0, j, s), 0.0f) << j << "," << s;
        t_SpcLocation in{1, 2, 3, 4, 5, 6};
        SetSpcLocation(&c(), 0, j, s, &in);
        // Filled with nines so that a 0 afterwards proves the getter wrote the record and did not
        // merely leave it alone.
        t_SpcLocation out{9, 9, 9, 9, 9, 9};
        GetSpcLocation(&c(), 0, j, s, &out);
        EXPECT_EQ(out.centreY, 0.0f);
    }
    EXPECT_EQ(GetSpcDiameter(&c(), 0, 3, 1), 31.0f);
    // These two tables are indexed by slice without a joint, so their bounds are tried on their
    // own.
    for (int32_t s : {2, -1, 100}) {
        SetSpcSubviewDiameter(&c(), 0, s, 5.0f);
        SetSpcSliceZone(&c(), 0, s, 3);
        EXPECT_EQ(GetSpcSubviewDiameter(&c(), 0, s), 0.0f);
        EXPECT_EQ(GetSpcSliceZone2(&c(), 0, s), 0);
    }
    // The other processor has no tables: reads are zero, writes go nowhere.
    SetSpcDiameter(&c(), 1, 0, 0, 7.0f);
    EXPECT_EQ(GetSpcDiameter(&c(), 1, 0, 0), 0.0f);
    EXPECT_EQ(GetSpcSliceNumber(&c(), 1, 0), 0);
}

}  // namespace
