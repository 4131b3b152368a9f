/*
 * Creates tuned algorithms and copies them level by level: CopySelf rebuilds each algorithm
 * through Add and leaves the subtypes to their own CopySelf, which goes on to the thresholds.
 */
#include "model/colThreshAlgs.h"

#include <utility>

#include "model/colThreshSubtypes.h"

namespace {
const compat::CollectionTags tags{.className = "colThreshAlgs", .add = 367, .item = 368, .count = 369,
                                  .remove = 370, .newEnum = 371, .initialize = 372, .terminate = 373,
                                  .copySelf = 374};
}  // namespace

colThreshAlgs::colThreshAlgs() : ModelCollection(tags) {}

std::shared_ptr<clsThreshAlg> colThreshAlgs::Add(std::string strAlgName, std::string_view sKey) {
    auto a = std::make_shared<clsThreshAlg>();
    a->strAlgName = std::move(strAlgName);
    a->colThreshSubtypes(std::make_shared<::colThreshSubtypes>());
    return addElement(std::move(a), sKey);
}

std::shared_ptr<colThreshAlgs> colThreshAlgs::CopySelf() const {
    return trapCopySelf([&] {
        auto copy = std::make_shared<colThreshAlgs>();
        for (const auto& e : items_) {
            const clsThreshAlg& s = mdlModel::objectRef(e, "clsThreshAlg");
            auto a = copy->Add(s.strAlgName, s.strAlgName);
            // Takes the place of the empty collection that Add has just made, so source and copy
            // share no subtype objects.
            a->colThreshSubtypes(mdlModel::objectRef(s.colThreshSubtypes(), "colThreshSubtypes").CopySelf());
        }
        return copy;
    });
}
