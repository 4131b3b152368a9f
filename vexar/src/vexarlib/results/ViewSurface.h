#pragma once
// The surface of the board under each view, for retests: reads the board's
// surface-map points ("Map_res." and the board number, in the panel RTF
// directory), fits a plane through the three points each view names and
// gives every view its list of z offsets 0, +step, -step, +2 step, -2 step,
// ... as far as its surface deviates under its field of view (at most the
// maximum). Owned by the retest handler, which looks offsets up under its
// lock. Lengths in nanometres (25400 per mil).

#include <cstdint>
#include <string>
#include <vector>

#include "vexarlib/results/SurfacePoint.h"

class ReTestHandler;
struct ViewListRecord;

class ViewSurface {
public:
    static constexpr double unitsPerMil = 25400.0;

    explicit ViewSurface(ReTestHandler* owner);

    // Reads the points and builds one list per view record; may throw the file exceptions of the points file.
    void makeDeltaZs(const ViewListRecord* views, int32_t numberOfViews, int32_t step, int32_t maximum);
    void readSurfacePoints();
    // The plane through the three points (packed: low 16 bits the first, high the second);
    // false (plane z = 0) when an index is outside the points read.
    bool fitPlane(uint32_t packedIndices, uint32_t thirdIndex, uint32_t flags);
    int32_t planeZ(int32_t x, int32_t y) const;
    int32_t getNumberOfDeltaZs(int32_t viewNum) const;
    // Entry reTestNumber - 1 of the view's list (reported and 0 outside it).
    int32_t getDeltaZ(int32_t viewNum, int32_t reTestNumber) const;
    void reset();

    int32_t getMaxNumberOfDeltaZs() const { return maxNumberOfDeltaZs; }
    const std::vector<SurfacePoint>& points() const { return points_; }
    double getPlaneC0() const { return planeC0; }
    double getPlaneCx() const { return planeCx; }
    double getPlaneCy() const { return planeCy; }
    // The surface-map file of the loaded board.
    std::string surfaceMapFile() const;

private:
    void computeDeltaZLists(const ViewListRecord* views);

    ReTestHandler* owner_;
    int32_t _numberOfViews = 0;
    int32_t deltaZStep = 0;
    int32_t deltaZMaximum = 0;
    int32_t maxNumberOfDeltaZs = 0;
    double planeC0 = 0.0;
    double planeCx = 0.0;
    double planeCy = 0.0;
    std::vector<SurfacePoint> points_;
    std::vector<std::vector<int32_t>> _vDeltaZsForView;
};
