/*
 * Writes the pads of all footprints in mils, those of through-hole families to padgeom.ndf and the
 * others to landpat.ndf. Both files share writeFootprints, which walks the split portions, picks
 * the land patterns of the wanted kind and hands each pin with its pad to the file's own record
 * function. The inspection packages follow as one-pad footprints at the origin, divided by the
 * same family test. Pin lists come from the split tables, pad geometry from the project, so the
 * two must belong to the same export.
 */
#include <functional>
#include <string>
#include <unordered_set>

#include "compat/Error.h"
#include "compat/KeyedHash.h"
#include "model/clsInspectionFamily.h"
#include "model/clsInspectionPackage.h"
#include "model/clsProject.h"
#include "model/colBoards.h"
#include "model/colLandPatterns.h"
#include "model/colPads.h"
#include "model/colSubtypePins.h"
#include "model/mdlModelRefs.h"
#include "ndf/NdfLine.h"
#include "ndf/clsSplitBoard.h"
#include "ndf/clsSplitPackage.h"
#include "ndf/clsSplitPackageInfo.h"
#include "ndf/clsSplitRefName.h"
#include "ndf/colSplitLandPatterns.h"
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

const char* const kSource = "mdlNDFWrite";

// The land pattern a split land pattern stands for.
const clsLandPattern& modelLandPattern(const clsSplitBoard& splitBoard, const clsSplitLandPattern& lp) {
    // Both collections are keyed by geometry number written as text; a plain integer would ask for
    // a position instead. The result refers into the project, so the collections must not change
    // while it is used.
    const colBoards& boards = objectRef(objectRef(gProject, "gProject").colBoards(), "colBoards");
    const auto board = boards.Item(std::to_string(splitBoard.intGeometrynumber));
    const colLandPatterns& lps = objectRef(objectRef(board, "clsBoard").colLandPatterns(), "colLandPatterns");
    return objectRef(lps.Item(std::to_string(lp.intGeometrynumber)), "clsLandPattern");
}

// A lookup without result is made an error inside the try, so a missing pad and a failing lookup
// both leave with the message that names the land pattern and the pin.
const clsPad& padOf(const clsLandPattern& lp, const clsSubtypePin& pin) {
    const std::string& pinName = pin.strName;
    const colPads& pads = objectRef(lp.colPads(), "colPads");
    try {
        if (const clsPad* pad = NdfText::elementByName(pads, pinName, pin.lngNumber)) return *pad;
        mdlModel::throwObjectNotSet("clsPad");
    } catch (const compat::Error&) {
        throw compat::Error(compat::err::InvalidArgument, kSource,
                            "The land pattern " + lp.strName + " has no pad named " + pinName + ".");
    }
}

// The footprint blocks of the land patterns whose family `throughHole` selects;
// `record(line, info, ref, id, pad)` writes the pad record of one pin of the
// portion `info`, `ref` the land pattern's first component.
template <class Record>
void writeFootprints(NdfOutputFile& file, bool throughHole, const Record& record) {
    // Several portions can lead to the same footprint ID; the first one writes the block and the
    // later ones are skipped.
    std::unordered_set<std::string, compat::KeyedHash, std::equal_to<>> written;
    // One buffer serves all records, hence the clear before each pin.
    NdfLine line;
    forEachSplitPortion([&](const SplitPortion& portion) {
        for (const auto& lp : objectRef(portion.info.colSplitLandPatterns(), "colSplitLandPatterns")) {
            // Each land pattern passes this test for exactly one value of throughHole, so it lands
            // in one of the two files.
            if (isThroughHoleFamily(splitFamily(*lp)) != throughHole) continue;
            const std::string id = footprintId(portion, *lp);
            if (written.contains(id)) continue;
            NdfText::inRecord([&] { return "footprint " + id; },
                              [&] {
                                  const clsLandPattern& model = modelLandPattern(portion.board, *lp);
                                  const clsSplitRefName& ref = firstSplitRef(*lp);
                                  // The portion's pins drive the loop, not the pattern's pads: a
                                  // pad that belongs to no pin of this portion is not written.
                                  for (const auto& pin : objectRef(portion.info.colSubtypePins(), "colSubtypePins")) {
                                      line.clear();
                                      record(line, portion.info, ref, id, padOf(model, *pin));
                                      mdlCheckSum::printLine(file, line.view());
                                  }
                              });
            // Ends the block, also when the portion has no pins.
            mdlCheckSum::printLine(file, "");
            written.insert(id);
        }
    });
}

