/*
 * Turns the text of fov_data.ndf into pitch rules and then into the rule set's three pitch groups.
 * readFovDataFile walks the lines once, carrying the current unit along, and collects rules,
 * package texts, the ADD flag and the count of FOV/resolution pairs. rebuildFovGroups needs that
 * filled structure: it merges rules with the same pair into pitch ranges, ranks the ranges from
 * small to large and writes them out. When it returns false, fovDataWarning supplies the text for
 * the user.
 */
#include "ndf/mdlNDFLoadFovData.h"

#include <algorithm>
#include <cmath>

#include "compat/Error.h"
#include "compat/Numbers.h"
#include "compat/TextFile.h"
#include "model/mdlMainFovRules.h"
#include "model/mdlModelRefs.h"
#include "ndfcheck/mdlNDFLoadLines.h"

namespace mdlNDFLoad {
namespace {

// Empty pieces are kept and the result has at least one element, so index 0 is valid even for an
// empty text.
std::vector<std::string> splitAt(const std::string& text, char delimiter) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t end; (end = text.find(delimiter, start)) != std::string::npos; start = end + 1)
        parts.push_back(text.substr(start, end - start));
    parts.push_back(text.substr(start));
    return parts;
}

// Only blanks are cut; tabs have already become blanks in normalizeWhitespace.
std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

[[noreturn]] void fieldError(const std::filesystem::path& file, int32_t line, const std::string& field,
                             const std::string& what) {
    throw compat::Error(compat::err::TypeMismatch, "mdlNDFLoad:readFOVNDF",
                        file.filename().string() + " line " + std::to_string(line) + ", field " + field + ": " + what);
}

// Infinity and NaN are refused here because a NaN would pass both comparisons of the range check
// in int16Field.
double numberField(const std::filesystem::path& file, int32_t line, const std::string& field, const std::string& text) {
    double v = 0.0;
    if (!compat::tryParseEnglishNumber(text, v) || !std::isfinite(v))
        fieldError(file, line, field, "\"" + text + "\" is no number");
    return v;
}

int16_t int16Field(const std::filesystem::path& file, int32_t line, const std::string& field, const std::string& text) {
    const double v = numberField(file, line, field, text);
    // The limits leave room for a fraction that rounds back into range: 32767.4 passes, 32768 is
    // refused.
    if (v < -32768.5 || v > 32767.5) fieldError(file, line, field, "\"" + text + "\" is beyond 16 bits");
    return compat::toInt16(v);
}

// The rules that share one FOV/resolution pair, with the pitch range they span; -1 means no pitch
// taken yet. `first` points into the caller's rule vector, so that vector must not change while a
// set is in use.
struct FovSet {
    std::string pair;
    double minPitch = -1.0;
    double maxPitch = -1.0;
    const FovDataRule* first = nullptr;
};

// Without a rule only the bounds are written, and the group keeps whatever FOV, snap and
// resolution it had. The bounds are variants because they hold either a pitch or a marker text.
void setGroup(compat::Dictionary& group, compat::Variant from, compat::Variant to, const FovDataRule* rule) {
    group.Set(std::string(mdlMain::kFrom), std::move(from));
    group.Set(std::string(mdlMain::kTo), std::move(to));
    if (!rule) return;
    group.Set(std::string(mdlMain::kFov), compat::Variant(rule->fov));
    group.Set(std::string(mdlMain::kSnap), compat::Variant(rule->snap));
    group.Set(std::string(mdlMain::kResolution), compat::Variant(rule->resolution));
}

}  // namespace

