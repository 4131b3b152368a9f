/*
 * Answers whether a point lies in at least one placed component rectangle. The constructor
 * prepares each box's rotation terms and padded bounds and, unless the lookup is Plain, sorts the
 * box numbers into a uniform grid held in two flat arrays. A query then reads a single bucket,
 * discards boxes by their bounds and leaves the decision to inBox, the same test the plain scan
 * uses. Boxes without finite bounds stay out of the grid and are tested on every grid query.
 */
#include "steps/surfacemap/SurfaceMapBoxIndex.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/mdlCalculateExtentsArcs.h"

namespace {
constexpr int64_t kMaxBuckets = int64_t{1} << 20;
}

SurfaceMapBoxIndex::SurfaceMapBoxIndex(std::vector<SurfaceMapComponentBox> boxes, bool mirror, Lookup lookup)
    : boxes_(std::move(boxes)), mirror_(mirror), lookup_(lookup) {
    const size_t n = boxes_.size();
    cos_.resize(n);
    sin_.resize(n);
    bounds_.resize(n);
    double gx0 = HUGE_VAL, gx1 = -HUGE_VAL, gy0 = HUGE_VAL, gy1 = -HUGE_VAL, size = 0;
    size_t sized = 0;
    for (size_t i = 0; i < n; ++i) {
        const SurfaceMapComponentBox& b = boxes_[i];
        // The negated angle serves the way back from board to box in inBox; the corner loop below
        // applies the opposite turn with the same terms. At rotation 90 the cosine is 0 and the
        // sine -1, so corner (1, 0) lands on (0, 1).
        const double a = mdlCalculateExtents::degToRad(-b.rotation);
        cos_[i] = std::cos(a);
        sin_[i] = std::sin(a);
        // The placed rectangle's bounds: the box's corners turned forward, mirrored, moved to the component,
        // widened a little so that rounding never leaves out a point the exact test takes.
        Bounds& w = bounds_[i];
        w = {HUGE_VAL, -HUGE_VAL, HUGE_VAL, -HUGE_VAL};
        for (const double u : {b.xMin, b.xMax})
            for (const double v : {b.yMin, b.yMax}) {
                double mx = cos_[i] * u + sin_[i] * v;
                const double my = -sin_[i] * u + cos_[i] * v;
                if (mirror_) mx = -mx;
                w.x0 = std::min(w.x0, b.x + mx);
                w.x1 = std::max(w.x1, b.x + mx);
                w.y0 = std::min(w.y0, b.y + my);
                w.y1 = std::max(w.y1, b.y + my);
            }
        const double pad = 1e-7 * (1 + std::fabs(b.x) + std::fabs(b.y) + std::fabs(b.xMin) + std::fabs(b.xMax) +
                                   std::fabs(b.yMin) + std::fabs(b.yMax));
        w = {w.x0 - pad, w.x1 + pad, w.y0 - pad, w.y1 + pad};
        if (!(std::isfinite(w.x0) && std::isfinite(w.x1) && std::isfinite(w.y0) && std::isfinite(w.y1))) {
            // Bounds that are no numbers: the exact test decides on every query.
            wide_.push_back(static_cast<uint32_t>(i));
            // Inverted bounds mark the box as absent from the grid: the filling loop skips it
            // because x0 is greater than x1.
            w = {HUGE_VAL, -HUGE_VAL, HUGE_VAL, -HUGE_VAL};
            continue;
        }
        gx0 = std::min(gx0, w.x0);
        gx1 = std::max(gx1, w.x1);
        gy0 = std::min(gy0, w.y0);
        gy1 = std::max(gy1, w.y1);
        size += std::max(w.x1 - w.x0, w.y1 - w.y0);
        ++sized;
    }
    if (lookup_ == Lookup::Plain || sized == 0) return;
    x0_ = gx0;
    y0_ = gy0;
    // The cell is the mean of the boxes' longer sides: sides of 10 and 30 give 20. The lower limit
    // keeps the divisions valid when the boxes have almost no size.
    cell_ = std::max(size / static_cast<double>(sized), 1e-9);
    const auto counts = [&] {
        // The extra cell holds the far edge: an extent of 100 with cell 20 puts that edge in
        // column 5, so six columns are needed.
        nx_ = static_cast<int64_t>(std::floor((gx1 - gx0) / cell_)) + 1;
        ny_ = static_cast<int64_t>(std::floor((gy1 - gy0) / cell_)) + 1;
    };
    counts();
    // Each doubling roughly quarters the grid: 2000 by 2000 buckets exceed the limit, 1000 by 1000
    // fit.
    while (nx_ * ny_ > kMaxBuckets) {
        cell_ *= 2;
        counts();
    }
    const auto range = [&](const Bounds& w, int64_t& i0, int64_t& i1, int64_t& j0, int64_t& j1) {
        i0 = std::clamp<int64_t>(static_cast<int64_t>(std::floor((w.x0 - x0_) / cell_)), 0, nx_ - 1);
        i1 = std::clamp<int64_t>(static_cast<int64_t>(std::floor((w.x1 - x0_) / cell_)), 0, nx_ - 1);
        j0 = std::clamp<int64_t>(static_cast<int64_t>(std::floor((w.y0 - y0_) / cell_)), 0, ny_ - 1);
        j1 = std::clamp<int64_t>(static_cast<int64_t>(std::floor((w.y1 - y0_) / cell_)), 0, ny_ - 1);
    };
    start_.assign(static_cast<size_t>(nx_ * ny_) + 1, 0);
    // The first pass counts each bucket one slot ahead, the second turns counts into offsets and
    // writes the members. Counts 2, 0, 3 become starts 0, 2, 2, 5, so bucket 1 is empty and bucket
    // 2 owns members 2 to 4. The separate fill cursors leave start_ intact for queries.
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<uint32_t> fill;
        if (pass == 1) {
            for (size_t k = 1; k < start_.size(); ++k) start_[k] += start_[k - 1];
            members_.resize(start_.back());
            fill.assign(start_.begin(), start_.end() - 1);
        }
        for (size_t i = 0; i < n; ++i) {
            const Bounds& w = bounds_[i];
            if (!(w.x0 <= w.x1)) continue;
            int64_t i0, i1, j0, j1;
            range(w, i0, i1, j0, j1);
            // A box is entered in every bucket its bounds touch, which is why a query needs to
            // read only one.
            for (int64_t j = j0; j <= j1; ++j)
                for (int64_t k = i0; k <= i1; ++k) {
                    const size_t bucket = static_cast<size_t>(j * nx_ + k);
                    if (pass == 0) ++start_[bucket + 1];
                    else members_[fill[bucket]++] = static_cast<uint32_t>(i);
                }
        }
    }
}

