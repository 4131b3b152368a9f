#pragma once
// The results of one slice of one joint, in order of arrival. Owns them.

#include <string>
#include <vector>

class Result;

class SliceResults {
public:
    // The slice of measurements reported before any slice number is known.
    static const int DEFAULT_SLICE = -1;

    SliceResults() = default;
    virtual ~SliceResults();
    SliceResults(const SliceResults&) = delete;
    SliceResults& operator=(const SliceResults&) = delete;

    // Takes ownership; a name already present is not checked.
    void addResult(Result* result);
    // The first result of that exact name (case-sensitive), or null.
    Result* getResult(const std::string& name) const;
    void getAvailableResultNames(std::vector<std::string>& names) const;
    void getAllResults(std::vector<Result*>& results) const;
    int getResultCount() const { return static_cast<int>(results_.size()); }

    // The stored results, in arrival order (the results file walks them).
    const std::vector<Result*>& results() const { return results_; }

private:
    std::vector<Result*> results_;
};
