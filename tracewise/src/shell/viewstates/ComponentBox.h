#pragma once
// The axis-aligned box a placed component covers on its board: (smallest x,
// smallest y), (largest x, smallest y), (smallest x, largest y), (largest x,
// largest y). The forms compare the first corner with a window's lower corner
// and the fourth with its upper one.

#include <array>

#include "shell/viewstates/CornerPoint.h"

struct ComponentBox {
    std::array<CornerPoint, 4> corners;
};
