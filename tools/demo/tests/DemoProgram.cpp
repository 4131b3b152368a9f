/*
 * Builds in memory the text files of a small two-sided panel program, keyed by their path within
 * the program. demoBoardProgram fills a builder with fixed lines for the panel, the parts and the
 * two board sides, and calls addBallGrid for the two ball grid packages. The slice plan and the
 * thresholds are read from disk through sampleLines, so a file that cannot be opened ends the
 * build with an exception. Coordinates are in mils and go through number where they are computed.
 */
#include "DemoProgram.h"

#include "TestSupport.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Opened as binary and stripped of one trailing carriage return, so CRLF and LF files give the
// same lines. Blank lines are kept; callers skip them.
std::vector<std::string> sampleLines(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(file.string() + " cannot be read");
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        out.push_back(l);
    }
    return out;
}

// Default stream formatting drops trailing zeros: 140.0 becomes "140" and 17.5 stays "17.5". It
// keeps six significant digits.
std::string number(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

}  // namespace

void addBallGrid(NdfProgramBuilder& b, const BallGrid& g, const std::string& side,
                 const std::vector<std::string>& components) {
    // Counts across rows without restarting, so in an 8 x 8 grid A8 is pin 8 and B1 is pin 9.
    int pin = 0;
    for (int r = 0; r < g.rows; ++r)
        for (int c = 0; c < g.columns; ++c) {
            // The row letter is counted up from 'A', so a grid may have at most 26 rows.
            const std::string name = std::string(1, static_cast<char>('A' + r)) + std::to_string(c + 1);
            // Centres the grid on the package origin with y upwards. For 8 x 8 at 40 mils, A1 lies
            // at (0 - 3.5) * 40 = -140 and (3.5 - 0) * 40 = 140.
            const std::string x = number((c - (g.columns - 1) / 2.0) * g.pitch);
            const std::string y = number(((g.rows - 1) / 2.0 - r) * g.pitch);
            const std::string pad = number(g.pad) + " " + number(g.pad);
            b.addLine("landpat.ndf", std::string("@") + g.package + " " + name + " " + x + " " + y + " C " + pad);
            // Takes the same name, position and pad size as the land pattern line, so ball and pad
            // coincide.
            b.addLine("package.ndf", std::string("@") + g.package + " " + number(g.pitch) + " PLASTIC ORB2 " + name +
                                         " " + x + " " + y + " C " + pad + " 0");
            ++pin;
            for (const std::string& component : components)
                b.addLine(side + "/pins.ndf", "@" + component + " " + std::to_string(pin) + " \"" + name + "\"");
        }
}

