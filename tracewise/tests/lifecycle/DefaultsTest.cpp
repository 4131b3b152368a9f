// The project defaults of new and open: field-of-view rules, the default
// threshold file, test-status changes and the tuned-threshold map.

#include <gtest/gtest.h>

#include <memory>

#include "app/ScopedDirectories.h"
#include "app/ScopedViewer.h"
#include "app/clsPlexora.h"
#include "compat/Variant.h"
#include "model/clsAttribute.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsProject.h"
#include "model/clsSubtypeNameNumber.h"
#include "model/clsSubtypePin.h"
#include "model/clsThreshTuned.h"
#include "model/colAttributes.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colSubtypeNameNumbers.h"
#include "model/colSubtypePins.h"
#include "model/colSubtypes.h"
#include "model/colThreshTuned.h"
#include "model/mdlMainNewProject.h"
#include "lifecycle/mdlSaveLoadDefaults.h"
#include "ui/testing/ScopedScriptedUi.h"

namespace {

using compat::Variant;

// Every test starts from the same small project: board BOARD1 with component U1, whose two pins
// share family Gullwing and subtype SUB1 and whose status attribute reads Tested. The code under
// test takes no project argument but works on gProject and g_clsPlexora, so the fixture swaps both
// globals for its own objects and puts the earlier ones back at the end.
class Defaults : public ::testing::Test {
protected:
    // The initializer list keeps the old shared pointers before the body replaces the globals.
    // Swapping these two steps would lose the earlier project and settings for the tests that run
    // later in the same process.
    Defaults() : savedProject_(gProject), savedSettings_(g_clsPlexora) {
        mdlMain::ProjectValues v;
        v.strName = "DEF";
        v.strMachineSeries = "Crag";
        v.strModel = "M840";
        gProject = mdlMain::newProjectFromValues(v);
        g_clsPlexora = std::make_shared<clsPlexora>();
        g_clsPlexora->resetAppLevelFOVDefaults();
        board_ = gProject->colBoards()->Add(1, 1, "BOARD1", 1, 1, 100, 100, "1");
        auto u1 = board_->colComponents()->Add("U1", 2, 1, "SOIC8", 0, 0, 0, "T", true, "U1");
        u1->colAttributes()->Add("k7r_test_status", "Tested", "k7r_test_status");
        // The pin name also serves as its key, and it comes back as the last part of an encoded
        // subtype such as "NO TESTGullwing|SUB1|U1|3".
        for (const char* pin : {"3", "4"}) u1->colSubtypePins()->Add(pin, 3, "Gullwing", "SUB1", -1, -1, 0, 0, "T", pin);
    }
    ~Defaults() override {
        gProject = savedProject_;
        g_clsPlexora = savedSettings_;
    }
    clsComponent& u1() { return *board_->colComponents()->Item("U1"); }
    // Joins family and subtype of the pins in collection order, with a space after each, so an
    // expected text must end in a space as well: "Gullwing/SUB1 Gullwing/SUB1 ".
    std::string pins() {
        std::string out;
        for (const auto& p : *u1().colSubtypePins()) out += p->strFamily + "/" + p->strSubtype + " ";
        return out;
    }
    std::string statusAttribute() { return u1().colAttributes()->Item("k7r_test_status")->strValue(); }
    // A default rule set for the key with the groups' From and To.
    void defaults(const std::string& key, std::vector<std::pair<Variant, Variant>> bounds) {
        // Builds the nested shape that the settings hold: a collection of rule sets by key, each
        // set a dictionary whose FOV_Groups is a collection of group dictionaries. The groups
        // differ only in From and To, so a test can tell them apart by their bounds alone.
        auto groups = std::make_shared<compat::Collection>();
        for (auto& [from, to] : bounds) {
            auto g = std::make_shared<compat::Dictionary>();
            g->Add("From", from);
            g->Add("To", to);
            g->Add("FOV", int16_t{650});
            g->Add("Snap", int16_t{10});
            g->Add("Resolution", int16_t{1024});
            groups->Add(Variant(g));
        }
        auto set = std::make_shared<compat::Dictionary>();
        set->Add("FOV_Groups", Variant(groups));
        set->Add("UseAdd", int16_t{0});
        set->Add("NewFOV", "700");
        auto all = std::make_shared<compat::Collection>();
        all->Add(Variant(set), key);
        // The new collection takes the place of the whole defaults, so the key passed in is the
        // only one that can be found.
        g_clsPlexora->colDefaults(all);
    }
    // Reads the rules that ended up in the project, not the defaults they came from, and flattens
    // them to From, To, From, To; three groups give six values.
    std::vector<Variant> bounds() {
        std::vector<Variant> out;
        const auto set = gProject->colFOVRules()->Item("FOVRULES").toDictionary();
        for (const Variant& g : *set->Item("FOV_Groups").toCollection()) {
            out.push_back(g.toDictionary()->Item("From"));
            out.push_back(g.toDictionary()->Item("To"));
        }
        return out;
    }

