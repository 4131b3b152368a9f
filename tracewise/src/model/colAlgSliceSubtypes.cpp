/*
 * Builds the subtype level of the algorithm-slice tree, between families and slices. Add stores
 * the pad slice and the two pin flags beside the given slice collection; CopySelf passes the same
 * values through Add again with a duplicated slice collection.
 */
#include "model/colAlgSliceSubtypes.h"

#include <utility>

#include "model/colAlgSliceSlices.h"

namespace {
const compat::CollectionTags tags{.className = "colAlgSliceSubtypes", .add = 207, .item = 208, .count = 209,
                                  .remove = 210, .newEnum = 211, .initialize = 212, .terminate = 213,
                                  .copySelf = 214};
}  // namespace

colAlgSliceSubtypes::colAlgSliceSubtypes() : ModelCollection(tags) {}

std::shared_ptr<clsAlgSliceSubtype> colAlgSliceSubtypes::Add(std::string strName, std::string strKeyword,
                                                             int32_t lngPadSlice, bool bPinsExcViews,
                                                             bool bPinsSingleView,
                                                             std::shared_ptr<::colAlgSliceSlices> colAlgSliceSlices,
                                                             std::string_view sKey) {
    // The two flags are neighbouring bool parameters, so a call that swaps them still compiles.
    auto e = std::make_shared<clsAlgSliceSubtype>();
    e->strName = std::move(strName);
    e->strKeyword = std::move(strKeyword);
    e->lngPadSlice = lngPadSlice;
    e->bPinsExcViews = bPinsExcViews;
    e->bPinsSingleView = bPinsSingleView;
    e->colAlgSliceSlices(std::move(colAlgSliceSlices));
    return addElement(std::move(e), sKey);
}

std::shared_ptr<colAlgSliceSubtypes> colAlgSliceSubtypes::CopySelf() const {
    return trapCopySelf([&] {
        auto copy = std::make_shared<colAlgSliceSubtypes>();
        for (const auto& e : items_) {
            const clsAlgSliceSubtype& s = mdlModel::objectRef(e, "clsAlgSliceSubtype");
            // The child first; an absent one makes the copy fail.
            auto child = mdlModel::objectRef(s.colAlgSliceSlices(), "colAlgSliceSlices").CopySelf();
            // Only what is passed here reaches the copy. A field added to clsAlgSliceSubtype needs
            // a place in Add and in this call, or the copied subtype keeps that field's default
            // value.
            copy->Add(s.strName, s.strKeyword, s.lngPadSlice, s.bPinsExcViews, s.bPinsSingleView, std::move(child),
                      s.strKeyword);
        }
        return copy;
    });
}
