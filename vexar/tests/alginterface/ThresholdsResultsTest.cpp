// Thresholds by subtype row, learning arithmetic, learned subtype data and the
// characteristic headers of the current joint, written through the engine's
// characteristic writer into the joint results collection.

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>
#include <vector>

#include "../EngineHarness.h"
#include "support/JointContextBuilder.h"
#include "sysframe/CxLog.h"
#include "vexarlib/dispatch/AlgDispatcher.h"
#include "vexarlib/alginterface/AlgInterface.h"
#include "vexarlib/results/JointResultsCollection.h"
#include "vexarlib/results/Result.h"

namespace {

using algtest::JointContextBuilder;

// The record starts zeroed, so the texts, limits and lists a test does not set are null or zero.
t_ThreshRecord threshold(const char* name, uint32_t type, float defaultValue) {
    t_ThreshRecord r{};
    r.name = name;
    r.valueType = type;
    r.defaultValue = defaultValue;
    return r;
}

// Two thresholds (a float "RATIO" and a long "COUNT") over rows 0 to 5: row s
// holds 10 s + 0.9 and 100 + s.
struct Thresholds {
    // Values lie row by row with one entry per threshold, so threshold i of row s is at values[2 *
    // s + i]: RATIO of row 3 is values[6] = 30.9 and COUNT is values[7] = 103. highestRow is
    // inclusive, hence six rows and twelve entries. table.values points into this same object, so
    // a copy would still read the original's values.
    Thresholds() {
        table.count = 2;
        table.highestRow = 5;
        table.records[0] = threshold("RATIO", 0, -1.0f);
        table.records[1] = threshold("COUNT", 1, -2.0f);
        for (uint32_t s = 0; s <= 5; ++s) {
            values[2 * s] = t_ThreshValue{10.0f * s + 0.9f, 1};
            values[2 * s + 1] = t_ThreshValue{100.0f + s, 1};
        }
        table.values = values;
    }
    const t_ThreshTable* get() const { return reinterpret_cast<const t_ThreshTable*>(&table); }
    t_ThreshTableOf<2> table{};
    t_ThreshValue values[12];
};

// A subtype above highestRow or below zero falls back to row 0 and is not clamped to the nearest
// row: 6 gives 0.9, not 50.9. Row 5 is the last one read as itself.
TEST(Thresholds, ASubtypeOutsideTheRowsReadsRowZero) {
    Thresholds t;
    const struct {
        int32_t subtype;
        float ratio;
    } table[] = {{0, 0.9f}, {3, 30.9f}, {5, 50.9f}, {6, 0.9f}, {7, 0.9f}, {-1, 0.9f}, {-32768, 0.9f}};
    for (const auto& k : table) {
        EXPECT_EQ(FloatThreshValue(t.get(), k.subtype, 0), k.ratio) << k.subtype;
        EXPECT_EQ(LongThreshValue(t.get(), k.subtype, 1), k.subtype >= 0 && k.subtype <= 5 ? 100 + k.subtype : 100);
    }
}

TEST(Thresholds, AFloatReadAsLongWarnsWithItsNameAndTruncates) {
    Thresholds t;
    // values[0] and values[2] are RATIO in rows 0 and 1. The negative case tells truncation toward
    // zero (-2) from rounding down (-3).
    t.values[0].value = 2.9f;
    t.values[2].value = -2.9f;
    CxLog::clear();
    EXPECT_EQ(LongThreshValue(t.get(), 0, 0), 2);
    EXPECT_TRUE(CxLog::contains("Read non-long threshold RATIO as long, remainder lost.\n"));
    EXPECT_EQ(LongThreshValue(t.get(), 1, 0), -2);
    // Clearing the log drops the RATIO warnings, so the last check sees only what reading COUNT, a
    // long, logs.
    CxLog::clear();
    EXPECT_EQ(LongThreshValue(t.get(), 0, 1), 100);
    EXPECT_FALSE(CxLog::contains("Read non-long threshold"));
}

// With no value array the row plays no part: the result is the record's own defaultValue,
// converted to the type asked for, so -2.0f is read as -2.
TEST(Thresholds, ATableWithoutValuesGivesTheDefaults) {
    Thresholds t;
    t.table.values = nullptr;
    EXPECT_EQ(FloatThreshValue(t.get(), 3, 0), -1.0f);
    EXPECT_EQ(LongThreshValue(t.get(), 3, 1), -2);
}

// One call folds values[i] into records[i]. The empty record takes the value as its mean, and the
// second goes from sum 6 to 12 and from sum of squares 20 to 20 + 36 = 56. The plugin4 byte must
// survive, since learning may touch only the statistics.
TEST(Learning, FoldsValuesIntoEachRecord) {
    t_LearnedValue records[2] = {};
    records[1].count = 3;
    records[1].mean = 2.0f;
    records[1].sum = 6.0;
    records[1].sumOfSquares = 20.0;
    records[0].plugin4[0] = 0xAB;
    const float values[2] = {4.0f, 6.0f};
    int32_t status = 0;
    LearnValue(&status, values, 2, records);
    EXPECT_EQ(status, 65537);
    EXPECT_EQ(records[0].count, 1);
    EXPECT_EQ(records[0].mean, 4.0f);
    EXPECT_EQ(records[0].sum, 4.0);
    EXPECT_EQ(records[0].sumOfSquares, 16.0);
    EXPECT_EQ(records[0].plugin4[0], 0xAB);
    EXPECT_EQ(records[1].count, 4);
    EXPECT_EQ(records[1].mean, 3.0f);  // 3/4 x 2 + 6/4
    EXPECT_EQ(records[1].sum, 12.0);
    EXPECT_EQ(records[1].sumOfSquares, 56.0);
}

// Sample variance from running sums, (n x squares - sum x sum) / (n x (n - 1)): (60 - 36) / 6 = 4.
// A count of 1 would divide by zero and gives 0, and a negative numerator is also held at 0.
TEST(Learning, VarianceOfSums) {
    EXPECT_EQ(VarianceValue(6.0, 20.0, 3), 4.0f);
    EXPECT_EQ(VarianceValue(6.0, 20.0, 1), 0.0f);
    EXPECT_EQ(VarianceValue(6.0, 11.0, 3), 0.0f);  // 33 - 36 < 0
}

// Each test gets a new engine and joint context, but the results collection is one shared
// instance, so it is emptied before and after every test to keep joints of one test out of the
// next.
class ResultWriting : public ::testing::Test {
protected:
    // Subtype 2 selects the row in the learned subtype test. The slice entry holds 4 and 7, and
    // the tests expect zone 4 and slice number 8 from it.
    static RuntimeBoard board() {
        RuntimeBoard b = JointContextBuilder::board(4);
        b.views[0].subviews[0].subtype = 2;
        b.views[0].subviews[0].slices[0] = RuntimeBoard::SliceAlgorithms{4, 7, {{1, 1}}};
        return b;
    }
    // The board is installed only once Init has succeeded, and it matches the one the context was
    // built from. The log is cleared last, so a test sees only its own messages.
    void SetUp() override {
        ASSERT_EQ(h.engine().Init(), 0u);
        h.install(board());
        collection().clear();
        b.message(16).build();
        CxLog::clear();
    }
    void TearDown() override { collection().clear(); }
    static JointResultsCollection& collection() { return *JointResultsCollection::getInstance(); }
    JointContext& c() { return b.context(); }
    // (slice, name, value) of a sorted joint's results, in order.
    std::vector<std::tuple<int, std::string, float>> resultsOf(int sorted) {
        std::vector<std::tuple<int, std::string, float>> out;
        std::vector<int> slices;
        // Results written without a slice come back under slice -1, so they appear in this list
        // too.
        collection().getAvailableSlicesForJoint(sorted, slices);
        for (int s : slices) {
            std::vector<Result*> r;
            collection().getAllResultsForSlice(sorted, s, r);
            // A null name becomes "?", because a std::string must not be built from a null
            // pointer.
            for (Result* x : r) out.emplace_back(s, x->getName() ? x->getName() : "?", x->getValue());
        }
        return out;
    }
    const t_CharacRecord* slice() const { return reinterpret_cast<const t_CharacRecord*>(&slice_); }
    const t_CharacRecord* plain() const { return reinterpret_cast<const t_CharacRecord*>(&plain_); }

