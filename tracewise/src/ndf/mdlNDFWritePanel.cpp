/*
 * Writes panel.ndf, the description of the export panel, and the one-line DIR_ID.DAT.
 * writePanelNdf starts a new board name mapping and has writePanelLines print the settings, a
 * fiducial line for each alignment group that has points, and last the board table. BoardTable
 * goes through the board instances once, and for each it works out both side placements, renews
 * the runtime folders, fills the mapping and prepares the record. gProject and the export state's
 * panel and page unit must be set before the call. Lengths stay in page units until they are
 * placed or printed, where they become mils.
 */
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "app/mdlMainEnvironment.h"
#include "compat/Error.h"
#include "compat/Text.h"
#include "model/clsPanel.h"
#include "model/clsProject.h"
#include "model/colAlignmentGroups.h"
#include "model/colAlignmentPoints.h"
#include "model/colBoardInstances.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colFiducials.h"
#include "model/colLandPatterns.h"
#include "model/colPackages.h"
#include "model/colPads.h"
#include "model/colPins.h"
#include "model/colSubtypePins.h"
#include "model/mdlModelRefs.h"
#include "ndf/NdfAppServices.h"
#include "ndf/NdfGeometry.h"
#include "ndf/NdfRuntimeFolders.h"
#include "ndf/mdlNDFWriteFrame.h"
#include "ndf/mdlNDFWritePanelFiles.h"
#include "ndf/mdlNDFWriteSplit.h"
#include "ndf/mdlNDFWriteState.h"
#include "ndfcheck/NdfOutputFile.h"
#include "ndfcheck/NdfText.h"
#include "ndfcheck/mdlCheckSum.h"

