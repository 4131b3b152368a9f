/*
 * Creates the entries of a view's lists, each with a colour table of its own, and copies them
 * entry by entry.
 */
#include "model/colViewAttribs.h"

#include <utility>

namespace {
// Creation and release (510, 511) cannot fail here; their tags stay reserved.
const compat::CollectionTags tags{.className = "colViewAttibs", .add = 505, .item = 506, .count = 507,
                                  .remove = 508, .newEnum = 509, .initialize = 510, .terminate = 511,
                                  .copySelf = 512};
}  // namespace

colViewAttribs::colViewAttribs() : ModelCollection(tags) {}

std::shared_ptr<clsViewAttribs> colViewAttribs::Add(std::string strName, std::string strValue, bool blnVisible,
                                                    std::string_view sKey) {
    auto e = std::make_shared<clsViewAttribs>();
    e->strName = std::move(strName);
    e->strValue = std::move(strValue);
    e->blnVisible = blnVisible;
    // Every entry added here starts with a table, so colours can be put in without creating one
    // first.
    e->colColors(std::make_shared<::colColors>());
    return addElement(std::move(e), sKey);
}

std::shared_ptr<colViewAttribs> colViewAttribs::CopySelf() const {
    return trapCopySelf([&] {
        auto copy = std::make_shared<colViewAttribs>();
        copy->reserve(static_cast<std::size_t>(Count()));
        for (const auto& e : items_) {
            auto c = copy->Add(e->strName, e->strValue, e->blnVisible, e->strName);
            // An entry whose table is null is still copied; its copy then keeps the empty table
            // from Add instead of a null one.
            if (e->colColors()) c->colColors(e->colColors()->CopySelf());
        }
        return copy;
    });
}
