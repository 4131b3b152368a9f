#pragma once
// The two services the NDF code needs that the application core does not offer
// yet: the whole-mil conversion of locations and the running program's version.
// Everything else (release root, debug flag, short folder names) comes from the
// core itself (mdlMain).

#include <cstdint>
#include <string>

namespace NdfAppServices {

// A value in whole mils: units 0 (inches) times 1000, 1 (mils) unchanged,
// 2 (millimetres) divided by 25.4 and times 1000, rounded halves to even into
// the 16-bit range (error 6 beyond it); any other units code gives 0.
double unitsToMilsInteger(double value, int16_t unitsCode);

struct ProgramVersion {
    int32_t major = 0, minor = 0, revision = 0;
};
// The running program's version, and as text ("1.0.0").
ProgramVersion programVersion();
std::string programVersionText();

}  // namespace NdfAppServices
