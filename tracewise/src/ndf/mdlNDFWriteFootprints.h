#pragma once
// What landpat.ndf, padgeom.ndf and package.ndf share: the walk of the split
// table with the numbering of each package's portions, the footprint and
// package IDs of a portion, where a pad lies in a portion's footprint, the walk
// of the inspection packages and the placeholder rule of an untested board side.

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
class clsSplitRefName;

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
};

// Every portion of every split package of every split board, in table order.
void forEachSplitPortion(const std::function<void(const SplitPortion&)>& fn);

// The portion's package and footprint IDs take its number: a part of a
// divided package that is not the whole package, and a portion turned off
// whole degrees (clsSplitPackageInfo::dblPartTurn), whose footprint and pins
// are not the plain ones (on this board or another).
bool numberedIds(const SplitPortion& portion);
// A portion's turn off whole degrees as the split key and the ID owners tell
// turns apart: empty for none, else its shortest exact decimal form.
std::string partTurnText(double turn);
// The package ID of a portion: the valid name, with "_" and the portion number
// when numberedIds, then "_" and its ID variant when it has one.
std::string splitPackageId(const SplitPortion& portion);
// Gives each part of a divided package in the export's split table a package
// ID that meets no other package ID of the panel program, letter case aside:
// those of the whole packages, the inspection packages, the placeholder and
// the other parts. The same part (package and pin list) on another board takes
// the same ID. A part whose plain ID would meet another's takes the lowest ID
// variant that meets none. Footprint IDs likewise: one made of a land
// pattern's name (a part's, or another pin list's) meets no land pattern's own
// name, inspection package or placeholder, nor another made one. Runs after
// assignSplitLandPatternIndexes and assignSplitValidNames.
void assignPortionIds();
// The footprint ID: the package-ID rule on the land pattern's valid name, then
// "_R" and lngIndex above 0, then "_" and its ID variant when it has one.
std::string footprintId(const SplitPortion& portion, const clsSplitLandPattern& landPattern);
// The first component of a split land pattern; error 5 without one.
const clsSplitRefName& firstSplitRef(const clsSplitLandPattern& landPattern);
// The family of a split land pattern: that of its first component.
const std::string& splitFamily(const clsSplitLandPattern& landPattern);
// The portion of a component (ref) whose pins are inspected from the side
// opposite the component's placement has its footprint mirrored in X: seen
// from that side the component lies mirrored.
bool footprintMirrored(const clsSplitRefName& ref);
// The turn the board file adds to the component's rotation for its portion
// (degrees): the pad remainder of the portion and the portion's turn off whole
// degrees, so that the sum is a whole number of degrees.
double portionTurn(const clsSplitPackageInfo& info, const clsSplitRefName& ref);
// Where a pad or package pin of the land pattern's frame (x, y) lies in the
// footprint of the component's portion: turned back by portionTurn, then
// mirrored when footprintMirrored. Placed as the board file places the
// portion, every pad lands where the CAD data puts it.
void footprintPlace(const clsSplitPackageInfo& info, const clsSplitRefName& ref, double& x, double& y);

// Every inspection package of every board of the project, at its first zone,
// once per name (without regard to case).
void forEachInspectionPackage(const std::function<void(const clsInspectionFamily&, const clsInspectionPackage&)>& fn);

// True when a board placed on the export panel has a side without tested content.
bool placeholderDue();

}  // namespace mdlNDFWrite
