#pragma once
// Per component, the number of its pins whose SPC results are complete. Both
// view processors count into it (incrementComponentToPinsWithSpcCompleteMap)
// and the post-processing dispatcher reads it, so it has a lock of its own,
// taken after the dispatcher's and never while the joint results
// collection's lock is held. A thread's counts wait in a list of its own and
// count, after the thread's results went into the joint results collection,
// when the thread publishes them (publishPending: the dispatcher before it
// looks for ready commands, the view control before a view counts as
// processed) or reads the map. Emptied at every inspection start.

#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

class SpcCompletePinMap {
public:
    // Adds 1 to the component's entry (made at 0 first) when the calling thread publishes.
    void increment(int component);
    // The calling thread's results, then its counts since it last published.
    void publishPending();
    // The component's entry, made at 0 when it has none.
    int completedPins(int component);
    void clear();
    std::map<int, int> snapshot();

private:
    void publishHeld(std::thread::id thread);

    std::mutex mutex_;
    std::map<int, int> pins_;
    std::vector<std::pair<std::thread::id, std::vector<int>>> pending_;  // per thread, in the order counted
};
