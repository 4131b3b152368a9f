// The program on the smallest screen it accepts (an offscreen 1024 x 768
// screen): the main window fits the screen whatever step is docked in it,
// every button of a step can be scrolled into sight, and the step's controls
// are clear of each other's scroll bars and inside their frames.

#include <QAbstractButton>
#include <QApplication>
#include <QMainWindow>
#include <QScreen>
#include <QScrollArea>
#include <gtest/gtest.h>

#include "OnScreenFixture.h"
#include "QtShots.h"
#include "app/ShellForms.h"
#include "app/mdlMainEnvironment.h"
#include "shell/main/StepForm.h"
#include "shell/main/mdiPlexora.h"
#include "steps/RegisterSteps.h"
#include "ui/Control.h"

namespace {

// The part of w that its containers, the window included, leave in sight,
// in the screen's coordinates.
QRect inSight(QWidget* w) {
    QRect shown(w->mapToGlobal(QPoint(0, 0)), w->size());
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        shown &= QRect(p->mapToGlobal(QPoint(0, 0)), p->size());
    return shown;
}

}  // namespace

TEST_F(OnScreen, EveryStepFitsTheSmallestScreenWithItsButtonsInReach) {
    installImages();
    ASSERT_EQ(box->start(), 0);
    box->openProject();
    settle();
    auto* main = qobject_cast<QMainWindow*>(host().windowOf(mdiPlexora::instance()));
    ASSERT_NE(main, nullptr);
    const QRect screen = main->screen()->availableGeometry();
    ASSERT_EQ(screen.size(), QSize(1024, 768));
    // the user fits the window to the screen
    main->setGeometry(screen);
    settle();
    const QSize fitted = main->size();
    EXPECT_LE(fitted.height(), screen.height());

    steps::registerAll();
    // the slice editor's two files, so that its loading shows no box
    ShellSandbox::makeFile(std::filesystem::path(mdlMain::g_strVozRoot) / "famalgnm.dat");
    ShellSandbox::makeFile(std::filesystem::path(mdlMain::g_strRelRoot) / "config/defaults/algorithmSlice.defaults");
    for (const std::string& name : ShellForms::names()) {
        auto* step = dynamic_cast<StepForm*>(&ShellForms::get(name));
        if (!step) continue;
        SCOPED_TRACE(name);
        mdiPlexora::instance().splitter.pane(0).setForm(*step);
        try {
            step->show();
        } catch (const std::exception& e) {
            ADD_FAILURE() << name << " could not be shown: " << e.what();
            continue;
        }
        settle();
        steps_test::expectControlsClear(host(), *step);
        EXPECT_LE(main->minimumSize().height(), screen.height());
        EXPECT_EQ(main->width(), fitted.width()) << "the window changed its width by itself";
        EXPECT_EQ(main->height(), fitted.height()) << "the window changed its height by itself";
        for (ui::Control* c : step->controls()) {
            auto* button = qobject_cast<QAbstractButton*>(host().widgetOf(*c));
            if (!button || !button->isVisible()) continue;
            for (QWidget* p = button->parentWidget(); p; p = p->parentWidget())
                if (auto* scroll = qobject_cast<QScrollArea*>(p)) scroll->ensureWidgetVisible(button, 0, 0);
            settle();
            const QRect whole(button->mapToGlobal(QPoint(0, 0)), button->size());
            EXPECT_EQ(inSight(button), whole) << c->name() << " can't be brought into sight";
            EXPECT_TRUE(screen.contains(whole)) << c->name() << " lies off the screen";
        }
        step->hide();
    }
}
