// Failures of a board load: the failure table through LoadBoardCAD, the
// request checks, the board name rules, the size and link checks of the
// mapped tables, and damaged fixture files that load or fail with a text.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>

#include "RuntimeFixture.h"
#include "runtimefiles/BoardRecord.h"
#include "runtimefiles/JointListRecord.h"
#include "runtimefiles/SliceAlgRecord.h"
#include "runtimefiles/SubviewRecord.h"
#include "runtimefiles/ViewListRecord.h"
#include "vexarlib/base/EnginePaths.h"
#include "vexarlib/engine/CVexar.h"

namespace {

namespace fs = std::filesystem;
using rttest::request;
using rttest::Snapshot;

// The formats handed in are the loader's own texts with one %s for a path, kept as table data so a
// row can hold the exact text. snprintf always terminates the buffer and cuts a result longer than
// 1023 characters.
std::string formatted(const char* format, const std::string& path) {
    char buf[1024];
    std::snprintf(buf, sizeof buf, format, path.c_str());
    return buf;
}

// Every file below a folder, with its bytes.
Snapshot snapshotOf(const fs::path& folder) {
    // Folders themselves are not recorded, just the regular files in them, so two snapshots
    // compare equal when the same paths hold the same bytes. A file that is added, removed or
    // changed by one byte makes them differ.
    Snapshot s;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file()) s[e.path()] = twtest::readFileBytes(e.path());
    return s;
}

// The subtraction is unsigned: asking for more bytes than the file has would wrap to a huge size
// instead of giving an empty file. Callers must know the file is at least that long.
void cutFile(const fs::path& file, std::uintmax_t bytes) { fs::resize_file(file, fs::file_size(file) - bytes); }

// Opening with both in and out keeps the rest of the file; out alone would empty it first. The
// value goes in as four bytes in the machine's own order. An ASSERT in a helper leaves just the
// helper, so a failed patch marks the test as failed but the caller goes on.
void patchInt(const fs::path& file, std::streamoff offset, int32_t value) {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(offset);
    f.write(reinterpret_cast<const char*>(&value), 4);
    ASSERT_TRUE(f.good()) << file;
}

// The value starts at 0, so a file that cannot be opened, or an offset at its end, gives 0 and no
// error. Rows that add to a value read here therefore depend on the file being whole when they
// read it.
int32_t readInt(const fs::path& file, std::streamoff offset) {
    std::ifstream f(file, std::ios::binary);
    f.seekg(offset);
    int32_t v = 0;
    f.read(reinterpret_cast<char*>(&v), 4);
    return v;
}

// A file of the fixture: its folder ("panel", "board", "calib", "rtfboard") and name.
struct FixtureFile {
    // A short key, not a path: the code that uses it compares it with "panel", "calib" and
    // "rtfboard" and takes anything else as the board's load folder.
    const char* folder;
    const char* name;
};

// Each test gets its own object, and with it a freshly written fixture on disk and a snapshot of
// it. Tests either change the panel description and write it again, or damage the files directly
// and call restore(written) before the next case. Board 2, at boards[1], is the one they change
// and load.
class BoardLoadFailureTest : public rttest::RuntimeFolderTest {
protected:
    // The snapshot is taken after the write so that it holds the undamaged files; restore(written)
    // goes back to exactly this state, not to later changes a test makes to the panel.
    void SetUp() override {
        rttest::RuntimeFolderTest::SetUp();
        write(panel);
        written = snapshot();
    }
    fs::path file(const FixtureFile& f) const {
        const std::string folder = f.folder;
        if (folder == "panel") return panelFolder() / f.name;
        if (folder == "calib") return writer().calibDirectory() / f.name;
        if (folder == "rtfboard") return writer().boardRtfDirectory("PANEL1", "BOARD2") / f.name;
        return boardFolder() / f.name;
    }
    // The engine's form of the path the loader reports.
    static std::string enginePath(const FixtureFile& f) {
        // The loader builds its paths with the engine's functions, and its messages show those, so
        // the expected text must start from the same functions rather than from the writer's
        // folders. Callers still pass the result through shownPath, as the messages do.
        const std::string folder = f.folder;
        if (folder == "panel") return getPanelLoadFile("PANEL1", f.name);
        if (folder == "calib") return getCalibDirectory() + f.name;
        // The report-CAD path comes whole from one engine function, so the row's file name plays
        // no part here.
        if (folder == "rtfboard") return EngineDirectories::reportCadFile("PANEL1", "BOARD2");
        return getBoardLoadFile("PANEL1", "BOARD2", f.name);
    }

    // A test may edit this before calling write again; the change ends with the test because the
    // next one constructs a new object.
    RuntimePanel panel = rttest::fixturePanel();
    Snapshot written;
};

// One way for a load to fail. The two texts are separate because the log gets the path of the file
// in one entry, while the error that ends the load mostly carries a fixed text without a path.
struct FailureRow {
    FixtureFile file;
    bool missing;  // else one byte short
    // A format whose %s takes the path as the engine shows it.
    const char* reported;
    // nullptr means that the error thrown is the reported text itself, path included, so it cannot
    // be written down as a constant.
    const char* thrown;
};

// Every file but FOV_XREF.RTF has a row for missing and one for short; the cross reference has
// just the missing one. The two RPTCAD.RTF rows expect the same text, which makes clearing the log
// between rows essential.
const FailureRow failureRows[] = {
    {{"panel", "PANEL.RTF"}, true, "Unable to open panel file : %s\n", "Unable to Open Panel File"},
    {{"panel", "PANEL.RTF"}, false, "Unable to read panel file : %s\n", "Unable to Read Panel File"},
    {{"panel", "BOARD.RTF"}, true, "Unable to open board file : %s\n", "Unable to Open Board File"},
    {{"panel", "BOARD.RTF"}, false, "Unable to read board file : %s\n", "Unable to Read Board File"},
    {{"board", "VIEWLIST.RTF"}, true, "Unable to open view file : %s\n", "Unable to Open View File"},
    {{"board", "VIEWLIST.RTF"}, false, "Error in view file : %s\n", "Error in View File"},
    {{"board", "SUBVIEWS.RTF"}, true, "Unable to open SubView file : %s\n", "Unable to Open SubView File"},
    {{"board", "SUBVIEWS.RTF"}, false, "Error in SubView file : %s\n", "Error in SubView File"},
    {{"board", "JOINTLST.RTF"}, true, "Unable to open Joint file : %s\n", "Unable to Open Joint File"},
    {{"board", "JOINTLST.RTF"}, false, "Error in Joint file : %s\n", "Error in Joint File"},
    {{"board", "SLICE_ZS.RTF"}, true, "Unable to open SliceHeights file : %s\n", "Unable to Open SliceHeights File"},
    {{"board", "SLICE_ZS.RTF"}, false, "Error in SliceHeights file : %s\n", "Error in SliceHeights File"},
    {{"board", "SLICEALG.RTF"}, true, "Unable to open SliceAlgs file : %s\n", "Unable to Open SliceAlgs File"},
    {{"board", "SLICEALG.RTF"}, false, "Error in SliceAlgs file : %s\n", "Error in SliceAlgs File"},
    {{"board", "ALGOLIST.RTF"}, true, "Unable to open Algorithm file : %s\n", "Unable to Open Algorithm File"},
    {{"board", "ALGOLIST.RTF"}, false, "Error in Algorithm file : %s\n", "Error in Algorithm File"},
    {{"board", "ALGO_CFG.RTF"}, true, "Unable to open AlgCfg file : %s\n", "Unable to Open AlgCfg File"},
    {{"board", "ALGO_CFG.RTF"}, false, "Error in AlgCfg file : %s\n", "Error in AlgCfg File"},
    {{"board", "FOV_XREF.RTF"}, true, "Unable to open FOV cross reference file: %s\n", "Unable to Open FOV XREF File"},
    {{"calib", "TT400_3.DAT"}, true, "Unable to open a solder thickness table: %s\n",
     "Unable to Open Solder Thickness Table"},
    {{"calib", "TT400_3.DAT"}, false, "Unable to read a solder thickness table: %s\n",
     "Unable to Read Solder Thickness Table"},
    {{"rtfboard", "RPTCAD.RTF"}, true, "Error reading %s.\nPlease recompile your panel program.", nullptr},
    {{"rtfboard", "RPTCAD.RTF"}, false, "Error reading %s.\nPlease recompile your panel program.", nullptr},
};

