/*
 * Decides whether a pad may join an alignment group and words the refusals. Nothing here holds
 * state: callers gather pad boxes with Bounds::widen, compare the extent with the field of view
 * and test single points with insideBox.
 */
#include "steps/selectalignmentpoints/AlignmentRules.h"

#include <algorithm>
#include <cmath>

namespace alignment {
namespace {

// Whole degrees, halves to the even neighbour.
double roundEven(double v) { return std::nearbyint(v); }

// The accepted angles are even numbers, so halves round towards them from both sides: 89.5 and
// 90.5 both give 90, while 90.6 gives 91 and fails. -90 and 450 do not match.
bool onRightAngle(double degrees) {
    const double r = roundEven(degrees);
    return r == 0 || r == 90 || r == 180 || r == 270 || r == 360;
}

std::string groupText(int group) { return "Group " + std::to_string(group); }

}  // namespace

bool isOrthogonal(double padRotation, double absoluteRotation) {
    return onRightAngle(padRotation) && onRightAngle(absoluteRotation);
}

// Start from a real box, since a default Bounds would pull the origin into the extent.
void Bounds::widen(const Bounds& b) {
    xMin = std::min(xMin, b.xMin);
    yMin = std::min(yMin, b.yMin);
    xMax = std::max(xMax, b.xMax);
    yMax = std::max(yMax, b.yMax);
}

bool insideBox(double x, double y, double cx, double cy, double h) {
    return cx - h < x && x < cx + h && cy - h < y && y < cy + h;
}

std::string groupFullMessage(int group, bool panelLevel) {
    if (panelLevel)
        return groupText(group) + " already has a pad assigned to it.\n\n" +
               "Panel based allignment only allows one pad per group.";
    return groupText(group) + " already has 6 pads assigned to it.\n\nBoard level allignemnt only allows 6 pads per group.";
}

std::string singlePinMessage(int group) {
    return groupText(group) + " already has 5 pads assigned to it.\n\n" +
           "You may not add a treat as single pin component,\nbecause only 6 pads are allowed per group.";
}

std::string fitMessage(const std::string& pin, const std::string& component, int group) {
    return "Pin " + pin + " on component " + component + " does not fit in the field of view for Group " +
           std::to_string(group);
}

}  // namespace alignment
