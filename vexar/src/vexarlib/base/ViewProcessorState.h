#pragma once
// What the parts below the engine read and write of one view processor: the
// view, family and algorithm it works on, its defect-image counts and the
// characteristic it is writing. The engine's view processor (CIASViewProc)
// holds it; the parts reach it through EngineServices::processorState.

#include <cstdint>

#include "vexarlib/base/CharacteristicBlock.h"

struct ViewProcessorState {
    // Written by SYS_DiagStateCurAlg and the processor's own thread.
    int32_t currentFamily = 0;
    int32_t currentAlgorithm = 0;
    int32_t currentView = -1;
    // Defect-image collection of the current view: joints with a defect, and
    // whether one of them is of a selected family. Reset for every view.
    int32_t numDefectiveJoints = 0;
    bool plrFilterFlag = false;

    // The characteristic this processor is writing (CIASRslts).
    CharacteristicBlock characteristicBlock;
};
