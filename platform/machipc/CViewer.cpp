/*
 * Forwards overlay drawing to the viewer's server object and returns its status, or the lookup's
 * status when no server is ready.
 */
#include "machipc/CViewer.h"

#include "machipc/ViewerServer.h"

// Expands to declarations and a return, so it can stand once in a method and nothing after it
// would run.
#define TW_VIEWER_CALL(expr)                                  \
    int32_t status = 0;                                       \
    auto s = readyServerAs<ViewerServer>(status);             \
    return s ? s->expr : status

int32_t CViewer::DisplayFrameBuffer(int32_t index) { TW_VIEWER_CALL(displayFrameBuffer(index)); }
int32_t CViewer::ClearWindowGraphics() { TW_VIEWER_CALL(clearWindowGraphics()); }
int32_t CViewer::DrawPoint(int32_t colour, const t_PixelPoint& point) { TW_VIEWER_CALL(drawPoint(colour, point)); }
// The array and its count are passed on unchecked, so count must not exceed the points supplied.
int32_t CViewer::DrawPoints(const t_ColorPoint* points, int32_t count) { TW_VIEWER_CALL(drawPoints(points, count)); }
int32_t CViewer::DrawLineGroup(const t_ColorLine* lines, int32_t count) { TW_VIEWER_CALL(drawLineGroup(lines, count)); }
int32_t CViewer::DrawRegion_B(const BORDERINFO& region) { TW_VIEWER_CALL(drawRegionB(region)); }
int32_t CViewer::DrawRegion_C(const CENTERINFO& region) { TW_VIEWER_CALL(drawRegionC(region)); }
int32_t CViewer::DrawTextAt(const DRAWTEXT& text) { TW_VIEWER_CALL(drawTextAt(text)); }
