/*
 * Writes two panel files from project data, each through writeNdfFile with a function that
 * supplies the lines. The subtype file is the project's subtype list filtered by the used-subtype
 * register, so the pairs must be marked before it is written. The other file copies the project's
 * xout lines unchanged. Lines go out through mdlCheckSum::printLine, not through the file
 * directly.
 */
#include <string>

#include "compat/Text.h"
#include "model/clsProject.h"
#include "model/colSubtypeNameNumbers.h"
#include "model/colSubtypes.h"
#include "model/mdlModelRefs.h"
#include "ndf/mdlNDFWriteFrame.h"
#include "ndf/mdlNDFWritePanelFiles.h"
#include "ndf/mdlNDFWriteState.h"
#include "ndfcheck/NdfOutputFile.h"
#include "ndfcheck/NdfText.h"
#include "ndfcheck/mdlCheckSum.h"

namespace mdlNDFWrite {
namespace {

using mdlModel::objectRef;

void writeSubtypeLines(NdfOutputFile& file) {
    mdlCheckSum::printLine(file, "#Family  ST#  Subtype Name");
    const clsProject& project = objectRef(gProject, "gProject");
    for (const auto& f : objectRef(project.colSubtypeNameNumbers(), "colSubtypeNameNumbers"))
        for (const auto& s : objectRef(f->colSubtypes(), "colSubtypes")) {
            // "ALL" in any letter case is left out, even when the register holds it.
            if (compat::upperCase(s->strSubtypeName) == "ALL") continue;
            if (!isSubtypeUsed(f->strFamilyName, s->strSubtypeName)) continue;
            NdfText::inRecord([&] { return "family " + f->strFamilyName + ", subtype " + s->strSubtypeName; },
                              [&] {
                                  // The readers split the record at blanks and tabs, the quotes aside.
                                  if (const std::string why = NdfText::unwritableName(s->strSubtypeName); !why.empty())
                                      throw compat::Error(compat::err::InvalidArgument, "mdlNDFWrite",
                                                          "The subtype name \"" +
                                                              compat::visibleText(s->strSubtypeName) +
                                                              "\" cannot be written to the panel program: " + why +
                                                              ".");
                                  // Reached only when unwritableName gave no reason, so a refused
                                  // name raises before its line is printed. The number is the
                                  // project's own, not the one markSubtypeUsed assigned: family
                                  // Chip, number 3, subtype 0402 gives @Chip 3 "0402".
                                  mdlCheckSum::printLine(file, "@" + NdfText::singleLine(f->strFamilyName) + " " +
                                                                   std::to_string(NdfText::field16(s->intSubtypeNumber,
                                                                                                   "subtype number")) +
                                                                   " " + NdfText::quoted(s->strSubtypeName));
                              });
        }
}

}  // namespace

bool writeSubtypesNdf(const std::filesystem::path& panelFolder) {
    return writeNdfFile(panelFolder, {"subtypes.ndf", "subtypesNdf.header"}, writeSubtypeLines);
}

bool writeXoutNdf(const std::filesystem::path& panelFolder) {
    const auto& lines = gProject ? gProject->dictXout() : nullptr;
    // An empty list counts as success and no file is written. A missing project or list is not the
    // same: it goes on to the writing function, which asks for both through objectRef.
    if (lines && lines->Count() == 0) return true;
    return writeNdfFile(panelFolder, {"xout.ndf", "", false, true}, [&](NdfOutputFile& file) {
        const auto& xout = objectRef(objectRef(gProject, "gProject").dictXout(), "dictXout");
        // The entries are keyed by the text of their number from 1, so three lines are fetched as
        // "1", "2" and "3", and that order is the file's order.
        for (int32_t i = 1; i <= xout.Count(); ++i) mdlCheckSum::printLine(file, xout.Item(std::to_string(i)));
    });
}

}  // namespace mdlNDFWrite
