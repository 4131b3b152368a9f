// The FOV drawing in the CAD view: the copies of the placed packages and the
// package rows built with them, their colours, picking and zoom.
#include <cmath>
#include <map>

#include "app/clsColor.h"
#include "model/mdlFormatDataUnits.h"
#include "model/clsBoard.h"
#include "model/clsBoardInstance.h"
#include "model/clsComponent.h"
#include "model/clsPackage.h"
#include "model/clsPanel.h"
#include "model/clsPin.h"
#include "model/clsProject.h"
#include "model/colBoardInstances.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colPackages.h"
#include "model/colPanels.h"
#include "model/colPins.h"
#include "project/mdlCADViewerCodes.h"
#include "project/mdlPackageFov.h"
#include "app/frmPlexoraProgressBar.h"
#include "shell/main/mdiPlexora.h"
#include "steps/fov/FovText.h"
#include "steps/fov/frmPanelOptSetFOV.h"
#include "ui/Toolbar.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

// Builds and serves the FOV drawing, in which each package placed on the current panel is copied
// once, in rows, beside a grid row that describes it. Column 6 of that row holds the number of the
// copy's insert, and this is how colourInsert finds what to paint. Picking and zoom go by the
// package name instead, which the copy bears too. varSelectedRows remembers the picked row so that
// its group colour can be put back, and strZoomComp carries the name from the right click to the
// zoom.
std::shared_ptr<clsColor> fovColour(const std::string& key);

namespace {

// Gap between the copies, and also the step to which their widths and heights are rounded.
constexpr double kSpacing = 0.5;

// Components per package name over every board instance of the current panel:
// one pass over each placed board's components.
std::map<std::string, int64_t> placements(clsProject& p) {
    std::map<std::string, int64_t> out;
    const std::string key = std::to_string(p.intCurrentPanelGeometryNumber);
    if (!p.colPanels() || !p.colPanels()->Exists(key)) return out;
    const auto panel = p.colPanels()->Item(key);
    std::map<std::string, std::map<std::string, int64_t>> perBoard;
    for (const auto& instance : *panel->colBoardInstances()) {
        const std::string boardKey = std::to_string(instance->intGeometrynumber);
        if (!p.colBoards()->Exists(boardKey)) continue;
        // A board's components are counted when its key is first met, and the counts are added
        // again for each further instance. A board with 4 parts of a package, placed 3 times, adds
        // 4 + 4 + 4 = 12.
        auto [it, made] = perBoard.try_emplace(boardKey);
        if (made) {
            const auto board = p.colBoards()->Item(boardKey);
            if (board->colComponents())
                for (const auto& c : *board->colComponents()) ++it->second[c->strPackageName];
        }
        for (const auto& [name, n] : it->second) out[name] += n;
    }
    return out;
}

double roundTo(double v, int32_t decimals) {
    const double scale = std::pow(10.0, decimals);
    // nearbyint follows the current rounding mode, by default half to even: 1.25 to one decimal
    // becomes 12.5, then 12, then 1.2.
    return std::nearbyint(v * scale) / scale;
}

}  // namespace

void frmPanelOptSetFOV::colourInsert(int r, const std::string& key) {
    int16_t insert = 0;
    // A row whose insert cell holds no 16-bit whole number is passed over, and a key without a
    // colour leaves the copy as it is.
    if (!fovtext::whole16(fgPackages.text(r, 6), insert)) return;
    if (auto colour = fovColour(key))
        vxeditor::instance().setEntityColour(intFovGeometry, insert, true, static_cast<int16_t>(colour->intRed()),
                                             static_cast<int16_t>(colour->intGreen()),
                                             static_cast<int16_t>(colour->intBlue()));
}

