/*
 * Copies a component with its attributes and pins, and finds, adds and removes pins. The pin
 * methods need a pin collection to be set, while CopySelf accepts absent ones. The package is not
 * held here: it is looked up by name in the global project on each call, so it follows a change of
 * strPackageName.
 */
#include "model/clsComponent.h"

#include "model/clsProject.h"
#include "model/colAttributes.h"
#include "model/colSubtypePins.h"
#include "model/mdlModelLookups.h"

namespace {
const std::string copySelfText = compat::memberText("clsComponent", "CopySelf");
}  // namespace

std::shared_ptr<clsComponent> clsComponent::CopySelf() const {
    return compat::trap(copySelfText, 25, [&] {
        // Shares both collections with the source until the next two lines replace them; a null
        // pointer needs no replacing.
        auto c = std::make_shared<clsComponent>(*this);
        if (colAttributes_) c->colAttributes(colAttributes_->CopySelf());
        if (colSubtypePins_) c->colSubtypePins(colSubtypePins_->CopySelf());
        return c;
    });
}

bool clsComponent::hasPinNumber(int32_t pinNumber) const {
    Assert::check(pinNumber > 0, "clsComponent.hasPinNumber");
    // The collection is keyed by pin name, so a number has to be searched for; null means no pin
    // carries it.
    return mdlModel::firstWithNumber(mdlModel::objectRef(colSubtypePins_, "colSubtypePins"), pinNumber) != nullptr;
}

std::shared_ptr<clsSubtypePin> clsComponent::getPinByPinNumber(int32_t pinNumber) const {
    Assert::check(pinNumber > 0, "clsComponent.getPinByPinNumber");
    // An unknown number simply gives null, unlike an unknown name in getPinByPinName.
    return mdlModel::firstWithNumber(mdlModel::objectRef(colSubtypePins_, "colSubtypePins"), pinNumber);
}

bool clsComponent::hasPinName(std::string_view pinName) const {
    return mdlModel::objectRef(colSubtypePins_, "colSubtypePins").Exists(pinName);
}

std::shared_ptr<clsSubtypePin> clsComponent::getPinByPinName(std::string_view pinName) const {
    return mdlModel::itemAsserted(colSubtypePins_, "colSubtypePins", pinName, "clsComponent.getPinByPinName()");
}

void clsComponent::removePin(const std::shared_ptr<clsSubtypePin>& pin) {
    // Checked before the collection is touched, so a null pin is reported as "pin".
    mdlModel::objectRef(pin, "pin");
    mdlModel::removeAsserted(mdlModel::objectRef(colSubtypePins_, "colSubtypePins"), pin, "clsComponent.removePin()");
}

void clsComponent::addPin(const std::shared_ptr<clsSubtypePin>& pin) {
    mdlModel::objectRef(pin, "pin");
    // The lambda tells the shared helper to insert through this collection's own addPin.
    mdlModel::addAsserted(mdlModel::objectRef(colSubtypePins_, "colSubtypePins"), pin, "clsComponent.addPin()",
                          [](::colSubtypePins& c, const std::shared_ptr<clsSubtypePin>& p) { c.addPin(p); });
}

std::shared_ptr<clsPackage> clsComponent::getPackage() const {
    return mdlModel::objectRef(gProject, "gProject").getPackage(strPackageName);
}
