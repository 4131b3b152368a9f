#include "Triangulation.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <tuple>
#include <utility>

namespace meshTriangulator {

__int128 orientation(const Point& a, const Point& b, const Point& c) {
    return static_cast<__int128>(b.x - a.x) * (c.y - a.y) - static_cast<__int128>(b.y - a.y) * (c.x - a.x);
}

__int128 inCircle(const Point& a, const Point& b, const Point& c, const Point& d) {
    // Differences up to 2^28, lifted terms up to 2^57, products up to 2^114.
    const __int128 adx = a.x - d.x, ady = a.y - d.y;
    const __int128 bdx = b.x - d.x, bdy = b.y - d.y;
    const __int128 cdx = c.x - d.x, cdy = c.y - d.y;
    const __int128 alift = adx * adx + ady * ady;
    const __int128 blift = bdx * bdx + bdy * bdy;
    const __int128 clift = cdx * cdx + cdy * cdy;
    return alift * (bdx * cdy - cdx * bdy) - blift * (adx * cdy - cdx * ady) + clift * (adx * bdy - bdx * ady);
}

namespace {

constexpr int kNone = -1;

int nextEdge(int e) { return e % 3 == 2 ? e - 2 : e + 1; }
int prevEdge(int e) { return e % 3 == 0 ? e + 2 : e - 1; }

// A sweep: every point added lies outside the mesh of the points before it
// (it is the farthest along the sweep), so it only sees a chain of the hull;
// the edges it covers are then made Delaunay by flips. Half-edge e of triangle
// e / 3 runs from corner_[e] to corner_[nextEdge(e)]; twin_[e] is the
// half-edge the other way, kNone on the hull.
class Sweep {
public:
    explicit Sweep(const std::vector<Point>& points) : p_(points) {}

    std::vector<Triangle> run() {
        const int n = static_cast<int>(p_.size());
        if (n < 3) return {};
        std::vector<int> order(n);
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(), [&](int a, int b) { return sweepKey(p_[a]) < sweepKey(p_[b]); });
        int first = 2;  // the first point off the line of the two first ones
        while (first < n && orientation(p_[order[0]], p_[order[1]], p_[order[first]]) == 0) ++first;
        if (first == n) return {};
        corner_.reserve(6 * static_cast<size_t>(n));
        twin_.reserve(6 * static_cast<size_t>(n));
        hullNext_.assign(n, kNone);
        hullPrev_.assign(n, kNone);
        hullEdge_.assign(n, kNone);
        fan(std::vector<int>(order.begin(), order.begin() + first), order[first]);
        for (int i = first + 1; i < n; ++i) add(order[i], order[i - 1]);
        std::vector<Triangle> out;
        out.reserve(corner_.size() / 3);
        for (size_t t = 0; t < corner_.size(); t += 3) out.push_back({corner_[t], corner_[t + 1], corner_[t + 2]});
        return out;
    }

private:
    // The order of the sweep: along a slanted direction, so that the rows and
    // columns of a grid do not reach the hull all at once; then across it.
    static std::pair<int64_t, int64_t> sweepKey(const Point& p) { return {7 * p.x + 3 * p.y, 7 * p.y - 3 * p.x}; }

    void link(int a, int b) {
        twin_[a] = b;
        if (b != kNone) twin_[b] = a;
    }

    // A counter-clockwise triangle i0 i1 i2 whose half-edges i0-i1, i1-i2, i2-i0 face a, b, c.
    int addTriangle(int i0, int i1, int i2, int a, int b, int c) {
        const int t = static_cast<int>(corner_.size());
        corner_.insert(corner_.end(), {i0, i1, i2});
        twin_.insert(twin_.end(), {kNone, kNone, kNone});
        link(t, a);
        link(t + 1, b);
        link(t + 2, c);
        return t;
    }

    void setHull(int from, int to, int edge) {
        hullNext_[from] = to;
        hullPrev_[to] = from;
        hullEdge_[from] = edge;
    }

    // The collinear first points joined to the first point off their line:
    // the only triangulation of these points.
    void fan(const std::vector<int>& chain, int apex) {
        const bool left = orientation(p_[chain[0]], p_[chain[1]], p_[apex]) > 0;
        int shared = kNone, firstT = kNone, t = kNone;
        for (size_t i = 0; i + 1 < chain.size(); ++i) {
            const int u = chain[i], v = chain[i + 1];
            if (left) {
                t = addTriangle(u, v, apex, kNone, kNone, shared);
                setHull(u, v, t);
                shared = t + 1;
            } else {
                t = addTriangle(v, u, apex, kNone, shared, kNone);
                setHull(v, u, t);
                shared = t + 2;
            }
            if (firstT == kNone) firstT = t;
        }
        if (left) {
            setHull(chain.back(), apex, t + 1);
            setHull(apex, chain.front(), firstT + 2);
        } else {
            setHull(chain.front(), apex, firstT + 1);
            setHull(apex, chain.back(), t + 2);
        }
    }

