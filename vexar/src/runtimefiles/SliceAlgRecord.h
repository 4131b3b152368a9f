#pragma once
// One slice-algorithm record of "SLICEALG.RTF" (16 bytes, little-endian).

#include <cstddef>
#include <cstdint>

struct SliceAlgRecord {
    int32_t firstAlgorithm;  // index into ALGOLIST.RTF
    int32_t algorithmCount;  // 0 or less: the slice runs nothing
    int32_t sliceZone;
    int32_t sliceNumber;
};

static_assert(sizeof(SliceAlgRecord) == 16);
static_assert(offsetof(SliceAlgRecord, firstAlgorithm) == 0);
static_assert(offsetof(SliceAlgRecord, algorithmCount) == 4);
static_assert(offsetof(SliceAlgRecord, sliceZone) == 8);
static_assert(offsetof(SliceAlgRecord, sliceNumber) == 12);
