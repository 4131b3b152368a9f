/*
 * Turns the board's surface points into the z offsets at which each view can be retested.
 * makeDeltaZs() drives the work: it sizes one list per view, loads points_ from the map file, then
 * fits a plane for each view and measures how far that plane strays from the view's height at the
 * corners of its field. The plane coefficients are working state shared by fitPlane() and
 * planeZ(), so the fit has to come first, and after a run they hold the last view's plane.
 * getDeltaZ() and getNumberOfDeltaZs() just look up the finished lists.
 */
#include "vexarlib/results/ViewSurface.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "runtimefiles/ViewListRecord.h"
#include "utilkit/FileReadException.h"
#include "utilkit/StreamStatus.h"
#include "vexarlib/alginterface/AlgInterface.h"
#include "vexarlib/board/CIASCAD.h"
#include "vexarlib/board/CadAccessors.h"
#include "vexarlib/alginterface/EngineAssert.h"
#include "vexarlib/base/EngineFiles.h"
#include "vexarlib/base/EnginePaths.h"
#include "vexarlib/base/EngineServices.h"
#include "vexarlib/results/ReTestHandler.h"

namespace {

const char* const source = "src\\vexarlib\\viewsurface";

// Truncates toward zero and clamps to the int32 range: -2.7 becomes -2 and 3e9 becomes 2147483647.
// NaN is caught first because clamping does not remove it, and casting it to an integer is
// undefined.
int32_t toInt32(double v) {
    if (!(v == v)) return 0;
    return static_cast<int32_t>(std::clamp(std::trunc(v), -2147483648.0, 2147483647.0));
}

}  // namespace

ViewSurface::ViewSurface(ReTestHandler* owner) : owner_(owner) {}

void ViewSurface::reset() {
    _numberOfViews = 0;
    deltaZStep = 0;
    deltaZMaximum = 0;
    maxNumberOfDeltaZs = 0;
    planeC0 = planeCx = planeCy = 0.0;
    points_.clear();
    _vDeltaZsForView.clear();
}

std::string ViewSurface::surfaceMapFile() const {
    const CIASCAD* cad = owner_ && owner_->getBase() ? owner_->getBase()->getCAD() : nullptr;
    char number[16];
    // Pads to three digits, so board 7 gives Map_res.007; without a loaded CAD the number is 000.
    std::snprintf(number, sizeof number, "%03d", cad ? static_cast<int>(cad->boardNumber) : 0);
    return getPanelRtfDirectory(cad ? cad->panelName : std::string()) + "\\Map_res." + number;
}

void ViewSurface::makeDeltaZs(const ViewListRecord* views, int32_t numberOfViews, int32_t step, int32_t maximum) {
    _numberOfViews = std::max(numberOfViews, 0);
    deltaZStep = step;
    deltaZMaximum = maximum;
    // The lists are emptied before the file is read: if readSurfacePoints() throws, each view has
    // a count of 0 instead of offsets left from an earlier call.
    _vDeltaZsForView.assign(static_cast<std::size_t>(_numberOfViews), {});
    maxNumberOfDeltaZs = 0;
    readSurfacePoints();
    computeDeltaZLists(views);
}

void ViewSurface::readSurfacePoints() {
    points_.clear();
    const std::string path = surfaceMapFile();
    std::ifstream in(enginepaths::openPath(path), std::ios::binary);
    StreamStatus::checkStreamStatus(in, "Error reading " + path);
    std::vector<double> numbers;
    std::string line;
    std::size_t lineNumber = 0;
    // The last group may end the file without a line break.
    while (std::getline(in, line)) {
        ++lineNumber;
        std::istringstream words(line);
        std::string word;
        while (words >> word) {
            // strtod sets errno on a range error but does not clear it, so an old ERANGE would
            // reject a good number.
            errno = 0;
            char* end = nullptr;
            const double v = std::strtod(word.c_str(), &end);
            if (end == word.c_str() || *end != '\0' || errno == ERANGE)
                throw FileReadException("Invalid number \"" + word + "\" in " + path + " on line " +
                                        std::to_string(lineNumber));
            numbers.push_back(v);
        }
    }
    if (in.bad()) throw FileReadException("Error reading " + path);
    if (numbers.size() < 2) return;
    // The first two numbers are skipped and the rest form groups of five, of which the first four
    // are kept. 12 numbers make 2 points; 13 leave one over and are refused while points_ is still
    // empty.
    const std::size_t groups = (numbers.size() - 2) / 5;
    if ((numbers.size() - 2) % 5 != 0)
        throw FileReadException("Incomplete surface point " + std::to_string(groups) + " in " + path + " on line " +
                                std::to_string(lineNumber));
    points_.reserve(groups);
    for (std::size_t g = 0; g < groups; ++g) {
        const double* p = numbers.data() + 2 + 5 * g;
        points_.emplace_back(toInt32(p[0]), toInt32(p[1]), toInt32(p[2]), toInt32(p[3]));
    }
}