// Rules are appended to `data`, but the pair count starts from nothing on each call, so `data`
// should come in fresh. Pitches before the first ".UNIT" line are taken as mils.
void readFovDataFile(const std::filesystem::path& file, const FovUnitConversion& toPageUnits, FovDataFile& data) {
    std::vector<std::string> pairs;
    int16_t unit = 1;
    int32_t lineNumber = 0;
    for (std::string line : readProgramLines(file)) {
        ++lineNumber;
        normalizeWhitespace(line, true);
        const bool record = line.starts_with("@");
        std::string cleaned;
        // The return value is not needed: a line with fewer than three fields comes back empty and
        // matches no branch below. A ".UNIT" line is the exception, since it is handed back
        // whatever its field count.
        cleanRecordLine(line, 3, "#", " ", "", cleaned);
        line = cleaned;
        if (record && !line.empty() && !line.starts_with(".UNIT")) {
            const std::vector<std::string> fields = splitAt(line, ' ');
            if (fields.size() < 3) continue;
            // "@QFP 20 15" is stored under "QFP" with the texts "20" and "15"; they are not
            // checked as numbers.
            data.packages.Set(fields[0].substr(1), {fields[1], fields[2]});
        } else if (line.starts_with(".UNIT")) {
            // ".UNIT: MILS" splits into ".UNIT" and " MILS", hence the trimming. The unit found
            // holds for the rules below it, not for those already converted.
            const std::vector<std::string> parts = splitAt(line, ':');
            if (parts.size() < 2) fieldError(file, lineNumber, "unit", "no colon");
            const std::string name = trimmed(parts[1]);
            unit = unitCode(name);
            if (unit < 0) fieldError(file, lineNumber, "unit", "\"" + name + "\" is none of INCHES, MILS and MILLIMETERS");
        } else if (line.starts_with(".FOV:") && !line.starts_with(".CHECKSUM:")) {
            std::string rule;
            // The keyword counts as a field, so five fields mean keyword, pitch, FOV, snap and
            // resolution. A shorter line is passed over without an error.
            if (!cleanRecordLine(line, 5, "#", " ", "", rule)) continue;
            const std::vector<std::string> fields = splitAt(rule, ' ');
            if (fields.size() < 5) continue;
            FovDataRule r;
            r.pitch = toPageUnits(numberField(file, lineNumber, "pitch", fields[1]), unit);
            r.fov = int16Field(file, lineNumber, "FOV", fields[2]);
            r.snap = int16Field(file, lineNumber, "snap", fields[3]);
            r.resolution = int16Field(file, lineNumber, "resolution", fields[4]);
            data.rules.push_back(r);
            // Built from the converted numbers, not the texts, so "15" and "015" give the same
            // pair. Snap and pitch play no part in it.
            const std::string pair = std::to_string(r.fov) + "_" + std::to_string(r.resolution);
            if (std::find(pairs.begin(), pairs.end(), pair) == pairs.end()) pairs.push_back(pair);
            data.distinctFovs = static_cast<int32_t>(pairs.size());
            // A five-field rule leaves the flag as an earlier rule set it; a sixth word other than
            // "ADD" sets it to 0.
            if (fields.size() == 6) data.useAdd = fields[5] == "ADD" ? 1 : 0;
        }
    }
}

// `folder` has to end with a separator, since the file name is joined straight onto it.
std::string fovDataWarning(const std::string& folder) {
    return "Unable to load non-standard FOV definitions from FOV_DATA.NDF.\r\n"
           "Tracewise will use default values.\r\n\r\n"
           "FOV definitions can be refined by doing the following:\r\n"
           "\t1) View the original " + folder + "fov_data.ndf\r\n"
           "\t    values in a text editor.\r\n"
           "\t2) Select the Tracewise step \r\n"
           "\t    Panel Level Optional Processes > Adjust Fields of View\r\n"
           "\t3) Update the default FOV/Resolution data\r\n"
           "\t    to better reflect the original settings.";
}

