// The desktop program: the Qt application, the screen's user-interface
// services, the CAD viewer's widget for the graphic panel, then the start-up
// of mdlMain.Main with the arguments after Qt's own. With TRACEWISE_SCREENSHOT
// set to a file path, the top window is saved there as a PNG once it is up and
// its events have settled, and then closed as its Exit would close it.

#include <QApplication>
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <memory>
#include <string>

#include "app/mdlMainStartup.h"
#include "compat/Environment.h"
#include "project/mdlSaveLoadCommands.h"
#include "shell/main/ShellForms.h"
#include "shell/main/frmDialogEnvironDetails.h"
#include "shell/main/frmPlexoraGraphicPanel.h"
#include "shell/main/mdiPlexora.h"
#include "steps/assignpackages/frmStepAssignPackages.h"
#include "steps/exportcompile/frmStepExportCompileData.h"
#include "ui/Forms.h"
#include "ui/Host.h"
#include "ui/qt/QtHostAdapter.h"
#include "ui/qt/QtUiServices.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/qt/VxView.h"
#include "vxeditor/vxeditorInstance.h"

namespace {

// The window a person sees on top: the innermost modal form, else the main window.
QWidget* topWindow(ui::qt::QtUiServices& services, ui::Form*& form) {
    form = ui::Forms::modalForm();
    if (!form) form = ShellForms::loaded(mdiPlexora::kName);
    return form ? services.host().windowOf(*form) : nullptr;
}

void saveScreenshotAndClose(ui::qt::QtUiServices& services, const std::string& path) {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    ui::Form* form = nullptr;
    QWidget* window = topWindow(services, form);
    if (!window || !form) {
        std::fprintf(stderr, "tracewise: no window to take a picture of\n");
        return;
    }
    const QPixmap picture = window->grab();
    if (!picture.save(QString::fromStdString(path), "PNG"))
        std::fprintf(stderr, "tracewise: could not write %s\n", path.c_str());
    std::printf("screenshot %s %dx%d\n", form->name().c_str(), picture.width(), picture.height());
    std::fflush(stdout);
    if (auto* dialog = dynamic_cast<frmDialogEnvironDetails*>(form))
        dialog->cmdExit.user().click();
    else if (auto* main = dynamic_cast<mdiPlexora*>(form))
        main->toolBar.user().click("ID_Exit", "ID_mnuFile");
    else
        form->unload();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ui::qt::QtUiServices services;
    ui::setServices(&services);

    auto viewer = std::make_shared<vxeditor::VxControl>();
    vxeditor::setInstance(viewer);
    ui::qt::registerHostWidgetFactory(frmPlexoraGraphicPanel::kViewerWidget,
                                      [viewer](ui::Host&) -> QWidget* { return new vxeditor::VxView(viewer); });

    frmStepAssignPackages::registerStep();
    frmStepExportCompileData::registerStep();

    std::string commandLine;
    for (int i = 1; i < argc; ++i) commandLine += (i > 1 ? " " : "") + std::string(argv[i]);

    const std::string screenshot = compat::environmentVariable("TRACEWISE_SCREENSHOT");
    if (!screenshot.empty())
        QTimer::singleShot(800, &app, [&services, screenshot] { saveScreenshotAndClose(services, screenshot); });

    mdlSaveLoad::connectLifecycle();
    if (!mdlMain::Main(commandLine)) services.endProgram(1);
    const int status = app.exec();
    services.endProgram(status);
}