namespace mdlNDFWrite {
namespace {

using mdlModel::objectRef;
using NdfText::appendNumber;

const char* const kSource = "mdlNDFWrite:writePanelNdf";

// Compares angles in degrees with a tolerance of 0.1, so a stored rotation of 90.05 still counts
// as 90.
bool near(double r, double k) { return std::fabs(r - k) < 0.1; }

std::string mils(double pageUnits) { return NdfText::numberText(toMils(pageUnits)); }

// The revision of the release the program runs from: the release folder's own
// name when it is "R" and a revision ("r9.2" gives 9.2), else the program's version.
std::string softwareRevision(const std::string& home) {
    // Trailing separators go first; otherwise a home of "r9.2/" would leave an empty folder name.
    // The digit after the R is required so that a folder such as "Runtime" is not read as a
    // revision and the program's version is used.
    std::string_view folder = home;
    while (!folder.empty() && (folder.back() == '/' || folder.back() == '\\')) folder.remove_suffix(1);
    const size_t sep = folder.find_last_of("/\\");
    if (sep != std::string_view::npos) folder.remove_prefix(sep + 1);
    if (folder.size() >= 2 && (folder[0] == 'R' || folder[0] == 'r') && folder[1] >= '0' && folder[1] <= '9')
        return std::string(folder.substr(1));
    return NdfAppServices::programVersionText();
}

// The first land pattern of the board named exactly `name`.
std::shared_ptr<clsLandPattern> landPatternNamed(const clsBoard& board, const std::string& name) {
    // Null entries are skipped. A missing name throws instead of returning null, so the caller can
    // use the result at once.
    for (const auto& lp : objectRef(board.colLandPatterns(), "colLandPatterns"))
        if (lp && lp->strName == name) return lp;
    throw compat::Error(compat::err::InvalidArgument, kSource,
                        "The board " + board.strName + " has no land pattern named " + name + ".");
}

// Looks up a key and turns a missing one into an error that says what was looked for. `what` names
// the collection when it is null and the item when the key is absent, so it should read well in
// both messages.
template <class Col>
auto itemNamed(const std::shared_ptr<Col>& col, const std::string& key, const std::string& what) {
    const Col& c = objectRef(col, what);
    if (!c.Exists(key))
        throw compat::Error(compat::err::InvalidArgument, kSource, "There is no " + what + " " + key + ".");
    return c.Item(key);
}

// Holds references only, so the project and the panel must outlive it. Width and inch are filled
// in by writePanelLines before the first use.
struct PanelContext {
    const clsProject& project;
    const clsPanel& panel;
    // For a dual panel this covers both halves and the two inches between them.
    double width = 0;  // W, page units
    double inch = 0;   // one inch in page units
};

// The ".FIDUCIAL: " line of the first point of an alignment group.
std::string fiducialLine(const PanelContext& ctx, const clsAlignmentPoint& p, int counter) {
    // The size starts as the point's bounding box and the side as Top; the branches below correct
    // them by what the point lies on.
    double sx = toMils(p.dblXMax - p.dblXMin), sy = toMils(p.dblYMax - p.dblYMin);
    bool top = true;
    std::string shape = "C";
    double x = toMils(p.dblXLoc), y = toMils(p.dblYLoc);
    // A point with a board name lies on a board instance, either as a board fiducial or as a
    // component pin. Without one it is a fiducial of the panel itself.
    if (!p.strBoardName.empty()) {
        const auto inst = itemNamed(ctx.panel.colBoardInstances(), p.strBoardName, "board instance");
        // The instance refers to its board by geometry number, and the project's boards are keyed
        // by that number as text.
        const auto board = itemNamed(ctx.project.colBoards(), std::to_string(inst->intGeometrynumber), "board");
        if (p.blnFiducial) {
            // A fiducial is turned only with its board instance.
            if (near(NdfGeometry::normalizeAngle(inst->sglRotation), 90) ||
                near(NdfGeometry::normalizeAngle(inst->sglRotation), 270))
                std::swap(sx, sy);
            const auto fid = itemNamed(board->colFiducials(), p.strComponent, "fiducial of board " + board->strName);
            if (fid->intMirror != 0) top = !top;
        } else {
            const auto comp = itemNamed(board->colComponents(), p.strComponent, "component of board " + board->strName);
            const auto pkg = itemNamed(ctx.project.colPackages(), comp->strPackageName, "package");
            const auto pin = itemNamed(pkg->colPins(), p.strPin, "pin of package " + pkg->strName);
            // The pad is turned by the sum of the component's, the pad's and the instance's
            // rotation, and only the total matters: 90 + 0 + 180 gives 270 and swaps the sizes,
            // while 90 + 90 + 0 gives 180 and does not.
            const double r =
                NdfGeometry::normalizeAngle(double(comp->sglRotation) + pin->dblPadRotation + inst->sglRotation);
            if (near(r, 90) || near(r, 270)) {
                std::swap(sx, sy);
                // For a single-pin package the pitch pad replaces the bounding box, so the swap
                // just made has no effect on it. A pitch pad of length 40 and width 20 gives 20 by
                // 40 here and 40 by 20 in the unturned case below.
                if (pkg->blnSinglePin) sx = toMils(pkg->dblPitchPadWidth), sy = toMils(pkg->dblPitchPadLength);
            } else if (pkg->blnSinglePin) {
                sx = toMils(pkg->dblPitchPadLength), sy = toMils(pkg->dblPitchPadWidth);
            }
            const auto sp = itemNamed(comp->colSubtypePins(), p.strPin, "subtype pin of " + comp->strReferenceName);
            // A pin on both sides follows the component's surface, and a pin on the bottom only
            // goes to Bottom. With neither case the side stays Top.
            if (sp->blnTop && sp->blnBottom) {
                if (comp->strSurface == "B") top = !top;
            } else if (sp->blnBottom) {
                top = !top;
            }
            const auto lp = landPatternNamed(*board, comp->strLandPatternName);
            // The shape comes from the pad of the component's land pattern, not from the package
            // pin.
            shape = getShapeCode(itemNamed(lp->colPads(), p.strPin, "pad of land pattern " + lp->strName)->strShape);
            if (pkg->blnSinglePin) {
                // The point of a single-pin package is worked out anew in two steps: the
                // component's origin is carried onto the panel with the instance's place, turn and
                // mirror, then the package centroid is carried onto that origin with the
                // component's own turn and side. The second step needs cx and cy from the first.
                double cx = comp->sglX, cy = comp->sglY;
                const int16_t instMirror = inst->intMirror == 1 || inst->intMirror == 3 ? -1 : 0;
                NdfGeometry::rotateScalePoint(cx, cy, inst->sglX, inst->sglY, 1,
                                              NdfGeometry::degToRad(inst->sglRotation), instMirror);
                double px = pkg->dblXCentroid, py = pkg->dblYCentroid;
                const bool bottomPart =
                    !comp->strSurface.empty() && (comp->strSurface[0] == 'B' || comp->strSurface[0] == 'b');
                NdfGeometry::rotateScalePoint(px, py, cx, cy, 1, NdfGeometry::degToRad(comp->sglRotation),
                                              bottomPart ? -1 : 0);
                y = toMils(py);
                // On the bottom, x is measured from the other edge of the panel: with a width of
                // 10000 mils, 3000 becomes 7000. This uses the side found above, so the side must
                // be settled first; y is the same for both sides.
                x = top ? toMils(px) : toMils(ctx.width - px);
                shape = "R";
            }
        }
    } else {
        const colFiducials& fids = objectRef(ctx.panel.colFiducials(), "colFiducials");
        if (!fids.Exists(p.strComponent))
            throw compat::Error(compat::err::InvalidArgument, kSource,
                                "The panel has no fiducial named " + p.strComponent + ".");
        top = fids.Item(p.strComponent)->intMirror != -1;
    }
    // The order is number, side, x, y, shape, both sizes and a closing 0.
    std::string line = ".FIDUCIAL: " + std::to_string(counter) + (top ? " Top " : " Bottom ");
    appendNumber(line, x);
    line += ' ';
    appendNumber(line, y);
    line += ' ' + shape + ' ';
    appendNumber(line, sx);
    line += ' ';
    appendNumber(line, sy);
    line += " 0";
    return line;
}

// Builds one board line in the order of the table's heading: the first name with side, test word,
// location and rotation, then the second name with its location and rotation, then the pip sensor.
// The caller rounds the coordinates beforehand.
std::string boardRecord(const std::string& a, const std::string& sideWord, std::string_view test, double x1, double y1,
                        double r1, const std::string& b, double x2, double y2, double r2, const std::string& pip) {
    std::string line = "@" + a + " " + sideWord + " ";
    line.append(test).push_back(' ');
    for (double v : {x1, y1}) appendNumber(line, v), line += ' ';
    appendNumber(line, r1);
    line += " " + b + " ";
    for (double v : {x2, y2}) appendNumber(line, v), line += ' ';
    appendNumber(line, r2);
    line += " " + pip;
    return line;
}

// The panel folder's hashed name: the folder's own unless the driver writes the
// program beside the panel folder.
std::string folderName(const std::filesystem::path& folder) {
    if (!exportState().panelFolderName.empty()) return exportState().panelFolderName;
    // A path that ends in a separator has an empty filename; its parent path then gives the
    // folder's name.
    return (folder.filename().empty() ? folder.parent_path() : folder).filename().string();
}

// Numbers the boards and writes the "#BOARD" records. It is meant for a single write() call, since
// the board numbers and the record count run on in its fields.
class BoardTable {
public:
    BoardTable(const PanelContext& ctx, const std::filesystem::path& panelFolder, BoardNameMapping& mapping)
        : ctx_(ctx), mapping_(mapping), runtime_(folderName(panelFolder)) {
        // One slot more than there are instances. Each instance adds at most one name, so an empty
        // slot always remains and the search in boardNumber ends. The check of the collection here
        // also covers its direct use in write().
        names_.resize(static_cast<size_t>(objectRef(ctx.panel.colBoardInstances(), "colBoardInstances").Count()) + 1);
    }

