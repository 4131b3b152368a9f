/*
 * Gives the alignment step access to the open project, its current panel, its colours and the
 * viewer's pick filter. The panel and colour lookups test Exists before Item and answer null when
 * nothing matches, so callers check the result before use.
 */
#include "steps/selectalignmentpoints/AlignmentView.h"

#include <cctype>

#include "app/clsColor.h"
#include "app/clsProcess.h"
#include "app/colColors.h"
#include "app/colProcesses.h"
#include "app/mdlMainMessageBox.h"
#include "app/mdlMainViewerConstants.h"
#include "model/clsPanel.h"
#include "model/clsProject.h"
#include "model/colPanels.h"
#include "model/mdlModelRefs.h"
#include "vxeditor/VxControl.h"

namespace alignment {

clsProject& project() { return mdlModel::objectRef(gProject, "gProject"); }

// The pointer is borrowed from the collection's shared owner, so do not keep it past a change of
// panels.
clsPanel* currentPanel() {
    clsProject& p = project();
    const std::string key = std::to_string(p.intCurrentPanelGeometryNumber);
    return p.colPanels() && p.colPanels()->Exists(key) ? p.colPanels()->Item(key).get() : nullptr;
}

std::shared_ptr<clsColor> processColour(const std::string& key) {
    clsProject& p = project();
    const auto& processes = p.colProcesses();
    if (!processes || !processes->Exists("frmStepSelectAlignmentPoints")) return nullptr;
    const auto& colours = processes->Item("frmStepSelectAlignmentPoints")->colColors();
    if (!colours || !colours->Exists(key)) return nullptr;
    return colours->Item(key);
}

void message(const std::string& text, const std::string& title) {
    mdlMain::showMessageBox(text, ui::MsgButtons::Ok, ui::MsgIcon::None, title);
}

void filterFiducials(vxeditor::VxControl& viewer) {
    for (const std::string& key : mdlMain::g_dictInsertTypes.Keys()) {
        std::string name = mdlMain::g_dictInsertTypes.Item(key);
        // The cast to unsigned char matters, as toupper is undefined for negative char values.
        for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (name != "FIDUCIAL") continue;
        // A running pick ends before the filter changes; with no match neither call is made. The
        // key text must start with a number, or stoi throws.
        viewer.endPick();
        viewer.setPickFilter(static_cast<int16_t>(std::stoi(key)));
        return;
    }
}

}  // namespace alignment
