// The ways out of the step: Finish with its pitch rule, Close, Cancel, and the
// common return to the control panel.
#include "steps/assignpackages/frmStepAssignPackages.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "app/clsPlexora.h"
#include "model/mdlFormatDataUnits.h"
#include "app/mdlMainMessageBox.h"
#include "shell/main/mdlMainWindowHelpers.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsPackage.h"
#include "model/clsPin.h"
#include "model/clsProject.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colPackages.h"
#include "model/colPins.h"
#include "model/colThreshTuned.h"
#include "model/mdlModelRefs.h"
#include "lifecycle/mdlSaveLoadSnapshots.h"
#include "project/mdlTokenCheckPinShapes.h"
#include "projectfile/colCancelLandPatterns.h"
#include "shell/main/mdlProcessControlPanel.h"
#include "ui/UiServices.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

namespace fs = std::filesystem;
using mdlModel::objectRef;

namespace {

constexpr const char* kCrLf = "\r\n";
// In mils, like lngLargestFov. It is taken off the largest FOV to get the pitch limit, so
// pitchWarning and finishStep must both use this constant or the message would quote a limit other
// than the one enforced.
constexpr int32_t kSnapMargin = 20;

clsProject& project() { return objectRef(gProject, "gProject"); }
// Finds the board by the project's strCurrentBoard on each call, so the result follows that name
// if it changes.
clsBoard& currentBoard() {
    const clsProject& p = project();
    return objectRef(objectRef(p.colBoards(), "colBoards").Item(p.strCurrentBoard), "clsBoard");
}

// Uses the error_code forms throughout, so a failure does not throw: a file that cannot be deleted
// just stays on disk. Write permission is added first because Windows refuses to delete a
// read-only file.
void removeComponentBackup() {
    const fs::path file = mdlSaveLoad::componentBackupPath();
    std::error_code ec;
    if (!fs::exists(file, ec)) return;
    fs::permissions(file, fs::perms::owner_write, fs::perm_options::add, ec);
    fs::remove(file, ec);
}

// Disables the form and shows the hourglass until the scope ends.
class BusyForm {
public:
    explicit BusyForm(ui::Form& f) : f_(f) {
        ui::services().setMousePointer(ui::MousePointer::Hourglass);
        f_.setEnabled(false);
    }
    // The form may have been unloaded within the scope, since returnToControlPanel ends with
    // closeStep, so it is enabled again only while still loaded. The pointer is reset in either
    // case, also on an early return.
    ~BusyForm() {
        if (f_.isLoaded()) f_.setEnabled(true);
        ui::services().setMousePointer(ui::MousePointer::Default);
    }

private:
    ui::Form& f_;
};

}  // namespace

// Applies the button's own conditions to a call that does not come from a click. The enabled()
// test also refuses a second Finish while a BusyForm holds the form disabled. A false result can
// mean either that nothing was tried or that finishStep turned the step down.
bool frmStepAssignPackages::actionFinishStep() {
    if (!isLoaded() || !enabled() || !cmdFinish.enabled()) return false;
    return finishStep();
}

// Only builds the text; finishStep shows it. The FOV and the margin are printed as plain mil
// figures, while m is the same limit converted to the project's display units.
std::string frmStepAssignPackages::pitchWarning(const std::vector<std::string>& packages) const {
    const std::string lf = "\n";
    const std::string m = mdlFormatData::formatMilsProjectUnits(lngLargestFov - kSnapMargin);
    std::string t = "There are one or more packages with a pitch greater than the largest available FOV." + lf + lf;
    t += "The largest FOV in the current project is " + std::to_string(lngLargestFov) + lf;
    t += "Any pitch in this project must be less than the largest FOV minus the snap margin." + lf;
    t += "The snap margin used for this calculation is " + std::to_string(kSnapMargin) + "." + lf + lf;
    if (project().intUnitsOfMeasurement != 1)
        t += "Both the FOV and snap margin are always represented in mils." + lf +
             "This means the maximum pitch allowed based on the current display units must be less than " + m +
             "." + lf + lf;
    t += "If the pitch cannot be set below " + m + " then the pin cannot be tested and must be deleted." + lf + lf;
    t += "The following packges have viloated the maximum pitch rules:" + lf + lf;
    for (const std::string& name : packages) t += name + kCrLf;
    t += kCrLf;
    t += "You must correct the excessive pitch for these packages before \"Finish\" can be completed.";
    return t;
}

