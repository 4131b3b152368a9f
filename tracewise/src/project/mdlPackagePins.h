#pragma once
// Packages from land patterns: the package-level values of a two-terminal
// package from the pads its pins stand on, the pad graphic the package forms
// place into the CAD data, and the name repair other formats need.

#include <cstdint>
#include <string>

class clsLandPattern;
class clsPackage;

namespace mdlPackage {

// Centroid, pitch-pad length and width and single-pin pitch (1.25 x width,
// passed on to every pin) from the box of the pads named like the package's
// pins; pins 1 and 2 decide which side is the length. A pin without a pad, or
// fewer than two pins, raise the collection's error.
void buildPackagePinsFromLandPattern(clsPackage& package, const clsLandPattern& landPattern);

// Inserts `placed` into `target` as a component insert (mirrored unless the side
// is empty or "T") on no layer of its own, so that what it places is shown by
// its own layers alone, and marks it with the program's own class 16777216.
void addPadGraphic(int16_t target, int16_t placed, const std::string& name, const std::string& side, double x,
                   double y, double rotation, int32_t& entity);

// In place: blank and tab "_", double quote and apostrophe "~", "<" "(", ">" ")", "#" "*".
void makeLegalName(std::string& name);

}  // namespace mdlPackage
