/*
 * Runs the modal save dialog and the save that follows it. SaveProjectDialog fills the grid, shows
 * the form and waits; the button handlers leave their answer in blnConfirmed_ and strChosenName_
 * and hide the form. Hiding instead of unloading keeps those members readable when show returns;
 * the save runs only then, and the form is unloaded last. The grid merely supplies names: a click
 * copies one into txtName, and Save reads that box alone.
 */
#include "lifecycle/frmFileSaveProject.h"

#include <any>
#include <filesystem>

#include "app/clsPlexora.h"
#include "app/mdlFormatDataNames.h"
#include "app/mdlMainEnvironment.h"
#include "shell/main/mdlMainWindowHelpers.h"
#include "compat/DateTime.h"
#include "model/clsProject.h"
#include "lifecycle/mdlSaveLoadCommands.h"
#include "lifecycle/mdlSaveLoadFolders.h"
#include "lifecycle/mdlSaveLoadNameBox.h"
#include "app/ShellForms.h"
#include "shell/main/frmPlexoraControlPanel.h"
#include "shell/main/frmPlexoraInstantHelp.h"
#include "shell/main/mdiPlexora.h"
#include "ui/Layout.h"

namespace L = ui::layout;
namespace fs = std::filesystem;

frmFileSaveProject& frmFileSaveProject::instance() { return ShellForms::get<frmFileSaveProject>(kName); }

frmFileSaveProject::frmFileSaveProject() : Form(kName) {
    setCaption("K7R Tracewise - Save Project As");
    txtName.setMaxLength(mdlFormatData::kProjectNameMaxLength);
    cmdSave.setDefaultButton(true);
    cmdCancel.setCancelButton(true);
    fgSave.setSelectionMode(ui::SelectionMode::ByRow);
    fgSave.setUserSort(true);
    txtName.keyUp.on([this](int&, int) { mdlSaveLoad::cleanNameBox(txtName); });
    cmdSave.click.on([this] { cmdSave_Click(); });
    cmdCancel.click.on([this] { cmdCancel_Click(); });
    fgSave.click.on([this] { fgSave_Click(); });
    // Does nothing while no data row is current. cmdSave_Click reads txtName and not the grid, so
    // this relies on fgSave_Click having put the row's name there.
    fgSave.dblClick.on([this] {
        if (isDataRow(fgSave.row())) cmdSave_Click();
    });
    // A sort moves the rows under the current index. With -1 no row is current, so isDataRow fails
    // until the user picks a row again.
    fgSave.afterSort.on([this](int, ui::SortOrder) { fgSave.setRow(-1); });
    const ui::WindowDecl window = ui::WindowDecl::fixedDialog(5520, 5400);
    arrange(window, L::column({L::item(lblName).fixedHeight(255), L::item(txtName).fixedHeight(285),
                               L::item(fgSave).stretch(1),
                               L::row({L::spacer(), L::item(cmdSave).fixedWidth(1215), L::item(cmdCancel).fixedWidth(1215)})
                                   .fixedHeight(375)}));
}

void frmFileSaveProject::Form_Activate() { mdlMain::selectAllText(txtName); }

// Closed by any other way than Save: not confirmed.
void frmFileSaveProject::Form_Unload(int&) {
    // Save hides the form before SaveProjectDialog unloads it, so a confirmed answer passes this
    // test untouched. A form closed while still on screen loses its confirmation.
    if (visible()) blnConfirmed_ = false;
}

void frmFileSaveProject::fillList() {
    ui::services().setMousePointer(ui::MousePointer::Hourglass);
    fgSave.setRedraw(false);
    // Only the header row is left, so projects from an earlier fill are gone before new ones are
    // added.
    fgSave.setRows(1);
    fgSave.setCols(3);
    fgSave.setFixedRows(1);
    fgSave.setFixedCols(0);
    fgSave.setHeaderTexts("Project Name\tDate Last Modified\t");
    fgSave.setColDataType(1, ui::ColType::Date);
    fgSave.setColHidden(kMarkColumn, true);
    for (const fs::path& folder : mdlSaveLoad::subFolders(mdlMain::g_strPanelsRoot)) {
        const std::string name = folder.filename().string();
        // A folder counts as a project only through a file of its own name: "Demo" is listed when
        // the lookup for "Demo.VX" in it gives an existing file.
        const fs::path vx = mdlSaveLoad::findEntry(folder, name + ".VX");
        if (!mdlSaveLoad::fileExists(vx)) continue;
        // Tabs separate the cells; the last one leaves the mark column empty until a row is marked
        // with "1".
        fgSave.addItem(name + "\t" + compat::regionalDateTimeText(mdlSaveLoad::modificationTime(vx)) + "\t");
        fgSave.setRowData(fgSave.rows() - 1, folder.string());
    }
    fgSave.autoSize(0, 1);
    fgSave.setRedraw(true);
    fgSave.setRowCol(-1, -1);
    ui::services().setMousePointer(ui::MousePointer::Default);
}

