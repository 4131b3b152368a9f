// Creating and deleting packages, placing, moving, picking and deleting
// zones, and drawing the cancel snapshot again.

#include <cmath>

#include "model/mdlFormatDataUnits.h"
#include "compat/Error.h"
#include "compat/Numbers.h"
#include "compat/Text.h"
#include "model/clsBoard.h"
#include "model/clsInspectionFamily.h"
#include "model/clsInspectionPackage.h"
#include "model/clsProject.h"
#include "model/colInspectionFamilies.h"
#include "model/colInspectionPackages.h"
#include "model/colInspectionZones.h"
#include "model/mdlModelRefs.h"
#include "steps/inspectionzones/frmBoardOptSetInspectionZones.h"
#include "steps/inspectionzones/frmBoardOptSetInspectionZones.Detail.h"
#include "steps/inspectionzones/frmDialogInspectionZone.h"
#include "ui/UiServices.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

using mdlModel::objectRef;

using namespace zones_detail;

// Adds the pad's aperture to the viewer and returns the geometry number that addAperture writes to
// geom. Sizes are in page units. The callers then insert that geometry into the package's own
// geometry.
int16_t frmBoardOptSetInspectionZones::padShape(const std::string& name, const std::string& shape, double length,
                                                double width, double diameter, double holeSize) {
    const bool rect = shape == "Rectangle";
    // The shape and the hole choose both the kind and the two sizes. A rectangle is kind 3 with
    // length and width; a round pad of 60 with a hole of 30 is kind 7 with 60 and 30; without a
    // hole it is kind 1.
    const int16_t kind = rect ? 3 : holeSize > 0 ? 7 : 1;
    int16_t widthIndex = 0, geom = 0;
    vxeditor::instance().addAperture(name, kind, rect ? length : diameter, rect ? width : holeSize, 0.0, 0.0, 0, 0.0,
                                     0.0, 0.0, 0, widthIndex, geom);
    return geom;
}

// Every insert made in this form gets the same class word and a scale of 1 right after addInsert.
// Callers that draw several entities pass false and redraw once themselves.
void frmBoardOptSetInspectionZones::insertSettings(int16_t geometry, int32_t position, bool redraw) {
    vxeditor::VxControl& vx = vxeditor::instance();
    vx.setEntityClassWord(geometry, position, kZoneClassWord);
    vx.setInsertScale(geometry, position, 1.0);
    if (redraw) vx.redraw();
}

// Rebuilds the list without the name, so no stray bar is left: "A|B|C" without B is "A|C", and
// removing the last entry gives an empty list.
void frmBoardOptSetInspectionZones::removeFromPackageList(const std::string& name) {
    std::string out;
    for (const std::string& entry : barList(strPackageList_))
        if (entry != name) out += (out.empty() ? "" : "|") + entry;
    strPackageList_ = out;
}

