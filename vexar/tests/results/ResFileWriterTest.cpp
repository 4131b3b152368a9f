// The results file writer: a golden file from a hand-filled collection, the
// layout rules and value encodings, long records and joints, and failures
// that leave neither a partial file nor a lost older one.

#include <gtest/gtest.h>

#include "ResultsFixture.h"
#include "compat/TextFile.h"
#include "compat/WorkHold.h"
#include "sysframe/CxLog.h"
#include "utilkit/FileOpenException.h"
#include "utilkit/FileReadException.h"
#include "utilkit/FileWriteException.h"
#include "vexarlib/base/EngineDirectories.h"
#include "vexarlib/base/EngineFiles.h"
#include "vexarlib/base/EnginePaths.h"
#include "vexarlib/results/ResFileWriter.h"

namespace {

using restest::collection;
using restest::Legacy;
using restest::result;

// Fills the shared result collection, saves it through a results writer and checks the file in the
// res folder, both as raw bytes and as fields decoded from it. The fixture's harness provides the
// engine, the board and the folders; handFill supplies a standard set of results, and write
// attaches a writer, saves, detaches it and hands back any error text. The collection, the log and
// the rename hook are shared state, so they are reset around the tests. Both times are constants
// because the header stores them and the golden bytes must come out the same on each run.
constexpr TDateTime start{2024, 3, 7, 14, 5, 9};
constexpr TDateTime end{2024, 3, 7, 14, 6, 30};

class ResFileWriterTest : public ::testing::Test {
protected:
    // The machine id file is in place before the engine's Init, and the collection and log are
    // emptied last, so nothing left there by Init or the board installation enters a test. The
    // board has three joints, sorted numbers 0 to 2, which fixes the size of the file's index.
    void SetUp() override {
        restest::writeMachineId(h.rel(), "M1");
        ASSERT_EQ(h.engine().Init(), 0u);
        h.install(restest::smallBoard(3), "PANEL1", "BOARD1", 2);
        h.engine().setTestStartTime(start);
        h.engine().setTestEndTime(end);
        collection().clear();
        CxLog::clear();
    }
    // The rename hook belongs to the writer class, not to one writer, so a replacement left set
    // would act in the next test too. Resetting it here also covers a test that a failed ASSERT
    // ends early.
    void TearDown() override {
        ResFileWriter::setRenameFunction(nullptr);
        collection().clear();
    }
    // The tests read from here while write builds its path from getResRoot(), so both must name
    // the same folder.
    std::filesystem::path res() const { return h.work() / "res"; }
    // Writes the collection to res/<name>; the exception's message, or "".
    std::string write(const std::string& name = "TEST.RE$", bool replaceExisting = true) {
        ResFileWriter w(getResRoot() + name, replaceExisting);
        w.setVOZInstance(&h.engine());
        // The collection is given the address of a local writer. Both ways out below detach it
        // first, or the collection would keep a pointer to a writer that is gone.
        collection().attachResultsWriter(&w);
        try {
            collection().saveResults();
        } catch (const FileException& e) {
            collection().detachResultsWriter();
            return e.getErrorMessage();
        }
        collection().detachResultsWriter();
        return "";
    }
    std::vector<std::string> resFiles() const {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(res())) out.push_back(e.path().filename().string());
        // A directory is listed in no particular order, so the names are sorted to compare with a
        // fixed list. Temporaries appear here as well, which is how the failure test notices one
        // left behind.
        std::sort(out.begin(), out.end());
        return out;
    }
    // Gives results to joints 0 and 2 and none to joint 1. Legacy holds, in order, family,
    // characteristic within the family, cumulative index, value encoding, defect degree and
    // measurement number.
    static void handFill() {
        auto& c = collection();
        // These three share cumulative index 1 and differ in measurement number, so they end up in
        // one record although each has its own value encoding.
        c.addResult(0, -1, "Mean", result(SPC_RESULT, 12.5f, Legacy{1, 1, 1, 0x84, 0, 0}));
        c.addResult(0, -1, "Offset", result(SPC_RESULT, -3.7f, Legacy{1, 1, 1, 0x02, 0, 1}));
        c.addResult(0, -1, "Count", result(SPC_RESULT, 300.0f, Legacy{1, 1, 1, 0x01, 0, 2}));
        c.addResult(0, -1, "Gray", result(DEFECT_RESULT, 7.0f, Legacy{1, 4, 4, 0x04, 2, 0}, false));
        // Slice 2 is added before slice -1, so the order of the records cannot come from the order
        // of arrival.
        c.addResult(2, 2, "Mean", result(SPC_RESULT, 1.5f, Legacy{1, 1, 1, 0x84, 0, 0}));
        c.addResult(2, -1, "Mean", result(SPC_RESULT, 2.0f, Legacy{1, 1, 1, 0x84, 0, 0}));
        c.addResult(2, -1, "Other", result(SPC_RESULT, 4.0f, Legacy{2, 1, 5, 0x01, 0, 0}));  // another family's index 1
        c.addResult(2, -1, "Level", result(SPC_RESULT, -2.0f, Legacy{1, 3, 3, 0x42, 0, 0}));
        c.addResult(2, -1, "Gray", result(DEFECT_RESULT, 3.25f, Legacy{1, 4, 4, 0x84, 1, 0}));
    }

