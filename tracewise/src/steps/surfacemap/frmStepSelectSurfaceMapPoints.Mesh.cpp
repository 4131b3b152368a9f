// Grid drawing, placement and Create New Mesh of the surface-map step.
#include "steps/surfacemap/frmStepSelectSurfaceMapPoints.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/mdlCalculateExtentsArcs.h"
#include "model/mdlFormatDataUnits.h"
#include "app/mdlMainEnvironment.h"
#include "app/mdlMainMessageBox.h"
#include "app/mdlMainSurfaceMapCells.h"
#include "compat/Error.h"
#include "compat/Numbers.h"
#include "compat/Text.h"
#include "model/clsBoard.h"
#include "model/clsBoardInstance.h"
#include "model/clsComponent.h"
#include "model/colComponents.h"
#include "model/clsPanel.h"
#include "model/clsProject.h"
#include "model/colBoardInstances.h"
#include "model/colPanels.h"
#include "model/colSurfaceMapPoints.h"
#include "model/mdlModelRefs.h"
#include "ndf/mdlMainSurfaceMapExchange.h"
#include "project/mdlCADViewerCodes.h"
#include "project/mdlMainSurfaceMapDrawing.h"
#include "project/mdlMainTriangulation.h"
#include "app/ShellForms.h"
#include "app/frmPlexoraProgressBar.h"
#include "shell/main/mdiPlexora.h"
#include "ui/UiServices.h"
#include "vxeditor/vxeditorInstance.h"

namespace {

// Two characters long. placePointsAvoidingComponents cuts two of these from the front of its note
// with substr(4), so a change of length must be made there too.
constexpr const char* kCrLf = "\r\n";

void pointer(ui::MousePointer p) { ui::services().setMousePointer(p); }

// The fields of a result line, split at every single blank.
std::vector<std::string> blankFields(const std::string& line) {
    // Blanks are not merged: "120  7" with two blanks gives "120", "" and "7", and an empty line
    // gives one empty field. Callers must therefore check the number of fields before they index
    // them.
    std::vector<std::string> out;
    size_t at = 0;
    for (size_t end; (end = line.find(' ', at)) != std::string::npos; at = end + 1) out.push_back(line.substr(at, end - at));
    out.push_back(line.substr(at));
    return out;
}

}  // namespace

// ---- grid

void frmStepSelectSurfaceMapPoints::getGridCellCounts(int16_t& intRows, int16_t& intCols) const {
    // The counts follow from the current dblGridSpacing, so the spacing has to be set before this
    // is called, as placeMapPoints does.
    const mdlMain::SurfaceMapGridCounts counts = mdlMain::getSurfaceMapGridCounts(dblXExtent, dblYExtent, dblGridSpacing);
    intRows = counts.intRows;
    intCols = counts.intCols;
}

// Removes the drawn grid, mesh, labels and points of a side and gives back the grid layer for the
// new drawing. The result is true on failure, and intGridLayerNumber is set only on success.
bool frmStepSelectSurfaceMapPoints::CleanDataPos(int16_t geometry, int16_t& intGridLayerNumber) {
    vxeditor::VxControl& vx = vxeditor::instance();
    try {
        const auto clean = [&](int32_t& grid, int32_t& mesh, std::vector<int32_t>& labels, std::vector<int32_t>& points) {
            const auto del = [&](int32_t& pos) {
                // A position of 0 or less stands for "nothing drawn". Each position is zeroed
                // right after its entity is deleted, so if a later delete fails, the entities
                // already gone are not deleted a second time on the next try.
                if (pos <= 0) return;
                // The exception leaves all the nested loops at once; the catch below turns it into
                // a message and the result true.
                if (vx.deleteEntity(geometry, pos) < 0) throw std::runtime_error("");
                pos = 0;
            };
            del(grid);
            del(mesh);
            for (int32_t& p : labels) del(p);
            // One row is the header alone. The point lists keep their length here and hold zeros
            // afterwards; createPoint cuts them to size.
            vsgPoints.setRows(1);
            for (int32_t& p : points) del(p);
        };
        if ((strCurrentSide == "Top" || intBoardSide == 1) && lngTopGridDataPos > 0)
            clean(lngTopGridDataPos, lngTopMeshDataPos, lngTopGridLabelDataPos, varTopPointDataPos);
        if ((strCurrentSide == "Bottom" || intBoardSide == 0) && lngBottomGridDataPos > 0)
            clean(lngBottomGridDataPos, lngBottomMeshDataPos, lngBottomGridLabelDataPos, varBottomPointDataPos);
        intGridLayerNumber = static_cast<int16_t>(strCurrentSide == "Top" ? gProject->intSurfaceMapGridTopLayerNumber
                                                                         : gProject->intSurfaceMapGridBottomLayerNumber);
        return false;
    } catch (const std::exception& e) {
        mdlMain::showMessageBox(e.what(), ui::MsgButtons::Ok, ui::MsgIcon::None,
                                "frmStepSelectSurfaceMapPoints, CleanDataPos");
        return true;
    }
}

// Replaces the side's drawing with a new grid and returns 0, or -1 after a failure. The row limit
// is tested before CleanDataPos, so a grid with too many rows leaves the old map standing; a
// failure after the cleaning does not bring the old map back.
int16_t frmStepSelectSurfaceMapPoints::DrawLines(int16_t rows, int16_t cols, double width, double height,
                                                 int16_t& layer) {
    if (rows > mdlMain::kSurfaceMapMaxRows) {
        mdlMain::showMessageBox(mdlMain::kTooManyRowsMessage, ui::MsgButtons::Ok, ui::MsgIcon::None,
                                "frmStepSelectSurfaceMapPoints, DrawLines");
        return -1;
    }
    const int16_t g = boardGeometry();
    // CleanDataPos also fills in layer, which the drawing call below needs, so the order of the
    // two matters.
    if (CleanDataPos(g, layer)) return -1;
    int32_t pos = 0;
    if (mdlMain::DrawLines(g, dblGridSpacing, rows, cols, width, height, layer, &pos,
                           "frmStepSelectSurfaceMapPoints, DrawLines") != 0)
        return -1;
    (strCurrentSide == "Top" ? lngTopGridDataPos : lngBottomGridDataPos) = pos;
    vxeditor::VxControl& vx = vxeditor::instance();
    vx.regenerate();
    vx.updateView();
    vx.redraw();
    return 0;
}

void frmStepSelectSurfaceMapPoints::drawGridLabels(int16_t cols, int16_t rows, int16_t layer) {
    std::vector<int32_t> labels;
    // When no label was drawn, a single 0 is stored in place of an empty list; CleanDataPos skips
    // it, as it deletes only positions above 0.
    mdlMain::drawGridLabels(boardGeometry(), dblGridSpacing, cols, rows, layer, &labels);
    (topSide() ? lngTopGridLabelDataPos : lngBottomGridLabelDataPos) = labels.empty() ? std::vector<int32_t>{0} : labels;
}

namespace {
// Ticked: the layer of the side shown appears; cleared: both sides' layers go.
void showSideLayer(bool ticked, bool top, int32_t topLayer, int32_t bottomLayer) {
    vxeditor::VxControl& vx = vxeditor::instance();
    if (ticked) {
        vx.setLayerShown(static_cast<int16_t>(top ? topLayer : bottomLayer), 1);
    } else {
        vx.setLayerShown(static_cast<int16_t>(topLayer), 0);
        vx.setLayerShown(static_cast<int16_t>(bottomLayer), 0);
    }
}
}  // namespace

void frmStepSelectSurfaceMapPoints::chkViewGrid_Click() {
    showSideLayer(chkViewGrid_.value() == 1, topSide(), gProject->intSurfaceMapGridTopLayerNumber,
                  gProject->intSurfaceMapGridBottomLayerNumber);
    if (vsgPoints.enabled() && visible()) vsgPoints.setFocus();
}

void frmStepSelectSurfaceMapPoints::chkViewMesh_Click() {
    showSideLayer(chkViewMesh_.value() == 1, topSide(), gProject->intSurfaceMapMeshTopLayerNumber,
                  gProject->intSurfaceMapMeshBottomLayerNumber);
    setEnabled(true);
    if (vsgPoints.enabled() && visible()) vsgPoints.setFocus();
}

// This looks only at whether the side has a mesh. Adding or deleting a point switches Finish off
// directly while the old mesh position stays, so calling this after an edit would switch Finish on
// again for an outdated mesh.
void frmStepSelectSurfaceMapPoints::updateFinishEnabled() { cmdFinish.setEnabled(sideMeshDataPos() > 0); }

