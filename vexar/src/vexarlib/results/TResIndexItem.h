#pragma once
// One index item of a results file (8 bytes), item j for sorted joint j: the
// position of the joint's first record relative to DataOffset (bits 0-30;
// bit 31 set when a defect record carries a degree with bit 1 or 2), and the
// byte lengths of its SPC and its defect records. All zero without results.

#include <cstddef>
#include <cstdint>

struct __attribute__((packed)) TResIndexItem {
    static constexpr uint32_t defectiveBit = 0x80000000u;
    static constexpr uint32_t offsetMask = 0x7FFFFFFFu;

    uint32_t Offset;
    uint16_t SpcLength;
    uint16_t DefectLength;
};

static_assert(sizeof(TResIndexItem) == 8);
static_assert(offsetof(TResIndexItem, SpcLength) == 4);
static_assert(offsetof(TResIndexItem, DefectLength) == 6);
