#include <cmath>
#include <string>
#include <unordered_set>

#include "compat/Error.h"
#include "model/clsInspectionFamily.h"
#include "model/clsInspectionPackage.h"
#include "model/clsProject.h"
#include "model/colBoards.h"
#include "model/colLandPatterns.h"
#include "model/colPads.h"
#include "model/colSubtypePins.h"
#include "model/mdlModelRefs.h"
#include "ndf/NdfOutputFile.h"
#include "ndf/NdfText.h"
#include "ndf/clsSplitBoard.h"
#include "ndf/clsSplitPackage.h"
#include "ndf/clsSplitPackageInfo.h"
#include "ndf/colSplitLandPatterns.h"
#include "ndf/mdlCheckSum.h"
#include "ndf/mdlNDFWriteFootprints.h"
#include "ndf/mdlNDFWriteFrame.h"
#include "ndf/mdlNDFWritePanelFiles.h"
#include "ndf/mdlNDFWriteState.h"

namespace mdlNDFWrite {
namespace {

using mdlModel::objectRef;

const char* const kSource = "mdlNDFWrite";

// The land pattern a split land pattern stands for.
const clsLandPattern& modelLandPattern(const clsSplitBoard& splitBoard, const clsSplitLandPattern& lp) {
    const colBoards& boards = objectRef(objectRef(gProject, "gProject").colBoards(), "colBoards");
    const auto board = boards.Item(std::to_string(splitBoard.intGeometrynumber));
    const colLandPatterns& lps = objectRef(objectRef(board, "clsBoard").colLandPatterns(), "colLandPatterns");
    return objectRef(lps.Item(std::to_string(lp.intGeometrynumber)), "clsLandPattern");
}

const clsPad& padOf(const clsLandPattern& lp, const std::string& pinName) {
    const colPads& pads = objectRef(lp.colPads(), "colPads");
    if (!pads.Exists(pinName))
        throw compat::Error(compat::err::InvalidArgument, kSource,
                            "The land pattern " + lp.strName + " has no pad named " + pinName + ".");
    return objectRef(pads.Item(pinName), "clsPad");
}

void appendSep(std::string& line, double v) {
    line += ' ';
    NdfText::appendNumber(line, v);
}

// The footprint blocks of the land patterns whose family `throughHole` selects;
// `record` writes the pad record of one pin.
void writeFootprints(NdfOutputFile& file, bool throughHole,
                     const std::function<std::string(const SplitPortion&, const std::string& id, const clsPad&,
                                                     const clsSubtypePin&)>& record) {
    std::unordered_set<std::string> written;
    forEachSplitPortion([&](const SplitPortion& portion) {
        for (const auto& lp : objectRef(portion.info.colSplitLandPatterns(), "colSplitLandPatterns")) {
            if (isThroughHoleFamily(splitFamily(*lp)) != throughHole) continue;
            const std::string id = footprintId(portion, *lp);
            if (written.contains(id)) continue;
            NdfText::inRecord([&] { return "footprint " + id; }, [&] {
                const clsLandPattern& model = modelLandPattern(portion.board, *lp);
                for (const auto& pin : objectRef(portion.info.colSubtypePins(), "colSubtypePins"))
                    mdlCheckSum::printLine(file, record(portion, id, padOf(model, pin->strName), *pin));
            });
            mdlCheckSum::printLine(file, "");
            written.insert(id);
        }
    });
}

void writeLandPatLines(NdfOutputFile& file) {
    mdlCheckSum::printLine(file, ".UNIT: mils");
    mdlCheckSum::printLine(file, "");
    mdlCheckSum::printLine(file, "#Footprint ID  Pad #  Pad X  Pad Y  Shape  dX  dY");
    writeFootprints(file, false, [](const SplitPortion& portion, const std::string& id, const clsPad& pad,
                                    const clsSubtypePin& pin) {
        std::string line = "@" + id + " " + pad.strName;
        appendSep(line, toMils(mirrorSign(portion, pin) * pad.sglXLocation));
        appendSep(line, toMils(pad.sglYLocation));
        line += " " + getShapeCode(pad.strShape);
        appendSep(line, toMils(pad.sglXSize));
        appendSep(line, toMils(pad.sglYSize));
        return line;
    });
    forEachInspectionPackage([&](const clsInspectionFamily& family, const clsInspectionPackage& package) {
        if (isThroughHoleFamily(family.strName)) return;
        NdfText::inRecord([&] { return "inspection package " + package.strName; }, [&] {
            const std::string shape = getShapeCode(package.strShape);
            std::string line = "@" + package.strName + "   1 0 0   " + shape;
            appendSep(line, toMils(shape == "C" ? package.dblDiameter() : package.dblLength));
            appendSep(line, toMils(shape == "C" ? package.dblDiameter() : package.dblWidth()));
            mdlCheckSum::printLine(file, line);
        });
    });
    if (placeholderDue()) {
        mdlCheckSum::printLine(file, "");
        mdlCheckSum::printLine(file, "@CORVANE_FAKE_FIDUCIAL_LP 1 0 0 C 20 20");
    }
}

void writePadGeomLines(NdfOutputFile& file) {
    mdlCheckSum::printLine(file, ".UNIT: mils");
    mdlCheckSum::printLine(file, "");
    mdlCheckSum::printLine(file, "#Footprint ID Pad # Hole X Hole Y Hole Shape Pad X Pad Y dX dY");
    const double leastDrill = milsToPageUnits(0.001);
    const double oneMil = milsToPageUnits(1);
    writeFootprints(file, true, [&](const SplitPortion&, const std::string& id, const clsPad& pad,
                                    const clsSubtypePin&) {
        const double drill = pad.sglDrillSize > leastDrill ? pad.sglDrillSize : oneMil;
        const float rotation = pad.sglRotation;
        const bool turned = std::fabs(rotation - 90.0f) < 0.1f || std::fabs(rotation - 270.0f) < 0.1f;
        std::string line = "@" + id + " " + pad.strName;
        appendSep(line, toMils(pad.sglXLocation));
        appendSep(line, toMils(pad.sglYLocation));
        appendSep(line, toMils(drill));
        line += " " + getShapeCode(pad.strShape);
        appendSep(line, toMils(pad.sglXLocation));
        appendSep(line, toMils(pad.sglYLocation));
        appendSep(line, toMils(turned ? pad.sglYSize : pad.sglXSize));
        appendSep(line, toMils(turned ? pad.sglXSize : pad.sglYSize));
        return line;
    });
    forEachInspectionPackage([&](const clsInspectionFamily& family, const clsInspectionPackage& package) {
        if (!isThroughHoleFamily(family.strName)) return;
        NdfText::inRecord([&] { return "inspection package " + package.strName; }, [&] {
            const std::string shape = getShapeCode(package.strShape);
            std::string line = "@" + package.strName + " 1 0 0";
            appendSep(line, toMils(package.dblHoleSize));
            line += "   " + shape + " 0 0";
            appendSep(line, toMils(shape == "C" ? package.dblDiameter() : package.dblLength));
            appendSep(line, toMils(shape == "C" ? package.dblDiameter() : package.dblWidth()));
            mdlCheckSum::printLine(file, line);
        });
    });
}

}  // namespace

bool writeLandPatNdf(const std::filesystem::path& panelFolder) {
    return writeNdfFile(panelFolder, {"landpat.ndf", "landpatNdf.header"}, writeLandPatLines);
}

bool writePadGeomNdf(const std::filesystem::path& panelFolder) {
    return writeNdfFile(panelFolder, {"padgeom.ndf", "padgeomNdf.header"}, writePadGeomLines);
}

}  // namespace mdlNDFWrite
