// Shape: each slice's circularity against its band, on the joint's last slice.

#include "Orb2Common.h"
#include "SpcStore.h"

namespace orb2 {
namespace {

// Judges the joint by circularities SPC stored earlier, so SPC must have measured every slice
// before this runs. ShapeEntry passes on message 17 for measured joints, and ShapeTest then walks
// back over all slices from the last one, writing and drawing one decision per slice. No pixels
// are measured here: the image and angle serve only the drawing.
void ShapeWriteResults(const JointContext* c, int32_t p, int32_t slice, float circularity, int32_t status) {
    const float number = static_cast<float>(GetSpcSliceNumber(c, p, slice));
    const float zone = static_cast<float>(GetSpcSliceZone2(c, p, slice));
    if (status == reject) writeBlock(c, algShape, 0, status, true, {number, zone, circularity});
    // In diagnostic file mode a rejected slice gets both records, an accepted one only this one.
    if (DiagFileMode(descriptor(algShape))) writeBlock(c, algShape, 1, status, true, {number, zone, circularity});
}

void ShapeTest(JointContext* c, t_FBRec* image, int32_t angle) {
    const t_AlgDescriptor* desc = descriptor(algShape);
    if (SliceNum(c) != NumSlices(c) - 1) {
        AutoPrintf(desc, "%s", "Error in alg sliceheights file, Shape runs on the last slice only.\n");
        return;
    }
    const int32_t p = SYS_ProcId();
    const int32_t j = ViewRelJNum(c);
    for (int32_t i = 0; i < NumSlices(c); ++i) {
        // The maximum sits at the band's row and the minimum five rows further: band 2 reads rows
        // 2 and 7.
        const int32_t band = sliceRow(i);
        const float maxCircle = floatThreshold(algShape, c, band);
        const float minCircle = floatThreshold(algShape, c, 5 + band);
        const float circularity = GetSpcCircularity(c, p, j, i);
        // Both comparisons are strict, so a circularity equal to a limit is accepted.
        const int32_t maxStatus = circularity > maxCircle ? reject : accept;
        const int32_t minStatus = circularity < minCircle ? reject : accept;
        if (AnyDiag(desc)) {
            AutoWriteDecisionText(desc, "Max Circularity", circularity, 1, maxCircle, maxStatus, "Shape");
            AutoWriteDecisionText(desc, "Min Circularity", circularity, 0, minCircle, minStatus, "Shape");
        }
        const int32_t status = maxStatus == accept && minStatus == accept ? accept : reject;
        ShapeWriteResults(c, p, i, circularity, status);
        drawDecision(algShape, c, image, angle, status);
    }
}

}  // namespace

int32_t ShapeEntry(JointContext* c, t_FBRec* image, int32_t angle, uint32_t message) {
    if (message == 17 && SpcJointMeasured(c)) ShapeTest(c, image, angle);
    return 0;
}

}  // namespace orb2
