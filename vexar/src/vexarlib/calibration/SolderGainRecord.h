#pragma once
// The grey-level correction of one FOV cross-reference entry in
// calibration-object mode: grey values of the view's camera setting map to
// value x gain + offset (a gain of 0: no mapping) before the calibration is
// asked.

class ThickCal;

struct SolderGainRecord {
    float gain = 0.0f;
    float offset = 0.0f;
    ThickCal* calibration = nullptr;
};
