// The package editor's grids and drawing: the load layout, a row's land
// pattern and package in the detail grid and in the scratch geometry of the
// CAD view, and the pitch markers.
#include "steps/assignpackages/frmStepAssignPackages.h"

#include <cmath>
#include <string>

#include "model/mdlFormatDataUnits.h"
#include "compat/Numbers.h"
#include "compat/Text.h"
#include "model/clsLandPattern.h"
#include "model/clsPackage.h"
#include "model/clsPad.h"
#include "model/clsPin.h"
#include "model/clsProject.h"
#include "model/colLandPatterns.h"
#include "model/colPackages.h"
#include "model/colPads.h"
#include "model/colPins.h"
#include "model/mdlModelRefs.h"
#include "project/mdlPackagePins.h"
#include "shell/viewstates/mdlGraphicState.h"
#include "steps/assignpackages/StepModel.h"
#include "ui/Colour.h"
#include "ui/Keys.h"
#include "ui/UiServices.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

using assignPackagesModel::currentBoard;
using assignPackagesModel::project;
using mdlModel::objectRef;

namespace {

// Class-word bit put on every pitch rectangle, by which clearScratchGeometryEntities tells them
// from the inserts in the same geometry.
constexpr int32_t kScratchFlag = 0x1000000;
// Back colour of rows 1 to 5, the location, size and hole values that belong to the pad. Its three
// channels are equal, so the byte order of the colour does not matter.
constexpr ui::Colour kPadGrey = 0xC0C0C0;
// Includes the hidden rows 13 to 16, so it has to grow with the row count of 17 if rows are added.
constexpr int kLastDetailRow = 16;

std::string formatted(double pageUnits) { return mdlFormatData::formatPageUnitsProjectUnits(pageUnits); }

// The caption follows the project's choice between pin names and numbers. It is for display; the
// column key set in addPinColumn is the name either way.
std::string header(const std::string& name, int32_t number) {
    return "Pin " + (project().blnWorkByPinName ? name : std::to_string(number));
}

}  // namespace

// Switches on the package pin outline layer and brings the view up to date before fitting, so that
// the fit takes the newly shown layer into account.
void frmStepAssignPackages::showPackagePinLayer(bool fit) {
    vxeditor::VxControl& vx = vxeditor::instance();
    const clsProject& p = objectRef(gProject, "gProject");
    vx.setLayerShown(static_cast<int16_t>(p.intPackagePinOutlineTopLayerNumber), 1);
    vx.regenerate();
    vx.updateView();
    // the board view's zoom, or a smaller land pattern's, may leave it out of sight
    if (fit)
        vx.zoomExtents();
    else
        mdlGraphicState::fitViewShowingNothing();
    // Drawing may have been switched off by the caller while it changed the geometry; it has to be
    // on again for the redraw to show anything.
    vx.setDrawing(true);
    vx.redraw();
}

// Empties the whole scratch geometry: the inserts as well as the pitch rectangles. The geometries
// that were inserted are not touched. If the list cannot be had, the old contents stay.
void frmStepAssignPackages::clearScratchGeometry() {
    vxeditor::VxControl& vx = vxeditor::instance();
    const clsProject& p = objectRef(gProject, "gProject");
    const auto geom = static_cast<int16_t>(p.intEmptyGeometryNumber);
    vxeditor::VxControl::IntList entities;
    if (vx.listEntities(geom, entities) != 0) return;
    // Goes from the last entity to the first, so that a deletion cannot disturb the numbers still
    // to come should later entities move up.
    for (auto it = entities.rbegin(); it != entities.rend(); ++it) vx.deleteEntity(geom, *it);
}

// The state for "nothing to show": labels, one empty pin column and no current column.
void frmStepAssignPackages::resetPackageDetailsGrid() {
    fgPackageDetails.setRows(17);
    for (int r = 13; r < 17; ++r) fgPackageDetails.setRowHidden(r, true);
    // Narrowing to the label column throws away all pin columns with their contents; widening
    // again then gives a blank one.
    fgPackageDetails.setCols(1);
    fgPackageDetails.setCols(2);
    fgPackageDetails.setCol(-1);
    fgPackageDetails.setCellBackColor(1, 1, 5, 1, kPadGrey);
}

