#pragma once
// The CAD drawing window "DRAWCAD", in the process: it records every call, one
// line each, reports a drawing area of maxX x maxY, and draws the calls as SVG
// pages (DrawCadPages), written into the folder that the class-query store
// names under [DRAWCAD] svgFolder, or only kept in memory.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "machipc/CallRecorder.h"
#include "machipc/DrawCadPages.h"
#include "machipc/DrawCadRecords.h"
#include "sysframe/CxObjServer.h"

class DrawCadServer : public CxObjServer {
public:
    DrawCadServer(int32_t maxX = 639, int32_t maxY = 479);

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
    // The finished pages; flushPages ends the current one first.
    std::vector<std::string> pages() const { return pages_->pages(); }
    void flushPages() { pages_->flush(); }

private:
    int32_t maxX_;
    int32_t maxY_;
    CallRecorder recorder_;
    std::unique_ptr<DrawCadPages> pages_;
};
