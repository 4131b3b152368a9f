#pragma once
// The engine's one collection of joint results (a process-wide singleton).
// The joint loop records, per joint, how its sorted joint number relates to
// its component, pin, view-relative number and view, and each component's pin
// count; the consolidation reads them back. Every call takes the collection's
// lock. The results themselves are not built yet.

#include <cstdint>
#include <map>
#include <mutex>
#include <utility>

class JointResultsCollection {
public:
    static JointResultsCollection& getInstance();

    void mapSortedJointNumberToComponentAndPinNumber(int32_t sortedJoint, int32_t component, int32_t pin);
    void mapSortedJointNumberToViewRelativePinNumber(int32_t sortedJoint, int32_t viewRelativePin);
    void setNumberOfPinsForComponent(int32_t component, int32_t pins);
    void mapComponentNumberToViewNumber(int32_t component, int32_t view);
    void mapSortedJointNumberToViewNumber(int32_t sortedJoint, int32_t view);
    void clear();

private:
    JointResultsCollection() = default;

    std::mutex mutex_;
    std::map<int32_t, std::pair<int32_t, int32_t>> jointToComponentPin_;
    std::map<int32_t, int32_t> jointToViewRelativePin_;
    std::map<int32_t, int32_t> pinsOfComponent_;
    std::multimap<int32_t, int32_t> componentToViews_;
    std::map<int32_t, int32_t> jointToView_;
};
