/*
 * Writes three consecutive sections of the project file: the defined subtypes, the initial
 * thresholds and the tuned thresholds. writeSubtypesAndThresholds fetches each top collection and
 * passes it to the local writer of its section. Initial thresholds nest as family, algorithm and
 * threshold; tuned ones add a subtype level under the algorithm and a subtype map at the start of
 * the family. Names, values and comments of thresholds go out as text, so a value is never
 * reformatted as a number.
 */
#include "model/clsProject.h"
#include "model/clsThreshTuned.h"
#include "model/colSubtypeNameNumbers.h"
#include "model/colSubtypes.h"
#include "model/colThreshAlgs.h"
#include "model/colThreshInitial.h"
#include "model/colThreshInitialAlgs.h"
#include "model/colThreshSubtypes.h"
#include "model/colThreshTuned.h"
#include "model/colThresholds.h"
#include "model/mdlModelRefs.h"
#include "projectfile/XmlLineWriter.h"
#include "projectfile/mdlSaveLoad_projectfileSections.h"

namespace mdlSaveLoad::projectfile {
namespace {

using mdlModel::objectRef;

// Every line of the three sections carries exactly one leading blank.
void writeSubtypesDefined(XmlLineWriter& w, const colSubtypeNameNumbers& families) {
    w.line(" <SubtypesDefined>");
    for (const auto& f : families) {
        // Subtype elements sit directly in their family, with no enclosing list tag as the board
        // and panel sections have.
        w.open(" <SubtypeFamily").text(" familyname=", f->strFamilyName).end(" >");
        for (const auto& s : objectRef(f->colSubtypes(), "colSubtypes")) {
            w.open(" <Subtype")
                .text(" subtypename=", s->strSubtypeName)
                .integer16("  subtypenum=", s->intSubtypeNumber)
                .end(" />");
        }
        w.line(" </SubtypeFamily>");
    }
    w.line(" </SubtypesDefined>");
}

void writeThresholdInitial(XmlLineWriter& w, const colThreshInitial& families) {
    w.line(" <ThresholdInitial>");
    for (const auto& f : families) {
        // The initial section ends its tags without a blank before the bracket, the tuned section
        // with one; keep each literal as it is if the file must stay the same byte for byte.
        w.open(" <InitialFamily").text(" name=", f->strFamilyName).end(">");
        for (const auto& a : objectRef(f->colThreshInitialAlgs(), "colThreshInitialAlgs")) {
            w.open(" <InitialAlgorithm").text(" name=", a->strAlgName).end(">");
            for (const auto& t : objectRef(a->colThresholds(), "colThresholds")) {
                w.open(" <ThreshAttribs")
                    .text(" name=", t->strThreshName)
                    .text(" value=", t->strThreshValue)
                    .text(" comments=", t->strThreshComment)
                    .end("/>");
            }
            w.line(" </InitialAlgorithm>");
        }
        w.line(" </InitialFamily>");
    }
    w.line(" </ThresholdInitial>");
}

void writeThresholdTuned(XmlLineWriter& w, const colThreshTuned& families) {
    w.line(" <ThresholdTuned>");
    for (const auto& f : families) {
        w.open(" <TunedFamily").text(" name=", f->strFamilyName).end(">");
        // The map comes before the algorithms, one self-closing line for each entry: an entry from
        // A to B gives subtype A and tunedsubtype B. An empty map writes nothing.
        for (const auto& [subtype, tuned] : objectRef(f->dictSubtypeMap(), "dictSubtypeMap"))
            w.open(" <TunedSubtypeMap").text(" subtype=", subtype).text(" tunedsubtype=", tuned).end(" />");
        for (const auto& a : objectRef(f->colThreshAlgs(), "colThreshAlgs")) {
            w.open(" <TunedAlgorithm").text(" name=", a->strAlgName).end(" >");
            for (const auto& s : objectRef(a->colThreshSubtypes(), "colThreshSubtypes")) {
                w.open(" <TunedSubtype").text(" name=", s->strSubName).integer16(" number=", s->intNumber).end(" >");
                // Each tuned subtype has its own threshold list, so one threshold name can occur
                // under several subtypes of the same algorithm with different values.
                for (const auto& t : objectRef(s->colThresholds(), "colThresholds")) {
                    w.open(" <TunedThreshAttribs")
                        .text(" name=", t->strThreshName)
                        .text(" value=", t->strThreshValue)
                        .text(" comments=", t->strThreshComment)
                        .end(" />");
                }
                w.line(" </TunedSubtype>");
            }
            w.line(" </TunedAlgorithm>");
        }
        w.line(" </TunedFamily>");
    }
    w.line(" </ThresholdTuned>");
}

}  // namespace

// The collections are resolved one at a time, so an absent tuned collection is noticed after the
// first two sections have gone to the writer.
void writeSubtypesAndThresholds(XmlLineWriter& w, const clsProject& p) {
    writeSubtypesDefined(w, objectRef(p.colSubtypeNameNumbers(), "colSubtypeNameNumbers"));
    writeThresholdInitial(w, objectRef(p.colThresholdsInitial(), "colThresholdsInitial"));
    writeThresholdTuned(w, objectRef(p.colThresholdsTuned(), "colThresholdsTuned"));
}

}  // namespace mdlSaveLoad::projectfile
