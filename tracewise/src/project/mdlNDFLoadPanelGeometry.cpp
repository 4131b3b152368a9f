/*
 * Finds the component pins lying under a panel's fiducial records and makes an alignment group
 * from each. loadPanelGeometry picks in the viewer at each position until it has at most three
 * pins; buildAlignmentGroups then picks every one again and follows the selection levels to its
 * board, component and package pin. Boards, components and packages must therefore be loaded
 * beforehand. The viewer's pick limit and selection are shared state, so the limit is put back and
 * the selection cleared at the end.
 */
#include "project/mdlNDFLoadPanelGeometry.h"

#include <cmath>
#include <memory>

#include "app/mdlCalculateExtentsInserts.h"
#include "model/mdlFormatDataUnits.h"
#include "app/mdlMainEnvironment.h"
#include "compat/Error.h"
#include "compat/Numbers.h"
#include "compat/Text.h"
#include "model/clsAlignmentGroup.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsPackage.h"
#include "model/clsPanel.h"
#include "model/clsPin.h"
#include "model/clsProject.h"
#include "model/colAlignmentGroups.h"
#include "model/colAlignmentPoints.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colPackages.h"
#include "model/colPanels.h"
#include "model/colPins.h"
#include "model/mdlModelRefs.h"
#include "ndfcheck/mdlNDFLoadLines.h"
#include "ndf/mdlNDFLoadValues.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

