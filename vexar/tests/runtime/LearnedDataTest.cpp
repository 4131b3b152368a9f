// Learned joint data (record sizes, rebuilding, learning and its end) and
// learned subtype data (reading, writing, merging with the old file), with
// renames that fail.

#include <gtest/gtest.h>

#include <cstring>
#include <optional>

#include "RuntimeFixture.h"
#include "runtimefiles/RuntimeFiles.h"
#include "vexarlib/engine/CVexar.h"
#include "vexarlib/alginterface/AlgInterface.h"
#include "vexarlib/board/CadAccessors.h"

namespace {

namespace fs = std::filesystem;
using enginetest::EngineHarness;
using Bytes = std::vector<uint8_t>;

Bytes pattern(std::size_t size, uint8_t seed) {
    Bytes b(size);
    for (std::size_t i = 0; i < size; ++i) b[i] = static_cast<uint8_t>(seed + i);
    return b;
}

class LearnedDataTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(h.engine().Init(), 0u); }
    // The rename function is static and the diagnostic bits are set through a free function, so
    // neither ends with the fixture. Both are reset here, or a failing rename or a learning switch
    // could reach the next test.
    void TearDown() override {
        CIASCAD::setRenameFunction(nullptr);
        t_DiagBitsMsg clearAll{0, 0, 0, ~0u};
        ProcessADMsg(6, &clearAll);
    }
    RuntimeFolderWriter writer() const { return RuntimeFolderWriter(rttest::rootsOf(h.work(), h.rel())); }
    fs::path folder() const { return writer().boardLoadDirectory("PANEL1", "BOARD2"); }
    // Writes the panel as it stands now and loads it, so a test may change the panel and call this
    // again. The check is EXPECT because ASSERT cannot be used in a function that returns a value.
    CIASCAD* load() {
        writer().write(panel);
        const LOAD_BRDCAD_INFO r = rttest::request();
        EXPECT_EQ(h.engine().LoadBoardCAD(&r), 0u);
        return h.engine().getCAD();
    }
    std::string file(const char* name) const {
        return fs::exists(folder() / name) ? twtest::readFileBytes(folder() / name) : std::string("<none>");
    }
    int32_t records() const { return panel.boards[1].jointRecordCount(); }
    // Builds count records of size bytes as one continuous pattern: stored(16, 3) holds 48 bytes,
    // and with seed 1 its second record starts with the value 17.
    RuntimeBoard::LearnedJoint stored(uint32_t size, int32_t count, uint8_t seed = 1) const {
        return {size, pattern(static_cast<std::size_t>(size) * static_cast<std::size_t>(count), seed)};
    }

    EngineHarness h;
    RuntimePanel panel = rttest::fixturePanel();
};

// One row of the record size table: the file on disk, what is asked for, and what must then be
// mapped.
struct JointCase {
    const char* name;
    // Without a value there is no LRN_JNT.RTF at all, which differs from a file with a record size
    // and no records.
    std::optional<RuntimeBoard::LearnedJoint> file;
    int32_t requested;
    uint32_t flags;
    const char* mapped;  // "RTF", "TMP" or null
    int32_t size;
    // Records from this index on must read as zeros; 0 means that nothing of the old file is taken
    // over.
    int32_t oldRecords;  // leading records that keep the old bytes
};

