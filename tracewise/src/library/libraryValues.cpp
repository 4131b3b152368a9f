/*
 * Turns lengths and angles into the rounded numbers a library stores, and stored mils back into
 * page units.
 */
#include "library/libraryValues.h"

#include <cmath>

#include "model/mdlFormatDataUnits.h"
#include "compat/Numbers.h"

namespace libraryValues {

double significant15(double v) {
    if (!std::isfinite(v)) return v;
    return compat::parseEnglishNumber(compat::generalNumberText(v));
}

double wholeHalfEven(double v) { return compat::roundDecimals(v, 0); }

double toMils(double pageUnits) { return significant15(mdlFormatData::pageUnitsToMils(pageUnits)); }

// Cleaning to 15 digits first matters at halves: 3.4999999999999996 becomes 3.5 and then 4, not 3.
double toWholeMils(double pageUnits) { return wholeHalfEven(toMils(pageUnits)); }

double toWholeDegrees(double degrees) { return wholeHalfEven(degrees); }

double fromMils(double mils) { return mdlFormatData::milsToPageUnits(mils); }

}  // namespace libraryValues