bool rebuildFovGroups(const FovDataFile& data, compat::Dictionary& ruleSet) {
    // Applied ahead of the checks, so the flag is taken over even when the groups are refused.
    if (data.useAdd) ruleSet.Set(std::string(mdlMain::kUseAdd), compat::Variant(*data.useAdd));
    if (data.rules.empty() || data.distinctFovs < 1 || data.distinctFovs > 3) return false;
    const compat::Collection& groups =
        mdlModel::objectRef(ruleSet.Item(std::string(mdlMain::kFovGroups)).toCollection(), "FOV_Groups");
    auto group = [&](int32_t n) -> compat::Dictionary& {
        return mdlModel::objectRef(groups.Item(n).toDictionary(), "FOV group");
    };
    const std::string notInUse(mdlMain::kNotInUse), max(mdlMain::kMaxBound);
    // A single rule covers the whole pitch range from 0 up, so its own pitch is not used.
    if (data.rules.size() == 1) {
        setGroup(group(1), compat::Variant(0.0), compat::Variant(max), &data.rules.front());
        setGroup(group(2), compat::Variant(notInUse), compat::Variant(notInUse), nullptr);
        setGroup(group(3), compat::Variant(notInUse), compat::Variant(max), nullptr);
        return true;
    }
    // Pitches 20 and 30 with pair "15_12" and pitch 50 with "20_12" give two sets, 20 to 30 and 50
    // to 50.
    std::vector<FovSet> sets;
    for (const FovDataRule& r : data.rules) {
        const std::string pair = std::to_string(r.fov) + "_" + std::to_string(r.resolution);
        auto it = std::find_if(sets.begin(), sets.end(), [&](const FovSet& s) { return s.pair == pair; });
        // The first rule of a pair stands for the set, so its snap is the one the group gets.
        if (it == sets.end()) it = sets.insert(sets.end(), FovSet{pair, -1.0, -1.0, &r});
        if (it->minPitch == -1.0 || it->minPitch > r.pitch) it->minPitch = r.pitch;
        if (it->maxPitch == -1.0 || it->maxPitch < r.pitch) it->maxPitch = r.pitch;
    }
    // The ends do not count as inside, so ranges 10 to 20 and 20 to 30 may share the pitch 20.
    auto inside = [](double v, const FovSet& s) { return v > s.minPitch && v < s.maxPitch; };
    for (size_t i = 0; i < sets.size(); ++i)
        for (size_t j = i + 1; j < sets.size(); ++j)
            if (inside(sets[i].minPitch, sets[j]) || inside(sets[i].maxPitch, sets[j])) return false;
    std::vector<const FovSet*> ranked;
    std::vector<bool> done(sets.size(), false);
    // Each pass takes the first remaining set that has no other remaining set wholly below it,
    // then starts over. With 50 to 60 listed before 20 to 30, the first pass skips 50 to 60 and
    // takes 20 to 30. The set with the smallest lower bound always qualifies, so every pass adds
    // one and the loop ends.
    while (ranked.size() < sets.size()) {
        for (size_t i = 0; i < sets.size(); ++i) {
            if (done[i]) continue;
            bool below = false;
            for (size_t j = 0; j < sets.size() && !below; ++j)
                below = !done[j] && j != i && sets[j].maxPitch < sets[i].minPitch;
            if (below) continue;
            done[i] = true;
            ranked.push_back(&sets[i]);
            break;
        }
    }
    // The lowest group starts at 0 and a third one runs to the upper bound, whatever their rules
    // say. Sets 20 to 30 and 50 to 60 become groups 0 to 30 and 50 to 60, leaving the gap between
    // 30 and 50 to the caller.
    setGroup(group(1), compat::Variant(0.0), compat::Variant(ranked[0]->maxPitch), ranked[0]->first);
    if (ranked.size() > 1)
        setGroup(group(2), compat::Variant(ranked[1]->minPitch), compat::Variant(ranked[1]->maxPitch), ranked[1]->first);
    else
        setGroup(group(2), compat::Variant(notInUse), compat::Variant(notInUse), nullptr);
    if (ranked.size() > 2)
        setGroup(group(3), compat::Variant(ranked[2]->minPitch), compat::Variant(max), ranked[2]->first);
    else
        setGroup(group(3), compat::Variant(notInUse), compat::Variant(max), nullptr);
    return true;
}

}  // namespace mdlNDFLoad
