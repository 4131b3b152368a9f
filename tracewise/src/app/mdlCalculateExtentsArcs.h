#pragma once
// Plane geometry of the CAD data: degrees and radians, turning, scaling and
// mirroring a point, and the centre, radius and bounding box of an arc segment
// given by its two end points and its bulge (included angle 4 atan(bulge),
// positive counter-clockwise). Lengths are in the unit of the CAD data.

#include <cstdint>

#include "app/mdlFormatDataNumbers.h"

namespace mdlCalculateExtents {

double degToRad(double x);
double radToDeg(double x);

// (x, y) mirrored when mirror is -1, scaled, turned by angle (radians) and moved to the origin.
void rotateScalePoint(double& x, double& y, double originX, double originY, double scale, double angle,
                      int16_t mirror);
// The same with the angle's cosine and sine given, for many points turned alike.
void rotateScalePoint(double& x, double& y, double originX, double originY, double scale, double cosAngle,
                      double sinAngle, int16_t mirror);
// (x, y) turned by angle (degrees) about (0, 0), then moved by the origin.
void rotatePointDegrees(double& x, double& y, double angle, double originX, double originY);

// Bounding box of the arc from (x1, y1) to (x2, y2) with that bulge.
void getArcExtents(double x1, double y1, double x2, double y2, double bulge, double& minX, double& maxX,
                   double& minY, double& maxY);
// Centre, radius and tangent angle at the start of the arc with included angle `angle` (radians).
void getArcCentreAndRadius(double x1, double y1, double x2, double y2, double angle, double& centreX,
                           double& centreY, double& radius, double& tangentAngle);
void getArcCentre(double x1, double y1, double x2, double y2, double angle, double& centreX, double& centreY);
// arctangent(-dx / dy), or 0 when dy is 0.
double getTangentAngle(double dx, double dy);

using mdlFormatData::maxValue;
using mdlFormatData::minValue;

}  // namespace mdlCalculateExtents