// Gives both editor grids their working form and attaches their handlers. Row r of fgPackageEdit
// stands for the feature in row r of fgPackageDetails, so the rows of the two grids must keep the
// same order.
void frmStepAssignPackages::initPackageEditor() {
    fgPackageEdit.setRows(13);
    fgPackageEdit.setCols(1);
    fgPackageEdit.setFixedRows(1);
    fgPackageEdit.setFixedCols(0);
    fgPackageEdit.setText(0, 0, "Edit");
    fgPackageEdit.setColWidth(0, 1005);
    fgPackageEdit.setCellAlignment(1, 0, 12, 0, ui::Alignment::RightCenter);
    fgPackageEdit.setCellBackColor(1, 0, 5, 0, kPadGrey);
    fgPackageEdit.setEditable(ui::Editable::KbdMouse);
    fgPackageEdit.setForeColorFixed(ui::colours::GrayText);
    fgPackageDetails.setSelectionMode(ui::SelectionMode::Free);
    fgPackageDetails.setFixedRows(1);
    fgPackageDetails.setFixedCols(1);
    fgPackageDetails.setCellAlignment(0, 0, kLastDetailRow, 0, ui::Alignment::CenterCenter);
    fgPackageDetails.setFixedAlignment(0, ui::Alignment::CenterCenter);
    fgPackageDetails.setForeColorFixed(ui::colours::GrayText);
    fgPackageDetails.setCellBackColor(1, 1, 5, 1, kPadGrey);
    // No pin is selected yet at this point, so none of the commands has anything to work on.
    for (ui::Button* b : {&cmdSelectAllPins, &cmdApplyToSelectedPins, &cmdUndo, &cmdDeletePins, &cmdRestorePins,
                          &cmdLandPatternEditor})
        b->setEnabled(false);
    fraPackageCommandButtons.setBorderStyle(0);
    blnAddToPinSelection = false;
    blnSelectAllPins = false;
    fgPackageDetails.selChange.on([this] { fgPackageDetails_selectionChanged(); });
    // Ctrl+A selects every pin afresh, as Select All Pins does; a held Ctrl would
    // otherwise toggle the pins already selected.
    fgPackageDetails.keyDown.on([this](int& code, int shift) {
        // Needs Ctrl alone: with Shift or Alt held as well the masks differ and the key goes on to
        // the grid.
        if (code != 'A' || shift != ui::shiftMask::Ctrl) return;
        // The code is passed by reference; setting it to zero keeps the grid from acting on the
        // key as well.
        code = 0;
        cmdSelectAllPins_Click();
    });
    // The last argument is ignored, so the handler can ask about pending changes but does not hold
    // back the new selection.
    fgPackageDetails.beforeSelChange.on([this](int, int, int, int, bool&) { fgPackageDetails_beforeSelectionChange(); });
    cmdApplyToSelectedPins.click.on([this] { cmdApplyToSelectedPins_Click(); });
    cmdUndo.click.on([this] { cmdUndo_Click(); });
    fgPackageEdit.rowColChange.on([this] { fgPackageEdit_rowSelected(); });
    fgPackageEdit.beforeEdit.on([this](int r, int c, bool& cancel) { fgPackageEdit_beforeEdit(r, c, cancel); });
    fgPackageEdit.changeEdit.on([this] { fgPackageEdit_editChanged(); });
    // A pick from the Orientation row's list is taken on the list's close (Shape and Family take theirs as
    // they change).
    fgPackageEdit.comboCloseUp.on([](int r, int, bool& finish) { finish = r == 9; });
    fgPackageEdit.validateEdit.on([this](int r, int c, bool& cancel) { fgPackageEdit_validateEdit(r, c, cancel); });
    cmdDeletePins.click.on([this] { cmdDeletePins_Click(); });
    cmdRestorePins.click.on([this] { cmdRestorePins_Click(); });
}

