#pragma once
// The algorithm-slice settings of one algorithm family of a panel, keyed by
// strKeyword: the family's slice limit and its subtypes.

#include <cstdint>
#include <memory>
#include <string>

class colAlgSliceSubtypes;

class clsAlgSliceFamily {
public:
    std::string strKeyword;
    std::string strName;
    int32_t lngMaxSlices = 0;  // enforced by the slice editor only

    const std::shared_ptr<::colAlgSliceSubtypes>& colAlgSliceSubtypes() const;
    // Stores that very collection; null allowed.
    void colAlgSliceSubtypes(std::shared_ptr<::colAlgSliceSubtypes> c);

private:
    std::shared_ptr<::colAlgSliceSubtypes> colAlgSliceSubtypes_;
};
