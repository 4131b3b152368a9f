/*
 * Answers the report command with an information box alone, asking for no file and writing none.
 */
#include "ndf/mdlGenerateCoverageReport.h"

#include "app/mdlMainMessageBox.h"

namespace mdlGenerateCoverageReport {

void generateCoverageReport() {
    mdlMain::showMessageBox("The coverage report is not built yet.", ui::MsgButtons::Ok, ui::MsgIcon::Information);
}

}  // namespace mdlGenerateCoverageReport
