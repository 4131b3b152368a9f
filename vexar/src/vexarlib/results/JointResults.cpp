#include "vexarlib/results/JointResults.h"

#include <algorithm>

#include "vexarlib/results/JointResultsCollection.h"
#include "vexarlib/results/Result.h"
#include "vexarlib/results/SliceResults.h"

JointResults::~JointResults() {
    for (auto& [slice, results] : slices_) delete results;
}

SliceResults* JointResults::find(int slice) const {
    for (const auto& [n, s] : slices_)
        if (n == slice) return s;
    return nullptr;
}

void JointResults::addResult(int slice, Result* result) {
    if (result && !result->getPassStatus() && allPassed_) {
        allPassed_ = false;
        JointResultsCollection::getInstance()->incrementBadJointCount();
    }
    SliceResults* s = find(slice);
    if (!s) {
        s = new SliceResults;
        const auto at = std::lower_bound(slices_.begin(), slices_.end(), slice,
                                         [](const std::pair<int, SliceResults*>& e, int n) { return e.first < n; });
        slices_.insert(at, {slice, s});
    }
    s->addResult(result);
}

void JointResults::reserveMore(int slice, std::size_t more) {
    if (SliceResults* s = find(slice)) s->reserveMore(more);
}

void JointResults::getAvailableSlices(std::vector<int>& slices) const {
    slices.clear();
    for (const auto& [slice, results] : slices_) slices.push_back(slice);
}

Result* JointResults::getResultForSlice(int slice, const std::string& name) const {
    const SliceResults* s = find(slice);
    return s ? s->getResult(name) : nullptr;
}

void JointResults::getAllResultsForSlice(int slice, std::vector<Result*>& results) const {
    results.clear();
    if (const SliceResults* s = find(slice)) s->getAllResults(results);
}

void JointResults::getAvailableResultNamesForSlice(int slice, std::vector<std::string>& names) const {
    names.clear();
    if (const SliceResults* s = find(slice)) s->getAvailableResultNames(names);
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
