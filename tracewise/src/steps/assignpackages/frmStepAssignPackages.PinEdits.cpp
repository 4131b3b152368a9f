// The package editor's pin edits. Apply to Selected Pin(s): the edit values into the
// selected pin columns, every real pin written back from its column, the
// package drawn anew and an undo copy stored. Every value is read and converted
// before anything is written, so a failure leaves package and grids as they were.
// Delete Pin(s) and Restore Pin(s) (a restored pin takes its pad's defaults).
#include <array>
#include <cmath>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/FileUtilk7r.h"
#include "model/mdlFormatDataUnits.h"
#include "compat/Error.h"
#include "compat/Numbers.h"
#include "model/clsLandPattern.h"
#include "model/clsPackage.h"
#include "model/clsPackageLibrary.h"
#include "model/clsPad.h"
#include "model/clsPin.h"
#include "model/clsProject.h"
#include "model/colPackageLibraries.h"
#include "model/colPads.h"
#include "model/colPins.h"
#include "model/mdlModelRefs.h"
#include "project/mdlPackageFov.h"
#include "project/mdlPackagePins.h"
#include "project/mdlTokenCheckPinShapes.h"
#include "steps/assignpackages/FamilySets.h"
#include "steps/assignpackages/StepGuard.h"
#include "steps/assignpackages/StepModel.h"
#include "steps/assignpackages/frmStepAssignPackages.h"
#include "ui/Colour.h"
#include "ui/UiServices.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

using assignPackagesModel::project;
using mdlModel::objectRef;

namespace {

// Checks what is typed into the edit grid and carries it to the pins of the selected package. The
// cell handlers decide which rows of fgPackageEdit open and which entries are accepted; the button
// handlers then work on the columns in colSelectedPinColumns, whose column keys lead to pins and
// pads. In rows 6 to 12 the text "--" means that there is no single value to show or apply.
// Lengths are page units in the model and project units in the grids. A completed Apply, Delete or
// Restore ends with the family taken from the pins, an undo copy and the update of the components.
std::string formatted(double pageUnits) { return mdlFormatData::formatPageUnitsProjectUnits(pageUnits); }

// The model value a cell stands for: the stored one while the cell shows it
// unchanged, else the cell's number in page units.
double lengthOf(const std::string& text, double model) {
    // Reading the shown text back could lose digits that the display leaves out. Returning the
    // stored value keeps an untouched cell from changing the pin, and keeps the later pitch
    // comparisons from seeing a change that nobody made.
    if (text == formatted(model)) return model;
    return mdlFormatData::projectUnitsToPageUnits(compat::parseRegionalNumber(text));
}

// What one real pin receives.
struct PinWrite {
    std::shared_ptr<clsPin> pin;
    std::string shape;
    double length = 0;
    // Left empty unless the shape is "Rectangle"; the pin then keeps the width it has.
    std::optional<double> width;
    // Filled only while the package's intBodyLength is 0; otherwise the pin's own offset stays and
    // still enters the position calculation.
    std::optional<double> offset;
    int32_t orientation = 0;
    std::optional<double> pitch;  // multi-pin: the pitch when it changed
    std::string family;
};

}  // namespace

void frmStepAssignPackages::cmdApplyToSelectedPins_Click() {
    // Declared outside the try block, so it outlives the handler and is destroyed after the error
    // has been logged.
    StepGuard guard(*this, {&fgPackageDetails});
    try {
        applyToSelectedPins();
    } catch (const std::exception& e) {
        // A compat::Error brings its own number and source; any other exception is logged as
        // number 51 with the form as its source.
        const auto* err = dynamic_cast<const compat::Error*>(&e);
        std::string logName = "tracewise.log";
        std::string message = std::string("Error in frmStepAssignPackages:cmdApplyToSelectedPins_Click") + "\r\n" + e.what();
        FileUtilk7r::logError(logName, message, false, e.what(), err ? std::to_string(err->number) : "51",
                              err ? err->source : "frmStepAssignPackages", true, true);
    }
}

// Common opening of Apply and Restore. Drawing and grid redraw are already off when it returns
// false, and a caller that runs through turns them on again itself. applyDerivedPackageName comes
// before the row is looked up, so the caller gets the package as it is after that step.
bool frmStepAssignPackages::beginPackageRedraw(std::shared_ptr<clsLandPattern>& lp,
                                               std::shared_ptr<clsPackage>& pkg) {
    ui::services().setMousePointer(ui::MousePointer::Hourglass);
    vxeditor::instance().setDrawing(false);
    fgPackageDetails.setRedraw(false);
    pinWalk_ = {};  // the pins' texts change
    applyDerivedPackageName();
    bool checked = false;
    return getSelectedRowLandPatternAndPackage(lp, pkg, checked) && lp && pkg;
}