// Appends one column for a pad. With a pin, rows 1 to 4 and 6 to 12 show the pin's values; without
// one, rows 1 to 4 come from the pad and 6 to 12 stay blank. The package is read whenever a pin is
// given, so it may be null only together with the pin.
void frmStepAssignPackages::addPinColumn(const clsPad& pad, const clsPin* pin, const clsPackage* package) {
    const int c = fgPackageDetails.cols();
    fgPackageDetails.setCols(c + 1);
    fgPackageDetails.setColKey(c, pin ? pin->strName : pad.strName);
    fgPackageDetails.setText(0, c, pin ? header(pin->strName, pin->lngNumber) : header(pad.strName, pad.lngNumber));
    if (pin) {
        fgPackageDetails.setText(1, c, formatted(pin->dblPadXLocation));
        fgPackageDetails.setText(2, c, formatted(pin->dblPadYLocation));
        fgPackageDetails.setText(3, c, formatted(pin->dblPadXSize));
        fgPackageDetails.setText(4, c, formatted(pin->dblPadYSize));
        fgPackageDetails.setText(6, c, formatted(pin->dblLength));
        fgPackageDetails.setText(7, c, formatted(pin->dblWidth));
        // With a body length set the offset is not a value of the single pin, so its cell shows a
        // dash.
        fgPackageDetails.setText(8, c, package->intBodyLength != 0 ? "--" : formatted(pin->dblOffset));
        fgPackageDetails.setText(9, c, std::to_string(pin->intOrientation));
        fgPackageDetails.setText(10, c, pin->strShape);
        // A single-pin package has no pitch per pin. It gets one marker around the whole package
        // from drawSinglePinMarker, in place of a rectangle per pin here.
        if (package->blnSinglePin) {
            fgPackageDetails.setText(11, c, "--");
        } else {
            int32_t entity = 0;
            drawPinOutline(static_cast<int16_t>(pin->intOrientation), pin->dblPadXLocation, pin->dblPadYLocation,
                           pin->dblPadXSize, pin->dblPadYSize, pin->dblPitch, pin->dblPadRotation, entity);
            fgPackageDetails.setText(11, c, formatted(pin->dblPitch));
        }
        fgPackageDetails.setText(12, c, pin->strFamily);
    } else {
        fgPackageDetails.setText(1, c, formatted(pad.sglXLocation));
        fgPackageDetails.setText(2, c, formatted(pad.sglYLocation));
        fgPackageDetails.setText(3, c, formatted(pad.sglXSize));
        fgPackageDetails.setText(4, c, formatted(pad.sglYSize));
    }
    // Hole size and the hidden rows come from the pad in both cases, so they are filled even when
    // the package has no pin of that name.
    fgPackageDetails.setText(5, c, formatted(pad.sglDrillSize));
    fgPackageDetails.setText(13, c, std::to_string(pad.lngDataPosition));
    fgPackageDetails.setText(14, c, std::to_string(pad.intGeometrynumber));
    fgPackageDetails.setText(15, c, pad.strInsertedSurface);
    // Written in regional number form, so code that reads the cell back has to parse it the same
    // way.
    fgPackageDetails.setText(16, c, compat::regionalNumberText(pad.sglRotation));
}

// Has to follow the last addPinColumn call, because it formats the columns that exist at that
// moment.
void frmStepAssignPackages::finishPinColumns() {
    const int last = fgPackageDetails.cols() - 1;
    // A land pattern without pads leaves just the label column, and the range from column 1 to the
    // last would run backwards.
    if (last < 1) return;
    fgPackageDetails.setCellBackColor(1, 1, 5, last, kPadGrey);
    fgPackageDetails.setCellAlignment(0, 1, kLastDetailRow, last, ui::Alignment::RightCenter);
}

