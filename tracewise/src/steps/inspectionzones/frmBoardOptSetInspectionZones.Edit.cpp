// The zone grid's validation and pending rows, Apply, and Edit of a package.

#include <cmath>

#include "compat/LocaleSymbols.h"
#include "compat/Text.h"
#include "model/colInspectionZones.h"
#include "steps/inspectionzones/frmBoardOptSetInspectionZones.Detail.h"
#include "steps/inspectionzones/frmBoardOptSetInspectionZones.h"
#include "steps/inspectionzones/frmDialogInspectionZone.h"
#include "ui/UiServices.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

using namespace zones_detail;

namespace {

// The colour is only the visible sign of a pending row. What Apply goes by is the PendingKey in
// the row's data. ValidateEdit sets both and applyPendingRows clears both, so the two have to
// change together.
constexpr ui::Colour kPendingColour = 0xC0FFFF;
constexpr ui::Colour kWhite = 0xFFFFFF;

void message(const std::string& text) { ui::services().messageBox(text, ui::MsgButtons::Ok); }

// A regional number without group symbols (so "12,5" under a "." locale is none).
bool plainNumber(const std::string& text, double& value) {
    // The group symbol is refused before parsing, so "1,000" is no number where "," groups digits.
    // An empty symbol has to be left out of the test: a search for an empty string succeeds at
    // once and would refuse every text.
    const std::string& group = compat::localeSymbols().group;
    if (!group.empty() && text.find(group) != std::string::npos) return false;
    return compat::tryParseRegionalNumber(text, value) && std::isfinite(value);
}

// Takes the limit through the same text the user sees, so that a typed value is compared with the
// bound as displayed and not with digits the display drops.
double shownLimit(double pageUnits) {
    return compat::parseRegionalNumber(mdlFormatData::formatPageUnitsProjectUnits(pageUnits));
}

// Null means that the row has no pending edit, as the pointer form of any_cast gives null for
// empty data. The result points into the grid's row data, so copy the key before that data is set
// again.
const frmBoardOptSetInspectionZones::PendingKey* pendingKey(const ui::Grid& g, int r) {
    return std::any_cast<frmBoardOptSetInspectionZones::PendingKey>(&g.rowData(r));
}

}  // namespace

// Tests the typed text by the rules of its column and then marks the row as pending. The model and
// the viewer stay as they are until applyPendingRows runs; setting cancel refuses the edit.
void frmBoardOptSetInspectionZones::fgInspectionZone_ValidateEdit(int row, int col, bool& cancel) {
    trapped("fgInspectionZone_ValidateEdit", [&] {
        ui::Grid& g = fgInspectionZone;
        double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
        vxeditor::instance().getExtents(static_cast<int16_t>(board().intGeometrynumber), xmin, xmax, ymin, ymax);
        std::string text = g.editText();
        double value = 0;
        if (col == zcRot) {
            // Both ends of the range are allowed: "0" and "360" pass, "361" does not. The decimal
            // symbol itself is refused, so "90.0" fails under a "." locale although its value is
            // whole.
            if (!plainNumber(text, value)) {
                message("The rotation value must be numeric.");
                cancel = true;
            } else if (mdlFormatData::exceedsDecimalPlaces(text, true)) {
                cancel = true;
            } else if (g.editText().find(compat::localeSymbols().decimal) != std::string::npos || value > 360 ||
                       value < 0) {
                message("The rotation value must be an integer between 0 and 360.  Please enter a new value.");
                cancel = true;
                g.editCell();
            }
        } else if (col == zcX || col == zcY) {
            if (!plainNumber(text, value)) {
                message("The values for X and Y must be numeric.  Please enter new values.");
                cancel = true;
                g.editCell();
            } else if (mdlFormatData::exceedsDecimalPlaces(text, true)) {
                cancel = true;
            } else {
                // Each column is held against its own axis of the board's extents, and a value
                // equal to either limit is accepted.
                const double low = shownLimit(col == zcX ? xmin : ymin), high = shownLimit(col == zcX ? xmax : ymax);
                if (value < low || value > high) {
                    message("The values for X and Y must be within the outline of the board.  Please enter new "
                            "values.");
                    g.editCell();
                    cancel = true;
                }
            }
        }
        // The cell still holds its old text while the edit is validated, so equal texts mean that
        // nothing changed and the row must not become pending. A cancel set above stays set.
        if (g.editText() == g.text(row, col)) return;
        if (cancel) return;
        if (col == zcName) {
            const std::string& name = g.editText();
            const auto b = name.find_first_not_of(' ');
            if (b == std::string::npos) {
                message("The zone name must not be empty.  Please enter a new name.");
                g.editCell();
                cancel = true;
                return;
            }
            // The search covers the rows of every package, because handleSelectedItem finds a zone
            // by its name alone. Letter case counts. The edited row cannot match itself, as an
            // unchanged text has returned already.
            for (int r = 1; r < g.rows(); ++r) {
                if (g.text(r, zcName) != name) continue;
                message("The name you entered has already been used.  Please enter a new name.");
                g.editCell();
                cancel = true;
                return;
            }
        }
        cmdApply.setEnabled(true);
        g.setCellBackColor(row, 0, row, g.cols() - 1, kPendingColour);
        PendingKey key;
        // The key names the zone as the model holds it, so the first edit records it and later
        // ones keep it. If R1_1 is renamed to A and then to B before Apply, the key still says
        // R1_1 and the zone can be found.
        if (const PendingKey* held = pendingKey(g, row)) {
            key = *held;
        } else {
            key = {g.text(row, zcName), g.text(row, zcPackage), g.text(row, zcFamily), false};
        }
        // Remembered apart from other edits, so that a change of rotation alone does not make
        // Apply read the shortened X and Y texts back.
        if (col == zcX || col == zcY) key.positionEdited = true;
        g.setRowData(row, key);
    });
}

