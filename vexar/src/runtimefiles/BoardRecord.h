#pragma once
// One board of "BOARD.RTF" (332 bytes); board number n (from 1) starts at
// (n - 1) x 332. Names are NUL-terminated within their 80 bytes.

#include <cstddef>
#include <cstdint>

struct __attribute__((packed)) BoardRecord {
    uint8_t unused0;
    char firstName[80];   // compared with the board name of the load request
    char secondName[80];  // folder of ALGO_CFG.RTF; the board name when the first does not match
    uint8_t unused161[115];
    int32_t viewCount;  // records of VIEWLIST.RTF and VIEW_DZ.RTF
    uint8_t unused280[4];
    int32_t jointRecordCount;       // records of JOINTLST.RTF and of LRN_JNT.RTF
    int32_t totalSortedJointCount;  // sorted joints of the board
    uint8_t unused292[12];
    int32_t configurationCount;      // int32 values of ALGO_CFG.RTF
    int32_t fovCount;                // entries of the FOV size table
    int32_t crossReferenceCapacity;  // most lines of FOV_XREF.RTF
    uint8_t unused316[16];
};

static_assert(sizeof(BoardRecord) == 332);
static_assert(offsetof(BoardRecord, unused0) == 0);
static_assert(offsetof(BoardRecord, firstName) == 1);
static_assert(offsetof(BoardRecord, secondName) == 81);
static_assert(offsetof(BoardRecord, unused161) == 161);
static_assert(offsetof(BoardRecord, viewCount) == 276);
static_assert(offsetof(BoardRecord, unused280) == 280);
static_assert(offsetof(BoardRecord, jointRecordCount) == 284);
static_assert(offsetof(BoardRecord, totalSortedJointCount) == 288);
static_assert(offsetof(BoardRecord, unused292) == 292);
static_assert(offsetof(BoardRecord, configurationCount) == 304);
static_assert(offsetof(BoardRecord, fovCount) == 308);
static_assert(offsetof(BoardRecord, crossReferenceCapacity) == 312);
static_assert(offsetof(BoardRecord, unused316) == 316);
