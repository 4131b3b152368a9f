#pragma once
// The characteristic writer of the engine: made at Init, it serves the
// algorithms' result calls per view processor. Not built yet beyond what the
// view loop calls: forgetting a processor's open block and counting an
// algorithm's occurrences.

#include <cstdint>

class CVexar;
class CIASViewProc;
struct t_AlgDescriptor;

class CIASRslts {
public:
    CIASRslts(CVexar* engine, int32_t dumpFlag);
    virtual ~CIASRslts() = default;

    void clearCharacteristicBlock(CIASViewProc* processor);
    void IncAlgOcc(const t_AlgDescriptor* descriptor, int32_t count);

private:
    CVexar* engine_;
};