// Works in three stages: the edit values are merged into a copy of the detail grid's texts, each
// real pin's column is converted into a PinWrite, and then package, drawing and grids are written.
// Keep any new conversion that can throw in the first two stages.
void frmStepAssignPackages::applyToSelectedPins() {
    vxeditor::VxControl& vx = vxeditor::instance();
    std::shared_ptr<clsLandPattern> lp;
    std::shared_ptr<clsPackage> pkg;
    if (!beginPackageRedraw(lp, pkg)) return;
    const colPins& pins = objectRef(pkg->colPins(), "colPins");

    // Edit values and the single-pin switch ("--" keeps the family).
    std::array<std::string, 13> edit;
    // The array has 13 places so that the index equals the grid row; place 0 is unused.
    for (int r = 1; r <= 12; ++r) edit[r] = fgPackageEdit.text(r, 0);
    const bool keepFamily = edit[12] == "--";
    const bool wasSingleFamily = familySets::isSinglePinFamily(pkg->strFamily);
    bool singlePin = pkg->blnSinglePin;
    bool buildSingle = false;
    if (!keepFamily) {
        const bool toSingle = familySets::isSinglePinFamily(edit[12]);
        // A package of fewer than two pins keeps multi-pin treatment.
        if (toSingle && !wasSingleFamily && pins.Count() >= 2) {
            singlePin = true;
            buildSingle = true;
        } else if (!toSingle && wasSingleFamily) {
            // A single-pin package has one pitch for the whole package. It must not be spread over
            // the pins when they become separate again, so the entry is dropped and each pin falls
            // back to its own pitch.
            singlePin = false;
            edit[11] = "--";
        }
    }
    // A round pin takes no width: the cells read "0", but as only rectangles fill PinWrite::width,
    // the width stored in the pin is not overwritten.
    if (edit[10] == "Round") edit[7] = "0";

    // The detail grid's pin columns as they will read.
    const int cols = fgPackageDetails.cols();
    // Indexed by column, then by grid row; column 0 and rows 0 to 5 stay empty and are not written
    // back.
    std::vector<std::array<std::string, 13>> cells(static_cast<size_t>(cols));
    for (int c = 1; c < cols; ++c)
        for (int r = 6; r <= 12; ++r) cells[c][r] = fgPackageDetails.text(r, c);
    // Row 8 has two meanings, told apart by its label: one body length for the package, or an
    // offset for each pin.
    const bool bodyLengthRow = fgPackageDetails.text(8, 0) == "Body Length";
    std::optional<double> bodyLength;
    bool subtypingAffected = false;
    for (const auto& [key, c16] : colSelectedPinColumns) {
        const int c = c16;
        if (c < 1 || c >= cols || isDeletedPinColumn(c)) continue;
        auto& d = cells[c];
        for (int r : {6, 7, 9, 10})
            if (edit[r] != "--") d[r] = edit[r];
        if (bodyLengthRow) {
            // Every selected column yields the same value here, since it belongs to the package;
            // the pin cells of the row therefore read "--".
            if (edit[8] != "--") bodyLength = lengthOf(edit[8], pkg->dblBodyLength);
            d[8] = "--";
        } else if (edit[8] != "--") {
            d[8] = edit[8];
        }
        const std::string& colKey = fgPackageDetails.colKey(c);
        // A typed pitch wins over the one padRulesHold proposed for this pin after a quarter turn;
        // with neither, the cell keeps its text. Single-pin packages take neither, as their pitch
        // is handled below.
        if (edit[11] != "--" && !singlePin)
            d[11] = edit[11];
        else if (const std::string* pending = colPendingPinPitches.Find(colKey); pending && !singlePin)
            d[11] = *pending;
        if (edit[12] != "--") d[12] = edit[12];
        // Has to be compared now, while the pin still holds its old family.
        if (pins.Exists(colKey) && pins.Item(colKey)->strFamily != d[12]) subtypingAffected = true;
    }
    std::optional<double> singlePitch;
    bool singlePitchChanged = false;
    if (singlePin) {
        // A package that is just becoming single-pin ignores the typed pitch, because the build
        // from the land pattern comes later and its pitch is the one shown.
        if (!buildSingle && edit[11] != "--") {
            const double v = lengthOf(edit[11], pkg->dblSinglePinPitch());
            if (v != pkg->dblSinglePinPitch()) {
                singlePitch = v;
                singlePitchChanged = true;
            }
        }
        // Covers every column that is not deleted, selected or not, because the pitch no longer
        // belongs to a single pin.
        for (int c = 1; c < cols; ++c)
            if (!isDeletedPinColumn(c)) cells[c][11] = "--";
    }
    // A change into or out of a single-pin family concerns the whole package, so the new family
    // goes to all pins and not just to the selected ones. Shape follows where the family dictates
    // it; for other families the cell keeps its shape.
    if (!keepFamily && (wasSingleFamily || familySets::isSinglePinFamily(edit[12]))) {
        for (int c = 1; c < cols; ++c) {
            if (isDeletedPinColumn(c)) continue;
            cells[c][12] = edit[12];
            if (familySets::isRectangularPinFamily(edit[12]))
                cells[c][10] = "Rectangle";
            else if (familySets::isRoundPinFamily(edit[12]))
                cells[c][10] = "Round";
        }
    }

    // Every real pin's values, converted before anything is written.
    std::vector<std::pair<int, PinWrite>> writes;
    for (int c = 1; c < cols; ++c) {
        const std::string& colKey = fgPackageDetails.colKey(c);
        // Columns without a pin under their key are left out, so the write loop can use each
        // entry's pin unchecked.
        if (!pins.Exists(colKey) || isDeletedPinColumn(c)) continue;
        const auto& d = cells[c];
        PinWrite w;
        w.pin = pins.Item(colKey);
        const clsPin& pin = *w.pin;
        w.shape = d[10];
        w.length = lengthOf(d[6], pin.dblLength);
        if (w.shape == "Rectangle") w.width = lengthOf(d[7], pin.dblWidth);
        if (pkg->intBodyLength == 0) w.offset = lengthOf(d[8], pin.dblOffset);
        w.orientation = d[9] == std::to_string(pin.intOrientation)
                            ? pin.intOrientation
                            : compat::toInt32(compat::parseRegionalNumber(d[9]));
        // The text "--" is no number and must not reach lengthOf; such a pin keeps its pitch.
        if (!singlePin && d[11] != "--") {
            const double v = lengthOf(d[11], pin.dblPitch);
            if (v != pin.dblPitch) w.pitch = v;
        }
        w.family = d[12];
        // The column number travels with the values because the write loop may still have to fill
        // that column's pitch cell.
        writes.emplace_back(c, std::move(w));
    }

    // Writing.
    if (!pkg->strSourceLibrary.empty() && pkg->strStatus == "No Changes") pkg->strStatus = "Modified";
    pkg->blnSinglePin = singlePin;
    if (buildSingle) {
        mdlPackage::buildPackagePinsFromLandPattern(*pkg, *lp);
        // Puts the pitch found after the build into the edit values, which go back to the edit
        // grid at the end.
        edit[11] = formatted(pkg->dblSinglePinPitch());
    }
    if (bodyLength) pkg->dblBodyLength = *bodyLength;
    if (singlePitch) pkg->dblSinglePinPitch(*singlePitch);
    if (subtypingAffected) blnSubtypePinsChanged = true;

    const clsProject& p = project();
    const auto geom = static_cast<int16_t>(pkg->intGeometrynumber);
    // The old entities must go before the graphic and the pins are added again under the same
    // geometry number.
    clearGeometryEntities(geom);
    clearScratchGeometryEntities();
    int32_t entity = 0;
    mdlPackage::addPadGraphic(static_cast<int16_t>(p.intEmptyGeometryNumber), geom, pkg->strName, "", 0, 0, 0, entity);
    if (singlePin) drawSinglePinMarker(*pkg, entity);
    cmdDeletePins.setEnabled(!singlePin);

    for (auto& [c, w] : writes) {
        clsPin& pin = *w.pin;
        pin.strShape = w.shape;
        pin.dblLength = w.length;
        if (w.width) pin.dblWidth = *w.width;
        if (w.offset) pin.dblOffset = *w.offset;
        pin.intOrientation = w.orientation;
        // A single-pin package has one pitch, so its change counts for each pin; otherwise each
        // pin answers for itself.
        bool pitchChanged = singlePitchChanged;
        if (!singlePin) {
            pitchChanged = w.pitch.has_value();
            if (w.pitch) pin.dblPitch = *w.pitch;
            // Pins that have just left single-pin treatment still read "--" here and now show
            // their own pitch.
            if (cells[c][11] == "--") cells[c][11] = formatted(pin.dblPitch);
            // Drawn after orientation and pitch have been stored, since the outline is built from
            // the pin's fields.
            drawPinOutline(static_cast<int16_t>(pin.intOrientation), pin.dblPadXLocation, pin.dblPadYLocation,
                           pin.dblPadXSize, pin.dblPadYSize, pin.dblPitch, pin.dblPadRotation, entity);
        }
        pin.strFamily = w.family;
        // These are local copies: whatever computePinOrientation does to offset, orientation or
        // rotation does not reach the pin. Just the position and the viewer angle are taken over
        // below.
        double offset = pin.dblOffset, padRotation = pin.dblPadRotation, x = 0, y = 0, viewer = 0;
        int16_t orientation = static_cast<int16_t>(pin.intOrientation);
        computePinOrientation(pin.dblPadXLocation, pin.dblPadYLocation, static_cast<int16_t>(pkg->intBodyLength),
                              pkg->dblBodyLength, pkg->dblCentroid, offset, orientation, padRotation, x, y, viewer);
        pin.dblXLocation = x;
        pin.dblYLocation = y;
        pin.dblOCXOrientation(viewer);
        mdlTokenCheck::drawPackagePinShapes(geom, pin);
        // A pin marked as an exception keeps its field of view and resolution. For the others an
        // unchanged pitch gives no reason to look them up again.
        if (!pin.blnFOVException && pitchChanged) {
            int32_t fov = pin.intFOV, resolution = pin.intResolution;
            mdlPackage::getProjectFOVForPitch(singlePin ? pkg->dblSinglePinPitch() : pin.dblPitch, fov, resolution);
            pin.intFOV = fov;
            pin.intResolution = resolution;
        }
    }
    // Comes after the write loop, which may have replaced "--" in the pitch row.
    for (int c = 1; c < cols; ++c)
        for (int r = 6; r <= 12; ++r) fgPackageDetails.setText(r, c, cells[c][r]);
    for (int r = 1; r <= 12; ++r) fgPackageEdit.setText(r, 0, edit[r]);

    setPackageFamilyFromPins(*pkg);
    // The proposals have been used; left in place, they would be applied again by the next Apply.
    colPendingPinPitches = {};
    fgPackageDetails.setRedraw(true);
    vx.setDrawing(true);
    vx.redraw();
    // The copy is taken after setPackageFamilyFromPins, so that an undo brings back the family
    // that belongs to these pins.
    pushPackageUndo(pkg);
    if (const auto& libraries = lp->colPackageLibraries(); libraries && libraries->Exists(pkg->strName))
        libraries->Item(pkg->strName)->strFamily = pkg->strFamily;
    followPackageInComponents(*pkg);
    blnPendingPinChanges = false;
    ui::services().setMousePointer(ui::MousePointer::Default);
    // editRowOpens refuses row 0, so no cell editor opens there.
    fgPackageEdit.setRow(0);
}

