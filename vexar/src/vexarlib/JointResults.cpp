/*
 * Groups a joint's results by slice, creating each slice's container at its first result and
 * deleting the containers with the joint. Lookups search without inserting, so asking for an
 * unknown slice gives null or an empty list and adds nothing.
 */
#include "vexarlib/JointResults.h"

#include "vexarlib/JointResultsCollection.h"
#include "vexarlib/Result.h"
#include "vexarlib/SliceResults.h"

JointResults::~JointResults() {
    for (auto& [slice, results] : slices_) delete results;
}

void JointResults::addResult(int slice, Result* result) {
    // Only the first failing result raises the bad joint count: for pass, fail, fail it rises by
    // 1, at the second result.
    if (result && !result->getPassStatus() && allPassed_) {
        allPassed_ = false;
        JointResultsCollection::getInstance()->incrementBadJointCount();
    }
    // Taken by reference, so the new container is stored in the map entry itself. A null result
    // also creates the slice.
    SliceResults*& s = slices_[slice];
    if (!s) s = new SliceResults;
    s->addResult(result);
}

void JointResults::getAvailableSlices(std::vector<int>& slices) const {
    slices.clear();
    for (const auto& [slice, results] : slices_) slices.push_back(slice);
}

Result* JointResults::getResultForSlice(int slice, const std::string& name) const {
    auto it = slices_.find(slice);
    return it == slices_.end() ? nullptr : it->second->getResult(name);
}

void JointResults::getAllResultsForSlice(int slice, std::vector<Result*>& results) const {
    results.clear();
    auto it = slices_.find(slice);
    if (it != slices_.end()) it->second->getAllResults(results);
}

void JointResults::getAvailableResultNamesForSlice(int slice, std::vector<std::string>& names) const {
    names.clear();
    auto it = slices_.find(slice);
    if (it != slices_.end()) it->second->getAvailableResultNames(names);
}

void JointResults::getAllResults(std::vector<Result*>& results) const {
    results.clear();
    for (const auto& [slice, s] : slices_)
        for (Result* r : s->results())
            if (r) results.push_back(r);
}

int JointResults::getResultCount() const {
    int n = 0;
    for (const auto& [slice, s] : slices_) n += s->getResultCount();
    return n;
}
