// The step on its fixture and its three dialogs through the Qt layer on the
// offscreen platform: each shows with a widget for every visible control and
// a screenshot that is not blank.

#include <QApplication>
#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "SubtypeStepFixture.h"
#include "model/clsBoard.h"
#include "shell/main/ShellForms.h"
#include "shell/main/frmPlexoraControlPanel.h"
#include "shell/main/mdiPlexora.h"
#include "shell/main/frmDialogRequestConfirmation.h"
#include "steps/subtypecomponents/frmDialogCreateNewSubtype.h"
#include "steps/subtypecomponents/frmStepSubtypeComponents.h"
#include "steps/subtypecomponents/frmSubtypeSearchResults.h"
#include "ui/Control.h"
#include "ui/qt/QtUiServices.h"

namespace {

int coloursIn(const QImage& image) {
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3) colours.insert(image.pixel(x, y));
    return static_cast<int>(colours.size());
}

void checkShown(ui::qt::QtUiServices& services, ui::Form& form, const std::string& file) {
    QCoreApplication::processEvents();
    QWidget* window = services.host().windowOf(form);
    ASSERT_NE(window, nullptr) << file;
    EXPECT_TRUE(window->isVisible()) << file;
    for (ui::Control* c : form.controls()) {
        if (!c->visible() || c->left() < 0) continue;
        EXPECT_NE(services.host().widgetOf(*c), nullptr) << file << " " << c->name();
    }
    const QImage shot = window->grab().toImage();
    const char* binary = std::getenv("TW_BINARY_DIR");
    const std::string path =
        ((binary && *binary ? std::filesystem::path(binary) : std::filesystem::temp_directory_path()) / file).string();
    ASSERT_TRUE(shot.save(QString::fromStdString(path)));
    EXPECT_GT(coloursIn(QImage(QString::fromStdString(path))), 2) << file;
}

TEST(SubtypeStepOnScreen, TheStepAndItsDialogs) {
    steps_test::SubtypeWorld w;
    w.board().blnSubtypeBySurface = false;
    // Built on the scripted services by its first focus, shown on the real ones.
    frmStepSubtypeComponents& step = w.openStep();
    step.hide();
    mdiPlexora::instance().splitter.pane(0).setForm(frmPlexoraControlPanel::instance());  // a window of its own
    ui::qt::QtUiServices services;
    ui::UiServices* previous = ui::servicesIfSet();
    ui::setServices(&services);
    {
        step.show(ui::Modeless);
        checkShown(services, step, "subtype_step_screenshot.png");
        step.hide();

        auto& confirm = frmDialogRequestConfirmation::instance();
        confirm.load();
        confirm.fitDialogToText("Would you like to subtype by board side?", nullptr, false);
        confirm.show(ui::Modeless);
        checkShown(services, confirm, "subtype_confirmation_screenshot.png");
        confirm.unload();

        auto& name = frmDialogCreateNewSubtype::instance();
        name.show(ui::Modeless);
        checkShown(services, name, "subtype_name_screenshot.png");
        name.unload();

        auto& results = frmSubtypeSearchResults::instance();
        results.load();
        results.lstRefDes.addItem("Gullwing/QfpLong");
        results.lstKeys.addItem("GULLWING|QFPLONG|U2");
        results.show(ui::Modeless);
        checkShown(services, results, "subtype_search_results_screenshot.png");
        results.unload();
        QCoreApplication::processEvents();
    }
    ShellForms::unload(frmStepSubtypeComponents::kName);
    ui::setServices(previous);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