void frmStepSelectSurfaceMapPoints::updateCreateMeshButton() {
    // Counts the rows below the header that hold a real point. A triangle needs three: four rows
    // of which two are "Empty" count as 2 and leave the button off.
    int count = 0;
    for (int r = 1; r < vsgPoints.rows(); ++r)
        if (vsgPoints.text(r, 2) != "Empty") ++count;
    cmdApply.setEnabled(count >= 3);
}

// ---- Place Map Points

bool frmStepSelectSurfaceMapPoints::placeMapPoints() {
    // The form stays disabled while the points are placed, so each way out of this method, the
    // refused confirmation and the failed grid included, has to enable it again.
    setEnabled(false);
    bool result = false;
    const bool top = topSide();
    // A drawn grid is the sign that the side already has a map. Answering No returns before
    // anything is read or deleted.
    if ((top && lngTopGridDataPos > 0) || (!top && lngBottomGridDataPos > 0)) {
        if (mdlMain::showMessageBox(std::string("The existing surface map will be erased.") + kCrLf + kCrLf +
                                        "Are you sure you want to create a new surface map?",
                                    ui::MsgButtons::YesNo, ui::MsgIcon::None) == ui::MsgResult::No) {
            updateCreateMeshButton();
            setEnabled(true);
            return false;
        }
    }
    pointer(ui::MousePointer::Hourglass);
    try {
        // Column 1 of the option rows 0 to 3 holds side, spacing, minimum angle and placement. The
        // side is stored first because componentBoxes and CleanDataPos, called further down, work
        // from strCurrentSide.
        strCurrentSide = vsgPlacementOption_.text(0, 1);
        const std::string& spacing = vsgPlacementOption_.text(1, 1);
        dblGridSpacing = mdlFormatData::keptLength(spacing, strShownGridSpacing, dblShownGridSpacing,
                                                   mdlFormatData::projectUnitsToPageUnits(compat::parseRegionalNumber(spacing)));
        intMinimumAngle = compat::toInt16(compat::parseRegionalNumber(vsgPlacementOption_.text(2, 1)));
        const std::string placement = compat::upperCase(vsgPlacementOption_.text(3, 1));
        // Compared in upper case. 1 places a point in the centre of each cell and 2 draws the grid
        // alone; every other text counts as 3, which avoids the components.
        intPlacementAlgorithm = placement == "CENTER OF GRID"                                  ? 1
                                : placement == "CREATE GRID ONLY" || placement == "GRID ONLY" ? 2
                                                                                               : 3;
        // The boxes are collected, and the rows checked, before DrawLines deletes the old map: an
        // exception from either step leaves that map in place.
        std::vector<SurfaceMapComponentBox> boxes =
            intPlacementAlgorithm == 3 ? componentBoxes() : std::vector<SurfaceMapComponentBox>{};
        mdlMain::checkSurfaceMapGridRows(dblYExtent, dblGridSpacing);
        int16_t rows = 0, cols = 0;
        getGridCellCounts(rows, cols);
        int16_t layer = 0;
        // The width and height are whole cells, so the grid may reach past the board: 3 columns of
        // 100 make it 300 wide on a board of 230. DrawLines has shown its own message when it
        // fails.
        if (DrawLines(rows, cols, cols * dblGridSpacing, rows * dblGridSpacing, layer) != 0) {
            pointer(ui::MousePointer::Default);
            setEnabled(true);
            return false;
        }
        drawGridLabels(cols, rows, layer);
        if (intPlacementAlgorithm == 1) {
            placePointsAtCellCenters(cols, rows);
        } else if (intPlacementAlgorithm == 3) {
            placePointsAvoidingComponents(cols, rows, std::move(boxes));
        } else {
            // Grid only: the side starts with an empty collection, a list with one unused position
            // and a table of just the header. The other two placements reset these in walkCells
            // and createPoint.
            sidePointDataPos().assign(1, 0);
            sidePoints() = std::make_shared<colSurfaceMapPoints>();
            vsgPoints.setRows(1);
        }
        cmdAddPnt.setEnabled(true);
        // Entry 0 belongs to the top side and entry 1 to the bottom. writeSurfaceMapNdf later
        // replaces the angle when a mesh is made with another one.
        udtSideOptions[top ? 0 : 1] = {strCurrentSide, dblGridSpacing, intMinimumAngle, vsgPlacementOption_.text(3, 1)};
        // The new points have no mesh yet; cmdApply_Click decides about Finish again once it has
        // run.
        cmdFinish.setEnabled(false);
        vxeditor::instance().setClassMaskOption(18, mdlMain::kSurfaceMapItemFlag);
        result = true;
    } catch (const std::exception& e) {
        mdlMain::showMessageBox(e.what(), ui::MsgButtons::Ok, ui::MsgIcon::None,
                                "frmStepSelectSurfaceMapPoints, cmdCreateSurfaceMap_Click ");
    }
    // Reached after success and after an exception alike, so the pointer and the form are restored
    // in both cases.
    updateCreateMeshButton();
    pointer(ui::MousePointer::Default);
    setEnabled(true);
    return result;
}

// Decides whether a walk along one axis goes on; true means stop. A centre past the extent is
// moved to the middle of the strip that is left, if the strip is wider than the point symbol. With
// spacing 100, extent 230 and v = 250, the last cell starts at 200 and the strip is 30: a symbol
// size of 20 gives v = 215, a size of 40 stops the walk.
bool frmStepSelectSurfaceMapPoints::fitNextCenter(double& v, double extent) const {
    if (v <= extent) return false;
    try {
        std::string name;
        int16_t shape = 0, count = 0, width = 0;
        double a = 0, b = 0, c = 0, d = 0, xo = 0, yo = 0, rotation = 0;
        // Only the first size, a, is used, for both axes. If the symbol cannot be read, the walk
        // stops at the last full centre.
        if (vxeditor::instance().getAperture(intPointGeometryNumber, name, shape, a, b, c, d, count, xo, yo, rotation,
                                             width) < 0)
            return true;
        // The left or lower edge of the cell whose centre v is. After a moved centre the next edge
        // lies past the extent, the strip is negative and the walk ends.
        const double left = v - dblGridSpacing / 2;
        if (extent - left > a) {
            v = left + (extent - left) / 2;
            return false;
        }
        return true;
    } catch (const std::exception&) {
        return true;
    }
}

void frmStepSelectSurfaceMapPoints::createPoint(int32_t n, double x, double y, const std::string& cell) {
    const bool top = topSide();
    // The leading 0 keeps the names of the two sides apart: point 12 is "012" on top and "12" on
    // the bottom. Both parse to 12, and entry 11 of the side's list holds its position.
    const std::string name = (top ? "0" : "") + std::to_string(n);
    vxeditor::VxControl& vx = vxeditor::instance();
    const int16_t g = boardGeometry();
    int32_t pos = 0;
    vx.addInsert(g, intPointGeometryNumber, name, 18, x, y, 0.0, 0,
                 static_cast<int16_t>(top ? gProject->intSurfaceMapPointTopLayerNumber
                                          : gProject->intSurfaceMapPointBottomLayerNumber),
                 pos);
    // Without the flag the symbol is taken out again before the exception, so that no symbol stays
    // without a table row. walkCells catches the exception and ends the placement.
    if (vx.setEntityClassWord(g, pos, mdlMain::kSurfaceMapItemFlag) < 0) {
        if (pos > 0) vx.deleteEntity(g, pos);
        throw compat::Error(compat::err::Internal, kName, "The viewer refused the flag of point " + name + ".");
    }
    std::vector<int32_t>& list = sidePointDataPos();
    // This also shrinks the list: the first point of a new placement cuts away the old zeros.
    // Numbers that were passed over stay 0; points 1 and 3 alone give {pos, 0, pos}.
    list.resize(static_cast<size_t>(n), 0);
    list[static_cast<size_t>(n) - 1] = pos;
    sidePoints()->Add(name, g, x, y, cell, "Laser", 0, 0, name);
    // The column order is relied on throughout: 0 number, 1 cell, 2 type, 3 name, 4 and 5 the X
    // and Y in mils, 6 whether the point is highlighted.
    vsgPoints.addItem(std::to_string(n) + "\t" + cell + "\tLaser\t" + name + "\t" +
                      compat::regionalNumberText(mdlFormatData::pageUnitsToMils(x)) + "\t" +
                      compat::regionalNumberText(mdlFormatData::pageUnitsToMils(y)) + "\tFALSE");
    vx.setEntityColour(intPointGeometryNumber, pos, true, 252, 55, 39);
}