    // Adds point `pi`, later in the sweep than all before it; `last` is the point
    // added before, a corner of the hull that `pi` sees.
    void add(int pi, int last) {
        const Point& p = p_[pi];
        int end = last;
        while (orientation(p_[end], p_[hullNext_[end]], p) < 0) end = hullNext_[end];
        int start = last;
        while (orientation(p_[hullPrev_[start]], p_[start], p) < 0) start = hullPrev_[start];
        covered_.clear();
        int shared = kNone, startEdge = kNone;
        for (int v = start; v != end;) {
            const int w = hullNext_[v];
            const int t = addTriangle(w, v, pi, hullEdge_[v], shared, kNone);
            if (startEdge == kNone) startEdge = t + 1;
            shared = t + 2;
            covered_.push_back(t);
            v = w;
        }
        setHull(start, pi, startEdge);
        setHull(pi, end, shared);
        for (const int e : covered_) legalize(e);
    }

    // Flips edge e and the edges behind it until each is locally Delaunay:
    // a flip only when the far corner lies strictly inside the circle, so ties keep their edge.
    void legalize(int e) {
        stack_.push_back(e);
        while (!stack_.empty()) {
            const int a = stack_.back();
            stack_.pop_back();
            const int b = twin_[a];
            if (b == kNone) continue;
            const int al = nextEdge(a), ar = prevEdge(a);
            const int bl = prevEdge(b), br = nextEdge(b);
            const int p0 = corner_[ar], pr = corner_[a], pl = corner_[al], p1 = corner_[bl];
            if (inCircle(p_[p0], p_[pr], p_[pl], p_[p1]) <= 0) continue;
            corner_[a] = p1;
            corner_[b] = p0;
            const int hbl = twin_[bl], har = twin_[ar];
            link(a, hbl);
            if (hbl == kNone) hullEdge_[p1] = a;
            link(b, har);
            if (har == kNone) hullEdge_[p0] = b;
            link(ar, bl);
            stack_.push_back(br);
            stack_.push_back(a);
        }
    }

    const std::vector<Point>& p_;
    std::vector<int> corner_, twin_;
    std::vector<int> hullNext_, hullPrev_, hullEdge_;
    std::vector<int> covered_, stack_;
};

double angleAt(const Point& o, const Point& u, const Point& v) {
    const __int128 ux = u.x - o.x, uy = u.y - o.y, vx = v.x - o.x, vy = v.y - o.y;
    __int128 cross = ux * vy - uy * vx;
    if (cross < 0) cross = -cross;
    const __int128 dot = ux * vx + uy * vy;
    return static_cast<double>(std::atan2(static_cast<long double>(cross), static_cast<long double>(dot)) * 180.0L /
                               3.141592653589793238462643383279502884L);
}

}  // namespace

std::vector<Triangle> delaunay(const std::vector<Point>& points) { return Sweep(points).run(); }

double smallestAngle(const std::vector<Point>& points, const Triangle& t) {
    const Point &a = points[t.a], &b = points[t.b], &c = points[t.c];
    return std::min({angleAt(a, b, c), angleAt(b, c, a), angleAt(c, a, b)});
}

void removeBorderSlivers(const std::vector<Point>& points, std::vector<Triangle>& triangles, double minimumAngle) {
    // An angle within this of the minimum counts as meeting it (45 degrees on a grid).
    constexpr double kAngleSlack = 1e-9;
    const int n = static_cast<int>(triangles.size());
    std::vector<bool> thin(n);
    for (int t = 0; t < n; ++t) thin[t] = smallestAngle(points, triangles[t]) < minimumAngle - kAngleSlack;
    // Neighbours across each edge, found by sorting the edges by their corners.
    struct Edge {
        int lo, hi, t, side;
    };
    std::vector<Edge> edges;
    edges.reserve(3 * static_cast<size_t>(n));
    for (int t = 0; t < n; ++t) {
        const int c[3] = {triangles[t].a, triangles[t].b, triangles[t].c};
        for (int s = 0; s < 3; ++s)
            edges.push_back({std::min(c[s], c[(s + 1) % 3]), std::max(c[s], c[(s + 1) % 3]), t, s});
    }
    std::sort(edges.begin(), edges.end(),
              [](const Edge& x, const Edge& y) { return std::tie(x.lo, x.hi) < std::tie(y.lo, y.hi); });
    std::vector<int> neighbour(3 * static_cast<size_t>(n), kNone);
    for (size_t i = 0; i + 1 < edges.size(); ++i) {
        if (edges[i].lo != edges[i + 1].lo || edges[i].hi != edges[i + 1].hi) continue;
        neighbour[3 * edges[i].t + edges[i].side] = edges[i + 1].t;
        neighbour[3 * edges[i + 1].t + edges[i + 1].side] = edges[i].t;
    }
    auto onBorder = [&](int t) {
        return neighbour[3 * t] == kNone || neighbour[3 * t + 1] == kNone || neighbour[3 * t + 2] == kNone;
    };
    std::vector<bool> removed(n);
    std::vector<int> queue;
    for (int t = 0; t < n; ++t)
        if (thin[t] && onBorder(t)) queue.push_back(t);
    for (size_t next = 0; next < queue.size(); ++next) {
        const int t = queue[next];
        if (removed[t]) continue;
        removed[t] = true;
        for (int s = 0; s < 3; ++s) {
            const int u = neighbour[3 * t + s];
            if (u == kNone) continue;
            for (int k = 0; k < 3; ++k)
                if (neighbour[3 * u + k] == t) neighbour[3 * u + k] = kNone;
            if (thin[u] && !removed[u]) queue.push_back(u);
        }
    }
    size_t kept = 0;
    for (int t = 0; t < n; ++t)
        if (!removed[t]) triangles[kept++] = triangles[t];
    triangles.resize(kept);
}

}  // namespace meshTriangulator
