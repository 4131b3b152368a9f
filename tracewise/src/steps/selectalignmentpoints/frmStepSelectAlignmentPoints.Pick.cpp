// Picking a pad or a fiducial in the CAD view and adding it to the active group.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/clsColor.h"
#include "app/mdlCalculateExtentsInserts.h"
#include "model/mdlFormatDataUnits.h"
#include "app/mdlMainMessageBox.h"
#include "shell/main/mdlMainWindowHelpers.h"
#include "compat/Numbers.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsFiducial.h"
#include "model/clsPackage.h"
#include "model/clsPanel.h"
#include "model/clsPin.h"
#include "model/clsProject.h"
#include "model/clsSubtypePin.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colFiducials.h"
#include "model/colPackages.h"
#include "model/colPins.h"
#include "model/colSubtypePins.h"
#include "project/mdlPackageFov.h"
#include "shell/main/ViewStateCalls.h"
#include "shell/main/mdiPlexora.h"
#include "ui/Toolbar.h"
#include "steps/selectalignmentpoints/AlignmentRules.h"
#include "steps/selectalignmentpoints/AlignmentView.h"
#include "steps/selectalignmentpoints/frmStepSelectAlignmentPoints.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

using alignment::AlignmentRow;

namespace {

// Splits at "/" and keeps empty fields, so "U1/3" gives "U1" and "3" while "U1/" gives "U1" and
// "". An empty value gives no field, which handleItemSelected takes as nothing picked; without the
// early return it would come back as one empty field.
std::vector<std::string> fields(const std::string& value) {
    std::vector<std::string> out;
    if (value.empty()) return out;
    size_t at = 0;
    while (true) {
        const size_t slash = value.find('/', at);
        out.push_back(value.substr(at, slash == std::string::npos ? std::string::npos : slash - at));
        if (slash == std::string::npos) break;
        at = slash + 1;
    }
    return out;
}

// The fields of a picked item's value taken from the inserts of the selection
// path (from the component insert down, or the picked insert alone) when
// their names make up the value, so that a name holding "/" stays whole;
// otherwise the value split at "/".
std::vector<std::string> pickedFields(vxeditor::VxControl& viewer, const std::string& value) {
    int16_t depth = 0;
    std::vector<std::string> names;
    std::size_t fromComponent = std::string::npos;
    if (!value.empty() && viewer.getSelectionDepth(depth) == 0 && depth >= 0) {
        // Levels run from the outermost insert at 0 to the picked item at depth itself, hence the
        // inclusive bound; a depth of 0 still yields one name.
        for (int16_t level = 0; level <= depth; ++level) {
            int16_t holder = 0, mirror = 0, type = 0, inserted = 0, imirror = 0, itype = 0;
            int32_t pos = 0;
            double x = 0, y = 0, scale = 0, rotation = 0;
            float ix = 0, iy = 0, iscale = 0, irotation = 0;
            std::string name;
            // getSelectionLevel gives the holding geometry and the position, and getInsert turns
            // that pair into a name and a type. One failure drops the names gathered so far, so a
            // partial path is not compared and the value is split as plain text instead.
            if (viewer.getSelectionLevel(level, holder, pos, x, y, scale, rotation, mirror, type) != 0 ||
                viewer.getInsert(holder, pos, inserted, ix, iy, iscale, irotation, imirror, itype, name) != 0) {
                names.clear();
                break;
            }
            // Notes the outermost component insert (type 3) before its name is pushed, so
            // names.size() is the index that name is about to get.
            if (itype == 3 && fromComponent == std::string::npos) fromComponent = names.size();
            names.push_back(name);
        }
    }
    // The component needs at least one insert below it. With the path "B1", "R/1", "2" and the
    // value "R/1/2", the names joined from the component on equal the value, so the result is
    // "R/1" and "2", where a plain split would give three fields.
    if (fromComponent != std::string::npos && fromComponent + 1 < names.size()) {
        std::vector<std::string> path(names.begin() + static_cast<std::ptrdiff_t>(fromComponent), names.end());
        std::string joined;
        for (const std::string& n : path) joined += (joined.empty() ? "" : "/") + n;
        if (joined == value) return path;
    }
    // A lone insert named "F/1" comes back whole as one field, so the caller does not read it as
    // component "F" with pin "1".
    if (!names.empty() && names.back() == value) return {value};
    return fields(value);
}

// The result is kept in 16 bits, so it is clamped to 0..32767 before narrowing: 40000 becomes
// 32767 and does not wrap to a negative number.
int16_t fovOfPitch(double pitch) {
    int32_t fov = 0;
    int32_t resolution = 0;
    mdlPackage::getProjectFOVForPitch(pitch, fov, resolution);
    return static_cast<int16_t>(std::clamp<int32_t>(fov, 0, 32767));
}

// Goes through the display text and back, so the number has the project's unit and the rounding of
// that text. Coordinates and half widths that are measured against grid cells pass through here
// first.
double displayed(double pageUnits) {
    return compat::parseRegionalNumber(mdlFormatData::formatPageUnitsProjectUnits(pageUnits));
}

// Calls f only when a process colour exists under the key; without one the drawing keeps the
// colour it has.
void colourWith(const std::string& key, const std::function<void(int16_t, int16_t, int16_t)>& f) {
    if (auto c = alignment::processColour(key))
        f(static_cast<int16_t>(c->intRed()), static_cast<int16_t>(c->intGreen()), static_cast<int16_t>(c->intBlue()));
}

}  // namespace