void frmBoardOptSetInspectionZones::cmdApply_Click() { applyPendingRows(); }

// Carries each pending row into the viewer, the model and the grid. Returns true when no row is
// left pending, also when there was none, and false at the first failure. Edit, Delete and Move
// call it first and stop on false.
bool frmBoardOptSetInspectionZones::applyPendingRows() {
    ui::Grid& g = fgInspectionZone;
    bool any = false;
    for (int r = 1; r < g.rows(); ++r) {
        const PendingKey* held = pendingKey(g, r);
        if (!held) continue;
        any = true;
        // A copy is needed because clearing the row data further down destroys what held points
        // to.
        const PendingKey key = *held;
        const bool ok = trapped("cmdApply_Click", [&] {
            clsBoard& b = board();
            const std::string name = g.text(r, zcName), package = g.text(r, zcPackage);
            const int32_t rot = cellLong(g, r, zcRot);
            const int32_t contrast = cellLong(g, r, zcBrightness), integrations = cellLong(g, r, zcIntegration);
            const std::string surface = g.text(r, zcSurface);
            // The family is taken from the package grid, since the zone row's family cell still
            // names the family of the former package until it is rewritten below.
            const int prow = fgInspectionPackage.findRow(package, 1, pcName, true);
            if (prow < 1) refuse("The package grid has no package " + package + ".");
            const std::string family = compat::upperCase(fgInspectionPackage.text(prow, pcFamily));
            // Everything that can fail is looked up before the viewer and the model change.
            clsInspectionPackage& oldPk = packageOf(b, key.family, key.package);
            if (!oldPk.colInspectionZones() || !oldPk.colInspectionZones()->Exists(key.name))
                refuse("The package " + key.package + " has no zone " + key.name + ".");
            clsInspectionZone& zone = *oldPk.colInspectionZones()->Item(key.name);
            clsInspectionPackage& newPk = packageOf(b, family, package);
            const bool moved = package != key.package, renamed = name != key.name;
            if (!newPk.colInspectionZones()) newPk.colInspectionZones(std::make_shared<colInspectionZones>());
            // A name already held by the target package is refused, except for a change of letter
            // case within the same package, such as z1 for Z1, where the match can be the zone
            // itself.
            if ((moved || renamed) && newPk.colInspectionZones()->Exists(name) &&
                !(!moved && compat::equalsIgnoreCase(name, key.name)))
                refuse("The package " + package + " has a zone " + name + " already.");
            // The model's coordinates are kept unless X or Y was edited, because the cells hold
            // display text and converting it back could shift the zone.
            double x = zone.dblXLocation, y = zone.dblYLocation;
            if (key.positionEdited) {
                x = mdlFormatData::projectUnitsToPageUnits(compat::parseRegionalNumber(g.text(r, zcX)));
                y = mdlFormatData::projectUnitsToPageUnits(compat::parseRegionalNumber(g.text(r, zcY)));
            }
            const auto boardGeom = static_cast<int16_t>(b.intGeometrynumber);
            vxeditor::VxControl& vx = vxeditor::instance();
            // The viewer's insert is replaced, not altered. The new one gets its own position,
            // which has to reach both the model and the grid's position cell, or later deletions
            // would address the wrong entity.
            vx.deleteEntity(boardGeom, cellLong(g, r, zcDataPosition));
            int16_t side = 0;
            const int16_t layer = layerOf(surface, side);
            int32_t pos = 0;
            vx.addInsert(boardGeom, static_cast<int16_t>(newPk.intGeometrynumber), name, kZoneInsertType, x, y, rot,
                         side, layer, pos);
            insertSettings(boardGeom, pos, true);
            // The collection is keyed by zone name, so a new name or package needs a removal and
            // an addition. The reference zone must not be used after the removal; x and y were
            // copied before it.
            if (moved || renamed) {
                oldPk.colInspectionZones()->Remove(key.name);
                newPk.colInspectionZones()->Add(name, pos, surface, x, y, rot, package, contrast, integrations, name);
                newPk.lngCount += 1;
            } else {
                zone.intRotation = rot;
                zone.dblXLocation = x;
                zone.dblYLocation = y;
                zone.lngDataPosition = pos;
                zone.intContrast = contrast;
                zone.intIntegrations = integrations;
            }
            g.setText(r, zcFamily, family);
            g.setText(r, zcDataPosition, std::to_string(pos));
            g.setCellBackColor(r, 0, r, g.cols() - 1, kWhite);
            // With its key gone the row is no longer pending, so a failure in a later row does not
            // make the next Apply repeat this one.
            g.setRowData(r, std::any());
        });
        // Rows before the failing one are already applied; this row and those after it keep their
        // keys for another attempt.
        if (!ok) return false;
    }
    if (!any) return true;
    formatZoneGrid();
    cmdApply.setEnabled(false);
    cmdFinish.setEnabled(true);
    // The current row may just have been renamed. Delete and Move look the zone up by
    // strSelectedZone_, so the name has to follow.
    if (const int r = g.row(); r > 0 && r < g.rows() && !strSelectedZone_.empty()) strSelectedZone_ = g.text(r, zcName);
    return true;
}

