/*
 * Writes package.ndf, the list of pin records for the packages the export uses. writePackageNdf
 * hands writePackageLines to writeNdfFile; it prints the column header, then walks the split
 * portions and after them the inspection packages. For a portion, writePortion first matches and
 * checks its pins against the project's package and only then prints, using appendPinRecord to
 * place and size each pin in the portion's frame. All portions share one line buffer per thread,
 * so a line has to be printed before the next record is built. Needs gProject to be set.
 */
#include <cmath>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "compat/Error.h"
#include "compat/KeyedHash.h"
#include "compat/Numbers.h"
#include "model/clsInspectionFamily.h"
#include "model/clsInspectionPackage.h"
#include "model/clsProject.h"
#include "model/colPackages.h"
#include "model/colPins.h"
#include "model/colSubtypePins.h"
#include "model/mdlModelRefs.h"
#include "model/mdlPadTurn.h"
#include "ndf/NdfLine.h"
#include "ndf/clsSplitBoard.h"
#include "ndf/clsSplitPackage.h"
#include "ndf/clsSplitPackageInfo.h"
#include "ndf/clsSplitRefName.h"
#include "ndf/colSplitLandPatterns.h"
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

const char* const kSource = "mdlNDFWrite:writePackageNdf";

// A size of 0 or less after rounding is written as one mil.
double size(double pageUnits) {
    const double mils = toMils(pageUnits);
    return mils > 0 ? mils : toMils(milsToPageUnits(1));
}

// `ref`: the first component of the portion's (`info`) first land pattern.
void appendPinRecord(NdfLine& line, const std::string& id, const std::string& family, const clsSplitPackageInfo& info,
                     const clsSplitRefName& ref, const clsPin& pin) {
    // The buffer still holds the previous pin's record, so it is emptied before the new one is
    // built.
    line.clear();
    line.text('@').text(id);
    line.field(toMils(pin.dblPitch));
    line.text(" PLASTIC ").text(family).text(' ').text(pin.strName);
    // The location is copied because footprintPlace changes x and y in place; the project's pin
    // must stay as it is, as other portions can use the same package.
    double x = pin.dblXLocation, y = pin.dblYLocation;
    footprintPlace(info, ref, x, y);
    line.field(toMils(x));
    line.field(toMils(y));
    const std::string_view shape = shapeCodeOf(pin.strShape);
    line.text(' ').text(shape);
    // Both sizes start as the length, which is already right for a circle; the block below
    // replaces them for other pins.
    double dx = size(pin.dblLength), dy = dx;
    // A round pin without a width of its own is a circle of its length.
    const bool circle = mdlPadTurn::sameAfterAnyTurn(pin.strShape, pin.dblLength, pin.dblWidth) ||
                        (shape == "C" && pin.dblWidth <= 0);
    if (!circle) {
        // The pin's quarter turns on its pad (the viewer's sense) decide, in the portion's frame.
        const bool turned =
            mdlPadTurn::pinLiesAcross(pin.dblOCXOrientation(), ref.sglOrthoganolRotation, pin.dblPadRotation);
        // For a pin 60 mils long and 20 wide, dx and dy are 60 and 20 when it is not turned, and
        // 20 and 60 when it lies across. Each side goes through size(), so a missing width still
        // gives one mil.
        dx = size(turned ? pin.dblWidth : pin.dblLength);
        dy = size(turned ? pin.dblLength : pin.dblWidth);
    }
    line.field(dx);
    line.field(dy);
    line.field(pin.dblNDFOrientation());
}

// One line's room for all the portions of a file.
NdfLine& lineOfPortions() {
    // Kept between calls so that the records do not need a new buffer each. The view taken from it
    // is valid only until the next record is started.
    thread_local NdfLine line;
    return line;
}

