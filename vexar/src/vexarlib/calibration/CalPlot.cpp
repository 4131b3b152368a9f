/*
 * Draws an x-y plot through a CDrawCad object. setScale turns the window size and the value ranges
 * into a square plot area and two scales, and toWindow uses them to place ticks, lines and points,
 * so a new scale affects only what is drawn after it. The functions at the end offer the same
 * operations to C callers through a plain pointer and pass over a null one.
 */
#include "vexarlib/calibration/CalPlot.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "machipc/CDrawCad.h"

CalPlot::CalPlot(float x0, float x1, float y0, float y1) : drawCad(std::make_unique<CDrawCad>("DRAWCAD")) {
    // The window size must be known before setScale, which divides it up, and before erase, which
    // fills it.
    drawCad->Create();
    drawCad->GetMaxX(maxX);
    drawCad->GetMaxY(maxY);
    setScale(x0, x1, y0, y1);
    erase();
}

CalPlot::~CalPlot() {
    drawCad->CxObjAbort();
    drawCad->Disconnect();
}

void CalPlot::setScale(float x0, float x1, float y0, float y1) {
    xMin = x0;
    xMax = x1;
    yMin = y0;
    yMax = y1;
    // Example for a window of 1000 by 800: the side is 0.8 * 800 = 640, so the plot runs from 180
    // to 820 across and, moved up by 10, from 70 to 710 down.
    const int32_t g = static_cast<int32_t>(0.8 * std::min(maxX, maxY));
    plotLeft = (maxX - g) / 2;
    plotRight = plotLeft + g;
    plotTop = (maxY - g) / 2 - 10;
    plotBottom = plotTop + g;
    // An empty range counts as a range of 1.
    const float xRange = xMax != xMin ? xMax - xMin : 1.0f;
    const float yRange = yMax != yMin ? yMax - yMin : 1.0f;
    xScale = static_cast<float>(g) / xRange;
    yScale = static_cast<float>(g) / yRange;
}

void CalPlot::setForegroundColor(int32_t colour) {
    foregroundColor = colour;
    drawCad->SetColor(colour);
}

void CalPlot::setBackgroundColor(int32_t colour) { backgroundColor = colour; }

int32_t CalPlot::erase() {
    // The bar needs the background as its fill; afterwards line colour and fill both go back to
    // the foreground, which the filled markers rely on. Only the result of the last call is
    // returned.
    drawCad->SetColor(backgroundColor);
    drawCad->SetFillStyle({1, backgroundColor});
    drawCad->Bar({0, 0, maxX, maxY});
    drawCad->SetColor(foregroundColor);
    return drawCad->SetFillStyle({1, foregroundColor});
}

CalPlot::Pixel CalPlot::toWindow(float x, float y) const {
    // Window y grows downwards, so values are subtracted from the bottom edge. The 0.5 makes the
    // cast round to the nearest pixel. Values outside the range are not clipped and land outside
    // the plot area.
    return {static_cast<int32_t>((x - xMin) * xScale + static_cast<float>(plotLeft) + 0.5f),
            static_cast<int32_t>(static_cast<float>(plotBottom) - (y - yMin) * yScale + 0.5f)};
}

int32_t CalPlot::drawText(const char* text, int32_t x, int32_t y, int32_t horizontal, int32_t vertical,
                          int32_t style) {
    drawCad->SetTextJustify({horizontal, vertical});
    drawCad->SetTextStyle(style);
    DRAWCAD_XYTEXT t{};
    t.x = x;
    t.y = y;
    // The struct starts zeroed and its last byte is never written, so a long text is cut but still
    // terminated; a null text is sent as an empty one.
    if (text) std::strncpy(t.text, text, sizeof t.text - 1);
    return drawCad->OutTextXY(t);
}

int32_t CalPlot::drawLine(Pixel from, Pixel to) {
    drawCad->MoveTo({from.x, from.y});
    return drawCad->LineTo({to.x, to.y});
}

int32_t CalPlot::drawMarker(Pixel at, int32_t size, int32_t square) {
    if (square) return drawCad->Bar({at.x - size, at.y + size, at.x + size, at.y - size});
    return drawCad->Sector({at.x, at.y, 0, 360, size, size});
}

void CalPlot::title(const char* text) { drawText(text, maxX / 2, 5, 1, 2, 0); }

namespace {
// Ticks that fit the range; none for a step that is not positive.
int32_t tickCount(float range, float step) {
    // Written as a negation so that a NaN step is refused too. The limit below keeps the cast in
    // range and the tick loops short. A range of 100 with step 30 gives 3 ticks.
    if (!(step > 0.0f)) return 0;
    const float n = range / step;
    return n > 0.0f && n < 100000.0f ? static_cast<int32_t>(n) : 0;
}
}  // namespace

