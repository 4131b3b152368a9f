/*
 * Writes the bodies of two files for one side of the export board: componen.ndf, with a line per
 * component portion and inspection zone, and pins.ndf, with a line per pin of each portion. Both
 * passes walk the board's components, ask the shared side index which portions a component
 * matches, keep what lies on the requested side and print through mdlCheckSum::printLine. Portion
 * names come from portionName in both, so a name in one file can be found in the other. The export
 * board must be set in the export state before either entry point is called. A missing test
 * attribute or subtype number ends the component file with an exception.
 */
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/FileUtilk7r.h"
#include "app/mdlTestStatusVocabulary.h"
#include "compat/Error.h"
#include "compat/KeyedHash.h"
#include "model/clsBoard.h"
#include "model/colAttributes.h"
#include "model/colComponents.h"
#include "model/colInspectionFamilies.h"
#include "model/colInspectionPackages.h"
#include "model/colInspectionZones.h"
#include "model/colSubtypePins.h"
#include "model/mdlModelRefs.h"
#include "ndf/NdfLine.h"
#include "ndf/colSplitRefNames.h"
#include "ndf/mdlNDFLoadSubtypes.h"
#include "ndf/mdlNDFWriteSideFiles.h"
#include "ndf/mdlNDFWriteSideRules.h"
#include "ndf/mdlNDFWriteState.h"
#include "ndf/mdlTokenCheck.h"
#include "ndfcheck/NdfOutputFile.h"
#include "ndfcheck/NdfText.h"
#include "ndfcheck/mdlCheckSum.h"

