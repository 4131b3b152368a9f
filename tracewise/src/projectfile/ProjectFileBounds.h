#pragma once
// The bounds the project file's reader holds its values to, for the code that
// takes values into the project from elsewhere (the package library import):
// what it takes, the next open reads back.

#include <cstdint>
#include <string_view>

#include "ndfcheck/NdfText.h"

namespace projectFileBounds {

// The largest magnitude of a length the panel program's readers take, in mils:
// a length or size is 0 to this, a place or an offset as far either way.
inline constexpr double kLargestLengthMils = 1e7;

// The largest magnitude of an angle in degrees: the largest Single (the CAD
// data's angles are Singles) as the project file wrote it, to 15 digits.
double largestAngle();

// The largest magnitude of a pin's NDF orientation in degrees: the NDF import
// reads a package.ndf orientation as a rotation.
inline constexpr double kLargestNdfOrientation = NdfText::kLargestRotation;

// The fields of view fov_data.ndf's readers take.
inline constexpr int32_t kSmallestFov = 1;
inline constexpr int32_t kLargestFov = 32767;

// True when the project file reads back the text it writes of the value.
bool readsBack(double value);

// A pin shape the export names: "Rectangle", "Round", "Square", "Circle" or
// "Oblong", in any letter case.
bool isPinShape(std::string_view text);

// A family the program names: one of the inspection families, "NO PACKAGE",
// "NO TEST" or "NO LOAD" (any letter case), or none (empty).
bool isProgramFamily(std::string_view text);

}  // namespace projectFileBounds