TEST_F(BoardLoadFailureTest, EachFileMissingOrShortFailsWithItsTextsAndLeavesAnEmptyBoard) {
    // This test goes through a whole engine, which has its own work and release folders. The
    // fixture is therefore written a second time, into the harness's folders, by a writer made for
    // those roots.
    enginetest::EngineHarness h;
    ASSERT_EQ(h.engine().Init(), 0u);
    const RuntimeFolderWriter engineWriter(rttest::rootsOf(h.work(), h.rel()));
    engineWriter.write(panel);
    // This hides the member of the same name, which describes the fixture's own folder and not the
    // harness's.
    const Snapshot written = rttest::snapshotOf(h.work(), h.rel());
    for (const FailureRow& row : failureRows) {
        SCOPED_TRACE(std::string(row.file.name) + (row.missing ? " missing" : " short"));
        // Each row needs every other file whole. The second row, for example, cuts a PANEL.RTF
        // that the first row has removed, so without the restore it would have no file to cut.
        rttest::restoreOf(written, h.work(), h.rel());
        const std::string folder = row.file.folder;
        // The same folder keys as in enginePath, but mapped to where the engine's writer put the
        // files on disk, since this path is used to damage them.
        const fs::path target = folder == "panel"      ? engineWriter.panelLoadDirectory("PANEL1") / row.file.name
                                : folder == "calib"    ? engineWriter.calibDirectory() / row.file.name
                                : folder == "rtfboard" ? engineWriter.boardRtfDirectory("PANEL1", "BOARD2") / row.file.name
                                                       : engineWriter.boardLoadDirectory("PANEL1", "BOARD2") / row.file.name;
        // One byte is the smallest loss there is, so a reader that accepts a partly filled last
        // record would be caught here.
        if (row.missing)
            fs::remove(target);
        else
            cutFile(target, 1);
        // Texts left from the row before could otherwise satisfy the checks below, above all for
        // the rows that expect the same message.
        CxLog::clear();
        const LOAD_BRDCAD_INFO r = request();
        // The failure must come back as the return value 1; an exception that got out of
        // LoadBoardCAD would fail the test.
        EXPECT_EQ(h.engine().LoadBoardCAD(&r), 1u);
        const std::string reported = formatted(row.reported, enginepaths::shownPath(enginePath(row.file)));
        EXPECT_TRUE(CxLog::contains(reported)) << reported;
        // For RPTCAD.RTF the log line becomes "Board load failed: Error reading <path>.", then the
        // recompile sentence on the next line. For the other files it is the short fixed text,
        // such as "Board load failed: Unable to Open View File".
        const std::string thrown = row.thrown ? row.thrown : reported;
        EXPECT_TRUE(CxLog::contains("Board load failed: " + thrown + "\n")) << thrown;
        // The engine still hands out a board object after a failed load, and it has to be an empty
        // one: not loaded, number -1, no views. The same engine serves all the rows, so this also
        // shows that one failure leaves nothing behind for the next.
        EXPECT_FALSE(h.engine().getCAD()->loaded);
        EXPECT_EQ(h.engine().getCAD()->boardNumber, -1);
        EXPECT_EQ(h.engine().getCAD()->viewCount(), 0);
    }
    // An engine whose last load failed must still shut down with 0.
    EXPECT_EQ(h.engine().DeInit(), 0u);
}

// A report-CAD file whose name index leaves its table, or that has fewer
// items than the board's components or joints, fails the load naming the
// file, the item and its field (or the header's count and the joint record).
TEST_F(BoardLoadFailureTest, ReportCadIndexesOutsideTheirTablesFailTheLoad) {
    using Change = std::function<void(RuntimeBoard::ReportCad&)>;
    // Each change edits the description in memory, and the writer then puts the wrong index or the
    // short list into the file. Items in the messages count from 1, so components[3] is "Component
    // item 4" and pins[20] is "Pin item 21". Name indexes also count from 1, which is why 0 is
    // refused. Components and sorted joints count from 0: three items cover components 0 to 2, so
    // component 3 is the first without one.
    const struct {
        const char* name;
        Change change;
        // A fragment that the log must contain. The two texts for short lists stop at "which
        // record ", so the record number that follows is not checked.
        const char* text;
    } cases[] = {
        {"a component name index past the table", [](auto& r) { r.components[0].componentNameIndex = 99; },
         "Error reading component items!\nComponent item 1: its component name index (item offset 6) is 99, outside "
         "the component name table's 1 to 4."},
        {"a component name index of -1", [](auto& r) { r.components[3].componentNameIndex = -1; },
         "Component item 4: its component name index (item offset 6) is -1, outside the component name table's 1 to 4."},
        {"a package name index of 0", [](auto& r) { r.components[1].packageNameIndex = 0; },
         "Component item 2: its package name index (item offset 2) is 0, outside the package name table's 1 to 3."},
        {"a pin name index of 0", [](auto& r) { r.pins[20] = 0; },
         "Error reading pin items!\nPin item 21: its pin name index (item offset 2) is 0, outside the pin name "
         "table's 1 to 21."},
        {"a pin name index past the table", [](auto& r) { r.pins[4] = 22; },
         "Pin item 5: its pin name index (item offset 2) is 22, outside the pin name table's 1 to 21."},
        {"three component items for four components", [](auto& r) { r.components.pop_back(); },
         "Error reading component items!\nThe header's 3 component items (count at offset 204) hold no item for "
         "component 3, which record "},
        {"a pin item short", [](auto& r) { r.pins.pop_back(); },
         "Error reading pin items!\nThe header's 20 pin items (count at offset 212) hold no item for sorted joint 20, "
         "which record "},
    };
    // Shows the whole log when a check fails, since the expected fragment alone would not tell
    // what the loader reported instead.
    const auto logText = [] {
        std::string text;
        for (const CxLogEntry& e : CxLog::entries()) text += e.text + "\n";
        return text;
    };
    const std::string reportCad = EngineDirectories::reportCadFile("PANEL1", "BOARD2");
    const std::string thrown =
        "Error reading " + enginepaths::shownPath(reportCad) + ".\nPlease recompile your panel program.";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Working on a copy keeps the cases apart: each starts from the whole fixture, and the
        // panel itself stays fit for the final load.
        RuntimePanel changed = panel;
        c.change(*changed.boards[1].reportCad);
        write(changed);
        // A new board for each case, so that loaded being false is the result of this load and not
        // a leftover.
        CIASCAD cad(nullptr);
        CxLog::clear();
        // load gives back an empty string for a load that succeeded and the thrown text for one
        // that failed; the tests below rely on the same convention.
        EXPECT_EQ(load(cad), thrown);
        // The detail has to follow the general message directly, within one text, so that the user
        // sees the file and the reason together.
        EXPECT_TRUE(CxLog::contains(thrown + "\n" + "Error reading ")) << logText();
        EXPECT_TRUE(CxLog::contains(c.text)) << logText();
        // The indexes must be caught by a check that names the item, before the bad value reaches
        // code that would report it as a failed assertion.
        EXPECT_FALSE(CxLog::contains("Assertion")) << logText();
        EXPECT_FALSE(cad.loaded);
    }
    // Shows that the unchanged fixture loads, so the failures above come from the changes alone.
    // The maps are keyed from 0: key 3 is the fourth component and key 20 the last of the 21 pins.
    write(panel);
    CIASCAD cad(nullptr);
    ASSERT_EQ(load(cad), "");
    EXPECT_EQ(cad.getComponentNameMap().at(3), "R1");
    EXPECT_EQ(cad.getPinNameMap().at(20), "2");
}

