#pragma once
// The defective views of a retest window (1280 bytes): "1" or "0" per view from
// the first view asked for, then the retest handler's value per view.

#include <cstdint>

struct RETEST_INFO {
    char defective[256];
    int32_t values[256];
};

static_assert(sizeof(RETEST_INFO) == 1280);
