/*
 * Takes the drawing calls of the CAD window and passes each one on twice: first to the page
 * drawer, then as a text line to the recorder. The transcript and the SVG pages are separate
 * state, so clearing the recorded calls leaves the pages alone. Every request answers status 0.
 */
#include "machipc/DrawCadServer.h"

#include <cstring>

#include "sysframe/CxClassQuery.h"

namespace {
// Puts a blank before each number, so the result joins straight onto a call name: nums({3, -4}) is
// " 3 -4", giving "MoveTo 3 -4".
std::string nums(std::initializer_list<int32_t> v) {
    std::string s;
    for (int32_t x : v) {
        s.push_back(' ');
        s.append(std::to_string(x));
    }
    return s;
}
std::filesystem::path pageFolder() {
    char folder[1024] = {};
    // A non-zero status from the store gives an empty path, which keeps the pages in memory.
    if (CxClassQuery("DRAWCAD", "").GetVal("svgFolder", folder, sizeof folder) != 0) return {};
    return folder;
}
}  // namespace

DrawCadServer::DrawCadServer(int32_t maxX, int32_t maxY)
    : CxObjServer("DRAWCAD"), maxX_(maxX), maxY_(maxY), pages_(std::make_unique<DrawCadPages>(maxX, maxY, pageFolder())) {}

int32_t DrawCadServer::setColor(int32_t c) {
    pages_->setColor(c);
    recorder_.record("SetColor" + nums({c}));
    return 0;
}
int32_t DrawCadServer::setFillStyle(const DRAWCAD_FILLSTYLE_CFG& s) {
    pages_->setFillStyle(s);
    recorder_.record("SetFillStyle" + nums({s.pattern, s.colour}));
    return 0;
}
int32_t DrawCadServer::bar(const DRAWCAD_RECT_CFG& r) {
    pages_->bar(r);
    recorder_.record("Bar" + nums({r.left, r.top, r.right, r.bottom}));
    return 0;
}
int32_t DrawCadServer::moveTo(const DRAWCAD_XY_CFG& p) {
    pages_->moveTo(p);
    recorder_.record("MoveTo" + nums({p.x, p.y}));
    return 0;
}
int32_t DrawCadServer::lineTo(const DRAWCAD_XY_CFG& p) {
    pages_->lineTo(p);
    recorder_.record("LineTo" + nums({p.x, p.y}));
    return 0;
}
int32_t DrawCadServer::setTextJustify(const DRAWCAD_XY_CFG& j) {
    pages_->setTextJustify(j);
    recorder_.record("SetTextJustify" + nums({j.x, j.y}));
    return 0;
}
int32_t DrawCadServer::setTextStyle(int32_t s) {
    pages_->setTextStyle(s);
    recorder_.record("SetTextStyle" + nums({s}));
    return 0;
}
int32_t DrawCadServer::outTextXY(const DRAWCAD_XYTEXT& t) {
    pages_->outTextXY(t);
    // The text field may fill all 256 bytes without a terminator, so the length is bounded by the
    // field's size.
    recorder_.record("OutTextXY" + nums({t.x, t.y}) + " " + std::string(t.text, strnlen(t.text, sizeof t.text)));
    return 0;
}
int32_t DrawCadServer::sector(const DRAWCAD_ELLIPSE_CFG& e) {
    pages_->sector(e);
    recorder_.record("Sector" + nums({e.x, e.y, e.startAngle, e.endAngle, e.xRadius, e.yRadius}));
    return 0;
}
// The query itself goes into the transcript but draws nothing; the answer is the limit given at
// construction.
int32_t DrawCadServer::getMaxX(int32_t& x) {
    recorder_.record("GetMaxX");
    x = maxX_;
    return 0;
}
int32_t DrawCadServer::getMaxY(int32_t& y) {
    recorder_.record("GetMaxY");
    y = maxY_;
    return 0;
}
