#pragma once
// The project's field-of-view rule set and its read-only queries. The rule set
// is a compat::Dictionary held as the only item of clsProject.colFOVRules under
// "FOVRULES": "FOV_Groups", a collection of three group dictionaries reached by
// position 1 to 3; "UseAdd", 1 or 0, the add technique; "NewFOV", extra FOV
// sizes joined by "|". A group holds "From" and "To" (a pitch in the CAD page
// unit, as a number or regional number text, or one of "Min", "Max" and "--"),
// "FOV" (mils), "Snap" and "Resolution" (512 or 1024). A group counts as in use
// when its From or its To holds a number. None of the queries changes anything.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "compat/Variant.h"

namespace mdlMain {

inline constexpr std::string_view kFovRulesKey = "FOVRULES";
inline constexpr std::string_view kFovGroups = "FOV_Groups";
inline constexpr std::string_view kUseAdd = "UseAdd";
inline constexpr std::string_view kNewFov = "NewFOV";
inline constexpr std::string_view kFrom = "From";
inline constexpr std::string_view kTo = "To";
inline constexpr std::string_view kFov = "FOV";
inline constexpr std::string_view kSnap = "Snap";
inline constexpr std::string_view kResolution = "Resolution";
inline constexpr std::string_view kMinBound = "Min";
inline constexpr std::string_view kMaxBound = "Max";
inline constexpr std::string_view kNotInUse = "--";

// True when a number or a text that reads as a regional number.
bool isNumericBound(const compat::Variant& bound);

// True when a group in use has this FOV. False for an empty rule-set
// collection, one without "FOVRULES", a rule set without groups or with fewer
// than three; a missing collection or a FOV that is no whole number raises.
bool isRuleFov(int32_t fov);

// The FOV of every group in use, in group order (equal ones twice); True when
// there is one. Otherwise False with the single entry -1. Never raises.
bool getRuleFovs(std::vector<int32_t>& fovs);

// The rule FOVs that the packages of the board's components use, each once, in
// order of first use; True when there is one, else False with `fovs` untouched.
// An empty board key means the current board; a key the project lacks raises.
bool getBoardRuleFovs(std::vector<int32_t>& fovs, std::string_view boardKey);

// True when an item equals the value as a number; False also when the
// collection is missing or an item is no number.
bool collectionContainsValue(const std::shared_ptr<compat::Collection>& collection, int32_t value);

}  // namespace mdlMain
