/*
 * Lists the projects below the panels root and yields the folder of the one chosen. fillAndShow
 * builds the grid and shows it modally, the buttons record the choice in blnOpenChosen_ and hide
 * the form, and chosenFolder turns the selected row into a path. OpenProjectDialog goes on to open
 * that project, while showProjDialog only returns its folder. Both read the choice before they
 * unload the form, since unloading resets it.
 */
#include "lifecycle/frmFileOpenProject.h"

#include <any>

#include "app/clsPlexora.h"
#include "app/mdlMainEnvironment.h"
#include "compat/DateTime.h"
#include "lifecycle/mdlSaveLoadCommands.h"
#include "lifecycle/mdlSaveLoadFolders.h"
#include "lifecycle/mdlSaveLoadSaveFiles.h"
#include "app/ShellForms.h"
#include "shell/main/frmPlexoraControlPanel.h"
#include "shell/main/frmPlexoraInstantHelp.h"
#include "shell/main/mdiPlexora.h"
#include "ui/Layout.h"
#include "ui/UiServices.h"

namespace L = ui::layout;
namespace fs = std::filesystem;

frmFileOpenProject& frmFileOpenProject::instance() { return ShellForms::get<frmFileOpenProject>(kName); }

frmFileOpenProject::frmFileOpenProject() : Form(kName) {
    setCaption("K7R Tracewise - Open Project");
    cmdOpen.setDefaultButton(true);
    cmdCancel.setCancelButton(true);
    fgOpen.setSelectionMode(ui::SelectionMode::ByRow);
    fgOpen.setUserSort(true);
    cmdOpen.click.on([this] { cmdOpen_Click(); });
    cmdCancel.click.on([this] { cmdCancel_Click(); });
    // Double-clicks off a project row are ignored, as cmdOpen_Click itself does not check the row.
    fgOpen.dblClick.on([this] {
        if (isProjectRow()) cmdOpen_Click();
    });
    // Open follows each mouse press, so a press that leaves no project row selected turns it off.
    fgOpen.mouseDown.on([this](int, int, float, float) { cmdOpen.setEnabled(isProjectRow()); });
    // After a sort the old row number would point at another project, so the user has to choose
    // again.
    fgOpen.afterSort.on([this](int, ui::SortOrder) {
        fgOpen.setRow(-1);
        cmdOpen.setEnabled(false);
    });
    const ui::WindowDecl window = ui::WindowDecl::fixedDialog(5520, 4800);
    arrange(window, L::column({L::item(fgOpen).stretch(1),
                               L::row({L::spacer(), L::item(cmdOpen).fixedWidth(1215), L::item(cmdCancel).fixedWidth(1215)})
                                   .fixedHeight(375)}));
}

// Closed by any other way than Open: cancelled (the choice is read before the unload).
void frmFileOpenProject::Form_Unload(int&) { blnOpenChosen_ = false; }