NdfProgramBuilder demoBoardProgram(const std::filesystem::path& sample) {
    NdfProgramBuilder b;
    b.name = "DemoBoard";
    b.files["DIR_ID.DAT"] = {"DemoBoard"};
    // The second placement has its origin at the panel's far corner: turned 180 degrees, the 2000
    // x 1500 board covers 2000 to 4000 by 1500 to 3000, clear of the first.
    b.files["panel.ndf"] = {".UNIT: mils", ".DIMENSIONS:  4000 3000 62",
                            "@DEMO_A TOP TRUE 0 0 0 DEMO_B 0 0 0 LEFT",
                            "@DEMO_A TOP TRUE 4000 3000 180 DEMO_B 4000 3000 180 LEFT"};
    // Assigning a list replaces the entry's contents, so the unit lines must be set before the
    // grids add theirs.
    b.files["landpat.ndf"] = {".UNIT: mils"};
    b.files["package.ndf"] = {".UNIT: mils"};
    b.files["DEMO_A/pins.ndf"] = {};
    addBallGrid(b, {"BGA64P40", 8, 8, 40}, "DEMO_A", {"U1"});
    addBallGrid(b, {"BGA36P50", 6, 6, 50}, "DEMO_A", {"U2"});
    for (const char* line : {"@CHIP0603 1 -30 0 R 32 36", "@CHIP0603 2 30 0 R 32 36", "@SO8 1 -110 75 R 80 24",
                             "@SO8 2 -110 25 R 80 24", "@SO8 3 -110 -25 R 80 24", "@SO8 4 -110 -75 R 80 24",
                             "@SO8 5 110 -75 R 80 24", "@SO8 6 110 -25 R 80 24", "@SO8 7 110 25 R 80 24",
                             "@SO8 8 110 75 R 80 24"})
        b.addLine("landpat.ndf", line);
    for (const char* line : {"@CHIP0603 60 PLASTIC Chip 1 -30 0 R 32 36 0", "@CHIP0603 60 PLASTIC Chip 2 30 0 R 32 36 0"})
        b.addLine("package.ndf", line);
    for (int p = 1; p <= 8; ++p) {
        // Pins 1 to 4 go down the left side and 5 to 8 up the right: pin 1 gives y = 125 - 50 =
        // 75, pin 5 gives 50 - 125 = -75. These must match the SO8 land pattern lines above.
        const double x = p <= 4 ? -110 : 110, y = p <= 4 ? 125 - 50 * p : 50 * (p - 4) - 125;
        b.addLine("package.ndf", "@SO8 50 PLASTIC Gullwing " + std::to_string(p) + " " + number(x) + " " + number(y) +
                                     " R 80 24 0");
    }
    for (const char* c : {"C1", "C2"})
        for (int p = 1; p <= 2; ++p)
            b.addLine("DEMO_A/pins.ndf", std::string("@") + c + " " + std::to_string(p) + " \"" + std::to_string(p) + "\"");
    for (int p = 1; p <= 8; ++p)
        b.addLine("DEMO_A/pins.ndf", "@U3 " + std::to_string(p) + " \"" + std::to_string(p) + "\"");
    b.files["padgeom.ndf"] = {".UNIT: mils"};

    // The ORB2 slice plan of algslice.txt beside this file for each subtype (columns counted from 1).
    std::vector<std::string>& slices = b.files["algslice.ndf"];
    // The plan is written once per subtype, with its "ALL" replaced by the subtype number.
    for (const char* subtype : {"1", "2"})
        for (std::string line : sampleLines(twtest::sourceDir() / "tools/demo/tests/algslice.txt")) {
            if (line.empty() || line[0] == '#') continue;
            std::istringstream words(line);
            std::vector<std::string> f;
            for (std::string w; words >> w;) f.push_back(w);
            // "ALL" is the third word of a .SLICE_ORDER: line and the second of other lines.
            const std::size_t all = f.empty() || f[0] != ".SLICE_ORDER:" ? 1 : 2;
            // The size is tested first, which keeps f[all] within range; a line of blanks alone
            // also throws here.
            if (f.size() < 4 || f[all] != "ALL") throw std::runtime_error("algslice.txt: unexpected line " + line);
            f[all] = subtype;
            std::string out;
            for (std::size_t i = 0; i < f.size(); ++i) {
                // From the fourth word on, an @ORB2 line lists slice numbers counted from 0, so "0
                // 1 2" is written as "1 2 3". Slice order lines keep their words.
                const bool column = f[0] == "@ORB2" && i >= 3;
                out += (i ? " " : "") + (column ? std::to_string(std::stoi(f[i]) + 1) : f[i]);
            }
            slices.push_back(out);
        }
    // The desktop program's default pitch bands: 40 and 50 mils fall in the 800-mil FOV.
    b.files["fov_data.ndf"] = {".UNIT: mils", ".FOV: 16 400 10 1024 ADD", ".FOV: 22 650 10 1024 ADD",
                               ".FOV: 9999 800 10 1024 ADD"};
    b.files["THRSHLDS.NDF"] = {};
    // Only lines starting with '@' are taken over; headings and blank lines are dropped.
    for (const std::string& line : sampleLines(sample / "DemoBoard.thresholds"))
        if (!line.empty() && line[0] == '@') b.addLine("THRSHLDS.NDF", line);

    b.files["DEMO_A/DIR_ID.DAT"] = {"DEMO_A"};
    // Positions are relative to the board, not the panel: U1's outer ball centres, 140 either side
    // of 550, run from 410 to 690.
    b.files["DEMO_A/board.ndf"] = {".BOARD_ID: DEMO_A", ".UNIT: mils", ".DIMENSIONS:  2000 1500 62",
                                   "@U1 550 750 0 BGA64P40", "@U2 1350 750 90 BGA36P50", "@C1 1750 1250 0 CHIP0603",
                                   "@C2 1750 250 90 CHIP0603", "@U3 250 250 0 SO8"};
    // U1 and U2 end in 1 and 2, the numbers the slice plan was written for; the chips' 3 and U3's
    // 4 get no slices from it.
    b.files["DEMO_A/componen.ndf"] = {"@U1 TRUE BGA64P40 SM 1", "@U2 TRUE BGA36P50 SM 2", "@C1 TRUE CHIP0603 SM 3",
                                      "@C2 TRUE CHIP0603 SM 3", "@U3 TRUE SO8 SM 4"};
    b.files["DEMO_A/camera.ndf"] = {".DEFAULT_FG_INDEX: 0x4"};
    b.files["DEMO_B/DIR_ID.DAT"] = {"DEMO_B"};
    // The other side has the same outline but no parts, so its component and pin lists are present
    // and empty.
    b.files["DEMO_B/board.ndf"] = {".BOARD_ID: DEMO_B", ".UNIT: mils", ".DIMENSIONS:  2000 1500 62"};
    b.files["DEMO_B/componen.ndf"] = {};
    b.files["DEMO_B/pins.ndf"] = {};
    b.files["DEMO_B/camera.ndf"] = {".DEFAULT_FG_INDEX: 0x4"};
    return b;
}