// Records the family under the package's name and has the components updated from it. Callers run
// setPackageFamilyFromPins first; otherwise the components would get the family from before the
// change.
void frmStepAssignPackages::followPackageInComponents(const clsPackage& package) {
    dictPendingPackages.Set(package.strName, package.strFamily);
    updateComponentsFromPackages(false);
}

// Draws from the stored pin values and clears nothing. Delete and Restore have already cleared the
// geometry and added the pad graphic when they get here through endPinChange.
void frmStepAssignPackages::redrawPackagePins(const clsPackage& package) {
    const auto geom = static_cast<int16_t>(package.intGeometrynumber);
    int32_t entity = 0;
    for (const auto& pin : objectRef(package.colPins(), "colPins")) {
        drawPinOutline(static_cast<int16_t>(pin->intOrientation), pin->dblPadXLocation, pin->dblPadYLocation,
                       pin->dblPadXSize, pin->dblPadYSize, pin->dblPitch, pin->dblPadRotation, entity);
        mdlTokenCheck::drawPackagePinShapes(geom, *pin);
    }
}

// Common ending of Delete and Restore. The selection handler runs before the buttons are set, so
// the states given here are the ones that last: after a delete only Restore is enabled of the
// three, after a restore Apply and Delete are.
void frmStepAssignPackages::endPinChange(const std::shared_ptr<clsPackage>& pkg, bool restored) {
    clsPackage& p = *pkg;
    redrawPackagePins(p);
    fgPackageDetails_selectionChanged();
    setPackageFamilyFromPins(p);
    fgPackageDetails.setRedraw(true);
    vxeditor::VxControl& vx = vxeditor::instance();
    vx.setDrawing(true);
    vx.redraw();
    pushPackageUndo(pkg);
    followPackageInComponents(p);
    cmdApplyToSelectedPins.setEnabled(restored);
    cmdDeletePins.setEnabled(restored);
    cmdRestorePins.setEnabled(!restored);
    ui::services().setMousePointer(ui::MousePointer::Default);
}

