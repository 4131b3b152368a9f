#pragma once
// The project's tuned-threshold tree, one entry per algorithm family, keyed by
// the family name in upper case; CopySelf keys each copy by its strFamilyName.

#include <memory>
#include <string>
#include <string_view>

#include "model/ModelCollection.h"
#include "model/clsThreshTuned.h"

class colThreshTuned : public ModelCollection<clsThreshTuned> {
public:
    colThreshTuned();

    std::shared_ptr<clsThreshTuned> Add(std::string strFamilyName, std::string_view sKey);
    std::shared_ptr<colThreshTuned> CopySelf() const;
};
