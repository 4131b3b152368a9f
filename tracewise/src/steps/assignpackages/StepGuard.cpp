/*
 * Restores the user interface when a step ends, however it ends, and logs step errors. The guard
 * does its work in its destructor, so it runs on a normal return and on an exception alike.
 */
#include "steps/assignpackages/StepGuard.h"

#include <exception>

#include "app/FileUtilk7r.h"
#include "compat/Error.h"

#include "app/frmPlexoraProgressBar.h"
#include "ui/Grid.h"
#include "ui/UiServices.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

// The guard does not own the grids; they must outlive it.
StepGuard::StepGuard(ui::Form&, std::vector<ui::Grid*> grids) : grids_(std::move(grids)) {}

// The catches also matter during unwinding, where an exception escaping a destructor would
// terminate the program.
StepGuard::~StepGuard() {
    // Every step on its own: one that fails must not keep the others from running.
    for (ui::Grid* g : grids_) {
        try {
            g->setRedraw(true);
        } catch (const std::exception&) {
        }
    }
    try {
        vxeditor::instance().setDrawing(true);
    } catch (const std::exception&) {
    }
    try {
        if (frmPlexoraProgressBar::isShown()) frmPlexoraProgressBar::instance().unload();
    } catch (const std::exception&) {
    }
    try {
        ui::services().setMousePointer(ui::MousePointer::Default);
    } catch (const std::exception&) {
    }
}

void reportStepError(const std::string& procedure, const std::exception& e) {
    // Only a compat::Error carries its own number and source; for other exceptions the cast gives
    // null and the fixed values are logged.
    const auto* err = dynamic_cast<const compat::Error*>(&e);
    std::string logName = "tracewise.log";
    std::string message = "Error in frmStepAssignPackages." + procedure;
    FileUtilk7r::logError(logName, message, false, e.what(), err ? std::to_string(err->number) : "51",
                          err ? err->source : "frmStepAssignPackages", true, false);
}