TEST_F(LearnedDataTest, JointRecordSizesChooseTheFileInUse) {
    CIASCAD* cad = load();
    const int32_t n = records();
    // The stored file is mapped directly only when it is merely used, its records are at least as
    // long as asked and none is missing. In the other mapped rows a .TMP file is built. With 48
    // stored and 32 asked the size in use stays 48, since the stored records set the step.
    const JointCase cases[] = {
        {"stored 48, asked 32: the stored file", stored(48, n), 32, CIASCAD::useLearnedJoint, "RTF", 48, n},
        {"stored 32, asked 48: rebuilt with zeros after each record", stored(32, n), 48, CIASCAD::useLearnedJoint,
         "TMP", 48, n},
        {"learning: always rebuilt", stored(16, n), 16, CIASCAD::learnJoint, "TMP", 16, n},
        {"records missing at the end: rebuilt", stored(16, 3), 16, CIASCAD::useLearnedJoint, "TMP", 16, 3},
        {"a size no record fits: not used", RuntimeBoard::LearnedJoint{0xFFFFFF00u, pattern(64, 1)}, 16,
         CIASCAD::useLearnedJoint, "TMP", 16, 0},
        {"no file", std::nullopt, 16, CIASCAD::useLearnedJoint, "TMP", 16, 0},
        {"a file of 4 bytes", RuntimeBoard::LearnedJoint{16, {}}, 16, CIASCAD::useLearnedJoint, "TMP", 16, 0},
        {"nothing asked", stored(16, n), 0, CIASCAD::useLearnedJoint, nullptr, 0, 0},
        {"neither used nor learned", stored(8, n), 16, 0, nullptr, 0, 0},
    };
    for (const JointCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Both files must go before each row: a .TMP left by the row before would upset the check
        // of which file is in use, and a left .RTF would spoil the row without a file.
        fs::remove(folder() / "LRN_JNT.RTF");
        fs::remove(folder() / "LRN_JNT.TMP");
        if (c.file) twtest::writeFileBytes(folder() / "LRN_JNT.RTF", [&] {
            const Bytes b = runtimefiles::learnedJointFile(*c.file);
            return std::string(b.begin(), b.end());
        }());
        // Set directly, so that one loaded board can serve rows with different flags without
        // another load.
        cad->dataFlags = c.flags;
        CxLog::clear();
        cad->prepareLearnedJointData(c.requested);
        EXPECT_EQ(cad->learnedJointRecordSize, c.size);
        if (!c.mapped) {
            EXPECT_EQ(cad->learnedJointRecord(0), nullptr);
            if (c.requested == 0) {
                EXPECT_TRUE(CxLog::contains("Informational : No Learned Joint Data is being used\n"));
            }
            continue;
        }
        // A .TMP file exists exactly when the data was rebuilt. Learning needs one even where the
        // sizes agree, as its writes must not touch the .RTF file before the end.
        EXPECT_EQ(fs::exists(folder() / "LRN_JNT.TMP"), std::string(c.mapped) == "TMP");
        const uint8_t* first = static_cast<const uint8_t*>(cad->learnedJointRecord(0));
        ASSERT_NE(first, nullptr);
        const uint32_t oldSize = c.file ? c.file->recordSize : 0;
        for (int32_t i = 0; i < n; ++i) {
            const auto* rec = static_cast<const uint8_t*>(cad->learnedJointRecord(i));
            // Records lie one after another with a step of the size in use, not the size asked
            // for: with 48 in use, record 2 starts 96 bytes after record 0.
            ASSERT_EQ(rec, first + static_cast<std::ptrdiff_t>(i) * c.size);
            for (int32_t k = 0; k < c.size; ++k) {
                // A byte is old only if its record was taken over and it lies within the old
                // record length. For 32 stored and 48 asked, bytes 0 to 31 of record 1 come from
                // file bytes 32 to 63, and bytes 32 to 47 are 0. Where oldRecords is 0 the test
                // stops at the first condition, so the old record array is not indexed with an
                // unusable size.
                const bool old = i < c.oldRecords && static_cast<uint32_t>(k) < oldSize;
                const uint8_t expected = old ? c.file->records[static_cast<std::size_t>(i) * oldSize + k] : 0;
                ASSERT_EQ(rec[k], expected) << "record " << i << " byte " << k;
            }
        }
    }
}

TEST_F(LearnedDataTest, LearnedJointsReplaceTheFileAtTheEndNotAfterAnAbort) {
    panel.diagSwitches["LRNJBIT.MRF"] = {{1, 1, 0x20000}};
    panel.boards[1].learnedJoint = stored(16, records());
    CIASCAD* cad = load();
    ASSERT_EQ(cad->dataFlags & CIASCAD::learnJoint, CIASCAD::learnJoint);
    ASSERT_EQ(cad->learnedJointRecordSize, 16);
    const std::string before = file("LRN_JNT.RTF");
    static_cast<uint8_t*>(GetLearnedJointData(nullptr, GetSubviewPtr(1, 0), 1))[0] = 0xEE;  // the view processors' write

    // The joint call takes no argument, so the code passed to the subtype call decides its outcome
    // as well. Swapping the two calls would end the joint data before the code is known.
    cad->finishLearnedSubtypeData(11);
    cad->finishLearnedJointData();  // aborted: the temporary file goes
    EXPECT_EQ(file("LRN_JNT.TMP"), "<none>");
    EXPECT_EQ(file("LRN_JNT.RTF"), before);

    // The finish has removed the temporary file, so learning must be started again before a record
    // can be written. The byte written earlier is gone with that file and is set anew below.
    cad->refreshLearnedJointData();
    // learnedJointRecord() counts through the whole file, while GetLearnedJointData() counts
    // within a subview; adding the subview's first record turns the one into the other.
    const int32_t record = GetSubviewPtr(1, 0)->firstJointRecord + 1;
    static_cast<uint8_t*>(cad->learnedJointRecord(record))[0] = 0xEE;
    cad->finishLearnedSubtypeData(10);
    cad->finishLearnedJointData();
    EXPECT_EQ(file("LRN_JNT.TMP"), "<none>");
    const std::string after = file("LRN_JNT.RTF");
    ASSERT_EQ(after.size(), before.size());
    // The file starts with a 4-byte record size, followed by records of 16 bytes: record 5, for
    // example, would start at byte 4 + 16 * 5 = 84.
    EXPECT_EQ(static_cast<uint8_t>(after[4 + 16 * record]), 0xEE);
    EXPECT_EQ(cad->learnedJointRecord(0), nullptr);  // unmapped until the next start
}

