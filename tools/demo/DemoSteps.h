#pragma once
// Stand-ins for the wizard steps whose forms are not built yet, for the demo
// board only. Each is a step form registered under the step's form name; its
// Finish applies the step's result for the sample (from the files of
// examples/demo) and reports the step finished as the real Finish does.

#include <filesystem>
#include <string>
#include <vector>

namespace demo {

// The form names the stand-ins register under, in Auto Step's order.
const std::vector<std::string>& standInFormNames();

// Registers a stand-in for each of those forms that has no form registered yet;
// returns the names it registered.
std::vector<std::string> registerStepStandIns();

// The message of the last stand-in Finish that failed ("" when none did).
const std::string& lastStandInFailure();

}  // namespace demo
