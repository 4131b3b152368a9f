#pragma once
// The header a family plug-in returns from GetFamilyHeaderAddr: slot count,
// name, release text, learned record sizes, the learned-subtype data
// (engine-owned) and one descriptor pointer per algorithm number.

#include <cstdint>

#include "vexarlib/records/t_AlgDescriptor.h"

struct t_AlgFamHeader {
    static constexpr uint32_t maxSlots = 128;

    uint32_t slotCount;
    const char* name;
    const char* release;
    uint32_t learnedJointSize;
    uint32_t learnedSubtypeSize;
    void* learnedSubtypeData;
    t_AlgDescriptor* descriptors[maxSlots];

    // The slot count as read, at most maxSlots.
    int32_t slotsAsRead() const { return static_cast<int32_t>(slotCount < maxSlots ? slotCount : maxSlots); }
};

using t_GetFamilyHeaderAddr = t_AlgFamHeader* (*)();
