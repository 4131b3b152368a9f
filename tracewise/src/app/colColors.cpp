/*
 * Creates colours and stores them in a keyed collection, which does the lookup and ordering.
 * CopySelf goes through Add as well, so a copy is filled in the same way as an original.
 */
#include "app/colColors.h"

#include <utility>

namespace {
const compat::CollectionTags tags{.className = "colColors", .add = 287, .item = 288, .count = 289, .remove = 290,
                                  .newEnum = 291, .initialize = 292, .terminate = 293, .copySelf = 294};
}  // namespace

colColors::colColors() : items_(&tags) {}

colColors::Ptr colColors::Add(std::string strProperty, int32_t lngHexColor, std::string_view sKey) {
    auto c = std::make_shared<clsColor>();
    c->strProperty = std::move(strProperty);
    c->lngHexColor(lngHexColor);
    return items_.Add(std::move(c), sKey);
}

std::shared_ptr<colColors> colColors::CopySelf() const {
    return compat::trap(tags.copySelfText(), tags.copySelf, [&] {
        auto copy = std::make_shared<colColors>();
        copy->items_.reserve(static_cast<size_t>(items_.Count()));
        // Add makes a new clsColor each time, so changing a colour in the copy leaves the source
        // alone. The key is taken from the name, even if the source entry was added under another
        // key or none.
        for (const Ptr& c : items_) copy->Add(c->strProperty, c->lngHexColor(), c->strProperty);
        return copy;
    });
}