TEST_F(BoardLoadFailureTest, RequestChecksComeBeforeAnyFile) {
    // With the whole tree gone, any attempt to read a file would end in "Unable to Open Panel
    // File". A different text therefore proves that the request was refused before the disk was
    // touched.
    fs::remove_all(dir.path() / "rtf");
    {
        CIASCAD cad(nullptr);
        // Both names are valid here, so the refusal comes from the third argument alone.
        EXPECT_EQ(load(cad, request("PANEL1", "BOARD2", -1)), "CAD_NOT_READY");
    }
    // One character over the limit of 127, the shortest name that must be refused.
    const std::string longName(128, 'P');
    {
        CIASCAD cad(nullptr);
        EXPECT_NE(load(cad, request(longName)), "");
        // The log is not cleared between these blocks. That does no harm, because the two messages
        // differ in the word "panel" or "board", so neither can stand in for the other.
        EXPECT_TRUE(CxLog::contains("the panel name has more than 127 characters"));
    }
    {
        CIASCAD cad(nullptr);
        EXPECT_NE(load(cad, request("PANEL1", longName)), "");
        EXPECT_TRUE(CxLog::contains("the board name has more than 127 characters"));
    }
    CIASCAD cad(nullptr);
    // Dropping one character gives exactly 127. The name check lets it through, and the load gets
    // as far as the first file, which is gone.
    EXPECT_EQ(load(cad, request(longName.substr(1))), "Unable to Open Panel File");  // 127 characters pass
}

TEST_F(BoardLoadFailureTest, BoardNameRulesChooseTheFolders) {
    // Board 2 also written under its second name, with other view centres and names.
    panel.boards[1].secondName = "ALT2";
    // The write comes before the next steps because they alter its result: one file is taken out
    // of the first name's folder, and the second name's folder gets other contents.
    write(panel);
    // The load under the first name below still succeeds without this file, which shows that the
    // configuration is read from elsewhere.
    fs::remove(boardFolder() / "ALGO_CFG.RTF");
    RuntimePanel alternative = panel;
    alternative.boards[1].views[0].centreX = 777;
    alternative.boards[1].reportCad->componentNames[0] = "U1ALT";
    // Index 1 is board 2. Its changed tables go into the folder of the second name, so 777 and
    // "U1ALT" mark data read from there, while 100000 and "U1" mark the first name's folder.
    writer().writeBoardFiles(alternative, 1, "ALT2");

    {
        SCOPED_TRACE("other letter case");
        CIASCAD cad(nullptr);
        // The comparison with the record's name ignores case, so no mismatch is logged and the
        // first name's folder is used. The loaded board keeps the spelling of the request,
        // "board2".
        const LOAD_BRDCAD_INFO r = request("PANEL1", "board2");
        const LOAD_BRDCAD_INFO copy = r;
        CxLog::clear();
        ASSERT_EQ(load(cad, r), "");
        EXPECT_EQ(std::memcmp(&r, &copy, sizeof r), 0);  // the request stays as given
        EXPECT_FALSE(CxLog::contains("Board name in RTF record does not match"));
        EXPECT_EQ(cad.boardName, "board2");
        EXPECT_EQ(reinterpret_cast<const ViewListRecord*>(cad.viewList().data)->centreX, 100000);
        EXPECT_EQ(cad.getComponentNameMap().at(0), "U1");
    }
    {
        SCOPED_TRACE("another name");
        CIASCAD cad(nullptr);
        CxLog::clear();
        // "OTHER" matches the record's first name in no letter case, so the loader logs the
        // mismatch and goes on with the second name. View list and report CAD must then come from
        // the same folder; a mix of the two would join views to the wrong component names.
        ASSERT_EQ(load(cad, request("PANEL1", "OTHER")), "");
        EXPECT_TRUE(CxLog::contains("Board name in RTF record does not match one specified by the master: OTHER\n"
                                    "Loading new board name: ALT2\n"));
        EXPECT_EQ(cad.boardName, "ALT2");
        EXPECT_EQ(reinterpret_cast<const ViewListRecord*>(cad.viewList().data)->centreX, 777);
        EXPECT_EQ(cad.getComponentNameMap().at(0), "U1ALT");
    }
    // Now neither folder has the file. Together with the first block, which loaded with just this
    // copy present, the failure shows which folder the configuration comes from.
    fs::remove(writer().boardLoadDirectory("PANEL1", "ALT2") / "ALGO_CFG.RTF");
    CIASCAD cad(nullptr);
    EXPECT_EQ(load(cad, request()), "Unable to Open AlgCfg File");  // always from the second name's folder
}

TEST_F(BoardLoadFailureTest, ViewZOffsetsAreKeptOrFilledUp) {
    // One offset for each of the three views, four bytes each, so the whole table is 12 bytes.
    panel.boards[1].viewDz = std::vector<int32_t>{5, -6, 7};
    write(panel);
    {
        CIASCAD cad(nullptr);
        ASSERT_EQ(load(cad), "");
        ASSERT_EQ(cad.viewDz().size, 12u);
        EXPECT_EQ(reinterpret_cast<const int32_t*>(cad.viewDz().data)[1], -6);
    }
    EXPECT_EQ(readInt(boardFolder() / "VIEW_DZ.RTF", 8), 7);  // not truncated by the load
    // Leaves 8 bytes, two of the three offsets. The load still succeeds, unlike with the other
    // tables, and the table has its full 12 bytes again. The first value is then 0 and not the 5
    // still in the file: what is left of a short file is dropped, not padded.
    cutFile(boardFolder() / "VIEW_DZ.RTF", 4);
    CIASCAD cad(nullptr);
    ASSERT_EQ(load(cad), "");
    ASSERT_EQ(cad.viewDz().size, 12u);
    EXPECT_EQ(reinterpret_cast<const int32_t*>(cad.viewDz().data)[0], 0);  // a short file is filled with zeros
}

