/*
 * Gives plug-ins a C-linkage interface to threshold values, learned data, result writing and
 * retest requests. Lookups use the tables and joint context passed in, while results go to the
 * engine's current CIASRslts, which keeps one open characteristic per view processor. A
 * characteristic is therefore written as a header, its measurements in declared order, then
 * WriteCharacteristicEnd. Without an engine or the service needed, header calls return -1 and the
 * other writes do nothing.
 */
#include <cstdio>
#include <string>

#include "vexarlib/alginterface/AlgInterface.h"
#include "vexarlib/alginterface/DispatcherEntries.h"
#include "vexarlib/base/EngineServices.h"
#include "vexarlib/results/CIASRslts.h"
#include "vexarlib/results/CIASRsltsCons.h"
#include "vexarlib/board/CadAccessors.h"
#include "vexarlib/results/JointResultsCollection.h"
#include "vexarlib/results/ReTestHandler.h"
#include "vexarlib/results/SpcCompletePinMap.h"

namespace {

constexpr uint32_t sliceMeasurement = 0x20;

// Looked up on every call instead of being kept, because DumpVOZFiles can replace the writer
// object.
CIASRslts* writer() {
    EngineServices* e = engineServices();
    return e ? e->getRslts() : nullptr;
}

// A subtype outside the loaded rows (negative ones included) reads the defaults of row 0.
float thresholdValue(const t_ThreshTable* t, int32_t subtype, int32_t index) {
    // Until a value array exists, the default declared in the record answers. The index is not
    // checked against the count, so callers must pass a valid one.
    if (!t->values) return t->record(static_cast<uint32_t>(index))->defaultValue;
    const uint32_t row = subtype >= 0 && static_cast<uint32_t>(subtype) <= t->highestRow ? static_cast<uint32_t>(subtype) : 0;
    // Row-major by subtype: with 5 thresholds and highestRow 2, subtype 2 and index 3 read entry
    // 13, while subtype 7 falls back to row 0 and reads entry 3.
    return t->values[row * t->count + static_cast<uint32_t>(index)].value;
}

// The header of a joint of the current subview, then the slice number + 1
// and the slice zone for a slice measurement when asked.
int32_t jointHeader(const JointContext* c, int32_t viewRelJoint, int32_t sortedJoint, int32_t decision,
                    const t_CharacRecord* r, bool sliceValues) {
    int32_t result = WriteCharacteristicHeader(viewRelJoint, sortedJoint, decision, r);
    // After a refused header nothing may be written, as the values would land in a characteristic
    // that is still open. The two slice values take the first measurement places, so the plug-in's
    // own values start at the third.
    if (result >= 0 && sliceValues && (r->flags & sliceMeasurement)) {
        result = WriteMeasurement(static_cast<float>(SliceNum(c) + 1));
        result = WriteMeasurement(static_cast<float>(SliceZone(c)));
    }
    return result;
}

}  // namespace

