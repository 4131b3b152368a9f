// The package editor's pin selection: the detail grid's selection handler and
// Select All Pins, the edit values and enabling they drive, and the CAD view's
// pad picks and rubber band.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "app/clsColor.h"
#include "app/clsProcess.h"
#include "app/colColors.h"
#include "app/colProcesses.h"
#include "app/mdlCalculateExtentsArcs.h"
#include "model/mdlFormatDataUnits.h"
#include "compat/Numbers.h"
#include "compat/Text.h"
#include "model/clsLandPattern.h"
#include "model/clsPackage.h"
#include "model/clsProject.h"
#include "model/colLandPatterns.h"
#include "model/colPackages.h"
#include "model/mdlModelRefs.h"
#include "shell/main/frmPlexoraGraphicPanel.h"
#include "steps/assignpackages/FamilySets.h"
#include "steps/assignpackages/StepModel.h"
#include "steps/assignpackages/frmStepAssignPackages.h"
#include "ui/Colour.h"
#include "ui/UiServices.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

using assignPackagesModel::project;
using mdlModel::objectRef;

namespace {

constexpr ui::Colour kPadGrey = 0xC0C0C0;

bool keyDown(ui::Key key) { return frmPlexoraGraphicPanel::instance().InputCheck(static_cast<int32_t>(key)); }

struct Rgb {
    int16_t r, g, b;
};

Rgb markedColour() {
    const clsColor& c = objectRef(
        objectRef(project().colProcesses(), "colProcesses").colourOrDefault("GraphicPanelSelectColor", "Marked"),
        "clsColor");
    return {static_cast<int16_t>(c.intRed()), static_cast<int16_t>(c.intGreen()), static_cast<int16_t>(c.intBlue())};
}

// A number of the grid, or false when the text holds none.
bool cellNumber(const std::string& text, double& value) { return compat::tryParseRegionalNumber(text, value); }

// A page-unit length in display units, as the grids round it.
double displayUnits(double pageUnits) {
    // Formatting and parsing back gives the value the same rounding as the grid texts, so lengths
    // from the viewer compare cleanly with positions read from cells. Text that does not parse is
    // ignored here.
    double v = 0;
    compat::tryParseRegionalNumber(mdlFormatData::formatPageUnitsProjectUnits(pageUnits), v);
    return v;
}

}  // namespace

// Guards the handlers below, which read row 13 as a pad's entity number without checking it again.
// It needs a current row, at least one pad column beside the label column, a land pattern the
// board has, and a number in row 13 of each column in the range.
bool frmStepAssignPackages::detailGridShowsPads(int first, int last) const {
    const ui::Grid& g = const_cast<frmStepAssignPackages*>(this)->activeGrid();
    if (g.row() < 1 || fgPackageDetails.cols() < 2) return false;
    if (!objectRef(assignPackagesModel::currentBoard().colLandPatterns(), "colLandPatterns")
             .Exists(g.text(g.row(), colGeoNum)))
        return false;
    const std::string& package = g.text(g.row(), colPackage);
    // A row marked "Land Pattern Editor" passes without a package lookup, as does a text that
    // names no package. A real package name has to exist in the project.
    if (package != "Land Pattern Editor" && assignPackagesModel::namesPackage(package) &&
        !objectRef(project().colPackages(), "colPackages").Exists(package))
        return false;
    // A last column of 0, or one past the end, means up to the last pad, so the default call
    // checks the whole grid.
    if (last <= 0 || last >= fgPackageDetails.cols()) last = fgPackageDetails.cols() - 1;
    double v = 0;
    for (int c = std::max(first, 1); c <= last; ++c)
        if (!cellNumber(fgPackageDetails.text(13, c), v)) return false;
    return true;
}

// Rows 6 to 12 hold the pin and the rows above them the pad, so a deleted pin still has a column.
// Without a package these rows say nothing about deletion, which is why walkPin asks only when
// there is one.
bool frmStepAssignPackages::isDeletedPinColumn(int c) const {
    for (int r = 6; r <= 12; ++r)
        if (!fgPackageDetails.text(r, c).empty()) return false;
    return true;
}

