#pragma once
// Request records of the CAD drawing window ("DRAWCAD"): fill style, rectangle,
// point or justification, positioned text and ellipse sector.

#include <cstdint>

struct DRAWCAD_FILLSTYLE_CFG {
    int32_t pattern;
    int32_t colour;
};

struct DRAWCAD_RECT_CFG {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};

struct DRAWCAD_XY_CFG {
    int32_t x;
    int32_t y;
};

struct DRAWCAD_XYTEXT {
    int32_t x;
    int32_t y;
    char text[256];
};

struct DRAWCAD_ELLIPSE_CFG {
    int32_t x;
    int32_t y;
    int32_t startAngle;
    int32_t endAngle;
    int32_t xRadius;
    int32_t yRadius;
};
