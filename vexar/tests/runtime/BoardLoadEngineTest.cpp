// The fixture panel loaded by the engine: every accessor, name map, neighbour
// record, threshold, switch and calibration as written; the reload rules of
// LoadBoardCAD; an inspection of the loaded board.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <set>

#include "vexarlib/board/NeighborManager.h"
#include "RuntimeFixture.h"
#include "runtimefiles/RuntimeFiles.h"
#include "vexarlib/engine/CVexar.h"
#include "vexarlib/board/CadAccessors.h"
#include "vexarlib/calibration/SolderCalInfo.h"

namespace {

using enginetest::EngineHarness;

// Writes a fixture panel to disk, has the engine load its second board, and holds what the
// accessors return against the tables of the same panel object. LoadBoardCAD comes first in each
// test, since the accessors work on the board it loaded. The inspection test then goes on through
// images, view list, StartInspection and EndInspection before it reads the calls the test family
// recorded. The panel must stay as it was written, or the comparisons lose their basis.
class BoardLoadEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(h.engine().Init(), 0u);
        // The files have to be in place before LoadBoardCAD, which each test calls for itself.
        RuntimeFolderWriter(rttest::rootsOf(h.work(), h.rel())).write(panel);
    }
    // Index 1 is the board that loads as number 2, BOARD2.
    const RuntimeBoard& board() const { return panel.boards[1]; }
    // at() throws for a name without a table, so a misspelt file name fails the test instead of
    // comparing nothing.
    std::vector<uint8_t> table(const std::string& name) const { return board().tables().at(name); }
    // Record `index` of a written table.
    template <class T>
    ::testing::AssertionResult same(const T* actual, const std::string& file, int64_t index) const {
        // The record size comes from the accessor's return type, so record i starts at i *
        // sizeof(T) in the table. Null and an index past the end are turned away before memcmp,
        // which would otherwise read outside the bytes: with 3 records, index 3 is refused because
        // 4 * sizeof(T) exceeds the size.
        const std::vector<uint8_t> bytes = table(file);
        if (!actual) return ::testing::AssertionFailure() << file << " record " << index << ": null";
        if ((index + 1) * static_cast<int64_t>(sizeof(T)) > static_cast<int64_t>(bytes.size()))
            return ::testing::AssertionFailure() << file << " record " << index << " was not written";
        if (std::memcmp(actual, bytes.data() + index * sizeof(T), sizeof(T)) != 0)
            return ::testing::AssertionFailure() << file << " record " << index << " differs";
        return ::testing::AssertionSuccess();
    }

    EngineHarness h;
    RuntimePanel panel = rttest::fixturePanel();
};

