#pragma once
// The slices of one algorithm-slice subtype in slice order, keyed by strKeyword. Add stores the child
// collection it is given (null allowed); CopySelf copies every level below and
// keys each copy by its strKeyword.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "model/ModelCollection.h"
#include "model/clsAlgSliceSlice.h"

class colAlgSliceSlices : public ModelCollection<clsAlgSliceSlice> {
public:
    colAlgSliceSlices();

    std::shared_ptr<clsAlgSliceSlice> Add(std::string strName, std::string strKeyword,
                                          std::shared_ptr<::colAlgSliceAlgNames> colAlgSliceAlgNames,
                                          std::string_view sKey);
    std::shared_ptr<colAlgSliceSlices> CopySelf() const;
};
