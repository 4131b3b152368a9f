/*
 * Creates the lowest records of the split table, one per component using a land pattern with a pin
 * group; they hold plain values and no further table.
 */
#include "ndf/colSplitRefNames.h"

#include <utility>

namespace {
const compat::CollectionTags tags{.className = "colSplitRefNames",
                                  .add = 442,
                                  .item = 443,
                                  .count = 444,
                                  .remove = 445,
                                  .newEnum = 446,
                                  .initialize = 447,
                                  .terminate = 448};
}  // namespace

colSplitRefNames::colSplitRefNames() : ModelCollection(tags) {}

// The rotation is stored as given, in degrees, with no range check. blnOppositeSide stays false
// and intNameVariant 0, since neither is a parameter; they have to be set on the record
// afterwards.
std::shared_ptr<clsSplitRefName> colSplitRefNames::Add(std::string strName, std::string strFamily,
                                                       std::string strSubtype, float sglOrthoganolRotation,
                                                       std::string_view sKey) {
    auto e = std::make_shared<clsSplitRefName>();
    e->strName = std::move(strName);
    e->strFamily = std::move(strFamily);
    e->strSubtype = std::move(strSubtype);
    e->sglOrthoganolRotation = sglOrthoganolRotation;
    return addElement(std::move(e), sKey);
}
