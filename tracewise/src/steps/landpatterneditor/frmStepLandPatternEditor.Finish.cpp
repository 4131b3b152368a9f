// Finish: the working pads become the land pattern's pads with the positions
// of their inserts, the land pattern and those a pad-stack edit changed are
// analysed again and their Prefix rows reset.
#include <string>

#include <algorithm>
#include "app/mdlMainMessageBox.h"
#include "compat/Text.h"
#include "model/clsBoard.h"
#include "model/clsLandPattern.h"
#include "model/clsPad.h"
#include "model/colLandPatterns.h"
#include "model/colPackageLibraries.h"
#include "model/colPads.h"
#include "model/mdlModelRefs.h"
#include "project/mdlPackageLandPattern.h"
#include "app/frmPlexoraProgressBar.h"
#include "shell/main/mdiPlexora.h"
#include "steps/assignpackages/frmStepAssignPackages.h"
#include "steps/landpatterneditor/EditorSupport.h"
#include "steps/landpatterneditor/frmStepLandPatternEditor.h"
#include "ui/UiServices.h"
#include "vxeditor/VxControl.h"

using namespace lpeditor;
using mdlModel::objectRef;

namespace {

// Starts each stage of the bar over with its own range. The events are pumped so that the new
// message is painted before the long work goes on.
void progressStage(frmPlexoraProgressBar& progress, const std::string& message, float max) {
    progress.ProgressBar.setMin(0);
    progress.ProgressBar.setMax(max);
    progress.lblMessage.setCaption(message);
    progress.ProgressBar.setValue(0);
    progress.ProgressBar.setVisible(true);
    ui::pumpEvents();
}

// Limits the value to the stage's maximum, so a count that runs past it leaves the bar full.
void advance(frmPlexoraProgressBar& progress, float value) {
    progress.ProgressBar.setValue(std::min(value, progress.ProgressBar.max()));
}

}  // namespace

bool frmStepLandPatternEditor::confirmFinish() {
    return mdlMain::showMessageBox(std::string("Any changes made will not be reversible.") + kCrLf +
                                       "Are you sure you want to finish?",
                                   ui::MsgButtons::OkCancel, ui::MsgIcon::None, "K7R Tracewise") == ui::MsgResult::Ok;
}

void frmStepLandPatternEditor::cmdExit_Click() {
    if (!confirmFinish()) return;
    // The work below pumps events, so the form is disabled to keep further clicks out while it
    // runs.
    setEnabled(false);
    if (!blnLandPatternEdited) {
        // Nothing changed: back without redrawing or recolouring.
        returnToAssignPackages("", "", false);
        return;
    }
    clsLandPattern& lp = objectRef(objLandPattern, "objLandPattern");
    try {
        finishUpdates();
    } catch (const std::exception& e) {
        // An error is reported, but the way back to Assign Packages is still taken.
        showTrappedError(kName, "cmdExit_Click", e.what());
    }
    // finishUpdates removes the bar and the hourglass itself only when it gets to its end; after
    // an exception this has to be done here.
    if (frmPlexoraProgressBar::isShown()) frmPlexoraProgressBar::instance().unload();
    ui::services().setMousePointer(ui::MousePointer::Default);
    returnToAssignPackages(std::to_string(lp.intGeometrynumber), lp.strDefaultFamily, true);
}

