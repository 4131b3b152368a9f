// The reader of threshold files: the two trees, the replacing and adding
// kinds, the record rules, the quoted fields and the messages it returns.

#include <gtest/gtest.h>

#include <memory>

#include "TestSupport.h"
#include "model/clsProject.h"
#include "model/clsThreshAlg.h"
#include "model/clsThreshInitial.h"
#include "model/clsThreshInitialAlg.h"
#include "model/clsThreshSubtype.h"
#include "model/clsThreshTuned.h"
#include "model/clsThreshold.h"
#include "model/colThreshAlgs.h"
#include "model/colThreshInitial.h"
#include "model/colThreshInitialAlgs.h"
#include "model/colThreshSubtypes.h"
#include "model/colThreshTuned.h"
#include "model/colThresholds.h"
#include "model/mdlMainNewProject.h"
#include "ndf/mdlNDFLoadThresholds.h"

namespace {

// Feeds threshold files to readThresholdsFile() and looks up the results in the two trees of the
// global project, which is where the reader stores them. The fixture therefore puts a new project
// into gProject for each test and restores the old one afterwards. The initial tree goes from
// family to algorithm to threshold, and the tuned tree has a subtype level in between. The last
// test needs no project, as it only splits quoted fields.
class ThresholdsReader : public ::testing::Test {
protected:
    // The old project is saved in the initializer list, which runs before the body replaces it.
    ThresholdsReader() : saved_(gProject) { gProject = mdlMain::newProjectFromValues({}); }
    ~ThresholdsReader() override { gProject = saved_; }

    std::string file(const std::string& name, const std::vector<std::string>& lines) {
        std::string text;
        for (const auto& l : lines) text += l + "\r\n";
        twtest::writeFileBytes(dir.path() / name, text);
        return (dir.path() / name).string();
    }
    // Checks each level before stepping into it, so a missing branch gives nullptr. The pointer is
    // not owned: the tree holds the threshold, so look it up again after a read that replaces the
    // tree.
    const clsThreshold* initial(const char* family, const char* alg, const char* name) {
        const auto& tree = gProject->colThresholdsInitial();
        if (!tree || !tree->Exists(family)) return nullptr;
        const auto& algs = *tree->Item(family)->colThreshInitialAlgs();
        if (!algs.Exists(alg) || !algs.Item(alg)->colThresholds()->Exists(name)) return nullptr;
        return algs.Item(alg)->colThresholds()->Item(name).get();
    }
    // Works like initial(), with one more step for the subtype, whose key is its name or, when the
    // name is empty, its number as text.
    const clsThreshold* tuned(const char* family, const char* alg, const char* subtype, const char* name) {
        const auto& tree = gProject->colThresholdsTuned();
        if (!tree || !tree->Exists(family)) return nullptr;
        const auto& algs = *tree->Item(family)->colThreshAlgs();
        if (!algs.Exists(alg)) return nullptr;
        const auto& subtypes = *algs.Item(alg)->colThreshSubtypes();
        if (!subtypes.Exists(subtype) || !subtypes.Item(subtype)->colThresholds()->Exists(name)) return nullptr;
        return subtypes.Item(subtype)->colThresholds()->Item(name).get();
    }