// Checks the rows of fgRefDes before anything is changed, so a refused Finish leaves the step open
// as it was. A package name unknown to the project stops the scan at once, while pitch faults are
// gathered so that one message can list the packages concerned.
bool frmStepAssignPackages::finishStep() {
    BusyForm busy(*this);
    log(std::string("Start Assign Packages Finish") + kCrLf);
    const auto& packages = objectRef(project().colPackages(), "colPackages");
    std::vector<std::string> violations, noPitch;
    // The limit itself is already too large, because the tests below use >=. With a largest FOV of
    // 200 the limit is 180: a pitch of 180 is refused and 179.9 passes.
    const double limit = lngLargestFov - kSnapMargin;
    for (int r = 1; r < fgRefDes.rows(); ++r) {
        const std::string& name = fgRefDes.text(r, colPackage);
        // A component deliberately left without a package has no pitch to check and does not block
        // Finish.
        if (name == kNoPackage) continue;
        if (!packages.Exists(name)) {
            ui::services().messageBox("The component " + fgRefDes.text(r, colRefDes) + " names the package \"" +
                                          name + "\", which the project does not hold." + kCrLf + kCrLf +
                                          "Assign a package to it before \"Finish\" can be completed.",
                                      ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, ui::defaultTitle);
            return false;
        }
        const auto package = packages.Item(name);
        // The NDF compiler takes no pin whose pitch is not above 0.
        for (const auto& pin : objectRef(package->colPins(), "colPins"))
            if (!(mdlFormatData::pageUnitsToMils(pin->dblPitch) > 0)) {
                // Many components can share a package, so the name is added only if it is not
                // there yet. The list keeps the order of first appearance in the grid.
                if (std::find(noPitch.begin(), noPitch.end(), package->strName) == noPitch.end())
                    noPitch.push_back(package->strName);
                break;
            }
        bool violates = false;
        // A single-pin package is measured by its own single-pin pitch; otherwise the first pin at
        // or over the limit decides. The check above for pitches not above 0 reads the pins in
        // both cases.
        if (package->blnSinglePin) {
            violates = mdlFormatData::pageUnitsToMils(package->dblSinglePinPitch()) >= limit;
        } else {
            for (const auto& pin : objectRef(package->colPins(), "colPins"))
                if (mdlFormatData::pageUnitsToMils(pin->dblPitch) >= limit) {
                    violates = true;
                    break;
                }
        }
        if (violates && std::find(violations.begin(), violations.end(), package->strName) == violations.end())
            violations.push_back(package->strName);
    }
    // Reported ahead of the upper limit. If both lists have entries, only this message appears,
    // and the excessive pitches come up at the next Finish.
    if (!noPitch.empty()) {
        std::string text = "These packages have a pin whose pitch is not above 0, which the panel program cannot hold:" +
                           std::string(kCrLf) + kCrLf;
        for (const std::string& n : noPitch) text += n + kCrLf;
        text += std::string(kCrLf) + "Set a pitch above 0 for their pins before \"Finish\" can be completed.";
        ui::services().messageBox(text, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, ui::defaultTitle);
        return false;
    }
    if (!violations.empty()) {
        ui::services().messageBox(pitchWarning(violations), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation,
                                  ui::defaultTitle);
        return false;
    }
    // From here on the step is being completed, so this must stay below the checks that can return
    // false.
    cleanUpDependentData();
    returnToControlPanel();
    // The backup is what Cancel restores the components from, so it goes only once the step has
    // been left.
    removeComponentBackup();
    mdlProcessControlPanel::setProcessState("cmdAssignPackages", 2);
    log(std::string("End Assign Packages Finish") + kCrLf);
    return true;
}

// Saves the grid as it stands, without the pitch checks of finishStep, so unfinished work can be
// kept. The process state becomes 1 here, against 2 after Finish.
void frmStepAssignPackages::cmdClose_Click() {
    BusyForm busy(*this);
    clsBoard& board = currentBoard();
    const auto& components = objectRef(board.colComponents(), "colComponents");
    // Every component looked up before any is written.
    std::vector<std::shared_ptr<clsComponent>> rows;
    for (int r = 1; r < fgRefDes.rows(); ++r) rows.push_back(components.Item(fgRefDes.text(r, colRefDes)));
    for (int r = 1; r < fgRefDes.rows(); ++r) {
        // Grid row 0 is the header, so row r belongs to rows[r - 1]: row 1 uses index 0.
        clsComponent& c = *rows[static_cast<size_t>(r - 1)];
        c.strFamily = fgRefDes.text(r, colFamily);
        c.blnLocked = fgRefDes.checked(r, colChkd);
        const std::string& package = fgRefDes.text(r, colPackage);
        // Both placeholder texts are for display only; the component stores an empty name for
        // either.
        c.strPackageName = package == kNoPackage || package == kNotAssigned ? std::string() : package;
    }
    // Only a state of 3 or more is set to 4; a state of 2 stays 2 even when subtype pins have
    // changed.
    if (blnSubtypePinsChanged && board.intStateSubtypeComponents >= 3) board.intStateSubtypeComponents = 4;
    returnToControlPanel();
    removeComponentBackup();
    mdlProcessControlPanel::setProcessState("cmdAssignPackages", 1);
}

