/*
 * Feeds the compiler bad arguments and broken panel programs and checks that each is refused with
 * the right exit code and one line of explanation. The main test is a table: a case edits the demo
 * program in memory, the program is written below a fresh temporary root, some cases then alter
 * the written bytes, and the compiler runs in process with its streams captured. A refusal must
 * quote the case's expected text and leave no output root behind. The last test stands apart and
 * runs no compile: it walks all byte values and holds the separate layers' ideas of a control byte
 * against each other.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "BoardCompTestSupport.h"
#include "app/mdlFormatDataNames.h"
#include "compat/Text.h"
#include "compat/TextFile.h"
#include "ndfcheck/NdfText.h"
#include "vexarlib/board/ReportCadFileReader.h"

namespace fs = std::filesystem;

namespace {

// No program is written here, and a missing program folder gives exit 3 in the table test below,
// so exit 2 shows that the arguments were judged before any folder was looked for.
TEST(BoardCompArguments, BadArgumentsGiveExitTwo) {
    const CompileRoot root;
    // Covers no arguments, one option without the other, an unknown option, a missing program
    // name, a repeated option, an empty value and a surplus argument. The last two cases use
    // values joined to their option, which are otherwise accepted: there a repeated -n and a bare
    // -r at the end must still be caught.
    const std::vector<std::vector<std::string>> cases = {
        {}, {"P"}, {"P", "-n", "a"}, {"P", "-n", "a", "-x", "b"}, {"-n", "a", "-r", "b"},
        {"P", "-n", "a", "-n", "b"}, {"P", "-n", "", "-r", "b"}, {"P", "-n", "a", "-r", "b", "extra"},
        {"P", "-na", "-nb", "-rc"}, {"P", "-na", "-r"}};
    for (const auto& args : cases) {
        const CompileRun r = root.runArgs(args);
        // A failure here is labelled by the argument count alone, which several cases share: three
        // of them have five arguments. Count the entries of the table to find the one meant.
        EXPECT_EQ(r.code, 2) << args.size();
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

// One row of the table. A fault can be planted at two moments: `change` edits the lines before
// they are written, so the trailer fits the edited text and the compiler gets as far as the
// record's own check; `afterWrite` alters bytes on disk, for faults that the builder's lines and
// trailers cannot express.
struct Broken {
    const char* what;
    // Does nothing in the rows whose fault is made on the written bytes. It must still be set,
    // since the loop calls it without a test.
    std::function<void(NdfProgramBuilder&)> change;
    std::string message;  // part of the one line on standard error
    // Applied to the written files (a changed byte after the trailer was made).
    std::function<void(const NdfProgramBuilder&, const fs::path&)> afterWrite = nullptr;
};

// Rewrites a written file's bytes (its trailer kept as written: it counts no line ends).
std::function<void(const NdfProgramBuilder&, const fs::path&)> rewrite(const std::string& file,
                                                                      std::function<std::string(std::string)> change) {
    // Captured by copy because the returned function is run later, in the loop over the table,
    // when the temporary string made from the file name and the change passed in are long gone.
    // References would dangle.
    return [file, change](const NdfProgramBuilder& p, const fs::path& ndf) {
        const fs::path f = p.pathOf(ndf, file);
        // The whole file is read before the stream below truncates it. That stream is a temporary
        // and closes at the end of its statement, so the new bytes are on disk before the compiler
        // starts; binary mode keeps the line ends exactly as the change left them, which is what
        // some cases are about.
        const std::string bytes = change(compat::readFileBytes(f));
        std::ofstream(f, std::ios::binary | std::ios::trunc) << bytes;
    };
}

// `from` must not be empty: an empty text is found at every position and the loop would not end. A
// text without `from` comes back unchanged, which the nested calls below rely on.
std::string replaceAll(std::string s, const std::string& from, const std::string& to) {
    // The search goes on behind the inserted text, so a replacement that contains `from` is not
    // replaced again: "1 1" with "1" made "11" gives "11 11" and stops.
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
    return s;
}

std::string utf16le(const std::string& ascii) {
    std::string out = "\xFF\xFE";
    // The braces build a string of exactly two characters. A C string would end at the zero and
    // lose it.
    for (char c : ascii) out += std::string{c, '\0'};
    return out;
}

// Must equal the demo's line character for character, double spaces included, because lines are
// replaced only on a full match.
const std::string thresholdLine = "@ORB2_OPEN  0 MinArea  12.5  \"\"  \"area\"  \"initial\"";
// "12.5" occurs once in the line, so only the value field changes and the name, texts and state
// stay valid.
std::string threshold(const std::string& value) { return replaceAll(thresholdLine, "12.5", value); }

// The unedited demo compiles with exit 0, so a refusal here comes from the row's own edit. The
// line numbers in the messages count lines of the written file; inserting a line into the demo
// shifts them.
TEST(BoardCompBrokenPrograms, EachGivesExitThreeAndNamesFileLineAndField) {
    // Demo lines are quoted with their runs of spaces and their trailing spaces, since a line is
    // matched as a whole. If the demo changes and its copy here does not, `replace` fails the test
    // instead of letting the row run on an unbroken program unnoticed.
    const std::vector<Broken> cases = {
        {"missing NDF folder", [](NdfProgramBuilder& p) { p.name = "Other Prog"; p.files.clear(); },
         "the panel program folder is missing"},
        {"DIR_ID.DAT names another program",
         [](NdfProgramBuilder& p) { replace(p, "DIR_ID.DAT", "Demo Prog", "Another"); },
         "DIR_ID.DAT: line 1: program name"},
        {"one changed byte in pins.ndf", [](NdfProgramBuilder&) {}, "pins.ndf: line 16: .CHECKSUM",
         [](const NdfProgramBuilder& p, const fs::path& ndf) {
             const fs::path f = p.pathOf(ndf, "BRD_A1/pins.ndf");
             std::string bytes = compat::readFileBytes(f);
             bytes[bytes.find("A2")] = 'X';
             std::ofstream(f, std::ios::binary) << bytes;
         }},
        {"footprint ID not in landpat.ndf",
         [](NdfProgramBuilder& p) { replace(p, "BRD_A1/board.ndf", "@U1 1000 1000 0 BGA4", "@U1 1000 1000 0 BGA5"); },
         "board.ndf: line 4: footprint ID"},
        {"package not in package.ndf",
         [](NdfProgramBuilder& p) { replace(p, "BRD_A1/componen.ndf", "@U1 TRUE BGA4 SM 0", "@U1 TRUE NOPKG SM 0"); },
         "componen.ndf: line 1: package ID"},
        {"unknown family",
         [](NdfProgramBuilder& p) {
             replace(p, "package.ndf", "@TPAD 50 PLASTIC PAD 1 0 0 Sq 40 40 0", "@TPAD 50 PLASTIC WIDGET 1 0 0 Sq 40 40 0");
             // A family without a slice order is only left out with a note, as the demo's PAD part
             // is. With an order present for WIDGET, the refusal has to come from the family name
             // itself.
             p.addLine("algslice.ndf", ".SLICE_ORDER: WIDGET 0 (Top)");
         },
         "package.ndf: line 14: family"},
        {"unknown algorithm",
         [](NdfProgramBuilder& p) { replace(p, "algslice.ndf", "@CHIP    0    CHIP_OPEN 1          ", "@CHIP 0 CHIP_FROB 1"); },
         "algslice.ndf: line 10: algorithm"},
        {"slice column beyond the slice order",
         [](NdfProgramBuilder& p) { replace(p, "algslice.ndf", "@CHIP    0    CHIP_OPEN 1          ", "@CHIP 0 CHIP_OPEN 2"); },
         "algslice.ndf: line 10: slice column 2"},
        {"oversized one-view component",
         [](NdfProgramBuilder& p) {
             // Moves one ball from x = 25 to x = 350. The pads then reach from -35 to 360, a box
             // of 395 mils, where a view of FOV 400 holds 320 off its edges.
             replace(p, "landpat.ndf", "@BGA4 B2 25 -25 C 20 20", "@BGA4 B2 350 -25 C 20 20");
         },
         "board.ndf: line 4: component: U1 does not fit into one view of FOV 400"},
        {"whole-device joint wider than a view",  // the pads' box of 395 mils against 0.8 x 400
         [](NdfProgramBuilder& p) { replace(p, "landpat.ndf", "@CAP 2 30 0 R 30 35", "@CAP 2 330 0 R 30 35"); },
         "pins.ndf: line 7: pin name: C1 pin \"1\": its pad and next pad span 35 x 395 mils, more than the "
         "320 x 320 mils a view of FOV 400 holds off its edges"},
        {"key of 80 characters",  // "BRD_A1,090,TOP," 50 letters ",270,-4000,4000"
         [](NdfProgramBuilder& p) {
             // The fixed pieces on either side of the name are 15 characters each, so 15 + 50 + 15
             // makes the 80. No folder exists for the long board name, so the key has to be
             // refused before that board's files are missed.
             replace(p, "panel.ndf", "@BRD_A1 TOP TRUE 5500 500 90 BRD_B1 4500 4500 270 ",
                           "@BRD_A1 TOP TRUE 5500 500 90 " + std::string(50, 'L') + " 4500 4500 270 ");
         },
         "panel.ndf: line 5: board key"},
        {"a board record's test flag that is neither TRUE nor FALSE",
         [](NdfProgramBuilder& p) {
             // Letter case is not the fault: "True" and "false" are accepted for this field. The
             // word must be outside both values.
             replace(p, "panel.ndf", "@BRD_A1 TOP TRUE 5500 500 90 BRD_B1 4500 4500 270 ",
                     "@BRD_A1 TOP MAYBE 5500 500 90 BRD_B1 4500 4500 270 ");
         },
         "panel.ndf: line 5: test flag: \"MAYBE\" is neither TRUE nor FALSE"},
        {"a board record's side MIDDLE",
         [](NdfProgramBuilder& p) {
             replace(p, "panel.ndf", "@BRD_A1 TOP TRUE 500 500 0 BRD_B1 3500 500 0 LEFT",
                     "@BRD_A1 MIDDLE TRUE 500 500 0 BRD_B1 3500 500 0 LEFT");
         },
         "panel.ndf: line 4: side: \"MIDDLE\" is none of TOP, BTM and BOTTOM"},
        {"contrast 9", [](NdfProgramBuilder& p) { replace(p, "BRD_A1/camera.ndf", "@J1 6x2", "@J1 9x2"); },
         "camera.ndf: line 2: contrast"},
        {"zone Q1", [](NdfProgramBuilder& p) { replace(p, "BRD_A1/exclzone.ndf", "@U1 Z3 A2", "@U1 Q1 A2"); },
         "exclzone.ndf: line 2: zone"},
        {"nan as a number",
         [](NdfProgramBuilder& p) { replace(p, "BRD_A1/board.ndf", "@U1 1000 1000 0 BGA4", "@U1 nan 1000 0 BGA4"); },
         "board.ndf: line 4: X"},
        {"a pad defined twice",
         [](NdfProgramBuilder& p) { replace(p, "landpat.ndf", "@BGA4 B2 25 -25 C 20 20", "@BGA4 A1 25 -25 C 20 20"); },
         "landpat.ndf: line 5: pad: \"A1\" is defined twice"},
        {"a package pin defined twice",
         [](NdfProgramBuilder& p) {
             // The family is written in small letters on purpose. The expected complaint is about
             // the pin, so "orb2" must count as the same family as ORB2; otherwise the row would
             // end in the two-families message for the same line.
             replace(p, "package.ndf", "@BGA4 50 PLASTIC ORB2 A2 25 25 C 20 20 0", "@BGA4 50 PLASTIC orb2 A1 25 25 C 20 20 0");
         },
         "package.ndf: line 3: pin: \"A1\" is defined twice"},
        {"a component name on both sides of a board",
         [](NdfProgramBuilder& p) {
             // The part is renamed in all three files of side B so that it stays consistent there
             // and the clash with side A's U3 is the only fault. The space after the name keeps
             // longer names that begin alike from matching.
             for (const char* file : {"BRD_B1/board.ndf", "BRD_B1/componen.ndf", "BRD_B1/pins.ndf"})
                 for (std::string& line : p.files[file]) line = replaceAll(line, "@U5 ", "@U3 ");
         },
         "board.ndf: line 4: component: \"U3\" is also a component of board BRD_A1 of instance "
         "BRD_A1,000,TOP,BRD_B1,000,2000,0"},
        {"a package of two families",
         [](NdfProgramBuilder& p) {
             // Each pin record carries the family, so one package can name two. The message points
             // at the record that departs from the ones before it.
             replace(p, "package.ndf", "@BGA4 50 PLASTIC ORB2 A2 25 25 C 20 20 0", "@BGA4 50 PLASTIC ORB3 A2 25 25 C 20 20 0");
         },
         "package.ndf: line 3: family"},
        {"too few fields", [](NdfProgramBuilder& p) { replace(p, "landpat.ndf", "@CAP 2 30 0 R 30 35", "@CAP 2 30 0 R"); },
         "landpat.ndf: line 8: field 6"},
        {"pin number beyond int16",
         [](NdfProgramBuilder& p) { replace(p, "BRD_A1/pins.ndf", "@U1 4 \"B2\"", "@U1 40000 \"B2\""); },
         "pins.ndf: line 4: pin number"},
        {"a pin number listed twice in a row",
         [](NdfProgramBuilder& p) { replace(p, "BRD_A1/pins.ndf", "@U1 4 \"B2\"", "@U1 3 \"B2\""); },
         "pins.ndf: line 4: pin number: pin 3 is listed twice"},
        {"a pin number listed twice after the pins left their order",  // C1 lists 2, then 1
         [](NdfProgramBuilder& p) { replace(p, "BRD_A1/pins.ndf", "@J1 1 \"1\"", "@C1 2 \"3\""); },
         "pins.ndf: line 8: pin number: pin 2 is listed twice"},
        {"a pin number listed twice after other components' pins",
         [](NdfProgramBuilder& p) { replace(p, "BRD_A1/pins.ndf", "@U3 4 \"4\"", "@U1 2 \"C1\""); },
         "pins.ndf: line 14: pin number: pin 2 is listed twice"},
        // Values that the runtime fields, the panel or the machine's images cannot hold.
        {"a component far outside its board",
         [](NdfProgramBuilder& p) { replace(p, "BRD_A1/board.ndf", "@U1 1000 1000 0 BGA4", "@U1 9999999 -9999999 0 BGA4"); },
         "board.ndf: line 4: X: U1 at (9999999, -9999999) lies outside its board of 3000 x 2000 mils"},
        {"a component just beyond its board's height",
         [](NdfProgramBuilder& p) { replace(p, "BRD_A1/board.ndf", "@U1 1000 1000 0 BGA4", "@U1 1000 2000.5 0 BGA4"); },
         "board.ndf: line 4: Y: U1 at (1000, 2000.5) lies outside its board"},
        {"a pad beyond the machine's range",
         [](NdfProgramBuilder& p) { replace(p, "landpat.ndf", "@SO4 1 -50 25 R 40 15", "@SO4 1 -50 99999 R 40 15"); },  // U5 on side B
         "pins.ndf: line 1: pin name: U5 pin \"1\": the pad lies at (4350, -98699) mils, beyond the machine's range"},
        {"a pad larger than the field of view",
         [](NdfProgramBuilder& p) { replace(p, "landpat.ndf", "@CAP 1 -30 0 R 30 35", "@CAP 1 -30 0 R 9999999 9999999"); },
         "pins.ndf: line 7: pin name: C1 pin \"1\": the pad of 9999999 x 9999999 mils is larger than the field of "
         "view of 400 x 400 mils"},
        {"a package pin larger than the field of view",
         [](NdfProgramBuilder& p) {
             // 401 is one mil over the 400 mil field of view, and only in height: one side too
             // long is enough to refuse the pin.
             replace(p, "package.ndf", "@SO4 50 PLASTIC GULLWING 4 50 25 R 40 15 180", "@SO4 50 PLASTIC GULLWING 4 50 25 R 40 401 180");
         },
         "pins.ndf: line 14: pin name: U3 pin \"4\": the package pin of 40 x 401 mils is larger"},
        {"a hole larger than the field of view",
         [](NdfProgramBuilder& p) { replace(p, "padgeom.ndf", "@TH2 2 100 0 30 C 100 0 60 60", "@TH2 2 100 0 700 C 100 0 60 60"); },
         "pins.ndf: line 9: pin name: J1 pin \"2\": the hole of 700 x 700 mils is larger than the field of view of 600 x 600"},
        {"a slice far above the pad",
         [](NdfProgramBuilder& p) {
             // The distance is counted from the pad on the top side, and the panel is 62 mils
             // thick, so the slice lies 9999999 - 62 = 9999937 mils away. In the next case 5000
             // percent of the barrel is 50 x 62 = 3100 mils below the pad, hence the minus sign
             // there.
             replace(p, "algslice.ndf", ".SLICE_ORDER: ORB2 0 (Top)                   Top+10         Btm-5         ",
                     ".SLICE_ORDER: ORB2 0 (Top) Top+10 Btm+9999999");
         },
         "algslice.ndf: line 4: slice 3: \"BTM+9999999\" lies 9999937 mils from the pad"},
        {"a slice far below the panel",
         [](NdfProgramBuilder& p) { replace(p, "algslice.ndf", ".SLICE_ORDER: PTH 0 Barrel50         ", ".SLICE_ORDER: PTH 0 Barrel5000"); },
         "algslice.ndf: line 11: slice 1: \"BARREL5000\" lies -3100 mils from the pad"},
        {"a panel wider than the machine's range",
         [](NdfProgramBuilder& p) { replace(p, "panel.ndf", ".DIMENSIONS:  6000 4000 62", ".DIMENSIONS:  9999999 4000 62"); },
         "panel.ndf: line 3: panel width: 9999999 mils is beyond the machine's range"},
        // Files that are not CR LF Windows-1252 text, and boards that compile to nothing.
        {"pins.ndf in UTF-16", [](NdfProgramBuilder&) {}, "pins.ndf: line 1: the file is UTF-16 text",
         rewrite("BRD_A1/pins.ndf", utf16le)},
        {"pins.ndf in UTF-16 without a byte order mark", [](NdfProgramBuilder&) {},
         "pins.ndf: line 1: the character U+0000 is a control character, which its files cannot carry",
         rewrite("BRD_A1/pins.ndf", [](std::string b) { return utf16le(b).substr(2); })},
        {"pins.ndf with CR line ends", [](NdfProgramBuilder&) {}, "pins.ndf: line 1: a line ends in CR without LF",
         rewrite("BRD_A1/pins.ndf", [](std::string b) { return replaceAll(b, "\r\n", "\r"); })},
        {"board.ndf with LF line ends", [](NdfProgramBuilder&) {}, "board.ndf: line 1: a line ends in LF without CR",
         rewrite("BRD_B1/board.ndf", [](std::string b) { return replaceAll(b, "\r\n", "\n"); })},
        {"landpat.ndf with a UTF-8 byte order mark", [](NdfProgramBuilder&) {}, "landpat.ndf: line 1: the file is UTF-8 text",
         rewrite("landpat.ndf", [](std::string b) { return "\xEF\xBB\xBF" + b; })},
        {"a control character on line 3", [](NdfProgramBuilder&) {},
         "componen.ndf: line 3: the character U+0001 is a control character",
         rewrite("BRD_A1/componen.ndf", [](std::string b) { return replaceAll(b, "@J1", "@J\x01"); })},
        {"DEL in a component name", [](NdfProgramBuilder&) {},
         "componen.ndf: line 3: the character U+007F is a control character, which its files cannot carry",
         rewrite("BRD_A1/componen.ndf", [](std::string b) { return replaceAll(b, "@J1", "@J\x7F"); })},
        {"DEL in a pin name", [](NdfProgramBuilder&) {},
         "pins.ndf: line 1: the character U+007F is a control character, which its files cannot carry",
         rewrite("BRD_A1/pins.ndf", [](std::string b) { return replaceAll(b, "\"A1\"", "\"A\x7F" "1\""); })},
        {"0x1F in a board name", [](NdfProgramBuilder&) {},
         "board.ndf: line 1: the character U+001F is a control character, which its files cannot carry",
         rewrite("BRD_B1/board.ndf", [](std::string b) { return "#\x1F\r\n" + b; })},
        {"0x81 in a land pattern name", [](NdfProgramBuilder&) {},
         "landpat.ndf: line 1: byte 0x81 is no Windows-1252 text character",
         rewrite("landpat.ndf", [](std::string b) { return "#\x81\r\n" + b; })},
        {"no pin records: components marked for test, no joint",
         [](NdfProgramBuilder& p) { p.files["BRD_A1/pins.ndf"] = {"# none"}; p.files["BRD_B1/pins.ndf"] = {"# none"}; },
         "panel.ndf: line 4: board record: board BRD_A1,"},
        {"only a component without a slice order marked for test",
         [](NdfProgramBuilder& p) {
             // TP1 is missing from this list on purpose: it stays marked for test, but its family
             // has no slice order, so it yields no joint. PARTIAL has to be switched off too, as
             // it also marks a component for test.
             for (const char* c : {"@U1 TRUE BGA4 SM 0", "@C1 PARTIAL CAP0603 SM 0", "@J1 TRUE CONN TH 0", "@U3 TRUE SO4 SM"})
                 replace(p, "BRD_A1/componen.ndf", c, replaceAll(replaceAll(c, "TRUE", "FALSE"), "PARTIAL", "FALSE"));
             // Side B belongs to the same instance, so leaving U5 on would give the board joints
             // and the program would compile.
             replace(p, "BRD_B1/componen.ndf", "@U5 TRUE SO4 SM 0", "@U5 FALSE SO4 SM 0");
         },
         "has 1 component marked for test and no joint compiled"},
        // One pad, two joints.
        {"two pins of one name",
         [](NdfProgramBuilder& p) { replace(p, "BRD_A1/pins.ndf", "@U1 4 \"B2\"", "@U1 19 \"A1\""); },
         "pins.ndf: line 4: pin name: U1 pins 1 and 19 are both named \"A1\""},
        {"two renamed pins of one name",
         [](NdfProgramBuilder& p) {
             // No pad is called "01", and by their numbers the two pins would go to pads 1 and 2.
             // The equal names alone must be refused.
             replace(p, "BRD_A1/pins.ndf", "@U3 1 \"1\"", "@U3 1 \"01\"");
             replace(p, "BRD_A1/pins.ndf", "@U3 2 \"2\"", "@U3 2 \"01\"");
         },
         "pins.ndf: line 12: pin name: U3 pins 1 and 2 are both named \"01\""},
        {"a renamed pin on the pad of another pin",
         [](NdfProgramBuilder& p) {
             // The reverse of the case above: the names differ but the pads meet. "X" names no
             // pad, so pin 1 falls back to its number and takes pad "1", which pin 2 now claims by
             // name.
             replace(p, "BRD_A1/pins.ndf", "@U3 1 \"1\"", "@U3 1 \"X\"");
             replace(p, "BRD_A1/pins.ndf", "@U3 2 \"2\"", "@U3 2 \"1\"");
         },
         "pins.ndf: line 12: pin name: U3 pins 1 \"X\" and 2 \"1\" fall on one pad \"1\""},
        {"threshold value nan",
         [](NdfProgramBuilder& p) { replace(p, "THRSHLDS.NDF", thresholdLine, threshold("nan")); },
         "THRSHLDS.NDF: line 1: subtype 0, threshold MinArea: the value \"nan\" is not a finite number"},
        {"threshold value abc",
         [](NdfProgramBuilder& p) { replace(p, "THRSHLDS.NDF", thresholdLine, threshold("abc")); },
         "THRSHLDS.NDF: line 1: subtype 0, threshold MinArea: the value \"abc\""},
        {"threshold value 1e308 (beyond a float)",
         [](NdfProgramBuilder& p) { replace(p, "THRSHLDS.NDF", thresholdLine, threshold("1e308")); },
         "threshold MinArea: the value \"1e308\" is not a finite number"},
        {"threshold value -inf",
         [](NdfProgramBuilder& p) { replace(p, "THRSHLDS.NDF", thresholdLine, threshold("-inf")); },
         "threshold MinArea: the value \"-inf\""},
        {"threshold value with trailing text",
         [](NdfProgramBuilder& p) { replace(p, "THRSHLDS.NDF", thresholdLine, threshold("12.5mils")); },
         "threshold MinArea: the value \"12.5mils\""},
        {"threshold value on a later line",
         [](NdfProgramBuilder& p) { p.addLine("THRSHLDS.NDF", "@ORB2_SHORT  3 MaxLen  1e39  \"S3\"  \"\"  \"tuned\""); },
         "THRSHLDS.NDF: line 2: subtype 3, threshold MaxLen: the value \"1e39\""},
        // Lines the engine's load refuses: of the wrong form, or a value beyond the plug-in's bounds.
        {"threshold line without its texts",
         [](NdfProgramBuilder& p) { p.addLine("THRSHLDS.NDF", "@ORB2_SPC 0 BALL_DIAM1 90"); },
         "THRSHLDS.NDF: line 2: first text: missing (a text in double quotes)"},
        {"threshold state tunned",
         [](NdfProgramBuilder& p) { replace(p, "THRSHLDS.NDF", thresholdLine, replaceAll(thresholdLine, "initial", "tunned")); },
         "THRSHLDS.NDF: line 1: state: \"tunned\" is not \"initial\", \"tuned\" or \"not tuned\""},
        {"threshold subtype not a number",
         [](NdfProgramBuilder& p) { replace(p, "THRSHLDS.NDF", thresholdLine, replaceAll(thresholdLine, " 0 ", " x ")); },
         "THRSHLDS.NDF: line 1: subtype: \"x\" is not a whole number"},
        {"threshold value below the engine's bounds",
         [](NdfProgramBuilder& p) { p.addLine("THRSHLDS.NDF", "@ORB2_SPC 0 BALL_DIAM1 -1000 \"\" \"\" \"initial\""); },
         "THRSHLDS.NDF: line 2: subtype 0, threshold BALL_DIAM1: the value \"-1000\" is outside 1 to 100"},
        {"threshold value of a table the plug-in fills at its start",
         [](NdfProgramBuilder& p) { p.addLine("THRSHLDS.NDF", "@ORB2_Locator 4 effective_pad_len 2 \"\" \"\" \"tuned\""); },
         "THRSHLDS.NDF: line 2: subtype 4, threshold effective_pad_len: the value \"2\" is outside 0.1 to 1.5"},
        {"ORB2 with six slices",
         [](NdfProgramBuilder& p) {
             // The first slice in parentheses counts as well: (Top) and five more make six, one
             // over the limit of five.
             replace(p, "algslice.ndf", ".SLICE_ORDER: ORB2 0 (Top)                   Top+10         Btm-5         ",
                           ".SLICE_ORDER: ORB2 0 (Top) Top+1 Top+2 Top+3 Top+4 Top+5");
         },
         "algslice.ndf: line 4: slice order"},
        // The ORB2 tests read SPC's measurements of every slice.
        {"ORB2 with SPC on the last slice only",
         [](NdfProgramBuilder& p) {
             // The message names the slice order's line and the first slice left without the
             // algorithm, not the algorithm line that was edited.
             replace(p, "algslice.ndf", "@ORB2    0    ORB2_SPC 1          2          3          ",
                     "@ORB2 0 ORB2_SPC 3");
         },
         "algslice.ndf: line 4: slice 1: \"TOP\" runs no ORB2_SPC, whose measurements of every slice the ORB2 tests "
         "read"},
        {"ORB2 with SPC on the first two slices only",
         [](NdfProgramBuilder& p) {
             // The mixed-case name must still be recognised: if it were not, slice 1 would be
             // reported instead of slice 3.
             replace(p, "algslice.ndf", "@ORB2    0    ORB2_SPC 1          2          3          ",
                     "@ORB2 0 ORB2_spc 1 2");
         },
         "algslice.ndf: line 4: slice 3: \"BTM-5\" runs no ORB2_SPC"},
        {"every board instance untested",
         [](NdfProgramBuilder& p) {
             // Both instances have to be switched off, since a program with one tested instance
             // compiles. The two spellings, FALSE here and false below, must both count.
             replace(p, "panel.ndf", "@BRD_A1 TOP TRUE 500 500 0 BRD_B1 3500 500 0 LEFT",
                     "@BRD_A1 TOP FALSE 500 500 0 BRD_B1 3500 500 0 LEFT");
             replace(p, "panel.ndf", "@BRD_A1 TOP TRUE 5500 500 90 BRD_B1 4500 4500 270 ",
                     "@BRD_A1 TOP false 5500 500 90 BRD_B1 4500 4500 270 ");
         },
         "panel.ndf: line 4: test flag: no board instance is marked for test: the program would inspect nothing"},
        {"no component marked for test",
         [](NdfProgramBuilder& p) {
             // Unlike the earlier case, TP1 is switched off too. With nothing marked at all the
             // compiler has a different message from the one for marked components that give no
             // joint.
             for (const char* c : {"@U1 TRUE BGA4 SM 0", "@C1 PARTIAL CAP0603 SM 0", "@J1 TRUE CONN TH 0",
                                   "@TP1 TRUE TPAD SM 0", "@U3 TRUE SO4 SM"})
                 replace(p, "BRD_A1/componen.ndf", c, replaceAll(replaceAll(c, "TRUE", "FALSE"), "PARTIAL", "FALSE"));
             replace(p, "BRD_B1/componen.ndf", "@U5 TRUE SO4 SM 0", "@U5 FALSE SO4 SM 0");
         },
         "panel.ndf: line 4: board record: no component of a board under test is marked for test"},
        // The engine loads at most five slices a view, of any family.
        {"PTH with six slices",
         [](NdfProgramBuilder& p) {
             // Shows that the limit of five is not particular to ORB2; here all six slices are
             // barrel positions.
             replace(p, "algslice.ndf", ".SLICE_ORDER: PTH 0 Barrel50         ",
                     ".SLICE_ORDER: PTH 0 Barrel10 Barrel20 Barrel30 Barrel40 Barrel50 Barrel60");
         },
         "algslice.ndf: line 11: slice order: a subtype has at most five slices"},
    };
    // The checks in this loop do not stop it, so one run reports every failing row, each labelled
    // with its `what` text.
    for (const Broken& c : cases) {
        SCOPED_TRACE(c.what);
        // A new root for each row: files written for an earlier row cannot make up for ones this
        // row leaves out, and the output root does not exist yet, which the last check of the loop
        // depends on.
        const CompileRoot root;
        NdfProgramBuilder p = NdfProgramBuilder::demo();
        c.change(p);
        p.write(root.ndf());
        // Has to come after the write, which would otherwise overwrite the altered bytes with good
        // ones. The test is needed because calling an empty std::function throws.
        if (c.afterWrite) c.afterWrite(p, root.ndf());
        // The program name is spelled out instead of taken from the builder: the first row renames
        // the builder's program, and the compiler must then fail to find "Demo Prog".
        const CompileRun r = root.runArgs({"Demo Prog", "-n", root.ndf().string(), "-r", root.rtf().string()});
        EXPECT_EQ(r.code, 3);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        // Not even an empty folder may appear: a refused program must be recognised before the
        // compiler begins to write.
        EXPECT_FALSE(fs::exists(root.rtf()));
    }
}

}  // namespace

// The compiler, the engine's reader of the names it writes, the program's name
// checks and the NDF readers and writers hold one set of control bytes.
TEST(BoardCompNameBytes, AreTheSetEveryLayerHolds) {
    // The counter is an int because an unsigned char wraps from 255 to 0 and would never end the
    // loop.
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        SCOPED_TRACE(b);
        // Negated because this function answers the opposite question: which bytes a name may
        // hold.
        EXPECT_EQ(ReportCadFileReader::isNameByte(byte), !compat::isControlByte(byte));
        // Where plain char is signed, bytes from 0x80 up arrive here as negative numbers, so the
        // upper half also checks that the function copes with the sign.
        EXPECT_EQ(mdlFormatData::isControlCharacter(static_cast<char>(byte)), compat::isControlByte(byte));
        // Compared for control bytes only, and of those tab alone may count as NDF text. Whether
        // some other byte is text is a matter of the code page and is not settled here.
        if (compat::isControlByte(byte)) {
            EXPECT_EQ(NdfText::isTextByte(byte), b == '\t');
        }
    }
}