// Calls cell once for each grid cell, row by row from the origin, with zero-based row and column
// and the centre to use. Returns false when a call threw; the error has then been shown, and
// points made before it stay.
bool frmStepSelectSurfaceMapPoints::walkCells(int16_t cols, int16_t rows, const std::string& message,
                                              const std::function<void(int, int, double, double)>& cell) {
    frmPlexoraProgressBar& progress = frmPlexoraProgressBar::instance();
    progress.setCaption("K7R Tracewise Surface Map Placement");
    ui::Progress& bar = progress.ProgressBar;
    // One step for each cell. The bar may end short of its maximum, since fitNextCenter can leave
    // a row or the whole walk early.
    bar.setMin(0);
    bar.setMax(cols * rows);
    bar.setValue(0);
    bar.setVisible(true);
    progress.lblMessage.setCaption(message);
    progress.show(ui::Modeless, &mdiPlexora::instance());
    ui::pumpEvents();
    const auto unloadProgress = [] { ShellForms::unload(frmPlexoraProgressBar::kName); };
    vxeditor::VxControl& vx = vxeditor::instance();
    // Viewer and table are frozen while many points are added. Both the failure path and the
    // normal end must switch them on again.
    vx.setDrawing(false);
    vsgPoints.setRedraw(false);
    try {
        // A fresh collection and a table cut to its header, so that no point of an earlier
        // placement is mixed with the new ones.
        sidePoints() = std::make_shared<colSurfaceMapPoints>();
        vsgPoints.setRows(1);
        double y = dblGridSpacing / 2;
        for (int r = 0; r < rows; ++r) {
            double x = dblGridSpacing / 2;
            for (int c = 0; c < cols; ++c) {
                cell(r, c, x, y);
                x += dblGridSpacing;
                bar.setValue(bar.value() + 1);
                // The test comes after the call, on the centre of the next column. It may move x,
                // so a narrow last column gets its point in the middle of the part that lies on
                // the board.
                if (fitNextCenter(x, dblXExtent)) break;
            }
            y += dblGridSpacing;
            // The same for rows: a last row too low for the symbol is left out, together with all
            // its columns.
            if (fitNextCenter(y, dblYExtent)) break;
        }
    } catch (const std::exception& e) {
        // The progress form goes and drawing returns before the message box waits for the user.
        unloadProgress();
        vx.setDrawing(true);
        vsgPoints.setRedraw(true);
        mdlMain::showMessageBox(e.what(), ui::MsgButtons::Ok, ui::MsgIcon::None,
                                "frmStepSelectSurfaceMapPoints, DrawPoints");
        return false;
    }
    vx.setDrawing(true);
    vx.redraw();
    vsgPoints.setRedraw(true);
    unloadProgress();
    return true;
}

namespace {
std::string cellName(int r, int c) {
    // Row 0, column 4 gives the first row letters followed by 5. at() throws for a row past the
    // end of the letter table, which walkCells reports like any other failure.
    return std::string(mdlMain::getSurfaceMapRowLetters().at(static_cast<size_t>(r))) + std::to_string(c + 1);
}
void noPointsPlaced(const std::string& note) {
    mdlMain::showMessageBox(std::string("Tracewise was unable to place any map points.") + kCrLf +
                                "Try changing the grid size and/or placement " + kCrLf +
                                "algorithm and re-run the Place Map Points." + note,
                            ui::MsgButtons::Ok, ui::MsgIcon::None, "K7R Tracewise Surface Map Placement");
}
}  // namespace

void frmStepSelectSurfaceMapPoints::placePointsAtCellCenters(int16_t cols, int16_t rows) {
    // Numbers run without gaps here, because every visited cell gets a point; compare
    // placePointsAvoidingComponents.
    int32_t n = 0;
    if (!walkCells(cols, rows, "Placing surface map points in the center of cells.",
                   [&](int r, int c, double x, double y) { createPoint(++n, x, y, cellName(r, c)); }))
        return;
    // Only the header is left, so no point was placed. A walk that failed has returned above with
    // its own message.
    if (vsgPoints.rows() <= 1) noPointsPlaced("");
}

std::vector<SurfaceMapComponentBox> frmStepSelectSurfaceMapPoints::componentBoxes() {
    std::vector<SurfaceMapComponentBox> boxes;
    // Any side other than "Top" is taken as the bottom, the same test that decides the mirroring
    // when the index is built.
    const std::string surface = strCurrentSide == "Top" ? "T" : "B";
    const double margin = mdlFormatData::milsToPageUnits(25);
    vxeditor::VxControl& vx = vxeditor::instance();
    for (const auto& c : *currentBoard().colComponents()) {
        if (c->strSurface != surface) continue;
        double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
        // A component whose extents the viewer cannot give gets no box.
        if (vx.getExtents(static_cast<int16_t>(c->intGeometrynumber), x0, x1, y0, y1) != 0) continue;
        // The extents are in the component's own frame and grow by 25 mils on each side: -100 to
        // 100 mils becomes -125 to 125. Position and rotation go along unapplied, as the index
        // turns the candidate point back instead of turning the box.
        boxes.push_back({c->sglX, c->sglY, c->sglRotation, x0 - margin, x1 + margin, y0 - margin, y1 + margin});
    }
    return boxes;
}

// True means that the point may be used. If the viewer cannot answer, blnPointCheckOff is set and
// the point is accepted, so a missing outline does not block the placement.
bool frmStepSelectSurfaceMapPoints::checkPointAgainstBoardItem(double x, double y, bool& blnPointCheckOff) {
    vxeditor::VxControl& vx = vxeditor::instance();
    const int16_t g = boardGeometry();
    std::vector<int32_t> items, polylines;
    int16_t value = 1;
    // The order of the tests matters: each list is found to be non-empty before its first entry is
    // used in the next call. Only the first entity and its first polyline are consulted.
    if (vx.listEntitiesOfClass(g, 16, items) != 0 || items.empty() || vx.listPolylines(g, items[0], polylines) != 0 ||
        polylines.empty() || vx.pointInPolyline(g, items[0], polylines[0], 0.0, 0.0, 1.0, 0.0, 0, x, y, value) != 0) {
        blnPointCheckOff = true;
        return true;
    }
    return value == 0;
}

// Looks for a usable place in one cell, first at a start point and then on growing rings around
// it. Cells at the grid's edge first keep 500 mils from the outer side and, if that fails, try
// again with 50 mils. x and y are changed only when the result is true; col and row count from 1.
bool frmStepSelectSurfaceMapPoints::findFreeSpotInCell(double xMin, double xMax, double yMin, double yMax,
                                                       int16_t cols, int16_t rows, int16_t col, int16_t row, double& x,
                                                       double& y, const SurfaceMapBoxIndex& boxes,
                                                       bool& blnPointCheckOff) {
    const double m50 = mdlFormatData::milsToPageUnits(50), m500 = mdlFormatData::milsToPageUnits(500);
    const double m25 = mdlFormatData::milsToPageUnits(25);
    const double givenX = x, givenY = y;
    double left = xMin + m50, right = xMax - m50, bottom = yMin + m50, top = yMax - m50;
    double sx = x, sy = y;
    // The start moves onto the inner limit itself. The band test is strict, so that very point is
    // rejected and the search really begins on the first ring. In a grid of one column this branch
    // wins and the right side keeps 50 mils.
    if (col == 1) {
        left = xMin + m500;
        sx = left;
    } else if (col == cols) {
        right = xMax - m500;
        sx = right;
    }
    // Applied on top of the column's choice, so a corner cell is moved in both directions.
    if (row == 1) {
        bottom = yMin + m500;
        sy = bottom;
    } else if (row == rows) {
        top = yMax - m500;
        sy = top;
    }
    const auto rejected = [&](double px, double py) {
        // The band test applies whether the side has components or not.
        if (!(left < px && px < right && bottom < py && py < top)) return true;
        if (boxes.covers(px, py)) return true;
        // The viewer is asked last, only for points that passed the band and the boxes, and not
        // again once the check is off.
        return !blnPointCheckOff && !checkPointAgainstBoardItem(px, py, blnPointCheckOff);
    };
    if (!rejected(sx, sy)) {
        x = sx;
        y = sy;
        return true;
    }
    const bool edge = col == 1 || col == cols || row == 1 || row == rows;
    // The largest ring radius. From the centre, half a diagonal reaches the corners: 70.7 for a
    // spacing of 100. An edge cell starts near one side and so gets the full diagonal, 141.4.
    const double limit = std::sqrt(2.0) * (edge ? dblGridSpacing : dblGridSpacing / 2);
    bool retry = edge;
    double cx = sx, cy = sy, r = 0;
    for (;;) {
        r += m25;
        // A band that has turned inside out also ends the round. In a first column 500 mils wide,
        // left is 500 and right 450, so the second round follows at once without trying a ring.
        if (r > limit || right < left || top < bottom) {
            // Inner cells have had the 50 mil band from the start, so there is nothing looser to
            // try.
            if (!retry) return false;
            left = xMin + m50, right = xMax - m50, bottom = yMin + m50, top = yMax - m50;
            if (right < left || top < bottom) return false;
            // The second round searches around the cell centre that the caller passed in. Clearing
            // retry ensures that there is no third round; limit keeps its value for edge cells.
            cx = givenX, cy = givenY, r = 0;
            retry = false;
            // The retry starts at radius 0: the given start point itself.
            if (!rejected(cx, cy)) {
                x = cx;
                y = cy;
                return true;
            }
            continue;
        }
        // Eight directions per ring, starting along +X, and the first free one wins. With a radius
        // of 25 the first two candidates are (25, 0) and (17.7, 17.7) from the centre. As the
        // rings grow by 25 mils, the spot found is on the nearest ring that has one.
        for (int a = 0; a < 360; a += 45) {
            const double px = cx + r * std::cos(mdlCalculateExtents::degToRad(a));
            const double py = cy + r * std::sin(mdlCalculateExtents::degToRad(a));
            if (!rejected(px, py)) {
                x = px;
                y = py;
                return true;
            }
        }
    }
}

