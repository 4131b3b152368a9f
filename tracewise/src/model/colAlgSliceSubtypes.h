#pragma once
// The subtypes of one algorithm-slice family, keyed by strKeyword. Add stores the child
// collection it is given (null allowed); CopySelf copies every level below and
// keys each copy by its strKeyword.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "model/ModelCollection.h"
#include "model/clsAlgSliceSubtype.h"

class colAlgSliceSubtypes : public ModelCollection<clsAlgSliceSubtype> {
public:
    colAlgSliceSubtypes();

    std::shared_ptr<clsAlgSliceSubtype> Add(std::string strName, std::string strKeyword, int32_t lngPadSlice,
                                            bool bPinsExcViews, bool bPinsSingleView,
                                            std::shared_ptr<::colAlgSliceSlices> colAlgSliceSlices,
                                            std::string_view sKey);
    std::shared_ptr<colAlgSliceSubtypes> CopySelf() const;
};
