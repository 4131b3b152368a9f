#pragma once
// The triangle mesh of the map points: the Delaunay triangulation of their
// convex hull, computed with exact integer tests, and the removal of the thin
// triangles at its border. Positions are whole thousandths of a mil, at most
// 100,000 mils from the origin, so every test fits 128-bit integers.

#include <cstdint>
#include <vector>

namespace meshTriangulator {

struct Point {
    int64_t x = 0;
    int64_t y = 0;
    bool operator==(const Point&) const = default;
};

// Corners by index into the point list, counter-clockwise.
struct Triangle {
    int a = 0;
    int b = 0;
    int c = 0;
    bool operator==(const Triangle&) const = default;
};

// Largest coordinate, in thousandths of a mil, that the exact tests allow.
inline constexpr int64_t kCoordinateLimit = 100'000'000;

// Twice the signed area of abc: above 0 counter-clockwise, 0 collinear.
__int128 orientation(const Point& a, const Point& b, const Point& c);
// Above 0 when d lies strictly inside the circle through the counter-clockwise a, b, c; 0 on it.
__int128 inCircle(const Point& a, const Point& b, const Point& c, const Point& d);

// The Delaunay triangulation of distinct points (each within kCoordinateLimit):
// every point is a corner, the triangles tile the convex hull, none has zero
// area. Of co-circular points the same input always gets the same choice.
// Empty when there are fewer than three points or all are collinear.
std::vector<Triangle> delaunay(const std::vector<Point>& points);

// The smallest inner angle of the triangle, in degrees.
double smallestAngle(const std::vector<Point>& points, const Triangle& t);

// Removes, again and again, every triangle with an edge on the mesh's border
// whose smallest angle is below `minimumAngle` degrees; a triangle whose three
// edges are shared stays until its neighbours have gone. Keeps the order of the rest.
void removeBorderSlivers(const std::vector<Point>& points, std::vector<Triangle>& triangles, double minimumAngle);

}  // namespace meshTriangulator
