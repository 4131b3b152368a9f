// Checked rows reach their components: the commit of one row's check in
// either grid, and "Mark selection as checked." over the selected rows.
#include <exception>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "model/clsPackage.h"
#include "model/colPackages.h"
#include "app/frmPlexoraProgressBar.h"
#include "shell/main/mdiPlexora.h"
#include "steps/assignpackages/StepGuard.h"
#include "steps/assignpackages/StepModel.h"
#include "steps/assignpackages/frmStepAssignPackages.h"
#include "ui/UiServices.h"

using assignPackagesModel::project;
using mdlModel::objectRef;

namespace {

// Shown modeless so that the caller's loop runs on while it is visible; the events are pumped once
// to let it appear before the work starts. On normal and failing exits alike, the caller's
// StepGuard unloads it.
frmPlexoraProgressBar& showProgress(float max) {
    frmPlexoraProgressBar& progress = frmPlexoraProgressBar::instance();
    progress.show(ui::Modeless, &mdiPlexora::instance());
    progress.setCaption("Assign Packages");
    progress.ProgressBar.setMin(0);
    progress.ProgressBar.setMax(max);
    progress.lblMessage.setCaption("Updating component package references...");
    progress.ProgressBar.setValue(0);
    ui::pumpEvents();
    return progress;
}

}  // namespace

// Finish state, the undo list restarted from the committed package, buttons and editor.
void frmStepAssignPackages::afterRowCommit(ui::Grid& grid, const std::string& package) {
    // Comes after the components are updated, so that the Finish state and the buttons reflect the
    // committed row. The package must be kNoPackage or the name of one in the project, because any
    // other text is looked up there.
    EnableFinishOnAllSelChecked();
    if (package != kNoPackage) {
        resetPackageUndo();
        pushPackageUndo(objectRef(project().colPackages(), "colPackages").Item(package));
    }
    selectionChanged(grid);
    fgPackageDetails_selectionChanged();
}

// A check on a prefix row stands for the Ref Des rows that share its prefix and land pattern. The
// check is copied to each of them, and the ticked ones have their package assigned.
void frmStepAssignPackages::commitPrefixRowCheck(int32_t r) {
    // Declared outside the try block, so the grids and the pointer are restored only after a
    // failure has been reported.
    StepGuard guard(*this, {&fgPrefix, &fgRefDes});
    try {
        ui::services().setMousePointer(ui::MousePointer::Hourglass);
        // The bar covers two parts: with 100 Ref Des rows and 400 project components the maximum
        // is 500, and the loop below uses up the first 100.
        frmPlexoraProgressBar& progress =
            showProgress(static_cast<float>(fgRefDes.rows() - 1 + lngProjectComponentCount));
        const std::string prefix = fgPrefix.text(r, colPrefix);
        const std::string landPattern = fgPrefix.text(r, colLandPattern);
        const std::string check = fgPrefix.text(r, colChkd);
        for (int i = 1; i < fgRefDes.rows(); ++i) {
            // Both texts must match, as one prefix can occur with several land patterns. Rows
            // still unassigned keep the check they have.
            if (fgRefDes.text(i, colPrefix) == prefix && fgRefDes.text(i, colLandPattern) == landPattern &&
                fgRefDes.text(i, colPackage) != kNotAssigned) {
                // Clearing works too, but then only the check is copied: no assignment is made or
                // withdrawn in this loop.
                fgRefDes.setText(i, colChkd, check);
                if (fgRefDes.checked(i, colChkd))
                    assignPackageToComponent(fgRefDes.text(i, colRefDes), fgRefDes.text(i, colFamily), true,
                                             fgRefDes.text(i, colPackage));
            }
            ui::Progress& bar = progress.ProgressBar;
            // Stops at the maximum instead of stepping past it.
            bar.setValue(bar.max() > bar.value() ? bar.value() + 1 : bar.max());
        }
        // Runs once after the loop, when all rows of the group have been assigned.
        updateComponentsFromPackages(true);
        afterRowCommit(fgPrefix, fgPrefix.text(r, colPackage));
    } catch (const std::exception& e) {
        reportStepError("commitPrefixRowCheck", e);
    }
}

