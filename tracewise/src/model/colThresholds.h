#pragma once
// The thresholds of one algorithm (or of one tuned subtype), keyed by name;
// CopySelf keys each copy by its strThreshName.

#include <memory>
#include <string>
#include <string_view>

#include "model/ModelCollection.h"
#include "model/clsThreshold.h"

class colThresholds : public ModelCollection<clsThreshold> {
public:
    colThresholds();

    // strTunedValue fills strTunedVal.
    std::shared_ptr<clsThreshold> Add(std::string strThreshName, std::string strThreshValue,
                                      std::string strThreshComment, std::string strTunedValue, std::string_view sKey);
    std::shared_ptr<colThresholds> CopySelf() const;
};
