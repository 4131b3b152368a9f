/*
 * Builds a small panel program in memory, as lists of lines keyed by file name, and writes it to
 * disk as an NDF tree. A caller starts from demo(), changes lines with replaceLine() and
 * addLine(), then calls write(). Checksums and hashed folder names are worked out only while
 * writing, so edits made before that need no upkeep.
 */
#include "NdfProgramBuilder.h"

#include <fstream>

#include "app/mdlMainHashName.h"
#include "ndfcheck/mdlCheckSum.h"

namespace fs = std::filesystem;

// The files refer to each other by name, so a change in one often needs its match in others. C1,
// for example, takes land pattern CAP from board.ndf, package CAP0603 from componen.ndf and pins 1
// and 2 from pins.ndf, and both CAP and CAP0603 list those pins.
NdfProgramBuilder NdfProgramBuilder::demo() {
    NdfProgramBuilder b;
    b.files["DIR_ID.DAT"] = {"Demo Prog"};
    b.files["panel.ndf"] = {"# panel", ".UNIT: mils", ".DIMENSIONS:  6000 4000 62",
                            "@BRD_A1 TOP TRUE 500 500 0 BRD_B1 3500 500 0 LEFT",
                            "@BRD_A1 TOP TRUE 5500 500 90 BRD_B1 4500 4500 270 "};
    b.files["landpat.ndf"] = {".UNIT: mils",
                              "@BGA4 A1 -25 25 C 20 20", "@BGA4 A2 25 25 C 20 20",
                              "@BGA4 B1 -25 -25 C 20 20", "@BGA4 B2 25 -25 C 20 20", "",
                              "@CAP 1 -30 0 R 30 35", "@CAP 2 30 0 R 30 35", "",
                              "@SO4 1 -50 25 R 40 15", "@SO4 2 -50 -25 R 40 15",
                              "@SO4 3 50 -25 R 40 15", "@SO4 4 50 25 R 40 15", "",
                              "@TP45 1 0 0 Sq 40 40"};
    // TH2, the pattern of J1, stands here and not in landpat.ndf; its pins at 0 and 100 agree with
    // those of package CONN.
    b.files["padgeom.ndf"] = {".UNIT: mils", "@TH2 1 0 0 30 C 0 0 60 60", "@TH2 2 100 0 30 C 100 0 60 60"};
    b.files["package.ndf"] = {".UNIT: mils",
                              "@BGA4 50 PLASTIC ORB2 A1 -25 25 C 20 20 0", "@BGA4 50 PLASTIC ORB2 A2 25 25 C 20 20 0",
                              "@BGA4 50 PLASTIC ORB2 B1 -25 -25 C 20 20 0", "@BGA4 50 PLASTIC ORB2 B2 25 -25 C 20 20 0",
                              "@CAP0603 60 PLASTIC CHIP 1 -30 0 R 35 30 90", "@CAP0603 60 PLASTIC CHIP 2 30 0 R 35 30 270",
                              "@CONN 100 PLASTIC PTH 1 0 0 C 60 60 0", "@CONN 100 PLASTIC PTH 2 100 0 C 60 60 0",
                              "@SO4 50 PLASTIC GULLWING 1 -50 25 R 40 15 0", "@SO4 50 PLASTIC GULLWING 2 -50 -25 R 40 15 0",
                              "@SO4 50 PLASTIC GULLWING 3 50 -25 R 40 15 180", "@SO4 50 PLASTIC GULLWING 4 50 25 R 40 15 180",
                              "@TPAD 50 PLASTIC PAD 1 0 0 Sq 40 40 0"};
    // The numbers after each algorithm stay within the entries of its family's .SLICE_ORDER line:
    // up to 3 for ORB2, which has three, and 1 for the others, which have one.
    b.files["algslice.ndf"] = {".DEFINE_PIN_1_AS_WHOLE_DEVICE:  CHIP",
                               ".DO_NOT_MERGE_WITH_OTHER_PINTYPES:  ORB2",
                               ".PLACE_ALL_PADS_IN_ONE_VIEW:  ORB2",
                               ".SLICE_ORDER: ORB2 0 (Top)                   Top+10         Btm-5         ",
                               "@ORB2    0    ORB2_LOCATOR 1                              ",
                               "@ORB2    0    ORB2_SPC 1          2          3          ",
                               "@ORB2    0    ORB2_OPEN           2                    ",
                               "@ORB2    0    ORB2_VOIDING           2          3          ",
                               ".SLICE_ORDER: CHIP 0 (Top)                   ",
                               "@CHIP    0    CHIP_OPEN 1          ",
                               ".SLICE_ORDER: PTH 0 Barrel50         ",
                               "@PTH    0    PTH_OPEN 1          ",
                               ".SLICE_ORDER: GULLWING 0 (Top)                   ",
                               "@GULLWING    0    GULLWING_OPEN 1          "};
    b.files["fov_data.ndf"] = {".UNIT: mils", ".FOV: 49.999 200 2 5 ADD", ".FOV: 50 400 4 10 ADD", "", "@CONN 600 8"};
    // ORB2_OPEN is none of the algorithms Orb2Thresholds picks values for, so this line leaves the
    // reach thresholds at their defaults.
    b.files["THRSHLDS.NDF"] = {"@ORB2_OPEN  0 MinArea  12.5  \"\"  \"area\"  \"initial\""};
    b.files["BRD_A1/DIR_ID.DAT"] = {"BRD_A1"};
    b.files["BRD_A1/board.ndf"] = {".BOARD_ID: BRD_A1", ".UNIT: mils", ".DIMENSIONS:  3000 2000 62",
                                   "@U1 1000 1000 0 BGA4", "@C1 500 1500 90 CAP", "@J1 2000 500 0 TH2",
                                   "@TP1 200 200 0 TP45", "@U3 1500 1500 45 SO4"};
    // The U3 row stops after SM, while the others carry a last field of 0.
    b.files["BRD_A1/componen.ndf"] = {"@U1 TRUE BGA4 SM 0", "@C1 PARTIAL CAP0603 SM 0", "@J1 TRUE CONN TH 0",
                                      "@TP1 TRUE TPAD SM 0", "@U3 TRUE SO4 SM"};
    // C1 lists pin 2 before pin 1, so file order and pin order differ here.
    b.files["BRD_A1/pins.ndf"] = {"@U1 1 \"A1\"", "@U1 2 \"A2\"", "@U1 3 \"B1\"", "@U1 4 \"B2\"", "",
                                  "@C1 2 \"2\"",  "@C1 1 \"1\"",  "@J1 1 \"1\"",  "@J1 2 \"2\"",  "@TP1 1 \"1\"",
                                  "@U3 1 \"1\"",  "@U3 2 \"2\"",  "@U3 3 \"3\"",  "@U3 4 \"4\""};
    b.files["BRD_A1/camera.ndf"] = {".DEFAULT_FG_INDEX: 3x2", "@J1 6x2", "@U3 4x3 2"};
    b.files["BRD_A1/exclzone.ndf"] = {"@U1 Z1 A1 A2", "@U1 Z3 A2"};
    b.files["BRD_B1/DIR_ID.DAT"] = {"BRD_B1"};
    b.files["BRD_B1/board.ndf"] = {".BOARD_ID: BRD_B1", ".UNIT: mils", ".DIMENSIONS:  3000 2000 62",
                                   "@U5 800 800 180 SO4", "", "@CORVANE_FAKE_FIDUCIAL_2 20 20 0 CORVANE_FAKE_FIDUCIAL_LP"};
    b.files["BRD_B1/componen.ndf"] = {"@U5 TRUE SO4 SM 0", "@CORVANE_FAKE_FIDUCIAL_2 TRUE CORVANE_FAKE_FIDUCIAL_PKG SM 0"};
    b.files["BRD_B1/pins.ndf"] = {"@U5 1 \"1\"", "@U5 2 \"2\"", "@U5 3 \"3\"", "@U5 4 \"4\"",
                                  "@CORVANE_FAKE_FIDUCIAL_2 1 \"1\" "};
    b.files["BRD_B1/camera.ndf"] = {".DEFAULT_FG_INDEX: 5x1"};
    return b;
}

