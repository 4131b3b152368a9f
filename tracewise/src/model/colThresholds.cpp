/*
 * Stores thresholds, the last level of both the initial and the tuned tree. Since a threshold has
 * no child collection, a single Add call in CopySelf copies it completely.
 */
#include "model/colThresholds.h"

#include <utility>

namespace {
const compat::CollectionTags tags{.className = "colThresholds", .add = 457, .item = 458, .count = 459,
                                  .remove = 460, .newEnum = 461, .initialize = 462, .terminate = 463,
                                  .copySelf = 464};
}  // namespace

colThresholds::colThresholds() : ModelCollection(tags) {}

std::shared_ptr<clsThreshold> colThresholds::Add(std::string strThreshName, std::string strThreshValue,
                                                 std::string strThreshComment, std::string strTunedValue,
                                                 std::string_view sKey) {
    auto t = std::make_shared<clsThreshold>();
    t->strThreshName = std::move(strThreshName);
    t->strThreshValue = std::move(strThreshValue);
    t->strThreshComment = std::move(strThreshComment);
    t->strTunedVal = std::move(strTunedValue);
    return addElement(std::move(t), sKey);
}

std::shared_ptr<colThresholds> colThresholds::CopySelf() const {
    return trapCopySelf([&] {
        auto copy = std::make_shared<colThresholds>();
        copy->reserve(items_.Count());
        for (const auto& e : items_) {
            const clsThreshold& s = mdlModel::objectRef(e, "clsThreshold");
            // The first four arguments are all strings, so two swapped by mistake would still
            // compile; their order must match Add, with the tuned value fourth. The fifth is the
            // key, taken from the threshold's name.
            copy->Add(s.strThreshName, s.strThreshValue, s.strThreshComment, s.strTunedVal, s.strThreshName);
        }
        return copy;
    });
}
