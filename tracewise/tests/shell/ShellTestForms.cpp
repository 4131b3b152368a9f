/*
 * Registers factories under the form names that ShellForms is asked for, so the shell gets
 * recording test forms, and falls back on a plain TestStepForm where no extra controls are needed.
 */
#include "ShellTestForms.h"

#include <memory>

#include "app/ShellForms.h"

TestStatusTestForm::TestStatusTestForm()
    : TestStepForm("frmBoardOptComponentTestStatus", "frmProjSummaryBoardOptComponentTestStatus",
                   "cmdSetComponentTestStatus") {}

void registerTestForms() {
    registerTestSteps();
    ShellForms::registerForm("frmStepSelectAlignmentPoints", [] { return std::make_unique<AlignmentTestForm>(); });
    ShellForms::registerForm("frmBoardOptComponentTestStatus", [] { return std::make_unique<TestStatusTestForm>(); });
    // The factory holds its own std::string, as it runs after this loop has ended.
    for (const char* name : {"frmStepLandPatternEditor", "frmBoardOptEditComps", "frmPanelOptSetFOV",
                             "frmBoardOptSetBoardThicknessPoint", "frmBoardOptSetInspectionZones",
                             "frmStepExportCompileData", "frmBoardOptEditCameraFile"})
        ShellForms::registerForm(name, [n = std::string(name)] { return std::make_unique<TestStepForm>(n, "", "x"); });
}