// Row 0, the heading, keeps its colours. Unselecting has to restore two bands, grey for pad rows 1
// to 5 and the window colour from row 6 down.
void frmStepAssignPackages::paintPinColumn(int c, bool selected) {
    const int last = fgPackageDetails.rows() - 1;
    if (selected) {
        fgPackageDetails.setCellBackColor(1, c, last, c, ui::colours::Highlight);
        fgPackageDetails.setCellForeColor(1, c, last, c, ui::colours::HighlightText);
    } else {
        fgPackageDetails.setCellBackColor(1, c, 5, c, kPadGrey);
        fgPackageDetails.setCellBackColor(6, c, last, c, ui::colours::WindowBackground);
        fgPackageDetails.setCellForeColor(1, c, last, c, ui::colours::WindowText);
    }
}

// Does for all columns in three range calls what paintPinColumn does for one, so the two must use
// the same bands and colours. With only the label column there is nothing to paint.
void frmStepAssignPackages::paintPinColumnsUnselected() {
    const int last = fgPackageDetails.cols() - 1;
    if (last < 1) return;
    const int lastRow = fgPackageDetails.rows() - 1;
    fgPackageDetails.setCellBackColor(1, 1, 5, last, kPadGrey);
    fgPackageDetails.setCellBackColor(6, 1, lastRow, last, ui::colours::WindowBackground);
    fgPackageDetails.setCellForeColor(1, 1, lastRow, last, ui::colours::WindowText);
}

void frmStepAssignPackages::cmdSelectAllPins_Click() {
    // This flag makes the selection handler ignore a held Ctrl key, which would otherwise toggle
    // pins instead of selecting them all.
    blnSelectAllPins = true;
    const int last = fgPackageDetails.cols() - 1;
    if (last >= 1) fgPackageDetails.select(1, 1, 12, last);
    // If select() raised the handler, that run has already filled the collection and cleared the
    // flag. Both are set again so that the explicit call starts from the same state either way.
    colSelectedPinColumns = {};
    blnSelectAllPins = true;
    fgPackageDetails_selectionChanged();
}

// Folds one more column into the running summary of the selection: the common text of each row,
// and whether real or deleted pins occur. Without a package only pad rows 1 to 5 take part.
void frmStepAssignPackages::walkPin(PinWalk& walk, int c, bool hasPackage) {
    auto shade = [&](int col) {
        // The shading is redone for later pins, so in a mixed selection the last column walked
        // decides which edit cells look unavailable.
        fgPackageEdit.setCellBackColor(10, 0, familySets::isShapeFamily(fgPackageDetails.text(12, col))
                                                  ? ui::colours::WindowBackground
                                                  : kPadGrey);
        fgPackageEdit.setCellBackColor(7, 0, fgPackageDetails.text(10, col) == "Round" ? kPadGrey
                                                                                        : ui::colours::WindowBackground);
    };
    auto flag = [&](int col) { (isDeletedPinColumn(col) ? walk.deletedPin : walk.realPin) = true; };
    if (walk.columns == 0) {
        walk = {};
        walk.lastRow = hasPackage ? 12 : 5;
        // One pin: its texts; a deleted pin's rows 6 to 12 are empty anyway.
        for (int r = 1; r <= walk.lastRow; ++r) walk.values[r] = fgPackageDetails.text(r, c);
        if (hasPackage) {
            flag(c);
            if (!isDeletedPinColumn(c)) shade(c);
        }
    } else {
        // The next pin against the one before it: differing texts give "--", which stays.
        const int prev = walk.lastColumn;
        // Comparing with the previous column alone is enough, because a row not yet "--" has been
        // equal all along. Texts 8, 8 and 10 leave 8 after the second pin and "--" after the
        // third.
        for (int r = 1; r <= walk.lastRow; ++r)
            if (walk.values[r] != "--" && fgPackageDetails.text(r, c) != fgPackageDetails.text(r, prev))
                walk.values[r] = "--";
        if (hasPackage) {
            flag(prev);
            flag(c);
            shade(c);
        }
    }
    // The column count tells the selection handler whether this summary still covers exactly the
    // selected pins.
    walk.lastColumn = c;
    ++walk.columns;
}

