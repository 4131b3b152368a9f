/*
 * Collects drawing calls as SVG elements and turns them into finished pages. Colour, fill, pen
 * position and text settings persist between calls and apply to what is drawn next. A bar over the
 * whole window, a flush or the destructor ends the page, which is kept in memory and, if a folder
 * was given, written to a file. One mutex guards this state, so calls may come from several
 * threads.
 */
#include "machipc/DrawCadPages.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "compat/TextFile.h"

namespace {

// The classic 16-colour palette of the drawing window.
const char* const palette[16] = {"#000000", "#0000aa", "#00aa00", "#00aaaa", "#aa0000", "#aa00aa",
                                 "#aa5500", "#aaaaaa", "#555555", "#5555ff", "#55ff55", "#55ffff",
                                 "#ff5555", "#ff55ff", "#ffff55", "#ffffff"};

std::string escaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default:
            // Control characters have no place in XML text.
            if (static_cast<unsigned char>(c) >= 0x20 || c == '\t') out += c;
        }
    }
    return out;
}

std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char* fmt, ...) {
    char buf[512];
    va_list args;
    va_start(args, fmt);
    // Output beyond 511 characters is cut, so texts of the caller are appended outside this
    // function.
    std::vsnprintf(buf, sizeof buf, fmt, args);
    va_end(args);
    return buf;
}

}  // namespace

DrawCadPages::DrawCadPages(int32_t maxX, int32_t maxY, std::filesystem::path folder)
    : maxX_(maxX), maxY_(maxY), folder_(std::move(folder)) {}

DrawCadPages::~DrawCadPages() {
    try {
        flush();
    } catch (...) {
        // A page that cannot be written is lost; the window goes on.
    }
}

// The low four bits choose the colour, so any number is valid: 16 gives black and -1 gives white.
const char* DrawCadPages::colourOf(int32_t colour) { return palette[static_cast<uint32_t>(colour) & 15u]; }

void DrawCadPages::setColor(int32_t colour) {
    std::lock_guard<std::mutex> lock(mutex_);
    colour_ = colour;
}

void DrawCadPages::setFillStyle(const DRAWCAD_FILLSTYLE_CFG& style) {
    std::lock_guard<std::mutex> lock(mutex_);
    fill_ = style;
}

void DrawCadPages::bar(const DRAWCAD_RECT_CFG& r) {
    std::lock_guard<std::mutex> lock(mutex_);
    // The corners may come in any order, while SVG needs a positive width and height.
    const int32_t left = std::min(r.left, r.right), right = std::max(r.left, r.right);
    const int32_t top = std::min(r.top, r.bottom), bottom = std::max(r.top, r.bottom);
    const char* colour = fill_.pattern == 0 ? background_.c_str() : colourOf(fill_.colour);
    if (left <= 0 && top <= 0 && right >= maxX_ && bottom >= maxY_) {
        // An erase: a new page on this background.
        endPageLocked();
        background_ = colour;
        return;
    }
    // Both edges belong to the bar: left 10 and right 19 give a width of 10.
    elements_.push_back(format("<rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\" fill=\"%s\"/>", left, top,
                               right - left + 1, bottom - top + 1, colour));
}

void DrawCadPages::moveTo(const DRAWCAD_XY_CFG& p) {
    std::lock_guard<std::mutex> lock(mutex_);
    x_ = p.x;
    y_ = p.y;
}

void DrawCadPages::lineTo(const DRAWCAD_XY_CFG& p) {
    std::lock_guard<std::mutex> lock(mutex_);
    elements_.push_back(format("<line x1=\"%d\" y1=\"%d\" x2=\"%d\" y2=\"%d\" stroke=\"%s\"/>", x_, y_, p.x, p.y,
                               colourOf(colour_)));
    // The pen moves to the end, so a run of LineTo calls draws a connected line.
    x_ = p.x;
    y_ = p.y;
}

void DrawCadPages::setTextJustify(const DRAWCAD_XY_CFG& j) {
    std::lock_guard<std::mutex> lock(mutex_);
    justify_ = j;
}

void DrawCadPages::setTextStyle(int32_t style) {
    std::lock_guard<std::mutex> lock(mutex_);
    textStyle_ = style;
}

