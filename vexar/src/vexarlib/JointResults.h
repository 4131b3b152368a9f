#pragma once
// The results of one joint, by slice number (ascending, so the default slice
// -1 comes first), and whether all of them passed. Owns its slices.

#include <map>
#include <string>
#include <vector>

class Result;
class SliceResults;

class JointResults {
public:
    using SliceMap = std::map<int, SliceResults*>;

    JointResults() = default;
    virtual ~JointResults();
    JointResults(const JointResults&) = delete;
    JointResults& operator=(const JointResults&) = delete;

    // Takes ownership. The first failing result counts the joint as bad in the collection.
    void addResult(int slice, Result* result);
    void getAvailableSlices(std::vector<int>& slices) const;
    Result* getResultForSlice(int slice, const std::string& name) const;
    void getAllResultsForSlice(int slice, std::vector<Result*>& results) const;
    void getAvailableResultNamesForSlice(int slice, std::vector<std::string>& names) const;
    void getAllResults(std::vector<Result*>& results) const;
    int getResultCount() const;

    bool allPassed() const { return allPassed_; }
    const SliceMap& slices() const { return slices_; }

private:
    SliceMap slices_;
    bool allPassed_ = true;
};