TEST_F(BoardLoadEngineTest, FixturePanelLoadsWithEveryRecordAsWritten) {
    const LOAD_BRDCAD_INFO r = rttest::request();
    ASSERT_EQ(h.engine().LoadBoardCAD(&r), 0u);
    CIASCAD* cad = h.engine().getCAD();
    ASSERT_TRUE(cad->loaded);
    EXPECT_EQ(cad->boardNumber, 2);
    EXPECT_EQ(cad->boardName, "BOARD2");
    EXPECT_STREQ(getPanelName(), "PANEL1");
    EXPECT_EQ(cad->viewCount(), 3);
    EXPECT_EQ(cad->jointRecordCount, board().jointRecordCount());
    // 9 + 8 + 2 + 2: the pins of BGA9, of QFP8 and of the two chips.
    EXPECT_EQ(cad->totalSortedJointCount, 21);

    // SUBVIEWS.RTF holds the subviews of all views one after another, so this index runs on across
    // views, while GetSubviewPtr counts from 0 within each view.
    int64_t subviewIndex = 0;
    for (int32_t v = 0; v < 3; ++v) {
        const ViewListRecord* view = GetViewPtr(v);
        EXPECT_TRUE(same(view, "VIEWLIST.RTF", v));
        ASSERT_NE(GetViewDzPtr(v), nullptr);
        EXPECT_EQ(*GetViewDzPtr(v), 0);  // created with zeros
        // The accessors for slices, joints and slice algorithms take a number relative to the view
        // or subview; the record in the file is that number plus the first index stored in the
        // parent record.
        for (int32_t s = 0; s < view->sliceCount; ++s)
            EXPECT_TRUE(same(GetSliceHeightsPtr(v, s), "SLICE_ZS.RTF", view->firstSliceHeight + s));
        for (int32_t k = 0; k < view->subviewCount; ++k, ++subviewIndex) {
            const SubviewRecord* sv = GetSubviewPtr(v, k);
            EXPECT_TRUE(same(sv, "SUBVIEWS.RTF", subviewIndex));
            for (int32_t j = 0; j < sv->jointRecordCount; ++j)
                EXPECT_TRUE(same(GetJointPtr(nullptr, sv, j), "JOINTLST.RTF", sv->firstJointRecord + j));
            for (int32_t s = 0; s < view->sliceCount; ++s) {
                const SliceAlgRecord* algs = GetSliceAlgsPtr(sv, s);
                EXPECT_TRUE(same(algs, "SLICEALG.RTF", sv->firstSliceAlg + s));
                EXPECT_TRUE(same(GetAlgorithmPtr(algs), "ALGOLIST.RTF", algs->firstAlgorithm));
            }
            ASSERT_NE(GetLearnedJointData(nullptr, sv, 0), nullptr);  // USE_LEARNED_JOINT: a built file of zeros
            EXPECT_EQ(*static_cast<const uint8_t*>(GetLearnedJointData(nullptr, sv, 0)), 0);
        }
    }
    // The total also shows that the loops above were not passed over because of zero counts.
    EXPECT_EQ(subviewIndex, 5);
    EXPECT_EQ(GetSubviewPtr(0, 1)->angle, 45);
    EXPECT_EQ(GetJointPtr(nullptr, GetSubviewPtr(0, 1), 0)->flags, JointListRecord::flagNextPad);
    EXPECT_EQ(GetJointPtr(nullptr, GetSubviewPtr(1, 0), 2)->flags, JointListRecord::flagThroughHole);
    ASSERT_NE(GetFamilyVerPtr(0), nullptr);
    EXPECT_EQ(static_cast<const AlgoVerRecord*>(GetFamilyVerPtr(0))->version, 100);
    EXPECT_EQ(GetFamilyVerPtr(1), nullptr);

    // Names, neighbours, thresholds, switches and calibration.
    EXPECT_EQ(cad->getComponentNameMap(), (std::map<int32_t, std::string>{{0, "U1"}, {1, "U2"}, {2, "C1"}, {3, "R1"}}));
    EXPECT_EQ(cad->getPackageNameMap(),
              (std::map<int32_t, std::string>{{0, "BGA9"}, {1, "QFP8"}, {2, "CHIP0603"}, {3, "CHIP0603"}}));
    ASSERT_EQ(cad->getPinNameMap().size(), 21u);
    // Keys count from 0 over the whole board: 4 is the fifth pin of BGA9, and 16 = 9 + 8 - 1 is
    // the last pin of QFP8.
    EXPECT_EQ(cad->getPinNameMap().at(4), "B2");
    EXPECT_EQ(cad->getPinNameMap().at(16), "8");
    EXPECT_TRUE(cad->hasPinNames());
    EXPECT_TRUE(checkNeighborsFile());
    // Pin numbers count from 1 here, so pin 5 of component 0 is the B2 that has key 4 in the pin
    // name map.
    const PinNeighborRecord* pin5 = getPinNeighborRecord(0, 5);
    ASSERT_NE(pin5, nullptr);
    EXPECT_EQ(pin5->getPinName(), "B2");
    EXPECT_EQ(pin5->getNeighborVector(), (std::vector<int32_t>{4, 6}));
    EXPECT_FALSE(pin5->getSufficientNeighbors());
    EXPECT_DOUBLE_EQ(pin5->getPinXLocation(), 7.5);
    EXPECT_EQ(getPinNeighborRecord(0, 1)->getNeighborVector(), (std::vector<int32_t>{2}));
    EXPECT_EQ(getPinNeighborRecord(1, 1), nullptr);  // QFP8 has no records
    EXPECT_EQ(getPinNeighborRecord(2, 1), nullptr);  // C1 has no component entry

    // Loaded thresholds land in the algorithm descriptors rather than in the CAD object, so they
    // are read from there.
    const t_ThreshTable* probe = algdisp::descriptor(1, 1)->threshTable;
    const t_ThreshTable* check = algdisp::descriptor(1, 2)->threshTable;
    EXPECT_EQ(probe->values[0].value, 42.5f);
    EXPECT_EQ(probe->values[1].value, 1.0f);  // USE_LEARNED_JOINT
    // The values lie in rows of count entries, so n * count is the first entry of row n.
    EXPECT_EQ(check->values[0 * check->count].value, 190.0f);
    EXPECT_EQ(check->values[1 * check->count].value, 180.0f);
    EXPECT_EQ(check->values[2 * check->count].value, 190.0f);  // the "not tuned" line is not sent
    EXPECT_EQ(cad->diagMask, 0x101u);
    EXPECT_TRUE(cad->measurementMode());
    EXPECT_EQ(cad->dataFlags, CIASCAD::useLearnedJoint);

    EXPECT_FLOAT_EQ(GetFovMils(1), 400.0f);
    EXPECT_FLOAT_EQ(GetFovMils(2), 650.0f);
    // Field-of-view indices start at 1; 0 and the index past the two calibrations give 0 mils.
    EXPECT_EQ(GetFovMils(0), 0.0f);
    EXPECT_EQ(GetFovMils(3), 0.0f);
    // Calibration indices start at 0, unlike those of GetFovMils: 0 is the 400 mil table and 1 the
    // 650 mil one.
    const auto* info = static_cast<const SolderCalInfo*>(GetSolderCalInfo(0));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->gain, nullptr);
    const auto tt = runtimefiles::thicknessTableFile(panel.thicknessTable(400, 3));
    EXPECT_EQ(std::memcmp(info->table, tt.data(), tt.size()), 0);
    ASSERT_NE(GetSolderCalInfo(1), nullptr);
    EXPECT_EQ(static_cast<const SolderCalInfo*>(GetSolderCalInfo(1))->table[768],
              panel.thicknessTable(650, 5)[768]);
    // An index on either side of the two calibrations gives null, so a caller has to test the
    // pointer.
    EXPECT_EQ(GetSolderCalInfo(2), nullptr);
    EXPECT_EQ(GetSolderCalInfo(-1), nullptr);
}

