// The characteristic writer: the legacy numbering of the loaded families,
// scaling and slice numbers of measurements, the diagnostic rules, defects,
// the occurrence counts and the plug-ins' misuses.

#include <gtest/gtest.h>

#include "ResultsFixture.h"
#include "sysframe/CxLog.h"
#include "vexarlib/dispatch/AlgDispatcher.h"
#include "vexarlib/alginterface/AlgInterface.h"
#include "vexarlib/board/CIASCAD.h"
#include "vexarlib/results/CIASRslts.h"
#include "vexarlib/results/ReTestHandler.h"
#include "vexarlib/results/ResFileWriter.h"
#include "vexarlib/records/t_AlgFamTbl.h"

namespace {

using restest::collection;

// Lets a record built in a test with a fixed number of measurements pass as the general type. It
// is a plain reinterpretation, so it holds only while both types share the same layout.
const t_CharacRecord* charac(const void* r) { return reinterpret_cast<const t_CharacRecord*>(r); }

// Gives each test an initialised engine with a small board. The result collection and the log are
// reached through static access and outlast a test, so they are emptied here rather than relying
// on a new fixture object.
class CharacteristicWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed assertion in SetUp skips the test body, so no test runs on an engine that did
        // not start.
        ASSERT_EQ(h.engine().Init(), 0u);
        h.install(restest::smallBoard(4));
        collection().clear();
        // Cleared last, so that messages from starting the engine and installing the board can't
        // satisfy a later CxLog::contains.
        CxLog::clear();
    }
    void TearDown() override { collection().clear(); }
    CIASRslts& writer() { return *h.engine().getRslts(); }
    // The results of a joint: (slice, name, value) in order.
    std::vector<std::tuple<int, std::string, float>> resultsOf(int joint) {
        std::vector<std::tuple<int, std::string, float>> out;
        std::vector<int> slices;
        collection().getAvailableSlicesForJoint(joint, slices);
        for (int s : slices) {
            std::vector<Result*> r;
            collection().getAllResultsForSlice(joint, s, r);
            // A result may have no name, and building a std::string from a null pointer is
            // undefined, so such a result shows up as "?".
            for (Result* x : r) out.emplace_back(s, x->getName() ? x->getName() : "?", x->getValue());
        }
        return out;
    }

    enginetest::EngineHarness h;
};

TEST_F(CharacteristicWriterTest, TheTestFamilyIsNumberedInBothModes) {
    const t_AlgDescriptor* probe = algdisp::descriptor(1, 1);
    const t_AlgDescriptor* check = algdisp::descriptor(1, 2);
    ASSERT_TRUE(probe && check);
    EXPECT_EQ(probe->legacyFamily, 1);
    EXPECT_EQ(probe->legacyAlgorithm, 1);
    EXPECT_EQ(check->legacyAlgorithm, 2);
    struct Expected {
        const t_CharacRecord* r;
        int normal, diagnostic;  // characteristic index = cumulative index in a single family
    };
    // The numbers run on across the algorithms of the family. In normal numbering the diagnostic
    // record is passed over, so check starts at 3; in diagnostic numbering it takes 3 and check
    // starts at 4.
    const Expected table[] = {{probe->characTable->record(0), 1, 1},
                              {probe->characTable->record(1), 2, 2},
                              {probe->characTable->record(2), 0, 3},  // diagnostic: diagnostic numbering only
                              {check->characTable->record(0), 3, 4},
                              {check->characTable->record(1), 4, 5}};
    for (const Expected& e : table) {
        SCOPED_TRACE(e.r->name);
        EXPECT_EQ(e.r->normalCharac, e.normal);
        EXPECT_EQ(e.r->normalCumulative, e.normal);
        // A record without a normal number has no normal family either: 0 means not numbered, as
        // real numbers start at 1.
        EXPECT_EQ(e.r->normalFamily, e.normal ? 1 : 0);
        EXPECT_EQ(e.r->diagCharac, e.diagnostic);
        EXPECT_EQ(e.r->diagCumulative, e.diagnostic);
        EXPECT_EQ(e.r->diagFamily, 1);
    }
    EXPECT_EQ(collection().getNumLegacyFamilies(), 1);
    EXPECT_EQ(collection().getNumLegacyAlgorithms(), 2);
    EXPECT_EQ(collection().getNumLegacyCharacteristics(), 5);  // the larger numbering
}

