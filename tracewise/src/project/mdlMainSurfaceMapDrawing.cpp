/*
 * Surface maps are drawn into a board's geometry in the viewer control, as grid, labels and
 * triangle mesh, and removed again. What is drawn here carries the class word kSurfaceMapItemFlag,
 * by which deletion finds it; the layer name then tells side and kind. DrawMesh prepares a request
 * from project and board, runs the triangulation program and passes its output to
 * CreateMeshTriangle, which reads it with readMeshResult and draws it with drawMeshEntity. Points
 * are matched back to the input by the text of their coordinates, not by value.
 */
#include "project/mdlMainSurfaceMapDrawing.h"

#include <cmath>
#include <map>

#include "model/mdlFormatDataUnits.h"
#include "app/mdlMainEnvironment.h"
#include "app/mdlMainMessageBox.h"
#include "app/mdlMainSurfaceMapCells.h"
#include "compat/Error.h"
#include "compat/Numbers.h"
#include "model/clsBoard.h"
#include "model/clsBoardInstance.h"
#include "model/clsPanel.h"
#include "model/clsProject.h"
#include "model/colBoardInstances.h"
#include "model/colBoards.h"
#include "model/colPanels.h"
#include "model/colSurfaceMaps.h"
#include "model/mdlModelRefs.h"
#include "ndf/mdlMainSurfaceMapRead.h"
#include "project/mdlMainTriangulation.h"
#include "vxeditor/vxeditorInstance.h"

