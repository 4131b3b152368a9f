/*
 * Builds the flat records of an alignment group and duplicates them in order. Add copies its long
 * parameter list field by field into a new point, and CopySelf feeds each stored point through
 * that same list. The parameter order is therefore shared by the declaration, the definition and
 * the call in CopySelf, and a change to one must be made in the others.
 */
#include "model/colAlignmentPoints.h"

#include <utility>

namespace {
const compat::CollectionTags tags{.className = "colAlignmentPoints", .add = 223, .item = 224, .count = 225,
                                  .remove = 226, .newEnum = 227, .initialize = 228, .terminate = 229,
                                  .copySelf = 230};
}  // namespace

colAlignmentPoints::colAlignmentPoints() : ModelCollection(tags) {}

// Most neighbouring parameters are numbers that convert silently, so a wrong order compiles. A
// point at X 10, Y 20 passes 20, 10; an extent of X 1 to 3 and Y 5 to 9 passes 1, 3, 9, 5.
std::shared_ptr<clsAlignmentPoint> colAlignmentPoints::Add(std::string strBoardId, int32_t intGeometrynumber,
                                                           int32_t lngDataPosition, double dblYLoc, double dblXLoc,
                                                           std::string strPin, std::string strComponent,
                                                           double dblPitch, double dblXMin, double dblXMax,
                                                           double dblYMax, double dblYMin, int32_t intMirror,
                                                           bool blnFiducial, int32_t lngPinNumber,
                                                           std::string strBoardName, float sglAbsPadRotation,
                                                           std::string_view sKey) {
    auto p = std::make_shared<clsAlignmentPoint>();
    p->strBoardId = std::move(strBoardId);
    p->intGeometrynumber = intGeometrynumber;
    p->lngDataPosition = lngDataPosition;
    p->dblYLoc = dblYLoc;
    p->dblXLoc = dblXLoc;
    p->strPin = std::move(strPin);
    p->strComponent = std::move(strComponent);
    p->dblPitch = dblPitch;
    p->dblXMin = dblXMin;
    p->dblXMax = dblXMax;
    p->dblYMax = dblYMax;
    p->dblYMin = dblYMin;
    p->intMirror = intMirror;
    p->blnFiducial = blnFiducial;
    p->lngPinNumber = lngPinNumber;
    p->strBoardName = std::move(strBoardName);
    p->sglAbsPadRotation = sglAbsPadRotation;
    return addElement(std::move(p), sKey);
}

std::shared_ptr<colAlignmentPoints> colAlignmentPoints::CopySelf() const {
    return trapCopySelf([&] {
        auto copy = std::make_shared<colAlignmentPoints>();
        // The final size is known, so room is made once before the loop.
        copy->reserve(items_.Count());
        for (const auto& e : items_) {
            const clsAlignmentPoint& s = mdlModel::objectRef(e, "clsAlignmentPoint");
            // The arguments repeat Add's order, Y before X and maximum Y before minimum Y. The
            // strings are copied from the const source, which keeps its own.
            copy->Add(s.strBoardId, s.intGeometrynumber, s.lngDataPosition, s.dblYLoc, s.dblXLoc, s.strPin,
                      s.strComponent, s.dblPitch, s.dblXMin, s.dblXMax, s.dblYMax, s.dblYMin, s.intMirror,
                      s.blnFiducial, s.lngPinNumber, s.strBoardName, s.sglAbsPadRotation, {});
        }
        return copy;
    });
}
