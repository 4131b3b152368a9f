/*
 * Keeps a pin's two orientation fields coupled: both setters call setCoupled with the fields in
 * opposite order, under tags 103 and 104.
 */
#include "model/clsPin.h"

#include <cmath>

#include "compat/Error.h"

namespace {

const std::string ocxText = compat::memberText("clsPin", "Let", "dblOCXOrientation");
const std::string ndfText = compat::memberText("clsPin", "Let", "dblNDFOrientation");

// Stores v and derives the other sense; nothing is brought into 0 to 360.
void setCoupled(double v, double& field, double& other) {
    // Tested before either write, so a refused value cannot leave the pair half changed.
    if (!std::isfinite(v)) throw compat::Error(compat::err::Overflow, std::string(), "Overflow");
    field = v;
    // 90 gives 270, 360 gives 0 and -90 gives 450; 0 stays 0 rather than becoming 360.
    other = v == 0 ? v : 360 - v;
}

}  // namespace

void clsPin::dblOCXOrientation(double v) {
    compat::trap(ocxText, 103, [&] { setCoupled(v, dblOCXOrientation_, dblNDFOrientation_); });
}

void clsPin::dblNDFOrientation(double v) {
    compat::trap(ndfText, 104, [&] { setCoupled(v, dblNDFOrientation_, dblOCXOrientation_); });
}
