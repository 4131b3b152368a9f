/*
 * Turns the export panel's slice families into the lines of algslice.ndf. After fixed pin 1 lines,
 * a first pass over the families writes their merge and view options; a second writes for the
 * subtypes a slice order, followed by a table of the slices that hold each algorithm. A subtype
 * without slices borrows those of its family's ALL subtype, while the name and number written stay
 * its own. The model is not only read: a pad slice found on the way is stored in the subtype that
 * supplied the slices.
 */
#include <array>
#include <set>
#include <string>
#include <vector>

#include "compat/Error.h"
#include "compat/Numbers.h"
#include "compat/Text.h"
#include "model/clsPanel.h"
#include "model/colAlgSliceAlgNames.h"
#include "model/colAlgSliceFamilies.h"
#include "model/colAlgSliceSlices.h"
#include "model/colAlgSliceSubtypes.h"
#include "model/mdlModelRefs.h"
#include "ndf/mdlNDFLoadSubtypes.h"
#include "ndf/mdlNDFWriteFrame.h"
#include "ndf/mdlNDFWritePanelFiles.h"
#include "ndf/mdlNDFWriteState.h"
#include "ndfcheck/NdfOutputFile.h"
#include "ndfcheck/NdfText.h"
#include "ndfcheck/mdlCheckSum.h"

namespace mdlNDFWrite {
namespace {

using mdlModel::objectRef;

const char* const kSource = "mdlNDFWrite:writeAlgSliceNdf";

// The order here is the order of the table's rows, and so of the "@" lines written for a subtype.
const std::vector<std::string> kStandardAlgorithms = {"LOCATOR", "SHORT",      "SPC",          "OPEN",   "INSUFFICIENT",
                                                      "MISSING", "SHAPE",      "MISALIGNMENT", "EXCESS", "EDGE2",
                                                      "EDGE1",   "SOLDERBALL", "VOIDING"};
const std::vector<std::string> kImageAlgorithms = {"LOCATOR", "THICKCAL"};

const colAlgSliceSubtypes& subtypesOf(const clsAlgSliceFamily& f) {
    return objectRef(f.colAlgSliceSubtypes(), "colAlgSliceSubtypes");
}
const colAlgSliceSlices& slicesOf(const clsAlgSliceSubtype& t) {
    return objectRef(t.colAlgSliceSlices(), "colAlgSliceSlices");
}

// Looks the number up with copies, so the family's and subtype's names in the model stay as they
// are whatever the lookup does to its arguments.
int16_t subtypeNumber(const std::string& family, const std::string& subtype) {
    std::string f = family, s = subtype;
    return mdlNDFLoad::getSubtypeNumber(f, s);
}

// The search goes on behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, or the loop would find a match at every
// position and not end.
std::string replaceAll(std::string s, std::string_view what, std::string_view with) {
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + with.size()))
        s.replace(at, what.size(), with);
    return s;
}

// An option set on the ALL subtype is written once with the family name alone and then covers the
// whole family; otherwise each subtype that has it gets a line with its number.
void writeOptionLines(NdfOutputFile& file, const clsAlgSliceFamily& family) {
    const colAlgSliceSubtypes& subtypes = subtypesOf(family);
    bool e = false, s = false;
    if (subtypes.Exists("ALL")) {
        const clsAlgSliceSubtype& all = objectRef(subtypes.Item("ALL"), "clsAlgSliceSubtype");
        e = all.bPinsExcViews;
        s = all.bPinsSingleView;
        if (e) mdlCheckSum::printLine(file, ".DO_NOT_MERGE_WITH_OTHER_PINTYPES:  " + family.strName);
        if (s) mdlCheckSum::printLine(file, ".PLACE_ALL_PADS_IN_ONE_VIEW:  " + family.strName);
    }
    if (e && s) return;
    // Several subtype names can share one number; the sets keep such a number from being written
    // twice for the same option.
    std::set<int16_t> notMerged, oneView;
    for (const auto& t : subtypes) {
        if (t->strName == "ALL") continue;
        if (t->bPinsExcViews && !e) {
            const int16_t n = subtypeNumber(family.strName, t->strName);
            // A negative number writes no line. The test comes before the insert, so it does not
            // enter the set either.
            if (n >= 0 && notMerged.insert(n).second)
                mdlCheckSum::printLine(
                    file, ".DO_NOT_MERGE_WITH_OTHER_PINTYPES:  " + family.strName + " " + std::to_string(n));
        }
        if (t->bPinsSingleView && !s) {
            const int16_t n = subtypeNumber(family.strName, t->strName);
            if (n >= 0 && oneView.insert(n).second)
                mdlCheckSum::printLine(file,
                                       ".PLACE_ALL_PADS_IN_ONE_VIEW:  " + family.strName + " " + std::to_string(n));
        }
    }
}