void frmStepSelectSurfaceMapPoints::placePointsAvoidingComponents(int16_t cols, int16_t rows,
                                                                  std::vector<SurfaceMapComponentBox> boxes) {
    // Offsets from bottom-side components are mirrored in X before they are turned back.
    const SurfaceMapBoxIndex index(std::move(boxes), strCurrentSide != "Top", boxLookup);
    // Lives across all cells: once the viewer fails a check, the remaining cells of this placement
    // go without it.
    bool checkOff = false;
    int32_t n = 0;
    if (!walkCells(cols, rows, "Placing surface map points that avoid components.",
                   [&](int r, int c, double x, double y) {
                       // Counts every visited cell, also one without a free spot, so the names can
                       // have gaps: if only the second cell is full, the points on top are "01"
                       // and "03".
                       ++n;
                       // The cell bounds: the last column and row end at the board's extents.
                       const double xMin = c * dblGridSpacing, yMin = r * dblGridSpacing;
                       const double xMax = c == cols - 1 ? dblXExtent : xMin + dblGridSpacing;
                       const double yMax = r == rows - 1 ? dblYExtent : yMin + dblGridSpacing;
                       // Copies, because x and y are the walk's values, while findFreeSpotInCell
                       // writes the spot it found into its arguments.
                       double px = x, py = y;
                       if (findFreeSpotInCell(xMin, xMax, yMin, yMax, cols, rows, static_cast<int16_t>(c + 1),
                                              static_cast<int16_t>(r + 1), px, py, index, checkOff))
                           createPoint(n, px, py, cellName(r, c));
                   }))
        return;
    // A viewer that failed the point check is said once, when the placement ends.
    const std::string note = checkOff ? std::string(kCrLf) + kCrLf +
                                            "The viewer could not check points against the board outline; that check "
                                            "was left out."
                                      : std::string();
    if (vsgPoints.rows() <= 1)
        noPointsPlaced(note);
    else if (checkOff)
        mdlMain::showMessageBox(note.substr(4), ui::MsgButtons::Ok, ui::MsgIcon::None,
                                "K7R Tracewise Surface Map Placement");
}

// ---- Create New Mesh

bool frmStepSelectSurfaceMapPoints::writeSurfaceMapNdf(const std::string& path) {
    auto& points = sidePoints();
    // False means that there is nothing to write; the callback in cmdApply_Click turns it into an
    // exception.
    if (!points || points->Count() == 0) return false;
    // Read from the option table now, not taken from the last placement, so a changed angle counts
    // for the next mesh without placing the points again.
    const int16_t angle = compat::toInt16(compat::parseRegionalNumber(vsgPlacementOption_.text(2, 1)));
    udtSideOptions[topSide() ? 0 : 1].intMinimumAngle = angle;
    // Rounded to whole mils, so that mirroring a whole X gives a whole X again.
    const double xExtentMils = std::nearbyint(mdlFormatData::pageUnitsToMils(dblXExtent));
    std::vector<mdlMain::SurfaceMapExchangePoint> out;
    // Every value the program gets is checked before the file is written.
    const auto whole = [](double mils, const std::string& what) {
        // In the default rounding mode halves go to the even neighbour: 100.5 becomes 100 and
        // 101.5 becomes 102.
        const double v = std::nearbyint(mils);
        // Written as a negated range, so that NaN, for which every comparison is false, is refused
        // as well.
        if (!(v >= -32768 && v <= 32767))
            throw compat::Error(compat::err::Overflow, "frmStepSelectSurfaceMapPoints",
                                what + " " + compat::generalNumberText(mils) + " mils is beyond 32767 mils.");
        return static_cast<int32_t>(v);
    };
    // The results are dropped on purpose: these two calls only throw when the board is too large.
    whole(xExtentMils, "The board's X extent");
    whole(mdlFormatData::pageUnitsToMils(dblYExtent), "The board's Y extent");
    for (const auto& p : *points) {
        // Old mesh numbers are cleared for every point. renumberMeshPoints sets the new ones, and
        // a point that the result does not mention keeps 0.
        p->intPointNumber = 0;
        if (p->strType == "Empty") continue;
        int32_t x = whole(mdlFormatData::pageUnitsToMils(p->dblXLocation), "X of point " + p->strName);
        // The bottom side is written mirrored: with an extent of 5000 an X of 1200 becomes 3800.
        // CreateMeshTriangle turns it back.
        if (!topSide()) x = whole(std::fabs(x - xExtentMils), "X of point " + p->strName);
        const int32_t y = whole(mdlFormatData::pageUnitsToMils(p->dblYLocation), "Y of point " + p->strName);
        // The table row must show exactly the whole mils that go into the file, since
        // renumberMeshPoints finds a row again by comparing these texts.
        setPointRowCoordinates(p->strName, x, y);
        out.push_back({x, y, p->dblDeltaZ});
    }
    mdlMain::writeSurfaceMapExchangeFile(path, angle, out);
    return true;
}

void frmStepSelectSurfaceMapPoints::setPointRowCoordinates(const std::string& name, int32_t x, int32_t y) {
    // Looks for the name in column 3, starting below the header. A name without a row is passed
    // over silently.
    const int r = vsgPoints.findRow(name, 1, 3, true, true);
    if (r > 0 && r < vsgPoints.rows()) {
        vsgPoints.setText(r, 4, std::to_string(x));
        vsgPoints.setText(r, 5, std::to_string(y));
    }
}

void frmStepSelectSurfaceMapPoints::renumberMeshPoints(const std::vector<std::string>& lines) {
    // Rows that no result line matches, such as those of empty cells, keep "--" as their number.
    for (int r = 1; r < vsgPoints.rows(); ++r) vsgPoints.setText(r, 0, "--");
    for (const std::string& line : lines) {
        const std::vector<std::string> f = blankFields(line);
        // A line must hold X, Y and the number, each parted by one blank; shorter lines are
        // skipped.
        if (f.size() < 3) continue;
        for (int r = 1; r < vsgPoints.rows(); ++r) {
            // A comparison of texts, not of values: "1200 850 7" gives number 7 to the row showing
            // 1200 and 850, but "1200.0" would not match. It therefore depends on
            // writeSurfaceMapNdf having rewritten columns 4 and 5 just before.
            if (vsgPoints.text(r, 4) != f[0] || vsgPoints.text(r, 5) != f[1]) continue;
            vsgPoints.setText(r, 0, f[2]);
            double id = 0;
            auto& points = sidePoints();
            // The point takes the number only if it is in the collection and the text parses; the
            // table shows the text in any case.
            if (points && points->Exists(vsgPoints.text(r, 3)) && compat::tryParseEnglishNumber(f[2], id))
                points->Item(vsgPoints.text(r, 3))->intPointNumber = compat::toInt16(id);
            break;
        }
    }
}

