#pragma once
// One entry of "VIEW_DZ.RTF": the Z offset of view v at v x 4. The engine
// hands the entries out and does not interpret them.

#include <cstddef>
#include <cstdint>

struct __attribute__((packed)) ViewDzEntry {
    int32_t zOffset;
};

static_assert(sizeof(ViewDzEntry) == 4);
static_assert(offsetof(ViewDzEntry, zOffset) == 0);
