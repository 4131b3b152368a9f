#include "ndf/NdfGeometry.h"

#include <cmath>

namespace NdfGeometry {

double normalizeAngle(double degrees) {
    if (!std::isfinite(degrees)) return degrees;
    // fmod is exact, so this is the repeated subtraction without its loop.
    double r = std::fmod(degrees, 360.0);
    if (r < 0) r += 360.0;
    return r >= 360.0 ? 0.0 : r;
}

double degToRad(double degrees) { return degrees * 3.14159265358979 / 180; }

void rotateScalePoint(double& x, double& y, double ox, double oy, double scale, double radians, int16_t mirror) {
    const double sx = x * scale;
    const double m = mirror == -1 ? -sx : sx;
    const double l = y * scale;
    x = ox + m * std::cos(radians) - l * std::sin(radians);
    y = oy + m * std::sin(radians) + l * std::cos(radians);
}

}  // namespace NdfGeometry