void frmStepAssignPackages::cmdDeletePins_Click() {
    applyDerivedPackageName();
    const std::shared_ptr<clsPackage> pkg = getSelectedRowPackage();
    clsPackage& p = objectRef(pkg, "clsPackage");
    colPins& pins = objectRef(p.colPins(), "colPins");
    // Compared before drawing is switched off, so a refusal has nothing to put back. With four
    // pins, three selected columns pass and four are refused.
    if (colSelectedPinColumns.Count() >= pins.Count()) {
        ui::services().messageBox("A package must have at least one pin.", ui::MsgButtons::Ok);
        return;
    }
    StepGuard guard(*this, {&fgPackageDetails});
    pinWalk_ = {};
    vxeditor::VxControl& vx = vxeditor::instance();
    ui::services().setMousePointer(ui::MousePointer::Hourglass);
    vx.setDrawing(false);
    fgPackageDetails.setRedraw(false);
    const auto geom = static_cast<int16_t>(p.intGeometrynumber);
    clearGeometryEntities(geom);
    clearScratchGeometryEntities();
    int32_t entity = 0;
    mdlPackage::addPadGraphic(static_cast<int16_t>(project().intEmptyGeometryNumber), geom, p.strName, "", 0, 0, 0,
                              entity);
    if (!p.strSourceLibrary.empty() && p.strStatus == "No Changes") p.strStatus = "Modified";
    for (const auto& [key, c] : colSelectedPinColumns) {
        // A deleted pin's column is skipped.
        if (isDeletedPinColumn(c)) continue;
        // Only the texts are emptied. The column and its key stay, and Restore needs that key to
        // find the pad again.
        for (int r = 6; r <= 12; ++r) fgPackageDetails.setText(r, c, "");
        const std::string& name = fgPackageDetails.colKey(c);
        if (pins.Exists(name)) p.removePin(pins.Item(name));
    }
    endPinChange(pkg, false);
}

