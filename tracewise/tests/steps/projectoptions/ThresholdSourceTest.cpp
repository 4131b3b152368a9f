// The threshold source: the record grammar, the label and store rules, and the
// threshold stage of Finish with its question, reading and commit.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "OptionsWorld.h"
#include "TestSupport.h"
#include "app/FileUtilk7r.h"
#include "app/clsPlexora.h"
#include "compat/Error.h"
#include "compat/TextFile.h"
#include "app/mdlMainEnvironment.h"
#include "model/clsThreshInitial.h"
#include "model/clsThreshInitialAlg.h"
#include "model/clsThreshold.h"
#include "model/colThreshInitial.h"
#include "model/colThreshInitialAlgs.h"
#include "model/colThreshTuned.h"
#include "model/colThresholds.h"
#include "ndfcheck/mdlPackageChecksum.h"

namespace fs = std::filesystem;

namespace options_test {
namespace {

using Strings = std::vector<std::string>;
using steps_test::defaultsLine;
using namespace std::string_literals;

// Every threshold of a tree, "FAMILY/ALG/NAME=VALUE (comment|tuned)", in tree order.
Strings dump(const std::shared_ptr<colThreshInitial>& tree) {
    // A null tree and a tree without thresholds both give an empty list, so a case that expects {}
    // says nothing about which of the two it got. A family or algorithm that holds no threshold
    // leaves no trace in the result either.
    Strings out;
    if (!tree) return out;
    for (const auto& f : *tree)
        for (const auto& a : *f->colThreshInitialAlgs())
            for (const auto& t : *a->colThresholds())
                out.push_back(f->strFamilyName + "/" + a->strAlgName + "/" + t->strThreshName + "=" +
                              t->strThreshValue + " (" + t->strThreshComment + "|" + t->strTunedVal + ")");
    return out;
}

// Stands in for a file: the path is ignored and the lines are held by value, so the source stays
// usable after the caller's vector is gone. It stops as soon as take returns false, which lets the
// reader end the reading early.
frmStepSetProjectOptions::LineSource linesOf(const Strings& lines) {
    return [lines](const std::string&, const std::function<bool(std::string_view)>& take) {
        for (const std::string& l : lines)
            if (!take(l)) return;
    };
}

// One run of the reader: the lines it is fed, the result expected from readThresholdLines, and the
// expected tree in the form that dump gives.
struct GrammarCase {
    const char* name;
    Strings lines;
    bool ok;
    Strings tree;
};

class ThresholdGrammar : public ::testing::TestWithParam<GrammarCase> {};

TEST_P(ThresholdGrammar, EachRecordIsTakenOrSkipped) {
    const GrammarCase& c = GetParam();
    std::shared_ptr<colThreshInitial> tree;
    frmStepSetProjectOptions::ReadFailure failure;
    // The tree starts as null, so whatever dump finds below was made by this read. No file named
    // x.thresholds is needed, because linesOf does not look at the path.
    EXPECT_EQ(frmStepSetProjectOptions::readThresholdLines(linesOf(c.lines), "x.thresholds", tree, failure), c.ok);
    // The number stays 0 in the cases that expect false as well: lines without one usable record
    // make the read unsuccessful, but they are not a read error. A nonzero number is left for a
    // source that throws.
    EXPECT_EQ(failure.number, 0);
    EXPECT_EQ(dump(tree), c.tree);
}

// What the record for MinArea with value 12 becomes: names in upper case, an empty comment before
// the bar, and INITIAL after it as strTunedVal.
const std::string kSpc = "ORB2/SPC/MINAREA=12 (|INITIAL)";

// A record needs a family, an algorithm, a name, a value and three closed quoted fields, and its
// last one must read initial in any case. Skipped records do no harm to later ones. In @ORB2_SPC_X
// the part after the second underscore is dropped, giving ORB2/SPC. With "5 6 7" before the quotes
// the value is 5. For MinArea 12 followed by minarea 99 the names are equal in upper case, so 12
// stays. The NUL case needs the s suffix on its literals, since a plain literal would end at its
// first NUL when turned into a string.
INSTANTIATE_TEST_SUITE_P(
    Records, ThresholdGrammar,
    ::testing::Values(
        GrammarCase{"EngineDefaults", {"# header", defaultsLine("ORB2", "SPC", "MinArea", "12")}, true, {kSpc}},
        GrammarCase{"TunedOnly",
                    {defaultsLine("ORB2", "SPC", "MinArea", "12", "tuned"),
                     defaultsLine("ORB2", "SPC", "MaxArea", "30", "not tuned")},
                    false,
                    {}},
        GrammarCase{"DuplicateKeepsTheFirst",
                    {defaultsLine("ORB2", "SPC", "MinArea", "12"), defaultsLine("ORB2", "SPC", "minarea", "99")},
                    true,
                    {kSpc}},
        GrammarCase{"ThirdPartDropped", {"@ORB2_SPC_X 0 MinArea 12 \"\" \"\" \"initial\""}, true, {kSpc}},
        GrammarCase{"ThreeFieldsThenValid",
                    {"@ORB2_SPC 0 MinArea", defaultsLine("ORB2", "SPC", "MinArea", "12")},
                    true,
                    {kSpc}},
        GrammarCase{"NoUnderscore", {"@ORB2SPC 0 MinArea 12 \"\" \"\" \"initial\""}, false, {}},
        GrammarCase{"TabsAndCarriageReturn", {"\t@ORB2_SPC\t0\tMinArea\t12\t\"\"\t\"\"\t\"initial\"\r"}, true, {kSpc}},
        GrammarCase{"CommentWithBlanks",
                    {"@ORB2_SPC 0 MinArea 12 \"sub a\" \"a comment  with blanks\" \"Initial\""},
                    true,
                    {kSpc}},
        GrammarCase{"FewerThanThreeQuoted", {"@ORB2_SPC 0 MinArea 12 \"\" \"initial\""}, false, {}},
        GrammarCase{"ValidAfterBadOnes",
                    {"@", "@_", "@ORB2_ 0 A 1 \"\" \"\" \"initial\"", "@_SPC 0 A 1 \"\" \"\" \"initial\"",
                     "ORB2_SPC 0 A 1 \"\" \"\" \"initial\"", defaultsLine("ORB2", "SPC", "MinArea", "12")},
                    true,
                    {kSpc}},
        GrammarCase{"UpperCased", {"@orb2_spc 0 minArea thick \"\" \"\" \"initial\""}, true,
                    {"ORB2/SPC/MINAREA=THICK (|INITIAL)"}},
        GrammarCase{"OddNamesAndManyFields",
                    {"@FAM%1_AL\\G 0 N%\\ 5 6 7 \"\" \"\" \"initial\" extra", "@ORB2_SPC 0 B 1 \"unbalanced \"initial"},
                    true,
                    {"FAM%1/AL\\G/N%\\=5 (|INITIAL)"}},
        GrammarCase{"NulBytes", {"@OR\0B2_SPC 0 M\0N 1 \"\" \"\" \"initial\""s}, true,
                    {"OR\0B2/SPC/M\0N=1 (|INITIAL)"s}},
        GrammarCase{"OnlyComments", {"# nothing", "", ".CHECKSUM: 123"}, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ThresholdGrammar, EachReadStartsANewCollectionAtItsFirstInitialRecord) {
    auto tree = std::make_shared<colThreshInitial>();
    // A family from an earlier read, put there to show whether the old collection is changed in
    // place or replaced.
    tree->Add("OLD", "OLD");
    auto held = tree;
    // The flag goes in and out of the calls: true means that this read has not yet made its own
    // collection.
    bool fresh = true;
    frmStepSetProjectOptions::addDefaultThresholdRecord(defaultsLine("ORB2", "SPC", "MINAREA", "1", "TUNED"), tree,
                                                        fresh);
    // The tuned record is ignored completely. It neither replaces the collection nor uses up the
    // flag, so a file made of tuned records alone leaves the earlier thresholds in place.
    EXPECT_EQ(tree, held);
    EXPECT_TRUE(fresh);
    frmStepSetProjectOptions::addDefaultThresholdRecord("@ORB2_SPC 0 MINAREA 1 \"\" \"\" \"INITIAL\"", tree, fresh);
    // The first initial record puts a new collection behind the pointer and clears the flag, so
    // that later records of the same read add to it and do not start over.
    EXPECT_NE(tree, held);
    EXPECT_FALSE(fresh);
    EXPECT_EQ(dump(tree), (Strings{"ORB2/SPC/MINAREA=1 (|INITIAL)"}));
    // The old collection still has its one family. Code that shares the pointer keeps a whole,
    // unchanged tree while a read is going on.
    EXPECT_EQ(held->Count(), 1);
}

TEST(ThresholdGrammar, ASourceThatFailsAfterTwoRecordsIsAFailure) {
    const frmStepSetProjectOptions::LineSource failing = [](const std::string&,
                                                           const std::function<bool(std::string_view)>& take) {
        // Both records are valid, so the failure below can't be put down to a read that found
        // nothing.
        take(defaultsLine("ORB2", "SPC", "A", "1"));
        take(defaultsLine("ORB2", "SPC", "B", "2"));
        throw compat::Error(75, "disk", "Input past end of file");
    };
    std::shared_ptr<colThreshInitial> tree;
    frmStepSetProjectOptions::ReadFailure failure;
    // The exception does not leave readThresholdLines. It comes back as false, with its number and
    // description in the failure, and the two good records before it do not turn the result into a
    // success.
    EXPECT_FALSE(frmStepSetProjectOptions::readThresholdLines(failing, "x.thresholds", tree, failure));
    EXPECT_EQ(failure.number, 75);
    EXPECT_EQ(failure.description, "Input past end of file");
}

TEST(ThresholdGrammar, LargeAndLongFilesAreReadWhole) {
    steps_test::StepsWorld w;
    std::string big;
    // The names repeat after 1000 lines, T0 to T999, so 200000 records hold 1000 different
    // thresholds and every later duplicate has to be recognised and dropped.
    for (int i = 0; i < 200000; ++i) big += "@ORB2_SPC 0 T" + std::to_string(i % 1000) + " 1 \"\" \"\" \"initial\"\r\n";
    // One value of 1048576 characters on a single line. It stands last, so finding it also proves
    // that the read reached the end of the file.
    big += "@ORB2_SPC 0 LONG " + std::string(1 << 20, '7') + " \"\" \"\" \"initial\"\r\n";
    const fs::path file = w.files() / "big.thresholds";
    twtest::writeFileBytes(file, big);
    std::shared_ptr<colThreshInitial> tree;
    frmStepSetProjectOptions::ReadFailure failure;
    // This read uses fileLines on a real file, where the cases above feed the lines from memory.
    EXPECT_TRUE(frmStepSetProjectOptions::readThresholdLines(&frmStepSetProjectOptions::fileLines, file.string(),
                                                             tree, failure));
    // 1000 names from the loop and LONG make 1001. The next check compares the length of the long
    // value, which a cut line would make shorter.
    EXPECT_EQ(tree->Item("ORB2")->colThreshInitialAlgs()->Item("SPC")->colThresholds()->Count(), 1001);
    EXPECT_EQ(tree->Item("ORB2")->colThreshInitialAlgs()->Item("SPC")->colThresholds()->Item("LONG")->strThreshValue.size(),
              size_t{1} << 20);
}

// ---- label and store rules

struct LabelCase {
    std::string path;
    std::string caption;
    std::string toolTip;
    // The path worked out again from caption and tooltip. In these cases it equals the path that
    // went in: the label is enough to store the file by, even where the tooltip shows a pattern in
    // place of the path.
    std::string stored;
};

class ThresholdLabelRules : public ::testing::TestWithParam<LabelCase> {};

TEST_P(ThresholdLabelRules, CaptionToolTipAndStoredPath) {
    const LabelCase& c = GetParam();
    const auto label = frmStepSetProjectOptions::thresholdLabel(c.path, true);
    EXPECT_EQ(label.caption, c.caption);
    EXPECT_EQ(label.toolTip, c.toolTip);
    // The caption and tooltip come from the label just made, not from the case, so this checks the
    // two functions as a round trip.
    EXPECT_EQ(frmStepSetProjectOptions::storedThresholdFile(label.caption, label.toolTip), c.stored);
}

// Just the last extension goes: Board.rev.b.thresholds is shown as Board.rev.b, and the dot in the
// folder /data.d does not count. Both slash kinds end a folder. From NDF and From Project, in any
// case, are no files of their own: the tooltip becomes the pattern *.thresholds in the same
// folder, and the stored path is that folder with the caption put back, so
// C:\Panels\P1\*.thresholds and From NDF give C:\Panels\P1\From NDF.
INSTANTIATE_TEST_SUITE_P(
    Paths, ThresholdLabelRules,
    ::testing::Values(
        LabelCase{"/data/thresholds/BRISK.thresholds", "BRISK", "/data/thresholds/BRISK.thresholds",
                  "/data/thresholds/BRISK.thresholds"},
        LabelCase{"C:\\Lib.v2\\Board.rev.b.thresholds", "Board.rev.b", "C:\\Lib.v2\\Board.rev.b.thresholds",
                  "C:\\Lib.v2\\Board.rev.b.thresholds"},
        LabelCase{"/data.d/plain", "plain", "/data.d/plain", "/data.d/plain"},
        LabelCase{"C:\\Panels\\P1\\From NDF", "From NDF", "C:\\Panels\\P1\\*.thresholds", "C:\\Panels\\P1\\From NDF"},
        LabelCase{"/panels/p1/FROM PROJECT", "FROM PROJECT", "/panels/p1/*.thresholds", "/panels/p1/FROM PROJECT"},
        LabelCase{"From Ndf", "From Ndf", "*.thresholds", "From Ndf"}));

// ---- the threshold stage of Finish

constexpr const char* kQuestion =
    "You have changed your default threshold file.\r\nIf you choose to continue, all previous default\r\nand tuned "
    "information will be lost.\r\n\r\nDo you want to update and lose all current information?";
constexpr const char* kQuestionTitle = "Update thresholds and lose previous data?";
// The stage test looks for a box with exactly this text. A box that goes on with a sentence about
// a file that was not found does not match it.
constexpr const char* kInvalid = "The file specified for default threshold settings was invalid.";

// The fields down to emptyInitial set up the project and the user's actions, the rest is the
// expected outcome. The rows are filled by position with many bools in a run, so a field added or
// moved here has to be added or moved in each row too.
struct StageCase {
    const char* name;
    bool browse;   // a new file chosen
    bool tuned;    // the project holds tuned thresholds
    bool written;  // THRSHLDS.NDF in the project's NDF folder
    bool folder;   // the NDF folder without THRSHLDS.NDF
    // Queued just when asked is true. The rows that expect no question hold Ok here, and it is not
    // used.
    ui::MsgResult answer;
    // With browse this chooses what the new file holds. Without it, false replaces the content of
    // the project's present default file by a comment line.
    bool validFile;
    bool emptyInitial;
    // outcome
    bool asked;
    bool finished;
    bool newTree;
    // A different collection object with nothing in it. It stays false when the tuned thresholds
    // were empty from the start and the stage left the object alone.
    bool tunedEmptied;
    bool ndfRewritten;
};

class ThresholdStage : public ::testing::TestWithParam<StageCase> {};

TEST_P(ThresholdStage, DecidesAsksReadsAndCommits) {
    const StageCase& c = GetParam();
    OptionsWorld w;
    clsProject& p = w.project();
    p.strName = "Board 7/ä";  // only its hash reaches the disk
    // The project of OptionsWorld comes with tuned thresholds, so the cases without them have to
    // take them away.
    if (!c.tuned) p.colThresholdsTuned(std::make_shared<colThreshTuned>());
    if (c.emptyInitial) p.colThresholdsInitial(std::make_shared<colThreshInitial>());
    const fs::path ndf = w.ndfFolder(c.written || c.folder) / "THRSHLDS.NDF";
    if (c.written) twtest::writeFileBytes(ndf, "old thresholds\r\n");
    // Held so that the checks below can compare objects, not contents: a tree read again with
    // equal thresholds would still count as new. Holding them also keeps their addresses from
    // being used for a new collection.
    const auto oldTree = p.colThresholdsInitial();
    const auto oldTuned = p.colThresholdsTuned();
    // The second form exists and is well formed, but its one record is tuned, so the read finds no
    // initial threshold and the file counts as invalid.
    const fs::path chosen =
        c.validFile ? w.writeFile("New.thresholds", {defaultsLine("ORB2", "OPEN", "Level", "7")})
                    : w.writeFile("New.thresholds", {defaultsLine("ORB2", "OPEN", "Level", "7", "tuned")});
    if (!c.browse && !c.validFile) w.writeFile("Default.thresholds", {"# nothing"});

    frmStepSetProjectOptions& f = w.open();
    OptionsWorld::pick(f.cboMachineSeries, "Crag");  // every rule FOV offered: no machine question
    OptionsWorld::pick(f.cboModel, "M830");
    // A change that has nothing to do with thresholds. Whether it reaches the project shows if
    // Finish as a whole stored anything.
    f.txtCustomer.user().replaceText("Changed");
    if (c.browse) {
        // The answer has to be queued before the click, because the dialog opens and takes it
        // within the click.
        w.ui().answerFileOpen({false, chosen.string()});
        EXPECT_TRUE(f.cmdUpdate.user().click());
        EXPECT_EQ(f.lblThreshold.caption(), "New");
    }
    if (c.asked) w.ui().answerMessage(c.answer, kQuestion, kQuestionTitle);
    // Drops what was recorded while the form was opened and the file chosen, so boxTexts holds
    // what Finish shows.
    w.ui().clearRecords();
    EXPECT_TRUE(f.cmdFinish.user().click());
    const Strings boxes = w.boxTexts();
    const bool invalidShown = std::find(boxes.begin(), boxes.end(), kInvalid) != boxes.end();
    // The box is due when Finish did not go through, except when the user stopped it. For
    // TunedWrittenNo the answer is No, so the first part is false and no box is expected.
    // FreshInvalid asks nothing, so the first part is true and the box must appear.
    EXPECT_EQ(invalidShown, (c.asked ? c.answer == ui::MsgResult::Yes : true) && !c.finished) << c.name;
    EXPECT_EQ(p.intStateSetProjectOptions, c.finished ? 3 : 1);
    EXPECT_EQ(OptionsWorld::isOpen(), !c.finished);
    if (c.newTree) {
        // The chosen file gives its one record. Without browsing, a new tree can come just from
        // reading the present default file, which holds two.
        const Strings expected = c.browse ? Strings{"ORB2/OPEN/LEVEL=7 (|INITIAL)"}
                                          : Strings{"ORB2/SPC/MINAREA=12 (|INITIAL)", "ORB2/OPEN/LEVEL=0.5 (|INITIAL)"};
        EXPECT_EQ(dump(p.colThresholdsInitial()), expected);
    } else {
        EXPECT_EQ(p.colThresholdsInitial(), oldTree);
    }
    EXPECT_EQ(p.colThresholdsTuned() != oldTuned, c.tunedEmptied);
    if (c.tunedEmptied) {
        EXPECT_EQ(p.colThresholdsTuned()->Count(), 0);
    }
    if (c.finished) {
        EXPECT_EQ(p.strCustomer, "Changed");
        EXPECT_EQ(p.strDefaultThresholdFile, c.browse ? chosen.string() : w.defaultThresholds().string());
    } else {
        // A refused or failed stage stores nothing, the machine included.
        EXPECT_EQ(p.strCustomer, "");
        EXPECT_EQ(p.strMachineSeries, "Fell");
        EXPECT_EQ(p.strDefaultThresholdFile, w.defaultThresholds().string());
        // The cases that end here had chosen New, so the label has been put back to the file that
        // the project still names.
        EXPECT_EQ(f.lblThreshold.caption(), "Default");
        EXPECT_EQ(f.lblThreshold.toolTipText(), w.defaultThresholds().string());
    }
    if (c.ndfRewritten) {
        // The rewritten file has to carry a checksum that fits its content, since the records
        // alone could be right in a file that fails the package check.
        EXPECT_TRUE(mdlPackage::verifyFileChecksum(ndf.string()));
        Strings records;
        // The call rfind("@", 0) == 0 tests for a leading @. The other lines, such as the
        // checksum, are left out of the comparison.
        for (const std::string& l : compat::readTextLines(ndf))
            if (l.rfind("@", 0) == 0) records.push_back(l);
        EXPECT_EQ(records, (Strings{"@ORB2_OPEN  0 LEVEL  7  \"\"  \"\"  \"initial\""}));
    } else if (c.written) {
        // Compared byte for byte: a stage that was refused, failed or kept the tree must not touch
        // the file.
        EXPECT_EQ(twtest::readFileBytes(ndf), "old thresholds\r\n");
    }

    // TunedYes and FreshInvalid get here. Looking for THRSHLDS.NDF must not create the project's
    // folder as a side effect.
    if (!c.written && !c.folder) {
        EXPECT_TRUE(fs::is_empty(mdlMain::g_strNdfRoot));
    }
}

// The question needs a newly chosen file and something to lose, either tuned thresholds or a
// written THRSHLDS.NDF. A folder without the file, as in FreshValid, is no loss.
// UnchangedKeepsTheTree finishes although its default file holds nothing usable, which shows that
// a filled tree is not read again. UnchangedEmptyReads has an empty tree, so the same file is read
// without a question, and the tuned thresholds and the written file stay as they were.
// WrittenYesInvalid shows that a Yes alone loses nothing: the file has to be read first.
INSTANTIATE_TEST_SUITE_P(
    Cases, ThresholdStage,
    ::testing::Values(
        // name browse tuned written folder answer valid emptyInitial | asked finished new tunedEmptied rewritten
        StageCase{"TunedYes", true, true, false, false, ui::MsgResult::Yes, true, false, true, true, true, true, false},
        StageCase{"WrittenYes", true, false, true, false, ui::MsgResult::Yes, true, false, true, true, true, true,
                  true},
        StageCase{"TunedWrittenNo", true, true, true, false, ui::MsgResult::No, true, false, true, false, false, false,
                  false},
        StageCase{"WrittenYesInvalid", true, false, true, false, ui::MsgResult::Yes, false, false, true, false, false,
                  false, false},
        StageCase{"FreshValid", true, false, false, true, ui::MsgResult::Ok, true, false, false, true, true, false,
                  false},
        StageCase{"FreshInvalid", true, false, false, false, ui::MsgResult::Ok, false, false, false, false, false,
                  false, false},
        StageCase{"UnchangedKeepsTheTree", false, true, true, false, ui::MsgResult::Ok, false, false, false, true,
                  false, false, false},
        StageCase{"UnchangedEmptyReads", false, true, true, false, ui::MsgResult::Ok, true, true, false, true, true,
                  false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ThresholdStageFiles, AMissingOrFolderPathGivesTheBoxAndTheErrorLogItsReason) {
    for (const char* kind : {"missing", "folder"}) {
        SCOPED_TRACE(kind);
        OptionsWorld w;
        clsProject& p = w.project();
        // With no tuned thresholds and nothing written there is no question, so Finish goes
        // straight to the reading.
        p.colThresholdsTuned(std::make_shared<colThreshTuned>());
        const fs::path path = w.files() / (std::string(kind) + ".thresholds");
        // The folder gets the very name that the dialog returns, so the path exists but can't be
        // read as a file.
        if (std::string(kind) == "folder") fs::create_directories(path);
        frmStepSetProjectOptions& f = w.open();
        w.ui().answerFileOpen({false, path.string()});
        f.cmdUpdate.user().click();
        w.ui().clearRecords();
        f.cmdFinish.user().click();
        // A missing file is named after the box's own text.
        EXPECT_EQ(w.boxTexts(), (Strings{std::string(kind) == "folder"
                                             ? std::string(kInvalid)
                                             : kInvalid + "\r\n\r\nNo file was found at "s + path.string() + "."}));
        EXPECT_EQ(w.ui().messages().at(0).title, "Invalid Threshold File.");
        EXPECT_EQ(p.intStateSetProjectOptions, 1);
        const std::string log = twtest::readFileBytes(FileUtilk7r::getErrorLogPath());
        // The path is logged for both kinds, and the reason tells them apart. The log is the one
        // place that says a folder was chosen, as its box shows the general text.
        EXPECT_NE(log.find(path.string()), std::string::npos) << log;
        EXPECT_NE(log.find(std::string(kind) == "folder" ? "is a folder" : "Err.Number: 53"), std::string::npos)
            << log;
    }
}

TEST(ThresholdStageFiles, ALineSourceFailingPartWayCommitsNothing) {
    OptionsWorld w;
    clsProject& p = w.project();
    p.colThresholdsTuned(std::make_shared<colThreshTuned>());
    const auto oldTree = p.colThresholdsInitial();
    frmStepSetProjectOptions& f = w.open();
    // Replaces the form's line source, so Other.thresholds does not have to exist. The source
    // delivers two good records and then breaks off.
    f.setThresholdLineSource([](const std::string&, const std::function<bool(std::string_view)>& take) {
        take(defaultsLine("ORB2", "SPC", "A", "1"));
        take(defaultsLine("ORB2", "SPC", "B", "2"));
        throw compat::Error(75, "disk", "Input past end of file");
    });
    w.ui().answerFileOpen({false, (w.files() / "Other.thresholds").string()});
    f.cmdUpdate.user().click();
    w.ui().clearRecords();
    f.cmdFinish.user().click();
    EXPECT_EQ(w.boxTexts(), (Strings{kInvalid}));
    // The same object as before: the two records went into a collection that was dropped, because
    // the project gets the new tree after a complete read.
    EXPECT_EQ(p.colThresholdsInitial(), oldTree);
    EXPECT_EQ(p.intStateSetProjectOptions, 1);
}

TEST(ThresholdStageFiles, ASpecialSourceNeverCountsAsChanged) {
    // Both passes build their own world, so the second does not start from a project that the
    // first has finished.
    for (bool withInitial : {true, false}) {
        SCOPED_TRACE(withInitial);
        OptionsWorld w;
        clsProject& p = w.project();
        // Set before the form is opened, since the label is filled from the project at that time.
        p.strDefaultThresholdFile = (w.files() / "From NDF").string();
        if (!withInitial) p.colThresholdsInitial(std::make_shared<colThreshInitial>());
        const auto oldTree = p.colThresholdsInitial();
        frmStepSetProjectOptions& f = w.open();
        EXPECT_EQ(f.lblThreshold.caption(), "From NDF");
        EXPECT_EQ(f.lblThreshold.toolTipText(), (w.files() / "*.thresholds").string());
        w.ui().clearRecords();
        f.cmdFinish.user().click();
        // With thresholds in the project, Finish passes without reading, and the special name is
        // stored again as a full path, not as the pattern in the tooltip.
        if (withInitial) {
            EXPECT_TRUE(w.boxTexts().empty());
            EXPECT_EQ(p.intStateSetProjectOptions, 3);
            EXPECT_EQ(p.strDefaultThresholdFile, (w.files() / "From NDF").string());
        } else {
            // An empty collection forces a read. The path worked out from the label names no file,
            // so Finish stops with the box.
            EXPECT_EQ(w.boxTexts(),
                      (Strings{kInvalid + "\r\n\r\nNo file was found at "s + (w.files() / "From NDF").string() + "."}));
            EXPECT_EQ(p.intStateSetProjectOptions, 1);
        }
        EXPECT_EQ(p.colThresholdsInitial(), oldTree);
    }
}

TEST(ThresholdStageFiles, BrowsingTheSameFileAgainChangesNothing) {
    OptionsWorld w;
    clsProject& p = w.project();
    const auto oldTree = p.colThresholdsInitial();
    frmStepSetProjectOptions& f = w.open();
    w.ui().answerFileOpen({false, w.defaultThresholds().string()});
    f.cmdUpdate.user().click();
    const auto dialogs = w.ui().calls("fileOpen");
    // Shows that the dialog really opened once. Otherwise the unchanged label could simply mean
    // that the click had no effect.
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(f.lblThreshold.caption(), "Default");
    w.ui().clearRecords();
    f.cmdFinish.user().click();
    // The project still has its tuned thresholds here, so a file counted as changed would have
    // brought up the question.
    EXPECT_TRUE(w.boxTexts().empty());
    EXPECT_EQ(p.colThresholdsInitial(), oldTree);
    EXPECT_EQ(p.intStateSetProjectOptions, 3);
}

// A fresh installation: the start-up wrote the default threshold file the
// settings name, a new project's Finish reads it, and a second start keeps it.
TEST(ThresholdStageFiles, AFreshStartWritesTheDefaultFileThatFinishReads) {
    OptionsWorld w;
    const std::string path = g_clsPlexora->getDefaultThresholdFile();
    ASSERT_EQ(path, (w.box.root() / "thresholds/BRISK.thresholds").string());
    ASSERT_TRUE(fs::is_regular_file(path));
    clsProject& p = w.project();
    p.strDefaultThresholdFile = path;
    // An empty collection makes Finish read the file. With a filled one it would pass without
    // opening it.
    p.colThresholdsInitial(std::make_shared<colThreshInitial>());
    frmStepSetProjectOptions& f = w.open();
    EXPECT_EQ(f.lblThreshold.caption(), "BRISK");
    w.ui().clearRecords();
    f.cmdFinish.user().click();
    // The message part, with its call of front(), is evaluated just when the check fails, and then
    // the list has at least one entry.
    EXPECT_TRUE(w.boxTexts().empty()) << w.boxTexts().front();
    EXPECT_EQ(p.intStateSetProjectOptions, 3);
    const Strings read = dump(p.colThresholdsInitial());
    // Has to stop the test when it fails, because front() on an empty list is undefined.
    ASSERT_EQ(read.size(), 19u);
    EXPECT_EQ(read.front(), "ORB2/SPC/BALL_DIAM1=30 (|INITIAL)");

    twtest::writeFileBytes(path, "# the user's own\r\n");
    // True although nothing is written: a file that is already there counts as success, and its
    // content is kept whatever it holds.
    EXPECT_TRUE(g_clsPlexora->writeMissingDefaultThresholdFile());
    EXPECT_EQ(twtest::readFileBytes(path), "# the user's own\r\n");
}

}  // namespace
}  // namespace options_test
