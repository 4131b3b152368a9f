#pragma once
// How lengths, angles and flags are stored in a package library: lengths in
// mils to 15 significant digits, pad values in whole mils and whole degrees
// (halves to the even neighbour), Yes/No as 1 or 0. Values are bound as
// numbers, so the user's decimal symbol never matters.

#include "db/Connection.h"

namespace libraryValues {

// A length in the CAD page unit as stored in mils.
double toMils(double pageUnits);
// A pad length in the CAD page unit as stored: whole mils.
double toWholeMils(double pageUnits);
// Whole degrees, halves to even.
double toWholeDegrees(double degrees);
// A stored length in mils back in the CAD page unit.
double fromMils(double mils);
// A value to 15 significant digits.
double significant15(double v);
// Nearest whole number, halves to even; a value that is not finite is returned as it is.
double wholeHalfEven(double v);
inline db::Value yesNo(bool v) { return db::Value(v); }

}  // namespace libraryValues
