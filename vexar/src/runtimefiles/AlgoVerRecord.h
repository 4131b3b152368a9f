#pragma once
// One record of "ALGO_VER.RTF" (40 bytes): a family number, a version number
// and the name of the family library they select.

#include <cstddef>
#include <cstdint>

struct __attribute__((packed)) AlgoVerRecord {
    int32_t family;
    int32_t version;
    char name[32];
};

static_assert(sizeof(AlgoVerRecord) == 40);
static_assert(offsetof(AlgoVerRecord, family) == 0);
static_assert(offsetof(AlgoVerRecord, version) == 4);
static_assert(offsetof(AlgoVerRecord, name) == 8);
