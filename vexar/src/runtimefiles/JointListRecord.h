#pragma once
// One joint record of "JOINTLST.RTF" (44 bytes, little-endian). The two
// regions are in the centre form of the algorithm interface: shape, centre x,
// centre y, width, height (pixels).

#include <cstddef>
#include <cstdint>

struct JointListRecord {
    static constexpr uint16_t flagNextPad = 0x08;
    static constexpr uint16_t flagThroughHole = 0x10;

    int32_t lookahead;
    int32_t sortedJointNumber;
    float pitchMils;
    int16_t componentNumber;
    int16_t pinNumber;
    uint16_t componentPinCount;
    uint16_t interPadDistance;  // pixels; the margin value of the snap-back distances
    uint16_t exclusionMask;
    uint16_t flags;
    int16_t firstRegion[5];
    int16_t secondRegion[5];
};

static_assert(sizeof(JointListRecord) == 44);
static_assert(offsetof(JointListRecord, sortedJointNumber) == 4);
static_assert(offsetof(JointListRecord, pitchMils) == 8);
static_assert(offsetof(JointListRecord, componentNumber) == 12);
static_assert(offsetof(JointListRecord, componentPinCount) == 16);
static_assert(offsetof(JointListRecord, interPadDistance) == 18);
static_assert(offsetof(JointListRecord, flags) == 22);
static_assert(offsetof(JointListRecord, firstRegion) == 24);
static_assert(offsetof(JointListRecord, secondRegion) == 34);
static_assert(offsetof(JointListRecord, lookahead) == 0);
static_assert(offsetof(JointListRecord, pinNumber) == 14);
static_assert(offsetof(JointListRecord, exclusionMask) == 20);
