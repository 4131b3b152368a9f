/*
 * Tunes the engine's thresholds by a greedy search over small groups of settings. searchThresholds
 * sweeps the base lines once for a reference, then tries each group's values on top of what
 * earlier groups kept, using withValues to write the lines and the caller's sweep to measure them.
 * searchScore and searchFalseCalls reduce a sweep to the two numbers that decide. Groups are not
 * revisited, so their order affects the result.
 */
#include "BenchSearch.h"

#include <cstdio>
#include <sstream>

namespace detectbench {
namespace {

// The "@ORB2_X <subtype> <NAME>" key of a threshold line, or "".
std::string keyOf(const std::string& line) {
    std::istringstream in(line);
    std::string alg, subtype, name;
    if (!(in >> alg >> subtype >> name) || alg.empty() || alg[0] != '@') return "";
    return alg + " " + subtype + " " + name;
}

// Upper case: the engine takes algorithm names without regard to case.
std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string text(double v) {
    char t[32];
    std::snprintf(t, sizeof t, "%.1f", v);
    return t;
}

}  // namespace

// A replaced line keeps its place and its own spelling of the key, but loses the rest of its old
// content. Each value is used once: a second base line with the same key passes through unchanged,
// and keys without a line are added at the end.
std::vector<std::string> withValues(const std::vector<std::string>& base, const ThresholdValues& values) {
    std::map<std::string, std::string> left;
    for (const auto& [key, value] : values) left[upper(key)] = value;
    std::vector<std::string> out;
    for (const std::string& line : base) {
        const std::string key = upper(keyOf(line));
        auto it = left.find(key);
        if (key.empty() || it == left.end()) {
            out.push_back(line);
            continue;
        }
        out.push_back(keyOf(line) + " " + it->second + " \"\" \"\" \"tuned\"");
        left.erase(it);
    }
    for (const auto& [key, value] : values)
        if (left.count(upper(key))) out.push_back(key + " " + value + " \"\" \"\" \"tuned\"");
    return out;
}

// The search starts at a group's second value, so the first is listed but not tried. All keys of a
// group get the same value.
const std::vector<SearchGroup>& searchGroups() {
    static const std::vector<SearchGroup> groups{
        {"open signals", {"@ORB2_Open 0 OPEN_SIGNAL_NOM", "@ORB2_Open 0 OPEN_SIGNAL_AVG"}, {"-0.2", "-0.1", "-0.05", "0"}},
        {"insufficient diameter",
         {"@ORB2_Insufficient 0 MIN_DIAM_PCT1", "@ORB2_Insufficient 0 MIN_DIAM_PCT2", "@ORB2_Insufficient 0 MIN_DIAM_PCT3"},
         {"25", "60", "75", "85"}},
        {"insufficient thickness",
         {"@ORB2_Insufficient 0 MIN_THICK_PCT1", "@ORB2_Insufficient 0 MIN_THICK_PCT2",
          "@ORB2_Insufficient 0 MIN_THICK_PCT3"},
         {"25", "60", "75", "85"}},
        {"excess diameter",
         {"@ORB2_Excess 0 MAX_DIAM_PCT1", "@ORB2_Excess 0 MAX_DIAM_PCT2", "@ORB2_Excess 0 MAX_DIAM_PCT3"},
         {"200", "140", "125", "115"}},
        {"void sensitivity", {"@ORB2_Voiding 0 SENSITIVITY"}, {"0.5", "0.3", "0.2", "0.1"}},
        {"void mode", {"@ORB2_Voiding 0 FAST_OR_ACC"}, {"1", "0"}},
        {"distance from CAD", {"@ORB2_Misalignment 0 MAX_DIST_FROM_CAD"}, {"5", "4", "3"}},
    };
    return groups;
}

// Rates are averaged within a kind before the kinds are added, so a kind with many cells weighs no
// more than one with few. Rates of 1.0 and 0.5 for one kind and 0.2 for another give 0.95.
double searchScore(const Plan& plan, const Figures& f) {
    double total = 0.0;
    for (int32_t k = 0; k < kindCount; ++k) {
        double sum = 0.0;
        int32_t n = 0;
        for (std::size_t c = 0; c < plan.cells.size(); ++c) {
            const Cell& cell = plan.cells[c];
            if (static_cast<int32_t>(cell.kind) != k) continue;
            if (cell.kind == Kind::Void && cell.size < 16.0f) continue;
            // Shifts this small barely pass the 5 mil distance from CAD or stay within it, so
            // missing them does not lower the score.
            if (cell.kind == Kind::Shift && cell.size < 5.5f) continue;
            for (const auto& q : f.detection) sum += q[c].rate(), ++n;
        }
        if (n > 0) total += sum / n;
    }
    return total;
}

// Joints and calls are pooled before dividing: 3 calls on 60000 joints give 50 per million. No
// joints give 0.
double searchFalseCalls(const Figures& f) {
    int64_t joints = 0, calls = 0;
    for (const auto* set : {&f.clean, &f.defective})
        for (const FalseCalls& c : *set) joints += c.joints, calls += c.calls;
    return joints ? 1e6 * static_cast<double>(calls) / static_cast<double>(joints) : 0.0;
}

ThresholdValues searchThresholds(const Plan& plan, const std::vector<std::string>& base,
                                 const std::function<Figures(const std::vector<std::string>&)>& sweep,
                                 std::string& log) {
    ThresholdValues kept;
    const Figures start = sweep(base);
    double best = searchScore(plan, start);
    const double calls = searchFalseCalls(start);
    // A candidate may add at most this many false calls per million far joints.
    const double margin = 100.0;
    log += "demo's thresholds: score " + text(100 * best) + ", false calls " + text(calls) + " per million\n";
    for (const SearchGroup& g : searchGroups()) {
        std::string chosen;
        for (std::size_t v = 1; v < g.values.size(); ++v) {
            ThresholdValues trial = kept;
            for (const std::string& key : g.keys) trial[key] = g.values[v];
            const Figures f = sweep(withValues(base, trial));
            const double score = searchScore(plan, f), fc = searchFalseCalls(f);
            // The gain must exceed 0.005, half a point in the log's scale. False calls are held
            // against the first sweep, not the last kept one, so the margin cannot add up from
            // group to group.
            const bool better = score > best + 0.005 && fc <= calls + margin;
            log += "  " + g.what + " " + g.values[v] + ": score " + text(100 * score) + ", false calls " + text(fc) +
                   (better ? " (kept)" : "") + "\n";
            // Later values of the group must now beat this one, so the last line marked as kept in
            // a group is the one that stays.
            if (better) best = score, chosen = g.values[v];
        }
        if (!chosen.empty())
            for (const std::string& key : g.keys) kept[key] = chosen;
    }
    return kept;
}

}  // namespace detectbench
