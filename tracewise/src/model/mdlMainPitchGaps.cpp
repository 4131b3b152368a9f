/*
 * Finds and closes gaps between the pitch ranges of neighbouring field-of-view groups. Bounds are
 * handled as text because the digits written decide the precision: getDecimalStep turns them into
 * a step, hasPitchGap tests whether two bounds lie one step apart, and the split functions compute
 * a new pair. closeFovPitchGaps applies this to the open project's groups from the first to the
 * last in use.
 */
#include "model/mdlMainPitchGaps.h"

#include <cmath>
#include <string>

#include "compat/LocaleSymbols.h"
#include "compat/Numbers.h"
#include "compat/Variant.h"
#include "model/clsProject.h"
#include "model/mdlMainFovRules.h"
#include "model/mdlModelRefs.h"

namespace mdlMain {
namespace {

// Doubles hold no more than 15 significant decimals; finer rounding changes nothing.
constexpr int32_t kMostDecimals = 15;

// Scales, rounds and scales back: 16.04 at 1 decimal becomes 160.4, then 160, then 16. A value
// that would overflow when scaled is returned as it is.
template <class T>
T roundDecimals(T value, int32_t decimals) {
    if (decimals > kMostDecimals || !std::isfinite(value)) return value;
    const T scale = static_cast<T>(std::pow(10.0, decimals));
    const T scaled = value * scale;
    if (!std::isfinite(scaled)) return value;
    return static_cast<T>(std::nearbyint(scaled)) / scale;
}

// The step and decimals of the longer text; of `preferred` when both are as long.
struct Precision {
    double step = 1;
    int32_t decimals = 0;
};

Precision precisionOf(std::string_view a, std::string_view b, bool secondWhenEqual) {
    std::string_view chosen = a.size() > b.size() ? a : b.size() > a.size() ? b : (secondWhenEqual ? b : a);
    Precision p;
    getDecimalStep(chosen, p.step, p.decimals);
    return p;
}

template <class T>
void split(std::string_view upperOfLower, std::string_view lowerOfUpper, T& newUpper, T& newLower, T& step) {
    const Precision p = precisionOf(upperOfLower, lowerOfUpper, false);
    const T s = static_cast<T>(p.step);
    const T a = static_cast<T>(compat::parseRegionalNumber(upperOfLower));
    const T b = static_cast<T>(compat::parseRegionalNumber(lowerOfUpper));
    step = s;
    newUpper = roundDecimals<T>((a + b) / 2, p.decimals);
    // Built from the rounded upper bound so that the pair lies one step apart: "16.0000" and
    // "18.0000" give 17 and 17.0001.
    newLower = roundDecimals<T>(newUpper + s, p.decimals);
}

// With "." as the symbol, "16" becomes "16.0000" and "16.5" becomes "16.5000"; longer fractions
// stay.
std::string padToFourDecimals(std::string text) {
    const std::string& symbol = compat::localeSymbols().decimal;
    const size_t at = text.find(symbol);
    if (at == std::string::npos) return text + symbol + "0000";
    const size_t decimals = text.size() - at - symbol.size();
    if (decimals < 4) text.append(4 - decimals, '0');
    return text;
}

// Closes the gap between one group's To and the next group's From, when there is one.
void closeGap(compat::Dictionary& lower, compat::Dictionary& upper) {
    const std::string to = lower.Item(kTo).toString();
    const std::string from = upper.Item(kFrom).toString();
    // The gap is judged on the texts as written and only the split uses padded ones: 16 and 17 are
    // one step apart and stay, whereas padded they would differ by 10000 steps.
    if (!hasPitchGap(to, from)) return;
    double newTo = 0, newFrom = 0, step = 0;
    splitPitchGap(padToFourDecimals(to), padToFourDecimals(from), newTo, newFrom, step);
    lower.Set(std::string(kTo), compat::Variant(newTo));
    upper.Set(std::string(kFrom), compat::Variant(newFrom));
}

bool notInUse(const compat::Dictionary& group) {
    const compat::Variant& from = group.Item(kFrom);
    return from.type() == compat::Variant::Type::String && from.toString() == kNotInUse;
}

}  // namespace

double getDecimalStep(std::string_view text, double& step, int32_t& decimals) {
    const std::string& symbol = compat::localeSymbols().decimal;
    const size_t at = text.find(symbol);
    decimals = at == std::string_view::npos ? 0 : static_cast<int32_t>(text.size() - at - symbol.size());
    step = decimals == 0 ? 1.0 : roundDecimals(std::pow(10.0, -decimals), decimals);
    return step;
}

bool hasPitchGap(std::string_view upperOfLower, std::string_view lowerOfUpper) {
    if (upperOfLower == lowerOfUpper) return false;
    const Precision p = precisionOf(upperOfLower, lowerOfUpper, true);
    double a = roundDecimals(compat::parseRegionalNumber(upperOfLower), p.decimals);
    double b = roundDecimals(compat::parseRegionalNumber(lowerOfUpper), p.decimals);
    // Sorting the pair makes the order of the bounds irrelevant to the test. For "16" and "16.1"
    // the step is 0.1, c becomes 16.1 and equals b, so there is no gap.
    if (a > b) std::swap(a, b);
    const double c = roundDecimals(a + p.step, p.decimals);
    return static_cast<float>(b) != static_cast<float>(c);
}

void splitPitchGap(std::string_view upperOfLower, std::string_view lowerOfUpper, double& newUpperOfLower,
                   double& newLowerOfUpper, double& step) {
    split<double>(upperOfLower, lowerOfUpper, newUpperOfLower, newLowerOfUpper, step);
}

void splitPitchGapSingle(std::string_view upperOfLower, std::string_view lowerOfUpper, float& newUpperOfLower,
                         float& newLowerOfUpper, float& step) {
    split<float>(upperOfLower, lowerOfUpper, newUpperOfLower, newLowerOfUpper, step);
}

void closeFovPitchGaps() {
    using mdlModel::objectRef;
    const auto ruleSet =
        objectRef(objectRef(gProject, "gProject").colFOVRules(), "colFOVRules").Item(1).toDictionary();
    const auto groups = objectRef(ruleSet, "FOV rule set").Item(kFovGroups).toCollection();
    auto& c = objectRef(groups, "FOV_Groups");
    auto& g1 = objectRef(c.Item(1).toDictionary(), "FOV group 1");
    auto& g2 = objectRef(c.Item(2).toDictionary(), "FOV group 2");
    auto& g3 = objectRef(c.Item(3).toDictionary(), "FOV group 3");
    // This test has to precede closeGap, which would otherwise try to parse "--" as a number.
    // Group 1 then becomes the last range, and group 3 is not looked at.
    if (notInUse(g2)) {
        g1.Set(std::string(kTo), compat::Variant(kMaxBound));
        return;
    }
    closeGap(g1, g2);
    if (notInUse(g3)) {
        g2.Set(std::string(kTo), compat::Variant(kMaxBound));
        return;
    }
    // Closing the first gap can change group 2's From but not its To, so this pair is independent
    // of it. Group 3's To stays as it is.
    closeGap(g2, g3);
}

}  // namespace mdlMain
