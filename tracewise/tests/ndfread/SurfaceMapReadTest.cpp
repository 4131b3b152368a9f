// The surface-map point-data readers, the triangulation log reader and the
// triangulation program's input file.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "compat/Error.h"
#include "compat/LocaleSymbols.h"
#include "ndf/mdlMainSurfaceMapExchange.h"
#include "ndf/mdlMainSurfaceMapRead.h"

namespace {

using mdlMain::SurfaceMapRecord;

// Writes small files into a temporary folder and checks what the surface-map readers make of them,
// then does the same for the triangulation log and the exchange file. A point line turns into a
// record that keeps its values as text and its position in mils. Lines such as .UNIT change how
// the records after them are read. Bad input ends in a compat::Error whose whole description is
// compared, path included.
class SurfaceMapRead : public ::testing::Test {
protected:
    std::string file(const std::string& text) {
        // The counter gives each call a new name, so a second file in one test does not overwrite
        // the first.
        const auto path = dir_.path() / ("surfmap" + std::to_string(++count_) + ".ndf");
        twtest::writeFileBytes(path, text);
        return path.string();
    }
    twtest::TempDir dir_;
    int count_ = 0;
};

TEST_F(SurfaceMapRead, RecordsReferenceAndXRayLines) {
    const std::string path = file(
        ".UNIT: mils\r\n.MINIMUM_MESH_ANGLE: 20\r\n\r\n#  X   Y   DeltaZ\r\n"
        "# @ 1 2 3 (a comment)\r\n"
        ".top_side_reference: 100 200 -0.001\r\n"
        ".TOP_SIDE_REFERENCE:  500 600 -0.002\r\n"
        "@ 1200\t3400  0.0125\r\n"
        "@ 10 20\r\n"
        "@ 30 40 0 1\r\n"
        "@ 50 60 0.5 1 2 3 4 5 6 7 8 9 10 11 12\r\n"
        ".CHECKSUM: 123\r\n");
    const auto r = mdlMain::readSurfaceMapPointRecords(path, true, 0);
    EXPECT_TRUE(r.blnTopSideReference);
    EXPECT_TRUE(r.blnLaser);
    EXPECT_TRUE(r.blnXRay);
    EXPECT_EQ(r.strAngle, "20");
    // One record for the two reference lines and four for the @ lines; the commented @ line gives
    // none.
    ASSERT_EQ(r.records.size(), 5u);
    EXPECT_EQ(r.records[0].kind, SurfaceMapRecord::Kind::TopSideReference);
    // The second reference line wins, whatever the case of its keyword.
    EXPECT_EQ(r.records[0].strDeltaZ, "-0.002");
    EXPECT_DOUBLE_EQ(r.records[0].dblXMils, 500);
    EXPECT_EQ(r.records[1].kind, SurfaceMapRecord::Kind::Laser);
    EXPECT_DOUBLE_EQ(r.records[1].dblXMils, 1200);
    EXPECT_DOUBLE_EQ(r.records[1].dblYMils, 3400);
    EXPECT_EQ(r.records[1].strDeltaZ, "0.0125");
    // Counted in the file, with blank and comment lines included: seven lines come before this
    // one.
    EXPECT_EQ(r.records[1].intLine, 8);
    // A missing DeltaZ stays an empty text and does not become 0.
    EXPECT_EQ(r.records[2].strDeltaZ, "");
    EXPECT_EQ(r.records[3].kind, SurfaceMapRecord::Kind::XRay);
    // Values after DeltaZ make it an X-ray record. It has nine fields, and those not given are
    // empty.
    EXPECT_EQ(r.records[3].xrayFields, (std::vector<std::string>{"1", "", "", "", "", "", "", "", ""}));
    // This line has twelve values after DeltaZ; the last three are dropped.
    EXPECT_EQ(r.records[4].xrayFields.back(), "9");
}

// The laser flag needs a third value on the line, yet a line with two still gives a record.
TEST_F(SurfaceMapRead, TwoValuesAloneSetNoLaserFlagAndCommentsGiveNothing) {
    auto r = mdlMain::readSurfaceMapPointRecords(file("@ 10 20\r\n"), true, 0);
    EXPECT_FALSE(r.blnLaser);
    EXPECT_EQ(r.records.size(), 1u);
    r = mdlMain::readSurfaceMapPointRecords(file("# only\r\n#@ 1 2 3\r\n"), true, 0);
    EXPECT_TRUE(r.records.empty());
    EXPECT_TRUE(mdlMain::readNdfDataLines(file("# only\r\n\r\n  \r\n")).empty());
    // The data lines come back in upper case, with each run of white space reduced to one blank.
    EXPECT_EQ(mdlMain::readNdfDataLines(file("a\tb   c\r\n# x\r\n")), std::vector<std::string>{"A B C"});
}

// Mils apply until the first .UNIT line. After it 1.5 inches give 1500 mils, and 25.4 millimetres
// give 1000.
TEST_F(SurfaceMapRead, UnitLinesApplyToTheRecordsAfterThem) {
    const auto r = mdlMain::readSurfaceMapPointRecords(
        file("@ 1000 2000 0\r\n.UNIT: inches\r\n@ 1.5 2 0\r\n.UNIT: MILLIMETERS\r\n@ 25.4 50.8 0\r\n"), true, 0);
    ASSERT_EQ(r.records.size(), 3u);
    EXPECT_DOUBLE_EQ(r.records[0].dblXMils, 1000);
    EXPECT_DOUBLE_EQ(r.records[1].dblXMils, 1500);
    EXPECT_DOUBLE_EQ(r.records[1].dblYMils, 2000);
    // Compared with a tolerance, since the conversion from millimetres need not be exact in
    // floating point.
    EXPECT_NEAR(r.records[2].dblXMils, 1000, 1e-9);
    EXPECT_EQ(r.records[1].strX, "1.5");  // the text as written
}

// On the bottom side X becomes the extent minus X: 8000 - 100 = 7900 for the reference, and
// likewise for the laser and X-ray points.
TEST_F(SurfaceMapRead, BottomSideMirrorsEveryRecordAtTheExtent) {
    const auto r = mdlMain::readSurfaceMapPointRecords(
        file(".TOP_SIDE_REFERENCE: 100 5 0\r\n@ 1000 5 0\r\n@ 2000 5 0 1 2 3 4 5 6 7 8 9\r\n"), false, 8000);
    ASSERT_EQ(r.records.size(), 3u);
    EXPECT_DOUBLE_EQ(r.records[0].dblXMils, 7900);
    EXPECT_DOUBLE_EQ(r.records[1].dblXMils, 7000);
    EXPECT_DOUBLE_EQ(r.records[2].dblXMils, 6000);
}

// Exponents are refused here, so 1E5 is no number. The messages quote the value in upper case,
// which turns x into X. An @ further along still makes a point line, and so TEXT is taken for its
// X.
TEST_F(SurfaceMapRead, BadValuesAreRefusedNamingFileLineAndField) {
    struct Case {
        std::string text, expected;
    };
    // The zeros would pass as a DeltaZ; only the length, 5006 characters, makes the line fail.
    const std::string longLine = "@ 1 2 " + std::string(5000, '0');
    const Case cases[] = {
        {"@ 1E5 20 0\r\n", "line 1: field X \"1E5\" is not a number."},
        {"\r\n@ 10 NAN 0\r\n", "line 2: field Y \"NAN\" is not a number."},
        {"@ 10 20 0.1.2\r\n", "line 1: field DeltaZ \"0.1.2\" is not a number."},
        {"@ 10 20 0 1 2 x\r\n", "line 1: field FOV \"X\" is not a number."},
        {"@ 10\r\n", "line 1: field Y is missing."},
        {"TEXT @ 70 80 0\r\n", "line 1: field X \"TEXT\" is not a number."},
        {".UNIT: FEET\r\n", "line 1: the unit \"FEET\" is not INCHES, MILS or MILLIMETERS."},
        {longLine + "\r\n", "line 1: the line is longer than 4096 characters."},
    };
    for (const Case& c : cases) {
        const std::string path = file(c.text);
        try {
            mdlMain::readSurfaceMapPointRecords(path, true, 0);
            // Reached only when nothing was thrown. It records the failure and lets the other
            // cases run.
            ADD_FAILURE() << c.text;
        } catch (const compat::Error& e) {
            EXPECT_EQ(e.description, "File " + path + ", " + c.expected);
        }
    }
}

TEST_F(SurfaceMapRead, MoreThan32767RecordsAreRefused) {
    std::string text;
    // Writes 32768 lines, one above the limit, so the last line is the one the message names.
    for (int i = 0; i < 32768; ++i) text += "@ " + std::to_string(i) + " 1 0\r\n";
    const std::string path = file(text);
    try {
        mdlMain::readSurfaceMapPointRecords(path, true, 0);
        ADD_FAILURE();
    } catch (const compat::Error& e) {
        EXPECT_EQ(e.description, "File " + path + ", line 32768: the file holds more than 32767 point records.");
    }
}

TEST_F(SurfaceMapRead, LogErrorsFromTheFirstErrorLineOn) {
    // Everything from the first line with "ERROR:" on is kept, even later lines without the word,
    // and each ends in a CR, the last one too. The word must be in capitals.
    EXPECT_EQ(mdlMain::triangulationErrorsOf({"a", "b", "12:00 meshTriangulator ERROR: x", "d"}),
              "12:00 meshTriangulator ERROR: x\rd\r");
    EXPECT_EQ(mdlMain::triangulationErrorsOf({"a", "last ERROR:"}), "last ERROR:\r");
    EXPECT_EQ(mdlMain::triangulationErrorsOf({"error: lower case only"}), "");
    std::string text = "kept";
    // For a missing log ReadError() returns quietly and leaves the text alone, whereas
    // readTriangulationErrors() throws.
    mdlMain::ReadError((dir_.path() / "missing.ndf").string(), text);
    EXPECT_EQ(text, "kept");
    EXPECT_THROW(mdlMain::readTriangulationErrors((dir_.path() / "missing.ndf").string(), text), compat::Error);
}

TEST_F(SurfaceMapRead, ExchangeFileIsTheSameUnderEitherDecimalSymbol) {
    // The last height, 0.00004, is too small for the written decimals and comes out as 0.
    const std::vector<mdlMain::SurfaceMapExchangePoint> points = {{1200, 3400, 0.0125}, {4800, 10, -1.5}, {0, 0, 0.00004}};
    const std::string golden =
        ".UNIT: mils\r\n.MINIMUM_MESH_ANGLE:  20 \r\n\r\n#\tX\tY\tDeltaZ\r\n@\t1200\t3400\t0.0125\r\n"
        "@\t4800\t10\t-1.5\r\n@\t0\t0\t0\r\n";
    EXPECT_EQ(mdlMain::surfaceMapExchangeText(20, points), golden);
    compat::LocaleSymbols comma;
    comma.decimal = ",";
    comma.group = ".";
    // The comma holds until the end of the test, so the file is written under it and must still
    // match the text made before with a point.
    compat::ScopedLocaleSymbols scoped(comma);
    const auto path = dir_.path() / "SurfaceMap.ndf";
    mdlMain::writeSurfaceMapExchangeFile(path.string(), 20, points);
    EXPECT_EQ(twtest::readFileBytes(path), golden);
    // Skips the 11 characters of ".UNIT: mils". A positive angle has a blank where the minus sign
    // would stand, which is why 20 follows two blanks and -5 only one.
    EXPECT_EQ(mdlMain::surfaceMapExchangeText(-5, {}).substr(11, 28), "\r\n.MINIMUM_MESH_ANGLE: -5 \r\n");
}

}  // namespace