void frmStepAssignPackages::cmdRestorePins_Click() {
    {
        // Looked up separately and ahead of beginPackageRedraw, so that a refusal leaves drawing
        // and grid redraw switched on.
        const clsPackage& p = objectRef(getSelectedRowPackage(), "clsPackage");
        if (familySets::isSinglePinFamily(p.strFamily)) {
            ui::services().messageBox("You cannot restore the pin with family set to Cap, MelfCap, Res, MelfRes, or "
                                      "Chip, Pcap, since they are treated as single pin.",
                                      ui::MsgButtons::Ok);
            return;
        }
    }
    StepGuard guard(*this, {&fgPackageDetails});
    std::shared_ptr<clsLandPattern> lp;
    std::shared_ptr<clsPackage> pkg;
    if (!beginPackageRedraw(lp, pkg)) return;
    clsPackage& p = *pkg;
    colPins& pins = objectRef(p.colPins(), "colPins");
    const auto& pads = objectRef(lp->colPads(), "colPads");
    const auto geom = static_cast<int16_t>(p.intGeometrynumber);
    clearScratchGeometryEntities();
    int32_t entity = 0;
    mdlPackage::addPadGraphic(static_cast<int16_t>(project().intEmptyGeometryNumber), geom, p.strName, "", 0, 0, 0,
                              entity);
    clearGeometryEntities(geom);
    if (!p.strSourceLibrary.empty() && p.strStatus == "No Changes") p.strStatus = "Modified";
    const bool bodyLengthRow = fgPackageDetails.text(8, 0) == "Body Length";
    for (const auto& [key, c] : colSelectedPinColumns) {
        const std::string& name = fgPackageDetails.colKey(c);
        // Only deleted pins whose pad is there come back.
        if (!isDeletedPinColumn(c) || pins.Exists(name) || !pads.Exists(name)) continue;
        const clsPad& pad = *pads.Item(name);
        int16_t orientation = static_cast<int16_t>(pad.intDefaultPinOrientation);
        double length = 0, width = 0, offset = 0;
        // The geometry follows the pad's default family; the pin takes the package's.
        getDefaultPinGeometry(static_cast<int16_t>(pad.intGeometrynumber), pad.sglRotation, pad.strInsertedSurface,
                              pad.sglXSize, pad.sglYSize, pad.sglDrillSize, pad.strDefaultFamily,
                              pad.strDefaultPinShape, orientation, length, width, offset);
        // Sets the pad's default again, whatever getDefaultPinGeometry left in the variable, so
        // that the position is calculated with the same orientation the pin is stored with.
        orientation = static_cast<int16_t>(pad.intDefaultPinOrientation);
        double padRotation = pad.sglRotation, x = 0, y = 0, viewer = 0;
        int16_t pinOrientation = orientation;
        computePinOrientation(pad.sglXLocation, pad.sglYLocation, static_cast<int16_t>(p.intBodyLength),
                              p.dblBodyLength, p.dblCentroid, offset, pinOrientation, padRotation, x, y, viewer);
        int32_t fov = 0, resolution = 0;
        bool fovException = false;
        // The first pin speaks for the package: if it is an exception, the restored pin takes its
        // field of view and resolution instead of those found for the pitch. The count is tested
        // first because an emptied collection has no item 1.
        if (pins.Count() > 0 && pins.Item(1)->blnFOVException) {
            fovException = true;
            fov = pins.Item(1)->intFOV;
            resolution = pins.Item(1)->intResolution;
        } else {
            mdlPackage::getProjectFOVForPitch(pad.dblDefaultPinPitch, fov, resolution);
        }
        fgPackageDetails.setText(6, c, formatted(length));
        fgPackageDetails.setText(7, c, formatted(width));
        fgPackageDetails.setText(8, c, bodyLengthRow ? "--" : formatted(offset));
        fgPackageDetails.setText(9, c, std::to_string(pad.intDefaultPinOrientation));
        fgPackageDetails.setText(10, c, pad.strDefaultPinShape);
        fgPackageDetails.setText(11, c, formatted(pad.dblDefaultPinPitch));
        fgPackageDetails.setText(12, c, p.strFamily);
        const auto pin = pins.Add(pad.strName, pad.lngNumber, pad.strDefaultPinShape, length, width, offset, x, y,
                                  pad.intDefaultPinOrientation, pad.sglRotation, pad.dblDefaultPinPitch, p.strFamily,
                                  "", pad.blnSMD, pad.sglXLocation, pad.sglYLocation, pad.strShape, pad.sglXSize,
                                  pad.sglYSize, fov, resolution, pad.strName);
        pin->dblOCXOrientation(viewer);
        pin->blnFOVException = fovException;
        blnSubtypePinsChanged = true;
    }
    endPinChange(pkg, true);
}