TEST_F(LearnedDataTest, RecordsOutsideTheFileOrTheSubviewAreRefusedInUseAndLearning) {
    panel.boards[1].learnedJoint = stored(16, records());
    const int32_t n = records();
    for (const bool learning : {false, true}) {
        SCOPED_TRACE(learning ? "learning" : "in use");
        // The panel is shared by both passes, so the switch list is emptied first and filled only
        // for the learning pass.
        panel.diagSwitches["LRNJBIT.MRF"] = {};
        if (learning) panel.diagSwitches["LRNJBIT.MRF"] = {{1, 1, 0x20000}};
        CIASCAD* cad = load();
        ASSERT_EQ(cad->learnedJointRecordSize, 16);
        ASSERT_NE(cad->learnedJointRecord(n - 1), nullptr);
        // The first index past the end, one below 0, and the largest int32_t, for which an index
        // multiplied by 16 in 32 bits would overflow.
        for (const int32_t outside : {n, -1, 0x7FFFFFFF}) {
            CxLog::clear();
            EXPECT_EQ(cad->learnedJointRecord(outside), nullptr) << outside;
            EXPECT_TRUE(CxLog::contains("Learned joint data: record " + std::to_string(outside) + " is outside the " +
                                        std::to_string(n) + " records of the learned joint file.\n"));
        }
        // A plug-in's offset stays inside the joint's subview (its 4 joints of 2 records).
        JointContext c{};
        c.subview = GetSubviewPtr(0, 1);
        // The offset counts from this joint's own record. Offset 5 gives record 2 + 5 = 7, the
        // last of the subview's 8.
        c.cadIndex = 2;
        EXPECT_EQ(AlgGetLearnedInactiveJointData(&c, 5),
                  GetLearnedJointData(nullptr, c.subview, 7));
        // Two null pointers would also be equal, so the comparison above proves nothing without
        // this check.
        EXPECT_NE(AlgGetLearnedInactiveJointData(&c, 5), nullptr);
        // These lead to record 8, one past the subview, to record -1, and to a sum that does not
        // fit in an int32_t.
        for (const int32_t offset : {6, -3, 0x7FFFFFFF}) {
            CxLog::clear();
            EXPECT_EQ(AlgGetLearnedInactiveJointData(&c, offset), nullptr) << offset;
            EXPECT_TRUE(CxLog::contains("Learned joint data: offset " + std::to_string(offset) +
                                        " from joint record 2 is outside the subview's 8 joint records."));
        }
        // Ends the pass as aborted, so the stored file is unchanged when the next pass loads the
        // board.
        cad->finishLearnedSubtypeData(11);
        cad->finishLearnedJointData();
    }
}

TEST_F(LearnedDataTest, AFailedRenameKeepsThePreviousFiles) {
    panel.diagSwitches["LRNJBIT.MRF"] = {{1, 1, 0x20000}};
    panel.diagSwitches["LRNSTBIT.MRF"] = {{1, 1, 0x40000}};
    panel.boards[1].learnedJoint = stored(16, records());
    panel.boards[1].learnedSubtype = std::vector<RuntimeBoard::LearnedSubtypeRecord>{{1, 0, pattern(8, 9)}};
    CIASCAD* cad = load();
    const std::string joints = file("LRN_JNT.RTF"), subtypes = file("LRN_SUBT.RTF");
    // From here each rename reports failure without touching a file; TearDown puts the normal
    // function back.
    CIASCAD::setRenameFunction([](const std::string&, const std::string&) { return false; });
    CxLog::clear();
    // A return of 10 marks the failed end, where a good one gives 0. The joint data is still
    // finished afterwards and gives its own warning, so one failure does not hide the other.
    EXPECT_EQ(cad->finishLearnedSubtypeData(10), 10);
    cad->finishLearnedJointData();
    EXPECT_EQ(file("LRN_JNT.RTF"), joints);
    EXPECT_EQ(file("LRN_SUBT.RTF"), subtypes);
    EXPECT_TRUE(CxLog::contains("Warning: Error occurred renaming learned subtype data.\n"));
    EXPECT_TRUE(CxLog::contains("Warning: Unable to rename the temporary learned joint data file after learning\n"));
}

