// The subtype table and the rebuild that numbers the subtypes of every family.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ModelTestSupport.h"
#include "SetupBuilders.h"
#include "SetupTestSupport.h"
#include "fixtures/SmallProject.h"
#include "model/colSubtypeNameNumbers.h"
#include "model/colSubtypes.h"
#include "model/mdlBoardProcessesSubtypes.h"
#include "model/mdlMainNewProject.h"

namespace {

using namespace setupTest;
using mdlBoardProcesses::getNextSubtypeNumber;
using mdlBoardProcesses::glblDictSubtypeNumberMap;
using mdlBoardProcesses::updateSubtypeStructure;

// Builds small projects, runs the numbering code on them and reads the outcome in two places: the
// project's subtype table and the shared map glblDictSubtypeNumberMap. Neither
// getNextSubtypeNumber nor updateSubtypeStructure is handed a project, so a test installs one in
// gProject through ScopedProject before the call. The Rebuild fixture adds a LoggerSandbox around
// it, which turns a logged fatal error into an end status and a log text that the test can
// compare.
std::shared_ptr<clsProject> emptyProject() { return mdlMain::newProjectFromValues({}); }

TEST(SubtypeTable, KeysIgnoreCaseAndCopiesAreDeep) {
    colSubtypeNameNumbers table;
    auto f = table.Add("GULLWING", "GULLWING");
    f->colSubtypes()->Add("SOIC8", 3, "SOIC8");
    table.Add("ORB2", "ORB2");
    EXPECT_TRUE(table.Exists("Gullwing"));
    EXPECT_EQ(table.Item("Gullwing"), f);

    const auto copy = table.CopySelf();
    // Positions count from 1, so KeyAt(2) is the second family added. ORB2 has no subtypes and
    // must still be copied, with an empty child collection.
    ASSERT_EQ(copy->Count(), 2);
    EXPECT_EQ(copy->KeyAt(2), "ORB2");
    EXPECT_EQ(copy->Item("ORB2")->colSubtypes()->Count(), 0);
    auto copied = copy->Item(1)->colSubtypes();
    ASSERT_NE(copied, f->colSubtypes());
    // Both writes go through the copy: a changed number shows whether the subtype objects are
    // shared, an added subtype whether the collection is.
    copied->Item("soic8")->intSubtypeNumber = 9;
    copied->Add("SOT23", 4, "SOT23");
    EXPECT_EQ(f->colSubtypes()->Item("SOIC8")->intSubtypeNumber, 3);
    EXPECT_EQ(f->colSubtypes()->Count(), 1);
    EXPECT_EQ(colSubtypeNameNumbers().CopySelf()->Count(), 0);
}

TEST(SubtypeTable, CopyFailuresCarryTheirTags) {
    // Added without a key, two names that differ only in case can stand side by side. The copy
    // keys each entry by its name, so the second one collides there.
    colSubtypes unkeyed;
    unkeyed.Add("Sub", 1, {});
    unkeyed.Add("SUB", 2, {});
    EXPECT_FALSE(unkeyed.Exists("Sub"));
    const auto e = errorOf([&] { unkeyed.CopySelf(); });
    EXPECT_EQ(e.number, compat::err::DuplicateKey);
    // A find from position 0 that must return 0 is a starts-with test. The prefix holds the tags
    // of the failing call chain, and the rest of the text stays open.
    EXPECT_EQ(e.description.rfind("Error KEYTRACEWISE472.  Error KEYTRACEWISE465.  ", 0), 0u) << e.description;

    colSubtypeNameNumbers table;
    table.Add("ORB2", "ORB2")->colSubtypes(nullptr);
    const auto n = errorOf([&] { table.CopySelf(); });
    EXPECT_EQ(n.number, compat::err::ObjectNotSet);
    EXPECT_EQ(n.source.rfind("colSubtypeNameNumbers:CopySelf ", 0), 0u) << n.source;
}

TEST(SubtypeNumbering, NextNumberIsOneAboveTheHighestInUse) {
    // Both ends are included; the default skip of -1 matches nothing in the ranges used here.
    auto range = [](int from, int to, int skip = -1) {
        std::vector<int32_t> v;
        for (int n = from; n <= to; ++n)
            if (n != skip) v.push_back(n);
        return v;
    };
    struct Case {
        const char* name;
        std::vector<int32_t> used;
        int16_t next;
    };
    // The cases give this rule: one above the highest number in use while that is at most 253,
    // otherwise the lowest free number, with 255 last. So {0, 254} gives 1 and {254} gives 0,
    // while 0 to 254 leaves just 255. With all of 0 to 255 taken the result is -1. Numbers outside
    // that range do not count: {300, -1, 0} gives 1.
    const Case cases[] = {
        {"none", {}, 0},
        {"0 1 2 5", {0, 1, 2, 5}, 6},
        {"5", {5}, 6},
        {"0 to 253", range(0, 253), 254},
        {"0 to 254", range(0, 254), 255},
        {"0 to 254 without 100", range(0, 254, 100), 100},
        {"0 and 254", {0, 254}, 1},
        {"254", {254}, 0},
        {"255", {255}, 0},
        {"1 to 255", range(1, 255), 0},
        {"0 to 255", range(0, 255), -1},
        {"300 and -1 ignored", {300, -1, 0}, 1},
        {"300 alone", {300}, 0},
    };
    for (const auto& c : cases) {
        ScopedProject project(emptyProject());
        std::vector<std::pair<std::string, int32_t>> subtypes;
        // Names S0, S1, ... are distinct, so the keyed table accepts each number of the case.
        for (int32_t n : c.used) subtypes.emplace_back("S" + std::to_string(subtypes.size()), n);
        setTable(*project, "ORB2", subtypes);
        EXPECT_EQ(getNextSubtypeNumber("orb2"), c.next) << c.name;
        // A family that the table does not hold starts at 0, whatever ORB2 uses.
        EXPECT_EQ(getNextSubtypeNumber("BGA"), 0) << c.name;
    }
}

// The small project with its old table replaced by `previous` (family ORB2).
class Rebuild : public ::testing::Test {
protected:
    Rebuild() : project_(makeSmallProject()) {}

