#pragma once
// The inspection-zone families of a board, keyed by family name.

#include <memory>
#include <string>
#include <string_view>

#include "model/ModelCollection.h"
#include "model/clsInspectionFamily.h"

class colInspectionFamilies : public ModelCollection<clsInspectionFamily> {
public:
    colInspectionFamilies();

    // A new family with lngCount 0 and an empty package collection.
    std::shared_ptr<clsInspectionFamily> Add(std::string strName, std::string_view sKey);
    // A family without packages copies with an empty package collection.
    std::shared_ptr<colInspectionFamilies> CopySelf() const;
};
