#pragma once
// The packages of one inspection family, keyed by package name. Add sets the
// shape before the sizes, so the pitch is derived as it adds; CopySelf derives
// it again the same way.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "model/ModelCollection.h"
#include "model/clsInspectionPackage.h"

class colInspectionPackages : public ModelCollection<clsInspectionPackage> {
public:
    colInspectionPackages();

    std::shared_ptr<clsInspectionPackage> Add(std::string strName, int32_t intGeometrynumber, int32_t lngDataPosition,
                                              std::string strShape, double dblLength, double dblWidth,
                                              double dblDiameter, double dblHoleSize, std::string_view sKey);
    // A package without zones copies with an empty zone collection.
    std::shared_ptr<colInspectionPackages> CopySelf() const;
};