// Shows a land pattern without a package: the pads' own values and no pitch rectangles. An unknown
// key empties both the drawing and the grid, so nothing of the previous row stays in sight.
void frmStepAssignPackages::DisplayLandPattern(const std::string& landPatternKey, const std::string& family) {
    const auto& landPatterns = objectRef(currentBoard().colLandPatterns(), "colLandPatterns");
    if (!landPatterns.Exists(landPatternKey)) {
        clearScratchGeometry();
        resetPackageDetailsGrid();
        return;
    }
    const clsLandPattern& lp = objectRef(landPatterns.Item(landPatternKey), "clsLandPattern");
    const auto& pads = objectRef(lp.colPads(), "colPads");
    clearScratchGeometry();
    // Drops the previous pin columns, since addPinColumn appends to whatever is there.
    fgPackageDetails.setCols(1);
    insertLandPatternGraphic(static_cast<int16_t>(lp.intGeometrynumber), lp.strName);
    // With no package to ask, the label is worked out from family and pad count: two pads with
    // family "Chip" give "Body Length", while three pads, or family "PTH", give "Pin Offset".
    // displayPackage reads it from the package instead.
    const bool bodyLength =
        family != "PTH" && pads.Count() == 2 && !compat::equalsIgnoreCase(family, "PressFitConnector");
    fgPackageDetails.setText(8, 0, bodyLength ? "Body Length" : "Pin Offset");
    for (const auto& pad : pads) addPinColumn(*pad, nullptr, nullptr);
    finishPinColumns();
}

// Draws the land pattern and the package in the scratch geometry and lists one column per pad of
// the land pattern. If either of the two is unknown, drawing and grid are emptied.
void frmStepAssignPackages::displayPackage(const std::string& landPatternKey, const std::string& packageName) {
    const auto& landPatterns = objectRef(currentBoard().colLandPatterns(), "colLandPatterns");
    const auto& packages = objectRef(project().colPackages(), "colPackages");
    // Cleared before the columns change, so that fgPackageDetails_beforeSelectionChange returns at
    // once if it runs meanwhile. Edits still pending are dropped here, so a caller that wants to
    // offer them must ask first.
    blnPendingPinChanges = false;
    if (!landPatterns.Exists(landPatternKey) || !packages.Exists(packageName)) {
        clearScratchGeometry();
        resetPackageDetailsGrid();
        return;
    }
    const clsLandPattern& lp = objectRef(landPatterns.Item(landPatternKey), "clsLandPattern");
    const clsPackage& pkg = objectRef(packages.Item(packageName), "clsPackage");
    const auto& pins = objectRef(pkg.colPins(), "colPins");
    const clsProject& p = project();
    clearScratchGeometry();
    fgPackageDetails.setCols(1);
    insertLandPatternGraphic(static_cast<int16_t>(lp.intGeometrynumber), lp.strName);
    int32_t entity = 0;
    mdlPackage::addPadGraphic(static_cast<int16_t>(p.intEmptyGeometryNumber),
                              static_cast<int16_t>(pkg.intGeometrynumber), pkg.strName, "", 0, 0, 0, entity);
    fgPackageDetails.setText(8, 0, pkg.intBodyLength != 0 ? "Body Length" : "Pin Offset");
    for (const auto& pad : objectRef(lp.colPads(), "colPads")) {
        // Pads and pins are paired by name. A pad without a partner still gets its column, with
        // pad values; a pin without a pad gets none.
        const clsPin* pin = pins.Exists(pad->strName) ? pins.Item(pad->strName).get() : nullptr;
        addPinColumn(*pad, pin, &pkg);
    }
    // A one-pin package keeps multi-pin treatment: the marker needs two pins.
    if (pkg.blnSinglePin) drawSinglePinMarker(pkg, entity);
    // A variable of its own, because colorPackageGeometry takes a non-const reference and cannot
    // bind to the result of a cast.
    auto geom = static_cast<int16_t>(pkg.intGeometrynumber);
    colorPackageGeometry(geom);
    finishPinColumns();
}

// Places the land pattern at the origin of the scratch geometry, unrotated, then greys it so that
// the package stands out against it.
void frmStepAssignPackages::insertLandPatternGraphic(int16_t geometryNumber, const std::string& name) {
    vxeditor::VxControl& vx = vxeditor::instance();
    const clsProject& p = project();
    int32_t entity = 0;
    vx.addInsert(static_cast<int16_t>(p.intEmptyGeometryNumber), geometryNumber, name, 3, 0.0, 0.0, 0.0, 0,
                 static_cast<int16_t>(p.intPackagePinTopLayerNumber), entity);
    vxeditor::VxControl::IntList entities;
    if (vx.listEntities(geometryNumber, entities) != 0) return;
    // The colour goes onto the entities of the land pattern's own geometry, not onto the insert,
    // so the change outlasts clearScratchGeometry.
    for (const int32_t e : entities) vx.setEntityColour(geometryNumber, e, true, 95, 95, 95);
}