// ---- cell editing of the edit grid ------------------------------------------

bool frmStepAssignPackages::editRowOpens(int r) const {
    const ui::Grid& e = fgPackageEdit;
    // An empty cell stays shut. Width opens for "Rectangle" alone, so neither "Round" nor a mixed
    // "--" lets it be typed. Shape opens only where the family leaves the choice free.
    switch (r) {
        case 6: case 8: case 9: case 11: case 12:
            return !e.text(r, 0).empty();
        case 7:
            return e.text(10, 0) == "Rectangle";
        case 10:
            return familySets::isShapeFamily(e.text(12, 0)) && !e.text(10, 0).empty();
        default:
            return false;
    }
}

void frmStepAssignPackages::fgPackageEdit_rowSelected() {
    ui::Grid& e = fgPackageEdit;
    e.setComboList("");
    const int r = e.row();
    if (!editRowOpens(r)) return;
    const std::string& text = e.text(r, 0);
    // "--" is offered only while the cell already shows it: a mixed selection can be left mixed,
    // but equal values cannot be turned into "--".
    if (r == 9) e.setComboList(text == "--" ? "--|0|90|180|270" : "0|90|180|270");
    if (r == 10) e.setComboList(text == "--" ? "--|Rectangle|Round" : "Rectangle|Round");
    if (r == 12) {
        // Kept for fgPackageEdit_editChanged, which returns to it when "OTHER..." is chosen and no
        // family is picked.
        strFamilyBeforeEdit = text;
        const auto pkg = getSelectedRowPackage();
        const int pins = pkg && pkg->colPins() ? pkg->colPins()->Count() : 0;
        e.setComboList(familyList(text, pins, false));
    }
    e.editCell();
}

void frmStepAssignPackages::fgPackageEdit_beforeEdit(int row, int, bool& cancel) {
    if (!editRowOpens(row)) cancel = true;
}

