/*
 * Builds pad stacks from single values and copies collections of them. A stack has no child
 * collections here, so CopySelf needs nothing beyond one Add per element.
 */
#include "model/colPadStacks.h"

#include <utility>

namespace {
// Designated initializers must stay in the order in which CollectionTags declares its members, or
// the table does not compile.
const compat::CollectionTags tags{.className = "colPadStacks", .add = 383, .item = 384, .count = 385,
                                  .remove = 386, .newEnum = 387, .initialize = 388, .terminate = 389,
                                  .copySelf = 390};
}  // namespace

colPadStacks::colPadStacks() : ModelCollection(tags) {}

std::shared_ptr<clsPadStack> colPadStacks::Add(int32_t intGeometrynumber, std::string strName, std::string strShape,
                                               double dblXSize, double dblYSize, double dblDrillSize, bool blnTop,
                                               bool blnBottom, std::string_view sKey) {
    auto s = std::make_shared<clsPadStack>();
    s->intGeometrynumber = intGeometrynumber;
    s->strName = std::move(strName);
    s->strShape = std::move(strShape);
    s->dblXSize = dblXSize;
    s->dblYSize = dblYSize;
    s->dblDrillSize = dblDrillSize;
    s->blnTop = blnTop;
    s->blnBottom = blnBottom;
    return addElement(std::move(s), sKey);
}

std::shared_ptr<colPadStacks> colPadStacks::CopySelf() const {
    return trapCopySelf([&] {
        auto copy = std::make_shared<colPadStacks>();
        // Every copied value passes through Add, so a field added to clsPadStack is lost in copies
        // until it is handled here too. The key comes from the number: geometry 40 is stored under
        // "40".
        for (const auto& s : items_)
            copy->Add(s->intGeometrynumber, s->strName, s->strShape, s->dblXSize, s->dblYSize, s->dblDrillSize,
                      s->blnTop, s->blnBottom, std::to_string(s->intGeometrynumber));
        return copy;
    });
}