TEST_F(BoardLoadEngineTest, ReloadsOnlyForANewerBoardOrThresholdsFile) {
    LOAD_BRDCAD_INFO r = rttest::request();
    ASSERT_EQ(h.engine().LoadBoardCAD(&r), 0u);
    // Kept to tell by its address whether a load made a new CAD object or left the present one.
    const CIASCAD* first = h.engine().getCAD();
    ASSERT_EQ(h.engine().LoadBoardCAD(&r), 0u);
    EXPECT_EQ(h.engine().getCAD(), first);  // identical request: nothing read again

    // A different board number alone changes the object in place, which is why the 7 can be read
    // through the old pointer. The number then goes back to 2, so the last load differs from the
    // first request only by the file's time.
    r.boardNumber = 7;
    ASSERT_EQ(h.engine().LoadBoardCAD(&r), 0u);
    EXPECT_EQ(h.engine().getCAD(), first);
    EXPECT_EQ(first->boardNumber, 7);  // only updated
    r.boardNumber = 2;

    const std::filesystem::path thresholds =
        RuntimeFolderWriter(rttest::rootsOf(h.work(), h.rel())).panelLoadDirectory("PANEL1") / "THRSHLDS.RTF";
    // Moving the time on by 5 seconds makes the file newer without touching its contents, and is a
    // wide enough step for file systems with coarse time stamps.
    std::filesystem::last_write_time(thresholds, std::filesystem::last_write_time(thresholds) + std::chrono::seconds(5));
    ASSERT_EQ(h.engine().LoadBoardCAD(&r), 0u);
    // Only the address in first is used from here on, since a reload may end the object it pointed
    // to.
    EXPECT_NE(h.engine().getCAD(), first);
    EXPECT_TRUE(h.engine().getCAD()->loaded);
}

