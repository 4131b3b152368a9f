/*
 * Passes the algorithms' result calls on to the objects held by the current engine. Engine and
 * target are looked up afresh at every call, so a replaced writer takes effect with the next one.
 * When either is absent the call does nothing; only the two header calls report this, with -1.
 */
#include "vexarlib/AlgInterface.h"
#include "vexarlib/CIASRslts.h"
#include "vexarlib/CIASRsltsCons.h"
#include "vexarlib/CVexar.h"
#include "vexarlib/ReTestHandler.h"
#include "vexarlib/SpcCompletePinMap.h"

namespace {
CIASRslts* writer() {
    CVexar* e = getVOZInstance();
    return e ? e->getRslts() : nullptr;
}
}  // namespace

extern "C" {

int32_t WriteCharacteristicHeader(int32_t viewRelJoint, int32_t sortedJoint, int32_t defectDegree,
                                  const t_CharacRecord* characteristic) {
    CIASRslts* w = writer();
    // The last argument is the view; -1 stands where the post-processor variant passes an explicit
    // one.
    return w ? w->WriteCharacteristicHeader(viewRelJoint, sortedJoint, defectDegree, characteristic, -1) : -1;
}

int32_t writeCharacteristicHeaderForPostProcessorAlgorithm(int32_t view, int32_t viewRelJoint, int32_t sortedJoint,
                                                           int32_t defectDegree, const t_CharacRecord* characteristic) {
    CIASRslts* w = writer();
    return w ? w->WriteCharacteristicHeader(viewRelJoint, sortedJoint, defectDegree, characteristic, view) : -1;
}

// Returns 0 with or without a writer, so the result does not tell whether the value was taken.
int32_t WriteMeasurement(float value) {
    if (CIASRslts* w = writer()) w->WriteMeasurement(value);
    return 0;
}

int32_t WriteCharacteristicEnd() {
    if (CIASRslts* w = writer()) w->WriteCharacteristicEnd();
    return 0;
}

void IncAlgOcc(const t_AlgDescriptor* descriptor, int32_t count) {
    if (CIASRslts* w = writer()) w->IncAlgOcc(descriptor, count);
}

void incrementComponentToPinsWithSpcCompleteMap(int32_t component) {
    CVexar* e = getVOZInstance();
    if (CIASRsltsCons* cons = e ? e->getRsltsCons() : nullptr) cons->getComponentToPinsWithSpcCompleteMap().increment(component);
}

void addViewToRetestList(int32_t view) {
    CVexar* e = getVOZInstance();
    if (ReTestHandler* retest = e ? e->getReTestHandler() : nullptr) retest->addRetestView(view);
}

}  // extern "C"
