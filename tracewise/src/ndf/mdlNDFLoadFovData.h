#pragma once
// The rules of fov_data.ndf: ".FOV:" breakpoints (pitch, FOV, snap,
// resolution, optionally "ADD"), ".UNIT:" lines for the pitches that follow,
// and "@" package records with their FOV and resolution; and the pitch groups
// the breakpoints stand for.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "compat/OrderedDictionary.h"
#include "compat/Variant.h"

namespace mdlNDFLoad {

struct FovDataRule {
    double pitch = 0.0;  // in the CAD page unit
    int16_t fov = 0;
    int16_t snap = 0;
    int16_t resolution = 0;
};

struct FovDataFile {
    std::vector<FovDataRule> rules;                                 // file order
    compat::OrderedDictionary<std::pair<std::string, std::string>> packages;  // name -> FOV, resolution texts
    std::optional<int32_t> useAdd;                                  // from the last six-field rule
    int32_t distinctFovs = 0;                                       // distinct FOV/resolution pairs
};

// Converts a length in a file unit (0 inches, 1 mils, 2 millimetres) into the page unit.
using FovUnitConversion = std::function<double(double value, int16_t unit)>;

// Reads the lines of `file` into `data`; the last record of a package counts.
// A pitch, FOV, snap or resolution that is no number or beyond 16 bits, or a
// ".UNIT" line without a colon, raises an error naming the file, line and
// field; `data` keeps what came before.
void readFovDataFile(const std::filesystem::path& file, const FovUnitConversion& toPageUnits, FovDataFile& data);

// Puts the groups the rules stand for into the rule set's "FOV_Groups" (three
// group dictionaries) and applies "UseAdd" when the file set it. False, groups
// untouched, when no rule was read, more than three FOV/resolution pairs occur
// or the pitch ranges of two pairs cross; the caller then warns. With two or
// more rules the caller closes the gaps between the groups afterwards.
bool rebuildFovGroups(const FovDataFile& data, compat::Dictionary& ruleSet);

// The warning shown when the file's groups cannot be taken.
std::string fovDataWarning(const std::string& folder);

}  // namespace mdlNDFLoad
