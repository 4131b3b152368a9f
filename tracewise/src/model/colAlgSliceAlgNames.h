#pragma once
// The algorithms enabled on one slice, keyed by strKeyword.
// CopySelf keys each copy by its strKeyword.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "model/ModelCollection.h"
#include "model/clsAlgSliceAlgName.h"

class colAlgSliceAlgNames : public ModelCollection<clsAlgSliceAlgName> {
public:
    colAlgSliceAlgNames();

    std::shared_ptr<clsAlgSliceAlgName> Add(std::string strName, std::string strKeyword, std::string strValue,
                                            std::string_view sKey);
    std::shared_ptr<colAlgSliceAlgNames> CopySelf() const;
};
