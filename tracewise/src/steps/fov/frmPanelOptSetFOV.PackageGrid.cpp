// The package grid: group lookups, the exception mark, editing, selection, the
// group summary and the storing into the pins.
#include <cstdlib>
#include <limits>

#include "app/FileUtilk7r.h"
#include "app/clsColor.h"
#include "app/clsProcess.h"
#include "app/colProcesses.h"
#include "model/mdlFormatDataUnits.h"
#include "app/mdlMainMessageBox.h"
#include "compat/Numbers.h"
#include "compat/Text.h"
#include "model/clsPackage.h"
#include "model/clsPin.h"
#include "model/clsProject.h"
#include "model/colPackages.h"
#include "model/colPins.h"
#include "project/mdlPackageFov.h"
#include "shell/main/mdiPlexora.h"
#include "steps/fov/FovText.h"
#include "steps/fov/frmPanelOptSetFOV.h"
#include "ui/Toolbar.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

using fovtext::kNotInUse;

namespace {

constexpr const char* kCrLf = "\r\n";

// The combination's two parts as 16-bit numbers; false when it is no such pair.
bool splitCombination(const std::string& text, int16_t& fov, int16_t& resolution) {
    const size_t slash = text.find('/');
    if (slash == std::string::npos) return false;
    return fovtext::whole16(text.substr(0, slash), fov) && fovtext::whole16(text.substr(slash + 1), resolution);
}

// strtoll yields 0 for empty or non-numeric text, so a row without a count adds nothing to the
// summary.
int64_t count(const std::string& t) { return std::strtoll(t.c_str(), nullptr, 10); }

}  // namespace

// Looks the key up in the colours of the "FOVColor" process. Null means the project, the process,
// its colour list or the key is absent, so a caller must test the pointer before reading red,
// green and blue.
std::shared_ptr<clsColor> fovColour(const std::string& key) {
    if (!gProject || !gProject->colProcesses() || !gProject->colProcesses()->Exists("FOVColor")) return nullptr;
    const auto& colours = gProject->colProcesses()->Item("FOVColor")->colColors();
    if (!colours || !colours->Exists(key)) return nullptr;
    return colours->Item(key);
}

// Returns the group number 1 to 3 whose FOV and resolution both equal the text's. 0 means nothing
// was chosen (blank text, or nothing before the slash); -1 means the text is malformed or fits no
// group. So "   " and "/5" give 0, while "40" without a slash gives -1.
int16_t frmPanelOptSetFOV::getCombinationGroup(const std::string& text) {
    size_t b = text.find_first_not_of(' ');
    if (b == std::string::npos) return 0;
    const std::string trimmed = text.substr(b, text.find_last_not_of(' ') - b + 1);
    const size_t slash = trimmed.find('/');
    if (slash == 0) return 0;
    int16_t fov = 0, resolution = 0;
    if (!fovtext::whole16(trimmed.substr(0, slash), fov)) return -1;
    if (slash == std::string::npos || !fovtext::whole16(trimmed.substr(slash + 1), resolution)) return -1;
    // The row bound matters while the pitch grid holds only its header: the loop then does not run
    // and the result is -1.
    for (int g = 1; g <= 3 && g < fgPitchSettings.rows(); ++g) {
        int16_t gf = 0, gr = 0;
        // A group whose FOV still shows "--" never matches.
        if (!fovtext::whole16(fgPitchSettings.text(g, 2), gf) || !fovtext::whole16(fgPitchSettings.text(g, 4), gr))
            continue;
        if (gr == resolution && gf == fov) return static_cast<int16_t>(g);
    }
    return -1;
}

// Finds the first group whose To bound reaches the pitch; From is not consulted, so a pitch lying
// in a gap goes to the higher group. With To bounds 20, 31 and 50, pitch 20 gives 1 and pitch 25
// gives 2. The bounds must rise from row to row for this to hold. The pitch is in the units shown
// in the grid.
int16_t frmPanelOptSetFOV::getPitchGroup(double pitch) {
    if (pitch < dblMinPitch || pitch > dblMaxPitch) return -1;
    for (int g = 1; g <= 3 && g < fgPitchSettings.rows(); ++g) {
        const std::string& to = fgPitchSettings.text(g, 1);
        if (to == kNotInUse || !fovtext::isNumber(to)) continue;
        if (fovtext::number(to) >= pitch) return static_cast<int16_t>(g);
    }
    return -1;
}