// Draws the mesh from the result lines. True means that something went wrong, and then
// cmdApply_Click leaves the points without new numbers.
bool frmStepSelectSurfaceMapPoints::CreateMeshTriangle(const std::vector<std::string>& pointLines,
                                                       const std::vector<std::string>& triangleLines) {
    const std::string title = "frmStepSelectSurfaceMapPoints, CreateMeshTriangle";
    const bool top = topSide();
    const double xExtentMils = mdlFormatData::pageUnitsToMils(dblXExtent);
    // Turns a result coordinate in mils into page units and undoes the bottom side's mirroring:
    // with an extent of 5000, 3800 becomes 1200 again. False tells the reader that the text is no
    // number.
    const mdlMain::MeshPointLocator locate = [&](const std::string& x, const std::string& y, double& px, double& py) {
        double vx = 0, vy = 0;
        if (!compat::tryParseEnglishNumber(x, vx) || !compat::tryParseEnglishNumber(y, vy)) return false;
        px = mdlFormatData::milsToPageUnits(top ? vx : std::fabs(vx - xExtentMils));
        py = mdlFormatData::milsToPageUnits(vy);
        return true;
    };
    bool failed = false;
    try {
        const mdlMain::MeshResult mesh =
            mdlMain::readMeshResult(pointLines, triangleLines, "MapPointID.ndf", "TriangelMesh.ndf", locate, true);
        // Skipped parts are reported and make the result true, yet the rest of the mesh is still
        // drawn and kept.
        if (!mesh.strSkipped.empty()) {
            mdlMain::showMessageBox(mesh.strSkipped, ui::MsgButtons::Ok, ui::MsgIcon::None, title);
            failed = true;
        }
        const int16_t g = boardGeometry();
        const auto layer = static_cast<int16_t>(top ? gProject->intSurfaceMapMeshTopLayerNumber
                                                    : gProject->intSurfaceMapMeshBottomLayerNumber);
        int32_t pos = 0;
        if (mdlMain::drawMeshEntity(g, layer, mesh, pos) < 0) {
            // A position despite the error means that an entity was begun; it is deleted, as no
            // member would refer to it.
            if (pos > 0) vxeditor::instance().deleteEntity(g, pos);
            mdlMain::showMessageBox("", ui::MsgButtons::Ok, ui::MsgIcon::None, title);
            return true;
        }
        // From here on the side counts as having a mesh, which is what updateFinishEnabled looks
        // at.
        sideMeshDataPos() = pos;
        vxeditor::instance().setEntityColour(g, pos, true, 249, 252, 120);
        if (enabled() && vsgPoints.enabled() && visible()) vsgPoints.setFocus();
    } catch (const std::exception& e) {
        mdlMain::showMessageBox(e.what(), ui::MsgButtons::Ok, ui::MsgIcon::None, title);
        return true;
    }
    return failed;
}

// Replaces the side's mesh: the old one is deleted, the points are written to a file, the external
// program runs, and its result is drawn and used to renumber the points. Drawing is switched off
// first and comes back at the end.
void frmStepSelectSurfaceMapPoints::cmdApply_Click() {
    const std::string title = "frmStepSelectSurfaceMapPoints, cmdApply_Click";
    vxeditor::VxControl& vx = vxeditor::instance();
    vx.setDrawing(false);
    if (chkViewMesh_.value() != 1) {
        chkViewMesh_.setValue(1);
        chkViewMesh_Click();
    }
    pointer(ui::MousePointer::Hourglass);
    const int16_t g = boardGeometry();
    mdlMain::TriangulationRequest request;
    const clsProject& project = *gProject;
    const std::string panelKey = std::to_string(project.intCurrentPanelGeometryNumber);
    // Takes the rotation of the first instance of this board on the current panel. Without such a
    // panel or instance, the request keeps its default rotation.
    if (project.colPanels()->Exists(panelKey))
        for (const auto& i : *project.colPanels()->Item(panelKey)->colBoardInstances())
            if (i->intGeometrynumber == g) {
                request.intBoardRotation = compat::toInt32(i->sglRotation);
                break;
            }
    // A reference to the side's own position. It must be 0 once the entity is gone, so that a
    // failed run leaves the side without a mesh and Finish off.
    int32_t& mesh = sideMeshDataPos();
    std::string failure;
    if (mesh > 0) {
        // The blank only makes failure non-empty, which skips the run; the message for this case,
        // in the last else branch, does not show it.
        if (vx.deleteEntity(g, mesh) < 0) failure = " ";
        else mesh = 0;
    }
    if (failure.empty()) {
        request.intXExtentMils = compat::toInt32(mdlFormatData::pageUnitsToMils(dblXExtent));
        request.intYExtentMils = compat::toInt32(mdlFormatData::pageUnitsToMils(dblYExtent));
        bool written = true;
        // runTriangulation calls this with the path to write. An exception is the way to report a
        // failure; written remembers that the cause was an empty side and not, for example, a
        // coordinate out of range.
        request.writeInput = [&](const std::string& path) {
            if (!writeSurfaceMapNdf(path)) {
                written = false;
                throw std::runtime_error("The side has no points.");
            }
        };
        request.busyForm = this;
        request.strStepLog = logPath_;
        // While this is set, the viewer handlers and KeySelect return at once, so the points
        // cannot be edited through them between writing the file and reading the result.
        running_ = true;
        const mdlMain::TriangulationOutcome run = mdlMain::runTriangulation(request);
        running_ = false;
        using S = mdlMain::TriangulationOutcome::Status;
        const std::string access = std::string("Files attempting to access:  ") + kCrLf + "\t" + run.strProgram +
                                   kCrLf + "\t" + run.strInput + kCrLf + "\t" + run.strPointIds + kCrLf + "\t" +
                                   run.strTriangles + kCrLf + "\t" + run.strLog;
        switch (run.status) {
            case S::FolderMissing:
                mdlMain::showMessageBox("Folder does not exist.  Looking for " + mdlMain::g_strHomeDir + "/bin" + kCrLf +
                                            kCrLf + access,
                                        ui::MsgButtons::Ok, ui::MsgIcon::Information, title);
                break;
            case S::ProgramMissing:
                mdlMain::showMessageBox(std::string("Executable file (meshTriangulator.exe) could not be found.") +
                                            kCrLf + kCrLf + access,
                                        ui::MsgButtons::Ok, ui::MsgIcon::Information, title);
                break;
            case S::InputFailed:
                mdlMain::showMessageBox(std::string("Error creating temporary NDF files.") + kCrLf + kCrLf +
                                            "Files attempting to create:  " + kCrLf + "\t" + run.strInput + kCrLf +
                                            "\t" + run.strPointIds + kCrLf + "\t" + run.strTriangles + kCrLf + "\t" +
                                            run.strLog + (written ? kCrLf + run.strMessage : std::string()),
                                        ui::MsgButtons::Ok, ui::MsgIcon::Information, title);
                break;
            case S::ProgramErrors:
                mdlMain::showMessageBox(run.strMessage, ui::MsgButtons::Ok, ui::MsgIcon::None);
                break;
            case S::RunFailed:
                // The only outcome that fills failure, and so the only one that also shows the
                // command line below.
                failure = run.strMessage;
                break;
            case S::Done:
                // The new numbers are given only when the mesh was drawn and nothing was skipped.
                if (!CreateMeshTriangle(run.pointLines, run.triangleLines)) renumberMeshPoints(run.pointLines);
                break;
        }
        if (!failure.empty()) {
            std::string command = run.strProgram;
            for (const std::string& a : run.arguments) command += " " + a;
            mdlMain::showMessageBox("System error description:  " + failure + kCrLf + kCrLf + access + kCrLf + kCrLf +
                                        "Command line attempted was:  " + kCrLf + command,
                                    ui::MsgButtons::Ok, ui::MsgIcon::Information, title);
        }
    } else {
        mdlMain::showMessageBox(std::string("System error description:  ") + kCrLf + kCrLf, ui::MsgButtons::Ok,
                                ui::MsgIcon::Information, title);
    }
    pointer(ui::MousePointer::Default);
    // After the old mesh is deleted and the run fails, the position is 0 and Finish goes off; if
    // the delete was refused, the old mesh still counts.
    updateFinishEnabled();
    if (!blnCancelling) {
        vx.setDrawing(true);
        vx.redraw();
    }
}

// ---- editing