namespace mdlNDFLoad {
namespace {

using mdlModel::objectRef;

// Panels are keyed by their geometry number written as decimal text.
std::shared_ptr<clsPanel> currentPanel() {
    const clsProject& p = objectRef(gProject, "gProject");
    return objectRef(p.colPanels(), "colPanels").Item(std::to_string(p.intCurrentPanelGeometryNumber));
}

// A pin found in the first pass. These are collected before any group is built, because whether
// one was found decides between groups and the plain reading of records.
struct FoundPin {
    std::string name;  // component "/" pin
    double x = 0, y = 0;
    std::string boardInstance;
};

// Outside a debug mode a failing step is passed over.
template <class F>
void passOver(F&& step) {
    try {
        step();
    } catch (const std::exception&) {
        // A bare rethrow keeps the exception's original type for the caller.
        if (mdlMain::g_blnDebug) throw;
    }
}

}  // namespace

void loadPanelGeometry(const std::vector<std::string>& fiducials) {
    vxeditor::VxControl& vx = vxeditor::instance();
    const clsProject& project = objectRef(gProject, "gProject");
    int32_t heldLimit = 0;
    // Read before the limit is changed, so that the previous value can be restored below.
    vx.getPickLimit(heldLimit);
    vx.updateView();
    vx.setPickLimit(25);
    std::shared_ptr<clsPanel> panel;
    passOver([&] {
        panel = currentPanel();
        vx.setFileShown(panel->lngFilePosition, true);
    });
    const size_t n = std::min<size_t>(3, fiducials.size());
    std::vector<std::string> usable;
    std::vector<FoundPin> found;
    for (const std::string& record : fiducials) {
        // Only found pins count towards the limit, so a record without a pin under it does not use
        // up one of the three places.
        if (found.size() >= n) break;
        passOver([&] {
            std::string cleaned;
            if (!cleanRecordLine(record, 8, "#", " ", "0", cleaned)) return;
            const std::vector<std::string> f = blankFields(cleaned);
            if (f.size() < 8 || !isNumberText(f[2]) || !isNumberText(f[3])) return;
            // Noted before the pick, so a well-formed record still counts for the fallback when no
            // pin lies under it.
            usable.push_back(cleaned);
            const bool top = compat::upperCase(f[1]) == "TOP";
            double x = mdlFormatData::milsToPageUnits(numberValue(f[2], {}, "x"));
            const double y = mdlFormatData::milsToPageUnits(numberValue(f[3], {}, "y"));
            // Positions off the top side are mirrored across the panel's width: with an extent of
            // 1000, x 200 becomes 800.
            if (!top) x = objectRef(panel, "clsPanel").dblXExtent - x;
            vx.setPickFilter(2);
            const int16_t status = vx.pickAt(x, y);
            std::string type, name;
            vx.getSelectedItem(type, name);
            if (status != 0 || compat::upperCase(type) != "COMP/PIN") return;
            FoundPin pin{name, x, y, {}};
            int16_t holder = 0, mirror = 0, insertType = 0;
            int32_t position = 0;
            double lx = 0, ly = 0, scale = 0, rotation = 0;
            // Level 0 gives the entity's position within the panel geometry, which getInsert needs
            // to fetch the board instance's name.
            vx.getSelectionLevel(0, holder, position, lx, ly, scale, rotation, mirror, insertType);
            int16_t inserted = 0, m = 0, t = 0;
            float ix = 0, iy = 0, s = 0, r = 0;
            vx.getInsert(compat::toInt16(project.intCurrentPanelGeometryNumber), position, inserted, ix, iy, s, r, m,
                         t, pin.boardInstance);
            found.push_back(pin);
        });
    }
    if (!found.empty()) {
        for (size_t i = 0; i < found.size(); ++i) {
            const FoundPin& p = found[i];
            // Splits at the first slash: "U1/5" gives component "U1" and pin "5". Without a slash
            // the whole name is the component and the pin is empty.
            const size_t slash = p.name.find('/');
            const std::string component = p.name.substr(0, slash);
            const std::string pin = slash == std::string::npos ? std::string() : p.name.substr(slash + 1);
            passOver([&] { buildAlignmentGroups(component, pin, p.x, p.y, p.boardInstance, static_cast<int16_t>(i + 1)); });
        }
    } else if (usable.size() > 2) {
        // Reached only when no pin was found and at least three records passed the field checks.
        for (size_t i = 0; i < 3; ++i) passOver([&] { readFiducial(usable[i]); });
    }
    vx.setPickLimit(heldLimit);
    vx.clearSelection();
}

// Makes or replaces one group on the current panel. If the pin, or its board, component or
// package, cannot be found, it returns quietly and the panel's groups stay as they were.
void buildAlignmentGroups(const std::string& component, const std::string& pin, double x, double y,
                          const std::string& boardInstanceName, int16_t groupNumber) {
    vxeditor::VxControl& vx = vxeditor::instance();
    // Picked again because the placement and level queries below read the current selection, which
    // later picks in the first pass have replaced.
    vx.pickAt(x, y);
    std::string type, name;
    vx.getSelectedItem(type, name);
    if (name != component + "/" + pin) return;
    double px = 0, py = 0, minX = 0, maxX = 0, minY = 0, maxY = 0;
    float rotation = 0;
    mdlCalculateExtents::getInsertPlacement(px, py, minX, maxX, minY, maxY, rotation);
    // The extents are offsets from the placement point: px 100 with -5 and 5 gives 95 and 105.
    const double xMin = std::fabs(px + minX), xMax = std::fabs(px + maxX);
    const double yMin = std::fabs(py + minY), yMax = std::fabs(py + maxY);
    int16_t depth = 0;
    vx.getSelectionDepth(depth);
    int16_t holder = 0, mirror = 0, insertType = 0, boardGeometry = 0, upperMirror = 0;
    int32_t pinPosition = 0, boardPosition = 0;
    double lx = 0, ly = 0, scale = 0, r = 0;
    // The deepest level is the pin and the one above it the board; at depth 2 these are levels 2
    // and 1. The board's mirror goes into a variable of its own, so that mirror keeps the pin's
    // value for the points.
    vx.getSelectionLevel(depth, holder, pinPosition, lx, ly, scale, r, mirror, insertType);
    vx.getSelectionLevel(static_cast<int16_t>(depth - 1), boardGeometry, boardPosition, lx, ly, scale, r, upperMirror,
                         insertType);

    const clsProject& project = objectRef(gProject, "gProject");
    const colBoards& boards = objectRef(project.colBoards(), "colBoards");
    const std::string boardKey = std::to_string(boardGeometry);
    if (!boards.Exists(boardKey)) return;
    const colComponents& components = objectRef(boards.Item(boardKey)->colComponents(), "colComponents");
    if (!components.Exists(component)) return;
    const clsComponent& c = objectRef(components.Item(component), "clsComponent");
    const colPackages& packages = objectRef(project.colPackages(), "colPackages");
    if (c.strPackageName.empty() || !packages.Exists(c.strPackageName)) return;
    const clsPackage& package = objectRef(packages.Item(c.strPackageName), "clsPackage");
    const colPins& pins = objectRef(package.colPins(), "colPins");
    if (!pins.Exists(pin)) return;
    const clsPin& packagePin = objectRef(pins.Item(pin), "clsPin");

    auto points = std::make_shared<colAlignmentPoints>();
    // Takes x before y and low before high, whereas the collection's Add wants y before x and y1
    // before y0; keep the swap when changing either list.
    const auto add = [&](int32_t position, double ax, double ay, double x0, double x1, double y0, double y1) {
        points->Add(std::to_string(boardPosition), boardGeometry, position, ay, ax, pin, component, packagePin.dblPitch,
                    x0, x1, y1, y0, mirror, false, packagePin.lngNumber, boardInstanceName, 0, "");
    };
    // A single-pin package gets one point for each listed insert of the component's geometry, not
    // just for the picked pin.
    if (package.blnSinglePin) {
        vxeditor::VxControl::IntList pads;
        vx.listInsertsOfType(compat::toInt16(c.intGeometrynumber), 2, pads);
        for (const int32_t position : pads) {
            std::string padName;
            int16_t inserted = 0;
            double rx0 = 0, rx1 = 0, ry0 = 0, ry1 = 0, ax = 0, ay = 0;
            mdlCalculateExtents::getInsertLocation(compat::toInt16(c.intGeometrynumber), position, padName, inserted,
                                                   rx0, rx1, ry0, ry1, ax, ay);
            // The sign is dropped before the extents are added: -30 with offsets -5 and 5 gives 25
            // to 35.
            ax = std::fabs(ax);
            ay = std::fabs(ay);
            add(position, ax, ay, ax + rx0, ax + rx1, ay + ry0, ay + ry1);
        }
    } else {
        add(pinPosition, x, y, xMin, xMax, yMin, yMax);
    }
    colAlignmentGroups& groups = objectRef(currentPanel()->colAlignmentGroups(), "colAlignmentGroups");
    const std::string key = "Group" + std::to_string(groupNumber);
    // Removing the old group first lets a repeated load replace it under the same key. The new one
    // takes the pin's FOV as it stands now, so pin FOVs should be final before this runs.
    if (groups.Exists(key)) groups.Remove(key);
    groups.Add(points, x, y, packagePin.intFOV, 0, 0, key);
}

// The caller has already tested fields 2 and 3 as numbers; width and height, fields 5 and 6, are
// parsed here for the first time.
void readFiducial(const std::string& record) {
    const std::vector<std::string> f = blankFields(record);
    if (f.size() < 8) return;
    const NdfPlace at{"panel.ndf", 0};
    mdlFormatData::milsToPageUnits(numberValue(f[2], at, "x"));
    mdlFormatData::milsToPageUnits(numberValue(f[3], at, "y"));
    mdlFormatData::milsToPageUnits(numberValue(f[5], at, "width"));
    mdlFormatData::milsToPageUnits(numberValue(f[6], at, "height"));
}

}  // namespace mdlNDFLoad
