#pragma once
// The 10-byte header of one record of "LRN_SUBT.RTF": family number, record
// index (the subtype level), data length L (1 to 32767) and four zero bytes;
// L bytes of data follow.

#include <cstddef>
#include <cstdint>

struct __attribute__((packed)) LearnedSubtypeHeader {
    static constexpr int32_t maxLength = 32767;

    int16_t family;
    int16_t index;
    int16_t length;
    uint8_t zero[4];
};

static_assert(sizeof(LearnedSubtypeHeader) == 10);
static_assert(offsetof(LearnedSubtypeHeader, family) == 0);
static_assert(offsetof(LearnedSubtypeHeader, index) == 2);
static_assert(offsetof(LearnedSubtypeHeader, length) == 4);
static_assert(offsetof(LearnedSubtypeHeader, zero) == 6);