// Colours go by place in the list: the first, third and fifth entities turn green, those between
// them pink. Adding or removing an entity in the middle therefore swaps the colours of all that
// follow.
void frmStepAssignPackages::colorPackageGeometry(int16_t& geometryNumber) {
    vxeditor::VxControl& vx = vxeditor::instance();
    vxeditor::VxControl::IntList entities;
    if (vx.listEntities(geometryNumber, entities) != 0) return;
    for (size_t i = 0; i < entities.size(); ++i) {
        if (i % 2 == 0)
            vx.setEntityColour(geometryNumber, entities[i], true, 0, 255, 0);
        else
            vx.setEntityColour(geometryNumber, entities[i], true, 255, 0, 128);
    }
}

// Takes away the pitch rectangles and leaves the inserted land pattern and package in place,
// unlike clearScratchGeometry.
void frmStepAssignPackages::clearScratchGeometryEntities() {
    vxeditor::VxControl& vx = vxeditor::instance();
    const auto geom = static_cast<int16_t>(project().intEmptyGeometryNumber);
    vxeditor::VxControl::IntList entities;
    if (vx.findByClassMask(geom, 0, kScratchFlag, entities) != 0) return;
    for (auto it = entities.rbegin(); it != entities.rend(); ++it) vx.deleteEntity(geom, *it);
}

// Empties whichever geometry it is given, including one that is inserted elsewhere, so the number
// has to be chosen with care.
void frmStepAssignPackages::clearGeometryEntities(int16_t geometryNumber) {
    vxeditor::VxControl& vx = vxeditor::instance();
    vxeditor::VxControl::IntList entities;
    if (vx.listEntities(geometryNumber, entities) != 0) return;
    for (auto it = entities.rbegin(); it != entities.rend(); ++it) vx.deleteEntity(geometryNumber, *it);
}

namespace {

// Both kinds of pitch marker are drawn here, so both carry the scratch flag and can be removed
// together.
void addPitchRectangle(double left, double right, double bottom, double top, int32_t& entity) {
    vxeditor::VxControl& vx = vxeditor::instance();
    const clsProject& p = project();
    const auto geom = static_cast<int16_t>(p.intEmptyGeometryNumber);
    vx.addRectangle(geom, left, right, bottom, top, static_cast<int16_t>(p.intPadPitchTopLayerNumber), 0, false,
                    entity);
    // Class word and colour are set through the entity number that addRectangle has just returned,
    // so they must follow it.
    vx.setEntityClassWord(geom, entity, kScratchFlag);
    vx.setEntityColour(geom, entity, true, 255, 255, 128);
}

}  // namespace

// Draws the pad enlarged on all sides by the gap to its neighbour. The rotation decides only
// whether anything is drawn; it does not turn the sizes. On an early return insert keeps the
// caller's value.
void frmStepAssignPackages::drawPinOutline(int16_t orientation, double padX, double padY, double padXSize,
                                           double padYSize, double pitch, double padRotation, int32_t& insert) {
    if (!std::isfinite(padRotation)) return;
    // Rounds to whole degrees and brings the angle into 0 to below 360: -90 becomes 270, 450
    // becomes 90, and 89.6 counts as 90. At 45 nothing is drawn.
    double r = std::fmod(std::nearbyint(padRotation), 360.0);
    if (r < 0) r += 360.0;
    if (r != 0 && r != 90 && r != 180 && r != 270) return;
    const double x = compat::roundDecimals(padX, 4);
    const double y = compat::roundDecimals(padY, 4);
    const double sx = compat::roundDecimals(padXSize, 4);
    const double sy = compat::roundDecimals(padYSize, 4);
    // The pitch runs along y for orientation 0 or 180, otherwise along x. With pitch 50 and a pad
    // of 80 by 30 at orientation 0, g is 20 and the rectangle 120 by 70: its top lies 35 above the
    // centre, just where the next pad begins. The pitch must be at least the pad's side for the
    // rectangle to enclose the pad.
    const double g = (orientation == 0 || orientation == 180) ? pitch - sy : pitch - sx;
    const double w = sx + 2 * g;
    const double h = sy + 2 * g;
    addPitchRectangle(x - w / 2, x + w / 2, y - h / 2, y + h / 2, insert);
}