TEST_F(CharacteristicWriterTest, FamiliesWithoutAlgorithmsTakeNoNumber) {
    // The numbers start at 0, so any other value found below was put there by numberFamilies.
    t_CharacRecordOf<1> c1{"C", 0x01, 1, 0, 0, 0, 0, 0, 0, {{"V", 0x84}}};
    t_CharacTableOf<1> table1{1, {reinterpret_cast<t_CharacRecord*>(&c1)}};
    t_AlgDescriptor a{"A", "", 0, reinterpret_cast<t_CharacTable*>(&table1), nullptr, nullptr, 0, 0, {0, 0}};
    t_AlgDescriptor beyond{"B", "", 0, nullptr, nullptr, nullptr, 0, 0, {0, 0}};
    t_AlgFamHeader empty{}, used{}, short2{};
    empty.slotCount = 128;
    used.slotCount = 128;
    used.descriptors[5] = &a;
    short2.slotCount = 2;
    short2.descriptors[2] = &beyond;  // at the slot count: outside the walk
    t_AlgFamTbl families{};
    families.slotCount = 128;
    // The families sit in slots 2, 3 and 4, but just the last has an algorithm within its slot
    // count. It becomes family 1, which shows that numbers follow the order of used families and
    // not the slot index.
    families.families[2] = &empty;
    families.families[3] = &short2;
    families.families[4] = &used;
    // The call writes the numbers into the descriptors and records themselves, besides returning
    // the totals. Passing false fills the normal set, as the check of c1 shows.
    const CIASRslts::Numbering n = CIASRslts::numberFamilies(&families, false);
    EXPECT_EQ(n.families, 1);
    EXPECT_EQ(n.algorithms, 1);
    EXPECT_EQ(n.characteristics, 1);
    EXPECT_EQ(a.legacyFamily, 1);
    EXPECT_EQ(c1.normalFamily, 1);
    EXPECT_EQ(beyond.legacyFamily, 0);
}

TEST_F(CharacteristicWriterTest, MeasurementsAreScaledAndSetTheSlice) {
    t_CharacRecordOf<4> c{"Scaled", 0x01, 4, 1, 1, 1, 1, 1, 1,
                          {{"Ratio", 0x201}, {"slice number", 0x1}, {"Tenths", 0x142}, {"Thousandths", 0x384}}};
    // A header opens a block, the measurements then match the record's entries by position, and
    // the end call closes it. The refused second header leaves the first block open, so the
    // measurements below still belong to it.
    ASSERT_EQ(WriteCharacteristicHeader(0, 2, 0, charac(&c)), 0);
    EXPECT_EQ(WriteCharacteristicHeader(0, 2, 0, charac(&c)), -1);  // a block is open
    WriteMeasurement(1.234f);
    WriteMeasurement(3.0f);  // lower-case "slice number" still sets the slice
    WriteMeasurement(-0.5f);
    WriteMeasurement(0.002f);
    WriteMeasurement(9.0f);  // past the count: reported, dropped
    WriteCharacteristicEnd();
    EXPECT_TRUE(CxLog::contains("measurementCounter < numberOfMeasurements"));
    WriteMeasurement(9.0f);  // no block open
    EXPECT_TRUE(CxLog::contains("Assertion \"pCharacteristic != NULL\""));
    const auto r = resultsOf(2);
    ASSERT_EQ(r.size(), 4u);
    // Results ahead of the slice entry keep slice -1, while that entry and those after it get 3.
    // The expected value is computed in float like this on purpose of exact equality: 1.234f * 100
    // is not exactly 123.4.
    EXPECT_EQ(r[0], std::make_tuple(-1, std::string("Ratio"), 1.234f * 100.0f));
    EXPECT_EQ(r[1], std::make_tuple(3, std::string("slice number"), 3.0f));
    EXPECT_EQ(r[2], std::make_tuple(3, std::string("Tenths"), -5.0f));
    EXPECT_EQ(r[3], std::make_tuple(3, std::string("Thousandths"), 0.002f * 1000.0f));
    uint8_t bytes[4];
    ASSERT_EQ(ResFileWriter::encodeValue(std::get<2>(r[0]), 0x01, bytes), 1);
    EXPECT_EQ(bytes[0], 123);  // 123.4 as the byte 123
}

