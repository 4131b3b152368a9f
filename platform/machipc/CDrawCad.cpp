/*
 * Forwards each drawing call to the DRAWCAD server object, looked up anew every time, and hands
 * back its status.
 */
#include "machipc/CDrawCad.h"

#include "machipc/DrawCadServer.h"

// Looks up the server and returns from the method, so it must come last in the body. The argument
// is evaluated only when a server was found; otherwise the status set by the lookup is returned.
#define TW_DRAWCAD_CALL(expr)                                 \
    int32_t status = 0;                                       \
    auto s = readyServerAs<DrawCadServer>(status);            \
    return s ? s->expr : status

int32_t CDrawCad::SetColor(int32_t colour) { TW_DRAWCAD_CALL(setColor(colour)); }
int32_t CDrawCad::SetFillStyle(const DRAWCAD_FILLSTYLE_CFG& style) { TW_DRAWCAD_CALL(setFillStyle(style)); }
int32_t CDrawCad::Bar(const DRAWCAD_RECT_CFG& rect) { TW_DRAWCAD_CALL(bar(rect)); }
int32_t CDrawCad::MoveTo(const DRAWCAD_XY_CFG& xy) { TW_DRAWCAD_CALL(moveTo(xy)); }
int32_t CDrawCad::LineTo(const DRAWCAD_XY_CFG& xy) { TW_DRAWCAD_CALL(lineTo(xy)); }
int32_t CDrawCad::SetTextJustify(const DRAWCAD_XY_CFG& j) { TW_DRAWCAD_CALL(setTextJustify(j)); }
int32_t CDrawCad::SetTextStyle(int32_t style) { TW_DRAWCAD_CALL(setTextStyle(style)); }
int32_t CDrawCad::OutTextXY(const DRAWCAD_XYTEXT& text) { TW_DRAWCAD_CALL(outTextXY(text)); }
int32_t CDrawCad::Sector(const DRAWCAD_ELLIPSE_CFG& sector) { TW_DRAWCAD_CALL(sector(sector)); }
int32_t CDrawCad::GetMaxX(int32_t& x) {
    // Set first, so the caller reads 0 when no server is ready.
    x = 0;
    TW_DRAWCAD_CALL(getMaxX(x));
}
int32_t CDrawCad::GetMaxY(int32_t& y) {
    y = 0;
    TW_DRAWCAD_CALL(getMaxY(y));
}
