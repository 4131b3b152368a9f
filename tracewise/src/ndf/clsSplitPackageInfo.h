#pragma once
// One pin group (portion) of a split package, keyed by its pin list: copies of
// the group's subtype pins (carrying the family and subtype parts of the split
// key) and the land patterns the group is used with. blnOriginalPackage is set
// once any component used the package whole under this pin list.

#include <cstdint>
#include <memory>
#include <string>

class colSubtypePins;
class colSplitLandPatterns;

class clsSplitPackageInfo {
public:
    std::string strPinList;  // pin numbers joined by ","
    bool blnOriginalPackage = false;

    const std::shared_ptr<::colSubtypePins>& colSubtypePins() const;
    void colSubtypePins(std::shared_ptr<::colSubtypePins> c);
    const std::shared_ptr<::colSplitLandPatterns>& colSplitLandPatterns() const;
    void colSplitLandPatterns(std::shared_ptr<::colSplitLandPatterns> c);

private:
    std::shared_ptr<::colSubtypePins> colSubtypePins_;
    std::shared_ptr<::colSplitLandPatterns> colSplitLandPatterns_;
};