void frmStepAssignPackages::commitRefDesRowCheck(int32_t r) {
    StepGuard guard(*this, {&fgPrefix, &fgRefDes});
    try {
        ui::services().setMousePointer(ui::MousePointer::Hourglass);
        const std::string package = fgRefDes.text(r, colPackage);
        // An unticked row changes no component here, yet the Finish state, buttons and editor are
        // still refreshed below.
        if (fgRefDes.checked(r, colChkd)) {
            assignPackageToComponent(fgRefDes.text(r, colRefDes), fgRefDes.text(r, colFamily), true, package);
            updateComponentsFromPackages(false);
        }
        afterRowCommit(fgRefDes, package);
    } catch (const std::exception& e) {
        reportStepError("commitRefDesRowCheck", e);
    }
}

// Does for many rows what the two row commits do for one, but only ever sets checks. It does not
// go through afterRowCommit, which restarts the undo list from a single package, while a selection
// may span several.
void frmStepAssignPackages::PopupMarkSelectedAsChecked() {
    if (!isLoaded()) return;
    StepGuard guard(*this, {&fgPrefix, &fgRefDes});
    try {
        ui::services().setMousePointer(ui::MousePointer::Hourglass);
        ui::Grid& grid = activeGrid();
        const bool prefixGrid = &grid == &fgPrefix;
        // Taken once, so the loop and the bar's maximum work from the same list.
        const std::vector<int> selected = grid.selectedRows();
        frmPlexoraProgressBar& progress =
            showProgress(static_cast<float>(static_cast<int32_t>(selected.size()) + lngProjectComponentCount));
        // The Ref Des rows of each prefix group, in row order.
        std::map<std::pair<std::string, std::string>, std::vector<int>> groups;
        // Collected in one pass, so that each selected prefix row finds its Ref Des rows by key
        // instead of searching the whole grid again. Unassigned rows are left out and so never get
        // checked through their prefix.
        if (prefixGrid)
            for (int j = 1; j < fgRefDes.rows(); ++j)
                if (fgRefDes.text(j, colPackage) != kNotAssigned)
                    groups[{fgRefDes.text(j, colPrefix), fgRefDes.text(j, colLandPattern)}].push_back(j);
        for (int r : selected) {
            // Rows already checked or without an assignment are passed over, but still move the
            // bar on.
            if (!grid.checked(r, colChkd) && grid.text(r, colPackage) != kNotAssigned) {
                grid.setText(r, colChkd, "True");
                if (prefixGrid) {
                    const auto it = groups.find({grid.text(r, colPrefix), grid.text(r, colLandPattern)});
                    // A prefix row can have no entry, when none of its Ref Des rows is assigned;
                    // then only its own check is set.
                    if (it != groups.end())
                        for (int j : it->second) {
                            fgRefDes.setText(j, colChkd, "True");
                            assignPackageToComponent(fgRefDes.text(j, colRefDes), fgRefDes.text(j, colFamily), true,
                                                     fgRefDes.text(j, colPackage));
                        }
                } else {
                    assignPackageToComponent(grid.text(r, colRefDes), grid.text(r, colFamily), true,
                                             grid.text(r, colPackage));
                }
            }
            progress.ProgressBar.setValue(progress.ProgressBar.value() + 1);
        }
        progress.ProgressBar.setValue(static_cast<float>(selected.size()));
        // The components are updated once for the whole selection, after the last assignment.
        updateComponentsFromPackages(true);
        // Unloaded before the Finish state and the editor are refreshed; if an error skips this
        // line, the guard does it.
        progress.unload();
        EnableFinishOnAllSelChecked();
        fgPackageDetails_selectionChanged();
    } catch (const std::exception& e) {
        reportStepError("PopupMarkSelectedAsChecked", e);
    }
}
