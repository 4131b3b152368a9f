/*
 * Reads board.ndf one line at a time and turns its alignment and thickness records into groups on
 * the board. Both record readers look up each component and pin pair through the package, the land
 * pattern and the component's subtype pin. They then add the pad's extents from the viewer to the
 * pin's absolute position. Package names and subtype pins must therefore be set on the components
 * beforehand. The unit found on one line applies to the thickness lines after it, so line order
 * matters. Read errors carry the file and line and leave through a single logging handler.
 */
#include "ndf/mdlNDFLoadBoard.h"

#include <filesystem>
#include <memory>
#include <vector>

#include "app/FileUtilk7r.h"
#include "app/mdlFormatDataLists.h"
#include "model/mdlFormatDataUnits.h"
#include "compat/Error.h"
#include "compat/Numbers.h"
#include "compat/Text.h"
#include "compat/TextFile.h"
#include "model/clsAlignmentGroup.h"
#include "model/clsBoard.h"
#include "model/clsBoardThicknessPointGroup.h"
#include "model/clsBoardThicknessPoints.h"
#include "model/clsComponent.h"
#include "model/clsLandPattern.h"
#include "model/clsPackage.h"
#include "model/clsPad.h"
#include "model/clsPin.h"
#include "model/clsProject.h"
#include "model/clsSubtypePin.h"
#include "model/colAlignmentGroups.h"
#include "model/colAlignmentPoints.h"
#include "model/colBoardThicknessGroups.h"
#include "model/colBoardThicknessPins.h"
#include "model/colComponents.h"
#include "model/colLandPatterns.h"
#include "model/colPackages.h"
#include "model/colPads.h"
#include "model/colPins.h"
#include "model/colSubtypePins.h"
#include "model/mdlModelRefs.h"
#include "ndfcheck/mdlNDFLoadLines.h"
#include "ndf/NdfLoadContext.h"
#include "ndf/mdlNDFLoadValues.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