    // Records are collected while the instances are gone through and printed afterwards. The
    // second-half records of a dual panel are printed during that pass and so get the lower
    // numbers: with two instances they are #BOARD 1 and 2, and the first half follows as 3 and 4.
    void write(NdfOutputFile& file) {
        std::vector<std::string> records;
        for (const auto& i : *ctx_.panel.colBoardInstances()) {
            clsBoardInstance& inst = objectRef(i, "clsBoardInstance");
            NdfText::inRecord([&] { return "board instance " + inst.strReferenceName; },
                              [&] { addInstance(file, inst, records); });
        }
        // Comes after the loop, when every instance has been through renew().
        runtime_.cleanUp();
        for (size_t k = 0; k < records.size(); ++k) {
            mdlCheckSum::printLine(file, "#BOARD " + std::to_string(++written_));
            mdlCheckSum::printLine(file, records[k]);
        }
    }

private:
    // Location and rotation of the two board sides; a fills the first half of a board record and b
    // the second.
    struct Sides {
        double ax = 0, ay = 0, bx = 0, by = 0, ra = 0, rb = 0;
    };

    // x is passed separately from the instance so that the same instance can also be placed in the
    // second half of a dual panel. A placement that is refused becomes an error naming the
    // instance and its rotation.
    Sides place(const clsBoardInstance& inst, double x, double boardWidth) const {
        Sides s;
        if (!getBoardSidePlacements(x, inst.sglY, inst.sglRotation, static_cast<int16_t>(inst.intMirror), ctx_.width,
                                    boardWidth, s.ax, s.ay, s.bx, s.by, s.ra, s.rb))
            throw compat::Error(compat::err::InvalidArgument, kSource,
                                "The board instance " + inst.strReferenceName + " is rotated by " +
                                    NdfText::numberText(inst.sglRotation) +
                                    " degrees; panel.ndf holds only rotations of 0, 90, 180 and 270 degrees.");
        return s;
    }

