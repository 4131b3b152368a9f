#pragma once
// One subview of "SUBVIEWS.RTF" (40 bytes, little-endian).

#include <cstddef>
#include <cstdint>

struct SubviewRecord {
    // Angles lie within a whole turn either way; of the cardinal ones, -270 to 270.
    static constexpr int32_t maxAngle = 359;

    int32_t angle;             // degrees
    int32_t firstSliceAlg;     // index into SLICEALG.RTF; slice s uses first + s
    int32_t unused8;
    int32_t firstJointRecord;  // index into JOINTLST.RTF
    int32_t jointRecordCount;
    int32_t jointCount;
    int32_t sliceCount;
    int32_t viewRelFirstJoint;
    int32_t unused32;
    int16_t jointType;
    int16_t subtype;
};

static_assert(sizeof(SubviewRecord) == 40);
static_assert(offsetof(SubviewRecord, firstSliceAlg) == 4);
static_assert(offsetof(SubviewRecord, firstJointRecord) == 12);
static_assert(offsetof(SubviewRecord, jointRecordCount) == 16);
static_assert(offsetof(SubviewRecord, jointCount) == 20);
static_assert(offsetof(SubviewRecord, sliceCount) == 24);
static_assert(offsetof(SubviewRecord, viewRelFirstJoint) == 28);
static_assert(offsetof(SubviewRecord, jointType) == 36);
static_assert(offsetof(SubviewRecord, subtype) == 38);
static_assert(offsetof(SubviewRecord, angle) == 0);
static_assert(offsetof(SubviewRecord, unused8) == 8);
static_assert(offsetof(SubviewRecord, unused32) == 32);
