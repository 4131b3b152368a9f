#pragma once
// A small board built through the members, shared by the viewer tests:
// a three-pad land pattern placed as U1 (top) and U2 (bottom, turned 90),
// U9 whose pad 3 sits in a nested block A, a fiducial, an outline, and a
// panel with two instances of the board (the second turned 180).

#include <cstdint>
#include <memory>

#include "vxeditor/VxControl.h"

namespace vxtest {

struct VxTestBoard {
    std::shared_ptr<vxeditor::VxControl> control = std::make_shared<vxeditor::VxControl>();
    vxeditor::VxControl& vx = *control;

    int16_t padTop = 0, padBottom = 0, outlineLayer = 0;
    int16_t aperture = 0, fidAperture = 0, padStack = 0, fidGeom = 0, landPattern = 0, block = 0, nestedPattern = 0;
    int16_t board = 0, panel = 0;
    int32_t boardFile = 0, panelFile = 0;
    int32_t u1 = 0, u2 = 0, u9 = 0, fid1 = 0, outline = 0, b1 = 0, b2 = 0;
    int32_t pad1 = 0, pad2 = 0, pad3 = 0, nestedPad = 0, nestedBlock = 0;

    VxTestBoard();
};

}  // namespace vxtest
