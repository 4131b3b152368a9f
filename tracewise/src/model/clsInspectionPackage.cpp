/*
 * Stores a package's width or diameter and derives the pitch when the shape matches. Both setters
 * hand their members to setSize, which checks everything before writing, so a refused value
 * changes nothing. The shape is read at the moment of the call: strShape must be set before the
 * size, and changing it later recalculates no pitch.
 */
#include "model/clsInspectionPackage.h"

#include <cmath>
#include <string_view>

#include "compat/Error.h"
#include "compat/Numbers.h"
#include "model/colInspectionZones.h"
#include "model/mdlModelAccessors.h"

namespace {

// The size to store and, when the shape matches exactly, the pitch it gives.
void setSize(double value, std::string_view sizeName, const std::string& shape, std::string_view pitchShape,
             double& size, double& pitch) {
    // A width of 20 on a "Rectangle" gives a pitch of 25; on a "Circle" the width is stored and
    // the pitch stays.
    const bool derives = shape == pitchShape;
    const double derived = value * 1.25;
    // A finite size can still overflow here: 1.6e308 times 1.25 exceeds the range of a double.
    // That matters only when the pitch is derived.
    if (!std::isfinite(value) || (derives && !std::isfinite(derived)))
        throw compat::Error(compat::err::Overflow, std::string(),
                            "Overflow: the package " + std::string(sizeName) + " " +
                                (std::isfinite(value) ? compat::generalNumberText(value) : std::string("is not finite")) +
                                " gives no pitch.");
    size = value;
    if (derives) pitch = derived;
}

}  // namespace

void clsInspectionPackage::dblWidth(double value) {
    compat::trap("clsInspectionPackage:Let:dblWidth ", 82,
                 [&] { setSize(value, "width", strShape, "Rectangle", dblWidth_, dblPitch_); });
}

void clsInspectionPackage::dblDiameter(double value) {
    compat::trap("clsInspectionPackage:Let:dblDiameter ", 83,
                 [&] { setSize(value, "diameter", strShape, "Circle", dblDiameter_, dblPitch_); });
}

const std::shared_ptr<colInspectionZones>& clsInspectionPackage::colInspectionZones() const {
    return mdlModel::trappedGet("clsInspectionPackage:Get:colInspectionZones ", 85, colInspectionZones_);
}

void clsInspectionPackage::colInspectionZones(std::shared_ptr<::colInspectionZones> c) {
    mdlModel::trappedSet("clsInspectionPackage:Set:colInspectionZones ", 84, colInspectionZones_, std::move(c));
}