TEST_F(BoardLoadEngineTest, InspectionSeesEveryJointWithTheWrittenGeometry) {
    const LOAD_BRDCAD_INFO r = rttest::request();
    ASSERT_EQ(h.engine().LoadBoardCAD(&r), 0u);
    h.writeImages(board());
    TestFamilyRecorder* recorder = EngineHarness::recorder();
    ASSERT_NE(recorder, nullptr);
    // Cleared after the load, so that the calls examined below come from the inspection alone.
    recorder->clear();
    ASSERT_EQ(h.engine().LoadTestViewList(1, nullptr, 3), 0u);
    VOZ_INSPECT start = EngineHarness::inspectRequest(2, 0);
    ASSERT_EQ(h.engine().StartInspection(&start), 0u);
    MSCMD_END_REPLY reply{};
    ASSERT_EQ(h.engine().EndInspection(&reply), 0u);

    std::map<int32_t, JointListRecord> written;  // sorted joint -> its first record
    const std::vector<uint8_t> jointBytes = table("JOINTLST.RTF");
    const std::vector<uint8_t> subviewBytes = table("SUBVIEWS.RTF");
    for (std::size_t s = 0; s < subviewBytes.size() / sizeof(SubviewRecord); ++s) {
        SubviewRecord sv;
        std::memcpy(&sv, subviewBytes.data() + s * sizeof sv, sizeof sv);
        // Each joint owns k consecutive records, so joint j begins at firstJointRecord + j * k:
        // with 2 records a joint, joint 3 begins 6 records on. The division relies on every
        // subview having at least one joint.
        const int32_t k = sv.jointRecordCount / sv.jointCount;
        for (int32_t j = 0; j < sv.jointCount; ++j) {
            JointListRecord jr;
            std::memcpy(&jr, jointBytes.data() + (sv.firstJointRecord + j * k) * sizeof jr, sizeof jr);
            // A joint met again in a later subview replaces the earlier entry, so the map holds
            // one record for each joint number.
            written[jr.sortedJointNumber] = jr;
        }
    }
    std::set<int32_t> seen;
    for (const TestFamilyCall& c : recorder->calls()) {
        // One kind of call is picked out, so that a joint's other messages, algorithms and slices
        // are not held against its pad.
        if (c.message != 17 || c.algorithm != 1 || c.viewRelSlice != 0) continue;
        // Checked before the [] below, which would insert a zeroed record for an unknown joint and
        // compare against that.
        ASSERT_EQ(written.count(c.sortedJoint), 1u);
        seen.insert(c.sortedJoint);
        ASSERT_TRUE(c.hasLocation);
        // Only calls from unrotated subviews are compared with the coordinates in the file; joints
        // of a rotated one still count as seen.
        if (c.subviewAngle == 0) {
            EXPECT_EQ(c.location.padCad.cx, written[c.sortedJoint].firstRegion[1]) << c.sortedJoint;
            EXPECT_EQ(c.location.padCad.cy, written[c.sortedJoint].firstRegion[2]) << c.sortedJoint;
        }
    }
    // The set counts a joint once however often it was reported, and 21 is the board's total of
    // sorted joints, so none was left out.
    EXPECT_EQ(seen.size(), 21u);
}

}  // namespace
