/*
 * Checks the units code before it converts a location to mils and narrows it to 16 bits, and
 * builds the version text from the numbers programVersion returns.
 */
#include "ndf/NdfAppServices.h"

#include "app/mdlFormatDataConversions.h"
#include "compat/Numbers.h"

namespace NdfAppServices {

double unitsToMilsInteger(double value, int16_t unitsCode) {
    if (!mdlFormatData::isUnitCode(unitsCode)) return 0.0;
    return compat::toInt16(mdlFormatData::convertUnits(value, unitsCode, mdlFormatData::kUnitMils));
}

ProgramVersion programVersion() { return ProgramVersion{1, 0, 0}; }

std::string programVersionText() {
    const ProgramVersion v = programVersion();
    return std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.revision);
}

}  // namespace NdfAppServices