// Merging goes by key, the first two numbers of a record. Key (1, 1) is written in the run and
// goes first, its old copy is dropped, and the old (1, 0) and (4, 0) follow in their old order.
TEST_F(LearnedDataTest, SubtypeRecordsWrittenInTheRunComeFirstThenTheOldOnes) {
    panel.diagSwitches["LRNSTBIT.MRF"] = {{1, 1, 0x40000}};
    Bytes level1 = pattern(8, 50);
    Bytes level0(8, 0);  // a first word of 0: the dispatcher does not write it again
    panel.boards[1].learnedSubtype =
        std::vector<RuntimeBoard::LearnedSubtypeRecord>{{1, 0, level0}, {1, 1, level1}, {4, 0, pattern(3, 7)}};
    CxLog::clear();
    CIASCAD* cad = load();
    // The storing error costs nothing on disk: the merged file checked below still has every key
    // of the old one.
    EXPECT_TRUE(CxLog::contains("Informational: Alg Dispatcher reports an error storing learned subtype data:"));
    ASSERT_NE(algdisp::family(1)->learnedSubtypeData, nullptr);
    // Level 0 takes the first 8 bytes of the family's data, so 8 + 7 is the last byte of level 1.
    // Its first word stays other than 0, and the record is written at the end.
    static_cast<uint8_t*>(algdisp::family(1)->learnedSubtypeData)[8 + 7] = 0xAB;  // level 1 learned in the run
    ASSERT_EQ(cad->finishLearnedSubtypeData(10), 0);
    Bytes newLevel1 = level1;
    newLevel1[7] = 0xAB;
    const Bytes expected =
        runtimefiles::learnedSubtypeFile({{1, 1, newLevel1}, {1, 0, level0}, {4, 0, pattern(3, 7)}});
    EXPECT_EQ(file("LRN_SUBT.RTF"), std::string(expected.begin(), expected.end()));
    EXPECT_EQ(file("LRN_SUBT.TMP"), "<none>");
    // The written keys are forgotten after the merge; if they stayed, the next merge would drop
    // old records that its own run had not replaced.
    EXPECT_TRUE(cad->writtenLearnedSubtypeKeys().empty());
}

TEST_F(LearnedDataTest, SubtypeWritesAreRefusedWhenNotLearningOrTooLong) {
    CIASCAD* cad = load();
    CxLog::clear();
    const Bytes data(8, 1);
    // A return of 0 means that nothing was written. The load had no subtype switch, so the record
    // is refused however well formed it is.
    EXPECT_EQ(WriteLearnedSTDataRec(1, 0, data.data(), 8), 0);
    EXPECT_TRUE(CxLog::contains("Error: The algorithm dispatcher sent learned subtype data\n however subtype learning "
                                "is not turned on.\n"));
    EXPECT_EQ(cad->finishLearnedSubtypeData(10), 0);
    EXPECT_EQ(file("LRN_SUBT.RTF"), "<none>");  // nothing learned, no old file: no file at all
    EXPECT_EQ(file("LRN_SUBT.TMP"), "<none>");

    panel.diagSwitches["LRNSTBIT.MRF"] = {{1, 1, 0x40000}};
    panel.boards[1].learnedSubtype = std::vector<RuntimeBoard::LearnedSubtypeRecord>{{1, 0, pattern(8, 1)}};
    cad = load();
    const std::string old = file("LRN_SUBT.RTF");
    const Bytes tooLong(40000, 1);
    CxLog::clear();
    cad->finishLearnedSubtypeData(11);
    EXPECT_EQ(file("LRN_SUBT.RTF"), old);  // nothing learned: the old records again
    // Too long for the length field (and outside an inspection end): refused, not cut.
    EXPECT_EQ(cad->writeLearnedSubtypeRecord(1, 0, tooLong.data(), 40000), 0);
    EXPECT_TRUE(CxLog::contains("Warning: Error occurred writing learned subtype data.\n"));

    // A corrupt old file: reported, kept, no temporary file left.
    std::string corrupt = old;
    // Bytes 4 and 5 of the first record hold its length. A length of 0 is not accepted, so the
    // merge stops at this record and must leave the old file as it was.
    corrupt[4] = 0;
    corrupt[5] = 0;  // length 0
    twtest::writeFileBytes(folder() / "LRN_SUBT.RTF", corrupt);
    CxLog::clear();
    EXPECT_EQ(cad->finishLearnedSubtypeData(10), 10);
    EXPECT_TRUE(CxLog::contains("Informational: Error reading old learned subtype data\n"));
    EXPECT_EQ(file("LRN_SUBT.RTF"), corrupt);
    EXPECT_EQ(file("LRN_SUBT.TMP"), "<none>");
    CxLog::clear();
    // Reading meets the same bad length as the merge did, but reports it with a text of its own.
    cad->readLearnedSubtypeData();
    EXPECT_TRUE(CxLog::contains("Informational: Error reading learned subtype data header,\n"));
}

}  // namespace