TEST_F(CharacteristicWriterTest, DiagnosticCharacteristicsNeedDiagnosticFileMode) {
    t_CharacRecordOf<1> diag{"Diag", 0x16, 1, 0, 0, 1, 3, 0, 3, {{"V", 0x84}}};
    // The header reports success even though the block will be dropped, so a caller can go on with
    // its measurements and the end call as usual.
    ASSERT_EQ(WriteCharacteristicHeader(0, 1, 4, charac(&diag)), 0);
    WriteMeasurement(2.0f);
    WriteCharacteristicEnd();
    EXPECT_TRUE(CxLog::contains("Cannot report diagnostics in normal mode."));
    EXPECT_TRUE(resultsOf(1).empty());  // nothing of the block is stored
    // Degree 4 would count as a defect in a stored block; a dropped one leaves the bad joint count
    // alone too.
    EXPECT_EQ(collection().getBadJointCount(), 0);

    // The mode follows this bit of the board data while the engine runs, with no new Init. Or-ing
    // it in keeps the other bits of the mask.
    h.engine().getCAD()->diagMask |= CIASCAD::measurementFlag;
    ASSERT_TRUE(writer().isDiagnosticMode());
    ASSERT_EQ(WriteCharacteristicHeader(0, 1, 4, charac(&diag)), 0);
    WriteMeasurement(2.0f);
    WriteCharacteristicEnd();
    std::vector<Result*> r;
    collection().getResults(1, r);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0]->getLegacyCumulativeCharacteristicIndex(), 3);  // the diagnostic numbers
    EXPECT_EQ(r[0]->getLegacyCharacteristicIndex(), 3);
    // The header was given degree 4. With the degree forced to 1 the result passes, so a
    // diagnostic can't mark the joint as bad, although its type is still DEFECT_RESULT.
    EXPECT_EQ(r[0]->getLegacyDefectDegree(), 1);  // forced to 1
    EXPECT_TRUE(r[0]->getPassStatus());
    EXPECT_EQ(r[0]->getType(), DEFECT_RESULT);
}

TEST_F(CharacteristicWriterTest, AFailingPassFailCallIsADefect) {
    t_CharacRecordOf<1> passFail{"PF", 0x06, 1, 1, 4, 1, 5, 4, 5, {{"V", 0x4}}};
    // The loop value serves as both joint and degree, so joint 1 gets degree 1, joint 2 degree 2
    // and joint 4 degree 4. The last two are the 2 bad joints expected below.
    for (int degree : {1, 2, 4}) {
        ASSERT_EQ(writeCharacteristicHeaderForPostProcessorAlgorithm(7, 0, degree, degree, charac(&passFail)), 0);
        WriteMeasurement(static_cast<float>(degree));
        WriteCharacteristicEnd();
    }
    std::vector<Result*> r;
    // Joint 1 is listed here although it passed, so a defect result alone doesn't mean a defect;
    // the pass status decides.
    collection().getDefectResults(1, r);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_TRUE(r[0]->getPassStatus());  // degree 1 is no defect
    EXPECT_EQ(collection().getBadJointCount(), 2);
    EXPECT_EQ(h.engine().getReTestHandler()->getRetestViews(), (std::vector<int32_t>{7}));  // added twice, compacted
}

TEST_F(CharacteristicWriterTest, OccurrencesAddUp) {
    const t_AlgDescriptor* check = algdisp::descriptor(1, 2);
    IncAlgOcc(check, 3);
    IncAlgOcc(check, 4);
    // A null descriptor is accepted and adds nothing: the totals stay at 3 + 4 = 7.
    IncAlgOcc(nullptr, 4);
    // The tables are indexed by legacy number minus one: algorithm 2 is entry 1, and family 1 is
    // entry 0. The family entry grows along with its algorithm's.
    EXPECT_EQ(collection().getLegacyAlgorithmOccurenceTable()[1].load(), 7);
    EXPECT_EQ(collection().getLegacyAlgorithmOccurenceTable()[0].load(), 0);
    EXPECT_EQ(collection().getLegacyFamilyOccurenceTable()[0].load(), 7);
}

}  // namespace
