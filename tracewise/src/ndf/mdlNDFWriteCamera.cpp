/*
 * Writes camera.ndf for one side: the board's default setting first, then components and
 * inspection zones that have settings of their own. A component is given either one line per
 * portion for all its pins or one line per pin and portion, and nothing if it follows the board.
 * Zones are listed only where they differ from the default.
 */
#include <string>

#include "compat/Error.h"
#include "model/clsBoard.h"
#include "model/colComponents.h"
#include "model/colInspectionFamilies.h"
#include "model/colInspectionPackages.h"
#include "model/colInspectionZones.h"
#include "model/colSubtypePins.h"
#include "model/mdlModelRefs.h"
#include "ndf/mdlNDFWriteSideFiles.h"
#include "ndf/mdlNDFWriteSideRules.h"
#include "ndf/mdlNDFWriteState.h"
#include "ndfcheck/NdfOutputFile.h"
#include "ndfcheck/NdfText.h"
#include "ndfcheck/mdlCheckSum.h"

namespace mdlNDFWrite {
namespace {

using mdlModel::objectRef;

// Contrast "x" integrations, each a 16-bit number.
std::string fgIndex(int32_t contrast, int32_t integrations) {
    // A contrast of 5 with 8 integrations gives "5x8".
    return std::to_string(NdfText::field16(contrast, "contrast")) + "x" +
           std::to_string(NdfText::field16(integrations, "integration count"));
}

// Writes a component's settings, closed by a blank line.
void componentBlock(NdfOutputFile& file, const clsComponent& component, const BoardSideIndex& index, bool sideA) {
    const colSubtypePins& pins = objectRef(component.colSubtypePins(), "colSubtypePins");
    // Without a pin there is no side to decide, so the component is left out.
    if (pins.Count() == 0) return;
    // The first pin decides the side of the whole component.
    if (!letterOnSide(sideLetter(objectRef(pins.Item(1), "clsSubtypePin"), component), sideA)) return;
    // This flag is tested before the board's camera, so it wins when both are set.
    if (component.blnThisCameraForAllPins) {
        if (!index.splitPackage(component))
            throw compat::Error(compat::err::InvalidArgument, "mdlNDFWrite:writeCameraNdf",
                                "The component " + component.strReferenceName +
                                    " has one camera setting for all its pins but its package " +
                                    component.strPackageName + " has no split records.");
        const std::string fg = fgIndex(component.intContrast, component.intIntegrations);
        // The portions are not tested for their side again; all go to the side the first pin
        // decided.
        for (const PortionMatch& m : index.matches(component))
            mdlCheckSum::printLine(file, "@" + portionName(m) + " " + fg);
        mdlCheckSum::printLine(file, "");
        return;
    }
    // Not even the blank line is written; the default at the top of the file applies.
    if (component.blnUseBoardCamera) return;
    const std::span<const PortionMatch> matches = index.matches(component);
    for (const auto& p : pins) {
        const clsSubtypePin& pin = objectRef(p, "clsSubtypePin");
        // A count of zero or less means the pin has no setting to write.
        if (pin.intIntegrations <= 0) continue;
        for (const PortionMatch& m : matches) {
            // A pin held by two portions gets a line under each portion's name.
            if (!portionHoldsPin(m, pin.strName)) continue;
            mdlCheckSum::printLine(file, "@" + portionName(m) + " " + fgIndex(pin.intContrast, pin.intIntegrations) +
                                             " " + ndfPinName(pin.strName));
        }
    }
    // Also written when no pin above had a setting.
    mdlCheckSum::printLine(file, "");
}

void cameraLines(NdfOutputFile& file, const clsBoard& board, bool sideA) {
    // The side's own default pair, kept as numbers because the zones are compared with it below.
    const int32_t contrast = sideA ? board.intTopContrast : board.intBottomContrast;
    const int32_t integrations = sideA ? board.intTopIntegrations : board.intBottomIntegrations;
    mdlCheckSum::printLine(file, ".DEFAULT_FG_INDEX: " + fgIndex(contrast, integrations));
    mdlCheckSum::printLine(file, "#Reference Designator   FG Index   Pin Name");
    const BoardSideIndex& index = sideIndex();
    for (const auto& c : objectRef(board.colComponents(), "colComponents")) {
        const clsComponent& component = objectRef(c, "clsComponent");
        forComponent(component, [&] { componentBlock(file, component, index, sideA); });
    }
    for (const auto& f : objectRef(board.colInspectionFamilies(), "colInspectionFamilies"))
        for (const auto& p :
             objectRef(objectRef(f, "clsInspectionFamily").colInspectionPackages(), "colInspectionPackages"))
            for (const auto& z :
                 objectRef(objectRef(p, "clsInspectionPackage").colInspectionZones(), "colInspectionZones")) {
                const clsInspectionZone& zone = objectRef(z, "clsInspectionZone");
                if (!zoneOnSide(zone.strSurface, sideA, ZoneCase::UpperCased)) continue;
                // Both values must match for the zone to be skipped; a difference in one is enough
                // for a line.
                if (zone.intContrast == contrast && zone.intIntegrations == integrations) continue;
                mdlCheckSum::printLine(file, "@" + zone.strName + " " + fgIndex(zone.intContrast, zone.intIntegrations));
            }
}

}  // namespace

void writeCameraNdf(const std::filesystem::path& folder, bool sideA) {
    const clsBoard& board = objectRef(exportState().g_clsExportBoard, "g_clsExportBoard");
    writeSideNdf(folder, {"camera.ndf", "cameraNdf.header"},
                 [&](NdfOutputFile& file) { cameraLines(file, board, sideA); });
}

}  // namespace mdlNDFWrite
