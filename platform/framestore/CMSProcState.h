#pragma once
// The machine's process-state table: 32 slots, one per thread of the machine
// software, that the host watches, and statistics timers 24 to 29. The table
// is one per process; every CMSProcState object reads and writes the same
// slots. Thread-safe.

#include <array>
#include <cstdint>

#include "framestore/ProcStateSlot.h"

class CMSProcState {
public:
    static constexpr int32_t slotCount = 32;
    static constexpr int32_t firstTimer = 24;
    static constexpr int32_t lastTimer = 29;

    struct TimerTotal {
        uint32_t runs = 0;
        uint32_t ticks = 0;
    };

    // Create clears every slot and timer; Open attaches. Both give 0.
    int32_t Create();
    int32_t Open();

    // Slots outside 0 to 31 and timers outside 24 to 29 are ignored.
    void setProcState(int32_t slot, int32_t state, int32_t view, int32_t slice, int32_t family, int32_t algorithm);
    void setState(int32_t slot, int32_t state);
    void setStatus(int32_t slot, int32_t status);
    ProcStateSlot get(int32_t slot) const;
    int32_t getState(int32_t slot) const { return get(slot).state; }

    void StartTimer(int32_t timer);
    void StopTimer(int32_t timer);
    TimerTotal timer(int32_t timer) const;

    // A copy of every slot, for tests and the host's transcript.
    static std::array<ProcStateSlot, slotCount> snapshot();
};
