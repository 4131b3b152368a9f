#pragma once
// The record of dispatcher message 5 (566 bytes): set one threshold of a
// family's algorithm at a level (subtype) by name; the tuning state "initial"
// sets the default instead.

#include <cstddef>
#include <cstdint>

struct __attribute__((packed)) ThresholdMessageRecord {
    int32_t one;
    float value;
    int32_t flag;
    int32_t level;
    int32_t family;
    int32_t algorithm;
    char name[20];
    char text1[256];
    char text2[256];
    char state[10];
};

static_assert(sizeof(ThresholdMessageRecord) == 566);
static_assert(offsetof(ThresholdMessageRecord, name) == 24);
static_assert(offsetof(ThresholdMessageRecord, state) == 556);
