// The program on the smallest screen it accepts (an offscreen 1024 x 768
// screen): the main window fits the screen whatever step is docked in it,
// every button of a step can be scrolled into sight, and the step's controls
// are clear of each other's scroll bars and inside their frames; every dialog
// fits the screen with its buttons in reach.

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QScreen>
#include <QScrollArea>
#include <gtest/gtest.h>

#include "EveryForm.h"
#include "OnScreenFixture.h"
#include "QtShots.h"
#include "app/ShellForms.h"
#include "app/mdlMainEnvironment.h"
#include "shell/main/StepForm.h"
#include "shell/main/mdiPlexora.h"
#include "steps/RegisterSteps.h"
#include "ui/Control.h"

namespace {

// The part of w that its containers, its window included, leave in sight,
// in the screen's coordinates.
QRect inSight(QWidget* w) {
    QRect shown(w->mapToGlobal(QPoint(0, 0)), w->size());
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        shown &= QRect(p->mapToGlobal(QPoint(0, 0)), p->size());
        if (p->isWindow()) break;
    }
    return shown;
}

// Each of the form's shown buttons, scrolled into sight where it lies in a
// scroll area: whole in sight and on the screen.
void expectButtonsInReach(ui::qt::QtFormHost& host, ui::Form& form, const QRect& screen) {
    for (ui::Control* c : form.controls()) {
        auto* button = qobject_cast<QAbstractButton*>(host.widgetOf(*c));
        if (!button || !button->isVisible() || placedBeyondItsForm(*c)) continue;
        for (QWidget* p = button->parentWidget(); p; p = p->parentWidget())
            if (auto* scroll = qobject_cast<QScrollArea*>(p)) scroll->ensureWidgetVisible(button, 0, 0);
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
        const QRect whole(button->mapToGlobal(QPoint(0, 0)), button->size());
        EXPECT_EQ(inSight(button), whole) << c->name() << " can't be brought into sight";
        EXPECT_TRUE(screen.contains(whole)) << c->name() << " lies off the screen";
    }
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
    makeSliceEditorFiles();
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
        expectButtonsInReach(host(), *step, screen);
        step->hide();
    }
}

TEST_F(OnScreen, EveryDialogFitsTheSmallestScreenWithItsButtonsInReach) {
    installImages();
    ASSERT_EQ(box->start(), 0);
    box->openProject();
    settle();
    QWidget* main = host().windowOf(mdiPlexora::instance());
    ASSERT_NE(main, nullptr);
    const QRect screen = main->screen()->availableGeometry();
    ASSERT_EQ(screen.size(), QSize(1024, 768));
    makeEveryForm();
    makeSliceEditorFiles();
    BoxAnswerer answerer;
    int dialogs = 0;
    for (const std::string& name : ShellForms::names()) {
        ui::Form& f = ShellForms::get(name);
        if (f.dockSplitter() || dynamic_cast<StepForm*>(&f) || (f.isLoaded() && f.visible())) continue;
        SCOPED_TRACE(name);
        if (!shownOnItsOwn(f)) continue;
        settle();
        auto* dialog = qobject_cast<QDialog*>(host().windowOf(f));
        if (!dialog || !dialog->isVisible()) {
            if (f.isLoaded()) f.hide();
            continue;
        }
        ++dialogs;
        EXPECT_TRUE(screen.contains(dialog->frameGeometry()))
            << "the window at " << dialog->frameGeometry().x() << "," << dialog->frameGeometry().y() << " "
            << dialog->frameGeometry().width() << " x " << dialog->frameGeometry().height() << " leaves the screen";
        expectButtonsInReach(host(), f, screen);
        f.hide();
    }
    EXPECT_GE(dialogs, 30);
}