void writeLandPatLines(NdfOutputFile& file) {
    mdlCheckSum::printLine(file, ".UNIT: mils");
    mdlCheckSum::printLine(file, "");
    mdlCheckSum::printLine(file, "#Footprint ID  Pad #  Pad X  Pad Y  Shape  dX  dY");
    writeFootprints(file, false,
                    [](NdfLine& line, const clsSplitPackageInfo& info, const clsSplitRefName& ref,
                       const std::string& id, const clsPad& pad) {
                        // Copies, because footprintPlace changes the coordinates it is given and
                        // the project's pad has to stay as it is.
                        double x = pad.sglXLocation, y = pad.sglYLocation;
                        footprintPlace(info, ref, x, y);
                        line.text('@').text(id).text(' ').text(pad.strName);
                        line.field(toMils(x));
                        line.field(toMils(y));
                        line.text(' ').text(shapeCodeOf(pad.strShape));
                        line.field(toMils(pad.sglXSize));
                        line.field(toMils(pad.sglYSize));
                    });
    forEachInspectionPackage([&](const clsInspectionFamily& family, const clsInspectionPackage& package) {
        if (isThroughHoleFamily(family.strName)) return;
        NdfText::inRecord(
            [&] { return "inspection package " + package.strName; },
            [&] {
                const std::string shape = getShapeCode(package.strShape);
                std::string line = "@" + package.strName + "   1 0 0   " + shape;
                // Shape "C" has one size, written for both dX and dY: a diameter of 30 mils gives
                // 30 30, while another shape of 40 by 20 gives 40 20.
                NdfText::appendField(line, toMils(shape == "C" ? package.dblDiameter() : package.dblLength));
                NdfText::appendField(line, toMils(shape == "C" ? package.dblDiameter() : package.dblWidth()));
                mdlCheckSum::printLine(file, line);
            });
    });
    // One round pad of 20 by 20 mils at the origin, after all real footprints.
    if (placeholderDue()) {
        mdlCheckSum::printLine(file, "");
        mdlCheckSum::printLine(file, "@CORVANE_FAKE_FIDUCIAL_LP 1 0 0 C 20 20");
    }
}

void writePadGeomLines(NdfOutputFile& file) {
    mdlCheckSum::printLine(file, ".UNIT: mils");
    mdlCheckSum::printLine(file, "");
    mdlCheckSum::printLine(file, "#Footprint ID Pad # Hole X Hole Y Hole Shape Pad X Pad Y dX dY");
    // Converted once up front, as the drill sizes compared with it are in page units.
    const double leastDrill = milsToPageUnits(0.001);
    const double oneMil = milsToPageUnits(1);
    writeFootprints(
        file, true,
        [&](NdfLine& line, const clsSplitPackageInfo& info, const clsSplitRefName& ref, const std::string& id,
            const clsPad& pad) {
            // A drill of 0.001 mil or less counts as absent and is written as 1 mil: 0 becomes 1,
            // 0.0005 becomes 1, and 12 stays 12.
            const double drill = pad.sglDrillSize > leastDrill ? pad.sglDrillSize : oneMil;
            double x = pad.sglXLocation, y = pad.sglYLocation;
            footprintPlace(info, ref, x, y);
            line.text('@').text(id).text(' ').text(pad.strName);
            line.field(toMils(x));
            line.field(toMils(y));
            line.field(toMils(drill));
            line.text(' ').text(shapeCodeOf(pad.strShape));
            // The same point again: the first pair places the hole, this one the pad, and both
            // share one centre.
            line.field(toMils(x));
            line.field(toMils(y));
            // The sizes as the pad lies: the import turned them (as in landpat.ndf).
            line.field(toMils(pad.sglXSize));
            line.field(toMils(pad.sglYSize));
        });
    forEachInspectionPackage([&](const clsInspectionFamily& family, const clsInspectionPackage& package) {
        if (!isThroughHoleFamily(family.strName)) return;
        NdfText::inRecord(
            [&] { return "inspection package " + package.strName; },
            [&] {
                // The record has the column order of the pads above: hole position, hole size,
                // shape, pad position, pad sizes. Both positions are 0 0.
                const std::string shape = getShapeCode(package.strShape);
                std::string line = "@" + package.strName + " 1 0 0";
                NdfText::appendField(line, toMils(package.dblHoleSize));
                line += "   " + shape + " 0 0";
                NdfText::appendField(line, toMils(shape == "C" ? package.dblDiameter() : package.dblLength));
                NdfText::appendField(line, toMils(shape == "C" ? package.dblDiameter() : package.dblWidth()));
                mdlCheckSum::printLine(file, line);
            });
    });
}

}  // namespace

// The checksum trailer stays on by default, and outside debug mode an error gives False and is
// kept for lastWriterError().
bool writeLandPatNdf(const std::filesystem::path& panelFolder) {
    return writeNdfFile(panelFolder, {"landpat.ndf", "landpatNdf.header"}, writeLandPatLines);
}

bool writePadGeomNdf(const std::filesystem::path& panelFolder) {
    return writeNdfFile(panelFolder, {"padgeom.ndf", "padgeomNdf.header"}, writePadGeomLines);
}

}  // namespace mdlNDFWrite