// Builds a package in two levels: a pad shape, and a geometry that holds one insert of it. Zones
// are later inserts of that geometry on the board. The model and the grid row then record the
// geometry number and the pad's position.
void frmBoardOptSetInspectionZones::cmdCreate_Click() {
    trapped("cmdCreate_Click", [&] {
        frmDialogInspectionZone::Package d;
        if (frmDialogInspectionZone::getNewInspectionPackage(d)) return;
        clsBoard& b = board();
        // The family must exist already, and a name it holds is refused here, before the list, the
        // viewer or the model has changed.
        clsInspectionFamily& family = familyOf(b, d.family);
        if (family.colInspectionPackages() && family.colInspectionPackages()->Exists(d.name))
            refuse("The inspection package " + d.name + " exists already.");
        const bool rect = d.shape == "Rectangle";
        const auto text = [](double v) { return compat::regionalNumberText(v); };
        const std::string size = rect ? text(d.length) + "x" + text(d.width) : text(d.diameter);
        const std::string hole = !rect && d.family == "PTH" ? text(d.holeSize) : "--";
        const std::string geometryName = padShapeName(d.name, rect, rect ? text(d.length) : text(d.diameter),
                                                      rect ? text(d.width) : text(d.holeSize), d.holeSize > 0);
        // The dialog works in display units and the viewer and model in page units. The names and
        // cell texts above are made from the unconverted numbers, so they show what was entered.
        const double length = mdlFormatData::projectUnitsToPageUnits(d.length);
        const double width = mdlFormatData::projectUnitsToPageUnits(d.width);
        const double diameter = mdlFormatData::projectUnitsToPageUnits(d.diameter);
        const double holeSize = mdlFormatData::projectUnitsToPageUnits(d.holeSize);

        strPackageList_ += (strPackageList_.empty() ? "" : "|") + d.name;
        vxeditor::VxControl& vx = vxeditor::instance();
        const int16_t pad = padShape(geometryName, d.shape, length, width, diameter, holeSize);
        int16_t block = 0;
        // The geometry has to exist before the pad can be inserted, because addInsert needs the
        // number returned in block.
        vx.addGeometry(d.name, static_cast<int16_t>(b.intFileNumber), 0, block);
        int32_t pos = 0;
        vx.addInsert(block, pad, "Pack_" + d.name, kZoneInsertType, 0.0, 0.0, 0.0, kTopSide, topLayer(), pos);
        // No redraw is asked for: the new geometry is not on the board until a zone inserts it.
        insertSettings(block, pos, false);
        if (!family.colInspectionPackages()) family.colInspectionPackages(std::make_shared<colInspectionPackages>());
        family.colInspectionPackages()->Add(d.name, block, pos, d.shape, length, width, diameter, holeSize, d.name);
        family.lngCount += 1;

        // The fields must stand in the order of the pc columns, as later clicks read the geometry
        // number and the pad position back from these cells.
        fgInspectionPackage.addItem(d.name + "\t" + d.family + "\t" + d.shape + "\t" + size + "\t" + hole + "\t" +
                                    std::to_string(block) + "\t" + std::to_string(pos));
        // The new row becomes the current one, so the next zone added uses this package.
        fgInspectionPackage.setRowCol(fgInspectionPackage.rows() - 1, 0);
        formatPackageGrid();
        cmdDelete.setEnabled(true);
        cmdEdit.setEnabled(true);
        cmdAddZone.setEnabled(true);
    });
}

// Deletes a package with its zones from the viewer, the model and both grids. The zones go first,
// because each of them is an insert of the package's geometry.
void frmBoardOptSetInspectionZones::cmdDelete_Click() {
    const int prow = fgInspectionPackage.row();
    if (prow < 1 || prow >= fgInspectionPackage.rows()) return;
    const ui::MsgResult answer = ui::services().messageBox(
        "If the selected package is deleted, all of Inspection Zones using that package will become "
        "\"unassigned\".  \rDo you want to continue?",
        ui::MsgButtons::YesNo, ui::MsgIcon::None, "Deleting Package");
    if (answer != ui::MsgResult::Yes) return;
    // Pending rows first, so that the cells name the zones as the model holds them.
    if (!applyPendingRows()) return;
    trapped("cmdDelete_Click", [&] {
        const std::string name = fgInspectionPackage.text(prow, pcName);
        const std::string family = fgInspectionPackage.text(prow, pcFamily);
        const int16_t block = static_cast<int16_t>(cellLong(fgInspectionPackage, prow, pcGeometry));
        const int32_t padPos = cellLong(fgInspectionPackage, prow, pcDataPosition);
        clsBoard& b = board();
        clsInspectionPackage& pk = packageOf(b, family, name);
        const auto boardGeom = static_cast<int16_t>(b.intGeometrynumber);
        vxeditor::VxControl& vx = vxeditor::instance();
        // The row number advances only when a row is kept. After a removal the next row moves up:
        // if rows 2 and 3 both match, removing row 2 makes the old row 3 the new row 2, which is
        // then tested.
        for (int r = 1; r < fgInspectionZone.rows();) {
            if (fgInspectionZone.text(r, zcPackage) != name) {
                ++r;
                continue;
            }
            vx.deleteEntity(boardGeom, cellLong(fgInspectionZone, r, zcDataPosition));
            const std::string zone = fgInspectionZone.text(r, zcName);
            if (pk.colInspectionZones() && pk.colInspectionZones()->Exists(zone)) pk.colInspectionZones()->Remove(zone);
            fgInspectionZone.removeItem(r);
        }
        // The pad is taken out of the geometry before the geometry itself is deleted; block and
        // padPos were read from the grid row, which is still there at this point.
        vx.deleteEntity(block, padPos);
        vx.deleteGeometry(block);
        vx.redraw();
        // The reference pk must not be used after this line, since the collection gives the
        // package up.
        familyOf(b, family).colInspectionPackages()->Remove(name);
        fgInspectionPackage.removeItem(prow);
        // Row 0 is the header, so one row or fewer means that no package is left and nothing
        // remains to edit, delete or add zones with.
        const bool none = fgInspectionPackage.rows() <= 1;
        cmdDelete.setEnabled(!none);
        cmdEdit.setEnabled(!none);
        cmdAddZone.setEnabled(!none);
        if (none) {
            cmdDeleteZone.setEnabled(false);
            cmdMoveZone.setEnabled(false);
            cmdApply.setEnabled(false);
        }
        removeFromPackageList(name);
        formatPackageGrid();
        formatZoneGrid();
        // The selected zone may have gone with the package. The selection is dropped only when no
        // row bears its name any more.
        if (strSelectedZone_.size() && fgInspectionZone.findRow(strSelectedZone_, 1, zcName, true) < 1)
            setZoneSelection(-1);
        cmdFinish.setEnabled(true);
    });
}

