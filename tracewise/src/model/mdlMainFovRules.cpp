/*
 * Answers questions about the project's field-of-view rule groups without changing them.
 * ruleGroups fetches the groups and inUse picks those with a numeric bound; isRuleFov and
 * getRuleFovs build on both. getBoardRuleFovs intersects the rule sizes with those that packageFov
 * derives from the pins of the packages placed on a board.
 */
#include "model/mdlMainFovRules.h"

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <unordered_set>

#include "compat/KeyedHash.h"
#include "compat/Numbers.h"
#include "compat/Text.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsPackage.h"
#include "model/clsPin.h"
#include "model/clsProject.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colPackages.h"
#include "model/colPins.h"
#include "model/mdlModelRefs.h"

namespace mdlMain {
namespace {

using mdlModel::objectRef;

// The three groups, or none when the guards of the rule queries say False.
std::shared_ptr<compat::Collection> ruleGroups() {
    const auto& rules = objectRef(objectRef(gProject, "gProject").colFOVRules(), "colFOVRules");
    if (rules.Count() == 0 || !rules.Exists(kFovRulesKey)) return nullptr;
    const auto ruleSet = rules.Item(kFovRulesKey).toDictionary();
    if (!ruleSet || !ruleSet->Exists(kFovGroups)) return nullptr;
    auto groups = ruleSet->Item(kFovGroups).toCollection();
    // The callers index positions 1 to 3 without checking, so a shorter collection is refused
    // here.
    if (!groups || groups->Count() < 3) return nullptr;
    return groups;
}

// One numeric bound is enough: a group from "Min" to 16 counts as in use, one from "Min" to "Max"
// does not.
bool inUse(const compat::Dictionary& group) {
    return (group.Exists(kFrom) && isNumericBound(group.Item(kFrom))) ||
           (group.Exists(kTo) && isNumericBound(group.Item(kTo)));
}

// The FOV of a package: the last pin that set it decides, an exception by its own
// FOV, any other pin by being the one of the largest pitch so far.
int32_t packageFov(const clsPackage& package) {
    // Exceptions leave largestPitch alone. Pins of pitch 20 with FOV 400, then an exception with
    // FOV 200, then pitch 15 give 200; a further pin of pitch 30 would take over with its own FOV.
    // Without pins, or with no exception and no positive pitch, the result is 0.
    int32_t fov = 0;
    double largestPitch = 0;
    for (const auto& pin : objectRef(package.colPins(), "colPins")) {
        if (pin->blnFOVException) {
            fov = pin->intFOV;
        } else if (pin->dblPitch > largestPitch) {
            largestPitch = pin->dblPitch;
            fov = pin->intFOV;
        }
    }
    return fov;
}

}  // namespace

bool isNumericBound(const compat::Variant& bound) {
    switch (bound.type()) {
        case compat::Variant::Type::Integer:
        case compat::Variant::Type::Long:
        case compat::Variant::Type::Double:
            return true;
        case compat::Variant::Type::String: {
            double ignored = 0;
            return compat::tryParseRegionalNumber(bound.toString(), ignored);
        }
        default:
            return false;
    }
}

bool isRuleFov(int32_t fov) {
    const auto groups = ruleGroups();
    if (!groups) return false;
    for (int32_t i = 1; i <= 3; ++i) {
        const auto group = groups->Item(i).toDictionary();
        // The FOV is read before the group is tested for use, so an unreadable FOV raises even in
        // an unused group.
        if (group && group->Item(kFov).toLong() == fov && inUse(*group)) return true;
    }
    return false;
}

bool getRuleFovs(std::vector<int32_t>& fovs) {
    fovs.assign(1, -1);
    try {
        const auto groups = ruleGroups();
        if (!groups) return false;
        bool found = false;
        for (int32_t i = 1; i <= 3; ++i) {
            const auto group = groups->Item(i).toDictionary();
            if (!group || !inUse(*group)) continue;
            const int32_t fov = group->Item(kFov).toLong();
            if (found) {
                fovs.push_back(fov);
            } else {
                fovs[0] = fov;
                found = true;
            }
        }
        return found;
    } catch (...) {
        return false;
    }
}

bool getBoardRuleFovs(std::vector<int32_t>& fovs, std::string_view boardKey) {
    const clsProject& project = objectRef(gProject, "gProject");
    const std::string key(boardKey.empty() ? std::string_view(project.strCurrentBoard) : boardKey);
    const auto board = objectRef(project.colBoards(), "colBoards").Item(key);
    std::vector<int32_t> ruleFovs;
    if (!getRuleFovs(ruleFovs)) return false;
    std::set<int32_t> pending(ruleFovs.begin(), ruleFovs.end());
    std::vector<int32_t> used;
    std::unordered_set<std::string, compat::KeyedHash, std::equal_to<>> handled;
    const colPackages& packages = objectRef(project.colPackages(), "colPackages");
    for (const auto& component : objectRef(objectRef(board, "clsBoard").colComponents(), "colComponents")) {
        const std::string& name = objectRef(component, "clsComponent").strPackageName;
        // Packages are taken once whatever the case of their name, since many components can share
        // one and packageFov walks all its pins.
        if (name.empty() || !packages.Exists(name) || !handled.insert(compat::upperCase(name)).second) continue;
        const int32_t fov = packageFov(objectRef(packages.Item(name), "clsPackage"));
        // erase tests and removes in one step: with 400 and 650 pending, the first package of 650
        // is recorded and a second is passed over.
        if (pending.erase(fov) == 0) continue;
        used.push_back(fov);
        if (pending.empty()) break;
    }
    if (used.empty()) return false;
    fovs = std::move(used);
    return true;
}

bool collectionContainsValue(const std::shared_ptr<compat::Collection>& collection, int32_t value) {
    try {
        if (!collection) return false;
        // An item that is no number ends the search through the catch, so a match counts only if
        // it comes earlier.
        for (const auto& item : *collection)
            if (item.toDouble() == value) return true;
    } catch (...) {
    }
    return false;
}

}  // namespace mdlMain