void frmStepAssignPackages::fgPackageEdit_editChanged() {
    ui::Grid& e = fgPackageEdit;
    const int r = e.row();
    if (r != 10 && r != 12) return;
    e.editCell();
    ui::pumpEvents();
    constexpr ui::Colour grey = 0xC0C0C0;
    if (r == 10) {
        e.setCellBackColor(7, 0, e.text(10, 0) == "Round" ? grey : ui::colours::WindowBackground);
        return;
    }
    // "OTHER..." is a list entry and no family, so it has to be replaced before the family tests
    // below read the cell.
    if (e.text(12, 0) == "OTHER...") {
        const auto pkg = getSelectedRowPackage();
        const int pins = pkg && pkg->colPins() ? pkg->colPins()->Count() : 0;
        const std::string chosen = selectFamily(strFamilyBeforeEdit, pins);
        e.setText(12, 0, chosen.empty() ? strFamilyBeforeEdit : chosen);
    }
    const std::string& family = e.text(12, 0);
    // A family with a fixed shape sets the shape cell and greys it. Width turns grey with "Round"
    // only, in line with the rows editRowOpens lets open.
    if (familySets::isRectangularPinFamily(family)) {
        e.setText(10, 0, "Rectangle");
        e.setCellBackColor(10, 0, grey);
        e.setCellBackColor(7, 0, ui::colours::WindowBackground);
    } else if (familySets::isRoundPinFamily(family)) {
        e.setText(10, 0, "Round");
        e.setCellBackColor(10, 0, grey);
        e.setCellBackColor(7, 0, grey);
    } else {
        e.setCellBackColor(10, 0, ui::colours::WindowBackground);
        e.setCellBackColor(7, 0, ui::colours::WindowBackground);
    }
}

void frmStepAssignPackages::fgPackageEdit_validateEdit(int row, int, bool& cancel) {
    ui::Grid& e = fgPackageEdit;
    std::string entry = e.editText();
    // Proposals from an earlier orientation entry lapse with any new entry; an orientation that
    // passes padRulesHold fills them again.
    colPendingPinPitches = {};
    auto refuse = [&](const std::string& text, ui::MsgIcon icon = ui::MsgIcon::None) {
        ui::services().messageBox(text, ui::MsgButtons::Ok, icon);
        cancel = true;
    };
    // The label comes from the detail grid, so the messages for row 8 name whichever meaning the
    // row has at the moment.
    const std::string label = fgPackageDetails.text(row, 0);
    if (entry != "--" && (row == 6 || row == 7 || row == 8 || row == 11)) {
        double v = 0;
        // Not finite, or whole mils beyond 32 bits: refused as no number.
        const bool number = compat::tryParseRegionalNumber(entry, v) && std::isfinite(v) &&
                            std::fabs(mdlFormatData::pageUnitsToMils(mdlFormatData::projectUnitsToPageUnits(v))) <
                                2147483647.0;
        if (!number) return refuse(label + " must be a number.");
        if (mdlFormatData::exceedsDecimalPlaces(entry, true)) {
            cancel = true;
            return;
        }
        compat::tryParseRegionalNumber(entry, v);
        entry = mdlFormatData::formatDecimals(v, -1);
        // Row 8 is left out because an offset may be zero or negative.
        if ((row == 6 || row == 7) && v <= 0) return refuse(label + " must greater than zero.");
        if (row == 11) {
            const auto pkg = getSelectedRowPackage();
            // Compared in mils whatever the display unit. If the largest field of view were 400,
            // the limit would be 380: a pitch of 380 is refused and 379 goes on.
            if (mdlFormatData::projectUnitsToMils(v) >= lngLargestFov - 20) {
                std::string t = "The specified pitch is greater than the largest available FOV.\n\n"
                                "The largest FOV in the current project is " + std::to_string(lngLargestFov) + ".\n"
                                "Any pitch in this project must be less than the largest FOV minus the snap margin.\n"
                                "The snap margin used for this calculation is 20.\n\n";
                const std::string limit = mdlFormatData::formatMilsProjectUnits(lngLargestFov - 20);
                if (project().intUnitsOfMeasurement != 1)
                    t += "Both the FOV and snap margin are always represented in mils.\nThis means the maximum pitch "
                         "allowed based on the current display units must be less than " + limit + ".\n\n";
                t += "If the pitch cannot be set below " + limit + " then the pin cannot be tested and must be deleted.";
                return refuse(t, ui::MsgIcon::Exclamation);
            }
            if (pkg && pkg->blnSinglePin) {
                double pad = 0;
                // The pad width goes through its displayed form, so both sides of the comparison
                // are in project units and rounded as the user sees them.
                compat::tryParseRegionalNumber(formatted(pkg->dblPitchPadWidth), pad);
                if (pad >= v) return refuse("Pitch must be greater than the pitch pad size on single pin components.");
            } else {
                const std::string& orientation = e.text(9, 0);
                for (const auto& [key, c] : colSelectedPinColumns) {
                    if (isDeletedPinColumn(c)) continue;
                    const std::string& o = orientation == "--" ? fgPackageDetails.text(9, c) : orientation;
                    // The orientation picks the pad side that the pitch must exceed: row 4 for 0
                    // and 180, row 3 for 90 and 270, no test for anything else. At 90 with row 3
                    // reading 12, a pitch of 12 is refused and 13 passes. While the edit grid
                    // shows "--", each column uses its own orientation.
                    const int padRow = (o == "0" || o == "180") ? 4 : (o == "90" || o == "270") ? 3 : 0;
                    double size = 0;
                    if (padRow && compat::tryParseRegionalNumber(fgPackageDetails.text(padRow, c), size) && size >= v) {
                        ui::services().messageBox(fgPackageDetails.text(0, c) +
                                                      " : Has a pitch less than or equal to the pad width.\n\n"
                                                      "You must increase the pitch on this pin to apply the desired "
                                                      "change.",
                                                  ui::MsgButtons::Ok);
                        cancel = true;
                        return;
                    }
                }
            }
        }
        // The reformatted number replaces the typed text only after the number and pitch checks
        // have passed.
        e.setEditText(entry);
    }
    if (entry != "--" && (row == 8 || row == 9) && !padRulesHold(row, entry)) {
        cancel = true;
        return;
    }
    if (entry != e.text(row, 0)) blnPendingPinChanges = true;
}

