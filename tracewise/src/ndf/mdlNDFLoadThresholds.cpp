/*
 * Turns the "@" lines of a threshold file into entries of the open project's two trees: family,
 * algorithm and threshold, with a subtype level above the threshold for tuned ones.
 * readThresholdsFile sets the shared g_flags, passes the lines to parseRecord, which picks
 * takeInitial or takeTuned by status, and clears the flags at the end. A tree is replaced only
 * when the first record belonging in it arrives, so a file without such records leaves the old
 * tree standing. Because the flags are shared, two reads must not overlap.
 */
#include "ndf/mdlNDFLoadThresholds.h"

#include <filesystem>
#include <memory>

#include "compat/Numbers.h"
#include "compat/Paths.h"
#include "compat/Text.h"
#include "compat/TextFile.h"
#include "model/clsProject.h"
#include "model/clsThreshAlg.h"
#include "model/clsThreshInitial.h"
#include "model/clsThreshInitialAlg.h"
#include "model/clsThreshSubtype.h"
#include "model/clsThreshTuned.h"
#include "model/colThreshAlgs.h"
#include "model/colThreshInitial.h"
#include "model/colThreshInitialAlgs.h"
#include "model/colThreshSubtypes.h"
#include "model/colThreshTuned.h"
#include "model/colThresholds.h"
#include "model/mdlModelRefs.h"
#include "ndfcheck/mdlNDFLoadLines.h"

