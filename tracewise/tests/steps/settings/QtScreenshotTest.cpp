// The settings dialogs through the Qt layer on the offscreen platform: each
// shows with a widget for every visible control and its screenshot is not blank.

#include <QApplication>
#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "SettingsWorld.h"
#include "ui/Control.h"
#include "ui/qt/QtUiServices.h"

namespace {

int coloursIn(const QImage& image) {
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3) colours.insert(image.pixel(x, y));
    return static_cast<int>(colours.size());
}

void expectShown(ui::qt::QtUiServices& services, ui::Form& form, const char* file) {
    QCoreApplication::processEvents();
    QWidget* window = services.host().windowOf(form);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    for (ui::Control* c : form.controls()) {
        if (!c->visible()) continue;
        EXPECT_NE(services.host().widgetOf(*c), nullptr) << c->name();
    }
    const QImage shot = window->grab().toImage();
    const char* binary = std::getenv("TW_BINARY_DIR");
    const std::string path =
        ((binary && *binary ? std::filesystem::path(binary) : std::filesystem::temp_directory_path()) / file).string();
    ASSERT_TRUE(shot.save(QString::fromStdString(path)));
    EXPECT_GT(coloursIn(QImage(QString::fromStdString(path))), 2);
}

TEST(SettingsOnScreen, TheApplicationDialogShowsTheFovTab) {
    settings_test::AppWorld w;
    ui::qt::QtUiServices services;
    ui::UiServices* previous = ui::servicesIfSet();
    ui::setServices(&services);
    {
        auto& form = w.open();
        EXPECT_TRUE(form.tabDefaulSettings.user().clickTab(clsFovDefaultsTab::kTab));
        ui::Grid& grid = form.fovTab.fgPitchSettings;
        EXPECT_EQ(grid.rows(), 4);
        grid.setCellBackColor(2, 1, clsFovDefaultsTab::kRed);
        expectShown(services, form, "settings_application_screenshot.png");
        form.unload();
        QCoreApplication::processEvents();
    }
    ui::setServices(previous);
}

TEST(SettingsOnScreen, TheProjectDialogShowsTheMachineTab) {
    settings_test::ProjectWorld w;
    ui::qt::QtUiServices services;
    ui::UiServices* previous = ui::servicesIfSet();
    ui::setServices(&services);
    {
        auto& form = w.open();
        form.tabDefaulSettings.setTab(0);
        EXPECT_EQ(form.cboMachineSeries.text(), "Fell");
        expectShown(services, form, "settings_project_screenshot.png");
        form.unload();
        QCoreApplication::processEvents();
    }
    ui::setServices(previous);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
