/*
 * Checks the building blocks of the NDF export one at a time, then the refusals of a whole export
 * run. The functions under test share one global record reached through exportState(), and
 * buildUnitTable() both fills its unit data and clears what an earlier run left, so the tests of
 * units, used subtypes, sides, placements and extents call it before they look at results. The
 * tests build small boards through NdfFixture, call one function and read either its return value
 * or that shared record. Failures are seen in two ways: as compat errors caught by catchError, or
 * as message boxes the fixture's feedback collects.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "NdfFixture.h"
#include "TestSupport.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsProject.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colInspectionFamilies.h"
#include "model/colInspectionPackages.h"
#include "model/colInspectionZones.h"
#include "model/colPanels.h"
#include "model/colSubtypeNameNumbers.h"
#include "model/colSubtypePins.h"
#include "model/colSubtypes.h"
#include "model/mdlBoardProcessesSubtypes.h"
#include "ndf/colSplitBoards.h"
#include "ndf/colSplitLandPatterns.h"
#include "ndf/colSplitPackageInfos.h"
#include "ndf/colSplitPackages.h"
#include "ndf/colSplitRefNames.h"
#include "app/mdlMainEnvironment.h"
#include "ndf/mdlNDFLoadSubtypes.h"
#include "ndf/mdlNDFWriteDriver.h"
#include "ndf/mdlNDFWriteSplit.h"
#include "ndf/mdlNDFWriteState.h"

using namespace mdlNDFWrite;

TEST(NdfExportState, UnitTableShapeCodesAndTheResetOfAnExport) {
    NdfFixture fx;
    fx.setPageUnit(2);
    // Set on purpose before the call: the flag being false afterwards shows that buildUnitTable()
    // clears the side flags as well as filling the table.
    exportState().blnTopSideUsed = true;
    buildUnitTable();
    EXPECT_EQ(exportState().intPageUnit, 2);
    EXPECT_FALSE(exportState().blnTopSideUsed);
    EXPECT_EQ(exportState().colUsedSubtypes->Count(), 0);
    // Every length goes through the table: 25.4 mm is 1000 mils, and the units 3 and 4 convert too.
    EXPECT_DOUBLE_EQ(getUnitFactor(2, 1) * 25.4, 1000);
    // The two factors fix the size of the units: 1016 of unit 3 make 1000 mils, so one is 0.025
    // mm, and 2540000 of unit 4 make one of unit 0, which is 1000 mils.
    EXPECT_DOUBLE_EQ(getUnitFactor(3, 1), 1000.0 / 1016);
    EXPECT_DOUBLE_EQ(getUnitFactor(4, 0), 1 / 2540000.0);
    EXPECT_EQ(getUnitFactor(1, 1), 1);
    EXPECT_EQ(toMils(25.4), 1000);
    // Unit 5 lies outside the table and raises an error instead of giving a factor.
    EXPECT_EQ(twtest::catchError([] { getUnitFactor(5, 1); }).number, 9);
    // A new page unit is followed by a new buildUnitTable(), because the export state holds its
    // own copy of the unit.
    fx.setPageUnit(0);
    buildUnitTable();
    EXPECT_EQ(toMils(1.0005), 1000.5);
    // -0.0000004 is -0.0004 mils and is rounded away. A negative zero would also equal 0 here, so
    // the sign can only be checked on the text below.
    EXPECT_EQ(toMils(-0.0000004), 0);
    std::string text;
    appendMils(text, -0.0000004);
    EXPECT_EQ(text, "0");  // never "-0"

    // Names are matched with their case: "Circle" gives C but "circle" falls to U, as an empty or
    // unknown name does.
    for (auto [shape, code] : {std::pair{"Rectangle", "R"},
                               {"Square", "Sq"},
                               {"Circle", "C"},
                               {"Round", "C"},
                               {"Oblong", "Ob"},
                               {"circle", "U"},
                               {"", "U"},
                               {"Ellipse", "U"}})
        EXPECT_EQ(getShapeCode(shape), code) << shape;
}

// Family and subtype names match in any case, and a subtype gets its number when it is first
// marked. The second S2 adds nothing, so S1, S2 and S3 keep 1, 2 and 3.
TEST(NdfExportState, UsedSubtypeRegister) {
    NdfFixture fx;
    buildUnitTable();
    markSubtypeUsed("ORB2", "S1");
    markSubtypeUsed("orb2", "s1");
    markSubtypeUsed("ORB2", "S2");
    markSubtypeUsed("ORB2", "S3");
    markSubtypeUsed("ORB2", "S2");
    // A reference to the live register, so the counts further down include what is marked after
    // this line.
    const auto& reg = *exportState().colUsedSubtypes;
    ASSERT_EQ(reg.Count(), 1);
    const auto& subtypes = *reg.Item("ORB2")->colSubtypes();
    ASSERT_EQ(subtypes.Count(), 3);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(subtypes.Item(i)->intSubtypeNumber, i);
    EXPECT_TRUE(isSubtypeUsed("Orb2", "S1"));
    EXPECT_FALSE(isSubtypeUsed("ORB2", "S4"));
    EXPECT_FALSE(isSubtypeUsed("CHIP", "S1"));
    // Empty names are registered without a key: never found, each a new entry.
    markSubtypeUsed("", "X");
    markSubtypeUsed("", "X");
    markSubtypeUsed("ORB2", "");
    // ORB2 and two separate entries for the empty family. ORB2 itself now holds four subtypes, the
    // three named ones and the empty one.
    EXPECT_EQ(reg.Count(), 3);
    EXPECT_FALSE(isSubtypeUsed("", "X"));
    EXPECT_FALSE(isSubtypeUsed("ORB2", ""));
    EXPECT_EQ(subtypes.Count(), 4);
}

// A pin marked 'T' or 'B' decides by itself, whatever surface its component has. A pin marked '2'
// follows the component's surface, compared with its case: "B" gives the bottom, "t" gives
// nothing. Pins of the families "no test" and "no load" are passed over. For zones only the exact
// "Top" counts as top; "top" and the empty surface count as bottom.
TEST(NdfExportState, BoardSides) {
    using Pin = NdfFixture::PartPin;
    struct Case {
        const char* name;
        std::string surface;
        std::vector<Pin> pins;
        // Null and "" differ here: null adds no zone, while "" adds one that marks the bottom
        // side.
        const char* zoneSurface;  // none when null
        bool top, bottom;
    };
    const std::vector<Case> cases = {
        {"untested families in any case",
         "T",
         {{"1", 1, "no test", "X"}, {"2", 2, "NO LOAD", "Y", 'B'}},
         nullptr,
         false,
         false},
        {"both sides on surface t count for neither", "t", {{"1", 1, "CHIP", "A", '2'}}, nullptr, false, false},
        {"both sides on surface B", "B", {{"1", 1, "CHIP", "A", '2'}}, nullptr, false, true},
        {"a top pin on a bottom component", "B", {{"1", 1, "CHIP", "A", 'T'}}, nullptr, true, false},
        {"a zone with an empty surface", "T", {}, "", false, true},
        {"a zone on the top", "T", {}, "Top", true, false},
        {"a lower-case t zone", "T", {}, "top", false, true},
        {"pins on both sides", "T", {{"1", 1, "CHIP", "A", 'T'}, {"2", 2, "CHIP", "A", 'B'}}, "Top", true, true},
    };
    for (const Case& c : cases) {
        // A new fixture and unit table for each case, or the side flags of the case before would
        // still be set.
        NdfFixture fx;
        buildUnitTable();
        clsBoard& b = fx.addBoard(1, "B", 1, 1);
        fx.addPart(b, "U1", 11, "P", "P", c.surface, c.pins);
        if (c.zoneSurface)
            b.colInspectionFamilies()
                ->Add("F", "F")
                ->colInspectionPackages()
                ->Add("Z", 0, 0, "Circle", 0, 0, 0.02, 0, "Z")
                ->colInspectionZones()
                ->Add("Z1", 0, c.zoneSurface, 0, 0, 0, "S", 1, 1, "Z1");
        findBoardSides(b);
        EXPECT_EQ(exportState().blnTopSideUsed, c.top) << c.name;
        EXPECT_EQ(exportState().blnBottomSideUsed, c.bottom) << c.name;
    }
}

// Side A keeps the given place unless the mirror value is odd (1 or 3); then x becomes 1000 - 100
// = 900 and the rotation r becomes 360 - r. Side B is worked out from side A's result: x is 1000 -
// ax, less the board width at 0 (1000 - 100 - 200 = 700) and plus it at 180 (1100). At 90 and 270
// the width goes onto y instead, 50 + 200 = 250 and 50 - 200 = -150, and the two rotations swap.
TEST(NdfExportState, BoardSidePlacements) {
    NdfFixture fx;
    fx.setPageUnit(1);
    buildUnitTable();
    struct Case {
        double rotation;
        int16_t mirror;
        // The expected values stand in the order place, then rotation, for each side, whereas the
        // function takes both places first and the rotations last.
        double ax, ay, ra, bx, by, rb;
    };
    // At (100, 50) on a panel 1000 wide, board width 200.
    const Case cases[] = {
        {0, 0, 100, 50, 0, 700, 50, 0},           {90, 0, 100, 50, 90, 900, 250, 270},
        {180, 0, 100, 50, 180, 1100, 50, 180},    {270, 0, 100, 50, 270, 900, -150, 90},
        {0, 1, 900, 50, 0, -100, 50, 0},          {90, 1, 900, 50, 270, 100, -150, 90},
        {180, 1, 900, 50, 180, 300, 50, 180},     {270, 3, 900, 50, 90, 100, 250, 270},
        {450, 0, 100, 50, 90, 900, 250, 270},     {0, 2, 100, 50, 0, 700, 50, 0},
        {-90.05, 0, 100, 50, 270, 900, -150, 90},
    };
    // Rotations are brought into one turn and allowed a small deviation: 450 counts as 90, and
    // -90.05, which is 269.95, counts as 270.
    for (const Case& c : cases) {
        double ax = 0, ay = 0, bx = 0, by = 0, ra = 0, rb = 0;
        ASSERT_TRUE(getBoardSidePlacements(100, 50, c.rotation, c.mirror, 1000, 200, ax, ay, bx, by, ra, rb))
            << c.rotation << " " << c.mirror;
        EXPECT_EQ(std::vector<double>({ax, ay, ra, bx, by, rb}),
                  std::vector<double>({c.ax, c.ay, c.ra, c.bx, c.by, c.rb}))
            << c.rotation << " " << c.mirror;
    }
    // Off the grid: side A's place only, the rest as the caller had it, and the miss reported.
    double ax = 0, ay = 0, bx = -1, by = -1, ra = -1, rb = -1;
    // 359.95 is as close to a full turn as 269.95 is to 270, yet it is not taken as 0. The -1
    // values show which outputs stay unwritten.
    EXPECT_FALSE(getBoardSidePlacements(100, 50, 359.95, 0, 1000, 200, ax, ay, bx, by, ra, rb));
    EXPECT_EQ(std::vector<double>({ax, ay, bx, by, ra, rb}), std::vector<double>({100, 50, -1, -1, -1, -1}));
}

TEST(NdfExportState, BoardExtentTables) {
    NdfFixture fx;
    buildUnitTable();
    clsPanel& panel = fx.addPanel(100, "P", 10, 8);
    fx.addBoard(1, "A", 2, 1);
    fx.addBoard(2, "B", 3, 2);
    fx.addBoard(3, "B", 4, 3);  // a second board of the same name
    // Both "B-1" and "B-2" lead to a board named "B", with different sizes.
    for (auto [name, geometry] : {std::pair{"A-1", 1}, {"A-2", 1}, {"B-1", 2}, {"B-2", 3}})
        fx.addInstance(panel, name, geometry, 0, 0);
    fillBoardExtentTables(panel);
    // The tables are keyed by board name, not by instance, so four instances leave two entries.
    // "B" holds the 4 by 3 of the second board, not the 3 by 2 of the first.
    EXPECT_EQ(exportState().g_dictBoardXExtents.Count(), 2);
    EXPECT_EQ(exportState().g_dictBoardXExtents.Item("A"), 2);
    EXPECT_EQ(exportState().g_dictBoardXExtents.Item("B"), 4);
    EXPECT_EQ(exportState().g_dictBoardYExtents.Item("B"), 3);
    // Unlike the subtype register, these keys distinguish case.
    EXPECT_FALSE(exportState().g_dictBoardXExtents.Exists("a"));
}

TEST(NdfExportState, SubtypeNumbersFromTheProjectsNumbering) {
    NdfFixture fx;
    auto entry = fx.project().colSubtypeNameNumbers()->Add("BGA", "BGA");
    entry->colSubtypes()->Add("Fine", 3, "FINE");
    // 70000 is above 32767, the largest 16-bit subtype number. Storing it here works; the lookup
    // at the end of the test raises the error.
    entry->colSubtypes()->Add("Huge", 70000, "HUGE");
    struct {
        std::string family, subtype;
        int16_t number;
    } cases[] = {{"bga", "fine", 3}, {"BGA", "COARSE", -1}, {"CHIP", "Fine", -1}};
    // The number map of the numbering is not asked.
    mdlBoardProcesses::addToSubtypeMap("CHIP", "FINE", 4);
    for (auto& c : cases)
        EXPECT_EQ(mdlNDFLoad::getSubtypeNumber(c.family, c.subtype), c.number) << c.family << c.subtype;
    std::string f = "BGA", s = "Huge";
    EXPECT_EQ(twtest::catchError([&] { mdlNDFLoad::getSubtypeNumber(f, s); }).number, 6);
}

// The table is a tree: board, packages, package infos, land patterns, reference names. Keys match
// in any case, so "PKG" finds "Pkg" and "u1" collides with "U1".
TEST(NdfSplitTable, CollectionsAndTheirTags) {
    colSplitBoards boards;
    auto board = boards.Add(12, "12");
    EXPECT_TRUE(boards.Exists("12"));
    EXPECT_EQ(boards.Item("12"), board);
    auto& packages = *board->colSplitPackages();
    auto pkg = packages.Add("Pkg", "Pkg");
    EXPECT_EQ(packages.Item("PKG")->strPackage, "Pkg");
    auto info = pkg->colSplitPackageInfos()->Add("1,2", "1,2");
    EXPECT_FALSE(info->blnOriginalPackage);
    EXPECT_EQ(info->colSubtypePins()->Count(), 0);
    auto lp = info->colSplitLandPatterns()->Add(7, "LP", "7");
    EXPECT_EQ(lp->lngIndex, 0);
    EXPECT_EQ(lp->strValidName, "");
    lp->colSplitRefNames()->Add("U1", "ORB2", "FINE", 0, "U1");

    compat::Error e = twtest::catchError([&] { pkg->colSplitPackageInfos()->Item("9"); });
    // rfind with position 0 matches at the start of the text only, so these checks fix the
    // beginning of source and description and leave the rest open.
    EXPECT_EQ(e.source.rfind("colSplitPackageInfo:Get:Item ", 0), 0u) << e.source;
    EXPECT_EQ(e.description.rfind("Error KEYTRACEWISE429.  ", 0), 0u) << e.description;
    e = twtest::catchError([&] { lp->colSplitRefNames()->Add("u1", "ORB2", "FINE", 0, "u1"); });
    EXPECT_EQ(e.number, compat::err::DuplicateKey);
    EXPECT_EQ(e.source.rfind("colSplitRefNames:Add ", 0), 0u) << e.source;
    EXPECT_EQ(e.description.rfind("Error KEYTRACEWISE442.  ", 0), 0u) << e.description;
    e = twtest::catchError([&] { boards.Remove(2); });
    EXPECT_EQ(e.description.rfind("Error KEYTRACEWISE417.  ", 0), 0u) << e.description;
    e = twtest::catchError([&] { packages.Item(3); });
    EXPECT_EQ(e.source.rfind("colSplitPackages:Get:Item ", 0), 0u) << e.source;
    // A pass never reads through an absent child.
    exportState().g_colSplitBoards = std::make_shared<colSplitBoards>();
    // The board is stored with its package collection taken away; the pass must answer with a
    // catchable ObjectNotSet error.
    exportState().g_colSplitBoards->Add(1, "1")->colSplitPackages(nullptr);
    EXPECT_EQ(twtest::catchError([] { assignSplitValidNames(); }).number, compat::err::ObjectNotSet);
    // The table is part of the global export state, so the broken board is dropped before another
    // test runs.
    exportState().g_colSplitBoards.reset();
}

// A pin on no side ends the preparation with a message and a false result, while a missing land
// pattern or pad raises an error that names the board and component.
TEST(NdfSplitTable, PassesStopAtAPinWithoutSideOrAMissingPad) {
    {
        NdfFixture fx;
        clsBoard& b = fx.addOneBoardPanel();
        fx.addPart(b, "U1", 11, "P", "P", "T", {{"1", 1, "CHIP", "A"}, {"2", 2, "CHIP", "A", '0'}});
        EXPECT_FALSE(fx.prepareExport());
        ASSERT_EQ(fx.feedback.boxes.size(), 1u);
        EXPECT_EQ(fx.feedback.boxes[0].text,
                  "Comp/Pin {U1/2} is not assigned to a surface.\r\rK7R Tracewise will not continue the export.");
        EXPECT_EQ(fx.feedback.boxes[0].buttons, NdfFeedback::Buttons::Ok);
    }
    {
        NdfFixture fx;
        clsBoard& b = fx.addOneBoardPanel();
        fx.addPart(b, "U1", 11, "P", "P", "T", {{"1", 1, "CHIP", "A"}}).strLandPatternName = "Q";
        compat::Error e = twtest::catchError([&] { fx.prepareExport(); });
        EXPECT_NE(e.description.find("land pattern Q"), std::string::npos) << e.description;
        EXPECT_NE(e.description.find("board B1, component U1"), std::string::npos) << e.description;
    }
    {
        NdfFixture fx;
        clsBoard& b = fx.addOneBoardPanel();
        fx.addPart(b, "U1", 11, "P", "P", "T", {{"1", 1, "CHIP", "A"}});
        // addPart gives its pins their pads; this adds a subtype pin alone, so pin 9 has none.
        fx.addSubtypePin(*b.colComponents()->Item("U1"), "9", 9, "CHIP", "A", true, false);
        compat::Error e = twtest::catchError([&] { fx.prepareExport(); });
        EXPECT_NE(e.description.find("pin 9 has no pad"), std::string::npos) << e.description;
    }
}

// The whole export reads the pins from its pin table: it stops at the same
// pins with the same messages.
TEST(NdfSplitTable, TheExportStopsAtTheSamePinsThroughItsPinTable) {
    struct Case {
        const char* name;
        std::function<void(NdfFixture&, clsBoard&)> build;
        // Fragments rather than whole texts, each of which must occur in the box.
        std::vector<const char*> message;  // parts of the box shown before the result box
    };
    const std::vector<Case> cases = {
        {"a pin on neither side",
         [](NdfFixture& fx, clsBoard& b) {
             fx.addPart(b, "U1", 11, "P", "P", "T", {{"1", 1, "CHIP", "A"}, {"2", 2, "CHIP", "A", '0'}});
         },
         {"Comp/Pin {U1/2} is not assigned to a surface.\r\rK7R Tracewise will not continue the export."}},
        {"a land pattern the board lacks",
         [](NdfFixture& fx, clsBoard& b) {
             fx.addPart(b, "U1", 11, "P", "P", "T", {{"1", 1, "CHIP", "A"}}).strLandPatternName = "Q";
         },
         {"land pattern Q", "board B1, component U1"}},
        {"a pin without its pad, after one with it",
         [](NdfFixture& fx, clsBoard& b) {
             fx.addPart(b, "U1", 11, "P", "P", "T", {{"1", 1, "CHIP", "A"}});
             fx.addSubtypePin(*b.colComponents()->Item("U1"), "9", 9, "CHIP", "A", true, false);
         },
         {"pin 9 has no pad", "board B1, component U1"}},
        {"a pin numbered as another pad, of a name no pad has",
         [](NdfFixture& fx, clsBoard& b) {
             fx.addPart(b, "U1", 11, "P", "P", "T", {{"1", 1, "CHIP", "A"}, {"2", 2, "CHIP", "A"}});
             fx.addPart(b, "U2", 11, "P", "P", "T", {{"2", 1, "CHIP", "A"}});
             // Pin 7 carries number 2, which a pad has, but no pad is named 7. The expected stop
             // shows that the number alone does not give a pin its pad.
             fx.addSubtypePin(*b.colComponents()->Item("U2"), "7", 2, "CHIP", "A", true, false);
         },
         {"pin 7 has no pad", "board B1, component U2"}},
    };
    for (const Case& c : cases) {
        NdfFixture fx;
        fx.writeRules("");
        clsBoard& b = fx.addOneBoardPanel();
        c.build(fx, b);
        std::string folder = mdlMain::g_strNdfRoot;
        // Unlike the preparation alone, the whole export lets no error out for these cases: it
        // returns false and shows the text in a box.
        EXPECT_FALSE(mdlNDFWrite::exportNdfs(folder, false)) << c.name;
        const auto& boxes = fx.feedback.boxes;
        // Needed before the next index: with fewer than two boxes the unsigned size() - 2 would
        // wrap round.
        ASSERT_GE(boxes.size(), 2u) << c.name;
        const std::string& box = boxes[boxes.size() - 2].text;
        for (const char* part : c.message) EXPECT_NE(box.find(part), std::string::npos) << c.name << ": " << box;
    }
}