extern "C" {

float FloatThreshValue(const t_ThreshTable* table, int32_t subtype, int32_t index) {
    return table ? thresholdValue(table, subtype, index) : 0.0f;
}

int32_t LongThreshValue(const t_ThreshTable* table, int32_t subtype, int32_t index) {
    if (!table) return 0;
    const t_ThreshRecord* r = table->record(static_cast<uint32_t>(index));
    // A float threshold only causes a warning; its value is still returned, truncated toward zero,
    // so 2.7 reads as 2.
    if (r->valueType != 1) {
        char text[256];
        std::snprintf(text, sizeof text, "Read non-long threshold %s as long, remainder lost.\n", r->name ? r->name : "");
        SYS_WarningError(text);
    }
    return static_cast<int32_t>(thresholdValue(table, subtype, index));
}

void LearnValue(int32_t* status, const float* values, int32_t count, t_LearnedValue* records) {
    for (int32_t i = 0; i < count; ++i) {
        t_LearnedValue& r = records[i];
        const long double n = r.count, v = values[i];
        // The mean is weighted by the old count, so the count may be raised only afterwards: count
        // 3, mean 2 and value 6 give 3/4 * 2 + 6/4 = 3.
        r.mean = static_cast<float>(n / (n + 1) * static_cast<long double>(r.mean) + v / (n + 1));
        r.sum += static_cast<double>(values[i]);
        r.sumOfSquares += static_cast<double>(values[i]) * static_cast<double>(values[i]);
        r.count += 1;
    }
    if (status) *status = 65537;
}

// Sample variance from sums such as LearnValue keeps: 1, 2 and 3 give sum 6 and squares 14, so d =
// 3 * 14 - 36 = 6 and the result is 6 / (3 * 2) = 1. Rounding can push d below zero, which counts
// as 0.
float VarianceValue(double sum, double sumOfSquares, int32_t n) {
    if (n < 2) return 0.0f;
    const double d = n * sumOfSquares - sum * sum;
    if (d < 0.0) return 0.0f;
    return static_cast<float>(d / (static_cast<double>(n) * (n - 1)));
}

void* AlgGetLearnedJointData(const JointContext* c) { return AlgGetLearnedInactiveJointData(c, 0); }

void* AlgGetLearnedInactiveJointData(const JointContext* c, int32_t offset) {
    if (!c || !c->subview) return nullptr;
    // The record must be one of the subview's own.
    const int64_t k = int64_t{c->cadIndex} + offset;
    // The sum is taken in 64 bits, so an extreme offset cannot wrap back into range before this
    // check.
    if (k < 0 || k >= c->subview->jointRecordCount) {
        char text[160];
        std::snprintf(text, sizeof text,
                      "Learned joint data: offset %d from joint record %d is outside the subview's %d joint records.\n",
                      static_cast<int>(offset), static_cast<int>(c->cadIndex),
                      static_cast<int>(c->subview->jointRecordCount));
        AlgError(c, text);
        return nullptr;
    }
    return GetLearnedJointData(c->learnedJointHandle, c->subview, static_cast<int32_t>(k));
}

void* AlgGetLearnedSubtypeData(const JointContext* c) {
    const t_AlgFamHeader* h = dispatcher::family(c->family);
    if (!h || !h->learnedSubtypeData) return nullptr;
    const int32_t subtype = JointSubtype(c);
    // The engine holds records for the subtypes 0 to its level only.
    const int32_t level = dispatcher::learnedSubtypeLevel(c->family);
    // A negative level sets no upper limit here. The record size is in bytes, so subtype 3 with
    // size 40 starts 120 bytes in.
    if (subtype < 0 || (level >= 0 && subtype > level)) return nullptr;
    return static_cast<uint8_t*>(h->learnedSubtypeData) + static_cast<std::size_t>(subtype) * h->learnedSubtypeSize;
}

int32_t WriteAlgCharacHeader(const JointContext* c, int32_t decision, const t_CharacRecord* r) {
    return jointHeader(c, ViewRelJNum(c), SortedJointNum(c), decision, r, true);
}

int32_t WriteAlgCharacHeaderManualSlice(const JointContext* c, int32_t decision, const t_CharacRecord* r) {
    if (!(r->flags & sliceMeasurement)) {
        AlgError(c, "Coding error, WriteAlgCharacHeaderManualSlice should only be called for a slice measurement.");
        return -1;
    }
    // No slice values are added here, so the caller has to write the number and zone itself.
    return jointHeader(c, ViewRelJNum(c), SortedJointNum(c), decision, r, false);
}

int32_t WriteInactivePinAlgCharacHeader(const JointContext* c, int32_t decision, const t_CharacRecord* r,
                                        int32_t pinOffset) {
    // The offset shifts the sorted, view-relative and pin numbers alike: from sorted joint 40, pin
    // 5, an offset of -2 addresses joint 38, pin 3. These mappings are registered before any
    // measurement is stored under the shifted number.
    const int32_t sorted = SortedJointNum(c) + pinOffset, viewRel = ViewRelJNum(c) + pinOffset;
    JointResultsCollection& results = *JointResultsCollection::getInstance();
    results.mapSortedJointNumberToComponentAndPinNumber(sorted, ComponentNum(c), PinNum(c) + pinOffset);
    results.mapSortedJointNumberToViewRelativePinNumber(sorted, viewRel);
    results.mapSortedJointNumberToViewNumber(sorted, ViewNum(c));
    return jointHeader(c, viewRel, sorted, decision, r, true);
}

int32_t WriteCharacteristicHeader(int32_t viewRelJoint, int32_t sortedJoint, int32_t defectDegree,
                                  const t_CharacRecord* characteristic) {
    CIASRslts* w = writer();
    return w ? w->WriteCharacteristicHeader(viewRelJoint, sortedJoint, defectDegree, characteristic, -1) : -1;
}

int32_t writeCharacteristicHeaderForPostProcessorAlgorithm(int32_t view, int32_t viewRelJoint, int32_t sortedJoint,
                                                           int32_t defectDegree, const t_CharacRecord* characteristic) {
    CIASRslts* w = writer();
    // The explicit view replaces the processor's current one when a failing characteristic
    // requests a retest.
    return w ? w->WriteCharacteristicHeader(viewRelJoint, sortedJoint, defectDegree, characteristic, view) : -1;
}

int32_t WriteMeasurement(float value) {
    CIASRslts* w = writer();
    return w ? w->WriteMeasurement(value) : 0;
}

int32_t WriteCharacteristicEnd() {
    CIASRslts* w = writer();
    return w ? w->WriteCharacteristicEnd() : 0;
}

void IncAlgOcc(const t_AlgDescriptor* descriptor, int32_t count) {
    if (CIASRslts* w = writer()) w->IncAlgOcc(descriptor, count);
}

void incrementComponentToPinsWithSpcCompleteMap(int32_t component) {
    EngineServices* e = engineServices();
    if (CIASRsltsCons* cons = e ? e->getRsltsCons() : nullptr) cons->getComponentToPinsWithSpcCompleteMap().increment(component);
}

void AlgJointNotMeasured(const JointContext* c, const char* text) {
    AlgError(c, text);
    // The error is reported in any case, but the mark is keyed by sorted joint number and so needs
    // a CAD record.
    if (!c || !c->cadRecord) return;
    // The cause as "<family>_<algorithm>: <text>".
    const std::string cause = std::string(GetAlgFamilyName(c->family)) + "_" +
                              GetAlgorithmName(c->family, c->algorithm) + ": " + (text ? text : "");
    JointResultsCollection::getInstance()->markNotInspected(c->cadRecord->sortedJointNumber, cause);
}

void addViewToRetestList(int32_t view) {
    EngineServices* e = engineServices();
    if (ReTestHandler* retest = e ? e->getReTestHandler() : nullptr) retest->addRetestView(view);
}

}  // extern "C"