// Turns the grid's current column range into the pin selection and brings everything else in line
// with it: column colours, edit values, pad colours in the CAD view and button states. A plain
// selection replaces the old one, while Ctrl or blnAddToPinSelection toggles the columns in the
// range.
void frmStepAssignPackages::fgPackageDetails_selectionChanged() {
    // A range dragged from right to left has colSel below col, hence the minimum and maximum.
    int c1 = std::min(fgPackageDetails.col(), fgPackageDetails.colSel());
    const int c2 = std::max(fgPackageDetails.col(), fgPackageDetails.colSel());
    if (c1 == 0 && c2 > 0 && keyDown(ui::Key::Shift)) c1 = 1;
    // Column 0 holds row labels and is no pin. This exit also ends any nested call caused by
    // select(0, 0, 0, 0) below, before it can disturb the selection.
    if (c1 <= 0) return;

    const bool keep = blnAddToPinSelection || (!blnSelectAllPins && keyDown(ui::Key::Control));
    // A kept selection recolours only the toggled pads, so only theirs must be known.
    if (!detailGridShowsPads(keep ? c1 : 1, keep ? c2 : 0)) return;
    // Copied now because the flag is cleared before the append test needs it.
    const bool adding = blnAddToPinSelection;
    // Pads whose colour must change; a kept selection recolours only the toggled ones.
    std::vector<int> repaint;
    if (keep) {
        fgPackageDetails.select(0, 0, 0, 0);
    } else {
        paintPinColumnsUnselected();
        colSelectedPinColumns = {};
    }
    blnSelectAllPins = false;
    // Clearing this also signals handleWindowSelection that the selection change was handled. If
    // the flag is still set after setCol, that method calls this handler itself.
    blnAddToPinSelection = false;
    // The count before the toggling shows whether the stored walk covered the whole earlier
    // selection.
    const int32_t before = colSelectedPinColumns.Count();
    bool removed = false;
    for (int c = c1; c <= c2; ++c) {
        const std::string key = std::to_string(c);
        // Columns are keyed by their number as text. With 3 and 4 selected, a Ctrl range of 4 to 5
        // removes 4 and adds 5, leaving 3 and 5.
        if (colSelectedPinColumns.Exists(key)) {
            paintPinColumn(c, false);
            colSelectedPinColumns.Remove(key);
            removed = true;
        } else {
            paintPinColumn(c, true);
            colSelectedPinColumns.Add(key, static_cast<int16_t>(c));
        }
        repaint.push_back(c);
    }

    vxeditor::VxControl& vx = vxeditor::instance();
    // Drawing stays off until all pads are recoloured, so the view changes in one step.
    vx.setDrawing(false);
    std::shared_ptr<clsLandPattern> lp;
    std::shared_ptr<clsPackage> pkg;
    bool checked = false;
    // A failed lookup counts as a checked row, which locks editing further down.
    if (!getSelectedRowLandPatternAndPackage(lp, pkg, checked)) checked = true;
    const bool hasPackage = pkg != nullptr;

    // The twelve edit values: a pad the rubber band appends continues the walk.
    const bool appended = adding && !removed && c1 == c2 && before > 0 && pinWalk_.columns == before &&
                          pinWalk_.lastRow == (hasPackage ? 12 : 5);
    // A removed pin forces a full walk, since a "--" cannot be taken back without comparing the
    // remaining pins again. Appending pays off in a rubber band: four pads picked one by one cost
    // 4 walk steps instead of 1 + 2 + 3 + 4 = 10.
    if (!appended) {
        pinWalk_ = {};
        for (const auto& [key, c] : colSelectedPinColumns) walkPin(pinWalk_, c, hasPackage);
    } else {
        walkPin(pinWalk_, c1, hasPackage);
    }
    std::array<std::string, 13> values;
    bool deletedPin = false, realPin = false;
    // When the last pin of a package is toggled off, the values stay blank and both flags false,
    // which disables Apply, Delete and Restore.
    if (!hasPackage || colSelectedPinColumns.Count() > 0) {
        for (int r = 1; r <= pinWalk_.lastRow; ++r) values[r] = pinWalk_.values[r];
        deletedPin = pinWalk_.deletedPin;
        realPin = pinWalk_.realPin;
    }
    if (colSelectedPinColumns.Count() == 0) pinWalk_ = {};
    const bool bodyLength = fgPackageDetails.text(8, 0) == "Body Length";
    if (hasPackage && realPin) {
        // Body length and single-pin pitch belong to the package, so they replace whatever the
        // walk found in rows 8 and 11, even "--".
        if (bodyLength) values[8] = mdlFormatData::formatPageUnitsProjectUnits(pkg->dblBodyLength);
        if (pkg->blnSinglePin) values[11] = mdlFormatData::formatPageUnitsProjectUnits(pkg->dblSinglePinPitch());
    }

    // Pads in the CAD view.
    const auto geom = static_cast<int16_t>(lp->intGeometrynumber);
    const Rgb marked = markedColour();
    auto padEntity = [&](int c) {
        double v = 0;
        cellNumber(fgPackageDetails.text(13, c), v);
        return static_cast<int32_t>(v);
    };
    if (!keep) {
        // Every pad goes grey first and the selected ones are marked afterwards. In the other
        // order the grey would wipe out the marks.
        for (int c = 1; c < fgPackageDetails.cols(); ++c) vx.setEntityColour(geom, padEntity(c), true, 95, 95, 95);
        for (const auto& [key, c] : colSelectedPinColumns)
            vx.setEntityColour(geom, padEntity(c), true, marked.r, marked.g, marked.b);
    } else {
        for (const int c : repaint) {
            if (colSelectedPinColumns.Exists(std::to_string(c)))
                vx.setEntityColour(geom, padEntity(c), true, marked.r, marked.g, marked.b);
            else
                vx.setEntityColour(geom, padEntity(c), true, 95, 95, 95);
        }
    }

    // Editor state.
    fraPackageDetails.setEnabled(true);
    fgPackageDetails.setEnabled(true);
    fgPackageDetails.setForeColorFixed(ui::colours::ButtonText);
    const bool editable = hasPackage && !checked;
    const bool singlePin = hasPackage && pkg->blnSinglePin;
    fgPackageEdit.setEnabled(editable);
    fgPackageEdit.setForeColorFixed(editable ? ui::colours::ButtonText : ui::colours::GrayText);
    fgPackageEdit.setForeColor(editable ? ui::colours::ButtonText : ui::colours::GrayText);
    cmdSelectAllPins.setEnabled(editable);
    // A selection mixing real and deleted pins enables none of the three buttons. Delete and
    // Restore are also barred for a single-pin package, while Apply stays available.
    cmdApplyToSelectedPins.setEnabled(editable && realPin && !deletedPin);
    cmdDeletePins.setEnabled(editable && realPin && !deletedPin && !singlePin);
    cmdRestorePins.setEnabled(editable && deletedPin && !realPin && !singlePin);
    ui::Grid& rows = activeGrid();
    cmdLandPatternEditor.setEnabled(!rows.checked(rows.row(), colChkd));

    for (int r = 1; r <= 12; ++r) fgPackageEdit.setText(r, 0, values[r]);
    vx.setDrawing(true);
    vx.redraw();
    fgPackageEdit.setRow(0);
}