void CalPlot::xaxis(const char* label, float major, float minor) {
    drawLine({plotLeft, plotBottom}, {plotRight, plotBottom});
    drawText(label, maxX / 2, maxY - 10, 1, 0, 0);
    char number[32];
    // With a range from 0 to 100 and a step of 25, the ticks stand at 25, 50, 75 and 100.
    // Multiplying each time avoids the rounding error that repeated adding would build up.
    for (int32_t i = 1, n = tickCount(xMax - xMin, major); i <= n; ++i) {
        const float v = major * static_cast<float>(i);
        const Pixel p = toWindow(v, yMin);
        drawLine(p, {p.x, p.y + 10});
        std::snprintf(number, sizeof number, "%d", static_cast<int>(v));
        drawText(number, p.x, p.y + 30, 1, 0, 0);
    }
    for (int32_t i = 1, n = tickCount(xMax - xMin, minor); i <= n; ++i) {
        const Pixel p = toWindow(minor * static_cast<float>(i), yMin);
        drawLine(p, {p.x, p.y + 5});
    }
}

void CalPlot::yaxis(const char* label, float major, float minor) {
    drawLine({plotLeft, plotBottom}, {plotLeft, plotTop});
    drawText(label, plotLeft - 50, maxY / 2, 1, 2, 1);
    char number[32];
    for (int32_t i = 1, n = tickCount(yMax - yMin, major); i <= n; ++i) {
        const float v = major * static_cast<float>(i);
        const Pixel p = toWindow(xMin, v);
        drawLine(p, {p.x - 10, p.y});
        // The label shows the whole part of the value only.
        std::snprintf(number, sizeof number, "%d", static_cast<int>(v));
        drawText(number, p.x - 30, p.y - 10, 0, 0, 1);
    }
    for (int32_t i = 1, n = tickCount(yMax - yMin, minor); i <= n; ++i) {
        const Pixel p = toWindow(xMin, minor * static_cast<float>(i));
        drawLine(p, {p.x - 5, p.y});
    }
}

void CalPlot::drawLines(const float* xs, const float* ys, int32_t count) {
    // A line needs two points; n points give n - 1 lines.
    if (!xs || !ys || count < 2) return;
    Pixel last = toWindow(xs[0], ys[0]);
    for (int32_t i = 1; i < count; ++i) {
        const Pixel next = toWindow(xs[i], ys[i]);
        drawLine(last, next);
        last = next;
    }
}

void CalPlot::drawPoints(const float* xs, const float* ys, int32_t count, int32_t size, int32_t square) {
    if (!xs || !ys) return;
    for (int32_t i = 0; i < count; ++i) drawMarker(toWindow(xs[i], ys[i]), size, square);
}

void CalPlot::reconnect() {
    // The same object is connected again, so scale and window size stay as they were.
    drawCad->Disconnect();
    drawCad->Create();
}

extern "C" {

CalPlot* newCalPlot(float xMin, float xMax, float yMin, float yMax) {
    try {
        return new CalPlot(xMin, xMax, yMin, yMax);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void destroyCalPlot(CalPlot* plot) { delete plot; }

void setScale(CalPlot* plot, float xMin, float xMax, float yMin, float yMax) {
    if (plot) plot->setScale(xMin, xMax, yMin, yMax);
}

void setForegroundColor(CalPlot* plot, int32_t colour) {
    if (plot) plot->setForegroundColor(colour);
}

void setBackgroundColor(CalPlot* plot, int32_t colour) {
    if (plot) plot->setBackgroundColor(colour);
}

int32_t erase(CalPlot* plot) { return plot ? plot->erase() : -1; }

void title(CalPlot* plot, const char* text) {
    if (plot) plot->title(text);
}

void xaxis(CalPlot* plot, const char* label, float major, float minor) {
    if (plot) plot->xaxis(label, major, minor);
}

void yaxis(CalPlot* plot, const char* label, float major, float minor) {
    if (plot) plot->yaxis(label, major, minor);
}

void drawLines(CalPlot* plot, const float* xs, const float* ys, int32_t count) {
    if (plot) plot->drawLines(xs, ys, count);
}

// Size comes before count here, but after it in the method. Both are int32_t, so the compiler
// would not notice a mix-up.
void drawPoints(CalPlot* plot, const float* xs, const float* ys, int32_t size, int32_t count, int32_t square) {
    if (plot) plot->drawPoints(xs, ys, count, size, square);
}

void reconnect(CalPlot* plot) {
    if (plot) plot->reconnect();
}

}  // extern "C"
