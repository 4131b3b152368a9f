#pragma once
// The few geometry helpers of the application core that the NDF writers use
// and the core does not offer yet: angle normalisation, degrees to radians and
// the rotate-scale-mirror of a point.

#include <cstdint>

namespace NdfGeometry {

// The angle brought into 0 up to, not including, 360 degrees.
double normalizeAngle(double degrees);
// degrees * 3.14159265358979 / 180.
double degToRad(double degrees);
// Scales (x, y), mirrors X when `mirror` is -1, turns the point by `radians`
// and moves it to the origin (ox, oy); x and y receive the result.
void rotateScalePoint(double& x, double& y, double ox, double oy, double scale, double radians, int16_t mirror);

}  // namespace NdfGeometry