// The load writes view dz data into the board folder: a link in VIEW_DZ.RTF's place or a board or panel
// folder that is a link is refused naming it, and nothing where it points is written.
TEST_F(BoardLoadFailureTest, ALinkWhereTheBoardWritesIsRefusedAndNothingIsWrittenThroughIt) {
    panel.boards[1].viewDz = std::vector<int32_t>{5, -6, 7};
    write(panel);
    // Stands for a place outside the runtime folders. Its contents are what a write through a link
    // would change.
    const twtest::TempDir outside;
    const struct {
        const char* name;
        // Runs after the fixture has been written, and returns the path that the message must
        // name.
        std::function<fs::path()> plant;  // the link
        const char* reported;
        const char* thrown;
    } cases[] = {
        {"VIEW_DZ.RTF",
         [&] {
             // The target holds 3 bytes where a whole table has 12, so a load that followed the
             // link would have reason to fill it up, and the comparison at the end would show it.
             // The real file must be removed first, because a link cannot be created over it.
             twtest::writeFileBytes(outside.path() / "keep", "abc");
             fs::remove(boardFolder() / "VIEW_DZ.RTF");
             fs::create_symlink(outside.path() / "keep", boardFolder() / "VIEW_DZ.RTF");
             return boardFolder() / "VIEW_DZ.RTF";
         },
         "View dz file is a link : %s\n", "View Dz File Is A Link"},
        {"the board folder",
         [&] {
             // The folder is moved, not deleted, so every file can still be reached through the
             // link. The load is then refused because of the link and not because something is
             // missing. The 3-byte offsets file again invites a write.
             fs::rename(boardFolder(), outside.path() / "board");
             fs::create_directory_symlink(outside.path() / "board", boardFolder());
             twtest::writeFileBytes(outside.path() / "board" / "VIEW_DZ.RTF", "abc");
             return boardFolder();
         },
         "Runtime folder is a link : %s\n", "Runtime Folder Is A Link"},
        {"the panel folder",
         [&] {
             // Here the link sits one level higher, and the message names the panel folder itself
             // rather than a file or folder below it.
             fs::rename(panelFolder(), outside.path() / "panel");
             fs::create_directory_symlink(outside.path() / "panel", panelFolder());
             return panelFolder();
         },
         "Runtime folder is a link : %s\n", "Runtime Folder Is A Link"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases move real folders out here, so the place is emptied and the panel folder
        // rebuilt before the next link is planted. Removing a link removes just the link and not
        // what it points to.
        for (const auto& e : fs::directory_iterator(outside.path())) fs::remove_all(e.path());
        fs::remove_all(panelFolder());
        write(panel);
        const fs::path link = c.plant();
        // Taken after planting, so that the files the case itself put there count as the starting
        // state and just the load's own writes would show.
        const Snapshot before = snapshotOf(outside.path());
        CxLog::clear();
        CIASCAD cad(nullptr);
        EXPECT_EQ(load(cad), c.thrown);
        // The link is named by its path on disk as it stands, without the shownPath step that the
        // other messages need.
        EXPECT_TRUE(CxLog::contains(formatted(c.reported, link.string()))) << formatted(c.reported, link.string());
        EXPECT_EQ(snapshotOf(outside.path()), before);
    }
}

TEST_F(BoardLoadFailureTest, TablesStayWholeWhenTheirFilesAreCutWhileTheBoardIsLoaded) {
    CIASCAD cad(nullptr);
    ASSERT_EQ(load(cad), "");
    // Another program cuts every table file the board uses (the engine's own writers replace files whole).
    const std::pair<const char*, const CIASCAD::Table*> tables[] = {
        {"VIEWLIST.RTF", &cad.viewList()}, {"VIEW_DZ.RTF", &cad.viewDz()},         {"SUBVIEWS.RTF", &cad.subviews()},
        {"JOINTLST.RTF", &cad.joints()},   {"SLICE_ZS.RTF", &cad.sliceHeights()}, {"SLICEALG.RTF", &cad.sliceAlgs()},
        {"ALGOLIST.RTF", &cad.algoList()}};
    std::vector<std::string> before;
    for (const auto& [name, table] : tables) {
        // Read after the load and not before, because the load may itself write VIEW_DZ.RTF. The
        // bytes must be saved before the cut, as the file is empty from the next step on.
        before.push_back(twtest::readFileBytes(boardFolder() / name));
        // Reading a mapped file past its new end stops a process with a bus error on POSIX
        // systems. The tables must therefore not depend on the file any more once the load is
        // done.
        fs::resize_file(boardFolder() / name, 0);
    }
    const std::string familyVersions = twtest::readFileBytes(panelFolder() / "ALGO_VER.RTF");
    fs::resize_file(panelFolder() / "ALGO_VER.RTF", 0);
    for (std::size_t i = 0; i < std::size(tables); ++i) {
        SCOPED_TRACE(tables[i].first);
        const CIASCAD::Table& t = *tables[i].second;
        // The string is built from the table's own size, so a table that shrank with its file
        // fails here as well as one whose bytes changed.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(t.data), t.size), before[i]);
    }
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(cad.familyVersions().data), cad.familyVersions().size),
              familyVersions);
}

struct CheckRow {
    const char* name;
    const char* file;  // in the board folder, or "BOARD.RTF" in the panel folder
    // Gets the path of the freshly restored file and changes it in place.
    std::function<void(const fs::path&)> damage;
    const char* thrown;
};

