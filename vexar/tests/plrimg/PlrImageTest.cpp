// Defect images of whole inspections of the fixture panel: the saved slices
// read back, the view and joint records, the defect list, and the rules of
// PLRIMG.CFG in one table.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "../results/ResultsFixture.h"
#include "HostRuntimeFolder.h"
#include "framestore/TifFile.h"
#include "machipc/PgmFile.h"
#include "sysframe/CxLog.h"
#include "vexarlib/alginterface/AlgInterface.h"
#include "vexarlib/board/CIASCAD.h"
#include "vexarlib/images/CIASPlrImg.h"
#include "vexarlib/engine/CVexar.h"
#include "vexarlib/base/EnginePaths.h"
#include "vexarlib/records/LOAD_BRDCAD_INFO.h"

namespace {

namespace fs = std::filesystem;
using restest::EndToEnd;

// Each test gets a fresh harness and works in one sequence: configure() writes the settings, run()
// carries out a whole inspection, then files() and folder() look at what it left on disk.
class PlrImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        CxLog::clear();
        restest::loadEndToEnd(h, vexarhost::runtimeFolderWriter(h.environment()));
    }

    fs::path plr() const { return h.work() / "plr"; }
    // Each setting passed in must end with its own CRLF, as in "numDefJointsCapture=1\r\n";
    // without it the [filter] header would be glued to the end of the last global line.
    void configure(const std::string& global, const std::string& filter = "") {
        twtest::writeFileBytes(h.rel() / "CALIB" / "PLRIMG.CFG",
                               "[Global]\r\nresPath=" + plr().string() + "\r\n" + global + "[filter]\r\n" + filter);
    }
    // One inspection with the planted joints dark, by one view processor (views in list order);
    // `during` runs while view 1 waits for its images.
    uint32_t run(const std::set<int32_t>& planted, int32_t kind = 0, const std::function<void()>& during = {},
                 int32_t processors = 1) {
        // The images are rewritten before the server forgets its old ones, so a second run in the
        // same test cannot be served pixels of the previous planting.
        EndToEnd::writeImages(h.images(), EndToEnd::panel().boards[0], h.frameWidth(), h.frameHeight(), planted);
        h.imageServer()->forgetImages();
        // The result tells the stages apart: 99 for a failed load, 100 plus the status for a
        // refused start, otherwise the code of EndInspection.
        if (h.engine().LoadTestViewList(1, nullptr, 2) != 0) return 99;
        VOZ_INSPECT start = enginetest::EngineHarness::inspectRequest(processors, kind);
        // Withholding has to begin before the start, or view 1 could already have its images when
        // `during` runs.
        if (during) h.imageServer()->withhold(1, -1, true);
        if (const uint32_t s = h.engine().StartInspection(&start); s != 0) return 100 + s;
        if (during) {
            during();
            h.imageServer()->withhold(1, -1, false);
        }
        MSCMD_END_REPLY reply{};
        return h.engine().EndInspection(&reply);
    }
    CIASPlrImg& collector() { return *h.engine().getPlrImg(); }
    fs::path folder() { return enginepaths::resolveExisting(collector().imageDirectory()); }
    std::string record(const CIASCAD::Table& t, std::size_t at, std::size_t size) const {
        return std::string(reinterpret_cast<const char*>(t.data) + at, size);
    }
    std::vector<std::string> files() {
        std::vector<std::string> out;
        // An empty or absent folder gives an empty list, which is what the cases with collection
        // off expect.
        const fs::path f = folder();
        if (f.empty() || !fs::exists(f)) return out;
        for (const auto& e : fs::directory_iterator(f)) out.push_back(e.path().filename().string());
        // Directory iteration has no fixed order, so the names are sorted to match the
        // alphabetical lists of the tests.
        std::sort(out.begin(), out.end());
        return out;
    }

    enginetest::EngineHarness h;
};

