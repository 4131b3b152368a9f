/*
 * Builds project packages out of marked components and the geometries their marks point to.
 * createPackagesFromAttributes walks a board's components; the first one to name a package has
 * createPackage read its pins from the geometry, and later ones share the result. Each component
 * then gets its subtype pins, and its mark is removed last. The viewer is shared state throughout:
 * attribute calls act on whichever entity setCurrentEntity chose last, so that call has to come
 * before them.
 */
#include "project/mdlNDFLoadPackages.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/mdlFormatDataLists.h"
#include "compat/Error.h"
#include "compat/Numbers.h"
#include "compat/Text.h"
#include "model/clsAttribute.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsLandPattern.h"
#include "model/clsPackage.h"
#include "model/clsPackageLibrary.h"
#include "model/clsPad.h"
#include "model/clsPin.h"
#include "model/clsProject.h"
#include "model/clsSubtypePin.h"
#include "model/colAttributes.h"
#include "model/colComponents.h"
#include "model/colLandPatterns.h"
#include "model/colPackageLibraries.h"
#include "model/colPackages.h"
#include "model/colPads.h"
#include "model/colPins.h"
#include "model/colSubtypePins.h"
#include "model/mdlModelRefs.h"
#include "model/mdlPadTurn.h"
#include "ndf/NdfFeedback.h"
#include "ndf/NdfGeometry.h"
#include "ndf/mdlNDFLoadValues.h"
#include "ndftovx/NdfToVx.h"
#include "project/mdlPackageFov.h"
#include "project/mdlPackageLandPattern.h"
#include "project/mdlPackagePins.h"
#include "project/mdlTokenCheckPinShapes.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