// Has to run before fillPitchSettings, which shows dblMaxPitch as the upper end of the last range.
void frmPanelOptSetFOV::fillPackageGridAndDrawing() {
    clsProject& p = *gProject;
    vxeditor::VxControl& vx = vxeditor::instance();
    fgPackages.setRedraw(false);

    vxeditor::VxControl::ShortList geometries;
    vx.listGeometriesOfType(3, geometries);
    for (int16_t geom : geometries) {
        std::string name;
        int16_t type = 0, kind = 0;
        vx.getGeometryHeader(geom, name, type, kind);
        // An "FOVEditor" geometry that already exists is deleted before a new one is added under
        // the same name.
        if (name == "FOVEditor") {
            vx.deleteGeometry(geom);
            break;
        }
    }
    vx.addGeometry("FOVEditor", -1, 3, intFovGeometry);
    vx.addFile("FOVGeometries", true, 0.0, 0.0, 1.0, 0.0, false, 0, intFovGeometry, lngFovFile);
    vx.setFileShown(lngFovFile, true);

    const int32_t packageCount = p.colPackages() ? p.colPackages()->Count() : 0;
    // Makes the drawing roughly square: 10 packages give 3 per row, 13 give 4. The lower limit of
    // 1 keeps the modulo below from dividing by zero when there are no packages.
    const int32_t perRow = std::max<int32_t>(1, static_cast<int32_t>(std::lround(std::sqrt(double(packageCount)))));
    fgPackages.setRow(-1);
    double x = kSpacing, y = kSpacing;
    int32_t rowHeight = 1, drawn = 0;
    dblMinPitch = 0;
    dblMaxPitch = 0;
    const auto counts = placements(p);
    frmPlexoraProgressBar* progress = frmPlexoraProgressBar::isShown() ? &frmPlexoraProgressBar::instance() : nullptr;

    if (p.colPackages()) {
        for (const auto& package : *p.colPackages()) {
            const auto found = counts.find(package->strName);
            const int64_t placed = found == counts.end() ? 0 : found->second;
            const double largest = getLargestPinPitch(package->colPins());
            const std::string pitchText = mdlFormatData::formatPageUnitsProjectUnits(largest);
            // A package that is not placed gets neither a copy nor a row, but its single pin pitch
            // still counts towards dblMaxPitch below.
            if (placed >= 1) {
                std::string geomName;
                int16_t type = 0, kind = 0;
                const int16_t geom = static_cast<int16_t>(package->intGeometrynumber);
                vx.getGeometryHeader(geom, geomName, type, kind);
                double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
                vx.getExtents(geom, xmin, xmax, ymin, ymax);
                int32_t insert = 0;
                // The copy bears the package's own name, which picking and zoom compare. It is one of
                // the program's own drawings, on no layer of its own: the step's view hides the CAD
                // data's classes and layers, layer 0 among them.
                vx.addInsert(intFovGeometry, geom, package->strName, kind, x - xmin, y - ymin, 0.0, 0, -1, insert);
                vx.setEntityClassWord(intFovGeometry, insert, mdlCADViewer::kClassOwnDrawing);
                const int32_t pinCount = package->colPins() ? package->colPins()->Count() : 0;
                std::string combination, mark;
                const auto& pins = package->colPins();
                // The first pin speaks for the whole package: its exception flag sets the mark,
                // and its FOV and resolution are shown if both are above zero. Collections count
                // from 1.
                if (pins && pins->Count() > 0 && pins->Item(1)->blnFOVException) {
                    mark = "X";
                    const auto& first = pins->Item(1);
                    if (first->intFOV > 0 && first->intResolution > 0)
                        combination = std::to_string(first->intFOV) + "/" + std::to_string(first->intResolution);
                } else {
                    int32_t fov = 0, resolution = 0;
                    // Without an exception the combination comes from the project's rules for the
                    // largest pitch.
                    mdlPackage::getProjectFOVForPitch(largest, fov, resolution);
                    combination = std::to_string(fov) + "/" + std::to_string(resolution);
                }
                // Column order matters to the other methods: 0 name, 1 pins, 2 pitch, 3
                // combination, 4 exception mark, 5 placements, 6 insert number, 7 pins over all
                // placements. The last product is taken in 64 bits so that large counts don't
                // overflow.
                fgPackages.addItem(package->strName + "\t" + std::to_string(pinCount) + "\t" + pitchText + "\t" +
                                   combination + "\t" + mark + "\t" + std::to_string(placed) + "\t" +
                                   std::to_string(insert) + "\t" + std::to_string(int64_t(pinCount) * placed));
                // The pitch ranges are not in their grid yet at this point, so the copy starts in
                // the neutral colour.
                colourInsert(fgPackages.rows() - 1, "No Group");

                const double width = roundTo(std::fabs(xmax - xmin), p.intDecimalPlaces);
                // Moves on by the width in whole spacings plus one gap: a width of 1.3 is 2.6
                // spacings, rounded to 3, so x grows by 0.5 + 1.5 = 2.0.
                x += kSpacing + std::nearbyint(width / kSpacing) * kSpacing;
                // Row height is counted in spacings, with one more as the gap: a height of 1.3
                // gives 3 + 1 = 4, which lowers the next row by 2.0 if no copy in this row is
                // taller.
                const int32_t h = static_cast<int32_t>(std::nearbyint((ymax - ymin) / kSpacing)) + 1;
                if (h > rowHeight) rowHeight = h;
                if (++drawn % perRow == 0) {
                    y += rowHeight * kSpacing;
                    rowHeight = 1;
                    x = kSpacing;
                }
                // The maximum is read back from the formatted text, so it is in project units and
                // agrees with the pitch that the row shows.
                dblMaxPitch = std::max(dblMaxPitch, fovtext::number(pitchText));
            }
            dblMaxPitch = std::max(
                dblMaxPitch, fovtext::number(mdlFormatData::formatPageUnitsProjectUnits(package->dblSinglePinPitch())));
            if (progress)
                progress->ProgressBar.setValue(
                    std::min(progress->ProgressBar.max(), progress->ProgressBar.value() + 1));
        }
    }
    fgPackages.autoSize(0, 4);
    // Sorting needs at least two rows below the header. The insert number is a cell of its row and
    // moves with it, so the link to the drawing survives.
    if (fgPackages.rows() > 2) {
        fgPackages.setColDataType(2, ui::ColType::Number);
        fgPackages.sort(ui::SortOrder::NumericAscending, 1, fgPackages.rows() - 1, {2});
    }
    // The package grid stays disabled until cmdApply_Click enables it, and handleSelectedItem
    // ignores picks until then.
    setPackageGridEnabled(false);

    // The panel file shown now, or a board file, which replaces it.
    auto shown = [&vx](int32_t fpos) {
        if (fpos == 0) return false;
        std::string name;
        int16_t fileNumber = 0, mirrored = 0, reserved = 0, isShown = 0, blockType = 0, geom = 0;
        float fx = 0, fy = 0, scale = 0, rotation = 0;
        vx.getFile(fpos, name, fileNumber, mirrored, reserved, isShown, fx, fy, scale, rotation, blockType, geom);
        return isShown == 1;
    };
    for (const auto& panel : *p.colPanels())
        if (shown(panel->lngFilePosition)) {
            lngCurFileOn = panel->lngFilePosition;
            break;
        }
    for (const auto& board : *p.colBoards())
        if (shown(board->lngFilePosition)) {
            lngCurFileOn = board->lngFilePosition;
            break;
        }
    // The file is hidden while the FOV drawing is shown; Form_Unload uses lngCurFileOn to show it
    // again.
    if (lngCurFileOn != 0) vx.setFileShown(lngCurFileOn, false);
    vx.setFileShown(lngFovFile, true);
    // the view on the copies, not on where the panel was
    vx.zoomExtents();
    vx.updateView();
    vx.redraw();
    fgPackages.setRedraw(true);
}

