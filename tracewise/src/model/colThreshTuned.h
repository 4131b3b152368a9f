#pragma once
// The project's tuned-threshold tree, one entry per algorithm family, keyed by
// family name; CopySelf keys each copy by its strFamilyName and copies the
// whole tree, each family with two new dictionaries in the source's key order.

#include <memory>
#include <string>
#include <string_view>

#include "model/ModelCollection.h"
#include "model/clsThreshTuned.h"

class colThreshTuned : public ModelCollection<clsThreshTuned> {
public:
    colThreshTuned();

    // A new family with an empty algorithm collection, subtype map and subtype list.
    std::shared_ptr<clsThreshTuned> Add(std::string strFamilyName, std::string_view sKey);
    // Deep; a level without its child collection or dictionary fails with error 91.
    std::shared_ptr<colThreshTuned> CopySelf() const;
};
