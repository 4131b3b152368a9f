/*
 * Creates the top level of the split table: each added board starts with its own empty package
 * table, which the lower levels then hang from.
 */
#include "ndf/colSplitBoards.h"

#include <utility>

#include "ndf/colSplitPackages.h"

namespace {
// The split collections use adjoining runs of seven numbers; this one ends at 420 and
// colSplitLandPatterns starts at 421.
const compat::CollectionTags tags{.className = "colSplitBoards",
                                  .add = 414,
                                  .item = 415,
                                  .count = 416,
                                  .remove = 417,
                                  .newEnum = 418,
                                  .initialize = 419,
                                  .terminate = 420};
}  // namespace

colSplitBoards::colSplitBoards() : ModelCollection(tags) {}

std::shared_ptr<clsSplitBoard> colSplitBoards::Add(int32_t intGeometrynumber, std::string_view sKey) {
    auto e = std::make_shared<clsSplitBoard>();
    e->intGeometrynumber = intGeometrynumber;
    // Set before the record is added, so a board added here has a package table from the start.
    e->colSplitPackages(std::make_shared<colSplitPackages>());
    return addElement(std::move(e), sKey);
}
