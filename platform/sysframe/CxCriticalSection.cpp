/*
 * Locks a recursive timed mutex; a negative time waits without limit, and a time-out calls
 * CxWaitTimedOut before returning 1.
 */
#include "sysframe/CxCriticalSection.h"

#include "sysframe/CxTime.h"

int32_t CxCriticalSection::Lock(int32_t ms) {
    if (ms < 0) {
        mutex_.lock();
        return 0;
    }
    if (mutex_.try_lock_for(CxWaitDuration(static_cast<uint32_t>(ms)))) return 0;
    CxWaitTimedOut(static_cast<uint32_t>(ms));
    return 1;
}

int32_t CxCriticalSection::Unlock() {
    mutex_.unlock();
    return 0;
}