    // gtest builds a new fixture for each test, so each gets its own harness. Here rel() leads to
    // the voz folder with the format and version files, and work() to the res folder.
    enginetest::EngineHarness h;
};

TEST_F(ResFileWriterTest, AHandFilledCollectionGivesTheGoldenFile) {
    std::filesystem::remove(h.rel() / "voz" / "CURIAS.DAT");
    handFill();
    ASSERT_EQ(write(), "");
    const std::string bytes = twtest::readFileBytes(res() / "TEST.RE$");
    // Compares the whole file byte for byte; the decoded checks below then show which field is off
    // when something has changed.
    EXPECT_TRUE(restest::sameAsGolden("vexar/tests/results/golden/handfilled.RE$", bytes));

    const resdump::ResFileContents f = restest::decode(res() / "TEST.RE$");
    // gtest evaluates the streamed text only when the assertion fails, so the inconsistency is not
    // dereferenced for a consistent file.
    ASSERT_TRUE(f.consistent()) << f.inconsistency->text << " at " << f.inconsistency->offset;
    EXPECT_EQ(f.header.boardName, "BOARD1");
    EXPECT_EQ(f.header.boardNumber, 2);
    EXPECT_EQ(f.header.panelName, "PANEL1");
    EXPECT_EQ(f.header.machineId, "M1");
    EXPECT_EQ(f.header.testStart.second, 9);
    EXPECT_EQ(f.header.testEnd.minute, 6);
    EXPECT_EQ(f.section.name, "Engine Data");
    // The items count the joints of the board, with or without results; the processed joints are
    // the two that have some.
    EXPECT_EQ(f.section.numItems, 3);
    EXPECT_EQ(f.section.numProcessedJoints, 2);
    EXPECT_EQ(f.section.numBadJoints, 1);
    // The format data starts at 818. A version block, if there is one, comes right after it, then
    // the measurement data and last the index.
    EXPECT_EQ(f.section.formatDataOffset, 818u);
    EXPECT_EQ(f.header.vozVersionOffset, f.section.dataOffset);  // no curias.dat: no version block
    EXPECT_FALSE(f.versionBlock);
    ASSERT_EQ(f.joints.size(), 2u);
    // The value examples: 12.5 as a float, -3.7 as FD FF, 300 as 2C; degree 2 sets bit 31.
    const resdump::Joint& j0 = f.joints[0];
    ASSERT_EQ(j0.records.size(), 2u);
    // 12.5 is 0x41480000, stored low byte first. -3.7 is cut to -3, which is FFFD in two bytes.
    // 300 is 0x12C, of which one byte keeps 2C. With a record head of 3 bytes these 7 give the
    // length of 10.
    EXPECT_EQ(j0.records[0].valueBytes, (std::vector<uint8_t>{0x00, 0x00, 0x48, 0x41, 0xFD, 0xFF, 0x2C}));
    EXPECT_EQ(j0.records[0].length, 10);
    EXPECT_EQ(j0.records[1].degree, 2);
    EXPECT_TRUE(j0.defective);
    // Grouped by cumulative index: two families' index 1 stay apart; slice -1 before slice 2.
    const resdump::Joint& j2 = f.joints[1];
    EXPECT_EQ(j2.sortedJointNumber, 2);
    EXPECT_FALSE(j2.defective);  // degree 1
    std::vector<std::pair<int, int>> keys;
    for (const auto& r : j2.records) keys.emplace_back(r.familyIndex, r.characteristicIndex);
    // The SPC records of both slices come before the defect record, though the defect lies in
    // slice -1. Within slice -1 the order follows the cumulative indexes 1, 3 and 5.
    EXPECT_EQ(keys, (std::vector<std::pair<int, int>>{{1, 1}, {1, 3}, {2, 1}, {1, 1}, {1, 4}}));
    EXPECT_EQ(j2.records[3].valueBytes, (std::vector<uint8_t>{0x00, 0x00, 0xC0, 0x3F}));  // 1.5 of slice 2
    // The joint without results has an item of eight zero bytes.
    const std::size_t item1 = f.section.indexOffset + 8;
    EXPECT_EQ(bytes.substr(item1, 8), std::string(8, '\0'));
    // Counts records, not results: joint 0's three values under index 1 count once, and joint 2
    // adds one for each of its two slices, which makes 3. Index 4 has the defect record of each
    // joint.
    EXPECT_EQ(f.characteristicOccurences, (std::vector<int32_t>{3, 0, 1, 2, 1}));
}

