/*
 * Converts points between drawing and widget by way of the centre, and changes the scale for
 * fitting and zooming. `scale` divides in `toDrawing` and `visibleBox`, so it must not be zero;
 * `fitScale` and `zoomBy` keep the old value when the new one is unusable.
 */
#include "vxeditor/VxViewport.h"

#include <algorithm>
#include <cmath>

namespace vxeditor {

void VxViewport::toScreen(double x, double y, double& px, double& py) const {
    const double dx = (x - centreX) * scale;
    px = widthPx / 2 + (mirrored ? -dx : dx);
    py = heightPx / 2 - (y - centreY) * scale;
}

void VxViewport::toDrawing(double px, double py, double& x, double& y) const {
    const double dx = (px - widthPx / 2) / scale;
    x = centreX + (mirrored ? -dx : dx);
    y = centreY - (py - heightPx / 2) / scale;
}

VxBox VxViewport::visibleBox() const {
    VxBox b;
    // The mirror bit plays no part, since the box is symmetric about the centre.
    const double hw = widthPx / 2 / scale, hh = heightPx / 2 / scale;
    b.add(centreX - hw, centreY - hh);
    b.add(centreX + hw, centreY + hh);
    return b;
}

double VxViewport::fitScale(const VxBox& b, double marginPercent) const {
    if (b.empty) return scale;
    // The margin counts on both sides. At 10 percent a 100 by 50 box becomes 120 by 60, and in 800
    // by 600 pixels the smaller ratio, 800 / 120, wins.
    const double k = 1 + 2 * std::max(0.0, marginPercent) / 100;
    const double w = b.width() * k, h = b.height() * k;
    double s = scale;
    if (w > 0 && h > 0)
        s = std::min(std::max(widthPx, 1.0) / w, std::max(heightPx, 1.0) / h);
    else if (w > 0)
        s = std::max(widthPx, 1.0) / w;
    else if (h > 0)
        s = std::max(heightPx, 1.0) / h;
    return (std::isfinite(s) && s > 0) ? s : scale;
}

void VxViewport::fit(const VxBox& b, double marginPercent) {
    if (b.empty) return;
    scale = fitScale(b, marginPercent);
    centreX = (b.xmin + b.xmax) / 2;
    centreY = (b.ymin + b.ymax) / 2;
}

void VxViewport::zoomBy(double factor) {
    const double s = scale * factor;
    if (std::isfinite(s) && s > 1e-12 && s < 1e12) scale = s;
}

}  // namespace vxeditor
