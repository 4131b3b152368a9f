#pragma once
// The solder calibration information of one solder thickness index: the
// 769-value thickness table (table mode) or the gain record with its
// calibration (calibration-object mode); the other is null.

#include "vexarlib/calibration/SolderGainRecord.h"

struct SolderCalInfo {
    const float* table = nullptr;
    const SolderGainRecord* gain = nullptr;
};