// The order matters: positions come from the viewer into the working pads, the pads go to the land
// pattern, and only then is it analysed and its rows reset from the outcome.
void frmStepLandPatternEditor::finishUpdates() {
    frmStepAssignPackages* step = assignPackages();
    const size_t n = colAffectedLandPatterns ? colAffectedLandPatterns->size() : 0;
    frmPlexoraProgressBar& progress = frmPlexoraProgressBar::instance();
    progress.show(ui::Modeless, &mdiPlexora::instance());
    progress.setCaption("Land Pattern Editor");
    progress.lblMessage.setCaption("GENERATE PIN LOCATIONS");
    progress.ProgressBar.setVisible(false);
    ui::services().setMousePointer(ui::MousePointer::Hourglass);
    ui::pumpEvents();

    vxeditor::VxControl& v = vx();
    v.generatePinLocations();

    clsBoard& board = currentBoard();
    const colLandPatterns& lps = objectRef(board.colLandPatterns(), "colLandPatterns");
    // Looked up on the board by geometry number, so the results go into the land pattern that the
    // board holds under that number.
    clsLandPattern& lp = objectRef(lps.Item(std::to_string(objLandPattern->intGeometrynumber)), "clsLandPattern");
    // Positions are read into the working copy first: a pad whose insert the
    // viewer does not find keeps the working copy's position.
    const colPads& working = objectRef(colNewPads, "colNewPads");
    progressStage(progress, "UPDATE THE LAND PATTERN", static_cast<float>(working.Count()));
    const int16_t geom = static_cast<int16_t>(lp.intGeometrynumber);
    float done = 0;
    for (const auto& pad : working) {
        int16_t inserted = 0, mirror = 0, insertType = 0;
        float x = 0, y = 0, scale = 0, rotation = 0;
        std::string name;
        // Zero means that the insert was found; only then are x and y meaningful.
        if (v.getInsert(geom, pad->lngDataPosition, inserted, x, y, scale, rotation, mirror, insertType, name) == 0) {
            pad->sglXLocation = x;
            pad->sglYLocation = y;
        } else {
            logLine("Land Pattern Editor: no insert of pad " + pad->strName + " of " +
                                         lp.strName + "; its position is kept.");
        }
        advance(progress, ++done);
    }
    lp.colPads(working.CopySelf());
    // Packages matched to the former pads are dropped before the analysis of the new ones.
    lp.colPackageLibraries(std::make_shared<colPackageLibraries>());
    mdlPackage::analyseLandPattern(lp);
    // Without the Assign Packages form there are no rows to update, and the land patterns sharing
    // an edited pad stack are not analysed here either.
    if (step) {
        step->blnLandPatternWasFinished = true;
        step->fgPrefix.setRedraw(false);
        step->fgRefDes.setRedraw(false);

        // The maximum equals the number of the last row that updatePrefixRows reports, so the bar
        // ends full. A grid with headings only would give 0, hence the lower limit of 1.
        progressStage(progress, "UPDATE LAND PATTERN PACKAGE REFERENCES",
                      static_cast<float>(std::max(1, step->fgPrefix.rows() - 1)));
        updatePrefixRows(lp, true);

        progressStage(progress, "UPDATE LAND PATTERNS THAT CONTAIN THE EDITED PAD STACK PACKAGE REFERENCES",
                      n > 0 ? static_cast<float>(n) : 1.0f);
        done = 0;
        if (colAffectedLandPatterns)
            for (const std::string& key : *colAffectedLandPatterns) {
                if (auto other = lps.find(key)) {
                    // The dialog for pad stacks has already emptied the package list of these land
                    // patterns, so only the analysis and the rows are repeated.
                    mdlPackage::analyseLandPattern(*other);
                    // No progress per row here, because in this stage the bar counts land
                    // patterns.
                    updatePrefixRows(*other, false);
                } else {
                    logLine("Land Pattern Editor: the board has no land pattern " + key +
                                                 " any more; it is skipped.");
                }
                advance(progress, ++done);
            }
        step->fgPrefix.setRedraw(true);
        step->fgRefDes.setRedraw(true);
    }
    ui::services().setMousePointer(ui::MousePointer::Default);
    progress.unload();
}

// Resets the rows of one land pattern in the Prefix grid, matched by name.
void frmStepLandPatternEditor::updatePrefixRows(const clsLandPattern& lp, bool perRowProgress) {
    frmStepAssignPackages* step = assignPackages();
    if (!step) return;
    ui::Grid& g = step->fgPrefix;
    const int32_t padCount = lp.colPads() ? lp.colPads()->Count() : 0;
    frmPlexoraProgressBar& progress = frmPlexoraProgressBar::instance();
    for (int r = 1; r < g.rows(); ++r) {
        if (g.text(r, frmStepAssignPackages::colLandPattern) == lp.strName) {
            // A family is kept only for an SMD land pattern that has two pads or whose row names a
            // two-terminal family. One that is not SMD gets the default even with two pads.
            if (!lp.blnSMD || (padCount != 2 && !isTwoTerminalFamily(g.text(r, frmStepAssignPackages::colFamily))))
                g.setText(r, frmStepAssignPackages::colFamily, lp.strDefaultFamily);
            // Depends on the family cell as it stands after the step above.
            g.setText(r, frmStepAssignPackages::colPackage,
                      g.text(r, frmStepAssignPackages::colFamily) == "NO PACKAGE" ? frmStepAssignPackages::kNoPackage
                                                                                  : frmStepAssignPackages::kNotAssigned);
        }
        // Counts rows of other land patterns too, so the bar moves evenly through the grid.
        if (perRowProgress) advance(progress, static_cast<float>(r));
    }
}
