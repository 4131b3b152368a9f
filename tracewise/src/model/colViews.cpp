/*
 * Creates graphic views and copies them with their lists. Add gives a view seven separate, empty
 * colViewAttribs collections, and CopySelf then replaces those for which the source has a list
 * with a copy of it.
 */
#include "model/colViews.h"

#include <utility>

namespace {
// Creation and release (380, 381) cannot fail here; their tags stay reserved.
const compat::CollectionTags tags{.className = "colViews", .add = 375, .item = 376, .count = 377, .remove = 378,
                                  .newEnum = 379, .initialize = 380, .terminate = 381, .copySelf = 382};
}  // namespace

colViews::colViews() : ModelCollection(tags) {}

// Name and key can both be given as strings, so swapping them would compile and file the view
// under the wrong text.
std::shared_ptr<clsViews> colViews::Add(std::string strName, std::string_view sKey, bool blnAttribVisible,
                                        bool blnLeaveInPreState) {
    auto v = std::make_shared<clsViews>();
    v->strName = std::move(strName);
    v->blnAttribVisible = blnAttribVisible;
    v->blnLeaveInPreState = blnLeaveInPreState;
    // All seven lists have the same type but need an object each; a shared one would make an entry
    // added to one list appear in another.
    v->colGraphicClasses(std::make_shared<colViewAttribs>());
    v->colLayerTypes(std::make_shared<colViewAttribs>());
    v->colInsertTypes(std::make_shared<colViewAttribs>());
    v->colFilters(std::make_shared<colViewAttribs>());
    v->colFiles(std::make_shared<colViewAttribs>());
    v->colToolbarItems(std::make_shared<colViewAttribs>());
    v->colLayerNumber(std::make_shared<colViewAttribs>());
    return addElement(std::move(v), sKey);
}

std::shared_ptr<colViews> colViews::CopySelf() const {
    return trapCopySelf([&] {
        auto copy = std::make_shared<colViews>();
        copy->reserve(static_cast<std::size_t>(Count()));
        for (const auto& v : items_) {
            // A view stored under key "A" with strName "B" is found under "B" in the copy.
            auto c = copy->Add(v->strName, v->strName, v->blnAttribVisible, v->blnLeaveInPreState);
            // A list the source lacks stays empty in the copy.
            mdlModel::copyWhenPresent(v->colGraphicClasses(), [&](auto l) { c->colGraphicClasses(std::move(l)); });
            // Each line must name the same list on both sides: because the types are equal, a
            // mismatched pair would compile and put a list in the wrong place.
            mdlModel::copyWhenPresent(v->colLayerTypes(), [&](auto l) { c->colLayerTypes(std::move(l)); });
            mdlModel::copyWhenPresent(v->colInsertTypes(), [&](auto l) { c->colInsertTypes(std::move(l)); });
            mdlModel::copyWhenPresent(v->colLayerNumber(), [&](auto l) { c->colLayerNumber(std::move(l)); });
            mdlModel::copyWhenPresent(v->colFiles(), [&](auto l) { c->colFiles(std::move(l)); });
            mdlModel::copyWhenPresent(v->colFilters(), [&](auto l) { c->colFilters(std::move(l)); });
            mdlModel::copyWhenPresent(v->colToolbarItems(), [&](auto l) { c->colToolbarItems(std::move(l)); });
        }
        return copy;
    });
}
