#pragma once
// The size rules and the cluster stage of the Voiding test, apart from the
// image, so that each can be worked on its own.

#include <cstdint>
#include <vector>

#include "vexarlib/alginterface/AlgPrimitives.h"

namespace orb2 {

// The fast mode's circles: outer diameter, inner diameter, the pass-2 circle
// and the two radius-filter radii, all in pixels.
struct VoidFastSizes {
    int32_t s1 = 0;
    int32_t s2 = 0;
    int32_t c3 = 0;
    float r1 = 0.0f;
    float r2 = 0.0f;
};
VoidFastSizes voidFastSizes(int32_t diameter, float minVoid, float edgeZone);

// The accurate mode's block grid over the pad square of side D around (cx, cy).
struct VoidGrid {
    int32_t x1 = 0, y1 = 0;
    int32_t nx = 0, ny = 0;
    // The cut-off map: its first pixel and its side.
    int32_t mapX = 0, mapY = 0, mapSide = 0;
};
VoidGrid voidAccurateGrid(int32_t diameter, int32_t cx, int32_t cy);

// The square window around a candidate, 2 x halfSide + 1 wide, and the circle
// candidates were kept in (none when radius is negative).
struct VoidWindow {
    int32_t halfSide = 0;
    int32_t cx = 0, cy = 0;
    float radius = -1.0f;
};
// The fast mode's window from its pass-2 circle; the accurate mode's from the minimum void diameter (pixels).
int32_t voidFastHalfSide(int32_t windowBasis);
int32_t voidAccurateHalfSide(float minVoid);
// Candidates with more than this many candidates in a whole window are dense; within
// a circle, more than the dense fraction of the window's other positions inside it.
int32_t voidDenseLimit(int32_t halfSide, float denseFactor);
std::vector<t_PixelPoint> voidDensePixels(const std::vector<t_PixelPoint>& candidates, const VoidWindow& window,
                                          float denseFactor);
// Labels per dense pixel (1, 2, ...), merged; made = the number of labels first made.
std::vector<int32_t> voidLabelClusters(const std::vector<t_PixelPoint>& dense, int32_t& made);

struct VoidCluster {
    int32_t x, y, extent;
};
// Labels 1 to 10: every cluster wider than minVoid pixels, and the summed
// squared extents of all of them.
std::vector<VoidCluster> voidClusters(const std::vector<t_PixelPoint>& dense, const std::vector<int32_t>& label,
                                      float minVoid, double& area);

}  // namespace orb2