// A row outside the data rows, such as -1 or the header, clears the selection and turns off Move
// and Delete. A valid row sets the name only and leaves the buttons as they are.
void frmBoardOptSetInspectionZones::setZoneSelection(int row) {
    if (row > 0 && row < fgInspectionZone.rows()) {
        strSelectedZone_ = fgInspectionZone.text(row, zcName);
    } else {
        strSelectedZone_.clear();
        cmdMoveZone.setEnabled(false);
        cmdDeleteZone.setEnabled(false);
    }
}

void frmBoardOptSetInspectionZones::cmdDeleteZone_Click() {
    if (strSelectedZone_.empty()) return;
    // Applying first matters for a renamed zone: it brings the new name into the model and
    // strSelectedZone_, and a new viewer position into the cell read below.
    if (!applyPendingRows()) return;
    trapped("cmdDeleteZone_Click", [&] {
        const int r = fgInspectionZone.row();
        if (r < 1 || r >= fgInspectionZone.rows()) refuse("No zone row is current.");
        clsBoard& b = board();
        clsInspectionPackage& pk =
            packageOf(b, fgInspectionZone.text(r, zcFamily), fgInspectionZone.text(r, zcPackage));
        if (!pk.colInspectionZones() || !pk.colInspectionZones()->Exists(strSelectedZone_))
            refuse("The package " + pk.strName + " has no zone " + strSelectedZone_ + ".");
        vxeditor::VxControl& vx = vxeditor::instance();
        // The viewer's entity is deleted while the row still exists, as its position comes from
        // that row's cell.
        vx.deleteEntity(static_cast<int16_t>(b.intGeometrynumber), cellLong(fgInspectionZone, r, zcDataPosition));
        vx.redraw();
        pk.colInspectionZones()->Remove(strSelectedZone_);
        fgInspectionZone.removeItem(r);
        formatZoneGrid();
        // After the removal the grid may have another current row or none; the selection is taken
        // from whatever row it reports.
        setZoneSelection(fgInspectionZone.row());
        cmdFinish.setEnabled(true);
    });
}

// Only arms the mode. The zone is made when the picked point arrives in handleXYPointSelection,
// which also ends the mode.
void frmBoardOptSetInspectionZones::cmdAddZone_Click() {
    vxeditor::instance().setPointPicking(true);
    blnAddZoneMode_ = true;
}

// Works like Add, with its own flag: the next picked point becomes the new place of the selected
// zone.
void frmBoardOptSetInspectionZones::cmdMoveZone_Click() {
    vxeditor::instance().setPointPicking(true);
    blnMoveZoneMode_ = true;
}

void frmBoardOptSetInspectionZones::handleRightMouseUp(int16_t Button, int16_t Shift, float X, float Y) {
    (void)Shift, (void)X, (void)Y;
    // Only button 2 opens the menu; the other mouse buttons are ignored here.
    if (Button != 2) return;
    const bool selected = !strSelectedZone_.empty();
    // Add is offered only when no zone is selected, and Move and Delete only when one is. Add also
    // follows its button, which is off after the last package has been deleted.
    mnuPopup.item("mnuPopupAddZone").setEnabled(!selected && cmdAddZone.enabled());
    mnuPopup.item("mnuPopupMoveZone").setEnabled(selected);
    mnuPopup.item("mnuPopupDeleteZone").setEnabled(selected);
    const std::string choice = mnuPopup.popup();
    if (choice == "mnuPopupAddZone") cmdAddZone_Click();
    else if (choice == "mnuPopupMoveZone") cmdMoveZone_Click();
    else if (choice == "mnuPopupDeleteZone") cmdDeleteZone_Click();
}