namespace mdlNDFLoad {
namespace {

// The flags of the file being read.
struct FileFlags {
    bool firstInitial = false;  // the next initial record replaces the initial tree
    bool replaceTuned = false;  // the next tuned record replaces the tuned tree
};
// Each flag is cleared by the first record that acts on it, so the records after it join the new
// tree.
FileFlags g_flags;

enum class Record { Taken, Duplicate, Malformed };

// Splits at blanks and commas. The first piece is kept even when empty, so the result has at least
// one field and fields.back() is valid; a leading blank therefore makes fields[0] empty, which
// parseRecord rejects. Later pieces are dropped when empty or equal to the field kept just before.
std::vector<std::string> recordFields(std::string line) {
    for (char& c : line)
        if (c == ',') c = ' ';
    std::vector<std::string> fields;
    std::size_t start = 0;
    bool first = true;
    while (start <= line.size()) {
        std::size_t end = line.find(' ', start);
        if (end == std::string::npos) end = line.size();
        std::string piece = line.substr(start, end - start);
        if (first) {
            fields.push_back(std::move(piece));
            first = false;
        } else if (!piece.empty() && piece != fields.back()) {
            fields.push_back(std::move(piece));
        }
        start = end + 1;
    }
    return fields;
}

// Returns the member called `name`; `add` runs only when there is none, so existing branches are
// kept and extended.
template <class Collection, class Adder>
auto lookUpOrAdd(Collection& collection, const std::string& name, Adder&& add) {
    return collection.Exists(name) ? collection.Item(name) : add();
}

Record takeInitial(clsProject& project, const std::string& family, const std::string& algorithm,
                   const std::string& name, const std::string& value, const std::string& status) {
    // Also creates the tree when the project has none, whatever the flag says, so the dereference
    // below is valid.
    if (g_flags.firstInitial || !project.colThresholdsInitial()) {
        project.colThresholdsInitial(std::make_shared<colThreshInitial>());
        g_flags.firstInitial = false;
    }
    colThreshInitial& tree = *project.colThresholdsInitial();
    auto fam = lookUpOrAdd(tree, family, [&] { return tree.Add(family, family); });
    colThreshInitialAlgs& algs = mdlModel::objectRef(fam->colThreshInitialAlgs(), "colThreshInitialAlgs");
    auto alg = lookUpOrAdd(algs, algorithm, [&] { return algs.Add(algorithm, algorithm); });
    colThresholds& thresholds = mdlModel::objectRef(alg->colThresholds(), "colThresholds");
    // The first value of a name wins; a later record with the same family, algorithm and name
    // changes nothing.
    if (thresholds.Exists(name)) return Record::Duplicate;
    thresholds.Add(name, value, "", status, name);
    return Record::Taken;
}

Record takeTuned(clsProject& project, const std::string& family, const std::string& algorithm, int16_t number,
                 const std::string& quotedSubtype, const std::string& name, const std::string& value,
                 const std::string& comment, const std::string& status) {
    if (!project.colThresholdsTuned() || g_flags.replaceTuned) {
        project.colThresholdsTuned(std::make_shared<colThreshTuned>());
        g_flags.replaceTuned = false;
    }
    colThreshTuned& tree = *project.colThresholdsTuned();
    auto fam = lookUpOrAdd(tree, family, [&] { return tree.Add(family, family); });
    colThreshAlgs& algs = mdlModel::objectRef(fam->colThreshAlgs(), "colThreshAlgs");
    auto alg = lookUpOrAdd(algs, algorithm, [&] { return algs.Add(algorithm, algorithm); });
    // Without a quoted name the number's text serves as the name, so number 12 is filed under
    // "12".
    const std::string subtypeName = quotedSubtype.empty() ? std::to_string(number) : quotedSubtype;
    colThreshSubtypes& subtypes = mdlModel::objectRef(alg->colThreshSubtypes(), "colThreshSubtypes");
    std::shared_ptr<clsThreshSubtype> subtype;
    if (subtypes.Exists(subtypeName)) {
        subtype = subtypes.Item(subtypeName);
    } else {
        subtype = subtypes.Add(subtypeName, number, subtypeName);
        // Counted only when the subtype is new under this algorithm, so the list tells how many
        // algorithms of the family gained it: one found under two algorithms stands at 2, however
        // many thresholds each holds.
        auto& list = mdlModel::objectRef(fam->dictSubtypeList(), "dictSubtypeList");
        if (const int32_t* n = list.Find(subtypeName))
            list.Set(subtypeName, *n + 1);
        else
            list.Add(subtypeName, 1);
    }
    colThresholds& thresholds = mdlModel::objectRef(subtype->colThresholds(), "colThresholds");
    if (thresholds.Exists(name)) return Record::Duplicate;
    thresholds.Add(name, value, comment, status, name);
    return Record::Taken;
}

// Reads one record and files it by status. The plain fields come from the whole line, but only the
// first four are used; subtype name, comment and status come from the quoted part. A failure can
// also leave as an exception, which both callers catch.
Record parseRecord(std::string line) {
    for (char& c : line)
        if (c == '\t') c = ' ';
    const std::size_t quote = line.find('"');
    const std::string quoted = quote == std::string::npos ? line : line.substr(quote);
    const std::vector<std::string> fields = recordFields(line);
    std::vector<std::string> q;
    splitQuotedFields(quoted, q);
    if (fields.size() < 4) return Record::Malformed;
    const std::string& first = fields[0];
    if (first.size() < 2 || first[0] != '@' || first.find('_', 1) == std::string::npos) return Record::Malformed;
    // Family and algorithm are the first two parts between underscores; a third is ignored. For
    // @BGA_VOID_X, u1 is 3 and u2 is 8, giving BGA and the four characters VOID.
    const std::string joined = first.substr(1);
    const std::size_t u1 = joined.find('_');
    const std::string family = joined.substr(0, u1);
    const std::size_t u2 = joined.find('_', u1 + 1);
    const std::string algorithm = joined.substr(u1 + 1, u2 == std::string::npos ? std::string::npos : u2 - u1 - 1);
    const std::string& name = fields[2];
    const std::string& value = fields[3];
    // splitQuotedFields always sizes q to four, so q[2] exists even without quotes; it is then
    // empty and the record ends up malformed. The upper-cased copy serves for comparing, while the
    // trees receive q[2] itself.
    const std::string status = compat::upperCase(q[2]);
    clsProject& project = mdlModel::objectRef(gProject, "gProject");
    if (status == "INITIAL") return takeInitial(project, family, algorithm, name, value, q[2]);
    if (status == "TUNED" || status == "NOT TUNED") {
        double number = 0;
        if (!compat::tryParseEnglishNumber(fields[1], number)) return Record::Malformed;
        // The number is converted before takeTuned is entered, so one beyond 16 bits, such as
        // 70000, throws before the tuned tree can be replaced.
        return takeTuned(project, family, algorithm, compat::toInt16(number), q[0], name, value, q[1], q[2]);
    }
    return Record::Malformed;
}

int32_t familyCount(const auto& tree) { return tree ? tree->Count() : 0; }

std::string fileLine(const std::string& path) { return "\nThreshold file: '" + path + "'"; }

}  // namespace

std::string splitQuotedFields(const std::string& text, std::vector<std::string>& fields) {
    fields.assign(4, std::string());
    // 1-based positions of seven quotes found one after the other; 0 when a
    // search finds nothing, and the next search starts at the beginning again.
    long pos[7];
    std::size_t start = 0;
    for (long& p : pos) {
        const std::size_t at = start < text.size() ? text.find('"', start) : std::string::npos;
        p = at == std::string::npos ? 0 : static_cast<long>(at) + 1;
        start = at == std::string::npos ? 0 : at + 1;
    }
    // Takes quotes 1-2, 3-4 and 5-6 as pairs. For "A" "" "TUNED" the positions are 1, 3, 5, 6, 8
    // and 14, so the lengths are 1, 0 and 5. A close of 0 or a negative length means the pair is
    // missing and ends the loop, leaving the remaining fields empty.
    for (int k = 0; k < 3; ++k) {
        const long open = pos[2 * k], close = pos[2 * k + 1];
        const long length = close - open - 1;
        if (close < 1 || length < 0) break;
        const std::string before = text.substr(0, static_cast<std::size_t>(close - 1));
        const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(length), before.size());
        fields[k] = before.substr(before.size() - n);
    }
    return fields[0] + "," + fields[1] + "," + fields[2];
}