// The pad's name is what follows the last slash, so "A/B/7" looks for the column keyed "7". Text
// without a slash only clears the viewer's own selection, and a name no column carries changes
// nothing further.
void frmStepAssignPackages::GraphicPanelItemSelected(const std::string& strValue) {
    if (strValue.empty()) return;
    const size_t slash = strValue.rfind('/');
    vxeditor::instance().clearSelection();
    if (slash == std::string::npos || !detailGridShowsPads()) return;
    const std::string name = strValue.substr(slash + 1);
    for (int c = 1; c < fgPackageDetails.cols(); ++c) {
        if (fgPackageDetails.colKey(c) != name) continue;
        fgPackageDetails.setCol(c);
        fgPackageDetails.showCell(0, c);
        fgPackageDetails_selectionChanged();
        return;
    }
}

// Drops the selection in the grid and the CAD view without running the selection handler's work,
// so edit values and button states stay as they were. The stored walk may stay too, because the
// handler starts afresh when no pin was selected before.
void frmStepAssignPackages::UnselectePads() {
    if (!detailGridShowsPads()) return;
    const auto lp = getSelectedRowLandPattern();
    if (!lp) return;
    colSelectedPinColumns = {};
    vxeditor::VxControl& vx = vxeditor::instance();
    vx.clearSelection();
    fgPackageDetails.select(0, 0, 0, 0);
    paintPinColumnsUnselected();
    const auto geom = static_cast<int16_t>(lp->intGeometrynumber);
    for (int c = 1; c < fgPackageDetails.cols(); ++c) {
        double v = 0;
        cellNumber(fgPackageDetails.text(13, c), v);
        vx.setEntityColour(geom, static_cast<int32_t>(v), true, 95, 95, 95);
    }
}

