/*
 * Fills, copies and mirrors the collection of points on a surface map. CopySelfTransposeX walks
 * the points once and builds two new collections side by side: each point is added under its
 * other-side name, and the X-ray record found through its old position is filed under the new one.
 * Two helpers derive that name and the mirrored cell of a placeholder. The caller's record pointer
 * serves as input during the walk and as output at its end.
 */
#include "model/colSurfaceMapPoints.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "app/mdlMainSurfaceMapCells.h"
#include "compat/Text.h"
#include "model/clsXRayPoint.h"
#include "model/colXRayPoints.h"

namespace {

// copySelf is left unset because CopySelf below does not go through trapCopySelf; the mirroring
// method brings its own tag, 480.
const compat::CollectionTags tags{.className = "colSurfaceMapPoints", .add = 473, .item = 474, .count = 475,
                                  .remove = 476, .newEnum = 477, .initialize = 478, .terminate = 479};
constexpr int transposeTag = 480;
constexpr std::string_view transposeText = "colSurfaceMapPoints:CopySelfTransposeX ";

// Drops one leading zero or adds one: "0R1" gives "R1", "R1" gives "0R1", and an empty name gives
// "0".
std::string otherSideName(const std::string& name) {
    return !name.empty() && name.front() == '0' ? name.substr(1) : "0" + name;
}

// The cell of the same row in the mirrored column, N + 1 - c of N columns; a
// text that names no cell of the grid stays as it is.
std::string mirroredCell(const std::string& zone, int32_t columns) {
    // With 10 columns and B among the row letters, "B3" becomes "B8" and "B10" becomes "B1".
    const size_t digits = zone.find_first_of("0123456789");
    if (digits == 0 || digits == std::string::npos) return zone;
    const std::string_view row(zone.data(), digits);
    const auto& letters = mdlMain::getSurfaceMapRowLetters();
    if (std::find(letters.begin(), letters.end(), row) == letters.end()) return zone;
    int32_t column = 0;
    const char* end = zone.data() + zone.size();
    const auto [ptr, ec] = std::from_chars(zone.data() + digits, end, column);
    // The number must fill the whole rest of the text, lie within the grid and have no leading
    // zero: "B3x", "B03" and, with 10 columns, "B11" come back unchanged. A number too large for
    // int32_t is caught through ec.
    if (ec != std::errc() || ptr != end || column < 1 || column > columns || zone[digits] == '0') return zone;
    return std::string(row) + std::to_string(columns + 1 - column);
}

}  // namespace

colSurfaceMapPoints::colSurfaceMapPoints() : ModelCollection(tags) {}

std::shared_ptr<clsSurfaceMapPoint> colSurfaceMapPoints::Add(std::string strName, int32_t intGeometrynumber,
                                                             double dblXLocation, double dblYLocation,
                                                             std::string strZone, std::string strType,
                                                             double dblDeltaZ, int32_t intPointNumber,
                                                             std::string_view sKey) {
    auto p = std::make_shared<clsSurfaceMapPoint>();
    p->strName = std::move(strName);
    p->intGeometrynumber = intGeometrynumber;
    p->dblXLocation = dblXLocation;
    p->dblYLocation = dblYLocation;
    p->strZone = std::move(strZone);
    p->strType = std::move(strType);
    p->dblDeltaZ = dblDeltaZ;
    p->intPointNumber = intPointNumber;
    return addElement(std::move(p), sKey);
}

std::shared_ptr<colSurfaceMapPoints> colSurfaceMapPoints::CopySelf() const {
    auto copy = std::make_shared<colSurfaceMapPoints>();
    copy->reserve(items_.Count());
    for (const auto& e : items_) {
        const clsSurfaceMapPoint& s = mdlModel::objectRef(e, "clsSurfaceMapPoint");
        copy->Add(s.strName, s.intGeometrynumber, s.dblXLocation, s.dblYLocation, s.strZone, s.strType, s.dblDeltaZ,
                  s.intPointNumber, s.strName);
    }
    return copy;
}

std::shared_ptr<colSurfaceMapPoints> colSurfaceMapPoints::CopySelfTransposeX(
    double dblBoardXtent, double dblGridSpace, std::shared_ptr<colXRayPoints>& colXRayPts) const {
    return compat::trap(transposeText, transposeTag, [&] {
        const colXRayPoints& source = mdlModel::objectRef(colXRayPts, "colXRayPoints");
        auto points = std::make_shared<colSurfaceMapPoints>();
        auto xrays = std::make_shared<colXRayPoints>();
        points->reserve(items_.Count());
        int32_t columns = -1;  // worked out when the first "Empty" point needs it
        for (const auto& e : items_) {
            const clsSurfaceMapPoint& s = mdlModel::objectRef(e, "clsSurfaceMapPoint");
            const std::string name = otherSideName(s.strName);
            double x = dblBoardXtent - s.dblXLocation;
            std::string zone;
            // All three tests count: an "Empty" point that lies anywhere else is mirrored like the
            // other points.
            if (compat::equalsIgnoreCase(s.strType, "Empty") && s.dblXLocation == 0 && s.dblYLocation == 0) {
                // The placeholder of an empty grid cell stays at 0, 0 and names the mirrored cell.
                x = s.dblXLocation;
                // Only the column count is read, so the Y extent goes in as 0.
                if (columns < 0) columns = mdlMain::getSurfaceMapGridCounts(dblBoardXtent, 0, dblGridSpace).intCols;
                zone = mirroredCell(s.strZone, columns);
            } else {
                // The cell follows from the new position, not from strZone: on a board 10 wide, X
                // 3 has become 7 by now.
                zone = mdlMain::getSurfaceMapCellName(x, s.dblYLocation, dblGridSpace);
            }
            // name must not be moved into the first argument, since the key is a view of the same
            // string.
            points->Add(name, s.intGeometrynumber, x, s.dblYLocation, std::move(zone), s.strType, s.dblDeltaZ,
                        s.intPointNumber, name);
            const std::string oldKey = clsXRayPoint::positionKey(s.dblXLocation, s.dblYLocation);
            // A point without a record adds none, and a record at no point's position is left out
            // of the new collection.
            if (source.Exists(oldKey)) {
                const clsXRayPoint& r = *source.Item(oldKey);
                const std::string newKey = clsXRayPoint::positionKey(x, s.dblYLocation);
                xrays->Add(newKey, r.intSide, r.intFGI, r.intFOV, r.intFBWidth, r.intTechnique, r.intX1, r.intY1,
                           r.intX2, r.intY2, newKey);
            }
        }
        // source refers to the object that colXRayPts holds, so the replacement has to wait until
        // the loop is over; done earlier, it could free records still to be read.
        colXRayPts = std::move(xrays);
        return points;
    });
}
