/*
 * Builds snapshot elements that each own a separate attribute collection, and leaves keyed storage
 * to the ModelCollection base, which gets this class's tags at construction. Nothing here reads
 * the project, so the caller supplies both the name and the key.
 */
#include "projectfile/colCancelComponentAttributes.h"

#include "model/colAttributes.h"

namespace {
const compat::CollectionTags tags{.className = "colCancelComponentAttributes", .add = 262, .item = 263,
                                  .count = 264, .remove = 265, .newEnum = 266, .initialize = 267,
                                  .terminate = 268};
}  // namespace

colCancelComponentAttributes::colCancelComponentAttributes() : ModelCollection(tags) {}

std::shared_ptr<clsCancelComponentAttribute> colCancelComponentAttributes::Add(std::string strReferenceName,
                                                                               std::string_view sKey) {
    auto element = std::make_shared<clsCancelComponentAttribute>();
    element->strReferenceName = std::move(strReferenceName);
    // A fresh collection for each element, so no two elements share attributes before the caller
    // sets its copy.
    element->colAttributes(std::make_shared<colAttributes>());
    return addElement(std::move(element), sKey);
}
