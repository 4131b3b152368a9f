#pragma once
// The field of view and camera resolution for a pitch, from the pitch-range
// groups of the project's rule set or of the application's defaults for a
// machine. Bound words ("Min", "Max", "--") are compared without regard to case.

#include <cstdint>
#include <string>

namespace mdlPackage {

// From the project's groups (bounds in the page unit). The pitch is rounded
// anew in each group to the decimals of its bounds' texts. Without a match an
// earlier result (a FOV that is not 0) stays; otherwise the last group's FOV,
// else the first rule FOV, else 650, each with resolution 1024. Never raises.
void getProjectFOVForPitch(double pitch, int32_t& fov, int32_t& resolution);

// From the default groups of "series|model" (or the first default set; bounds
// in mils, converted to the page unit); FOV and resolution are written only on
// a match. A missing group list or a bound that is no number raises an error
// naming the set, the group and the bound.
void getDefaultFOVForPitch(const std::string& series, const std::string& model, double pitch, int32_t& fov,
                           int32_t& resolution);

}  // namespace mdlPackage