    ui::test::ScopedScriptedUi ui;
    ScopedViewer viewer;
    ScopedDirectories dirs;
    std::shared_ptr<clsProject> savedProject_;
    std::shared_ptr<clsPlexora> savedSettings_;
    std::shared_ptr<clsBoard> board_;
};

// The bounds go in as mils, in mixed spelling and partly as text: MIN, the number 16.1, the string
// "16.1", max and two dashes. Words must come out as Min and Max, dashes unchanged, and both forms
// of 16.1 converted: 16.1 x 0.0254 = 0.40894 for millimetres and 16.1 / 1000 = 0.0161 for inches.
TEST_F(Defaults, FovRulesComeInThePageUnitWithTheBoundWordsSpelledForTheLookups) {
    defaults("Crag|M840", {{Variant("MIN"), Variant(16.1)}, {Variant("16.1"), Variant("max")}, {Variant("--"), Variant("--")}});
    struct Case {
        int16_t unit;
        std::vector<Variant> expected;
    } cases[] = {
        {1, {Variant("Min"), Variant(16.1), Variant(16.1), Variant("Max"), Variant("--"), Variant("--")}},
        {2, {Variant("Min"), Variant(0.40894), Variant(0.40894), Variant("Max"), Variant("--"), Variant("--")}},
        {0, {Variant("Min"), Variant(0.0161), Variant(0.0161), Variant("Max"), Variant("--"), Variant("--")}},
    };
    // The defaults are set once and applied three times. Each round must start from 16.1 again, so
    // a conversion that wrote back into the settings would show up in the second case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        viewer.vx.document().unit = c.unit;
        mdlSaveLoad::setDefaultFOVRules();
        const auto got = bounds();
        // The size is asserted first because the loop below indexes both lists together.
        ASSERT_EQ(got.size(), c.expected.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            // A converted number may differ in its last bits and gets a tolerance, while words and
            // dashes have to match exactly.
            if (c.expected[i].type() == Variant::Type::Double)
                EXPECT_NEAR(got[i].toDouble(), c.expected[i].toDouble(), 1e-12) << i;
            else
                EXPECT_EQ(got[i], c.expected[i]) << i;
        }
    }
    // The rest of the set is carried over without conversion: after the round in inches NewFOV
    // still reads 700.
    const auto set = gProject->colFOVRules()->Item("FOVRULES").toDictionary();
    EXPECT_EQ(set->Item("UseAdd").toInteger(), 0);
    EXPECT_EQ(set->Item("NewFOV").toString(), "700");
    // Three calls leave one entry, so applying the defaults again replaces FOVRULES instead of
    // adding to it.
    EXPECT_EQ(gProject->colFOVRules()->Count(), 1);
}

// The project is a Crag M840, but the only rule set is keyed for Tarn|M810. With no matching key
// the first set is used, and it is still converted: 22.1 mils become 0.0221 inches.
TEST_F(Defaults, AMachineWithoutDefaultsTakesTheFirstSet) {
    defaults("Tarn|M810", {{Variant(22.1), Variant("Max")}});
    viewer.vx.document().unit = 0;
    mdlSaveLoad::setDefaultFOVRules();
    const auto got = bounds();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_NEAR(got[0].toDouble(), 0.0221, 1e-12);
    EXPECT_EQ(got[1], Variant("Max"));
}

// The result is the parent of the home directory, then "thresholds", then the bare file name. The
// name is what follows the last slash or backslash, or the whole text if there is neither. From
// /machine/home the parent is /machine; the home "relative" has no parent to build on, so the
// stored path stays as it was.
TEST_F(Defaults, TheDefaultThresholdFileMovesUnderTheInstallation) {
    struct Case {
        const char* home;
        const char* stored;
        const char* result;
    } cases[] = {
        {"/machine/home", "D:\\old\\thresholds\\BRISK.thresholds", "/machine/thresholds/BRISK.thresholds"},
        {"/machine/home", "/old/thresholds/MINE.thresholds", "/machine/thresholds/MINE.thresholds"},
        {"/machine/home", "ONLY.thresholds", "/machine/thresholds/ONLY.thresholds"},
        {"relative", "D:\\old\\BRISK.thresholds", "D:\\old\\BRISK.thresholds"},
    };
    for (const Case& c : cases) {
        mdlMain::g_strHomeDir = c.home;
        gProject->strDefaultThresholdFile = c.stored;
        mdlSaveLoad::setDefaultThresholdFile();
        EXPECT_EQ(gProject->strDefaultThresholdFile, c.result) << c.stored;
    }
}

