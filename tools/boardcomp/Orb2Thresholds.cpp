/*
 * Turns the program's threshold lines into the reach thresholds of one ORB2 subtype. The
 * constructor parses the lines once and keeps those of the family in file order; of() replays them
 * over a default-built set when a subtype is first asked for and keeps the result in the map. A
 * later line therefore overrides an earlier one for the same threshold.
 */
#include "Orb2Thresholds.h"

#include <cstring>

#include "compat/Text.h"
#include "vexarlib/alginterface/AlgInterface.h"
#include "vexarlib/board/CIASCAD.h"

namespace boardcomp {
namespace {

// A reach threshold of the line's algorithm and name takes its value; a long
// threshold its whole part, as the engine reads it.
void set(orb2::ReachThresholds& t, int32_t algorithm, const std::string& name, float value) {
    const int32_t family = GetAlgFamilyNumber("ORB2");
    const auto whole = static_cast<int32_t>(value);
    if (algorithm == GetAlgorithmNumber(family, "SPC")) {
        if (name == "DIAM_SEARCH_DIST") t.diamSearchDist = value;
        if (name == "BACKGROUND_METHOD") t.backgroundMethod = whole;
        for (int k = 0; k < 5; ++k) {
            // Names count from 1 and the arrays from 0: BALL_DIAM3 sets ballDiam[2], and
            // BALL_DIAM6 matches nothing.
            if (name == "BALL_DIAM" + std::to_string(k + 1)) t.ballDiam[k] = value;
            if (name == "DIAM_SEARCH_FRAC" + std::to_string(k + 1)) t.diamSearchFrac[k] = value;
        }
    } else if (algorithm == GetAlgorithmNumber(family, "Locator")) {
        if (name == "SHAPE_OF_LOCATOR") t.locatorShape = whole;
        if (name == "SNAP_BACK_ALONG_PAD") t.snapBackAlong = value;
        if (name == "SNAP_BCK_ACROSS_PAD") t.snapBackAcross = value;
        if (name == "EFFECTIVE_PAD_LEN") t.effectivePadLen = value;
        if (name == "EFFECTIVE_PAD_WID") t.effectivePadWid = value;
        if (name == "EFFECTIVE_PAD_SHIFT") t.effectivePadShift = value;
        if (name == "EFFCTV_SHIFT_ACROSS") t.effectiveShiftAcross = value;
        if (name == "SEARCH_DIST") t.searchDist = value;
        if (name == "SEARCH_DIST_ACROSS") t.searchDistAcross = value;
    } else if (algorithm == GetAlgorithmNumber(family, "Short")) {
        if (name == "REGION_SHAPE") t.regionShape = whole;
        if (name == "REGION_CENTER") t.regionCenter = value;
        if (name == "REGION_WIDTH") t.regionWidth = value;
    }
}

}  // namespace

Orb2Thresholds::Orb2Thresholds(const std::vector<std::string>& lines) {
    const int32_t family = GetAlgFamilyNumber("ORB2");
    for (const std::string& text : lines) {
        ThresholdMessageRecord r{};
        // A line that does not parse is passed over without an error, like one of another family.
        if (CIASCAD::parseThresholdLine(text, r) != 0 || r.family != family) continue;
        if (compat::equalsIgnoreCase(r.state, "not tuned")) continue;
        const bool initial = compat::equalsIgnoreCase(r.state, "initial");
        // The length is bounded by the array, as a name that fills it may have no terminating
        // zero.
        std::string name(r.name, strnlen(r.name, sizeof r.name));
        // "initial" finds its threshold whatever the case of its name, "tuned" only by its exact name.
        if (initial) name = compat::upperCase(name);
        lines_.push_back({r.algorithm, r.level, initial, std::move(name), r.value});
    }
}

const orb2::ReachThresholds& Orb2Thresholds::of(int32_t subtype) {
    auto [it, added] = bySubtype_.try_emplace(subtype);
    // Only a new entry is filled. An "initial" line after a "tuned" one for the same threshold
    // wins, since order alone decides.
    if (added)
        for (const Line& l : lines_)
            if (l.initial || l.level == subtype) set(it->second, l.algorithm, l.name, l.value);
    return it->second;
}

}  // namespace boardcomp
