/*
 * Keeps one table of process states and timer totals for the whole process, reached by every
 * CMSProcState object. The objects hold no data of their own; each access checks its index, then
 * locks the table's mutex and copies values in or out, so no reference to a slot leaves the lock.
 */
#include "framestore/CMSProcState.h"

#include <mutex>

#include "sysframe/CxTime.h"

namespace {
struct Table {
    std::mutex mutex;
    std::array<ProcStateSlot, CMSProcState::slotCount> slots{};
    // Indexed by the timer number itself, so slotCount must stay above lastTimer; entries outside
    // 24 to 29 stay unused.
    std::array<uint32_t, CMSProcState::slotCount> timerStart{};
    std::array<CMSProcState::TimerTotal, CMSProcState::slotCount> timers{};
};
// Built at first use, which C++ makes thread-safe and independent of the order in which static
// objects start.
Table& table() {
    static Table t;
    return t;
}
bool validSlot(int32_t s) { return s >= 0 && s < CMSProcState::slotCount; }
bool validTimer(int32_t t) { return t >= CMSProcState::firstTimer && t <= CMSProcState::lastTimer; }
}  // namespace

// Clears the table for all objects, not just for this one.
int32_t CMSProcState::Create() {
    Table& t = table();
    std::lock_guard<std::mutex> lock(t.mutex);
    t.slots.fill(ProcStateSlot{});
    t.timerStart.fill(0);
    t.timers.fill(TimerTotal{});
    return 0;
}

int32_t CMSProcState::Open() { return 0; }

void CMSProcState::setProcState(int32_t slot, int32_t state, int32_t view, int32_t slice, int32_t family,
                                int32_t algorithm) {
    if (!validSlot(slot)) return;
    Table& t = table();
    std::lock_guard<std::mutex> lock(t.mutex);
    // The five fields change under one lock, so a reader can't see a new view with an old slice.
    // The status is left as it was.
    ProcStateSlot& s = t.slots[static_cast<std::size_t>(slot)];
    s.state = state;
    s.view = view;
    s.slice = slice;
    s.family = family;
    s.algorithm = algorithm;
}

void CMSProcState::setState(int32_t slot, int32_t state) {
    if (!validSlot(slot)) return;
    Table& t = table();
    std::lock_guard<std::mutex> lock(t.mutex);
    t.slots[static_cast<std::size_t>(slot)].state = state;
}

void CMSProcState::setStatus(int32_t slot, int32_t status) {
    if (!validSlot(slot)) return;
    Table& t = table();
    std::lock_guard<std::mutex> lock(t.mutex);
    t.slots[static_cast<std::size_t>(slot)].status = status;
}

ProcStateSlot CMSProcState::get(int32_t slot) const {
    // A slot out of range reads like a cleared one, with zeros throughout.
    if (!validSlot(slot)) return {};
    Table& t = table();
    std::lock_guard<std::mutex> lock(t.mutex);
    return t.slots[static_cast<std::size_t>(slot)];
}

void CMSProcState::StartTimer(int32_t timer) {
    if (!validTimer(timer)) return;
    Table& t = table();
    std::lock_guard<std::mutex> lock(t.mutex);
    // Starting a timer again replaces its earlier start mark.
    t.timerStart[static_cast<std::size_t>(timer)] = CxGetTime();
}

void CMSProcState::StopTimer(int32_t timer) {
    if (!validTimer(timer)) return;
    Table& t = table();
    std::lock_guard<std::mutex> lock(t.mutex);
    auto& total = t.timers[static_cast<std::size_t>(timer)];
    // Adds to the earlier runs' ticks. The start mark is not cleared, so each StopTimer needs its
    // own StartTimer.
    total.ticks += CxDeltaTime(t.timerStart[static_cast<std::size_t>(timer)]);
    ++total.runs;
}

CMSProcState::TimerTotal CMSProcState::timer(int32_t timer) const {
    if (!validTimer(timer)) return {};
    Table& t = table();
    std::lock_guard<std::mutex> lock(t.mutex);
    return t.timers[static_cast<std::size_t>(timer)];
}

// One lock covers the whole copy, so all slots come from the same moment.
std::array<ProcStateSlot, CMSProcState::slotCount> CMSProcState::snapshot() {
    Table& t = table();
    std::lock_guard<std::mutex> lock(t.mutex);
    return t.slots;
}
