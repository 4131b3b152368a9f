/*
 * Creates name and number pairs and copies collections of them. The subtype name serves as key in
 * a copy; the number is carried only as a value.
 */
#include "model/colSubtypes.h"

#include <utility>

namespace {
const compat::CollectionTags tags{.className = "colSubtypes", .add = 465, .item = 466, .count = 467, .remove = 468,
                                  .newEnum = 469, .initialize = 470, .terminate = 471, .copySelf = 472};
}  // namespace

colSubtypes::colSubtypes() : ModelCollection(tags) {}

std::shared_ptr<clsSubtype> colSubtypes::Add(std::string strSubtypeName, int32_t intSubtypeNumber,
                                             std::string_view sKey) {
    auto s = std::make_shared<clsSubtype>();
    s->strSubtypeName = std::move(strSubtypeName);
    s->intSubtypeNumber = intSubtypeNumber;
    return addElement(std::move(s), sKey);
}

std::shared_ptr<colSubtypes> colSubtypes::CopySelf() const {
    return trapCopySelf([&] {
        auto copy = std::make_shared<colSubtypes>();
        copy->reserve(items_.Count());
        for (const auto& e : items_) {
            // Checks the element before use, so an empty one raises an error rather than being
            // skipped.
            const clsSubtype& s = mdlModel::objectRef(e, "clsSubtype");
            // The name is passed twice, as field and as key: a subtype "A" numbered 3 is found
            // under "A".
            copy->Add(s.strSubtypeName, s.intSubtypeNumber, s.strSubtypeName);
        }
        return copy;
    });
}