TEST_F(BoardLoadFailureTest, TablesCutOrLinkedPastTheirEndAreRefused) {
    // The three helpers return a change to be made later. They capture their arguments by value,
    // since the rows run after these calls have returned.
    const auto cut = [](std::uintmax_t n) { return [n](const fs::path& f) { cutFile(f, n); }; };
    // Reads the current value when the row runs, so the row states just the step past the end and
    // need not know the number in the fixture.
    const auto add = [](std::streamoff offset, int32_t delta) {
        return [offset, delta](const fs::path& f) { patchInt(f, offset, readInt(f, offset) + delta); };
    };
    const auto set = [](std::streamoff offset, int32_t value) {
        return [offset, value](const fs::path& f) { patchInt(f, offset, value); };
    };
    // The size of one record is the offset of the second, so this is where board 2 starts in
    // BOARD.RTF.
    const std::streamoff board2 = sizeof(BoardRecord);
    // Offset of the third and last view; subview4 likewise leads to the fifth and last subview.
    // The links of a last record end where the next table ends, so moving its first index up by
    // one is enough to lead past the end.
    const std::streamoff view2 = 2 * sizeof(ViewListRecord);
    const std::streamoff subview4 = 4 * sizeof(SubviewRecord);
    const int32_t records = panel.boards[1].jointRecordCount();
    // With 12 records of 16 bytes the file has 192 bytes, and the last record starts at (192 / 16
    // - 1) * 16 = 176.
    const std::streamoff lastSliceAlg = (panel.boards[1].tables().at("SLICEALG.RTF").size() / 16 - 1) * 16;
    // The cuts of 64, 40, 44, 4, 16, 2 and 4 bytes are one whole entry of each table, so the rest
    // still divides evenly and just a comparison with the counts can find the loss. The row for a
    // view's first joint sets 31 - n + 1 for a view of n joints, so its last joint would need
    // record 32 of 31. The error names the table a count or link leads into, or the file holding
    // it if the value is impossible in itself, such as a negative one.
    const CheckRow rows[] = {
        {"view list cut", "VIEWLIST.RTF", cut(64), "Error in View File"},
        {"subviews cut", "SUBVIEWS.RTF", cut(40), "Error in SubView File"},
        {"joints cut", "JOINTLST.RTF", cut(44), "Error in Joint File"},
        {"slice heights cut", "SLICE_ZS.RTF", cut(4), "Error in SliceHeights File"},
        {"slice algorithms cut", "SLICEALG.RTF", cut(16), "Error in SliceAlgs File"},
        {"algorithms cut", "ALGOLIST.RTF", cut(2), "Error in Algorithm File"},
        {"configuration cut", "ALGO_CFG.RTF", cut(4), "Error in AlgCfg File"},
        {"view count", "BOARD.RTF", add(board2 + 276, 1), "Error in View File"},
        {"negative view count", "BOARD.RTF", set(board2 + 276, -1), "Error in View File"},
        {"joint record count", "BOARD.RTF", add(board2 + 284, 1), "Error in Joint File"},
        {"negative sorted joint count", "BOARD.RTF", set(board2 + 288, -1), "Error in Board File"},
        {"configuration count", "BOARD.RTF", add(board2 + 304, 1), "Error in AlgCfg File"},
        {"view's first subview", "VIEWLIST.RTF", add(view2 + 16, 1), "Error in SubView File"},
        {"negative subview count", "VIEWLIST.RTF", set(16 + 4, -1), "Error in View File"},
        {"view's first slice height", "VIEWLIST.RTF", add(view2 + 8, 1), "Error in SliceHeights File"},
        {"view's first joint", "VIEWLIST.RTF", set(view2 + 24, records - readInt(boardFolder() / "VIEWLIST.RTF", view2 + 28) + 1),
         "Error in Joint File"},
        {"subview's first joint record", "SUBVIEWS.RTF", add(subview4 + 12, 1), "Error in Joint File"},
        {"more joints than records", "SUBVIEWS.RTF", add(20, 10), "Error in SubView File"},
        {"subview's first slice algorithm", "SUBVIEWS.RTF", add(subview4 + 4, 1), "Error in SliceAlgs File"},
        {"slice's first algorithm", "SLICEALG.RTF", add(lastSliceAlg, 1), "Error in Algorithm File"},
        {"negative first algorithm", "SLICEALG.RTF", set(0, -1), "Error in SliceAlgs File"},
    };
    for (const CheckRow& row : rows) {
        SCOPED_TRACE(row.name);
        // Damage must not add up: a row expects the error of its own change, and one left from the
        // row before could be found first.
        restore(written);
        const fs::path f = std::string(row.file) == "BOARD.RTF" ? panelFolder() / row.file : boardFolder() / row.file;
        row.damage(f);
        CxLog::clear();
        CIASCAD cad(nullptr);
        EXPECT_EQ(load(cad), row.thrown);
        EXPECT_FALSE(cad.loaded);
    }
    restore(written);
    CIASCAD cad(nullptr);
    EXPECT_EQ(load(cad), "");  // the undamaged fixture loads
}

// Writes two bytes and leaves the two beside them alone. A four-byte write to a 16-bit field would
// also change the field after it, and the error could then name that one.
void patchShort(const fs::path& file, std::streamoff offset, int16_t value) {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(offset);
    f.write(reinterpret_cast<const char*>(&value), 2);
    ASSERT_TRUE(f.good()) << file;
}

// One more field changed by a row.
struct FieldEdit {
    const char* file;
    std::streamoff offset;
    int32_t value;
    bool wide;
};

// One changed value and the full message it must give. The file changed and the file blamed can
// differ: a lower joint record count in BOARD.RTF, for example, is reported against JOINTLST.RTF,
// whose size no longer fits it.
struct FieldRow {
    const char* file;  // in the board folder, or "BOARD.RTF" in the panel folder
    std::streamoff offset;  // -1: no field changed
    int32_t value;
    bool wide;            // 32 bits, else 16
    const char* blamed;   // the file the error names
    const char* detail;   // the record, field, value and bound named; <NAME.RTF> stands for that file's path
    // Changes that let a row get past an earlier check. An FOV index of 3 would be refused as
    // outside 1 to 2; raising the board's FOV count to 3 as well brings the load to the check for
    // a size in the cross reference.
    std::vector<FieldEdit> more = {};
    std::streamoff appended = 0;  // bytes added to the end of `file` first, a copy of its last ones
};

// The detail with each <NAME.RTF> replaced by the path the engine names that file by.
std::string withPaths(std::string detail) {
    // In "Board 2 of <BOARD.RTF> gives", the brackets are at 11 and 21, so the name is the 9
    // characters from 12 and the 11 characters with the brackets are replaced. The search starts
    // from the front each time until no bracket is left, which relies on the paths themselves
    // holding no '<'.
    for (std::size_t at; (at = detail.find('<')) != std::string::npos;) {
        const std::size_t end = detail.find('>', at);
        const std::string name = detail.substr(at + 1, end - at - 1);
        detail.replace(at, end - at + 1,
                       enginepaths::shownPath(name == "BOARD.RTF" ? getPanelLoadFile("PANEL1", name)
                                                                  : getBoardLoadFile("PANEL1", "BOARD2", name)));
    }
    return detail;
}

void appendTail(const fs::path& file, std::streamoff bytes) {
    // Copying the last bytes makes an extra record with plausible contents, so the size is what
    // the load has to object to. 64 more bytes give a view list of 256 bytes, four whole views; 8
    // more give 200, three views and a rest. The count must not exceed the file's size.
    const std::string all = twtest::readFileBytes(file);
    twtest::writeFileBytes(file, all + all.substr(all.size() - static_cast<std::size_t>(bytes)));
}