// Uses the first two pins, counted from 1, to find the direction in which the package lies.
void frmStepAssignPackages::drawSinglePinMarker(const clsPackage& package, int32_t& entity) {
    const auto& pins = objectRef(package.colPins(), "colPins");
    if (pins.Count() < 2) return;
    const clsPin& a = *pins.Item(1);
    const clsPin& b = *pins.Item(2);
    drawPadPitchMarker(package.dblXCentroid, package.dblYCentroid, package.dblSinglePinPitch(),
                       package.dblPitchPadLength, package.dblPitchPadWidth, a.dblPadXLocation, a.dblPadXSize,
                       b.dblPadXLocation, b.dblPadXSize, a.dblPadYLocation, a.dblPadYSize, b.dblPadYLocation,
                       b.dblPadYSize, entity);
}

// Draws one rectangle around the centroid for the whole package. The pin positions serve just to
// tell which way the length runs; the size comes from the pitch pad and the gap g.
void frmStepAssignPackages::drawPadPitchMarker(double xCentroid, double yCentroid, double singlePinPitch,
                                               double pitchPadLength, double pitchPadWidth, double pin1X,
                                               double pin1XSize, double pin2X, double pin2XSize, double pin1Y,
                                               double pin1YSize, double pin2Y, double pin2YSize, int32_t& insert) {
    const double g = singlePinPitch - pitchPadWidth;
    // Overall extent of both pads. Pins at x -50 and 50, each 40 wide and 60 high, give dx 140 and
    // dy 60, so the length runs along x.
    const double dx = std::fabs(pin1X - pin2X) + (pin1XSize + pin2XSize) / 2;
    const double dy = std::fabs(pin1Y - pin2Y) + (pin1YSize + pin2YSize) / 2;
    // Continuing with length 140, width 60 and pitch 80, g is 20 and the rectangle 180 by 100.
    // When dx and dy are equal the length runs along y.
    const double w = dx > dy ? pitchPadLength + 2 * g : pitchPadWidth + 2 * g;
    const double h = dx > dy ? pitchPadWidth + 2 * g : pitchPadLength + 2 * g;
    addPitchRectangle(xCentroid - w / 2, xCentroid + w / 2, yCentroid - h / 2, yCentroid + h / 2, insert);
}

// Runs before the selection moves, so colSelectedPinColumns still names the pins that were edited
// and applying reaches those.
void frmStepAssignPackages::fgPackageDetails_beforeSelectionChange() {
    if (!blnPendingPinChanges) return;
    std::string text;
    if (colSelectedPinColumns.Count() == 1) {
        const int c = colSelectedPinColumns.begin()->second;
        text = "Changes are pending for pin: " + fgPackageDetails.text(0, c) + " which have not been applied.";
    } else {
        text = "Changes are pending for multiple pins which have not been applied.";
    }
    text += "\r\n\r\nWould you like to apply the changes?";
    if (ui::services().messageBox(text, ui::MsgButtons::YesNo) == ui::MsgResult::Yes) cmdApplyToSelectedPins_Click();
    // Cleared after either answer: a No gives the edits up, and the question does not come back at
    // the next move.
    blnPendingPinChanges = false;
}

// Asks without looking at blnPendingPinChanges, so the caller has to test it first. The name
// serves the message alone; applying works on the current pin selection, so this must be called
// while that package is still displayed.
void frmStepAssignPackages::askApplyPendingChanges(const std::string& packageName) {
    const std::string text = "Changes are pending for package: " + packageName +
                             " which have not been applied.\r\n\r\nWould you like to apply the changes?";
    if (ui::services().messageBox(text, ui::MsgButtons::YesNo) == ui::MsgResult::Yes) cmdApplyToSelectedPins_Click();
    blnPendingPinChanges = false;
}
