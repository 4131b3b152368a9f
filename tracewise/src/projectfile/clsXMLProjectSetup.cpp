// The setup sections inside a Board element (board thickness, surface maps,
// inspection families) and the alignment groups of a board or a panel.

#include <string>
#include <vector>

#include "model/clsAlignmentGroup.h"
#include "model/clsBoard.h"
#include "model/clsBoardThicknessPointGroup.h"
#include "model/clsBoardThicknessPoints.h"
#include "model/clsInspectionFamily.h"
#include "model/clsInspectionPackage.h"
#include "model/clsPanel.h"
#include "model/clsSurfaceMap.h"
#include "model/colAlignmentGroups.h"
#include "model/colAlignmentPoints.h"
#include "model/colBoardThicknessGroups.h"
#include "model/colBoardThicknessPins.h"
#include "model/colInspectionFamilies.h"
#include "model/colInspectionPackages.h"
#include "model/colInspectionZones.h"
#include "model/colSurfaceMapPoints.h"
#include "model/colSurfaceMaps.h"
#include "model/mdlModelRefs.h"
#include "projectfile/clsXMLProject.h"
#include "projectfile/mdlXMLValues.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

namespace {

using namespace mdlXMLValues;
using mdlModel::objectRef;

// Class word of the viewer's inspection-zone inserts.
constexpr int32_t kInspectionZoneClass = 0x4000000;

// The data position of the first insert named `name` among `positions` of geometry `geom`; 0 when none.
int32_t positionOfNamedInsert(vxeditor::VxControl& viewer, int16_t geom, const std::vector<int32_t>& positions,
                              const std::string& name) {
    int16_t inserted = 0, mirror = 0, insertType = 0;
    float x = 0, y = 0, scale = 0, rotation = 0;
    std::string found;
    for (const int32_t pos : positions) {
        viewer.getInsert(geom, pos, inserted, x, y, scale, rotation, mirror, insertType, found);
        if (found == name) return pos;
    }
    return 0;
}

}  // namespace

void clsXMLProject::readBoardThicknessPoint(const Attributes& a) {
    intCurrentThicknessGroup = 0;
    thicknessGroup_.reset();
    if (!needParent(board_.get(), "board")) return;
    auto& points = objectRef(board_->clsBoardThicknessPoints(), "clsBoardThicknessPoints");
    // 1.-3. The groups that follow make up the whole setup.
    stepInteger16(a, "fov", points.intFOV);
    stepText(a, "technique", points.strTechnique);
    points.colBoardThicknessGroups(std::make_shared<colBoardThicknessGroups>());
}

void clsXMLProject::readBoardThicknessPointGroup(const Attributes& a) {
    thicknessGroup_.reset();
    if (!needParent(board_.get(), "board")) return;
    auto& points = objectRef(board_->clsBoardThicknessPoints(), "clsBoardThicknessPoints");
    auto& groups = objectRef(points.colBoardThicknessGroups(), "colBoardThicknessGroups");
    // 1.-2.
    intCurrentThicknessGroup = groups.Count() + 1;
    step("add group", [&] {
        thicknessGroup_ = groups.Add(strictAttribute(a, "component"), strictAttribute(a, "pin"),
                                     strictLength(a, "pitch"),
                                     readRegionalDecimal(strictAttribute(a, "delta_z")),
                                     mdlXMLValues::readInteger16(strictAttribute(a, "camera_settings")),
                                     "Group" + std::to_string(intCurrentThicknessGroup));
    });
}

void clsXMLProject::readBoardThicknessPin(const Attributes& a) {
    if (!needParent(thicknessGroup_.get(), "board-thickness group")) return;
    step("add pin", [&] {
        objectRef(thicknessGroup_->colBoardThicknessPins(), "colBoardThicknessPins")
            .Add(strictAttribute(a, "component"), strictAttribute(a, "pin"), strictOffset(a, "x_loc"),
                 strictOffset(a, "y_loc"), strictOffset(a, "x_min"), strictOffset(a, "y_min"), strictOffset(a, "x_max"),
                 strictOffset(a, "y_max"), readCount(strictAttribute(a, "pin_number")), "");
    });
}

