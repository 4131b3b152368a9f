/*
 * Computes arc geometry from two end points and an included angle. getArcExtents turns the bulge
 * into that angle, gets the centre and radius through getArcCentreAndRadius, and widens the box of
 * the two end points by those extreme points of the circle that the arc passes. The functions keep
 * no state; they hand results back through reference parameters, and the turning functions
 * overwrite x and y in place.
 */
#include "app/mdlCalculateExtentsArcs.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace mdlCalculateExtents {
namespace {

// The conversions keep the 15-digit pi of the original; turning and arcs use the exact one.
constexpr double kConversionPi = 3.14159265358979;
constexpr double kPi = std::numbers::pi;
constexpr double kHalfPi = std::numbers::pi / 2;

// Serves both as a length for the chord's differences and as a plain number for angles and slopes.
constexpr double kChordTolerance = 0.001;
constexpr double kHalfCircleTolerance = 0.05;
constexpr double kSmall = 1e-6;

double zeroWhenSmall(double v) { return std::fabs(v) < kSmall ? 0.0 : v; }

}  // namespace

double degToRad(double x) { return (kConversionPi / 180) * x; }
double radToDeg(double x) { return (180 / kConversionPi) * x; }

void rotateScalePoint(double& x, double& y, double originX, double originY, double scale, double angle,
                      int16_t mirror) {
    rotateScalePoint(x, y, originX, originY, scale, std::cos(angle), std::sin(angle), mirror);
}

void rotateScalePoint(double& x, double& y, double originX, double originY, double scale, double cosAngle,
                      double sinAngle, int16_t mirror) {
    double mx = x * scale;
    // The mirroring comes before the turn, and only -1 mirrors. Point (1, 0) with scale 2 and 90
    // degrees goes to (0, -2) from the origin when mirrored, to (0, 2) otherwise.
    if (mirror == -1) mx = -mx;
    const double sy = y * scale;
    x = originX + cosAngle * mx - sinAngle * sy;
    y = originY + sinAngle * mx + cosAngle * sy;
}

void rotatePointDegrees(double& x, double& y, double angle, double originX, double originY) {
    const double a = kPi * (angle / 180);
    // The new x is held apart because the next line still needs the old one.
    const double nx = std::cos(a) * x - std::sin(a) * y + originX;
    const double ny = std::sin(a) * x + std::cos(a) * y + originY;
    x = nx;
    y = ny;
}

void getArcExtents(double x1, double y1, double x2, double y2, double bulge, double& minX, double& maxX,
                   double& minY, double& maxY) {
    const double angle = 4 * std::atan(bulge);
    double cx = 0, cy = 0, r = 0, tangent = 0;
    getArcCentreAndRadius(x1, y1, x2, y2, angle, cx, cy, r, tangent);
    minX = minValue(x1, x2);
    maxX = maxValue(x1, x2);
    minY = minValue(y1, y2);
    maxY = maxValue(y1, y2);
    if (std::fabs(x1 - x2) < kSmall) {
        // On a vertical chord, s tells that the arc bulges to the left. A centre on that same side
        // means more than a half circle, so the top and bottom of the circle lie on the arc too.
        const bool s = (angle < 0) != (y1 > y2);
        if (s) {
            minX = minValue(minX, cx - r);
            if (cx < x2) {
                maxY = maxValue(maxY, cy + r);
                minY = minValue(minY, cy - r);
            }
        } else {
            maxX = maxValue(maxX, cx + r);
            if (cx > x2) {
                maxY = maxValue(maxY, cy + r);
                minY = minValue(minY, cy - r);
            }
        }
        return;
    }
    const double m = (y1 - y2) / (x1 - x2);
    const double b = y2 - m * x2;
    // s is true when the arc lies below its chord, and onArc tests a point against that side. From
    // (0, 0) to (2, 0) with bulge 1 the centre is (1, 0) and the radius 1: the lowest point (1,
    // -1) counts, the highest (1, 1) does not, so y runs from -1 to 0.
    const bool s = (angle < 0) != (x1 < x2);
    const auto onArc = [&](double px, double py) { return (m * px + b < py) != s; };
    if (onArc(cx - r, cy)) minX = minValue(minX, cx - r);
    if (onArc(cx + r, cy)) maxX = maxValue(maxX, cx + r);
    if (onArc(cx, cy + r)) maxY = maxValue(maxY, cy + r);
    if (onArc(cx, cy - r)) minY = minValue(minY, cy - r);
}

