#pragma once
// The pins of one exclusion zone, unkeyed, in file order.

#include <memory>
#include <string>
#include <string_view>

#include "model/ModelCollection.h"
#include "model/clsExlusionPin.h"

class colExclusionPins : public ModelCollection<clsExlusionPin> {
public:
    colExclusionPins();

    std::shared_ptr<clsExlusionPin> Add(std::string strPin, std::string_view sKey);
    std::shared_ptr<colExclusionPins> CopySelf() const;
};
