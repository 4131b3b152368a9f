#include "model/clsPackage.h"

#include "model/colPins.h"
#include "model/mdlModelLookups.h"

namespace {
const std::string singlePinPitchText = compat::memberText("clsPackage", "Let", "dblSinglePinPitch");
}  // namespace

void clsPackage::dblSinglePinPitch(double v) {
    dblSinglePinPitch_ = v;
    compat::trap(singlePinPitchText, 90, [&] {
        for (const auto& pin : mdlModel::objectRef(colPins_, "colPins")) pin->dblPitch = v;
    });
}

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

void clsPackage::removePin(const std::shared_ptr<clsPin>& pin) {
    mdlModel::objectRef(pin, "pin");
    mdlModel::removeAsserted(mdlModel::objectRef(colPins_, "colPins"), pin, "clsPackage.removePin()");
}

void clsPackage::addPin(const std::shared_ptr<clsPin>& pin) {
    mdlModel::objectRef(pin, "pin");
    mdlModel::addAsserted(mdlModel::objectRef(colPins_, "colPins"), pin, "clsPackage.addPin()",
                          [](::colPins& c, const std::shared_ptr<clsPin>& p) { c.addPin(p); });
}
