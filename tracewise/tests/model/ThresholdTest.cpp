// The initial and tuned threshold trees and the threshold subtype maps.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ModelTestSupport.h"
#include "SetupBuilders.h"
#include "SetupTestSupport.h"
#include "fixtures/SmallProject.h"
#include "model/colPackages.h"
#include "model/colThreshAlgs.h"
#include "model/colThreshInitial.h"
#include "model/colThreshInitialAlgs.h"
#include "model/colThreshSubtypes.h"
#include "model/colThreshTuned.h"
#include "model/colThresholds.h"
#include "model/mdlBoardProcessesThresholdMaps.h"

namespace {

using mdlBoardProcesses::updateBoardThresholdSubtypeMaps;
using mdlBoardProcesses::updateThresholdSubtypeMap;

// Covers the two threshold trees and the maps that tie a board's subtypes to tuned ones. The tree
// tests copy a tree, change the copy and check that the source stays as it was, or damage the tree
// and read the error tags. The map tests install tunedTree in a small project, call the update
// functions, which work on the open project, and read the dictionaries of each family afterwards.
template <class Dict>
std::vector<std::string> keysOf(const Dict& d) {
    return d.Keys();
}

TEST(InitialThresholds, CopiesAreEqualIndependentAndKeepOrder) {
    colThreshInitial tree;
    auto algs = tree.Add("GULLWING", "GULLWING")->colThreshInitialAlgs();
    auto open = algs->Add("OPEN", "OPEN");
    open->colThresholds()->Add("MIN_AREA", "12.5", "", "INITIAL", "MIN_AREA");
    open->colThresholds()->Add("MAX_AREA", "80", "note", "initial", "MAX_AREA");
    // SHORT stays without thresholds and ORB2 without algorithms, so the copy also has to carry
    // empty branches.
    algs->Add("SHORT", "SHORT");
    tree.Add("ORB2", "ORB2");

    const auto copy = tree.CopySelf();
    ASSERT_EQ(copy->Count(), 2);
    EXPECT_EQ(copy->Item("orb2")->colThreshInitialAlgs()->Count(), 0);
    const auto copiedAlgs = copy->Item("GULLWING")->colThreshInitialAlgs();
    EXPECT_EQ(copiedAlgs->KeyAt(2), "SHORT");
    const auto t = copiedAlgs->Item("OPEN")->colThresholds()->Item("min_area");
    // Different pointers show that the threshold itself was copied; the write to strThreshValue
    // below confirms it by value.
    ASSERT_NE(t, open->colThresholds()->Item("MIN_AREA"));
    expectRows({{"value", v(t->strThreshValue), "12.5"}, {"tuned", v(t->strTunedVal), "INITIAL"}});
    EXPECT_EQ(copiedAlgs->Item("OPEN")->colThresholds()->Item(2)->strThreshComment, "note");
    t->strThreshValue = "1";
    EXPECT_EQ(open->colThresholds()->Item("MIN_AREA")->strThreshValue, "12.5");
    EXPECT_EQ(colThreshInitial().CopySelf()->Count(), 0);
}

TEST(Thresholds, DuplicatesInAnyCaseFailWithTheAddTag) {
    colThresholds thresholds;
    thresholds.Add("Min_Area", "1", "", "initial", "Min_Area");
    const auto e = errorOf([&] { thresholds.Add("MIN_AREA", "2", "", "initial", "MIN_AREA"); });
    EXPECT_EQ(e.number, compat::err::DuplicateKey);
    EXPECT_EQ(e.description.rfind("Error KEYTRACEWISE457.  ", 0), 0u);
    thresholds.Add("UNKEYED", "3", "", "initial", {});
    // Two entries, Min_Area and UNKEYED: the refused duplicate was not added. An entry without a
    // key counts but cannot be found by name.
    EXPECT_EQ(thresholds.Count(), 2);
    EXPECT_FALSE(thresholds.Exists("UNKEYED"));

    colThreshTuned tuned;
    tuned.Add("ORB2", "ORB2");
    EXPECT_EQ(errorOf([&] { tuned.Add("orb2", "orb2"); }).description.rfind("Error KEYTRACEWISE399.  ", 0), 0u);
    colThreshInitialAlgs algs;
    algs.Add("OPEN", "OPEN");
    EXPECT_EQ(errorOf([&] { algs.Add("Open", "Open"); }).description.rfind("Error KEYTRACEWISE489.  ", 0), 0u);
}

TEST(Thresholds, TenThousandThresholdsCopyInOrder) {
    colThresholds thresholds;
    for (int i = 0; i < 10000; ++i) {
        const std::string name = "T" + std::to_string(i);
        thresholds.Add(name, std::to_string(i), "", "initial", name);
    }
    const auto copy = thresholds.CopySelf();
    ASSERT_EQ(copy->Count(), 10000);
    // Positions start at 1, so the last of 10000 is T9999. Keys are found in any case at this size
    // as well.
    EXPECT_EQ(copy->Item(10000)->strThreshName, "T9999");
    EXPECT_EQ(copy->Item("t5000")->strThreshValue, "5000");
}

// A tuned family ORB2 with two algorithms, the tuned subtypes 3 (keyed by its
// number) and FINE, and both dictionaries filled.
std::shared_ptr<colThreshTuned> tunedTree() {
    auto tree = std::make_shared<colThreshTuned>();
    auto family = tree->Add("ORB2", "ORB2");
    for (const char* alg : {"VOIDING", "OPEN"}) {
        auto subtypes = family->colThreshAlgs()->Add(alg, alg)->colThreshSubtypes();
        subtypes->Add("FINE", 0, "FINE")->colThresholds()->Add("LIMIT", "7", "", "TUNED", "LIMIT");
        // The name and the key are the text 3, which lets the tests tell a key from a position and
        // a listed subtype from a new one.
        subtypes->Add("3", 3, "3");
    }
    family->dictSubtypeList()->Set("FINE", 2);
    family->dictSubtypeList()->Set("3", 2);
    // SUB_B goes in before SUB_A, so a copy that sorted its keys would be noticed.
    family->dictSubtypeMap()->Set("SUB_B", "FINE");
    family->dictSubtypeMap()->Set("SUB_A", "");
    tree->Add("GULLWING", "GULLWING");
    return tree;
}

TEST(TunedThresholds, CopiesKeepOrderAndGiveEachFamilyItsOwnDictionaries) {
    const auto tree = tunedTree();
    const auto copy = tree->CopySelf();
    ASSERT_EQ(copy->Count(), 2);
    const auto family = copy->Item("orb2");
    EXPECT_EQ(keysOf(*family->dictSubtypeMap()), std::vector<std::string>({"SUB_B", "SUB_A"}));
    EXPECT_EQ(family->dictSubtypeMap()->Item("SUB_B"), "FINE");
    EXPECT_EQ(family->dictSubtypeList()->Item("3"), 2);
    // The dictionaries tell upper from lower case, unlike the collections, where orb2 finds ORB2.
    // Code that looks into them must bring the name into the right case first.
    EXPECT_FALSE(family->dictSubtypeMap()->Exists("sub_b"));
    const auto other = copy->Item("GULLWING");
    EXPECT_EQ(other->dictSubtypeMap()->Count(), 0);
    // Each family needs dictionaries of its own: with a shared one, an entry set for ORB2 would
    // turn up under GULLWING.
    ASSERT_NE(other->dictSubtypeMap(), family->dictSubtypeMap());
    ASSERT_NE(family->dictSubtypeMap(), tree->Item("ORB2")->dictSubtypeMap());

    family->dictSubtypeMap()->Set("SUB_C", "FINE");
    // Overwriting an entry and adding one are both tried on the copy; the source must keep its two
    // entries and their values.
    family->dictSubtypeMap()->Set("SUB_A", "3");
    EXPECT_EQ(tree->Item("ORB2")->dictSubtypeMap()->Count(), 2);
    EXPECT_EQ(tree->Item("ORB2")->dictSubtypeMap()->Item("SUB_A"), "");
    EXPECT_EQ(other->dictSubtypeMap()->Count(), 0);

    const auto subtypes = family->colThreshAlgs()->Item("OPEN")->colThreshSubtypes();
    EXPECT_EQ(family->colThreshAlgs()->KeyAt(1), "VOIDING");
    EXPECT_EQ(subtypes->Item("3")->intNumber, 3);
    EXPECT_EQ(subtypes->Item("FINE")->colThresholds()->Item("LIMIT")->strTunedVal, "TUNED");
}

TEST(TunedThresholds, ExistsTakesATextAsAKeyAndItemANumberAsAPosition) {
    colThreshSubtypes subtypes;
    subtypes.Add("A", 0, "A");
    subtypes.Add("B", 0, "B");
    subtypes.Add("C", 0, "C");
    // Three entries exist, but the text 3 is no position for Exists, so the answer is false. Item
    // with the number 3 does count positions and returns C.
    EXPECT_FALSE(subtypes.Exists("3"));
    EXPECT_EQ(subtypes.Item(3)->strSubName, "C");
    subtypes.Add("3", 3, "3");
    EXPECT_TRUE(subtypes.Exists("3"));
    // The entry keyed 3 is the fourth in order, so its intNumber of 3 proves that a text goes by
    // key here too.
    EXPECT_EQ(subtypes.Item("3")->intNumber, 3);
}

TEST(TunedThresholds, AnAbsentChildFailsTheCopyUnderEveryTag) {
    struct Case {
        const char* name;
        std::function<void(clsThreshTuned&)> damage;
        const char* tags;
    };
    // Tags run from the outermost copy inwards. An absent dictionary fails in the family's own
    // step and leaves one tag, while absent thresholds lie deeper and collect three on the way
    // out.
    const Case cases[] = {
        {"map", [](clsThreshTuned& f) { f.dictSubtypeMap(nullptr); }, "Error KEYTRACEWISE406.  "},
        {"list", [](clsThreshTuned& f) { f.dictSubtypeList(nullptr); }, "Error KEYTRACEWISE406.  "},
        {"thresholds",
         [](clsThreshTuned& f) { f.colThreshAlgs()->Item("OPEN")->colThreshSubtypes()->Item("FINE")->colThresholds(nullptr); },
         "Error KEYTRACEWISE406.  Error KEYTRACEWISE374.  Error KEYTRACEWISE504.  "},
    };
    for (const auto& c : cases) {
        // Each case takes a new tree, since the damage stays in it.
        const auto tree = tunedTree();
        c.damage(*tree->Item("ORB2"));
        const auto e = errorOf([&] { tree->CopySelf(); });
        EXPECT_EQ(e.number, compat::err::ObjectNotSet) << c.name;
        EXPECT_EQ(e.description.rfind(c.tags, 0), 0u) << c.name << ": " << e.description;
    }
}

// The threshold subtype maps over the small project, whose tuned tree holds ORB2.
class ThresholdMaps : public ::testing::Test {
protected:
    // The tuned tree of the small project is replaced by the one above, so the maps start with
    // just SUB_B and SUB_A under ORB2 and nothing under GULLWING.
    ThresholdMaps() : project_(makeSmallProject()) {
        project_->colThresholdsTuned(tunedTree());
        auto list = project_->colThresholdsTuned()->Item("ORB2")->dictSubtypeList();
        list->Set("Mixed", 1);  // listed with lower-case letters: never found
    }
    // Returns the dictionary in use, not a copy. The family must already exist, so a test asks for
    // it after the update that may add it.
    std::shared_ptr<clsThreshTuned::SubtypeMap> mapOf(const std::string& family) {
        return project_->colThresholdsTuned()->Item(family)->dictSubtypeMap();
    }

