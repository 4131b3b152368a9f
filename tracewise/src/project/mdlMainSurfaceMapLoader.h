#pragma once
// The rebuild of a board side's surface map from a surfmap.ndf of a panel
// program (project open and the NDF import call it for every side folder that
// holds one): the side's old flagged graphics go, the triangulation program
// meshes the file's points, and the grid, labels, point symbols and the
// model's map are made from its result. The model's map changes only when the
// whole rebuild succeeds; every failure is shown in a box.

#include <cstdint>
#include <string>
#include <vector>

#include "project/mdlMainSurfaceMapDrawing.h"

namespace mdlMain {

// (path of a surfmap.ndf, board geometry number, top side) -> 0 when rebuilt;
// -1 for a refused angle, an error or a refusal of the viewer; DrawMesh's
// failure passed on.
int16_t SurfaceMapNDFToDataStruct(const std::string& strPath, int16_t intBoardGeometryNumber, bool blnTop);

// Makes sure of the spacing (the stored map's, else a quarter of the larger
// extent, at most 1500 mils) and builds the map. 0, or -1 after a box.
int16_t SaveToDataStructAndVX(const std::string& strPath, int16_t intGeometry, const std::vector<MeshPoint>& meshPoints,
                              bool blnTop, int16_t intGridLayer, int16_t intPointLayer, int16_t intMinimumAngle);

// Draws grid, labels and a symbol per mesh point, types each point from the
// file's records (within 0.001 page units), and stores the points matched by
// the file's point lines, in file order, with the X-ray records, as the side's
// map (created with "Center of Grid" when missing). 0, or -1 when the viewer
// refused a symbol; errors (two point lines picking one point, a grid over 50
// rows, bad values) are raised.
int16_t buildSurfaceMapFromPointData(const std::string& strPath, const std::vector<MeshPoint>& meshPoints,
                                     int16_t intGeometry, int16_t& intGridLayer, int16_t intPointLayer,
                                     double dblXExtent, double dblYExtent, double dblSpacing, bool blnTop,
                                     int16_t intMinimumAngle);

// The minimum mesh angle of the file's first angle line: none or 0 gives 15.
// Error 13 for a value that is not a whole number.
int16_t surfaceMapFileAngle(const std::string& strPath, const std::vector<std::string>& dataLines);

}  // namespace mdlMain
