#pragma once
// The SPC measurement store: per view processor, one record per joint and
// slice and one per subview and slice of the view being processed, filled by
// SPC's subview pass and read by the family's tests.

#include <cstdint>

#include "vexarlib/alginterface/JointContext.h"

namespace orb2 {

struct t_SpcJointSlice {
    float diameter;
    float thickness;
    float diameterH;
    float diameterV;
    float circularity;
    float flattening;
    float flatteningAngle;
    // The location block, written and read as one.
    float leftEdge;
    float rightEdge;
    float topEdge;
    float bottomEdge;
    float centreX;
    float centreY;
};

struct t_SpcLocation {
    float leftEdge;
    float rightEdge;
    float topEdge;
    float bottomEdge;
    float centreX;
    float centreY;
};

struct t_SpcSubviewSlice {
    float subviewDiameter;
    float sliceZ;
    int32_t sliceZone1;
    int32_t sliceZone2;
    int32_t viewSliceNumber;
    int32_t sliceNumber;
};

static_assert(sizeof(t_SpcJointSlice) == 52);
static_assert(sizeof(t_SpcLocation) == 24);
static_assert(sizeof(t_SpcSubviewSlice) == 24);

float GetSpcDiameter(const JointContext* c, int32_t p, int32_t joint, int32_t slice);
void SetSpcDiameter(const JointContext* c, int32_t p, int32_t joint, int32_t slice, float v);
float GetSpcThickness(const JointContext* c, int32_t p, int32_t joint, int32_t slice);
void SetSpcThickness(const JointContext* c, int32_t p, int32_t joint, int32_t slice, float v);
float GetSpcDiameterH(const JointContext* c, int32_t p, int32_t joint, int32_t slice);
void SetSpcDiameterH(const JointContext* c, int32_t p, int32_t joint, int32_t slice, float v);
float GetSpcDiameterV(const JointContext* c, int32_t p, int32_t joint, int32_t slice);
void SetSpcDiameterV(const JointContext* c, int32_t p, int32_t joint, int32_t slice, float v);
float GetSpcCircularity(const JointContext* c, int32_t p, int32_t joint, int32_t slice);
void SetSpcCircularity(const JointContext* c, int32_t p, int32_t joint, int32_t slice, float v);
float GetSpcFlattening(const JointContext* c, int32_t p, int32_t joint, int32_t slice);
void SetSpcFlattening(const JointContext* c, int32_t p, int32_t joint, int32_t slice, float v);
float GetSpcFlatteningAngle(const JointContext* c, int32_t p, int32_t joint, int32_t slice);
void SetSpcFlatteningAngle(const JointContext* c, int32_t p, int32_t joint, int32_t slice, float v);
void GetSpcLocation(const JointContext* c, int32_t p, int32_t joint, int32_t slice, t_SpcLocation* out);
void SetSpcLocation(const JointContext* c, int32_t p, int32_t joint, int32_t slice, const t_SpcLocation* in);

float GetSpcSubviewDiameter(const JointContext* c, int32_t p, int32_t slice);
void SetSpcSubviewDiameter(const JointContext* c, int32_t p, int32_t slice, float v);
float GetSpcSliceZ(const JointContext* c, int32_t p, int32_t slice);
void SetSpcSliceZ(const JointContext* c, int32_t p, int32_t slice, float v);
int32_t GetSpcSliceZone1(const JointContext* c, int32_t p, int32_t slice);
int32_t GetSpcSliceZone2(const JointContext* c, int32_t p, int32_t slice);
void SetSpcSliceZone(const JointContext* c, int32_t p, int32_t slice, int32_t zone);
int32_t GetSpcViewSliceNumber(const JointContext* c, int32_t p, int32_t slice);
void SetSpcViewSliceNumber(const JointContext* c, int32_t p, int32_t slice, int32_t v);
int32_t GetSpcSliceNumber(const JointContext* c, int32_t p, int32_t slice);
void SetSpcSliceNumber(const JointContext* c, int32_t p, int32_t slice, int32_t v);

// False for a joint of the view whose SPC measurement failed on a slice: the
// family's tests leave it alone.
bool SpcMeasured(const JointContext* c, int32_t p, int32_t joint);
void SetSpcNotMeasured(const JointContext* c, int32_t p, int32_t joint);
// The calling processor's store is there and its current joint was measured.
bool SpcJointMeasured(const JointContext* c);
// True when the calling view processor's store has either table.
bool SpcStoreReady(const JointContext* c);
// BALL_DIAM1..5 and BALL_THICK1..5 of the joint's subtype; later slices use the fifth.
float SpcNominalDiameter(const JointContext* c, int32_t p, int32_t slice);
float SpcNominalThickness(const JointContext* c, int32_t p, int32_t slice);
// Allocates the calling processor's absent tables (zeroed); false when memory ran out.
bool SpcAllocStore(const JointContext* c);
void SpcFreeStore();
// Forgets both processors' tables; they are released, so nothing an aborted view left is kept.
void SpcForgetStores();

}  // namespace orb2
