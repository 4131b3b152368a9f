#pragma once
// The figures of a run from its workers' outcome lines: detection per cell
// and quality, false calls per quality, the sizes at which detection reaches
// 90 % and 99 %; written as CSV tables, SVG plots and a summary text, and
// checked against a file of limits.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "BenchPlan.h"

namespace detectbench {

struct Detection {
    int32_t planted = 0, found = 0;
    std::map<std::string, int32_t> classes;  // the classes rejecting the planted joints
    double rate() const { return planted ? static_cast<double>(found) / planted : 0.0; }
};

struct FalseCalls {
    int32_t boards = 0;
    int64_t joints = 0, calls = 0;          // far joints
    int64_t nearJoints = 0, nearCalls = 0;  // neighbours of planted defects
    std::map<std::string, int32_t> classes, nearClasses;  // boards calling each class
    double perMillion() const { return joints ? 1e6 * static_cast<double>(calls) / static_cast<double>(joints) : 0.0; }
    double nearPerMillion() const {
        return nearJoints ? 1e6 * static_cast<double>(nearCalls) / static_cast<double>(nearJoints) : 0.0;
    }
};

// The balls neither planted nor near a defect, by how far the drawing put
// them off their pads (of boards whose components are turned).
struct TurnScore {
    int64_t clean = 0, calls = 0, misaligned = 0;  // under 0.7 of the distance from CAD
    int64_t inside = 0, insideCalls = 0, insideMisaligned = 0;  // 0.7 to 1 times it
    int64_t beyond[3] = {0, 0, 0}, found[3] = {0, 0, 0};  // 1 to 1.25, 1.25 to 1.75, over 1.75 times it
    double perMillion() const { return clean ? 1e6 * static_cast<double>(calls) / static_cast<double>(clean) : 0.0; }
    double insidePerMillion() const {
        return inside ? 1e6 * static_cast<double>(insideCalls) / static_cast<double>(inside) : 0.0;
    }
    double foundRate(std::size_t bin) const {
        return beyond[bin] ? static_cast<double>(found[bin]) / static_cast<double>(beyond[bin]) : 0.0;
    }
};

struct Figures {
    // [quality][cell]
    std::vector<std::vector<Detection>> detection;
    // [quality]: boards without defects, and the far joints of boards with defects
    std::vector<FalseCalls> clean, defective;
    // [quality], every board
    std::vector<TurnScore> turn;
};

// The plan's shift cell whose size lies nearest `mils`, or -1 when it has none.
int32_t shiftCellNearest(const Plan& plan, double mils);

// Throws std::runtime_error naming the file and line of a line that does not parse.
// On a quality whose components are turned, a planted shift is counted in the
// shift cell nearest how far the drawing put its ball off its pad, not in the
// cell of the size planted, to which the turn adds or from which it takes.
Figures readOutcomes(const Plan& plan, const std::vector<std::filesystem::path>& files);

// The size on the kind's axis (void diameter at full loss, bridge width at
// full thickness, volume shortfall or excess, shift, severity) from which on
// every swept size is found at `rate` or more, interpolated linearly from the
// size before; negative when not reached. Missing: 0 when reached.
double sizeReaching(const Plan& plan, const std::vector<Detection>& cells, Kind kind, double rate);

// The same as measured: interpolated only between the two measured cells on
// either side of the crossing when one of them lies on the slope (neither 0 %
// below nor 100 % above); else bounded by the cell where it is reached
// ("below N") or by the largest cell when it is not ("above N").
struct Reach {
    enum class Bound { Interpolated, Below, Above } bound = Bound::Above;
    double size = 0.0;
};
Reach reaching(const Plan& plan, const std::vector<Detection>& cells, Kind kind, double rate);
// "8.2", "below 15.0", "above 60.0"; Missing: "0.0" when reached.
std::string reachText(const Reach& reach);

// detection.csv, falsecalls.csv, plots/*.svg and summary.txt in `folder`; returns the summary.
std::string writeReport(const Plan& plan, const Figures& figures, const std::filesystem::path& folder,
                        const std::string& preface);

// Limits: "detect <cell label> <min rate>" (every quality of the square
// board together), "falsecalls <max per million>" (the boards without defects
// of the qualities whose components are not turned), and of the turned
// qualities' balls neither planted nor near a defect "turned misaligned <max
// calls>" (Misalignment on those under 0.7 of the distance from CAD) and
// "turned found <band> <min rate>" (band 1-1.25, 1.25-1.75 or over-1.75 times
// the distance); "quarter detect" and "quarter falsecalls" the same of the
// board of quarter-turned components in frames of unequal sides. Returns the
// failures, one line each.
std::vector<std::string> checkLimits(const Plan& plan, const Figures& figures, const std::filesystem::path& limits);

}  // namespace detectbench
