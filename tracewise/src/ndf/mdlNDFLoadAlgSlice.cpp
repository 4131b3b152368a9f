/*
 * Reads the slice orders of algslice.ndf into a tree of families, subtypes, slices and algorithms
 * and hands it to the project's current panel. readFamAlgNm first collects the families on offer,
 * then readAlgSliceNdf goes through algslice.ndf twice: once for slice orders and view options,
 * once for the "@" lines, which can only fill slices that already exist. The tree is then pruned,
 * cut to five slices and renumbered, in that order, because the SLICEn keys hold the numbers of
 * the file until the last step. It reaches the panel at the very end, so a failure before that
 * leaves the panel's earlier tree in place. The project, the subtype number map and the debug flag
 * are shared global state.
 */
#include "ndf/mdlNDFLoadAlgSlice.h"

#include <cmath>
#include <filesystem>
#include <vector>

#include "app/DirectoryUtilk7rState.h"
#include "app/mdlFamilyFiles.h"
#include "app/mdlFormatDataLists.h"
#include "app/mdlMainEnvironment.h"
#include "compat/Error.h"
#include "compat/Numbers.h"
#include "compat/Paths.h"
#include "compat/Text.h"
#include "compat/TextFile.h"
#include "model/AlgorithmFamilyLibrary.h"
#include "model/clsAlgSliceAlgName.h"
#include "model/clsAlgSliceFamily.h"
#include "model/clsAlgSliceSlice.h"
#include "model/clsAlgSliceSubtype.h"
#include "model/clsPanel.h"
#include "model/clsProject.h"
#include "model/colAlgSliceAlgNames.h"
#include "model/colAlgSliceFamilies.h"
#include "model/colAlgSliceSlices.h"
#include "model/colAlgSliceSubtypes.h"
#include "model/colPanels.h"
#include "model/mdlBoardProcessesSubtypes.h"
#include "model/mdlModelRefs.h"
#include "ndf/mdlNDFLoadSubtypes.h"
#include "ndfcheck/mdlNDFLoadLines.h"

