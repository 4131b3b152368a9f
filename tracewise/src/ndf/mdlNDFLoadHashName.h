#pragma once
// The name of a board instance's runtime folder. Export and import build it
// from the same key, so each finds the folder the other named: the two board
// sides' names, the panel side, the two rotations and the offset between the
// two placements in whole mils.

#include <cstdint>
#include <string>

namespace mdlNDFLoad {

// The key "primary,rotation,side,secondary,rotation,x offset,y offset" and its
// 8-character hash name. The arguments are changed in place: the side becomes
// "TOP" or "BTM", the locations whole mils (units code 0 inches, 1 mils,
// 2 millimetres, any other gives 0), the rotations their three-character form.
// A location beyond 32767 mils raises error 6 naming the instance.
std::string makeBoardInstanceHashName(std::string& primaryName, std::string& side, double& x1, double& y1,
                                      std::string& primaryRotation, std::string& secondaryName, double& x2,
                                      double& y2, std::string& secondaryRotation, double& panelWidthMils,
                                      int16_t& unitsCode);
// The key alone, with the same changes to the arguments.
std::string makeBoardInstanceKey(std::string& primaryName, std::string& side, double& x1, double& y1,
                                 std::string& primaryRotation, std::string& secondaryName, double& x2, double& y2,
                                 std::string& secondaryRotation, double& panelWidthMils, int16_t& unitsCode);

// The nearest whole number, an exact half to the even neighbour; error 6 beyond the 32-bit range.
int32_t roundHalfEven(double& value);

}  // namespace mdlNDFLoad
