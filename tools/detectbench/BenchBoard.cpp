/*
 * Builds the text of a panel program for one of the listed board shapes, compiles it into runtime
 * files, and later reads the joints' image places back out of a loaded CIASCAD. compileBoard comes
 * first: it filters the threshold lines, writes the program below ndfRoot, parses it again from
 * there and writes the compiled panel below rtfRoot. layoutOf then works on the loaded geometry
 * and must be given the same shape, because component indices and the pixel scale are taken from
 * it. The two halves are tied by the ball number k, which means row k / 6 and column k % 6 in the
 * pads, the pin list and the layout's index table.
 */
#include "BenchBoard.h"

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "BoardCompiler.h"
#include "NdfProgramBuilder.h"
#include "runtimefiles/JointListRecord.h"
#include "runtimefiles/SubviewRecord.h"
#include "runtimefiles/ViewListRecord.h"
#include "vexarlib/dispatch/AlgDispatcher.h"
#include "vexarlib/alginterface/AlgInterface.h"
#include "vexarlib/board/CIASCAD.h"
#include "vexarlib/alginterface/JointContext.h"

namespace fs = std::filesystem;

namespace detectbench {
namespace {

// Default stream formatting keeps six significant digits and drops trailing zeros, so 500.0 is
// written as "500" and 12.5 as "12.5".
std::string number(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// Row letter, then column counted from 1: k = 0 is "A1", k = 7 is "B2", k = 35 is "F6". The land
// pattern, the package and the pin list all take their ball names from here, so they agree.
std::string ballName(int32_t k) {
    return std::string(1, static_cast<char>('A' + k / ballsPerSide)) + std::to_string(k % ballsPerSide + 1);
}

// Fills the file table in memory; nothing reaches the disk until compileBoard calls write. The
// keys are paths relative to the program's root, and both boards named in panel.ndf have a
// directory of their own.
NdfProgramBuilder program(const std::vector<std::string>& thresholds, const BoardShape& shape) {
    NdfProgramBuilder b;
    b.name = shape.program;
    b.files["DIR_ID.DAT"] = {b.name};
    b.files["panel.ndf"] = {".UNIT: mils", ".DIMENSIONS:  4000 3000 62",
                            "@BENCH TOP TRUE 0 0 0 BENCHB 0 0 0 LEFT"};
    std::vector<std::string> land{".UNIT: mils"}, package{".UNIT: mils"};
    for (int32_t k = 0; k < ballsPerSide * ballsPerSide; ++k) {
        // Offsets from the component's centre: columns 0 to 5 give x = -100, -60, -20, 20, 60, 100
        // mils. y is counted the other way, so row 0 lies at +100 and row 5 at -100.
        const double x = (k % ballsPerSide - (ballsPerSide - 1) / 2.0) * pitchMils;
        const double y = ((ballsPerSide - 1) / 2.0 - k / ballsPerSide) * pitchMils;
        const std::string at = number(x) + " " + number(y) + " C " + number(ballMils) + " " + number(ballMils);
        land.push_back("@BGA36 " + ballName(k) + " " + at);
        package.push_back("@BGA36 " + number(pitchMils) + " PLASTIC ORB2 " + ballName(k) + " " + at + " 0");
    }
    b.files["landpat.ndf"] = land;
    b.files["padgeom.ndf"] = {".UNIT: mils"};
    b.files["package.ndf"] = package;
    // This assignment replaces the whole entry, so it has to come before the two loops that append
    // to it.
    b.files["algslice.ndf"] = {".DO_NOT_MERGE_WITH_OTHER_PINTYPES:  ORB2", ".PLACE_ALL_PADS_IN_ONE_VIEW:  ORB2",
                               ".SLICE_ORDER: ORB2 0 (Top) Top+12.5 Top+25"};
    for (const char* every : {"LOCATOR", "SPC", "SHORT", "VOIDING"})
        b.files["algslice.ndf"].push_back(std::string("@ORB2 0 ORB2_") + every + " 1 2 3");
    for (const char* last : {"OPEN", "INSUFFICIENT", "EXCESS", "MISALIGNMENT", "SHAPE"})
        b.files["algslice.ndf"].push_back(std::string("@ORB2 0 ORB2_") + last + " 3");
    b.files["fov_data.ndf"] = {".UNIT: mils", ".FOV: 1000 " + number(fovMils) + " 2 5 ADD"};
    b.files["THRSHLDS.NDF"] = thresholds;
    b.files["BENCH/DIR_ID.DAT"] = {"BENCH"};
    std::vector<std::string> board{".BOARD_ID: BENCH", ".UNIT: mils", ".DIMENSIONS:  3000 2000 62"};
    std::vector<std::string> components, pins;
    const std::vector<int32_t>& rotations = shape.rotations;
    for (std::size_t c = 0; c < rotations.size(); ++c) {
        // Two groups of 2 x 2, `spacing` apart inside a group: a view of square
        // frames holds a group.
        const double x = 500.0 + 1500.0 * static_cast<double>(c / 4) + shape.spacing * static_cast<double>((c % 4) / 2);
        // Integer divisions place the component: c / 4 is the group, (c % 4) / 2 the column in it
        // and c % 2 the row. With a spacing of 320, c = 6 lands at x = 500 + 1500 + 320 = 2320, y
        // = 500, and c = 7 at the same x with y = 820.
        const double y = 500.0 + shape.spacing * static_cast<double>(c % 2);
        const std::string name = "U" + std::to_string(c + 1);
        board.push_back("@" + name + " " + number(x) + " " + number(y) + " " + std::to_string(rotations[c]) + " BGA36");
        components.push_back("@" + name + " TRUE BGA36 SM 0");
        // Pin numbers count from 1; layoutOf takes the 1 off again to get back to k.
        for (int32_t k = 0; k < ballsPerSide * ballsPerSide; ++k)
            pins.push_back("@" + name + " " + std::to_string(k + 1) + " \"" + ballName(k) + "\"");
    }
    b.files["BENCH/board.ndf"] = board;
    b.files["BENCH/componen.ndf"] = components;
    b.files["BENCH/pins.ndf"] = pins;
    // Contrast 0: no frame-grabber gain before the calibration.
    b.files["BENCH/camera.ndf"] = {".DEFAULT_FG_INDEX: 0x1"};
    b.files["BENCHB/DIR_ID.DAT"] = {"BENCHB"};
    b.files["BENCHB/board.ndf"] = {".BOARD_ID: BENCHB", ".UNIT: mils", ".DIMENSIONS:  3000 2000 62",
                                   "@CORVANE_FAKE_FIDUCIAL_1 20 20 0 CORVANE_FAKE_FIDUCIAL_LP"};
    b.files["BENCHB/componen.ndf"] = {"@CORVANE_FAKE_FIDUCIAL_1 TRUE CORVANE_FAKE_FIDUCIAL_PKG SM 0"};
    b.files["BENCHB/pins.ndf"] = {"@CORVANE_FAKE_FIDUCIAL_1 1 \"1\""};
    b.files["BENCHB/camera.ndf"] = {".DEFAULT_FG_INDEX: 0x1"};
    return b;
}

}  // namespace

// The file is opened in binary mode, so a carriage return survives on every platform and is
// stripped by hand. Lines that do not start with '@' are dropped, and a file left with none is an
// error instead of an empty threshold table.
std::vector<std::string> thresholdLines(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(file.string() + ": cannot be read");
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        if (!l.empty() && l[0] == '@') lines.push_back(l);
    }
    if (lines.empty()) throw std::runtime_error(file.string() + ": no threshold lines");
    return lines;
}

// Built once, on the first call, and alive to the end of the program, so references into it stay
// valid. The order matters: callers choose a shape by its index, as the plan's qualities do with 1
// and 2.
const std::vector<BoardShape>& boardShapes() {
    // The quarter-turned components 450 mils apart: a view of 512 x 224 centred on one
    // alone lays it across column 224, from which on the turn at 270 degrees
    // gives own coordinates below 0. The components at 30 and 45 degrees 335
    // mils apart: two side by side fill the inner part of a view of 512 x 256
    // (640 x 320 mils) to its corners, where the turn about the frame's centre
    // would take the outer balls past the frame's edge.
    static const std::vector<BoardShape> shapes{
        {"DetectBench", frameSize, frameSize, {0, 30, 45, 0, 45, 0, 30, 30}, 320.0},
        {"DetectBenchQuarter", 512, 224, {270, 270, 90, 270, 270, 270, 90, 270}, 450.0},
        {"DetectBenchCorners", 512, 256, {30, 45, 45, 30, 45, 30, 30, 45}, 335.0}};
    return shapes;
}

CompiledBoard compileBoard(const fs::path& ndfRoot, const fs::path& rtfRoot, const fs::path& thresholdsFile,
                           int32_t shape) {
    // at() throws std::out_of_range for an index past the list; a negative one becomes a huge
    // size_t in the cast and is caught as well.
    const BoardShape& s = boardShapes().at(static_cast<std::size_t>(shape));
    // The thresholds are read before anything is written, so an unreadable thresholds file leaves
    // ndfRoot untouched.
    const NdfProgramBuilder b = program(thresholdLines(thresholdsFile), s);
    b.write(ndfRoot);
    const boardcomp::NdfProgram ndf = boardcomp::readNdfProgram(ndfRoot.string(), b.name);
    boardcomp::CompileSettings settings;
    settings.frameWidth = s.frameWidth;
    settings.frameHeight = s.frameHeight;
    std::ostringstream left;
    RuntimePanel panel = boardcomp::compileProgram(ndf, settings, left);
    // These two changes are made on the panel in memory, so they have to precede
    // writeRuntimePanel. Each cross-reference line of each board gets the same table name, which
    // sends them all to the one bench calibration.
    panel.calibrationObjectMode = true;
    for (RuntimeBoard& board : panel.boards)
        for (RuntimeBoard::CrossReferenceLine& line : board.fovXref) line.tableName = calibrationName;
    boardcomp::writeRuntimePanel(panel, rtfRoot.string());
    // front() on an empty vector is undefined behaviour, so an empty panel has to end here.
    if (panel.boards.empty()) throw std::runtime_error("the compiled panel holds no board");
    CompiledBoard out;
    out.program = b.name;
    out.key = panel.boards.front().name;
    out.boardNumber = 1;
    out.shape = shape;
    return out;
}

// Works in two passes. The first turns the views' joint records into BoardJoints and notes where
// each ball went; the second fits a grid to each component and replaces the recorded places by the
// fitted ones. The layout holds copies and keeps no pointer into cad.
BoardLayout layoutOf(const CIASCAD& cad, const BoardShape& shape) {
    const auto* views = reinterpret_cast<const ViewListRecord*>(cad.viewList().data);
    const auto* subviews = reinterpret_cast<const SubviewRecord*>(cad.subviews().data);
    const auto* joints = reinterpret_cast<const JointListRecord*>(cad.joints().data);
    BoardLayout layout;
    layout.frameWidth = shape.frameWidth;
    layout.frameHeight = shape.frameHeight;
    const std::size_t components = shape.rotations.size();
    // -1 marks a ball no record has claimed; the second pass throws if one is left.
    layout.balls.assign(components, std::vector<int32_t>(ballsPerSide * ballsPerSide, -1));
    for (int32_t v = 0; v < cad.viewCount(); ++v) {
        const ViewListRecord& view = views[v];
        // fovIndex counts from 1. An index of 0 wraps to a huge size_t and makes at() throw.
        const float fov = cad.fovMils.at(static_cast<std::size_t>(view.fovIndex - 1));
        // Set again for each view, so the last one's value stays; a single number is enough
        // because the program declares one field of view. 800 mils over 512 pixels give 1.5625
        // mils per pixel.
        layout.milsPerPixel = fov / static_cast<float>(shape.frameWidth);
        layout.slices.push_back(view.sliceCount);
        for (int32_t s = 0; s < view.subviewCount; ++s) {
            const SubviewRecord& sv = subviews[view.firstSubview + s];
            // Must stay ahead of the division by jointCount below.
            if (sv.jointCount <= 0) continue;
            const JointListRecord* first = joints + sv.firstJointRecord;
            // A joint can own several consecutive records, of which the first is read. With 12
            // records for 4 joints the stride is 3, and joint 2 starts at first[6]. The lower
            // bound of 1 keeps the stride from becoming 0.
            const int32_t perJoint = std::max(1, sv.jointRecordCount / sv.jointCount);
            for (int32_t j = 0; j < sv.jointCount; ++j) {
                const JointListRecord& rec = first[j * perJoint];
                // The pad's place in the view: the record's, to the fraction it carries.
                BoardJoint b{rec.sortedJointNumber, v, rec.componentNumber, rec.pinNumber - 1,
                             static_cast<float>(rec.firstRegion[1]) + rec.centreFractionX(),
                             static_cast<float>(rec.firstRegion[2]) + rec.centreFractionY()};
                // Both numbers index layout.balls just below, so they are checked first.
                if (b.component < 0 || static_cast<std::size_t>(b.component) >= components || b.ball < 0 ||
                    b.ball >= ballsPerSide * ballsPerSide)
                    throw std::runtime_error("joint " + std::to_string(b.sorted) + " is no ball of the bench's board");
                // The size before the push_back is the index the new joint will get, so these two
                // statements cannot be swapped.
                layout.balls[static_cast<std::size_t>(b.component)][static_cast<std::size_t>(b.ball)] =
                    static_cast<int32_t>(layout.joints.size());
                layout.joints.push_back(b);
            }
        }
    }
    // Each component's grid fitted to its pads' places gives the balls' own
    // places (and tells that the compiled pads lie on one).
    const double mid = (ballsPerSide - 1) / 2.0;
    // Least squares without solving a system: u and w run from -2.5 to 2.5 and sum to zero, and so
    // do their products, so centre, column step and row step come out independently. The centre is
    // the mean, the column step sum(u * x) / sum(u * u). The row step can share s2 because w takes
    // the same values as u: 6 * 17.5 = 105.
    for (std::size_t c = 0; c < components; ++c) {
        double sx = 0, sy = 0, cx = 0, cy = 0, rx = 0, ry = 0, s2 = 0;
        for (int32_t k = 0; k < ballsPerSide * ballsPerSide; ++k) {
            const int32_t i = layout.balls[c][static_cast<std::size_t>(k)];
            if (i < 0) throw std::runtime_error("U" + std::to_string(c + 1) + " " + ballName(k) + " is not on the board");
            const BoardJoint& j = layout.joints[static_cast<std::size_t>(i)];
            const double u = k % ballsPerSide - mid, w = k / ballsPerSide - mid;
            sx += j.x;
            sy += j.y;
            cx += u * j.x;
            cy += u * j.y;
            rx += w * j.x;
            ry += w * j.y;
            s2 += u * u;
        }
        const double n = ballsPerSide * ballsPerSide;
        const double ox = sx / n, oy = sy / n;
        // Steps are vectors in pixels, so they carry the component's turn. At 1.5625 mils per
        // pixel a 40-mil pitch makes them 25.6 pixels long.
        layout.columnX.push_back(static_cast<float>(cx / s2));
        layout.columnY.push_back(static_cast<float>(cy / s2));
        layout.rowX.push_back(static_cast<float>(rx / s2));
        layout.rowY.push_back(static_cast<float>(ry / s2));
        for (int32_t k = 0; k < ballsPerSide * ballsPerSide; ++k) {
            BoardJoint& j = layout.joints[static_cast<std::size_t>(layout.balls[c][static_cast<std::size_t>(k)])];
            const double u = k % ballsPerSide - mid, w = k / ballsPerSide - mid;
            const float x = static_cast<float>(ox + u * cx / s2 + w * rx / s2);
            const float y = static_cast<float>(oy + u * cy / s2 + w * ry / s2);
            // Compares against the recorded place, hence before j.x and j.y are overwritten. The
            // limit of 0.05 pixel is about 0.08 mils at this scale.
            if (std::hypot(x - j.x, y - j.y) > 0.05f)
                throw std::runtime_error("U" + std::to_string(c + 1) + " " + ballName(k) +
                                         ": the compiled pads do not lie on a grid (" + std::to_string(x - j.x) + ", " + std::to_string(y - j.y) + ")");
            j.x = x;
            j.y = y;
        }
    }
    return layout;
}

}  // namespace detectbench
