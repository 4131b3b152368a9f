#include "ndf/NdfAppServices.h"

#include "compat/Numbers.h"

namespace NdfAppServices {

double unitsToMilsInteger(double value, int16_t unitsCode) {
    switch (unitsCode) {
        case 0: return compat::toInt16(value * 1000.0);
        case 1: return compat::toInt16(value);
        case 2: return compat::toInt16(value / 25.4 * 1000.0);
        default: return 0.0;
    }
}

ProgramVersion programVersion() { return ProgramVersion{1, 0, 0}; }

}  // namespace NdfAppServices