bool ViewSurface::fitPlane(uint32_t packedIndices, uint32_t thirdIndex, uint32_t flags) {
    planeC0 = planeCx = planeCy = 0.0;
    const uint32_t index[3] = {packedIndices & 0xFFFF, packedIndices >> 16, thirdIndex & 0xFFFF};
    for (uint32_t i : index)
        if (i >= points_.size()) return false;
    double x[3], y[3], z[3];
    for (int k = 0; k < 3; ++k) {
        const SurfacePoint& p = points_[index[k]];
        x[k] = p.getX();
        y[k] = p.getY();
        z[k] = (flags & 0x10) ? p.getZA() : p.getZB();
    }
    // Cramer's rule on differences from the third point, for the form z = C0 - Cx*x - Cy*y. Points
    // (0,0,0), (10,0,5) and (0,10,0) give d = 100, w = -50 and a = 0, so Cx is -0.5 and planeZ(10,
    // 0) is 5.
    const double d = (x[0] - x[2]) * (y[1] - y[2]) - (y[0] - y[2]) * (x[1] - x[2]);
    if (d == 0.0) return true;  // the points lie on a line: z = 0
    const double a = (z[0] - z[2]) * (x[1] - x[2]) - (x[0] - x[2]) * (z[1] - z[2]);
    const double w = (y[0] - y[2]) * (z[1] - z[2]) - (z[0] - z[2]) * (y[1] - y[2]);
    planeCx = w / d;
    planeCy = a / d;
    planeC0 = (z[2] * d + y[2] * a + x[2] * w) / d;
    return true;
}

int32_t ViewSurface::planeZ(int32_t x, int32_t y) const { return toInt32(planeC0 - x * planeCx - y * planeCy); }

void ViewSurface::computeDeltaZLists(const ViewListRecord* views) {
    for (int32_t v = 0; v < _numberOfViews && views; ++v) {
        const ViewListRecord& r = views[v];
        // The casts to uint16_t keep a negative index from spilling into the other half: -1
        // becomes 65535, which fitPlane() refuses unless more than 65535 points were read.
        const uint32_t packed = static_cast<uint16_t>(r.surfacePoint1) | (static_cast<uint32_t>(static_cast<uint16_t>(r.surfacePoint2)) << 16);
        if (!fitPlane(packed, static_cast<uint16_t>(r.surfacePoint3), r.flags)) {
            char text[200];
            std::snprintf(text, sizeof text,
                          "View %d names a surface point beyond the %d points read; its plane is z = 0.\n",
                          static_cast<int>(v), static_cast<int>(points_.size()));
            if (EngineServices* e = owner_ ? owner_->getBase() : nullptr)
                e->CriticalError(text);
            else
                SYS_CriticalError(text);
        }
        const double h = unitsPerMil * static_cast<double>(GetFovMils(r.fovIndex)) * 0.5;
        // A view height of 0 counts as not given, and the plane's own height at the view centre
        // takes its place. The 64 bits keep the corner differences below from overflowing.
        const int64_t reference = r.viewHeight != 0 ? r.viewHeight : planeZ(r.centreX, r.centreY);
        const double corners[4][2] = {{r.centreX - h, r.centreY + h},
                                      {r.centreX + h, r.centreY + h},
                                      {r.centreX - h, r.centreY - h},
                                      {r.centreX + h, r.centreY - h}};
        int64_t high = 0, low = 0;
        for (int k = 0; k < 4; ++k) {
            const int64_t d = int64_t{planeZ(toInt32(corners[k][0]), toInt32(corners[k][1]))} - reference;
            high = std::max(high, d);
            low = k == 0 ? d : std::min(low, d);
        }
        // The larger deviation, up or down, capped at the maximum: corners at +120 and -350 with a
        // maximum of 300 give 300.
        const int64_t range = std::min<int64_t>(std::max(high, low < 0 ? -low : low), deltaZMaximum);
        std::vector<int32_t>& list = _vDeltaZsForView[static_cast<std::size_t>(v)];
        // These three entries are present however flat the surface is. Further pairs stay strictly
        // below the range: step 100 and range 300 add 200 and -200, five entries in total. The
        // test for a positive step is needed because the loop could not climb to the range
        // otherwise.
        list = {0, deltaZStep, -deltaZStep};
        if (deltaZStep > 0)
            for (int64_t t = 2 * int64_t{deltaZStep}; t < range; t += deltaZStep) {
                list.push_back(static_cast<int32_t>(t));
                list.push_back(static_cast<int32_t>(-t));
            }
        maxNumberOfDeltaZs = std::max(maxNumberOfDeltaZs, static_cast<int32_t>(list.size()));
    }
}

// An unknown view simply has no offsets here; unlike in getDeltaZ(), it is not reported.
int32_t ViewSurface::getNumberOfDeltaZs(int32_t viewNum) const {
    if (viewNum < 0 || viewNum >= static_cast<int32_t>(_vDeltaZsForView.size())) return 0;
    return static_cast<int32_t>(_vDeltaZsForView[static_cast<std::size_t>(viewNum)].size());
}

// reTestNumber counts from 1: with step 100, number 1 gives 0, number 2 gives 100 and number 3
// gives -100.
int32_t ViewSurface::getDeltaZ(int32_t viewNum, int32_t reTestNumber) const {
    if (viewNum < 0 || viewNum >= static_cast<int32_t>(_vDeltaZsForView.size())) {
        engineAssertReport("(viewNum <= _numberOfViews)", source, __LINE__);
        return 0;
    }
    const auto& list = _vDeltaZsForView[static_cast<std::size_t>(viewNum)];
    if (reTestNumber < 1 || reTestNumber > static_cast<int32_t>(list.size())) {
        engineAssertReport("(reTestNumber <= _vDeltaZsForView[viewNum].size())", source, __LINE__);
        return 0;
    }
    return list[static_cast<std::size_t>(reTestNumber - 1)];
}
