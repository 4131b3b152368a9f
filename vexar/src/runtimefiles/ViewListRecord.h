#pragma once
// One view of "VIEWLIST.RTF" (64 bytes, little-endian).

#include <cstddef>
#include <cstdint>

struct ViewListRecord {
    // The most slices of a view: a family's slice order has at most five.
    static constexpr int32_t maxSlices = 5;

    int32_t centreX;           // nm
    int32_t centreY;           // nm
    int32_t firstSliceHeight;  // index into SLICE_ZS.RTF
    int32_t sliceCount;
    int32_t firstSubview;  // index into SUBVIEWS.RTF
    int32_t subviewCount;
    int32_t firstJoint;  // board-wide index of the view's first joint
    int32_t jointCount;
    int16_t solderIndex;
    int16_t unused34;
    int16_t fovIndex;  // from 1
    uint8_t unused38[10];
    int16_t surfacePoint1;
    int16_t surfacePoint2;
    int16_t surfacePoint3;
    int16_t unused54;
    int32_t viewHeight;  // nm, 0 when none
    uint8_t flags;       // 0x10: top-side view, zA of the surface points
    uint8_t unused61[3];
};

static_assert(sizeof(ViewListRecord) == 64);
static_assert(offsetof(ViewListRecord, solderIndex) == 32);
static_assert(offsetof(ViewListRecord, fovIndex) == 36);
static_assert(offsetof(ViewListRecord, surfacePoint1) == 48);
static_assert(offsetof(ViewListRecord, surfacePoint3) == 52);
static_assert(offsetof(ViewListRecord, viewHeight) == 56);
static_assert(offsetof(ViewListRecord, flags) == 60);
static_assert(offsetof(ViewListRecord, centreX) == 0);
static_assert(offsetof(ViewListRecord, centreY) == 4);
static_assert(offsetof(ViewListRecord, firstSliceHeight) == 8);
static_assert(offsetof(ViewListRecord, sliceCount) == 12);
static_assert(offsetof(ViewListRecord, firstSubview) == 16);
static_assert(offsetof(ViewListRecord, subviewCount) == 20);
static_assert(offsetof(ViewListRecord, firstJoint) == 24);
static_assert(offsetof(ViewListRecord, jointCount) == 28);
static_assert(offsetof(ViewListRecord, unused34) == 34);
static_assert(offsetof(ViewListRecord, unused38) == 38);
static_assert(offsetof(ViewListRecord, surfacePoint2) == 50);
static_assert(offsetof(ViewListRecord, unused54) == 54);
static_assert(offsetof(ViewListRecord, unused61) == 61);
