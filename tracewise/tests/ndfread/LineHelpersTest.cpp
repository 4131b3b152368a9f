// The NDF line helpers and the x-out list reader.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "TestSupport.h"
#include "model/clsProject.h"
#include "model/mdlMainNewProject.h"
#include "ndf/mdlNDFLoadXout.h"
#include "ndfcheck/mdlNDFLoadLines.h"

namespace {

// Runs small tables through the two line helpers, then reads x-out files from a temporary folder
// into a project. normalizeWhitespace() changes the string it is given and returns the same text,
// so both are compared. Tabs and runs of blanks become one blank and those at the ends go, but a
// CR LF stays. The x-out tests share a fixture whose project already holds one entry, which shows
// whether a read touched the list.
TEST(NdfLines, WhiteSpaceIsNormalised) {
    struct Case {
        const char* in;
        bool upper;
        const char* out;
    } cases[] = {
        {"\t  alpha\tbeta   gamma delta ", true, "ALPHA BETA GAMMA DELTA"},
        {"\t  alpha\tbeta   gamma delta ", false, "alpha beta gamma delta"},
        {" \t \t ", true, ""},
        {"a\r\n", false, "a\r\n"},
        {"", true, ""},
    };
    for (const Case& c : cases) {
        std::string text = c.in;
        EXPECT_EQ(mdlNDFLoad::normalizeWhitespace(text, c.upper), c.out) << c.in;
        EXPECT_EQ(text, c.out);
    }
}

// The text from "#" on is cut before the fields are counted, so "a#b c d" has one field. One
// default value may fill a gap of one: "a b" with minimum 3 becomes "a b 0", while "a" would need
// two and is refused. A leading blank counts as an empty field, which gives " a b" three. A
// refused line comes back empty unless it starts with a dot.
TEST(NdfLines, RecordLinesAreCleanedAndCounted) {
    struct Case {
        const char* line;
        int16_t minimum;
        const char* defaultValue;
        bool result;
        const char* cleaned;
    } cases[] = {
        {"a b c # a note", 3, "", true, "a b c"},
        {"a b", 3, "", false, ""},
        {"# only a comment", 3, "", false, ""},
        {"a b", 3, "0", true, "a b 0"},
        {"a", 3, "0", false, ""},
        {".UNIT: mils", 2, "", false, ".UNIT: mils"},
        {".UNIT: mils", 3, "", false, ".UNIT: mils"},
        {".UNIT: mils", 3, "0", true, ".UNIT: mils 0"},
        {"a#b c d", 3, "", false, ""},
        {" a b", 3, "", true, " a b"},
        {"", 1, "", false, ""},
    };
    for (const Case& c : cases) {
        // Filled beforehand so that a refusal which left the output untouched would show.
        std::string cleaned = "stale";
        EXPECT_EQ(mdlNDFLoad::cleanRecordLine(c.line, c.minimum, "#", " ", c.defaultValue, cleaned), c.result)
            << c.line;
        EXPECT_EQ(cleaned, c.cleaned) << c.line;
    }
}

class XoutReader : public ::testing::Test {
protected:
    // `project` has its initializer below, yet it exists already, because members are initialized
    // before the constructor body runs.
    XoutReader() { project->dictXout()->Add("1", "kept"); }
    std::shared_ptr<clsProject> project = mdlMain::newProjectFromValues({});
    twtest::TempDir dir;
    std::string folder() const { return dir.str() + "/"; }
};

TEST_F(XoutReader, TheLinesComeUnchangedInFileOrder) {
    // A false result means no error. With no file in the folder that is also the answer, and the
    // list keeps its entry.
    EXPECT_FALSE(mdlNDFLoad::ReadXoutNDF(folder(), *project));
    EXPECT_EQ(project->dictXout()->Count(), 1);
    twtest::writeFileBytes(dir.path() / "XOUT.NDF", "# x-outs\r\n\r\n@1 2 3\r\n");
    EXPECT_FALSE(mdlNDFLoad::ReadXoutNDF(folder(), *project));
    // Comment and blank lines count as entries, and the last CR LF opens no fourth one. The new
    // "1" replaces "kept".
    ASSERT_EQ(project->dictXout()->Count(), 3);
    EXPECT_EQ(project->dictXout()->Item("1"), "# x-outs");
    EXPECT_EQ(project->dictXout()->Item("2"), "");
    EXPECT_EQ(project->dictXout()->Item("3"), "@1 2 3");
    twtest::writeFileBytes(dir.path() / "XOUT.NDF", "");
    EXPECT_FALSE(mdlNDFLoad::ReadXoutNDF(folder(), *project));
    // An empty file still counts as read, so it clears the list, unlike a missing one.
    EXPECT_EQ(project->dictXout()->Count(), 0);
}

TEST_F(XoutReader, AFileThatCannotBeReadLeavesTheListAndReturnsItsError) {
    // Creates two folders, xout.ndf and one inside it.
    std::filesystem::create_directories(dir.path() / "xout.ndf" / "not a file");
    // A folder of that name is no file: nothing to read.
    EXPECT_FALSE(mdlNDFLoad::ReadXoutNDF(folder(), *project));
    // The folder has to go before a file can take its name.
    std::filesystem::remove_all(dir.path() / "xout.ndf");
    twtest::writeFileBytes(dir.path() / "xout.ndf", "line");
    std::filesystem::permissions(dir.path() / "xout.ndf", std::filesystem::perms::none);
    // A user such as root can read the file in spite of its permissions, and the error expected
    // below would then not occur.
    if (::access((dir.path() / "xout.ndf").c_str(), R_OK) == 0) GTEST_SKIP() << "the file stays readable for this user";
    const auto error = mdlNDFLoad::ReadXoutNDF(folder(), *project);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->number, 75);
    // The old entry survives, so the list may be cleared only once the file has been read.
    EXPECT_EQ(project->dictXout()->Item("1"), "kept");
}

}  // namespace
