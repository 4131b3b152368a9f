#pragma once
// The results of one joint, by slice number (ascending, so the default slice
// -1 comes first), and whether all of them passed. Its results lie in runs
// (SliceResults) chained by ascending slice, each slice's results in order of
// arrival; a result stays where it was put until the joint is destroyed.

#include <cstddef>
#include <string>
#include <vector>

class Result;
class SliceResults;

class JointResults {
public:
    JointResults() = default;
    ~JointResults();
    JointResults(const JointResults&) = delete;
    JointResults& operator=(const JointResults&) = delete;

    // Takes ownership (the result is copied in and freed). The first failing result counts the
    // joint as bad in the collection.
    void addResult(int slice, Result* result);
    // Copies in `count` results of one slice, in order, with room for them made at once.
    void addResults(int slice, const Result* results, std::size_t count);
    void getAvailableSlices(std::vector<int>& slices) const;
    Result* getResultForSlice(int slice, const std::string& name) const;
    void getAllResultsForSlice(int slice, std::vector<Result*>& results) const;
    void getAvailableResultNamesForSlice(int slice, std::vector<std::string>& names) const;
    void getAllResults(std::vector<Result*>& results) const;
    int getResultCount() const;

    bool allPassed() const { return allPassed_; }
    // Whether anything was added (a null result too).
    bool empty() const { return !runs_; }
    // The first run; the others follow by next(), by ascending slice.
    const SliceResults* runs() const { return runs_; }
    // Frees every run.
    void clear();

private:
    // The first run of the slice, or null.
    SliceResults* find(int slice) const;
    void countFailures(const Result* results, std::size_t count);

    SliceResults* runs_ = nullptr;
    bool allPassed_ = true;
};
