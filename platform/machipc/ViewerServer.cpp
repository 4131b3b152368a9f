/*
 * Turns each drawing call into one line of text and passes it to the recorder, so a whole drawing
 * can be compared as strings. Nothing is drawn, and every method answers 0 whatever it is given.
 * Single values are set apart by blanks; the array calls write their count and then one
 * comma-joined group per element.
 */
#include "machipc/ViewerServer.h"

#include <cstring>

namespace {
// " a,b,c" appended to the text.
void appendJoined(std::string& s, std::initializer_list<int> values) {
    char sep = ' ';
    // The first value is set off by a blank and the rest by commas: {1, 2, 3} adds " 1,2,3", which
    // keeps neighbouring groups apart.
    for (int v : values) {
        s.push_back(sep);
        s.append(std::to_string(v));
        sep = ',';
    }
}
}  // namespace

int32_t ViewerServer::displayFrameBuffer(int32_t index) {
    recorder_.record("DisplayFrameBuffer " + std::to_string(index));
    return 0;
}

int32_t ViewerServer::clearWindowGraphics() {
    recorder_.record("ClearWindowGraphics");
    return 0;
}

int32_t ViewerServer::drawPoint(int32_t colour, const t_PixelPoint& p) {
    recorder_.record("DrawPoint " + std::to_string(colour) + " " + std::to_string(p.x) + " " + std::to_string(p.y));
    return 0;
}

int32_t ViewerServer::drawPoints(const t_ColorPoint* points, int32_t count) {
    std::string s = "DrawPoints " + std::to_string(count);
    // With a null array the line holds the count alone, as it does for a count of 0 or less.
    for (int32_t i = 0; points && i < count; ++i)
        appendJoined(s, {points[i].x, points[i].y, points[i].colour});
    recorder_.record(std::move(s));
    return 0;
}

int32_t ViewerServer::drawLineGroup(const t_ColorLine* lines, int32_t count) {
    std::string s = "DrawLineGroup " + std::to_string(count);
    for (int32_t i = 0; lines && i < count; ++i)
        appendJoined(s, {lines[i].x1, lines[i].y1, lines[i].x2, lines[i].y2, lines[i].colour});
    recorder_.record(std::move(s));
    return 0;
}

int32_t ViewerServer::drawRegionB(const BORDERINFO& r) {
    recorder_.record("DrawRegion_B " + std::to_string(r.shape) + " " + std::to_string(r.x1) + " " + std::to_string(r.y1) +
                     " " + std::to_string(r.x2) + " " + std::to_string(r.y2) + " " + std::to_string(r.colour) + " " +
                     std::to_string(r.mode));
    return 0;
}

int32_t ViewerServer::drawRegionC(const CENTERINFO& r) {
    recorder_.record("DrawRegion_C " + std::to_string(r.shape) + " " + std::to_string(r.cx) + " " + std::to_string(r.cy) +
                     " " + std::to_string(r.w) + " " + std::to_string(r.h) + " " + std::to_string(r.colour) + " " +
                     std::to_string(r.mode));
    return 0;
}

int32_t ViewerServer::drawTextAt(const DRAWTEXT& t) {
    // strnlen stops at the end of the array, so a text that fills it without a terminating zero is
    // not read beyond it.
    recorder_.record("DrawTextAt " + std::to_string(t.x) + " " + std::to_string(t.y) + " " + std::to_string(t.colour) +
                     " " + std::string(t.text, strnlen(t.text, sizeof t.text)));
    return 0;
}