    // Declared before the context builder, so the engine is constructed first and destroyed after
    // it.
    enginetest::EngineHarness h;
    JointContextBuilder b{board()};
    // Three measurements, of which the ordinary header fills the first two. Size comes back
    // multiplied by 100 (1.5 gives 150), while Area in the plain record comes back unchanged.
    t_CharacRecordOf<3> slice_{"Diameter", 0x21, 3, 1, 1, 1, 1, 1, 1,
                               {{"Slice Number", 0x1}, {"Zone", 0x1}, {"Size", 0x10242}}};
    t_CharacRecordOf<1> plain_{"Area", 0x01, 1, 1, 2, 1, 2, 2, 2, {{"Area", 0x10084}}};
};

// The header itself writes slice number and zone, so the single WriteMeasurement lands on Size,
// the third measurement. The slice number also files the whole block under slice 8. Area is
// written second but listed first, under -1.
TEST_F(ResultWriting, ASliceCharacteristicGetsSliceAndZoneFirst) {
    ASSERT_EQ(SetJointNum(&c(), 1), 1);
    EXPECT_EQ(WriteAlgCharacHeader(&c(), 1, slice()), 0);
    WriteMeasurement(1.5f);
    WriteCharacteristicEnd();
    EXPECT_EQ(WriteAlgCharacHeader(&c(), 1, plain()), 0);
    WriteMeasurement(1.5f);
    WriteCharacteristicEnd();
    using R = std::tuple<int, std::string, float>;
    EXPECT_EQ(resultsOf(1), (std::vector<R>{R{-1, "Area", 1.5f}, R{8, "Slice Number", 8.0f}, R{8, "Zone", 4.0f},
                                            R{8, "Size", 150.0f}}));
}

// Here the caller must write all three measurements in order. The slice it writes, 3, decides
// where the block is filed, in place of the context's slice 8.
TEST_F(ResultWriting, TheManualSliceHeaderLeavesTheSliceToTheAlgorithm) {
    ASSERT_EQ(SetJointNum(&c(), 0), 0);
    EXPECT_EQ(WriteAlgCharacHeaderManualSlice(&c(), 1, slice()), 0);
    WriteMeasurement(3.0f);
    WriteMeasurement(1.0f);
    WriteMeasurement(0.25f);
    WriteCharacteristicEnd();
    using R = std::tuple<int, std::string, float>;
    EXPECT_EQ(resultsOf(0), (std::vector<R>{R{3, "Slice Number", 3.0f}, R{3, "Zone", 1.0f}, R{3, "Size", 25.0f}}));

    // Not a slice measurement: a coding error, and no block is opened.
    EXPECT_EQ(WriteAlgCharacHeaderManualSlice(&c(), 1, plain()), -1);
    EXPECT_TRUE(CxLog::contains(
        "Coding error, WriteAlgCharacHeaderManualSlice should only be called for a slice measurement.\n"));
    // A header is refused while another block is open, so the 0 here shows that the rejected call
    // left none behind.
    EXPECT_EQ(WriteAlgCharacHeader(&c(), 1, plain()), 0);
    WriteCharacteristicEnd();
}

// The refused header must write nothing: slice number 8 would otherwise land in the open Area
// block ahead of the real value 2.
TEST_F(ResultWriting, ASecondOpenHeaderWritesNoSliceValues) {
    ASSERT_EQ(SetJointNum(&c(), 2), 2);
    ASSERT_EQ(WriteAlgCharacHeader(&c(), 1, plain()), 0);
    EXPECT_EQ(WriteAlgCharacHeader(&c(), 1, slice()), -1);
    WriteMeasurement(2.0f);
    WriteCharacteristicEnd();
    using R = std::tuple<int, std::string, float>;
    EXPECT_EQ(resultsOf(2), (std::vector<R>{R{-1, "Area", 2.0f}}));
}

// With sorted joint 1 current, the argument 2 sends the block to sorted joint 3, which is pin 4,
// and leaves joint 1 empty. Slice and zone still come from the current context. The lookups
// confirm that the collection also knows the pin and view of the joint written this way.
TEST_F(ResultWriting, AnInactivePinLandsOnItsOwnJoint) {
    ASSERT_EQ(SetJointNum(&c(), 1), 1);  // sorted joint 1, pin 2
    EXPECT_EQ(WriteInactivePinAlgCharacHeader(&c(), 1, slice(), 2), 0);
    WriteMeasurement(0.5f);
    WriteCharacteristicEnd();
    using R = std::tuple<int, std::string, float>;
    EXPECT_EQ(resultsOf(3), (std::vector<R>{R{8, "Slice Number", 8.0f}, R{8, "Zone", 4.0f}, R{8, "Size", 50.0f}}));
    EXPECT_TRUE(resultsOf(1).empty());
    int sorted = -1, viewRel = -1, view = -1;
    collection().getSortedJointNumberFromComponentAndPin(0, 4, sorted);
    collection().getViewRelativePinNumberFromSortedJointNumber(3, viewRel);
    collection().getViewNumberFromSortedJointNumber(3, view);
    EXPECT_EQ(sorted, 3);
    EXPECT_EQ(viewRel, 3);
    EXPECT_EQ(view, 0);
}

TEST_F(ResultWriting, LearnedSubtypeDataOfTheJointsSubtype) {
    t_AlgFamHeader* family = algdisp::family(1);
    ASSERT_NE(family, nullptr);
    EXPECT_EQ(AlgGetLearnedSubtypeData(&c()), nullptr);  // none loaded
    // Room for eight subtype rows of the family's own row size; subtype 2 must yield the address
    // two rows in.
    std::vector<uint8_t> data(8 * family->learnedSubtypeSize);
    family->learnedSubtypeData = data.data();
    EXPECT_EQ(AlgGetLearnedSubtypeData(&c()), data.data() + 2 * family->learnedSubtypeSize);
    b.algorithm(2, 1);  // a family that is not loaded
    EXPECT_EQ(AlgGetLearnedSubtypeData(&c()), nullptr);
    // The family record outlives this test's local buffer, so the pointer is taken out before the
    // buffer is freed.
    family->learnedSubtypeData = nullptr;
    EXPECT_EQ(AlgGetLearnedJointData(&c()), nullptr);  // no learned joint data in use
}

}  // namespace