    LoggerSandbox sandbox_;
    ScopedProject project_;
};

TEST_F(ThresholdMaps, EntriesAreAddedOnceUnderTheUpperCaseName) {
    struct Case {
        const char* family;
        const char* subtype;
        bool newName;
        bool added;
        const char* key;
        const char* value;
    };
    // The rows run in order on one project, and the second needs the entry made by the first. An
    // entry is tied to a tuned subtype only if the name is not new and its upper-case form is
    // listed: FINE passes, 3 fails as new, and MIXED fails because the list holds Mixed. An entry
    // already present is left alone and the call returns false.
    const Case cases[] = {
        {"orb2", "fine", false, true, "FINE", "FINE"},     // an existing subtype ties to the tuned one
        {"ORB2", "Fine", true, false, "FINE", "FINE"},     // a second call changes nothing
        {"ORB2", "3", true, true, "3", ""},                // a new name starts on the initial thresholds
        {"ORB2", "mixed", false, true, "MIXED", ""},       // "Mixed" is never found
        {"ORB2", "SUB_B", false, false, "SUB_B", "FINE"},  // the existing entry stays
        {"Sot", "sot23", false, true, "SOT23", ""},        // a new tuned family is added
    };
    for (const auto& c : cases) {
        EXPECT_EQ(updateThresholdSubtypeMap(c.family, c.subtype, c.newName), c.added) << c.subtype;
        const auto map = mapOf(c.family);
        ASSERT_TRUE(map->Exists(c.key)) << c.key;
        EXPECT_EQ(map->Item(c.key), c.value) << c.key;
    }
    EXPECT_EQ(project_->colThresholdsTuned()->Item("SOT")->strFamilyName, "SOT");
    // The new family goes in upper case behind ORB2 and GULLWING, which puts it third.
    EXPECT_EQ(project_->colThresholdsTuned()->KeyAt(3), "SOT");
}

TEST_F(ThresholdMaps, TheBoardPassMapsEveryPinAndZoneAsExisting) {
    auto& board = *project_->colBoards()->Item("2");
    setupTest::addZone(board, "ORB2", "fine");
    // A pin out of inspection is mapped under the pair in its text, here ORB2 and COARSE, and not
    // under the No Test family.
    setupTest::addPart(board, "U9", {{"No Test", "ORB2|Coarse|U9|1"}});
    updateBoardThresholdSubtypeMaps(board);
    const auto orb2 = mapOf("ORB2");
    // The two earlier entries keep their places; then come the pins in walk order, DEFAULT and
    // COARSE, and last the zone's FINE.
    EXPECT_EQ(orb2->Keys(), std::vector<std::string>({"SUB_B", "SUB_A", "DEFAULT", "COARSE", "FINE"}));
    EXPECT_EQ(orb2->Item("FINE"), "FINE");
    // RES and CAP were not in the tuned tree, so the pass has added these families itself.
    for (const char* family : {"GULLWING", "RES", "CAP"})
        EXPECT_EQ(mapOf(family)->Keys(), std::vector<std::string>({"DEFAULT"})) << family;
}

TEST_F(ThresholdMaps, WithoutPackagesTheBoardPassChangesNothing) {
    // The board still has its pins, so the empty package collection alone must stop the pass: ORB2
    // keeps two entries and RES is not created.
    project_->colPackages(std::make_shared<colPackages>());
    updateBoardThresholdSubtypeMaps(*project_->colBoards()->Item("2"));
    EXPECT_EQ(mapOf("ORB2")->Count(), 2);
    EXPECT_FALSE(project_->colThresholdsTuned()->Exists("RES"));
}

TEST_F(ThresholdMaps, AMissingTunedTreeIsLoggedAndEndsTheProgram) {
    project_->colThresholdsTuned(nullptr);
    // The sandbox has debug off, so the error is not put to the user to go on; it is logged and
    // the program ends with status 1.
    EXPECT_EQ(endStatusOf([] { updateThresholdSubtypeMap("ORB2", "X", false); }), 1);
    EXPECT_NE(sandbox_.logText().find("Error in mdlBoardProcesses:updateThresholdSubtypeMap"), std::string::npos);
}

}  // namespace
