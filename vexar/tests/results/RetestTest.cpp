// Retests: the configuration file's cases, the view surface's offsets from
// the surface-map file, the window of views handed to the host, and the
// retest filters.

#include <gtest/gtest.h>

#include "ResultsFixture.h"
#include "runtimefiles/ViewListRecord.h"
#include "sysframe/CxLog.h"
#include "utilkit/FileException.h"
#include "vexarlib/base/EnginePaths.h"
#include "vexarlib/alginterface/AlgInterface.h"
#include "vexarlib/board/CIASCAD.h"
#include "vexarlib/engine/CVexar.h"
#include "vexarlib/base/EngineFiles.h"
#include "vexarlib/records/RETEST_INFO.h"
#include "vexarlib/results/ReTestHandler.h"
#include "vexarlib/results/ViewSurface.h"
#include "vexarlib/records/t_AlgFamTbl.h"

namespace {

// Exercises the engine's retest handler through text files written into the harness's folders,
// then compares status codes, offsets and logged messages. The configuration chooses one of two
// modes: MANUAL gives the views the same listed offsets, while a single step size lets each view's
// offsets follow from a plane through three points of the surface map. makeViewDeltaZs has to run
// before getDefectiveViewList, which pairs the collected views with the offset of one retest
// number. Offsets are in nanometres, 25400 to the mil, though the configuration is written in
// mils.
constexpr int32_t mil = 25400;

class RetestTest : public ::testing::Test {
protected:
    // A failed Init stops the set-up before a board is installed. Board number 12 is what makes
    // the handler look for a map ending in .012. The log is cleared last, so text found later was
    // logged by the test body.
    void SetUp() override {
        ASSERT_EQ(h.engine().Init(), 0u);
        h.install(restest::smallBoard(2), "PANEL1", "BOARD1", 12);
        CxLog::clear();
    }
    ReTestHandler& handler() { return *h.engine().getReTestHandler(); }
    std::filesystem::path rtfPanel() const { return h.work() / "rtf" / hashName("PANEL1"); }
    void writeConfiguration(const std::string& text) {
        twtest::writeFileBytes(h.rel() / "config" / "defectanalyzer.cfg", text);
    }
    void writeSurfaceMap(const std::string& text, const std::string& name = "Map_res.012") {
        std::filesystem::create_directories(rtfPanel());
        twtest::writeFileBytes(rtfPanel() / name, text);
    }
    // Half of a 400 mil field is 200 mils, and 200 * 25400 gives the 5,080,000 nm. With flags 0x10
    // the three surface points are used; with 0 the view is treated as flat, whatever points it
    // names.
    static ViewListRecord view(int16_t p1, int16_t p2, int16_t p3, int32_t height = 0, uint8_t flags = 0x10) {
        ViewListRecord v{};
        v.fovIndex = 1;  // 400 mils: corners 5,080,000 nm from the centre
        v.surfacePoint1 = p1;
        v.surfacePoint2 = p2;
        v.surfacePoint3 = p3;
        v.viewHeight = height;
        v.flags = flags;
        return v;
    }

