/*
 * Answers which drawing and pin-count groups a package family belongs to, each by scanning a fixed
 * name list through one helper.
 */
#include "steps/assignpackages/FamilySets.h"

#include <initializer_list>

#include "compat/Text.h"

namespace familySets {

namespace {

// Whole names are compared, so "Gullwing" does not match "FPGullwing". A family outside the list
// gives false.
bool member(std::string_view family, std::initializer_list<std::string_view> set) {
    for (std::string_view f : set)
        if (compat::equalsIgnoreCase(family, f)) return true;
    return false;
}

}  // namespace

bool isRectangularPinFamily(std::string_view family) {
    return member(family, {"Res", "FPGullwing", "Chip", "Pcap", "Jlead", "Socket", "Cap", "MelfCap", "MelfRes", "Sot",
                           "Tab"});
}

bool isRoundPinFamily(std::string_view family) { return member(family, {"ORB2", "BGA", "PTH", "SMPGA"}); }

// Every family here is also in the rectangular set, so the two tests can both be true.
bool isSinglePinFamily(std::string_view family) {
    return member(family, {"Cap", "MelfCap", "Res", "MelfRes", "Chip", "Pcap"});
}

bool isShapeFamily(std::string_view family) {
    return member(family, {"Flipchip", "Fiducial", "Connector", "Gullwing", "Universal2D", "Universal", "Paste", "Misc",
                           "LCC", "Image"});
}

}  // namespace familySets
