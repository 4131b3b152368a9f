/*
 * Builds, copies and renames package candidates. The three operations share one rule: the key and
 * strPackageName hold the same text, because CopySelf derives its keys from that field.
 */
#include "model/colPackageLibraries.h"

#include <utility>

namespace {
const compat::CollectionTags tags{.className = "colPackageLibraries", .add = 548, .item = 549, .count = 550,
                                  .remove = 551, .newEnum = 552, .initialize = 553, .terminate = 554,
                                  .copySelf = 555, .rename = 556, .renameMember = "ChangePackageLibraryKeyName"};
}  // namespace

colPackageLibraries::colPackageLibraries() : ModelCollection(tags) {}

std::shared_ptr<clsPackageLibrary> colPackageLibraries::Add(std::string strPackageName,
                                                            std::string strLandPatternName, std::string strFamily,
                                                            std::string_view sKey) {
    // The strings are moved into the entry before sKey is read, so sKey must not view one of the
    // by-value parameters.
    auto e = std::make_shared<clsPackageLibrary>();
    e->strPackageName = std::move(strPackageName);
    e->strLandPatternName = std::move(strLandPatternName);
    e->strFamily = std::move(strFamily);
    return addElement(std::move(e), sKey);
}

std::shared_ptr<colPackageLibraries> colPackageLibraries::CopySelf() const {
    return trapCopySelf([&] {
        auto copy = std::make_shared<colPackageLibraries>();
        // The last argument views the source entry's own field, which the moves inside Add leave
        // intact. Two entries with equal names under different keys would collide here.
        for (const auto& e : items_) copy->Add(e->strPackageName, e->strLandPatternName, e->strFamily, e->strPackageName);
        return copy;
    });
}

std::shared_ptr<clsPackageLibrary> colPackageLibraries::ChangePackageLibraryKeyName(int32_t lngKeyIdx,
                                                                                    std::string_view strNewName) {
    // The callback updates the field along with the key; otherwise a later CopySelf would bring
    // the old name back as the key.
    return renameElement(lngKeyIdx, strNewName,
                         [&](clsPackageLibrary& e) { e.strPackageName = std::string(strNewName); });
}
