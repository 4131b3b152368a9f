// The FOV cross reference, the frame-grabber tables and the solder thickness
// set-up in table mode and in calibration-object mode.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

#include "RuntimeFixture.h"
#include "vexarlib/base/EnginePaths.h"
#include "vexarlib/calibration/SolderCalInfo.h"
#include "vexarlib/calibration/ThickCal.h"
#include "vexarlib/calibration/ThickCalAnsi.h"

namespace {

namespace fs = std::filesystem;

// One row of the table test: the cross-reference text to load, optional changes to the calibration
// folder, and the expected outcome. A null calib changes nothing, and a null reported leaves the
// log unchecked.
struct XrefCase {
    const char* name;
    bool calibrationMode;
    std::string xref;                               // FOV_XREF.RTF
    std::function<void(const fs::path& calib)> calib;  // changes to the calibration folder
    std::string thrown;                             // "" when the board loads
    // A function rather than a string, so that the text is built after the load, when the test
    // asks for it.
    std::function<std::string()> reported;          // a text the load reports
};

class SolderSetupTest : public rttest::RuntimeFolderTest {};

TEST_F(SolderSetupTest, CrossReferenceLinesAndCalibrationFiles) {
    const std::string badLine = "Error in FOV XREF File";
    const auto path = [] { return enginepaths::shownPath(getFovXrefFile("PANEL1", "BOARD2")); };
    const auto nfg = [](int32_t m) { return enginepaths::shownPath(getNfgFovFile(m)); };
    // Returns a change for XrefCase::calib. The text is captured by copy because the change runs
    // later, inside the case loop.
    const auto writeNfg = [](const std::string& text) {
        return [text](const fs::path& calib) { twtest::writeFileBytes(calib / "NFG650.DAT", text); };
    };
    std::string nfgOk;
    // A well-formed frame-grabber file has eight lines, indexed 0 to 7, of eleven numbers each:
    // the index and ten values. The three variants below each break one of these rules.
    for (int g = 0; g < 8; ++g) nfgOk += std::to_string(g) + " 0 0 100 200 0 0 0 0 0 0\r\n";
    const std::string sevenLines = nfgOk.substr(0, nfgOk.rfind("7 0"));
    std::string wrongIndex = nfgOk;
    wrongIndex.replace(wrongIndex.find("3 0 0"), 1, "4");
    std::string tenValues = nfgOk;
    tenValues.replace(tenValues.find("2 0 0 100 200 0 0 0 0 0 0"), 25, "2 0 0 100 200 0 0 0 0 0");
    const std::string notThere = "ERROR: The Solder Thickness Table (" + enginepaths::shownPath(getCalibDirectory() + "T1") +
                                 ") does not exist.\nPlease run Tracewise and specify a different Solder Thickness "
                                 "Table on the Set Project Options form.";
    // Two messages tell two situations apart. The first names T1 alone, when no file of that name
    // exists for any FOV; this one names T1.650, when T1 exists but for another size, as with
    // t1.400 below. The lower-case file names in the cases also show that the lookup ignores case.
    const std::string notThereKey = "ERROR: The Solder Thickness Table (" + enginepaths::shownPath(getCalibDirectory() + "T1.650") +
                                    ") does not exist.\n \nCAD cannot be loaded. \n \n";

    // One value of TT400_3.DAT replaced.
    const auto tableEntry = [](int32_t entry, float value) {
        // Entries are floats of four bytes, so entry 300 starts at byte 1200. The entry must lie
        // within the file, as nothing here checks it. TT400_3.DAT belongs to the line with camera
        // setting 3 and 400 mils, solder index 0.
        return [entry, value](const fs::path& calib) {
            std::string bytes = twtest::readFileBytes(calib / "TT400_3.DAT");
            std::memcpy(bytes.data() + 4 * entry, &value, 4);
            twtest::writeFileBytes(calib / "TT400_3.DAT", bytes);
        };
    };
    const std::string twoLines = "0 3 1 400\r\n1 5 2 650\r\n", tableThrown = "Error in Solder Thickness Table";
    const std::string tableError = "Error in a solder thickness table: " + enginepaths::shownPath(getSolderThicknessTableFile(400, 3)) + "\n";
    // The cases run in this order but do not depend on it, since the loop rebuilds the folders for
    // each one. A case that ends in "" must load; the others must throw exactly the given text.
    const XrefCase cases[] = {
        {"table mode", false, "0 3 1 400\r\n1 5 2 650\r\n", nullptr, "", nullptr},
        {"LF line ends and trailing blanks", false, "0 3 1 400 \n1 5 2 650\t\n", nullptr, "", nullptr},
        {"399.6 mils names the 400 files", false, "0 3 1 399.6\r\n1 5 2 650\r\n", nullptr, "", nullptr},
        // Every view's solder thickness index must be listed.
        // Thickness table values the conversions cannot use.
        {"a table factor not a number", false, twoLines, tableEntry(5, NAN), tableThrown,
         [&] {
             // Entry 0 is unused and three groups of 256 follow. Background-gray factors start at
             // entry 1, so gray 4 is entry 5; thicknesses start at 257, so gray ratio 43 is entry
             // 300.
             return tableError +
                    "Entry 5 (the background-gray factor of gray 4) is nan, outside 0 to 1000 (a divisor, above 0).\n";
         }},
        {"a table factor 0", false, twoLines, tableEntry(1, 0.0f), tableThrown,
         [&] {
             // Zero is refused here although the printed range starts at 0, because this factor is
             // divided by.
             return tableError +
                    "Entry 1 (the background-gray factor of gray 0) is 0, outside 0 to 1000 (a divisor, above 0).\n";
         }},
        {"a negative thickness", false, twoLines, tableEntry(300, -1.0f), tableThrown,
         [&] { return tableError + "Entry 300 (the thickness of gray ratio 43) is -1, outside 0 to 1000 (mils).\n"; }},
        {"a huge gray ratio", false, twoLines, tableEntry(768, 1e30f), tableThrown,
         [&] {
             // The third group, gray ratios by tenths of a mil, starts at entry 513, so 255 tenths
             // is entry 768, the last of the group.
             return tableError +
                    "Entry 768 (the gray ratio of 255 tenths of a mil) is 1e+30, outside 0 to 1000 (gray levels).\n";
         }},
        {"entry 0 is not read", false, twoLines, tableEntry(0, NAN), "", nullptr},
        {"an index a view uses not listed", false, "0 3 1 400\r\n", nullptr, "Error in View File",
         [] {
             // The upper end of the range is the highest index listed. With index 0 alone it reads
             // 0 to 0, and record 1, the view that uses index 1, falls outside it.
             return "Error in view file : " + enginepaths::shownPath(getBoardLoadFile("PANEL1", "BOARD2", "VIEWLIST.RTF")) +
                    "\nRecord 1: solder thickness index is 1, outside 0 to 0 (the FOV cross reference's indexes).\n";
         }},
        {"an index a view uses left out", false, "1 5 2 650\r\n", nullptr, "Error in View File",
         [] {
             // With index 1 alone the range is 0 to 1, so index 0 lies inside it but has no line,
             // which gives a different message. Views 0 and 2 both use it, and the first is the
             // one reported.
             return "Error in view file : " + enginepaths::shownPath(getBoardLoadFile("PANEL1", "BOARD2", "VIEWLIST.RTF")) +
                    "\nRecord 0: solder thickness index is 0, which the FOV cross reference does not list.\n";
         }},
        // A line of no FOV size has no table to open: the view on it is refused by name.
        {"FOV size 0 on a view's line", false, "0 3 1 0\r\n1 5 2 650\r\n", nullptr, "Error in View File",
         [] {
             return "Error in view file : " + enginepaths::shownPath(getBoardLoadFile("PANEL1", "BOARD2", "VIEWLIST.RTF")) +
                    "\nRecord 0: solder thickness index is 0, to whose line the FOV cross reference " +
                    enginepaths::shownPath(getFovXrefFile("PANEL1", "BOARD2")) + " gives no FOV size.\n";
         }},
        {"399.4 mils names the 399 files", false, "0 3 1 399.4\r\n", nullptr, "Unable to Open Solder Thickness Table",
         [] { return "Unable to open a solder thickness table: " + enginepaths::shownPath(getSolderThicknessTableFile(399, 3)); }},
        {"five fields in table mode", false, "0 3 1 400 T1\r\n", nullptr, badLine,
         [&] { return "Error detected in the FOV cross reference file: " + path() + "\n Line: 0 3 1 400 T1"; }},
        {"an empty line", false, "0 3 1 400\r\n\r\n", nullptr, badLine, nullptr},
        {"a third line with capacity 2", false, "0 3 1 400\r\n1 5 2 650\r\n1 5 2 650\r\n", nullptr,
         "Error in FOV_XREF/Solder Thickness Table File",
         [&] {
             // The third line repeats index 1, which is itself in range; what refuses it is the
             // count of lines against the capacity of 2 set in the loop.
             return "Number of solder thickness tables does not match\n the number of FOV_XREF.RTF file entries\n" +
                    path() + ": line 3 lies beyond the cross-reference capacity of board 2 of " +
                    enginepaths::shownPath(getPanelLoadFile("PANEL1", "BOARD.RTF")) + ", which is 2.\n";
         }},
        {"solder index not below the capacity", false, "2 3 1 400\r\n", nullptr, badLine, nullptr},
        {"negative solder index", false, "-1 3 1 400\r\n", nullptr, badLine, nullptr},
        {"FOV index 0", false, "0 3 0 400\r\n", nullptr, badLine, nullptr},
        {"FOV index past the FOV count", false, "0 3 3 400\r\n", nullptr, badLine, nullptr},
        {"huge FOV size", false, "0 3 1 1e30\r\n", nullptr, badLine, nullptr},
        {"negative FOV size", false, "0 3 1 -5\r\n", nullptr, badLine, nullptr},
        {"camera setting too large", false, "0 99999999999 1 400\r\n", nullptr, badLine, nullptr},
        {"not a number", false, "0 3 1 abc\r\n", nullptr, badLine, nullptr},
        {"a line over 255 characters", false, "0 3 1 400" + std::string(250, ' ') + "\r\n", nullptr, badLine, nullptr},
        {"no lines", false, "", nullptr, "No camera settings for this board",
         [&] { return "There are no camera settings for this board\n" + path() + " holds no lines.\n"; }},
        {"four fields in calibration-object mode", true, "0 3 1 400\r\n", nullptr, badLine, nullptr},
        {"a table name with ..", true, "1 3 2 650 ../T1\r\n", nullptr, badLine, nullptr},
        {"a table name with /", true, "1 3 2 650 a/T1\r\n", nullptr, badLine, nullptr},
        {"a table name with \\", true, "1 3 2 650 a\\T1\r\n", nullptr, badLine, nullptr},
        {"no file of the table name", true, "1 3 2 650.0 T1\r\n", nullptr, "Unable to read thickness object",
         [&] { return notThere; }},
        {"a file of the table name for another FOV", true, "1 3 2 650.0 T1\r\n",
         [](const fs::path& calib) { twtest::writeFileBytes(calib / "t1.400", "x"); }, "Unable to read thickness object",
         [&] { return notThereKey; }},
        {"a calibration file cut short", true, "1 3 2 650.0 T1\r\n",
         [](const fs::path& calib) { twtest::writeFileBytes(calib / "t1.650", std::string("1\0\0\0\0\0\0\0\0", 9)); },
         "Error reading file", [&] { return "Error reading file: " + enginepaths::shownPath(getCalibDirectory() + "T1.650") + "\n"; }},
        {"399.4 mils in calibration-object mode", true, "1 3 2 399.4 T1\r\n", nullptr, "Unable to open FG<FOV>.DAT file",
         [&] { return "Unable to open file: " + nfg(399) + "\n"; }},
        {"a frame-grabber file of seven lines", true, "1 3 2 650 T1\r\n", writeNfg(sevenLines),
         "Error reading FG<FOV>.DAT file", [&] { return "Error reading file: " + nfg(650) + "\n"; }},
        {"a frame-grabber line of ten values", true, "1 3 2 650 T1\r\n", writeNfg(tenValues),
         "Error reading FG<FOV>.DAT file", [&] { return "Error reading file: " + nfg(650) + "\n"; }},
        {"an unexpected frame-grabber index", true, "1 3 2 650 T1\r\n", writeNfg(wrongIndex),
         "Unexpected FGIndex in FG<FOV>.DAT file", [&] { return "Unxpected FGIndex in: " + nfg(650) + "\n"; }},
    };
    for (const XrefCase& c : cases) {
        SCOPED_TRACE(c.name);
        RuntimePanel panel = rttest::fixturePanel();
        panel.calibrationObjectMode = c.calibrationMode;
        // The capacity is set to 2 so that a third line, or a solder index of 2, goes past it
        // whatever the fixture would give by default.
        panel.boards[1].crossReferenceCapacity = 2;
        // An empty snapshot makes restore delete every file in the written folders. Without it,
        // files such as t1.400 or an altered NFG650.DAT would stay for the next case, since
        // writing the panel need not overwrite them.
        restore({});
        write(panel);
        // This has to follow the write, which produces a cross-reference file of its own. The
        // thickness tables still come from the fixture's lines, so 400 mils has a file and 399 has
        // none: 399.6 rounds to 400 and loads, 399.4 rounds to 399 and fails.
        twtest::writeFileBytes(boardFolder() / "FOV_XREF.RTF", c.xref);
        if (c.calib) c.calib(writer().calibDirectory());
        // Clearing the log ties a reported text to this case; several cases expect the same
        // message.
        CxLog::clear();
        CIASCAD cad(nullptr);
        EXPECT_EQ(load(cad), c.thrown);
        if (c.reported) {
            EXPECT_TRUE(CxLog::contains(c.reported())) << c.reported();
        }
    }
}

TEST_F(SolderSetupTest, TablesAndFovSizesOfTheEntries) {
    RuntimePanel panel = rttest::fixturePanel();
    // The third size has no cross-reference line. The loaded sizes come from the lines, so the 900
    // given here comes back as 0.
    panel.boards[1].fovMils = {400.0f, 650.0f, 900.0f};
    write(panel);
    CIASCAD cad(nullptr);
    ASSERT_EQ(load(cad), "");
    EXPECT_EQ(cad.crossReferenceCount, 2);
    EXPECT_EQ(cad.fovMils, (std::vector<float>{400.0f, 650.0f, 0.0f}));  // no line names FOV 3
    ASSERT_NE(cad.solderCalInfo(1), nullptr);
    // In table mode an entry has a table and no gain; the calibration-object test below expects
    // the reverse.
    EXPECT_EQ(cad.solderCalInfo(1)->gain, nullptr);
    EXPECT_EQ(cad.solderCalInfo(1)->table[1], panel.thicknessTable(650, 5)[1]);
    // Solder indexes count from 0 and the two lines list 0 and 1, so index 2 has no entry. FOV
    // indexes, by contrast, count from 1.
    EXPECT_EQ(cad.solderCalInfo(2), nullptr);
}

TEST_F(SolderSetupTest, FrameGrabberRecordsKeepTheirLow16BitsAndGiveTheGain) {
    RuntimePanel panel = rttest::fixturePanel();
    panel.calibrationObjectMode = true;
    // The single line lists solder index 1 and FOV 2, and leaves index 0 and FOV 1 without one.
    panel.boards[1].fovXref = {{1, 3, 2, 650.0f, "T1"}};
    panel.boards[1].crossReferenceCapacity = 2;
    // Every view is moved to the listed index. A view still on index 0 would make the load fail in
    // the view check.
    for (auto& v : panel.boards[1].views) {
        v.solderIndex = 1;
        v.fovIndex = 2;
    }
    write(panel);
    std::string nfg;
    for (int g = 0; g < 8; ++g)
        nfg += std::to_string(g) + (g == 0 ? " 1 2 100 200 70000 -1 0 0 0 0\r\n" : " 0 0 150 350 0 0 0 0 0 0\r\n");
    twtest::writeFileBytes(writer().calibDirectory() / "NFG650.DAT", nfg);
    // The triangle's rows shrink from 256 values to 1, and 256 * 257 / 2 is 32896.
    std::vector<float> cells(32896);
    const float* rows[256];
    // The step adds the length of the current row before b moves on, so the rows start at 0, 256,
    // 511 and so on, the last at 32895. Swapping the two steps would make the rows overlap.
    for (int b = 0, at = 0; b < 256; at += 256 - b, ++b) {
        rows[b] = &cells[at];
        for (int d = 0; d < 256 - b; ++d) cells[at + d] = 0.05f * d;
    }
    const ThickCal written(rows);
    // The file is named after the table and the FOV size, as the loader looks it up, and must
    // exist before the load. The calibration directory already ends in a separator.
    ASSERT_EQ(writeThickFile(&written, (getCalibDirectory() + "T1.650").c_str()), 1);
    CIASCAD cad(nullptr);
    ASSERT_EQ(load(cad), "");
    const SolderCalInfo* info = cad.solderCalInfo(1);
    ASSERT_NE(info, nullptr);
    ASSERT_NE(info->gain, nullptr);
    EXPECT_EQ(info->table, nullptr);
    ASSERT_NE(info->gain->calibration, nullptr);
    // Compares the contents, so the triangle written to T1.650 came back unchanged through the
    // file.
    EXPECT_TRUE(*info->gain->calibration == written);
    EXPECT_EQ(info->gain->gain, 2.0f);  // from records 0 and 3 (camera setting 3)
    EXPECT_EQ(info->gain->offset, -267.5f);
    const CIASCAD::FrameGrabberRecord* records = cad.frameGrabberRecords(2);
    ASSERT_NE(records, nullptr);
    // Field 0 of a record is the line's index, so field 5 holds the 70000, kept as 70000 - 65536 =
    // 4464.
    EXPECT_EQ(records[0][5], static_cast<int16_t>(70000 & 0xFFFF));
    EXPECT_EQ(records[0][6], -1);
    EXPECT_EQ(cad.frameGrabberRecords(1)[0][3], 0);  // FOV 1 has no size: zeros, no file read
    // The board has two FOVs, so index 3 is past the end and gives null, unlike FOV 1, which has a
    // record of zeros.
    EXPECT_EQ(cad.frameGrabberRecords(3), nullptr);

    float gain = 0, offset = 0;
    // The gain is the span of fields 3 and 4 in the second record over that in the first: (350 -
    // 150) / (200 - 100) = 2. The direct call must agree with the values the load stored.
    ASSERT_TRUE(CIASCAD::thicknessGain(records[0], records[3], gain, offset));
    EXPECT_EQ(gain, 2.0f);
    EXPECT_EQ(offset, -267.5f);
    CIASCAD::FrameGrabberRecord flat{};
    // Equal fields make the first record's span 0, the divisor of the gain, so the function has to
    // return false.
    flat[3] = flat[4] = 120;
    EXPECT_FALSE(CIASCAD::thicknessGain(flat, records[3], gain, offset));  // no division by zero
}

}  // namespace