    clsBoard& board() { return *project_->colBoards()->Item("2"); }
    int32_t number(const std::string& family, const std::string& subtype) {
        return numberOf(*project_, family, subtype);
    }
    // The number map of a family as "number=name" texts in order.
    static std::vector<std::string> mapOf(const std::string& family) {
        // A family without a map gives an empty list, so a failed comparison shows it instead of
        // an error from Item.
        std::vector<std::string> v;
        if (!glblDictSubtypeNumberMap.Exists(family)) return v;
        for (const auto& [n, name] : glblDictSubtypeNumberMap.Item(family)) v.push_back(n + "=" + name);
        return v;
    }

    // Declared before project_, so the sandbox is in place before the project is built and
    // outlives it.
    LoggerSandbox sandbox_;
    ScopedProject project_;
};

TEST_F(Rebuild, SmallProjectGetsOneNumberPerPair) {
    updateSubtypeStructure();
    const auto& table = *project_->colSubtypeNameNumbers();
    ASSERT_EQ(table.Count(), 4);
    EXPECT_EQ(table.KeyAt(1), "ORB2");
    EXPECT_EQ(table.Item(2)->strFamilyName, "GULLWING");
    EXPECT_EQ(table.Item("GULLWING")->colSubtypes()->Count(), 1);  // the No Test pin counts as GULLWING DEFAULT
    EXPECT_FALSE(table.Exists("NO TEST"));
    // Each family counts on its own, which is why DEFAULT is number 0 in all four.
    for (const char* family : {"ORB2", "GULLWING", "RES", "CAP"}) {
        EXPECT_EQ(number(family, "DEFAULT"), 0) << family;
        EXPECT_EQ(mapOf(family), std::vector<std::string>({"0=DEFAULT"})) << family;
    }
}

TEST_F(Rebuild, KeptNumbersStayAndNewOnesFollowInWalkOrder) {
    setTable(*project_, "ORB2", {{"A0", 0}, {"A1", 1}, {"A2", 2}, {"A5", 5}, {"UNUSED", 9}});
    addPart(board(), "U9", {{"ORB2", "NEWX"}, {"ORB2", "A0"}, {"orb2", "a1"}, {"ORB2", "NEWY"}});
    // A2 and A5 are met only after board 2 is done. Their numbers must be reserved before any new
    // one is given, or DEFAULT on board 2 would be numbered without knowing that 5 is taken.
    auto later = addBoard(*project_, 3);
    addPart(*later, "U1", {{"ORB2", "A2"}, {"ORB2", "A5"}});
    addZone(board(), "ORB2", "NEWZ");
    updateSubtypeStructure();
    // U1's DEFAULT pins come first on board 2, then U9; zones after the pins; A2 and A5 on a later board.
    EXPECT_EQ(number("ORB2", "A0"), 0);
    EXPECT_EQ(number("ORB2", "A5"), 5);
    // UNUSED is on no pin or zone, so its 9 does not count. The highest kept number is 5, and the
    // new pairs get 6, 7, 8 and 9.
    EXPECT_EQ(number("ORB2", "DEFAULT"), 6);
    EXPECT_EQ(number("ORB2", "NEWX"), 7);
    EXPECT_EQ(number("ORB2", "NEWY"), 8);
    EXPECT_EQ(number("ORB2", "NEWZ"), 9);  // 9 was freed by UNUSED but is next anyway
    EXPECT_EQ(number("ORB2", "UNUSED"), -999);
    EXPECT_EQ(mapOf("ORB2"), std::vector<std::string>({"0=A0", "1=A1", "2=A2", "5=A5", "6=DEFAULT", "7=NEWX",
                                                       "8=NEWY", "9=NEWZ"}));
}

TEST_F(Rebuild, AFreedNumberIsNotReusedFirst) {
    setTable(*project_, "ORB2", {{"DEFAULT", 0}, {"GONE", 1}, {"KEEP", 2}});
    // KEEP holds 2 and GONE drops out. NEW gets 2 + 1 = 3, although 1 is free; a gap is used only
    // near the top of the range.
    addPart(board(), "U9", {{"ORB2", "KEEP"}, {"ORB2", "NEW"}});
    updateSubtypeStructure();
    EXPECT_EQ(number("ORB2", "GONE"), -999);
    EXPECT_EQ(number("ORB2", "NEW"), 3);
}

TEST_F(Rebuild, NoTestPinsCountAsThePairTheirTextCarries) {
    // The first text starts with the status in capitals and the second does not; both must yield
    // the family and subtype before the second bar.
    addPart(board(), "U9", {{"No Test", "NO TESTSot|SOT23|U9|1"}, {"NO LOAD", "Chip|0402|U9|2"}});
    updateSubtypeStructure();
    EXPECT_EQ(number("SOT", "SOT23"), 0);
    EXPECT_EQ(number("CHIP", "0402"), 0);
    EXPECT_EQ(project_->colSubtypeNameNumbers()->Item("SOT")->strFamilyName, "SOT");
    EXPECT_FALSE(project_->colSubtypeNameNumbers()->Exists("NO LOAD"));
}

TEST_F(Rebuild, APairOnAPinAndAZoneInAnotherCaseIsOneEntry) {
    // Pins are read in upper case and zones as written. This zone therefore has to match the
    // DEFAULT of the pins without regard to case and add nothing.
    addZone(board(), "ORB2", "default");
    addZone(board(), "Gullwing", "ZoneOnly");
    addZone(board(), "Gullwing", "ZONEONLY");
    addZone(board(), "Pth", "Hole");
    updateSubtypeStructure();
    const auto& table = *project_->colSubtypeNameNumbers();
    EXPECT_EQ(table.Item("ORB2")->colSubtypes()->Count(), 1);
    const auto& gullwing = *table.Item("GULLWING")->colSubtypes();
    ASSERT_EQ(gullwing.Count(), 2);
    EXPECT_EQ(gullwing.Item("zoneonly")->strSubtypeName, "ZoneOnly");  // first met on a zone: as written
    EXPECT_EQ(gullwing.Item("zoneonly")->intSubtypeNumber, 1);
    EXPECT_EQ(table.Item("PTH")->strFamilyName, "Pth");
    // The map holds upper-case names even where the table keeps the spelling of the zone, so a
    // lookup by number gives ZONEONLY and not ZoneOnly.
    EXPECT_EQ(mapOf("GULLWING"), std::vector<std::string>({"0=DEFAULT", "1=ZONEONLY"}));
    EXPECT_EQ(mapOf("PTH"), std::vector<std::string>({"0=HOLE"}));
}

TEST_F(Rebuild, NumbersThatAreNoMachineNumbersAreGivenAgain) {
    // Only 0 to 255 can be kept. -1 and 300 are dropped, KEEP stays at 4, and the others follow in
    // walk order: DEFAULT 5, BIG 6 on the pins, then ZONED 7 on the zone.
    setTable(*project_, "ORB2", {{"DEFAULT", -1}, {"ZONED", -1}, {"BIG", 300}, {"KEEP", 4}});
    addPart(board(), "U9", {{"ORB2", "BIG"}, {"ORB2", "KEEP"}});
    addZone(board(), "ORB2", "ZONED");
    updateSubtypeStructure();
    EXPECT_EQ(number("ORB2", "KEEP"), 4);
    EXPECT_EQ(number("ORB2", "DEFAULT"), 5);
    EXPECT_EQ(number("ORB2", "BIG"), 6);
    EXPECT_EQ(number("ORB2", "ZONED"), 7);
    EXPECT_EQ(mapOf("ORB2"), std::vector<std::string>({"4=KEEP", "5=DEFAULT", "6=BIG", "7=ZONED"}));
}

TEST_F(Rebuild, AFullFamilyStoresMinusOneAndTheMapKeepsTheFirstName) {
    std::vector<std::pair<std::string, int32_t>> full;
    std::vector<std::pair<std::string, std::string>> pins;
    // S0 to S255 take every number, so the two further pairs, DEFAULT and EXTRA, have none left.
    for (int n = 0; n < 256; ++n) {
        full.emplace_back("S" + std::to_string(n), n);
        pins.emplace_back("ORB2", "S" + std::to_string(n));
    }
    setTable(*project_, "ORB2", full);
    pins.emplace_back("ORB2", "EXTRA");
    addPart(board(), "U9", pins);
    updateSubtypeStructure();
    EXPECT_EQ(number("ORB2", "DEFAULT"), -1);
    EXPECT_EQ(number("ORB2", "EXTRA"), -1);
    EXPECT_EQ(number("ORB2", "S255"), 255);
    const auto& map = glblDictSubtypeNumberMap.Item("ORB2");
    // 256 numbered names plus one entry under -1. DEFAULT and EXTRA share that key, and the one
    // met first stays.
    EXPECT_EQ(map.Count(), 257);
    EXPECT_EQ(map.Item("-1"), "DEFAULT");

    // Once a number is free, the next rebuild numbers them.
    project_->colBoards()->Item("2")->colComponents()->Item("U9")->colSubtypePins()->Remove("1");
    // Pin 1 carried S0, so its removal frees 0. The highest number is still 255, so the search
    // falls back to the lowest gap; DEFAULT comes first in the walk and takes it, leaving EXTRA at
    // -1.
    updateSubtypeStructure();
    EXPECT_EQ(number("ORB2", "DEFAULT"), 0);
    EXPECT_EQ(number("ORB2", "EXTRA"), -1);
}

TEST_F(Rebuild, AProjectWithoutPairsEndsEmpty) {
    ScopedProject empty(emptyProject());
    addBoard(*empty, 5);
    setTable(*empty, "ORB2", {{"OLD", 3}});
    addBoard(*empty, 6);
    updateSubtypeStructure();
    EXPECT_EQ(empty->colSubtypeNameNumbers()->Count(), 0);
    // The map is global and can hold families of an earlier rebuild, so the rebuild has to empty
    // it even when it finds no pair.
    EXPECT_EQ(glblDictSubtypeNumberMap.Count(), 0);
}

TEST_F(Rebuild, AnEarlierTableHeldElsewhereKeepsItsContent) {
    // Holding the pointer keeps the old table alive. The rebuild must install a new object, since
    // a holder of the old one would otherwise see it change.
    const auto before = project_->colSubtypeNameNumbers();
    updateSubtypeStructure();
    EXPECT_NE(project_->colSubtypeNameNumbers(), before);
    EXPECT_EQ(before->Count(), 1);
    EXPECT_EQ(before->Item("ORB2")->colSubtypes()->Count(), 0);
}

TEST_F(Rebuild, ADamagedNoTestTextIsLoggedAndEndsTheProgram) {
    // Without bars the text cannot be split into family and subtype. With debug off, the error is
    // logged and ends the program with status 1.
    addPart(board(), "U9", {{"No Test", "Gullwing-Default"}});
    EXPECT_EQ(endStatusOf([] { updateSubtypeStructure(); }), 1);
    const std::string log = sandbox_.logText();
    EXPECT_NE(log.find("Error in mdlBoardProcess:updateSubtypeStructure"), std::string::npos) << log;
    EXPECT_NE(log.find("GULLWING-DEFAULT"), std::string::npos) << log;  // pins are upper-cased first
}

TEST_F(Rebuild, InDebugADamagedTextIsSkippedAndTheRestNumbered) {
    // The answers must be queued before the rebuild, which asks for them while it runs.
    sandbox_.goOnInDebug(1);
    addPart(board(), "U9", {{"No Test", "Gullwing-Default"}, {"ORB2", "AFTER"}});
    updateSubtypeStructure();
    EXPECT_EQ(number("ORB2", "AFTER"), 1);
    EXPECT_EQ(number("ORB2", "DEFAULT"), 0);
    EXPECT_EQ(sandbox_.ui().messages().size(), 2u);  // the error box and the debug question
}

}  // namespace
