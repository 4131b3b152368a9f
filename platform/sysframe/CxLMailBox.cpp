/*
 * Passes 4-byte words between threads through a queue guarded by one mutex and one condition
 * variable. Post and Receive wait through waitFor and change the queue under the same lock, so the
 * state they waited for still holds when they act. Write and Read move several words at once and
 * fail at once instead of waiting. The table of blocked names is shared by the whole process and
 * has its own mutex.
 */
#include "sysframe/CxLMailBox.h"

#include <cstring>
#include <map>

#include "sysframe/CxTime.h"

namespace {
std::mutex& switchMutex() {
    static std::mutex m;
    return m;
}
// Name -> the word whose posts fail (none: every post).
std::map<std::string, std::optional<int32_t>>& blockedNames() {
    static std::map<std::string, std::optional<int32_t>> m;
    return m;
}
}  // namespace

CxLMailBox::CxLMailBox(int32_t entries, int32_t, int32_t, std::string name)
    : name_(std::move(name)), capacity_(entries > 0 ? static_cast<std::size_t>(entries) : 32) {}

// The caller must hold the lock: it is released during the wait and held again on return, whatever
// the result.
template <class Pred>
bool CxLMailBox::waitFor(std::unique_lock<std::mutex>& lock, int32_t ms, Pred pred) {
    if (ms < 0) {
        changed_.wait(lock, pred);
        return true;
    }
    if (changed_.wait_for(lock, CxWaitDuration(static_cast<uint32_t>(ms)), pred)) return true;
    // On the virtual clock the real wait was shortened, so the full time-out is added to the ticks
    // here.
    CxWaitTimedOut(static_cast<uint32_t>(ms));
    return false;
}

int32_t CxLMailBox::WaitUntilEmpty(int32_t ms) {
    std::unique_lock<std::mutex> lock(mutex_);
    return waitFor(lock, ms, [&] { return words_.empty(); }) ? 0 : 1;
}

int32_t CxLMailBox::WaitUntilFull(int32_t ms) {
    std::unique_lock<std::mutex> lock(mutex_);
    return waitFor(lock, ms, [&] { return !words_.empty(); }) ? 0 : 1;
}

int32_t CxLMailBox::Write(const void* buffer, int32_t size, int32_t count) {
    if (size != 4 || count < 0 || !buffer) return 1;
    std::lock_guard<std::mutex> lock(mutex_);
    // The whole batch is checked before the first word is stored, so a refused Write leaves the
    // queue unchanged.
    if (words_.size() + static_cast<std::size_t>(count) > capacity_) return 1;
    for (int32_t i = 0; i < count; ++i) {
        int32_t w;
        std::memcpy(&w, static_cast<const char*>(buffer) + 4 * i, 4);
        words_.push_back(w);
    }
    // Waiters for an empty box and waiters for a word share one condition variable, so waking just
    // one could wake the wrong kind.
    changed_.notify_all();
    return 0;
}

int32_t CxLMailBox::Read(void* buffer, int32_t size, int32_t count) {
    if (size != 4 || count < 0 || !buffer) return 1;
    std::lock_guard<std::mutex> lock(mutex_);
    if (words_.size() < static_cast<std::size_t>(count)) return 1;
    for (int32_t i = 0; i < count; ++i) {
        std::memcpy(static_cast<char*>(buffer) + 4 * i, &words_.front(), 4);
        words_.pop_front();
    }
    changed_.notify_all();
    return 0;
}

bool CxLMailBox::Post(int32_t word, int32_t ms) {
    if (postBlocked(word)) {
        // A negative time-out fails at once too, but must not reach the clock: -1 would be added
        // as 4294967295 ticks.
        if (ms > 0) CxWaitTimedOut(static_cast<uint32_t>(ms));
        return false;
    }
    std::unique_lock<std::mutex> lock(mutex_);
    if (!waitFor(lock, ms, [&] { return words_.empty(); })) return false;
    words_.push_back(word);
    changed_.notify_all();
    return true;
}

bool CxLMailBox::Receive(int32_t& word, int32_t ms) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (!waitFor(lock, ms, [&] { return !words_.empty(); })) return false;
    word = words_.front();
    words_.pop_front();
    changed_.notify_all();
    return true;
}

std::size_t CxLMailBox::pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return words_.size();
}

bool CxLMailBox::postBlocked(int32_t word) const {
    if (name_.empty()) return false;
    std::lock_guard<std::mutex> lock(switchMutex());
    auto it = blockedNames().find(name_);
    return it != blockedNames().end() && (!it->second || *it->second == word);
}

void CxLMailBox::setPostTimesOut(const std::string& name, bool on, std::optional<int32_t> word) {
    std::lock_guard<std::mutex> lock(switchMutex());
    if (on)
        blockedNames()[name] = word;
    else
        blockedNames().erase(name);
}

void CxLMailBox::clearPostTimeOuts() {
    std::lock_guard<std::mutex> lock(switchMutex());
    blockedNames().clear();
}
