// The field-of-view rule set queries, the choices per machine and the
// pitch-gap rules.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ModelTestSupport.h"
#include "SetupTestSupport.h"
#include "compat/LocaleSymbols.h"
#include "fixtures/FovGroup.h"
#include "fixtures/SmallProject.h"
#include "model/clsBoard.h"
#include "model/clsPackage.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colPackages.h"
#include "model/colPins.h"
#include "model/mdlMainFovChoices.h"
#include "model/mdlMainFovRules.h"
#include "model/mdlMainPitchGaps.h"

namespace {

using compat::Variant;

// The bounds are Variants because a rule may hold a number, a number as text, or a word such as
// "Min", "Max" or "--".
struct Group {
    Variant from, to;
    int16_t fov;
    int16_t resolution = 1024;
};

// The 10 is the same for all groups, so no test here depends on varying it.
std::shared_ptr<compat::Dictionary> groupOf(const Group& g) { return fovGroup(g.from, g.to, g.fov, 10, g.resolution); }

// Installs a rule set with these groups (and "NewFOV" when given) as the project's.
std::shared_ptr<compat::Dictionary> setRules(clsProject& project, const std::vector<Group>& groups,
                                             const char* newFov = nullptr) {
    auto list = std::make_shared<compat::Collection>();
    // The count is taken before the group goes in, so the keys run "1", "2", "3" in list order.
    for (const auto& g : groups) list->Add(groupOf(g), std::to_string(list->Count() + 1));
    auto rules = std::make_shared<compat::Dictionary>();
    rules->Add("FOV_Groups", list);
    rules->Add("UseAdd", int16_t{1});
    // A null pointer leaves the entry out, while an empty text adds an empty entry. The choice
    // list test uses both.
    if (newFov) rules->Add("NewFOV", newFov);
    auto holder = std::make_shared<compat::Collection>();
    holder->Add(rules, "FOVRULES");
    project.colFOVRules(holder);
    // The caller gets the same dictionary the project now holds, so edits made in place by
    // closeFovPitchGaps can be read from it.
    return rules;
}

// Groups count from 1. The reference is valid as long as the rule set keeps the group.
compat::Dictionary& group(const std::shared_ptr<compat::Dictionary>& rules, int32_t i) {
    return *rules->Item("FOV_Groups").toCollection()->Item(i).toDictionary();
}

class FovRules : public ::testing::Test {
protected:
    // The US symbols are set first, since bounds such as "1.75" are texts whose decimal point
    // depends on them.
    FovRules() : symbols_(compat::LocaleSymbols::englishUS()), project_(makeSmallProject()) {}

    void setPackageFovs(const char* package, std::vector<std::pair<int32_t, bool>> fovAndException) {
        auto& pins = *project_->colPackages()->Item(package)->colPins();
        for (int32_t i = 1; i <= pins.Count(); ++i) {
            // The pairs repeat over the pins: with two pairs, pins 1 and 3 get the first, pins 2
            // and 4 the second. The list must not be empty, because its size is the divisor.
            const auto& [fov, exception] = fovAndException[static_cast<size_t>(i - 1) % fovAndException.size()];
            pins.Item(i)->intFOV = fov;
            pins.Item(i)->blnFOVException = exception;
        }
    }