TEST_F(PlrImageTest, ADefectiveViewKeepsItsImagesAndRecords) {
    configure("numDefJointsCapture=1\r\n");
    ASSERT_EQ(run({4}, 0, {}, 2), 0u);
    EXPECT_EQ(collector().numDefJointsCapture.load(), 1);
    EXPECT_EQ(fs::path(collector().imageDirectory()).filename().string().find('.'), std::string::npos);
    EXPECT_EQ(files(), (std::vector<std::string>{"01000000.TIF", "01000001.TIF", "DEFLIST.PLR", "J0000000.PLR",
                                                 "V0000000.PLR"}));
    // Each slice as it was served.
    for (int32_t s = 0; s < 2; ++s) {
        SCOPED_TRACE(s);
        PgmFile served;
        std::string error;
        ASSERT_TRUE(PgmFile::read(h.images() / ("v0_s" + std::to_string(s) + ".pgm"), served, error)) << error;
        int32_t w = 0, ht = 0;
        std::vector<uint8_t> pixels;
        ASSERT_TRUE(tiffile::readGrayTif(twtest::readFileBytes(folder() / ("0100000" + std::to_string(s) + ".TIF")), w,
                                         ht, pixels));
        EXPECT_EQ(w, h.frameWidth());
        EXPECT_EQ(ht, h.frameHeight());
        ASSERT_EQ(pixels.size(), served.pixels.size());
        // ASSERT ends the test at the first differing pixel instead of printing a failure for
        // thousands; the size check before it keeps both indexes in range.
        for (std::size_t i = 0; i < pixels.size(); ++i) ASSERT_EQ(pixels[i], served.pixels[i]) << i;
    }
    const CIASCAD& cad = *h.engine().getCAD();
    EXPECT_EQ(twtest::readFileBytes(folder() / "V0000000.PLR"), record(cad.viewList(), 0, 64));
    // The first nine joint records of 44 bytes, 396 bytes in all, are expected unchanged from the
    // board table.
    EXPECT_EQ(twtest::readFileBytes(folder() / "J0000000.PLR"), record(cad.joints(), 0, 9 * 44));
    // One item: view 0, joint 4 of the view, sorted joint 4, one defect.
    const std::string item("\0\0\0\0\4\0\0\0\4\0\0\0\1\0\0\0", 16);
    // The item is four little-endian 32-bit integers, 0, 4, 4 and 1. Its length of 16 is given
    // explicitly because the text starts with a zero byte and would otherwise be read as empty.
    EXPECT_EQ(twtest::readFileBytes(folder() / "DEFLIST.PLR"), item);
    EXPECT_EQ(collector().viewsCaptured(), 1);
    // Joint indexes outside the board's joint records count nothing.
    const uint32_t before = collector().defectCounter(4);
    // Two pairs have a joint out of range and two a view out of range. Joint 4 is compared with
    // its earlier count because the inspection above may already have raised it.
    for (const auto& [joint, view] : {std::pair{100000, 0}, {-1, 0}, {0, 999}, {4, -2}}) collector().CountDefect(joint, view);
    EXPECT_EQ(collector().defectCounter(4), before);
    EXPECT_EQ(collector().defectCounter(100000), 0u);
}

