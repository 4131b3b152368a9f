#pragma once
// One land pattern a pin group is used with (keyed by its geometry number as
// decimal text), with the components that use it with that group. lngIndex
// numbers, from 0, this group's pin list among the pin lists met with land
// patterns of the same name anywhere in the table. A footprint ID that would
// meet another takes a variant.

#include <cstdint>
#include <memory>
#include <string>

class colSplitRefNames;

class clsSplitLandPattern {
public:
    int32_t intGeometrynumber = 0;
    std::string strName;
    std::string strValidName;  // after the identifier rules ("g")
    int32_t lngIndex = 0;
    // Above 0: "_" and this number end the footprint ID, which would otherwise
    // meet another footprint's ID (assignPortionIds).
    int32_t intIdVariant = 0;

    const std::shared_ptr<::colSplitRefNames>& colSplitRefNames() const;
    void colSplitRefNames(std::shared_ptr<::colSplitRefNames> c);

private:
    std::shared_ptr<::colSplitRefNames> colSplitRefNames_;
};