namespace mdlMain {
namespace {

// Thrown by a refused viewer call: the box then shows no description.
struct Refused {};

// Turns a negative status into an exception, so that a run of viewer calls ends at the first
// refusal.
void check(int16_t status) {
    if (status < 0) throw Refused{};
}

void box(const std::string& text, const std::string& title) {
    mdlMain::showMessageBox(text, ui::MsgButtons::Ok, ui::MsgIcon::None, title);
}

// The first index is 0 for bottom and 1 for top, the second 0 grid, 1 point, 2 mesh.
// deleteSurfaceMapEntities relies on this order when it reports the layers it met.
const char* const kLayerNames[2][3] = {{"SurfaceMapGridBottom", "SurfaceMapPointBottom", "SurfaceMapMeshBottom"},
                                       {"SurfaceMapGridTop", "SurfaceMapPointTop", "SurfaceMapMeshTop"}};

[[noreturn]] void refuseLine(const std::string& file, int32_t line, const std::string& what) {
    throw compat::Error(compat::err::InvalidArgument, "mdlMain",
                        "File " + file + ", line " + std::to_string(line) + ": " + what);
}

// Splits at each single blank, so two blanks in a row give an empty field between them, and an
// empty line gives one empty field.
std::vector<std::string> fieldsOf(const std::string& line) {
    std::vector<std::string> out;
    size_t at = 0;
    // "<=" and not "<", so that a blank at the end of the line still yields a last, empty field.
    while (at <= line.size()) {
        const size_t end = line.find(' ', at);
        out.push_back(line.substr(at, end == std::string::npos ? std::string::npos : end - at));
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return out;
}

}  // namespace

void checkSurfaceMapGridRows(double dblYExtent, double dblSpacing) {
    // The X extent is passed as 0 because only the number of rows is tested.
    if (getSurfaceMapGridCounts(0, dblYExtent, dblSpacing).intRows > kSurfaceMapMaxRows)
        throw compat::Error(compat::err::InvalidArgument, "mdlMain", kTooManyRowsMessage);
}

// Draws the whole grid as one graphic entity, so that one position stands for it and one class
// word and colour cover it. Returns 0, or -1 after showing a box; gridPos is written only on
// success.
int16_t DrawLines(int16_t intGeometry, double dblSpacing, int16_t intRows, int16_t intCols, double dblWidth,
                  double dblHeight, int16_t& intLayer, int32_t* gridPos, const std::string& title) {
    try {
        // Tested before the entity is added, so a grid with too many rows leaves nothing in the
        // geometry.
        if (intRows > kSurfaceMapMaxRows) throw compat::Error(compat::err::InvalidArgument, "mdlMain", kTooManyRowsMessage);
        vxeditor::VxControl& vx = vxeditor::instance();
        int32_t pos = 0;
        check(vx.addGraphic(intGeometry, intLayer, pos));
        vx.setEntityClass(intGeometry, pos, 0);
        // Each grid line is a polyline of its own with two vertices; one shared polyline would
        // also join the end of a line to the start of the next.
        const auto line = [&](double x1, double y1, double x2, double y2) {
            int32_t polyline = 0;
            check(vx.addPolyline(intGeometry, pos, 0, false, polyline));
            check(vx.addVertex(intGeometry, pos, polyline, x1, y1, 0.0));
            check(vx.addVertex(intGeometry, pos, polyline, x2, y2, 0.0));
        };
        double y = 0;
        // "<=" draws the closing line too: 3 rows at a spacing of 0.5 need 4 lines, at 0, 0.5, 1
        // and 1.5. The lines run to dblWidth and dblHeight, so the caller has to pass extents that
        // fit the counts.
        for (int i = 0; i <= intRows; ++i, y += dblSpacing) line(0, y, dblWidth, y);
        double x = 0;
        for (int j = 0; j <= intCols; ++j, x += dblSpacing) line(x, 0, x, dblHeight);
        // deleteSurfaceMapEntities lists entities by this flag; without it the grid could not be
        // removed again.
        check(vx.setEntityClassWord(intGeometry, pos, kSurfaceMapItemFlag));
        vx.setEntityColour(intGeometry, pos, true, 15, 172, 54);
        if (gridPos) *gridPos = pos;
        return 0;
    } catch (const Refused&) {
        // A refusal by the viewer carries no description, so the box shows only its title.
        box("", title);
    } catch (const std::exception& e) {
        box(e.what(), title);
    }
    return -1;
}

// Numbers the columns from 1 below the grid and letters the rows at its left. An error is not
// caught here, as it is in DrawLines, but reaches the caller, and labels placed before it stay
// drawn.
int16_t drawGridLabels(int16_t intGeometry, double dblSpacing, int16_t intCols, int16_t intRows, int16_t intLayer,
                       std::vector<int32_t>* labelPos) {
    vxeditor::VxControl& vx = vxeditor::instance();
    const double h = 0.1 * dblSpacing;
    const auto label = [&](const std::string& text, double x, double y) {
        int32_t pos = 0;
        vx.addText(intGeometry, text, x, y, 0.0, 0, h, h, intLayer, pos);
        // Positions are appended, columns first and then rows; the list is not emptied beforehand.
        if (labelPos) labelPos->push_back(pos);
        vx.setEntityClassWord(intGeometry, pos, kSurfaceMapItemFlag);
    };
    // Starts half a text height before the middle of the first cell: with a spacing of 1 the
    // height is 0.1 and the first label sits at 0.45, the next at 1.45.
    double x = dblSpacing / 2 - h / 2;
    for (int c = 0; c < intCols; ++c, x += dblSpacing) label(std::to_string(c + 1), x, -0.15 * dblSpacing);
    const auto& letters = getSurfaceMapRowLetters();
    double y = dblSpacing / 2 - h / 2;
    for (int r = 0; r < intRows; ++r, y += dblSpacing) {
        // The row letters come from a fixed table, so a row beyond its end raises an error instead
        // of reading past it.
        if (r >= static_cast<int>(letters.size()))
            throw compat::Error(compat::err::SubscriptOutOfRange, "mdlMain", kTooManyRowsMessage);
        label(std::string(letters[static_cast<size_t>(r)]), -0.15 * dblSpacing, y);
    }
    return 0;
}

// Deletes the flagged entities on the three layers of one side and leaves those of the other side
// alone. When met is given, it receives the layer number of each kind found; the kinds not found
// keep the caller's values.
int16_t deleteSurfaceMapEntities(int16_t intGeometrynumber, bool blnTop, SurfaceMapLayers* met) {
    try {
        vxeditor::VxControl& vx = vxeditor::instance();
        std::vector<int32_t> positions;
        const int16_t listed = vx.listEntitiesOfClassMask(intGeometrynumber, kSurfaceMapItemFlag, positions);
        // -9 means that no entity matches, which is no failure: there is nothing to delete and the
        // result is 0.
        if (listed < 0 && listed != -9) return -1;
        if (listed != 0) return 0;
        const auto& names = kLayerNames[blnTop ? 1 : 0];
        for (const int32_t pos : positions) {
            int16_t kind = 0, graphicClass = 0, layer = 0;
            if (vx.getEntityHeader(intGeometrynumber, pos, kind, graphicClass, layer) < 0) return -1;
            std::string name;
            vx.getLayerName(layer, name);
            for (int k = 0; k < 3; ++k)
                if (name == names[k]) {
                    vx.deleteEntity(intGeometrynumber, pos);
                    if (met) (k == 0 ? met->intGrid : k == 1 ? met->intPoint : met->intMesh) = layer;
                }
        }
        return 0;
    } catch (const std::exception&) {
        return -1;
    }
}

int16_t removeSurfaceMapSide(int16_t intGeometrynumber, bool blnTop) {
    try {
        const int16_t result = deleteSurfaceMapEntities(intGeometrynumber, blnTop);
        // The drawing goes first. If that fails, the map stays in the model; without a project
        // there is only the drawing to remove.
        if (result < 0 || !gProject) return result;
        const colBoards& boards = mdlModel::objectRef(gProject->colBoards(), "colBoards");
        // Boards are keyed by their geometry number written as text.
        const std::string key = std::to_string(intGeometrynumber);
        if (!boards.Exists(key)) return result;
        auto& maps = mdlModel::objectRef(mdlModel::objectRef(boards.Item(key), "clsBoard").colSurfaceMaps(),
                                         "colSurfaceMaps");
        const char* side = blnTop ? "Top" : "Bottom";
        // Remove is asked only for a side that exists, so removing a map twice is harmless.
        if (maps.Exists(side)) maps.Remove(side);
        return result;
    } catch (const std::exception&) {
        return -1;
    }
}

// The order of the data lines in the point file is the numbering the triangle file uses, so each
// point must be kept or the whole file refused: a skipped point would shift all later numbers.
// With skipBadEdges a bad triangle line can be left out, since nothing refers to it.
MeshResult readMeshResult(const std::vector<std::string>& pointLines, const std::vector<std::string>& triangleLines,
                          const std::string& pointFile, const std::string& triangleFile, const MeshPointLocator& locate,
                          bool skipBadEdges) {
    MeshResult mesh;
    std::vector<int32_t> numbers;
    // numbers receives the file line of each data line, at the same index, for use in the
    // messages.
    const std::vector<std::string> points = ndfDataLinesOf(pointLines, &numbers);
    if (points.empty()) refuseLine(pointFile, 1, "the file holds no point.");
    for (size_t i = 0; i < points.size(); ++i) {
        const std::vector<std::string> f = fieldsOf(points[i]);
        if (f.size() < 3) refuseLine(pointFile, numbers[i], "the line holds fewer than three fields.");
        MeshPoint p;
        // The first two fields are handed over as text, because the locator looks them up as
        // written; the third is the point's name.
        if (!locate(f[0], f[1], p.dblX, p.dblY))
            refuseLine(pointFile, numbers[i], "X " + f[0] + " and Y " + f[1] + " name no point of the input.");
        p.strId = f[2];
        mesh.points.push_back(std::move(p));
    }
    numbers.clear();
    const std::vector<std::string> triangles = ndfDataLinesOf(triangleLines, &numbers);
    if (triangles.empty()) refuseLine(triangleFile, 1, "the file holds no triangle.");
    const auto count = static_cast<int64_t>(mesh.points.size());
    for (size_t i = 0; i < triangles.size(); ++i) {
        const std::vector<std::string> f = fieldsOf(triangles[i]);
        std::vector<int32_t> corners;
        std::string bad;
        for (const std::string& field : f) {
            double v = 0;
            // Refuses text, fractions and numbers outside the point list. With 5 points the line
            // "1 3 6" fails at its third field, before 6 could be used as an index.
            if (!parsePlainNumber(field, v) || v != std::floor(v) || v < 1 || v > static_cast<double>(count)) {
                bad = "the point number \"" + field + "\" is not one of 1 to " + std::to_string(count) + ".";
                break;
            }
            // The file counts from 1, the vector from 0.
            corners.push_back(static_cast<int32_t>(v) - 1);
        }
        if (bad.empty() && corners.size() < 3) bad = "the triangle has fewer than three corners.";
        if (!bad.empty()) {
            if (!skipBadEdges) refuseLine(triangleFile, numbers[i], bad);
            // Only the first skipped line is described; later ones are dropped without a message.
            if (mesh.strSkipped.empty())
                mesh.strSkipped = "File " + triangleFile + ", line " + std::to_string(numbers[i]) + ": " + bad;
            continue;
        }
        // The modulo closes the outline: corners 0, 3, 4 give the edges 0-3, 3-4 and 4-0. An edge
        // shared by two triangles is stored twice.
        for (size_t k = 0; k < corners.size(); ++k) mesh.edges.emplace_back(corners[k], corners[(k + 1) % corners.size()]);
    }
    return mesh;
}

// Stops at the first negative status and returns it. meshPos is then still set if the entity had
// been added, so that the caller can delete the unfinished mesh.
int16_t drawMeshEntity(int16_t intGeometry, int16_t intLayer, const MeshResult& mesh, int32_t& meshPos) {
    vxeditor::VxControl& vx = vxeditor::instance();
    int16_t status = vx.addGraphic(intGeometry, intLayer, meshPos);
    if (status < 0) return status;
    for (const auto& [a, b] : mesh.edges) {
        int32_t item = 0;
        if ((status = vx.addPolyline(intGeometry, meshPos, 0, false, item)) < 0) return status;
        const MeshPoint& p = mesh.points[static_cast<size_t>(a)];
        const MeshPoint& q = mesh.points[static_cast<size_t>(b)];
        if ((status = vx.addVertex(intGeometry, meshPos, item, p.dblX, p.dblY, 0.0)) < 0) return status;
        if ((status = vx.addVertex(intGeometry, meshPos, item, q.dblX, q.dblY, 0.0)) < 0) return status;
    }
    // The flag comes last, and its status is the result: a mesh that could not be flagged counts
    // as failed, since deletion would not find it.
    return vx.setEntityClassWord(intGeometry, meshPos, kSurfaceMapItemFlag);
}

// Returns true on failure, the reverse of what the name of a bool result might suggest; the
// message has then been shown already.
bool CreateMeshTriangle(int16_t intGeometry, const std::vector<std::string>& pointLines,
                        const std::vector<std::string>& triangleLines, int16_t intLayer, bool /*blnTop*/,
                        std::vector<MeshPoint>& meshPoints, const MeshPointLocator& locate,
                        const std::string& pointFile, const std::string& triangleFile) {
    const std::string title = "mdlMain, CreateMeshTriangle";
    int32_t pos = 0;
    try {
        // Both files are read in full before anything is drawn, so a bad line leaves the geometry
        // as it was.
        MeshResult mesh = readMeshResult(pointLines, triangleLines, pointFile, triangleFile, locate, false);
        if (drawMeshEntity(intGeometry, intLayer, mesh, pos) < 0) {
            // pos is still 0 when no entity was added; otherwise the partly drawn mesh is removed.
            if (pos > 0) vxeditor::instance().deleteEntity(intGeometry, pos);
            box("", title);
            return true;
        }
        vxeditor::instance().redraw();
        // Handed over only after the drawing succeeded; on failure the caller keeps its former
        // points.
        meshPoints = std::move(mesh.points);
        return false;
    } catch (const std::exception& e) {
        box(e.what(), title);
        return true;
    }
}

int16_t DrawMesh(const std::string& strPath, int16_t intLayer, int16_t intGeometry, bool blnTop,
                 std::vector<MeshPoint>& meshPoints) {
    const std::string title = "mdlMain, DrawMesh";
    try {
        const clsProject& project = mdlModel::objectRef(gProject, "gProject");
        TriangulationRequest request;
        request.strInputFile = strPath;
        const colPanels& panels = mdlModel::objectRef(project.colPanels(), "colPanels");
        const std::string panelKey = std::to_string(project.intCurrentPanelGeometryNumber);
        // A board need not be on the current panel: without the panel or an instance of the board,
        // the rotations keep the defaults of the request.
        if (panels.Exists(panelKey)) {
            const clsPanel& panel = mdlModel::objectRef(panels.Item(panelKey), "clsPanel");
            request.intPanelRotation = panel.intNDFRotation;
            for (const auto& instance : mdlModel::objectRef(panel.colBoardInstances(), "colBoardInstances"))
                if (instance->intGeometrynumber == intGeometry) {
                    request.intBoardRotation = compat::toInt32(instance->sglRotation);
                    // The first instance of this board decides, even if others on the panel are
                    // turned differently.
                    break;
                }
        }
        const clsBoard& board = mdlModel::objectRef(
            mdlModel::objectRef(project.colBoards(), "colBoards").Item(std::to_string(intGeometry)), "clsBoard");
        const double xExtentMils = mdlFormatData::pageUnitsToMils(board.dblXExtent);
        // The request takes whole mils, while the unrounded extent is kept for reading the
        // records.
        request.intXExtentMils = compat::toInt32(xExtentMils);
        request.intYExtentMils = compat::toInt32(mdlFormatData::pageUnitsToMils(board.dblYExtent));
        // The program repeats the X and Y texts of the file's records: their places come from those records.
        const SurfaceMapPointRecords records = readSurfaceMapPointRecords(strPath, blnTop, xExtentMils);
        // Maps the X and Y texts of a record to its place in page units. emplace keeps the first
        // record when two have the same texts.
        std::map<std::pair<std::string, std::string>, std::pair<double, double>> places;
        for (const SurfaceMapRecord& r : records.records)
            places.emplace(std::make_pair(r.strX, r.strY),
                           std::make_pair(mdlFormatData::milsToPageUnits(r.dblXMils),
                                          mdlFormatData::milsToPageUnits(r.dblYMils)));
        const MeshPointLocator locate = [&](const std::string& x, const std::string& y, double& px, double& py) {
            // The texts must agree character by character: "100" does not find "100.0". A miss
            // returns false, and readMeshResult then refuses the file with the line number.
            const auto found = places.find({x, y});
            if (found == places.end()) return false;
            px = found->second.first;
            py = found->second.second;
            return true;
        };
        const TriangulationOutcome run = runTriangulation(request);
        // Each outcome but Done shows its own message and returns -1 before anything is drawn.
        switch (run.status) {
            case TriangulationOutcome::Status::Done:
                break;
            case TriangulationOutcome::Status::ProgramErrors:
                mdlMain::showMessageBox(run.strMessage, ui::MsgButtons::Ok, ui::MsgIcon::None);
                return -1;
            case TriangulationOutcome::Status::FolderMissing:
                box("Folder does not exist.  Looking for " + g_strHomeDir + "/bin", title);
                return -1;
            case TriangulationOutcome::Status::ProgramMissing:
                box("Executable file (meshTriangulator.exe) could not be found in " + triangulationProgramFolder() + ".",
                    title);
                return -1;
            default:
                box(run.strMessage, title);
                return -1;
        }
        // Turns the true-on-failure result into the -1 or 0 that this function returns.
        return CreateMeshTriangle(intGeometry, run.pointLines, run.triangleLines, intLayer, blnTop, meshPoints, locate,
                                  "MapPointID.ndf", "TriangelMesh.ndf")
                   ? -1
                   : 0;
    } catch (const std::exception& e) {
        box(e.what(), title);
        return -1;
    }
}

}  // namespace mdlMain
