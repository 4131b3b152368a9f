// Tuned subtypes: the rows of the thresholds grid, each a family and a
// project subtype, written as the thresholds of the tuned subtype it is
// mapped to. The library's sets are keyed by the pair of upper-cased texts.

#include <set>

#include "app/mdlFormatDataNames.h"
#include "library/PackageLibrarySchema.h"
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

namespace mdlPackageLibraryWrite::detail {

namespace schema = PackageLibrarySchema;

namespace {

// Writes the tuned thresholds of the selected grid rows into the open library, asking the user
// what to do when a row's name is already there. The pass looks up the tuned subtype each row maps
// to, settles the name to store it under, then has the family's algorithms walked and one record
// inserted per threshold. The set of pairs known to be in the library decides what counts as a
// conflict. The callers run the pass inside their transaction, so a failure part way also undoes
// its deletions.
constexpr const char* kCrLf = "\r\n";

using Pair = std::pair<std::string, std::string>;

// Both halves are upper-cased, so pairs differing only in letter case collide: Bga/fine and
// BGA/FINE give one key.
Pair key(const std::string& family, const std::string& subtype) { return {upper(family), upper(subtype)}; }

// Reads under `tuned` but stores under `written`. If row ABC maps to T1 and is renamed to ABC2,
// the thresholds of T1 are inserted as ABC2. Algorithms lacking that subtype, or whose subtype has
// no thresholds, add nothing.
void writeThresholds(Run& run, const clsThreshTuned& family, const std::string& familyName,
                     const std::string& tuned, const std::string& written) {
    for (const auto& alg : mdlModel::objectRef(family.colThreshAlgs(), "colThreshAlgs")) {
        const colThreshSubtypes* subtypes = alg->colThreshSubtypes().get();
        if (!subtypes || !subtypes->Exists(tuned)) continue;
        const auto subtype = subtypes->Item(tuned);
        if (!subtype->colThresholds()) continue;
        for (const auto& t : *subtype->colThresholds()) {
            // The blank goes into the threshold object itself, so the project's model keeps it
            // after the run.
            if (t->strThreshComment.empty()) t->strThreshComment = " ";
            run.execute(schema::kInsertThreshold,
                        {familyName, written, alg->strAlgName, t->strThreshName, t->strThreshValue,
                         t->strThreshComment});
        }
    }
}

}  // namespace

// With `conflicts` false, as for a newly created library, nothing is looked up or asked and each
// row is written under its own upper-cased name.
void tunedSubtypePass(Run& run, const std::vector<Pair>& subtypes, bool conflicts) {
    if (subtypes.empty()) return;
    clsProject& project = mdlModel::objectRef(gProject, "gProject");
    const colThreshTuned& tunedFamilies = mdlModel::objectRef(project.colThresholdsTuned(), "colThresholdsTuned");
    std::set<Pair> library;
    if (conflicts) {
        db::Rows rs;
        run.lastQueryOpened = mdlDatabase::openRecordset(rs, schema::kSelectSubtypePairs);
        if (run.lastQueryOpened) {
            for (; !rs.eof(); rs.moveNext()) library.insert(key(rs.text("Family"), rs.text("Subtype")));
            mdlDatabase::closeRecordset(rs);
        }
    }
    // Lasts for the rest of the pass: later conflicting rows are left out without a question,
    // while rows without a conflict are still written.
    bool skipAll = false;
    for (const auto& [familyName, gridSubtype] : subtypes) {
        const std::string s = upper(gridSubtype);
        const auto family = tunedFamilies.Item(familyName);
        const auto& map = mdlModel::objectRef(family->dictSubtypeMap(), "dictSubtypeMap");
        // The map is searched with the upper-cased grid text, not the text as it stands in the
        // grid.
        const std::string tuned = map.Exists(s) ? map.Item(s) : std::string();
        std::string w = s;
        bool write = true;
        if (conflicts && library.count(key(familyName, s))) {
            write = false;
            bool decided = skipAll;
            while (!decided) {
                // Each new question starts again from the row's own name, so a refused rename is
                // not carried over.
                w = s;
                const Collision answer = run.feedback.collision(
                    "Threshold",
                    std::string("There is a naming conflict with the Package Library being updated.") + kCrLf +
                        "To overwrite the subtype in the library, click on the Overwrite button." + kCrLf +
                        "To change the name of the subtype being written, enter the new name below and click on the "
                        "Rename button.",
                    w);
                if (answer == Rename) {
                    std::string message;
                    if (!mdlFormatData::validateSubtypeName(w, message)) {
                        run.feedback.messageBox(std::string("Requested subtype name is invalid.") + kCrLf + message +
                                                    kCrLf + kCrLf + "Please try again with a new name.",
                                                Buttons::Ok, Icon::Warning, {});
                    } else if (!library.count(key(familyName, w))) {
                        // Recording the new pair makes a later row of that name conflict in turn:
                        // after A is renamed to B, a row B of the same family is asked about.
                        library.insert(key(familyName, w));
                        decided = write = true;
                    } else if (run.feedback.messageBox(
                                   "The requested subtype name already exists in the database for the family " +
                                       familyName + "." + kCrLf + kCrLf +
                                       "Would you like to overwrite the database thresholds referenced by " +
                                       familyName + "/" + w + kCrLf + "with the threshold data referenced by " +
                                       familyName + "/" + s + "?" + kCrLf + kCrLf + "Overwriting is irreversible.",
                                   Buttons::YesNo, Icon::Warning, "Renamed Threshold Subtype Conflict") ==
                               Answer::Yes) {
                        // The old thresholds go first, so the inserts below replace the set
                        // instead of adding to it. Answering No leaves `decided` false and asks
                        // again.
                        run.execute(schema::kDeleteSubtypeThresholds, {familyName, w});
                        decided = write = true;
                    }
                } else if (answer == Overwrite) {
                    run.execute(schema::kDeleteSubtypeThresholds, {familyName, s});
                    w = s;
                    decided = write = true;
                } else {
                    // Skip and skip-all both leave `write` false; only the latter silences later
                    // conflicts.
                    skipAll = answer == SkipAll;
                    decided = true;
                }
            }
            run.bar.bringToFront = false;
            run.bar.pump = true;
            run.showProgress();
        }
        if (write) writeThresholds(run, *family, familyName, tuned, w);
        // Skipped rows count too, since the callers size the bar by the number of selected rows.
        run.step();
    }
}

}  // namespace mdlPackageLibraryWrite::detail