bool SurfaceMapBoxIndex::inBox(size_t i, double px, double py) const {
    const SurfaceMapComponentBox& b = boxes_[i];
    double dx = px - b.x, dy = py - b.y;
    mdlCalculateExtents::rotateScalePoint(dx, dy, 0, 0, 1, cos_[i], sin_[i], mirror_ ? -1 : 0);
    // Points on the edge count as inside.
    return b.xMin <= dx && dx <= b.xMax && b.yMin <= dy && dy <= b.yMax;
}

bool SurfaceMapBoxIndex::covers(double px, double py) const {
    if (lookup_ == Lookup::Plain) {
        for (size_t i = 0; i < boxes_.size(); ++i)
            if (inBox(i, px, py)) return true;
        return false;
    }
    for (const uint32_t i : wide_)
        if (inBox(i, px, py)) return true;
    if (nx_ == 0) return false;
    const double fx = std::floor((px - x0_) / cell_), fy = std::floor((py - y0_) / cell_);
    // Checked as doubles before the casts, because converting an out-of-range value to an integer
    // is undefined; the negated form also turns away NaN. A point outside the grid is outside all
    // finite bounds.
    if (!(fx >= 0 && fx < static_cast<double>(nx_) && fy >= 0 && fy < static_cast<double>(ny_))) return false;
    const size_t bucket = static_cast<size_t>(static_cast<int64_t>(fy) * nx_ + static_cast<int64_t>(fx));
    for (uint32_t k = start_[bucket]; k < start_[bucket + 1]; ++k) {
        const uint32_t i = members_[k];
        const Bounds& w = bounds_[i];
        if (px < w.x0 || px > w.x1 || py < w.y0 || py > w.y1) continue;
        if (inBox(i, px, py)) return true;
    }
    return false;
}
