#pragma once
// The slice settings of one subtype of an algorithm-slice family ("ALL" for the
// family-wide entry): its pad slice, two view options and its slices in slice
// order.

#include <cstdint>
#include <memory>
#include <string>

class colAlgSliceSlices;

class clsAlgSliceSubtype {
public:
    std::string strKeyword;
    std::string strName;
    int32_t lngPadSlice = 0;  // 1-based position of the pad slice; 0 none
    bool bPinsExcViews = false;  // the pins get views of their own
    bool bPinsSingleView = false;  // all pins of a component in one view

    const std::shared_ptr<::colAlgSliceSlices>& colAlgSliceSlices() const;
    // Stores that very collection; null allowed.
    void colAlgSliceSlices(std::shared_ptr<::colAlgSliceSlices> c);

private:
    std::shared_ptr<::colAlgSliceSlices> colAlgSliceSlices_;
};