void frmStepSelectSurfaceMapPoints::handleAddWindowSelection(double MouseDownX, double MouseDownY,
                                                           bool blnDisplayErrMsgs) {
    if (running_) return;
    addPoint(MouseDownX, MouseDownY, blnDisplayErrMsgs);
}

// Claims the first "Empty" row of the cell for a new point. The index comes from the row's name:
// "07" gives 6. The row already says "Laser" on return, so the caller must fill in the new
// position; without such a row intIndex keeps the caller's value.
void frmStepSelectSurfaceMapPoints::reuseEmptyCell(const std::string& strCell, bool& blnFound, int& intIndex) {
    blnFound = false;
    for (int r = 1; r < vsgPoints.rows(); ++r) {
        if (vsgPoints.text(r, 2) != "Empty" || vsgPoints.text(r, 1) != strCell) continue;
        intIndex = static_cast<int>(compat::parseEnglishNumber(vsgPoints.text(r, 3))) - 1;
        blnFound = true;
        vsgPoints.setText(r, 2, "Laser");
        vsgPoints.setRowSelected(r, false);
        return;
    }
}

// Adds a point, or moves the selected ones when gAdd is not set. The new symbol is drawn before
// anything old is deleted, so a refusal by the viewer costs no existing point.
bool frmStepSelectSurfaceMapPoints::addPoint(double dblX, double dblY, bool blnShowMessages) {
    const auto refuse = [&](const std::string& text) {
        if (blnShowMessages) mdlMain::showMessageBox(text, ui::MsgButtons::Ok, ui::MsgIcon::None);
        return false;
    };
    try {
        if (dblGridSpacing <= 0) return refuse("Grid spacing has not been set. Please enter a Grid spacing value.");
        // The viewer reports drawing coordinates in the bottom view too: X is never negated.
        int16_t rows = 0, cols = 0;
        getGridCellCounts(rows, cols);
        if (dblX < 0 || dblX > cols * dblGridSpacing || dblY < 0 || dblY > rows * dblGridSpacing)
            return refuse("You cannot place a map point outside of the grid.");
        // A second test, because whole cells can reach past the board: with 3 columns of 100 and
        // an extent of 230, X = 250 lies in the grid but off the board.
        if (dblX > dblXExtent || dblY > dblYExtent)
            return refuse("You cannot place a map point outside of the board extents");
        const bool top = strCurrentSide == "Top";
        const int16_t g = boardGeometry();
        std::vector<int32_t>& list = top ? varTopPointDataPos : varBottomPointDataPos;
        auto& points = top ? colTopSurfaceMapPoints : colBottomSurfaceMapPoints;
        if (!points) points = std::make_shared<colSurfaceMapPoints>();
        // Without an empty row to reuse, the point goes to the end of the list: after 12 entries,
        // a new point on top is "013".
        int index = static_cast<int>(list.size());
        const std::string cell = mdlMain::getSurfaceMapCellName(dblX, dblY, dblGridSpacing);
        // A move: the selected points go only once the new symbol stands (below).
        const std::vector<int> moving = gAdd ? std::vector<int>{} : vsgPoints.selectedRows();
        bool found = false;
        int reused = -1;
        // Only looks, unlike reuseEmptyCell, which changes the row: at this stage the symbol may
        // still be refused.
        for (int r = 1; r < vsgPoints.rows() && reused < 0; ++r)
            if (vsgPoints.text(r, 2) == "Empty" && vsgPoints.text(r, 1) == cell) reused = r;
        const std::string name = [&] {
            int i = index;
            if (reused > 0) i = static_cast<int>(compat::parseEnglishNumber(vsgPoints.text(reused, 3))) - 1;
            return (top ? "0" : "") + std::to_string(i + 1);
        }();
        vxeditor::VxControl& vx = vxeditor::instance();
        int32_t pos = 0;
        vx.addInsert(g, intPointGeometryNumber, name, 18, dblX, dblY, 0.0, 0,
                     static_cast<int16_t>(top ? gProject->intSurfaceMapPointTopLayerNumber
                                              : gProject->intSurfaceMapPointBottomLayerNumber),
                     pos);
        // A symbol that was drawn but refused its flag is removed again.
        if (pos <= 0 || vx.setEntityClassWord(g, pos, mdlMain::kSurfaceMapItemFlag) < 0) {
            if (pos > 0) vx.deleteEntity(g, pos);
            return refuse("An error occurred while adding a point.");
        }
        if (!moving.empty()) {
            // Works on the rows still selected in the table, the same ones that moving holds.
            cmdDeletePnt_Click();
            // The delete may have removed rows: look for the cell's "Empty" row again.
            reused = -1;
        }
        reuseEmptyCell(cell, found, index);
        const std::string mils = compat::regionalNumberText(mdlFormatData::pageUnitsToMils(dblX)) + "\t" +
                                 compat::regionalNumberText(mdlFormatData::pageUnitsToMils(dblY));
        std::string finalName = (top ? "0" : "") + std::to_string(index + 1);
        // The delete can free a row in the target cell. If "05", alone in its cell, is moved
        // within that cell while the list has 12 entries, the symbol is first drawn as "013"; then
        // the emptied row 05 is reused and the symbol is renamed "05".
        if (finalName != name) vx.renameInsert(g, pos, finalName);
        if (found) {
            // The emptied point is still in the collection under its name, so it is updated and
            // not added.
            auto p = points->Item(finalName);
            p->strType = "Laser";
            p->dblXLocation = dblX;
            p->dblYLocation = dblY;
            p->strZone = cell;
            const int r = vsgPoints.findRow(finalName, 1, 3, true, true);
            if (r > 0) {
                vsgPoints.setText(r, 4, compat::regionalNumberText(mdlFormatData::pageUnitsToMils(dblX)));
                vsgPoints.setText(r, 5, compat::regionalNumberText(mdlFormatData::pageUnitsToMils(dblY)));
            }
        } else {
            // Grows the list by the new entry. Entries of deleted points stay as 0, so a new point
            // does not take the number of an earlier one this way.
            list.resize(static_cast<size_t>(index) + 1, 0);
            vsgPoints.addItem(std::to_string(vsgPoints.rows()) + "\t" + cell + "\tLaser\t" + finalName + "\t" + mils +
                              "\tFALSE");
            points->Add(finalName, g, dblX, dblY, cell, "Laser", 0, 0, finalName);
        }
        list[static_cast<size_t>(index)] = pos;
        vx.highlightInserts(finalName, true, 252, 55, 39);
        while (vsgPoints.selectedCount() > 0) vsgPoints.setRowSelected(vsgPoints.selectedRow(0), false);
        updateCreateMeshButton();
        vx.redraw();
        // The points no longer match the mesh, so it has to be created again first.
        cmdFinish.setEnabled(false);
        return true;
    } catch (const std::exception& e) {
        if (blnShowMessages)
            mdlMain::showMessageBox(e.what(), ui::MsgButtons::Ok, ui::MsgIcon::None,
                                    "frmStepSelectSurfaceMapPoints, DelPointForMove");
        return false;
    }
}

// Keeps the last row of a cell as "Empty", so that the cell stays listed and its number can be
// reused; other rows are removed. Deleting both points of a cell removes the first row and leaves
// the second as "Empty".
void frmStepSelectSurfaceMapPoints::emptyPointRow(int lngRow, bool& blnKeepRow) {
    const std::string cell = vsgPoints.text(lngRow, 1);
    blnKeepRow = true;
    for (int r = 1; r < vsgPoints.rows(); ++r)
        if (r != lngRow && vsgPoints.text(r, 1) == cell) {
            blnKeepRow = false;
            break;
        }
    vsgPoints.setText(lngRow, 2, "Empty");
    if (!blnKeepRow) vsgPoints.removeItem(lngRow);
}

