// Misalignment: the ball's offset between two slices, from the subview's
// ringer location in every slice and the located pad's from CAD.

#include <cmath>

#include "Orb2Common.h"
#include "SpcStore.h"

namespace orb2 {
namespace {

enum Row { topSlice = 0, bottomSlice = 1, maxBallDist = 2, maxOutlierDist = 3, maxDistFromCad = 4 };

void MisalignmentWriteInterSlice(const JointContext* c, float distance, int32_t status) {
    if (status == reject) writeBlock(c, algMisalignment, 0, status, false, {distance});
    if (DiagFileMode(descriptor(algMisalignment))) writeBlock(c, algMisalignment, 1, status, false, {distance});
}

void MisalignmentWriteOutlier(const JointContext* c, int32_t slice, int32_t p, float distance, int32_t outlierStatus,
                              int32_t sliceStatus) {
    const float number = static_cast<float>(GetSpcSliceNumber(c, p, slice));
    const float zone = static_cast<float>(GetSpcSliceZone2(c, p, slice));
    if (outlierStatus == reject) writeBlock(c, algMisalignment, 2, outlierStatus, true, {number, zone, distance});
    if (DiagFileMode(descriptor(algMisalignment)))
        writeBlock(c, algMisalignment, 3, sliceStatus, true, {number, zone, distance});
}

void MisalignmentWriteCad(const JointContext* c, float distance, int32_t status) {
    if (status == reject) writeBlock(c, algMisalignment, 4, status, false, {distance});
    if (DiagFileMode(descriptor(algMisalignment))) writeBlock(c, algMisalignment, 5, accept, false, {distance});
}

float distancePixels(float x1, float y1, float x2, float y2) {
    return std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2));
}

void MisalignmentTest(JointContext* c, t_FBRec* image, int32_t angle) {
    const t_AlgDescriptor* desc = descriptor(algMisalignment);
    const int32_t n = NumSlices(c);
    if (SliceNum(c) != n - 1) {
        AutoPrintf(desc, "%s", "Error in alg sliceheights file, Misalignment runs on the last slice only.\n");
        return;
    }
    const int32_t p = SYS_ProcId();
    const int32_t j = ViewRelJNum(c);
    const int32_t t = longThreshold(algMisalignment, c, topSlice) - 1;
    const int32_t b = longThreshold(algMisalignment, c, bottomSlice) - 1;
    const float maxBall = floatThreshold(algMisalignment, c, maxBallDist);
    const float maxOutlier = floatThreshold(algMisalignment, c, maxOutlierDist);
    const float maxCad = floatThreshold(algMisalignment, c, maxDistFromCad);
    const t_CenterRegion ringer = PadLocRinger_C(c);

    int32_t interStatus = accept;
    bool topSeen = false, bottomSeen = false, interDone = false;
    t_SpcLocation top{}, bottom{};
    for (int32_t i = 0; i < n; ++i) {
        t_SpcLocation here{};
        GetSpcLocation(c, p, j, i, &here);
        if (n > 1) {
            if (i == t) {
                top = here;
                topSeen = true;
            }
            if (i == b) {
                bottom = here;
                bottomSeen = true;
            }
            if (topSeen && bottomSeen && !interDone) {
                const float distance =
                    PixelsToMils(c, distancePixels(top.centreX, top.centreY, bottom.centreX, bottom.centreY));
                if (distance > maxBall) interStatus = reject;
                AutoPrintf(desc, "%s", "Performing Up slice vs Pad slice distance test\n");
                AutoWriteDecisionText(desc, "Ball Distance between slices", distance, 1, maxBall, interStatus,
                                      "Misaligned");
                MisalignmentWriteInterSlice(c, distance, interStatus);
                interDone = true;
            }
        }
        const float outlierDistance = PixelsToMils(
            c, distancePixels(here.centreX, here.centreY, static_cast<float>(ringer.cx), static_cast<float>(ringer.cy)));
        int32_t outlierStatus = accept;
        if (GetSpcDiameter(c, p, j, i) == 0.0f) {
            AutoWriteDecisionText(desc, "MISSING, Misalignment not tested", 0.0f, 1, maxOutlier, accept,
                                  "Misaligned Outlier");
        } else {
            if (outlierDistance > maxOutlier) outlierStatus = reject;
            if (AnyDiag(desc)) {
                AutoPrintf(desc, "Performing outlier test for slice %d\n", i + 1);
                AutoWriteDecisionText(desc, "Ball Outlier Distance", outlierDistance, 1, maxOutlier, outlierStatus,
                                      "Misaligned Outlier");
            }
        }
        int32_t cadStatus = accept;
        if (i == n - 1) {
            const t_CenterRegion located = PadLoc_C(c);
            const t_CenterRegion cad = PadCAD_C(c);
            const float dx = PixelsToMils(c, static_cast<float>(located.cx - cad.cx));
            const float dy = PixelsToMils(c, static_cast<float>(located.cy - cad.cy));
            const float cadDistance = std::sqrt(dx * dx + dy * dy);
            if (cadDistance > maxCad) cadStatus = reject;
            if (AnyDiag(desc)) {
                AutoPrintf(desc, "%s", "Comparing CAD position to located position\n");
                AutoWriteDecisionText(desc, "Distance from CAD", cadDistance, 1, maxCad, cadStatus,
                                      "Misaligned (CAD vs. Located)");
            }
            MisalignmentWriteCad(c, cadDistance, cadStatus);
        }
        const int32_t sliceStatus =
            interStatus == accept && outlierStatus == accept && cadStatus == accept ? accept : reject;
        MisalignmentWriteOutlier(c, i, p, outlierDistance, outlierStatus, sliceStatus);
        drawDecision(algMisalignment, c, image, angle, sliceStatus, i == n - 1);
    }
    if (!interDone) {
        if (!topSeen)
            AutoPrintf(desc, "%s", "TOP_SLICE_FOR_DIST not inspected by SPC alg, Top vs Bottom offset NOT RUN\n");
        if (!bottomSeen)
            AutoPrintf(desc, "%s", "BOT_SLICE_FOR_DIST not inspected by SPC alg, Top vs Bottom offset NOT RUN\n");
    }
}

}  // namespace

int32_t MisalignmentEntry(JointContext* c, t_FBRec* image, int32_t angle, uint32_t message) {
    if (message == 17 && SpcStoreReady(c)) MisalignmentTest(c, image, angle);
    return 0;
}

}  // namespace orb2
