// The corners of a selection window and the box of a placed component.
#include <cmath>
#include <string>
#include <utility>

#include "app/mdlCalculateExtentsArcs.h"
#include "shell/viewstates/mdlGraphicState.h"
#include "vxeditor/vxeditorInstance.h"

namespace mdlGraphicState {

// x and y are swapped independently, so the results may be corners that neither point was: (5,1)
// and (2,4) become (2,1) and (5,4). Afterwards a holds the smaller values and b the larger.
void orderCorners(CornerPoint& a, CornerPoint& b) {
    if (a.x > b.x) std::swap(a.x, b.x);
    if (a.y > b.y) std::swap(a.y, b.y);
}

// The box is written only at the end, so on a false return it still holds what the caller put
// there.
bool windowToBoardCoordinates(int16_t intBoardGeometryNumber, int16_t intComponentGeometryNumber,
                              int32_t lngComponentDataPosition, ComponentBox& box) {
    using namespace mdlCalculateExtents;
    vxeditor::VxControl& vx = vxeditor::instance();
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    if (vx.getExtents(intComponentGeometryNumber, x1, x2, y1, y2) != 0) return false;  // 176
    int16_t inserted = 0, mirrorCode = 0, insertType = 0;
    float ix = 0, iy = 0, scale = 0, rotation = 0;
    std::string name;
    if (vx.getInsert(intBoardGeometryNumber, lngComponentDataPosition, inserted, ix, iy, scale, rotation, mirrorCode,
                     insertType, name) != 0)  // 59
        return false;
    // Codes 1 and 3 become -1 for rotateScalePoint, and any other code becomes 0.
    const int16_t mirror = mirrorCode == 1 || mirrorCode == 3 ? -1 : 0;
    const double angle = degToRad(rotation);
    CornerPoint c[4] = {{x1, y2}, {x2, y2}, {x1, y1}, {x2, y1}};
    const double cosAngle = std::cos(angle), sinAngle = std::sin(angle);
    // All four corners are transformed because after a rotation any of them can hold an extreme.
    // At 90 degrees and scale 1, a part 2 wide and 1 high gives a box 1 wide and 2 high.
    for (CornerPoint& p : c) rotateScalePoint(p.x, p.y, ix, iy, scale, cosAngle, sinAngle, mirror);
    double xmin = c[0].x, xmax = c[0].x, ymin = c[0].y, ymax = c[0].y;
    for (const CornerPoint& p : c) {
        xmin = minValue(xmin, p.x);
        xmax = maxValue(xmax, p.x);
        ymin = minValue(ymin, p.y);
        ymax = maxValue(ymax, p.y);
    }
    box.corners = {{{xmin, ymin}, {xmax, ymin}, {xmin, ymax}, {xmax, ymax}}};
    return true;
}

}  // namespace mdlGraphicState
