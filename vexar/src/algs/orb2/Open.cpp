// Open: three weighted open signals over the joint's slices and the pad
// slice's flattening, from the SPC measurement store.

#include <string>

#include <boost/shared_ptr.hpp>

#include "BGAOpenOutlierClassificationCommand.h"
#include "Orb2Common.h"
#include "SpcStore.h"
#include "vexarlib/results/PostProcessorDispatcher.h"

namespace orb2 {
namespace {

// Rows 5 to 9 of openThresholds in Orb2Family.cpp. The per-slice weights have no names here:
// OpenTest reaches them by arithmetic, rows 0 to 4 for diameter and 10 to 14 for flattening.
enum Row { openSignalNom = 5, openSignalAvg = 6, openSignalFlat = 7, minFlattening = 8, maxFlattening = 9 };
// Places in openCharacteristics, whose order these must follow. Places 4 and 9 hold the outlier
// records, which OpenTest does not write, hence the gap after 3.
enum Charac : uint32_t {
    cNominal = 0,
    cAverage = 1,
    cFlattening = 2,
    cPadFlattening = 3,
    cNominalDiag = 5,
    cAverageDiag = 6,
    cFlatteningDiag = 7,
    cPadFlatteningDiag = 8
};

// Carries one joint's values and decisions from OpenTest to OpenWriteResults. The statuses start
// as accept, so a joint with no pad slice passes both flattening limits.
struct Signals {
    float nominal = 0.0f, average = 0.0f, flattening = 0.0f, padFlattening = 0.0f;
    int32_t statusNominal = accept, statusAverage = accept, statusFlattening = accept;
    int32_t statusMinFlat = accept, statusMaxFlat = accept;
    bool padSlice = false;
};

void OpenWriteResults(const JointContext* c, const Signals& s) {
    if (s.statusNominal == reject) writeBlock(c, algOpen, cNominal, reject, false, {s.nominal});
    if (s.statusAverage == reject) writeBlock(c, algOpen, cAverage, reject, false, {s.average});
    if (s.statusFlattening == reject) writeBlock(c, algOpen, cFlattening, reject, false, {s.flattening});
    // Both limits share one block, so the else keeps it from being written twice should a joint
    // miss both.
    if (s.statusMinFlat == reject)
        writeBlock(c, algOpen, cPadFlattening, reject, false, {s.padFlattening});
    else if (s.statusMaxFlat == reject)
        writeBlock(c, algOpen, cPadFlattening, reject, false, {s.padFlattening});
    if (DiagFileMode(descriptor(algOpen))) {
        writeBlock(c, algOpen, cNominalDiag, s.statusNominal, false, {s.nominal});
        writeBlock(c, algOpen, cAverageDiag, s.statusAverage, false, {s.average});
        writeBlock(c, algOpen, cFlatteningDiag, s.statusFlattening, false, {s.flattening});
        if (s.padSlice) writeBlock(c, algOpen, cPadFlatteningDiag, s.statusMinFlat, false, {s.padFlattening});
    }
}

// Accepts only at or above the minimum, so a signal that is not a number rejects.
int32_t atLeast(float value, float minimum) { return value >= minimum ? accept : reject; }

void OpenTest(JointContext* c, t_FBRec* image, int32_t angle) {
    const int32_t p = SYS_ProcId();
    const int32_t s = SliceNum(c);
    const int32_t n = NumSlices(c);
    const int32_t j = ViewRelJNum(c);
    // The last slice only: a sixth slice of a longer joint would test it twice.
    if (s != n - 1 || n <= 0) return;
    const float minNom = floatThreshold(algOpen, c, openSignalNom);
    const float minAvg = floatThreshold(algOpen, c, openSignalAvg);
    const float minFlat = floatThreshold(algOpen, c, openSignalFlat);
    const float minFlattening = floatThreshold(algOpen, c, Row::minFlattening);
    const float maxFlattening = floatThreshold(algOpen, c, Row::maxFlattening);

    Signals r;
    float sumNom = 0.0f, sumAvg = 0.0f, sumFlat = 0.0f;
    for (int32_t i = 0; i < n; ++i) {
        const int32_t row = sliceRow(i);
        const float w = floatThreshold(algOpen, c, row);
        const float d = GetSpcDiameter(c, p, j, i);
        // A weighted sum of normalised diameters. With weights -1 and 1, nominal 30 and two slices
        // of 33 and 18 mils the sum is -1.1 + 0.6 = -0.5; halved below to -0.25, it falls under
        // the default minimum of -0.2 and rejects. Slices of 27 and 33 give 0.1 and pass.
        sumNom += w * d / SpcNominalDiameter(c, p, i);
        sumAvg += w * d / GetSpcSubviewDiameter(c, p, i);
        const float flat = GetSpcFlattening(c, p, j, i);
        // The flattening weights sit ten rows after the diameter weights; the offset breaks if
        // rows are inserted between the two blocks.
        sumFlat += floatThreshold(algOpen, c, row + 10) * flat;
        // Zone 1 marks the pad slice. Should several slices have it, the last one's value is kept,
        // while a reject from an earlier one stays.
        if (GetSpcSliceZone1(c, p, i) == 1) {
            r.padSlice = true;
            r.padFlattening = flat;
            if (flat < minFlattening) r.statusMinFlat = reject;
            if (flat > maxFlattening) r.statusMaxFlat = reject;
        }
    }
    // Divides by the number of slices, not by the sum of the weights: a third slice with weight 0
    // still shrinks the signal.
    r.nominal = sumNom / static_cast<float>(n);
    r.average = sumAvg / static_cast<float>(n);
    r.flattening = sumFlat / static_cast<float>(n);
    r.statusNominal = atLeast(r.nominal, minNom);
    r.statusAverage = atLeast(r.average, minAvg);
    r.statusFlattening = atLeast(r.flattening, minFlat);

    const t_AlgDescriptor* d = descriptor(algOpen);
    if (AnyDiag(d)) {
        AutoWriteDecisionText(d, "Open Signal (normalized with nominal)", r.nominal, 0, minNom, r.statusNominal,
                              "Open Signal Nominal");
        AutoWriteDecisionText(d, "Open Signal (normalized with subview average)", r.average, 0, minAvg,
                              r.statusAverage, "Open Signal Average");
        AutoWriteDecisionText(d, "Open Signal (computed with flattening)", r.flattening, 0, minFlat,
                              r.statusFlattening, "Open Signal Flattening");
        if (r.padSlice) {
            AutoWriteDecisionText(d, "Pad Slice Flattening", r.padFlattening, 0, minFlattening, r.statusMinFlat,
                                  "Open (Pad Slice Flattening)");
            AutoWriteDecisionText(d, "Pad Slice Flattening", r.padFlattening, 1, maxFlattening, r.statusMaxFlat,
                                  "Open (Pad Slice Flattening)");
        } else {
            AutoPrintf(d, "%s", "No pad slice exists\n");
        }
    }
    OpenWriteResults(c, r);
    const bool allAccept = r.statusNominal == accept && r.statusAverage == accept && r.statusFlattening == accept &&
                           r.statusMinFlat == accept && r.statusMaxFlat == accept;
    drawDecision(algOpen, c, image, angle, allAccept ? accept : reject);

    // Registered for each joint tested here, accepted or rejected, and built from component number
    // and joint subtype; the shared pointer lets the dispatcher hold the command after this
    // function returns.
    boost::shared_ptr<BGAOpenOutlierClassificationCommand> command(
        new BGAOpenOutlierClassificationCommand(std::to_string(ComponentNum(c)), JointSubtype(c)));
    PostProcessorDispatcher::getInstance()->registerCommand(command);
}

}  // namespace

int32_t OpenEntry(JointContext* c, t_FBRec* image, int32_t angle, uint32_t message) {
    if (message == 17 && SpcJointMeasured(c)) OpenTest(c, image, angle);
    return 0;
}

}  // namespace orb2
