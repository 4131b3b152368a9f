/*
 * Forms the middle level of the initial-threshold tree: it creates algorithms and, when copied,
 * passes each one's thresholds on to colThresholds::CopySelf.
 */
#include "model/colThreshInitialAlgs.h"

#include <utility>

#include "model/colThresholds.h"

namespace {
const compat::CollectionTags tags{.className = "colThreshInitialAlgs", .add = 489, .item = 490, .count = 491,
                                  .remove = 492, .newEnum = 493, .initialize = 494, .terminate = 495,
                                  .copySelf = 496};
}  // namespace

colThreshInitialAlgs::colThreshInitialAlgs() : ModelCollection(tags) {}

std::shared_ptr<clsThreshInitialAlg> colThreshInitialAlgs::Add(std::string strAlgName, std::string_view sKey) {
    auto a = std::make_shared<clsThreshInitialAlg>();
    a->strAlgName = std::move(strAlgName);
    // Empty rather than null, because CopySelf reaches the collection through objectRef; a fresh
    // algorithm can thus be copied before it has any thresholds.
    a->colThresholds(std::make_shared<::colThresholds>());
    return addElement(std::move(a), sKey);
}

std::shared_ptr<colThreshInitialAlgs> colThreshInitialAlgs::CopySelf() const {
    return trapCopySelf([&] {
        auto copy = std::make_shared<colThreshInitialAlgs>();
        for (const auto& e : items_) {
            const clsThreshInitialAlg& s = mdlModel::objectRef(e, "clsThreshInitialAlg");
            auto a = copy->Add(s.strAlgName, s.strAlgName);
            a->colThresholds(mdlModel::objectRef(s.colThresholds(), "colThresholds").CopySelf());
        }
        return copy;
    });
}