// Takes one pick from the selected text to a stored row: the item is resolved through the viewer's
// current selection path, checked, turned into an AlignmentRow and handed to addPadToGroup. The
// selection must stay intact until its levels have been read, so it is cleared on a refusal or
// once the work is done.
void frmStepSelectAlignmentPoints::handleItemSelected(const std::string& keywordIn, const std::string& SelValue) {
    std::string keyword = keywordIn;
    if (keyword != "Other Insert" && keyword != "Comp/Pin" && !blnLoading) return;
    vxeditor::VxControl& viewer = vxeditor::instance();
    clsProject& p = alignment::project();
    auto parts = pickedFields(viewer, SelValue);
    // A single field has no pin part, so the pick is handled as an insert whatever keyword came
    // with it. From two fields up, the first two must both be filled.
    if (parts.size() == 1) {
        keyword = "Other Insert";
    } else if (parts.size() >= 2 && (parts[0].empty() || parts[1].empty())) {
        alignment::message("Item selected does not have valid comp/pin values.");
        return;
    }
    const auto refuseQuietly = [&] { viewer.clearSelection(); };
    const auto refuseAndRedraw = [&] {
        viewer.clearSelection();
        viewer.redraw();
    };
    // An empty value names nothing to check; while loading, another keyword does nothing.
    if (parts.empty()) return refuseQuietly();
    if (keyword != "Comp/Pin" && keyword != "Other Insert") return;
    const bool panelLevel = optAlignPanel.value();
    const auto panelGeometry = static_cast<int16_t>(p.intCurrentPanelGeometryNumber);
    AlignmentRow row;
    std::string pinName;
    std::string boardIdText;
    std::string boardName;
    int16_t boardGeometry = 0;
    int32_t dataPosition = 0;
    int16_t padFov = 0;
    int16_t colouringGeometry = 0;
    int16_t d = 0;
    int16_t holder = 0, mirror = 0, type = 0;
    int32_t pos = 0;
    double lx = 0, ly = 0, scale = 0, rotation = 0;
    // At panel level the outermost insert is the board instance holding the item.
    int32_t instancePosition = 0;
    // Leaves boardName empty and instancePosition at 0 when the outermost insert cannot be read or
    // is itself a pin or component (types 2 and 3). Users of the position therefore test for a
    // value above 0 before taking it as the board id.
    const auto readInstance = [&] {
        if (viewer.getSelectionLevel(0, holder, pos, lx, ly, scale, rotation, mirror, type) != 0) return;
        int16_t inserted = 0, imirror = 0, itype = 0;
        float ix = 0, iy = 0, iscale = 0, irotation = 0;
        std::string name;
        if (viewer.getInsert(panelGeometry, pos, inserted, ix, iy, iscale, irotation, imirror, itype, name) == 0 &&
            itype != 2 && itype != 3) {
            boardName = name;
            instancePosition = pos;
        }
    };
    // Moves strBoardKey to the picked item's board if that board exists; otherwise the earlier key
    // stays. The duplicate check and the pin number lookup further down read this key, so this has
    // to run before them.
    const auto followBoard = [&] {
        if (boardGeometry > 0 && p.colBoards()->Exists(std::to_string(boardGeometry)))
            strBoardKey = std::to_string(boardGeometry);
    };
    if (keyword == "Comp/Pin") {
        // Pads are refused while the step is set to fiducials, and the other branch refuses
        // inserts while it is set to pins.
        if (optFiducials.value()) return refuseQuietly();
        double x = 0, y = 0, xMin = 0, xMax = 0, yMin = 0, yMax = 0;
        float ownRotation = 0;
        mdlCalculateExtents::getInsertPlacement(x, y, xMin, xMax, yMin, yMax, ownRotation);
        // Runs before the level reads below because it writes the same holder and pos variables
        // that they fill.
        if (panelLevel) readInstance();
        // A pad needs a component insert above it. At depth 0 the next read would ask for level
        // -1.
        if (viewer.getSelectionDepth(d) != 0 || d < 1) return refuseQuietly();
        // The level above the pad is the component's insert, and its holder is the geometry of the
        // board carrying the component.
        viewer.getSelectionLevel(static_cast<int16_t>(d - 1), holder, pos, lx, ly, scale, rotation, mirror, type);
        boardGeometry = holder;
        // At panel level the board instance tells two placements of one board apart.
        boardIdText = std::to_string(panelLevel && instancePosition > 0 ? instancePosition : pos);
        {
            // The geometry the component's insert places: its pins for a single-pin component.
            float ix = 0, iy = 0, iscale = 0, irotation = 0;
            int16_t imirror = 0, itype = 0;
            std::string iname;
            // Cleared before the read so that an earlier pick's geometry does not linger.
            // addSinglePinComponent lists the component's pins from this member, so it has to
            // belong to the current pick.
            pickedComponentGeometry_ = 0;
            viewer.getInsert(holder, pos, pickedComponentGeometry_, ix, iy, iscale, irotation, imirror, itype, iname);
        }
        double absolute = 0;
        // The deepest level is the pad itself. It supplies the data position, the side (from
        // mirror) and the rotation that is tested together with ownRotation further down.
        viewer.getSelectionLevel(d, holder, pos, lx, ly, scale, absolute, mirror, type);
        dataPosition = pos;
        const int16_t side = mirror;
        const double padRotation = mdlMain::normalizeAngle(ownRotation);
        absolute = mdlMain::normalizeAngle(absolute);
        followBoard();
        const std::string& component = parts[0];
        pinName = parts[1];
        if (!p.colBoards()->Exists(std::to_string(boardGeometry)) ||
            !validPinSubtype(boardGeometry, component, pinName, true))
            return refuseAndRedraw();
        const auto& comp = *p.colBoards()->Item(std::to_string(boardGeometry))->colComponents()->Item(component);
        // Shape, field of view and pitch come from the package's pin, so a component without a
        // known package cannot go on, nor can a pad that has no pin in that package.
        if (comp.strPackageName.empty() || !p.colPackages()->Exists(comp.strPackageName)) {
            mdlMain::showMessageBox("No package assigned to this land pattern.\n\nSelect a pad from a differenct land "
                                    "pattern.",
                                    ui::MsgButtons::Ok, ui::MsgIcon::Information, "No package assigned.");
            return refuseAndRedraw();
        }
        const auto& pins = *p.colPackages()->Item(comp.strPackageName)->colPins();
        if (!pins.Exists(pinName)) {
            mdlMain::showMessageBox("Pad " + pinName + " on device " + component + " has no pin\n\nPlease select "
                                    "another pad.",
                                    ui::MsgButtons::Ok, ui::MsgIcon::Information, "No pin assigned to this pad.");
            return refuseAndRedraw();
        }
        const auto& pin = *pins.Item(pinName);
        // Lowered so that "Round" and "ROUND" count as round too. A round pad may stand at any
        // angle; any other shape must pass isOrthogonal with both of its angles.
        std::string shape = pin.strShape;
        for (char& ch : shape) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        if (shape != "round" && !alignment::isOrthogonal(padRotation, absolute)) {
            mdlMain::showMessageBox("The selected pin cannot be used because either it or the\r\ndevice to which it "
                                    "belongs is at a non-orthogonal rotation.\r\n\r\nPlease select a diffferent pin.",
                                    ui::MsgButtons::Ok, ui::MsgIcon::Information, "Invalid pin");
            return refuseAndRedraw();
        }
        // The pin's own field of view wins when it is above 0, capped at 32767 for the 16-bit
        // value; at 0 or below it is looked up from the pitch.
        padFov = pin.intFOV > 0 ? static_cast<int16_t>(std::min<int32_t>(pin.intFOV, 32767)) : fovOfPitch(pin.dblPitch);
        row = AlignmentRow::at(x, y, side);
        row.component = component;
        // getInsertPlacement gives the extents as offsets from the pad's location, so they are
        // shifted by x and y: x = 100 with xMin = -5 gives 95.
        row.xMin = x + xMin;
        row.yMin = y + yMin;
        row.xMax = x + xMax;
        row.yMax = y + yMax;
    } else {
        if (optPins.value()) return refuseQuietly();
        if (viewer.getSelectionDepth(d) != 0) return refuseQuietly();
        viewer.getSelectionLevel(d, holder, pos, lx, ly, scale, rotation, mirror, type);
        // A marker of the step's own, told by its place in the marker list.
        if (reportPickedMarker(holder, pos)) {
            updateGroupSummary();
            viewer.redraw();
            return;
        }
        // A copy and not a reference, because the push_back below may move the strings held in
        // parts.
        const std::string name = parts[0];
        // The empty second field lets a single name pass the two-field test further down; pinName
        // stays empty for such a pick.
        if (parts.size() == 1) parts.push_back("");
        boardGeometry = holder;
        boardIdText = std::to_string(pos);
        followBoard();
        if (panelLevel && d > 0) {
            readInstance();
            if (instancePosition > 0) boardIdText = std::to_string(instancePosition);
        }
        const clsFiducial* f = nullptr;
        double x = 0, y = 0;
        // At board level the fiducial is looked up on the current board, and its own coordinates
        // are used without any placement.
        if (!panelLevel) {
            const clsBoard* board =
                p.colBoards()->Exists(p.strCurrentBoard) ? p.colBoards()->Item(p.strCurrentBoard).get() : nullptr;
            if (board && board->colFiducials()->Exists(name)) f = board->colFiducials()->Item(name).get();
            if (f) x = f->sglX, y = f->sglY;
        } else if (clsPanel* panel = alignment::currentPanel(); panel && panel->colFiducials()->Exists(name) &&
                                                                 holder == panelGeometry) {
            f = panel->colFiducials()->Item(name).get();
            x = f->sglX, y = f->sglY;
            boardName.clear();
        } else if (p.colBoards()->Exists(std::to_string(holder)) &&
                   p.colBoards()->Item(std::to_string(holder))->colFiducials()->Exists(name)) {
            f = p.colBoards()->Item(std::to_string(holder))->colFiducials()->Item(name).get();
            double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
            float own = 0;
            mdlCalculateExtents::getInsertPlacement(x, y, xMin, xMax, yMin, yMax, own);
        }
        if (!f) {
            alignment::message("The selected insert " + name + " is no fiducial of the " +
                               (panelLevel ? "panel or of a board." : "board."));
            return refuseQuietly();
        }
        row = AlignmentRow::at(x, y, 0);
        row.component = name;
        // The extents are the square around the centre: a diameter of 40 at x = 100 gives 80 to
        // 120.
        row.xMin = x - f->dblDiameter / 2;
        row.yMin = y - f->dblDiameter / 2;
        row.xMax = x + f->dblDiameter / 2;
        row.yMax = y + f->dblDiameter / 2;
        dataPosition = f->lngDataPosition;
        colouringGeometry = static_cast<int16_t>(f->intGeometrynumber);
        // The lookup expects a pitch, so 1.25 times the diameter is passed as one: a diameter of
        // 40 asks for the field of view of pitch 50.
        padFov = fovOfPitch(1.25 * f->dblDiameter);
    }
    // A value of three or more fields adds nothing here, yet the selection is still cleared and
    // the summary refreshed below.
    if (parts.size() == 2) {
        bool inGroup = false;
        // All three groups are searched, not just the active one, until the first hit.
        // pinExistsInGroup tells the user itself, so a duplicate needs no message here.
        for (int n = 1; n <= 3 && !inGroup; ++n)
            inGroup = pinExistsInGroup(boardIdText, row.component, pinName, displayed(row.x), displayed(row.y), n);
        if (!inGroup) {
            std::string pinId = pinName;
            // The row stores the pin's name when the project works by name and its number
            // otherwise. pinName keeps the name either way, since the viewer's colour calls take
            // that.
            if (optPins.value() && !p.blnWorkByPinName) {
                const auto& comp = *p.colBoards()->Item(strBoardKey)->colComponents()->Item(row.component);
                pinId = std::to_string(comp.colSubtypePins()->Item(pinName)->lngNumber);
            }
            // Ends at 3 when neither of the first two options is set, so the result stays within 1
            // to 3.
            int target = 1;
            while (target < 3 && !groupOption(target).value()) ++target;
            ui::Grid& grid = groupGrid(target);
            // rows() counts the header, so 1 means an empty group. The first point sets the field
            // of view its successors are measured against, and this has to happen before
            // addPadToGroup receives the value.
            if (grid.rows() == 1) fovs_[target - 1] = padFov;
            bool added = false;
            // Row 1 is the group's first point and fixes the side for the rest; the row count is
            // tested first because an empty grid has no such row to read.
            if (grid.rows() >= 2 &&
                alignment::isTopSide(row.side) != alignment::isTopSide(AlignmentRow::read(grid, 1).side)) {
                alignment::message("The selected pad does not reside on the same side as the initial pad for this "
                                   "group.",
                                   "Ivalid pad for current group.");
            } else {
                row.pin = pinId;
                row.fov = padFov;
                row.boardGeometry = boardGeometry;
                row.dataPosition = dataPosition;
                row.boardId = boardIdText;
                row.boardName = boardName;
                // addPadToGroup shows its own message on a refusal, so the result merely steers
                // the colouring below.
                added = addPadToGroup(row, pinName, fovs_[target - 1], grid) == 0;
            }
            const std::string key = "Group" + std::to_string(glblIntGroup);
            if (optFiducials.value()) {
                // The fiducial itself; a marker placed for it has its colour already.
                colourWith(added ? key : "No Group", [&](int16_t r, int16_t g, int16_t b) {
                    viewer.setEntityColour(colouringGeometry, dataPosition, true, r, g, b);
                });
            } else if (added) {
                // At panel level the group holds one point and addPadToGroup has placed a marker
                // for it, so the pin is coloured at board level only.
                if (!panelLevel)
                    colourWith(key, [&](int16_t r, int16_t g, int16_t b) {
                        viewer.setPinColour(row.component, pinName, r, g, b);
                    });
            } else {
                viewer.removePinColour(row.component, pinName);
            }
        }
    }
    viewer.clearSelection();
    updateGroupSummary();
    if (panelLevel) {
        int target = 1;
        while (target < 3 && !groupOption(target).value()) ++target;
        ui::Grid& grid = groupGrid(target);
        // With any row count but 2 an empty string is passed, which ocxShowBoardSide turns into a
        // view of both sides.
        ocxShowBoardSide(grid.rows() == 2 ? grid.text(1, 15) : std::string(), false);
    }
    viewer.redraw();
}

