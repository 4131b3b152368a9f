#pragma once
// The family sets of package creation and the package editor; membership
// ignores letter case (the family selector offers "SOT" and "TAB").

#include <string_view>

namespace familySets {

// Pins drawn as rectangles: Res, FPGullwing, Chip, Pcap, Jlead, Socket, Cap, MelfCap, MelfRes, Sot, Tab.
bool isRectangularPinFamily(std::string_view family);
// Pins drawn round: ORB2, BGA, PTH, SMPGA.
bool isRoundPinFamily(std::string_view family);
// A package of one pin: Cap, MelfCap, Res, MelfRes, Chip, Pcap.
bool isSinglePinFamily(std::string_view family);
// Pins that may be drawn either way: Flipchip, Fiducial, Connector, Gullwing,
// Universal2D, Universal, Paste, Misc, LCC, Image.
bool isShapeFamily(std::string_view family);

}  // namespace familySets