namespace mdlNDFLoad {
namespace {

using mdlModel::objectRef;

constexpr const char* kMark = "K7R_PACKAGE_GEOM_NUM";
constexpr const char* kPitch = "K7R_PITCH";
constexpr const char* kFamily = "K7R_PIN_FAMILY";
constexpr const char* kRotation = "K7R_PACKAGE_PIN_ROTATION";

// Ignores case because createPackage passes the family in capitals: "MELFCAP" has to match
// "MelfCap". An empty family, as left by a geometry without usable pins, gives false.
bool isSinglePinFamily(const std::string& family) {
    for (const char* f : {"Cap", "MelfCap", "Res", "MelfRes", "Chip", "Pcap"})
        if (compat::equalsIgnoreCase(family, f)) return true;
    return false;
}

// The geometry name stands in for a file in the error place, with 0 as its line. Callers make sure
// that the keyword exists first.
double attributeNumber(const colAttributes& attributes, const char* keyword, const std::string& where) {
    return numberValue(attributes.Item(keyword)->strValue(), NdfPlace{where, 0}, keyword);
}

// Shape and sizes of the aperture geometry a pin entity inserts.
void padShape(int16_t inserted, std::string& shape, double& s1, double& s2) {
    vxeditor::VxControl& vx = vxeditor::instance();
    std::string name;
    int16_t code = 0, count = 0, width = 0;
    double c = 0, d = 0, xOffset = 0, yOffset = 0, rotation = 0;
    s1 = s2 = 0;
    vx.getAperture(inserted, name, code, s1, s2, c, d, count, xOffset, yOffset, rotation, width);
    // Here s1 arrives as a geometry number, not a size, so the extents must be fetched before s1
    // is overwritten. A geometry reaching from -10 to 10 in x and -5 to 5 in y gives 20 by 10.
    if (code == 6) {
        double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
        vx.getExtents(compat::toInt16(s1), xmin, xmax, ymin, ymax);
        s1 = xmax - xmin;
        s2 = ymax - ymin;
    }
    // These two codes use one size for both directions.
    if (code == 1 || code == 2) s2 = s1;
    // A round aperture of two sizes is an oblong: round, as the CAD import reads its pads.
    // The converter's Ob aperture is the pin's "Oblong", the shape the export wrote it from.
    shape = code == 1 || code == 9                  ? "Round"
            : code == ndftovx::kOblongApertureShape ? "Oblong"
                                                    : "Rectangle";
}

// Reads each entity of geometry g as a pin, matches it by name to a pad of the land pattern, and
// registers the finished package in the project. Pins that are duplicates or lack a pad are
// reported and left out, and the package is still made from the rest.
std::shared_ptr<clsPackage> createPackage(int16_t g, const std::string& name, const clsLandPattern& lp,
                                          NdfFeedback& feedback) {
    const clsProject& project = objectRef(gProject, "gProject");
    vxeditor::VxControl& vx = vxeditor::instance();
    const colPads& pads = objectRef(lp.colPads(), "colPads");
    auto pins = std::make_shared<colPins>();
    std::string family;
    vxeditor::VxControl::IntList positions;
    const std::string where = "package geometry " + name;
    if (vx.listEntities(g, positions) == 0) {
        for (const int32_t p : positions) {
            int16_t inserted = 0, mirror = 0, type = 0;
            float x = 0, y = 0, scale = 0, rotation = 0;
            std::string pinName;
            vx.getInsert(g, p, inserted, x, y, scale, rotation, mirror, type, pinName);
            vx.setCurrentEntity(g, p);
            colAttributes attributes;
            getEntityAttributes(attributes);
            // Entities lacking either attribute are not pins; they are skipped without a message
            // but still deleted below.
            if (attributes.Exists(kPitch) && attributes.Exists(kFamily)) {
                if (pins->Exists(pinName)) {
                    feedback.messageBox("Pin \"" + pinName + "\" Already exists in Package \"" + name + "\"",
                                        NdfFeedback::Buttons::Ok, NdfFeedback::Icon::None, "");
                } else if (!pads.Exists(pinName)) {
                    feedback.messageBox("Pad \"" + pinName + "\" in landpattern \"" + lp.strName +
                                            "\" does not exist.\nTherefore, pin \"" + pinName +
                                            "\" cannot be created for package \"" + name + "\".",
                                        NdfFeedback::Buttons::Ok, NdfFeedback::Icon::None, "");
                } else {
                    const clsPad& pad = objectRef(pads.Item(pinName), "clsPad");
                    std::string shape;
                    double s1 = 0, s2 = 0;
                    padShape(inserted, shape, s1, s2);
                    const double r = attributes.Exists(kRotation) ? attributeNumber(attributes, kRotation, where)
                                                                  : pad.intDefaultPinOrientation;
                    // The pin stores this whole-degree rotation, and the orientation is worked out
                    // from the same rounded value, so the two agree.
                    const int16_t rounded = compat::toInt16(r);
                    const double o = normalizePinRotation(rounded, pad.sglRotation);
                    // The aperture lies in the frame of the pad's own turn, as package.ndf gives it.
                    const int32_t turn =
                        mdlPadTurn::padTurn(pad.strShape, pad.sglXSize, pad.sglYSize, pad.sglRotation).remainder;
                    const bool across = mdlPadTurn::pinLiesAcross(o, turn, pad.sglRotation);
                    // The aperture sizes follow the pad's frame, not the pin's. For a pin lying
                    // across it, sizes 20 and 60 become length 60 and width 20.
                    const double length = across ? s2 : s1, width = across ? s1 : s2;
                    const double offset =
                        mdlPackage::getExtentAlongRotation(o, pad.sglXLocation, pad.sglYLocation, x, y);
                    const double pitch = attributeNumber(attributes, kPitch, where);
                    // Starting values by machine and pitch; setPinFovs in mdlNDFLoadFov.cpp
                    // overwrites both when it runs.
                    int32_t fov = 0, resolution = 0;
                    mdlPackage::getDefaultFOVForPitch(project.strMachineSeries, project.strModel, pitch, fov,
                                                      resolution);
                    const std::string pinFamily = attributes.Item(kFamily)->strValue();
                    // Each accepted pin overwrites the family, so the package ends up with that of
                    // the last one, in capitals, while the pins keep their own spelling.
                    family = compat::upperCase(pinFamily);
                    const std::shared_ptr<clsPin> pin =
                        pins->Add(pinName, pad.lngNumber, shape, length, width, offset, x, y, rounded,
                                  pad.sglRotation, pitch, pinFamily, "", lp.blnSMD, pad.sglXLocation,
                                  pad.sglYLocation, pad.strShape, pad.sglXSize, pad.sglYSize, fov, resolution, pinName);
                    // Set before drawing, so that drawPackagePinShapes receives a pin with its
                    // orientation in place.
                    pin->dblOCXOrientation(o);
                    mdlTokenCheck::drawPackagePinShapes(g, *pin);
                }
            }
            // Comes after the last use of p and applies to skipped entities too, so the pins
            // cannot be read from this geometry a second time.
            vx.deleteEntity(g, p);
        }
    }
    int32_t axis = 0;
    double centre = 0, bodyLength = 0;
    // Axis, centre and body length are worked out for two-pin packages only; other pin counts and
    // the two through-board families keep zeros.
    if (pins->Count() == 2 && !compat::equalsIgnoreCase(family, "PTH") &&
        !compat::equalsIgnoreCase(family, "PressFitConnector")) {
        double padPitch = 0;
        mdlPackage::getTwoPadCentreAndPitch(lp, axis, centre, padPitch);
        const clsPin& a = *pins->Item(1);
        const clsPin& b = *pins->Item(2);
        // Distance between the two pins along the axis: y for axis 1, otherwise x. Pins at y -40
        // and 40 on axis 1 give 80.
        bodyLength = axis == 1 ? std::fabs(a.dblYLocation - b.dblYLocation) : std::fabs(a.dblXLocation - b.dblXLocation);
    }
    colPackages& packages = objectRef(project.colPackages(), "colPackages");
    const std::shared_ptr<clsPackage> package = packages.Add(name, g, lp.blnSMD, family, axis, bodyLength, centre, "",
                                                             "New Package", lp.dblXCentroid, lp.dblYCentroid, name);
    package->colPins(pins);  // a collection of its own, keyed by pin name
    // A match means that the family was set by an accepted pin, so Item(1) below exists.
    if (isSinglePinFamily(family)) {
        package->blnSinglePin = true;
        // Every pin keeps the pitch the program gives it; the land-pattern sizes and the
        // single-pin pitch would set one of their own on every pin.
        const double firstPitch = pins->Item(1)->dblPitch;
        // Pitches are saved by position, since the calls that follow change them on the pins.
        std::vector<double> pitches;
        for (const auto& pin : *pins) pitches.push_back(pin->dblPitch);
        // A portion of a split package may hold one pin; the pad sizes need two.
        if (pins->Count() >= 2) mdlPackage::buildPackagePinsFromLandPattern(*package, lp);
        package->dblSinglePinPitch(firstPitch);
        // Must come after the single-pin pitch is set. With pitches 50 and 60 that setter leaves
        // 50 on both pins, and this loop gives the second its 60 back. Item counts from 1, the
        // vector from 0, and the pin order must not change in between.
        for (size_t i = 0; i < pitches.size(); ++i) pins->Item(static_cast<int32_t>(i + 1))->dblPitch = pitches[i];
    }
    return package;
}

// Turns package pin positions into board positions: mirror first, then rotate, then shift by the
// component's place. For a component at (100, 200) turned by 90 degrees, a pin at (10, 0) lands at
// (100, 210); mirrored, its x becomes -10 and it lands at (100, 190).
void placeSubtypePins(const clsComponent& component, const clsPackage& package, const clsLandPattern& lp) {
    const double a = NdfGeometry::degToRad(component.sglRotation);
    const bool mirrored = mdlFormatData::sideLetterToIndex(component.strSurface) != 0;
    const bool top = !mirrored;
    colSubtypePins& subtypePins = objectRef(component.colSubtypePins(), "colSubtypePins");
    const colPads& pads = objectRef(lp.colPads(), "colPads");
    int32_t padPosition = 0;
    for (const auto& pin : objectRef(package.colPins(), "colPins")) {
        const double x = mirrored ? -pin->dblXLocation : pin->dblXLocation;
        const double y = pin->dblYLocation;
        const double X = component.sglX + x * std::cos(a) - y * std::sin(a);
        const double Y = component.sglY + x * std::sin(a) + y * std::cos(a);
        const std::shared_ptr<clsSubtypePin> sp = subtypePins.Add(pin->strName, pin->lngNumber, pin->strFamily,
                                                                  package.strName, -1, -1, X, Y, component.strSurface,
                                                                  pin->strName);
        // padPosition lives outside the loop so that the search can carry its place from one pin
        // to the next. The plain lookup by name is used only when this search finds nothing.
        std::shared_ptr<clsPad> found = pads.findAfter(pin->strName, padPosition);
        if (!found) found = pads.Item(pin->strName);  // its error
        const clsPad& pad = objectRef(found, "clsPad");
        // Pad sides are given for an unmirrored part, so a mirrored component swaps them: a pad on
        // top only becomes a subtype pin on the bottom only.
        sp->blnTop = top ? pad.blnTop : pad.blnBottom;
        sp->blnBottom = top ? pad.blnBottom : pad.blnTop;
    }
}

// The mark is held twice, on the viewer's entity and in the component's own collection, and both
// have to go. The caller has already checked that the collection holds it.
void removeMark(const clsBoard& board, clsComponent& component) {
    vxeditor::VxControl& vx = vxeditor::instance();
    vx.setCurrentEntity(compat::toInt16(board.intGeometrynumber), component.lngDataPosition);
    vxeditor::VxControl::ShortList keywords;
    if (vx.listAttributes(keywords) == 0) {
        // The attributes are listed in full before any is removed, and each is recognised by its
        // described keyword, compared exactly.
        for (const int16_t k : keywords) {
            std::string text, keyword, value;
            int16_t type = 0, index = 0;
            if (vx.describeAttribute(k, text, keyword, value, type, index) == 0 && keyword == kMark)
                vx.removeAttribute(k);
        }
    }
    objectRef(component.colAttributes(), "colAttributes").Remove(kMark);
}

}  // namespace

// For rotation 90 and a pad at 60 degrees, r is 270, the pad angle drops to -30 and the result is
// 240. A pad at exactly 45 counts as -45, so the reduced angle never reaches 45.
double normalizePinRotation(int16_t rotation, double angle) {
    double r = rotation != 0 ? 360.0 - rotation : 0.0;
    angle = NdfGeometry::normalizeAngle(angle);
    while (angle >= 45) angle -= 90;
    double v = NdfGeometry::normalizeAngle(angle + r);
    return compat::toInt32(v);
}

// The caller has to choose the entity with setCurrentEntity first. If the listing fails, the
// collection is left unchanged.
void getEntityAttributes(colAttributes& attributes) {
    vxeditor::VxControl& vx = vxeditor::instance();
    vxeditor::VxControl::ShortList keywords;
    if (vx.listAttributes(keywords) != 0) return;
    for (const int16_t k : keywords) {
        std::string text, keyword, value;
        int16_t type = 0, index = 0;
        vx.describeAttribute(k, text, keyword, value, type, index);
        // The value from this call replaces the one describeAttribute gave, and an attribute whose
        // value cannot be fetched is left out.
        if (vx.getAttributeValue(k, value) == 0) attributes.Add(keyword, value, keyword);
    }
}

void createPackagesFromAttributes(clsBoard& board, NdfFeedback& feedback) {
    const clsProject& project = objectRef(gProject, "gProject");
    vxeditor::VxControl& vx = vxeditor::instance();
    for (const auto& component : objectRef(board.colComponents(), "colComponents")) {
        const colAttributes& attributes = objectRef(component->colAttributes(), "colAttributes");
        if (!attributes.Exists(kMark)) continue;
        // Two geometries are in play: the component's own number finds its land pattern, while the
        // mark's number, g, leads to the package.
        const std::shared_ptr<clsLandPattern> lp = objectRef(board.colLandPatterns(), "colLandPatterns")
                                                       .Item(std::to_string(component->intGeometrynumber));
        const int16_t g = int16Value(attributes.Item(kMark)->strValue(),
                                     NdfPlace{"component " + component->strReferenceName, 0}, kMark);
        std::string name;
        int16_t type = 0, kind = 0;
        vx.getGeometryHeader(g, name, type, kind);
        const colPackages& packages = objectRef(project.colPackages(), "colPackages");
        // Sharing goes by geometry name, not number, so a package of that name already in the
        // project is used as it stands and the geometry's entities are not read.
        const std::shared_ptr<clsPackage> package =
            packages.Exists(name) ? packages.Item(name) : createPackage(g, name, objectRef(lp, "clsLandPattern"), feedback);
        component->strPackageName = package->strName;
        component->strFamily = package->strFamily;
        component->lngPackageDataPosition = 0;
        colPackageLibraries& libraries = objectRef(lp->colPackageLibraries(), "colPackageLibraries");
        // Components with the same land pattern and package share one entry, so it is added only
        // for the first.
        if (!libraries.Exists(package->strName))
            libraries.Add(package->strName, component->strLandPatternName, component->strFamily, package->strName);
        placeSubtypePins(*component, *package, *lp);
        // Last on purpose: if an earlier step raises, the component keeps its mark, whereas
        // finished ones are passed over on another run.
        removeMark(board, *component);
    }
}

}  // namespace mdlNDFLoad