// Tells whether the point is already assigned and, if so, clears the selection and shows the
// message before returning true. x and y must be in display units like the grid cells. When pins
// are compared by number, strBoardKey must name an existing board, as the number is looked up
// there.
bool frmStepSelectAlignmentPoints::pinExistsInGroup(const std::string& boardId, const std::string& component,
                                                    const std::string& pinName, double x, double y, int group) {
    clsProject& p = alignment::project();
    std::string pinId = pinName;
    if (!optFiducials.value() && !p.blnWorkByPinName) {
        const auto& board = *p.colBoards()->Item(strBoardKey);
        if (board.colComponents()->Exists(component)) {
            const auto& pins = *board.colComponents()->Item(component)->colSubtypePins();
            if (pins.Exists(pinName)) pinId = std::to_string(pins.Item(pinName)->lngNumber);
        }
    }
    ui::Grid& grid = groupGrid(group);
    const int16_t decimals = static_cast<int16_t>(p.intDecimalPlaces);
    // Compares the texts rounded to the project's decimals, so with 2 decimals 12.341 and 12.339
    // are the same place. A cell that does not parse as a number never matches.
    const auto same = [&](const std::string& cell, double v) {
        double c = 0;
        return compat::tryParseRegionalNumber(cell, c) &&
               mdlFormatData::formatDecimals(c, decimals) == mdlFormatData::formatDecimals(v, decimals);
    };
    bool inGrid = false;
    // The component has to appear in this group's own grid before the detailed comparison starts,
    // which keeps the pin list below from answering for a component the group does not hold.
    for (int r = 1; r < grid.rows(); ++r) inGrid = inGrid || grid.text(r, 0) == component;
    if (!inGrid) return false;
    int found = 0;
    // At panel level the board id must agree as well, because the same component and pin occur on
    // each placement of a board.
    const auto matches = [&](const ui::Grid& g, int r) {
        return g.text(r, 0) == component && g.text(r, 1) == pinId && same(g.text(r, 2), x) && same(g.text(r, 3), y) &&
               (!optAlignPanel.value() || g.text(r, 13) == boardId);
    };
    // A single-pin component has one grid row with joined ids such as "1,2,3", which never equals
    // one pin's id. Its pins have their own rows in this list, and the group reported is the one
    // stored there.
    for (int r = 1; r < fgAllPinComps.rows() && !found; ++r)
        if (matches(fgAllPinComps, r)) found = AlignmentRow::read(fgAllPinComps, r).group;
    for (int r = 1; r < grid.rows() && !found; ++r)
        if (!grid.rowHidden(r) && matches(grid, r)) found = group;
    if (!found) return false;
    vxeditor::instance().clearSelection();
    mdlMain::showMessageBox("The selected pin already exists in Group " + std::to_string(found), ui::MsgButtons::Ok,
                            ui::MsgIcon::None, "Pin " + pinName + " on component " + component + " already assigned.");
    return true;
}