// The slice's number: the integer after the first "E" of its keyword (SLICE3 gives 3).
int32_t sliceNumber(const clsAlgSliceSlice& slice, int32_t sliceCount) {
    // In SLICE3 the first "E" is the fifth letter, which leaves "3" to convert. The number becomes
    // a column index in writeSliceRecords, whose rows have sliceCount + 2 cells, hence the upper
    // limit of sliceCount + 1.
    const size_t e = slice.strKeyword.find('E');
    double n = 0;
    if (e == std::string::npos || !compat::tryParseEnglishNumber(slice.strKeyword.substr(e + 1), n) ||
        n != static_cast<int32_t>(n) || n < 0 || n > sliceCount + 1)
        throw compat::Error(compat::err::InvalidArgument, kSource,
                            "The slice keyword " + slice.strKeyword + " names no slice from 0 to " +
                                std::to_string(sliceCount + 1) + ".");
    return static_cast<int32_t>(n);
}

// The ".SLICE_ORDER:" texts of the slice source, setting its pad slice from the first "+0" slice when it has none.
std::string sliceOrder(clsAlgSliceSubtype& source) {
    const colAlgSliceSlices& slices = slicesOf(source);
    std::string order;
    for (const auto& s : slices) {
        const clsAlgSliceSlice& slice = objectRef(s, "clsAlgSliceSlice");
        std::string text = slice.strName;
        // The editor stores "Bottom-5" and "Barrel@+50"; an NDF import gives them in capitals.
        const std::string upper = compat::upperCase(text);
        // Barrel names are tested first and lose all their signs, "Barrel@+50" becoming
        // "Barrel@50". A barrel name that ends in "+0" therefore does not set the pad slice.
        if (upper.find("BARREL") != std::string::npos) {
            text = replaceAll(replaceAll(text, "+", ""), "-", "");
        } else if (text.ends_with("+0")) {
            text.resize(text.size() - 2);
            double n = 0;
            const std::string number = replaceAll(slice.strKeyword, "SLICE", "");
            // A pad slice already set is kept. A name "X+0" with keyword SLICE3 is written as "X"
            // and sets the pad slice to 3. When the source is a family's ALL subtype, the value
            // stays there for the next subtype that borrows its slices.
            if (source.lngPadSlice == 0 && compat::tryParseEnglishNumber(number, n))
                source.lngPadSlice = compat::toInt32(n);
        }
        // "Bottom-5" becomes "Btm-5". Cutting "+0" above leaves at least the six letters of the
        // word, so substr(6) stays within the text.
        if (upper.starts_with("BOTTOM")) text = "Btm" + text.substr(6);
        // The pad slice can be set in the middle of this loop; slices passed before that were
        // written without parentheses.
        if (source.lngPadSlice != 0) {
            // The value may come from the model or from a keyword, so it is checked before it
            // serves as an index; the slices count from 1.
            if (source.lngPadSlice < 1 || source.lngPadSlice > slices.Count())
                throw compat::Error(compat::err::SubscriptOutOfRange, kSource,
                                    "The pad slice " + std::to_string(source.lngPadSlice) + " is beyond the " +
                                        std::to_string(slices.Count()) + " slices.");
            // The comparison uses the stored name, not the shortened text, and goes by name rather
            // than position: slices that share the pad slice's name are all put in parentheses.
            if (slice.strName == slices.Item(source.lngPadSlice)->strName)
                text = "(" + text + ")" + std::string(10, ' ');
        }
        order += text + std::string(9, ' ');
    }
    return order;
}

