/*
 * Builds the slice level of the algorithm-slice tree, whose children are the lists of algorithm
 * names. Add ties a name list to a new slice, and CopySelf gives each copied slice a name list of
 * its own.
 */
#include "model/colAlgSliceSlices.h"

#include <utility>

#include "model/colAlgSliceAlgNames.h"

namespace {
// The unnamed namespace lets each collection's source file define its own tags; the designated
// initialisers must stay in the member order of CollectionTags.
const compat::CollectionTags tags{.className = "colAlgSliceSlices", .add = 199, .item = 200, .count = 201,
                                  .remove = 202, .newEnum = 203, .initialize = 204, .terminate = 205,
                                  .copySelf = 206};
}  // namespace

colAlgSliceSlices::colAlgSliceSlices() : ModelCollection(tags) {}

std::shared_ptr<clsAlgSliceSlice> colAlgSliceSlices::Add(std::string strName, std::string strKeyword,
                                                         std::shared_ptr<::colAlgSliceAlgNames> colAlgSliceAlgNames,
                                                         std::string_view sKey) {
    auto e = std::make_shared<clsAlgSliceSlice>();
    e->strName = std::move(strName);
    e->strKeyword = std::move(strKeyword);

    e->colAlgSliceAlgNames(std::move(colAlgSliceAlgNames));
    return addElement(std::move(e), sKey);
}

std::shared_ptr<colAlgSliceSlices> colAlgSliceSlices::CopySelf() const {
    return trapCopySelf([&] {
        auto copy = std::make_shared<colAlgSliceSlices>();
        for (const auto& e : items_) {
            const clsAlgSliceSlice& s = mdlModel::objectRef(e, "clsAlgSliceSlice");
            // The child first; an absent one makes the copy fail.
            auto child = mdlModel::objectRef(s.colAlgSliceAlgNames(), "colAlgSliceAlgNames").CopySelf();
            // Entries are added in the order they are read, which carries the slice order over to
            // the copy.
            copy->Add(s.strName, s.strKeyword, std::move(child), s.strKeyword);
        }
        return copy;
    });
}
