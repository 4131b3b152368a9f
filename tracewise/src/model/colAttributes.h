#pragma once
// The CAD attributes of a component or a pad, keyed by keyword. CopySelf copies
// each value as stored, so a copy never changes the data.

#include <memory>
#include <string>
#include <string_view>

#include "model/ModelCollection.h"
#include "model/clsAttribute.h"

class colAttributes : public ModelCollection<clsAttribute> {
public:
    colAttributes();

    std::shared_ptr<clsAttribute> Add(std::string strKeyword, std::string strValue, std::string_view sKey);
    std::shared_ptr<colAttributes> CopySelf() const;
};
