#pragma once
// The per-view-processor record the engine hands to every algorithm call and
// that every accessor takes first. Plug-ins treat it as opaque. The leading
// fields are those the accessor interface reads, in its order; the rest is the
// joint loop's own bookkeeping for the view and the subview being processed.

#include <cstdint>

#include "runtimefiles/AlgoListEntry.h"
#include "runtimefiles/JointListRecord.h"
#include "runtimefiles/SliceAlgRecord.h"
#include "runtimefiles/SubviewRecord.h"
#include "runtimefiles/ViewListRecord.h"
#include "vexarlib/records/t_FBRec.h"
#include "vexarlib/records/t_LocationRecord.h"

// The CAD pad's centre in the algorithms' frame, to a fraction of a pixel.
struct PadCentre {
    float x, y;
};

struct JointContext {
    // Read and moved by the accessors.
    const ViewListRecord* view;
    int32_t viewNumber;
    void* learnedJointHandle;
    const int32_t* z;  // current slice height, nm
    const void* solderSource;
    float fovWidthMils;
    float milsPerPixel;
    int32_t viewRelSlice;
    int32_t imageWidth;
    int32_t imageHeight;
    const SubviewRecord* subview;
    const JointListRecord* firstCadRecord;
    t_LocationRecord* firstLocation;
    const PadCentre* firstPadCentre;  // beside firstLocation; null: the whole-pixel centres
    const SliceAlgRecord* slice;
    int32_t viewRelSubview;
    int32_t firstAbsoluteJoint;
    const JointListRecord* cadRecord;  // null: no current joint
    t_LocationRecord* location;
    int32_t jointNumber;  // -1: no current joint
    int32_t cadIndex;
    int32_t absoluteJoint;
    uint8_t family;
    uint8_t algorithm;
    uint32_t diagFlags;
    int32_t message;
    int32_t processor;

    // The joint loop's own.
    const SubviewRecord* subviewTable;  // the view's first subview
    const int32_t* sliceHeights;        // the view's first slice height
    int32_t firstXOffsetNm;             // offsets of the view's first slice image
    int32_t firstYOffsetNm;
    t_FBRec* image;            // the current slice's view image
    t_FBRec* rotatedImage;     // the subview's rotated copy, or null
    int32_t angle;             // the angle handed to the algorithms
    const AlgoListEntry* algorithms;
    int32_t algorithmCount;
};
