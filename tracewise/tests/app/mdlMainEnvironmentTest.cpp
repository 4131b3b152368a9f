/*
 * Checks how the program finds its folders at start-up. readEnvironment picks a mode from the
 * stored settings, takes the folder roots from seven environment variables or from a debug path,
 * fills the global folder names and verifies that the items exist. It returns false when something
 * is unset or missing and passes the lists to a report hook, which the fixture replaces to record
 * them. Each test shapes a temporary release tree, a private settings file and the variables
 * before calling run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ScopedDirectories.h"
#include "TestSupport.h"
#include "app/DirectoryUtilk7rLog.h"
#include "app/mdlMainEnvironment.h"
#include "compat/Environment.h"
#include "compat/Paths.h"

namespace fs = std::filesystem;
using compat::ScopedEnvironment;

namespace {

// The order matters: unset variables are reported in this sequence.
const std::vector<std::string> kAllVariables = {"QVRK7R_HOME", "IASROOT", "NDFROOT",        "RELROOT",
                                                "RTFROOT",     "QVRK7R_PANELS", "QVRK7R_HTML_DIR"};

// A release tree below T, a configuration folder of its own and an environment
// that holds only what the test gives it.
class ReadEnvironmentTest : public ::testing::Test {
protected:
    // Unsetting everything else keeps variables of the machine running the tests out of the
    // results. The settings folder is then pointed at the temporary one.
    ReadEnvironmentTest() : env_(ScopedEnvironment::Values{}, ScopedEnvironment::Others::Unset) {
        env_.set("XDG_CONFIG_HOME", config_.str());
        ScopedDirectories::makeReleaseTree(root());
        // The hook holds a pointer to this fixture, so the destructor must put the previous hook
        // back before the object is gone.
        previousHook_ = mdlMain::setEnvironmentReportHook([this](const mdlMain::EnvironmentReport& r) {
            report = r;
            ++reports;
        });
    }
    ~ReadEnvironmentTest() override { mdlMain::setEnvironmentReportHook(std::move(previousHook_)); }

    std::string root() const { return (tree_ / "T").string(); }

    void storeSettings(const std::string& lines) {
        fs::create_directories(config_ / "tracewise");
        twtest::writeFileBytes(config_ / "tracewise" / "settings.ini", "[TracewiseDbg]\n" + lines);
    }

    // The seven variables pointing into the tree, as the machine software sets them.
    void setVariables(const std::string& r) {
        env_.set("QVRK7R_HOME", r + "/Rxx");
        env_.set("IASROOT", r + "/Rxx/VOZ");
        env_.set("NDFROOT", r + "/NDF");
        env_.set("RELROOT", r + "/Rxx");
        env_.set("RTFROOT", r + "/RTF");
        env_.set("QVRK7R_PANELS", r + "/PANELS");
        env_.set("QVRK7R_HTML_DIR", r + "/HELP");
    }

    // The stale text proves that readEnvironment writes the mark itself, even when the result is
    // empty.
    bool run() {
        mark = "stale";
        return mdlMain::readEnvironment(mark);
    }

    twtest::TempDir tree_;
    twtest::TempDir config_;
    ScopedEnvironment env_;
    ScopedDirectories saved_;
    mdlMain::EnvironmentReportHook previousHook_;

    std::string mark;
    mdlMain::EnvironmentReport report;
    int reports = 0;
};

}  // namespace

// Without debug settings the variables are used and the mark is empty. DebugUsingSysVars still
// uses the variables but turns debug on; debug takes the root from EnvPath instead, so those cases
// run with no variables set.
TEST_F(ReadEnvironmentTest, ModesFromTheStoredSettings) {
    struct Case {
        const char* settings;  // nullptr: no settings file
        bool variables;
        const char* mark;
        bool debug;
    };
    const Case cases[] = {
        {nullptr, true, "", false},
        {"DebugUsingSysVars=True\n", true, "(System Debug)", true},
        {"DebugUsingSysVars=false\ndebug=0\n", true, "", false},
        {"debug=True\nEnvPath=@ROOT@\n", false, "(Full Debug)", true},
        {"DebugUsingSysVars=False\ndebug=-1\nEnvPath=@ROOT@\n", false, "(Full Debug)", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings ? c.settings : "no settings");
        // Removing the folder, not just rewriting the file, gives the first case a state with no
        // settings file.
        fs::remove_all(config_.path() / "tracewise");
        if (c.settings) {
            std::string s = c.settings;
            // The temporary root is known only at run time, so the table holds a placeholder that
            // is replaced here.
            if (auto at = s.find("@ROOT@"); at != std::string::npos) s.replace(at, 6, root());
            storeSettings(s);
        }
        for (const auto& v : kAllVariables) env_.set(v, std::nullopt);
        if (c.variables) setVariables(root());
        // Set to true so that the check below shows the call clearing it.
        mdlMain::g_blnTerminating = true;
        EXPECT_TRUE(run());
        EXPECT_EQ(mark, c.mark);
        EXPECT_EQ(mdlMain::g_blnDebug, c.debug);
        EXPECT_FALSE(mdlMain::g_blnTerminating);
        EXPECT_EQ(mdlMain::g_strHomeDir, root() + "/Rxx");
        EXPECT_EQ(mdlMain::g_strRelRoot, root() + "/Rxx");
        EXPECT_EQ(mdlMain::g_strSettingsDir, root() + "/Rxx/config/tracewise");
        // The two modes spell the folder differently. The tree has it as Images, yet both pass, so
        // the existence check ignores case.
        EXPECT_EQ(mdlMain::g_strImagesDir, root() + (c.variables ? "/Rxx/config/images" : "/Rxx/config/Images"));
        EXPECT_EQ(mdlMain::g_strPackageLibraryDir, root() + "/PackageLibrary");
        EXPECT_EQ(DirectoryUtilk7r::getLogDirectory(), root() + "/Rxx/log");
        EXPECT_EQ(mdlMain::g_dictReservedDirectories.Count(), 12);
        for (const auto& [name, value] : mdlMain::g_dictReservedDirectories) EXPECT_EQ(value, "NotUsed") << name;
    }
    EXPECT_EQ(reports, 0);
}

// Full debug falls back to the folder of the program when EnvPath is absent. The variables are all
// unset here but are not reported, since this mode does not use them.
TEST_F(ReadEnvironmentTest, FullDebugWithoutEnvPathUsesTheProgramFolderAndReportsNoVariables) {
    storeSettings("debug=True\n");
    EXPECT_FALSE(run());
    const std::string prog = compat::programFolder().string();
    EXPECT_EQ(mdlMain::g_strHomeDir, prog + "/Rxx");
    EXPECT_EQ(mdlMain::g_strNdfRoot, prog + "/NDF");
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(report.unsetVariables.empty());
    ASSERT_FALSE(report.missingItems.empty());
    // The settings folder is the first item checked, so it heads the list.
    EXPECT_EQ(report.missingItems.front(), prog + "/Rxx/config/tracewise");
}

TEST_F(ReadEnvironmentTest, UnsetVariablesAreReportedInOrderOutsideFullDebug) {
    EXPECT_FALSE(run());
    EXPECT_EQ(report.unsetVariables, kAllVariables);
    EXPECT_EQ(mark, "");
    // An empty value counts as unset.
    setVariables(root());
    env_.set("RTFROOT", "");
    EXPECT_FALSE(run());
    EXPECT_EQ(report.unsetVariables, std::vector<std::string>{"RTFROOT"});
    // An unset variable is reported once, as a variable; its folder is not listed again as
    // missing.
    EXPECT_TRUE(report.missingItems.empty());
}

// The list follows the fixed order of the checks, not the order in which the items were removed:
// PANELS is deleted first below but comes last.
TEST_F(ReadEnvironmentTest, MissingItemsAreListedInCheckOrder) {
    struct Case {
        const char* name;
        std::function<void(const std::string& root)> damage;
        std::vector<std::string> expected;  // relative to the root
    };
    const std::vector<Case> cases = {
        {"settings folder gives four entries",
         [](const std::string& r) { fs::remove_all(r + "/Rxx/config/tracewise"); },
         {"/Rxx/config/tracewise", "/Rxx/config/tracewise/default.fnt", "/Rxx/config/tracewise/DEFAULT.LT",
          "/Rxx/config/tracewise/default.set"}},
        {"one viewer file", [](const std::string& r) { fs::remove(r + "/Rxx/config/tracewise/DEFAULT.LT"); },
         {"/Rxx/config/tracewise/DEFAULT.LT"}},
        {"package library template", [](const std::string& r) { fs::remove(r + "/PackageLibrary/PackageLibrary.mdb"); },
         {"/PackageLibrary/PackageLibrary.mdb"}},
        {"package library folder gives only the folder",
         [](const std::string& r) { fs::remove_all(r + "/PackageLibrary"); }, {"/PackageLibrary"}},
        {"folders in table order",
         [](const std::string& r) {
             fs::remove_all(r + "/PANELS");
             fs::remove_all(r + "/Rxx/config/Images");
             fs::remove_all(r + "/NDF");
         },
         {"/NDF", "/Rxx/config/images", "/PANELS"}},
        {"a folder that is a file", [](const std::string& r) {
             fs::remove_all(r + "/RTF");
             ScopedDirectories::touch(r + "/RTF");
         },
         {"/RTF"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(root());
        // The tree is rebuilt for each case, otherwise damage from earlier cases would appear in
        // the later lists.
        ScopedDirectories::makeReleaseTree(root());
        c.damage(root());
        setVariables(root());
        reports = 0;
        EXPECT_FALSE(run());
        EXPECT_EQ(reports, 1);
        std::vector<std::string> expected;
        for (const auto& e : c.expected) expected.push_back(root() + e);
        EXPECT_EQ(report.missingItems, expected);
        EXPECT_TRUE(report.unsetVariables.empty());
    }
}

// A home folder ending in "/" must still give T as its parent, not T/Rxx, or the package library
// would be looked for one level too deep. The lower-case rxx is found as well.
TEST_F(ReadEnvironmentTest, OddVariableValues) {
    setVariables(root());
    // A trailing "/" still finds everything.
    env_.set("QVRK7R_HOME", root() + "/Rxx/");
    env_.set("RELROOT", root() + "/rxx/");
    EXPECT_TRUE(run());
    EXPECT_EQ(mdlMain::g_strPackageLibraryDir, root() + "/PackageLibrary");

    // A comma in a path, a very long path and a relative path that does not exist are reported as they stand.
    setVariables(root());
    const std::string comma = root() + "/ND,F";
    // 4000 characters in one name is beyond what common file systems accept, so the check must
    // treat the failing lookup as missing instead of throwing.
    const std::string longPath = root() + "/" + std::string(4000, 'x');
    env_.set("NDFROOT", comma);
    env_.set("RTFROOT", longPath);
    env_.set("QVRK7R_HTML_DIR", "relative/help");
    EXPECT_FALSE(run());
    EXPECT_EQ(report.missingItems, (std::vector<std::string>{comma, longPath, "relative/help"}));
}

// The parent is worked out from the text of the path, so Missing/Rxx gives Missing/PackageLibrary
// although neither exists. The settings folder is not listed, because it does not follow
// QVRK7R_HOME.
TEST_F(ReadEnvironmentTest, ParentOfAHomeFolderThatDoesNotExistIsLexical) {
    setVariables(root());
    env_.set("QVRK7R_HOME", root() + "/Missing/Rxx");
    EXPECT_FALSE(run());
    EXPECT_EQ(mdlMain::g_strPackageLibraryDir, root() + "/Missing/PackageLibrary");
    EXPECT_EQ(report.missingItems,
              (std::vector<std::string>{root() + "/Missing/Rxx", root() + "/Missing/Rxx/config/images",
                                        root() + "/Missing/PackageLibrary"}));
}

TEST_F(ReadEnvironmentTest, DefaultReportGoesToStandardError) {
    // An empty hook selects the default report. The fixture's destructor later restores the hook
    // that was there before the test.
    mdlMain::setEnvironmentReportHook({});
    testing::internal::CaptureStderr();
    EXPECT_FALSE(run());
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Variable not set: QVRK7R_HOME"), std::string::npos) << err;
    // With the variables unset the roots are empty, so the derived paths begin directly with
    // "/config".
    EXPECT_NE(err.find("Not found: /config/tracewise/default.fnt"), std::string::npos) << err;
}

// A value that is no boolean does not stop the start-up: the normal mode runs and succeeds, and
// the warning names the file, the line and the setting.
TEST_F(ReadEnvironmentTest, AnUnreadableDebugSettingCountsAsFalseWithAWarning) {
    storeSettings("DebugUsingSysVars=maybe\n");
    setVariables(root());
    testing::internal::CaptureStderr();
    EXPECT_TRUE(run());
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(mdlMain::g_blnDebug);
    EXPECT_EQ(mark, "");
    EXPECT_NE(err.find((config_.path() / "tracewise" / "settings.ini").string() + ", line 2: \"DebugUsingSysVars\""),
              std::string::npos)
        << err;
}
