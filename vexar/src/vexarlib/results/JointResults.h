#pragma once
// The results of one joint, by slice number (ascending, so the default slice
// -1 comes first), and whether all of them passed. Owns its slices, kept in
// a small vector sorted by slice number (a joint has few slices).

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "vexarlib/results/ResultBlocks.h"

class Result;
class SliceResults;

class JointResults {
public:
    using SliceMap = std::vector<std::pair<int, SliceResults*>, resultblocks::Allocator<std::pair<int, SliceResults*>>>;

    static void* operator new(std::size_t size) { return resultblocks::allocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept { resultblocks::deallocate(p, size); }

    JointResults() = default;
    virtual ~JointResults();
    JointResults(const JointResults&) = delete;
    JointResults& operator=(const JointResults&) = delete;

    // Takes ownership. The first failing result counts the joint as bad in the collection.
    void addResult(int slice, Result* result);
    // Room for `more` results of a slice that holds results.
    void reserveMore(int slice, std::size_t more);
    void getAvailableSlices(std::vector<int>& slices) const;
    Result* getResultForSlice(int slice, const std::string& name) const;
    void getAllResultsForSlice(int slice, std::vector<Result*>& results) const;
    void getAvailableResultNamesForSlice(int slice, std::vector<std::string>& names) const;
    void getAllResults(std::vector<Result*>& results) const;
    int getResultCount() const;

    bool allPassed() const { return allPassed_; }
    const SliceMap& slices() const { return slices_; }

private:
    SliceResults* find(int slice) const;

    SliceMap slices_;
    bool allPassed_ = true;
};
