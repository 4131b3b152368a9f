#pragma once
// An in-memory board model from which the runtime tables of a board are made
// byte for byte: views with their slice heights and subviews, subviews with
// their joints (one or more records per joint) and their algorithm list per
// slice. `tables` lays the model out as the files VIEWLIST.RTF, SUBVIEWS.RTF,
// JOINTLST.RTF, SLICE_ZS.RTF, SLICEALG.RTF and ALGOLIST.RTF link them.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "runtimefiles/JointListRecord.h"

class RuntimeBoard {
public:
    using Region = std::array<int16_t, 5>;  // shape, cx, cy, w, h

    struct JointRecord {
        int32_t lookahead = 0;
        float pitchMils = 0.0f;
        uint16_t interPadDistance = 0;
        uint16_t exclusionMask = 0;
        uint16_t flags = 0;
        Region first{};
        Region second{};
    };
    struct Joint {
        int32_t sortedJointNumber = 0;
        int16_t componentNumber = 0;
        int16_t pinNumber = 0;
        uint16_t componentPinCount = 1;
        std::vector<JointRecord> records{JointRecord{}};  // every joint of a subview has as many
    };
    struct SliceAlgorithms {
        int32_t sliceZone = 0;
        int32_t sliceNumber = 0;
        std::vector<std::pair<uint8_t, uint8_t>> algorithms;  // (family, algorithm)
    };
    struct Subview {
        int32_t angle = 0;
        int16_t jointType = 0;
        int16_t subtype = 0;
        std::vector<Joint> joints;
        std::vector<SliceAlgorithms> slices;  // one per slice of the view
    };
    struct View {
        int32_t centreX = 0;
        int32_t centreY = 0;
        int16_t solderIndex = 0;
        int16_t fovIndex = 1;
        int32_t viewHeight = 0;
        uint8_t flags = 0;
        std::vector<int32_t> sliceHeights{0};  // nm, one per slice
        std::vector<Subview> subviews;
    };

    std::vector<View> views;
    std::vector<float> fovMils;  // FOV size table, index 1 is fovMils[0]

    // File name -> bytes of the six linked tables.
    std::map<std::string, std::vector<uint8_t>> tables() const;
    int32_t jointRecordCount() const;
    int32_t sortedJointCount() const;
};
