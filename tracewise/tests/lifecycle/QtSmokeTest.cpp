// The five dialogs of the lifecycle through the Qt layer on the offscreen
// platform: each shows as a window of its declared size with a widget for
// every visible control, drawn in more than one colour.

#include <QApplication>
#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "app/clsPlexora.h"
#include "lifecycle/frmDialogNdfFailCrc.h"
#include "lifecycle/frmFileOpenProject.h"
#include "lifecycle/frmFileSaveProject.h"
#include "app/ShellForms.h"
#include "lifecycle/frmDialogOpenNDF.h"
#include "lifecycle/frmStepStartNewProject.h"
#include "ui/Control.h"
#include "ui/Form.h"
#include "ui/qt/QtUiServices.h"

namespace {

// Shows the lifecycle dialogs one after another through the Qt services, looks up the widgets
// behind them and grabs each window as an image. Counting the colours in a sample of its pixels
// tells a drawn window from a blank one. The services are a local object behind a global pointer,
// so the test puts the earlier pointer back before it ends, and main creates the QApplication
// before any test runs.
int coloursIn(const QImage& image) {
    std::set<QRgb> colours;
    // Steps of three are enough to find a second colour: an image of 300 by 150 needs 100 * 50 =
    // 5000 reads, not 45000.
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3) colours.insert(image.pixel(x, y));
    return static_cast<int>(colours.size());
}

TEST(LifecycleDialogsOnScreen, EachShowsWithEveryControl) {
    ui::qt::QtUiServices services;
    ui::UiServices* previous = ui::servicesIfSet();
    ui::setServices(&services);
    g_clsPlexora = std::make_shared<clsPlexora>();
    std::vector<ui::Form*> forms = {&frmStepStartNewProject::instance(), &frmDialogOpenNDF::instance(),
                                    &frmFileOpenProject::instance(), &frmDialogNdfFailCrc::instance(),
                                    &frmFileSaveProject::instance()};
    // The loop below skips hidden controls, so this button is made visible to be checked with the
    // others.
    frmDialogNdfFailCrc::instance().cmdNDFLoad.setVisible(true);
    for (ui::Form* form : forms) {
        SCOPED_TRACE(form->name());
        form->show(ui::Modeless);
        QCoreApplication::processEvents();
        QWidget* window = services.host().windowOf(*form);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        EXPECT_GT(window->width(), 100);
        EXPECT_GT(window->height(), 50);
        for (ui::Control* c : form->controls()) {
            if (!c->visible()) continue;
            EXPECT_NE(services.host().widgetOf(*c), nullptr) << c->name();
        }
        const QImage shot = window->grab().toImage();
        EXPECT_GT(coloursIn(shot), 1);
        if (qEnvironmentVariableIsSet("TW_LIFECYCLE_SHOTS"))
            shot.save(QString::fromStdString(qEnvironmentVariable("TW_LIFECYCLE_SHOTS").toStdString() + "/" + form->name() + ".png"));
        form->unload();
    }
    ShellForms::reset();
    g_clsPlexora.reset();
    ui::setServices(previous);
}

}  // namespace

int main(int argc, char** argv) {
    // Qt reads the platform when the QApplication is constructed, so it is set first; a value
    // already in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
