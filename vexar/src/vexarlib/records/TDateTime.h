#pragma once
// A local wall-clock stamp: year, month (1 to 12), day, hour, minute, second.

#include <cstdint>

struct TDateTime {
    uint16_t year;
    uint16_t month;
    uint16_t day;
    uint16_t hour;
    uint16_t minute;
    uint16_t second;

    static TDateTime now();
};

static_assert(sizeof(TDateTime) == 12);
