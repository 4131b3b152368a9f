#pragma once
// The points of one alignment group, in their order. Every caller adds them
// unkeyed and reaches them by position; CopySelf keeps no key.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "model/ModelCollection.h"
#include "model/clsAlignmentPoint.h"

class colAlignmentPoints : public ModelCollection<clsAlignmentPoint> {
public:
    colAlignmentPoints();

    // Note the order: Y before X; minimum X, maximum X, maximum Y, minimum Y.
    std::shared_ptr<clsAlignmentPoint> Add(std::string strBoardId, int32_t intGeometrynumber, int32_t lngDataPosition,
                                           double dblYLoc, double dblXLoc, std::string strPin,
                                           std::string strComponent, double dblPitch, double dblXMin, double dblXMax,
                                           double dblYMax, double dblYMin, int32_t intMirror, bool blnFiducial,
                                           int32_t lngPinNumber, std::string strBoardName, float sglAbsPadRotation,
                                           std::string_view sKey);
    std::shared_ptr<colAlignmentPoints> CopySelf() const;
};
