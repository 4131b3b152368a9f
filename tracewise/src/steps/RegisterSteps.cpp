/*
 * Runs the registration function of each step, option menu and settings form whose header is
 * included below. The list and its order are all that is kept here; what registering means is left
 * to the classes themselves. Nothing is returned or caught, so an exception from one call leaves
 * the calls after it undone.
 */
#include "steps/RegisterSteps.h"

#include "steps/algslice/frmPanelOptAlgsliceEditor.h"
#include "steps/assignpackages/frmStepAssignPackages.h"
#include "steps/boardthickness/frmBoardOptSetBoardThicknessPoint.h"
#include "steps/camera/frmBoardOptEditCameraFile.h"
#include "steps/componentteststatus/frmBoardOptComponentTestStatus.h"
#include "steps/editcomps/frmBoardOptEditComps.h"
#include "steps/exportcompile/frmStepExportCompileData.h"
#include "steps/fov/frmPanelOptSetFOV.h"
#include "steps/inspectionzones/frmBoardOptSetInspectionZones.h"
#include "steps/landpatterneditor/frmStepLandPatternEditor.h"
#include "steps/optionmenus/OptionMenuForm.h"
#include "steps/packagelibrary/frmStepUpdatePackageLibrary.h"
#include "steps/panelization/frmStepPanelization.h"
#include "steps/projectoptions/frmStepSetProjectOptions.h"
#include "steps/selectalignmentpoints/frmStepSelectAlignmentPoints.h"
#include "steps/settings/frmSettingsDefaultsCommon.h"
#include "steps/subtypecomponents/frmStepSubtypeComponents.h"
#include "steps/surfacemap/frmStepSelectSurfaceMapPoints.h"

namespace steps {

// Registration happens when the caller reaches this function, not during static initialization, so
// it has to run before anything relies on the registered forms. A new step needs both its include
// above and its call here.
void registerAll() {
    frmStepAssignPackages::registerStep();
    frmStepExportCompileData::registerStep();
    frmStepLandPatternEditor::registerStep();
    frmStepUpdatePackageLibrary::registerStep();
    frmStepSetProjectOptions::registerStep();
    frmStepPanelization::registerStep();
    frmStepSelectAlignmentPoints::registerStep();
    frmStepSubtypeComponents::registerStep();
    frmStepSelectSurfaceMapPoints::registerStep();
    frmBoardOptComponentTestStatus::registerStep();
    frmBoardOptSetInspectionZones::registerStep();
    frmBoardOptSetBoardThicknessPoint::registerStep();
    OptionMenuForm::registerMenus();
    frmBoardOptEditCameraFile::registerStep();
    frmPanelOptSetFOV::registerStep();
    frmPanelOptAlgsliceEditor::registerStep();
    frmBoardOptEditComps::registerStep();
    frmSettingsDefaultsCommon::registerForms();
}

}  // namespace steps