// Compares whole lines, trailing spaces included, and changes only the first match. False means no
// line matched and nothing changed; a file name the program does not hold throws
// std::out_of_range.
bool NdfProgramBuilder::replaceLine(const std::string& file, const std::string& line, const std::string& with) {
    auto& lines = files.at(file);
    for (std::string& l : lines)
        if (l == line) {
            l = with;
            return true;
        }
    return false;
}

// An unknown file name starts a new file here instead of throwing, so a misspelt one ends up as an
// extra file on disk.
void NdfProgramBuilder::addLine(const std::string& file, const std::string& line) { files[file].push_back(line); }

// The part before the first slash is a board folder and is hashed like the program name:
// "BRD_A1/board.ndf" gives the hash of "BRD_A1", then board.ndf, while "panel.ndf" lies directly
// in the program folder. The program folder follows the name member, not the text in DIR_ID.DAT.
fs::path NdfProgramBuilder::pathOf(const fs::path& ndfRoot, const std::string& file) const {
    fs::path p = ndfRoot / mdlMain::getHashName(name, 8);
    const size_t slash = file.find('/');
    if (slash == std::string::npos) return p / file;
    return p / mdlMain::getHashName(file.substr(0, slash), 8) / file.substr(slash + 1);
}

// Returns the program folder, not the root it was given. Files already there under other names are
// left in place.
fs::path NdfProgramBuilder::write(const fs::path& ndfRoot) const {
    for (const auto& entry : files) writeFile(ndfRoot, entry.first);
    return ndfRoot / mdlMain::getHashName(name, 8);
}

void NdfProgramBuilder::writeFile(const fs::path& ndfRoot, const std::string& file) const {
    const fs::path path = pathOf(ndfRoot, file);
    fs::create_directories(path.parent_path());
    std::string counted, text;
    for (const std::string& l : files.at(file)) {
        text += l + "\r\n";
        // The checksum runs over the lines joined without their line ends; a line that
        // isLeftOutOfChecksum() picks out is still written but not counted.
        if (!mdlCheckSum::isLeftOutOfChecksum(l)) counted += l;
    }
    // The trailer goes on after counting, so neither its blank line nor the checksum line enters
    // the sum.
    text += "\r\n.CHECKSUM: " + mdlCheckSum::checksumOfBytes(counted) + "\r\n";
    // Binary mode keeps each "\r\n" as written on any platform. The temporary stream closes at the
    // end of this statement, so the file can be read once the method returns.
    std::ofstream(path, std::ios::binary) << text;
}