    twtest::TempDir dir;
    std::shared_ptr<clsProject> saved_;
};

// Ten lines start with @ and count as records. The last four of them are the malformed ones: an
// unknown status, a name without an underscore, a subtype number x and a missing value. The others
// cover repeated records, lower case, a leading tab and a name with a third part.
const std::vector<std::string> kPanelThresholds = {
    "# THRSHLDS.NDF",
    "@GULLWING_HEEL_EXTRA 0 MIN_LEN 12.5 \"\" \"ignored\" \"INITIAL\"",
    "@gullwing_heel 0 min_len 99 \"\" \"\" \"Initial\"",
    "\t@GULLWING_HEEL  1 MIN_LEN  13  \"sub one\" \"a tuned comment\" \"tuned\"",
    "@GULLWING_TOE 1 MAX_LEN 20 \"sub one\" \"\" \"NOT TUNED\"",
    "@GULLWING_FILLET 7 MAX_LEN 20 \"\" \"\" \"TUNED\"",
    "@GULLWING_HEEL 1 MIN_LEN 14 \"sub one\" \"second\" \"TUNED\"",
    "@ORB2_VOID 2 LIMIT 5 \"\" \"\" \"SOMETHING\"",
    "@ORB2 2 LIMIT 5 \"\" \"\" \"INITIAL\"",
    "@ORB2_VOID x LIMIT 5 \"S\" \"\" \"TUNED\"",
    "@ORB2_VOID 2 LIMIT",
    ".CHECKSUM: 1234",
};

TEST_F(ThresholdsReader, APanelProgramsFileReplacesBothTrees) {
    // Entries that are not in the file, to show that both trees are replaced and not added to.
    gProject->colThresholdsInitial()->Add("OLD", "OLD");
    gProject->colThresholdsTuned()->Add("OLD", "OLD");
    // The second round reads the same file over the trees of the first, so counts that carried
    // over would come out doubled.
    for (int round = 1; round <= 2; ++round) {
        const auto r = mdlNDFLoad::readThresholdsFile(file("THRSHLDS.NDF", kPanelThresholds), true, "", "");
        EXPECT_TRUE(r.blnLoaded);
        EXPECT_EQ(r.lngRecords, 10);
        EXPECT_EQ(r.lngMalformed, 4);
        EXPECT_TRUE(r.messages.empty());
        EXPECT_FALSE(gProject->colThresholdsInitial()->Exists("OLD"));
        EXPECT_FALSE(gProject->colThresholdsTuned()->Exists("OLD"));
        // Upper-cased; the first of two records counts; an initial comment is never kept.
        ASSERT_NE(initial("GULLWING", "HEEL", "MIN_LEN"), nullptr);
        // GULLWING_HEEL_EXTRA is stored under HEEL, its third part dropped. The gullwing_heel
        // record with 99 therefore has the same key, comes second and is ignored.
        EXPECT_EQ(initial("GULLWING", "HEEL", "MIN_LEN")->strThreshValue, "12.5");
        EXPECT_EQ(initial("GULLWING", "HEEL", "MIN_LEN")->strThreshComment, "");
        EXPECT_EQ(initial("GULLWING", "HEEL", "MIN_LEN")->strTunedVal, "INITIAL");
        const clsThreshold* heel = tuned("GULLWING", "HEEL", "SUB ONE", "MIN_LEN");
        ASSERT_NE(heel, nullptr);
        EXPECT_EQ(heel->strThreshValue, "13");
        EXPECT_EQ(heel->strThreshComment, "A TUNED COMMENT");
        EXPECT_EQ(heel->strTunedVal, "TUNED");
        EXPECT_NE(tuned("GULLWING", "FILLET", "7", "MAX_LEN"), nullptr);  // no subtype name: the number
        // The subtype list counts the algorithms holding the subtype.
        const auto& list = *gProject->colThresholdsTuned()->Item("GULLWING")->dictSubtypeList();
        // HEEL and TOE hold this subtype. The second HEEL record does not count again, and TOE
        // counts although its status reads "NOT TUNED".
        EXPECT_EQ(list.Item("SUB ONE"), 2);
        EXPECT_EQ(list.Item("7"), 1);
    }
}

// With false as the second argument the initial tree is still replaced, but tuned records are only
// added where the key is free: MIN_LEN keeps 13 against the new 50, and NEW_ONE goes in.
TEST_F(ThresholdsReader, ADefaultFileReplacesTheInitialTreeAndJoinsTheTunedOne) {
    mdlNDFLoad::readThresholdsFile(file("THRSHLDS.NDF", kPanelThresholds), true, "", "");
    const auto r = mdlNDFLoad::readThresholdsFile(
        file("BRISK.thresholds", {"@ORB2_VOID 0 LIMIT 7 \"\" \"\" \"INITIAL\"",
                                  "@GULLWING_HEEL 1 MIN_LEN 50 \"sub one\" \"\" \"TUNED\"",
                                  "@GULLWING_HEEL 1 NEW_ONE 50 \"sub one\" \"\" \"TUNED\""}),
        false, "", "");
    EXPECT_TRUE(r.blnLoaded);
    EXPECT_TRUE(r.messages.empty());
    EXPECT_EQ(initial("GULLWING", "HEEL", "MIN_LEN"), nullptr);
    EXPECT_NE(initial("ORB2", "VOID", "LIMIT"), nullptr);
    EXPECT_EQ(tuned("GULLWING", "HEEL", "SUB ONE", "MIN_LEN")->strThreshValue, "13");
    EXPECT_NE(tuned("GULLWING", "HEEL", "SUB ONE", "NEW_ONE"), nullptr);
}

// A file without initial thresholds is never reported as loaded, but whether a message comes with
// it depends on the project: state 3 gives one and state 2 gives none.
TEST_F(ThresholdsReader, FailedReadsGiveTheirMessages) {
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        bool exists;
        int32_t setOptionsState;
        const char* title;  // "" for none
    } cases[] = {
        {"missing", {}, false, 0, "Missing or corrupt file."},
        {"no records", {"# nothing"}, true, 0, "Missing or corrupt file."},
        {"only unknown statuses", {"@A_B 0 N 1 \"\" \"\" \"OTHER\""}, true, 0, "Empty or corrupt file."},
        {"tuned only, options finished", {"@A_B 1 N 1 \"S\" \"\" \"TUNED\""}, true, 3, "Missing initial thresholds data."},
        {"tuned only, options not finished", {"@A_B 1 N 1 \"S\" \"\" \"TUNED\""}, true, 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new project for each case, so that no tree filled by an earlier case can stand in for
        // missing data.
        gProject = mdlMain::newProjectFromValues({});
        gProject->intStateSetProjectOptions = c.setOptionsState;
        // The path of the missing case is only put together; no file is written there.
        const std::string path = c.exists ? file("T.NDF", c.lines) : (dir.path() / "absent.NDF").string();
        const auto r = mdlNDFLoad::readThresholdsFile(path, true, "", "");
        EXPECT_FALSE(r.blnLoaded);
        if (*c.title) {
            ASSERT_EQ(r.messages.size(), 1u);
            EXPECT_EQ(r.messages[0].title, c.title);
            // Only the messages about a corrupt file are checked for the path.
            if (std::string(c.title).find("corrupt") != std::string::npos) {
                EXPECT_NE(r.messages[0].text.find("\nThreshold file: '" + path + "'"), std::string::npos);
            }
        } else {
            EXPECT_TRUE(r.messages.empty());
        }
    }
}

// A debug text adds one message before the file is opened and one after it was read. The 10 is the
// record count, malformed records included, without the comment and checksum lines.
TEST_F(ThresholdsReader, TheDebugTextAddsItsTwoMessages) {
    const auto r = mdlNDFLoad::readThresholdsFile(file("THRSHLDS.NDF", kPanelThresholds), true, "debug", "Title");
    ASSERT_EQ(r.messages.size(), 2u);
    EXPECT_EQ(r.messages[0].text, "Attempting to open file:\n\ndebug");
    EXPECT_EQ(r.messages[1].text, "Opened file and successfully read 10 lines from it.\n\ndebug");
    EXPECT_EQ(r.messages[1].title, "Title");
}

// The result vector has four entries, the fourth empty in all these cases, while the joined text
// holds just the first three. Missing pairs become empty fields, so "A" alone joins to "A,,".
// Blanks inside quotes are kept, and text outside quotes gives nothing.
TEST(QuotedFields, TheFirstThreePairs) {
    struct Case {
        const char* text;
        std::vector<std::string> fields;
        const char* joined;
    } cases[] = {
        {"\"SUB 1\" \"a comment with blanks\" \"TUNED\"", {"SUB 1", "a comment with blanks", "TUNED", ""},
         "SUB 1,a comment with blanks,TUNED"},
        {"\"A\" \"B\"", {"A", "B", "", ""}, "A,B,"},
        {"\"A\"", {"A", "", "", ""}, "A,,"},
        {"no quotes", {"", "", "", ""}, ",,"},
        {"\"\" \"\" \"INITIAL\"", {"", "", "INITIAL", ""}, ",,INITIAL"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> fields;
        EXPECT_EQ(mdlNDFLoad::splitQuotedFields(c.text, fields), c.joined) << c.text;
        EXPECT_EQ(fields, c.fields) << c.text;
    }
}

}  // namespace