namespace mdlNDFLoad {
namespace {

namespace fs = std::filesystem;
using mdlModel::objectRef;

constexpr const char* kSource = "mdlNDFLoad:parseBoardNDF";

// Gives null when the component names no package or the project does not hold it; the callers then
// skip that component instead of raising an error.
std::shared_ptr<clsPackage> packageOf(const clsComponent& component) {
    if (component.strPackageName.empty()) return nullptr;
    const colPackages& packages = objectRef(objectRef(gProject, "gProject").colPackages(), "colPackages");
    return packages.Exists(component.strPackageName) ? packages.Item(component.strPackageName) : nullptr;
}

// Raises an error that starts with the place in the file. During a parse it ends in the handler of
// parseBoardNDF, which logs it and passes it on.
[[noreturn]] void missing(const NdfPlace& at, const std::string& what) {
    throw compat::Error(compat::err::InvalidArgument, kSource,
                        at.file + ", line " + std::to_string(at.line) + ": " + what);
}

// The land pattern of the component and, in it, the pad and the subtype pin of `pin`.
struct PinPlace {
    // Both pointers are borrowed from the board's collections and stay valid only while those
    // collections keep the pad and the pin.
    const clsPad* pad = nullptr;
    const clsSubtypePin* subtypePin = nullptr;
};

// Unlike an unknown component or package, which the line readers skip, a broken link here stops
// the import with an error: once the package knows the pin, the land pattern and the component
// must know it too. Land patterns are keyed by the geometry number as text, so geometry 12 is
// found under "12".
PinPlace pinPlace(const clsBoard& board, const clsComponent& component, const std::string& pin, const NdfPlace& at) {
    const colLandPatterns& lps = objectRef(board.colLandPatterns(), "colLandPatterns");
    const std::string lpKey = std::to_string(component.intGeometrynumber);
    if (!lps.Exists(lpKey)) missing(at, "the board " + board.strName + " has no land pattern " + lpKey + ".");
    const colPads& pads = objectRef(lps.Item(lpKey)->colPads(), "colPads");
    if (!pads.Exists(pin)) missing(at, "the land pattern of " + component.strReferenceName + " has no pad " + pin + ".");
    const colSubtypePins& subtypePins = objectRef(component.colSubtypePins(), "colSubtypePins");
    if (!subtypePins.Exists(pin)) missing(at, "the component " + component.strReferenceName + " has no pin " + pin + ".");
    return {pads.Item(pin).get(), subtypePins.Item(pin).get()};
}

// Builds the point's box from the pin's absolute position and the signed pad extents: a pin at x
// 2.0 with extents -0.1 and 0.1 spans 1.9 to 2.1. When the viewer does not know the insert, the
// extents stay 0 and the box shrinks to the pin's position.
void addPoint(colAlignmentPoints& points, const clsBoard& board, const clsComponent& component, const clsPin& pin,
              const std::string& pinField, const PinPlace& place) {
    std::string name;
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    getPadInsertExtents(compat::toInt16(component.intGeometrynumber), place.pad->lngDataPosition, name, xMin, xMax,
                        yMin, yMax);
    const double x = place.subtypePin->dblAbsXLoc, y = place.subtypePin->dblAbsYLoc;
    // The vertical value goes before the horizontal one in this call, and yMax before yMin; keep
    // that order when changing the arguments.
    points.Add(std::to_string(component.lngDataPosition), board.intGeometrynumber, place.pad->lngDataPosition, y, x,
               pinField, component.strReferenceName, pin.dblPitch, x + xMin, x + xMax, y + yMax, y + yMin,
               mdlFormatData::sideLetterToIndex(component.strSurface), false, place.pad->lngNumber, "", 0, "");
}

// The pin a board.ndf pin field names on the component.
std::string pinField(const clsBoard& board, const clsComponent& component, const std::string& field,
                     const NdfPinRenames* renames) {
    // Without renames the field is used just as the file gives it.
    return renames ? renames->current(board, component, field) : field;
}

// Collects the points of one line first and adds a group only when there are some. From index 2
// on, the fields alternate between component and pin: "U1 3 U2 5" gives pin 3 of U1 and pin 5 of
// U2.
void readAlignmentLine(const std::string& line, clsBoard& board, const NdfPlace& at, const NdfPinRenames* renames) {
    const std::vector<std::string> f = blankFields(line);
    const colComponents& components = objectRef(board.colComponents(), "colComponents");
    auto points = std::make_shared<colAlignmentPoints>();
    std::shared_ptr<clsComponent> current;
    for (size_t i = 2; i < f.size(); ++i) {
        if (i % 2 == 0) {
            current = components.Exists(f[i]) ? components.Item(f[i]) : nullptr;
            continue;
        }
        // An unknown component clears the current one, so the pin field that follows it is passed
        // over too.
        if (!current) continue;
        const std::shared_ptr<clsPackage> package = packageOf(*current);
        if (!package) continue;
        const colPins& pins = objectRef(package->colPins(), "colPins");
        // For a package with this flag the pin field is ignored and all pins of the package become
        // points.
        if (package->blnSinglePin) {
            for (const auto& pin : pins) {
                const PinPlace place = pinPlace(board, *current, pin->strName, at);
                bool listed = false;
                for (const auto& p : *points)
                    listed = listed || (p->strComponent == current->strReferenceName && p->strPin == pin->strName);
                // A component can be named several times on the line; without this check each
                // mention would add all its pins again.
                if (!listed) addPoint(*points, board, *current, *pin, pin->strName, place);
            }
        } else if (const std::string field = pinField(board, *current, f[i], renames); pins.Exists(field)) {
            const std::shared_ptr<clsPin> pin = pins.Item(field);
            addPoint(*points, board, *current, *pin, field, pinPlace(board, *current, pin->strName, at));
        }
    }
    if (points->Count() == 0) return;
    // The collection counts from 1. The first point stands for the whole group: its component
    // gives the group's position and its pin the field of view, which is 0 when the package has no
    // pin of that name.
    const clsAlignmentPoint& first = *points->Item(1);
    const clsComponent& c1 = objectRef(components.Item(first.strComponent), "clsComponent");
    const std::shared_ptr<clsPackage> p1 = packageOf(c1);
    if (!p1 || !p1->colPins() || p1->colPins()->Count() == 0) return;
    const double fov = p1->colPins()->Exists(first.strPin) ? p1->colPins()->Item(first.strPin)->intFOV : 0;
    objectRef(board.colAlignmentGroups(), "colAlignmentGroups")
        .Add(points, c1.sglX, c1.sglY, fov, 0, board.intGeometrynumber, "");
}

// The pad insert of the pin field among the land pattern's pad inserts: by
// name when the package has a pin of that name, else by the pad's number.
bool findPadInsert(const clsBoard& board, const clsComponent& component, const clsPackage& package,
                   const std::string& field, std::string& pinName, double& xMin, double& xMax, double& yMin,
                   double& yMax) {
    const colLandPatterns& lps = objectRef(board.colLandPatterns(), "colLandPatterns");
    const std::string lpKey = std::to_string(component.intGeometrynumber);
    const std::shared_ptr<clsLandPattern> lp = lps.Exists(lpKey) ? lps.Item(lpKey) : nullptr;
    pinName = field;
    if (!objectRef(package.colPins(), "colPins").Exists(field)) {
        // Only a number can still name a pad once the name lookup has failed.
        if (!lp || !isNumberText(field)) return false;
        bool found = false;
        for (const auto& pad : objectRef(lp->colPads(), "colPads")) {
            // The comparison is on text, so "7" matches pad number 7 but "07" does not.
            if (std::to_string(pad->lngNumber) != field) continue;
            pinName = pad->strName;
            found = true;
            break;
        }
        // The pad's name must also be a pin of the package. A field "7" whose pad 7 is called "A7"
        // goes on as "A7" only if the package has a pin "A7".
        if (!found || !package.colPins()->Exists(pinName)) return false;
    }
    vxeditor::VxControl::IntList positions;
    if (vxeditor::instance().listInsertsOfType(compat::toInt16(component.intGeometrynumber), 2, positions) != 0)
        return false;
    // The extents are written straight into the caller's variables, so they belong to the pad only
    // when the result is true; after false they may be left from another insert.
    for (const int32_t position : positions) {
        std::string name;
        if (!getPadInsertExtents(compat::toInt16(component.intGeometrynumber), position, name, xMin, xMax, yMin, yMax))
            continue;
        if (name == pinName) return true;
    }
    return false;
}

void readThicknessLine(const std::string& line, clsBoard& board, int16_t unit, const NdfPlace& at,
                       const NdfPinRenames* renames) {
    std::string cleaned;
    if (!cleanRecordLine(line, 7, "#", " ", "", cleaned)) return;
    const std::vector<std::string> f = blankFields(cleaned);
    if (f.size() < 7) return;
    // The settings object is made by the first usable line and shared by the later ones, so the
    // field of view and technique of the last line win, while each line adds its own group.
    if (!board.clsBoardThicknessPoints()) board.clsBoardThicknessPoints(std::make_shared<clsBoardThicknessPoints>());
    clsBoardThicknessPoints& points = *board.clsBoardThicknessPoints();
    points.intFOV = int16Value(f[4], at, "field of view");
    points.strTechnique = f[5];
    colBoardThicknessGroups& groups = objectRef(points.colBoardThicknessGroups(), "colBoardThicknessGroups");
    // The pitch is converted with the unit in force at this line, so a .UNIT line further down has
    // no effect on it.
    const double pitch = mdlFormatData::unitsToPageUnits(numberValue(f[3], at, "pitch"), unit);
    // The group is added before its pins are looked up and stays even if none is found. Its key
    // counts on from the groups present: the first is "Group1".
    const std::shared_ptr<clsBoardThicknessPointGroup> group =
        groups.Add(f[6], "", pitch, numberValue(f[1], at, "delta Z"), int16Value(f[2], at, "camera settings"),
                   "Group" + std::to_string(groups.Count() + 1));
    const colComponents& components = objectRef(board.colComponents(), "colComponents");
    std::string pinsText;
    // Field 6, already given to the group, is also the first component of the pairs. A last
    // component without a pin field is dropped: with nine fields only 6 and 7 form a pair.
    for (size_t i = 6; i + 1 < f.size(); i += 2) {
        if (!components.Exists(f[i])) continue;
        const clsComponent& component = objectRef(components.Item(f[i]), "clsComponent");
        const std::shared_ptr<clsPackage> package = packageOf(component);
        if (!package) continue;
        std::string pinName;
        double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
        if (!findPadInsert(board, component, *package, pinField(board, component, f[i + 1], renames), pinName, xMin,
                           xMax, yMin, yMax))
            continue;
        // findPadInsert may have turned a pad number into a name, so the lookup uses pinName and
        // not the field.
        const PinPlace place = pinPlace(board, component, pinName, at);
        const double x = place.subtypePin->dblAbsXLoc, y = place.subtypePin->dblAbsYLoc;
        mdlFormatData::appendDelimited(pinsText, pinName, ", ");
        objectRef(group->colBoardThicknessPins(), "colBoardThicknessPins")
            .Add(f[i], pinName, x, y, x + xMin, y + yMin, x + xMax, y + yMax, place.pad->lngNumber, "");
    }
    group->strPins = pinsText;
}

}  // namespace

// Works in two steps: the insert at the position tells which geometry it inserts, and that
// geometry is then measured. The insert's own place, scale and rotation are read but not applied.
// The extents are zeroed first, so an unknown insert leaves them at 0.
bool getPadInsertExtents(int16_t geometry, int32_t dataPosition, std::string& name, double& xMin, double& xMax,
                         double& yMin, double& yMax) {
    vxeditor::VxControl& vx = vxeditor::instance();
    int16_t inserted = 0, mirror = 0, type = 0;
    float x = 0, y = 0, scale = 0, rotation = 0;
    xMin = xMax = yMin = yMax = 0;
    if (vx.getInsert(geometry, dataPosition, inserted, x, y, scale, rotation, mirror, type, name) != 0) return false;
    return vx.getExtents(inserted, xMin, xMax, yMin, yMax) == 0;
}

// The unit belongs to the caller and keeps its last value after the return; it is reset only when
// the file exists.
void parseBoardNDF(const std::string& folder, clsBoard& board, int16_t& unit, const NdfPinRenames* renames) {
    const fs::path file = findProgramFile(folder, "board.ndf");
    if (file.empty()) return;
    unit = 1;
    NdfPlace at{"board.ndf", 0};
    try {
        for (std::string line : readProgramLines(file)) {
            // Counted before anything can raise an error, so messages name the line being read,
            // starting at 1.
            ++at.line;
            normalizeWhitespace(line, true);
            if (line.starts_with(".UNIT")) {
                const size_t colon = line.find(':');
                if (colon == std::string::npos) missing(at, "the .UNIT line has no \":\".");
                // Takes the text between the first and second colon: ".UNIT:X:Y" gives "X", as 7 -
                // 5 - 1 is 1 character. Without a second colon the length is larger than the line
                // and substr stops at its end.
                std::string value = line.substr(colon + 1, line.find(':', colon + 1) - colon - 1);
                trimBlanks(value);
                // An unknown unit gives a negative code and leaves the former unit in force.
                if (const int16_t code = unitCode(value); code >= 0) unit = code;
            } else if (line.starts_with(".ALIGNMENT_PADS:")) {
                readAlignmentLine(line, board, at, renames);
            } else if (line.starts_with(".THICKNESS_PADS:")) {
                readThicknessLine(line, board, unit, at, renames);
            }
        }
    } catch (const compat::Error& e) {
        // Only compat::Error is logged here; other exceptions pass through without a log entry.
        // The bare throw keeps the original error with its number and source.
        std::string log;
        std::string message = "An error occured within mdlNDFLoad:parseBoardNDF";
        FileUtilk7r::logError(log, message, false, e.description, std::to_string(e.number), e.source, false, false);
        throw;
    }
}

}  // namespace mdlNDFLoad
