#pragma once
// A surface map's drawing in the CAD viewer, for the step and the rebuild from
// NDF data: the grid of a board side with its row and column labels, the
// triangulation mesh from the program's result files, and the deletion of one
// side's flagged entities (with its stored map). Every entity drawn carries
// the surface-map item flag; positions are in page units.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace mdlMain {

inline constexpr int32_t kSurfaceMapItemFlag = 0x2000000;
inline constexpr int16_t kSurfaceMapMaxRows = 50;
inline constexpr const char* kTooManyRowsMessage =
    "The grid would have more than 50 rows. Please enter a larger grid spacing.";

// Error 5 with kTooManyRowsMessage when the grid of these extents would have more than 50 rows.
void checkSurfaceMapGridRows(double dblYExtent, double dblSpacing);

// Draws the grid: rows + 1 horizontal lines of `width`, columns + 1 vertical
// ones of `height`, flagged and coloured 15, 172, 54. 0 when drawn, -1 after a
// box titled `title` (a refusal by the viewer, an error, more than 50 rows:
// nothing drawn then). The new entity's position goes to `gridPos` when given.
int16_t DrawLines(int16_t intGeometry, double dblSpacing, int16_t intRows, int16_t intCols, double dblWidth,
                  double dblHeight, int16_t& intLayer, int32_t* gridPos = nullptr,
                  const std::string& title = "mdlMain, DrawLines");
// The column numbers below the grid and the row letters left of it, flagged;
// their positions (numbers first) go to `labelPos` when given. Error 9 past "AX".
int16_t drawGridLabels(int16_t intGeometry, double dblSpacing, int16_t intCols, int16_t intRows, int16_t intLayer,
                       std::vector<int32_t>* labelPos = nullptr);

// The layers of a side that deleteSurfaceMapEntities met while deleting (0 = none met).
struct SurfaceMapLayers {
    int16_t intGrid = 0, intPoint = 0, intMesh = 0;
};
// Deletes the flagged entities of the side's grid, point and mesh layers. 0
// when the walk finished, -1 otherwise (a list or header refusal, an error).
int16_t deleteSurfaceMapEntities(int16_t intGeometrynumber, bool blnTop, SurfaceMapLayers* met = nullptr);
// The same, then the side's map of the board keyed by the geometry number goes.
int16_t removeSurfaceMapSide(int16_t intGeometrynumber, bool blnTop);

// One triangulated point: its place in page units and the identifier the program gave it.
struct MeshPoint {
    double dblX = 0, dblY = 0;
    std::string strId;
};
// The mesh as read: points in MapPointID.ndf order and the edges (0-based point
// indices) of every triangle's closed polygon.
struct MeshResult {
    std::vector<MeshPoint> points;
    std::vector<std::pair<int32_t, int32_t>> edges;
    std::string strSkipped;  // first edge left out (form reading), else empty
};
// Gives the page-unit place of a MapPointID.ndf line's X and Y texts; false
// when the texts name no point that was triangulated.
using MeshPointLocator = std::function<bool(const std::string& x, const std::string& y, double& pageX, double& pageY)>;

// Reads the result lines (empty and "#" lines dropped, blanks normalised).
// Errors name the file and line: fewer than three fields, an X and Y that
// `locate` does not know, a triangle of fewer than three corners or naming 0 or
// a number past the last point (left out and noted in strSkipped when
// `skipBadEdges`), an empty file.
MeshResult readMeshResult(const std::vector<std::string>& pointLines, const std::vector<std::string>& triangleLines,
                          const std::string& pointFile, const std::string& triangleFile, const MeshPointLocator& locate,
                          bool skipBadEdges);
// Draws one mesh entity of two-point items on the layer and flags it; the
// viewer's status (negative: refused; what was made stays until deleted).
int16_t drawMeshEntity(int16_t intGeometry, int16_t intLayer, const MeshResult& mesh, int32_t& meshPos);

// Reads the result lines, draws the mesh and redraws the viewer; the points go
// to `meshPoints` only when everything is drawn. True on failure, after a box
// titled "mdlMain, CreateMeshTriangle" (nothing is drawn for bad result lines).
bool CreateMeshTriangle(int16_t intGeometry, const std::vector<std::string>& pointLines,
                        const std::vector<std::string>& triangleLines, int16_t intLayer, bool blnTop,
                        std::vector<MeshPoint>& meshPoints, const MeshPointLocator& locate,
                        const std::string& pointFile = "MapPointID.ndf",
                        const std::string& triangleFile = "TriangelMesh.ndf");

// Runs the triangulation program on a surfmap.ndf of an NDF folder and draws
// its mesh on the layer. 0 when drawn; -1 after the log's errors, a failed run
// or a failed drawing, each reported in a box.
int16_t DrawMesh(const std::string& strPath, int16_t intLayer, int16_t intGeometry, bool blnTop,
                 std::vector<MeshPoint>& meshPoints);

}  // namespace mdlMain
