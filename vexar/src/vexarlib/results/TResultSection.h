#pragma once
// The result section header of a results file (120 bytes at position 698).

#include <cstddef>
#include <cstdint>

struct __attribute__((packed)) TResultSection {
    uint8_t Name[32];  // length-prefixed, at most 30 characters: "Engine Data"
    uint32_t FormatDataOffset;
    uint32_t IndexOffset;
    uint32_t DataOffset;
    int32_t NumProcessedJoints;
    int32_t NumBadJoints;
    int32_t NumItems;  // index items: the board's sorted joints
    uint8_t reserved56[64];
};

static_assert(sizeof(TResultSection) == 120);
static_assert(offsetof(TResultSection, FormatDataOffset) == 32);
static_assert(offsetof(TResultSection, IndexOffset) == 36);
static_assert(offsetof(TResultSection, DataOffset) == 40);
static_assert(offsetof(TResultSection, NumProcessedJoints) == 44);
static_assert(offsetof(TResultSection, NumBadJoints) == 48);
static_assert(offsetof(TResultSection, NumItems) == 52);
static_assert(offsetof(TResultSection, reserved56) == 56);
