#pragma once
// The algorithms of one initial-threshold family, keyed by algorithm name;
// CopySelf keys each copy by its strAlgName and copies its thresholds.

#include <memory>
#include <string>
#include <string_view>

#include "model/ModelCollection.h"
#include "model/clsThreshInitialAlg.h"

class colThreshInitialAlgs : public ModelCollection<clsThreshInitialAlg> {
public:
    colThreshInitialAlgs();

    // A new algorithm with an empty threshold collection.
    std::shared_ptr<clsThreshInitialAlg> Add(std::string strAlgName, std::string_view sKey);
    // Deep; an algorithm without threshold collection fails with error 91.
    std::shared_ptr<colThreshInitialAlgs> CopySelf() const;
};
