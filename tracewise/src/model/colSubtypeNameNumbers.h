#pragma once
// The project's subtype table, one entry per algorithm family, keyed by family
// name; CopySelf keys each copy by its strFamilyName and copies its subtypes.

#include <memory>
#include <string>
#include <string_view>

#include "model/ModelCollection.h"
#include "model/clsSubtypeNameNumber.h"

class colSubtypeNameNumbers : public ModelCollection<clsSubtypeNameNumber> {
public:
    colSubtypeNameNumbers();

    // A new family with an empty subtype collection.
    std::shared_ptr<clsSubtypeNameNumber> Add(std::string strFamilyName, std::string_view sKey);
    // Deep; a family without subtype collection fails with error 91.
    std::shared_ptr<colSubtypeNameNumbers> CopySelf() const;
};
