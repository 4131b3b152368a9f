/*
 * Forms the top level of the tuned-threshold tree, where a family owns an algorithm collection and
 * two dictionaries. CopySelf descends into the algorithms through their own CopySelf, while the
 * dictionaries are copied on the spot.
 */
#include "model/colThreshTuned.h"

#include <utility>

#include "model/colThreshAlgs.h"

using mdlModel::objectRef;

namespace {
const compat::CollectionTags tags{.className = "colThreshTuned", .add = 399, .item = 400, .count = 401,
                                  .remove = 402, .newEnum = 403, .initialize = 404,
                                  .terminate = 405, .copySelf = 406};
}  // namespace

colThreshTuned::colThreshTuned() : ModelCollection(tags) {}

std::shared_ptr<clsThreshTuned> colThreshTuned::Add(std::string strFamilyName, std::string_view sKey) {
    auto f = std::make_shared<clsThreshTuned>();
    f->strFamilyName = std::move(strFamilyName);
    f->colThreshAlgs(std::make_shared<::colThreshAlgs>());
    // Both dictionaries exist from the start, even if empty, because CopySelf dereferences them
    // through objectRef and would fail on a family without them.
    f->dictSubtypeMap(std::make_shared<clsThreshTuned::SubtypeMap>());
    f->dictSubtypeList(std::make_shared<clsThreshTuned::SubtypeList>());
    return addElement(std::move(f), sKey);
}

std::shared_ptr<colThreshTuned> colThreshTuned::CopySelf() const {
    return trapCopySelf([&] {
        auto copy = std::make_shared<colThreshTuned>();
        for (const auto& e : items_) {
            const clsThreshTuned& s = objectRef(e, "clsThreshTuned");
            auto f = copy->Add(s.strFamilyName, s.strFamilyName);
            f->colThreshAlgs(objectRef(s.colThreshAlgs(), "colThreshAlgs").CopySelf());
            // Dictionaries hold their texts and numbers by value: a copy of each is a new dictionary.
            f->dictSubtypeMap(std::make_shared<clsThreshTuned::SubtypeMap>(objectRef(s.dictSubtypeMap(), "dictSubtypeMap")));
            // Passing the source's pointer instead would leave both families writing to one list.
            f->dictSubtypeList(
                std::make_shared<clsThreshTuned::SubtypeList>(objectRef(s.dictSubtypeList(), "dictSubtypeList")));
        }
        return copy;
    });
}
