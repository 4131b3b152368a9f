/*
 * Looks up and edits the pads of a land pattern by number or by name through the shared mdlModel
 * helpers. Number lookups walk the collection, while name lookups use its key. Every method
 * reaches the collection through objectRef.
 */
#include "model/clsLandPattern.h"

#include "model/colPads.h"
#include "model/mdlModelLookups.h"

// Goes by the same first match as getPadByPadNumber, so with a repeated number both answer for the
// earliest pad in the collection.
bool clsLandPattern::hasPadNumber(int32_t padNumber) const {
    Assert::check(padNumber > 0, "clsLandPattern.hasPadNumber()");
    return mdlModel::firstWithNumber(mdlModel::objectRef(colPads_, "colPads"), padNumber) != nullptr;
}

std::shared_ptr<clsPad> clsLandPattern::getPadByPadNumber(int32_t padNumber) const {
    Assert::check(padNumber > 0, "clsLandPattern.getPadByPadNumber()");
    return mdlModel::firstWithNumber(mdlModel::objectRef(colPads_, "colPads"), padNumber);
}

bool clsLandPattern::hasPadName(std::string_view padName) const {
    return mdlModel::objectRef(colPads_, "colPads").Exists(padName);
}

std::shared_ptr<clsPad> clsLandPattern::getPadByPadName(std::string_view padName) const {
    return mdlModel::itemAsserted(colPads_, "colPads", padName, "clsLandPattern.getPadByPadName()");
}

// The pad goes through objectRef before the collection is touched.
void clsLandPattern::removePad(const std::shared_ptr<clsPad>& pad) {
    mdlModel::objectRef(pad, "pad");
    mdlModel::removeAsserted(mdlModel::objectRef(colPads_, "colPads"), pad, "clsLandPattern.removePad()");
}

// The lambda hands the helper this collection's own addPad as the insertion step.
void clsLandPattern::addPad(const std::shared_ptr<clsPad>& pad) {
    mdlModel::objectRef(pad, "pad");
    mdlModel::addAsserted(mdlModel::objectRef(colPads_, "colPads"), pad, "clsLandPattern.addPad()",
                          [](::colPads& c, const std::shared_ptr<clsPad>& p) { c.addPad(p); });
}