void clsXMLProject::readAlignmentGroup(const Attributes& a) {
    alignmentGroup_.reset();
    const void* parent = blnInBoard ? static_cast<const void*>(board_.get()) : static_cast<const void*>(panel_.get());
    if (!needParent(parent, blnInBoard ? "board" : "panel")) return;
    // 1.-2.
    auto points = std::make_shared<colAlignmentPoints>();
    step("add group", [&] {
        auto& groups = objectRef(blnInBoard ? board_->colAlignmentGroups() : panel_->colAlignmentGroups(),
                                 "colAlignmentGroups");
        alignmentGroup_ = groups.Add(points, strictOffset(a, "x_loc"), strictOffset(a, "y_loc"), strictLength(a, "fov"),
                                     readDecimal(strictAttribute(a, "rect_data_position")),
                                     mdlXMLValues::readInteger16(strictAttribute(a, "geometry_number")), "");
    });
}

void clsXMLProject::readAlignmentPoint(const Attributes& a) {
    // 1.-2.
    const std::string boardName(getAttributeOrEmpty(a, "boardname"));
    std::string_view rotation = getAttributeOrEmpty(a, "abspadrotation");
    if (rotation.empty()) rotation = "0";
    // 3.-4. Into the group its AlignmentGroup element added.
    if (!needParent(alignmentGroup_.get(), "alignment group")) return;
    step("add point", [&] {
        objectRef(alignmentGroup_->colAlignmentPoints(), "colAlignmentPoints")
            .Add(strictAttribute(a, "board_id"), mdlXMLValues::readInteger16(strictAttribute(a, "geometry_number")),
                 mdlXMLValues::readInteger32(strictAttribute(a, "data_position")), strictOffset(a, "y_loc"),
                 strictOffset(a, "x_loc"), strictAttribute(a, "pin"), strictAttribute(a, "component"),
                 strictLength(a, "pitch"), strictOffset(a, "x_min"), strictOffset(a, "x_max"), strictOffset(a, "y_max"),
                 strictOffset(a, "y_min"), mdlXMLValues::readInteger16(strictAttribute(a, "mirror")),
                 mdlXMLValues::readFlag(strictAttribute(a, "fiducial")), readCount(strictAttribute(a, "pin_number")),
                 boardName, readSingle(rotation), "");
    });
}

void clsXMLProject::readSurfaceMap(const Attributes& a) {
    strCurrentSurfaceMapName.clear();
    surfaceMap_.reset();
    // 1.
    step("name", [&] { strCurrentSurfaceMapName = strictAttribute(a, "name"); });
    if (!needParent(board_.get(), "board")) return;
    auto& maps = objectRef(board_->colSurfaceMaps(), "colSurfaceMaps");
    // 2. A name already taken keeps the earlier map, and the points join it.
    step("add map", [&] {
        maps.Add(strCurrentSurfaceMapName, strictLength(a, "grid_spacing"),
                 mdlXMLValues::readInteger16(strictAttribute(a, "minimum_angle")),
                 strictAttribute(a, "placement_algorithm"), strCurrentSurfaceMapName);
    });
    if (!strCurrentSurfaceMapName.empty() && maps.Exists(strCurrentSurfaceMapName))
        surfaceMap_ = maps.Item(strCurrentSurfaceMapName);
}

void clsXMLProject::readSurfaceMapPoint(const Attributes& a) {
    if (!needParent(surfaceMap_.get(), "surface map")) return;
    // 1.-2.
    std::string name;
    step("name", [&] { name = strictAttribute(a, "name"); });
    step("add point", [&] {
        objectRef(surfaceMap_->colSurfaceMapPoints(), "colSurfaceMapPoints")
            .Add(name, mdlXMLValues::readInteger16(strictAttribute(a, "geometry_number")),
                 strictOffset(a, "x_location"), strictOffset(a, "y_location"), strictAttribute(a, "zone"),
                 strictAttribute(a, "type"), strictOffset(a, "delta_z"),
                 mdlXMLValues::readInteger16(strictAttribute(a, "point_number")), name);
    });
}

