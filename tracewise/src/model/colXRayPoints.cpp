/*
 * Stores X-ray records and copies them one by one; a record has only plain values besides its key
 * text, so one Add call copies it whole.
 */
#include "model/colXRayPoints.h"

#include <utility>

namespace {
// The class reports itself with a lower-case "r".
const compat::CollectionTags tags{.className = "colXrayPoints", .add = 513, .item = 514, .count = 515,
                                  .remove = 516, .newEnum = 517, .initialize = 518, .terminate = 519,
                                  .copySelf = 520};
}  // namespace

colXRayPoints::colXRayPoints() : ModelCollection(tags) {}

// Nine int32_t values follow each other, so the compiler cannot notice two in the wrong order;
// callers must keep to this sequence.
std::shared_ptr<clsXRayPoint> colXRayPoints::Add(std::string strKey, int32_t intSide, int32_t intFGI,
                                                 int32_t intFOV, int32_t intFBWidth, int32_t intTechnique,
                                                 int32_t intX1, int32_t intY1, int32_t intX2, int32_t intY2,
                                                 std::string_view sKey) {
    auto x = std::make_shared<clsXRayPoint>();
    // strKey should equal sKey, as CopySelf files the copy by this field. If they differ, a lookup
    // by the old key, such as the one in CopySelfTransposeX, misses the record in the copy.
    x->strKey = std::move(strKey);
    x->intSide = intSide;
    x->intFGI = intFGI;
    x->intFOV = intFOV;
    x->intFBWidth = intFBWidth;
    x->intTechnique = intTechnique;
    x->intX1 = intX1;
    x->intY1 = intY1;
    x->intX2 = intX2;
    x->intY2 = intY2;
    return addElement(std::move(x), sKey);
}

std::shared_ptr<colXRayPoints> colXRayPoints::CopySelf() const {
    return trapCopySelf([&] {
        auto copy = std::make_shared<colXRayPoints>();
        copy->reserve(items_.Count());
        for (const auto& e : items_) {
            const clsXRayPoint& s = mdlModel::objectRef(e, "clsXRayPoint");
            copy->Add(s.strKey, s.intSide, s.intFGI, s.intFOV, s.intFBWidth, s.intTechnique, s.intX1, s.intY1,
                      s.intX2, s.intY2, s.strKey);
        }
        return copy;
    });
}