// Selects the pads that lie wholly within the dragged rectangle, edges included. A pad that is
// only partly covered is not picked.
void frmStepAssignPackages::handleWindowSelection(float sglStartX, float sglStartY, float sglEndX, float sglEndY,
                                                  int16_t, int16_t, float, float, bool) {
    if (!detailGridShowsPads()) return;
    // The drag may run in any direction, so low and high are sorted out first. They are converted
    // because the pad positions in the grid are display-unit texts.
    const double xLow = displayUnits(std::min(sglStartX, sglEndX));
    const double xHigh = displayUnits(std::max(sglStartX, sglEndX));
    const double yLow = displayUnits(std::min(sglStartY, sglEndY));
    const double yHigh = displayUnits(std::max(sglStartY, sglEndY));
    // With the collection empty, the first pad found makes the handler walk afresh and later ones
    // append to that walk.
    colSelectedPinColumns = {};
    vxeditor::VxControl& vx = vxeditor::instance();
    bool shown = false;
    std::array<double, 4> raw{}, inDisplay{};
    for (int c = 1; c < fgPackageDetails.cols(); ++c) {
        double geom = 0, rotation = 0, padX = 0, padY = 0;
        cellNumber(fgPackageDetails.text(14, c), geom);
        double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
        // A failed lookup reports the pad and goes on, so the remaining pads can still be
        // selected.
        if (vx.getExtents(compat::toInt16(geom), xmin, xmax, ymin, ymax) != 0) {
            ui::services().messageBox("An error occured during pad selection.", ui::MsgButtons::Ok);
            continue;
        }
        if (!cellNumber(fgPackageDetails.text(16, c), rotation) || !cellNumber(fgPackageDetails.text(1, c), padX) ||
            !cellNumber(fgPackageDetails.text(2, c), padY))
            continue;
        // Pads mostly share their geometry: its extents in display units once.
        if (!shown || xmin != raw[0] || xmax != raw[1] || ymin != raw[2] || ymax != raw[3]) {
            // The raw extents are kept beside the converted ones to detect a change of geometry. A
            // hundred pads sharing one geometry need 4 conversions instead of 400.
            raw = {xmin, xmax, ymin, ymax};
            inDisplay = {displayUnits(xmin), displayUnits(xmax), displayUnits(ymin), displayUnits(ymax)};
            shown = true;
        }
        xmin = inDisplay[0];
        xmax = inDisplay[1];
        ymin = inDisplay[2];
        ymax = inDisplay[3];
        // The viewer mirrors pads placed on any side but the top.
        const int16_t mirror = fgPackageDetails.text(15, c) == "T" ? 1 : -1;
        const double angle = mdlCalculateExtents::degToRad(-rotation);
        double lowX = 0, highX = 0, lowY = 0, highY = 0;
        const std::array<std::array<double, 2>, 4> corners{{{xmin, ymax}, {xmax, ymax}, {xmin, ymin}, {xmax, ymin}}};
        for (size_t i = 0; i < corners.size(); ++i) {
            double x = corners[i][0], y = corners[i][1];
            mdlCalculateExtents::rotateScalePoint(x, y, padX, padY, 1, angle, mirror);
            // The first corner seeds the box. Starting from the zeros would stretch it to the
            // origin, so a pad spanning 90 to 110 would seem to begin at 0. All four corners count
            // because a rotated pad reaches further: a square of half-width 5 turned by 45 degrees
            // extends about 7.07.
            lowX = i == 0 ? x : std::min(lowX, x);
            highX = i == 0 ? x : std::max(highX, x);
            lowY = i == 0 ? y : std::min(lowY, y);
            highY = i == 0 ? y : std::max(highY, y);
        }
        if (lowX >= xLow && highX <= xHigh && lowY >= yLow && highY <= yHigh) {
            // The flag makes the handler add to the selection instead of replacing it. Since the
            // handler toggles, this relies on the emptied collection and on the loop visiting a
            // column only once.
            blnAddToPinSelection = true;
            fgPackageDetails.setCol(c);
            fgPackageDetails.showCell(0, c);
            // A column already current raises no selection change.
            if (blnAddToPinSelection) fgPackageDetails_selectionChanged();
        }
    }
}
