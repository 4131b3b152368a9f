#pragma once
// Per component, the number of its pins whose SPC results are complete. Both
// view processors count into it (incrementComponentToPinsWithSpcCompleteMap)
// and the post-processing dispatcher reads it, so it has a lock of its own,
// taken after the dispatcher's and never while the joint results
// collection's lock is held. Emptied at every inspection start.

#include <map>
#include <mutex>

class SpcCompletePinMap {
public:
    // Adds 1 to the component's entry (made at 0 first).
    void increment(int component);
    // The component's entry, made at 0 when it has none.
    int completedPins(int component);
    void clear();
    std::map<int, int> snapshot() const;

private:
    mutable std::mutex mutex_;
    std::map<int, int> pins_;
};
