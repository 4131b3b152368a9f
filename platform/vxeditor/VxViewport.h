#pragma once
// The view's mapping between drawing coordinates (page units, Y upwards) and
// widget pixels (Y downwards): scale in pixels per page unit, the drawing point
// at the centre, the widget size, and the bottom view's left-right mirror.

#include "vxeditor/VxBox.h"

namespace vxeditor {

class VxViewport {
public:
    double widthPx = 800;
    double heightPx = 600;
    double scale = 1;
    double centreX = 0;
    double centreY = 0;
    bool mirrored = false;

    void toScreen(double x, double y, double& px, double& py) const;
    void toDrawing(double px, double py, double& x, double& y) const;
    // Drawing box that the widget shows.
    VxBox visibleBox() const;
    // Scale and centre so that `b` plus `marginPercent` of its size fills the view.
    void fit(const VxBox& b, double marginPercent);
    // The scale fit() would give.
    double fitScale(const VxBox& b, double marginPercent) const;
    void zoomBy(double factor);
};

}  // namespace vxeditor