TEST_F(PlrImageTest, CollectionRules) {
    // A row may stop after `expected`: it then runs as kind 0 without a delayed view, and items 0
    // leaves the size of DEFLIST.PLR unchecked.
    struct Case {
        const char* name;
        std::string global, filter;
        std::set<int32_t> planted;
        std::vector<std::string> expected;  // files of the image folder
        int32_t kind = 0;
        bool delayed = false;
        std::size_t items = 0;  // of DEFLIST.PLR
    };
    const std::vector<std::string> view0 = {"01000000.TIF", "01000001.TIF", "DEFLIST.PLR", "J0000000.PLR",
                                            "V0000000.PLR"};
    const std::vector<std::string> view1 = {"01000100.TIF", "01000101.TIF", "DEFLIST.PLR", "J0000001.PLR",
                                            "V0000001.PLR"};
    // Joints 3 and 4 lie in view 0 and joint 10 in view 1. With both views defective and a maximum
    // of one, view 0 is kept because the single processor takes the views in list order.
    const std::vector<Case> cases = {
        {"2 joints needed, 1 defective", "numDefJointsCapture=2\r\n", "", {4}, {}},
        {"2 joints needed, 2 defective", "numDefJointsCapture=2\r\n", "", {3, 4}, view0, 0, false, 2},
        {"one view at most", "numDefJointsCapture=1\r\nmaxNumViewsToCapture=1\r\n", "", {4, 10}, view0, 0, false, 1},
        {"filter on Cap only", "numDefJointsCapture=1\r\n", "filterOnJointTypes=1\r\nCap=1\r\n", {4}, {}},
        {"filter on Image", "numDefJointsCapture=1\r\n", "filterOnJointTypes=1\r\nImage=1\r\n", {10}, view1, 0, false, 1},
        {"kind 5 is off", "numDefJointsCapture=1\r\n", "", {4}, {}, 5},
        {"no defect makes no folder", "numDefJointsCapture=1\r\n", "", {}, {}},
        {"not a number reads as 0: off", "numDefJointsCapture=abc\r\n", "", {4}, {}},
        {"a captured and delayed view twice", "numDefJointsCapture=1\r\n", "", {4}, view0, 0, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this removal, files of an earlier case could satisfy or spoil the comparison for
        // this one.
        fs::remove_all(plr());
        configure(c.global, c.filter);
        ASSERT_EQ(run(c.planted, c.kind, c.delayed ? std::function<void()>([&] { h.engine().addDelayedDefectView(0); })
                                                   : std::function<void()>()),
                  0u);
        EXPECT_EQ(h.engine().getReTestOfFailingPins(), c.kind == 5);
        EXPECT_EQ(files(), c.expected);
        if (c.expected.empty()) {
            // The result root itself may exist, but it must then be empty.
            EXPECT_FALSE(fs::exists(plr()) && !fs::is_empty(plr()));
        }
        // Two items make 32 bytes, so the delayed case shows that view 0 was listed twice.
        if (c.items) {
            EXPECT_EQ(twtest::readFileBytes(folder() / "DEFLIST.PLR").size(), 16 * c.items);
        }
    }
}

// The steps depend on their order: the first run needs a harness into which no PLRIMG.CFG has been
// written yet, and each later step overwrites the file of the one before.
TEST_F(PlrImageTest, BoardStartFailuresAndAbsentSettings) {
    // No PLRIMG.CFG: off, and the run goes on.
    ASSERT_EQ(run({4}), 0u);
    EXPECT_EQ(SYS_PLRImageCollectionMode(), 0);
    EXPECT_TRUE(files().empty());

    // A relative resPath cannot start a board test.
    twtest::writeFileBytes(h.rel() / "CALIB" / "PLRIMG.CFG", "[Global]\r\nnumDefJointsCapture=1\r\nresPath=plr\\\r\n");
    CxLog::clear();
    // The 100 shows that StartInspection refused; a failed load would have given 99.
    EXPECT_EQ(run({4}), 100u + CVexar::Status::noBoard);
    EXPECT_TRUE(CxLog::contains("RESROOT not valid detected in PLR image collection."));

    // More disk space asked for than there is.
    twtest::writeFileBytes(h.rel() / "CALIB" / "PLRIMG.CFG", "[Global]\r\nnumDefJointsCapture=1\r\nresPath=" +
                                                                 plr().string() + "\r\nminReqDiskSpace=" +
                                                                 std::string("9000000000000000000") + "\r\n");
    CxLog::clear();
    EXPECT_EQ(run({4}), 100u + CVexar::Status::noBoard);
    EXPECT_TRUE(CxLog::contains("RESROOT disk space not sufficient for PLR image collection."));

    // A folder that cannot be made turns the collection off; the inspection goes on.
    twtest::writeFileBytes(plr(), "a file where the folder belongs");
    configure("numDefJointsCapture=1\r\n");
    CxLog::clear();
    EXPECT_EQ(run({4}), 0u);
    EXPECT_TRUE(CxLog::contains("Unable to create PLR image directory. Image collection for this board test aborted."));
    // The file asked for 1, so reading 0 here shows that the failed folder creation switched the
    // collection off.
    EXPECT_EQ(collector().numDefJointsCapture.load(), 0);
}

}  // namespace
