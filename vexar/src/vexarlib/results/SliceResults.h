#pragma once
// The results of one slice of one joint, in order of arrival. Owns them.

#include <cstddef>
#include <string>
#include <vector>

#include "vexarlib/results/ResultBlocks.h"

class Result;

class SliceResults {
public:
    // The slice of measurements reported before any slice number is known.
    static const int DEFAULT_SLICE = -1;
    using Results = std::vector<Result*, resultblocks::Allocator<Result*>>;

    static void* operator new(std::size_t size) { return resultblocks::allocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept { resultblocks::deallocate(p, size); }

    SliceResults() = default;
    virtual ~SliceResults();
    SliceResults(const SliceResults&) = delete;
    SliceResults& operator=(const SliceResults&) = delete;

    // Takes ownership; a name already present is not checked.
    void addResult(Result* result);
    // Room for `more` results beyond those held.
    void reserveMore(std::size_t more) { results_.reserve(results_.size() + more); }
    // The first result of that exact name (case-sensitive), or null.
    Result* getResult(const std::string& name) const;
    void getAvailableResultNames(std::vector<std::string>& names) const;
    void getAllResults(std::vector<Result*>& results) const;
    int getResultCount() const { return static_cast<int>(results_.size()); }

    // The stored results, in arrival order (the results file walks them).
    const Results& results() const { return results_; }

private:
    Results results_;
};
