/*
 * Keeps the received calls in order behind one mutex.
 */
#include "machipc/CallRecorder.h"

void CallRecorder::record(std::string call) {
    std::lock_guard<std::mutex> lock(mutex_);
    calls_.push_back(std::move(call));
}

std::vector<std::string> CallRecorder::calls() const {
    // Returns a copy, so the caller can read it while further calls are being recorded.
    std::lock_guard<std::mutex> lock(mutex_);
    return calls_;
}

void CallRecorder::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    calls_.clear();
}