// Tests a new offset (row 8) against each selected pin's present orientation, or a new orientation
// (row 9) against its present offset. It returns true where the rule does not apply, as for
// single-pin packages or text that is no number. The pitch proposals are stored after the loop, so
// a refused entry leaves none behind.
bool frmStepAssignPackages::padRulesHold(int row, const std::string& entry) {
    std::shared_ptr<clsLandPattern> lp;
    std::shared_ptr<clsPackage> pkg;
    bool checked = false;
    if (!getSelectedRowLandPatternAndPackage(lp, pkg, checked) || !lp || !pkg || pkg->blnSinglePin) return true;
    // Row 8 holds no pin offsets in this layout, so there is nothing to test an orientation
    // against.
    if (row == 9 && fgPackageDetails.text(8, 0) == "Body Length") return true;
    const auto& pads = objectRef(lp->colPads(), "colPads");
    double value = 0;
    if (!compat::tryParseRegionalNumber(entry, value)) return true;
    std::vector<std::pair<std::string, std::string>> pitches;
    for (const auto& [key, c] : colSelectedPinColumns) {
        if (isDeletedPinColumn(c)) continue;
        // The pad by the column key: the header holds the pin number in projects that work by number.
        const std::string& name = fgPackageDetails.colKey(c);
        if (!pads.Exists(name)) continue;
        const clsPad& pad = *pads.Item(name);
        double present = 0, offset = 0;
        compat::tryParseRegionalNumber(fgPackageDetails.text(9, c), present);
        if (row == 8) {
            offset = mdlFormatData::projectUnitsToPageUnits(value);
        } else if (compat::tryParseRegionalNumber(fgPackageDetails.text(8, c), offset)) {
            offset = mdlFormatData::projectUnitsToPageUnits(offset);
        }
        auto orientation = static_cast<int16_t>(row == 8 ? present : value);
        if (clearPinOffsetOutsidePad(static_cast<int16_t>(pad.intGeometrynumber), pad.sglRotation, orientation,
                                     offset)) {
            ui::services().messageBox(row == 8 ? "The pin offset being applied will place pin(s) off their pad "
                                                 "region and will not be applied."
                                               : "The pin orietation being applied will place pin(s) off their pad "
                                                 "region and will not be applied.",
                                      ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
            return false;
        }
        if (row == 9) {
            const double turn = std::fabs(value - present);
            std::string pitch = fgPackageDetails.text(11, c);
            // A quarter turn brings the other pad side across the pitch, so a new pitch of 1.25
            // times that side is proposed. From 0 to 90 with row 3 reading 20 gives 25; from 90 to
            // 270 the turn is 180 and the pitch stays.
            if (turn == 90 || turn == 270) {
                double size = 0;
                compat::tryParseRegionalNumber(fgPackageDetails.text(value == 90 || value == 270 ? 3 : 4, c), size);
                pitch = mdlFormatData::formatDecimals(1.25 * size, -1);
            }
            pitches.emplace_back(name, pitch);
        }
    }
    // Stored under the column key, which is how applyToSelectedPins looks them up.
    for (auto& [name, pitch] : pitches) colPendingPinPitches.Set(name, pitch);
    if (!pitches.empty()) {
        // Pitches of 25 and 25 show as 25, which Apply then uses as a typed value. Pitches of 25
        // and 30 show as "--", and Apply falls back to the proposal stored for each pin.
        std::string common = pitches.front().second;
        for (const auto& [name, pitch] : pitches)
            if (pitch != common) common = "--";
        fgPackageEdit.setText(11, 0, common);
    }
    return true;
}
