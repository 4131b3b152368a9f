#pragma once
// The project's initial-threshold tree, one entry per algorithm family, keyed by
// family name; CopySelf keys each copy by its strFamilyName and copies the
// whole tree.

#include <memory>
#include <string>
#include <string_view>

#include "model/ModelCollection.h"
#include "model/clsThreshInitial.h"

class colThreshInitial : public ModelCollection<clsThreshInitial> {
public:
    colThreshInitial();

    // A new family with an empty algorithm collection.
    std::shared_ptr<clsThreshInitial> Add(std::string strFamilyName, std::string_view sKey);
    // Deep; a level without its child collection fails with error 91.
    std::shared_ptr<colThreshInitial> CopySelf() const;
};