    compat::ScopedLocaleSymbols symbols_;
    LoggerSandbox sandbox_;
    ScopedProject project_;
};

TEST_F(FovRules, AGroupCountsWhenABoundIsANumber) {
    // No bound here is a number, so no group counts, and the list comes back as the single value
    // -1.
    setRules(*project_, {{"Min", "Max", 400}, {"--", "--", 650}, {"--", "Max", 800}});
    std::vector<int32_t> fovs;
    EXPECT_FALSE(mdlMain::isRuleFov(400));
    EXPECT_FALSE(mdlMain::getRuleFovs(fovs));
    EXPECT_EQ(fovs, std::vector<int32_t>({-1}));

    // The text "1.75" counts as a number. The other two groups still have words on both sides,
    // which leaves 400 as the one FOV.
    setRules(*project_, {{int16_t{0}, "1.75", 400}, {"--", "--", 650}, {"--", "Max", 800}});
    EXPECT_TRUE(mdlMain::isRuleFov(400));
    EXPECT_FALSE(mdlMain::isRuleFov(650));
    EXPECT_TRUE(mdlMain::getRuleFovs(fovs));
    EXPECT_EQ(fovs, std::vector<int32_t>({400}));
}

TEST_F(FovRules, FewerThanThreeGroupsAnswerFalse) {
    for (size_t n : {size_t{0}, size_t{2}}) {
        // These groups have numeric bounds and the FOV asked for, so only their number can make
        // the answer False.
        std::vector<Group> groups(n, Group{int16_t{0}, int16_t{5}, 650});
        setRules(*project_, groups);
        // The old contents show that the list is overwritten with -1 and not just left alone.
        std::vector<int32_t> fovs{1, 2};
        EXPECT_FALSE(mdlMain::isRuleFov(650)) << n;
        EXPECT_FALSE(mdlMain::getRuleFovs(fovs)) << n;
        EXPECT_FALSE(mdlMain::getBoardRuleFovs(fovs, "2")) << n;
        EXPECT_EQ(fovs, std::vector<int32_t>({-1})) << n;
    }
    project_->colFOVRules(std::make_shared<compat::Collection>());
    EXPECT_FALSE(mdlMain::isRuleFov(650));
    // Without any collection the two queries differ: isRuleFov raises, while getRuleFovs answers
    // False.
    project_->colFOVRules(nullptr);
    EXPECT_EQ(errorOf([] { mdlMain::isRuleFov(650); }).number, compat::err::ObjectNotSet);
    std::vector<int32_t> fovs;
    EXPECT_FALSE(mdlMain::getRuleFovs(fovs));
}

TEST_F(FovRules, BoardFovsComeFromTheBoardsPackagesOnceEach) {
    setRules(*project_, {{int16_t{0}, "1.2", 400}, {"1.3", "1.4", 650}, {"1.5", "Max", 400}});
    std::vector<int32_t> fovs;
    ASSERT_TRUE(mdlMain::getRuleFovs(fovs));
    // The plain query keeps group order and repeats, so 400 appears twice. The board query below
    // lists it once.
    EXPECT_EQ(fovs, std::vector<int32_t>({400, 650, 400}));

    setPackageFovs("BGA16", {{400, false}});      // U1
    setPackageFovs("QFP32", {{800, true}, {650, true}});  // U2: all exceptions, the last pin decides
    std::vector<int32_t> board{7};
    ASSERT_TRUE(mdlMain::getBoardRuleFovs(board, "2"));
    EXPECT_EQ(board, std::vector<int32_t>({400, 650}));

    // 999 matches no group, which takes these packages out of the result.
    setPackageFovs("BGA16", {{999, false}});
    setPackageFovs("QFP32", {{999, false}});
    setPackageFovs("R0603", {{650, false}});
    // A component whose package is not in the project is passed over without an error.
    project_->colBoards()->Item("2")->colComponents()->Item("U1")->strPackageName = "GONE";
    board = {7};
    ASSERT_TRUE(mdlMain::getBoardRuleFovs(board, ""));  // the current board
    EXPECT_EQ(board, std::vector<int32_t>({650}));

    setPackageFovs("R0603", {{999, false}});
    setPackageFovs("C0603", {{999, false}});
    board = {7};
    EXPECT_FALSE(mdlMain::getBoardRuleFovs(board, "2"));
    // When the rules are valid but no package matches, the caller's list stays as it was, unlike
    // the -1 given for too few groups.
    EXPECT_EQ(board, std::vector<int32_t>({7}));
    EXPECT_THROW(mdlMain::getBoardRuleFovs(board, "99"), compat::Error);
}

TEST_F(FovRules, APackageWithoutPinsHasFovZero) {
    setRules(*project_, {{int16_t{0}, "Max", 400}, {"--", "--", 650}, {"--", "Max", 800}});
    // BGA16 loses its pins and the other packages get an FOV outside the rules, so the answer
    // rests on BGA16 alone. Its FOV of 0 matches no group.
    project_->colPackages()->Item("BGA16")->colPins(std::make_shared<colPins>());
    for (const char* p : {"QFP32", "R0603", "C0603"}) setPackageFovs(p, {{999, false}});
    std::vector<int32_t> board;
    EXPECT_FALSE(mdlMain::getBoardRuleFovs(board, "2"));
}

TEST_F(FovRules, CollectionContainsValue) {
    auto c = std::make_shared<compat::Collection>();
    EXPECT_FALSE(mdlMain::collectionContainsValue(c, 650));
    c->Add(Variant(int16_t{400}));
    // A number stored as text still matches the numeric value 650.
    c->Add(Variant("650"));
    EXPECT_TRUE(mdlMain::collectionContainsValue(c, 650));
    EXPECT_FALSE(mdlMain::collectionContainsValue(c, 800));
    // A word that is no number must be skipped by the search and not raise a type error.
    c->Add(Variant("Max"));
    EXPECT_FALSE(mdlMain::collectionContainsValue(c, 800));
    EXPECT_FALSE(mdlMain::collectionContainsValue(nullptr, 800));
}

std::vector<int32_t> sizes(const std::shared_ptr<compat::Collection>& c) {
    std::vector<int32_t> v;
    for (const auto& s : *c) v.push_back(s.toLong());
    return v;
}

// The sizes depend on both series and model: for M810, Crag includes 850 and Tarn stops at 800.
TEST_F(FovRules, StandardSizesPerMachine) {
    EXPECT_EQ(sizes(mdlMain::getFovCollection("Crag", "M810")), std::vector<int32_t>({650, 800, 850}));
    EXPECT_EQ(sizes(mdlMain::getFovCollection("Tarn", "M840")), std::vector<int32_t>({200, 260, 320, 400, 650, 800}));
    EXPECT_EQ(sizes(mdlMain::getFovCollection("CragW", "M830")),
              std::vector<int32_t>({200, 260, 320, 400, 650, 800, 850}));
    const auto six = mdlMain::getFovCollection("TarnL", "M830");
    // The result is the first size above the given one. Below the range, 100 gives the smallest
    // size, 200; above it, 850 gives the largest, 800; an empty collection gives 0.
    EXPECT_EQ(mdlMain::getNextFov(six, 400), 650);
    EXPECT_EQ(mdlMain::getNextFov(six, 100), 200);
    EXPECT_EQ(mdlMain::getNextFov(mdlMain::getFovCollection("Tarn", "M810"), 850), 800);
    EXPECT_EQ(mdlMain::getNextFov(std::make_shared<compat::Collection>(), 850), 0);
}

TEST_F(FovRules, AMachineOutsideTheTableEndsTheProgram) {
    EXPECT_EQ(endStatusOf([] { mdlMain::getFovCollection("Tarn", ""); }), 1);
    EXPECT_NE(sandbox_.logText().find("Error in mdlMain.getFovCollection"), std::string::npos);
    // After this call the error no longer ends the program, so an unknown series returns a null
    // pointer that callers have to expect.
    sandbox_.goOnInDebug(1);
    EXPECT_EQ(mdlMain::getFovCollection("Moor", "M840"), nullptr);
}

TEST_F(FovRules, ChoiceListsJoinExtraAndStandardSizes) {
    struct Case {
        const char* series;
        const char* model;
        const char* newFov;  // nullptr: no entry
        const char* choices;
    };
    // An extra size is sorted in, so 500 lands between 400 and 650. An extra that equals a
    // standard size is kept, giving 650 twice. For Tarn M810 neither 300 nor 1200 appears, both
    // lying outside 650 to 800.
    const Case cases[] = {
        {"Crag", "M810", nullptr, "650|800|850"},
        {"Fell", "M830", "500", "200|260|320|400|500|650|800|850"},
        {"Tarn", "M810", "300|1200", "650|800"},
        {"Tarn", "M840", "", "200|260|320|400|650|800"},
        {"Tarn", "M840", "650", "200|260|320|400|650|650|800"},
    };
    for (const auto& c : cases) {
        project_->strMachineSeries = c.series;
        project_->strModel = c.model;
        setRules(*project_, {{"Min", int16_t{16}, 400}, {"--", "--", 650}, {"--", "Max", 800}}, c.newFov);
        std::vector<std::string> list;
        std::string text;
        EXPECT_EQ(mdlMain::getFovChoiceList(list, text, "|"), c.choices) << c.series << " " << c.model;
        EXPECT_EQ(text, c.choices);
        // The list must have one more entry than the text has separators.
        EXPECT_EQ(list.size(), static_cast<size_t>(std::count(text.begin(), text.end(), '|') + 1));
    }
}

TEST(PitchGaps, DecimalSteps) {
    const compat::ScopedLocaleSymbols english(compat::LocaleSymbols::englishUS());
    struct Case {
        const char* text;
        double step;
        int32_t decimals;
    };
    // The step follows the digits after the decimal sign: three digits give 0.001. "16." has none,
    // so it counts as a whole number with step 1.
    for (const Case& c : {Case{"16.125", 0.001, 3}, Case{"22", 1, 0}, Case{"16.", 1, 0}, Case{"0.5", 0.1, 1}}) {
        double step = 0;
        // Starting from -1 shows that a result of 0 decimals was really written.
        int32_t decimals = -1;
        EXPECT_EQ(mdlMain::getDecimalStep(c.text, step, decimals), c.step) << c.text;
        EXPECT_EQ(step, c.step) << c.text;
        EXPECT_EQ(decimals, c.decimals) << c.text;
    }
    // Both signs are exchanged, since a point left as the decimal sign or a comma left as the
    // group sign would make "16,125" ambiguous.
    auto comma = compat::LocaleSymbols::englishUS();
    comma.decimal = ",";
    comma.group = ".";
    const compat::ScopedLocaleSymbols regional(comma);
    double step = 0;
    int32_t decimals = 0;
    EXPECT_EQ(mdlMain::getDecimalStep("16,125", step, decimals), 0.001);
    EXPECT_EQ(decimals, 3);
}

TEST(PitchGaps, GapsAndOverlapsAtTheLongerTextsPrecision) {
    const compat::ScopedLocaleSymbols english(compat::LocaleSymbols::englishUS());
    struct Case {
        const char* upper;
        const char* lower;
        bool gap;
    };
    // Bounds may lie one step apart at the precision of the longer text. "16" and "16.1" differ by
    // one step of 0.1 and have no gap; "16" and "16.2" differ by two and have one. An overlap is
    // judged alike: "20" over "18" counts. Identical texts pass, but "16" and "16.0" are reported.
    const Case cases[] = {{"16", "16", false},  {"16", "16.1", false}, {"16", "16.2", true}, {"16.1", "16", false},
                          {"20", "18", true},   {"16", "16.0", true},  {"16", "17", false},  {"22", "23.5", true},
                          {"0.0999", "0.1", false}};
    for (const auto& c : cases) EXPECT_EQ(mdlMain::hasPitchGap(c.upper, c.lower), c.gap) << c.upper << " " << c.lower;
    // A word raises a type mismatch, so callers must sort out "Max" and "--" first.
    EXPECT_EQ(errorOf([] { mdlMain::hasPitchGap("16", "Max"); }).number, compat::err::TypeMismatch);
}

TEST(PitchGaps, SplitsAroundTheMidpoint) {
    const compat::ScopedLocaleSymbols english(compat::LocaleSymbols::englishUS());
    double upper = 0, lower = 0, step = 0;
    // The midpoint of 16 and 18 is 17, and the four decimals give a step of 0.0001. The upper
    // bound takes the midpoint and the lower one starts a step later, at 17.0001.
    mdlMain::splitPitchGap("16.0000", "18.0000", upper, lower, step);
    EXPECT_EQ(upper, 17);
    EXPECT_DOUBLE_EQ(lower, 17.0001);
    EXPECT_DOUBLE_EQ(step, 0.0001);
    // Without decimals the midpoint 12.5 must be rounded to a whole number, and the lower bound
    // follows one step of 1 later.
    mdlMain::splitPitchGap("10", "15", upper, lower, step);
    EXPECT_EQ(upper, 12);  // 12.5 to even
    EXPECT_EQ(lower, 13);
    EXPECT_EQ(step, 1);
    float su = 0, sl = 0, ss = 0;
    mdlMain::splitPitchGapSingle("16.0000", "18.0000", su, sl, ss);
    EXPECT_EQ(su, 17.0f);
    // 17.0001 has no exact float form, so this comparison allows for rounding.
    EXPECT_FLOAT_EQ(sl, 17.0001f);
}

TEST_F(FovRules, ClosingGapsInTheRuleSet) {
    // The whole numbers 16 and 18 are split as if written with four decimals: group 2 starts at
    // 17.0001, where a step of 1 would give 18.
    auto rules = setRules(*project_, {{int16_t{0}, int16_t{16}, 400}, {int16_t{18}, int16_t{22}, 650}, {"--", "Max", 800}});
    mdlMain::closeFovPitchGaps();
    EXPECT_EQ(group(rules, 1).Item("To"), Variant(17.0));
    EXPECT_EQ(group(rules, 2).Item("From").toDouble(), 17.0001);
    // The group after it has no numeric start, so the last numeric group is opened upwards and its
    // 22 becomes "Max".
    EXPECT_EQ(group(rules, 2).Item("To"), Variant("Max"));
    EXPECT_EQ(group(rules, 3).Item("From"), Variant("--"));

    // With a single numeric group, that group is also the last one, and its 16 turns into "Max".
    rules = setRules(*project_, {{int16_t{0}, int16_t{16}, 400}, {"--", "--", 650}, {"--", "Max", 800}});
    mdlMain::closeFovPitchGaps();
    EXPECT_EQ(group(rules, 1).Item("To"), Variant("Max"));

    // Both neighbours are exactly one step apart, 0.1 for "16" and "16.1" and 1 for "22" and "23",
    // so the bounds stay as they are, still as texts.
    rules = setRules(*project_, {{int16_t{0}, "16", 400}, {"16.1", "22", 650}, {"23", "Max", 800}});
    mdlMain::closeFovPitchGaps();
    EXPECT_EQ(group(rules, 1).Item("To"), Variant("16"));
    EXPECT_EQ(group(rules, 2).Item("From"), Variant("16.1"));
    EXPECT_EQ(group(rules, 2).Item("To"), Variant("22"));
    EXPECT_EQ(group(rules, 3).Item("To"), Variant("Max"));
}

}  // namespace