// Returns 0 when the point was added and -1 when it was refused, with the message already shown.
// It also fills in the row's group and fiducial flag, so the caller need not set them.
int frmStepSelectAlignmentPoints::addPadToGroup(AlignmentRow& row, const std::string& /*pinName*/, int16_t groupFovMils,
                                                ui::Grid& grid) {
    clsProject& p = alignment::project();
    row.group = glblIntGroup;
    row.fiducial = optFiducials.value();
    bool singlePin = false;
    if (!row.fiducial) {
        const auto board = p.colBoards()->Item(std::to_string(row.boardGeometry));
        const auto& c = *board->colComponents()->Item(row.component);
        singlePin = !c.strPackageName.empty() && p.colPackages()->Exists(c.strPackageName) &&
                    p.colPackages()->Item(c.strPackageName)->blnSinglePin;
    }
    // rows() includes the header, so a board group takes six rows: with five points rows() is 6
    // and a sixth still passes, with six it is 7 and the pick is refused. A panel group takes one
    // point.
    glblIntMaxRows = optAlignPanel.value() ? 1 : 6;
    if (grid.rows() > glblIntMaxRows) {
        alignment::message(alignment::groupFullMessage(glblIntGroup, optAlignPanel.value()));
        return -1;
    }
    const double half = mdlFormatData::milsToPageUnits(groupFovMils / 2.0);
    const bool wasEmpty = grid.rows() == 1;
    // A single-pin component takes two rows, one visible and one hidden. With rows() at 5 it ends
    // at 7, the header plus six; from 6 on it would pass the limit.
    if (singlePin && grid.rows() > 5) {
        alignment::message(alignment::singlePinMessage(glblIntGroup));
        return -1;
    }
    if (wasEmpty) drawFovBox(row.x, row.y);
    if (singlePin) return addSinglePinComponent(row, half, grid, wasEmpty);
    // The first point of a panel group, and a board group's first fiducial, get a marker.
    if (wasEmpty && (row.fiducial || optAlignPanel.value())) {
        // The marker is given the pin's name, while row.pin holds its number unless the project
        // works by name, so the number is translated back.
        std::string pinText = row.pin;
        if (optAlignPanel.value() && !row.fiducial && !p.blnWorkByPinName)
            pinText = getPinNameForNumber(row.component, row.pin, std::to_string(row.boardGeometry));
        addPadMarker(row.x, row.y, static_cast<int16_t>(row.boardGeometry), row.dataPosition, pinText, row.component);
    }
    const int r = row.append(grid);
    bool fits = true;
    // The first point of a group is accepted without a check. A misfit therefore concerns a group
    // that already had points, and removing the new row is enough to undo it: no box or marker was
    // made in this call.
    if (!wasEmpty) fits = checkGroupFitsFov(displayed(half), grid);
    int result = 0;
    if (fits) {
        if (wasEmpty) {
            if (row.fiducial) {
                ocxShowBoardSide(alignment::isTopSide(row.side) ? "T" : "B", false);
            } else {
                auto& tools = mdiPlexora::instance().toolBar.tools();
                const char* id = row.sideLetter == "T" ? "ID_ViewSurfaceTop" : "ID_ViewSurfaceBottom";
                if (tools.exists(id)) tools.item(id).setState(1);
            }
        }
        updateSelectionTypeControls();
    } else {
        grid.removeItem(r);
        alignment::message(alignment::fitMessage(row.pin, row.component, glblIntGroup),
                           alignment::kFitTitle);
        result = -1;
    }
    if (wasEmpty) {
        // Moves the current row back to the header, so the first point does not stand as chosen
        // for deletion.
        grid.setRow(0);
        updateGroupButtons(grid, false);
    }
    return result;
}

