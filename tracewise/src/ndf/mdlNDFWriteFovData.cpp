/*
 * Writes fov_data.ndf from the project's field-of-view rules: first a line or two for each pitch
 * step, then one line for each split package that is an exception to them. The rules pass from the
 * project's dictionaries through usedGroups into a short list, which writeFovDataLines turns into
 * mils. The exceptions come from joining the project's packages with the split boards of the
 * export state, so that table and the page unit must be set before the writer starts. Unusable
 * project data ends the writer with an error instead of a partial rule.
 */
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "app/mdlRegional.h"
#include "compat/Error.h"
#include "compat/KeyedHash.h"
#include "compat/Text.h"
#include "compat/Variant.h"
#include "model/clsProject.h"
#include "model/colPackages.h"
#include "model/colPins.h"
#include "model/mdlModelRefs.h"
#include "ndf/colSplitBoards.h"
#include "ndf/colSplitPackageInfos.h"
#include "ndf/colSplitPackages.h"
#include "ndf/mdlNDFWriteFootprints.h"
#include "ndf/mdlNDFWriteFrame.h"
#include "ndf/mdlNDFWritePanelFiles.h"
#include "ndf/mdlNDFWriteState.h"
#include "ndfcheck/NdfOutputFile.h"
#include "ndfcheck/NdfText.h"
#include "ndfcheck/mdlCheckSum.h"

