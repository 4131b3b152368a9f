/*
 * Gates diagnostic drawing, text and pauses on the bits of an algorithm descriptor's flag word, so
 * plug-ins can call these functions unconditionally. Plain drawing calls test one bit and forward
 * to the matching overlay routine. Decision calls first look up the decision code in a small table
 * that gives its colour, cursor bit and pause bit, then draw, pause or both. Text goes through
 * AutoWriteText, which asks WriteText before anything is sent. The only state read is the
 * descriptor passed in; nothing is kept between calls.
 */
#include <cstdarg>
#include <cstdio>

#include "vexarlib/alginterface/AlgInterface.h"
#include "vexarlib/alginterface/BoundedFormat.h"

namespace {

constexpr uint32_t miscRegionCursors = 0x10;
constexpr uint32_t plots = 0x20;

// A null descriptor counts as having no bits set, so the drawing and pausing built on this test do
// nothing for it. With several bits given, one match is enough.
bool has(const t_AlgDescriptor* d, uint32_t bits) { return d && (d->flags & bits); }

// The cursor colour and the cursor and pause bits of a decision (1 accept, 2 reject, 4 marginal).
struct Decision {
    int32_t colour;
    uint32_t cursorBit;
    uint32_t pauseBit;
};

// The entries are static, so the returned pointer stays valid after the call. Codes are matched
// exactly, not as a mask: 3 gives null, and callers must check for that.
const Decision* decisionOf(int32_t decision) {
    static constexpr Decision accept{1, 0x8, 0x400}, reject{4, 0x2, 0x100}, marginal{10, 0x4, 0x200};
    switch (decision) {
        case 1: return &accept;
        case 2: return &reject;
        case 4: return &marginal;
        default: return nullptr;
    }
}

// The cursor of a decision: the drawing's result, the colour when its bit is
// off, decision - 4 for an unknown decision.
int32_t decisionCursor(const t_AlgDescriptor* d, const t_FBRec* frame, const t_BorderRegion* region, int32_t angle,
                       int32_t decision) {
    const Decision* k = decisionOf(decision);
    // Decision 0 returns -4 and 3 returns -1, without touching the frame.
    if (!k) return decision - 4;
    // With the cursor bit off a reject returns 4, its colour, so a nonzero result does not by
    // itself mean that drawing failed.
    if (!has(d, k->cursorBit)) return k->colour;
    return DrawRegion_B(frame, region, k->colour, 0, angle);
}

// The pause bit is tested apart from the cursor bit, so a decision can pause even though its
// cursor was not drawn.
void pauseOn(const t_AlgDescriptor* d, int32_t decision) {
    const Decision* k = decisionOf(decision);
    if (k && has(d, k->pauseBit)) AlgPause();
}

t_BorderRegion bounds(const t_CenterRegion* region) {
    t_BorderRegion b;
    ConvertRegion_CtoB(region, &b);
    return b;
}

// "* <name> <value> [<limit word> <limit>...", then the decision line, when any diagnostic is on.
void decisionText(const t_AlgDescriptor* d, const char* firstLine, int32_t decision, const char* text) {
    // The finished line is passed as an argument to "%s", not as the format, so a percent sign in
    // a measurement name is printed as it stands.
    AutoPrintf(d, "%s", firstLine);
    // Codes other than 1 and 4 get the reject heading, but only 2 also gets the closing stars.
    const char* head = decision == 1 ? "ACCEPT " : decision == 4 ? "MARGINAL " : "******** REJECT ";
    char line[512];
    // Output is cut at 511 characters. A reject uses 26 of them for heading and tail, so text
    // beyond 485 characters starts to push out the closing stars and the newline.
    std::snprintf(line, sizeof line, "%s%s%s", head, text ? text : "", decision == 2 ? " ********\n" : "\n");
    AutoWriteText(d, line);
}

const char* limitWord(int32_t below) { return below ? "Accept below" : "Accept above"; }

}  // namespace

