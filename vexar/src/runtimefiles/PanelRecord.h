#pragma once
// The one record of "PANEL.RTF" (108 bytes). The engine reads only bit 0 of
// the last byte, the calibration mode of the solder thickness data (set:
// calibration objects, clear: thickness tables); the rest is kept as read.
// The compiler puts the program name, NUL-terminated, in bytes 0 to 79.

#include <cstddef>
#include <cstdint>

struct __attribute__((packed)) PanelRecord {
    static constexpr uint8_t calibrationObjectMode = 0x1;

    uint8_t unused0[107];
    uint8_t flags;
};

static_assert(sizeof(PanelRecord) == 108);
static_assert(offsetof(PanelRecord, unused0) == 0);
static_assert(offsetof(PanelRecord, flags) == 107);
