/*
 * Creates the land pattern records of a pin group, each with its own empty table of the components
 * using it.
 */
#include "ndf/colSplitLandPatterns.h"

#include <utility>

#include "ndf/colSplitRefNames.h"

namespace {
// Must not share numbers with the neighbouring split collections, whose runs end at 420 and start
// again at 428.
const compat::CollectionTags tags{.className = "colSplitLandPatterns",
                                  .add = 421,
                                  .item = 422,
                                  .count = 423,
                                  .remove = 424,
                                  .newEnum = 425,
                                  .initialize = 426,
                                  .terminate = 427};
}  // namespace

colSplitLandPatterns::colSplitLandPatterns() : ModelCollection(tags) {}

// The key is not checked against the geometry number: for geometry 12 the caller passes "12"
// itself. Name and table are filled in before the record is added.
std::shared_ptr<clsSplitLandPattern> colSplitLandPatterns::Add(int32_t intGeometrynumber, std::string strName,
                                                               std::string_view sKey) {
    auto e = std::make_shared<clsSplitLandPattern>();
    e->intGeometrynumber = intGeometrynumber;
    e->strName = std::move(strName);
    e->colSplitRefNames(std::make_shared<colSplitRefNames>());
    return addElement(std::move(e), sKey);
}
