// Pads selected in the graphic (a window, a pick, none) and pads added at a
// picked point.
#include <algorithm>
#include <cmath>
#include <string>

#include "app/mdlCalculateExtentsArcs.h"
#include "model/mdlFormatDataUnits.h"
#include "app/mdlMainMessageBox.h"
#include "compat/Numbers.h"
#include "model/clsAttribute.h"
#include "model/clsBoard.h"
#include "model/clsPad.h"
#include "model/clsPadStack.h"
#include "model/colPadStacks.h"
#include "model/colAttributes.h"
#include "model/colPads.h"
#include "model/mdlModelRefs.h"
#include "shell/main/frmDialogRequestStringValue.h"
#include "project/mdlCadImport.h"
#include "steps/landpatterneditor/EditorSupport.h"
#include "steps/landpatterneditor/frmStepLandPatternEditor.h"
#include "vxeditor/VxControl.h"

using namespace lpeditor;
using mdlModel::objectRef;

namespace {

// Doubles as the exclusive upper limit for pad numbers and as the mark for "no free number found",
// so 32766 is the highest number accepted.
constexpr int16_t kNoNumber = 32767;

// A page-unit value at display precision.
double atDisplay(double pageUnits) { return displayValue(pageUnits); }

}  // namespace

void frmStepLandPatternEditor::UnselectePads() {
    for (int r = 1; r < vsgLandPattern.rows(); ++r) vsgLandPattern.setRowSelected(r, false);
    highlightSelectedPads();
}

// Selects the rows whose pads lie wholly inside the window; a pad that only crosses its edge is
// left as it was. Nothing is unselected here, so the window adds to the current selection.
void frmStepLandPatternEditor::handleWindowSelection(float sglStartX, float sglStartY, float sglEndX, float sglEndY,
                                                     int16_t Button, int16_t Shift, float mouse_x, float mouse_y,
                                                     bool blnCTLDown) {
    (void)Button, (void)Shift, (void)mouse_x, (void)mouse_y, (void)blnCTLDown;
    // The drag may run in any direction, so the corners are sorted first. Window and pad extents
    // both go through the same display rounding, otherwise a pad drawn exactly on the edge could
    // compare as outside.
    const double xMin = atDisplay(std::min(sglStartX, sglEndX)), xMax = atDisplay(std::max(sglStartX, sglEndX));
    const double yMin = atDisplay(std::min(sglStartY, sglEndY)), yMax = atDisplay(std::max(sglStartY, sglEndY));
    ui::Grid& g = vsgLandPattern;
    vxeditor::VxControl& v = vx();
    for (int r = 1; r < g.rows(); ++r) {
        // A name edited but not applied has no working pad yet: the row is skipped.
        auto pad = colNewPads ? colNewPads->find(g.text(r, colPadName)) : nullptr;
        if (!pad) continue;
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        // These are the extents of the pad-stack geometry about its own origin, so they still have
        // to be mirrored, turned and moved to the pad's place. A failed call costs only this row.
        if (v.getExtents(static_cast<int16_t>(pad->intGeometrynumber), x1, x2, y1, y2) != 0) {
            mdlMain::showMessageBox("An error occured during pad selection.", ui::MsgButtons::Ok, ui::MsgIcon::None);
            continue;
        }
        x1 = atDisplay(x1), x2 = atDisplay(x2), y1 = atDisplay(y1), y2 = atDisplay(y2);
        // Place and rotation come from the grid cells, not the working pad, so an edit that has
        // not been applied yet already counts.
        double X = 0, Y = 0, theta = 0;
        numeric(g.text(r, colXLoc), X);
        numeric(g.text(r, colYLoc), Y);
        numeric(g.text(r, colRotation), theta);
        // The angle is negated, so a positive rotation turns clockwise with y pointing up. At
        // rotation 90 the corner (2, 1) lands on (X + 1, Y - 2); mirrored, its x becomes -2 before
        // the turn and it lands on (X + 1, Y + 2).
        const double a = mdlCalculateExtents::degToRad(-theta);
        const bool mirror = pad->strInsertedSurface == "T";
        const double corners[4][2] = {{x1, y2}, {x2, y2}, {x1, y1}, {x2, y1}};
        // The limits start inside out so that the first corner sets all four. Every corner must be
        // turned, since after a rotation a different one can be the outermost.
        double lx = 1e300, hx = -1e300, ly = 1e300, hy = -1e300;
        for (const auto& c : corners) {
            const double m = mirror ? -c[0] : c[0];
            const double xp = X + m * std::cos(a) - c[1] * std::sin(a);
            const double yp = Y + m * std::sin(a) + c[1] * std::cos(a);
            lx = std::min(lx, xp), hx = std::max(hx, xp), ly = std::min(ly, yp), hy = std::max(hy, yp);
        }
        // A hair of tolerance for the turned corners' rounding.
        constexpr double eps = 1e-9;
        if (lx >= xMin - eps && hx <= xMax + eps && ly >= yMin - eps && hy <= yMax + eps) g.setRowSelected(r, true);
    }
    highlightSelectedPads();
}

