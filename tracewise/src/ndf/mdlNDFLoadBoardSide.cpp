/*
 * Fills one side of a board from the NDF files of its folder, in two stages. The first takes
 * componen.ndf and gives the components their test status, package and placed subtype pins. The
 * second reads the board, camera, surface map and exclusion zone files, and its board and camera
 * readers look up the packages and pins that the first stage sets, so the components have to be
 * read before it. The pin renames in the load context turn pin fields into current pin names. A
 * file that is not in the folder is passed over.
 */
#include "ndf/mdlNDFLoadBoardSide.h"

#include <cmath>
#include <filesystem>
#include <vector>

#include "app/FileUtilk7r.h"
#include "compat/Error.h"
#include "compat/Numbers.h"
#include "compat/TextFile.h"
#include "model/clsAttribute.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsExclusionZone.h"
#include "model/clsLandPattern.h"
#include "model/clsPackage.h"
#include "model/clsPad.h"
#include "model/clsPin.h"
#include "model/clsProject.h"
#include "model/clsSubtypePin.h"
#include "model/colAttributes.h"
#include "model/colComponents.h"
#include "model/colExclusionPins.h"
#include "model/colExclusionZones.h"
#include "model/colLandPatterns.h"
#include "model/colPackages.h"
#include "model/colPads.h"
#include "model/colPins.h"
#include "model/colSubtypePins.h"
#include "model/mdlModelRefs.h"
#include "ndf/NdfLoadContext.h"
#include "ndf/mdlNDFLoadBoard.h"
#include "ndf/mdlNDFLoadSubtypes.h"
#include "ndf/mdlNDFLoadValues.h"
#include "ndfcheck/mdlNDFLoadLines.h"

