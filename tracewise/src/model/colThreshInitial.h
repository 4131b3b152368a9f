#pragma once
// The project's initial-threshold tree, one entry per algorithm family, keyed by
// family name; CopySelf keys each copy by its strFamilyName.

#include <memory>
#include <string>
#include <string_view>

#include "model/ModelCollection.h"
#include "model/clsThreshInitial.h"

class colThreshInitial : public ModelCollection<clsThreshInitial> {
public:
    colThreshInitial();

    std::shared_ptr<clsThreshInitial> Add(std::string strFamilyName, std::string_view sKey);
    std::shared_ptr<colThreshInitial> CopySelf() const;
};