// Adds the whole component for one picked pad: a row per pin in fgAllPinComps, then one visible
// row with the joined ids and one hidden row in the group's grid. The row is taken by value
// because its pin text and extents are rewritten here.
int frmStepSelectAlignmentPoints::addSinglePinComponent(AlignmentRow row, double halfFov, ui::Grid& grid,
                                                        bool wasEmpty) {
    clsProject& p = alignment::project();
    vxeditor::VxControl& viewer = vxeditor::instance();
    const auto& comp = *p.colBoards()->Item(std::to_string(row.boardGeometry))->colComponents()->Item(row.component);
    const auto& subtypePins = *comp.colSubtypePins();
    const std::string key = "Group" + std::to_string(glblIntGroup);
    std::vector<int32_t> positions;
    viewer.listInsertsOfType(pickedComponentGeometry_, 2, positions);
    // Marks where this call's markers start, so the undo below can tell them from older ones.
    const size_t markersBefore = markers_.size();
    std::vector<int> pinRows;
    std::vector<std::string> pinNames;
    std::string ids;
    // Starts as the picked row, so its extents survive if no pin of the geometry is known to the
    // component.
    AlignmentRow last = row;
    for (const int32_t pos : positions) {
        std::string name;
        int16_t inserted = 0;
        double minX = 0, maxX = 0, minY = 0, maxY = 0, x = 0, y = 0;
        // Placed by the component's frame from the selection path, as the picked pad is.
        mdlCalculateExtents::getInsertLocation(pickedComponentGeometry_, pos, name, inserted, minX, maxX, minY, maxY,
                                               x, y);
        // Inserts whose name is not among the component's pins are left out of the rows and of the
        // joined ids.
        if (!subtypePins.Exists(name)) continue;
        const auto& sp = *subtypePins.Item(name);
        const std::string id = p.blnWorkByPinName ? sp.strName : std::to_string(sp.lngNumber);
        int32_t pinPosition = row.dataPosition;
        if (optAlignPanel.value())
            addPadMarker(x, y, static_cast<int16_t>(row.boardGeometry), pinPosition, sp.strName, row.component);
        else
            colourWith(key,
                       [&](int16_t r, int16_t g, int16_t b) { viewer.setPinColour(row.component, sp.strName, r, g, b); });
        AlignmentRow pin = AlignmentRow::at(x, y, row.side);
        pin.component = row.component;
        pin.pin = id;
        pin.xMin = x + minX;
        pin.yMin = y + minY;
        pin.xMax = x + maxX;
        pin.yMax = y + maxY;
        pin.fov = row.fov;
        pin.fiducial = false;
        pin.boardGeometry = row.boardGeometry;
        pin.dataPosition = pinPosition;
        pin.boardId = row.boardId;
        pin.group = row.group;
        pin.boardName = row.boardName;
        // The row numbers are kept in ascending order for the undo.
        pinRows.push_back(pin.append(fgAllPinComps));
        pinNames.push_back(sp.strName);
        ids += (ids.empty() ? "" : ",") + id;
        last = pin;
    }
    row.pin = ids;
    row.xMin = last.xMin;
    row.yMin = last.yMin;
    row.xMax = last.xMax;
    row.yMax = last.yMax;
    const int visible = row.append(grid);
    // The blank hidden row makes the component count as two towards the group's row limit.
    grid.addItem("");
    const int hidden = grid.rows() - 1;
    grid.setRowHidden(hidden, true);
    if (checkGroupFitsFov(displayed(halfFov), grid)) {
        if (wasEmpty) {
            grid.setRow(0);
            updateGroupButtons(grid, false);
        }
        updateSelectionTypeControls();
        return 0;
    }
    // Take back exactly what was added for it.
    for (const std::string& name : pinNames) viewer.removePinColour(row.component, name);
    // Rows go from the highest number down, because removing a lower one first would shift those
    // above it: of rows 4, 5 and 6, taking 4 first would turn 5 and 6 into 4 and 5.
    grid.removeItem(hidden);
    grid.removeItem(visible);
    for (auto it = pinRows.rbegin(); it != pinRows.rend(); ++it) fgAllPinComps.removeItem(*it);
    std::vector<int32_t> markerPositions;
    for (size_t k = markersBefore; k < markers_.size(); ++k) markerPositions.push_back(markers_[k].dataPosition);
    removeMarkers(glblIntGroup, markerPositions);
    // Unlike an ordinary first pad, a whole component is checked even in an empty group, so a
    // refusal there must also take back the group's field of view and the box drawn for it.
    if (wasEmpty) {
        fovs_[glblIntGroup - 1] = 0;
        removeFovBox();
    }
    alignment::message(alignment::fitMessage(pinNames.empty() ? row.pin : pinNames.front(), row.component, glblIntGroup),
                       alignment::kFitTitle);
    return -1;
}
