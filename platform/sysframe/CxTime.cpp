/*
 * Gives ticks either from the steady clock, counted from start-up, or from a counter that moves
 * only when sleeps and timed-out waits add to it.
 */
#include "sysframe/CxTime.h"

#include <atomic>
#include <thread>

namespace {
const auto processStart = std::chrono::steady_clock::now();
std::atomic<bool> virtualOn{false};
std::atomic<uint32_t> virtualTicks{0};

uint32_t realTicks() {
    return static_cast<uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - processStart).count());
}
}  // namespace

uint32_t CxGetTime() { return virtualOn.load() ? virtualTicks.load() : realTicks(); }

// Unsigned subtraction holds across the 32-bit wrap: start 4294967290 and now 4 give 10.
uint32_t CxDeltaTime(uint32_t start) { return CxGetTime() - start; }

void CxSleep(uint32_t ms) {
    if (virtualOn.load()) {
        virtualTicks.fetch_add(ms);
        std::this_thread::yield();
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void CxSetVirtualClock(bool on) {
    // The counter starts at the real ticks, so time does not jump back; switching on twice keeps
    // it.
    if (on && !virtualOn.load()) virtualTicks.store(realTicks());
    virtualOn.store(on);
}

bool CxVirtualClock() { return virtualOn.load(); }

std::chrono::milliseconds CxWaitDuration(uint32_t ms) {
    if (!virtualOn.load()) return std::chrono::milliseconds(ms);
    // 600000 ms becomes 600 ms, while 500 would become 0 and is raised to 1.
    uint32_t real = ms / 1000;
    return std::chrono::milliseconds(real < 1 ? 1 : real);
}

void CxWaitTimedOut(uint32_t ms) {
    if (virtualOn.load()) virtualTicks.fetch_add(ms);
}
