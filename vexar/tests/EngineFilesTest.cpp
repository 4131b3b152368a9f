/*
 * Pins down the engine's file layer: how root folders are taken from the environment, how panel
 * and board names are hashed into folder names, how backslash paths find files regardless of case,
 * and how small calibration and configuration files are read. The roots, the CAD context, the
 * unit-test switch and the two reader singletons are process-wide state. Tests therefore set the
 * environment first, have the roots read again, and only then compare paths; those that change a
 * global switch put it back at the end. ReaderTest bundles that setup for the readers that need a
 * temporary release and RTF folder.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "sysframe/CxLog.h"
#include "utilkit/UnitTest.h"
#include "vexarlib/base/EngineDirectories.h"
#include "vexarlib/base/EngineFiles.h"
#include "vexarlib/base/EnginePaths.h"
#include "vexarlib/dispatch/PanelAlignmentMatrix.h"
#include "vexarlib/dispatch/RailAdjust.h"
#include "vexarlib/base/Syslib.h"
#include "vexarlib/dispatch/AlgDispatcher.h"

namespace {

using twtest::ScopedEnv;

// Removes the root variables while an object of it lives, so that values set on the machine
// running the tests cannot replace the defaults under test.
struct RootsUnset {
    ScopedEnv a{"FPXROOT", std::nullopt}, b{"RELROOT", std::nullopt}, c{"NDFROOT", std::nullopt},
        d{"RTFROOT", std::nullopt}, e{"RESROOT", std::nullopt}, f{"VUEROOT", std::nullopt},
        g{"IASROOT", std::nullopt}, h{"CADROOT", std::nullopt};
};

// Upper and lower case give the same hash, which lets differently typed panel names share a
// folder; an empty name still yields a usable one.
TEST(EngineFiles, HashedNamesFollowTheSharedRule) {
    struct {
        const char* name;
        const char* hash;
    } cases[] = {{"abc", "1NJXIM47"}, {"ABC", "1NJXIM47"}, {"Panel1", "29OO6J9"}, {"", "000"}};
    for (const auto& c : cases) EXPECT_EQ(hashName(c.name), c.hash) << c.name;
    EXPECT_EQ(hashModulo("abc", 997), 670u);
    // 151 = 4 * 36 + 7, hence the digits 4 and 7.
    EXPECT_EQ(intToBase(151, 36), "47");
}

TEST(EngineFiles, RootsDefaultAndEnvironmentValues) {
    RootsUnset unset;
    initEngineRoots();
    EXPECT_EQ(getRtfRoot(), "\\RTF\\");
    EXPECT_EQ(getRelRoot(), "\\");
    EXPECT_EQ(getVozRoot(), "\\VOZ\\");
    // A second call must not add another backslash to roots that already end in one.
    initEngineRoots();
    EXPECT_EQ(getRelRoot(), "\\");
    {
        ScopedEnv rtf("RTFROOT", "D:\\data");
        ScopedEnv rel("RELROOT", "D:\\k7r\\rel");
        ScopedEnv fpx("FPXROOT", "E:\\fpx");
        // No initEngineRoots() call follows the new variables; constructing EngineDirectories is
        // the one step between setting them and seeing them in the paths.
        EngineDirectories dirs;
        EXPECT_EQ(getPanelRtfDirectory("abc"), "D:\\data\\1NJXIM47");
        // RESROOT is unset here, so the results root is derived from FPXROOT.
        EXPECT_EQ(getResRoot(), "E:\\fpx\\RES\\");
        EXPECT_EQ(getConfigDirectory(), "D:\\k7r\\rel\\CONFIG\\");
        EXPECT_EQ(getRailAdjFile(), "D:\\k7r\\rel\\CALIB\\RAILADJ.DAT");
        EXPECT_EQ(dirs.binDirectory(), "D:\\k7r\\rel\\\\bin");
        // The thresholds folder lies beside the release root, not in it: D:\k7r\rel leads to
        // D:\k7r\thresholds.
        EXPECT_EQ(dirs.systemDefaultsThresholdsFile(), "D:\\k7r\\thresholds\\SystemDefaults.thresholds");
        EXPECT_EQ(getSolderThicknessTableFile(7, 2), "D:\\k7r\\rel\\CALIB\\TT007_2.DAT");
        // Panel and board are hashed separately, one folder level each, while the file name stays
        // as given.
        EXPECT_EQ(getBoardLoadFile("abc", "Panel1", "JOINTLST.RTF"), "D:\\data\\1NJXIM47\\29OO6J9\\JOINTLST.RTF");
        EXPECT_EQ(EngineDirectories::reportCadFile("abc", "Panel1"), "D:\\data\\1NJXIM47\\29OO6J9\\RPTCAD.RTF");
        // A root longer than 79 characters is kept whole.
        const std::string longRoot(120, 'r');
        ScopedEnv res("RESROOT", longRoot);
        initEngineRoots();
        EXPECT_EQ(getResRoot(), longRoot + "\\");
    }
}

TEST(EngineFiles, CadVersionTreeUsesTheCadRootAndContext) {
    setCadRoot("D:\\CAD");
    // Versions are padded to two digits, so 3 and 7 give CADVER03.07. While this context is set, a
    // null panel name stands for its panel, abc.
    setCadContext(1, "abc", 3, 7);
    EXPECT_EQ(getPanelLoadDirectory("abc"), "D:\\CAD\\1NJXIM47\\CADVER03.07\\RTF");
    EXPECT_EQ(getPanelLoadDirectory(nullptr), "D:\\CAD\\1NJXIM47\\CADVER03.07\\RTF");
    EXPECT_EQ(getBoardFile(nullptr), "D:\\CAD\\1NJXIM47\\CADVER03.07\\RTF\\BOARD.RTF");
    // Clears the CAD root and context, which would otherwise keep overriding RTFROOT in the last
    // check and in later tests.
    EXPECT_EQ(setCadRoot(""), 1);
    setCadContext(0, nullptr, 0, 0);
    // The root already ends in a backslash, and the path below shows that no second one is added.
    ScopedEnv rtf("RTFROOT", "R:\\");
    initEngineRoots();
    EXPECT_EQ(getPanelLoadDirectory("abc"), "R:\\1NJXIM47");
}

TEST(EngineFiles, StringRoutines) {
    struct {
        const char* in;
        const char* out;
    } numbered[] = {{"X.C0", "X.C1"}, {"X.C99", "X.C0"}, {"X.C", "X.C1"}, {"X.C09", "X.C10"}};
    // The number after the letter goes up by one and wraps from 99 to 0; a missing number counts
    // as 0. 09 is read as decimal and gives 10.
    for (const auto& c : numbered) EXPECT_EQ(nextNumberedName(c.in), c.out) << c.in;
    // Tokens count from 1, and adjacent separators are taken together: the empty place between the
    // two commas is no token, so C is the third. A number out of range gives an empty string.
    EXPECT_EQ(getNthToken(2, "A, B,,C", ", "), "B");
    EXPECT_EQ(getNthToken(3, "A, B,,C", ", "), "C");
    EXPECT_EQ(getNthToken(4, "A, B,,C", ", "), "");
    EXPECT_EQ(getNthToken(0, "A, B,,C", ", "), "");
    EXPECT_EQ(appendBackslash(""), "");
    EXPECT_EQ(appendBackslash("a\\"), "a\\");
    EXPECT_EQ(appendBackslash("a"), "a\\");
    // The closing backslash is dropped before the last part is cut off, otherwise the result would
    // be the same folder again. A name without a separator is its own parent.
    EXPECT_EQ(EngineDirectories::parentDirectory("D:\\k7r\\rel\\"), "D:\\k7r");
    EXPECT_EQ(EngineDirectories::parentDirectory("D:\\k7r"), "D:");
    EXPECT_EQ(EngineDirectories::parentDirectory("k7r"), "k7r");
    EXPECT_EQ(getNumberedFileName("abc", "D:\\res", "C", 4), "\\D:\\res\\1NJXIM47.C4");
    EXPECT_EQ(getNumberedFileName("abc", "D:\\res\\", "C", 4), "D:\\res\\1NJXIM47.C4");
}

TEST(EngineFiles, UnitTestingRootsComeFromTheK7rFolder) {
    twtest::TempDir dir;
    const auto work = dir / "Data" / "K7R" / "work";
    std::filesystem::create_directories(work);
    const auto old = std::filesystem::current_path();
    // The working folder must be inside K7R before the directories are built, because in unit-test
    // mode the roots are derived from it.
    std::filesystem::current_path(work);
    UnitTest::setUnitTesting(true);
    EngineDirectories dirs;
    std::string prefix = (dir / "Data").string() + "/k7r/";
    // The roots come back in lower case, so the expected prefix is lowered too. The cast avoids
    // passing a negative char to tolower, which is undefined.
    for (char& c : prefix) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(getRelRoot(), prefix + "rel\\unitTest\\rxx\\");
    EXPECT_EQ(getVozRoot(), prefix + "rel\\unitTest\\rxx\\voz\\");
    EXPECT_EQ(getRtfRoot(), prefix + "rel\\unitTest\\rtf\\");
    // Unit-test mode switches hashing off, so folders keep their readable names.
    EXPECT_EQ(hashName("Panel1"), "Panel1");
    // Both the mode and the working folder belong to the whole process; left as they are, they
    // would change the hashes and relative paths of later tests.
    UnitTest::setUnitTesting(false);
    std::filesystem::current_path(old);
    EXPECT_EQ(hashName("Panel1"), "29OO6J9");
}

TEST(EnginePaths, ExistingFilesAreFoundWithoutCaseNewOnesKeepTheirName) {
    twtest::TempDir dir;
    std::filesystem::create_directories(dir / "Panel" / "Board");
    twtest::writeFileBytes(dir / "Panel" / "Board" / "Neighbors.rtf", "x");
    // Differs from the real path in case and has a doubled backslash; neither may prevent the
    // match.
    const std::string enginePath = dir.str() + "\\PANEL\\\\board\\NEIGHBORS.RTF";
    EXPECT_EQ(enginepaths::resolveExisting(enginePath), dir / "Panel" / "Board" / "Neighbors.rtf");
    // The existing folder takes its case from the disk, while the new file keeps the case it was
    // asked for.
    EXPECT_EQ(enginepaths::newFilePath(dir.str() + "\\PANEL\\New.TMP"), dir / "Panel" / "New.TMP");
    EXPECT_TRUE(enginepaths::resolveExisting(dir.str() + "\\none\\x").empty());
    // Two names that differ in case alone, which needs a case-sensitive file system. An exact
    // match wins; a.RTF matches neither exactly and gives A.RTF.
    twtest::writeFileBytes(dir / "a.rtf", "lower");
    twtest::writeFileBytes(dir / "A.RTF", "upper");
    EXPECT_EQ(enginepaths::resolveExisting(dir.str() + "\\a.rtf"), dir / "a.rtf");
    EXPECT_EQ(enginepaths::resolveExisting(dir.str() + "\\a.RTF"), dir / "A.RTF");

    // Reading ends at the first line longer than the limit: the line of 80 characters is dropped
    // and so is the one after it, yet the call succeeds. Carriage returns are removed and the
    // empty line is kept.
    twtest::writeFileBytes(dir / "lines.txt", "one\r\ntwo\n\nthree\r\n" + std::string(80, 'x') + "\nafter\n");
    std::vector<std::string> lines;
    ASSERT_TRUE(enginepaths::readLines(dir.str() + "\\LINES.TXT", 79, lines));
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "", "three"}));
    EXPECT_FALSE(enginepaths::readLines(dir.str() + "\\missing.txt", 79, lines));
}

TEST(EngineFiles, MachineIdFromTheReleaseConfig) {
    twtest::TempDir dir;
    std::filesystem::create_directories(dir / "config");
    ScopedEnv rel("RELROOT", dir.str());
    initEngineRoots();
    EXPECT_EQ(readMachineId(), "");
    twtest::writeFileBytes(dir / "config" / "machine.cfg", "# machine\r\nMachineId=M42\r\n");
    EXPECT_EQ(readMachineId(), "M42");
    // An id of 32 characters is refused as a whole rather than cut.
    twtest::writeFileBytes(dir / "config" / "machine.cfg", "MachineId=" + std::string(32, 'm') + "\n");
    EXPECT_EQ(readMachineId(), "");
}

TEST(Syslib, FileRoutinesReportThroughTheLastErrorRecord) {
    twtest::TempDir dir;
    twtest::writeFileBytes(dir / "hundred", std::string(100, 'h'));
    SyslibFile* f = syslibOpen((dir.str() + "\\HUNDRED").c_str(), "rb");
    ASSERT_NE(f, nullptr);
    char buffer[304];
    // The file has 100 bytes, so a request for 304 cannot be filled and the result is 0, not the
    // number of bytes available.
    EXPECT_EQ(syslibRead(f, buffer, 304), 0);
    EXPECT_EQ(syslibClose(f), 1);

    // The percent signs check that the path enters the message as plain text; used as a format
    // string, it would come out changed.
    const std::string missing = dir.str() + "\\no%dir\\a%sb.rtf";
    EXPECT_EQ(syslibOpen(missing.c_str(), "rb"), nullptr);
    EXPECT_EQ(getLastErrorText(), "Error opening file: " + enginepaths::shownPath(missing));
    EXPECT_EQ(getLastErrorCode(), 1);

    // Chosen so that folder, slash and name add up to exactly 257 characters. The file is really
    // created, so the failure below comes from the length (code 16) and not from a missing file
    // (code 1).
    std::string name(257 - dir.str().size() - 1, 'n');
    twtest::writeFileBytes(dir / name, "x");
    const std::string longPath = dir.str() + "/" + name;
    ASSERT_EQ(longPath.size(), 257u);
    EXPECT_EQ(syslibOpen(longPath.c_str(), "rb"), nullptr);
    EXPECT_EQ(getLastErrorCode(), 16);
    // rfind with position 0 tests for a prefix, since the rest of the message is cut off.
    EXPECT_EQ(getLastErrorText().rfind("Error: The file path " + longPath.substr(0, 20), 0), 0u);
    EXPECT_EQ(getLastErrorText().size(), 255u);  // the message is cut at 255 characters

    using namespace std::chrono_literals;
    const auto base = std::filesystem::file_time_type::clock::now();
    // The newest file is the middle one, so taking the first or last entry found would fail the
    // test.
    int minutes[] = {10, 30, 20};
    for (int i = 0; i < 3; ++i) {
        const auto p = dir / ("R" + std::to_string(i) + ".RES");
        twtest::writeFileBytes(p, "r");
        // Set after the write, which would otherwise reset the time. Taking off an hour keeps the
        // times in the past: R1 ends up 30 minutes before base.
        std::filesystem::last_write_time(p, base - 1h + std::chrono::minutes(minutes[i]));
    }
    SyslibDirEntry newest;
    ASSERT_EQ(syslibFindNewest((dir.str() + "\\*.res").c_str(), &newest), 1);
    EXPECT_EQ(newest.name, "R1.RES");
    EXPECT_EQ(syslibFindNewest((dir.str() + "\\*.none").c_str(), &newest), 0);
    EXPECT_EQ(getLastErrorCode(), 6);
    EXPECT_EQ(syslibCopyFile((dir.str() + "\\R1.RES").c_str(), (dir.str() + "\\Copy.RES").c_str()), 1);
    EXPECT_TRUE(std::filesystem::exists(dir / "Copy.RES"));
    EXPECT_EQ(syslibCopyFile((dir.str() + "\\none").c_str(), (dir.str() + "\\x").c_str()), 0);
    EXPECT_EQ(getLastErrorCode(), 15);
}

class ReaderTest : public ::testing::Test {
protected:
    // The variables are fixture members and so are already set when the roots are read here.
    void SetUp() override {
        std::filesystem::create_directories(dir / "rel" / "CALIB");
        std::filesystem::create_directories(dir / "rel" / "config");
        initEngineRoots();
        CxLog::clear();
    }
    std::filesystem::path matAuto(const std::string& panel) {
        auto d = dir / hashName(panel);
        std::filesystem::create_directories(d);
        return d / "MAT_AUTO.RTF";
    }
    // Declared before the two variables that take their values from it.
    twtest::TempDir dir;
    ScopedEnv rtf{"RTFROOT", dir.str()};
    ScopedEnv rel{"RELROOT", (dir / "rel").string()};
    // Unset by default so that a missing calibration file is logged; RailAdjustFile sets it to
    // TRUE to check the silent case.
    ScopedEnv qkm{"QKM", std::nullopt};
};

// Builds records of 120 bytes that start with six doubles, valued record * 10 + position, so a
// value tells where it came from: 34 is value 4 of record 3.
std::string matAutoBytes(int records, uint8_t shared) {
    std::string bytes(static_cast<std::size_t>(records) * 120, '\0');
    for (int r = 0; r < records; ++r)
        for (int i = 0; i < 6; ++i) {
            double v = r * 10 + i;
            // Copied bytewise because a string's buffer need not be aligned for a double.
            std::memcpy(&bytes[static_cast<std::size_t>(r) * 120 + static_cast<std::size_t>(i) * 8], &v, 8);
        }
    // Lies in record 0, whichever record is read later, so at least one record is needed.
    bytes[118] = static_cast<char>(shared);
    return bytes;
}

TEST_F(ReaderTest, PanelAlignmentMatrixRecords) {
    auto& m = PanelAlignmentMatrix::instance();
    twtest::writeFileBytes(matAuto("P"), matAutoBytes(4, 1));
    // Asks for record 3, but with byte 118 set, record 0 is used for any such request, as the
    // values 0 and 1 show.
    m.readPanelAlignmentMatrix("P", 3);
    EXPECT_EQ(m.value(0), 0.0);  // record 0: byte 118 is set
    EXPECT_EQ(m.value(1), 1.0);
    twtest::writeFileBytes(matAuto("P"), matAutoBytes(4, 0));
    m.readPanelAlignmentMatrix("P", 3);
    EXPECT_EQ(m.value(0), 30.0);
    EXPECT_EQ(m.value(5), 35.0);
    // The angle is the arctangent of value 1 over value 4, in degrees: 31 / 34 gives about 42.36.
    EXPECT_NEAR(m.PanelAlignmentAngle(), std::atan(31.0 / 34.0) * 180.0 / 3.14159265358979, 1e-9);
    // 40 bytes hold five of the six doubles. A record that is cut short is dropped entirely, so
    // the five complete values read as 0 as well.
    std::string shortFile = matAutoBytes(4, 0).substr(0, 3 * 120 + 40);  // record 3 cut inside its values
    twtest::writeFileBytes(matAuto("P"), shortFile);
    m.readPanelAlignmentMatrix("P", 3);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(m.value(i), 0.0);
    m.readPanelAlignmentMatrix("none", 1);
    EXPECT_EQ(m.PanelAlignmentAngle(), 0.0);
}

TEST_F(ReaderTest, RailAdjustFile) {
    // One shared instance, so angles from an earlier read remain until a later one replaces them;
    // the steps below rely on that.
    auto& r = RailAdjust::instance();
    const auto file = dir / "rel" / "CALIB" / "RAILADJ.DAT";
    twtest::writeFileBytes(file, "@Fixed_Rail_Angle_Degrees 0.5\r\n@X-ray_Camera_Angle_Degrees 1.5\r\n");
    r.readRailAdjust();
    EXPECT_EQ(r.RailAngle(), 0.5);
    EXPECT_EQ(r.CameraAngle(), 0.0);
    twtest::writeFileBytes(file, "@X-ray_Camera_Angle_Degrees 0.75\n");
    r.readRailAdjust();
    EXPECT_EQ(r.CameraAngle(), 0.75);
    // A bare 0 counts as corrupt, while the same 0 followed by a word is accepted further down.
    // The camera angle is still the 0.75 of the previous read.
    twtest::writeFileBytes(file, "@Fixed_Rail_Angle_Degrees 0\n@X-ray_Camera_Angle_Degrees 0.25\n");
    r.readRailAdjust();
    EXPECT_EQ(r.CameraAngle(), 0.75);  // reading stopped at the corrupt line
    EXPECT_TRUE(CxLog::contains("Warning: Camera and rail calibration data is corrupt.  Assuming 0 degrees."));
    twtest::writeFileBytes(file, "@Fixed_Rail_Angle_Degrees 0 degrees\n@X-ray_Camera_Angle_Degrees -0.5\n");
    r.readRailAdjust();
    EXPECT_EQ(r.CameraAngle(), -0.5);
    std::filesystem::remove(file);
    CxLog::clear();
    r.readRailAdjust();
    EXPECT_TRUE(CxLog::contains("Warning: Camera and rail calibration data not found."));
    CxLog::clear();
    // TRUE silences the warning about the missing file but does not change the outcome: the camera
    // angle of -0.5 read earlier has given way to 0.
    ScopedEnv quiet("QKM", "TRUE");
    r.readRailAdjust();
    EXPECT_FALSE(CxLog::contains("not found"));
    EXPECT_EQ(r.CameraAngle(), 0.0);
    EXPECT_EQ(r.RailAngle(), 0.0);
}

TEST_F(ReaderTest, BoardRotationCompensationSwitch) {
    const auto file = dir / "rel" / "config" / "board_rotation_compensation.cfg";
    // The value must be FALSE and nothing more, in either case: a line break after it is ignored,
    // but a trailing space leaves the switch on. In the last case the long line comes first and
    // the setting behind it has no effect.
    struct {
        const char* text;
        int32_t on;
    } cases[] = {
        {"ENABLE_BOARD_ROTATION_COMPENSATION=false\r\n", 0},
        {"# comment\nENABLE_BOARD_ROTATION_COMPENSATION=FALSE", 0},
        {"ENABLE_BOARD_ROTATION_COMPENSATION=FALSE \n", 1},
        {"ENABLE_BOARD_ROTATION_COMPENSATION=TRUE\n", 1},
        {"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\n"
         "ENABLE_BOARD_ROTATION_COMPENSATION=FALSE\n",
         1},
    };
    // Has to run before the loop, which leaves its file in place; without a file the compensation
    // is on.
    EXPECT_EQ(algdisp::ReadBoardRotationCompensationCfg(), 1);  // no file
    for (const auto& c : cases) {
        twtest::writeFileBytes(file, c.text);
        EXPECT_EQ(algdisp::ReadBoardRotationCompensationCfg(), c.on) << c.text;
    }
}

}  // namespace