// Writes one subtype's slice order and, below it, a line for each algorithm that at least one of
// its slices holds.
void writeSliceRecords(NdfOutputFile& file, const clsAlgSliceFamily& family, clsAlgSliceSubtype& subtype) {
    const colAlgSliceSubtypes& subtypes = subtypesOf(family);
    clsAlgSliceSubtype* source = &subtype;
    if (slicesOf(subtype).Count() == 0) {
        if (!subtypes.Exists("ALL"))
            throw compat::Error(compat::err::InvalidArgument, kSource,
                                "The subtype has no slices and its family has no ALL subtype.");
        // From here on the slices come from ALL, but the family name, subtype number and used mark
        // still come from the subtype itself.
        source = subtypes.Item("ALL").get();
    }
    // Without slices of its own or of its family's ALL there is no slice order
    // to write: the compiler then leaves the subtype's components out.
    if (slicesOf(*source).Count() == 0) return;
    mdlCheckSum::printLine(file, "");
    const int16_t n = subtypeNumber(family.strName, subtype.strName);
    // The order is built before its line is printed, so an invalid pad slice raises its error with
    // only the blank line written.
    const std::string order = sliceOrder(*source);
    mdlCheckSum::printLine(file, ".SLICE_ORDER: " + family.strName + " " + std::to_string(n) + " " + order);
    markSubtypeUsed(family.strName, subtype.strName);

    const std::vector<std::string>& algorithms = family.strName == "Image" ? kImageAlgorithms : kStandardAlgorithms;
    const colAlgSliceSlices& slices = slicesOf(*source);
    const int32_t count = slices.Count();
    // One row per algorithm: cell 0 takes the head of the line, cells 1 to count the slice
    // numbers. Cells start empty, which later tells an algorithm not in use from one that is.
    std::vector<std::vector<std::string>> table(algorithms.size(),
                                                std::vector<std::string>(static_cast<size_t>(count) + 2));
    for (const auto& s : slices) {
        const colAlgSliceAlgNames& names = objectRef(s->colAlgSliceAlgNames(), "colAlgSliceAlgNames");
        for (size_t i = 0; i < algorithms.size(); ++i) {
            if (!names.Exists(algorithms[i])) continue;
            // The keyword is read only for a slice that holds a listed algorithm, so an odd
            // keyword on any other slice raises nothing here.
            const int32_t k = sliceNumber(*s, count);
            table[i][static_cast<size_t>(k)] = std::to_string(k);
            // The head is set after the number, so that a slice numbered 0, whose cell is also
            // cell 0, cannot leave "0" in place of the head.
            table[i][0] =
                "@" + family.strName + "    " + std::to_string(n) + "    " + family.strName + "_" + algorithms[i];
            markSubtypeUsed(family.strName, subtype.strName);
        }
    }
    for (const auto& row : table) {
        if (row[0].empty()) continue;
        std::string line = row[0] + " ";
        // An empty cell still adds its ten blanks. With three slices and the algorithm on 1 and 3,
        // the line carries "1", twenty blanks, then "3" and ten more.
        for (int32_t j = 1; j <= count; ++j) line += row[static_cast<size_t>(j)] + std::string(10, ' ');
        mdlCheckSum::printLine(file, line);
    }
}

void writeAlgSliceLines(NdfOutputFile& file) {
    for (const char* f : {"CAP", "RES", "CHIP", "MELFCAP", "MELFRES", "PCAP"})
        mdlCheckSum::printLine(file, std::string(".DEFINE_PIN_1_AS_WHOLE_DEVICE:  ") + f);
    mdlCheckSum::printLine(file, "");
    const clsPanel& panel = objectRef(exportState().g_clsExportPanel, "g_clsExportPanel");
    const colAlgSliceFamilies& families = objectRef(panel.colAlgSliceFamilies(), "colAlgSliceFamilies");
    // All option lines are written before the first slice record, which is why the families are
    // walked twice.
    for (const auto& f : families) {
        const clsAlgSliceFamily& family = objectRef(f, "clsAlgSliceFamily");
        NdfText::inRecord([&] { return "family " + family.strName; }, [&] { writeOptionLines(file, family); });
    }
    for (const auto& f : families) {
        const clsAlgSliceFamily& family = *f;
        // Fiducial families keep their option lines from the first pass but get no slice records.
        if (compat::upperCase(family.strName) == "FIDUCIAL") continue;
        for (const auto& t : subtypesOf(family)) {
            clsAlgSliceSubtype& subtype = objectRef(t, "clsAlgSliceSubtype");
            // ALL gets no record of its own; it only lends its slices to subtypes that have none.
            if (compat::upperCase(subtype.strName) == "ALL") continue;
            NdfText::inRecord([&] { return "family " + family.strName + ", subtype " + subtype.strName; },
                              [&] { writeSliceRecords(file, family, subtype); });
        }
    }
}

}  // namespace

bool writeAlgSliceNdf(const std::filesystem::path& panelFolder) {
    return writeNdfFile(panelFolder, {"algslice.ndf", "algsliceNdf.header"}, writeAlgSliceLines);
}

}  // namespace mdlNDFWrite
