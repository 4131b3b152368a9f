/*
 * Keeps a zone's pins as a plain ordered list, where CopySelf creates a new object for each pin by
 * sending its name through Add.
 */
#include "model/colExclusionPins.h"

#include <utility>

namespace {
const compat::CollectionTags tags{.className = "colExclusionPins", .add = 303, .item = 304, .count = 305,
                                  .remove = 306, .newEnum = 307, .initialize = 308, .terminate = 309,
                                  .copySelf = 310};
}  // namespace

colExclusionPins::colExclusionPins() : ModelCollection(tags) {}

std::shared_ptr<clsExlusionPin> colExclusionPins::Add(std::string strPin, std::string_view sKey) {
    auto p = std::make_shared<clsExlusionPin>();
    p->strPin = std::move(strPin);
    return addElement(std::move(p), sKey);
}

std::shared_ptr<colExclusionPins> colExclusionPins::CopySelf() const {
    return trapCopySelf([&] {
        auto copy = std::make_shared<colExclusionPins>();
        // Any key a caller gave to Add is dropped here, so the copied pins can be reached only by
        // position.
        for (const auto& p : items_) copy->Add(p->strPin, {});
        return copy;
    });
}
