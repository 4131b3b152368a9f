#pragma once
// One joint record of "JOINTLST.RTF" (44 bytes, little-endian). The two
// regions are in the centre form of the algorithm interface: shape, centre x,
// centre y, width, height (pixels). The first 32-bit word carries where the
// first region's centre lies off its whole pixel, to a fraction of a pixel:
// x in its low and y in its high 16 bits, signed, in 1/4096 pixel (0: on the
// pixel, as in files that carry no fraction).

#include <cstddef>
#include <cstdint>

struct JointListRecord {
    static constexpr uint16_t flagNextPad = 0x08;
    static constexpr uint16_t flagThroughHole = 0x10;

    static constexpr float fractionUnit = 4096.0f;
    // The most a part lies off its pixel, the region's centre being the pixel nearest the pad's place.
    static constexpr int32_t maxCentreFraction = 2048;

    // The word for an offset of (dx, dy) pixels, each kept within -8 .. 8.
    static int32_t centreFractionWord(double dx, double dy) {
        const auto part = [](double v) {
            const double units = v * fractionUnit;
            const double kept = units > 32767.0 ? 32767.0 : units < -32767.0 ? -32767.0 : units;
            return static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(kept < 0 ? kept - 0.5 : kept + 0.5)));
        };
        return static_cast<int32_t>(part(dx) | (part(dy) << 16));
    }
    float centreFractionX() const { return static_cast<int16_t>(lookahead & 0xFFFF) / fractionUnit; }
    float centreFractionY() const {
        return static_cast<int16_t>((static_cast<uint32_t>(lookahead) >> 16) & 0xFFFF) / fractionUnit;
    }

    int32_t lookahead;  // the first region's centre fraction, handed out by the look-ahead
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
