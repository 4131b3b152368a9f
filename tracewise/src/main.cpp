// The desktop program: the Qt application, the screen's user-interface
// services, the CAD viewer's widget for the graphic panel, then the start-up
// of mdlMain.Main with the arguments after Qt's own. With TRACEWISE_SCREENSHOT
// set to a file path, the window on top (the active modal window, a message box
// included, else the main window) is saved there as a PNG once it is up and its
// events have settled; then it is closed as its Exit would close it, and the
// program ends in any case (status 3 when there was nothing to photograph).

#include <QApplication>
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <memory>
#include <string>

#include "shell/main/mdlMainStartup.h"
#include "compat/Environment.h"
#include "lifecycle/mdlSaveLoadCommands.h"
#include "app/ShellForms.h"
#include "shell/main/frmDialogEnvironDetails.h"
#include "shell/main/frmPlexoraGraphicPanel.h"
#include "shell/main/mdiPlexora.h"
#include "steps/RegisterSteps.h"
#include "ui/Forms.h"
#include "ui/Host.h"
#include "ui/qt/QtHostAdapter.h"
#include "ui/qt/QtUiServices.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/qt/VxView.h"
#include "vxeditor/vxeditorInstance.h"

namespace {

constexpr int kNothingToPhotograph = 3;

// The window a person sees on top: the active modal window (a form's or a box's),
// else the innermost modal form, else the main window. form is its form, or null.
QWidget* topWindow(ui::qt::QtUiServices& services, ui::Form*& form) {
    form = nullptr;
    if (QWidget* modal = QApplication::activeModalWidget()) {
        for (ui::Form* f : ui::Forms::loaded())
            if (services.host().windowOf(*f) == modal) form = f;
        return modal;
    }
    form = ui::Forms::modalForm();
    if (!form) form = ShellForms::loaded(mdiPlexora::kName);
    return form ? services.host().windowOf(*form) : nullptr;
}

void saveScreenshotAndClose(ui::qt::QtUiServices& services, const std::string& path) {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    ui::Form* form = nullptr;
    QWidget* window = topWindow(services, form);
    if (!window) {
        std::fprintf(stderr, "tracewise: no window to take a picture of\n");
        services.endProgram(kNothingToPhotograph);
    }
    const QPixmap picture = window->grab();
    if (!picture.save(QString::fromStdString(path), "PNG"))
        std::fprintf(stderr, "tracewise: could not write %s\n", path.c_str());
    const std::string name = form ? form->name() : window->metaObject()->className();
    std::printf("screenshot %s %dx%d\n", name.c_str(), picture.width(), picture.height());
    std::fflush(stdout);
    // Whatever the closing leads to, the program ends: a box or form that follows
    // is photographed by nobody and ended here.
    QTimer::singleShot(10000, &services, [&services] {
        std::fprintf(stderr, "tracewise: still running after its picture was taken; ended\n");
        services.endProgram(1);
    });
    if (!form)
        window->close();
    else if (auto* dialog = dynamic_cast<frmDialogEnvironDetails*>(form))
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

    steps::registerAll();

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