namespace mdlNDFLoad {
namespace {

namespace fs = std::filesystem;
using mdlModel::objectRef;

constexpr const char* kTestStatus = "k7r_test_status";
constexpr const char* kNoTest = "No Test";

// An unknown flag does not stop the import: it is logged with its place and the component counts
// as tested.
std::string testStatus(const std::string& flag, const NdfPlace& at) {
    if (flag == "TRUE") return "Tested";
    if (flag == "FALSE") return kNoTest;
    if (flag == "PARTIAL") return "Sampled";
    std::string log;
    std::string message = "Error in mdlNDFLoad:readBoardSideFolder\r\n\r\n" + at.file + ", line " +
                          std::to_string(at.line) + ": the test flag \"" + flag +
                          "\" is none of TRUE, FALSE and PARTIAL; the component is taken as tested.";
    FileUtilk7r::logError(log, message, false, "", "0", "mdlNDFLoad:readBoardSideFolder", false, false);
    return "Tested";
}

// Changes an existing attribute in place, so reading the component again does not add a second one
// under the same key.
void setTestStatus(clsComponent& component, const std::string& status) {
    colAttributes& attributes = objectRef(component.colAttributes(), "colAttributes");
    if (attributes.Exists(kTestStatus))
        attributes.Item(kTestStatus)->strValue(status);
    else
        attributes.Add(kTestStatus, status, kTestStatus);
}

// Turns the package's pad locations into board positions: mirror, rotate, then shift by the
// component's position. A pad at (1, 0) on a component at (10, 5) turned by 90 degrees lands at
// (10, 6) on surface "T" and at (10, 4) otherwise. The board must hold the component's land
// pattern, with a pad named after each pin of the package.
void placeSubtypePins(clsBoard& board, clsComponent& component, const clsPackage& package,
                      const std::string& status, const std::string& subtypeNumber) {
    const bool top = component.strSurface == "T";
    // The rotation is kept in degrees, while cos and sin take radians.
    const double angle = component.sglRotation * 3.14159265358979 / 180.0;
    const double c = std::cos(angle), s = std::sin(angle);
    colSubtypePins& pins = objectRef(component.colSubtypePins(), "colSubtypePins");
    const clsLandPattern& landPattern =
        objectRef(objectRef(board.colLandPatterns(), "colLandPatterns").Item(std::to_string(component.intGeometrynumber)),
                  "clsLandPattern");
    const colPads& pads = objectRef(landPattern.colPads(), "colPads");
    const std::string subtype = resolveNdfSubtypeName(package.strFamily, subtypeNumber);
    for (const auto& pin : objectRef(package.colPins(), "colPins")) {
        // Off the top surface the package is seen from behind, so x changes sign. This must come
        // before the rotation; mirroring afterwards would turn the pins the other way.
        const double x0 = top ? pin->dblPadXLocation : -pin->dblPadXLocation;
        const double y0 = pin->dblPadYLocation;
        const double x = x0 * c - y0 * s + component.sglX;
        const double y = x0 * s + y0 * c + component.sglY;
        std::string family = pin->strFamily;
        std::string pinSubtype = subtype;
        // An untested pin moves to the "No Test" family under a subtype of its own. Pin 3 of U1
        // with family F and subtype S gets "F|S|U1|3", which keeps the original family and subtype
        // readable in the name.
        if (status == kNoTest) {
            pinSubtype = pin->strFamily + "|" + subtype + "|" + component.strReferenceName + "|" + pin->strName;
            family = kNoTest;
        }
        // One pin whose subtype name holds both signs is enough to set the flag for the whole
        // board; nothing here clears it again.
        if (pinSubtype.find('>') != std::string::npos && pinSubtype.find('<') != std::string::npos)
            board.blnCompletedSubtypeBySide = true;
        std::shared_ptr<clsSubtypePin> record;
        // A known pin is updated and not replaced, so what else its record holds, such as contrast
        // and integrations, is kept.
        if (pins.Exists(pin->strName)) {
            record = pins.Item(pin->strName);
            record->lngNumber = pin->lngNumber;
            record->strFamily = family;
            record->strSubtype = pinSubtype;
            record->dblAbsXLoc = x;
            record->dblAbsYLoc = y;
            record->strSurface = component.strSurface;
        } else {
            record = pins.Add(pin->strName, pin->lngNumber, family, pinSubtype, -1, -1, x, y, component.strSurface,
                              pin->strName);
        }
        const clsPad& pad = objectRef(pads.Item(pin->strName), "clsPad");
        // The pad's sides are those of the land pattern as seen on a top component. On the other
        // surface they swap: a pad only on top becomes a pin only on the bottom.
        record->blnTop = top ? pad.blnTop : pad.blnBottom;
        record->blnBottom = top ? pad.blnBottom : pad.blnTop;
    }
}

void readComponents(const fs::path& file, clsBoard& board) {
    const clsProject& project = objectRef(gProject, "gProject");
    const colPackages& packages = objectRef(project.colPackages(), "colPackages");
    const colComponents& components = objectRef(board.colComponents(), "colComponents");
    NdfPlace at{"componen.ndf", 0};
    for (const std::string& line : readNormalizedLines(file, true)) {
        // Counted before the skips below, so that messages give the true line number even after
        // comments or unusable lines.
        ++at.line;
        std::string cleaned;
        if (!cleanRecordLine(line, 5, "#", " ", "0", cleaned)) continue;
        const std::vector<std::string> f = blankFields(cleaned);
        // A record starts with "@" and at least one more character: "@U1" stands for component U1,
        // while a lone "@" is skipped.
        if (f.size() < 5 || f[0].size() < 2 || f[0][0] != '@') continue;
        const std::string ref = f[0].substr(1);
        // Components that are not on this board are passed over silently, whereas readCamera
        // raises an error for them.
        if (!components.Exists(ref)) continue;
        clsComponent& component = objectRef(components.Item(ref), "clsComponent");
        const std::string status = testStatus(f[1], at);
        setTestStatus(component, status);
        std::string name;
        // The exact name wins; only when it is absent is the suffixed one tried, so "SO8" may find
        // "SO8_K7RPKG".
        if (packages.Exists(f[2]))
            name = f[2];
        else if (packages.Exists(f[2] + "_K7RPKG"))
            name = f[2] + "_K7RPKG";
        // Without a package the component keeps its former package name and its pins are not
        // placed, but its test status and the SMD flag are still set.
        if (!name.empty()) {
            const std::shared_ptr<clsPackage> package = packages.Item(name);
            component.strPackageName = package->strName;
            placeSubtypePins(board, component, *package, status, f[4]);
        }
        component.blnSMD = f[3] == "SM";
    }
}

// A camera setting "contrast" or "contrastXintegrations"; false for an empty one.
bool cameraSetting(const std::string& setting, const NdfPlace& at, int32_t& contrast, int32_t& integrations) {
    if (setting.empty()) return false;
    // "3X8" means contrast 3 and integrations 8. A plain "3" gives integrations 1. The search is
    // for a capital X only.
    const size_t x = setting.find('X');
    if (x == std::string::npos) {
        contrast = int16Value(setting, at, "contrast");
        integrations = 1;
        return true;
    }
    const std::string second = setting.substr(x + 1);
    contrast = int16Value(setting.substr(0, x), at, "contrast");
    // Whatever follows a second X is dropped, so "3X8X2" still gives integrations 8.
    integrations = int16Value(second.substr(0, second.find('X')), at, "integrations");
    return true;
}

// Default lines set the contrast and integrations of the board side; "@" lines override them for a
// component or for some of its pins.
void readCamera(const fs::path& file, clsBoard& board, bool sideA, const NdfPinRenames& renames) {
    const colComponents& components = objectRef(board.colComponents(), "colComponents");
    NdfPlace at{"camera.ndf", 0};
    for (const std::string& line : readNormalizedLines(file, true)) {
        ++at.line;
        if (line.starts_with(".CHECKSUM:")) continue;
        int32_t contrast = 0, integrations = 0;
        if (line.starts_with(".DEFAULT_FG_INDEX:")) {
            const std::vector<std::string> f = blankFields(line);
            if (f.size() < 2 || !cameraSetting(f[1], at, contrast, integrations)) continue;
            (sideA ? board.intTopContrast : board.intBottomContrast) = contrast;
            (sideA ? board.intTopIntegrations : board.intBottomIntegrations) = integrations;
        } else if (line.starts_with("@")) {
            const std::vector<std::string> f = blankFields(line);
            if (f.size() < 2) continue;
            const std::string ref = f[0].substr(1);
            // A component named here must be on the board; the error ends the reading of this file
            // and reaches the caller.
            if (!components.Exists(ref))
                throw compat::Error(compat::err::InvalidArgument, "mdlNDFLoad:readBoardSideFolder",
                                    at.file + ", line " + std::to_string(at.line) + ": the board " + board.strName +
                                        " has no component " + ref + ".");
            clsComponent& component = objectRef(components.Item(ref), "clsComponent");
            const bool any = cameraSetting(f[1], at, contrast, integrations);
            // Two fields mean that the setting is for the whole component; further fields limit it
            // to the pins they list.
            if (f.size() == 2) {
                if (any) {
                    component.intContrast = contrast;
                    component.intIntegrations = integrations;
                }
                component.blnThisCameraForAllPins = true;
            } else {
                const colSubtypePins& pins = objectRef(component.colSubtypePins(), "colSubtypePins");
                // With an empty setting the loop does not run, so no pin receives the zeros the
                // variables start with.
                for (size_t i = 2; i < f.size() && any; ++i) {
                    const std::string pin = renames.current(board, component, f[i]);
                    // A pin the component does not have is skipped, and the rest of the list is
                    // still applied.
                    if (!pins.Exists(pin)) continue;
                    pins.Item(pin)->intContrast = contrast;
                    pins.Item(pin)->intIntegrations = integrations;
                }
                component.blnThisCameraForAllPins = false;
            }
            // Both kinds of record take the component off the board's camera setting.
            component.blnUseBoardCamera = false;
        }
    }
}

// Adds one zone per "@" line, whether or not the board has the component, and marks it "T" or "B"
// by the side being read.
void readExclusionZones(const fs::path& file, clsBoard& board, bool sideA, const NdfPinRenames& renames) {
    colExclusionZones& zones = objectRef(board.colExclusionZones(), "colExclusionZones");
    const colComponents& components = objectRef(board.colComponents(), "colComponents");
    for (const std::string& line : readNormalizedLines(file, true)) {
        if (!line.starts_with("@")) continue;
        const std::vector<std::string> f = blankFields(line.substr(1));
        if (f.size() < 2) continue;
        const std::shared_ptr<clsExclusionZone> zone = zones.Add(f[0], f[1], sideA ? "T" : "B", "");
        colExclusionPins& pins = objectRef(zone->colExclusionPins(), "colExclusionPins");
        const std::shared_ptr<clsComponent> component = components.Exists(f[0]) ? components.Item(f[0]) : nullptr;
        // Renaming needs the component, so when the board lacks it the pin fields are stored as
        // read.
        for (size_t i = 2; i < f.size(); ++i) pins.Add(component ? renames.current(board, *component, f[i]) : f[i], "");
    }
}

}  // namespace

// Kept apart from readBoardSideFolder so that the subtype pins can be placed before the files that
// refer to them are read.
void readBoardSideComponents(const std::string& folder, clsBoard& board) {
    if (const fs::path file = findProgramFile(folder, "componen.ndf"); !file.empty()) readComponents(file, board);
}

void readBoardSideFolder(NdfLoadContext& context, const std::string& folder, clsBoard& board,
                         const std::string& sideName, const std::string& halfA, const std::string& halfB,
                         const SurfaceMapLoader& surfaceMap) {
    // Decides which side's camera defaults are set and how exclusion zones are marked: the first
    // half is the top, any other name the bottom.
    const bool sideA = halfA == sideName;
    // The unit is passed by reference, so the one board.ndf ends with stays in the context after
    // this call. An error in this file leaves the remaining ones unread.
    parseBoardNDF(folder, board, context.intUnit, &context.pinRenames);
    if (const fs::path file = findProgramFile(folder, "camera.ndf"); !file.empty())
        readCamera(file, board, sideA, context.pinRenames);
    // The map is loaded through the caller's function; when none is given the file is ignored.
    if (const fs::path file = findProgramFile(folder, "surfmap.ndf"); !file.empty() && surfaceMap) {
        // False only when the side is the second half and not also the first. With halves "S1" and
        // "S2", "S2" loads as bottom and "S1" as top.
        const bool top = sideA || halfB != sideName;
        surfaceMap(file.string(), compat::toInt16(board.intGeometrynumber), top);
    }
    if (const fs::path file = findProgramFile(folder, "exclzone.ndf"); !file.empty())
        readExclusionZones(file, board, sideA, context.pinRenames);
}

}  // namespace mdlNDFLoad
