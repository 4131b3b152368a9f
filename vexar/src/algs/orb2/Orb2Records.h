#pragma once
// The ORB2 learned-data records as the engine stores them in LRN_JNT.RTF and
// LRN_SUBT.RTF: fixed byte layouts without pointers.

#include <cstddef>
#include <cstdint>

namespace orb2 {

// One slice of a joint's learned short profiles. The joint's REGION_SHAPE
// decides which layout a block holds; both views share the bytes.
struct t_ShortLearnedBlock {
    union {
        struct {
            uint8_t rightWhole[128];
            uint8_t leftWhole[128];
            uint8_t headWhole[64];
            uint8_t tailWhole[64];
            float background[4];  // right, left, head, tail
            int32_t count[4];
            int32_t sideLength;  // right and left
            int32_t endLength;   // head and tail
            uint8_t rightFraction[128];
            uint8_t leftFraction[128];
            uint8_t headFraction[64];
            uint8_t tailFraction[64];
            uint8_t unused[4];
        } side;
        struct {
            uint8_t whole[360];
            uint8_t unused1[24];
            float background;
            uint8_t unused2[12];
            int32_t count;
            int32_t length;
            uint8_t unused3[16];
            uint8_t fraction[360];
            uint8_t unused4[28];
        } ring;
    };
};

struct t_LearnedJointRecord {
    uint32_t unused;
    t_ShortLearnedBlock slice[3];  // slices 0, 1 and every later one
};

struct t_LearnedStat {
    int32_t count;
    int32_t subtype;
    int32_t thresholdRow;
    float mean;
    double sum;
    double sumOfSquares;
    char name[21];
    uint8_t family;
    uint8_t algorithm;
    uint8_t zero;
};

struct t_LearnedSubtypeRecord {
    uint32_t header;
    uint32_t statisticCount;
    t_LearnedStat statistics[10];
};

// A learned profile of one region, expanded from its block for the test.
struct t_ShortLearnedView {
    uint8_t* whole;
    uint8_t* fraction;
    float background;
    int32_t count;
    int32_t capacity;  // 128 right and left, 64 head and tail, 360 the ring
    int32_t length;
};

static_assert(sizeof(t_ShortLearnedBlock) == 812);
static_assert(offsetof(t_ShortLearnedBlock, side.leftWhole) == 128);
static_assert(offsetof(t_ShortLearnedBlock, side.headWhole) == 256);
static_assert(offsetof(t_ShortLearnedBlock, side.tailWhole) == 320);
static_assert(offsetof(t_ShortLearnedBlock, side.background) == 384);
static_assert(offsetof(t_ShortLearnedBlock, side.count) == 400);
static_assert(offsetof(t_ShortLearnedBlock, side.sideLength) == 416);
static_assert(offsetof(t_ShortLearnedBlock, side.endLength) == 420);
static_assert(offsetof(t_ShortLearnedBlock, side.rightFraction) == 424);
static_assert(offsetof(t_ShortLearnedBlock, side.leftFraction) == 552);
static_assert(offsetof(t_ShortLearnedBlock, side.headFraction) == 680);
static_assert(offsetof(t_ShortLearnedBlock, side.tailFraction) == 744);
static_assert(offsetof(t_ShortLearnedBlock, side.unused) == 808);
static_assert(offsetof(t_ShortLearnedBlock, ring.background) == 384);
static_assert(offsetof(t_ShortLearnedBlock, ring.count) == 400);
static_assert(offsetof(t_ShortLearnedBlock, ring.length) == 404);
static_assert(offsetof(t_ShortLearnedBlock, ring.fraction) == 424);
static_assert(offsetof(t_ShortLearnedBlock, ring.unused4) == 784);
static_assert(sizeof(t_LearnedJointRecord) == 2440);
static_assert(offsetof(t_LearnedJointRecord, slice[1]) == 816);
static_assert(offsetof(t_LearnedJointRecord, slice[2]) == 1628);
static_assert(sizeof(t_LearnedStat) == 56);
static_assert(offsetof(t_LearnedStat, mean) == 12);
static_assert(offsetof(t_LearnedStat, sum) == 16);
static_assert(offsetof(t_LearnedStat, sumOfSquares) == 24);
static_assert(offsetof(t_LearnedStat, name) == 32);
static_assert(offsetof(t_LearnedStat, family) == 53);
static_assert(offsetof(t_LearnedStat, algorithm) == 54);
static_assert(sizeof(t_LearnedSubtypeRecord) == 568);
static_assert(offsetof(t_LearnedSubtypeRecord, statistics) == 8);

}  // namespace orb2