// The first loop finds and checks every pin without printing, so a missing pin or a bad pitch
// throws before any line of this portion is in the file.
void writePortion(NdfOutputFile& file, const SplitPortion& portion, const std::string& id) {
    const colSubtypePins& pins = objectRef(portion.info.colSubtypePins(), "colSubtypePins");
    // A portion without pins writes nothing, not even the closing blank line, and is not asked for
    // a land pattern.
    if (pins.Count() == 0) return;
    const colSplitLandPatterns& lps = objectRef(portion.info.colSplitLandPatterns(), "colSplitLandPatterns");
    if (lps.Count() == 0)
        throw compat::Error(compat::err::InvalidArgument, kSource, "The portion has no land pattern.");
    const clsSplitRefName& ref = firstSplitRef(*lps.Item(1));
    const std::string& family = ref.strFamily;
    const colPackages& packages = objectRef(objectRef(gProject, "gProject").colPackages(), "colPackages");
    // Asked before Item so that a missing package is reported by its name.
    if (!packages.Exists(portion.package.strPackage))
        throw compat::Error(compat::err::InvalidArgument, kSource,
                            "The project has no package named " + portion.package.strPackage + ".");
    const colPins& packagePins =
        objectRef(objectRef(packages.Item(portion.package.strPackage), "clsPackage").colPins(), "colPins");
    std::vector<const clsPin*> matched;
    // Index in matched of the pin with the largest pitch so far.
    size_t pitchPin = 0;
    for (const auto& sp : pins) {
        const clsPin* pin = nullptr;
        try {
            // The catch below turns both a failed lookup and a null result into one message that
            // names the package and the pin.
            pin = NdfText::elementByName(packagePins, sp->strName, sp->lngNumber);
            if (!pin) mdlModel::throwObjectNotSet("clsPin");
        } catch (const compat::Error&) {
            throw compat::Error(compat::err::InvalidArgument, kSource,
                                "The package " + portion.package.strPackage + " has no pin named " + sp->strName + ".");
        }
        // The compiler refuses a pitch that is not above 0: no such program is written.
        if (!(toMils(pin->dblPitch) > 0))
            throw compat::Error(compat::err::InvalidArgument, kSource,
                                "The pin " + pin->strName + " of package " + portion.package.strPackage +
                                    " has the pitch " + compat::generalNumberText(toMils(pin->dblPitch)) +
                                    "; a pitch must be above 0.");
        matched.push_back(pin);
        // The comparison is strict, so the first of several equal pitches is kept: pitches of 20,
        // 50 and 50 leave pitchPin at 1. The pin is pushed first, so the first pass compares it
        // with itself and the index is always valid.
        if (pin->dblPitch > matched[pitchPin]->dblPitch) pitchPin = matched.size() - 1;
    }
    NdfLine& line = lineOfPortions();
    for (size_t i = 0; i < matched.size(); ++i) {
        // The pin with the largest pitch is held back and printed after the loop as the portion's
        // last record. In the example of 20, 50 and 50 the order written is pins 0, 2, 1.
        if (i == pitchPin) continue;
        appendPinRecord(line, id, family, portion.info, ref, *matched[i]);
        mdlCheckSum::printLine(file, line.view());
    }
    appendPinRecord(line, id, family, portion.info, ref, *matched[pitchPin]);
    mdlCheckSum::printLine(file, line.view());
    mdlCheckSum::printLine(file, "");
}

void writePackageLines(NdfOutputFile& file) {
    mdlCheckSum::printLine(file, ".UNIT: mils");
    mdlCheckSum::printLine(file, "");
    mdlCheckSum::printLine(file, "#Package_ID  Pitch  Material.  Pkg.  Pin   X   Y  Shape   Dx   Dy   Orientation");
    // Ids already taken. Portions that share an id are written once, from the first one met; later
    // ones are skipped without being checked.
    std::unordered_set<std::string, compat::KeyedHash, std::equal_to<>> written;
    forEachSplitPortion([&](const SplitPortion& portion) {
        const std::string id = splitPackageId(portion);
        if (!written.insert(id).second) return;
        NdfText::inRecord([&] { return "package " + id; }, [&] { writePortion(file, portion, id); });
    });
    // An inspection package is one record with a single pin 1 at 0 0. A circle gives its diameter
    // for both Dx and Dy; other shapes give length and width.
    forEachInspectionPackage([&](const clsInspectionFamily& family, const clsInspectionPackage& package) {
        NdfText::inRecord(
            [&] { return "inspection package " + package.strName; },
            [&] {
                const std::string shape = getShapeCode(package.strShape);
                std::string line = "@" + package.strName;
                NdfText::appendField(line, toMils(package.dblPitch()));
                line += " PLASTIC " + family.strName + " 1  0 0 " + shape;
                NdfText::appendField(line, toMils(shape == "C" ? package.dblDiameter() : package.dblLength));
                NdfText::appendField(line, toMils(shape == "C" ? package.dblDiameter() : package.dblWidth()));
                line += " 0";
                mdlCheckSum::printLine(file, line);
            });
    });
    // A fixed record in the same columns as the others: pitch 25 and a circle of 20 by 20 mils.
    if (placeholderDue()) {
        mdlCheckSum::printLine(file, "");
        mdlCheckSum::printLine(file, "@CORVANE_FAKE_FIDUCIAL_PKG 25 Plastic FIDUCIAL 1 0 0 C 20 20 0");
    }
}

}  // namespace

bool writePackageNdf(const std::filesystem::path& panelFolder) {
    return writeNdfFile(panelFolder, {"package.ndf", "packageNdf.header"}, writePackageLines);
}

}  // namespace mdlNDFWrite