extern "C" {

int32_t AutoWriteText(const t_AlgDescriptor* d, const char* text) { return WriteText(d) ? AlgWriteText(text) : 0; }

int32_t AutoPrintf(const t_AlgDescriptor* d, const char* format, ...) {
    // Tested before formatting, so a call with text output off costs no formatting.
    if (!WriteText(d)) return 0;
    char text[512];
    va_list args;
    va_start(args, format);
    formatBounded(text, sizeof text, format, args);
    va_end(args);
    return AutoWriteText(d, text);
}

int32_t AutoDrawRegion_B(const t_AlgDescriptor* d, const t_FBRec* frame, const t_BorderRegion* region, int32_t colour,
                         int32_t angle) {
    return has(d, miscRegionCursors) ? DrawRegion_B(frame, region, colour, 0, angle) : 0;
}

int32_t AutoDrawRegion_C(const t_AlgDescriptor* d, const t_FBRec* frame, const t_CenterRegion* region, int32_t colour,
                         int32_t angle) {
    return has(d, miscRegionCursors) ? DrawRegion_C(frame, region, colour, 0, angle) : 0;
}

int32_t AutoDrawLine(const t_AlgDescriptor* d, const t_FBRec* frame, const t_PixelPoint* from, const t_PixelPoint* to,
                     int32_t colour, int32_t angle) {
    return has(d, miscRegionCursors) ? DrawLine(frame, from, to, colour, angle) : 0;
}

void AutoDrawArrayPlot(const t_AlgDescriptor* d, const float* values, int32_t first, int32_t last, float low,
                       float high, int32_t colour, int32_t pause, const char* caption, int32_t layout) {
    if (has(d, plots)) DrawArrayPlot(values, first, last, low, high, colour, pause, caption, layout);
}

void AutoDrawMultiColorArrayPlot(const t_AlgDescriptor* d, const float* values, int32_t first, int32_t last,
                                 float low, float high, const int32_t* colours, int32_t pause, const char* caption,
                                 int32_t layout) {
    if (has(d, plots)) DrawMultiColorArrayPlot(values, first, last, low, high, colours, pause, caption, layout);
}

void AutoDrawPartialRing(const t_AlgDescriptor* d, const t_FBRec* frame, int32_t cx, int32_t cy, int32_t innerRadius,
                         int32_t outerRadius, int32_t startAngle, int32_t endAngle, int32_t colour, int32_t angle) {
    if (has(d, plots)) DrawPartialRing(frame, colour, angle, cx, cy, innerRadius, outerRadius, startAngle, endAngle);
}

int32_t AutoDrawDecisionNoPause_B(const t_AlgDescriptor* d, const t_FBRec* frame, const t_BorderRegion* region,
                                  int32_t angle, int32_t decision) {
    return decisionCursor(d, frame, region, angle, decision);
}

int32_t AutoDrawDecisionNoPause_C(const t_AlgDescriptor* d, const t_FBRec* frame, const t_CenterRegion* region,
                                  int32_t angle, int32_t decision) {
    // The centre form is converted to borders before the cursor bit is tested, and the cursor is
    // then drawn by the same border routine as the _B form.
    const t_BorderRegion b = bounds(region);
    return decisionCursor(d, frame, &b, angle, decision);
}

int32_t AutoDrawDecisionAndPause_B(const t_AlgDescriptor* d, const t_FBRec* frame, const t_BorderRegion* region,
                                   int32_t angle, int32_t decision) {
    // The cursor is drawn before the pause so that it is on screen while the operator is waited
    // for. The result is the cursor's; the pause does not change it.
    const int32_t result = decisionCursor(d, frame, region, angle, decision);
    pauseOn(d, decision);
    return result;
}

int32_t AutoDrawDecisionAndPause_C(const t_AlgDescriptor* d, const t_FBRec* frame, const t_CenterRegion* region,
                                   int32_t angle, int32_t decision) {
    const t_BorderRegion b = bounds(region);
    return AutoDrawDecisionAndPause_B(d, frame, &b, angle, decision);
}

int32_t AutoDrawDecisionNoPausePartialRing(const t_AlgDescriptor* d, const t_FBRec* frame, int32_t cx, int32_t cy,
                                           int32_t innerRadius, int32_t outerRadius, int32_t startAngle,
                                           int32_t endAngle, int32_t angle, int32_t decision) {
    const Decision* k = decisionOf(decision);
    if (!k) return decision - 4;
    if (!has(d, k->cursorBit)) return k->colour;
    DrawPartialRing(frame, k->colour, angle, cx, cy, innerRadius, outerRadius, startAngle, endAngle);
    // DrawPartialRing returns nothing, so a drawn ring reports 0, unlike the region form, which
    // passes on the drawing's result.
    return 0;
}

int32_t AutoPause(const t_AlgDescriptor* d, int32_t decision) {
    pauseOn(d, decision);
    return 0;
}

void AutoWriteDecisionText(const t_AlgDescriptor* d, const char* name, float value, int32_t below, float limit,
                           int32_t decision, const char* text) {
    if (!AnyDiag(d)) return;
    char first[512];
    // The name is padded to 34 characters and cut at 37, so one of 35 to 37 shifts the numbers
    // right. A value of 12.5 with below set and a limit of 25 prints " 12.500 [Accept below
    // 25.000] :" after the name.
    std::snprintf(first, sizeof first, "* %-34.37s %7.3f [%s %7.3f] :\n", name ? name : "", static_cast<double>(value),
                  limitWord(below), static_cast<double>(limit));
    decisionText(d, first, decision, text);
}

void AutoWriteDecisionTextMarBan(const t_AlgDescriptor* d, const char* name, float value, int32_t below, float limit,
                                 float marginalBand, int32_t decision, const char* text) {
    if (!AnyDiag(d)) return;
    char first[512];
    // The name column is narrower here, padded to 21 and cut at 24, which leaves room for the
    // marginal band on the same line.
    std::snprintf(first, sizeof first, "* %-21.24s %7.3f [%s %7.3f, MargBand %6.3f]:\n", name ? name : "",
                  static_cast<double>(value), limitWord(below), static_cast<double>(limit),
                  static_cast<double>(marginalBand));
    decisionText(d, first, decision, text);
}

}  // extern "C"
