// Refine Matches: the user narrows which library candidates count, both grids
// are repainted and rows left with one candidate receive it.

#include "steps/assignpackages/frmStepAssignPackages.h"

#include <exception>
#include <string>

#include "app/FileUtilk7r.h"
#include "compat/Error.h"
#include "app/frmPlexoraProgressBar.h"
#include "shell/main/mdiPlexora.h"
#include "steps/assignpackages/StepGuard.h"
#include "steps/assignpackages/frmDialogRefineMatches.h"
#include "ui/UiServices.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

void frmStepAssignPackages::cmdRefineMatches_Click() {
    // When the dialog returns false the method ends before any grid, the viewer or the progress
    // bar is touched.
    if (!frmDialogRefineMatches::RefineMatches(blnMatchPadLayout, blnMatchLandPatternName, blnMatchFamily)) return;
    // Declared outside the try block, so the guard is still alive while the catch block logs an
    // error.
    StepGuard guard(*this, {&fgPrefix, &fgRefDes});
    try {
        vxeditor::instance().setDrawing(false);
        // Both grids stop repainting while rows are assigned, and the pin layer is shown only
        // after they are switched on again.
        fgPrefix.setRedraw(false);
        fgRefDes.setRedraw(false);
        frmPlexoraProgressBar& progress = frmPlexoraProgressBar::instance();
        progress.show(ui::Modeless, &mdiPlexora::instance());
        progress.setCaption("Import Packages");
        ui::services().setMousePointer(ui::MousePointer::Hourglass);
        // With 41 rows in fgRefDes and 200 project components, the second argument comes to 41 +
        // 200 - 1 = 240.
        assignSingleCandidates(true, fgRefDes.rows() + lngProjectComponentCount - 1);
        fgRefDes.setRedraw(true);
        fgPrefix.setRedraw(true);
        showPackagePinLayer();
        progress.unload();
        ui::services().setMousePointer(ui::MousePointer::Default);
    } catch (const std::exception& e) {
        // A row naming no land pattern of the board: an internal error.
        const compat::Error* err = dynamic_cast<const compat::Error*>(&e);
        std::string logName = "tracewise.log";
        std::string message = "Error in frmStepAssignPackages.cmdRefineMatches_Click";
        // Only a compat::Error carries its own number and source. Any other standard exception is
        // logged with "51" and this form's name.
        FileUtilk7r::logError(logName, message, false, e.what(), err ? std::to_string(err->number) : "51",
                              err ? err->source : kName, true, false);
    }
}
