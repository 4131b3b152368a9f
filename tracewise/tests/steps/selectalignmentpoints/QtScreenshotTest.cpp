// The step with three filled groups through the Qt layer on the offscreen
// platform, on the steps' fixture: every visible control has its widget and
// the saved screenshot is not blank.

#include <QApplication>
#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "AlignmentWorld.h"
#include "ui/Control.h"
#include "ui/qt/QtUiServices.h"

namespace {

int coloursIn(const QImage& image) {
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3) colours.insert(image.pixel(x, y));
    return static_cast<int>(colours.size());
}

TEST(AlignmentOnScreen, ThreeFilledGroupsShowWithAScreenshot) {
    alignment::AlignmentWorld w;
    w.addGroup("C3", 11, 20.5, 18.5);
    w.addGroup("D4", 16, 21.5, 17.5);
    ui::qt::QtUiServices services;
    ui::UiServices* previous = ui::servicesIfSet();
    ui::setServices(&services);
    {
        alignment::Form& form = w.open();
        form.show(ui::Modeless);
        QCoreApplication::processEvents();
        EXPECT_EQ(form.fgAlignmentGroup3.rows(), 2);
        EXPECT_TRUE(form.cmdFinish.enabled());
        QWidget* window = services.host().contentOf(form);
        if (!window) window = services.host().windowOf(form);
        ASSERT_NE(window, nullptr);
        window->window()->show();
        QCoreApplication::processEvents();
        EXPECT_TRUE(window->isVisible());
        for (ui::Control* c : form.controls()) {
            if (!c->visible()) continue;
            EXPECT_NE(services.host().widgetOf(*c), nullptr) << c->name();
        }
        const QImage shot = window->grab().toImage();
        const char* binary = std::getenv("TW_BINARY_DIR");
        const std::string path =
            ((binary && *binary ? std::filesystem::path(binary) : std::filesystem::temp_directory_path()) /
             "alignment_points_screenshot.png")
                .string();
        ASSERT_TRUE(shot.save(QString::fromStdString(path)));
        EXPECT_GT(coloursIn(QImage(QString::fromStdString(path))), 2);
        ShellForms::unload(alignment::Form::kName);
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