TEST_F(ResFileWriterTest, AnEmptyBoardTestAndTheVersionBlock) {
    std::filesystem::remove(h.rel() / "voz" / "CURIAS.DAT");
    ASSERT_EQ(write(), "");
    resdump::ResFileContents f = restest::decode(res() / "TEST.RE$");
    ASSERT_TRUE(f.consistent());
    // The index follows the data, so with no records both begin at the same offset.
    EXPECT_EQ(f.section.dataOffset, f.section.indexOffset);
    EXPECT_EQ(f.section.numProcessedJoints, 0);
    EXPECT_TRUE(f.joints.empty());
    // Three items of eight bytes, one for each joint of the board.
    EXPECT_EQ(twtest::readFileBytes(res() / "TEST.RE$").substr(f.section.indexOffset, 24), std::string(24, '\0'));

    twtest::writeFileBytes(h.rel() / "voz" / "CURIAS.DAT", "VEXAR 1.0 test");
    ASSERT_EQ(write(), "");
    f = restest::decode(res() / "TEST.RE$");
    ASSERT_TRUE(f.consistent());
    ASSERT_TRUE(f.versionBlock);
    EXPECT_EQ(std::string(f.versionBlock->begin(), f.versionBlock->end()), "VEXAR 1.0 test");
    EXPECT_EQ(f.header.vozVersionOffset, 818u + f.format.bytes.size());
    // Four bytes stand before the 14 characters of the version text, and the data begins after
    // both.
    EXPECT_EQ(f.section.dataOffset, f.header.vozVersionOffset + 4 + 14);
}

// A version file that cannot be read (a folder in its place) fails the file, naming it as it lies on disk.
TEST_F(ResFileWriterTest, AnUnreadableVersionFileIsNamed) {
    const std::filesystem::path curias = h.rel() / "voz" / "CURIAS.DAT";
    std::filesystem::remove(curias);
    // The nested folder makes the path exist without being a readable file. A path that is absent
    // altogether is no error and merely leaves the version block out.
    std::filesystem::create_directories(curias / "in the way");
    handFill();
    EXPECT_EQ(write(), "Error reading " + curias.string());
    EXPECT_FALSE(std::filesystem::exists(res() / "TEST.RE$"));
}

