/*
 * Keeps each thread's pin counts in a list of its own until that thread publishes or reads, then
 * adds them to the shared map. One mutex guards both the lists and the map.
 */
#include "vexarlib/results/SpcCompletePinMap.h"

#include "vexarlib/results/JointResultsCollection.h"

void SpcCompletePinMap::increment(int component) {
    const std::thread::id self = std::this_thread::get_id();
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& [thread, components] : pending_)
        if (thread == self) {
            components.push_back(component);
            return;
        }
    pending_.emplace_back(self, std::vector<int>{component});
}

void SpcCompletePinMap::publishPending() {
    // A post-processing command that these counts let run on another thread sees the pins' results.
    JointResultsCollection::getInstance()->publishPending();
    // Locked only after the collection's publish has returned, so mutex_ is not held during that
    // call.
    std::lock_guard<std::mutex> lock(mutex_);
    publishHeld(std::this_thread::get_id());
}

// The caller must hold mutex_; locking it again here would deadlock.
void SpcCompletePinMap::publishHeld(std::thread::id self) {
    for (auto& [thread, components] : pending_)
        if (thread == self) {
            for (int component : components) ++pins_[component];
            // The thread's entry stays with an empty list, so the same counts cannot be added
            // twice.
            components.clear();
            return;
        }
}

int SpcCompletePinMap::completedPins(int component) {
    publishPending();
    std::lock_guard<std::mutex> lock(mutex_);
    return pins_[component];
}

void SpcCompletePinMap::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    pins_.clear();
    // Counts no thread has published yet are dropped too.
    pending_.clear();
}

std::map<int, int> SpcCompletePinMap::snapshot() {
    publishPending();
    std::lock_guard<std::mutex> lock(mutex_);
    return pins_;
}
