/*
 * Gives access to a package's pins by number or name, spreads one pitch over all of them, and
 * compares two packages value by value. Pin lookups and edits go through the shared mdlModel
 * helpers on colPins_. sameAs checks the package's own fields first and walks the pins only when
 * those agree.
 */
#include "model/clsPackage.h"

#include "model/colPins.h"
#include "model/mdlModelLookups.h"

namespace {
const std::string singlePinPitchText = compat::memberText("clsPackage", "Let", "dblSinglePinPitch");
}  // namespace

void clsPackage::dblSinglePinPitch(double v) {
    dblSinglePinPitch_ = v;
    // An error partway through the loop leaves the pins already visited with the new pitch and the
    // later ones with their old pitch.
    compat::trap(singlePinPitchText, 90, [&] {
        for (const auto& pin : mdlModel::objectRef(colPins_, "colPins")) pin->dblPitch = v;
    });
}

// Stops at the first pin with the number, the same one getPinByPinNumber returns.
bool clsPackage::hasPinNumber(int32_t pinNumber) const {
    Assert::check(pinNumber > 0, "clsPackage.hasPinNumber()");
    return mdlModel::firstWithNumber(mdlModel::objectRef(colPins_, "colPins"), pinNumber) != nullptr;
}

std::shared_ptr<clsPin> clsPackage::getPinByPinNumber(int32_t pinNumber) const {
    Assert::check(pinNumber > 0, "clsPackage.getPinByPinNumber()");
    return mdlModel::firstWithNumber(mdlModel::objectRef(colPins_, "colPins"), pinNumber);
}

bool clsPackage::hasPinName(std::string_view pinName) const {
    return mdlModel::objectRef(colPins_, "colPins").Exists(pinName);
}

std::shared_ptr<clsPin> clsPackage::getPinByPinName(std::string_view pinName) const {
    return mdlModel::itemAsserted(colPins_, "colPins", pinName, "clsPackage.getPinByPinName()");
}

namespace {

// Compares every field of clsPin, so a field added there must be added here too or sameAs will
// miss differences in it. Doubles are compared exactly, without tolerance: 0.1 + 0.2 and 0.3 count
// as different, and a NaN makes a pin differ even from itself.
bool samePin(const clsPin& a, const clsPin& b) {
    return a.strName == b.strName && a.lngNumber == b.lngNumber && a.strShape == b.strShape &&
           a.dblLength == b.dblLength && a.dblWidth == b.dblWidth && a.dblOffset == b.dblOffset &&
           a.dblXLocation == b.dblXLocation && a.dblYLocation == b.dblYLocation &&
           a.intOrientation == b.intOrientation && a.dblOCXOrientation() == b.dblOCXOrientation() &&
           a.dblNDFOrientation() == b.dblNDFOrientation() && a.dblPadRotation == b.dblPadRotation &&
           a.dblPitch == b.dblPitch && a.strFamily == b.strFamily && a.strSubtype == b.strSubtype &&
           a.blnSMD == b.blnSMD && a.dblPadXLocation == b.dblPadXLocation && a.dblPadYLocation == b.dblPadYLocation &&
           a.strPadShape == b.strPadShape && a.dblPadXSize == b.dblPadXSize && a.dblPadYSize == b.dblPadYSize &&
           a.intFOV == b.intFOV && a.intResolution == b.intResolution && a.blnFOVException == b.blnFOVException;
}

}  // namespace

// Each value field of the package has to appear in this test, dblSinglePinPitch_ included; the
// cheap comparisons come before the pin walk.
bool clsPackage::sameAs(const clsPackage& o) const {
    if (strName != o.strName || intGeometrynumber != o.intGeometrynumber || blnSMD != o.blnSMD ||
        strFamily != o.strFamily || intBodyLength != o.intBodyLength || dblBodyLength != o.dblBodyLength ||
        dblCentroid != o.dblCentroid || blnSinglePin != o.blnSinglePin || strSourceLibrary != o.strSourceLibrary ||
        strStatus != o.strStatus || dblXCentroid != o.dblXCentroid || dblYCentroid != o.dblYCentroid ||
        dblPitchPadLength != o.dblPitchPadLength || dblPitchPadWidth != o.dblPitchPadWidth ||
        dblSinglePinPitch_ != o.dblSinglePinPitch_)
        return false;
    // Two packages without a pin collection match; a package without one differs from a package
    // whose collection is empty.
    if (!colPins_ || !o.colPins_) return !colPins_ && !o.colPins_;
    const ::colPins& a = *colPins_;
    const ::colPins& b = *o.colPins_;
    // Equal counts let the loop below advance both iterators together without running past the end
    // of either.
    if (a.Count() != b.Count()) return false;
    auto pa = a.begin();
    auto pb = b.begin();
    // KeyAt counts from 1 and moves in step with the iterators. Pins A, B against B, A already
    // fail at i = 1, so order matters. Keys are compared apart from strName, which is a plain
    // field that can be changed without the key.
    for (int32_t i = 1; i <= a.Count(); ++i, ++pa, ++pb)
        if (a.KeyAt(i) != b.KeyAt(i) || !samePin(**pa, **pb)) return false;
    return true;
}

void clsPackage::removePin(const std::shared_ptr<clsPin>& pin) {
    mdlModel::objectRef(pin, "pin");
    mdlModel::removeAsserted(mdlModel::objectRef(colPins_, "colPins"), pin, "clsPackage.removePin()");
}

void clsPackage::addPin(const std::shared_ptr<clsPin>& pin) {
    mdlModel::objectRef(pin, "pin");
    mdlModel::addAsserted(mdlModel::objectRef(colPins_, "colPins"), pin, "clsPackage.addPin()",
                          [](::colPins& c, const std::shared_ptr<clsPin>& p) { c.addPin(p); });
}
