#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "Triangulation.h"

namespace meshTriangulator {
namespace {

using Points = std::vector<Point>;
using Triangles = std::vector<Triangle>;

// What makes `mesh` the Delaunay triangulation of the hull of `points`, checked
// by plain loops over every point: counter-clockwise corners of the list, no
// point strictly inside a circumcircle, each directed edge once, and the
// unshared edges one counter-clockwise cycle of supporting lines of the set
// (with consistent orientation that makes the triangles tile the hull).
::testing::AssertionResult isDelaunayOfHull(const Points& points, const Triangles& mesh) {
    const int n = static_cast<int>(points.size());
    std::set<int> corners;
    std::set<std::pair<int, int>> edges;
    for (const Triangle& t : mesh) {
        for (int c : {t.a, t.b, t.c})
            if (c < 0 || c >= n) return ::testing::AssertionFailure() << "corner " << c << " is no point";
        if (orientation(points[t.a], points[t.b], points[t.c]) <= 0)
            return ::testing::AssertionFailure()
                   << "triangle " << t.a << " " << t.b << " " << t.c << " is not counter-clockwise";
        for (const auto& e : {std::pair{t.a, t.b}, std::pair{t.b, t.c}, std::pair{t.c, t.a}})
            if (!edges.insert(e).second)
                return ::testing::AssertionFailure() << "edge " << e.first << "-" << e.second << " twice";
        corners.insert({t.a, t.b, t.c});
        for (int d = 0; d < n; ++d)
            if (d != t.a && d != t.b && d != t.c && inCircle(points[t.a], points[t.b], points[t.c], points[d]) > 0)
                return ::testing::AssertionFailure()
                       << "point " << d << " inside the circle of " << t.a << " " << t.b << " " << t.c;
    }
    if (static_cast<int>(corners.size()) != n)
        return ::testing::AssertionFailure() << corners.size() << " of " << n << " points are corners";
    std::map<int, int> border;  // from -> to of the unshared edges
    for (const auto& [u, v] : edges) {
        if (edges.count({v, u})) continue;
        if (!border.emplace(u, v).second) return ::testing::AssertionFailure() << "two border edges leave " << u;
        for (int w = 0; w < n; ++w)
            if (orientation(points[u], points[v], points[w]) < 0)
                return ::testing::AssertionFailure() << "point " << w << " outside border edge " << u << "-" << v;
    }
    if (border.empty()) return ::testing::AssertionFailure() << "no border";
    size_t walked = 0;
    int at = border.begin()->first;
    do {
        const auto next = border.find(at);
        if (next == border.end()) return ::testing::AssertionFailure() << "the border stops at " << at;
        at = next->second;
    } while (++walked <= border.size() && at != border.begin()->first);
    if (walked != border.size()) return ::testing::AssertionFailure() << "the border is not one cycle";
    return ::testing::AssertionSuccess();
}

// The triangles turned to start at their smallest corner, in order.
Triangles normalized(Triangles mesh) {
    for (Triangle& t : mesh)
        while (t.a > t.b || t.a > t.c) t = {t.b, t.c, t.a};
    std::sort(mesh.begin(), mesh.end(), [](const Triangle& x, const Triangle& y) {
        return std::tuple(x.a, x.b, x.c) < std::tuple(y.a, y.b, y.c);
    });
    return mesh;
}

// Twice the area of every triangle, summed.
__int128 doubleArea(const Points& points, const Triangles& mesh) {
    __int128 sum = 0;
    for (const Triangle& t : mesh) sum += orientation(points[t.a], points[t.b], points[t.c]);
    return sum;
}

Points randomPoints(size_t count, int64_t range, unsigned seed) {
    std::mt19937_64 random(seed);
    std::uniform_int_distribution<int64_t> coordinate(-range, range);
    std::set<std::pair<int64_t, int64_t>> seen;
    Points points;
    while (points.size() < count) {
        const Point p{coordinate(random), coordinate(random)};
        if (seen.insert({p.x, p.y}).second) points.push_back(p);
    }
    return points;
}

Points grid(int columns, int rows, int64_t spacing) {
    Points points;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) points.push_back({c * spacing, r * spacing});
    return points;
}

TEST(MeshTriangulatorDelaunay, PredicatesAreExactAtTheCoordinateLimit) {
    const int64_t L = kCoordinateLimit;
    EXPECT_GT(orientation({-L, -L}, {L, -L}, {L, L}), 0);
    EXPECT_EQ(orientation({-L, -L}, {0, 0}, {L, L}), 0);
    EXPECT_GT(orientation({-L, -L}, {L, L - 1}, {0, 0}), 0);
    EXPECT_LT(orientation({-L, -L}, {L, L}, {1, 0}), 0);
    // The corners of the widest square lie on one circle; one unit inward is inside.
    EXPECT_EQ(inCircle({-L, -L}, {L, -L}, {L, L}, {-L, L}), 0);
    EXPECT_GT(inCircle({-L, -L}, {L, -L}, {L, L}, {-L + 1, L - 1}), 0);
    EXPECT_LT(inCircle({-L, -L}, {L, -L}, {L, L - 1}, {-L, L}), 0);
}

TEST(MeshTriangulatorDelaunay, RandomPointsOverTheWholeRangeAndInWholeMils) {
    for (const auto& [range, seed] : {std::pair{kCoordinateLimit, 1u}, std::pair{int64_t{6000} * 1000, 2u}}) {
        Points points = randomPoints(1000, range, seed);
        if (range != kCoordinateLimit)
            for (Point& p : points) p = {p.x / 1000 * 1000, p.y / 1000 * 1000};  // whole mils, some alike
        std::sort(points.begin(), points.end(),
                  [](const Point& a, const Point& b) { return std::pair(a.x, a.y) < std::pair(b.x, b.y); });
        points.erase(std::unique(points.begin(), points.end()), points.end());
        std::shuffle(points.begin(), points.end(), std::mt19937(seed));
        const Triangles mesh = delaunay(points);
        EXPECT_TRUE(isDelaunayOfHull(points, mesh)) << "range " << static_cast<long long>(range);
        EXPECT_EQ(delaunay(points), mesh);
    }
}

TEST(MeshTriangulatorDelaunay, GridsOfCoCircularPointsTileTheirRectangle) {
    for (const auto& [columns, rows] : {std::pair{2, 2}, std::pair{20, 15}, std::pair{1, 30}, std::pair{50, 2}}) {
        const Points points = grid(columns, rows, 500'000);
        const Triangles mesh = delaunay(points);
        if (columns == 1) {
            EXPECT_TRUE(mesh.empty());
            continue;
        }
        EXPECT_TRUE(isDelaunayOfHull(points, mesh)) << columns << " x " << rows;
        EXPECT_EQ(mesh.size(), static_cast<size_t>(2 * (columns - 1) * (rows - 1)));
        EXPECT_EQ(doubleArea(points, mesh), static_cast<__int128>(2) * (columns - 1) * (rows - 1) * 500'000 * 500'000);
        EXPECT_EQ(delaunay(points), mesh);
        // The same grid in another order is meshed as validly.
        Points reversed(points.rbegin(), points.rend());
        EXPECT_TRUE(isDelaunayOfHull(reversed, delaunay(reversed)));
    }
}

TEST(MeshTriangulatorDelaunay, NearlyCollinearSets) {
    struct Case {
        const char* name;
        Points points;
    };
    std::vector<Case> cases;
    // A row with every third point one thousandth of a mil above it.
    Points row;
    for (int i = 0; i < 200; ++i) row.push_back({i * 1000, i % 3 == 0 ? 1 : 0});
    cases.push_back({"row with raised points", row});
    // A long straight row and a single point just off its line, at either end or the middle.
    for (const int at : {0, 100, 199}) {
        Points p;
        for (int i = 0; i < 200; ++i) p.push_back({i * 1000, i * 7000});
        p[at].x += 1;
        cases.push_back({"row with one point off", p});
    }
    // A slanted row across the whole range, every point shifted by at most one unit.
    Points slant;
    std::mt19937 random(7);
    for (int i = 0; i <= 400; ++i) {
        const int64_t t = -kCoordinateLimit + i * (kCoordinateLimit / 200);
        slant.push_back({t, t / 3 + static_cast<int64_t>(random() % 3) - 1});
    }
    cases.push_back({"wobbling slant over the range", slant});
    // Points on a circle's arc of small sagitta: nearly straight and co-circular.
    Points arc;
    for (int i = -30; i <= 30; ++i) arc.push_back({i * 1000, i * i});
    arc.push_back({0, 5'000'000});
    cases.push_back({"flat parabola and a far point", arc});
    for (const Case& c : cases) {
        const Triangles mesh = delaunay(c.points);
        EXPECT_TRUE(isDelaunayOfHull(c.points, mesh)) << c.name;
        EXPECT_EQ(delaunay(c.points), mesh) << c.name;
    }
}

TEST(MeshTriangulatorDelaunay, TooFewOrCollinearPointsGiveNoTriangle) {
    EXPECT_TRUE(delaunay({}).empty());
    EXPECT_TRUE(delaunay({{0, 0}, {5, 5}}).empty());
    EXPECT_TRUE(delaunay({{0, 0}, {5, 5}, {-3, -3}, {10, 10}}).empty());
    EXPECT_TRUE(delaunay({{0, 7}, {0, -2}, {0, 100}}).empty());
    const Points three = {{0, 0}, {10, 0}, {0, 10}};
    EXPECT_EQ(normalized(delaunay(three)), (Triangles{{0, 1, 2}}));
}

// The boundary sliver: B lies 50 mils inside the hull edge from A to C, so ABC is
// Delaunay with an angle of 0.57 degrees. P and Q, 50 mils apart in the middle,
// give thin triangles that are surrounded by others.
Points sliverSet() {
    return {{0, 0},
            {10'000'000, 0},
            {10'000'000, 10'000'000},
            {0, 10'000'000},
            {5'000'000, 50'000},
            {5'000'000, 4'975'000},
            {5'000'000, 5'025'000}};
}

bool onBorder(const Triangles& mesh, const Triangle& t) {
    std::set<std::pair<int, int>> edges;
    for (const Triangle& u : mesh) edges.insert({{u.a, u.b}, {u.b, u.c}, {u.c, u.a}});
    return !edges.count({t.b, t.a}) || !edges.count({t.c, t.b}) || !edges.count({t.a, t.c});
}

TEST(MeshTriangulatorSlivers, TheBorderSliverGoesAndTheThinInnerTrianglesStay) {
    const Points points = sliverSet();
    const Triangles all = delaunay(points);
    ASSERT_TRUE(isDelaunayOfHull(points, all));
    Triangles thinBorder, thinInner;
    for (const Triangle& t : all)
        if (smallestAngle(points, t) < 15) (onBorder(all, t) ? thinBorder : thinInner).push_back(t);
    ASSERT_EQ(normalized(thinBorder), (Triangles{{0, 1, 4}}));
    ASSERT_GE(thinInner.size(), 2u);
    Triangles kept = all;
    removeBorderSlivers(points, kept, 15);
    Triangles expected;
    for (const Triangle& t : all)
        if (!(t == thinBorder[0])) expected.push_back(t);
    EXPECT_EQ(kept, expected);
    // The angle itself: under one degree nothing goes.
    kept = all;
    removeBorderSlivers(points, kept, 0.5);
    EXPECT_EQ(kept, all);
}

TEST(MeshTriangulatorSlivers, LayersOfSliversArePeeledUntilTheBorderMeetsTheAngle) {
    // Points 20, 40 and 60 mils inside the bottom edge: each layer is a sliver
    // that reaches the border once the layer below it has gone.
    const Points points = {
        {0, 0}, {10'000'000, 0}, {5'000'000, 20'000}, {5'000'000, 40'000}, {5'000'000, 60'000}, {5'000'000, 8'000'000}};
    const Triangles all = delaunay(points);
    ASSERT_TRUE(isDelaunayOfHull(points, all));
    Triangles kept = all;
    removeBorderSlivers(points, kept, 15);
    EXPECT_EQ(kept.size(), 2u);
    for (const Triangle& t : kept) {
        EXPECT_TRUE(onBorder(kept, t));
        EXPECT_GE(smallestAngle(points, t), 15);
    }
    // Every one of them too thin: nothing is left.
    kept = all;
    removeBorderSlivers(points, kept, 60);
    EXPECT_TRUE(kept.empty());
}

TEST(MeshTriangulatorSlivers, AnAngleEqualToTheMinimumMeetsIt) {
    // The right isosceles triangles of a grid have 45 degrees.
    const Points points = grid(3, 3, 1000);
    Triangles mesh = delaunay(points);
    for (const Triangle& t : mesh) EXPECT_NEAR(smallestAngle(points, t), 45, 1e-12);
    removeBorderSlivers(points, mesh, 45);
    EXPECT_EQ(mesh.size(), 8u);
    removeBorderSlivers(points, mesh, 45.001);
    EXPECT_TRUE(mesh.empty());
}

}  // namespace
}  // namespace meshTriangulator
