/*
 * Creates tuned subtypes and copies them with their thresholds, as the level between a tuned
 * algorithm and its threshold collection.
 */
#include "model/colThreshSubtypes.h"

#include <utility>

#include "model/colThresholds.h"

namespace {
const compat::CollectionTags tags{.className = "colThreshSubtypes", .add = 497, .item = 498, .count = 499,
                                  .remove = 500, .newEnum = 501, .initialize = 502, .terminate = 503,
                                  .copySelf = 504};
}  // namespace

colThreshSubtypes::colThreshSubtypes() : ModelCollection(tags) {}

std::shared_ptr<clsThreshSubtype> colThreshSubtypes::Add(std::string strSubName, int32_t intNumber,
                                                         std::string_view sKey) {
    auto s = std::make_shared<clsThreshSubtype>();
    s->strSubName = std::move(strSubName);
    s->intNumber = intNumber;
    s->colThresholds(std::make_shared<::colThresholds>());
    return addElement(std::move(s), sKey);
}

std::shared_ptr<colThreshSubtypes> colThreshSubtypes::CopySelf() const {
    return trapCopySelf([&] {
        auto copy = std::make_shared<colThreshSubtypes>();
        for (const auto& e : items_) {
            const clsThreshSubtype& s = mdlModel::objectRef(e, "clsThreshSubtype");
            // The name goes in twice, as the field and as the key; intNumber is carried along but
            // has no part in the key.
            auto c = copy->Add(s.strSubName, s.intNumber, s.strSubName);
            // A separate threshold collection lets values be tuned in the copy without touching
            // the source.
            c->colThresholds(mdlModel::objectRef(s.colThresholds(), "colThresholds").CopySelf());
        }
        return copy;
    });
}