TEST_F(ResFileWriterTest, DefectDegreesAndSlicesInTheFile) {
    struct Case {
        uint8_t degree;
        bool defective;
    };
    // Among these degrees 2, 3 and 4 mark the joint defective, while 0 and 1 do not.
    for (const Case& c : {Case{0, false}, Case{1, false}, Case{2, true}, Case{4, true}, Case{3, true}}) {
        SCOPED_TRACE(static_cast<int>(c.degree));
        // Saving leaves the results in the collection, so without this clear a joint would still
        // carry the degrees of the cases before.
        collection().clear();
        collection().addResult(1, -1, "G", result(DEFECT_RESULT, 1.0f, Legacy{1, 4, 4, 0x84, c.degree, 0}));
        ASSERT_EQ(write(), "");
        const resdump::ResFileContents f = restest::decode(res() / "TEST.RE$");
        ASSERT_TRUE(f.consistent());
        ASSERT_EQ(f.joints.size(), 1u);
        EXPECT_EQ(f.joints[0].defective, c.defective);
    }
    // One characteristic in three slices of a joint counts three.
    collection().clear();
    // The default Legacy stands for characteristic 1. Its three slices stay three records,
    // although they share joint, kind and index.
    for (int slice : {2, -1, 0}) collection().addResult(1, slice, "M", result(SPC_RESULT, 1.0f));
    collection().addResult(1, 0, "D", result(DEFECT_RESULT, 1.0f, Legacy{1, 2, 2, 0x84, 0, 0}));
    ASSERT_EQ(write(), "");
    const resdump::ResFileContents f = restest::decode(res() / "TEST.RE$");
    ASSERT_TRUE(f.consistent());
    EXPECT_EQ(f.characteristicOccurences[0], 3);
    EXPECT_EQ(restest::recordKinds(f.joints[0]),
              (std::vector<std::pair<bool, int>>{{false, 1}, {false, 1}, {false, 1}, {true, 2}}));

    // Characteristics arriving interleaved: grouped, each group in arrival order.
    collection().clear();
    collection().addResult(1, -1, "A", result(SPC_RESULT, 10.0f, Legacy{1, 2, 2, 0x01, 0, 0}));
    collection().addResult(1, -1, "B", result(SPC_RESULT, 20.0f, Legacy{1, 1, 1, 0x01, 0, 0}));
    collection().addResult(1, -1, "C", result(SPC_RESULT, 30.0f, Legacy{1, 2, 2, 0x01, 0, 1}));
    ASSERT_EQ(write(), "");
    const resdump::ResFileContents g = restest::decode(res() / "TEST.RE$");
    ASSERT_TRUE(g.consistent());
    ASSERT_EQ(g.joints[0].records.size(), 2u);
    // B came second but has cumulative index 1, so its record is first. A and C share index 2 and
    // become 10 and 30 in one record.
    EXPECT_EQ(g.joints[0].records[0].valueBytes, (std::vector<uint8_t>{20}));
    EXPECT_EQ(g.joints[0].records[1].valueBytes, (std::vector<uint8_t>{10, 30}));
}

// A record holds at most 255 bytes, so an SPC record takes 63 floats after its 3-byte head and a
// defect record 62 after its 4-byte head.
TEST_F(ResFileWriterTest, LongRecordsAreSplitAndLongJointsCut) {
    for (int i = 0; i < 70; ++i) collection().addResult(0, -1, "V", result(SPC_RESULT, float(i)));
    for (int i = 0; i < 63; ++i) collection().addResult(0, -1, "D", result(DEFECT_RESULT, float(i), Legacy{1, 2, 2, 0x84, 2, 0}));
    // At 63 floats a record these need 270 records, 68810 bytes in all, which is more than a
    // joint's 65535.
    for (int i = 0; i < 17000; ++i) collection().addResult(1, -1, "V", result(SPC_RESULT, float(i)));
    collection().addResult(1, -1, "D", result(DEFECT_RESULT, 1.0f, Legacy{1, 2, 2, 0x84, 0, 0}));
    ASSERT_EQ(write(), "");
    // Cutting a joint is logged but is no failure: write returned an empty message.
    EXPECT_TRUE(CxLog::contains("The results of joint 1 exceed 65535 bytes"));
    const resdump::ResFileContents f = restest::decode(res() / "TEST.RE$");
    ASSERT_TRUE(f.consistent()) << f.inconsistency->text;
    ASSERT_EQ(f.joints.size(), 2u);
    std::vector<int> lengths;
    for (const auto& r : f.joints[0].records) lengths.push_back(r.length);
    // 70 floats split into 63 and 7, so 255 and 31 bytes. 63 defect values split into 62 and 1, so
    // 252 and 8 bytes.
    EXPECT_EQ(lengths, (std::vector<int>{255, 3 + 7 * 4, 252, 4 + 4}));
    EXPECT_EQ(f.joints[1].spcLength, 65535);  // 257 whole records of 255 bytes
    EXPECT_EQ(f.joints[1].defectLength, 8);   // the defect records are kept
    ASSERT_EQ(f.characteristicOccurences.size(), 5u);
    // The occurrences count the records that reached the file, after splitting and cutting: 2 from
    // joint 0 and 257 from joint 1.
    EXPECT_EQ(f.characteristicOccurences[0], 2 + 257);
    EXPECT_EQ(f.characteristicOccurences[1], 2 + 1);
}

