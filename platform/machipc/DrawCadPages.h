#pragma once
// The picture of the CAD drawing window as SVG pages: every erase (a bar over
// the whole window) starts a new page; bars, lines, sectors and justified
// texts are drawn in the current colours, the 16 colour numbers mapping to a
// fixed palette. Finished pages are written as "page0001.svg", ... into a
// folder when one is given, or kept only in memory.

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "machipc/DrawCadRecords.h"

class DrawCadPages {
public:
    DrawCadPages(int32_t maxX, int32_t maxY, std::filesystem::path folder);
    ~DrawCadPages();
    DrawCadPages(const DrawCadPages&) = delete;
    DrawCadPages& operator=(const DrawCadPages&) = delete;

    void setColor(int32_t colour);
    void setFillStyle(const DRAWCAD_FILLSTYLE_CFG& style);
    void bar(const DRAWCAD_RECT_CFG& rect);
    void moveTo(const DRAWCAD_XY_CFG& xy);
    void lineTo(const DRAWCAD_XY_CFG& xy);
    void setTextJustify(const DRAWCAD_XY_CFG& justify);
    void setTextStyle(int32_t style);
    void outTextXY(const DRAWCAD_XYTEXT& text);
    void sector(const DRAWCAD_ELLIPSE_CFG& sector);

    // Ends the current page (written when it holds anything).
    void flush();
    // The pages ended so far, as SVG texts.
    std::vector<std::string> pages() const;
    // The "#rrggbb" of a colour number (taken modulo 16).
    static const char* colourOf(int32_t colour);

private:
    void endPageLocked();

    int32_t maxX_, maxY_;
    std::filesystem::path folder_;
    mutable std::mutex mutex_;
    int32_t colour_ = 15;
    DRAWCAD_FILLSTYLE_CFG fill_{1, 15};
    int32_t x_ = 0, y_ = 0;
    DRAWCAD_XY_CFG justify_{0, 2};
    int32_t textStyle_ = 0;
    std::string background_ = "#000000";
    std::vector<std::string> elements_;
    std::vector<std::string> pages_;
};
