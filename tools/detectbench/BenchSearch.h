#pragma once
// The threshold search beside the demo's thresholds: one group of thresholds
// at a time tried at a few values on the same images, the best kept when the
// false calls stay within a margin of the demo's. The engine's defaults and
// the demo's file are left as they are; the result is a file of its own.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "BenchPlan.h"
#include "BenchReport.h"

namespace detectbench {

// "@ORB2_Open 0 OPEN_SIGNAL_NOM" -> value.
using ThresholdValues = std::map<std::string, std::string>;

// The base file's "@" lines with the values put in: a line of the same
// algorithm, subtype and name takes the value, others are added after them.
std::vector<std::string> withValues(const std::vector<std::string>& base, const ThresholdValues& values);

struct SearchGroup {
    std::string what;
    std::vector<std::string> keys;    // set together
    std::vector<std::string> values;  // the first is the demo's (or the engine's default)
};
const std::vector<SearchGroup>& searchGroups();

// The search's measure: per kind the mean detection over the cells that
// should be found (voids from 16.5 % of the ball, shifts from 5.5 mils),
// summed over the kinds; and the false calls per million far joints.
double searchScore(const Plan& plan, const Figures& figures);
double searchFalseCalls(const Figures& figures);

// Runs the search with `sweep` (thresholds lines in, figures out); returns
// the values kept, and writes what each step gave to `log`.
ThresholdValues searchThresholds(const Plan& plan, const std::vector<std::string>& base,
                                 const std::function<Figures(const std::vector<std::string>&)>& sweep,
                                 std::string& log);

}  // namespace detectbench
