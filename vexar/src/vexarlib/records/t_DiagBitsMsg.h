#pragma once
// The record of dispatcher message 6: flags = (bits AND mask) OR (flags AND NOT
// mask) for the family (below 1: all) and algorithm (below 1: all).

#include <cstdint>

struct t_DiagBitsMsg {
    uint32_t bits;
    int32_t family;
    int32_t algorithm;
    uint32_t mask;
};
