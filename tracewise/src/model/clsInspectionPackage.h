#pragma once
// One inspection package: the pad shape and size of a family's inspection
// zones, its drawing in the CAD viewer and its zones. Its pitch is derived:
// setting the width of a "Rectangle" or the diameter of a "Circle" (exact
// texts) sets the pitch to 1.25 times that size; nothing else changes it.

#include <cstdint>
#include <memory>
#include <string>

class colInspectionZones;

class clsInspectionPackage {
public:
    std::string strName;
    int32_t intGeometrynumber = 0;  // viewer block drawing the shape
    int32_t lngDataPosition = 0;  // the package's own insert "Pack_" + name; not saved
    std::string strShape;  // "Rectangle" or "Circle"
    double dblLength = 0;
    double dblHoleSize = 0;  // a circle of the "PTH" family
    int32_t lngCount = 0;  // zone counter of the inspection-zone step

    double dblWidth() const { return dblWidth_; }
    // Error 6 for a width that is not finite or whose pitch overflows; the package stays unchanged.
    void dblWidth(double value);
    double dblDiameter() const { return dblDiameter_; }
    // Error 6 for a diameter that is not finite or whose pitch overflows; the package stays unchanged.
    void dblDiameter(double value);
    double dblPitch() const { return dblPitch_; }

    const std::shared_ptr<::colInspectionZones>& colInspectionZones() const;
    void colInspectionZones(std::shared_ptr<::colInspectionZones> c);

private:
    double dblWidth_ = 0;
    double dblDiameter_ = 0;
    double dblPitch_ = 0;
    std::shared_ptr<::colInspectionZones> colInspectionZones_;
};
