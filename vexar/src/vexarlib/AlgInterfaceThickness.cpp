#include <cstdio>

#include "vexarlib/AlgInterface.h"
#include "vexarlib/SolderCalInfo.h"
#include "vexarlib/ThickCalAnsi.h"

namespace {

// A gray base outside 0 .. 255 (or not a number) is held at the nearer end.
float clampedGrayBase(float grayBase) {
    if (grayBase > 255.0f) return 255.0f;
    if (!(grayBase >= 0.0f)) return 0.0f;
    return grayBase;
}

// The background-gray factor of a gray base, between the entries of its two neighbouring grays.
float grayFactor(const float* table, float grayBase) {
    const int32_t g = static_cast<int32_t>(grayBase);
    return table[g + 1] + (table[g + 2] - table[g + 1]) * (grayBase - static_cast<float>(g));
}

// Linear between the entries first + i and first + i + 1 of a table section.
float interpolated(const float* table, int32_t first, float position) {
    const int32_t i = static_cast<int32_t>(position);
    return table[first + i] + (table[first + i + 1] - table[first + i]) * (position - static_cast<float>(i));
}

const SolderCalInfo* solderSource(const JointContext* c) { return static_cast<const SolderCalInfo*>(c->solderSource); }

// The legacy table's thickness, called here without going through the
// exported entry, as profiles convert every bin.
float legacyThickness(const float* table, float grayBase, float deltaGray) {
    if (!table) {
        SYS_WarningError("Error - invalid solder thickness table pointer\n");
        return 0.0f;
    }
    const float factor = grayFactor(table, clampedGrayBase(grayBase));
    float ratio = deltaGray / factor;
    // A zero factor gives no number: it reads as no darkening.
    if (!(ratio > 0.0f))
        ratio = 0.0f;
    else if (ratio >= 254.0f)
        ratio = 254.0f;
    return interpolated(table, 257, ratio);
}

// Kept out of line, so that a conversion in range sets up no text buffer.
[[gnu::noinline, gnu::cold]] void warnGrayBase(const JointContext* c, float grayBase) {
    char text[96];
    std::snprintf(text, sizeof text, "Graybase out of range = %f\n", static_cast<double>(grayBase));
    AlgWarning(c, text);
}

}  // namespace

extern "C" {

float legacySolderThicknessMils(const float* table, float grayBase, float deltaGray) {
    return legacyThickness(table, grayBase, deltaGray);
}

float legacyDeltaGrayMils(const float* table, float grayBase, float thicknessMils) {
    if (!table) {
        SYS_WarningError("Error - invalid solder thickness table pointer");
        return 0.0f;
    }
    const float factor = grayFactor(table, clampedGrayBase(grayBase));
    float tenths = thicknessMils * 10.0f;
    if (!(tenths > 0.0f))
        tenths = 0.0f;
    else if (tenths > 254.0f)
        tenths = 254.0f;
    return factor * interpolated(table, 513, tenths);
}

float SolderThicknessMils(const JointContext* c, float grayBase, float deltaGray) {
    const SolderCalInfo* source = solderSource(c);
    if (const SolderGainRecord* cal = source ? source->gain : nullptr) {
        if (cal->gain != 0.0f) {
            grayBase = grayBase * cal->gain + cal->offset;
            deltaGray *= cal->gain;
        }
        return thickness(cal->calibration, grayBase, deltaGray);
    }
    const float* table = source ? source->table : nullptr;
    if (table && (grayBase > 255.0f || grayBase < 0.0f)) warnGrayBase(c, grayBase);
    return legacyThickness(table, grayBase, deltaGray);
}

float DeltaGrayThicknessMils(const JointContext* c, float grayBase, float thicknessMils) {
    const SolderCalInfo* source = solderSource(c);
    if (const SolderGainRecord* cal = source ? source->gain : nullptr) {
        if (cal->gain == 0.0f) return deltaGray(cal->calibration, grayBase, thicknessMils);
        return deltaGray(cal->calibration, grayBase * cal->gain + cal->offset, thicknessMils) / cal->gain;
    }
    return legacyDeltaGrayMils(source ? source->table : nullptr, grayBase, thicknessMils);
}

}  // extern "C"
