/*
 * Stores the pins of a thickness group as separate objects and duplicates the list. CopySelf
 * passes the nine pin fields through Add, so the copy owns new pin objects in source order. A pin
 * field that is not a parameter of Add would not reach a copy, so the two have to be extended
 * together.
 */
#include "model/colBoardThicknessPins.h"

#include <utility>

namespace {
const compat::CollectionTags tags{.className = "colBoardThicknessPins", .add = 254, .item = 255, .count = 256,
                                  .remove = 257, .newEnum = 258, .initialize = 259, .terminate = 260,
                                  .copySelf = 261};
}  // namespace

colBoardThicknessPins::colBoardThicknessPins() : ModelCollection(tags) {}

std::shared_ptr<clsBoardThicknessPin> colBoardThicknessPins::Add(std::string strComponent, std::string strPin,
                                                                 double dblX, double dblY, double dblXMin,
                                                                 double dblYMin, double dblXMax, double dblYMax,
                                                                 int32_t lngPinNumber, std::string_view sKey) {
    auto p = std::make_shared<clsBoardThicknessPin>();
    p->strComponent = std::move(strComponent);
    p->strPin = std::move(strPin);
    p->dblX = dblX;
    p->dblY = dblY;
    p->dblXMin = dblXMin;
    p->dblYMin = dblYMin;
    p->dblXMax = dblXMax;
    p->dblYMax = dblYMax;
    p->lngPinNumber = lngPinNumber;
    return addElement(std::move(p), sKey);
}

std::shared_ptr<colBoardThicknessPins> colBoardThicknessPins::CopySelf() const {
    return trapCopySelf([&] {
        auto copy = std::make_shared<colBoardThicknessPins>();
        // The copy ends with as many pins as the source, so room for all of them is made once,
        // before the loop.
        copy->reserve(items_.Count());
        for (const auto& e : items_) {
            // An entry without a pin object raises an error here, which ends the whole copy; no
            // partial list is returned.
            const clsBoardThicknessPin& s = mdlModel::objectRef(e, "clsBoardThicknessPin");
            copy->Add(s.strComponent, s.strPin, s.dblX, s.dblY, s.dblXMin, s.dblYMin, s.dblXMax, s.dblYMax,
                      s.lngPinNumber, {});
        }
        return copy;
    });
}
