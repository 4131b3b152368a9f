// Picking pads in the CAD view: the group pin rules and the toggle of a pad
// (or a single-pin component's pins) in and out of the selected group.
#include <cmath>
#include <string>
#include <vector>

#include "app/mdlCalculateExtentsInserts.h"
#include "model/mdlFormatDataUnits.h"
#include "shell/main/mdlMainWindowHelpers.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsLandPattern.h"
#include "model/clsPad.h"
#include "model/clsPackage.h"
#include "model/clsPin.h"
#include "model/clsProject.h"
#include "model/clsSubtypePin.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colLandPatterns.h"
#include "model/colPads.h"
#include "model/colPackages.h"
#include "model/colPins.h"
#include "model/colSubtypePins.h"
#include "model/mdlModelRefs.h"
#include "steps/boardthickness/frmBoardOptSetBoardThicknessPoint.h"
#include "steps/selectalignmentpoints/frmStepSelectAlignmentPoints.h"
#include "ui/UiServices.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

using mdlModel::objectRef;

namespace {

constexpr const char* kTitle = "K7R Tracewise";

clsProject& project() { return objectRef(gProject, "gProject"); }

clsBoard& currentBoard() {
    clsProject& p = project();
    return objectRef(objectRef(p.colBoards(), "colBoards").Item(p.strCurrentBoard), "clsBoard");
}

std::shared_ptr<clsComponent> findComponent(const std::string& name) {
    const auto& comps = currentBoard().colComponents();
    return comps ? comps->find(name) : nullptr;
}

std::shared_ptr<clsPackage> findPackage(const clsComponent& c) {
    const auto& packages = project().colPackages();
    return packages && !c.strPackageName.empty() ? packages->find(c.strPackageName) : nullptr;
}

std::shared_ptr<clsPin> findPackagePin(const clsPackage& package, const std::string& pin) {
    return package.colPins() ? package.colPins()->find(pin) : nullptr;
}

void info(const std::string& text, const std::string& title = kTitle) {
    ui::services().messageBox(text, ui::MsgButtons::Ok, ui::MsgIcon::Information, title);
}

void plain(const std::string& text, const std::string& title = kTitle) {
    ui::services().messageBox(text, ui::MsgButtons::Ok, ui::MsgIcon::None, title);
}

// Rounds to the whole degree first, so 89.6 counts as 90 and passes while 89.4 becomes 89 and
// fails. 360 is in the list because 359.7 rounds up to it.
bool orthogonal(double degrees) {
    const double r = std::round(degrees);
    return r == 0 || r == 90 || r == 180 || r == 270 || r == 360;
}

// Whole mils, halves to the even mil.
double wholeMils(double pageUnits) { return std::nearbyint(mdlFormatData::pageUnitsToMils(pageUnits)); }

// Splits at every slash and keeps empty parts: "U1/3" gives "U1" and "3", "U1/" gives "U1" and an
// empty string, and a text without a slash comes back as one part. A caller that wants exactly two
// parts must test the size.
std::vector<std::string> splitSlash(const std::string& value) {
    std::vector<std::string> out;
    for (size_t start = 0;;) {
        const size_t slash = value.find('/', start);
        out.push_back(value.substr(start, slash == std::string::npos ? slash : slash - start));
        if (slash == std::string::npos) return out;
        start = slash + 1;
    }
}

bool blank(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

// The pad box relative to its centre, turned by whole quarter turns and mirrored in X.
void turnBox(double& minX, double& maxX, double& minY, double& maxY, double degrees, bool mirror) {
    // The angle is rounded to the nearest quarter, and the remainder by 4 makes a full turn no
    // turn: 359.8 / 90 rounds to 4, which leaves 0.
    const int quarters = static_cast<int>(std::lround(mdlMain::normalizeAngle(degrees) / 90.0)) % 4;
    for (int k = 0; k < quarters; ++k) {
        // (x, y) -> (-y, x)
        const double x0 = minX, x1 = maxX;
        // Negating swaps the ends, so the new minimum comes from the old maximum. A box X -10..30,
        // Y -5..5 becomes X -5..5, Y -10..30 after one quarter.
        minX = -maxY;
        maxX = -minY;
        minY = x0;
        maxY = x1;
    }
    if (mirror) {
        const double x0 = minX;
        minX = -maxX;
        maxX = -x0;
    }
}

// The pad box of a component's pin relative to its centre, as placed: the
// extents of its land-pattern pad's pad stack, turned by the pad's own rotation
// (none when round) and then with the device. False when the board, the pad or
// the viewer has none.
bool ownPadBox(const clsComponent& c, const std::string& pin, bool round, double deviceRotation, bool mirror,
               double& minX, double& maxX, double& minY, double& maxY) {
    const auto& lps = currentBoard().colLandPatterns();
    const auto lp = lps ? lps->find(std::to_string(c.intGeometrynumber)) : nullptr;
    const auto pad = lp && lp->colPads() ? lp->colPads()->find(pin) : nullptr;
    // The number is narrowed to 16 bits for the viewer call below, so anything outside 1..32767 is
    // turned away before the cast could change it.
    if (!pad || pad->intGeometrynumber < 1 || pad->intGeometrynumber > INT16_MAX) return false;
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    if (vxeditor::instance().getExtents(static_cast<int16_t>(pad->intGeometrynumber), x0, x1, y0, y1) != 0)
        return false;
    if (!std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(y0) || !std::isfinite(y1) || x0 > x1 || y0 > y1)
        return false;
    turnBox(x0, x1, y0, y1, round || !std::isfinite(pad->sglRotation) ? 0.0 : pad->sglRotation, false);
    turnBox(x0, x1, y0, y1, deviceRotation, mirror);
    // The outputs are written only here, after every check, so on a false return the caller's own
    // box values stay as they were. handleItemSelected relies on this for its fallback box.
    minX = x0, maxX = x1, minY = y0, maxY = y1;
    return true;
}

}  // namespace

// Tests whether a pin may join the selected group and tells the user why not. Package, subtype pin
// and side are checked for every group; component, pitch and alignment only once the group holds a
// pin. True means allowed, and nothing is stored here.
bool frmBoardOptSetBoardThicknessPoint::validateGroupPin(const std::string& component, const std::string& pinName,
                                                         double x, double y) {
    ui::Grid& grid = fgBoardThicknessPoints;
    const std::vector<int> selected = grid.selectedRows();
    // Row 0 is the header, so a first selected row below 1 means no group is chosen; there is then
    // nothing to compare with and the pin is let through.
    if (selected.empty() || selected.front() < 1) {
        grid.setRowSelected(0, false);
        return true;
    }
    const int row = selected.front();
    const auto c = findComponent(component);
    if (!c || c->strPackageName.empty()) {
        plain("No package is assigned to this component.  Please make a selection on a different component.",
              "Component " + component + " has no package assigned to it.");
        return false;
    }
    const auto pin = c->colSubtypePins() ? c->colSubtypePins()->find(pinName) : nullptr;
    if (!pin) {
        plain("No pin is assigned to this pad.  Please select a different pad.",
              "Pad " + pinName + " on component " + component + " has no pin assigned to it.");
        return false;
    }
    // The side is compared in upper case; "BOTH" matches neither test below, so pins of either
    // surface pass.
    std::string side = cboShowSide_.text();
    for (char& ch : side) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    // The pin must lie on the bottom alone: one flagged for both surfaces is refused here and in
    // the top test as well.
    if (side == "BOTTOM" && !(pin->blnBottom && !pin->blnTop)) {
        plain("Pin selected is located on the Top surface.  Please select a different pin.");
        return false;
    }
    if (side == "TOP" && !(pin->blnTop && !pin->blnBottom)) {
        plain("Pin selected is located on the Bottom surface.  Please select a different pin.");
        return false;
    }
    const size_t g = static_cast<size_t>(row - 1);
    const int32_t n = g < varGroupData.size() ? varGroupData[g] : 0;
    // An empty group takes any pin that came this far; that first pin then sets the component,
    // pitch and line the later ones must match.
    if (n <= 0) return true;
    if (grid.text(row, 0) != component) {
        info("All pins in a board thickness group must be from the same component.\n\nPlease select another pin from " +
             grid.text(row, 0) + ".");
        return false;
    }
    const auto package = findPackage(*c);
    const auto packagePin = package ? findPackagePin(*package, pinName) : nullptr;
    const double pitch = packagePin ? packagePin->dblPitch : 0;
    // Pitches are compared as formatted text, because addPinToGroup wrote column 2 with this same
    // formatter. Two pitches that differ below the shown precision therefore count as equal.
    if (mdlFormatData::formatPageUnitsProjectUnits(pitch) != grid.text(row, 2)) {
        info("All pins in a board thickness group must have the same pitch.\n\nPlease select another pin that has a "
             "pitch of " +
             grid.text(row, 2) + ".");
        return false;
    }
    bool passes = false;
    if (g < kGroups) {
        const auto& slots = varPinData[g];
        const double xn = wholeMils(x), yn = wholeMils(y);
        const double x0 = wholeMils(slots[0].dblX), y0 = wholeMils(slots[0].dblY);
        // Two stored pins fix the direction of the row. With pins at (100, 200) and (100, 240)
        // mils the row runs along Y, so a pin at (101, 500) passes and one at (140, 200) fails. If
        // the first two share neither coordinate within 1 mil, passes stays false.
        if (n >= 2) {
            const double x1 = wholeMils(slots[1].dblX), y1 = wholeMils(slots[1].dblY);
            if (std::abs(x1 - x0) <= 1)
                passes = std::abs(x0 - xn) <= 1;
            else if (std::abs(y1 - y0) <= 1)
                passes = std::abs(y0 - yn) <= 1;
        } else {
            passes = std::abs(x0 - xn) <= 1 || std::abs(y0 - yn) <= 1;
        }
    }
    if (!passes) {
        info("All pins in a board thickness group must be in a single row.\n\nPin " + pinName +
             " does not align with the other pins in this group.");
        return false;
    }
    return true;
}

// Searches the used slots of all group rows of this component, not just the selected group. A hit
// also clears the viewer's selection, so the call is more than a query.
bool frmBoardOptSetBoardThicknessPoint::isPinInGroup(const std::string& component, const std::string& pinName) {
    ui::Grid& grid = fgBoardThicknessPoints;
    for (int r = 1; r < grid.rows(); ++r) {
        if (grid.text(r, 0) != component) continue;
        const size_t g = static_cast<size_t>(r - 1);
        if (g >= kGroups || g >= varGroupData.size()) continue;
        for (int32_t s = 0; s < varGroupData[g] && s < kSlots; ++s)
            if (varPinData[g][static_cast<size_t>(s)].strPin == pinName) {
                vxeditor::instance().clearSelection();
                return true;
            }
    }
    return false;
}

// A pick runs through parsing, package and pin look-ups, surface, subtype and rotation tests, and
// only then toggles: a pad already in a group is removed, another is offered to the selected
// group. The selection level is read while the pad is still selected, which is why the accepted
// path clears the selection late.
void frmBoardOptSetBoardThicknessPoint::handleItemSelected(const std::string& keyword, const std::string& SelValue) {
    if (keyword != "Comp/Pin") return;
    vxeditor::VxControl& vx = vxeditor::instance();
    const std::vector<std::string> parts = splitSlash(SelValue);
    double x = 0, y = 0, minX = 0, maxX = 0, minY = 0, maxY = 0;
    float padRotation = 0;
    mdlCalculateExtents::getInsertPlacement(x, y, minX, maxX, minY, maxY, padRotation);
    // Exactly a component and a pin are needed, so "U1/A/3" with its three parts is dropped
    // without a message, as is a position that is not finite.
    if (parts.size() != 2 || blank(parts[0]) || blank(parts[1]) || !std::isfinite(x) || !std::isfinite(y)) {
        vx.clearSelection();
        return;
    }
    const std::string& component = parts[0];
    const std::string& pinName = parts[1];
    // Shared way out for a refused pad: message, selection cleared, view redrawn. It returns void,
    // so the checks below can write "return refuse(...)".
    const auto refuse = [&](const std::string& text, const std::string& title, bool infoIcon) {
        ui::services().messageBox(text, ui::MsgButtons::Ok, infoIcon ? ui::MsgIcon::Information : ui::MsgIcon::None,
                                  title);
        vx.clearSelection();
        vx.redraw();
    };
    const auto c = findComponent(component);
    const auto package = c ? findPackage(*c) : nullptr;
    if (!package) {
        return refuse("The pad selected has no package assigned to it.\n\nOnly pads with packages assigned may be "
                      "used for setting board thickness points.\n\nPlease select another pad.",
                      kTitle, true);
    }
    const auto packagePin = findPackagePin(*package, pinName);
    if (!packagePin) {
        info("The pad selected has no pin assigned to it.\n\nOnly pads with pins assigned may be used for setting "
             "board thickness points.\n\nPlease select another pad.");
        return refuse("The pad selected has no pin.\r\nPlease select a different pad.", "Invalid pad selection", true);
    }
    if (packagePin->strFamily == "PTH") {
        return refuse("The pad selected has a PTH family pin assigned to it.\nPTH pins cannot be used as Board "
                      "Thickness Points.\n\nPlease select a differnent pad.",
                      kTitle, true);
    }
    // Form_GotFocus disables the combo when the board allows one side only; the component's
    // surface is then checked against that side. validateGroupPin tests the pin's own side later
    // in either case.
    if (!cboShowSide_.enabled()) {
        if (c->strSurface == "T" && cboShowSide_.text() == "Bottom")
            return refuse("Pins selected must be on the bottom of the board.  Please select a different pad.",
                          "Invalid pin", true);
        if (c->strSurface == "B" && cboShowSide_.text() == "Top")
            return refuse("Pins selected must be on the top of the board.  Please select a different pad.",
                          "Invalid pin", true);
    }
    double board = 0;
    try {
        board = std::stod(project().strCurrentBoard);
    } catch (const std::exception&) {
        board = 0;
    }
    if (!frmStepSelectAlignmentPoints::validPinSubtype(static_cast<int16_t>(board), component, pinName, true)) {
        vx.clearSelection();
        return;
    }
    int16_t level = 0, holder = 0, mirror = 0, insertType = 0;
    int32_t pos = 0;
    double lx = 0, ly = 0, scale = 0, deviceRotation = 0;
    vx.getSelectionDepth(level);
    vx.getSelectionLevel(level, holder, pos, lx, ly, scale, deviceRotation, mirror, insertType);
    const bool round = packagePin->strShape == "Round";
    bool ok = std::isfinite(deviceRotation) && orthogonal(mdlMain::normalizeAngle(deviceRotation));
    // The pad's own rotation is normalised too, so -90 and 450 count as orthogonal.
    if (ok && !round) ok = std::isfinite(padRotation) && orthogonal(mdlMain::normalizeAngle(padRotation));
    if (!ok) {
        return refuse("The selected pad cannot be used as a Board Thickness Point because either\nit or the device "
                      "to which it belongs is at a non-orthogonal rotation.\n\nPlease select another pad.",
                      kTitle, true);
    }
    // The pad box as placed: the pad's own turn (a round pad has none), then the device's.
    turnBox(minX, maxX, minY, maxY, round ? 0.0 : padRotation, false);
    // The mirror must come after the turns, since the two do not commute. A box X 0..4, Y 0..2
    // turned by 90 and then mirrored gives X 0..2, Y 0..4; mirrored first it would give X -2..0, Y
    // -4..0.
    turnBox(minX, maxX, minY, maxY, deviceRotation, mirror != 0);
    vx.clearSelection();
    const auto& subtypePins = c->colSubtypePins();
    if (isPinInGroup(component, pinName)) {
        // A single-pin component goes in and out as a whole, so picking one of its grouped pads
        // takes out all its subtype pins.
        if (package->blnSinglePin && subtypePins) {
            for (const auto& sp : *subtypePins) removePinFromGroup(component, sp->strName, sp->lngNumber);
        } else {
            removePinFromGroup(component, pinName, packagePin->lngNumber);
        }
        vx.redraw();
        return;
    }
    ui::Grid& grid = fgBoardThicknessPoints;
    if (grid.selectedRows().empty() || grid.selectedRows().front() < 1) {
        if (grid.rows() < 2) cmdAddGroup_Click();
        grid.setRowSelected(1, true);
    }
    if (!validateGroupPin(component, pinName, x, y)) {
        vx.redraw();
        return;
    }
    if (package->blnSinglePin && subtypePins) {
        for (const auto& sp : *subtypePins) {
            vx.setPinColour(component, sp->strName, 0, 0, 255);
            const double px = sp->dblAbsXLoc, py = sp->dblAbsYLoc;
            const auto own = findPackagePin(*package, sp->strName);
            // The package pin's number is preferred, with the subtype pin's as fallback;
            // addPinToGroup lists it in the Pins cell when the project does not work by pin name.
            const int32_t number = own ? own->lngNumber : sp->lngNumber;
            // Each pin's own pad; the picked pad's box when the board or viewer has none.
            double x0 = minX, x1 = maxX, y0 = minY, y1 = maxY;
            ownPadBox(*c, sp->strName, own ? own->strShape == "Round" : round, deviceRotation, mirror != 0, x0, x1, y0,
                      y1);
            // A true result means the pin was refused, because the group is full or the pads do
            // not fit, so false goes on to the next pin.
            if (!addPinToGroup(component, sp->strName, px, py, px + x0, py + y0, px + x1, py + y1, number, false))
                continue;
            vx.removePinColour(component, sp->strName);
            if (selectedGroupRow() > 0) {
                // Earlier pins of the component may already be in the group. Deleting the group
                // and adding an empty one removes them together, so no part of the single pin
                // stays behind.
                cmdDeleteGroup_Click();
                cmdAddGroup_Click();
            }
            info("Error fitting pad into FOV.\n\nAll pads in a Board Thickness Group must fit within\nthe FOV assigned "
                 "to the firts pad of the group.\n\nPlease select another pad.");
            plain("Error fitting pins into FOV.\r\nThe pins on component " + component +
                  " are set to be treated as a single pin; but do not fit into the current FOV.");
            break;
        }
    } else {
        if (addPinToGroup(component, pinName, x, y, x + minX, y + minY, x + maxX, y + maxY, packagePin->lngNumber,
                          true))
            vx.removePinColour(component, pinName);
    }
    vx.redraw();
}
