/*
 * Creates subtype pins, takes in existing ones and copies collections. addPin shares the caller's
 * object, whereas CopySelf duplicates each record directly and does not go through Add.
 */
#include "model/colSubtypePins.h"

#include <utility>

#include "app/Assert.h"

namespace {
const compat::CollectionTags tags{.className = "colSubtypePins", .add = 359, .item = 360, .count = 361,
                                  .remove = 362, .newEnum = 363, .initialize = 364, .terminate = 365,
                                  .copySelf = 366};
const std::string addPinText = compat::memberText("colSubtypePins", "addPin");
}  // namespace

colSubtypePins::colSubtypePins() : ModelCollection(tags) {}

void colSubtypePins::addPin(const std::shared_ptr<clsSubtypePin>& pin) {
    // An empty pointer is caught by objectRef before the name is read.
    const std::string& name = mdlModel::objectRef(pin, "pin").strName;
    Assert::check(!name.empty(), "colSubtypePins.addPin()");
    // Without this return, a pin with an empty name could go on to addExisting once the check has
    // returned.
    if (name.empty()) return;
    addExisting(pin, name, addPinText, tags.add);
}

std::shared_ptr<clsSubtypePin> colSubtypePins::Add(std::string strName, int32_t lngNumber, std::string strFamily,
                                                   std::string strSubtype, int32_t intContrast,
                                                   int32_t intIntegrations, double dblAbsXLoc, double dblAbsYLoc,
                                                   std::string strSurface, std::string_view sKey) {
    auto p = std::make_shared<clsSubtypePin>();
    p->strName = std::move(strName);
    p->lngNumber = lngNumber;
    p->strFamily = std::move(strFamily);
    p->strSubtype = std::move(strSubtype);
    p->intContrast = intContrast;
    p->intIntegrations = intIntegrations;
    p->dblAbsXLoc = dblAbsXLoc;
    p->dblAbsYLoc = dblAbsYLoc;
    p->strSurface = std::move(strSurface);
    // Both flags start cleared and are set on the returned pin.
    p->blnTop = false;
    p->blnBottom = false;
    return addElement(std::move(p), sKey);
}

// Copying the whole record means a new value field of clsSubtypePin is carried over without a
// change here. A shared pointer member would be different: source and copy would then point to the
// same object.
std::shared_ptr<colSubtypePins> colSubtypePins::CopySelf() const {
    return trapCopySelf([&] {
        auto copy = std::make_shared<colSubtypePins>();
        copy->reserve(items_.Count());
        // A record copy holds the same values as Add with all nine fields and the two flags set after it.
        for (const auto& s : items_) copy->addElement(std::make_shared<clsSubtypePin>(*s), s->strName);
        return copy;
    });
}
