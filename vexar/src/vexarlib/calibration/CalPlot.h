#pragma once
// A simple x-y plot (axes with ticks and numbers, a title, lines and point
// markers) drawn into the machine's CAD drawing window through its client
// CDrawCad ("DRAWCAD"). The plot area is a square of 0.8 x the smaller window
// side, 10 pixels above the centre; data coordinates map into it by the range
// given to setScale. The status of the drawing requests is ignored (erase
// returns the status of its last request).

#include <cstdint>
#include <memory>

class CDrawCad;

class CalPlot {
public:
    CalPlot(float xMin, float xMax, float yMin, float yMax);
    ~CalPlot();
    CalPlot(const CalPlot&) = delete;
    CalPlot& operator=(const CalPlot&) = delete;

    void setScale(float xMin, float xMax, float yMin, float yMax);
    void setForegroundColor(int32_t colour);
    void setBackgroundColor(int32_t colour);
    int32_t erase();
    void title(const char* text);
    void xaxis(const char* label, float major, float minor);
    void yaxis(const char* label, float major, float minor);
    void drawLines(const float* xs, const float* ys, int32_t count);
    void drawPoints(const float* xs, const float* ys, int32_t count, int32_t size, int32_t square);
    // For a drawing server that was restarted; size and scale stay.
    void reconnect();

    int32_t maxX = 0, maxY = 0;
    int32_t plotLeft = 0, plotRight = 0, plotBottom = 0, plotTop = 0;
    int32_t backgroundColor = 1;
    int32_t foregroundColor = 11;
    float xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    float xScale = 0, yScale = 0;

private:
    struct Pixel {
        int32_t x, y;
    };
    Pixel toWindow(float x, float y) const;
    int32_t drawText(const char* text, int32_t x, int32_t y, int32_t horizontal, int32_t vertical, int32_t style);
    int32_t drawLine(Pixel from, Pixel to);
    int32_t drawMarker(Pixel at, int32_t size, int32_t square);

    std::unique_ptr<CDrawCad> drawCad;
};

// The C interface of the plot window.
extern "C" {
CalPlot* newCalPlot(float xMin, float xMax, float yMin, float yMax);
void destroyCalPlot(CalPlot* plot);
void setScale(CalPlot* plot, float xMin, float xMax, float yMin, float yMax);
void setForegroundColor(CalPlot* plot, int32_t colour);
void setBackgroundColor(CalPlot* plot, int32_t colour);
int32_t erase(CalPlot* plot);
void title(CalPlot* plot, const char* text);
void xaxis(CalPlot* plot, const char* label, float major, float minor);
void yaxis(CalPlot* plot, const char* label, float major, float minor);
void drawLines(CalPlot* plot, const float* xs, const float* ys, int32_t count);
// The marker size comes before the count here.
void drawPoints(CalPlot* plot, const float* xs, const float* ys, int32_t size, int32_t count, int32_t square);
void reconnect(CalPlot* plot);
}
