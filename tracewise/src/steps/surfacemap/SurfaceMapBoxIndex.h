#pragma once
// The component boxes that Avoid Components keeps map points out of, and the
// question whether a candidate lies in one of them. Each box is a rectangle in
// its component's own frame; a candidate's offset from the component is
// mirrored (bottom side) and turned back by the component's rotation before it
// is compared, bounds included. The index buckets the boxes by the placed
// rectangle's bounding box, so that a candidate meets only the few boxes near
// it; its answers equal those of trying every box in turn.

#include <cstddef>
#include <cstdint>
#include <vector>

struct SurfaceMapComponentBox {
    double x = 0, y = 0, rotation = 0;  // the component's position and rotation (degrees)
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
};

class SurfaceMapBoxIndex {
public:
    // Plain: every box is tried in turn, the reference the index must match.
    enum class Lookup { Indexed, Plain };

    SurfaceMapBoxIndex(std::vector<SurfaceMapComponentBox> boxes, bool mirror, Lookup lookup = Lookup::Indexed);

    // True when (px, py) lies in some box.
    bool covers(double px, double py) const;
    bool empty() const { return boxes_.empty(); }
    const std::vector<SurfaceMapComponentBox>& boxes() const { return boxes_; }

private:
    bool inBox(std::size_t i, double px, double py) const;

    std::vector<SurfaceMapComponentBox> boxes_;
    std::vector<double> cos_, sin_;  // of the turn back, per box
    bool mirror_;
    Lookup lookup_;
    // Buckets of size cell_ from (x0_, y0_), nx_ by ny_; each lists the boxes whose placed bounds reach it.
    double x0_ = 0, y0_ = 0, cell_ = 1;
    int64_t nx_ = 0, ny_ = 0;
    std::vector<uint32_t> start_;  // nx_ * ny_ + 1 offsets into members_
    std::vector<uint32_t> members_;
    struct Bounds {
        double x0, x1, y0, y1;
    };
    std::vector<Bounds> bounds_;
    std::vector<uint32_t> wide_;  // boxes whose bounds are not finite, tried on every query
};
