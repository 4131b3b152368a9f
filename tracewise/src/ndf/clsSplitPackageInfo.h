#pragma once
// One pin group (portion) of a split package, keyed by its pin list: copies of
// the group's subtype pins (carrying the family and subtype parts of the split
// key) and the land patterns the group is used with. blnOriginalPackage is set
// once any component used the package whole under this pin list (and turn).
// For a part of a divided package, the number that keeps its package ID apart
// from the others.

#include <cstdint>
#include <memory>
#include <string>

class colSubtypePins;
class colSplitLandPatterns;

class clsSplitPackageInfo {
public:
    std::string strPinList;  // pin numbers joined by ","
    bool blnOriginalPackage = false;
    // The turn, in degrees, off whole degrees that the portion carries for its
    // components placed off whole degrees (all of them alike: the pin list and
    // this turn key the portion); its footprint and pins are turned back by it.
    // 0 for components at whole degrees. A turned portion is not the package's
    // plain footprint even when whole: its IDs take the portion's number
    // (numberedIds).
    double dblPartTurn = 0;
    // Above 0: "_" and this number follow the portion's package ID, which would
    // otherwise meet another package's ID (assignPortionIds).
    int32_t intIdVariant = 0;

    const std::shared_ptr<::colSubtypePins>& colSubtypePins() const;
    void colSubtypePins(std::shared_ptr<::colSubtypePins> c);
    const std::shared_ptr<::colSplitLandPatterns>& colSplitLandPatterns() const;
    void colSplitLandPatterns(std::shared_ptr<::colSplitLandPatterns> c);

private:
    std::shared_ptr<::colSubtypePins> colSubtypePins_;
    std::shared_ptr<::colSplitLandPatterns> colSplitLandPatterns_;
};
