#pragma once
// The tuned subtypes of one tuned algorithm, keyed by name; CopySelf keys each
// copy by its strSubName and copies its thresholds.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "model/ModelCollection.h"
#include "model/clsThreshSubtype.h"

class colThreshSubtypes : public ModelCollection<clsThreshSubtype> {
public:
    colThreshSubtypes();

    // A new tuned subtype with an empty threshold collection.
    std::shared_ptr<clsThreshSubtype> Add(std::string strSubName, int32_t intNumber, std::string_view sKey);
    // Deep; a subtype without threshold collection fails with error 91.
    std::shared_ptr<colThreshSubtypes> CopySelf() const;
};
