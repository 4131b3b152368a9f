// Saving one marked row of the threshold import into the project.

#include <cmath>
#include <optional>
#include <cerrno>
#include <cstdlib>

#include "compat/Numbers.h"
#include "library/mdlDatabase.h"
#include "library/mdlPackageLibraryWriteRun.h"
#include "model/clsProject.h"
#include "model/clsThreshAlg.h"
#include "model/clsThreshSubtype.h"
#include "model/clsThreshTuned.h"
#include "model/clsThreshold.h"
#include "model/colThreshAlgs.h"
#include "model/colThreshSubtypes.h"
#include "model/colThreshTuned.h"
#include "model/colThresholds.h"
#include "model/mdlModelRefs.h"

namespace mdlPackageLibraryWrite {

namespace {

constexpr const char* kSelectKeyThresholds = "SELECT * FROM Thresholds WHERE LTKey = ?;";

// Cuts spaces only, so tabs stay; a text of spaces alone gives an empty one.
std::string trim(const std::string& s) {
    const size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// An LTKey binds as a number when it reads as one, else as its text.
db::Value ltKeyValue(const std::string& text) {
    // "12" binds as an integer, "1.5" as a double and "A1" as text. A whole number too long for 64
    // bits sets errno and falls through to the double; an infinite or NaN reading stays text, and
    // text is bound untrimmed.
    const std::string t = trim(text);
    char* end = nullptr;
    errno = 0;
    const long long whole = std::strtoll(t.c_str(), &end, 10);
    if (!t.empty() && *end == '\0' && errno == 0) return int64_t{whole};
    const double v = std::strtod(t.c_str(), &end);
    if (!t.empty() && *end == '\0' && std::isfinite(v)) return v;
    return text;
}

struct Record {
    std::string algorithm;
    std::optional<std::string> name;
    std::string value;
    std::string comment;
};

// A column the table lacks reads like a NULL instead of raising.
std::optional<std::string> field(const db::Rows& rs, const char* column) {
    if (!rs.hasColumn(column) || rs.isNull(column)) return std::nullopt;
    return rs.text(column);
}

}  // namespace

bool importSubtype(const ImportKey& key, const std::function<void(const std::string&, const std::string&)>& mapSubtype,
                   bool& changed, ImportTrace& trace) {
    // Set before the query, so the caller has the statement even when false is returned. The other
    // parts end up holding the last record that has an algorithm.
    trace = {kSelectKeyThresholds, {}, {}, {}};
    db::Rows rs;
    if (!mdlDatabase::openRecordset(rs, kSelectKeyThresholds, {ltKeyValue(key.ltKey)})) return false;
    // All rows are read before the project is touched, so a value that raises while being read
    // leaves the model as it was.
    std::vector<Record> records;
    for (; !rs.eof(); rs.moveNext()) {
        const auto algorithm = field(rs, "Algorithm");
        if (!algorithm) continue;
        Record r{*algorithm, field(rs, "ThresholdName"), field(rs, "ThresholdValue").value_or(""),
                 field(rs, "ThresholdComment").value_or("")};
        trace.threshold = r.name.value_or("");
        trace.comment = r.comment;
        trace.value = r.value;
        records.push_back(std::move(r));
    }
    mdlDatabase::closeRecordset(rs);

    clsProject& project = mdlModel::objectRef(gProject, "gProject");
    if (!project.colThresholdsTuned()) project.colThresholdsTuned(std::make_shared<colThreshTuned>());
    colThreshTuned& families = *project.colThresholdsTuned();
    const std::string f = detail::upper(trim(key.family));
    // The family is added even when no record was read; the result is then still true, with
    // changed left as the caller set it.
    const auto family = families.Exists(f) ? families.Item(f) : families.Add(f, f);
    const std::string s = trim(key.subtype);
    for (const Record& r : records) {
        colThreshAlgs& algs = mdlModel::objectRef(family->colThreshAlgs(), "colThreshAlgs");
        const std::string a = detail::upper(trim(r.algorithm));
        const auto alg = algs.Exists(a) ? algs.Item(a) : algs.Add(a, a);
        colThreshSubtypes& subtypes = mdlModel::objectRef(alg->colThreshSubtypes(), "colThreshSubtypes");
        // Counted once for each algorithm that newly receives the subtype: a subtype not listed
        // before and new under two algorithms ends at 2, with mapSubtype called twice. A second
        // record of the same algorithm adds nothing.
        if (!subtypes.Exists(s)) {
            subtypes.Add(s, subtypes.Count(), s);
            auto& list = mdlModel::objectRef(family->dictSubtypeList(), "dictSubtypeList");
            if (list.Exists(s)) list.Item(s) += 1;
            else list.Add(s, 1);
            mapSubtype(f, s);
        }
        // A record without a threshold name still creates its algorithm and subtype above, but
        // does not set changed.
        if (!r.name) continue;
        const std::string n = detail::upper(trim(*r.name));
        const std::string c = detail::upper(trim(r.comment));
        const std::string v = detail::upper(trim(r.value));
        colThresholds& thresholds = mdlModel::objectRef(subtypes.Item(s)->colThresholds(), "colThresholds");
        // Of two records with the same trimmed, upper-case name, the later overwrites the earlier.
        if (thresholds.Exists(n)) {
            const auto t = thresholds.Item(n);
            t->strThreshComment = c;
            t->strThreshName = n;
            t->strThreshValue = v;
            t->strTunedVal = "tuned";
        } else {
            thresholds.Add(n, v, c, "tuned", n);
        }
        changed = true;
    }
    return true;
}

}  // namespace mdlPackageLibraryWrite
