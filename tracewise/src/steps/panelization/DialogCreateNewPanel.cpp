/*
 * Asks for a panel name in a modal dialog and makes the panel from it in the viewer, the step's
 * panel list and the project. LaunchCreatePanelDialog shows the shared instance, whose OK and
 * Cancel handlers leave their verdict in accepted_ and only hide the form, so that the name can
 * still be read before the unload. A name that passes the further check there goes to createPanel,
 * which can also be called without the dialog.
 */
#include "steps/panelization/DialogCreateNewPanel.h"

#include "model/mdlFormatDataUnits.h"
#include "app/mdlMainMessageBox.h"
#include "shell/main/mdlMainWindowHelpers.h"
#include "compat/Numbers.h"
#include "compat/Text.h"
#include "model/clsPanel.h"
#include "model/clsProject.h"
#include "model/colPanels.h"
#include "model/mdlModelRefs.h"
#include "app/ShellForms.h"
#include "steps/panelization/frmStepPanelization.h"
#include "steps/panelization/mdlPanelNames.h"
#include "ui/Layout.h"
#include "ui/UiServices.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

namespace L = ui::layout;
using mdlModel::objectRef;

namespace {

constexpr const char* kCrLf = "\r\n";

void box(const std::string& text) {
    mdlMain::showMessageBox(text, ui::MsgButtons::Ok, ui::MsgIcon::None, ui::defaultTitle);
}

// Text that is not a number counts as 0, so an unreadable size box gives a panel of size 0 rather
// than an error.
double sizeOf(const ui::Text& t) {
    double v = 0;
    return compat::tryParseRegionalNumber(t.text(), v) ? v : 0;
}

}  // namespace

DialogCreateNewPanel& DialogCreateNewPanel::instance() { return ShellForms::get<DialogCreateNewPanel>(kName); }

DialogCreateNewPanel::DialogCreateNewPanel() : Form(kName) {
    txtPanelName.setMaxLength(26);
    cmdOk.setDefaultButton(true);
    cmdOk.click.on([this] { cmdOK_Click(); });
    cmdCancel.setCancelButton(true);
    cmdCancel.click.on([this] { cmdCancel_Click(); });
    ui::WindowDecl window = ui::WindowDecl::fixedDialog(4260, 1650);
    window.kind = ui::WindowKind::Dialog;
    window.controlBox = true;
    setCaption("Create New Panel");
    arrange(window, L::canvas({L::place(lblPanelName, 120, 120, 3975, 255), L::place(txtPanelName, 120, 420, 3975, 315),
                               L::place(cmdOk, 1560, 960, 1215, 375), L::place(cmdCancel, 2880, 960, 1215, 375)}));
}

// Reset at each load, so that a dialog closed by other means than OK counts as cancelled.
void DialogCreateNewPanel::Form_Load() { accepted_ = false; }

void DialogCreateNewPanel::cmdOK_Click() {
    const std::string name = txtPanelName.text();
    std::string refusal;
    if (name.empty()) {
        refusal = "Please enter a panel name.";
    } else if (gProject && gProject->colPanels()) {
        for (const auto& panel : *gProject->colPanels())
            if (compat::equalsIgnoreCase(panel->strName, name))
                refusal = std::string("The name you entered already exists for a panel.") + kCrLf +
                          "Please enter a different name.";
    }
    if (!refusal.empty()) {
        box(refusal);
        mdlMain::selectAllText(txtPanelName);
        return;
    }
    accepted_ = true;
    hide();
}

void DialogCreateNewPanel::cmdCancel_Click() {
    accepted_ = false;
    hide();
}

bool DialogCreateNewPanel::LaunchCreatePanelDialog() {
    DialogCreateNewPanel& d = instance();
    frmStepPanelization* step = frmStepPanelization::loadedStep();
    d.load();
    d.show(ui::Modal, step);
    if (!d.accepted_) {
        d.unload();
        return false;
    }
    std::string name = d.txtPanelName.text();
    std::string message;
    // A name entered again is checked like the first one, the panels' names included.
    for (;;) {
        std::string refusal;
        if (!mdlPanelNames::checkPanelName(name, message)) {
            refusal = message;
        } else {
            for (const auto& panel : objectRef(objectRef(gProject, "gProject").colPanels(), "colPanels"))
                if (compat::equalsIgnoreCase(panel->strName, name))
                    refusal = std::string("The name you entered already exists for a panel.") + kCrLf +
                              "Please enter a different name.";
            if (refusal.empty()) break;
        }
        // The refused name is offered again for editing; an empty answer gives up and no panel is
        // made.
        name = ui::services().inputBox(
            {"The Panel name: " + refusal + kCrLf + kCrLf + "Please enter another name:", "Rename Panel", name});
        d.txtPanelName.setText(name);
        if (name.empty()) {
            d.unload();
            return false;
        }
    }
    // The boxes hold project units while the record takes page units; without a loaded step both
    // extents are 0.
    const double x = step ? mdlFormatData::projectUnitsToPageUnits(sizeOf(step->txtXSize)) : 0;
    const double y = step ? mdlFormatData::projectUnitsToPageUnits(sizeOf(step->txtYSize)) : 0;
    int32_t geometry = 0;
    createPanel(name, geometry, x, y);
    d.unload();
    return true;
}

// Builds from the viewer outwards: geometry, file, list entry, then the project's record, so a
// viewer failure returns before the list or the project is touched.
std::shared_ptr<clsPanel> DialogCreateNewPanel::createPanel(std::string& strPanelName, int32_t& intGeometrynumber,
                                                            double dblPanelXExtent, double dblPanelYExtent) {
    vxeditor::VxControl& vx = vxeditor::instance();
    // Suffixes are added to the name as entered, so they do not pile up: with Main and Main_1
    // taken, the loop tries Main_2 next and keeps it if it is free. Status 0 from
    // findGeometryByName means the name was found.
    const std::string entered = strPanelName;
    int16_t existing = 0;
    for (int n = 1; vx.findGeometryByName(strPanelName, -1, existing) == 0; ++n)  // 224
        strPanelName = entered + "_" + std::to_string(n);
    int16_t geometry = 0;
    if (vx.addGeometry(strPanelName, -1, 8, geometry) != 0) {  // 143
        box("Error creating geometry for panel.");
        return nullptr;
    }
    intGeometrynumber = geometry;
    int32_t filePosition = 0;
    if (vx.addFile(strPanelName, true, 0.0, 0.0, 1.0, 0.0, false, 0, geometry, filePosition) != 0) {  // 170
        // Nothing of the panel stays behind: no list entry, no record, no geometry.
        vx.deleteGeometry(geometry);  // 194
        box("Error creating panel.");
        return nullptr;
    }
    vx.setFileShown(filePosition, true);  // 119
    if (frmStepPanelization* step = frmStepPanelization::loadedStep()) {
        step->cboPanel.addItem(strPanelName);
        // The entry carries its geometry number; the last index is the new entry's only while the
        // list appends rather than sorts.
        step->cboPanel.setItemData(step->cboPanel.listCount() - 1, geometry);
    }
    // The geometry number as text is the record's key, so geometry 12 is found under "12"; the
    // step's lookups by number depend on it.
    colPanels& panels = objectRef(objectRef(gProject, "gProject").colPanels(), "colPanels");
    return panels.Add(geometry, filePosition, strPanelName, 0, 8, dblPanelXExtent, dblPanelYExtent,
                      std::to_string(geometry));
}
