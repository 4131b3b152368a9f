#pragma once
// The subtypes of one family of the subtype table, keyed by subtype name;
// CopySelf keys each copy by its strSubtypeName.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "model/ModelCollection.h"
#include "model/clsSubtype.h"

class colSubtypes : public ModelCollection<clsSubtype> {
public:
    colSubtypes();

    std::shared_ptr<clsSubtype> Add(std::string strSubtypeName, int32_t intSubtypeNumber, std::string_view sKey);
    std::shared_ptr<colSubtypes> CopySelf() const;
};
