#pragma once
// Positions and outlines of the CAD data as the viewer control reports them:
// the board position of an insert under the viewer's selection path, and the
// extents of a geometry's outline of one graphic class, arcs included.

#include <cstdint>
#include <string>

namespace mdlCalculateExtents {

// The insert (geometryNumber, dataPosition) placed by the frame of the deepest
// level of the selection path (members 99, 100, 59): its name, inserted
// geometry and that geometry's extents (176), and its position x, y. True when
// all four members answered 0; every output is filled either way.
bool getInsertLocation(int16_t geometryNumber, int32_t dataPosition, std::string& name, int16_t& insertedGeometry,
                       double& minX, double& maxX, double& minY, double& maxY, double& x, double& y);

// The same for the insert that the deepest level of the selection path names,
// with the insert's own rotation (degrees) from member 59. Statuses are not examined.
void getInsertPlacement(double& x, double& y, double& minX, double& maxX, double& minY, double& maxY,
                        float& rotation);

// The box of every polyline of the geometry's entities of that graphic class
// (16 board outline, 18 panel outline). False when the viewer cannot list
// them (member 55); the extents then keep their start values.
bool getGeometryExtents(int16_t geometryNumber, int16_t graphicClass, double& minX, double& minY, double& maxX,
                        double& maxY);

}  // namespace mdlCalculateExtents
