/*
 * Rebuilds one board side's surface map from a point file: checks the file, clears the side's old
 * drawing, has the mesh made, then draws grid, labels and point symbols and stores the matched
 * points in the board's map. Control runs from SurfaceMapNDFToDataStruct through DrawMesh to
 * SaveToDataStructAndVX and buildSurfaceMapFromPointData, and the mesh points filled by DrawMesh
 * link the two halves. Records hold mils while the drawing uses page units, so they are converted
 * before being compared. The model is written last, so a failure on the way leaves the stored map
 * as it was.
 */
#include "project/mdlMainSurfaceMapLoader.h"

#include <cmath>
#include <memory>

#include "model/mdlFormatDataUnits.h"
#include "app/mdlMainMessageBox.h"
#include "app/mdlMainSurfaceMapCells.h"
#include "compat/Error.h"
#include "compat/Numbers.h"
#include "model/clsBoard.h"
#include "model/clsProject.h"
#include "model/clsXRayPoint.h"
#include "model/colBoards.h"
#include "model/colSurfaceMapPoints.h"
#include "model/colSurfaceMaps.h"
#include "model/colXRayPoints.h"
#include "model/mdlModelRefs.h"
#include "ndf/mdlMainSurfaceMapRead.h"
#include "vxeditor/vxeditorInstance.h"

