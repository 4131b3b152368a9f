#pragma once
// Framework time: a 32-bit tick count in milliseconds and the one sleep call.
// Tests can switch to a virtual clock: then sleeps return at once and advance
// the ticks by their length, and every timed framework wait (mailboxes, locks)
// waits a thousandth of its time-out in real time and, when it times out,
// advances the ticks by the whole time-out.

#include <chrono>
#include <cstdint>

uint32_t CxGetTime();
uint32_t CxDeltaTime(uint32_t start);
void CxSleep(uint32_t ms);

void CxSetVirtualClock(bool on);
bool CxVirtualClock();
// Real time a timed wait of `ms` waits (the time-out itself, or a thousandth of
// it, at least 1 ms, on the virtual clock).
std::chrono::milliseconds CxWaitDuration(uint32_t ms);
// A timed wait of `ms` ran out: moves the virtual clock on.
void CxWaitTimedOut(uint32_t ms);
