#pragma once
// Small helpers the ORB2 tests share: decisions, thresholds of the running
// algorithm and the writing of one characteristic block.

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "Orb2Family.h"
#include "vexarlib/alginterface/AlgInterface.h"

namespace orb2 {

constexpr int32_t accept = 1;
constexpr int32_t reject = 2;

// The per-slice row of a five-slice threshold block: slices from the fifth on use the fifth's.
inline int32_t sliceRow(int32_t slice) { return std::clamp(slice, 0, 4); }

// A primitive's region argument: one region, or the band of two.
inline t_PrimCenterData regionArgument(int32_t angle, const t_CenterRegion& a, const t_CenterRegion& b, int32_t count) {
    return t_PrimCenterData{angle, count, a, b};
}

// A caller's text followed by the primitive's error text.
inline std::string withError(const char* text, int32_t status) { return std::string(text) + GetPrimErrorString(status); }

inline float floatThreshold(int32_t algorithm, const JointContext* c, int32_t row) {
    return FloatThreshValue(thresholds(algorithm), JointSubtype(c), row);
}
inline int32_t longThreshold(int32_t algorithm, const JointContext* c, int32_t row) {
    return LongThreshValue(thresholds(algorithm), JointSubtype(c), row);
}

// One block: header (current-slice or manual-slice form), the values, the end.
inline void writeBlock(const JointContext* c, int32_t algorithm, uint32_t index, int32_t decision, bool manualSlice,
                       std::initializer_list<float> values) {
    const t_CharacRecord* r = characteristic(algorithm, index);
    const int32_t opened = manualSlice ? WriteAlgCharacHeaderManualSlice(c, decision, r)
                                       : WriteAlgCharacHeader(c, decision, r);
    if (opened != 0) return;
    for (float v : values) WriteMeasurement(v);
    WriteCharacteristicEnd();
}

// The decision cursor over the located pad, with the pause the bits ask for.
inline void drawDecision(int32_t algorithm, const JointContext* c, t_FBRec* image, int32_t angle, int32_t decision,
                         bool pause = true) {
    const t_CenterRegion pad = PadLoc_C(c);
    if (pause)
        AutoDrawDecisionAndPause_C(descriptor(algorithm), image, &pad, angle, decision);
    else
        AutoDrawDecisionNoPause_C(descriptor(algorithm), image, &pad, angle, decision);
}

}  // namespace orb2
