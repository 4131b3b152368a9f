#pragma once
// The algorithms of one tuned-threshold family, keyed by algorithm name;
// CopySelf keys each copy by its strAlgName and copies its tuned subtypes.

#include <memory>
#include <string>
#include <string_view>

#include "model/ModelCollection.h"
#include "model/clsThreshAlg.h"

class colThreshAlgs : public ModelCollection<clsThreshAlg> {
public:
    colThreshAlgs();

    // A new algorithm with an empty tuned-subtype collection.
    std::shared_ptr<clsThreshAlg> Add(std::string strAlgName, std::string_view sKey);
    // Deep; an algorithm without subtype collection fails with error 91.
    std::shared_ptr<colThreshAlgs> CopySelf() const;
};
