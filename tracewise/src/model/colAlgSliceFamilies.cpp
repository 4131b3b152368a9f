/*
 * Builds the top level of a four-level tree: families, subtypes, slices and algorithm names. Add
 * links a given subtype collection to a new family, while CopySelf calls CopySelf on each child,
 * so one call here duplicates the whole tree. The copy under construction is local, so a failure
 * at a lower level discards it and leaves the source as it was.
 */
#include "model/colAlgSliceFamilies.h"

#include <utility>

#include "model/colAlgSliceSubtypes.h"

namespace {
const compat::CollectionTags tags{.className = "colAlgSliceFamilies", .add = 191, .item = 192, .count = 193,
                                  .remove = 194, .newEnum = 195, .initialize = 196, .terminate = 197,
                                  .copySelf = 198};
}  // namespace

colAlgSliceFamilies::colAlgSliceFamilies() : ModelCollection(tags) {}

std::shared_ptr<clsAlgSliceFamily> colAlgSliceFamilies::Add(std::string strName, std::string strKeyword,
                                                            int32_t lngMaxSlices,
                                                            std::shared_ptr<::colAlgSliceSubtypes> colAlgSliceSubtypes,
                                                            std::string_view sKey) {
    auto e = std::make_shared<clsAlgSliceFamily>();
    e->strName = std::move(strName);
    e->strKeyword = std::move(strKeyword);
    e->lngMaxSlices = lngMaxSlices;
    // The family shares this collection with the caller. Null is accepted here, but a later
    // CopySelf fails on it.
    e->colAlgSliceSubtypes(std::move(colAlgSliceSubtypes));
    return addElement(std::move(e), sKey);
}

std::shared_ptr<colAlgSliceFamilies> colAlgSliceFamilies::CopySelf() const {
    return trapCopySelf([&] {
        auto copy = std::make_shared<colAlgSliceFamilies>();
        for (const auto& e : items_) {
            const clsAlgSliceFamily& s = mdlModel::objectRef(e, "clsAlgSliceFamily");
            // The child first; an absent one makes the copy fail.
            auto child = mdlModel::objectRef(s.colAlgSliceSubtypes(), "colAlgSliceSubtypes").CopySelf();
            copy->Add(s.strName, s.strKeyword, s.lngMaxSlices, std::move(child), s.strKeyword);
        }
        return copy;
    });
}