// Brings the grid in line with what was picked in the viewer. A zone's insert bears the zone's
// name, so the picked value is compared with the name column.
void frmBoardOptSetInspectionZones::handleSelectedItem(const std::string& keyword, const std::string& value) {
    trapped("handleSelectedItem", [&] {
        vxeditor::instance().clearInsertColours();
        if (compat::upperCase(keyword) == "OTHER INSERT") {
            for (int r = 1; r < fgInspectionZone.rows(); ++r) {
                // Hidden rows are passed over, so a zone whose row is not shown is treated like no
                // match and ends in the clearing below.
                if (fgInspectionZone.rowHidden(r) || fgInspectionZone.text(r, zcName) != value) continue;
                // Move and Delete take the row from the grid but the name from strSelectedZone_,
                // so the two are set together here.
                fgInspectionZone.select(r, 0, r, fgInspectionZone.cols() - 1);
                strSelectedZone_ = value;
                cmdMoveZone.setEnabled(true);
                cmdDeleteZone.setEnabled(true);
                return;
            }
        }
        // Reached for another kind of item and for a name without a visible row: nothing counts as
        // selected then.
        strSelectedZone_.clear();
        cmdMoveZone.setEnabled(false);
        cmdDeleteZone.setEnabled(false);
    });
}

// Receives the point that Add or Move has asked for and passes it on according to the mode flag,
// provided it lies within the board's extents.
void frmBoardOptSetInspectionZones::handleXYPointSelection(double x, double y) {
    trapped("handleXYPointSelection", [&] {
        const auto boardGeom = static_cast<int16_t>(board().intGeometrynumber);
        double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
        vxeditor::instance().getExtents(boardGeom, xmin, xmax, ymin, ymax);
        // Points on the edge are accepted. The test for finite values is needed because a NaN
        // makes every comparison false and would pass the four limits. Both sides are page units
        // here, unlike in the grid's validation.
        if (!std::isfinite(x) || !std::isfinite(y) || x < xmin || x > xmax || y < ymin || y > ymax) {
            ui::services().messageBox(
                "The Inspection Zone region must be within the valid outline of the board.  Please select a new "
                "region.",
                ui::MsgButtons::Ok);
        } else if (blnAddZoneMode_) {
            AddNewZone(boardGeom, x, y);
        } else if (blnMoveZoneMode_) {
            MoveZone(boardGeom, x, y);
        }
    });
    // This stands outside the trapped body, so a point beyond the outline ends the mode as well,
    // and the user has to choose Add or Move again.
    blnAddZoneMode_ = blnMoveZoneMode_ = false;
    setZoneSelection(fgInspectionZone.row());
    vxeditor::instance().setPointPicking(false);
}