namespace mdlNDFLoad {
namespace {

// Thirteen characters long; parseSliceOrder takes the text from offset 14, past this keyword and
// the one blank after it.
constexpr const char* kSliceOrder = ".SLICE_ORDER:";

// Splits at blanks only and drops empty fields, so leading, trailing and repeated blanks do no
// harm; a tab would stay inside a field.
std::vector<std::string> splitBlanks(const std::string& line) {
    std::vector<std::string> fields;
    size_t start = 0;
    // The "<=" lets the loop run once more when the line ends in a blank: start then equals the
    // size, substr gives an empty field, and the missing blank ends the loop.
    while (start <= line.size()) {
        const size_t end = line.find(' ', start);
        const std::string field = line.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!field.empty()) fields.push_back(field);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return fields;
}

// The size test comes first, so a line shorter than the prefix is simply no match.
bool startsWithNoCase(const std::string& text, std::string_view prefix) {
    return text.size() >= prefix.size() && compat::equalsIgnoreCase(std::string_view(text).substr(0, prefix.size()), prefix);
}

// The offset as written: the absolute value rounded to one decimal, shortest form.
double offsetValue(const std::string& text) {
    // Text that does not parse, infinity and NaN all count as an offset of 0, so a token is never
    // rejected because of its number.
    double v = 0.0;
    return compat::tryParseEnglishNumber(text, v) && std::isfinite(v) ? v : 0.0;
}
// The sign is dropped here because sliceTokenName writes it separately: -2.04 rounds to -2 and
// comes back as "2".
std::string offsetText(double v) { return compat::generalNumberText(std::fabs(compat::roundDecimals(v, 1))); }

// An existing regular file of `folder`, not a link; empty when none.
std::filesystem::path folderFile(const std::string& folder, std::string_view name) {
    const std::filesystem::path file = compat::findCaseInsensitive(folder, name);
    std::error_code ec;
    // is_regular_file follows links, so a link needs its own test first. With the error code
    // passed in, a file that cannot be examined is treated as absent and nothing is thrown.
    if (file.empty() || std::filesystem::is_symlink(file, ec) || !std::filesystem::is_regular_file(file, ec)) return {};
    return file;
}

colAlgSliceSubtypes& subtypesOf(const clsAlgSliceFamily& family) {
    return mdlModel::objectRef(family.colAlgSliceSubtypes(), "colAlgSliceSubtypes");
}

// The table maps a family to a comma list of its subtypes. Families without a slice order are
// passed over, so an option never creates a tree entry, and flags are only turned on here, never
// off.
void setViewFlags(colAlgSliceFamilies& tree, const FamilyList& table, bool singleView) {
    for (const auto& [family, items] : table) {
        if (!tree.Exists(family)) continue;
        colAlgSliceSubtypes& subtypes = subtypesOf(*tree.Item(family));
        auto set = [singleView](clsAlgSliceSubtype& s) { (singleView ? s.bPinsSingleView : s.bPinsExcViews) = true; };
        // When ALL occurs in the list, the flag goes to every subtype the tree holds at this
        // moment and the rest of the list is not looked at. That is why the slice orders must be
        // complete before this runs.
        if (items.find("ALL") != std::string::npos) {
            for (const auto& s : subtypes) set(*s);
            continue;
        }
        size_t start = 0;
        while (start <= items.size()) {
            const size_t end = items.find(',', start);
            const std::string item = items.substr(start, end == std::string::npos ? std::string::npos : end - start);
            std::string name;
            // An item that resolves to no subtype name, or to one without a slice order, is passed
            // over without a message.
            if (getNdfSubtypeName(family, item, name) && subtypes.Exists(name)) set(*subtypes.Item(name));
            if (end == std::string::npos) break;
            start = end + 1;
        }
    }
}

// Field 1 is the family and field 2 its subtype list. Several lines for one family add up: "A"
// followed by "B,C" gives "A,B,C", which setViewFlags later splits at the commas.
void addOption(FamilyList& table, const std::string& line) {
    std::string cleaned;
    if (!cleanRecordLine(line, 3, "#", " ", "ALL", cleaned)) return;
    const std::vector<std::string> fields = splitBlanks(cleaned);
    if (fields.size() < 3) return;
    if (table.Exists(fields[1]))
        mdlFormatData::appendDelimited(table.Item(fields[1]), fields[2], ",");
    else
        table.Add(fields[1], fields[2]);
}

// One slice-order line; a bad one is left out and reported with its file and line, so
// that the good families still come in.
// The subtypes the slice-order lines made, with their line numbers.
using SliceOrderLines = std::vector<std::pair<std::shared_ptr<clsAlgSliceSubtype>, int32_t>>;

// Every subtype made is noted in `made`, including one that a later line replaces in the tree. The
// functions that go through `made` afterwards therefore check that the very same object is still
// in the tree.
void sliceOrderLine(const std::string& line, colAlgSliceFamilies& tree, const FamilyList& families,
                    const std::string& path, int32_t lineNumber, NdfReadMessages* messages, SliceOrderLines& made) {
    // Only compat::Error costs just the one line; another exception goes up to readAlgSliceNdf and
    // ends the whole read.
    try {
        std::shared_ptr<clsAlgSliceSubtype> subtype;
        // A line whose family is not among those on offer returns false and is skipped without a
        // message.
        if (parseSliceOrder(line, tree, families, &subtype)) made.emplace_back(subtype, lineNumber);
    } catch (const compat::Error& e) {
        if (messages)
            messages->push_back({path + ", line " + std::to_string(lineNumber) + ": " + e.description +
                                     "\r\n\r\nThe line is left out; the other slice orders are read.",
                                 "Slice order left out"});
    }
}

// ORB2 measures a joint with SPC: each ORB2 slice order left, after pruning,
// with a slice that runs algorithms without SPC is named in one message.
void reportSlicesWithoutSpc(const colAlgSliceFamilies& tree, const SliceOrderLines& made, const std::string& path,
                            NdfReadMessages* messages) {
    if (!messages || !tree.Exists("ORB2")) return;
    const colAlgSliceSubtypes& subtypes = subtypesOf(*tree.Item("ORB2"));
    std::string lines;
    for (const auto& [subtype, lineNumber] : made) {
        // Compares the objects and not just the names: an order replaced by a later line of the
        // same name has a namesake in the tree, and reporting it would name the wrong line.
        if (!subtype->colAlgSliceSlices() || !subtypes.Exists(subtype->strName) ||
            subtypes.Item(subtype->strName) != subtype)
            continue;
        std::string without;
        int32_t count = 0;
        for (const auto& slice : *subtype->colAlgSliceSlices()) {
            // A slice without an algorithm collection counts as running without SPC.
            if (slice->colAlgSliceAlgNames() && slice->colAlgSliceAlgNames()->Exists("SPC")) continue;
            // Cutting the five letters of "SLICE" leaves the number, "SLICE3" giving "3". It is
            // the number in the file only as long as numberSlicesByPosition has not run.
            mdlFormatData::appendDelimited(without, compat::upperCase(slice->strKeyword).substr(5), ", ");
            ++count;
        }
        if (count > 0)
            lines += "\r\n" + path + ", line " + std::to_string(lineNumber) + ": subtype " + subtype->strName +
                     (count == 1 ? ", slice " : ", slices ") + without;
    }
    if (lines.empty()) return;
    messages->push_back({"These ORB2 slice orders run algorithms without SPC:" + lines +
                             "\r\n\r\nSetup Algorithms turns SPC on for every ORB2 slice, and the export writes "
                             "the slice orders so (the NDF compiler refuses an ORB2 slice that runs algorithms "
                             "without SPC).",
                         "ORB2 slices without SPC"});
}

// The engine loads at most five slices a view, and the NDF compiler refuses a
// subtype of more: a slice order left, after pruning, with more keeps its first
// five (the pad slice among them, else none). An algorithm its family runs on
// the last slice only moves from the slices left out to the fifth, where it
// runs as it would have on the last; each such order is named in one message
// with the slices left out and the other algorithms they ran.
void keepFiveSlices(const colAlgSliceFamilies& tree, const SliceOrderLines& made, const std::string& path,
                    NdfReadMessages* messages) {
    constexpr int32_t kMostSlices = 5;
    // Static, so the library is built once, at the first call, and shared by the later ones.
    static const AlgorithmFamilyLibrary library;
    std::string lines;
    for (const auto& [subtype, lineNumber] : made) {
        const auto& slices = subtype->colAlgSliceSlices();
        if (!slices || slices->Count() <= kMostSlices) continue;
        // `made` holds no family, so the owner is found by looking for this very object in each
        // family. None is found for an order that was replaced or pruned, and such an order is
        // skipped.
        const clsAlgSliceFamily* family = nullptr;
        for (const auto& f : tree)
            if (f->colAlgSliceSubtypes() && f->colAlgSliceSubtypes()->Exists(subtype->strName) &&
                f->colAlgSliceSubtypes()->Item(subtype->strName) == subtype)
                family = f.get();
        if (!family) continue;
        const auto& last = slices->Item(kMostSlices);
        // The fifth slice needs a collection to receive the algorithms moved to it, so one is made
        // when it has none.
        if (!last->colAlgSliceAlgNames()) last->colAlgSliceAlgNames(std::make_shared<colAlgSliceAlgNames>());
        colAlgSliceAlgNames& lastNames = *last->colAlgSliceAlgNames();
        std::string leftOut, moved;
        for (int32_t i = kMostSlices + 1; i <= slices->Count(); ++i) {
            const auto& slice = slices->Item(i);
            std::string ran;
            if (slice->colAlgSliceAlgNames())
                for (const auto& algorithm : *slice->colAlgSliceAlgNames()) {
                    const std::string& name = algorithm->strName;
                    // Three outcomes for an algorithm of a slice left out: one that is not bound
                    // to the last slice is lost and listed in brackets; one that is bound moves to
                    // the fifth slice; one the fifth slice already runs needs neither move nor
                    // mention.
                    if (!library.runsOnLastSlice(family->strName, name)) {
                        mdlFormatData::appendDelimited(ran, name, ", ");
                    } else if (!lastNames.Exists(name)) {
                        lastNames.Add(name, name, name, name);
                        mdlFormatData::appendDelimited(moved, name, ", ");
                    }
                }
            mdlFormatData::appendDelimited(leftOut, slice->strName + (ran.empty() ? "" : " (" + ran + ")"), ", ");
        }
        while (slices->Count() > kMostSlices) slices->Remove(slices->Count());
        // Pruning has already turned lngPadSlice into a position, so it can be compared with the
        // limit directly: 5 stays, 6 has gone with its slice and becomes 0, no pad slice.
        if (subtype->lngPadSlice > kMostSlices) subtype->lngPadSlice = 0;
        lines += "\r\n" + path + ", line " + std::to_string(lineNumber) + ": " + family->strName + " subtype " +
                 subtype->strName + ", slices left out: " + leftOut;
        if (!moved.empty()) lines += "; " + moved + " now on " + last->strName;
    }
    // The slices are cut whether or not the caller wants messages; only the report depends on
    // `messages`.
    if (lines.empty() || !messages) return;
    messages->push_back({"These slice orders have more than five slices:" + lines +
                             "\r\n\r\nThe project keeps the first five slices of each, with their algorithms, and "
                             "the export writes those (the NDF compiler refuses a subtype of more than five slices). "
                             "An algorithm its family runs on the last slice runs on the fifth; the algorithms named "
                             "in brackets with a slice left out are not run.",
                         "Slice orders of more than five slices"});
}

// A slice order's subtype as its line left it in the tree, with its family.
struct SliceOrderInTree {
    std::string family;
    // Shared ownership keeps the subtype alive after pruning takes it out of the tree, so its name
    // can still be reported.
    std::shared_ptr<clsAlgSliceSubtype> subtype;
    int32_t lineNumber = 0;
};

// To be taken before pruneEmptySlices runs. Comparing the objects leaves out orders that a later
// line replaced, which would otherwise look as if pruning had removed them.
std::vector<SliceOrderInTree> inTree(const colAlgSliceFamilies& tree, const SliceOrderLines& made) {
    std::vector<SliceOrderInTree> out;
    for (const auto& [subtype, lineNumber] : made)
        for (const auto& f : tree)
            if (f->colAlgSliceSubtypes() && f->colAlgSliceSubtypes()->find(subtype->strName) == subtype)
                out.push_back({f->strName, subtype, lineNumber});
    return out;
}

// The slice orders whose every slice runs no algorithm, which pruning took out
// of the tree (`before`: the orders in it before), named in one message.
void reportSubtypesWithoutSlices(const colAlgSliceFamilies& tree, const std::vector<SliceOrderInTree>& before,
                                 const std::string& path, NdfReadMessages* messages) {
    std::string lines;
    for (const SliceOrderInTree& order : before) {
        const auto& subtypes = tree.find(order.family) ? tree.find(order.family)->colAlgSliceSubtypes() : nullptr;
        // Still in the tree as the same object means the order kept at least one slice. An order
        // that listed no slices at all is pruned too and ends up in this report.
        if (subtypes && subtypes->find(order.subtype->strName) == order.subtype) continue;
        lines += "\r\n" + path + ", line " + std::to_string(order.lineNumber) + ": " + order.family + " subtype " +
                 order.subtype->strName;
    }
    if (lines.empty() || !messages) return;
    messages->push_back({"These slice orders run no algorithm on any slice:" + lines +
                             "\r\n\r\nThe project leaves them out: their subtypes take the slices Setup "
                             "Algorithms gives their family (its ALL slice order, else the family's defaults), "
                             "and the export writes those.",
                         "Slice orders without algorithms"});
}

// Each subtype's slices keyed SLICE1, SLICE2, ... by position again, as the
// editor, the export and the project file take them.
void numberSlicesByPosition(colAlgSliceFamilies& tree) {
    // Runs last, since matching "@" lines, finding the pad slice and naming slices in messages all
    // rely on the file's numbers. lngPadSlice needs no change here: pruning already made it a
    // position.
    for (const auto& family : tree) {
        if (!family->colAlgSliceSubtypes()) continue;
        for (const auto& subtype : *family->colAlgSliceSubtypes()) {
            const auto& slices = subtype->colAlgSliceSlices();
            if (!slices) continue;
            bool numbered = true;
            // Both the collection key and the slice's own keyword must fit the position. Slices 1
            // and 3 left after pruning fail at the second one (SLICE3) and become SLICE1 and
            // SLICE2.
            for (int32_t i = 1; i <= slices->Count() && numbered; ++i)
                numbered = slices->KeyAt(i) == "SLICE" + std::to_string(i) &&
                           slices->Item(i)->strKeyword == slices->KeyAt(i);
            if (numbered) continue;
            // A new collection is filled and put in place of the old one, so no new key can clash
            // with an old one still in use.
            auto renumbered = std::make_shared<colAlgSliceSlices>();
            for (int32_t i = 1; i <= slices->Count(); ++i) {
                const auto& slice = slices->Item(i);
                const std::string key = "SLICE" + std::to_string(i);
                renumbered->Add(slice->strName, key, slice->colAlgSliceAlgNames(), key);
            }
            subtype->colAlgSliceSlices(renumbered);
        }
    }
}

}  // namespace

// Brings a slice token to one spelling: "TOP" becomes "TOP+0" and "BTM-3" becomes "BOTTOM-3".
// `bare` reports a TOP or BOTTOM token with offset 0, `padSlice` a token in parentheses. A token
// that is neither comes back unchanged except for its percent signs.
std::string sliceTokenName(std::string token, bool& bare, bool& padSlice) {
    bare = false;
    padSlice = false;
    std::erase(token, '%');
    std::string name = token;
    const bool top = token.starts_with("TOP");
    if (top || token.starts_with("BTM") || token.starts_with("BOTTOM")) {
        const bool shortForm = top || token.starts_with("BTM");
        const double v = offsetValue(token.substr(shortForm ? 3 : 6));
        std::string sign = token.find('-') != std::string::npos ? "-" : "+";
        // A zero offset is written with plus, so "TOP-0" and "TOP" get the same name. The
        // spelled-out BOTTOM is rounded before this test and the short forms are not:
        // "BOTTOM-0.04" becomes "BOTTOM+0", while "BTM-0.04" keeps its minus and becomes
        // "BOTTOM-0".
        if ((shortForm ? v : compat::roundDecimals(v, 1)) == 0.0) sign = "+";
        // Tests the unrounded value, so an offset of 0.04 is not bare although its name ends in 0.
        bare = v == 0.0;
        name = std::string(top ? "TOP" : "BOTTOM") + sign + offsetText(v);
    }
    // A token that opens with a parenthesis skips the branch above, so its stem stays as written:
    // "(BTM-2.5)" gives "BTM-2.5" and marks the pad slice.
    if (name.find('(') != std::string::npos && name.size() > 2 && name.find(')', 2) != std::string::npos) {
        std::erase(name, '(');
        std::erase(name, ')');
        padSlice = true;
        // The first of "+", "-" and "@" that occurs anywhere in the name, tried in that order,
        // splits stem and offset. With none of them the whole name is the stem and the offset is
        // 0, so "(PAD)" becomes "PAD+0".
        const char* sign = name.find('+') != std::string::npos   ? "+"
                           : name.find('-') != std::string::npos ? "-"
                           : name.find('@') != std::string::npos ? "@"
                                                                 : "+";
        const size_t at = name.find(sign);
        const std::string stem = name.substr(0, at);
        const double v = at == std::string::npos ? 0.0 : offsetValue(name.substr(at + 1));
        // A zero offset turns "-" into "+", but "@" is kept.
        if (std::string_view(sign) != "@" && v == 0.0) sign = "+";
        name = stem + sign + offsetText(v);
    }
    return name;
}

// Returns false for a line that is no slice order or names a family not on offer, throws when the
// subtype is missing, and otherwise puts the subtype into the tree. That throw comes before the
// tree is touched, so a line without a subtype leaves no trace.
bool parseSliceOrder(const std::string& line, colAlgSliceFamilies& tree, const FamilyList& families,
                     std::shared_ptr<clsAlgSliceSubtype>* made) {
    if (!startsWithNoCase(line, kSliceOrder)) return false;
    const std::vector<std::string> tokens = splitBlanks(line.size() > 14 ? line.substr(14) : std::string());
    if (tokens.empty() || !families.Exists(compat::upperCase(tokens[0]))) return false;
    const std::string& familyName = tokens[0];
    if (tokens.size() < 2)
        throw compat::Error(compat::err::InvalidArgument, "mdlNDFLoad:parseSliceOrder",
                            "The slice order of " + familyName + " names no subtype.");
    if (!tree.Exists(familyName)) {
        static const AlgorithmFamilyLibrary library;
        // A family the table does not know keeps no slice limit.
        tree.Add(familyName, familyName, library.getMaxSlices(familyName).value_or(0),
                 std::make_shared<colAlgSliceSubtypes>(), familyName);
    }
    colAlgSliceSubtypes& subtypes = subtypesOf(*tree.Item(familyName));
    const std::string subtypeName = resolveNdfSubtypeName(familyName, tokens[1]);
    // An ALL order empties its family first, so it overrides the subtype orders above it in the
    // file; orders below it are added beside it.
    if (subtypeName == "ALL")
        while (subtypes.Count() > 0) subtypes.Remove(subtypes.Count());
    // For two orders of one subtype the later line wins with all its slices; nothing of the
    // earlier one is merged in.
    if (subtypes.Exists(subtypeName)) subtypes.Remove(subtypeName);
    auto slices = std::make_shared<colAlgSliceSlices>();
    auto subtype = subtypes.Add(subtypeName, subtypeName, 0, false, false, slices, subtypeName);
    int32_t padMarker = 0, topMarker = 0, bottomMarker = 0;
    for (size_t i = 2; i < tokens.size(); ++i) {
        // Tokens 0 and 1 are family and subtype, so token 2 is slice 1. This number becomes the
        // key that the "@" lines refer to.
        const int32_t n = static_cast<int32_t>(i - 1);
        bool bare = false, pad = false;
        const std::string name = sliceTokenName(tokens[i], bare, pad);
        const std::string key = "SLICE" + std::to_string(n);
        // Each slice starts without algorithms. One that no "@" line fills is taken out by
        // pruneEmptySlices.
        slices->Add(name, key, std::make_shared<colAlgSliceAlgNames>(), key);
        // The last token in parentheses decides, and once there is one, later TOP and BOTTOM
        // tokens are no longer considered.
        if (pad) {
            padMarker = n;
        } else if (padMarker == 0) {
            if (name == "TOP" || (bare && name.starts_with("TOP")))
                topMarker = n;
            else if (topMarker == 0 && (name == "BTM" || name == "BOTTOM" ||
                                        (bare && (name.starts_with("BTM") || name.starts_with("BOTTOM")))))
                bottomMarker = n;
        }
    }
    const std::string upperFamily = compat::upperCase(familyName);
    // A marked pad slice comes first, then a TOP at offset 0, then a BOTTOM at offset 0: "BTM TOP
    // TOP-3" gives 2, "TOP (PAD-3) BTM" also gives 2. Without a marker, as in "TOP-3 TOP-5", it is
    // slice 1, or 0 (none) for ORB2 and PTH. The value is still a slice number of the file here.
    subtype->lngPadSlice = padMarker > 0      ? padMarker
                           : topMarker > 0    ? topMarker
                           : bottomMarker > 0 ? bottomMarker
                           : (upperFamily == "ORB2" || upperFamily == "PTH") ? 0
                                                                             : 1;
    if (made) *made = subtype;
    return true;
}

// Reads lines of the form "@FAMILY subtype FAMILY_ALGORITHM 1 3", the numbers being slices of the
// file's own order. The slice orders must be in the tree and their keys not yet renumbered. No
// algslice.ndf counts as success here, unlike in readAlgSliceNdf.
bool readAlgSliceAlgorithms(const std::string& folder, colAlgSliceFamilies& tree, NdfReadMessages* messages) {
    const std::filesystem::path file = folderFile(folder, "algslice.ndf");
    if (file.empty()) return true;
    int32_t lineCount = 0;
    try {
        for (std::string line : readProgramLines(file)) {
            normalizeWhitespace(line, true);
            ++lineCount;
            const std::vector<std::string> fields = splitBlanks(line);
            // Four fields are the least that names a slice; a line without slice numbers changes
            // nothing, not even an earlier assignment.
            if (fields.size() < 4 || !fields[0].starts_with("@")) continue;
            const std::string family = fields[0].substr(1);
            // The third field must carry the prefix of the line's own family, which is cut off
            // below to get the algorithm's name. A family without a slice order has nothing to
            // fill.
            if (!fields[2].starts_with(family + "_") || !tree.Exists(family)) continue;
            const std::string algorithm = fields[2].substr(fields[2].find('_') + 1);
            colAlgSliceSubtypes& subtypes = subtypesOf(*tree.Item(family));
            std::vector<std::shared_ptr<clsAlgSliceSubtype>> concerned;
            if (fields[1] == "ALL") {
                concerned.assign(subtypes.begin(), subtypes.end());
            } else {
                std::string name;
                if (!getNdfSubtypeName(family, fields[1], name) || !subtypes.Exists(name)) continue;
                concerned.push_back(subtypes.Item(name));
            }
            // A line replaces earlier ones for the same algorithm and subtype: after slices "1 2"
            // and then "3", it runs on slice 3 only. An ALL line likewise overrides the subtype
            // lines above it.
            for (const auto& subtype : concerned)
                for (const auto& slice : mdlModel::objectRef(subtype->colAlgSliceSlices(), "colAlgSliceSlices"))
                    if (slice->colAlgSliceAlgNames() && slice->colAlgSliceAlgNames()->Exists(algorithm))
                        slice->colAlgSliceAlgNames()->Remove(algorithm);
            for (const auto& subtype : concerned) {
                const colAlgSliceSlices& slices = mdlModel::objectRef(subtype->colAlgSliceSlices(), "colAlgSliceSlices");
                for (size_t i = 3; i < fields.size(); ++i) {
                    const std::string key = "SLICE" + fields[i];
                    // The key is built from the field's text, so a number beyond the slice order,
                    // or text that is no number, finds no slice and is skipped.
                    if (!slices.Exists(key)) continue;
                    auto slice = slices.Item(key);
                    if (!slice->colAlgSliceAlgNames()) slice->colAlgSliceAlgNames(std::make_shared<colAlgSliceAlgNames>());
                    colAlgSliceAlgNames& names = *slice->colAlgSliceAlgNames();
                    // The algorithm was removed from these slices above, so it is present only
                    // when the line names the same slice twice.
                    if (names.Exists(algorithm)) {
                        auto entry = names.Item(algorithm);
                        entry->strName = entry->strKeyword = entry->strValue = algorithm;
                    } else {
                        names.Add(algorithm, algorithm, algorithm, algorithm);
                    }
                }
            }
        }
    } catch (const std::exception&) {
        // The tree keeps what the lines before the failure assigned.
        if (mdlMain::g_blnDebug && messages) messages->push_back(readerFailureMessage(file.string(), lineCount));
        return false;
    }
    return true;
}

// Must run once, after the algorithms are read and before the slices are renumbered. It turns
// lngPadSlice from a file number into a position while the keys keep the file numbers, so a second
// run would look up the wrong key.
void pruneEmptySlices(colAlgSliceFamilies& tree) {
    for (const auto& family : tree) {
        if (!family->colAlgSliceSubtypes()) continue;
        colAlgSliceSubtypes& subtypes = *family->colAlgSliceSubtypes();
        // Counts down, here and over the slices below, because removing an item moves up those
        // after it; going upward would skip the next one.
        for (int32_t s = subtypes.Count(); s >= 1; --s) {
            try {
                const auto subtype = subtypes.Item(s);
                const auto& slices = subtype->colAlgSliceSlices();
                if (slices) {
                    for (int32_t i = slices->Count(); i >= 1; --i) {
                        const auto& names = slices->Item(i)->colAlgSliceAlgNames();
                        if (!names || names->Count() == 0) slices->Remove(i);
                    }
                    // The pad slice by its position among the slices left.
                    const std::string padKey = "SLICE" + std::to_string(subtype->lngPadSlice);
                    // Stays 0 when the pad slice itself was pruned. With pad slice 4 and slice 2
                    // removed, the keys left are SLICE1, SLICE3 and SLICE4, and the position is 3.
                    int32_t position = 0;
                    for (int32_t i = 1; i <= slices->Count() && subtype->lngPadSlice > 0; ++i)
                        if (compat::equalsIgnoreCase(slices->KeyAt(i), padKey)) position = i;
                    subtype->lngPadSlice = position;
                }
                // Only the subtype goes; its family stays in the tree even when it is left empty.
                if (!slices || slices->Count() == 0) subtypes.Remove(s);
            } catch (const std::exception&) {
                // Outside debug mode a subtype that fails is left as it is and the others are
                // still pruned. In debug mode the exception makes readAlgSliceNdf return false.
                if (mdlMain::g_blnDebug) throw;
            }
        }
    }
}

bool readAlgSliceNdf(const FamilyList& families, const std::string& folder, NdfReadMessages* messages) {
    FamilyList mergeOptions, oneViewOptions;
    const std::filesystem::path file = folderFile(folder, "algslice.ndf");
    if (file.empty()) return false;
    int32_t lineCount = 0;
    auto tree = std::make_shared<colAlgSliceFamilies>();
    SliceOrderLines made;
    try {
        const std::vector<std::string> lines = readProgramLines(file);
        for (std::string line : lines) {
            ++lineCount;
            normalizeWhitespace(line, true);
            if (startsWithNoCase(line, ".DO_NOT_MERGE_WITH_OTHER_PINTYPES"))
                addOption(mergeOptions, line);
            else if (startsWithNoCase(line, ".PLACE_ALL_PADS_IN_ONE_VIEW"))
                addOption(oneViewOptions, line);
            else if (startsWithNoCase(line, kSliceOrder))
                sliceOrderLine(line, *tree, families, file.string(), lineCount, messages, made);
        }
        // Waits for the end of the loop because an "@" line may stand above the slice order it
        // fills. The result is not checked: after a failure the slices filled so far are used, and
        // those without algorithms are pruned.
        readAlgSliceAlgorithms(folder, *tree, messages);
        setViewFlags(*tree, oneViewOptions, true);
        setViewFlags(*tree, mergeOptions, false);
        // Has to be taken right before pruning, so that whatever is gone afterwards was taken out
        // by pruning.
        const std::vector<SliceOrderInTree> ordersBefore = inTree(*tree, made);
        pruneEmptySlices(*tree);
        reportSubtypesWithoutSlices(*tree, ordersBefore, file.string(), messages);
        // Comes after pruning, so empty slices do not count towards the five, and before the SPC
        // report, so that a slice left out here is not named there as well.
        keepFiveSlices(*tree, made, file.string(), messages);
        // The messages name slices by their numbers in the file.
        reportSlicesWithoutSpc(*tree, made, file.string(), messages);
        numberSlicesByPosition(*tree);
        clsProject& project = mdlModel::objectRef(gProject, "gProject");
        const colPanels& panels = mdlModel::objectRef(project.colPanels(), "colPanels");
        // The panel is looked up by its geometry number as a text key, not by its position in the
        // collection.
        panels.Item(std::to_string(project.intCurrentPanelGeometryNumber))->colAlgSliceFamilies(tree);
    } catch (const std::exception&) {
        if (mdlMain::g_blnDebug && messages) messages->push_back(readerFailureMessage(file.string(), lineCount));
        if (mdlMain::g_blnDebug) dumpAlgSliceStructure();
        return false;
    }
    if (mdlMain::g_blnDebug) dumpAlgSliceStructure();
    return true;
}

// Writes the current panel's tree to AlgSliceStructure.log in the program state directory. It
// reads the tree from the project, so after a failed read it shows the one the panel had before.
// Its own failures are swallowed, since it is also called while a failed read is being handled.
void dumpAlgSliceStructure() {
    try {
        const clsProject& project = mdlModel::objectRef(gProject, "gProject");
        const auto panel = mdlModel::objectRef(project.colPanels(), "colPanels")
                               .Item(std::to_string(project.intCurrentPanelGeometryNumber));
        const auto flag = [](bool on) { return std::string(on ? "True" : "False"); };
        std::vector<std::string> lines;
        if (panel->colAlgSliceFamilies())
            for (const auto& family : *panel->colAlgSliceFamilies()) {
                lines.push_back("|");
                lines.push_back("|-FAMILY: " + family->strName + "\tKEY: " + family->strKeyword +
                                "\tMAXSLICES: " + std::to_string(family->lngMaxSlices));
                if (!family->colAlgSliceSubtypes()) continue;
                for (const auto& subtype : *family->colAlgSliceSubtypes()) {
                    lines.push_back("|\t|-SUBTYPE: " + subtype->strName + "\tKEY: " + subtype->strKeyword +
                                    "\tPADSLICE: " + std::to_string(subtype->lngPadSlice) +
                                    "\tEXLUSIVEVIEWS: " + flag(subtype->bPinsExcViews) +
                                    "\tSINGLEVIEW: " + flag(subtype->bPinsSingleView));
                    if (!subtype->colAlgSliceSlices()) continue;
                    for (const auto& slice : *subtype->colAlgSliceSlices()) {
                        lines.push_back("|\t|\t|-SLICE: " + slice->strName + "\tKEY: " + slice->strKeyword);
                        if (!slice->colAlgSliceAlgNames()) continue;
                        for (const auto& alg : *slice->colAlgSliceAlgNames())
                            lines.push_back("|\t|\t|\t|-ALG: " + alg->strName + "\tKEY: " + alg->strKeyword +
                                            "\tVALUE: " + alg->strValue);
                    }
                }
            }
        const std::filesystem::path file =
            std::filesystem::path(DirectoryUtilk7r::getProgramStateDirectory()) / "AlgSliceStructure.log";
        compat::writeTextFileAtomic(file, [&](compat::AtomicFileWriter& w) {
            for (const std::string& line : lines) w.writeLine(line);
        }, compat::Unmappable::Question);
    } catch (const std::exception&) {
    }
}

bool readFamAlgNm(const std::string& folder, const std::string& famAlgNmFile, NdfReadMessages* messages) {
    // Only an empty map is loaded, so subtype numbers read earlier stay in force.
    if (mdlBoardProcesses::glblDictSubtypeNumberMap.empty()) readSubtypesNdf(folder, messages);
    clsProject& project = mdlModel::objectRef(gProject, "gProject");
    // A number below 1 means no current panel: the first one is taken, and the choice stays in the
    // project even if the read fails later. Without any panel there is nothing to attach a tree
    // to.
    if (project.intCurrentPanelGeometryNumber < 1) {
        if (!project.colPanels() || project.colPanels()->Count() == 0) return false;
        project.intCurrentPanelGeometryNumber = project.colPanels()->Item(1)->intGeometrynumber;
    }
    FamilyList families;
    int32_t lineCount = 0;
    try {
        std::error_code ec;
        // Thrown to the handler below, so a missing file gives a return of false, with a message
        // in debug mode, and not an exception for the caller.
        if (famAlgNmFile.empty() || !std::filesystem::is_regular_file(famAlgNmFile, ec))
            throw compat::Error(compat::err::FileNotFound, "mdlNDFLoad:readFamAlgNm", "No file " + famAlgNmFile);
        // Each ".FAMILY:" line's name, flag and line count; its "@" lines are not needed here.
        const mdlFamilyFiles::FamilyFile file = mdlFamilyFiles::readFamilyFile(famAlgNmFile);
        // Only a file that cannot be opened ends the read; after another kind of failure the
        // families collected so far are used.
        if (file.failure && file.failure->kind == mdlFamilyFiles::ReadFailure::Kind::Open)
            throw compat::Error(compat::err::FileNotFound, "mdlNDFLoad:readFamAlgNm", "Cannot read " + famAlgNmFile);
        for (const mdlFamilyFiles::FamilyLine& line : file.families) {
            lineCount = line.line;
            // A family not offered stays out of the list, and parseSliceOrder then ignores its
            // slice orders.
            if (line.name.empty() || !line.offered()) continue;
            // Upper case because parseSliceOrder looks the family up in upper case; a family
            // listed twice is entered once.
            const std::string key = compat::upperCase(line.name);
            if (!families.Exists(key)) families.Add(key, key);
        }
        lineCount = file.lineCount;
    } catch (const std::exception&) {
        if (mdlMain::g_blnDebug && messages) messages->push_back(readerFailureMessage(famAlgNmFile, lineCount));
        return false;
    }
    return readAlgSliceNdf(families, folder, messages);
}

bool readFamAlgNm(const std::string& folder, NdfReadMessages* messages) {
    const std::filesystem::path file = compat::findCaseInsensitive(mdlMain::g_strVozRoot, "famalgnm.dat");
    // When the search finds nothing, the plain path is passed on all the same, so that the other
    // overload fails on it and can name it in its message.
    return readFamAlgNm(folder, file.empty() ? mdlMain::g_strVozRoot + "/famalgnm.dat" : file.string(), messages);
}

}  // namespace mdlNDFLoad
