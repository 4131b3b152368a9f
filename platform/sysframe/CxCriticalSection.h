#pragma once
// A re-entrant framework lock: the thread that holds it may lock it again.
// Lock with -1 waits for ever; a time-out that runs out gives a non-zero status.

#include <cstdint>
#include <mutex>

class CxCriticalSection {
public:
    int32_t Lock(int32_t ms = -1);
    // Takes the lock only when it is free or already this thread's; never waits.
    bool TryLock() { return mutex_.try_lock(); }
    int32_t Unlock();

private:
    std::recursive_timed_mutex mutex_;
};

// Holds a CxCriticalSection for a scope.
class CxLockGuard {
public:
    explicit CxLockGuard(CxCriticalSection& cs) : cs_(cs) { cs_.Lock(-1); }
    ~CxLockGuard() { cs_.Unlock(); }
    CxLockGuard(const CxLockGuard&) = delete;
    CxLockGuard& operator=(const CxLockGuard&) = delete;

private:
    CxCriticalSection& cs_;
};
