#pragma once
// The rules a point of an alignment group obeys, apart from the form: the
// orthogonal rotation test, the extent of a group against its field of view,
// the point-in-box test and the texts of the refusals.

#include <string>

namespace alignment {

// Both rotations, rounded to whole degrees with halves to even, are multiples
// of 90 (360 included): within half a degree of one, both ends included.
bool isOrthogonal(double padRotation, double absoluteRotation);

struct Bounds {
    double xMin = 0;
    double yMin = 0;
    double xMax = 0;
    double yMax = 0;
    void widen(const Bounds& b);
    // The group fits a field of view (page units) strictly wider and higher.
    bool fitsIn(double fov) const { return fov > xMax - xMin && fov > yMax - yMin; }
    double centreX() const { return (xMin + xMax) / 2; }
    double centreY() const { return (yMin + yMax) / 2; }
};

// Strictly inside the square of half side h around (cx, cy).
bool insideBox(double x, double y, double cx, double cy, double h);

// "Group n already has ..." for a full group: capacity 1 at panel level, else 6.
std::string groupFullMessage(int group, bool panelLevel);
// A single-pin component into a group that has room for fewer than its two rows.
std::string singlePinMessage(int group);
// The pad that makes the group exceed its field of view; title kFitTitle.
std::string fitMessage(const std::string& pin, const std::string& component, int group);
inline constexpr const char* kFitTitle = "Exceeded Group FOV";

}  // namespace alignment
