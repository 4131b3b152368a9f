#include "vexarlib/results/SliceResults.h"

#include <cstring>

#include "vexarlib/results/Result.h"

SliceResults::~SliceResults() {
    for (Result* r : results_) delete r;
}

void SliceResults::addResult(Result* result) { results_.push_back(result); }

Result* SliceResults::getResult(const std::string& name) const {
    for (Result* r : results_) {
        if (!r) continue;
        const char* n = r->getName();
        if (n && name == n) return r;
    }
    return nullptr;
}

void SliceResults::getAvailableResultNames(std::vector<std::string>& names) const {
    names.clear();
    for (Result* r : results_) {
        if (!r) continue;
        const char* n = r->getName();
        names.emplace_back(n ? n : "");
    }
}

void SliceResults::getAllResults(std::vector<Result*>& results) const {
    results.clear();
    for (Result* r : results_)
        if (r) results.push_back(r);
}
