// clsProject: the land-pattern analysis over every land pattern of a board.
#include <string>

#include "compat/Error.h"
#include "model/clsBoard.h"
#include "model/clsLandPattern.h"
#include "model/clsProject.h"
#include "model/colLandPatterns.h"
#include "model/mdlModelRefs.h"
#include "project/mdlCadImport.h"
#include "project/mdlPackageLandPattern.h"
#include "app/frmPlexoraProgressBar.h"
#include "ui/UiServices.h"

// Walks the board's land patterns once and hands each to mdlPackage::analyseLandPattern, moving
// the bar one step per pattern. An Error from one pattern is rethrown with the board and the
// pattern named, so the loop stops there and the patterns after it are not analysed by this call.
void clsProject::GetLandPatternsPadDefaultPitchOrientationFamily(clsBoard& objBoard) {
    compat::trap("clsProject:GetLandPatternsPadDefaultPitchOrientationFamily ", 72, [&] {
        const colLandPatterns& landPatterns = mdlModel::objectRef(objBoard.colLandPatterns(), "colLandPatterns");
        frmPlexoraProgressBar& form = mdlCadImport::progress();
        form.ProgressBar.setMin(0);
        // One more than the number of patterns, so the range is not 0 to 0 on a board without any.
        // With 12 patterns the maximum is 13 and the bar ends at 12.
        form.ProgressBar.setMax(static_cast<float>(landPatterns.Count()) + 1);
        form.lblMessage.setCaption("Calculating default pin pitch and orientation values for Board: " +
                                   objBoard.strName + "...");
        form.ProgressBar.setValue(0);
        form.ProgressBar.setVisible(true);
        ui::pumpEvents();
        for (const auto& landPattern : landPatterns) {
            clsLandPattern& lp = mdlModel::objectRef(landPattern, "clsLandPattern");
            try {
                mdlPackage::analyseLandPattern(lp);
            } catch (const compat::Error& e) {
                throw mdlCadImport::namingItem(e, "board " + mdlCadImport::quoted(objBoard.strName) +
                                                      ", land pattern " + mdlCadImport::quoted(lp.strName));
            }
            form.ProgressBar.setValue(form.ProgressBar.value() + 1);
        }
    });
}
