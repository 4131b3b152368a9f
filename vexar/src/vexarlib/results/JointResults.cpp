/*
 * Keeps one joint's results in a linked chain of runs, where a slice may span several neighbouring
 * runs. Adding updates the pass state first, then fills the slice's last run before linking new
 * ones. Readers start at the slice's first run and walk on while the slice number matches,
 * skipping the placeholders that stand for null results.
 */
#include "vexarlib/results/JointResults.h"

#include <memory>

#include "vexarlib/results/JointResultsCollection.h"
#include "vexarlib/results/Result.h"
#include "vexarlib/results/SliceResults.h"

JointResults::~JointResults() { clear(); }

void JointResults::clear() {
    for (SliceResults* r = runs_; r;) {
        // Read before the run is destroyed, since the link goes with it.
        SliceResults* next = r->next();
        SliceResults::destroy(r);
        r = next;
    }
    runs_ = nullptr;
    allPassed_ = true;
}

SliceResults* JointResults::find(int slice) const {
    // The ascending order lets the search stop early: with runs for slices -1, 2 and 5, looking
    // for 3 ends at 5 and gives null.
    for (SliceResults* r = runs_; r && r->slice() <= slice; r = r->next())
        if (r->slice() == slice) return r;
    return nullptr;
}

void JointResults::countFailures(const Result* results, std::size_t count) {
    // Once a failure is recorded, later ones leave the collection's count alone, so the joint
    // counts as bad once until it is cleared.
    if (!allPassed_) return;
    for (std::size_t i = 0; i < count; ++i)
        if (!results[i].getPassStatus()) {
            allPassed_ = false;
            JointResultsCollection::getInstance()->incrementBadJointCount();
            return;
        }
}

void JointResults::addResult(int slice, Result* result) {
    const std::unique_ptr<Result> owned(result);
    const Result r = result ? *result : SliceResults::placeholder();
    addResults(slice, &r, 1);
}

void JointResults::addResults(int slice, const Result* results, std::size_t count) {
    if (count == 0) return;
    countFailures(results, count);
    // After the last run of a slice not above this one.
    SliceResults* before = nullptr;
    // With runs for slices 2, 2 and 5, adding to slice 2 or 3 stops at the second 2; adding to
    // slice 1 leaves null, and the new run becomes the head.
    for (SliceResults* r = runs_; r && r->slice() <= slice; r = r->next()) before = r;
    std::size_t i = 0;
    if (before && before->slice() == slice)
        while (i < count && before->add(results[i])) ++i;
    while (i < count) {
        // Asks for room for all that remain; the outer loop makes another run if this one takes
        // fewer.
        SliceResults* run = SliceResults::make(slice, count - i);
        while (i < count && run->add(results[i])) ++i;
        if (before) {
            run->setNext(before->next());
            before->setNext(run);
        } else {
            run->setNext(runs_);
            runs_ = run;
        }
        before = run;
    }
}

void JointResults::getAvailableSlices(std::vector<int>& slices) const {
    slices.clear();
    // Runs of one slice are neighbours, so comparing with the last number suffices to drop
    // duplicates.
    for (const SliceResults* r = runs_; r; r = r->next())
        if (slices.empty() || slices.back() != r->slice()) slices.push_back(r->slice());
}

Result* JointResults::getResultForSlice(int slice, const std::string& name) const {
    for (SliceResults* r = find(slice); r && r->slice() == slice; r = r->next())
        for (Result& result : *r) {
            if (SliceResults::isPlaceholder(result)) continue;
            const char* n = result.getName();
            // With duplicate names the earliest added wins; a result without a name never matches,
            // even for an empty name.
            if (n && name == n) return &result;
        }
    return nullptr;
}

void JointResults::getAllResultsForSlice(int slice, std::vector<Result*>& results) const {
    results.clear();
    for (SliceResults* r = find(slice); r && r->slice() == slice; r = r->next())
        for (Result& result : *r)
            if (!SliceResults::isPlaceholder(result)) results.push_back(&result);
}

void JointResults::getAvailableResultNamesForSlice(int slice, std::vector<std::string>& names) const {
    names.clear();
    for (SliceResults* r = find(slice); r && r->slice() == slice; r = r->next())
        for (const Result& result : *r) {
            if (SliceResults::isPlaceholder(result)) continue;
            const char* n = result.getName();
            // An unnamed result still gets an entry, so the names line up by index with
            // getAllResultsForSlice.
            names.emplace_back(n ? n : "");
        }
}

void JointResults::getAllResults(std::vector<Result*>& results) const {
    results.clear();
    for (SliceResults* r = runs_; r; r = r->next())
        for (Result& result : *r)
            if (!SliceResults::isPlaceholder(result)) results.push_back(&result);
}

int JointResults::getResultCount() const {
    int n = 0;
    for (const SliceResults* r = runs_; r; r = r->next()) n += r->count();
    return n;
}
