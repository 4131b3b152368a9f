#pragma once
// What landpat.ndf, padgeom.ndf and package.ndf share: the walk of the split
// table with the numbering of each package's portions, the sides of a
// package, the footprint and package IDs of a portion, the walk of the
// inspection packages and the placeholder rule of an untested board side.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class clsInspectionFamily;
class clsInspectionPackage;
class clsSplitBoard;
class clsSplitLandPattern;
class clsSplitPackage;
class clsSplitPackageInfo;
class clsSubtypePin;

namespace mdlNDFWrite {

// The families whose footprints are through-hole ("PTH", "PressFitConnector", any case).
bool isThroughHoleFamily(std::string_view family);

// One portion of a split package as the writers see it.
struct SplitPortion {
    const clsSplitBoard& board;
    const clsSplitPackage& package;
    const clsSplitPackageInfo& info;
    int32_t number;    // position in the package's portions, from 1
    bool divided;      // the package has more than one portion
    bool onBothSides;  // divided, and its portions lie on both sides
};

// Every portion of every split package of every split board, in table order.
void forEachSplitPortion(const std::function<void(const SplitPortion&)>& fn);

// The package ID of a portion: the valid name, with "_" and the portion number
// for a part of a divided package that is not the whole package.
std::string splitPackageId(const SplitPortion& portion);
// The footprint ID: the package-ID rule on the land pattern's valid name, then "_R" and lngIndex above 0.
std::string footprintId(const SplitPortion& portion, const clsSplitLandPattern& landPattern);
// The family of a split land pattern: that of its first component; error 5 without one.
const std::string& splitFamily(const clsSplitLandPattern& landPattern);
// -1 for a pin inspected from the bottom only of a package on both sides, else +1.
double mirrorSign(const SplitPortion& portion, const clsSubtypePin& pin);

// Every inspection package of every board of the project, at its first zone,
// once per name (without regard to case).
void forEachInspectionPackage(const std::function<void(const clsInspectionFamily&, const clsInspectionPackage&)>& fn);

// True when a board placed on the export panel has a side without tested content.
bool placeholderDue();

}  // namespace mdlNDFWrite
