// The step form through the Qt layer on the offscreen platform, on the steps'
// fixture: it shows with a widget for every visible control and its saved
// screenshot is not blank.

#include <QApplication>
#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "StepsFixture.h"
#include "steps/projectoptions/frmStepSetProjectOptions.h"
#include "shell/main/ShellForms.h"
#include "ui/Control.h"
#include "ui/qt/QtUiServices.h"

namespace {

int coloursIn(const QImage& image) {
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3) colours.insert(image.pixel(x, y));
    return static_cast<int>(colours.size());
}

TEST(ProjectOptionsOnScreen, ShowsEveryControlAndAScreenshot) {
    steps_test::StepsWorld w;
    frmStepSetProjectOptions::registerStep();
    ui::qt::QtUiServices services;
    ui::UiServices* previous = ui::servicesIfSet();
    ui::setServices(&services);
    {
        auto& form = static_cast<frmStepSetProjectOptions&>(ShellForms::get(frmStepSetProjectOptions::kName));
        form.show(ui::Modeless);
        QCoreApplication::processEvents();
        QWidget* window = services.host().windowOf(form);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        EXPECT_GT(window->width(), 200);
        EXPECT_GT(window->height(), 400);
        for (ui::Control* c : form.controls()) {
            if (!c->visible()) continue;
            EXPECT_NE(services.host().widgetOf(*c), nullptr) << c->name();
        }
        EXPECT_EQ(form.cboMachineSeries.text(), "Fell");
        const QImage shot = window->grab().toImage();
        const char* binary = std::getenv("TW_BINARY_DIR");
        const std::string path =
            ((binary && *binary ? std::filesystem::path(binary) : std::filesystem::temp_directory_path()) /
             "project_options_screenshot.png")
                .string();
        ASSERT_TRUE(shot.save(QString::fromStdString(path)));
        EXPECT_GT(coloursIn(QImage(QString::fromStdString(path))), 2);
        form.unload();
        QCoreApplication::processEvents();
    }
    ShellForms::unload(frmStepSetProjectOptions::kName);
    ui::setServices(previous);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