TEST_F(BoardLoadFailureTest, FieldValuesOutsideTheirBoundsAreRefusedNamingRecordFieldAndValue) {
    // Records in the messages count from 0, so joint3 is "Record 3", the fourth. Boards count from
    // 1, so board2 is the second record and is called "Board 2".
    const std::streamoff joint1 = sizeof(JointListRecord), joint3 = 3 * sizeof(JointListRecord),
                         subview2 = 2 * sizeof(SubviewRecord), board2 = sizeof(BoardRecord);
    // Some numbers are derived. A count of 0x7FFFFFFF joint records of 44 bytes needs 94489280468
    // bytes, which no 32-bit size can hold. Giving view 0 all 31 records instead of its 13 makes
    // 31 + 8 = 39 joints. With the sorted joint count at 20, the numbers end at 19, so the joint
    // numbered 20 is the first outside. The word 0x08010000 has 0x0801, or 2049, in its high half,
    // one more than the allowed 2048, and 0 in its low half.
    const FieldRow rows[] = {
        {"JOINTLST.RTF", 28, -32768, false, "JOINTLST.RTF",
         "Record 0: first region centre y is -32768, outside -512 to 1023 (the frame and one frame around it).\n"},
        {"JOINTLST.RTF", joint3 + 36, 1024, false, "JOINTLST.RTF",
         "Record 3: second region centre x is 1024, outside -512 to 1023 (the frame and one frame around it).\n"},
        {"JOINTLST.RTF", joint3 + 30, -1, false, "JOINTLST.RTF",
         "Record 3: first region width is -1, outside 1 to 512 (the frame).\n"},
        {"SUBVIEWS.RTF", 28, 0x7FFFFFFF, true, "SUBVIEWS.RTF",
         "Record 0: view-relative first joint is 2147483647, outside 0 to 4 (the view's joints).\n"},
        {"SUBVIEWS.RTF", subview2, INT32_MIN, true, "SUBVIEWS.RTF",
         "Record 2: angle is -2147483648, outside -359 to 359 (degrees, less than a whole turn).\n"},
        // The cardinal turns stop at 270: a whole turn would fail in every joint's region turn.
        {"SUBVIEWS.RTF", 0, 360, true, "SUBVIEWS.RTF",
         "Record 0: angle is 360, outside -359 to 359 (degrees, less than a whole turn).\n"},
        {"SUBVIEWS.RTF", subview2, -360, true, "SUBVIEWS.RTF",
         "Record 2: angle is -360, outside -359 to 359 (degrees, less than a whole turn).\n"},
        {"SUBVIEWS.RTF", 24, 3, true, "SUBVIEWS.RTF",
         "Record 0: slice count is 3, outside 2 to 2 (the view's slices).\n"},
        {"SLICEALG.RTF", 12, 0x7FFFFFFF, true, "SLICEALG.RTF",
         "Record 0: slice number is 2147483647, outside 0 to 1 (the view's slices, from 0).\n"},
        {"SLICEALG.RTF", 12, 2, true, "SLICEALG.RTF",
         "Record 0: slice number is 2, outside 0 to 1 (the view's slices, from 0).\n"},
        // A record's place in its subview is its slice; a record is one subview's only.
        {"SLICEALG.RTF", sizeof(SliceAlgRecord) + 12, 0, true, "SLICEALG.RTF",
         "Record 1: slice number is 0, but the record is slice 1 of subview 0.\n"},
        {"SUBVIEWS.RTF", sizeof(SubviewRecord) + 4, 0, true, "SUBVIEWS.RTF",
         "Record 1: first slice-algorithm record is 0, so slice-algorithm record 0 is also one of record 0's.\n"},
        // Fewer joint records in the board record than the file holds: the learned joint file is that short.
        {"BOARD.RTF", board2 + 284, 4, true, "JOINTLST.RTF",
         "Board 2 of <BOARD.RTF> gives 4 joint records (176 bytes); the file holds 1364 bytes (31 joint records).\n"},
        // The sorted joint count sizes the results file's index.
        {"BOARD.RTF", board2 + 288, 0x7FFFFFFF, true, "BOARD.RTF",
         "Board 2: sorted joint count is 2147483647, outside 0 to 21 (the joints of the board's views).\n"},
        {"BOARD.RTF", board2 + 288, 5000000, true, "BOARD.RTF",
         "Board 2: sorted joint count is 5000000, outside 0 to 21 (the joints of the board's views).\n"},
        {"BOARD.RTF", board2 + 288, 20, true, "JOINTLST.RTF",
         "Record 22: sorted joint number is 20, outside 0 to 19 (the board record's sorted joints).\n"},
        {"JOINTLST.RTF", 4, 21, true, "JOINTLST.RTF",
         "Record 0: sorted joint number is 21, outside 0 to 20 (the board record's sorted joints).\n"},
        {"JOINTLST.RTF", 4, -1, true, "JOINTLST.RTF",
         "Record 0: sorted joint number is -1, outside 0 to 20 (the board record's sorted joints).\n"},
        // Two joints of one number would share one joint's results.
        {"JOINTLST.RTF", joint1 + 4, 0, true, "JOINTLST.RTF",
         "Record 1: sorted joint number 0 is also that of record 0.\n"},
        // A solder thickness index selects the solder calibration of the view.
        {"VIEWLIST.RTF", 32, -1, false, "VIEWLIST.RTF",
         "Record 0: solder thickness index is -1, outside 0 to 1 (the FOV cross reference's indexes).\n"},
        {"VIEWLIST.RTF", 2 * sizeof(ViewListRecord) + 32, 32767, false, "VIEWLIST.RTF",
         "Record 2: solder thickness index is 32767, outside 0 to 1 (the FOV cross reference's indexes).\n"},
        // A link's first record and count, before the table they lead into.
        {"VIEWLIST.RTF", sizeof(ViewListRecord) + 20, -1, true, "VIEWLIST.RTF",
         "Record 1: subview count is -1, outside 0 to 2147483647 (a count).\n"},
        {"SLICEALG.RTF", 16, INT32_MIN, true, "SLICEALG.RTF",
         "Record 1: first algorithm is -2147483648, outside 0 to 2147483647 (a record number, from 0).\n"},
        // Joints no subview reaches would go uninspected.
        {"VIEWLIST.RTF", 20, 0, true, "VIEWLIST.RTF",
         "Record 0: view-relative joint 0 of the view's 13 joints lies in none of its 0 subviews.\n"},
        {"VIEWLIST.RTF", 20, 1, true, "VIEWLIST.RTF",
         "Record 0: view-relative joint 9 of the view's 13 joints lies in none of its 1 subview.\n"},

        // Tables of another size than the board record's counts and the views give: one record more or a
        // count changed, as a compile that stops before its last write leaves them.
        {"VIEWLIST.RTF", -1, 0, true, "VIEWLIST.RTF",
         "Board 2 of <BOARD.RTF> gives 3 views (192 bytes); the file holds 256 bytes (4 views).\n", {}, 64},
        {"VIEWLIST.RTF", -1, 0, true, "VIEWLIST.RTF",
         "Board 2 of <BOARD.RTF> gives 3 views (192 bytes); the file holds 200 bytes (3 views and 8 bytes).\n", {},
         8},
        {"BOARD.RTF", board2 + 276, 2, true, "VIEWLIST.RTF",
         "Board 2 of <BOARD.RTF> gives 2 views (128 bytes); the file holds 192 bytes (3 views).\n"},
        // A count of one in the singular.
        {"BOARD.RTF", board2 + 276, 1, true, "VIEWLIST.RTF",
         "Board 2 of <BOARD.RTF> gives 1 view (64 bytes); the file holds 192 bytes (3 views).\n"},
        {"ALGO_CFG.RTF", -1, 0, true, "ALGO_CFG.RTF",
         "Board 2 of <BOARD.RTF> gives 1 configuration value (4 bytes); the file holds 8 bytes (2 configuration "
         "values).\n",
         {{"BOARD.RTF", board2 + 304, 1, true}}},
        {"JOINTLST.RTF", -1, 0, true, "JOINTLST.RTF",
         "Board 2 of <BOARD.RTF> gives 31 joint records (1364 bytes); the file holds 1408 bytes (32 joint "
         "records).\n", {}, 44},
        {"SUBVIEWS.RTF", -1, 0, true, "SUBVIEWS.RTF",
         "The 3 views of <VIEWLIST.RTF> give 5 subviews (200 bytes); the file holds 240 bytes (6 subviews).\n", {},
         40},
        {"SLICE_ZS.RTF", -1, 0, true, "SLICE_ZS.RTF",
         "The 3 views of <VIEWLIST.RTF> give 7 slice heights (28 bytes); the file holds 32 bytes (8 slice "
         "heights).\n", {}, 4},
        {"SLICEALG.RTF", -1, 0, true, "SLICEALG.RTF",
         "The 5 subviews of <SUBVIEWS.RTF> give 12 slice-algorithm records (192 bytes); the file holds 208 bytes (13 "
         "slice-algorithm records).\n", {}, 16},
        {"ALGOLIST.RTF", -1, 0, true, "ALGOLIST.RTF",
         "The 12 slice-algorithm records of <SLICEALG.RTF> give 17 algorithm entries (34 bytes); the file holds 36 "
         "bytes (18 algorithm entries).\n", {}, 2},
        {"ALGO_CFG.RTF", -1, 0, true, "ALGO_CFG.RTF",
         "Board 2 of <BOARD.RTF> gives 2 configuration values (8 bytes); the file holds 12 bytes (3 configuration "
         "values).\n", {}, 4},
        // Counts checked against the file they index before anything is sized by them.
        {"VIEWLIST.RTF", 28, 0x7FFFFFFF, true, "JOINTLST.RTF", "View 0 needs 94489280468 bytes, the file holds 1364.\n",
         {{"BOARD.RTF", board2 + 288, 0x7FFFFFFF, true}}},
        {"VIEWLIST.RTF", 28, 31, true, "VIEWLIST.RTF",
         "The 3 views give 39 joints, more than the 31 joint records of board 2 of <BOARD.RTF>.\n"},
        // A view's FOV index selects its FOV size.
        {"VIEWLIST.RTF", 36, 0, false, "VIEWLIST.RTF",
         "Record 0: FOV index is 0, outside 1 to 2 (the board record's FOV count).\n"},
        {"VIEWLIST.RTF", sizeof(ViewListRecord) + 36, -1, false, "VIEWLIST.RTF",
         "Record 1: FOV index is -1, outside 1 to 2 (the board record's FOV count).\n"},
        {"VIEWLIST.RTF", 2 * sizeof(ViewListRecord) + 36, 32767, false, "VIEWLIST.RTF",
         "Record 2: FOV index is 32767, outside 1 to 2 (the board record's FOV count).\n"},
        // An FOV of the board that the cross reference does not list has no size: its views' joints would go
        // uninspected.
        {"VIEWLIST.RTF", 36, 3, false, "VIEWLIST.RTF",
         "Record 0: FOV index is 3, to which the FOV cross reference <FOV_XREF.RTF> gives no size.\n",
         {{"BOARD.RTF", board2 + 308, 3, true}}},
        // A view with joints has the compiler's 1 to 5 slices: with none its joints go uninspected.
        {"VIEWLIST.RTF", sizeof(ViewListRecord) + 12, 0, true, "VIEWLIST.RTF",
         "Record 1: slice count is 0, outside 1 to 5 (the slices of a view with joints).\n"},
        {"VIEWLIST.RTF", 12, 6, true, "VIEWLIST.RTF",
         "Record 0: slice count is 6, outside 1 to 5 (the slices of a view with joints).\n"},
        // The pad's place lies at most half a pixel off its region's centre, x in the low and y in the high half.
        {"JOINTLST.RTF", 0, 0x7FFF7FFF, true, "JOINTLST.RTF",
         "Record 0: first region centre fraction x is 32767, outside -2048 to 2048 (1/4096 pixel, at most half a "
         "pixel).\n"},
        {"JOINTLST.RTF", joint3, static_cast<int32_t>(0x80008000u), true, "JOINTLST.RTF",
         "Record 3: first region centre fraction x is -32768, outside -2048 to 2048 (1/4096 pixel, at most half a "
         "pixel).\n"},
        {"JOINTLST.RTF", joint1, 0x08010000, true, "JOINTLST.RTF",
         "Record 1: first region centre fraction y is 2049, outside -2048 to 2048 (1/4096 pixel, at most half a "
         "pixel).\n"},
        {"BOARD.RTF", board2 + 308, -1, true, "BOARD.RTF",
         "Board 2: FOV count is -1, outside 1 to 32767 (the views' FOV indexes, from 1).\n"},
        {"BOARD.RTF", board2 + 308, 0x7FFFFFFF, true, "BOARD.RTF",
         "Board 2: FOV count is 2147483647, outside 1 to 32767 (the views' FOV indexes, from 1).\n"},
        {"BOARD.RTF", board2 + 312, -1, true, "BOARD.RTF",
         "Board 2: cross-reference capacity is -1, outside 1 to 32768 (lines of the FOV cross reference, at most one "
         "per solder thickness index).\n"},
        {"BOARD.RTF", board2 + 312, 0, true, "BOARD.RTF",
         "Board 2: cross-reference capacity is 0, outside 1 to 32768 (lines of the FOV cross reference, at most one "
         "per solder thickness index).\n"},
        // A duplicate names both records: subviews that share joint records, views that share a subview.
        {"SUBVIEWS.RTF", sizeof(SubviewRecord) + 12, 8, true, "SUBVIEWS.RTF",
         "Record 1: joint record 8 is also one of record 0's joint records.\n"},
        {"VIEWLIST.RTF", 2 * sizeof(ViewListRecord) + 16, 0, true, "VIEWLIST.RTF",
         "Record 2: subview 0 is also one of record 0's subviews.\n",
         {{"VIEWLIST.RTF", 2 * sizeof(ViewListRecord) + 28, 9, true}}},
        // The margins an inter-pad distance gives lie within one frame.
        {"JOINTLST.RTF", 18, 65535, false, "JOINTLST.RTF",
         "Record 0: inter-pad distance is 65535, outside 0 to 512 (the frame).\n"},
        {"JOINTLST.RTF", joint1 + 18, 513, false, "JOINTLST.RTF",
         "Record 1: inter-pad distance is 513, outside 0 to 512 (the frame).\n"},
        // Region shapes and sizes and subview slice counts the compiler never writes.
        {"JOINTLST.RTF", joint3 + 24, 2, false, "JOINTLST.RTF",
         "Record 3: first region shape is 2, outside 0 to 1 (0 a rectangle, 1 a circle).\n"},
        {"JOINTLST.RTF", 34, -1, false, "JOINTLST.RTF",
         "Record 0: second region shape is -1, outside 0 to 1 (0 a rectangle, 1 a circle).\n"},
        {"JOINTLST.RTF", 30, 0, false, "JOINTLST.RTF", "Record 0: first region width is 0, outside 1 to 512 (the frame).\n"},
        {"JOINTLST.RTF", joint1 + 42, 0, false, "JOINTLST.RTF",
         "Record 1: second region height is 0, outside 1 to 512 (the frame).\n"},
        {"SUBVIEWS.RTF", 24, 0, true, "SUBVIEWS.RTF", "Record 0: slice count is 0, outside 2 to 2 (the view's slices).\n"},
        {"SUBVIEWS.RTF", subview2 + 24, 2, true, "SUBVIEWS.RTF",
         "Record 2: slice count is 2, outside 3 to 3 (the view's slices).\n"},
    };
    // Keyed by the file blamed: the format logged and the text thrown. A row that blames a file
    // without an entry here makes at() throw, so new rows for another file need one.
    const std::map<std::string, std::pair<const char*, const char*>> errors = {
        {"BOARD.RTF", {"Error in board file : %s\n", "Error in Board File"}},
        {"VIEWLIST.RTF", {"Error in view file : %s\n", "Error in View File"}},
        {"SUBVIEWS.RTF", {"Error in SubView file : %s\n", "Error in SubView File"}},
        {"JOINTLST.RTF", {"Error in Joint file : %s\n", "Error in Joint File"}},
        {"SLICEALG.RTF", {"Error in SliceAlgs file : %s\n", "Error in SliceAlgs File"}},
        {"SLICE_ZS.RTF", {"Error in SliceHeights file : %s\n", "Error in SliceHeights File"}},
        {"ALGOLIST.RTF", {"Error in Algorithm file : %s\n", "Error in Algorithm File"}},
        {"ALGO_CFG.RTF", {"Error in AlgCfg file : %s\n", "Error in AlgCfg File"}},
    };
    const auto isBoard = [](const char* name) { return std::string(name) == "BOARD.RTF"; };
    // BOARD.RTF describes the panel's boards and lies in the panel folder; the other files the
    // rows name belong to the board.
    const auto where = [&](const char* name) { return isBoard(name) ? panelFolder() / name : boardFolder() / name; };
    for (const FieldRow& row : rows) {
        SCOPED_TRACE(std::string(row.file) + " " + row.detail);
        restore(written);
        // Appending comes first. It does not move the offsets, which count from the start of the
        // file.
        if (row.appended) appendTail(where(row.file), row.appended);
        std::vector<FieldEdit> edits = row.more;
        // The row's own change goes last, so it would win over an extra one at the same place. An
        // offset of -1 leaves just the appended bytes and the extra changes.
        if (row.offset >= 0) edits.push_back({row.file, row.offset, row.value, row.wide});
        for (const FieldEdit& e : edits) {
            // The narrow form keeps the low 16 bits. The inter-pad row's 65535 is stored as
            // 0xFFFF, and the message must give it back as 65535 and not -1, so the loader has to
            // read that field as unsigned.
            if (e.wide)
                patchInt(where(e.file), e.offset, e.value);
            else
                patchShort(where(e.file), e.offset, static_cast<int16_t>(e.value));
        }
        CxLog::clear();
        CIASCAD cad(nullptr);
        const auto& [format, thrown] = errors.at(row.blamed);
        EXPECT_EQ(load(cad), thrown);
        EXPECT_FALSE(cad.loaded);
        const std::string path = enginepaths::shownPath(isBoard(row.blamed) ? getPanelLoadFile("PANEL1", row.blamed)
                                                                            : getBoardLoadFile("PANEL1", "BOARD2", row.blamed));
        // Header and detail are joined into one text, so the log must hold them next to each
        // other. This ties the detail to the file it is about.
        const std::string reported = formatted(format, path) + withPaths(row.detail);
        EXPECT_TRUE(CxLog::contains(reported)) << reported;
    }
    // The compiler's extremes load: the pad's place half a pixel off its region's centre either way.
    restore(written);
    // Half a pixel is 0.5 * 4096 = 2048, the limit itself, which must pass while 2049 is refused.
    // One word tests both ends, as x gets the upper limit and y the lower one.
    patchInt(where("JOINTLST.RTF"), 0, JointListRecord::centreFractionWord(0.5, -0.5));
    CIASCAD cad(nullptr);
    EXPECT_EQ(load(cad), "");
}