void frmStepSelectSurfaceMapPoints::cmdDeletePnt_Click() {
    const std::string title = "frmStepSelectSurfaceMapPoints, cmdDeletePnt_Click";
    try {
        // Asks once, at the first selected X-Ray row. After Yes those rows are still passed over
        // below, as only "LASER" rows are deleted.
        for (int r = 1; r < vsgPoints.rows(); ++r)
            if (compat::upperCase(vsgPoints.text(r, 2)) == "X-RAY" && vsgPoints.isRowSelected(r)) {
                if (mdlMain::showMessageBox(std::string("X-Ray points will not be deleted.") + kCrLf + kCrLf +
                                                "Do you wish to continue anyway?",
                                            ui::MsgButtons::YesNo, ui::MsgIcon::Question) != ui::MsgResult::Yes)
                    return;
                break;
            }
        const int16_t g = boardGeometry();
        std::vector<int32_t>& list = sidePointDataPos();
        auto& points = sidePoints();
        vxeditor::VxControl& vx = vxeditor::instance();
        // From the bottom row up, so that a removed row does not move the ones still to come.
        std::vector<int> rows = vsgPoints.selectedRows();
        std::sort(rows.begin(), rows.end());
        for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
            const int r = *it;
            const std::string name = vsgPoints.text(r, 3);
            const int n = static_cast<int>(compat::parseEnglishNumber(name));
            // The name leads to the position: "07" parses to 7 and reads entry 6. A number outside
            // the list gives 0, and the row is skipped.
            const int32_t pos = n >= 1 && static_cast<size_t>(n) <= list.size() ? list[static_cast<size_t>(n) - 1] : 0;
            if (compat::upperCase(vsgPoints.text(r, 2)) != "LASER" || intPointGeometryNumber <= 0 || pos <= 0) continue;
            // Stops at the first refusal. Rows handled before it stay deleted, and this one keeps
            // both row and symbol.
            if (vx.deleteEntity(g, pos) < 0) {
                cmdDeletePnt.setEnabled(false);
                cmdMovePnt.setEnabled(false);
                mdlMain::showMessageBox("", ui::MsgButtons::Ok, ui::MsgIcon::None, title);
                return;
            }
            bool keep = true;
            emptyPointRow(r, keep);
            // Zeroed and not erased, because the place in the list is the point's number; erasing
            // would shift all later points.
            list[static_cast<size_t>(n) - 1] = 0;
            if (points && points->Exists(name)) {
                // The collection follows the table: the point stays as "Empty" while its row is
                // kept and goes when the row goes.
                points->Item(name)->strType = "Empty";
                if (!keep) points->Remove(name);
            }
            vx.redraw();
        }
        cmdDeletePnt.setEnabled(false);
        cmdMovePnt.setEnabled(false);
        vsgPoints.clearSelection();
        // the current row, when there is one, is selected again and shown
        const int current = vsgPoints.row();
        if (current > 0 && current < vsgPoints.rows()) {
            vsgPoints.select(current, 1, current, 1);
            showCurrentPoint();
        } else {
            vx.setPointPicking(false);
        }
        updateCreateMeshButton();
        // As after adding a point, the mesh is out of date.
        cmdFinish.setEnabled(false);
        if (visible() && vsgPoints.enabled()) vsgPoints.setFocus();
    } catch (const std::exception& e) {
        mdlMain::showMessageBox(e.what(), ui::MsgButtons::Ok, ui::MsgIcon::None, title);
    }
}

// Only starts the picking. addPoint takes the selected rows as the points to move when gAdd is not
// set.
void frmStepSelectSurfaceMapPoints::cmdMovePnt_Click() { vxeditor::instance().setPointPicking(true); }

// Brings highlights, buttons and zoom into line with the table's selection.
void frmStepSelectSurfaceMapPoints::updatePointSelection() {
    // Set while handleSelectedItem changes several rows; it calls this method itself once they are
    // all done.
    if (blnInternalSelection) return;
    if (vsgPoints.rows() < 2 || vsgPoints.text(1, 1).empty()) return;
    vxeditor::VxControl& vx = vxeditor::instance();
    vx.clearSelection();
    cmdDeletePnt.setEnabled(false);
    cmdMovePnt.setEnabled(false);
    const std::vector<int32_t>& list = sidePointDataPos();
    bool laserDrawn = false;
    for (int r = 1; r < vsgPoints.rows(); ++r) {
        const std::string& type = vsgPoints.text(r, 2);
        // Column 6 remembers the highlight, so the viewer is called only for rows whose state
        // changes.
        const bool colored = vsgPoints.text(r, 6) == "TRUE";
        if (!vsgPoints.isRowSelected(r) || type == "Empty") {
            // An unselected row, or a selected empty cell, loses its highlight.
            if (colored) {
                vsgPoints.setText(r, 6, "FALSE");
                vx.highlightInserts(vsgPoints.text(r, 3), true, 252, 55, 39);
            }
            continue;
        }
        int32_t pos = 0;
        double n = 0;
        if (!compat::tryParseEnglishNumber(vsgPoints.text(r, 3), n)) n = 0;
        // The range is tested before the cast, so a name that is no number, read as 0, or one past
        // the end of the list finds no position.
        if (n >= 1 && n <= static_cast<double>(list.size())) pos = list[static_cast<size_t>(n) - 1];
        if (intPointGeometryNumber <= 0 || pos <= 0) continue;
        if (type == "Laser") laserDrawn = true;
        if (!colored) {
            vsgPoints.setText(r, 6, "TRUE");
            vx.setEntityColour(intPointGeometryNumber, pos, true, 255, 255, 255);
        }
    }
    const int selected = vsgPoints.selectedCount();
    // A drawn laser point has to be among the selected rows. Delete then takes any number of rows,
    // Move exactly one.
    if (selected > 0 && laserDrawn) {
        cmdDeletePnt.setEnabled(true);
        cmdMovePnt.setEnabled(selected == 1);
    }
    if (chkZoomToCell.value() == 1) ZoomIn();
    strCurrentRefName.clear();
    // Remembers the point whose highlight showCurrentPoint takes away next. Without a current row
    // it is the first highlighted one.
    if (vsgPoints.row() > 0) {
        strCurrentRefName = vsgPoints.text(vsgPoints.row(), 3);
    } else {
        for (int r = 0; r < vsgPoints.rows(); ++r)
            if (vsgPoints.text(r, 6) == "TRUE") {
                strCurrentRefName = vsgPoints.text(r, 3);
                break;
            }
    }
    vx.redraw();
}

// Splits the name of the first selected cell at its first digit: letters "AB" and number 12 for
// "AB12". The letters become their place in the row letter table, counted from 1; letters not in
// the table leave intLetter unchanged. False means that no selected row has a cell name.
bool frmStepSelectSurfaceMapPoints::getSelectedCell(int16_t& intLetter, int16_t& intColumn) {
    std::string cell;
    for (const int r : vsgPoints.selectedRows())
        if (!vsgPoints.text(r, 1).empty()) {
            cell = vsgPoints.text(r, 1);
            break;
        }
    if (cell.empty()) return false;
    const size_t digit = cell.find_first_of("0123456789");
    if (digit == std::string::npos)
        throw compat::Error(compat::err::TypeMismatch, kName, "The cell name \"" + cell + "\" has no column number.");
    intColumn = compat::toInt16(compat::parseEnglishNumber(cell.substr(digit)));
    const auto& letters = mdlMain::getSurfaceMapRowLetters();
    const auto at = std::find(letters.begin(), letters.end(), std::string_view(cell).substr(0, digit));
    if (at != letters.end()) intLetter = static_cast<int16_t>(at - letters.begin() + 1);
    return true;
}

void frmStepSelectSurfaceMapPoints::ZoomIn() {
    try {
        int16_t letter = 0, column = 0;
        if (!getSelectedCell(letter, column)) return;
        // 200 mils of surroundings on each side. Column and row count from 1, so column 3 with a
        // spacing of 100 spans 200 to 300 before this margin is added.
        const double m = mdlFormatData::milsToPageUnits(200.0);
        // The viewer zooms in drawing coordinates in the bottom view too: X is never negated.
        vxeditor::instance().zoomToWindow((column - 1) * dblGridSpacing - m, column * dblGridSpacing + m,
                                          (letter - 1) * dblGridSpacing - m, letter * dblGridSpacing + m);
        if (vsgPoints.enabled() && visible()) vsgPoints.setFocus();
    } catch (const std::exception& e) {
        mdlMain::showMessageBox(e.what(), ui::MsgButtons::Ok, ui::MsgIcon::None, "frmStepSelectSurfaceMapPoints, ZoomIn");
    }
}

void frmStepSelectSurfaceMapPoints::chkZoomToCell_Click() {
    if (chkZoomToCell.value() == 1) ZoomIn();
    else if (vsgPoints.enabled() && visible()) vsgPoints.setFocus();
}



// ---- viewer input

