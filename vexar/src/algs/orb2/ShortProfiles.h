#pragma once
// The Short's analysis of one test region's profile: runs of bins whose
// excess gray reaches the level, judged against the minimum short width, and
// the learning of the profiles of passing joints.

#include <cstdint>

#include "Orb2Records.h"
#include "vexarlib/alginterface/JointContext.h"
#include "vexarlib/records/t_AlgDescriptor.h"
#include "vexarlib/records/t_CenterRegion.h"
#include "vexarlib/records/t_FBRec.h"
#include "vexarlib/records/t_ProfileData.h"

namespace orb2 {

// The largest run thickness (mils) of the joint under test, per view processor.
float& largestShortThickness(int32_t processor);

int32_t ShortSideProfile(JointContext* c, const t_AlgDescriptor* d, t_FBRec* image, int32_t angle,
                         t_ShortLearnedView* view, float background, const t_CenterRegion* region, int32_t type,
                         bool useLearned, bool drift, bool learning, bool lengthTolerance);
int32_t ShortRingProfile(JointContext* c, const t_AlgDescriptor* d, t_FBRec* image, int32_t angle,
                         t_ShortLearnedView* view, float background, const t_CenterRegion* ring, int32_t type,
                         bool useLearned, bool drift, bool learning);
int32_t ShortReportSegment(JointContext* c, const t_AlgDescriptor* d, t_FBRec* image, int32_t angle,
                           const t_CenterRegion* region, int32_t type, int32_t end, int32_t run, float minWidthPixels,
                           float minWidthMils, int32_t background, float largestDelta);
void ShortLearnProfile(const t_ProfileData* profile, t_ShortLearnedView* view, float background, int32_t step);
void ShortPlotProfile(const t_AlgDescriptor* d, t_FBRec* image, int32_t angle, const t_CenterRegion* region,
                      t_ProfileData* profile, int32_t step, float level);

// A learned value: whole part plus fraction byte / 255.
inline float learnedValue(const t_ShortLearnedView& v, int32_t k) {
    return static_cast<float>(v.whole[k]) + static_cast<float>(v.fraction[k]) / 255.0f;
}

}  // namespace orb2
