/*
 * Writes, over a region of an output frame, how far a joint image rises above its background,
 * either as the plain gray difference or converted to a thickness. Each entry point checks the
 * frames, packs its inputs and mode into an Images and passes it to images, which has imageRun
 * fill one horizontal run at a time. The background is a frame or one constant gray. Pixels
 * outside the region keep what the output held.
 */
#include "vexarlib/alginterface/AlgInterface.h"
#include "vexarlib/alginterface/AlgPrimitives.h"
#include "vexarlib/primitives/PrimEntry.h"
#include "vexarlib/alginterface/SolderThicknessConversion.h"

namespace {

// What a scan hands to imageRun. scale, lower and upper are read only when thickness is set,
// constant only when background is null. The input frames are const; writes go through the segment
// alone.
struct Images {
    JointContext* context;
    const t_FBRec* background;  // null: the constant
    float constant;
    const t_FBRec* joint;
    bool thickness;
    float scale, lower, upper;
};

bool sameSize(const t_FBRec* a, const t_FBRec* b) { return a->width == b->width && a->height == b->height; }

// Each output pixel from the input pixels at its own position, read before it
// is written, so the output may be one of the inputs.
int32_t imageRun(const t_ScanSegment& s, const Images* k) {
    // One offset serves all the frames, which holds only because sizes has required equal widths
    // and heights.
    const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(s.y) * s.frame->width + s.x;
    const float* joint = k->joint->pixels + at;
    const float* background = k->background ? k->background->pixels + at : nullptr;
    if (!k->thickness) {
        // No branch on the sign: noise around the background makes it unpredictable.
        if (background)
            for (int32_t i = 0; i < s.length; ++i) {
                // Joint 140 over background 100 gives 40; 90 over 100 gives 0, as does a
                // difference that is not a number.
                const float d = joint[i] - background[i];
                s.pixels[i] = d > 0.0f ? d : 0.0f;
            }
        else
            for (int32_t i = 0; i < s.length; ++i) {
                const float d = joint[i] - k->constant;
                s.pixels[i] = d > 0.0f ? d : 0.0f;
            }
        return s.length;
    }
    // Built once for each run and reused for its pixels.
    const SolderThicknessConversion thickness(k->context);
    for (int32_t i = 0; i < s.length; ++i) {
        const float b = background ? background[i] : k->constant;
        float d = joint[i] - b;
        // The negated test also turns a difference that is not a number into 0 before the
        // conversion.
        if (!(d > 0.0f)) d = 0.0f;
        float t = k->scale * thickness(b, d);
        // The upper limit is applied last, so it wins if lower exceeds it. A scaled thickness of
        // 12 with limits 0 and 10 is stored as 10.
        if (t < k->lower) t = k->lower;
        if (t > k->upper) t = k->upper;
        s.pixels[i] = t;
    }
    return s.length;
}

int32_t images(t_FBRec* output, const t_PrimRegionSet& set, const Images& k) {
    // The region is checked against the output alone; equal sizes make the result hold for the
    // inputs too. A status of 3 means that the scan covered no pixel.
    if (const int32_t st = CheckRegionSet(output, &set)) return st;
    return ScanRows(output, &set, imageRun, &k) == 0 ? 3 : 0;
}

// 9 for a missing frame, 14 for frames of different sizes, else 0.
int32_t sizes(const t_FBRec* background, const t_FBRec* joint, const t_FBRec* output) {
    // A null background passes, as it stands for the constant; entry points that need a frame
    // there must test for it first.
    if (!prim::usableFrame(joint) || !prim::usableFrame(output) || (background && !prim::usableFrame(background)))
        return 9;
    if (!sameSize(joint, output) || (background && !sameSize(background, output))) return 14;
    return 0;
}

}  // namespace

extern "C" {

int32_t DeltaGray_B(JointContext* context, t_PrimBorderData* regions, t_FBRec* background, t_FBRec* joint,
                    t_FBRec* output) {
    if (!background) return 9;
    if (const int32_t st = sizes(background, joint, output)) return PrimReturnCode(st);
    // With the conversion off, the scale and the limits are placeholders that imageRun does not
    // read.
    const Images k{context, background, 0.0f, joint, false, 1.0f, 0.0f, 0.0f};
    return prim::runB(output, regions, [&](const t_PrimRegionSet& s) { return images(output, s, k); });
}

int32_t DeltaGray_C(JointContext* context, const t_PrimCenterData* regions, t_FBRec* background, t_FBRec* joint,
                    t_FBRec* output) {
    if (!background) return 9;
    if (const int32_t st = sizes(background, joint, output)) return PrimReturnCode(st);
    const Images k{context, background, 0.0f, joint, false, 1.0f, 0.0f, 0.0f};
    return prim::runC(output, regions, [&](const t_PrimRegionSet& s) { return images(output, s, k); });
}

int32_t SolderThickness_B(JointContext* context, t_PrimBorderData* regions, t_FBRec* background, t_FBRec* joint,
                          t_FBRec* output, float scale, float lower, float upper) {
    if (!background) return 9;
    if (const int32_t st = sizes(background, joint, output)) return PrimReturnCode(st);
    const Images k{context, background, 0.0f, joint, true, scale, lower, upper};
    return prim::runB(output, regions, [&](const t_PrimRegionSet& s) { return images(output, s, k); });
}

int32_t SolderThickness_C(JointContext* context, const t_PrimCenterData* regions, t_FBRec* background,
                          t_FBRec* joint, t_FBRec* output, float scale, float lower, float upper) {
    if (!background) return 9;
    if (const int32_t st = sizes(background, joint, output)) return PrimReturnCode(st);
    const Images k{context, background, 0.0f, joint, true, scale, lower, upper};
    return prim::runC(output, regions, [&](const t_PrimRegionSet& s) { return images(output, s, k); });
}

int32_t ConstBkgndSolderThickness_B(JointContext* context, t_PrimBorderData* regions, float background,
                                    t_FBRec* joint, t_FBRec* output, float scale, float lower, float upper) {
    // No background frame takes part, so only the joint and the output are compared.
    if (const int32_t st = sizes(nullptr, joint, output)) return PrimReturnCode(st);
    const Images k{context, nullptr, background, joint, true, scale, lower, upper};
    return prim::runB(output, regions, [&](const t_PrimRegionSet& s) { return images(output, s, k); });
}

int32_t ConstBkgndSolderThickness_C(JointContext* context, const t_PrimCenterData* regions, float background,
                                    t_FBRec* joint, t_FBRec* output, float scale, float lower, float upper) {
    if (const int32_t st = sizes(nullptr, joint, output)) return PrimReturnCode(st);
    const Images k{context, nullptr, background, joint, true, scale, lower, upper};
    return prim::runC(output, regions, [&](const t_PrimRegionSet& s) { return images(output, s, k); });
}

}  // extern "C"
