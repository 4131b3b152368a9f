/*
 * Exercises the algorithm dispatcher through its message entry point ProcessADMsg(), against a
 * release folder with one working family library and two broken ones. The fixture sends message 0
 * before a test and message 12 after it, so a test body starts with family 1 loaded. The tests
 * then send further messages and compare the return code, the tables and flags reached through the
 * algorithm descriptors, the log text and the calls noted by the recorder. Much of that state
 * carries over from one message to the next, so the steps inside a test depend on their order.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "EngineHarness.h"
#include "vexarlib/dispatch/AlgDispatcher.h"
#include "vexarlib/alginterface/AlgInterface.h"
#include "vexarlib/records/ThresholdMessageRecord.h"
#include "vexarlib/records/t_AlgCfgRecord.h"
#include "vexarlib/records/t_DiagBitsMsg.h"
#include "vexarlib/records/t_LearnedSubtypeCopyMsg.h"

namespace {

using enginetest::familyDir;

class DispatcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Cleared before message 0 because the load test reads the lines that loading writes. The
        // recorder is not cleared, so the calls made during loading are still in it when a test
        // starts.
        CxLog::clear();
        ASSERT_EQ(ProcessADMsg(0, nullptr), 0);
        recorder = enginetest::EngineHarness::recorder();
        ASSERT_NE(recorder, nullptr);
    }
    void TearDown() override { ProcessADMsg(12, nullptr); }

    t_ThreshTable* table(int32_t algorithm) { return algdisp::descriptor(1, algorithm)->threshTable; }
    int32_t setThreshold(int32_t algorithm, const char* name, float value, int32_t level, const char* state = "tuned",
                         int32_t family = 1) {
        // The zero fill matters: strncpy copies at most size - 1 characters, and the zero left in
        // the last byte ends a text that fills its field.
        ThresholdMessageRecord m{};
        m.one = 1;
        m.value = value;
        m.flag = 4;
        m.level = level;
        m.family = family;
        m.algorithm = algorithm;
        std::strncpy(m.name, name, sizeof m.name - 1);
        std::strncpy(m.state, state, sizeof m.state - 1);
        return ProcessADMsg(5, &m);
    }
    // Holds one entry per algorithm call, in call order. Family 1 has two algorithms, so a
    // broadcast of message 13 shows up as 13, 13.
    std::vector<uint32_t> messagesSeen() const {
        std::vector<uint32_t> m;
        for (const auto& c : recorder->calls()) m.push_back(c.message);
        return m;
    }

    // Has to be declared before env, which is built from its path and is destroyed before it.
    twtest::TempDir dir;
    vexarhost::HostEnvironment env{dir.path(),
                                   {{"Image.so", familyDir() / "Image.so"},
                                    {"Paste.so", familyDir() / "NoExport.so"},
                                    {"Jlead.so", familyDir() / "NotALibrary.so"}},
                                   ""};
    TestFamilyRecorder* recorder = nullptr;
};

TEST_F(DispatcherTest, LoadsTheFamiliesOfTheReleaseRoot) {
    const t_AlgFamHeader* image = algdisp::family(1);
    ASSERT_NE(image, nullptr);
    EXPECT_STREQ(image->name, "Image");
    EXPECT_EQ(algdisp::loadRecord(1).state, algdisp::LoadRecord::loaded);
    EXPECT_EQ(algdisp::family(4), nullptr);  // Paste.so has no export
    EXPECT_EQ(algdisp::loadRecord(4).state, algdisp::LoadRecord::failed);
    EXPECT_EQ(algdisp::family(5), nullptr);  // Jlead.so is no library
    EXPECT_EQ(algdisp::loadRecord(5).state, algdisp::LoadRecord::failed);
    // A family without a default name has nothing to try, so its state stays apart from that of
    // family 3, whose library was looked for and not found.
    EXPECT_EQ(algdisp::loadRecord(2).state, algdisp::LoadRecord::notLoaded);  // no default name
    EXPECT_EQ(algdisp::loadRecord(3).state, algdisp::LoadRecord::failed);     // ORB2.so is not there
    const std::string bin = (env.releaseRoot() / "bin").string();
    EXPECT_TRUE(CxLog::contains("INFORMATIONAL: Algorithm Family DLL " + bin + "/Image.so successfully loaded\n"));
    EXPECT_TRUE(CxLog::contains("Error : Unable to locate the entry point for DLL " + bin + "/Paste.so\n"));
    EXPECT_TRUE(CxLog::contains("Error : Unable to locate the entry point for DLL " + bin + "/Jlead.so\n"));
    EXPECT_TRUE(CxLog::contains("WARNING: Load of Family library failed, code = 8\n"));
    EXPECT_TRUE(CxLog::contains("WARNING: Load of Family library failed, code = 2\n"));
    EXPECT_EQ(messagesSeen(), (std::vector<uint32_t>{0, 0}));  // broadcast to both algorithms
    EXPECT_STREQ(GetAlgFamilyName(1), "Image");
    EXPECT_STREQ(GetAlgorithmName(1, 2), "Check");
    EXPECT_EQ(GetAlgorithmNumber(1, "probe"), 1);
    EXPECT_EQ(GetAlgorithmNumber(1, "Voiding"), 0);  // a loaded family: only its own names
    // The family calls itself Image, so this lookup ignores case.
    EXPECT_EQ(GetAlgFamilyNumber("IMAGE"), 1);
    EXPECT_EQ(GetAlgFamTblPtr()->families[1], algdisp::family(1));
}

// The families that failed at startup are not tried again, or their warnings would be back in the
// cleared log. Both algorithms get message 1 all the same.
TEST_F(DispatcherTest, ReloadWithNothingNewTriesNothingButBroadcasts) {
    recorder->clear();
    CxLog::clear();
    EXPECT_EQ(ProcessADMsg(1, nullptr), 0);
    EXPECT_EQ(messagesSeen(), (std::vector<uint32_t>{1, 1}));
    EXPECT_FALSE(CxLog::contains("successfully loaded"));
    EXPECT_FALSE(CxLog::contains("Load of Family library failed"));
}

TEST_F(DispatcherTest, UnknownMessagesAndBroadcasts) {
    EXPECT_EQ(ProcessADMsg(4, nullptr), -3);
    EXPECT_EQ(ProcessADMsg(16, nullptr), -3);
    recorder->clear();
    // Message 11 reaches the algorithms as 10, which is why the last pair expected below differs
    // from the number sent.
    for (int32_t m : {13, 14, 15, 11}) EXPECT_EQ(ProcessADMsg(m, nullptr), 0);
    EXPECT_EQ(messagesSeen(), (std::vector<uint32_t>{13, 13, 14, 14, 15, 15, 10, 10}));
}

TEST_F(DispatcherTest, ThresholdTablesLearnedUseAndLearnedData) {
    // Four bytes per entry: family, algorithm, highest row, flags. The third entry has an
    // algorithm number out of range and the fourth a family that is not loaded; the first two take
    // effect regardless.
    uint8_t entries[] = {1, 1, 3, 0,  1, 2, 1, t_AlgCfgRecord::learnedJoint,  1, 200, 0, 0,  9, 1, 0, 0};
    t_AlgCfgRecord rec{4, entries};
    EXPECT_EQ(ProcessADMsg(2, &rec), 16);  // the learned-joint size of the entry with bit 0
    ASSERT_NE(table(1)->values, nullptr);
    EXPECT_EQ(table(1)->highestRow, 3u);
    // A row holds three thresholds, so 3 * 3 + 0 is the first threshold of row 3, the last row of
    // the table. Loading leaves it at value 10 with state 1.
    EXPECT_EQ(table(1)->values[3 * 3 + 0].value, 10.0f);
    EXPECT_EQ(table(1)->values[3 * 3 + 0].state, 1u);
    EXPECT_EQ(table(2)->highestRow, 1u);
    // The repeat gives the bad entry a second chance to be logged; without it the count of 1 below
    // would prove nothing.
    EXPECT_EQ(ProcessADMsg(2, &rec), 16);
    EXPECT_EQ(CxLog::count("Family 1, algorithm 200 is outside"), 1u);  // reported once per load

    EXPECT_EQ(setThreshold(1, "USE_LEARNED_JOINT", 1.0f, 1), 0);
    EXPECT_EQ(setThreshold(2, "USE_LEARNED_SUBTYPE", 1.0f, 0), 0);
    uint8_t learned[] = {1, 1, 3, 0, 1, 2, 1, 0};
    t_AlgCfgRecord use{2, learned};
    // Message 7 writes its answer into the flag byte of the caller's entries. The switches were
    // set at levels 1 and 0, below the entries' rows 3 and 1, and still count.
    EXPECT_EQ(ProcessADMsg(7, &use), 16);
    EXPECT_EQ(learned[3], t_AlgCfgRecord::learnedJoint);
    EXPECT_EQ(learned[7], t_AlgCfgRecord::learnedSubtype);

    EXPECT_EQ(ProcessADMsg(30, &use), 0);
    t_AlgFamHeader* h = algdisp::family(1);
    ASSERT_NE(h->learnedSubtypeData, nullptr);
    const uint8_t record[8] = {1, 0, 0, 0, 7, 7, 7, 7};
    t_LearnedSubtypeCopyMsg copy{1, 1, 8, record};
    EXPECT_EQ(ProcessADMsg(3, &copy), 0);
    // Records are 8 bytes long, so index 1 starts at byte 8, and byte 4 within it is the first 7
    // of the source.
    EXPECT_EQ(static_cast<uint8_t*>(h->learnedSubtypeData)[8 + 4], 7);
    // Each message spoils one field of the good one: an index past the last record, a negative
    // index, a short length, and a family that did not load.
    for (t_LearnedSubtypeCopyMsg bad : {t_LearnedSubtypeCopyMsg{1, 2, 8, record}, t_LearnedSubtypeCopyMsg{1, -1, 8, record},
                                        t_LearnedSubtypeCopyMsg{1, 0, 7, record}, t_LearnedSubtypeCopyMsg{4, 0, 8, record}})
        EXPECT_EQ(ProcessADMsg(3, &bad), -1) << bad.index << " " << bad.length;

    recorder->clear();
    // TearDown() sends message 12 again, so it has to cope with data already released. h is still
    // read below: the family header outlives the data it points to.
    EXPECT_EQ(ProcessADMsg(12, nullptr), 0);
    EXPECT_EQ(table(1)->values, nullptr);
    EXPECT_EQ(table(2)->values, nullptr);
    EXPECT_EQ(h->learnedSubtypeData, nullptr);
    EXPECT_EQ(messagesSeen(), (std::vector<uint32_t>{12, 12}));
    EXPECT_EQ(setThreshold(1, "MIN_GRAY", 1.0f, 0), 4);  // no value table any more
}

TEST_F(DispatcherTest, SettingThresholds) {
    // Gives algorithm 1 levels 0 to 2 and leaves algorithm 2 without a value table, which the case
    // with result 4 needs.
    uint8_t entries[] = {1, 1, 2, 0};
    t_AlgCfgRecord rec{1, entries};
    ASSERT_EQ(ProcessADMsg(2, &rec), 0);
    // The cases share one table and run in order: 100 goes into level 2 first, and the later
    // Initial case must replace it with 42. Result 1 stands for a refused value, family or
    // algorithm, 2 for the level, 3 for the name and 4 for a missing value table.
    struct Case {
        const char* name;
        float value;
        int32_t level;
        const char* state;
        int32_t family;
        int32_t algorithm;
        int32_t result;
    } cases[] = {
        {"MIN_GRAY", 100.0f, 2, "tuned", 1, 1, 0},   // the maximum is accepted
        {"MIN_GRAY", 100.5f, 1, "tuned", 1, 1, 1},   // above the maximum
        {"MIN_GRAY", 5.0f, 3, "tuned", 1, 1, 2},     // above the highest level
        {"MIN_GRAY", 5.0f, -1, "tuned", 1, 1, 2},    // before the table
        {"min_gray", 5.0f, 0, "tuned", 1, 1, 3},     // tuned names match exactly
        {"NONE", 5.0f, 0, "tuned", 1, 1, 3},
        {"MIN_GRAY", 5.0f, 0, "tuned", 0, 1, 1},
        {"MIN_GRAY", 5.0f, 0, "tuned", 1, 9, 1},     // no such algorithm
        {"MIN_GRAY", 5.0f, 0, "tuned", 4, 1, 1},     // family not loaded
        {"MAX_GRAY", 5.0f, 0, "tuned", 1, 2, 4},     // no value table
        {"min_gray", 42.0f, 0, "Initial", 1, 1, 0},  // the default, at every level
        {"nothing", 42.0f, 0, "initial", 1, 1, 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(setThreshold(c.algorithm, c.name, c.value, c.level, c.state, c.family), c.result)
            << c.name << " " << c.value << " " << c.level;
    t_ThreshTable* t = table(1);
    EXPECT_EQ(t->record(0)->defaultValue, 42.0f);
    for (uint32_t level = 0; level <= 2; ++level) EXPECT_EQ(t->values[level * 3].value, 42.0f);
    // State 4 is the flag that setThreshold() puts into its message.
    EXPECT_EQ(t->values[1 * 3].state, 4u);
}

TEST_F(DispatcherTest, DiagnosticBits) {
    // The fields are bits, family, algorithm and mask, and the mask selects the bits that may
    // change: flags of 0x82 with bits and mask 0x10000 become 0x10082. Family 0 with algorithm 0
    // or -1 reaches both algorithms. The flags accumulate, so the steps cannot be reordered.
    t_DiagBitsMsg none{0xFFFF, 0, 0, 0};
    EXPECT_EQ(ProcessADMsg(6, &none), 0);
    EXPECT_EQ(algdisp::descriptor(1, 1)->flags, 0u);
    t_DiagBitsMsg one{0x82, 1, 2, 0xFF};
    ProcessADMsg(6, &one);
    EXPECT_EQ(algdisp::descriptor(1, 1)->flags, 0u);
    EXPECT_EQ(algdisp::descriptor(1, 2)->flags, 0x82u);
    t_DiagBitsMsg all{0x10000, 0, -1, 0x10000};
    ProcessADMsg(6, &all);
    EXPECT_EQ(algdisp::descriptor(1, 1)->flags, 0x10000u);
    EXPECT_EQ(algdisp::descriptor(1, 2)->flags, 0x10082u);
    t_DiagBitsMsg clear{0, 0, 0, 0xFFFFFFFF};
    ProcessADMsg(6, &clear);
    EXPECT_EQ(algdisp::descriptor(1, 2)->flags, 0u);
    t_DiagBitsMsg outside{1, 1, 300, 1};
    ProcessADMsg(6, &outside);
    EXPECT_TRUE(CxLog::contains("Family 1, algorithm 300 is outside"));
}

}  // namespace