void frmStepSelectSurfaceMapPoints::handleWindowSelection(float sglStartX, float sglStartY, float sglEndX,
                                                          float sglEndY, int16_t, int16_t, float, float,
                                                          bool blnCTLDown) {
    if (running_) return;
    // The window may be dragged in any direction, so its corners are put in order first. Points
    // exactly on the border count as inside.
    const double x0 = std::min(sglStartX, sglEndX), x1 = std::max(sglStartX, sglEndX);
    const double y0 = std::min(sglStartY, sglEndY), y1 = std::max(sglStartY, sglEndY);
    auto& points = sidePoints();
    // With CTRL the window adds to the selection; without it the selection is replaced.
    if (!blnCTLDown) vsgPoints.clearSelection();
    for (int r = 1; r < vsgPoints.rows() && points; ++r) {
        if (!points->Exists(vsgPoints.text(r, 3))) continue;
        // Emptied points keep their last location in the collection, so their rows can be selected
        // too; updatePointSelection gives them no highlight.
        const auto p = points->Item(vsgPoints.text(r, 3));
        if (p->dblXLocation >= x0 && p->dblXLocation <= x1 && p->dblYLocation >= y0 && p->dblYLocation <= y1)
            vsgPoints.setRowSelected(r, true);
    }
    updatePointSelection();
}

void frmStepSelectSurfaceMapPoints::handleRightMouseUp(int16_t Button, int16_t, float, float, bool) {
    if (running_ || Button != 2) return;
    const auto notEditable = [] {
        mdlMain::showMessageBox("Top Side Reference and X-ray points are not editable", ui::MsgButtons::Ok,
                                ui::MsgIcon::None);
    };
    const std::vector<int> rows = vsgPoints.selectedRows();
    // Nothing selected: only the add menu makes sense, and only while points can be added at all.
    if (rows.empty()) {
        if (!cmdAddPnt.enabled()) return;
        mnuPopUpAdd.item("mnuAddPoints").setChecked(cmdAddPnt.value() == 1);
        mnuPopUpAdd.popup();
        return;
    }
    // A single row is judged by its type: an empty cell gets no menu, a laser point the full one,
    // anything else the message.
    if (rows.size() == 1) {
        const std::string type = vsgPoints.text(rows[0], 2);
        if (type == "Empty") return;
        if (type != "Laser") return notEditable();
        mnuPopUpMenu.item("mnuDelete").setEnabled(true);
        mnuPopUpMenu.item("mnuMove").setEnabled(true);
        mnuPopUpMenu.popup();
        return;
    }
    bool laser = false;
    for (const int r : rows) laser = laser || vsgPoints.text(r, 2) == "Laser";
    if (!laser) return notEditable();
    // In a mixed selection the menu follows the buttons, whose state updatePointSelection worked
    // out from the same rows.
    mnuPopUpMenu.item("mnuDelete").setEnabled(cmdDeletePnt.enabled());
    mnuPopUpMenu.item("mnuMove").setEnabled(cmdMovePnt.enabled());
    mnuPopUpMenu.popup();
}

// A click in the viewer; value is the name of the point hit, or blank when it hit none. A blank
// click clears the selection unless CTRL is held.
void frmStepSelectSurfaceMapPoints::handleSelectedItem(const std::string& keyword, const std::string& value,
                                                       bool blnCTLDown) {
    (void)keyword;
    // The second flag stops a nested call, should one of the changes below lead back here.
    if (running_ || blnInHandleSelectedItem_) return;
    blnInHandleSelectedItem_ = true;
    try {
        if (cmdAddPnt.value() != 0) cmdAddPnt.setValue(0);  // its click ends the point adding
        if (value.find_first_not_of(" \t") == std::string::npos) {
            if (!blnCTLDown) {
                // Keeps updatePointSelection quiet during the clearing; it is called once
                // afterwards, with the flag off again.
                blnInternalSelection = true;
                vsgPoints.clearSelection();
                blnInternalSelection = false;
                cmdDeletePnt.setEnabled(false);
                cmdMovePnt.setEnabled(false);
                updatePointSelection();
            }
        } else {
            pointer(ui::MousePointer::Hourglass);
            bool changed = false;
            blnInternalSelection = true;
            for (int r = 1; r < vsgPoints.rows(); ++r) {
                if (vsgPoints.text(r, 3) == value) {
                    // The clicked point is toggled, so a second click on it deselects it. Without
                    // CTRL all other rows lose their selection.
                    vsgPoints.setRowSelected(r, !vsgPoints.isRowSelected(r));
                    vsgPoints.setTopRow(r);
                    changed = true;
                } else if (!blnCTLDown && vsgPoints.isRowSelected(r)) {
                    vsgPoints.setRowSelected(r, false);
                    changed = true;
                }
            }
            // Must be off before updatePointSelection is called, which would otherwise return at
            // once.
            blnInternalSelection = false;
            if (chkZoomToCell.value() == 1) ZoomIn();
            if (changed) updatePointSelection();
        }
    } catch (const std::exception& e) {
        // An exception can leave the loop with the flag set; left on, it would make
        // updatePointSelection ignore all later selections.
        blnInternalSelection = false;
        mdlMain::showMessageBox(e.what(), ui::MsgButtons::Ok, ui::MsgIcon::None,
                                "frmStepSelectSurfaceMapPoints, handleSelectedItem");
    }
    pointer(ui::MousePointer::Default);
    blnInHandleSelectedItem_ = false;
}

void frmStepSelectSurfaceMapPoints::KeySelect(int16_t KeyCode) {
    if (running_) return;
    // The arrows move the current row; its enter-cell event shows the point. A grid
    // without a current column yet gets the first, so that the move enters a cell.
    const int r = vsgPoints.row(), c = std::max(vsgPoints.col(), 0);
    // 40 is the down arrow and 38 the up arrow. The moves stop at the last row and at row 1, so
    // going up does not reach the header.
    if (KeyCode == 40 && r + 1 <= vsgPoints.rows() - 1) vsgPoints.setRowCol(r + 1, c);
    else if (KeyCode == 38 && r > 1) vsgPoints.setRowCol(r - 1, c);
}

void frmStepSelectSurfaceMapPoints::ocxResetGraphicDisplay() {
    vxeditor::VxControl& vx = vxeditor::instance();
    vx.clearSelection();
    vx.clearInsertColours();
    const int16_t g = boardGeometry();
    vxeditor::VxControl::IntList entities;
    // If the search fails, the selection and colours are already reset, but no entity is shown
    // again.
    if (vx.findByClassMaskAlso(g, 3, mdlCADViewer::kClassOwnDrawing, entities) != 0) return;
    for (const int32_t e : entities) vx.setEntityShown(g, e, true);
}

void frmStepSelectSurfaceMapPoints::showCurrentPoint() {
    try {
        vxeditor::VxControl& vx = vxeditor::instance();
        vx.clearSelection();
        const int r = vsgPoints.row();
        if (vsgPoints.rows() > 1 && !vsgPoints.text(1, 1).empty() && r > 0) {
            const std::string type = vsgPoints.text(r, 2);
            const std::vector<int32_t>& list = sidePointDataPos();
            const auto n = static_cast<size_t>(compat::parseEnglishNumber(vsgPoints.text(r, 3)));
            // The number is checked against the list before it is used as an index; 0 stands for a
            // point that is not drawn.
            const int32_t pos = n >= 1 && n <= list.size() ? list[n - 1] : 0;
            if (type == "Empty") {
                cmdDeletePnt.setEnabled(false);
                cmdMovePnt.setEnabled(false);
                if (chkZoomToCell.value() == 1) ZoomIn();
                // An empty cell has no symbol to highlight, so only the previous point's highlight
                // is taken away.
                if (!strCurrentRefName.empty()) vx.highlightInserts(strCurrentRefName, true, 252, 55, 39);
            }
            if (intPointGeometryNumber > 0 && pos > 0) {
                cmdDeletePnt.setEnabled(type == "Laser");
                cmdMovePnt.setEnabled(type == "Laser");
                // The previous current point loses its highlight.
                if (!strCurrentRefName.empty()) vx.highlightInserts(strCurrentRefName, true, 252, 55, 39);
                if (vsgPoints.selectedCount() == 0) vsgPoints.setRowSelected(r, true);
                // Comes after the previous point has lost its highlight: when both are the same
                // point, it ends up highlighted.
                vx.setEntityColour(intPointGeometryNumber, pos, true, 255, 255, 255);
                if (chkZoomToCell.value() == 1) ZoomIn();
                if (!blnCancelling) {
                    vx.setDrawing(true);
                    vx.redraw();
                }
            }
        }
        // Kept for the next call, which takes the highlight from this point.
        strCurrentRefName = vsgPoints.text(r, 3);
    } catch (const std::exception&) {
        // A row whose name is no number shows nothing.
    }
}