void frmFileSaveProject::placeOwnRowFirst(const std::string& projectName) {
    const int last = fgSave.rows() - 1;
    // With one header row and no projects, last is 0 and fixedRows() is 1, so there is nothing to
    // sort.
    if (last < fgSave.fixedRows()) return;
    fgSave.sort(ui::SortOrder::GenericDescending, fgSave.fixedRows(), last, {1});
    const int own = fgSave.findRow(projectName, fgSave.fixedRows(), 0);
    if (own < 0) return;
    fgSave.setText(own, kMarkColumn, "1");
    fgSave.sort(ui::SortOrder::GenericAscending, fgSave.fixedRows(), last, {kMarkColumn});
    // The sort on the mark may have moved the row, so the index found before it cannot be reused.
    const int again = fgSave.findRow(projectName, fgSave.fixedRows(), 0);
    if (again >= 0) fgSave.setRowCol(again, 0);
}

void frmFileSaveProject::fgSave_Click() {
    const int r = fgSave.row();
    if (!isDataRow(r)) return;
    // Keeps at most one row marked: an earlier "1" becomes "0" before the clicked row gets its
    // mark.
    for (int i = fgSave.fixedRows(); i < fgSave.rows(); ++i)
        if (i != r && fgSave.text(i, kMarkColumn) == "1") fgSave.setText(i, kMarkColumn, "0");
    fgSave.setText(r, kMarkColumn, "1");
    txtName.setText(fgSave.text(r, 0));
    mdlMain::selectAllText(txtName);
}

void frmFileSaveProject::refuse(const std::string& text, ui::MsgIcon icon) {
    ui::services().messageBox(text, ui::MsgButtons::Ok, icon, caption());
    mdlMain::selectAllText(txtName);
}

void frmFileSaveProject::cmdSave_Click() {
    try {
        const std::string name = txtName.text();
        if (name.empty()) {
            ui::services().messageBox("A project name is required.", ui::MsgButtons::Ok, ui::MsgIcon::Exclamation,
                                      caption());
            txtName.setText(gProject ? gProject->strName : std::string());
            mdlMain::selectAllText(txtName);
            return;
        }
        if (name.find(' ') != std::string::npos) return refuse("The project name cannot contain spaces.", ui::MsgIcon::None);
        std::string message;
        if (!mdlSaveLoad::checkProjectName(name, message))
            return refuse("The project name: " + message, ui::MsgIcon::Exclamation);
        const std::string folder = mdlSaveLoad::projectFolderPath(name);
        if (mdlSaveLoad::folderExists(folder)) {
            // No is the default answer, so Enter alone does not agree to overwriting. Anything but
            // Yes returns to the open dialog with the name selected.
            if (ui::services().messageBox("Directory: " + folder + " already exists, would you like to overwrite it?",
                                          ui::MsgButtons::YesNo, ui::MsgIcon::None, caption(),
                                          ui::MsgDefault::Second) != ui::MsgResult::Yes) {
                mdlMain::selectAllText(txtName);
                return;
            }
        } else {
            // If the folder cannot be created, the exception goes to the handler below, which
            // closes the dialog unconfirmed, so no save is tried.
            fs::create_directories(folder);
        }
        strChosenName_ = name;
        blnConfirmed_ = true;
        hide();
    } catch (const std::exception&) {
        ui::services().messageBox("Error saving the project", ui::MsgButtons::Ok, ui::MsgIcon::None, mdiPlexora::kTitle);
        blnConfirmed_ = false;
        hide();
    }
}

void frmFileSaveProject::cmdCancel_Click() {
    blnConfirmed_ = false;
    hide();
}

bool frmFileSaveProject::SaveProjectDialog() {
    const std::string& root = mdlMain::g_strPanelsRoot;
    // Checked before the form is loaded, so a missing root leaves neither a loaded dialog nor a
    // changed active form behind.
    if (!mdlSaveLoad::folderExists(root)) {
        ui::services().messageBox("The environment variable QVRK7R_PANELS is set to a directory that does not exist: " +
                                      root + "\r\nThis directory must be created in order to save this project.",
                                  ui::MsgButtons::Ok, ui::MsgIcon::None, mdiPlexora::kTitle);
        return false;
    }
    frmFileSaveProject& d = instance();
    d.load();
    d.blnConfirmed_ = false;
    d.strChosenName_.clear();
    d.fillList();
    const std::string projectName = gProject ? gProject->strName : std::string();
    if (d.txtName.text().empty()) d.txtName.setText(projectName);
    d.placeOwnRowFirst(projectName);
    clsPlexora& settings = *g_clsPlexora;
    settings.strActiveForm = kName;
    frmPlexoraInstantHelp::instance().UpdateInstantHelp();
    d.show(ui::Modal, &mdiPlexora::instance());
    bool saved = false;
    try {
        // The flag is false after Cancel, a closed window or an error in cmdSave_Click; nothing is
        // saved then and the result is false.
        if (d.blnConfirmed_) saved = mdlSaveLoad::saveProjectAs(d.strChosenName_);
    } catch (const compat::Error& e) {
        ui::services().messageBox("Error saving the project\r\n\r\n\tError number:  " + std::to_string(e.number) +
                                      "\r\n\tError description:  " + e.description,
                                  ui::MsgButtons::Ok, ui::MsgIcon::Critical, mdiPlexora::kTitle);
        saved = false;
    }
    // Also after an error: a dialog left as the active form would refuse every later Save.
    settings.strActiveForm = frmPlexoraControlPanel::kName;
    frmPlexoraInstantHelp::instance().UpdateInstantHelp();
    ShellForms::unload(kName);
    return saved;
}