// True at the first pin of this pitch that carries the exception flag, with that pin's pair in the
// outputs. When the result is false the outputs hold the last matching pin's pair, or -1 if no pin
// matched, so false does not mean that they are empty. gProject must be set.
bool frmPanelOptSetFOV::getPackageException(const std::string& name, double pitch, int16_t& fov,
                                            int16_t& resolution) {
    fov = -1;
    resolution = -1;
    if (pitch <= 0 || !gProject->colPackages()->Exists(name)) return false;
    const auto package = gProject->colPackages()->Item(name);
    if (!package->colPins()) return false;
    for (const auto& pin : *package->colPins()) {
        // Each pin's pitch passes through the display formatting before the exact comparison, so
        // the argument has to be a number read from equally formatted text. An unrounded pitch
        // could miss its own pins.
        if (fovtext::number(mdlFormatData::formatPageUnitsProjectUnits(pin->dblPitch)) != pitch) continue;
        fov = static_cast<int16_t>(pin->intFOV);
        resolution = static_cast<int16_t>(pin->intResolution);
        if (pin->blnFOVException) return true;
    }
    return false;
}

// Decides the "X" in column 4 from the combination in column 3 and the pitch in column 2. If the
// pitch belongs to group 2, choosing group 2's combination clears the mark and choosing group 1's
// sets it. An empty combination returns early, so a yellow row stays yellow and stays counted.
void frmPanelOptSetFOV::packageAfterEdit(int r, int c) {
    ui::Grid& g = fgPackages;
    if (r <= 0 || c != 3 || g.text(r, 3).empty()) return;
    int16_t group = getCombinationGroup(g.text(r, 3));
    const double pitch = fovtext::number(g.text(r, 2));
    const bool enabled = g.enabled();
    // While the grid is disabled, an unmarked row whose combination fits no group is judged by its
    // pitch instead. It therefore stays unmarked rather than becoming an exception because the
    // group settings moved. A disabled grid also leaves the mark alone when the combination
    // belongs to another group.
    if (g.text(r, 4) != "X" && !enabled && group <= 0) group = getPitchGroup(pitch);
    if (group <= 0)
        g.setText(r, 4, "X");
    else if (group == getPitchGroup(pitch))
        g.setText(r, 4, "");
    else if (enabled)
        g.setText(r, 4, "X");
    // Yellow stands for "counted in intNoFOVCount". The count and the colour change together, so
    // editing the same row twice lowers the count only once.
    if (g.cellBackColor(r, 0) == kYellow) {
        --intNoFOVCount;
        g.setCellBackColor(r, 0, r, g.cols() - 1, ui::colours::WindowBackground);
    }
    if (intNoFOVCount == 0) cmdFinish.setEnabled(true);
    if (!classifying_) updateGroupSummary();
}

// Sends each row through the same rules as a user's edit. The flag holds back the summary, which
// would otherwise rescan all rows once per row.
void frmPanelOptSetFOV::classifyPackageRows() {
    classifying_ = true;
    for (int r = 1; r < fgPackages.rows(); ++r) packageAfterEdit(r, 3);
    classifying_ = false;
    updateGroupSummary();
}

void frmPanelOptSetFOV::colourSummaryRow(ui::Grid& s, int g) {
    if (auto colour = fovColour("Group" + std::to_string(g)))
        s.setCellBackColor(g, 0, ui::rgb(colour->intRed(), colour->intGreen(), colour->intBlue()));
}

// Totals follow the combination a row shows, not its pitch: an exception row that uses group 1's
// pair counts in group 1, and a pair matching no group is left out. Index 0 of both arrays is
// unused so that the index equals the group number.
void frmPanelOptSetFOV::updateGroupSummary() {
    int64_t comps[4] = {0, 0, 0, 0}, pins[4] = {0, 0, 0, 0};
    for (int r = 1; r < fgPackages.rows(); ++r) {
        const std::string& combination = fgPackages.text(r, 3);
        if (combination.empty()) continue;
        const int16_t g = getCombinationGroup(combination);
        if (g <= 0 || g > 3) continue;
        comps[g] += count(fgPackages.text(r, 5));
        pins[g] += count(fgPackages.text(r, 7));
    }
    ui::Grid* s = summaryGrid();
    if (!s) return;
    if (s->rows() < 4) s->setRows(4);
    for (int g = 1; g <= 3; ++g) {
        s->setText(g, 0, groupCombination(g));
        s->setText(g, 1, std::to_string(comps[g]));
        s->setText(g, 2, std::to_string(pins[g]));
    }
    // each column as wide as its caption and values
    s->autoSize(0, s->cols() - 1);
}

void frmPanelOptSetFOV::packagesClick() {
    ui::Grid& g = fgPackages;
    if (!g.enabled() || g.col() != 3 || g.row() <= 0 || g.editing()) return;
    // a click beside the current cell (the blank area below the rows, a header) opens nothing
    if (!g.mouseOnCurrentCell()) return;
    g.editCell();
}

void frmPanelOptSetFOV::packagesMouseDown(int button, int shift, float x, float y) {
    (void)shift, (void)x, (void)y;
    ui::Grid& g = fgPackages;
    if (button != 2 || g.row() < 1 || g.row() >= g.rows()) return;
    const std::vector<int> selected = g.selectedRows();
    // The name is set before the popup appears, so a command picked there finds the first selected
    // row's package, or an empty name without a selection.
    strZoomComp = selected.empty() ? std::string() : g.text(selected.front(), 0);
    ui::Toolbar& bar = mdiPlexora::instance().toolBar;
    bar.setEnabled(true);
    bar.showPopup("ID_FOVColor");
}

