#pragma once
// One slice of an algorithm-slice subtype: its keyword SLICE1, SLICE2, ... by
// position, its height text (Top+0, Bottom-12.5, Barrel@+50) and the
// algorithms enabled on it.

#include <memory>
#include <string>

class colAlgSliceAlgNames;

class clsAlgSliceSlice {
public:
    std::string strKeyword;
    std::string strName;

    const std::shared_ptr<::colAlgSliceAlgNames>& colAlgSliceAlgNames() const;
    // Stores that very collection; null allowed.
    void colAlgSliceAlgNames(std::shared_ptr<::colAlgSliceAlgNames> c);

private:
    std::shared_ptr<::colAlgSliceAlgNames> colAlgSliceAlgNames_;
};