// The steps build on each other, since each one starts from the pins and the attribute the step
// before has left. A not-inspected status becomes the family, and the old family, subtype,
// component and pin are packed into the subtype so that they can be restored later. Sampled
// changes only the attribute and leaves the pins encoded; TESTED, in whatever case, unpacks them.
// BOARD2 does not exist, so that step changes nothing.
TEST_F(Defaults, TestStatusChangesMoveThePinsInAndOutOfTheNotInspectedFamilies) {
    struct Step {
        const char* board;
        const char* status;
        const char* attribute;
        const char* pins;
    } steps[] = {
        {"BOARD1", "No Test", "No Test", "NO TEST/NO TESTGullwing|SUB1|U1|3 NO TEST/NO TESTGullwing|SUB1|U1|4 "},
        {"BOARD1", "no test", "no test", "NO TEST/NO TESTGullwing|SUB1|U1|3 NO TEST/NO TESTGullwing|SUB1|U1|4 "},
        // The other not-inspected status: decoded first, so one encoding.
        {"board1", "No Load", "No Load", "NO LOAD/NO LOADGullwing|SUB1|U1|3 NO LOAD/NO LOADGullwing|SUB1|U1|4 "},
        {"BOARD1", "Sampled", "Sampled", "NO LOAD/NO LOADGullwing|SUB1|U1|3 NO LOAD/NO LOADGullwing|SUB1|U1|4 "},
        {"BOARD1", "TESTED", "TESTED", "Gullwing/SUB1 Gullwing/SUB1 "},
        {"BOARD1", "Tested", "Tested", "Gullwing/SUB1 Gullwing/SUB1 "},
        {"BOARD2", "No Test", "Tested", "Gullwing/SUB1 Gullwing/SUB1 "},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.board) + " " + s.status);
        mdlSaveLoad::setComponentTestStatus(s.board, "U1", s.status);
        EXPECT_EQ(statusAttribute(), s.attribute);
        EXPECT_EQ(pins(), s.pins);
    }
    // A component that the board does not have must be passed over without an error.
    mdlSaveLoad::setComponentTestStatus("BOARD1", "U9", "No Test");
    // With the attribute gone, the next call has to create it again. It also names the component
    // in lower case, so the lookup of U1 must not depend on case.
    u1().colAttributes()->Remove("k7r_test_status");
    mdlSaveLoad::setComponentTestStatus("BOARD1", "u1", "No Test");
    EXPECT_EQ(statusAttribute(), "No Test");
}

// The tuned family Gullwing has to find GULLWING in the subtype table without regard to case. The
// new map has a key in capitals for each named subtype: SUB1 maps to itself because it is in the
// tuned list, SUB2 maps to an empty text because it is not.
TEST_F(Defaults, TheThresholdMapIsRebuiltFromTheSubtypeTable) {
    auto& table = *gProject->colSubtypeNameNumbers();
    auto fam = table.Add("GULLWING", "GULLWING");
    fam->colSubtypes()->Add("Sub1", 1, "Sub1");
    fam->colSubtypes()->Add("Sub2", 2, "Sub2");
    // A subtype without a name gets no entry, which is why the map ends with two and not three.
    fam->colSubtypes()->Add("", 3, "");
    auto& tuned = *gProject->colThresholdsTuned();
    auto gull = tuned.Add("Gullwing", "Gullwing");
    gull->dictSubtypeList()->Add("SUB1", 2);
    // An entry from before the rebuild; the count of two below shows that the map is emptied
    // first.
    gull->dictSubtypeMap()->Add("OLD", "OLD");
    // ORB2 has no family in the subtype table, so its old entry goes and nothing takes its place.
    auto empty = tuned.Add("ORB2", "ORB2");
    empty->dictSubtypeMap()->Add("OLD", "OLD");
    mdlSaveLoad::resetThresholdMap();
    const auto& map = *gull->dictSubtypeMap();
    ASSERT_EQ(map.Count(), 2);
    EXPECT_EQ(map.Item("SUB1"), "SUB1");
    EXPECT_EQ(map.Item("SUB2"), "");
    EXPECT_EQ(empty->dictSubtypeMap()->Count(), 0);
}

}  // namespace
