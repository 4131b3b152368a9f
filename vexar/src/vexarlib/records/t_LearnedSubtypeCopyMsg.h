#pragma once
// The record of dispatcher message 3: copy one learned-subtype record of the
// given length from the source into record `index` of the family's data.

#include <cstdint>

struct t_LearnedSubtypeCopyMsg {
    int32_t family;
    int32_t index;
    int32_t length;
    const void* source;
};
