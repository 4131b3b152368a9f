/*
 * Chooses a field of view and camera resolution by walking a list of pitch-range groups in order
 * and taking the first group whose bounds admit the pitch, so list order decides between
 * overlapping ranges. One lookup reads the project's rule set and turns errors into fallback
 * values; the other reads the application's defaults and lets errors reach the caller. Both get
 * their list through groupsOf, and both test for the open-ended words with isWord before a bound
 * is read as a number.
 */
#include "project/mdlPackageFov.h"

#include <memory>
#include <vector>

#include "app/clsPlexora.h"
#include "model/mdlFormatDataUnits.h"
#include "compat/Error.h"
#include "compat/Numbers.h"
#include "compat/Text.h"
#include "compat/Variant.h"
#include "model/clsProject.h"
#include "model/mdlMainFovRules.h"
#include "model/mdlMainPitchGaps.h"
#include "model/mdlModelRefs.h"

namespace mdlPackage {
namespace {

// The type is tested first, so a bound stored as a number is never taken for a word.
bool isWord(const compat::Variant& bound, std::string_view word) {
    return bound.type() == compat::Variant::Type::String && compat::equalsIgnoreCase(bound.toString(), word);
}

int32_t decimalsOf(const std::string& text) {
    double step = 0;
    int32_t decimals = 0;
    mdlMain::getDecimalStep(text, step, decimals);
    return decimals;
}

// The caller must hold the returned pointer for as long as it uses the reference made from it;
// both lookups keep it in groupList.
std::shared_ptr<compat::Collection> groupsOf(const compat::Variant& set) {
    return mdlModel::objectRef(set.toDictionary(), "the FOV rule set").Item(mdlMain::kFovGroups).toCollection();
}

// front() is read only after getRuleFovs returns true, so a true result has to come with at least
// one entry.
void fallback(int32_t& fov, int32_t& resolution) {
    std::vector<int32_t> fovs;
    fov = mdlMain::getRuleFovs(fovs) ? fovs.front() : 650;
    resolution = 1024;
}

}  // namespace

// `fov` is input as well as output: its value on entry decides what happens when no group matches,
// so a caller wanting a fresh lookup passes 0.
void getProjectFOVForPitch(double pitch, int32_t& fov, int32_t& resolution) {
    try {
        const auto& rules = mdlModel::objectRef(mdlModel::objectRef(gProject, "gProject").colFOVRules(), "colFOVRules");
        const auto groupList = groupsOf(rules.Item(mdlMain::kFovRulesKey));
        const auto& groups = mdlModel::objectRef(groupList, "FOV_Groups");
        const int32_t count = groups.Count();
        for (int32_t i = 1; i <= count; ++i) {
            const auto& group = mdlModel::objectRef(groups.Item(i).toDictionary(), "FOV group");
            const compat::Variant& from = group.Item(mdlMain::kFrom);
            const compat::Variant& to = group.Item(mdlMain::kTo);
            if (isWord(from, mdlMain::kNotInUse) || isWord(to, mdlMain::kNotInUse)) continue;
            bool match = false;
            if (isWord(from, mdlMain::kMinBound)) {
                // With "Min" to "0.5", a pitch of 0.54 is rounded to one decimal, becomes 0.5 and
                // still matches.
                match = to.toDouble() >= compat::roundDecimals(pitch, decimalsOf(to.toString()));
            } else if (isWord(to, mdlMain::kMaxBound)) {
                match = from.toDouble() <= compat::roundDecimals(pitch, decimalsOf(from.toString()));
            } else {
                const std::string fromText = from.toString(), toText = to.toString();
                // The longer bound text sets the rounding, and the From text does on a tie. For
                // "0.4" to "0.65" that is two decimals, so 0.654 becomes 0.65 and falls inside.
                const double p = compat::roundDecimals(pitch, decimalsOf(toText.size() > fromText.size() ? toText : fromText));
                match = from.toDouble() <= p && p <= to.toDouble();
            }
            if (match) {
                const int32_t matchedFov = group.Item(mdlMain::kFov).toInteger();
                const int32_t matchedResolution = group.Item(mdlMain::kResolution).toInteger();
                fov = matchedFov;
                resolution = matchedResolution;
                return;
            }
        }
        if (fov != 0) return;
        if (count == 0) {
            fov = 0;
            resolution = 1024;
            return;
        }
        // The last group supplies only its FOV here; its own resolution is not used, and its range
        // has already failed to match or was skipped.
        const auto& last = mdlModel::objectRef(groups.Item(count).toDictionary(), "FOV group");
        if (mdlMain::isNumericBound(last.Item(mdlMain::kFov))) {
            fov = last.Item(mdlMain::kFov).toInteger();
            resolution = 1024;
            return;
        }
        fallback(fov, resolution);
    } catch (...) {
        // Unlike the path without a match, an error replaces even a non-zero FOV from an earlier
        // call.
        fallback(fov, resolution);
    }
}

void getDefaultFOVForPitch(const std::string& series, const std::string& model, double pitch, int32_t& fov,
                           int32_t& resolution) {
    const auto& defaults =
        mdlModel::objectRef(mdlModel::objectRef(g_clsPlexora, "g_clsPlexora").colDefaults(), "colDefaults");
    const std::string key = series + "|" + model;
    // The key joins both names with a bar, as in "A|B"; position 1 stands in when that exact key
    // is absent.
    const compat::Variant& set = defaults.Exists(key) ? defaults.Item(key) : defaults.Item(1);
    const std::string setName = defaults.Exists(key) ? key : "the first default set";
    const auto groupList = groupsOf(set);
    const auto& groups = mdlModel::objectRef(groupList, "FOV_Groups");
    for (int32_t i = 1; i <= groups.Count(); ++i) {
        const auto& group = mdlModel::objectRef(groups.Item(i).toDictionary(), "FOV group");
        // Reads one bound in page units. Text is parsed as an English number and other values must
        // pass isNumericBound; with millimetres as page unit, 20 mils becomes 0.508.
        const auto bound = [&](std::string_view name) {
            const compat::Variant& v = group.Item(name);
            double mils = 0;
            const bool ok = v.type() == compat::Variant::Type::String ? compat::tryParseEnglishNumber(v.toString(), mils)
                                                                      : mdlMain::isNumericBound(v);
            if (!ok)
                throw compat::Error(compat::err::TypeMismatch, "mdlPackage:getDefaultFOVForPitch",
                                    "Type mismatch: the bound \"" + std::string(name) + "\" of FOV group " +
                                        std::to_string(i) + " of " + setName + " holds " + v.toString() +
                                        ", which is no number");
            if (v.type() != compat::Variant::Type::String) mils = v.toDouble();
            return mdlFormatData::milsToPageUnits(mils);
        };
        const compat::Variant& from = group.Item(mdlMain::kFrom);
        const compat::Variant& to = group.Item(mdlMain::kTo);
        bool match = false;
        // The words are tested first because bound() would raise on "Min" or "Max". In the last
        // branch To is read only when From is not above the pitch. The pitch is compared
        // unrounded, unlike in the project lookup.
        if (isWord(from, mdlMain::kMinBound))
            match = bound(mdlMain::kTo) >= pitch;
        else if (isWord(to, mdlMain::kMaxBound))
            match = bound(mdlMain::kFrom) <= pitch;
        else
            match = bound(mdlMain::kFrom) <= pitch && pitch <= bound(mdlMain::kTo);
        if (match) {
            fov = group.Item(mdlMain::kFov).toInteger();
            resolution = group.Item(mdlMain::kResolution).toInteger();
            return;
        }
    }
}

}  // namespace mdlPackage
