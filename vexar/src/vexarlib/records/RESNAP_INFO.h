#pragma once
// The views to snap again (1002 bytes): a count of at most 500, then the views
// in ascending order.

#include <cstdint>

struct RESNAP_INFO {
    uint16_t count;
    uint16_t views[500];
};

static_assert(sizeof(RESNAP_INFO) == 1002);