// Returns after the user has closed the dialog, or at once with False when the root folder is
// missing. `missingRootLine` is the last line of that message and differs by caller.
bool frmFileOpenProject::fillAndShow(const std::string& missingRootLine) {
    // Reset before the folder check, so the early return below also leaves no choice behind from
    // an earlier use.
    blnOpenChosen_ = false;
    const std::string& root = mdlMain::g_strPanelsRoot;
    if (!mdlSaveLoad::folderExists(root)) {
        ui::services().messageBox("The environment variable QVRK7R_PANELS is set to a directory that does not exist: " +
                                      root + "\r\n" + missingRootLine,
                                  ui::MsgButtons::Ok, ui::MsgIcon::None, mdiPlexora::kTitle);
        return false;
    }
    ui::services().setMousePointer(ui::MousePointer::Hourglass);
    fgOpen.setRedraw(false);
    // Cutting the grid to its header row drops the rows of an earlier fill.
    fgOpen.setRows(1);
    fgOpen.setCols(2);
    fgOpen.setFixedRows(1);
    fgOpen.setFixedCols(0);
    fgOpen.setHeaderTexts("Project Name\tDate Last Modified");
    for (const fs::path& folder : mdlSaveLoad::subFolders(root)) {
        const std::string name = folder.filename().string();
        // The files must bear the folder's name: a folder "Alpha" needs "Alpha.VX" and
        // "Alpha.k7r".
        const fs::path vx = mdlSaveLoad::findEntry(folder, name + ".VX");
        const fs::path k7r = mdlSaveLoad::findEntry(folder, name + ".k7r");
        // A first save that was stopped before its files went in place is
        // listed too: the open finishes it.
        fs::path written = vx;
        // A complete pair is dated by its .VX file. Otherwise the function names the file to date
        // the row by, or gives an empty path, and the folder is left out.
        if (!mdlSaveLoad::fileExists(vx) || !mdlSaveLoad::fileExists(k7r))
            written = mdlSaveLoad::interruptedSaveCompletesPair(folder, name);
        if (written.empty()) continue;
        fgOpen.addItem(name + "\t" + compat::regionalDateTimeText(mdlSaveLoad::modificationTime(written)));
        // The full path travels with the row, so chosenFolder need not rebuild it from the
        // displayed name.
        fgOpen.setRowData(fgOpen.rows() - 1, folder.string());
    }
    fgOpen.setColDataType(1, ui::ColType::Date);
    fgOpen.setColAlignment(1, ui::Alignment::LeftCenter);
    const bool any = fgOpen.rows() > 1;
    // Puts the latest date in row 1, which is then selected below; the header row takes no part.
    if (any) fgOpen.sort(ui::SortOrder::GenericDescending, 1, fgOpen.rows() - 1, {1});
    fgOpen.autoSize(0, 1);
    fgOpen.setRedraw(true);
    // With no project listed, row -1 means no selection, in step with the disabled Open button.
    fgOpen.setRowCol(any ? 1 : -1, any ? 0 : -1);
    cmdOpen.setEnabled(any);
    ui::services().setMousePointer(ui::MousePointer::Default);
    show(ui::Modal, &mdiPlexora::instance());
    return true;
}

// Empty unless Open was chosen with a project row selected; a row whose data is no string also
// gives an empty text, as any_cast on a pointer returns null then. Valid only while the form is
// still loaded.
std::string frmFileOpenProject::chosenFolder() const {
    if (!blnOpenChosen_ || !isProjectRow()) return {};
    const std::string* path = std::any_cast<std::string>(&fgOpen.rowData(fgOpen.row()));
    return path ? *path : std::string();
}

// The choice is set before the form is hidden, because hiding ends the modal show in fillAndShow.
void frmFileOpenProject::cmdOpen_Click() {
    blnOpenChosen_ = true;
    hide();
}

void frmFileOpenProject::cmdCancel_Click() {
    blnOpenChosen_ = false;
    hide();
}

// The result of fillAndShow is not needed: a missing root leaves no choice, so chosenFolder is
// empty and nothing is opened.
void frmFileOpenProject::OpenProjectDialog() {
    frmFileOpenProject& form = instance();
    form.fillAndShow("This directory must be created in order to open a project.");
    // A copy, so it outlasts the form and whatever the opening does to the grid.
    const std::string folder = form.chosenFolder();
    if (!folder.empty()) mdlSaveLoad::OpenTracewiseProject(folder);
    // Runs after a cancel too, so the control panel is the active form again and the help is
    // updated to suit.
    if (g_clsPlexora) g_clsPlexora->strActiveForm = frmPlexoraControlPanel::kName;
    frmPlexoraInstantHelp::instance().UpdateInstantHelp();
    ShellForms::unload(kName);
}

// Opens nothing and leaves strActiveForm alone; an empty result stands for a cancel or a missing
// root.
std::string frmFileOpenProject::showProjDialog() {
    frmFileOpenProject& form = instance();
    form.fillAndShow("This directory must be created in order to show project list.");
    const std::string folder = form.chosenFolder();
    frmPlexoraInstantHelp::instance().UpdateInstantHelp();
    ShellForms::unload(kName);
    return folder;
}