// Only a value with exactly one slash names a pad, by the text after it: "A/7" looks up pad "7",
// while "7" or "A/B/7" changes no row beyond the clearing done without Ctrl.
void frmStepLandPatternEditor::handleSelectedItem(const std::string& keyword, const std::string& value,
                                                  bool blnCTLDown) {
    (void)keyword;
    try {
        ui::Grid& g = vsgLandPattern;
        if (!blnCTLDown)
            for (int r = 1; r < g.rows(); ++r) g.setRowSelected(r, false);
        vx().clearSelection();
        const size_t slash = value.find('/');
        if (slash != std::string::npos && value.find('/', slash + 1) == std::string::npos) {
            const int r = findPadRow(value.substr(slash + 1));
            if (r > 0) {
                // Without Ctrl the rows were just cleared, so the toggle selects the pad. With
                // Ctrl a second pick of the same pad takes it out again.
                g.setRowSelected(r, !g.isRowSelected(r));
                g.showCell(r, colPadName);
            }
        }
        highlightSelectedPads();
        cmdEditGroup.setEnabled(g.selectedCount() > 0);
    } catch (const std::exception& e) {
        showTrappedError(kName, "handleSelectedItem", e.what());
    }
}

// ---- adding pads

void frmStepLandPatternEditor::cmdAdd_Click() {
    if (vsgPadStack.selectedCount() == 0 || vsgPadStack.row() < 1) {
        mdlMain::showMessageBox("Please choose a pad stack first", ui::MsgButtons::Ok, ui::MsgIcon::None);
        return;
    }
    // Only picking is switched on here. The pad stack is read when the point arrives, so the row
    // current at that moment decides which stack is placed.
    vx().setPointPicking(true);
}

// On failure the number is left at -1. Written as a negated range test, the check also refuses a
// value that is not a number.
bool frmStepLandPatternEditor::isValidPadNumber(const std::string& text, int16_t& number) {
    number = -1;
    double v = 0;
    if (!numeric(text, v) || !(v > 0 && v < kNoNumber)) return false;
    number = compat::toInt16(v);
    return true;
}