    enginetest::EngineHarness h;
};

TEST_F(RetestTest, ConfigurationFiles) {
    // A surface map under which every view of the board gets three offsets.
    writeSurfaceMap("0 0\n0 0 0 0 1\n1000000 0 0 0 2\n0 1000000 0 0 3\n");
    const std::string path = enginepaths::shownPath(handler().configurationFile());
    // An empty offsets list or a step of -1 means that the field is not checked for that case.
    struct Case {
        const char* text;
        int32_t code;
        std::string message;  // the start of it
        int32_t retests;
        std::vector<int32_t> offsets;  // manual mode
        int32_t step;                  // surface mode
    };
    const std::string invalid = "Invalid data line in file " + path + ":\n";
    const std::string inconsistent = "Inconsistent or missing data in file\n" + path + ".";
    // The number is passed in already formatted, since the handler prints two decimals whatever
    // the file held: 13 becomes 13.00.
    auto refusedStep = [&](const char* mils) {
        return std::string("Requested z height change ") + mils + " mils in file\n" + path +
               " is invalid.\nAbsolute value must be greater than 0 and less than or equal to12.00 mils.";
    };
    // Without MANUAL one value sets the step and its sign is dropped: -5 gives 5 * 25400 = 127000.
    // The flat map then yields 3 retests: 0, plus and minus one step. Zero and values beyond 12
    // mils either way are refused. With MANUAL the values keep their sign, so 2.5 gives 63500 and
    // -1 gives -25400. An offset 1 after an offset 2 is refused, and the message quotes that later
    // line. Carriage returns and spaces around the number and the equals sign are accepted.
    const Case cases[] = {
        {"# only\n#comments\n", 20, "No data in file " + path, 0, {}, -1},
        {"zHeightInMilsForRetest=0\n", 20, refusedStep("0.00"), 0, {}, -1},
        {"zHeightInMilsForRetest=13\n", 20, refusedStep("13.00"), 0, {}, -1},
        {"zHeightInMilsForRetest=-13\n", 20, refusedStep("-13.00"), 0, {}, -1},
        {"# surface\r\nzHeightInMilsForRetest=-5\r\n", 0, "", 3, {}, 5 * mil},
        {"DIAG\n", 20, inconsistent, 0, {}, -1},
        {"zHeightInMilsForRetest=abc\n", 20, invalid + "zHeightInMilsForRetest=abc", 0, {}, -1},
        {"zHeightInMilsForRetest 1=2\n", 20, invalid + "zHeightInMilsForRetest 1=2", 0, {}, -1},
        {"something else\n", 20, invalid + "something else", 0, {}, -1},
        {"MANUAL\r\nzHeightInMilsForRetest1=2.5\r\nzHeightInMilsForRetest 2 = -1\r\n", 0, "", 2, {63500, -mil}, -1},
        {"MANUAL\nzHeightInMilsForRetest2=1\nzHeightInMilsForRetest1=1\n", 20, invalid + "zHeightInMilsForRetest1=1", 0, {}, -1},
        {"MANUAL\nzHeightInMilsForRetest1=12.5\n", 20,
         "Requested z height change 12.50 mils in file\n" + path +
             " is out of range.\nValid range is from -12.00 to 12.00 mils.",
         0, {}, -1},
        {"MANUAL\n", 20, inconsistent, 0, {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        writeConfiguration(c.text);
        std::string message;
        int32_t count = -1;
        EXPECT_EQ(handler().makeViewDeltaZs(message, count), c.code);
        // Only the start is compared, so an empty expectation matches whatever message came back.
        EXPECT_EQ(message.substr(0, c.message.size()), c.message);
        EXPECT_EQ(count, c.retests);
        if (c.code == 0 && !c.offsets.empty()) {
            EXPECT_EQ(handler().fixedZOffsets(), c.offsets);
        }
        if (c.code == 0 && c.step > 0) {
            EXPECT_EQ(handler().zStep(), c.step);
        }
        if (c.code != 0) {
            // A refused file must not leave its MANUAL line in force: the handler is back in
            // surface mode even when the file asked for the other one.
            EXPECT_TRUE(handler().surfaceMode());  // reset
        }
    }
    std::filesystem::remove(h.rel() / "config" / "defectanalyzer.cfg");
    // Starting from -1 shows that the failing call writes the 0 itself rather than leaving the
    // caller's value.
    int32_t count = -1;
    EXPECT_EQ(h.engine().makeViewDeltaZs(&count), 2u);  // the file exception's code
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(CxLog::contains("Error opening " + path));
}

TEST_F(RetestTest, ViewSurfaceOffsets) {
    ViewSurface surface(&handler());
    EXPECT_NE(surface.surfaceMapFile().find("Map_res.012"), std::string::npos);  // board 12
    // Points 0 to 2 span a plane rising 2.5 steps to the corners; 3 to 5 one rising exactly 2; 6 to 8 lie on a line.
    // The last group ends the file without a line break.
    writeSurfaceMap(
        "1.5 2.5\n"
        "0 0 0 0 1\n1000000 0 12500 0 2\n0 1000000 0 0 3\n"
        "0 0 0 0 4\n1000000 0 10000 0 5\n0 1000000 0 0 6\n"
        "0 0 0 0 7\n1000000 0 900 0 8\n2000000.9 0 1800 0 9\n"
        "0 0 0 0 10");
    const ViewListRecord views[] = {view(0, 1, 2), view(3, 4, 5), view(6, 7, 8), view(6, 7, 8, 10000),
                                    view(0, 1, 2, 0, 0) /* zB: flat */, view(0, 1, 99)};
    // View 0's plane climbs 12500 in 1000000, so at 5,080,000 it stands at 63500, which is 2.5
    // steps: two whole steps each way plus 0 make 5 offsets. View 1 reaches 50800, exactly 2
    // steps, and gets only one step each way, 3 in all. The flat and collinear views and the one
    // naming point 99 get 3 as well, so a view without a usable slope is still retested one step
    // up and down.
    surface.makeDeltaZs(views, 6, mil, 12 * mil);
    ASSERT_EQ(surface.points().size(), 10u);
    EXPECT_EQ(surface.points()[8].getX(), 2000000);  // truncated
    const std::vector<int32_t> counts = {5, 3, 3, 3, 3, 3};
    for (int32_t v = 0; v < 6; ++v) EXPECT_EQ(surface.getNumberOfDeltaZs(v), counts[v]) << "view " << v;
    EXPECT_EQ(surface.getMaxNumberOfDeltaZs(), 5);
    const std::vector<int32_t> expected = {0, mil, -mil, 2 * mil, -2 * mil};
    // Retest numbers start at 1, views at 0. The offsets go outwards from 0, the positive one of
    // each pair first.
    for (int32_t n = 1; n <= 5; ++n) EXPECT_EQ(surface.getDeltaZ(0, n), expected[n - 1]);
    EXPECT_TRUE(CxLog::contains("View 5 names a surface point beyond the 10 points read"));
    // View 1 has 3 offsets, so asking for a fourth gives 0 and leaves the failed condition in the
    // log.
    EXPECT_EQ(surface.getDeltaZ(1, 4), 0);
    EXPECT_TRUE(CxLog::contains("(reTestNumber <= _vDeltaZsForView[viewNum].size())"));
    EXPECT_EQ(surface.getDeltaZ(6, 1), 0);
    EXPECT_TRUE(CxLog::contains("(viewNum <= _numberOfViews)"));
    // The plane through three points, and z = 0 for points on a line.
    EXPECT_TRUE(surface.fitPlane(0 | (1u << 16), 2, 0x10));
    EXPECT_EQ(surface.planeZ(1000000, 0), 12500);
    // The first argument packs two point indices, the first in the low 16 bits and the second
    // above them: 6 | (7 << 16) is 458758. Collinear points still return true, and the
    // coefficients of the sloping plane fitted just before must be overwritten with zeros.
    EXPECT_TRUE(surface.fitPlane(6 | (7u << 16), 8, 0x10));
    EXPECT_EQ(surface.getPlaneC0(), 0.0);
    EXPECT_EQ(surface.getPlaneCx(), 0.0);

    writeSurfaceMap("0 0\n1 2 x 4 5\n");
    try {
        surface.readSurfacePoints();
        ADD_FAILURE() << "no exception";
    } catch (const FileException& e) {
        EXPECT_NE(e.getErrorMessage().find("Invalid number \"x\""), std::string::npos);
        EXPECT_NE(e.getErrorMessage().find("on line 2"), std::string::npos);
    }
}

TEST_F(RetestTest, TheWindowOfViewsForTheHost) {
    writeConfiguration("MANUAL\nzHeightInMilsForRetest1=1\nzHeightInMilsForRetest2=-2\n");
    int32_t count = 0;
    ASSERT_EQ(h.engine().makeViewDeltaZs(&count), 0u);
    // A view equal to the last one added is dropped, but not one seen earlier: 3, 3, 300, 10, 3 is
    // kept as 3, 300, 10, 3.
    for (int32_t v : {3, 3, 300, 10, 3}) addViewToRetestList(v);
    RETEST_INFO info{};
    // The arguments are the retest number, the window and its first view. Retest 2 selects the
    // second offset, -2 mils, and the window covers views 0 to 255, so 300 does not appear in it.
    // The flags are the characters '1' and '0', not numbers.
    ASSERT_EQ(h.engine().getDefectiveViewList(2, &info, 0), 0u);
    for (int32_t v = 0; v < 256; ++v) {
        const bool listed = v == 3 || v == 10;
        EXPECT_EQ(info.defective[v], listed ? '1' : '0') << v;
        EXPECT_EQ(info.values[v], listed ? -2 * mil : 0) << v;
    }
    EXPECT_EQ(handler().getRetestViews(), (std::vector<int32_t>{3, 300, 10, 3}));
    ASSERT_EQ(h.engine().getDefectiveViewList(1, &info, 100), 0u);
    EXPECT_EQ(info.defective[200], '1');  // view 300 in the window from 100
    EXPECT_EQ(info.values[200], mil);
    // The same info is filled again, so a single flag in total means that the marks of views 3 and
    // 10 from the first call were cleared.
    EXPECT_EQ(std::count(info.defective, info.defective + 256, '1'), 1);
    // A retest number past the 2 offsets still returns 0; only the empty window and the logged
    // condition tell it apart.
    ASSERT_EQ(h.engine().getDefectiveViewList(3, &info, 0), 0u);  // beyond the retests
    EXPECT_EQ(std::count(info.defective, info.defective + 256, '1'), 0);
    EXPECT_TRUE(CxLog::contains("(reTestNumber <= _numberOfReTests)"));

    // No defective view: an all-zero window and a handler back at its start.
    handler().beginInspection();
    ASSERT_EQ(h.engine().getDefectiveViewList(1, &info, 0), 0u);
    EXPECT_EQ(std::count(info.defective, info.defective + 256, '0'), 256);
    EXPECT_EQ(handler().numberOfReTests(), 0);
    EXPECT_TRUE(handler().surfaceMode());
    EXPECT_EQ(handler().zStep(), -1);
}

TEST_F(RetestTest, FilteredFailuresAreTakenOnlyFromDefectRecords) {
    // Families 3 (a whole family of the filter) and 9 (its algorithm 3), numbered 2 and 3.
    t_AlgDescriptor whole{"W", "", 0, nullptr, nullptr, nullptr, 2, 1, {0, 0}};
    // The characteristics numbered 2 and 5 are the ends of the range expected below, so 3 and 4
    // count as inside although no record here carries those numbers.
    t_CharacRecordOf<1> c2{"C2", 0x02, 1, 3, 2, 3, 2, 0, 0, {{"V", 0x84}}};
    t_CharacRecordOf<1> c5{"C5", 0x02, 1, 3, 5, 3, 5, 0, 0, {{"V", 0x84}}};
    t_CharacTableOf<2> table{2, {reinterpret_cast<t_CharacRecord*>(&c2), reinterpret_cast<t_CharacRecord*>(&c5)}};
    t_AlgDescriptor pair{"P", "", 0, reinterpret_cast<t_CharacTable*>(&table), nullptr, nullptr, 3, 2, {0, 0}};
    t_AlgDescriptor other{"O", "", 0, reinterpret_cast<t_CharacTable*>(&table), nullptr, nullptr, 3, 3, {0, 0}};
    t_AlgFamHeader f3{}, f9{};
    f3.slotCount = f9.slotCount = 128;
    f3.descriptors[1] = &whole;
    f9.descriptors[3] = &pair;
    f9.descriptors[5] = &other;  // not filtered
    t_AlgFamTbl* families = h.engine().getAlgFamTbl();
    families->families[3] = &f3;
    families->families[9] = &f9;
    // The filters must be built while the families are registered. The pointers are cleared right
    // after because f3 and f9 are locals, while the engine lives in the fixture and outlasts them.
    handler().buildRetestFilters();
    families->families[3] = families->families[9] = nullptr;
    EXPECT_EQ(handler().wholeRetestNumbers(), (std::vector<int32_t>{2}));
    EXPECT_EQ(handler().characteristicRanges(3), (std::vector<std::pair<int32_t, int32_t>>{{2, 5}}));

    struct Case {
        // A record is the family number, the characteristic number, its own length in bytes and
        // then a value, which in a defect record is the degree.
        std::vector<uint8_t> records;
        // Bytes that SPC records take at the front of the buffer; defect records fill the rest.
        uint32_t spcLength;
        bool fails;
    };
    // Family 3 fails only for characteristics 2 to 5, so 4 counts and 6 does not. The zero-length
    // case puts the failing record of the first case behind one whose length is 0: the walk could
    // not advance past it and must stop. In the last case family 1 has no filter, so the walk
    // steps 4 bytes on to the record that fails.
    const Case cases[] = {
        {{2, 1, 4, 2}, 0, true},             // a whole family's failing defect
        {{3, 4, 4, 4}, 0, true},             // inside the range
        {{3, 6, 4, 4}, 0, false},            // outside it
        {{3, 4, 4, 1}, 0, false},            // degree 1
        {{2, 1, 5, 2, 0}, 5, false},         // an SPC record's value byte is no degree
        {{2, 1, 0, 2, 2, 1, 4, 2}, 0, false},  // a length of 0 ends the walk
        {{1, 1, 4, 9, 2, 1, 4, 6}, 0, true},   // the second record fails
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.records));
        EXPECT_EQ(handler().hasRetestFailure(c.records.data(), c.spcLength,
                                             static_cast<uint32_t>(c.records.size()) - c.spcLength),
                  c.fails);
    }
}

}  // namespace
