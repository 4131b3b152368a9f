#pragma once
// The land-pattern analysis: from the pads' geometry alone, each pad's offset
// from the land-pattern centroid, its row or column group, default pin shape,
// orientation, nearest pad and pitch and default family, and the land
// pattern's centroid, SMD flag and default family. Fixed heuristics; run for
// every land pattern of a new project and again whenever a land pattern is
// edited. Lengths are in the page unit of the CAD data; thresholds given in
// mils are converted with the viewer's page unit.

#include <cstdint>
#include <string>

class clsLandPattern;

namespace mdlPackage {

// Derives and writes the fields; an error (a collection absent) passes to the caller.
void analyseLandPattern(clsLandPattern& landPattern);

// 0, 90, 180 or 270 for a pad at (dx, dy) from the centroid; "Round" gives 0.
int32_t getDefaultPinOrientation(double dx, double dy, const std::string& defaultPinShape);

// Centre and pitch of pads 1 and 2: along X (axis 2) when their X locations
// differ, else along Y (axis 1). Fewer than two pads raise the collection's error.
void getTwoPadCentreAndPitch(const clsLandPattern& landPattern, int32_t& axis, double& centre, double& pitch);

// The box's extent along an orientation of 0, 90, 180 or 270; 0 for any other angle.
double getExtentAlongRotation(double angle, double x1, double y1, double x2, double y2);

}  // namespace mdlPackage