void parseThresholdLine(const std::string& line) {
    try {
        // Neither the result nor an exception is passed on, so the caller gets no sign of whether
        // the record was taken.
        parseRecord(line);
    } catch (const std::exception&) {
    }
}

ThresholdsReadResult readThresholdsFile(const std::string& path, bool replaceTuned, const std::string& debugText,
                                        const std::string& title) {
    ThresholdsReadResult r;
    if (!debugText.empty()) r.messages.push_back({"Attempting to open file:\n\n" + debugText, title});
    try {
        const std::filesystem::path file = compat::resolveCaseInsensitive(path);
        // Caught at the end of this same block: the text is not shown, but lngRecords stays 0 and
        // selects the missing-file box below.
        if (file.empty()) throw compat::Error(compat::err::FileNotFound, "mdlNDFLoad:readThresholdsFile",
                                              "File not found: \"" + path + "\"");
        const std::vector<std::string> lines = readProgramLines(file);
        // Set only once the lines are in memory, just before the first record can use them.
        g_flags = {true, replaceTuned};
        for (std::string line : lines) {
            normalizeWhitespace(line, true);
            if (line.empty() || line[0] != '@') continue;
            // Counted before parsing, so malformed and duplicate records are included.
            ++r.lngRecords;
            try {
                // The inner try confines a failure to its record, and reading goes on with the
                // next line.
                if (parseRecord(line) == Record::Malformed) ++r.lngMalformed;
            } catch (const std::exception&) {
                ++r.lngMalformed;
            }
        }
        if (!debugText.empty())
            r.messages.push_back({"Opened file and successfully read " + std::to_string(r.lngRecords) +
                                      " lines from it.\n\n" + debugText,
                                  title});
    } catch (const std::exception&) {
    }
    // Reached after a failure too, so a later parseThresholdLine does not replace a tree.
    g_flags = {};
    const clsProject* project = gProject.get();
    const int32_t initial = project ? familyCount(project->colThresholdsInitial()) : 0;
    const int32_t tuned = project ? familyCount(project->colThresholdsTuned()) : 0;
    // The counts are those of the project's trees, not of this file alone: a file with only tuned
    // records succeeds if initial thresholds were already there.
    r.blnLoaded = initial > 0 && tuned > 0 && r.lngRecords > 0;
    if (r.blnLoaded) return r;
    // The record count is tested first, since the trees may still hold earlier data when nothing
    // was read. Initial thresholds without tuned ones give a failed result with no box of its own.
    if (r.lngRecords == 0) {
        r.messages.push_back({"The file defining tuned thresholds is missing or corrupt.  No threshold data was loaded." +
                                  fileLine(path),
                              "Missing or corrupt file."});
    } else if (initial == 0 && tuned == 0) {
        r.messages.push_back({"The file defining tuned thresholds is corrupt or empty.  No threshold data was loaded." +
                                  fileLine(path),
                              "Empty or corrupt file."});
    } else if (initial == 0 && project && project->intStateSetProjectOptions > 2) {
        r.messages.push_back({"No data has been loaded for the initial thresholds.", "Missing initial thresholds data."});
    }
    return r;
}

}  // namespace mdlNDFLoad
