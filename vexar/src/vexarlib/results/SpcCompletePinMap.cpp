#include "vexarlib/results/SpcCompletePinMap.h"

#include "vexarlib/results/JointResultsCollection.h"

void SpcCompletePinMap::increment(int component) {
    // A post-processing command that this count lets run on another thread sees the pin's results.
    JointResultsCollection::getInstance()->publishPending();
    std::lock_guard<std::mutex> lock(mutex_);
    ++pins_[component];
}

int SpcCompletePinMap::completedPins(int component) {
    std::lock_guard<std::mutex> lock(mutex_);
    return pins_[component];
}

void SpcCompletePinMap::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    pins_.clear();
}

std::map<int, int> SpcCompletePinMap::snapshot() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return pins_;
}
