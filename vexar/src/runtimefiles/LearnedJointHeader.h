#pragma once
// The 4-byte head of "LRN_JNT.RTF": the record size S. One learned joint
// record per joint record of the board follows, record i at 4 + i x S.

#include <cstddef>
#include <cstdint>

struct __attribute__((packed)) LearnedJointHeader {
    uint32_t recordSize;
};

static_assert(sizeof(LearnedJointHeader) == 4);
static_assert(offsetof(LearnedJointHeader, recordSize) == 0);