// Places a zone of the current package at the point. Values that can be refused, such as the
// rotation and the number, are settled before the insert, and the model and the grid are filled
// with the position it returns.
void frmBoardOptSetInspectionZones::AddNewZone(int16_t intBoardGeoNum, double x, double y) {
    trapped("AddNewZone", [&] {
        const int prow = fgInspectionPackage.row();
        if (prow < 1 || prow >= fgInspectionPackage.rows()) refuse("No inspection package is current.");
        const std::string package = fgInspectionPackage.text(prow, pcName);
        const std::string family = fgInspectionPackage.text(prow, pcFamily);
        const auto block = static_cast<int16_t>(cellLong(fgInspectionPackage, prow, pcGeometry));
        clsBoard& b = board();
        clsInspectionPackage& pk = packageOf(b, family, package);
        int16_t rotation = 0;
        // A new zone takes the rotation of the last row in the grid, whichever package that row
        // belongs to; with no zones yet it is 0.
        if (fgInspectionZone.rows() > 1) {
            double rot = 0;
            const std::string& text = fgInspectionZone.text(fgInspectionZone.rows() - 1, zcRot);
            // The comparison is written as a negation so that a NaN is refused along with values
            // of 32768 and more in size.
            if (!compat::tryParseRegionalNumber(text, rot) || !(std::fabs(rot) < 32768))
                refuse("The rotation of the last zone row is no 16-bit number: " + text);
            rotation = compat::toInt16(rot);
        }
        if (!pk.colInspectionZones()) pk.colInspectionZones(std::make_shared<colInspectionZones>());
        // The number in a zone name is 16-bit: found before anything is drawn.
        int32_t number = pk.lngCount;
        std::string name;
        do {
            // The test comes before the increment, so 32767 is the last number that can be given.
            if (number >= 32767) refuse("The package " + package + " has no free zone number up to 32767.");
            ++number;
            name = package + "_" + std::to_string(number);
        } while (pk.colInspectionZones()->Exists(name));
        const std::string surface = cboSurface.text();
        const bool top = surface == "Top";
        // Contrast and integrations start from the board's defaults for the chosen side; any
        // surface other than "Top" takes the bottom values.
        const int32_t contrast = top ? b.intTopContrast : b.intBottomContrast;
        const int32_t integrations = top ? b.intTopIntegrations : b.intBottomIntegrations;
        int16_t side = 0;
        const int16_t layer = layerOf(surface, side);
        int32_t pos = 0;
        vxeditor::instance().addInsert(intBoardGeoNum, block, name, kZoneInsertType, x, y, rotation, side, layer, pos);
        insertSettings(intBoardGeoNum, pos, true);
        pk.lngCount = number;
        pk.colInspectionZones()->Add(name, pos, surface, x, y, rotation, package, contrast, integrations, name);
        // X and Y as the loaded grid shows them (no trailing zeros).
        fgInspectionZone.addItem(name + "\t" + package + "\t" + std::to_string(rotation) + "\t" + displayNumber(x) +
                                 "\t" + displayNumber(y) + "\t" + surface + "\t" +
                                 std::to_string(pos) + "\t" + family + "\t" + std::to_string(contrast) + "\t" +
                                 std::to_string(integrations));
        fgInspectionZone.setRowCol(fgInspectionZone.rows() - 1, 0);
        formatZoneGrid();
        cmdFinish.setEnabled(true);
    });
}

// Replaces the selected zone's insert by one at the new point and updates the same model object,
// so its name, package and key stay unchanged.
void frmBoardOptSetInspectionZones::MoveZone(int16_t intBoardGeoNum, double x, double y) {
    if (strSelectedZone_.empty()) return;
    if (!applyPendingRows()) return;
    trapped("MoveZone", [&] {
        const int r = fgInspectionZone.row();
        if (r < 1 || r >= fgInspectionZone.rows()) refuse("No zone row is current.");
        clsInspectionPackage& pk =
            packageOf(board(), fgInspectionZone.text(r, zcFamily), fgInspectionZone.text(r, zcPackage));
        if (!pk.colInspectionZones() || !pk.colInspectionZones()->Exists(strSelectedZone_))
            refuse("The package " + pk.strName + " has no zone " + strSelectedZone_ + ".");
        clsInspectionZone& zone = *pk.colInspectionZones()->Item(strSelectedZone_);
        // Read only after the pending rows are applied, since Apply may have replaced the insert
        // and written a new position to this cell.
        const int32_t oldPos = cellLong(fgInspectionZone, r, zcDataPosition);
        const int32_t rot = cellLong(fgInspectionZone, r, zcRot);
        vxeditor::VxControl& vx = vxeditor::instance();
        vx.deleteEntity(intBoardGeoNum, oldPos);
        int16_t side = 0;
        const int16_t layer = layerOf(cboSurface.text(), side);
        int32_t pos = 0;
        vx.addInsert(intBoardGeoNum, static_cast<int16_t>(pk.intGeometrynumber), strSelectedZone_, kZoneInsertType,
                     x, y, rot, side, layer, pos);
        insertSettings(intBoardGeoNum, pos, true);
        // The new position goes to the model here and to the cell below; both must name the new
        // insert, because the old position was deleted.
        zone.lngDataPosition = pos;
        zone.dblXLocation = x;
        zone.dblYLocation = y;
        // The cells get the display form while the model keeps the full page-unit values, which
        // Apply goes on using as long as X and Y are not edited.
        fgInspectionZone.setText(r, zcX, displayNumber(x));
        fgInspectionZone.setText(r, zcY, displayNumber(y));
        fgInspectionZone.setText(r, zcDataPosition, std::to_string(pos));
        formatZoneGrid();
        cmdFinish.setEnabled(true);
    });
}

