#pragma once
// The check of a step's Cancel: the open project's file, written as Save
// writes it, taken before the step opens and again after its Cancel, compared
// whole. Only what an allowance names may differ, and each allowance says why.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestSupport.h"

namespace steps_test {

struct CancelAllowance {
    std::string reason;   // why this part may differ after the Cancel
    // An ECMAScript expression; in both files each match is masked, but for
    // its first capture group (when it has one), which is kept in front.
    std::string pattern;
};

class WholeProjectFile {
public:
    // Writes the project file now.
    WholeProjectFile();

    // The project file of the open project as Save writes it, empty (and a test
    // failure) when it cannot be written; the unsaved-changes flag stays as it is.
    static std::string write();

    // Writes the project file again: the same text as before, line for line,
    // but for the allowances; else a failure listing the lines of either file
    // that the other lacks.
    ::testing::AssertionResult unchanged(const std::vector<CancelAllowance>& allowances = {}) const;

    const std::string& before() const { return before_; }

private:
    std::string before_;
};

}  // namespace steps_test
