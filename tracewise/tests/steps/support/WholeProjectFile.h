#pragma once
// The check of a step's Cancel: the open project's file, written as Save
// writes it, taken before the step opens and again after its Cancel, compared
// whole. Only what an allowance names may differ, and each allowance says why.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestSupport.h"

class clsProject;

namespace steps_test {

// Adds a second board type, "COPY", a copy of the current (else the first)
// board on the same packages, on no panel (geometry number one above the
// largest board's): the project a Cancel check runs on, so that it sees a step
// that reaches past its own board. The copy's board key.
std::string addSecondBoardType(clsProject& project);

struct CancelAllowance {
    std::string reason;   // why this part may differ after the Cancel
    // An ECMAScript expression over the whole file. With a capture group each
    // match is masked but for its first group, which is kept in front; without
    // one each match is removed (a part the Cancel may leave out or add).
    std::string pattern;
};

// The view state the project file keeps names the form shown, in the shell's
// spelling: an option process's Cancel returns to its option menu, and a step's
// return writes the control panel's name in capitals (a new project's is mixed case).
inline CancelAllowance shownFormAllowance() {
    return {"the view state names the form shown after the Cancel, as the shell spells it",
            R"re((current_state=)"[^"]*")re"};
}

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

private:
    std::string before_;
};

}  // namespace steps_test