void frmPanelOptSetFOV::restoreSelectedRowColors() {
    for (int r : varSelectedRows) {
        // Unused slots hold -1, and row 0 is the header, so both are passed over.
        if (r < 1 || r >= fgPackages.rows()) continue;
        std::string key = "No Group";
        // A yellow row has no valid combination and goes back to the neutral colour; others take
        // the group of their combination, or of their pitch if that cell is blank.
        if (fgPackages.cellBackColor(r, 0) != kYellow) {
            const std::string& combination = fgPackages.text(r, 3);
            const int16_t g = combination.empty() ? getPitchGroup(fovtext::number(fgPackages.text(r, 2)))
                                                  : getCombinationGroup(combination);
            if (g > 0) key = "Group" + std::to_string(g);
        }
        colourInsert(r, key);
    }
    // Sized anew to the present row count, so that slot 0 exists for the next pick.
    varSelectedRows.assign(fgPackages.rows(), -1);
}

void frmPanelOptSetFOV::handleSelectedItem(const std::string& keyword, const std::string& value) {
    (void)keyword;
    if (value.empty()) {
        vxeditor::instance().clearSelection();
        return;
    }
    if (!fgPackages.enabled()) return;
    // The previous pick is recoloured first, since varSelectedRows is overwritten below.
    restoreSelectedRowColors();
    for (int r = 1; r < fgPackages.rows(); ++r) {
        const bool match = fgPackages.text(r, 0) == value;
        // Setting the state on each row also deselects those that don't match.
        fgPackages.setRowSelected(r, match);
        if (match) {
            fgPackages.showCell(r, 0);
            if (!varSelectedRows.empty()) varSelectedRows[0] = r;
        }
    }
}

void frmPanelOptSetFOV::handleRightMouseUp(int16_t Button, int16_t Shift, float X, float Y) {
    (void)Button, (void)Shift;
    if (!(X > 0 && Y > 0)) return;
    const std::vector<int> selected = fgPackages.selectedRows();
    // Keeps the name of the first selected package for zoomScreen; with nothing selected it
    // becomes blank and zoomScreen does nothing.
    strZoomComp = selected.empty() ? std::string() : fgPackages.text(selected.front(), 0);
    ui::Toolbar& bar = mdiPlexora::instance().toolBar;
    bar.setEnabled(true);
    bar.showPopup("ID_FOVColor");
}

void frmPanelOptSetFOV::zoomScreen() {
    if (strZoomComp.empty()) return;
    // Finds the copies by name, which works because they were inserted under the package's own
    // name.
    vxeditor::instance().zoomToInserts(strZoomComp, 5);
    blnZoom = true;
}
