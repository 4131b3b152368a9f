/*
 * Forms the top level of the initial-threshold tree. A copy runs down from here through the
 * algorithms of each family to their thresholds, each level copying its own elements and calling
 * the next.
 */
#include "model/colThreshInitial.h"

#include <utility>

#include "model/colThreshInitialAlgs.h"

namespace {
const compat::CollectionTags tags{.className = "colThreshInitial", .add = 391, .item = 392, .count = 393,
                                  .remove = 394, .newEnum = 395, .initialize = 396,
                                  .terminate = 397, .copySelf = 398};
}  // namespace

colThreshInitial::colThreshInitial() : ModelCollection(tags) {}

std::shared_ptr<clsThreshInitial> colThreshInitial::Add(std::string strFamilyName, std::string_view sKey) {
    auto f = std::make_shared<clsThreshInitial>();
    f->strFamilyName = std::move(strFamilyName);
    f->colThreshInitialAlgs(std::make_shared<::colThreshInitialAlgs>());
    return addElement(std::move(f), sKey);
}

std::shared_ptr<colThreshInitial> colThreshInitial::CopySelf() const {
    return trapCopySelf([&] {
        auto copy = std::make_shared<colThreshInitial>();
        for (const auto& e : items_) {
            const clsThreshInitial& s = mdlModel::objectRef(e, "clsThreshInitial");
            // The key the source used is not consulted: a family filed under a key other than its
            // name is found by its name in the copy.
            auto f = copy->Add(s.strFamilyName, s.strFamilyName);
            f->colThreshInitialAlgs(mdlModel::objectRef(s.colThreshInitialAlgs(), "colThreshInitialAlgs").CopySelf());
        }
        return copy;
    });
}
