/*
 * Checks where UserSettings looks for its file, how it parses sections and keys, and what it falls
 * back to. The fixture points XDG_CONFIG_HOME at a temporary folder, a test writes settings.ini
 * there, and the values are read through load or getSetting. Faults in the file are reported on
 * standard error and not thrown, so tests capture that stream around the call, also to show that
 * sound input gives no warning.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "compat/Environment.h"
#include "compat/UserSettings.h"

using compat::ScopedEnvironment;
using compat::UserSettings;

namespace {

// A configuration folder of its own, with the settings file of "TRACEWISE" when text is given.
class UserSettingsTest : public ::testing::Test {
protected:
    UserSettingsTest() : env_("XDG_CONFIG_HOME", dir_.str()) {}

    // The bytes are written as given, so a test controls the byte order mark and the line ends
    // itself.
    void writeSettings(std::string_view text) {
        std::filesystem::create_directories(dir_ / "tracewise");
        twtest::writeFileBytes(dir_ / "tracewise" / "settings.ini", text);
    }
    std::string file() const { return (dir_ / "tracewise" / "settings.ini").string(); }

    // Declared before env_ because members are built in this order: env_ takes the folder's path
    // in the constructor, and is destroyed before the folder is.
    twtest::TempDir dir_;
    ScopedEnvironment env_;
};

}  // namespace

TEST_F(UserSettingsTest, FileLivesInTheLowerCaseApplicationFolder) {
    EXPECT_EQ(UserSettings::settingsFile("TRACEWISE"), dir_ / "tracewise" / "settings.ini");
    // nullopt stands for an unset variable, which leads to .config under HOME.
    ScopedEnvironment noXdg({{"XDG_CONFIG_HOME", std::nullopt}, {"HOME", "/home/u"}});
    EXPECT_EQ(UserSettings::settingsFile("TRACEWISE"), std::filesystem::path("/home/u/.config/tracewise/settings.ini"));
    // A relative XDG_CONFIG_HOME is ignored as if unset; noXdg is still alive, so HOME is still
    // /home/u.
    ScopedEnvironment relativeXdg("XDG_CONFIG_HOME", "rel");
    EXPECT_EQ(UserSettings::settingsFile("TRACEWISE"), std::filesystem::path("/home/u/.config/tracewise/settings.ini"));
}

// A missing file is the normal first state, so it must give the default without a warning.
TEST_F(UserSettingsTest, MissingFileGivesDefaultsQuietly) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(UserSettings::getSetting("TRACEWISE", "TracewiseDbg", "EnvPath", "/prog"), "/prog");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// Section and key names match in any letter case. Spaces around a key and its value are dropped,
// those inside a value stay, and both kinds of line end may occur in one file.
TEST_F(UserSettingsTest, ReadsKeysWithoutCaseSkippingCommentsAndOtherSections) {
    writeSettings(
        "\xEF\xBB\xBF; stored debug settings\r\n"
        "# another comment\n"
        "[Other]\n"
        "debug=OtherValue\n"
        "\n"
        "[tracewisedbg]\n"
        "  Debug = True  \n"
        "EnvPath=/srv/k7r é\n"
        "empty=\n");
    testing::internal::CaptureStderr();
    const UserSettings s = UserSettings::load("TRACEWISE");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(s.value("TracewiseDbg", "debug", "False"), "True");
    EXPECT_EQ(s.value("TRACEWISEDBG", "envpath", ""), "/srv/k7r é");
    // A key that is present but empty yields the empty text; the default is for absent keys.
    EXPECT_EQ(s.value("TracewiseDbg", "empty", "x"), "");
    EXPECT_EQ(s.value("TracewiseDbg", "absent", "dflt"), "dflt");
    EXPECT_EQ(s.value("Other", "DEBUG", ""), "OtherValue");
}

// A broken header also closes the section before it, so the next key belongs nowhere. A section
// that appears twice is one section: its second header opens it again.
TEST_F(UserSettingsTest, FaultsAreWarnedWithFileAndLineAndReadingGoesOn) {
    writeSettings(
        "orphan=1\n"
        "[TracewiseDbg]\n"
        "no equals sign\n"
        "[broken\n"
        "debug=1\n"
        "[TracewiseDbg]\n"
        "debug=2\n"
        "DEBUG=0\n");
    testing::internal::CaptureStderr();
    const UserSettings s = UserSettings::load("TRACEWISE");
    const std::string err = testing::internal::GetCapturedStderr();
    for (const char* expected : {", line 1: key \"orphan\" outside any section", ", line 3: malformed line",
                                 ", line 4: malformed section header", ", line 5: key \"debug\" outside any section",
                                 ", line 8: key \"DEBUG\" of section [TracewiseDbg] repeats line 7"}) {
        EXPECT_NE(err.find(file() + expected), std::string::npos) << expected << "\n" << err;
    }
    // "debug=1" after the broken header lies outside any section; the later of the two others counts.
    EXPECT_EQ(s.value("TracewiseDbg", "debug", ""), "0");
}

TEST_F(UserSettingsTest, BooleanTextRule) {
    writeSettings("[TracewiseDbg]\na=TRUE\nb=false\nc=0\nd=-2\ne=2.5\nf=yes\n");
    const UserSettings s = UserSettings::load("TRACEWISE");
    struct Case {
        const char* key;
        bool expected;
    };
    for (const Case& c : {Case{"a", true}, Case{"b", false}, Case{"c", false}, Case{"d", true}, Case{"e", true}}) {
        testing::internal::CaptureStderr();
        // The default passed is the opposite of the expected value, so falling back to it would
        // fail the test.
        EXPECT_EQ(s.booleanValue("TracewiseDbg", c.key, !c.expected), c.expected) << c.key;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.key;
    }
    testing::internal::CaptureStderr();
    // Text that is neither a Boolean word nor a number warns and gives False, although the default
    // is True; "absent" below does get the default.
    EXPECT_FALSE(s.booleanValue("TracewiseDbg", "f", true));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(file() + ", line 7: \"f\" is \"yes\""), std::string::npos) << err;
    EXPECT_TRUE(s.booleanValue("TracewiseDbg", "absent", true));
}

TEST_F(UserSettingsTest, UnreadableFileIsWarnedAndGivesDefaults) {
    // A folder in the file's place fails to read even for a user whom file permissions don't stop.
    std::filesystem::create_directories(dir_ / "tracewise" / "settings.ini");  // a folder, not a file
    testing::internal::CaptureStderr();
    EXPECT_EQ(UserSettings::getSetting("TRACEWISE", "TracewiseDbg", "debug", "False"), "False");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot be read"), std::string::npos);
}
