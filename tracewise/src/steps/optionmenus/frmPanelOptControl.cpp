/*
 * Ties the panel menu's buttons to their process forms, frame lines and step states, which here
 * are fields of the project itself, not of a single panel.
 */
#include "steps/optionmenus/frmPanelOptControl.h"

#include "model/clsProject.h"
#include "model/colPanels.h"
#include "model/mdlModelRefs.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

using mdlModel::objectRef;

namespace {

clsProject& project() { return objectRef(gProject, "gProject"); }

}  // namespace

frmPanelOptControl::frmPanelOptControl()
    : OptionMenuForm(kName, kSidePanel, "PN", "cmdPanelLevelOptionalProcesses") {
    // Three entries are wired but shownButtons is 2, so the last entry, cmdExplodePanel with
    // Line1(8) to Line1(11), is the one left out.
    build(lblPanelLevelOptionalProcesses, Line1, cmdExit,
          {{&cmdSetFOV, "frmPanelOptSetFOV", 0, [] { return project().intStateOptSetFOV; }},
           {&cmdAlgsliceEditor, "frmPanelOptAlgsliceEditor", 4, [] { return project().intStateOptAlgsliceEditor; }},
           {&cmdExplodePanel, "frmPanelOptExplodePanel", 8, [] { return project().intStateOptExplodePanel; }}},
          2);
}

// A missing collection counts as no panel; gProject itself must be set.
bool frmPanelOptControl::hasTarget() const { return gProject->colPanels() && gProject->colPanels()->Count() > 0; }

void frmPanelOptControl::afterView() { vxeditor::instance().zoomExtents(); }  // 15