// Puts the components, packages, land patterns and tuned thresholds back from their backups. It is
// refused once a land pattern edit has been finished, and the message then depends on whether
// Finish can be used.
void frmStepAssignPackages::cmdCancel_Click() {
    if (blnLandPatternWasFinished) {
        ui::services().messageBox(
            std::string("Cancel is not available because one or more Land Patterns have been edited.") + kCrLf +
                kCrLf +
                (cmdFinish.enabled()
                     ? "Select Close to save your work or Finish to complete the Assign Packages process."
                     : "Select Close to save your work or complete package assignments and select Finish."),
            ui::MsgButtons::Ok, ui::MsgIcon::None, ui::defaultTitle);
        return;
    }
    if (mdlMain::confirmLoseChanges()) {
        log(std::string("Start Assign Packages Cancel") + kCrLf);
        BusyForm busy(*this);
        // The components first: when the backup cannot be read, nothing changes and the step stays open.
        if (!mdlSaveLoad::restoreComponentBackup()) return;
        clsProject& p = project();
        vxeditor::VxControl& vx = vxeditor::instance();
        // A package the step left as it was keeps its object and its geometry.
        const colPackages& current = objectRef(p.colPackages(), "colPackages");
        // Names of packages that still equal their backup. Suppose the backup holds A, B and C,
        // and the project now holds A unchanged, B edited and D new. Then kept is {A}, the
        // geometries of B and D are deleted, and B and C are drawn again.
        std::set<std::string> kept;
        for (const auto& pkg : objectRef(colPackagesBackup_, "colPackagesBackup"))
            if (current.Exists(pkg->strName) && current.Item(pkg->strName)->sameAs(*pkg)) kept.insert(pkg->strName);
        log("Start Delete Package Geometries");
        for (const auto& pkg : current)
            if (!kept.count(pkg->strName) || current.Item(pkg->strName) != pkg)
                vx.deleteGeometry(static_cast<int16_t>(pkg->intGeometrynumber));
        log(std::string("End Delete Package Geometries") + kCrLf);
        log("Start Recreate Package Geometries");
        for (const auto& pkg : objectRef(colPackagesBackup_, "colPackagesBackup")) {
            if (kept.count(pkg->strName)) continue;
            int16_t geom = 0;
            vx.addGeometry(pkg->strName, -1, 5, geom);
            // The number from addGeometry is stored in the backup package, because those are the
            // objects handed to restorePackages below. The number it held before belongs to the
            // geometry from before the step.
            pkg->intGeometrynumber = geom;
            for (const auto& pin : objectRef(pkg->colPins(), "colPins"))
                mdlTokenCheck::drawPackagePinShapes(geom, *pin);
        }
        log(std::string("End Recreate Package Geometries") + kCrLf);
        log("Start Reset Land Patterns");
        objectRef(colLandPatternBackup_, "colLandPatternBackup").CancelLandPatterns();
        log(std::string("End Reset Land Patterns") + kCrLf);
        log("Start Reset Packages");
        mdlSaveLoad::restorePackages(colPackagesBackup_, kept);
        // The project gets a copy, so later tuning cannot alter the backup. Without a backup the
        // current thresholds stay.
        if (colThresholdsBackup_) p.colThresholdsTuned(colThresholdsBackup_->CopySelf());
        log(std::string("End Reset Packages") + kCrLf);
        returnToControlPanel();
        mdlProcessControlPanel::refreshControlPanel();
    }
    log(std::string("End Clear Other Data") + kCrLf);
    log(std::string("End Assign Packages Cancel") + kCrLf + kCrLf);
}

// Removes the step's drawing file, shows the board's file again and closes the form. Callers must
// have finished with the grids and the step's geometry by then.
void frmStepAssignPackages::returnToControlPanel() {
    vxeditor::VxControl& vx = vxeditor::instance();
    vx.setDrawing(false);
    clearScratchGeometry();
    vx.clearSelection();
    // A copy is passed, so lngStepFilePosition keeps its value whatever the call does with its
    // argument.
    int32_t fpos = lngStepFilePosition;
    vx.removeFile(fpos);
    vx.setFileShown(currentBoard().lngFilePosition, true);
    vx.endPick();
    vx.clearInsertColours();
    objectRef(g_clsPlexora, "g_clsPlexora").blnSave = true;
    showPackagePinLayer();
    // Last, because the calls above still work on the form's own state.
    closeStep();
}
