#pragma once
// The algorithm-slice families of a panel, keyed by strKeyword. Add stores the child
// collection it is given (null allowed); CopySelf copies every level below and
// keys each copy by its strKeyword.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "model/ModelCollection.h"
#include "model/clsAlgSliceFamily.h"

class colAlgSliceFamilies : public ModelCollection<clsAlgSliceFamily> {
public:
    colAlgSliceFamilies();

    std::shared_ptr<clsAlgSliceFamily> Add(std::string strName, std::string strKeyword, int32_t lngMaxSlices,
                                           std::shared_ptr<::colAlgSliceSubtypes> colAlgSliceSubtypes,
                                           std::string_view sKey);
    std::shared_ptr<colAlgSliceFamilies> CopySelf() const;
};
