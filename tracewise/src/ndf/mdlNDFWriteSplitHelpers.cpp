/*
 * Three independent helpers around the export state. One walks the finished split table from board
 * down to reference names and prints it, so the table must be built, indexed and named first. One
 * looks up the board of each panel instance in the project and copies its extents into the shared
 * tables. The last is arithmetic on its arguments plus the page unit, which buildUnitTable must
 * have set before.
 */
#include <cmath>
#include <string>

#include "model/clsBoard.h"
#include "model/clsPanel.h"
#include "model/clsProject.h"
#include "model/colBoardInstances.h"
#include "model/colBoards.h"
#include "model/mdlModelRefs.h"
#include "ndf/NdfGeometry.h"
#include "ndf/colSplitBoards.h"
#include "ndf/colSplitLandPatterns.h"
#include "ndf/colSplitPackageInfos.h"
#include "ndf/colSplitPackages.h"
#include "ndf/colSplitRefNames.h"
#include "ndf/mdlNDFWriteSplit.h"
#include "ndf/mdlNDFWriteState.h"
#include "ndfcheck/NdfOutputFile.h"

namespace mdlNDFWrite {

using mdlModel::objectRef;

void writeSplitDump(const std::filesystem::path& panelFolder) {
    const colBoards& boards = objectRef(objectRef(gProject, "gProject").colBoards(), "colBoards");
    NdfOutputFile file(panelFolder / "SplitDump.DAT");
    for (const auto& board : objectRef(exportState().g_colSplitBoards, "g_colSplitBoards")) {
        // The split board is tied to the project's board by geometry number; the number as text is
        // the lookup key.
        const std::string key = std::to_string(board->intGeometrynumber);
        file.writeLine(objectRef(boards.Item(key), "clsBoard").strName + " " + key);
        for (const auto& package : objectRef(board->colSplitPackages(), "colSplitPackages")) {
            file.writeLine(" |--" + package->strPackage + " (Package)");
            for (const auto& info : objectRef(package->colSplitPackageInfos(), "colSplitPackageInfos")) {
                file.writeLine(std::string(" |   |--") + (info->blnOriginalPackage ? "True" : "False") + " " +
                               info->strPinList);
                for (const auto& lp : objectRef(info->colSplitLandPatterns(), "colSplitLandPatterns")) {
                    file.writeLine(" |   |   |--" + std::to_string(lp->intGeometrynumber) + " " + lp->strName + " [" +
                                   lp->strValidName + "] " + std::to_string(lp->lngIndex) + " (LandPat)");
                    for (const auto& ref : objectRef(lp->colSplitRefNames(), "colSplitRefNames"))
                        file.writeLine(" |   |   |   |--" + ref->strName + " [" + ref->strValidName + "]  " +
                                       ref->strFamily + " " + ref->strSubtype);
                }
            }
        }
    }
    // Reached only once the whole table is written; an error raised in the loops leaves before the
    // commit.
    file.commit();
}

void fillBoardExtentTables(const clsPanel& panel) {
    NdfExportState& state = exportState();
    // Emptied first, so that boards of an earlier panel leave no entries behind.
    state.g_dictBoardXExtents.RemoveAll();
    state.g_dictBoardYExtents.RemoveAll();
    const colBoards& boards = objectRef(objectRef(gProject, "gProject").colBoards(), "colBoards");
    for (const auto& inst : objectRef(panel.colBoardInstances(), "colBoardInstances")) {
        const clsBoard& board =
            objectRef(boards.Item(std::to_string(objectRef(inst, "clsBoardInstance").intGeometrynumber)), "clsBoard");
        // The extents go in as the model holds them, with no unit factor applied.
        state.g_dictBoardXExtents.Set(board.strName, board.dblXExtent);
        state.g_dictBoardYExtents.Set(board.strName, board.dblYExtent);
    }
}

bool getBoardSidePlacements(double x, double y, double rotation, int16_t mirror, double panelWidth, double boardWidth,
                            double& sideAX, double& sideAY, double& sideBX, double& sideBY, double& sideARotation,
                            double& sideBRotation) {
    const double f = getUnitFactor(exportState().intPageUnit, 1);
    const double W = panelWidth, B = boardWidth, X = x, Y = y;
    const double r = NdfGeometry::normalizeAngle(rotation);
    const bool mirrored = mirror != 0 && mirror != 2;
    // Mirroring measures x from the panel's other edge: with W 10 and X 6, side A lies at 4 page
    // units before f scales it to mils.
    sideAX = f * (mirrored ? W - X : X);
    sideAY = f * Y;
    // One row per rotation: side-A rotation, side-B x and y, side-B rotation.
    struct Row {
        double rA, bx, by, rB;
    };
    const auto near = [&](double k) { return std::fabs(r - k) < 0.1; };
    // The board width shifts side B along x at 0 and 180, along y at 90 and 270. At 90 and 270 an
    // unmirrored side A keeps the rotation and side B takes the opposite one; mirroring swaps
    // these roles. For W 10, B 4, X 6, Y 2 at 90 unmirrored, side B lies at x 10 - 6 = 4 and y 4 +
    // 2 = 6, turned 270.
    Row row{};
    if (near(0))
        row = mirrored ? Row{0, X - B, Y, 0} : Row{0, W - B - X, Y, 0};
    else if (near(90))
        row = mirrored ? Row{270, X, Y - B, 90} : Row{90, W - X, B + Y, 270};
    else if (near(180))
        row = mirrored ? Row{180, B + X, Y, 180} : Row{180, W - X + B, Y, 180};
    else if (near(270))
        row = mirrored ? Row{90, X, B + Y, 270} : Row{270, W - X, Y - B, 90};
    else
        return false;
    sideARotation = row.rA;
    sideBX = f * row.bx;
    sideBY = f * row.by;
    sideBRotation = row.rB;
    return true;
}

}  // namespace mdlNDFWrite
