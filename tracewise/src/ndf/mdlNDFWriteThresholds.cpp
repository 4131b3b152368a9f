/*
 * Writes THRSHLDS.NDF into the panel folder from the thresholds of the global project, which must
 * be set. The initial thresholds of every family come first, under subtype number 0. Then, for
 * each subtype in the map of a tuned family, come either its tuned thresholds or, when it has none
 * listed, the family's initial thresholds marked "not tuned". Each of these lines is put together
 * by record and passes the length check of printRecord before it is printed.
 */
#include <string>

#include "compat/Error.h"
#include "compat/Text.h"
#include "model/clsProject.h"
#include "model/colSubtypeNameNumbers.h"
#include "model/colSubtypes.h"
#include "model/colThreshAlgs.h"
#include "model/colThreshInitial.h"
#include "model/colThreshInitialAlgs.h"
#include "model/colThreshSubtypes.h"
#include "model/colThreshTuned.h"
#include "model/colThresholds.h"
#include "model/mdlModelRefs.h"
#include "ndf/mdlNDFLoadSubtypes.h"
#include "ndf/mdlNDFWriteFrame.h"
#include "ndf/mdlNDFWritePanelFiles.h"
#include "ndfcheck/NdfOutputFile.h"
#include "ndfcheck/NdfText.h"
#include "ndfcheck/mdlCheckSum.h"

namespace mdlNDFWrite {
namespace {

using mdlModel::objectRef;
using NdfText::singleLine;

// Folds only the ASCII letters A to Z; other bytes stay as they are.
std::string lowerCase(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// "@family_algorithm", its number and name separators, value, subtype, comment and state.
std::string record(const std::string& family, const std::string& algorithm, const std::string& number,
                   std::string_view afterNumber, const clsThreshold& t, const std::string& subtype,
                   const std::string& state) {
    // Family "CAP", algorithm "Open", number "0", one blank, name "Min" and value "5" begin the
    // line as "@CAP_Open  0 Min  5"; the subtype, comment and state follow through
    // NdfText::quoted.
    return "@" + singleLine(family) + "_" + singleLine(algorithm) + "  " + number + std::string(afterNumber) +
           singleLine(t.strThreshName) + "  " + singleLine(t.strThreshValue) + "  " + NdfText::quoted(subtype) + "  " +
           NdfText::quoted(t.strThreshComment) + "  " + NdfText::quoted(state);
}

// A record no longer than the machine reads of the file, else an error naming it.
void printRecord(NdfOutputFile& file, const std::string& line, const std::string& family,
                 const std::string& subtype) {
    std::string scratch;
    // The length is judged on the encoded form of the line, not on the text in memory. The check
    // comes before printing, so a line that is too long raises the error without being printed.
    const std::string why = NdfText::longLineProblem(NdfOutputFile::encodeLine(line, file.name(), scratch));
    if (!why.empty())
        throw compat::Error(compat::err::InvalidArgument, "mdlNDFWrite:writeThresholdsNdf",
                            "The thresholds of family " + family +
                                (subtype.empty() ? std::string() : ", subtype \"" + NdfText::shownText(subtype) + "\"") +
                                " cannot be written to THRSHLDS.NDF: " + why + ".");
    mdlCheckSum::printLine(file, line);
}

void writeThresholdLines(NdfOutputFile& file) {
    const clsProject& project = objectRef(gProject, "gProject");
    mdlCheckSum::printLine(file,
                           "#AlgorithmFamilyName_AlgorithmName  ST#  ThresholdName  ThresholdValue  SubtypeName  "
                           "ThresholdComment  Initial/Tuned");
    const colThreshInitial& initial = objectRef(project.colThresholdsInitial(), "colThresholdsInitial");
    for (const auto& f : initial)
        for (const auto& a : objectRef(f->colThreshInitialAlgs(), "colThreshInitialAlgs"))
            for (const auto& t : objectRef(a->colThresholds(), "colThresholds"))
                printRecord(file, record(f->strFamilyName, a->strAlgName, "0", " ", *t, "", "initial"), f->strFamilyName,
                            "");

    const colSubtypeNameNumbers& numbering = objectRef(project.colSubtypeNameNumbers(), "colSubtypeNameNumbers");
    for (const auto& tuned : objectRef(project.colThresholdsTuned(), "colThresholdsTuned")) {
        std::string family = tuned->strFamilyName;
        // A tuned family without subtype numbering contributes no records in this part.
        if (!numbering.Exists(family)) continue;
        const colSubtypes& subtypes = objectRef(numbering.Item(family)->colSubtypes(), "colSubtypes");
        const auto& list = objectRef(tuned->dictSubtypeList(), "dictSubtypeList");
        // The key is the subtype's own name and the mapped value is the name its tuned thresholds
        // are stored under. Several keys may share one: with A and B both mapped to X, the
        // thresholds of X are written twice, once under A and its number and once under B and its
        // number.
        for (const auto& [key, mapped] : objectRef(tuned->dictSubtypeMap(), "dictSubtypeMap")) {
            std::string subtype = key;
            // The number is asked for on every key, even one that ends up with no record. The call
            // gets copies of the names, while the records below print the key itself.
            const std::string number = std::to_string(mdlNDFLoad::getSubtypeNumber(family, subtype));
            if (!key.empty() && list.Exists(mapped)) {
                if (!subtypes.Exists(key)) continue;
                for (const auto& a : objectRef(tuned->colThreshAlgs(), "colThreshAlgs")) {
                    const colThreshSubtypes& ts = objectRef(a->colThreshSubtypes(), "colThreshSubtypes");
                    // An algorithm without an entry for the mapped name is passed over; its
                    // initial values are not put in its place.
                    if (!ts.Exists(mapped)) continue;
                    for (const auto& t : objectRef(ts.Item(mapped)->colThresholds(), "colThresholds")) {
                        // A value read back from a "not tuned" record keeps that record's form.
                        const std::string state = lowerCase(t->strTunedVal);
                        // The state is folded first, so "Not Tuned" also selects the form with one
                        // blank after the number; any other state gets two.
                        printRecord(file,
                                    record(family, a->strAlgName, number, state == "not tuned" ? " " : "  ", *t, key, state),
                                    family, key);
                    }
                }
            } else if (initial.Exists(family) && subtypes.Exists(key)) {
                // Reached for an empty key or for a mapped name missing from the family's list.
                // The initial values are repeated under this subtype's number, with the family
                // name as spelled in the initial collection.
                const clsThreshInitial& init = *initial.Item(family);
                for (const auto& a : objectRef(init.colThreshInitialAlgs(), "colThreshInitialAlgs"))
                    for (const auto& t : objectRef(a->colThresholds(), "colThresholds"))
                        printRecord(file, record(init.strFamilyName, a->strAlgName, number, " ", *t, key, "not tuned"),
                                    init.strFamilyName, key);
            }
        }
    }
}

}  // namespace

bool writeThresholdsNdf(const std::filesystem::path& panelFolder) {
    return writeNdfFile(panelFolder, {"THRSHLDS.NDF", ""}, writeThresholdLines);
}

}  // namespace mdlNDFWrite