// Brings the viewer back to the snapshot in two passes: first it deletes what the snapshot lacks,
// then it draws what is missing or changed. New positions and geometry numbers are written into
// the snapshot's objects, and the live model is only read.
void frmBoardOptSetInspectionZones::ResetGraphicPanel() {
    vxeditor::VxControl& vx = vxeditor::instance();
    vx.clearInsertColours();
    trapped("ResetGraphicPanel", [&] {
        clsBoard& b = board();
        // Without a snapshot or without live families there is nothing to compare, and only the
        // insert colours have been cleared.
        if (!backup_ || !b.colInspectionFamilies()) return;
        const auto boardGeom = static_cast<int16_t>(b.intGeometrynumber);
        const auto fileNumber = static_cast<int16_t>(b.intFileNumber);
        const colInspectionFamilies& live = *b.colInspectionFamilies();
        const colInspectionFamilies& snap = *backup_;
        // A family without a collection is treated as one with an empty collection, so the loops
        // below need no null tests. The shared empty object is static because a pointer to it is
        // returned.
        const auto packagesOf = [](const clsInspectionFamily& f) {
            static const colInspectionPackages none;
            return f.colInspectionPackages() ? f.colInspectionPackages().get() : &none;
        };
        const auto zonesOf = [](const clsInspectionPackage& p) {
            static const colInspectionZones none;
            return p.colInspectionZones() ? p.colInspectionZones().get() : &none;
        };
        // Each zone of `zones` with the zone of `other` of its name, or null: the one at
        // the same position when the names match (a snapshot keeps the order), else by key.
        const auto eachWithCounterpart = [](const colInspectionZones& zones, const colInspectionZones& other,
                                            const auto& each) {
            // Both lists are walked in step, with a look-up by name only where they differ. For A,
            // B, C against A, C, zone A matches in place, B has no counterpart, and C is found by
            // name because the second list has ended.
            auto at = other.begin();
            const auto end = other.end();
            for (const auto& z : zones) {
                const clsInspectionZone* found = nullptr;
                if (at != end && (*at)->strName == z->strName)
                    found = at->get();
                else if (other.Exists(z->strName))
                    found = other.Item(z->strName).get();
                if (at != end) ++at;
                each(*z, found);
            }
        };
        for (const auto& lf : live) {
            // Families are neither added nor removed by this form's commands, so one that is
            // missing on either side is refused.
            if (!snap.Exists(lf->strName)) refuse("The snapshot has no inspection family " + lf->strName + ".");
            const colInspectionPackages& sp = *packagesOf(*snap.Item(lf->strName));
            for (const auto& lp : *packagesOf(*lf)) {
                const colInspectionZones& lz = *zonesOf(*lp);
                if (!sp.Exists(lp->strName)) {
                    // The package is not in the snapshot, as after Create or a rename. Its zones
                    // go first, then the pad, then the geometry they were inserting.
                    for (const auto& z : lz) vx.deleteEntity(boardGeom, z->lngDataPosition);
                    vx.deleteEntity(static_cast<int16_t>(lp->intGeometrynumber), lp->lngDataPosition);
                    vx.deleteGeometry(static_cast<int16_t>(lp->intGeometrynumber));
                    continue;
                }
                const colInspectionZones& sz = *zonesOf(*sp.Item(lp->strName));
                // Counterparts are sought only within the same package. A zone that was moved from
                // P1 to P2 is therefore deleted here under P2 and drawn again under P1 in the
                // second pass.
                eachWithCounterpart(lz, sz, [&](const clsInspectionZone& z, const clsInspectionZone* kept) {
                    if (!kept) vx.deleteEntity(boardGeom, z.lngDataPosition);
                });
            }
        }
        bool redraw = false;  // once, after every zone is back
        // The viewer names every geometry: the pad shape gets the name Create gives it.
        const auto makePad = [&](const clsInspectionPackage& s) {
            const bool rect = s.strShape == "Rectangle";
            const std::string name =
                padShapeName(s.strName, rect, displayNumber(rect ? s.dblLength : s.dblDiameter()),
                             displayNumber(rect ? s.dblWidth() : s.dblHoleSize), s.dblHoleSize > 0);
            return padShape(name, s.strShape, s.dblLength, s.dblWidth(), s.dblDiameter(), s.dblHoleSize);
        };
        // Puts the pad into the package's geometry and notes its position in the snapshot. It does
        // not set the redraw flag; only insertZone does.
        const auto insertPad = [&](clsInspectionPackage& s, int16_t block, int16_t pad) {
            int32_t pos = 0;
            vx.addInsert(block, pad, "Pack_" + s.strName, kZoneInsertType, 0.0, 0.0, 0.0, kTopSide, topLayer(), pos);
            insertSettings(block, pos, false);
            s.lngDataPosition = pos;
        };
        // Draws one zone from the snapshot's values. The block is passed in because a package that
        // had to be built again has a new geometry number.
        const auto insertZone = [&](clsInspectionZone& z, int16_t block) {
            int16_t side = 0;
            const int16_t layer = layerOf(z.strSurface == "Top" ? "Top" : "Bottom", side);
            int32_t pos = 0;
            vx.addInsert(boardGeom, block, z.strName, kZoneInsertType, z.dblXLocation, z.dblYLocation, z.intRotation,
                         side, layer, pos);
            insertSettings(boardGeom, pos, false);
            z.lngDataPosition = pos;
            redraw = true;
        };
        // Runs after the deletions, so what is drawn again does not meet leftovers of the same
        // name from the first pass.
        for (const auto& sf : snap) {
            if (!live.Exists(sf->strName)) refuse("The board has no inspection family " + sf->strName + ".");
            const colInspectionPackages& lps = *packagesOf(*live.Item(sf->strName));
            for (const auto& s : *packagesOf(*sf)) {
                // The package was deleted or renamed, so the live model has none of this name and
                // its pad, geometry and all its zones are built anew.
                if (!lps.Exists(s->strName)) {
                    int16_t block = 0;
                    const int16_t pad = makePad(*s);
                    vx.addGeometry(s->strName, fileNumber, 0, block);
                    insertPad(*s, block, pad);
                    // The old number belongs to a geometry that is gone, so the snapshot must take
                    // the new one.
                    s->intGeometrynumber = block;
                    for (const auto& z : *zonesOf(*s)) insertZone(*z, block);
                    continue;
                }
                const clsInspectionPackage& l = *lps.Item(s->strName);
                const auto block = static_cast<int16_t>(s->intGeometrynumber);
                // The sizes are compared exactly. A difference in the last digit only costs a new
                // pad, while the geometry and the zones that insert it stay in use.
                if (s->strShape != l.strShape || s->dblLength != l.dblLength || s->dblWidth() != l.dblWidth() ||
                    s->dblDiameter() != l.dblDiameter() || s->dblHoleSize != l.dblHoleSize) {
                    // The geometry number comes from the snapshot but the pad's position from the
                    // live package, which knows the pad now in the viewer.
                    vx.deleteEntity(block, l.lngDataPosition);
                    insertPad(*s, block, makePad(*s));
                } else {
                    // The pad on display is kept, but its position may have changed since the
                    // snapshot was taken, so the live number is carried over.
                    s->lngDataPosition = l.lngDataPosition;
                }
                const colInspectionZones& lz = *zonesOf(l);
                eachWithCounterpart(*zonesOf(*s), lz, [&](clsInspectionZone& z, const clsInspectionZone* cur) {
                    if (cur) {
                        // When rotation and place are equal the insert in the viewer is kept, and
                        // the snapshot only takes over its current position number.
                        if (cur->intRotation == z.intRotation && cur->dblXLocation == z.dblXLocation &&
                            cur->dblYLocation == z.dblYLocation) {
                            z.lngDataPosition = cur->lngDataPosition;
                            return;
                        }
                        // The changed insert is removed by its live position before the snapshot's
                        // version is drawn. A zone with no counterpart has nothing to remove and
                        // is just drawn.
                        vx.deleteEntity(boardGeom, cur->lngDataPosition);
                    }
                    insertZone(z, block);
                });
            }
        }
        if (redraw) vx.redraw();
    });
}