void getArcCentreAndRadius(double x1, double y1, double x2, double y2, double angle, double& centreX,
                           double& centreY, double& radius, double& tangentAngle) {
    getArcCentre(x1, y1, x2, y2, angle, centreX, centreY);
    // Measured to the start point from the centre actually chosen, including one that a tolerance
    // put on the middle of the chord.
    radius = std::hypot(x1 - centreX, y1 - centreY);
    tangentAngle = getTangentAngle(x1 - centreX, y1 - centreY);
}

void getArcCentre(double x1, double y1, double x2, double y2, double angle, double& centreX, double& centreY) {
    const double t = std::fabs(angle);
    double px = x1, py = y1, qx = x2, qy = y2;
    // A clockwise arc is the same curve as the counter-clockwise one from end to start, so
    // swapping the ends lets the rest work with a positive angle.
    if (angle < 0) {
        std::swap(px, qx);
        std::swap(py, qy);
    }
    const bool horizontal = std::fabs(qy - py) < kChordTolerance;
    const bool vertical = std::fabs(qx - px) < kChordTolerance;
    if (horizontal && vertical) {
        centreX = x1;
        centreY = y1;
        return;
    }
    // h is the angle at the centre between a radius and the chord's bisector, so half the chord
    // divided by tan(h) is the centre's distance from the chord. From (0, 0) to (2, 0) with 90
    // degrees, h is 45 degrees, the distance 1 and the centre (1, 1); with 270 degrees it is (1,
    // -1).
    const double h = t < kPi ? t / 2 : std::fabs(kPi - t / 2);
    const bool halfCircle = std::fabs(t - kPi) < kChordTolerance;
    if (horizontal) {
        centreX = (px + qx) / 2;
        if (halfCircle) {
            centreY = py;
        } else {
            const double d = (std::fabs(px - qx) / 2) / std::tan(h);
            centreY = ((t > kPi) != (px < qx)) ? py + d : py - d;
        }
        return;
    }
    if (vertical) {
        centreY = (py + qy) / 2;
        if (halfCircle) {
            centreX = px;
        } else {
            const double d = (std::fabs(py - qy) / 2) / std::tan(h);
            centreX = ((py < qy) != (t > kPi)) ? px - d : px + d;
        }
        return;
    }
    // The direction of the chord's bisector; turned by half the angle either way it gives the
    // slopes of the two radii, which meet at the centre.
    const double a = std::atan(-(qx - px) / (qy - py));
    double tA = std::tan(a - t / 2);
    double tB = std::tan(a + t / 2);
    // Nearly parallel radii have no usable crossing, so the middle of the chord stands in, also
    // within 0.05 radians of a half circle.
    if (std::fabs(tA - tB) < kChordTolerance || std::fabs(t - kPi) < kHalfCircleTolerance) {
        centreX = (px + qx) / 2;
        centreY = (py + qy) / 2;
    } else if (std::fabs(std::fabs(a - t / 2) - kHalfPi) < kChordTolerance) {
        centreX = px;
        tB = zeroWhenSmall(tB);
        centreY = tB * centreX + (qy - qx * tB);
    } else if (std::fabs(std::fabs(a + t / 2) - kHalfPi) < kChordTolerance) {
        centreX = qx;
        tA = zeroWhenSmall(tA);
        centreY = tA * centreX + (py - px * tA);
    } else {
        tA = zeroWhenSmall(tA);
        tB = zeroWhenSmall(tB);
        const double bA = py - px * tA;
        const double bB = qy - qx * tB;
        centreX = (bB - bA) / (tA - tB);
        centreY = centreX * tA + bA;
    }
}

// The tangent is at right angles to the radius (dx, dy). The result is a slope angle and does not
// tell the direction of travel: (1, 1) and (-1, -1) both give -45 degrees, in radians.
double getTangentAngle(double dx, double dy) { return dy == 0 ? 0.0 : std::atan(-dx / dy); }

}  // namespace mdlCalculateExtents