void DrawCadPages::outTextXY(const DRAWCAD_XYTEXT& t) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Horizontal 0 left, 1 centre, 2 right; vertical 0 bottom, 1 centre, 2 top; style 1 runs upwards.
    static const char* const anchors[] = {"start", "middle", "end"};
    static const char* const baselines[] = {"text-after-edge", "central", "text-before-edge"};
    // Values outside 0 to 2 take the nearest setting instead of reading past the table.
    const char* anchor = anchors[std::clamp(justify_.x, 0, 2)];
    const char* baseline = baselines[std::clamp(justify_.y, 0, 2)];
    const std::string rotate = textStyle_ == 1 ? format(" transform=\"rotate(-90 %d %d)\"", t.x, t.y) : "";
    const char* size = textStyle_ == 1 ? " font-size=\"10\"" : "";
    // The text is escaped and added after formatting, so its length is not bound by the format
    // buffer; strnlen stops at the field's end if no zero is found.
    elements_.push_back(format("<text x=\"%d\" y=\"%d\" fill=\"%s\" text-anchor=\"%s\" dominant-baseline=\"%s\"%s%s>",
                               t.x, t.y, colourOf(colour_), anchor, baseline, size, rotate.c_str()) +
                        escaped(std::string_view(t.text, strnlen(t.text, sizeof t.text))) + "</text>");
}

void DrawCadPages::sector(const DRAWCAD_ELLIPSE_CFG& e) {
    std::lock_guard<std::mutex> lock(mutex_);
    const char* fill = fill_.pattern == 0 ? background_.c_str() : colourOf(fill_.colour);
    const char* stroke = colourOf(colour_);
    const int32_t sweep = e.endAngle - e.startAngle;
    // A full turn needs an ellipse, because an SVG arc whose ends coincide draws nothing.
    if (sweep >= 360 || sweep <= -360) {
        elements_.push_back(format("<ellipse cx=\"%d\" cy=\"%d\" rx=\"%d\" ry=\"%d\" fill=\"%s\" stroke=\"%s\"/>", e.x,
                                   e.y, std::abs(e.xRadius), std::abs(e.yRadius), fill, stroke));
        return;
    }
    // Angles count anticlockwise from three o'clock, with y growing downwards on the page.
    const double pi = 3.14159265358979;
    const auto point = [&](int32_t angle, double& px, double& py) {
        px = e.x + e.xRadius * std::cos(angle * pi / 180.0);
        // The minus turns the angle anticlockwise on a page whose y grows downwards: 90 degrees
        // lies above the centre.
        py = e.y - e.yRadius * std::sin(angle * pi / 180.0);
    };
    double x0, y0, x1, y1;
    point(e.startAngle, x0, y0);
    point(e.endAngle, x1, y1);
    // Two ends allow two arcs, and these flags pick one. From 0 to 90 gives large 0 and direction
    // 0, the short anticlockwise arc; from 0 to 270 sets large to 1.
    const int large = std::abs(sweep) > 180 ? 1 : 0;
    const int direction = sweep > 0 ? 0 : 1;
    elements_.push_back(format("<path d=\"M %d %d L %.1f %.1f A %d %d 0 %d %d %.1f %.1f Z\" fill=\"%s\" stroke=\"%s\"/>",
                               e.x, e.y, x0, y0, std::abs(e.xRadius), std::abs(e.yRadius), large, direction, x1, y1,
                               fill, stroke));
}

void DrawCadPages::flush() {
    std::lock_guard<std::mutex> lock(mutex_);
    // The lock is taken here because endPageLocked expects its caller to hold it; locking again
    // inside would block.
    endPageLocked();
}

void DrawCadPages::endPageLocked() {
    if (elements_.empty()) return;
    // maxX_ and maxY_ are the last coordinates, so the size is one more: 639 gives a width of 640.
    std::string svg = format("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" "
                             "viewBox=\"0 0 %d %d\" font-family=\"monospace\" font-size=\"12\">\n",
                             maxX_ + 1, maxY_ + 1, maxX_ + 1, maxY_ + 1);
    svg += format("<rect x=\"0\" y=\"0\" width=\"%d\" height=\"%d\" fill=\"%s\"/>\n", maxX_ + 1, maxY_ + 1,
                  background_.c_str());
    for (const std::string& e : elements_) svg += e + "\n";
    svg += "</svg>\n";
    // Cleared before the file is written, so a failed write does not carry these elements into the
    // next page.
    elements_.clear();
    pages_.push_back(svg);
    if (folder_.empty()) return;
    char name[32];
    // The page is already in the list, so numbering starts at page0001.svg.
    std::snprintf(name, sizeof name, "page%04zu.svg", pages_.size());
    std::error_code ec;
    // An error here is not examined; if the folder is unusable, the writer below fails and is
    // caught.
    std::filesystem::create_directories(folder_, ec);
    try {
        compat::AtomicFileWriter out(folder_ / name);
        out.writeBytes(svg);
        out.commit();
    } catch (const std::exception&) {
        // The page stays in memory; the drawing goes on.
    }
}

std::vector<std::string> DrawCadPages::pages() const {
    // Gives a copy of the finished pages; elements drawn since the last page end are not among
    // them until flush.
    std::lock_guard<std::mutex> lock(mutex_);
    return pages_;
}