TEST_F(ResFileWriterTest, AJointBeyondTheBoardGetsNoIndexItem) {
    collection().addResult(1, -1, "V", result(SPC_RESULT, 1.0f));
    collection().addResult(7, -1, "V", result(SPC_RESULT, 2.0f));
    ASSERT_EQ(write(), "");
    // The assertion goes to the log and does not stop the save.
    EXPECT_TRUE(CxLog::contains("Assertion \"sortedJointNumber < totalSortedJointNumbers\""));
    const resdump::ResFileContents f = restest::decode(res() / "TEST.RE$");
    ASSERT_FALSE(f.consistent());  // its records stand in the data without an index item
    EXPECT_EQ(f.inconsistency->text, "measurement data that no index item names");
    // Joint 1's single record takes 3 + 4 = 7 bytes, so joint 7's stray record begins right behind
    // it.
    EXPECT_EQ(f.inconsistency->offset, f.section.dataOffset + 7);
    ASSERT_EQ(f.joints.size(), 1u);
    EXPECT_EQ(f.joints[0].sortedJointNumber, 1);
}

// Held until it is renamed, so that the sweep of what killed runs left passes a live writer's temporary by.
TEST_F(ResFileWriterTest, ItsTemporaryIsHeldUntilItBecomesTheResultsFile) {
    static bool heldAtRename;
    // The lambda captures nothing and reports through the static, which keeps its value if the
    // test is repeated in one process, hence the reset.
    heldAtRename = false;
    ResFileWriter::setRenameFunction([](const std::filesystem::path& from, const std::filesystem::path& to) {
        // Looks at the source at the last moment it still has its temporary name, then does the
        // real rename so that the save can finish.
        heldAtRename = compat::isAtomicTemporaryName(from.filename().string()) && compat::isHeld(from);
        return enginepaths::plainRename(from, to);
    });
    handFill();
    ASSERT_EQ(write(), "");
    EXPECT_TRUE(heldAtRename);
    EXPECT_FALSE(compat::isHeld(res() / "TEST.RE$"));
}

TEST_F(ResFileWriterTest, FailuresLeaveTheOlderFileWholeAndNoTemporaryFile) {
    twtest::writeFileBytes(res() / "TEST.RE$", "older results");
    handFill();
    // A format file that cannot be read, after the temporary file was made.
    std::filesystem::rename(h.rel() / "voz" / "RESFMT.DAT", h.rel() / "voz" / "RESFMT.OLD");
    // Named as it lies on disk (the file is missing, its folder is there).
    EXPECT_EQ(write(), "Cannot read " + (h.rel() / "voz" / "RESFMT.DAT").string());
    // Put back so that the cases below fail for their own reason and not for the missing format
    // file.
    std::filesystem::rename(h.rel() / "voz" / "RESFMT.OLD", h.rel() / "voz" / "RESFMT.DAT");
    EXPECT_EQ(resFiles(), (std::vector<std::string>{"TEST.RE$"}));
    EXPECT_EQ(twtest::readFileBytes(res() / "TEST.RE$"), "older results");

    // A rename that reports false must become an error from the writer, which also has to remove
    // the temporary it had finished.
    ResFileWriter::setRenameFunction([](const std::filesystem::path&, const std::filesystem::path&) { return false; });
    EXPECT_EQ(write(), "Error replacing " + enginepaths::shownPath(getResRoot() + "TEST.RE$"));
    EXPECT_EQ(resFiles(), (std::vector<std::string>{"TEST.RE$"}));
    EXPECT_EQ(twtest::readFileBytes(res() / "TEST.RE$"), "older results");
    ResFileWriter::setRenameFunction(nullptr);

    // A writer that keeps another run's file of its name.
    EXPECT_EQ(write("TEST.RE$", false),
              "Error writing " + enginepaths::shownPath(getResRoot() + "TEST.RE$") + ": another run's results file has that name");
    EXPECT_EQ(resFiles(), (std::vector<std::string>{"TEST.RE$"}));
    EXPECT_EQ(twtest::readFileBytes(res() / "TEST.RE$"), "older results");
    // With replaceExisting false only a name already taken is refused; a free one is written as
    // usual.
    EXPECT_EQ(write("NEW.RE$", false), "");

    // The folder does not exist, so here opening the output is what fails, before there is
    // anything to clean up.
    EXPECT_EQ(write("missing\\TEST.RE$"), "Error opening " + enginepaths::shownPath(getResRoot() + "missing\\TEST.RE$"));
    EXPECT_EQ(collection().getProcessedJointCount(), 2);  // a failing writer leaves the results in place
}

}  // namespace