// Takes a proposed number and keeps it if it is usable, otherwise asks until a free one is
// entered. An empty answer returns false with the number unchanged, and the caller then adds
// nothing.
bool frmStepLandPatternEditor::getUniquePadNumber(int16_t& number) {
    const ui::Grid& g = vsgLandPattern;
    auto held = [&](int col, const std::string& text) { return findDataRow(g, col, text, false) > 0; };
    const std::string range = "Valid numbers are between 1 and " + std::to_string(kNoNumber) + ".";
    // The number becomes both name and number of the new pad, so it must be free in both columns:
    // a pad numbered 3 but named 5 blocks 3 and 5.
    while (number == 0 || number == kNoNumber || held(colPadName, std::to_string(number)) ||
           held(colPadNo, std::to_string(number))) {
        const std::string answer = frmDialogRequestStringValue::showDialogGetString(
            this, "Unique Pad Number Undetermined",
            std::string("Unable to automatically determine new pad number.  ") +
                "In order to add the pad requested, a number unique " +
                "to the name and number field must be entered.  " + range,
            "Please enter a unique pad number.", "", 5, true, false, true, true);
        if (answer.empty()) return false;
        int16_t n = -1;
        if (!isValidPadNumber(answer, n)) {
            mdlMain::showMessageBox("Value must be a whole number between 1 and " + std::to_string(kNoNumber) + ".",
                                    ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
            continue;
        }
        if (held(colPadNo, std::to_string(n))) {
            mdlMain::showMessageBox("Entered value of " + answer + " is not a unique pad number.", ui::MsgButtons::Ok,
                                    ui::MsgIcon::Exclamation);
        } else if (held(colPadName, std::to_string(n))) {
            mdlMain::showMessageBox("Entered value of " + answer + " does not make for a unique pad name.",
                                    ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
        } else {
            number = n;
        }
    }
    return true;
}

void frmStepLandPatternEditor::handleAddWindowSelection(double MouseDownX, double MouseDownY) {
    try {
        addPadAt(MouseDownX, MouseDownY);
    } catch (const std::exception& e) {
        showTrappedError(kName, "handleAddWindowSelection", e.what());
    }
}

void frmStepLandPatternEditor::addPadAt(double x, double y) {
    ui::Grid& g = vsgLandPattern;
    int16_t n = g.rows() == 0 ? 1 : 0;
    // Numeric names count along with numbers, so that the next value is free in both columns:
    // numbers 1 and 2 with a name "7" propose 8.
    for (int r = 1; r < g.rows(); ++r) {
        int16_t v = -1;
        if (isValidPadNumber(g.text(r, colPadNo), v) && v > n) n = v;
        if (isValidPadNumber(g.text(r, colPadName), v) && v > n) n = v;
    }
    // Zero stays zero when no row held a valid number, and 32766 steps to 32767; both make the
    // next call ask the user.
    if (n != 0 && n < kNoNumber) ++n;
    if (!getUniquePadNumber(n)) return;
    const std::string name = std::to_string(n);
    const int stackRow = vsgPadStack.row();
    const int16_t stackGeom = static_cast<int16_t>(cellInt(vsgPadStack.text(stackRow, colGeomNum)));
    vxeditor::VxControl& v = vx();
    const int16_t geom = landPatternGeometry();
    int32_t pos = 0;
    // The insert goes first because the position it returns is stored in the row and the pad. If
    // it fails there is nothing to undo yet, and picking stays on for another try.
    if (v.addInsert(geom, stackGeom, name, 2, x, y, 0.0, 0, -1, pos) < 0) {
        showTrappedError(kName, "handleAddWindowSelection", "The viewer could not insert pad " + name + ".");
        return;
    }
    // The tab-separated values must follow the grid's column order. Places are shown in project
    // units, while the insert and the pad keep page units.
    g.addItem(name + "\t" + name + "\t" + vsgPadStack.text(stackRow, colStackName) + "\t" +
              mdlFormatData::formatPageUnitsProjectUnits(x) + "\t" + mdlFormatData::formatPageUnitsProjectUnits(y) +
              "\t0\t" + std::to_string(pos) + "\t" + std::to_string(stackGeom));
    const int row = g.rows() - 1;
    double xs = 0, ys = 0, drill = 0;
    numeric(vsgPadStack.text(stackRow, colXSize), xs);
    numeric(vsgPadStack.text(stackRow, colYSize), ys);
    numeric(vsgPadStack.text(stackRow, colDrill), drill);
    const std::string shape = vsgPadStack.text(stackRow, colShape);
    bool top = false, bottom = false;
    surfaceFlags(vsgPadStack.text(stackRow, colSurface), top, bottom);
    xs = mdlFormatData::projectUnitsToPageUnits(xs);
    ys = mdlFormatData::projectUnitsToPageUnits(ys);
    drill = mdlFormatData::projectUnitsToPageUnits(drill);
    // The grid shows the stack's sizes rounded: the pad takes them as stored.
    const auto& stacks = currentBoard().colPadStacks();
    // Without a stored stack the converted grid sizes above stand. The stored sizes need no
    // conversion, being in page units already.
    if (stacks && stacks->Exists(std::to_string(stackGeom))) {
        const clsPadStack& ps = *stacks->Item(std::to_string(stackGeom));
        xs = ps.dblXSize;
        ys = ps.dblYSize;
        drill = ps.dblDrillSize;
    }
    // The attribute calls below name no insert; they act on the current entity, so this must
    // precede them.
    v.setCurrentEntity(geom, pos);
    int16_t id = 0;
    // A negative result from any step is carried down in this variable and skips the remaining
    // steps, leaving one check for the cleanup.
    int16_t last = v.getKeywordIndex("PINNR", id);
    if (last >= 0) last = v.setAttribute(id, name, 2);
    bool smd = false;
    if (last >= 0) {
        last = v.getKeywordIndex("SMD", id);
        // A stack without a drill gets the SMD attribute with an empty value; a drilled one gets
        // none.
        if (last >= 0 && drill == 0) {
            last = v.setAttribute(id, "", 2);
            smd = true;
        }
    }
    if (last < 0) {
        // Nothing half made: the row and the insert go again.
        g.removeItem(row);
        v.deleteEntity(geom, pos);
        v.redraw();
        showTrappedError(kName, "handleAddWindowSelection", "The viewer could not set the attributes of pad " + name +
                                                                ".");
        return;
    }
    // The working pad is added only after the viewer accepted everything, so the cleanup above
    // never has to remove it.
    auto pad = objectRef(colNewPads, "colNewPads")
                   .Add(name, stackGeom, 0, static_cast<float>(x), static_cast<float>(y), shape,
                        static_cast<float>(xs), static_cast<float>(ys), static_cast<float>(drill), name);
    takeStackSizes(*pad, xs, ys, mdlCadImport::padStackTurn(stackGeom));
    // This position ties pad, grid row and viewer insert together; Apply uses it to match marked
    // rows to their pads.
    pad->lngDataPosition = pos;
    pad->lngNumber = n;
    pad->blnSMD = smd;
    pad->blnTop = top;
    pad->blnBottom = bottom;
    pad->strInsertedSurface = "T";
    // The pad keeps its own copy because Apply deletes and re-creates the insert, then writes the
    // attributes back from this collection.
    pad->colAttributes()->Add("PINNR", name, "PINNR");
    g.setRow(row);
    vsgLandPattern_selectionHandling();
    // Reached only on success, so one click on Add places one pad.
    v.setPointPicking(false);
    v.redraw();
    blnLandPatternEdited = true;
}
