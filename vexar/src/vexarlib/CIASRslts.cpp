/*
 * Hands the engine a fresh result writer on request; without an engine nothing is made and null is
 * returned.
 */
#include "vexarlib/CIASRslts.h"

#include "vexarlib/CVexar.h"

CIASRslts::CIASRslts(CVexar* engine, int32_t) : engine_(engine) {}

void CIASRslts::clearCharacteristicBlock(CIASViewProc*) {}

void CIASRslts::IncAlgOcc(const t_AlgDescriptor*, int32_t) {}

extern "C" CIASRslts* DumpVOZFiles(int32_t force) {
    CVexar* engine = getVOZInstance();
    if (!engine) return nullptr;
    // A failed allocation reaches replaceRslts as null, not as an exception.
    return engine->replaceRslts(new (std::nothrow) CIASRslts(engine, force));
}