    // Numbers boards from 1 by first appearance, and instances of the same board share the number:
    // boards P, Q, P give 1, 2, 1. The search stops at the name or at the first free slot, so
    // storing the name is right in both cases.
    size_t boardNumber(const std::string& name) {
        size_t n = 0;
        while (!names_[n].empty() && names_[n] != name) ++n;
        names_[n] = name;
        return n + 1;
    }

    void addInstance(NdfOutputFile& file, clsBoardInstance& inst, std::vector<std::string>& records) {
        const auto board = itemNamed(ctx_.project.colBoards(), std::to_string(inst.intGeometrynumber), "board");
        findBoardSides(*board);
        const std::string& b = board->strName;
        const size_t n = boardNumber(b);
        // A board without an entry counts as having no width.
        const double* extent = exportState().g_dictBoardXExtents.Find(b);
        const double boardWidth = extent ? *extent : 0.0;
        Sides s = place(inst, inst.sglX, boardWidth);
        // A placement below 0 is moved to 0 before rounding, so the runtime folders and the record
        // get the same corrected values.
        for (double* v : {&s.ax, &s.ay, &s.bx, &s.by})
            if (*v < 0) *v = 0;
        const std::string nameA = b + "_A" + std::to_string(n), nameB = b + "_B" + std::to_string(n);
        std::string sideWord = inst.intMirror == 0 || inst.intMirror == 2 ? "TOP" : "BOTTOM";
        // Only a board's first instance adds the entry. Later ones would build the same text,
        // because name and number are the same, for example "P_A1|P_B1".
        if (!mapping_.Exists(b)) mapping_.Add(b, nameA + "|" + nameB);
        const double x1 = NdfText::round3(s.ax), y1 = NdfText::round3(s.ay);
        const double x2 = NdfText::round3(s.bx), y2 = NdfText::round3(s.by);
        runtime_.renew(inst, nameA, sideWord, x1, y1, NdfText::numberText(s.ra), nameB, x2, y2,
                       NdfText::numberText(s.rb), toMils(ctx_.width));
        records.push_back(boardRecord(nameA, sideWord, inst.blnTested ? "TRUE" : "FALSE", x1, y1, s.ra, nameB, x2, y2,
                                      s.rb, inst.strPipSensor));
        // The copy is shifted by the panel's extent plus two inches, matching how the full width
        // is built. With an extent of 8 inches, an instance at 1 inch is repeated at 11 inches on
        // a width of 18. It keeps the names and the board number of the first half.
        if (ctx_.project.intMiddleRailOption == 1) {
            // The same instance in the second half of a dual panel, written at once.
            const Sides t = place(inst, inst.sglX + ctx_.panel.dblXExtent + 2 * ctx_.inch, boardWidth);
            mdlCheckSum::printLine(file, "#BOARD " + std::to_string(++written_));
            mdlCheckSum::printLine(
                file, boardRecord(nameA, inst.intMirror == 0 || inst.intMirror == 2 ? "TOP" : "BOTTOM",
                                  inst.blnTested ? "True" : "FALSE",
                                  NdfText::round3(t.ax), NdfText::round3(t.ay), t.ra, nameB, NdfText::round3(t.bx),
                                  NdfText::round3(t.by), t.rb, inst.strPipSensor));
        }
    }

