#pragma once
// The record of dispatcher message 9: the view to run (twice).

#include <cstdint>

struct t_ViewMsg {
    int32_t view;
    int32_t view2;
};
