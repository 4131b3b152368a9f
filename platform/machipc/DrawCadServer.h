#pragma once
// The CAD drawing window "DRAWCAD", in the process: it records every call, one
// line each, and reports a drawing area of maxX x maxY.

#include <cstdint>
#include <string>
#include <vector>

#include "machipc/CallRecorder.h"
#include "machipc/DrawCadRecords.h"
#include "sysframe/CxObjServer.h"

class DrawCadServer : public CxObjServer {
public:
    DrawCadServer(int32_t maxX = 639, int32_t maxY = 479) : CxObjServer("DRAWCAD"), maxX_(maxX), maxY_(maxY) {}

    int32_t setColor(int32_t colour);
    int32_t setFillStyle(const DRAWCAD_FILLSTYLE_CFG& style);
    int32_t bar(const DRAWCAD_RECT_CFG& rect);
    int32_t moveTo(const DRAWCAD_XY_CFG& xy);
    int32_t lineTo(const DRAWCAD_XY_CFG& xy);
    int32_t setTextJustify(const DRAWCAD_XY_CFG& justify);
    int32_t setTextStyle(int32_t style);
    int32_t outTextXY(const DRAWCAD_XYTEXT& text);
    int32_t sector(const DRAWCAD_ELLIPSE_CFG& sector);
    int32_t getMaxX(int32_t& x);
    int32_t getMaxY(int32_t& y);

    std::vector<std::string> calls() const { return recorder_.calls(); }
    void clear() { recorder_.clear(); }

private:
    int32_t maxX_;
    int32_t maxY_;
    CallRecorder recorder_;
};