    const PanelContext& ctx_;
    BoardNameMapping& mapping_;
    NdfRuntimeFolders runtime_;
    // Slot k holds the board with number k + 1; an empty string marks a free slot.
    std::vector<std::string> names_;
    // The last "#BOARD" number given out, shared by both halves of a dual panel so that no number
    // repeats.
    int written_ = 0;
};

void writePanelLines(NdfOutputFile& file, const std::filesystem::path& panelFolder, const std::string& panelName,
                     BoardNameMapping& mapping) {
    const clsProject& project = objectRef(gProject, "gProject");
    const clsPanel& panel = objectRef(exportState().g_clsExportPanel, "g_clsExportPanel");
    PanelContext ctx{project, panel};
    ctx.inch = getUnitFactor(0, exportState().intPageUnit);
    // A dual panel is two extents plus a gap of two inches. The dimensions, the side placements
    // and the bottom fiducials all use this width.
    ctx.width = project.intMiddleRailOption == 1 ? 2 * panel.dblXExtent + 2 * ctx.inch : panel.dblXExtent;
    const auto put = [&](const std::string& line) { mdlCheckSum::printLine(file, line); };
    const auto flag = [](bool on) { return std::string(on ? "TRUE" : "FALSE"); };

    put("# PANEL.NDF");
    put("# K7R Panel Definition");
    put("# Panel Name : " + panelName);
    put(".SOFTWARE_REVISION: " + softwareRevision(mdlMain::g_strHomeDir));
    put(".SUBPANEL_ID: " + panelName);
    put(".UNIT: mils");
    put(".ROTATION: 0");
    put(".STAGE_SPEED: " + std::to_string(project.intStageSpeed));
    // Written only when it is set, unlike the flags further down, which are written as TRUE or
    // FALSE either way.
    if (project.blnContainsDividedBoard) put(".CONTAINS_DIVIDED_BRD: TRUE");
    put("#");
    // group counts every alignment group and is used in error texts; counter counts only the
    // fiducials written, so their numbers have no gaps. If the second of three groups is empty,
    // the third is written as fiducial 2, but an error in it names alignment group 3.
    int counter = 1, group = 0;
    for (const auto& g : objectRef(panel.colAlignmentGroups(), "colAlignmentGroups")) {
        ++group;
        const colAlignmentPoints& points =
            objectRef(objectRef(g, "clsAlignmentGroup").colAlignmentPoints(), "colAlignmentPoints");
        if (points.Count() == 0) continue;
        // Only the group's first point is written; the collection counts from 1.
        const clsAlignmentPoint& p = objectRef(points.Item(1), "clsAlignmentPoint");
        NdfText::inRecord(
            [&] {
                return "alignment group " + std::to_string(group) + ", point " + p.strComponent +
                       (p.strPin.empty() ? "" : "/" + p.strPin) +
                       (p.strBoardName.empty() ? " of the panel" : " on " + p.strBoardName);
            },
            [&] { put(fiducialLine(ctx, p, counter)); });
        ++counter;
    }
    put("#");
    put("# X Y Board Thickness");
    put(".DIMENSIONS:  " + mils(ctx.width) + " " + mils(panel.dblYExtent) + " " + mils(project.dblPanelThickness));
    put("#");
    put(".COMPONENT_SAMPLE_PERCENT: " + std::to_string(project.intSamplingPercentage));
    put(".SURFACE_MAP_ALIGNMENT_VIEWS: " + flag(panel.blnSurfaceMapBeforeAligning));
    // That one table name stands for no material line at all; any other name is written as it is.
    if (project.strSolderThicknessTable != "Backwards Compatible")
        put(".MATERIALS: " + project.strSolderThicknessTable);
    // Here only the value 1 gives TRUE, while the defect analyzer below takes any value other than
    // 0.
    put(".PANEL_LOAD_TRAILING_EDGE_DETECT: " + flag(project.intTrailingEdgeDetection == 1));
    put(".ACCEPT_ILLEGAL_IDENTIFIERS: " + flag(project.blnAcceptIllegalIdentifiers));
    put(".HEEDSCAN_ON: " + flag(project.intHeedscanOn == 1));
    put(".DEFECT_ANALYZER: " + flag(project.intDefectAnalyzer != 0));
    put(".DUAL_PANEL_TEST_CAD: " + flag(project.intMiddleRailOption == 1));
    put("#");
    put("#");
    put("# P Board Side Test? Location Rotation Secondary Bd Location Rotation");
    // Comes last because the table prints straight into the file, and its lines must follow the
    // heading above.
    BoardTable(ctx, panelFolder, mapping).write(file);
}

}  // namespace

// The file holds the identifier as its single line, printed through the same printLine as the
// panel's lines.
bool writeDirIdFile(const std::filesystem::path& folder, std::string_view identifier) {
    return writeNdfFile(folder, {"DIR_ID.DAT", ""},
                        [&](NdfOutputFile& file) { mdlCheckSum::printLine(file, identifier); });
}

bool writePanelNdf(const std::filesystem::path& panelFolder, const std::string& panelName,
                   std::shared_ptr<BoardNameMapping>& mapping) {
    // The caller's mapping is replaced before anything is written, so names from an earlier export
    // never remain. After a failure it may be empty or hold only some of the boards.
    mapping = std::make_shared<BoardNameMapping>();
    return writeNdfFile(panelFolder, {"panel.ndf", "panelNdf.header"},
                        [&](NdfOutputFile& file) { writePanelLines(file, panelFolder, panelName, *mapping); });
}

}  // namespace mdlNDFWrite