namespace mdlNDFWrite {
namespace {

using mdlModel::objectRef;

const char* const kSource = "mdlNDFWrite:writeFovDataNdf";

[[noreturn]] void fail(const std::string& text) { throw compat::Error(compat::err::InvalidArgument, kSource, text); }

// Only a value of type String can match, so a numeric bound such as 0 is never taken for a mark.
bool isWord(const compat::Variant& v, std::string_view word) {
    return v.type() == compat::Variant::Type::String && compat::equalsIgnoreCase(v.toString(), word);
}

const compat::Variant& entry(const compat::Dictionary& d, std::string_view key) {
    if (!d.Exists(key)) fail("The field-of-view rules have no \"" + std::string(key) + "\".");
    return d.Item(key);
}

// One used group: its lower pitch bound (page units) and its settings.
struct FovGroup {
    double from = 0;
    int16_t fov = 0, snap = 0, resolution = 0;
};

// A missing key throws inside the try and again in the handler, where the value is looked up for
// the text, so that error leaves with its own message; the "is no 16-bit integer" text is for
// values that exist but do not convert.
int16_t setting(const compat::Dictionary& g, std::string_view key) {
    try {
        return entry(g, key).toInteger();
    } catch (compat::Error& e) {
        e.description =
            "The " + std::string(key) + " \"" + entry(g, key).toString() + "\" is no 16-bit integer: " + e.description;
        throw;
    }
}

// Reads the first rule dictionary and its first three groups; further ones are ignored. The result
// keeps their order and holds zero to three entries.
std::vector<FovGroup> usedGroups(bool& useAdd) {
    const clsProject& project = objectRef(gProject, "gProject");
    const compat::Collection& rules = objectRef(project.colFOVRules(), "colFOVRules");
    if (rules.Count() < 1) fail("The project has no field-of-view rules.");
    const auto dict = rules.Item(1).toDictionary();
    if (!dict) fail("The field-of-view rules are no dictionary.");
    useAdd = mdlRegional::getBooleanFromString(entry(*dict, "UseAdd").toString());
    const auto groups = entry(*dict, "FOV_Groups").toCollection();
    if (!groups || groups->Count() < 3) fail("The field-of-view rules hold fewer than three groups.");
    std::vector<FovGroup> used;
    for (int32_t i = 1; i <= 3; ++i) {
        NdfText::inRecord([&] { return "field-of-view group " + std::to_string(i); },
                          [&] {
                              const auto g = groups->Item(i).toDictionary();
                              // The replacement must come before the references below are taken,
                              // so that they see the number.
                              if (!g) fail("The group is no dictionary.");
                              // The lower bound "Min" is the pitch 0, and stays so in the rules.
                              if (isWord(entry(*g, "From"), "Min")) g->Set("From", compat::Variant(0.0));
                              const compat::Variant& from = entry(*g, "From");
                              // The upper bound is only tested for the "--" mark, as a range ends
                              // where the next used group starts.
                              const compat::Variant& to = entry(*g, "To");
                              // Leaves the lambda for this group alone; the loop goes on with the
                              // next one.
                              if (isWord(from, "--") || isWord(to, "--")) return;
                              FovGroup u;
                              try {
                                  u.from = from.toDouble();
                              } catch (compat::Error& e) {
                                  e.description =
                                      "The pitch bound \"" + from.toString() + "\" is no number: " + e.description;
                                  throw;
                              }
                              u.fov = setting(*g, "FOV");
                              u.snap = setting(*g, "Snap");
                              u.resolution = setting(*g, "Resolution");
                              used.push_back(u);
                          });
    }
    return used;
}

void writeRuleLine(NdfOutputFile& file, double pitchMils, const FovGroup& g, bool useAdd) {
    std::string line = ".FOV: ";
    NdfText::appendNumber(line, pitchMils);
    line += " " + std::to_string(g.fov) + " " + std::to_string(g.snap) + " " + std::to_string(g.resolution) + " ";
    if (useAdd) line += "ADD";
    mdlCheckSum::printLine(file, line);
}

// The first pin's flag decides whether a package is an exception, and the last pin supplies the
// values.
void writeExceptions(NdfOutputFile& file) {
    const clsProject& project = objectRef(gProject, "gProject");
    const colSplitBoards& table = objectRef(exportState().g_colSplitBoards, "g_colSplitBoards");
    // Covers the whole file, in upper case, so names that differ only in case are written once.
    std::unordered_set<std::string, compat::KeyedHash, std::equal_to<>> written;
    for (const auto& p : objectRef(project.colPackages(), "colPackages")) {
        const clsPackage& package = objectRef(p, "clsPackage");
        const colPins& pins = objectRef(package.colPins(), "colPins");
        // Item(1) and Item(Count) below need at least one pin.
        if (pins.Count() == 0) fail("The package " + package.strName + " has no pins.");
        if (!pins.Item(1)->blnFOVException) continue;
        const clsPin& last = *pins.Item(pins.Count());
        // Built before the boards are searched, so the pin's values are converted even when no
        // split board uses the package.
        std::string values;
        NdfText::inRecord([&] { return "package " + package.strName + ", pin " + last.strName; },
                          [&] {
                              values = " " + std::to_string(NdfText::field16(last.intFOV, "field of view")) + " " +
                                       std::to_string(NdfText::field16(last.intResolution, "resolution"));
                          });
        for (const auto& board : table) {
            const colSplitPackages& packages = objectRef(board->colSplitPackages(), "colSplitPackages");
            if (!packages.Exists(package.strName)) continue;
            const clsSplitPackage& split = *packages.Item(package.strName);
            const colSplitPackageInfos& infos = objectRef(split.colSplitPackageInfos(), "colSplitPackageInfos");
            int32_t w = 0;
            for (const auto& info : infos) {
                // The portion number w counts from 1 within each split package, and the last
                // member tells whether there are several: two infos give 1 and 2 with true, a
                // single one gives 1 with false.
                const std::string name = splitPackageId(SplitPortion{*board, split, *info, ++w, infos.Count() > 1});
                if (written.insert(compat::upperCase(name)).second) mdlCheckSum::printLine(file, "@" + name + values);
            }
        }
        // Printed for each exception package, also when none of its names was new.
        mdlCheckSum::printLine(file, "");
    }
}

void writeFovDataLines(NdfOutputFile& file) {
    mdlCheckSum::printLine(file, ".UNIT: mils");
    mdlCheckSum::printLine(file, "");
    bool useAdd = false;
    const std::vector<FovGroup> used = usedGroups(useAdd);
    const double f = getUnitFactor(exportState().intPageUnit, 1);
    // The loop below starts at the second group, so a single group needs its line here. Without
    // used groups there is no rule line.
    if (used.size() == 1) writeRuleLine(file, used[0].from * f, used[0], useAdd);
    // With groups starting at 0, 20 and 40 mils the pitches written are 19.999 (first group), 20
    // and 39.999 (second) and 40 (third); the first group's own start does not appear.
    for (size_t k = 1; k < used.size(); ++k) {
        // Just below each further group's start, still with the group before it.
        writeRuleLine(file, used[k].from * f - 0.001, used[k - 1], useAdd);
        writeRuleLine(file, used[k].from * f, used[k], useAdd);
    }
    for (int i = 0; i < 4; ++i) mdlCheckSum::printLine(file, "");
    writeExceptions(file);
}

}  // namespace

bool writeFovDataNdf(const std::filesystem::path& panelFolder) {
    return writeNdfFile(panelFolder, {"fov_data.ndf", "fovDataNdf.header"}, writeFovDataLines);
}

}  // namespace mdlNDFWrite