void frmBoardOptSetInspectionZones::cmdEdit_Click() {
    const int prow = fgInspectionPackage.row();
    if (prow < 1 || prow >= fgInspectionPackage.rows()) return;
    // Pending rows go first because the loop at the end finds zones in the model by the names in
    // the cells, which must agree by then.
    if (!applyPendingRows()) return;
    trapped("cmdEdit_Click", [&] {
        ui::Grid& pg = fgInspectionPackage;
        frmDialogInspectionZone::Package d;
        d.name = pg.text(prow, pcName);
        d.family = pg.text(prow, pcFamily);
        d.shape = pg.text(prow, pcShape);
        const std::string size = pg.text(prow, pcSize);
        // The size text tells the shape: "10x5" gives length 10 and width 5, while "8" has no x
        // and is a diameter. A hole shown as "--" counts as 0.
        if (const auto x = size.find('x'); x == std::string::npos) {
            d.diameter = compat::parseRegionalNumber(size);
            d.holeSize = pg.text(prow, pcHole) == "--" ? 0 : compat::parseRegionalNumber(pg.text(prow, pcHole));
        } else {
            d.length = compat::parseRegionalNumber(size.substr(0, x));
            d.width = compat::parseRegionalNumber(size.substr(x + 1));
        }
        const std::string oldName = d.name, oldFamily = d.family;
        // A true result ends the edit and leaves the package as it is.
        if (frmDialogInspectionZone::getEditedInspectionPackage(d)) return;
        clsBoard& b = board();
        clsInspectionPackage& oldPk = packageOf(b, oldFamily, oldName);
        // A new name (a family picked again proposes one) is handled as a change of family.
        const bool newRecord = !compat::equalsIgnoreCase(d.family, oldFamily) || d.name != oldName;
        clsInspectionFamily& newFamily = familyOf(b, d.family);
        if (newRecord && newFamily.colInspectionPackages() && newFamily.colInspectionPackages()->Exists(d.name))
            refuse("The inspection package " + d.name + " exists already.");
        const bool rect = d.shape == "Rectangle";
        const auto text = [](double v) { return compat::regionalNumberText(v); };
        const std::string sizeText = rect ? text(d.length) + "x" + text(d.width) : text(d.diameter);
        const std::string holeText = !rect && compat::upperCase(d.family) == "PTH" ? text(d.holeSize) : "--";
        const double length = mdlFormatData::projectUnitsToPageUnits(d.length);
        const double width = mdlFormatData::projectUnitsToPageUnits(d.width);
        const double diameter = mdlFormatData::projectUnitsToPageUnits(d.diameter);
        const double holeSize = mdlFormatData::projectUnitsToPageUnits(d.holeSize);

        const int16_t pad = padShape(padShapeName(d.name, rect, rect ? text(d.length) : text(d.diameter),
                                                  rect ? text(d.width) : text(d.holeSize), d.holeSize > 0),
                                     d.shape, length, width, diameter, holeSize);
        std::string list;
        // The list is rebuilt with the new name in the old one's place: "A|B|C" with B renamed to
        // D becomes "A|D|C".
        for (const std::string& entry : barList(strPackageList_))
            list += (list.empty() ? "" : "|") + (entry == oldName ? d.name : entry);
        strPackageList_ = list;
        // The package keeps its geometry and only the pad inside is exchanged. Zones insert that
        // geometry by number, so their own inserts on the board need no change here.
        const auto block = static_cast<int16_t>(cellLong(pg, prow, pcGeometry));
        vxeditor::VxControl& vx = vxeditor::instance();
        vx.deleteEntity(block, cellLong(pg, prow, pcDataPosition));
        int32_t pos = 0;
        vx.addInsert(block, pad, "Pack_" + d.name, kZoneInsertType, 0.0, 0.0, 0.0, kTopSide, topLayer(), pos);
        insertSettings(block, pos, true);
        clsInspectionPackage* target = &oldPk;
        if (newRecord) {
            if (!newFamily.colInspectionPackages())
                newFamily.colInspectionPackages(std::make_shared<colInspectionPackages>());
            auto added = newFamily.colInspectionPackages()->Add(d.name, block, pos, d.shape, length, width, diameter,
                                                                holeSize, d.name);
            newFamily.lngCount += 1;
            // The zones are copied before the old package is removed, as oldPk refers to an object
            // of that collection and must not be used afterwards. From here on target stands for
            // the package.
            if (oldPk.colInspectionZones()) added->colInspectionZones(oldPk.colInspectionZones()->CopySelf());
            familyOf(b, oldFamily).colInspectionPackages()->Remove(oldName);
            target = added.get();
        } else {
            oldPk.lngDataPosition = pos;
            oldPk.strShape = d.shape;
            oldPk.dblLength = length;
            oldPk.dblWidth(width);
            oldPk.dblDiameter(diameter);
            oldPk.dblHoleSize = holeSize;
        }
        pg.setText(prow, pcName, d.name);
        pg.setText(prow, pcFamily, d.family);
        pg.setText(prow, pcShape, d.shape);
        pg.setText(prow, pcSize, sizeText);
        pg.setText(prow, pcHole, holeText);
        pg.setText(prow, pcDataPosition, std::to_string(pos));
        ui::Grid& g = fgInspectionZone;
        // Each zone row of the package gets the new name and family, since later look-ups take
        // both from these cells. The model's strSubtype repeats the package name and is changed
        // with them.
        for (int r = 1; r < g.rows(); ++r) {
            if (g.text(r, zcPackage) != oldName) continue;
            if (target->colInspectionZones() && target->colInspectionZones()->Exists(g.text(r, zcName)))
                target->colInspectionZones()->Item(g.text(r, zcName))->strSubtype = d.name;
            g.setText(r, zcPackage, d.name);
            g.setText(r, zcFamily, d.family);
        }
        formatPackageGrid();
        formatZoneGrid();
        cmdFinish.setEnabled(true);
    });
}
