/*
 * Declares one method per drawing request; the drawing state is not kept here but behind the
 * server, so the order of calls matters there.
 */
#pragma once
// The client of the CAD drawing window "DRAWCAD".

#include <cstdint>

#include "machipc/DrawCadRecords.h"
#include "sysframe/CxObjIpc.h"

class CDrawCad : public CxObjIpc {
public:
    // Another name reaches a different server of the same kind.
    explicit CDrawCad(const char* serverName = "DRAWCAD") : CxObjIpc(serverName) {}

    int32_t SetColor(int32_t colour);
    int32_t SetFillStyle(const DRAWCAD_FILLSTYLE_CFG& style);
    int32_t Bar(const DRAWCAD_RECT_CFG& rect);
    int32_t MoveTo(const DRAWCAD_XY_CFG& xy);
    int32_t LineTo(const DRAWCAD_XY_CFG& xy);
    int32_t SetTextJustify(const DRAWCAD_XY_CFG& justify);
    int32_t SetTextStyle(int32_t style);
    int32_t OutTextXY(const DRAWCAD_XYTEXT& text);
    int32_t Sector(const DRAWCAD_ELLIPSE_CFG& sector);
    // Gives 0 in x when the server is not ready.
    int32_t GetMaxX(int32_t& x);
    int32_t GetMaxY(int32_t& y);
};