namespace mdlMain {
namespace {

// Tolerance per axis, not a distance: both differences must be strictly below it.
constexpr double kSamePlace = 0.001;  // page units

void box(const std::string& text, const std::string& title) {
    mdlMain::showMessageBox(text, ui::MsgButtons::Ok, ui::MsgIcon::None, title);
}

clsBoard& boardOf(int16_t geometry) {
    const clsProject& project = mdlModel::objectRef(gProject, "gProject");
    return mdlModel::objectRef(
        mdlModel::objectRef(project.colBoards(), "colBoards").Item(std::to_string(geometry)), "clsBoard");
}

// The result is both the name and the key of a side's map in colSurfaceMaps, so a changed text
// would no longer find maps stored under the old one.
const char* sideName(bool top) { return top ? "Top" : "Bottom"; }

// The stored map's spacing; for a side without one (or spacing 0) a quarter of
// the larger extent in mils, to the project's decimals, at most 1500 mils.
double sideSpacing(const clsBoard& board, bool top) {
    // The result is in page units, but the fallback is worked out in mils because the cap and the
    // rounding apply there. A board of 4000 by 3000 mils gets 4000 / 4 = 1000 mils; one of 8000 by
    // 5000 would get 2000 and is held at 1500.
    const colSurfaceMaps& maps = mdlModel::objectRef(board.colSurfaceMaps(), "colSurfaceMaps");
    double spacing = maps.Exists(sideName(top)) ? mdlModel::objectRef(maps.Item(sideName(top)), "clsSurfaceMap").dblGridSpacing : 0;
    if (spacing != 0) return spacing;
    const double x = mdlFormatData::pageUnitsToMils(board.dblXExtent);
    const double y = mdlFormatData::pageUnitsToMils(board.dblYExtent);
    const double quarter = compat::roundDecimals((x > y ? x : y) / 4, gProject->intDecimalPlaces);
    return mdlFormatData::milsToPageUnits(quarter >= 1500 ? 1500 : quarter);
}

bool samePlace(double x1, double y1, double x2, double y2) {
    return std::fabs(x1 - x2) < kSamePlace && std::fabs(y1 - y2) < kSamePlace;
}

// An empty text counts as 0, while a text that cannot be read raises an error, so a bad height
// stops the build before the model is touched.
double deltaZOf(const std::string& text) {
    double v = 0;
    if (!text.empty() && !parsePlainNumber(text, v, true))
        throw compat::Error(compat::err::TypeMismatch, "mdlMain", "The delta Z \"" + text + "\" is not a number.");
    return text.empty() ? 0 : v;
}

// Empty gives 0. Fractions are floored before the range test, so 12.7 gives 12, -0.5 gives -1 and
// 32767.9 still passes as 32767, while -32768.5 floors to -32769 and is refused.
int32_t xrayField(const std::string& text, const std::string& path, int32_t line) {
    double v = 0;
    if (text.empty()) return 0;
    if (!parsePlainNumber(text, v) || std::floor(v) < -32768 || std::floor(v) > 32767)
        throw compat::Error(compat::err::Overflow, "mdlMain",
                            "File " + path + ", line " + std::to_string(line) + ": the X-ray value \"" + text +
                                "\" is not a whole number of -32768 to 32767.");
    return static_cast<int32_t>(std::floor(v));
}

}  // namespace

int16_t surfaceMapFileAngle(const std::string& strPath, const std::vector<std::string>& dataLines) {
    for (const std::string& line : dataLines) {
        if (line.find(".MINIMUM_MESH_ANGLE:") == std::string::npos) continue;
        std::string text = line;
        // 20 is the length of the tag, and the two must change together. The line
        // ".MINIMUM_MESH_ANGLE: 25" leaves " 25", which the trimming below turns into "25".
        for (size_t at = text.find(".MINIMUM_MESH_ANGLE:"); at != std::string::npos;
             at = text.find(".MINIMUM_MESH_ANGLE:"))
            text.erase(at, 20);
        while (!text.empty() && text.front() == ' ') text.erase(0, 1);
        while (!text.empty() && text.back() == ' ') text.pop_back();
        double v = 0;
        // The limit on the size keeps the conversion to 16 bits in range. The narrower range of 1
        // to 60 is left to SurfaceMapNDFToDataStruct.
        if (!parsePlainNumber(text, v) || std::fabs(v) > 32767)
            throw compat::Error(compat::err::TypeMismatch, "mdlMain",
                                "File " + strPath + ": the minimum mesh angle \"" + text + "\" is not a number.");
        const int16_t angle = compat::toInt16(v);
        // Returning inside the loop makes the first angle line decide; later ones are not looked
        // at.
        return angle == 0 ? 15 : angle;
    }
    return 15;
}

int16_t SurfaceMapNDFToDataStruct(const std::string& strPath, int16_t intBoardGeometryNumber, bool blnTop) {
    const std::string title = "mdlMain, SurfaceMapNDFToDataStruct";
    try {
        const std::vector<std::string> lines = readNdfDataLines(strPath);
        if (lines.empty())
            throw compat::Error(compat::err::InvalidArgument, "mdlMain", "File " + strPath + " holds no data line.");
        const int16_t angle = surfaceMapFileAngle(strPath, lines);
        if (angle < 1 || angle > 60) {
            mdlMain::showMessageBox("The minimum angle is out of valid range.  Please enter angle between 1 and 60 degrees.",
                                    ui::MsgButtons::Ok, ui::MsgIcon::None);
            return -1;
        }
        // Refuse what cannot be built before anything is deleted.
        const clsBoard& board = boardOf(intBoardGeometryNumber);
        // Uses the same spacing rule as the later build, so a grid with too many rows is refused
        // while the old drawing still stands.
        checkSurfaceMapGridRows(board.dblYExtent, sideSpacing(board, blnTop));
        // Called only for the errors it raises; the records are dropped here and read again in
        // buildSurfaceMapFromPointData.
        readSurfaceMapPointRecords(strPath, blnTop, mdlFormatData::pageUnitsToMils(board.dblXExtent));

        SurfaceMapLayers layers;
        // Takes away the graphics but not the stored map. removeSurfaceMapSide would also drop the
        // map, and with it the spacing that sideSpacing looks up again for the new grid.
        if (deleteSurfaceMapEntities(intBoardGeometryNumber, blnTop, &layers) < 0) {
            box("", title);
            return -1;
        }
        const clsProject& project = *gProject;
        // Zero means that the deletion met no mesh entity, as on a side not drawn before, so the
        // project's layer numbers for this side are used.
        if (layers.intMesh == 0) {
            layers.intPoint = static_cast<int16_t>(blnTop ? project.intSurfaceMapPointTopLayerNumber
                                                          : project.intSurfaceMapPointBottomLayerNumber);
            layers.intMesh = static_cast<int16_t>(blnTop ? project.intSurfaceMapMeshTopLayerNumber
                                                         : project.intSurfaceMapMeshBottomLayerNumber);
        }
        // The grid layer is decided on its own, so a grid found without a mesh goes back to the
        // layer it was on.
        if (layers.intGrid == 0)
            layers.intGrid = static_cast<int16_t>(blnTop ? project.intSurfaceMapGridTopLayerNumber
                                                         : project.intSurfaceMapGridBottomLayerNumber);
        std::vector<MeshPoint> meshPoints;
        const int16_t meshed = DrawMesh(strPath, layers.intMesh, intBoardGeometryNumber, blnTop, meshPoints);
        if (meshed != 0) return meshed;
        const int16_t saved = SaveToDataStructAndVX(strPath, intBoardGeometryNumber, meshPoints, blnTop,
                                                    layers.intGrid, layers.intPoint, angle);
        // A failed build leaves no part of its drawing behind.
        if (saved != 0) deleteSurfaceMapEntities(intBoardGeometryNumber, blnTop);
        return saved;
    } catch (const std::exception& e) {
        box(e.what(), title);
        return -1;
    }
}

int16_t SaveToDataStructAndVX(const std::string& strPath, int16_t intGeometry, const std::vector<MeshPoint>& meshPoints,
                              bool blnTop, int16_t intGridLayer, int16_t intPointLayer, int16_t intMinimumAngle) {
    const std::string title = "mdlMain, SaveToDataStructAndVX";
    // Errors of the build become -1 here instead of travelling on, because
    // SurfaceMapNDFToDataStruct removes the partial drawing on a nonzero return, not in its own
    // catch.
    try {
        const clsBoard& board = boardOf(intGeometry);
        // A local copy, since the build takes the grid layer by reference and passes it on to
        // DrawLines; a change made there does not reach the caller.
        int16_t gridLayer = intGridLayer;
        if (buildSurfaceMapFromPointData(strPath, meshPoints, intGeometry, gridLayer, intPointLayer, board.dblXExtent,
                                         board.dblYExtent, sideSpacing(board, blnTop), blnTop, intMinimumAngle) != 0) {
            box("The viewer refused a surface-map point of " + strPath + "; the map was not stored.", title);
            return -1;
        }
        return 0;
    } catch (const std::exception& e) {
        box(e.what(), title);
        return -1;
    }
}

int16_t buildSurfaceMapFromPointData(const std::string& strPath, const std::vector<MeshPoint>& meshPoints,
                                     int16_t intGeometry, int16_t& intGridLayer, int16_t intPointLayer,
                                     double dblXExtent, double dblYExtent, double dblSpacing, bool blnTop,
                                     int16_t intMinimumAngle) {
    // Repeated although SurfaceMapNDFToDataStruct has checked already, because this function is
    // public and takes its extents and spacing from the caller. It does not clean up after itself:
    // on -1 or an exception, whatever was drawn stays for the caller to delete.
    checkSurfaceMapGridRows(dblYExtent, dblSpacing);
    const SurfaceMapGridCounts counts = getSurfaceMapGridCounts(dblXExtent, dblYExtent, dblSpacing);
    const SurfaceMapPointRecords file =
        readSurfaceMapPointRecords(strPath, blnTop, mdlFormatData::pageUnitsToMils(dblXExtent));
    // Width and height are whole cells times the spacing, not the board extents: 5 columns at a
    // spacing of 2 give a width of 10.
    if (DrawLines(intGeometry, dblSpacing, counts.intRows, counts.intCols, counts.intCols * dblSpacing,
                  counts.intRows * dblSpacing, intGridLayer) != 0)
        return -1;
    drawGridLabels(intGeometry, dblSpacing, counts.intCols, counts.intRows, intGridLayer);

    // The record pointer refers into file.records, so that list must stay alive and unchanged
    // while places is in use.
    struct Place {
        double x, y;
        const SurfaceMapRecord* record;
    };
    std::vector<Place> places;
    for (const SurfaceMapRecord& r : file.records)
        places.push_back({mdlFormatData::milsToPageUnits(r.dblXMils), mdlFormatData::milsToPageUnits(r.dblYMils), &r});

    vxeditor::VxControl& vx = vxeditor::instance();
    const auto pointGeometry = static_cast<int16_t>(gProject->intSurfaceMapPointGeometryNumber);
    auto working = std::make_shared<colSurfaceMapPoints>();
    auto xrays = std::make_shared<colXRayPoints>();
    for (size_t i = 0; i < meshPoints.size(); ++i) {
        const MeshPoint& m = meshPoints[i];
        // The leading 0 keeps the names of the two sides apart: the tenth point is "010" on top
        // and "10" on the bottom.
        const std::string name = (blnTop ? "0" : "") + std::to_string(i + 1);
        int32_t pos = 0;
        if (vx.addInsert(intGeometry, pointGeometry, name, 18, m.dblX, m.dblY, 0.0, 0, intPointLayer, pos) < 0) return -1;
        // The flag is what deleteSurfaceMapEntities goes by, so a symbol that could not be flagged
        // is deleted at once; otherwise no later clean-up would find it.
        if (vx.setEntityClassWord(intGeometry, pos, kSurfaceMapItemFlag) < 0) {
            vx.deleteEntity(intGeometry, pos);
            return -1;
        }
        // Reference, then X-ray, then laser: a later match replaces an earlier one.
        std::string type = "Laser";
        double deltaZ = 0;
        const SurfaceMapRecord* xray = nullptr;
        // Within one kind the first matching record in file order counts, because of the break. A
        // mesh point that no record matches stays "Laser" with a delta Z of 0.
        for (const auto kind : {SurfaceMapRecord::Kind::TopSideReference, SurfaceMapRecord::Kind::XRay,
                                SurfaceMapRecord::Kind::Laser})
            for (const Place& p : places) {
                if (p.record->kind != kind || !samePlace(p.x, p.y, m.dblX, m.dblY)) continue;
                type = kind == SurfaceMapRecord::Kind::TopSideReference ? "Top Side Reference"
                       : kind == SurfaceMapRecord::Kind::XRay            ? "X-ray"
                                                                         : "Laser";
                deltaZ = deltaZOf(p.record->strDeltaZ);
                if (kind == SurfaceMapRecord::Kind::XRay) xray = p.record;
                break;
            }
        double number = 0;
        parsePlainNumber(m.strId, number);
        working->Add(name, intGeometry, m.dblX, m.dblY, getSurfaceMapCellName(m.dblX, m.dblY, dblSpacing), type,
                     deltaZ, compat::toInt16(number), name);
        // The type is tested as well as the pointer, since xray stays set when a laser record has
        // replaced the type afterwards.
        if (type == "X-ray" && xray) {
            std::vector<int32_t> v;
            for (const std::string& f : xray->xrayFields) v.push_back(xrayField(f, strPath, xray->intLine));
            const std::string key = clsXRayPoint::positionKey(m.dblX, m.dblY);
            // Points that share a position key keep the first record.
            if (!xrays->Exists(key)) xrays->Add(key, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], key);
        }
    }
    // The file's point lines, in file order, pick the points the map keeps.
    auto kept = std::make_shared<colSurfaceMapPoints>();
    // Each point line takes the first drawn point within the tolerance. A line that meets none is
    // passed over, and a mesh point that no line picks is drawn but not stored.
    for (const Place& p : places)
        for (const auto& w : *working) {
            if (!samePlace(w->dblXLocation, w->dblYLocation, p.x, p.y)) continue;
            // The kind plays no part here: an X-ray line and a laser line at the same coordinates
            // pick the same point, and the second one raises this error.
            if (kept->Exists(w->strName))
                throw compat::Error(compat::err::DuplicateKey, "mdlMain",
                                    "File " + strPath + ", line " + std::to_string(p.record->intLine) +
                                        ": the point line picks point " + w->strName + " a second time.");
            kept->Add(w->strName, w->intGeometrynumber, w->dblXLocation, w->dblYLocation, w->strZone, w->strType,
                      w->dblDeltaZ, w->intPointNumber, w->strName);
            break;
        }
    // The model is changed only from here on, after every record has been parsed and matched.
    clsBoard& board = boardOf(intGeometry);
    colSurfaceMaps& maps = mdlModel::objectRef(board.colSurfaceMaps(), "colSurfaceMaps");
    // Spacing and angle are written only when the map is created; an existing map keeps its own
    // and gets new points.
    if (!maps.Exists(sideName(blnTop)))
        maps.Add(sideName(blnTop), dblSpacing, intMinimumAngle, "Center of Grid", sideName(blnTop));
    clsSurfaceMap& map = mdlModel::objectRef(maps.Item(sideName(blnTop)), "clsSurfaceMap");
    map.colSurfaceMapPoints(kept);
    if (file.blnXRay) map.colXRayPoints(xrays);
    return 0;
}

}  // namespace mdlMain