void clsXMLProject::readInspectionFamily(const Attributes& a) {
    clearInspectionState();
    // 1.-2. Files name the BGA family by the engine's name.
    step("name", [&] { strCurrentInspFamilyName = strictAttribute(a, "name"); });
    if (strCurrentInspFamilyName == "BGA") strCurrentInspFamilyName = "ORB2";
    if (!step("name", [&] { checkedFamily(strCurrentInspFamilyName); })) strCurrentInspFamilyName.clear();
    int32_t count = 0;
    step("count", [&] { count = readCount(strictAttribute(a, "count")); });
    if (!needParent(board_.get(), "board")) return;
    if (strCurrentInspFamilyName.empty()) {
        needParent(nullptr, "family name");
        return;
    }
    auto& families = objectRef(board_->colInspectionFamilies(), "colInspectionFamilies");
    // 3.-4. A family of a name already there takes the count, and the packages join it.
    step("add family", [&] { families.Add(strCurrentInspFamilyName, strCurrentInspFamilyName); });
    step("family", [&] {
        inspFamily_ = families.Item(strCurrentInspFamilyName);
        inspFamily_->lngCount = count;
    });
}

void clsXMLProject::readInspectionPackage(const Attributes& a) {
    strCurrentInspPackageName.clear();
    strCurrentInspZoneName.clear();
    inspPackage_.reset();
    // 1.-2.
    step("name", [&] { strCurrentInspPackageName = strictAttribute(a, "name"); });
    if (!needParent(inspFamily_.get(), "inspection family")) return;
    if (strCurrentInspPackageName.empty()) {
        needParent(nullptr, "package name");
        return;
    }
    auto& packages = objectRef(inspFamily_->colInspectionPackages(), "colInspectionPackages");
    // 3. Shape before width and diameter, so the pitch follows from them.
    std::shared_ptr<clsInspectionPackage> added;
    step("add package", [&] {
        added = packages.Add(strCurrentInspPackageName, mdlXMLValues::readInteger16(strictAttribute(a, "geometry_number")),
                             0, strictAttribute(a, "shape"), strictLength(a, "length"), strictLength(a, "width"),
                             strictLength(a, "diameter"), strictLength(a, "hole_size"), strCurrentInspPackageName);
    });
    // 4. A package of a name already there takes the count, and the zones join it.
    if (packages.Exists(strCurrentInspPackageName)) inspPackage_ = packages.Item(strCurrentInspPackageName);
    if (inspPackage_)
        step("count", [&] { inspPackage_->lngCount = readCount(strictAttribute(a, "count")); });
    // 5. The package's own insert in the viewer.
    if (!added) return;
    step("data position", [&] {
        vxeditor::VxControl& viewer = vxeditor::instance();
        const auto geom = static_cast<int16_t>(added->intGeometrynumber);
        std::vector<int32_t> positions;
        viewer.listEntities(geom, positions);
        added->lngDataPosition = positionOfNamedInsert(viewer, geom, positions, "Pack_" + added->strName);
    });
}

void clsXMLProject::readInspectionZone(const Attributes& a) {
    strCurrentInspZoneName.clear();
    if (!needParent(inspPackage_.get(), "inspection package")) return;
    // 1.-6. Without camera values a zone takes the board's for its side.
    step("name", [&] { strCurrentInspZoneName = strictAttribute(a, "name"); });
    std::string side;
    step("surface", [&] { side = strictAttribute(a, "surface"); });
    const bool top = side == "T";
    std::string contrast(getAttributeOrEmpty(a, "contrast"));
    if (contrast.empty()) contrast = std::to_string(top ? board_->intTopContrast : board_->intBottomContrast);
    std::string integration(getAttributeOrEmpty(a, "integration"));
    if (integration.empty())
        integration = std::to_string(top ? board_->intTopIntegrations : board_->intBottomIntegrations);
    // 7.
    std::shared_ptr<clsInspectionZone> added;
    step("add zone", [&] {
        added = objectRef(inspPackage_->colInspectionZones(), "colInspectionZones")
                    .Add(strCurrentInspZoneName, 0, side, strictOffset(a, "x_location"), strictOffset(a, "y_location"),
                         mdlXMLValues::readInteger16(strictAttribute(a, "rotation")), strictAttribute(a, "subtype"),
                         mdlXMLValues::readInteger16(contrast), mdlXMLValues::readInteger16(integration),
                         strCurrentInspZoneName);
    });
    // 8. The zone's insert in the board's geometry.
    if (!added) return;
    step("data position", [&] {
        vxeditor::VxControl& viewer = vxeditor::instance();
        const auto geom = static_cast<int16_t>(mdlXMLValues::readInteger16(strCurrentBoardKey));
        std::vector<int32_t> positions;
        viewer.listEntitiesOfClassMask(geom, kInspectionZoneClass, positions);
        added->lngDataPosition = positionOfNamedInsert(viewer, geom, positions, added->strName);
    });
}
