#pragma once
// The record of an algorithm diagnostic sent to the machine.

#include <cstdint>

struct UI_IASALGDETAIL {
    int32_t view = 0;
    int32_t value = 0;  // the fifth argument of SendUIAlgDiagDetail
    int32_t family = 0;
    int32_t algorithm = 0;
    int32_t joint = 0;
};
