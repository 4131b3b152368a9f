// Excess and Insufficient: each slice's ball size against its nominal and its
// subview average, from the SPC measurement store, on the joint's last slice.

#include "Orb2Common.h"
#include "SpcStore.h"

namespace orb2 {
namespace {

// Thresholds lie in blocks of five rows, one row per slice within a block. Block 2 therefore
// starts ten rows after block 0 for the same slice.
int32_t row(int32_t block, int32_t slice) { return 5 * block + sliceRow(slice); }

// Characteristics 0 and 1 are written only for the test that rejected. Characteristic 2 carries
// the full set of values and depends on the diagnostic file mode alone, so it also appears for
// accepted joints.
void ExcessWriteResults(const JointContext* c, int32_t slice, int32_t p, float d, float pctNominal, float pctAverage,
                        float nominal, float average, int32_t excessStatus, int32_t outlierStatus,
                        int32_t jointStatus) {
    const float number = static_cast<float>(GetSpcSliceNumber(c, p, slice));
    const float zone = static_cast<float>(GetSpcSliceZone2(c, p, slice));
    if (excessStatus == reject) writeBlock(c, algExcess, 0, reject, true, {number, zone, pctNominal});
    if (outlierStatus == reject) writeBlock(c, algExcess, 1, reject, true, {number, zone, pctAverage});
    if (DiagFileMode(descriptor(algExcess)))
        writeBlock(c, algExcess, 2, jointStatus, true, {number, zone, d, pctNominal, pctAverage, nominal, average});
}

// Same scheme as for Excess with one more test: characteristics 0 to 2 belong to diameter,
// thickness and outlier, and 3 is the diagnostic record. The order of the values in each list is
// the order in the record.
void InsufficientWriteResults(const JointContext* c, int32_t slice, int32_t p, float d, float pctDiameter, float t,
                              float pctThickness, float pctAverage, float nominal, float nominalThickness,
                              float average, int32_t diameterStatus, int32_t thicknessStatus, int32_t outlierStatus,
                              int32_t jointStatus) {
    const float number = static_cast<float>(GetSpcSliceNumber(c, p, slice));
    const float zone = static_cast<float>(GetSpcSliceZone2(c, p, slice));
    if (diameterStatus == reject) writeBlock(c, algInsufficient, 0, reject, true, {number, zone, pctDiameter});
    if (thicknessStatus == reject) writeBlock(c, algInsufficient, 1, reject, true, {number, zone, pctThickness});
    if (outlierStatus == reject) writeBlock(c, algInsufficient, 2, reject, true, {number, zone, pctAverage});
    if (DiagFileMode(descriptor(algInsufficient)))
        writeBlock(c, algInsufficient, 3, jointStatus, true,
                   {number, zone, d, t, pctDiameter, pctThickness, pctAverage, nominal, nominalThickness, average});
}

bool onLastSlice(const JointContext* c, int32_t algorithm, const char* text) {
    // Slice numbers count from 0, so with three slices the tests run on number 2. They read the
    // stored measurements of all slices at once, which is why an earlier slice is turned away with
    // a message.
    if (SliceNum(c) == NumSlices(c) - 1) return true;
    AutoPrintf(descriptor(algorithm), "%s", text);
    return false;
}

// Walks through all slices of the joint, judging each on its own: records and the drawn decision
// are made per slice, not once per joint.
void ExcessTest(JointContext* c, t_FBRec* image, int32_t angle) {
    if (!onLastSlice(c, algExcess, "Error in alg sliceheights file, Excess runs on the last slice only.\n")) return;
    const int32_t p = SYS_ProcId();
    const int32_t j = ViewRelJNum(c);
    const t_AlgDescriptor* desc = descriptor(algExcess);
    for (int32_t i = 0; i < NumSlices(c); ++i) {
        const float maxDiam = floatThreshold(algExcess, c, row(0, i));
        const float maxOutlier = floatThreshold(algExcess, c, row(1, i));
        const float d = GetSpcDiameter(c, p, j, i);
        const float nominal = SpcNominalDiameter(c, p, i);
        const float average = GetSpcSubviewDiameter(c, p, i);
        int32_t excessStatus = accept, outlierStatus = accept;
        float pctNominal = 0.0f, pctAverage = 0.0f;
        // A diameter of 0 means that no ball was measured. Excess lets it pass with both
        // percentages at 0, leaving the rejection to InsufficientTest.
        if (d == 0.0f) {
            AutoWriteDecisionText(desc, "MISSING, Excess not tested", 0.0f, 1, maxDiam, accept, "Excess");
        } else {
            // A diameter of 24 against a nominal of 20 gives 120 percent and is rejected by a
            // limit of 115. A value equal to the limit passes.
            pctNominal = d / nominal * 100.0f;
            if (pctNominal > maxDiam) excessStatus = reject;
            // Without a subview average there is nothing to compare with: the outlier test
            // rejects, and its percentage stays 0 in the records because the division is skipped.
            if (average == 0.0f) {
                outlierStatus = reject;
            } else {
                pctAverage = d / average * 100.0f;
                if (pctAverage > maxOutlier) outlierStatus = reject;
            }
            if (AnyDiag(desc)) {
                // The 1 after the measured value goes with an upper limit; InsufficientTest passes
                // 0 with its lower limits.
                AutoWriteDecisionText(desc, "Percent of nominal diameter", pctNominal, 1, maxDiam, excessStatus,
                                      "Excess");
                AutoWriteDecisionText(desc, "Subview Outlier Percent", pctAverage, 1, maxOutlier, outlierStatus,
                                      "Excess Outlier");
            }
        }
        const int32_t jointStatus = excessStatus == accept && outlierStatus == accept ? accept : reject;
        ExcessWriteResults(c, i, p, d, pctNominal, pctAverage, nominal, average, excessStatus, outlierStatus,
                           jointStatus);
        drawDecision(algExcess, c, image, angle, jointStatus);
    }
}

// Mirrors ExcessTest with lower limits and adds the thickness test. Its thresholds take three
// blocks: diameter, thickness and subview outlier.
void InsufficientTest(JointContext* c, t_FBRec* image, int32_t angle) {
    if (!onLastSlice(c, algInsufficient,
                     "Error in alg sliceheights file, insufficient runs on the last slice only.\n"))
        return;
    const int32_t p = SYS_ProcId();
    const int32_t j = ViewRelJNum(c);
    const t_AlgDescriptor* desc = descriptor(algInsufficient);
    for (int32_t i = 0; i < NumSlices(c); ++i) {
        const float minDiam = floatThreshold(algInsufficient, c, row(0, i));
        const float minThick = floatThreshold(algInsufficient, c, row(1, i));
        const float minOutlier = floatThreshold(algInsufficient, c, row(2, i));
        const float d = GetSpcDiameter(c, p, j, i);
        const float t = GetSpcThickness(c, p, j, i);
        const float nominal = SpcNominalDiameter(c, p, i);
        const float nominalThickness = SpcNominalThickness(c, p, i);
        const float average = GetSpcSubviewDiameter(c, p, i);
        int32_t diameterStatus = accept, thicknessStatus = accept, outlierStatus = accept;
        float pctDiameter = 0.0f, pctThickness = 0.0f, pctAverage = 0.0f;
        // A missing ball is rejected through the diameter status alone. Thickness and outlier keep
        // accept, so a single reject record is written, with 0 as its percentage.
        if (d == 0.0f) {
            diameterStatus = reject;
            AutoWriteDecisionText(desc, "MISSING, called Insufficient", 0.0f, 0, minDiam, reject, "Insufficient");
        } else {
            // A diameter of 15 against a nominal of 20 gives 75 percent, which a minimum of 80
            // rejects. Thickness is judged in the same way against its own nominal, and the tests
            // do not stop at the first rejection.
            pctDiameter = d / nominal * 100.0f;
            if (pctDiameter < minDiam) diameterStatus = reject;
            pctThickness = t / nominalThickness * 100.0f;
            if (pctThickness < minThick) thicknessStatus = reject;
            // As in ExcessTest, an average of 0 rejects without dividing.
            if (average == 0.0f) {
                outlierStatus = reject;
            } else {
                pctAverage = d / average * 100.0f;
                if (pctAverage < minOutlier) outlierStatus = reject;
            }
            if (AnyDiag(desc)) {
                AutoWriteDecisionText(desc, "Percent of nominal diameter", pctDiameter, 0, minDiam, diameterStatus,
                                      "Insufficient");
                AutoWriteDecisionText(desc, "Percent of nominal thickness", pctThickness, 0, minThick,
                                      thicknessStatus, "Insufficient Thickness");
                AutoWriteDecisionText(desc, "Subview Outlier Percent", pctAverage, 0, minOutlier, outlierStatus,
                                      "Insuff Outlier");
            }
        }
        // One failed test is enough to reject the slice. This combined status goes to the
        // diagnostic record and the drawing, while the reject records follow the separate
        // statuses.
        const int32_t jointStatus =
            diameterStatus == accept && thicknessStatus == accept && outlierStatus == accept ? accept : reject;
        InsufficientWriteResults(c, i, p, d, pctDiameter, t, pctThickness, pctAverage, nominal, nominalThickness,
                                 average, diameterStatus, thicknessStatus, outlierStatus, jointStatus);
        drawDecision(algInsufficient, c, image, angle, jointStatus);
    }
}

}  // namespace

// Acts on message 17 alone, and then only if the joint has stored measurements; in all other cases
// nothing is touched. The result is 0 whatever the decision, since rejections travel through the
// written records.
int32_t ExcessEntry(JointContext* c, t_FBRec* image, int32_t angle, uint32_t message) {
    if (message == 17 && SpcJointMeasured(c)) ExcessTest(c, image, angle);
    return 0;
}

// Same gate as ExcessEntry, so both tests see the same joints.
int32_t InsufficientEntry(JointContext* c, t_FBRec* image, int32_t angle, uint32_t message) {
    if (message == 17 && SpcJointMeasured(c)) InsufficientTest(c, image, angle);
    return 0;
}

}  // namespace orb2
