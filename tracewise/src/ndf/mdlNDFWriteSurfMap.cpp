/*
 * Builds surfmap.ndf for one side of the export board from that side's surface map.
 * writeSurfMapNdf looks the map up, stops quietly when there is none or it is empty, and otherwise
 * hands SurfMapFile::write to writeSideNdf as the callback that prints the body. The body is a
 * fixed heading, then the reference and measured points, then the X-ray points with their extra
 * numbers. The board and the mils factor both come from exportState(), so that state must be
 * filled in before the call.
 */
#include <set>
#include <string>
#include <utility>

#include "model/clsBoard.h"
#include "model/clsXRayPoint.h"
#include "model/colSurfaceMapPoints.h"
#include "model/colSurfaceMaps.h"
#include "model/colXRayPoints.h"
#include "model/mdlModelRefs.h"
#include "ndf/mdlNDFWriteSideFiles.h"
#include "ndf/mdlNDFWriteSideRules.h"
#include "ndf/mdlNDFWriteState.h"
#include "ndfcheck/NdfOutputFile.h"
#include "ndfcheck/NdfText.h"
#include "ndfcheck/mdlCheckSum.h"

namespace mdlNDFWrite {
namespace {

using mdlModel::objectRef;

enum class PointKind { Empty, XRay, TopSideReference, Measured };

// Any type word other than the three named ones counts as Measured, so a point with an unknown
// type is written as an "@" record rather than dropped.
PointKind kindOf(const clsSurfaceMapPoint& point) {
    if (NdfText::equalsWordNoCase(point.strType, "Empty")) return PointKind::Empty;
    if (NdfText::equalsWordNoCase(point.strType, "X-ray")) return PointKind::XRay;
    if (NdfText::equalsWordNoCase(point.strType, "Top Side Reference")) return PointKind::TopSideReference;
    return PointKind::Measured;
}

// A length in whole mils, halves to even.
double wholeMils(double pageUnits) { return NdfText::nearestWhole(pageUnits * exportState().milsFactor); }

// The map of the side when it holds points, else none.
std::shared_ptr<clsSurfaceMap> sideMap(const clsBoard& board, bool sideA) {
    const colSurfaceMaps& maps = objectRef(board.colSurfaceMaps(), "colSurfaceMaps");
    const char* name = sideA ? "Top" : "Bottom";
    if (!maps.Exists(name)) return nullptr;
    auto map = maps.Item(name);
    // A map without points is treated like a missing map, so the caller writes no file for it.
    if (objectRef(objectRef(map, "clsSurfaceMap").colSurfaceMapPoints(), "colSurfaceMapPoints").Count() == 0)
        return nullptr;
    return map;
}

// The key of the point's X-ray record: the text after the first blank of its
// name, or, for a name without one, the position key of its location.
std::string xrayKey(const clsSurfaceMapPoint& point) {
    const size_t blank = point.strName.find(' ');
    // Only the first blank separates: the name "P 12 A" gives the key "12 A".
    if (blank != std::string::npos) return point.strName.substr(blank + 1);
    return clsXRayPoint::positionKey(point.dblXLocation, point.dblYLocation);
}

// Keeps references to the board and the map, so both must outlive the object; writeSurfMapNdf
// holds the map's shared pointer for that long.
class SurfMapFile {
public:
    SurfMapFile(const clsBoard& board, const clsSurfaceMap& map, bool sideA) : board_(board), map_(map), sideA_(sideA) {}

    void write(NdfOutputFile& file) {
        mdlCheckSum::printLine(file, ".UNIT: mils");
        mdlCheckSum::printLine(file, ".MINIMUM_MESH_ANGLE: " + std::to_string(map_.intMinimumAngle));
        mdlCheckSum::printLine(file, "");
        mdlCheckSum::printLine(file, "#  X   Y   DeltaZ");
        const colSurfaceMapPoints& points = objectRef(map_.colSurfaceMapPoints(), "colSurfaceMapPoints");
        // Places are compared after rounding: points at X 100.2 and 100.4 mils with equal Y are
        // both at 100, and the first in collection order is written. Reference and measured points
        // share the set, so they also displace each other.
        std::set<std::pair<double, double>> written;
        for (const auto& p : points) {
            const clsSurfaceMapPoint& point = objectRef(p, "clsSurfaceMapPoint");
            const PointKind kind = kindOf(point);
            if (kind == PointKind::Empty || kind == PointKind::XRay) continue;
            if (!written.insert(position(point)).second) continue;
            if (kind == PointKind::TopSideReference)
                mdlCheckSum::printLine(file, ".TOP_SIDE_REFERENCE:  " + values(point));
            else
                mdlCheckSum::printLine(file, "@ " + values(point));
        }
        // The X-ray pass starts with an empty set, so an X-ray point may stand at the place of a
        // point written above.
        written.clear();
        const colXRayPoints& records = objectRef(map_.colXRayPoints(), "colXRayPoints");
        for (const auto& p : points) {
            const clsSurfaceMapPoint& point = objectRef(p, "clsSurfaceMapPoint");
            if (kindOf(point) != PointKind::XRay) continue;
            if (!written.insert(position(point)).second) continue;
            const std::string key = xrayKey(point);
            // Without a record the nine numbers that follow the coordinates are not available, so
            // the point gets no line.
            if (!records.Exists(key)) continue;
            const clsXRayPoint& r = objectRef(records.Item(key), "clsXRayPoint");
            std::string line = "@ " + values(point);
            // The order of this list is the order of the fields in the line.
            for (int32_t v : {r.intSide, r.intFGI, r.intFOV, r.intFBWidth, r.intTechnique, r.intX1, r.intY1, r.intX2,
                              r.intY2})
                line.append(" ").append(std::to_string(v));
            mdlCheckSum::printLine(file, line);
        }
    }

private:
    // The point's own place in whole mils (not mirrored), which tells points apart.
    static std::pair<double, double> position(const clsSurfaceMapPoint& point) {
        return {wholeMils(point.dblXLocation), wholeMils(point.dblYLocation)};
    }

    // X (mirrored on side B) and Y in whole mils and the height offset to four decimals.
    std::string values(const clsSurfaceMapPoint& point) const {
        std::string text;
        // On side B the X is measured from the opposite edge: with an extent of 5000 mils, a point
        // at 1200 is written as 3800. The subtraction is done in page units, before scaling and
        // rounding.
        NdfText::appendNumber(text, wholeMils(sideA_ ? point.dblXLocation : board_.dblXExtent - point.dblXLocation));
        NdfText::appendField(text, wholeMils(point.dblYLocation));
        // Scaling by 10000 before rounding keeps four decimals: 1.23456 becomes 12345.6, then
        // 12346, then 1.2346.
        NdfText::appendField(text, NdfText::nearestWhole(point.dblDeltaZ * 10000.0) / 10000.0);
        return text;
    }

    const clsBoard& board_;
    const clsSurfaceMap& map_;
    bool sideA_;
};

}  // namespace

void writeSurfMapNdf(const std::filesystem::path& folder, bool sideA) {
    const clsBoard& board = objectRef(exportState().g_clsExportBoard, "g_clsExportBoard");
    const auto map = sideMap(board, sideA);
    if (!map) return;
    SurfMapFile surfMap(board, *map, sideA);
    // The callback refers to the local surfMap, so it is valid only until this function returns.
    writeSideNdf(folder, {"surfmap.ndf", "surfmapNdf.header"}, [&](NdfOutputFile& file) { surfMap.write(file); });
}

}  // namespace mdlNDFWrite
