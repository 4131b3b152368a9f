// Short: the template short's table and characteristic records with the
// Short's display order, and the joint test that lays side regions or a ring
// around the located pad and looks for solder bridges in their profiles.

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "Orb2Common.h"
#include "Orb2Records.h"
#include "ShortProfiles.h"
#include "SpcStore.h"
#include "vexarlib/alginterface/AlgPrimitives.h"

namespace orb2 {

// Sets up the Short's tables at message 0 and tests one slice of a joint at message 17. ShortEntry
// picks the slice's learned block, TemplateShort checks that learned data is there if asked for,
// and TemplateShortTest resolves the thresholds into a Setup that the side or the ring test reads.
// Those place the regions, take a shared background where drift correction or learning needs it,
// and leave the verdict on each region to the profile functions. While learning, the updated
// values go back into the block.
void TemplateShortInit(t_AlgDescriptor* descriptor, int32_t form) {
    if (!descriptor || !descriptor->threshTable) return;
    // The copy replaces the table's header and records, so whatever is to differ from the template
    // must be set after this call, as ShortEntry does.
    std::memcpy(static_cast<void*>(descriptor->threshTable), templateShortThresholds(), templateShortThresholdsSize());
    // Form 1: the records with the slice values; the Short always passes it.
    if (form != 1 || !descriptor->characTable) return;
    // Bounded by the two templates and by the table's own count, so a shorter table is not written
    // past its end.
    for (uint32_t i = 0; i < 2 && i < descriptor->characTable->count; ++i)
        std::memcpy(static_cast<void*>(descriptor->characTable->record(i)), templateShortCharacteristic(i),
                    templateShortCharacteristicSize(i));
}

namespace {

// Row numbers in the Short's threshold table; they must follow the order of the template's
// records.
enum Row : int32_t {
    useLearnedJoint = 4,
    bkgHistFrac = 5,
    driftCorrectionOn = 6,
    useCad = 7,
    excludeRegions = 8,
    regionCenter = 9,
    regionWidth = 10,
    regionShape = 11
};

float value(const JointContext* c, const t_AlgDescriptor* d, int32_t row) {
    return FloatThreshValue(d->threshTable, JointSubtype(c), row);
}
int32_t whole(const JointContext* c, const t_AlgDescriptor* d, int32_t row) {
    return LongThreshValue(d->threshTable, JointSubtype(c), row);
}

// The gray level at the BKG_HIST_FRAC point of the histogram taken with two boxes, the reference
// pad grown by the inner and by the outer growth. Growth is added to the full size, so each edge
// moves by half of it: 50 puts an edge 25 pixels out. Any failure gives a warning and returns 0,
// and the caller carries on with that value.
float ShortBackground(JointContext* c, const t_AlgDescriptor* d, t_FBRec* image, int32_t angle,
                      const t_CenterRegion* reference, int32_t innerGrowth, int32_t outerGrowth) {
    t_CenterRegion a = *reference, b = *reference;
    a.w = static_cast<int16_t>(a.w + innerGrowth);
    a.h = static_cast<int16_t>(a.h + innerGrowth);
    b.w = static_cast<int16_t>(b.w + outerGrowth);
    b.h = static_cast<int16_t>(b.h + outerGrowth);
    if (AnyDiag(d)) {
        AutoDrawRegion_C(d, image, &a, 5, angle);
        AutoDrawRegion_C(d, image, &b, 5, angle);
    }
    t_PrimCenterData arg{angle, 2, a, b};
    t_HistogramData histogram;  // the primitive fills it
    char text[256];
    int32_t status = Histogram_C(image, &arg, &histogram);
    if (status != 0) {
        std::snprintf(text, sizeof text, "Error in Short call of Histogram, Short not checked:\n %s\n",
                      GetPrimErrorString(status));
        AlgWarning(c, text);
        return 0.0f;
    }
    float v = 0.0f;
    status = FindHistogramBin(&histogram, value(c, d, bkgHistFrac), &v);
    if (status != 0 || v < 0.0f || v > 255.0f) {
        std::snprintf(text, sizeof text, "Error in Short background, check camera setting for saturation:\n %s\n",
                      GetPrimErrorString(status));
        AlgWarning(c, text);
        return 0.0f;
    }
    return v;
}

// One joint's settings, filled by TemplateShortTest and only read by the region tests. The centre
// c and width w are fractions of the inter-pad distance, and wPx is the width in whole pixels. The
// reference has the located pad's size, but its centre may come from CAD.
struct Setup {
    bool useLearned = false, drift = false, learning = false;
    float c = 0.0f, w = 0.0f;
    int32_t exclude = 0;
    int32_t wPx = 0;
    t_CenterRegion located{};
    t_CenterRegion reference{};
};

// A learned view of the block at the given byte offsets.
t_ShortLearnedView viewAt(t_ShortLearnedBlock* block, int32_t wholeAt, int32_t fractionAt, int32_t backgroundAt,
                          int32_t countAt, int32_t lengthAt, int32_t capacity) {
    auto* bytes = reinterpret_cast<uint8_t*>(block);
    // The two profiles point into the block itself, while background, count and length are copies.
    // Changes to those three reach the block only through storeView.
    t_ShortLearnedView v{bytes + wholeAt, bytes + fractionAt, 0.0f, 0, capacity, 0};
    std::memcpy(&v.background, bytes + backgroundAt, 4);
    std::memcpy(&v.count, bytes + countAt, 4);
    std::memcpy(&v.length, bytes + lengthAt, 4);
    return v;
}

// Puts back the three copied values; the offsets must be those given to viewAt. The profiles need
// no copy, as they were written in place.
void storeView(t_ShortLearnedBlock* block, const t_ShortLearnedView& v, int32_t backgroundAt, int32_t countAt,
               int32_t lengthAt) {
    auto* bytes = reinterpret_cast<uint8_t*>(block);
    std::memcpy(bytes + backgroundAt, &v.background, 4);
    std::memcpy(bytes + countAt, &v.count, 4);
    std::memcpy(bytes + lengthAt, &v.length, 4);
}

// The regions' reach around the pad is counted in Orb2Reach.h, the compiler's room.
int32_t ShortSideTests(JointContext* c, const t_AlgDescriptor* d, t_FBRec* image, int32_t angle,
                       t_ShortLearnedBlock* block, const Setup& s, float& background) {
    const float ipd = IPDPixels(c);
    // Total growth of the pad box out to the regions' outer edges. With an inter-pad distance of
    // 30 pixels, c 0.5 and w 0.6667 this is 50 and the inner growth 9, both cut to whole pixels.
    const auto outerPx = static_cast<int32_t>(ipd * (s.w + 2.0f * s.c));
    const auto inner = static_cast<int32_t>(ipd * (2.0f * s.c - s.w));
    // True when 2c equals 1.5w within 0.001. The defaults meet it: 1.0 against 1.00005.
    const bool tolerance = std::fabs(2.0 * s.c - 1.5 * s.w) < 0.001;
    // Distance from the pad's centre to the middle of a side region. A pad 40 high with 30 pixels
    // between pads and c 0.5 gives 35, which is 15 beyond the pad's edge.
    const auto dV = static_cast<int32_t>((s.located.h + 2.0 * ipd * s.c) * 0.5);
    const auto dH = static_cast<int32_t>((s.reference.w + 2.0 * ipd * s.c) * 0.5);
    // Taken once and shared by the four sides. Without drift correction or learning the caller's 0
    // is passed on.
    if (s.drift || s.learning) background = ShortBackground(c, d, image, angle, &s.reference, inner, outerPx);
    const uint16_t flags = JointFlags(c);
    const t_CenterRegion& z = s.reference;

    struct Side {
        int32_t type;
        t_CenterRegion region;
        bool skipped;
        const char* text;
        int32_t whole, fraction, background, count, length, capacity;
    };
    // Left and tail run only on an end pin or when forced by bit 16 or 32, and the off bits 8 and
    // 2 win over both. A value of 24 thus skips the left side even on an end pin.
    bool leftSkipped = (s.exclude & 8) || !((flags & 0x0100) || (s.exclude & 16));
    bool tailSkipped = (s.exclude & 2) || !((flags & 0x0800) || (s.exclude & 32));
    // The numbers closing each row are byte offsets into the side layout of t_ShortLearnedBlock
    // and must move with it. Right and left share the length at 416, head and tail the one at 420,
    // so within a pair the later store replaces the earlier.
    const Side sides[4] = {
        {0, {0, z.cx, static_cast<int16_t>(z.cy - dV), static_cast<int16_t>(z.w + outerPx), static_cast<int16_t>(s.wPx)},
         (s.exclude & 4) != 0, "Right Side (with respect to orientation)\n", 0, 424, 384, 400, 416, 128},
        {0, {0, z.cx, static_cast<int16_t>(z.cy + dV), static_cast<int16_t>(z.w + outerPx), static_cast<int16_t>(s.wPx)},
         leftSkipped, "Left Side (with respect to orientation)\n", 128, 552, 388, 404, 416, 128},
        {1, {0, static_cast<int16_t>(z.cx - dH), z.cy, static_cast<int16_t>(s.wPx), static_cast<int16_t>(z.h + outerPx)},
         (s.exclude & 1) != 0, "Head Side (with respect to orientation)\n", 256, 680, 392, 408, 420, 64},
        {2, {0, static_cast<int16_t>(z.cx + dH), z.cy, static_cast<int16_t>(s.wPx), static_cast<int16_t>(z.h + outerPx)},
         tailSkipped, "Tail Side (with respect to orientation)\n", 320, 744, 396, 412, 420, 64},
    };
    int32_t decision = accept;
    for (int i = 0; i < 4; ++i) {
        const Side& side = sides[i];
        if (i == 1) {
            if (flags & 0x0100) AutoPrintf(d, "%s", "Left End Pin\n");
            // Checked before the skip below, since the off bit that causes the conflict also skips
            // the side.
            if ((s.exclude & 8) && (s.exclude & 16)) AlgWarning(c, "LeftOff and ForceLeftOn both specified. Using LeftOff.");
        }
        if (i == 3) {
            if (flags & 0x0800) AutoPrintf(d, "%s", "Bottom End Pin\n");
            if ((s.exclude & 2) && (s.exclude & 32)) AlgWarning(c, "TailOff and ForceTailOn both specified. Using TailOff.");
        }
        if (side.skipped) continue;
        AutoPrintf(d, "%s", side.text);
        t_ShortLearnedView view{};
        t_ShortLearnedView* v = nullptr;
        if (block && (s.useLearned || s.learning)) {
            view = viewAt(block, side.whole, side.fraction, side.background, side.count, side.length, side.capacity);
            v = &view;
        }
        // A reject does not end the loop: the remaining sides are still profiled and, while
        // learning, stored.
        if (ShortSideProfile(c, d, image, angle, v, background, &side.region, side.type, s.useLearned, s.drift,
                             s.learning, tolerance) != accept)
            decision = reject;
        if (v && s.learning) storeView(block, view, side.background, side.count, side.length);
    }
    return decision;
}

int32_t ShortRingTest(JointContext* c, const t_AlgDescriptor* d, t_FBRec* image, int32_t angle,
                      t_ShortLearnedBlock* block, const Setup& s, float& background) {
    // Truncated before it is doubled, so the ring and its background band share the same
    // whole-pixel centre. With cPx 15 and wPx 20 the band's growths are 10 and 50, or 5 to 25
    // pixels beyond the pad.
    const auto cPx = static_cast<int32_t>(IPDPixels(c) * s.c);
    if (s.drift || s.learning)
        background = ShortBackground(c, d, image, angle, &s.reference, 2 * cPx - s.wPx, 2 * cPx + s.wPx);
    // The pad's height alone sets the ring's diameter; its width is not used.
    const t_CenterRegion ring{1, s.reference.cx, s.reference.cy, static_cast<int16_t>(s.wPx),
                              static_cast<int16_t>(s.located.h + 2 * cPx)};
    AutoPrintf(d, "%s", "Circular short search region (drawn in green)\n");
    t_ShortLearnedView view{};
    t_ShortLearnedView* v = nullptr;
    if (block && (s.useLearned || s.learning)) {
        // Offsets of the ring layout. Byte 404 is the ring's length but the left side's count in
        // the side layout, so a block learned under one REGION_SHAPE cannot be read under the
        // other.
        view = viewAt(block, 0, 424, 384, 400, 404, 360);
        v = &view;
    }
    const int32_t decision =
        ShortRingProfile(c, d, image, angle, v, background, &ring, 3, s.useLearned, s.drift, s.learning);
    if (v && s.learning) storeView(block, view, 384, 400, 404);
    return decision;
}

void TemplateShortTest(JointContext* c, const t_AlgDescriptor* d, t_FBRec* image, int32_t angle,
                       t_ShortLearnedBlock* block) {
    const int32_t p = SYS_ProcId();
    // Kept per processor, so it must be cleared before the profiles run, or the value written at
    // the end could be an earlier joint's.
    largestShortThickness(p) = 0.0f;
    Setup s;
    const int32_t cad = whole(c, d, useCad);
    s.useLearned = whole(c, d, useLearnedJoint) != 0;
    s.drift = whole(c, d, driftCorrectionOn) != 0;
    s.c = value(c, d, regionCenter);
    s.w = value(c, d, regionWidth);
    s.exclude = whole(c, d, excludeRegions);
    const t_CenterRegion cadPad = PadCAD_C(c);
    s.located = PadLoc_C(c);
    s.wPx = static_cast<int32_t>(IPDPixels(c) * s.w);
    // The region's outer edge lies c + w / 2 inter-pad distances from the pad, and at 1 it touches
    // the neighbour. The defaults give about 0.83. Joint flag 0x0008 silences the warning, and the
    // test goes on either way.
    if (s.w / 2.0f + s.c >= 1.0f && !(JointFlags(c) & 0x0008))
        AlgWarning(c, "Short region overlaps with pad of neighboring pin:\nCheck threshold values for Region Center and "
                      "Region Width.\n");
    // The inner edge lies at c - w / 2, which is negative here: c 0.3 with w 0.8 reaches 0.1 of
    // the distance into the pad.
    if (s.w > 2.0f * s.c)
        AlgWarning(c, "Short region overlaps with pad:\nCheck threshold values for Region Center and Region Width.\n");
    s.learning = WritingLearnedJointData(d) != 0;
    if (s.learning && !block) {
        // Nowhere to learn into: this joint is tested without learning.
        char text[160];
        std::snprintf(text, sizeof text, "No learned joint record for %s, joint tested without learning.\n",
                      PinName(c));
        AlgWarning(c, text);
        s.learning = false;
    }
    if (s.learning) {
        // A joint being learned is not judged by the data it is updating.
        s.useLearned = false;
        AutoPrintf(d, "%s", "LEARNING ON : Rejection thresholds loosened and not using learned data.\n");
    }
    s.reference = s.located;
    // Bit 1 takes the CAD centre in x and bit 2 in y, so 3 takes both. The size stays the located
    // pad's.
    if (cad & 1) s.reference.cx = cadPad.cx;
    if (cad & 2) s.reference.cy = cadPad.cy;
    float background = 0.0f;
    const int32_t decision = whole(c, d, regionShape) != 0 ? ShortRingTest(c, d, image, angle, block, s, background)
                                                          : ShortSideTests(c, d, image, angle, block, s, background);
    // The measurement and the end mark may follow only a header that was written, which a return
    // of 0 tells.
    if (DiagFileMode(d) && WriteAlgCharacHeader(c, decision, characteristic(algShort, 1)) == 0) {
        WriteMeasurement(largestShortThickness(p));
        WriteCharacteristicEnd();
    }
    if (AnyDiag(d)) AutoDrawDecisionAndPause_C(d, image, &s.reference, angle, decision);
}

int32_t TemplateShort(JointContext* c, t_FBRec* image, int32_t angle, uint32_t message, t_AlgDescriptor* d,
                      t_ShortLearnedBlock* block, int32_t form) {
    if (message == 0) {
        TemplateShortInit(d, form);
    } else if (message == 17) {
        // Only a missing block outside learning stops the test here. During learning
        // TemplateShortTest handles it by testing without learning.
        if (whole(c, d, useLearnedJoint) != 0 && !block && !WritingLearnedJointData(d))
            AlgError(c, "Use of learned joint data requested but data does not exist.");
        else
            TemplateShortTest(c, d, image, angle, block);
    } else {
        AlgWarning(c, "Invalid entry point in call of template short.");
    }
    return 0;
}

// Paired by index with the values below: row 0 is displayed as number 6 and row 12 as number 0.
// Rows 5, 6 and 7 are not listed and keep the template's number.
constexpr uint32_t orderRows[10] = {0, 1, 2, 3, 4, 8, 9, 10, 11, 12};
constexpr uint32_t orderValues[10] = {6, 7, 8, 1, 2, 9, 4, 3, 5, 0};

}  // namespace

int32_t ShortEntry(JointContext* c, t_FBRec* image, int32_t angle, uint32_t message) {
    t_AlgDescriptor* d = descriptor(algShort);
    if (message == 0) {
        TemplateShort(c, image, angle, 0, d, nullptr, 1);
        t_ThreshTable* t = d->threshTable;
        // Must come after the template copy above, which would overwrite these numbers and the
        // default below.
        for (uint32_t i = 0; i < 10; ++i) t->record(orderRows[i])->displayNumber = orderValues[i];
        t->record(useCad)->defaultValue = 0.0f;
    } else if (message == 17) {
        // A joint SPC could not measure is not inspected: nothing of it is tested.
        if (SpcStoreReady(c) && !SpcJointMeasured(c)) return 0;
        t_ShortLearnedBlock* block = nullptr;
        if (auto* record = static_cast<t_LearnedJointRecord*>(AlgGetLearnedJointData(c))) {
            const int32_t s = SliceNum(c);
            // Slices 2, 3 and later all use block 2, so while learning they update the same
            // profiles. With no record the block stays null.
            block = &record->slice[s == 0 ? 0 : (s == 1 ? 1 : 2)];
        }
        TemplateShort(c, image, angle, 17, d, block, 1);
    }
    return 0;
}

}  // namespace orb2
