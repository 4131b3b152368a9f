/*
 * Fills five lookup tables behind one mutex. Four of them keep the last value written for a key,
 * while the component-to-view table keeps each distinct pair. One joint is recorded by several
 * separate calls, so a clear from another thread can fall between them and leave only the later
 * entries.
 */
#include "vexarlib/JointResultsCollection.h"

JointResultsCollection& JointResultsCollection::getInstance() {
    static JointResultsCollection instance;
    return instance;
}

void JointResultsCollection::mapSortedJointNumberToComponentAndPinNumber(int32_t sortedJoint, int32_t component,
                                                                         int32_t pin) {
    std::lock_guard<std::mutex> lock(mutex_);
    jointToComponentPin_[sortedJoint] = {component, pin};
}

void JointResultsCollection::mapSortedJointNumberToViewRelativePinNumber(int32_t sortedJoint, int32_t viewRelativePin) {
    std::lock_guard<std::mutex> lock(mutex_);
    jointToViewRelativePin_[sortedJoint] = viewRelativePin;
}

void JointResultsCollection::setNumberOfPinsForComponent(int32_t component, int32_t pins) {
    std::lock_guard<std::mutex> lock(mutex_);
    pinsOfComponent_[component] = pins;
}

void JointResultsCollection::mapComponentNumberToViewNumber(int32_t component, int32_t view) {
    std::lock_guard<std::mutex> lock(mutex_);
    // A component can have several views, hence the multimap, and the scan stops a repeated pair
    // from being stored twice. Component 4 with views 2, 3 and 2 again ends with two entries.
    auto range = componentToViews_.equal_range(component);
    for (auto it = range.first; it != range.second; ++it)
        if (it->second == view) return;
    componentToViews_.emplace(component, view);
}

void JointResultsCollection::mapSortedJointNumberToViewNumber(int32_t sortedJoint, int32_t view) {
    std::lock_guard<std::mutex> lock(mutex_);
    jointToView_[sortedJoint] = view;
}

void JointResultsCollection::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    jointToComponentPin_.clear();
    jointToViewRelativePin_.clear();
    pinsOfComponent_.clear();
    componentToViews_.clear();
    jointToView_.clear();
}
