/*
 * Runs the report command from the choice of a file to the written text, using the file dialog
 * that belongs to the main window. That dialog is shared with the other file commands, so each
 * property used is set afresh before it opens. The statistics are collected only once the path is
 * settled, and must be collected before the report is written.
 */
#include "shell/main/mdlGenerateCoverageReportDialog.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "app/clsPlexora.h"
#include "compat/Environment.h"
#include "model/clsProject.h"
#include "project/mdlGenerateCoverageReport.h"
#include "shell/main/mdiPlexora.h"
#include "ui/UiServices.h"

namespace fs = std::filesystem;

namespace mdlGenerateCoverageReport {

bool generateCoverageReport() {
    if (!gProject || !g_clsPlexora) return false;
    clsPlexora& settings = *g_clsPlexora;
    ui::CommonDialog& dialog = mdiPlexora::instance().CommonDialog;
    std::error_code ec;
    // With this flag off a cancel raises no error; it shows as the empty file name tested below.
    dialog.cancelError = false;
    dialog.dialogTitle = "Save As";
    dialog.filter = "Text Documents (*.txt)|*.txt";
    // A default extension left by another dialog must not end up on the report.
    dialog.defaultExt.clear();
    // A remembered folder that no longer exists gives way to the home folder.
    dialog.initDir = !settings.strReportPath.empty() && fs::is_directory(settings.strReportPath, ec)
                         ? settings.strReportPath
                         : compat::homeFolder();
    dialog.fileName.clear();
    dialog.showSave();
    const std::string path = dialog.fileName;
    if (path.empty()) return false;
    settings.strReportPath = fs::path(path).parent_path().string();
    // The second button, No, is the default, so Enter keeps the existing file.
    if (fs::exists(path, ec) &&
        ui::services().messageBox("Coverage Report: " + path + " already exists, would you like to overwrite it?",
                                  ui::MsgButtons::YesNo, ui::MsgIcon::None, ui::defaultTitle,
                                  ui::MsgDefault::Second) != ui::MsgResult::Yes)
        return false;
    ui::services().setMousePointer(ui::MousePointer::Hourglass);
    collectCoverageStatistics();
    const bool written = writeCoverageReport(path);
    // The pointer is restored before the error message, so the user does not answer it under an
    // hourglass.
    ui::services().setMousePointer(ui::MousePointer::Default);
    if (!written)
        ui::services().messageBox("There was an error generating the coverage report.", ui::MsgButtons::Ok,
                                  ui::MsgIcon::None, ui::defaultTitle);
    return written;
}

}  // namespace mdlGenerateCoverageReport
