#pragma once
// Plane geometry of polylines with bulges: arc centres, extents with the
// extreme points of arcs, the inside test and flattening for drawing.

#include <initializer_list>
#include <utility>
#include <vector>

#include "vxeditor/VxBox.h"
#include "vxeditor/VxPolyline.h"

namespace vxeditor::vxGeometryMath {

// True when every value is a finite number.
bool allFinite(std::initializer_list<double> values);

// Centre and radius of the arc from a to b with `bulge`; false for a straight segment.
bool arcCentre(double ax, double ay, double bx, double by, double bulge, double& cx, double& cy, double& radius);

// Adds the segment from a to b (with a's bulge) to the box, arcs by their extreme points.
void addSegment(VxBox& box, const VxVertex& a, const VxVertex& b);

// Adds every vertex and arc of the polyline; the last bulge counts only when closed.
void addPolyline(VxBox& box, const VxPolyline& p);

// True when (x, y) lies inside or on the polyline taken as closed, arcs included.
bool insideOrOn(const VxPolyline& p, double x, double y);

// Points of the polyline with arcs turned into chords of at most `stepDegrees`.
void flatten(const VxPolyline& p, double stepDegrees, std::vector<std::pair<double, double>>& out);

}  // namespace vxeditor::vxGeometryMath
