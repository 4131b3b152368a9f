#pragma once
// The characteristic a view processor is writing: opened by the header call,
// filled by the measurements, closed by the end call. Kept per view processor
// (ViewProcessorState) and used only by the characteristic writer (CIASRslts).

#include <cstdint>

struct t_CharacRecord;

struct CharacteristicBlock {
    const t_CharacRecord* characteristic = nullptr;  // null between blocks
    int32_t measurementCounter = 0;
    int32_t defectDegree = 0;
    bool pass = true;
    // A diagnostic characteristic outside diagnostic file mode: its results are not stored.
    bool discard = false;
    int32_t sortedJointNumber = 0;
    int32_t slice = -1;
};
