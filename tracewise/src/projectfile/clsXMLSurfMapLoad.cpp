#include "projectfile/clsXMLSurfMapLoad.h"

#include "app/mdlFormatDataConversions.h"
#include "model/mdlFormatDataUnits.h"
#include "compat/Error.h"
#include "model/clsBoard.h"
#include "model/clsSurfaceMap.h"
#include "model/colBoards.h"
#include "model/colSurfaceMapPoints.h"
#include "model/colSurfaceMaps.h"
#include "model/mdlModelRefs.h"
#include "projectfile/mdlXMLValues.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

namespace {

using mdlModel::objectRef;
using namespace mdlXMLValues;

constexpr const char* kClass = "clsXMLSurfMapLoad";

}  // namespace

clsXMLSurfMapLoad::clsXMLSurfMapLoad() : colBoardsWithSufMapData_(std::make_shared<colBoards>()) {}

void clsXMLSurfMapLoad::colBoardsWithSufMapData(std::shared_ptr<colBoards> boards) {
    compat::trap(compat::memberText(kClass, "Set", "colBoardsWithSufMapData"), 250, [&] {
        colBoardsWithSufMapData_ = std::move(boards);
        countSurfMaps();
    });
}

void clsXMLSurfMapLoad::countSurfMaps() {
    compat::trap(compat::memberText(kClass, "countSurfMaps"), 248, [&] {
        int32_t n = 0;
        for (const auto& b : objectRef(colBoardsWithSufMapData_, "colBoardsWithSufMapData"))
            for (const auto& m : objectRef(b->colSurfaceMaps(), "colSurfaceMaps"))
                if (objectRef(m->colSurfaceMapPoints(), "colSurfaceMapPoints").Count() > 0) ++n;
        intSurfMapsLoaded_ = n;
    });
}

std::string_view clsXMLSurfMapLoad::getAttributeOrEmpty(const saxxml::Attributes& a, std::string_view name) const {
    return tolerantAttribute(a, name);
}

// Equal units unchanged; a unit other than inches, mils and millimetres gives 0.
double clsXMLSurfMapLoad::toPageUnits(double value) const {
    return mdlFormatData::unitsToPageUnits(value, static_cast<int16_t>(intSourceUnits_));
}

void clsXMLSurfMapLoad::startElement(const std::string&, const std::string& localName, const std::string&,
                                     const saxxml::Attributes& attributes) {
    compat::trap(compat::memberText(kClass, "startElement"), 247, [&] {
        if (localName == "Project")
            readProject(attributes);
        else if (localName == "Board")
            readBoard(attributes);
        else if (localName == "SurfaceMap")
            readSurfaceMap(attributes);
        else if (localName == "SurfaceMapPoint")
            readSurfaceMapPoint(attributes);
    });
}

void clsXMLSurfMapLoad::readProject(const saxxml::Attributes& a) {
    const std::string_view units = getAttributeOrEmpty(a, "ocx_measuring_units");
    if (units.empty() || !isNumeric(units)) {
        // No unit named: the lengths stay as they are.
        int16_t pageUnit = 0;
        vxeditor::instance().getPageUnit(pageUnit);
        intSourceUnits_ = pageUnit;
        return;
    }
    const int32_t code = readInteger16(units);
    // Any other code would turn every length into 0.
    if (!mdlFormatData::isPageUnitCode(code))
        throw compat::Error(compat::err::InvalidArgument, kClass,
                            "The length unit " + std::string(units) +
                                " of the project file is none of 0 (inches), 1 (mils), 2 (millimetres), 3 (1/1016 "
                                "inch) and 4 (10 nanometres).");
    intSourceUnits_ = code;
}

void clsXMLSurfMapLoad::readBoard(const saxxml::Attributes& a) {
    strCurrentBoardKey_ = std::string(getAttributeOrEmpty(a, "geometry_number"));
    const std::string_view name = getAttributeOrEmpty(a, "board_name");
    // The maps of a second element of one board join the first.
    if (strCurrentBoardKey_.empty() || colBoardsWithSufMapData_->Exists(strCurrentBoardKey_)) return;
    const auto board = colBoardsWithSufMapData_->Add(readInteger16(strCurrentBoardKey_), 0, "", 0, 0, 0, 0,
                                                     strCurrentBoardKey_);
    board->strName = name.empty() ? strCurrentBoardKey_ : std::string(name);
    countSurfMaps();
}

void clsXMLSurfMapLoad::readSurfaceMap(const saxxml::Attributes& a) {
    strCurrentSurfaceMapName_ = std::string(getAttributeOrEmpty(a, "name"));
    const double grid = toPageUnits(readDecimal(getAttributeOrEmpty(a, "grid_spacing")));
    const int32_t angle = readInteger16(getAttributeOrEmpty(a, "minimum_angle"));
    const std::string placement(getAttributeOrEmpty(a, "placement_algorithm"));
    if (strCurrentBoardKey_.empty() || !colBoardsWithSufMapData_->Exists(strCurrentBoardKey_)) return;
    auto& maps = objectRef(colBoardsWithSufMapData_->Item(strCurrentBoardKey_)->colSurfaceMaps(), "colSurfaceMaps");
    // A map of a name already there keeps its settings; the points join it.
    if (maps.Exists(strCurrentSurfaceMapName_)) return;
    maps.Add(strCurrentSurfaceMapName_, grid, angle, placement, strCurrentSurfaceMapName_);
    countSurfMaps();
}

void clsXMLSurfMapLoad::readSurfaceMapPoint(const saxxml::Attributes& a) {
    const std::string& name = strictAttribute(a, "name");
    const int32_t geometry = readInteger16(getAttributeOrEmpty(a, "geometry_number"));
    const double x = toPageUnits(readDecimal(getAttributeOrEmpty(a, "x_location")));
    const double y = toPageUnits(readDecimal(getAttributeOrEmpty(a, "y_location")));
    const std::string zone(getAttributeOrEmpty(a, "zone"));
    const std::string type(getAttributeOrEmpty(a, "type"));
    const double deltaZ = readDecimal(getAttributeOrEmpty(a, "delta_z"));
    const int32_t number = readInteger16(getAttributeOrEmpty(a, "point_number"));
    if (strCurrentBoardKey_.empty() || !colBoardsWithSufMapData_->Exists(strCurrentBoardKey_)) return;
    auto& maps = objectRef(colBoardsWithSufMapData_->Item(strCurrentBoardKey_)->colSurfaceMaps(), "colSurfaceMaps");
    if (strCurrentSurfaceMapName_.empty() || !maps.Exists(strCurrentSurfaceMapName_)) return;
    auto& points = objectRef(maps.Item(strCurrentSurfaceMapName_)->colSurfaceMapPoints(), "colSurfaceMapPoints");
    // The first point of a name stays.
    if (points.Exists(name)) return;
    points.Add(name, geometry, x, y, zone, type, deltaZ, number, name);
    countSurfMaps();
}
