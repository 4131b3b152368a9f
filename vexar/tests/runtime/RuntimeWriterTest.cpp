// The runtime-folder writer: files equal to hand-checked bytes, the places
// of the files (hashed folders, the CAD-version tree), and every table read
// back by the loader as written.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "RuntimeFixture.h"
#include "runtimefiles/BoardRecord.h"
#include "runtimefiles/RuntimeFiles.h"

namespace {

namespace fs = std::filesystem;

fs::path golden(const char* name) { return twtest::sourceDir() / "vexar/tests/runtime/golden" / name; }

// Compares a golden file with a container of bytes and reports where they part. Both sides become
// std::string first, so unsigned bytes compare with the characters read from disk. When one side
// is just the start of the other, the reported offset is the shorter length: ten equal bytes with
// sizes 10 and 12 report byte 10.
template <class Bytes>
::testing::AssertionResult sameBytes(const char* goldenName, const Bytes& actual) {
    const std::string expected = twtest::readFileBytes(golden(goldenName));
    const std::string got(actual.begin(), actual.end());
    if (expected == got) return ::testing::AssertionSuccess();
    std::size_t i = 0;
    while (i < expected.size() && i < got.size() && expected[i] == got[i]) ++i;
    return ::testing::AssertionFailure() << goldenName << ": first difference at byte " << i << " (sizes "
                                         << expected.size() << " and " << got.size() << ")";
}

// These bytes pin the file layouts without the loader. EveryTableReadsBackAsWritten takes its
// expectations from the same runtimefiles functions that wrote the files, so a layout changed
// alike in writer and loader would pass there and show up here.
TEST(RuntimeWriterTest, FilesEqualTheHandCheckedBytes) {
    RuntimeBoard::ReportCad names = RuntimeBoard::ReportCad::fromNames({{"R1", "RES"}, {"C1", "CAP"}}, {"1", "2", "A"});
    names.identity = {1, 2, 3};
    EXPECT_TRUE(sameBytes("RPTCAD_long.RTF", runtimefiles::reportCadFile(names)));
    // The same components with both trailing arguments false are held against a golden file of
    // their own, so a change to one form cannot hide behind the other.
    RuntimeBoard::ReportCad shortNames =
        RuntimeBoard::ReportCad::fromNames({{"R1", "RES"}, {"C1", "CAP"}}, {"7", "8", "9"}, false, false);
    shortNames.identity = {1, 2, 3};
    EXPECT_TRUE(sameBytes("RPTCAD_short.RTF", runtimefiles::reportCadFile(shortNames)));

    RuntimePanel::Neighbors n;
    // The two records differ in the leading flag and in the number of neighbours, two and one, so
    // the golden bytes cover both flag values and lists of unequal length.
    n.records = {{true, "BGA4", "A1", 1, 0.5, -1.25, {2, 3}}, {false, "BGA4", "A2", 2, 1.5, -1.25, {1}}};
    n.components = {{1, 0, "U1", "BGA4"}, {2, 0, "U7", "BGA4"}};
    EXPECT_TRUE(sameBytes("Neighbors.rtf", runtimefiles::neighborsFile(n)));

    EXPECT_TRUE(sameBytes("THRSHLDS.RTF",
                          runtimefiles::thresholdsFile(
                              {"# thresholds", RuntimePanel::thresholdLine("ORB2", "Open", 3, "SENS_A", 2.5f, "a", "b", "tuned"),
                               RuntimePanel::thresholdLine("Image", "Probe", 0, "MIN_GRAY", 42.0f, "", "", "not tuned")})));

    // One list of entries is written in both modes. The loader takes four fields a line in table
    // mode and five, with the table name last, in calibration-object mode, so the flag has to
    // match the panel's mode.
    const std::vector<RuntimeBoard::CrossReferenceLine> xref = {{0, 3, 1, 400.0f, "T1"}, {1, 5, 2, 650.5f, "T2"}};
    EXPECT_TRUE(sameBytes("FOV_XREF_table.RTF", runtimefiles::fovXrefFile(xref, false)));
    EXPECT_TRUE(sameBytes("FOV_XREF_calibration.RTF", runtimefiles::fovXrefFile(xref, true)));

    EXPECT_TRUE(sameBytes("LRN_SUBT.RTF",
                          runtimefiles::learnedSubtypeFile({{3, 0, {1, 2, 3, 4}}, {4, 1, {0xAA, 0x55}}})));
}

// The cases sit on the limits: a board name of 79 characters still gives a record of 332 bytes and
// one of 80 throws. Component and package names of 256 characters throw as well. A change to a
// field's width has to move these numbers with it.
TEST(RuntimeWriterTest, NamesTooLongForTheirFieldsAreRefused) {
    RuntimeBoard board;
    board.name = std::string(80, 'B');
    EXPECT_THROW(runtimefiles::boardRecord(board), compat::Error);
    board.name = std::string(79, 'B');
    EXPECT_EQ(runtimefiles::boardRecord(board).size(), 332u);
    EXPECT_THROW(runtimefiles::reportCadFile(RuntimeBoard::ReportCad::fromNames({{std::string(256, 'C'), "P"}}, {})),
                 compat::Error);
    RuntimePanel::Neighbors n;
    n.records = {{true, std::string(256, 'P'), "A1", 1, 0, 0, {}}};
    EXPECT_THROW(runtimefiles::neighborsFile(n), compat::Error);
}

class RuntimeFolderWriterTest : public rttest::RuntimeFolderTest {};

TEST_F(RuntimeFolderWriterTest, FilesLieInTheHashedFoldersOrTheCadVersionTree) {
    const RuntimePanel panel = rttest::fixturePanel();
    write(panel);
    // The literal folder name pins the hash of the panel name. Comparing the writer's answer with
    // another computed path would let a changed hash pass.
    const fs::path rtf = dir.path() / "rtf" / "29OO6J9";  // PANEL1
    EXPECT_EQ(writer().panelRtfDirectory("PANEL1"), rtf);
    for (const char* f : {"PANEL.RTF", "BOARD.RTF", "ALGO_VER.RTF", "THRSHLDS.RTF", "Neighbors.rtf"})
        EXPECT_TRUE(fs::exists(rtf / f)) << f;
    // The board's folder name is not spelled out; the test checks that it lies directly below the
    // panel's folder and holds the board's tables.
    const fs::path board = writer().boardLoadDirectory("PANEL1", "BOARD2");
    EXPECT_EQ(board.parent_path(), rtf);
    for (const char* f : {"VIEWLIST.RTF", "SUBVIEWS.RTF", "JOINTLST.RTF", "SLICE_ZS.RTF", "SLICEALG.RTF", "ALGOLIST.RTF",
                          "ALGO_CFG.RTF", "FOV_XREF.RTF", "RPTCAD.RTF"})
        EXPECT_TRUE(fs::exists(board / f)) << f;
    EXPECT_TRUE(fs::exists(env.releaseRoot() / "CALIB" / "TT400_3.DAT"));
    EXPECT_TRUE(fs::exists(env.releaseRoot() / "CALIB" / "TT650_5.DAT"));
    EXPECT_TRUE(fs::exists(env.releaseRoot() / "voz" / "DIAGBITS.MRF"));

    // The CAD-version tree holds the load files; thresholds, neighbours and report-CAD stay in the RTF tree.
    fs::remove_all(dir.path() / "rtf");
    // Flag 1 sends the load files to the CAD-version tree. Its folder name pads both version
    // numbers to two digits, so 3 and 7 give CADVER03.07.
    RuntimeFolderWriter::Roots roots = rttest::rootsOf(dir.path(), env.releaseRoot(), 1);
    roots.cadMajor = 3;
    roots.cadMinor = 7;
    RuntimeFolderWriter(roots).write(panel);
    const fs::path cadTree = dir.path() / "cad" / "29OO6J9" / "CADVER03.07" / "RTF";
    EXPECT_EQ(RuntimeFolderWriter(roots).panelLoadDirectory("PANEL1"), cadTree);
    EXPECT_TRUE(fs::exists(cadTree / "BOARD.RTF"));
    // The thresholds file is expected in both trees, here and in the RTF tree on the next line.
    EXPECT_TRUE(fs::exists(cadTree / "THRSHLDS.RTF"));
    EXPECT_TRUE(fs::exists(rtf / "THRSHLDS.RTF"));
    EXPECT_TRUE(fs::exists(rtf / "Neighbors.rtf"));
    // This holds because the RTF tree was deleted before the second write; the first write had put
    // a BOARD.RTF there.
    EXPECT_FALSE(fs::exists(rtf / "BOARD.RTF"));
    env.setVariable("CADROOT", (dir.path() / "cad").string());
    setCadRoot("");
    // The request has to carry the same flag and version numbers as the writer's roots, or the
    // loader would look in another folder than the one just filled.
    LOAD_BRDCAD_INFO r = rttest::request("PANEL1", "BOARD2", 2, 1);
    r.cadMajor = 3;
    r.cadMinor = 7;
    CIASCAD cad(nullptr);
    EXPECT_EQ(load(cad, r), "");
    // A1 is the first pin name of the fixture board, so the report-CAD names were found although
    // the load files come from the other tree.
    EXPECT_EQ(cad.getPinNameMap().at(0), "A1");
    setCadContext(0, nullptr, 0, 0);
    // The fixture's SetUp resets the CAD context but not the CAD root, so the test puts the root
    // back itself before the next one runs.
    setCadRoot("");
}

TEST_F(RuntimeFolderWriterTest, EveryTableReadsBackAsWritten) {
    RuntimePanel panel = rttest::fixturePanel();
    // The fixture board leaves viewDz unset. It is given here, before the write, with one value
    // for each of the three views.
    panel.boards[1].viewDz = std::vector<int32_t>{1, 2, 3};
    write(panel);
    CIASCAD cad(nullptr);
    ASSERT_EQ(load(cad), "");
    const RuntimeBoard& b = panel.boards[1];
    // The loaded record is compared as raw memory, so its layout in memory has to equal the layout
    // in the file, padding included.
    EXPECT_EQ(std::memcmp(&cad.panelRecord, runtimefiles::panelFile(panel).data(), sizeof cad.panelRecord), 0);
    EXPECT_EQ(std::memcmp(&cad.boardRecord, runtimefiles::boardRecord(b).data(), sizeof cad.boardRecord), 0);
    for (const auto& [name, bytes] : b.tables()) {
        // Names that match no branch fall through to algoList(). A table added to tables() needs a
        // branch of its own here, or it is compared with the wrong data.
        const CIASCAD::Table& t = name == "VIEWLIST.RTF"   ? cad.viewList()
                                  : name == "SUBVIEWS.RTF" ? cad.subviews()
                                  : name == "JOINTLST.RTF" ? cad.joints()
                                  : name == "SLICE_ZS.RTF" ? cad.sliceHeights()
                                  : name == "SLICEALG.RTF" ? cad.sliceAlgs()
                                                           : cad.algoList();
        // The sizes are asserted first because memcmp would otherwise read past the end of a
        // shorter loaded table.
        ASSERT_EQ(t.size, bytes.size()) << name;
        EXPECT_EQ(std::memcmp(t.data, bytes.data(), bytes.size()), 0) << name;
    }
    const auto dz = runtimefiles::viewDzFile(*b.viewDz);
    ASSERT_EQ(cad.viewDz().size, dz.size());
    EXPECT_EQ(std::memcmp(cad.viewDz().data, dz.data(), dz.size()), 0);
    // The flags byte of each configuration value is the dispatcher's to set.
    const auto cfg = runtimefiles::algoCfgFile(b.algoConfiguration());
    ASSERT_EQ(cad.algorithmConfiguration().size() * 4, cfg.size());
    const auto* copied = reinterpret_cast<const uint8_t*>(cad.algorithmConfiguration().data());
    // Values are four bytes wide, and the last byte of each is left out: bytes 0, 1 and 2 are
    // compared, 3 is skipped, and so on through 4, 5 and 6.
    for (std::size_t i = 0; i < cfg.size(); ++i)
        if (i % 4 != 3) {
            EXPECT_EQ(copied[i], cfg[i]) << "configuration byte " << i;
        }
    const auto ver = runtimefiles::algoVerFile(*panel.algoVer);
    ASSERT_EQ(cad.familyVersions().size, ver.size());
    EXPECT_EQ(cad.familyVersionCount, 1);
    EXPECT_EQ(std::memcmp(cad.familyVersions().data, ver.data(), ver.size()), 0);
    ASSERT_EQ(cad.crossReference().size(), b.fovXref.size());
    // The entries are compared field by field, without the table name, which is empty in this
    // table-mode fixture.
    for (std::size_t i = 0; i < b.fovXref.size(); ++i) {
        EXPECT_EQ(cad.crossReference()[i].solderIndex, b.fovXref[i].solderIndex);
        EXPECT_EQ(cad.crossReference()[i].cameraSetting, b.fovXref[i].cameraSetting);
        EXPECT_EQ(cad.crossReference()[i].fovIndex, b.fovXref[i].fovIndex);
        EXPECT_EQ(cad.crossReference()[i].fovMils, b.fovXref[i].fovMils);
    }
    EXPECT_EQ(cad.fovMils, b.fovMils);
}

}  // namespace
