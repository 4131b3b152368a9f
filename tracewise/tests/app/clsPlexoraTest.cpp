/*
 * Checks the settings object: empty when new, filled by the built-in defaults, and holding
 * thirteen field-of-view tables in a fixed key order. A reset builds all the tables anew, while a
 * repair keeps the supplied ones and builds only what is missing. Every test gets a fresh settings
 * object with its own directory root and HOME, since default paths are derived from both. The last
 * test covers how the default threshold file follows from the home directory.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScopedDirectories.h"
#include "TestSupport.h"
#include "app/clsPlexora.h"
#include "compat/Environment.h"

namespace {

// The order matters: entry i here is expected at position i + 1 of the collection, which counts
// from 1. The M810 group has three keys where the others have five, which makes 13.
const std::vector<std::string> kKeys = {"Tarn|M840", "TarnL|M840", "Fell|M840", "Crag|M840", "CragW|M840",
                                        "Tarn|M830", "TarnL|M830", "Fell|M830", "Crag|M830", "CragW|M830",
                                        "Tarn|M810", "TarnL|M810", "Fell|M810"};

// The position counts from 1. The result is a shared pointer to the table itself, so comparing two
// results tells whether they are the same object and not merely equal in content.
std::shared_ptr<compat::Dictionary> tableOf(const compat::Collection& c, int32_t i) {
    return c.Item(i).toDictionary();
}

// The members are built in the order they are declared, so dirs_ is in place before the
// constructor body sets the root "k7r". They go away in reverse order, the settings first.
class clsPlexoraTest : public ::testing::Test {
protected:
    clsPlexoraTest() : home_("HOME", "/home/k7r") { ScopedDirectories::useRoot("k7r"); }

    ScopedDirectories dirs_;
    compat::ScopedEnvironment home_;
    clsPlexora settings;
};

}  // namespace

// The collections start as null and not as empty ones, so code that reads them before any defaults
// are loaded has to check for that.
TEST_F(clsPlexoraTest, NewObjectIsEmpty) {
    EXPECT_EQ(settings.colProcesses(), nullptr);
    EXPECT_EQ(settings.colSolderThicknessTables(), nullptr);
    EXPECT_EQ(settings.colToolBarProjectList(), nullptr);
    EXPECT_EQ(settings.colDefaults(), nullptr);
    EXPECT_EQ(settings.intHeight, 0);
    EXPECT_EQ(settings.strMachineSeries, "");
}

// Some members are given values before the defaults are loaded, to tell what the call overwrites
// from what it leaves alone. The tool bar list gets an entry so that its emptying can be seen.
TEST_F(clsPlexoraTest, BuiltInDefaults) {
    settings.blnWorldViewOn = true;
    settings.blnProjectOpen = true;
    settings.strActiveForm = "frmStepPanelization";
    settings.colToolBarProjectList(std::make_shared<compat::Collection>());
    settings.colToolBarProjectList()->Add("Old", "Old");
    settings.GetPlexoraSettingsDefault();

    EXPECT_EQ(settings.intWindowState, 0);
    EXPECT_EQ(settings.intHeight, 11100);
    EXPECT_EQ(settings.intWidth, 15400);
    EXPECT_EQ(settings.intTop, 0);
    EXPECT_EQ(settings.intLeft, 0);
    EXPECT_EQ(settings.dblSplitterPane1Height, 0.0);
    EXPECT_TRUE(settings.blnWorldViewOn);  // kept
    EXPECT_EQ((std::vector<int32_t>{settings.lngWorldViewLeft, settings.lngWorldViewRight, settings.lngWorldViewTop,
                                    settings.lngWorldViewBottom}),
              (std::vector<int32_t>{350, 520, 87, 287}));
    EXPECT_EQ(settings.intUnitsOfMeasurement, 1);
    EXPECT_EQ(settings.intDecimalPlaces, 1);
    EXPECT_EQ(settings.strMachineSeries, "Fell");
    EXPECT_EQ(settings.strModel, "M830");
    EXPECT_EQ(settings.strSolderThicknessTable, "6337_cu");
    EXPECT_EQ(settings.dblPanelThickness, 62.0);
    EXPECT_EQ(settings.intStageSpeed, 1);
    EXPECT_EQ(settings.intTrailingEdgeDetection + settings.intMiddleRailOption + settings.intDefectAnalyzer +
                  settings.intHeedscanOn,
              0);
    // Two different bases are at work: the project and threshold file defaults lie under the
    // directory root "k7r", while the five folders checked below take the value of HOME.
    EXPECT_EQ(settings.strDefaultProjectSaveDirectory, "k7r/PANELS");
    EXPECT_TRUE(settings.blnWorkByPinName);
    EXPECT_EQ(settings.strDefaultThresholdFile, "k7r/thresholds/BRISK.thresholds");
    for (const std::string* folder : {&settings.strVXPath, &settings.strThresholdPath, &settings.strReportPath,
                                      &settings.strPackageLibraryPath, &settings.strThresholdLibraryPath})
        EXPECT_EQ(*folder, "/home/k7r");

    ASSERT_EQ(settings.colSolderThicknessTables()->Count(), 3);
    EXPECT_EQ(settings.colSolderThicknessTables()->Item(3).toString(), "Backwards Compatible");
    EXPECT_EQ(settings.colSolderThicknessTables()->KeyAt(3), "Backwards Compatible");
    EXPECT_EQ(settings.colToolBarProjectList()->Count(), 0);
    EXPECT_EQ(settings.colProcesses()->Count(), 23);
    EXPECT_EQ(settings.colDefaults()->Count(), 13);

    // Run-time state is not touched.
    EXPECT_TRUE(settings.blnProjectOpen);
    EXPECT_EQ(settings.strActiveForm, "frmStepPanelization");
}

TEST_F(clsPlexoraTest, ResetGivesTheThirteenTablesInKeyOrder) {
    // The entry "stale" shows that the call replaces the content of the vector and does not append
    // to it.
    std::vector<std::string> keys = {"stale"};
    settings.getAppLevelFOVKeys(keys);
    EXPECT_EQ(keys, kKeys);
    settings.resetAppLevelFOVDefaults();
    const auto& defaults = *settings.colDefaults();
    ASSERT_EQ(defaults.Count(), 13);
    for (int32_t i = 1; i <= 13; ++i) EXPECT_EQ(defaults.KeyAt(i), kKeys[static_cast<size_t>(i - 1)]);

    // The bounds are Variants because they mix whole numbers, fractions and the text "Max", which
    // stands at the open upper end.
    struct BandCase {
        const char* key;
        int band;
        compat::Variant from, to;
        int16_t fov, snap, resolution;
    };
    // Bands follow each other in steps of 0.1: for "Tarn|M840" the first ends at 16 and the second
    // starts at 16.1. The last row spells its key in lower case, so the lookup has to ignore
    // letter case.
    const BandCase bands[] = {
        {"Tarn|M840", 1, int16_t{0}, int16_t{16}, 400, 10, 1024},
        {"Tarn|M840", 2, 16.1, int16_t{22}, 650, 10, 1024},
        {"CragW|M830", 3, 22.1, "Max", 800, 10, 1024},
        {"Fell|M810", 1, int16_t{0}, int16_t{1}, 650, 10, 512},
        {"tarnl|m810", 2, 1.1, int16_t{22}, 650, 10, 1024},
    };
    for (const BandCase& b : bands) {
        SCOPED_TRACE(std::string(b.key) + " band " + std::to_string(b.band));
        const auto table = defaults.Item(b.key).toDictionary();
        EXPECT_EQ(table->Item("UseAdd"), compat::Variant(int16_t{1}));
        EXPECT_FALSE(table->Exists("NewFOV"));
        const auto groups = table->Item("FOV_Groups").toCollection();
        ASSERT_EQ(groups->Count(), 3);
        const auto band = groups->Item(b.band).toDictionary();
        // Keys are compared as a list, so their order in the band counts as well as their names.
        EXPECT_EQ(band->Keys(), (std::vector<std::string>{"From", "To", "FOV", "Snap", "Resolution"}));
        EXPECT_EQ(band->Item("From"), b.from);
        EXPECT_EQ(band->Item("To"), b.to);
        EXPECT_EQ(band->Item("FOV"), compat::Variant(b.fov));
        EXPECT_EQ(band->Item("Snap"), compat::Variant(b.snap));
        EXPECT_EQ(band->Item("Resolution"), compat::Variant(b.resolution));
    }
    // Every reset builds new tables.
    const auto first = tableOf(defaults, 1);
    settings.resetAppLevelFOVDefaults();
    // The pointer taken before the reset keeps the old table alive, so a new table cannot turn up
    // at the same address and the comparison is reliable.
    EXPECT_NE(tableOf(*settings.colDefaults(), 1), first);
}

TEST_F(clsPlexoraTest, RepairKeepsSuppliedTablesInTheFixedOrderAndDropsOthers) {
    // The 13 keys in reverse order, in other letter case, with extra keys of an older file.
    auto supplied = std::make_shared<compat::Collection>();
    // Holds the supplied tables by their place in kKeys, so the loop at the end can tell by
    // pointer whether each one came through the repair.
    std::vector<std::shared_ptr<compat::Dictionary>> tables(13);
    supplied->Add(std::make_shared<compat::Dictionary>(), "0");
    for (int i = 12; i >= 0; --i) {
        tables[static_cast<size_t>(i)] = std::make_shared<compat::Dictionary>();
        if (i == 4) continue;  // CragW|M840 missing
        // The upper-case key must still be recognised, and the repair writes it back in its fixed
        // spelling: "TARN|M840" returns as "Tarn|M840".
        supplied->Add(tables[static_cast<size_t>(i)], compat::upperCase(kKeys[static_cast<size_t>(i)]));
    }
    supplied->Add(std::make_shared<compat::Dictionary>(), "Crag|M810");
    // An incomplete table stays as it is.
    tables[0]->Add("UseAdd", "1");
    settings.colDefaults(supplied);
    settings.repairAppLevelFOVDefaults();

    const auto& repaired = *settings.colDefaults();
    ASSERT_EQ(repaired.Count(), 13);
    for (int32_t i = 1; i <= 13; ++i) {
        const size_t k = static_cast<size_t>(i - 1);
        EXPECT_EQ(repaired.KeyAt(i), kKeys[k]);
        // Index 4 is "CragW|M840", the key left out above, so item 5 must be a newly built table
        // with its three bands. Every other position must hold the very object that was supplied.
        if (k == 4) {
            EXPECT_EQ(tableOf(repaired, i)->Item("FOV_Groups").toCollection()->Count(), 3);
        } else {
            EXPECT_EQ(tableOf(repaired, i), tables[k]) << kKeys[k];
        }
    }
    // The first table still has only its "UseAdd" entry: the repair looks at which keys are
    // present and does not fill in a table's content.
    EXPECT_EQ(tableOf(repaired, 1)->Count(), 1);
    EXPECT_FALSE(repaired.Exists("0"));
    EXPECT_FALSE(repaired.Exists("Crag|M810"));

    // A repair of nothing is a reset.
    settings.colDefaults(nullptr);
    settings.repairAppLevelFOVDefaults();
    EXPECT_EQ(settings.colDefaults()->Count(), 13);
    // An empty collection is treated like a null one, and all the tables are built.
    settings.colDefaults(std::make_shared<compat::Collection>());
    settings.repairAppLevelFOVDefaults();
    EXPECT_EQ(settings.colDefaults()->KeyAt(1), "Tarn|M840");
}

// The last "/" and what follows it are replaced by the thresholds path. "T/Rxx" therefore gives a
// folder under "T", but with a trailing slash only the empty end is cut and the folder lies under
// "T/Rxx". Without any slash the result is empty, and "/Rxx" leads to the root.
TEST_F(clsPlexoraTest, DefaultThresholdFileBesideTheHomeFolder) {
    struct Case {
        const char* home;
        const char* expected;
    };
    for (const Case& c : {Case{"T/Rxx", "T/thresholds/BRISK.thresholds"},
                          Case{"T/Rxx/", "T/Rxx/thresholds/BRISK.thresholds"}, Case{"Rxx", ""}, Case{"", ""},
                          Case{"/Rxx", "/thresholds/BRISK.thresholds"}}) {
        // The home directory is a global that is read at each call, so one settings object gives a
        // different answer after every change.
        mdlMain::g_strHomeDir = c.home;
        EXPECT_EQ(settings.getDefaultThresholdFile(), c.expected) << c.home;
    }
}