void frmPanelOptSetFOV::packagesSelChange() {
    vxeditor::VxControl& vx = vxeditor::instance();
    // Drawing is suspended until the end of the method, so an early return added in between would
    // leave the view frozen.
    vx.setDrawing(false);
    vx.clearSelection();
    restoreSelectedRowColors();
    const std::vector<int> selected = fgPackages.selectedRows();
    int i = 0;
    for (int r : selected) {
        if (r < 1) continue;
        int16_t insert = 0;
        if (fovtext::whole16(fgPackages.text(r, 6), insert))
            vx.setEntityColour(intFovGeometry, insert, true, 255, 255, 255);
        // The vector is not grown here: i advances only past real rows, and positions beyond its
        // size are not stored.
        if (i < static_cast<int>(varSelectedRows.size())) varSelectedRows[i] = r;
        ++i;
    }
    if (!selected.empty()) {
        float current = 0, extents = 0;
        vx.viewScaleFigures(current, extents);
        // Keeps the division below from dividing by zero.
        if (extents == 0) extents = 0.001f;
        // The view follows the selection only while blnZoom is set and the two scales differ; a
        // ratio of exactly 1 drops the flag.
        if (current / extents != 1.0f && blnZoom) {
            strZoomComp = fgPackages.text(selected.front(), 0);
            zoomScreen();
        } else {
            blnZoom = false;
        }
    }
    vx.setDrawing(true);
    vx.redraw();
}

void frmPanelOptSetFOV::packagesValidateEdit(int r, int c, bool& cancel) {
    if (c != 3 || r < 1) return;
    const std::string chosen = fgPackages.editText();
    int16_t fov = 0;
    fovtext::whole16(chosen.substr(0, chosen.find('/')), fov);
    // The cell holds project units, while the FOV is compared in mils, hence the two conversions.
    // A pitch of 50 mils refuses an FOV of 40.
    const double pitch = mdlFormatData::pageUnitsToMils(
        mdlFormatData::projectUnitsToPageUnits(fovtext::number(fgPackages.text(r, 2))));
    if (pitch > fov) {
        mdlMain::showMessageBox(std::string("FOV must be larger than the pitch.") + kCrLf + kCrLf + "You selected " +
                                    std::to_string(fov) + " for an FOV, which is not" + kCrLf +
                                    "larger than the current pitch of " + compat::regionalNumberText(pitch) +
                                    " (Mils).",
                                ui::MsgButtons::Ok, ui::MsgIcon::None);
        cancel = true;
        fgPackages.cancelEditing();
    }
}

// Stops at the first refused row. An unmarked row needs only an existing package, because
// savePackageInfo takes its FOV from the pin pitches and not from column 3.
bool frmPanelOptSetFOV::checkPackageRows() {
    for (int r = 1; r < fgPackages.rows(); ++r) {
        const std::string& name = fgPackages.text(r, 0);
        std::string problem;
        int16_t fov = 0, resolution = 0;
        if (!gProject->colPackages()->Exists(name))
            problem = "Package \"" + name + "\" does not exist.";
        else if (compat::upperCase(fgPackages.text(r, 4)) == "X" &&
                 !splitCombination(fgPackages.text(r, 3), fov, resolution))
            problem = "Package \"" + name + "\" has no valid FOV/Resolution \"" + fgPackages.text(r, 3) + "\".";
        if (problem.empty()) continue;
        std::string logName;
        std::string msg = "Error occured in frmPanelOptSetFOV:savePackageInfo ";
        FileUtilk7r::logError(logName, msg, false, problem, "13", "frmPanelOptSetFOV", true, false);
        return false;
    }
    return true;
}

// Does no checking of its own, so checkPackageRows must have returned true first. A row writes to
// every pin of its package.
void frmPanelOptSetFOV::savePackageInfo() {
    for (int r = 1; r < fgPackages.rows(); ++r) {
        int16_t fov = 0, resolution = 0;
        // The result is ignored because the pair is used only for marked rows, whose text
        // checkPackageRows has already parsed.
        splitCombination(fgPackages.text(r, 3), fov, resolution);
        const auto package = gProject->colPackages()->Item(fgPackages.text(r, 0));
        if (!package->colPins()) continue;
        const bool exception = compat::upperCase(fgPackages.text(r, 4)) == "X";
        for (const auto& pin : *package->colPins()) {
            if (exception) {
                pin->intFOV = fov;
                pin->intResolution = resolution;
                pin->blnFOVException = true;
            } else {
                int32_t f = 0, res = 0;
                // Uses the pin's own stored pitch and not the rounded one in the row, so pins of
                // one package can receive different values when their pitches differ.
                mdlPackage::getProjectFOVForPitch(pin->dblPitch, f, res);
                pin->intFOV = f;
                pin->intResolution = res;
                pin->blnFOVException = false;
            }
        }
    }
}