namespace mdlNDFWrite {
namespace {

using mdlModel::objectRef;

constexpr const char* kComponentSource = "mdlNDFWrite:doBoardComponentNDF";
constexpr const char* kPartial =
    "The NDF's have only been partially written \r\nand are to be considered invalid and corrupt.";

// The test word of a component portion.
std::string_view testWord(const clsComponent& component, const clsSubtypePin& portionPin) {
    // The family decides before the attributes are looked at, so a portion of an untested family
    // gets FALSE even when its component lacks the test attribute.
    if (NdfText::isUntestedFamily(portionPin.strFamily)) return "FALSE";
    const auto& attributes = component.colAttributes();
    const std::string_view keyword = mdlTestStatus::kAttributeKeyword;
    // A key spelt exactly so is the one the keyed look-up finds.
    if (attributes)
        for (int32_t p = 1, n = attributes->Count(); p <= n; ++p)
            if (attributes->KeyAt(p) == keyword)
                return mdlTestStatus::componentFileFlag(false, attributes->Item(p)->strValueAsStored());
    // Reached when no key has the exact spelling. Without a collection, or when the keyed look-up
    // finds nothing either, the export fails here rather than writing a guessed test word.
    if (!attributes || !attributes->Exists(keyword))
        throw compat::Error(compat::err::InvalidArgument, kComponentSource,
                            "The component " + component.strReferenceName + " has no attribute " +
                                std::string(keyword) + ".");
    return mdlTestStatus::componentFileFlag(false, attributes->Item(keyword)->strValueAsStored());
}

// Only the family counts, so component portions and inspection zones of one family get the same
// word.
std::string_view mountWord(std::string_view family) { return isThroughHoleFamily(family) ? "TH" : "SM"; }

// The number of the pair in the project's subtype numbering; -1 when it has none.
int16_t subtypeNumber(const std::string& family, const std::string& subtype) {
    // The look-up gets copies, so nothing it does to its arguments can reach the caller's strings.
    std::string f = family, s = subtype;
    return mdlNDFLoad::getSubtypeNumber(f, s);
}

// subtypeNumber of each pair looked up once (the numbering does not change while a file is written).
class SubtypeNumbers {
public:
    // A result of -1 is kept like any other number, so the caller has to test for it each time.
    int16_t of(const std::string& family, const std::string& subtype) {
        auto& ofFamily = numbers_[family];
        if (auto it = ofFamily.find(subtype); it != ofFamily.end()) return it->second;
        const int16_t number = subtypeNumber(family, subtype);
        ofFamily.emplace(subtype, number);
        return number;
    }

private:
    // Family first, then subtype: keeping the two apart means no joined key is needed, and two
    // different pairs cannot collide.
    std::unordered_map<std::string, std::unordered_map<std::string, int16_t, compat::KeyedHash, std::equal_to<>>,
                       compat::KeyedHash, std::equal_to<>>
        numbers_;
};

// A pair the numbering lacks: the message is logged and the side fails with it,
// so no file of the side is taken for a complete program.
[[noreturn]] void failUnnumbered(const std::string& message) {
    std::string logName, text = message;
    FileUtilk7r::logError(logName, text, false, message, "-1", kComponentSource, false, false);
    throw compat::Error(compat::err::InvalidArgument, kComponentSource, message);
}

// Prints the portions, then the inspection zones, then the placeholder if one is due. An
// unnumbered pair throws out of the middle of this, leaving the remaining lines unwritten.
void componentLines(NdfOutputFile& file, const clsBoard& board, bool sideA) {
    const BoardSideIndex& index = sideIndex();
    SubtypeNumbers numbers;
    mdlCheckSum::printLine(file, "#");
    mdlCheckSum::printLine(file, "#Reference Designator  Test  Package ID  SM/TH  Subtype");
    for (const auto& c : objectRef(board.colComponents(), "colComponents")) {
        const clsComponent& component = objectRef(c, "clsComponent");
        forComponent(component, [&] {
            // A component split over several portions gets one line for each. The pin chosen for a
            // portion stands for all of it: its letter gives the side and its family can force the
            // test word to FALSE.
            for (const PortionMatch& m : index.matches(component)) {
                const clsSubtypePin& pin = index.portionPinOf(component, m);
                // This comes before the test word and the number are fetched, so a portion lacking
                // either fails only a side it is written on.
                if (!letterOnSide(sideLetter(pin, component), sideA)) continue;
                const std::string_view test = testWord(component, pin);
                const int16_t number = numbers.of(m.ref->strFamily, m.ref->strSubtype);
                if (number == -1)
                    failUnnumbered("An error occured within mdlNDFWrite:doBoardComponentNDF\r\n"
                                   "Subtype number came back -1 for Family: " + m.ref->strFamily +
                                   " and Subtype: " + m.ref->strSubtype + " and Component: " + m.ref->strName +
                                   "\r\n" + std::string(85, '_') +
                                   "\r\nOther -1 subtypes on other components are likey to exist.\r\n" + kPartial);
                // Fields are parted by single blanks. A portion named U1, tested, with package
                // QFP, a family that is not through-hole and number 12 gives "@U1 TRUE QFP SM 12".
                std::string line = "@" + portionName(m);
                line.append(" ").append(test).append(" ").append(splitPackageId(m.portion));
                line.append(" ").append(mountWord(m.ref->strFamily)).append(" ").append(std::to_string(number));
                mdlCheckSum::printLine(file, line);
                // Marked only after the line is printed, so pairs skipped for their side are not
                // marked by this pass.
                markSubtypeUsed(m.ref->strFamily, m.ref->strSubtype);
            }
        });
    }
    // Zones are listed in the same format as components: the zone name takes the place of the
    // portion name and the inspection package name that of the package ID.
    for (const auto& f : objectRef(board.colInspectionFamilies(), "colInspectionFamilies")) {
        const clsInspectionFamily& family = objectRef(f, "clsInspectionFamily");
        for (const auto& p : objectRef(family.colInspectionPackages(), "colInspectionPackages"))
            for (const auto& z :
                 objectRef(objectRef(p, "clsInspectionPackage").colInspectionZones(), "colInspectionZones")) {
                const clsInspectionZone& zone = objectRef(z, "clsInspectionZone");
                if (!zoneOnSide(zone.strSurface, sideA, ZoneCase::Exact)) continue;
                const int16_t number = subtypeNumber(family.strName, zone.strSubtype);
                if (number == -1)
                    failUnnumbered("An error occured within mdlNDFWrite:doBoardComponentNDF\r\n"
                                   "While preparing to write IZ's\r\n"
                                   "Subtype number came back -1 for Family: " + family.strName +
                                   " and Subtype: " + zone.strSubtype + "\r\n\r\n" + kPartial);
                // The test word is fixed at TRUE, as no attribute is consulted for a zone.
                std::string line = "@" + zone.strName + " TRUE " + p->strName;
                line.append(" ").append(mountWord(family.strName)).append(" ").append(std::to_string(number));
                mdlCheckSum::printLine(file, line);
                markSubtypeUsed(family.strName, zone.strSubtype);
            }
    }
    // pinLines tests the same condition and takes the same reference, so the placeholder appears
    // in both files or in neither.
    if (sidePlaceholderDue(sideA)) {
        mdlCheckSum::printLine(file, "");
        mdlCheckSum::printLine(file, "@" + std::string(placeholderReference(sideA)) +
                                         " TRUE CORVANE_FAKE_FIDUCIAL_PKG SM 0");
    }
}

// Prints the pins component by component, in the order the index or the model gives them, and
// repeats a pin under each portion that holds it.
void pinLines(NdfOutputFile& file, const clsBoard& board, bool sideA) {
    const BoardSideIndex& index = sideIndex();
    mdlCheckSum::printLine(file, "#Reference Designator   Pin #   Pin Name");
    std::vector<std::string> names;  // "@" NDF name " " of each portion of the component
    NdfLine line;
    // Pin name -> its valid name quoted (the identifier rules answer the same for a name each time).
    std::unordered_map<std::string, std::string, compat::KeyedHash, std::equal_to<>> quotedNames;
    // A quick table by name id in front of quotedNames. It may hold pointers into that map because
    // an unordered_map does not move its elements when it grows.
    std::vector<const std::string*> quotedById(static_cast<size_t>(index.pinNameCount()), nullptr);
    const auto quotedOf = [&](const std::string& pinName, int32_t id) -> const std::string& {
        // A negative id means the pin has no place in the table, and the name is looked up in the
        // map instead.
        const std::string** byId = id >= 0 ? &quotedById[static_cast<size_t>(id)] : nullptr;
        if (byId && *byId) return **byId;
        auto q = quotedNames.find(pinName);
        if (q == quotedNames.end())
            q = quotedNames.emplace(pinName, NdfText::quoted(mdlTokenCheck::checkIdentifier("e", pinName))).first;
        if (byId) *byId = &q->second;
        return q->second;
    };
    for (const auto& c : objectRef(board.colComponents(), "colComponents")) {
        const clsComponent& component = objectRef(c, "clsComponent");
        forComponent(component, [&] {
            const std::span<const PortionMatch> matches = index.matches(component);
            // Leaves only the lambda, so the loop goes on with the next component.
            if (matches.empty()) return;
            names.clear();
            // Entry k belongs to matches[k] and to bit k of the holding words, so the order must
            // stay the same.
            for (const PortionMatch& m : matches) names.push_back("@" + portionName(m) + " ");
            const std::span<const uint64_t> holding = index.portionsHoldingPins(component);
            bool written = false;
            size_t position = 0;
            const auto pinLine = [&](const std::string& pinName, int32_t nameId, int32_t number, bool topLetter) {
                const uint64_t* held = position < holding.size() ? &holding[position] : nullptr;
                // Counted before the side test, because the holding words cover the pins of both
                // sides. Counting only written pins would pair later pins with the wrong word.
                ++position;
                if (topLetter != sideA) return;
                for (size_t k = 0; k < matches.size(); ++k) {
                    // Bit k of the pin's word tells whether portion k holds it: a word of 5,
                    // binary 101, writes the pin under portions 0 and 2. A pin without a word is
                    // matched by name.
                    if (held ? !(*held >> k & 1) : !portionHoldsPin(matches[k], pinName)) continue;
                    line.clear();
                    // For portion U1, pin number 5 and a valid name A5, this gives @U1 5 "A5".
                    line.text(names[k]).integer(number).text(' ').text(quotedOf(pinName, nameId));
                    mdlCheckSum::printLine(file, line.view());
                    written = true;
                }
            };
            if (const std::span<const SidePinFacts> facts = index.pinFacts(component); !facts.empty()) {
                for (const SidePinFacts& f : facts) pinLine(*f.name, f.nameId, f.number, f.topLetter);
            } else {
                // Without prepared facts the pins are read from the model. The id -1 bypasses the
                // table, and any letter other than T counts as side B.
                for (const auto& p : objectRef(component.colSubtypePins(), "colSubtypePins")) {
                    const clsSubtypePin& pin = objectRef(p, "clsSubtypePin");
                    pinLine(pin.strName, -1, pin.lngNumber, sideLetter(pin, component) == "T");
                }
            }
            // The blank line closes a component's block, and a component with no pin on this side
            // leaves no gap.
            if (written) mdlCheckSum::printLine(file, "");
        });
    }
    if (sidePlaceholderDue(sideA)) {
        mdlCheckSum::printLine(file, "");
        mdlCheckSum::printLine(file, "@" + std::string(placeholderReference(sideA)) + " 1 \"1\" ");
    }
}

}  // namespace

// The board comes from the export state, where writeBoardSides sets it for each board instance
// before it writes the sides.
void doBoardComponentNDF(const std::filesystem::path& folder, bool sideA) {
    const clsBoard& board = objectRef(exportState().g_clsExportBoard, "g_clsExportBoard");
    writeSideNdf(folder, {"componen.ndf", "componenNdf.header"},
                 [&](NdfOutputFile& file) { componentLines(file, board, sideA); });
}

void writePinsNdf(const std::filesystem::path& folder, bool sideA) {
    const clsBoard& board = objectRef(exportState().g_clsExportBoard, "g_clsExportBoard");
    writeSideNdf(folder, {"pins.ndf", "pinsNdf.header"},
                 [&](NdfOutputFile& file) { pinLines(file, board, sideA); });
}

}  // namespace mdlNDFWrite
