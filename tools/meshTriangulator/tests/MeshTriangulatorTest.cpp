/*
 * Checks the program from outside: the fixture writes an input into its own folder, starts the
 * built program as a process and compares exit status, captured text and the three result files
 * with what is expected. Point tables and text builders produce that input, so one set of points
 * can be fed in several layouts. The failure test is a table of cases that also plants old result
 * files before each run to see which are left. The last test skips the process and calls the
 * parser directly, because kept texts, positions and the angle are easier to compare there.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "MeshInput.h"
#include "MeshTriangulator.h"
#include "TestSupport.h"
#include "compat/Process.h"

namespace fs = std::filesystem;

namespace meshTriangulator {
namespace {

// The set of the golden files: whole mils, no four points on one circle, a
// repeated point, and (3000, 420), 70 mils inside the bottom edge, which makes
// the border sliver that an angle of 20 degrees removes.
struct GoldenPoint {
    // Coordinates stay text, so both layouts carry exactly the same digits.
    const char* x;
    const char* y;
    // Written with a decimal comma; the layout builders replace it with the symbol they need.
    const char* regionalDeltaZ;
};
// Row order matters: IDs follow the order of first appearance, and ndfLayout picks rows 1 and 8 by
// index. Row 7 repeats the position of row 0 with another delta Z, so nine rows give 8 points.
// Four of them are hull corners, so the full mesh has 2*8 - 2 - 4 = 10 triangles. Two go at 20
// degrees: the one over the bottom edge, and the one joining the top edge to (4100, 2600), with
// about 15.6 degrees at (700, 3700). That leaves the 8 in the expected log.
const GoldenPoint kGoldenPoints[] = {{"500", "400", "0,0125"},  {"5400", "300", "0"},    {"5600", "3500", "-1,5"},
                                     {"700", "3700", "0,002"},  {"2900", "1900", "0"},  {"1800", "1100", "0,25"},
                                     {"3000", "420", "0"},      {"500", "400", "0"},    {"4100", "2600", "-0,0375"}};

// SurfaceMap.ndf as the step form writes it, delta Z with the regional symbol.
std::string formLayout(char decimal) {
    std::string text = ".UNIT: mils\r\n.MINIMUM_MESH_ANGLE:  20 \r\n\r\n#\tX\tY\tDeltaZ\r\n";
    for (const GoldenPoint& p : kGoldenPoints) {
        std::string dz = p.regionalDeltaZ;
        std::replace(dz.begin(), dz.end(), ',', decimal);
        text += std::string("@\t") + p.x + "\t" + p.y + "\t" + dz + "\r\n";
    }
    return text;
}

// surfmap.ndf as the NDF export writes it: header, the reference point, an X-ray record, the trailer.
std::string ndfLayout() {
    std::string text =
        "#==========\r\n# surfmap file of the K7R panel program\r\n\r\n#==========\r\n.UNIT: mils\r\n"
        ".MINIMUM_MESH_ANGLE: 20\r\n\r\n#  X   Y   DeltaZ\r\n";
    for (const GoldenPoint& p : kGoldenPoints) {
        std::string dz = p.regionalDeltaZ;
        std::replace(dz.begin(), dz.end(), ',', '.');
        const std::string values = std::string(p.x) + " " + p.y + " " + dz;
        // Rows are recognised by address, which works only while the loop variable is a reference
        // into the array; a copy would match neither row. The reference point has to count as a
        // map point like the others, or the golden IDs would shift.
        if (&p == &kGoldenPoints[1])
            text += ".TOP_SIDE_REFERENCE:  " + values + "\r\n";
        else if (&p == &kGoldenPoints[8])
            text += "@ " + values + " 1 2 300 40 1 10 20 30 40\r\n";
        else
            text += "@ " + values + "\r\n";
    }
    return text + "\r\n.CHECKSUM: 6F3F208E\r\n";
}

// Two lines of points, 21 each, crossing at their shared middle point: thin triangles only.
std::string cross() {
    std::string text;
    for (int i = -10; i <= 10; ++i) text += "@ " + std::to_string(1000 * i) + " 0\n";
    // Zero is left out because the first line already holds the middle point, so the text has 21 +
    // 20 = 41 distinct points. Near the middle the triangles are thick enough: (1000, 0), (2000,
    // 0), (0, 1000) has 18.4 degrees. One step out, (2000, 0), (3000, 0), (0, 2000) has only 11.3,
    // under the default of 15. Each arm therefore loses its points from 3000 to 10000, 8 per arm
    // and 32 in all.
    for (int i = -10; i <= 10; ++i)
        if (i != 0) text += "@ 0 " + std::to_string(1000 * i) + "\n";
    return text;
}

struct Result {
    // The exit status, or the negated signal number when a signal ended the program, so a crash
    // cannot pass for one of the expected statuses 0 to 4.
    int status;
    std::string err;
};

// A run folder with the input and the three result paths.
class MeshTriangulatorProgram : public ::testing::Test {
protected:
    fs::path in() const { return dir_ / "SurfaceMap.ndf"; }
    fs::path ids() const { return dir_ / "MapPointID.ndf"; }
    fs::path mesh() const { return dir_ / "TriangelMesh.ndf"; }
    fs::path log() const { return dir_ / "LogFile.ndf"; }

    // A valid set of nine arguments. Tests change single entries by index: 0 is the input, 1 to 3
    // the results with the log last, 4 and 5 the rotations, 6 and 7 the extents, 8 the side.
    std::vector<std::string> args() const {
        return {in().string(), ids().string(), mesh().string(), log().string(), "90", "0", "6000", "4000", "TOP"};
    }

    // Starts the real program rather than calling the library's run, so main's handling of
    // arguments, error text and exit status is tested too.
    Result run(const std::vector<std::string>& arguments) const {
        compat::ProcessOptions options;
        options.captureOutput = true;
        const compat::ProcessResult r = compat::runProcess(MESHTRIANGULATOR_PROGRAM, arguments, options);
        return {r.signal == 0 ? r.exitCode : -r.signal, r.output};
    }

    void input(const std::string& text) const { twtest::writeFileBytes(in(), text); }

    // What the results hold, as one text.
    std::string results() const {
        return twtest::readFileBytes(ids()) + "--\n" + twtest::readFileBytes(mesh()) + "--\n" +
               twtest::readFileBytes(log());
    }

    // GoogleTest builds a new fixture object for each test, so no test sees another's folder. Runs
    // within one test share it, and their files with it.
    twtest::TempDir dir_;
};

TEST_F(MeshTriangulatorProgram, BothLayoutsGiveTheGoldenResults) {
    const fs::path golden = "tools/meshTriangulator/tests/golden";
    // One Delaunay answer: no point on the circle of three others.
    const std::vector<Point> p = positions(parseInput(formLayout('.'), "golden"));
    // Tries each triple against each other point. The triple may turn either way, since only zero
    // matters here; collinear triples are skipped because they have no circle. With a tie, several
    // meshes would be equally valid and the golden file would pin an arbitrary one. The parser
    // must already have dropped the repeated point, as a copy of a corner gives zero as well.
    for (size_t a = 0; a < p.size(); ++a)
        for (size_t b = a + 1; b < p.size(); ++b)
            for (size_t c = b + 1; c < p.size(); ++c)
                for (size_t d = 0; d < p.size(); ++d)
                    if (d != a && d != b && d != c && orientation(p[a], p[b], p[c]) != 0) {
                        ASSERT_NE(inCircle(p[a], p[b], p[c], p[d]), 0) << a << b << c << d;
                    }
    // One pair of golden files serves all three texts: neither the decimal symbol, the layout nor
    // the extra record fields may show in the results.
    for (const std::string& text : {formLayout(','), formLayout('.'), ndfLayout()}) {
        input(text);
        const Result r = run(args());
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        EXPECT_TRUE(twtest::matchesGolden(golden / "MapPointID.ndf", twtest::readFileBytes(ids())));
        EXPECT_TRUE(twtest::matchesGolden(golden / "TriangelMesh.ndf", twtest::readFileBytes(mesh())));
        EXPECT_EQ(twtest::readFileBytes(log()), "meshTriangulator: 8 points, 8 triangles, minimum angle 20\r\n");
    }
}

TEST_F(MeshTriangulatorProgram, ThousandRandomPointsGiveTheSameFilesTwiceAndEveryPointALine) {
    // The fixed seed keeps the points the same from run to run. No angle is given, so 15 degrees
    // applies, and a point left in no triangle would end the run with status 1; another seed can
    // therefore fail through its points alone.
    std::mt19937 random(11);
    std::string text = ".UNIT: mils\r\n";
    for (int i = 0; i < 1000; ++i)
        text += "@\t" + std::to_string(random() % 6001) + "\t" + std::to_string(random() % 4001) + "\t0\r\n";
    input(text);
    ASSERT_EQ(run(args()).status, 0);
    const std::string first = results();
    const MeshInput read = readInput(in());
    // Counts the line ends before the first separator, which is the point ID part. The expected
    // number comes from the parser and not from the 1000 lines written, because two lines may draw
    // the same position and only the first is kept.
    EXPECT_EQ(static_cast<size_t>(std::count(first.begin(), first.begin() + first.find("--\n"), '\n')),
              read.points.size());
    ASSERT_EQ(run(args()).status, 0);
    EXPECT_EQ(results(), first);
}

TEST_F(MeshTriangulatorProgram, ArgumentsInputsAndResultsThatFailGiveTheirStatusAndOneErrorLine) {
    const std::string good = "@ 0 0\n@ 1000 0\n@ 0 1000\n";
    const std::string in = this->in().string();
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string input;
        int status;
        // Only a part of the error line has to match, so a case can name just the piece that
        // matters to it.
        std::string message;
    };
    // A valid argument list with one entry replaced, so a case fails for that entry alone.
    auto with = [&](size_t at, std::string value) {
        std::vector<std::string> a = args();
        a[at] = std::move(value);
        return a;
    };
    auto line = [&](int n) { return "ERROR: Line " + std::to_string(n) + " of " + in + ": "; };
    std::vector<std::string> eight = args();
    eight.pop_back();
    // Some values sit just past a limit: 4294967296 is 2^32, and -100.0001 inches is -100000.1
    // mils. In the sliver case the apex is 50 above the middle of a base of 10000, an angle of
    // about 0.57 degrees. The good triangle has 45 degrees, so a minimum of 60 leaves nothing.
    // Points 1000 and 1000.0 are one position, which leaves two points.
    const std::vector<Case> cases = {
        {"no arguments", {}, good, 2, "ERROR: Expected 9 arguments (input file, point ID file, mesh file, log file, "
                                      "board rotation, panel rotation, X extent, Y extent, side), got 0."},
        {"eight arguments", eight, good, 2, "got 8."},
        {"a board rotation with decimals", with(4, "90.5"), good, 2, "ERROR: The board rotation \"90.5\" is not a whole number."},
        {"a panel rotation that is no number", with(5, "ninety"), good, 2, "The panel rotation \"ninety\""},
        {"an empty board rotation", with(4, ""), good, 2, "The board rotation \"\""},
        {"an X extent of 0", with(6, "0"), good, 2, "ERROR: The X extent \"0\" is not a whole number above 0."},
        {"a negative Y extent", with(7, "-4000"), good, 2, "The Y extent \"-4000\""},
        {"an extent with decimals", with(6, "6000.0"), good, 2, "The X extent \"6000.0\""},
        {"an extent past 32 bits", with(7, "4294967296"), good, 2, "The Y extent \"4294967296\""},
        {"another side", with(8, "LEFT"), good, 2, "ERROR: The side \"LEFT\" is neither TOP nor BOTTOM."},
        {"an empty point ID path", with(1, ""), good, 2, "ERROR: The point ID file path is empty."},
        {"the mesh file is the input", with(2, in), good, 2, "ERROR: The mesh file " + in + " is also the input file."},
        {"the log is the input", with(3, (dir_ / "." / "SurfaceMap.ndf").string()), good, 2, "is also the input file."},
        {"no input file", with(0, (dir_ / "missing.ndf").string()), "", 3,
         "ERROR: Cannot read the input file " + (dir_ / "missing.ndf").string()},
        {"an X that is no number", args(), good + "@ 12a0 5 0\n", 3, line(4) + "the X value \"12a0\" is not a number."},
        {"a Y that is nan", args(), good + "@ 1 nan\n", 3, line(4) + "the Y value \"nan\" is not a number."},
        {"an X past the number range", args(), good + "@ 1e400 1\n", 3, line(4) + "the X value \"1e400\""},
        {"an unreadable delta Z", args(), "\n\n" + good + "@ 1 2 0;5\n", 3, line(6) + "the delta Z \"0;5\" is not a number."},
        {"a unit unknown", args(), ".UNIT: FEET\n" + good, 3, line(1) + "the unit \"FEET\" is not MILS, INCHES or MILLIMETERS."},
        {"a unit line without unit", args(), good + ".UNIT:\n", 3, line(4) + "the unit line needs one unit"},
        {"an angle over 60", args(), ".MINIMUM_MESH_ANGLE: 61\n" + good, 3,
         line(1) + "the minimum mesh angle \"61\" is outside 1 to 60 degrees."},
        {"an angle under 1", args(), ".MINIMUM_MESH_ANGLE: 0.5\n" + good, 3, "angle \"0.5\" is outside 1 to 60"},
        {"a negative angle", args(), ".MINIMUM_MESH_ANGLE: -5\n" + good, 3, "angle \"-5\" is outside 1 to 60"},
        {"an angle that is no number", args(), ".MINIMUM_MESH_ANGLE: x\n" + good, 3, "angle \"x\" is not a number"},
        {"a point past 100,000 mils", args(), good + "@ 100001 0\n", 3, line(4) + "the X value \"100001\" lies beyond 100000 mils."},
        {"a point past 100 inches", args(), ".UNIT: INCHES\n@ 0 -100.0001\n@ 1 0\n@ 0 1\n", 3, line(2) + "the Y value"},
        {"a line of numbers without @", args(), good + "1200 3400 0\n", 3, line(4) + "the line is no comment, keyword or point."},
        {"a point with one value", args(), good + "@ 1200\n", 3, line(4) + "a point needs X and Y."},
        {"a value with a control character", args(), good + "@ 1\x01 2\n", 3, "\"1<U+0001>\""},
        {"two points", args(), "@ 0 0\n@ 1000 0\n", 1, "ERROR: Not enough points to triangulate."},
        {"three collinear points", args(), "@ 0 0\n@ 1000 1000\n@ 3000 3000 0.5\n", 1, "ERROR: Not enough points to triangulate."},
        {"three points, two alike", args(), "@ 0 0\n@ 1000 0\n@ 1000.0 0\n", 1, "ERROR: Not enough points to triangulate."},
        {"no points", args(), "", 1, "ERROR: Not enough points to triangulate."},
        {"one sliver", args(), "@ 0 0\n@ 10000 0\n@ 5000 50\n", 1, "ERROR: No triangle meets the minimum mesh angle of 15 degrees."},
        {"no triangle of 60 degrees", args(), ".MINIMUM_MESH_ANGLE: 60\n" + good, 1, "minimum mesh angle of 60 degrees."},
        // The slivers over the bottom edge go layer by layer, the last one too: the two points under it are in none.
        {"points peeled out of every triangle", args(), "@ 0 0\n@ 10000 0\n@ 5000 20\n@ 5000 40\n@ 5000 60\n@ 5000 8000\n", 1,
         "ERROR: 2 of 6 points lie in no triangle that meets the minimum mesh angle of 15 degrees: 5000 20, 5000 40. "
         "Set a smaller minimum mesh angle."},
        {"a cross of points", args(), cross(), 1,
         "ERROR: 32 of 41 points lie in no triangle that meets the minimum mesh angle of 15 degrees: -10000 0, -9000 0, "
         "-8000 0, -7000 0, -6000 0, -5000 0, -4000 0, -3000 0, 3000 0, 4000 0 and 22 more. Set a smaller minimum mesh "
         "angle."},
        {"a point ID path that is a folder", with(1, dir_.str()), good, 4, "ERROR: The result file " + dir_.str() + " is a folder."},
        {"a mesh file in a missing folder", with(2, (dir_ / "no" / "mesh.ndf").string()), good, 4, "ERROR: Cannot write the results: "},
    };
    for (const Case& c : cases) {
        input(c.input);
        // Results of an earlier run where this run's results go, which a failed run must not leave.
        std::vector<fs::path> results;
        if (c.args.size() == 9)
            for (size_t i = 1; i <= 3; ++i) {
                const fs::path p = c.args[i];
                // Old files are planted only where a file can be written and the input is not hit.
                // Normalising the path catches the log case that reaches the input through a "."
                // folder; without it the input would be overwritten before the run.
                if (p.empty() || p.lexically_normal() == fs::path(in) || fs::is_directory(p) || !fs::is_directory(p.parent_path())) continue;
                twtest::writeFileBytes(p, "1 2 3\r\n");
                results.push_back(p);
            }
        const Result r = run(c.args);
        EXPECT_EQ(r.status, c.status) << c.name << ": " << r.err;
        EXPECT_EQ(r.err.rfind("ERROR: ", 0), 0u) << c.name << ": " << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.name << ": " << r.err;
        // Exactly one line end, even when the input holds a control character: that one is shown
        // as <U+0001>.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.name << ": " << r.err;
        if (fs::exists(this->in())) {
            EXPECT_EQ(twtest::readFileBytes(this->in()), c.input) << c.name;
        }
        // The log holds the same line as the error output, but ends it with CR LF instead of LF.
        const std::string logged = r.err.substr(0, r.err.size() - 1) + "\r\n";
        for (const fs::path& p : results) {
            if (p == fs::path(c.args[3])) {
                EXPECT_EQ(twtest::readFileBytes(p), logged) << c.name;
            } else {
                // Point ID and mesh files must be gone after any failure, even when only the other
                // one's path was at fault, so a later step cannot take old results for new ones.
                EXPECT_FALSE(fs::exists(p)) << c.name << ": " << p;
            }
        }
        // With eight arguments only the side is missing; the log path is known, so the error must
        // still reach the log. Nothing was planted for this case, so the program itself must have
        // created the file.
        if (c.args.size() == 8) {
            EXPECT_EQ(twtest::readFileBytes(log()), logged) << c.name;
        }
    }
}

TEST_F(MeshTriangulatorProgram, AnyCaseOfTheSideAndSignedRotationsAreTaken) {
    input("@ 0 0\n@ 1000 0\n@ 0 1000\n");
    // std::pair deduces const char* for the texts, so strings of different lengths fit in one
    // list. The mesh stays 1 2 3 for each value: side and rotations are checked but do not turn or
    // mirror the triangles.
    for (const auto& [at, value] : {std::pair{8, "bottom"}, std::pair{8, "Top"}, std::pair{4, "-90"}, std::pair{5, "270"}}) {
        std::vector<std::string> a = args();
        a[at] = value;
        const Result r = run(a);
        EXPECT_EQ(r.status, 0) << value << ": " << r.err;
        EXPECT_EQ(twtest::readFileBytes(mesh()), "1 2 3\r\n") << value;
    }
}

TEST(MeshTriangulatorInput, UnitsKeywordsAndRepeatedPointsAsRead) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<MapPoint> points;
        double angle;
    };
    // Texts are kept as typed, while positions are whole thousandths of a mil, rounded to the
    // nearest. So -2.0004 mils gives -2000, 0.0005 inches is 0.5 mil or 500, and -0.001
    // millimeters is -0.03937 mil or -39. A unit line applies to the points after it. Repeats are
    // found by position, so 1 inch equals the earlier 1000 mils and is dropped. A second angle
    // line is ignored, even with 99, which would be out of range.
    const std::vector<Case> cases = {
        {"mils by default, tabs and blank runs",
         "# comment @ 1 2\n\n   \t\n@\t1200  \t 3400\t0.0125\n@1.5 -2.0004\n",
         {{"1200", "3400", {1'200'000, 3'400'000}}, {"1.5", "-2.0004", {1500, -2000}}},
         15},
        {"units between points, in any case",
         "@ 1 1\n.unit: Inches\n@ 1 0.0005\n.UNIT: millimeters\n@ 25.4 -0.001\n.UNIT:MILS\n@ 2 2\n",
         {{"1", "1", {1000, 1000}},
          {"1", "0.0005", {1'000'000, 500}},
          {"25.4", "-0.001", {1'000'000, -39}},
          {"2", "2", {2000, 2000}}},
         15},
        {"the reference point, an X-ray record and other keywords",
         ".TOP_SIDE_REFERENCE:  500 600 -0.002\n@ 2500 500 -0.0375 1 2 300 40 1 10 20 30 40\n.CHECKSUM: 6F3F208E\n"
         ".PANEL_WIDTH: x\n",
         {{"500", "600", {500'000, 600'000}}, {"2500", "500", {2'500'000, 500'000}}},
         15},
        {"a point again, in other texts or units: the first is kept",
         "@ 1000 0\n@ 0 0\n@ 1000.0 0 5\n.UNIT: INCHES\n@ 1 0\n",
         {{"1000", "0", {1'000'000, 0}}, {"0", "0", {0, 0}}},
         15},
        {"delta Z with either symbol", "@ 1 2 0,5\n@ 3 4 -1.25\n", {{"1", "2", {1000, 2000}}, {"3", "4", {3000, 4000}}}, 15},
        {"the angle 0 means 15", ".MINIMUM_MESH_ANGLE: 0\n", {}, 15},
        {"the first angle counts", ".minimum_mesh_angle:  20 \n.MINIMUM_MESH_ANGLE: 99\n", {}, 20},
        {"the limits of the angle", ".MINIMUM_MESH_ANGLE: 60\n", {}, 60},
        {"an angle with decimals", ".MINIMUM_MESH_ANGLE: 1\n.MINIMUM_MESH_ANGLE: 15.5\n", {}, 1},
        {"the limit of the positions", "@ -100000 100000\n", {{"-100000", "100000", {-100'000'000, 100'000'000}}}, 15},
    };
    for (const Case& c : cases) {
        const MeshInput read = parseInput(c.text, "in.ndf");
        // Compares the whole list, so order, kept texts and positions must all agree.
        EXPECT_EQ(read.points, c.points) << c.name;
        EXPECT_EQ(read.minimumAngle, c.angle) << c.name;
    }
}

}  // namespace
}  // namespace meshTriangulator