// No particular text is expected here. What counts is that every load comes back, and that its
// result and the loaded flag agree; a crash would end the whole test program.
TEST_F(BoardLoadFailureTest, DamagedFilesLoadOrFailWithATextNeverCrash) {
    const std::vector<fs::path> files = {
        panelFolder() / "PANEL.RTF",     panelFolder() / "BOARD.RTF",    panelFolder() / "ALGO_VER.RTF",
        boardFolder() / "VIEWLIST.RTF",  boardFolder() / "SUBVIEWS.RTF", boardFolder() / "JOINTLST.RTF",
        boardFolder() / "SLICE_ZS.RTF",  boardFolder() / "SLICEALG.RTF", boardFolder() / "ALGOLIST.RTF",
        boardFolder() / "ALGO_CFG.RTF",  boardFolder() / "FOV_XREF.RTF", boardFolder() / "RPTCAD.RTF",
        panelFolder() / "Neighbors.rtf", panelFolder() / "THRSHLDS.RTF", writer().calibDirectory() / "TT400_3.DAT",
        env.releaseRoot() / "voz" / "DIAGBITS.MRF"};
    // With a fixed seed the generator gives the same numbers on every platform. Using % instead of
    // a library distribution keeps it so, because the standard leaves the distributions' results
    // to the implementation. A failing round can therefore be repeated.
    std::mt19937 rng(20240611);
    int loads = 0, failures = 0;
    // 320 rounds over 16 files come to about 20 for each.
    for (int round = 0; round < 320; ++round) {
        const fs::path& f = files[rng() % files.size()];
        const std::string original = twtest::readFileBytes(f);
        std::string damaged = original;
        // About one round in three shortens the file, to anything from nothing to one byte less
        // than before. An empty file has no byte to change and takes this branch too, where the
        // inner test avoids a division by zero.
        if (damaged.empty() || rng() % 3 == 0) {
            damaged.resize(damaged.empty() ? 0 : rng() % damaged.size());
        } else {
            // Flips one to four single bits and keeps the length, which leads to bad counts,
            // indexes and values rather than missing data. Two flips of the same bit cancel out,
            // so a round may leave the file as it was.
            for (uint32_t n = 1 + rng() % 4; n > 0; --n)
                damaged[rng() % damaged.size()] ^= static_cast<char>(1u << (rng() % 8));
        }
        twtest::writeFileBytes(f, damaged);
        {
            // The block ends the board's life before the file is written back, so nothing it may
            // still hold of the damaged file outlasts the round.
            CIASCAD cad(nullptr);
            const std::string result = load(cad);
            // Damage in a place that is not checked, such as a digit that still makes sense, may
            // load, so both results are accepted.
            if (result.empty()) {
                ++loads;
                EXPECT_TRUE(cad.loaded);
            } else {
                ++failures;
                EXPECT_FALSE(cad.loaded);
            }
        }
        // The next round starts from whole files again, so a failure can be traced to the one file
        // damaged in its own round.
        twtest::writeFileBytes(f, original);
    }
    // Both results must occur at least once. If the fixture never loaded, or no damage were ever
    // noticed, the rounds above would pass without having shown anything.
    EXPECT_GT(loads, 0);
    EXPECT_GT(failures, 0);
}

}  // namespace
