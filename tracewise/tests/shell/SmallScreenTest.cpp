// The program on the smallest screen it accepts (an offscreen 1024 x 768
// screen): the main window fits the screen whatever step is docked in it,
// every button of a step can be scrolled into sight, and the step's controls
// are clear of each other's scroll bars and inside their frames; every dialog
// fits the screen with its buttons in reach, keeps its title when opened
// again and closes on Escape where it has a Cancel or a single closing button.

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "EveryForm.h"
#include "OnScreenFixture.h"
#include "QtShots.h"
#include "app/ShellForms.h"
#include "app/mdlMainEnvironment.h"
#include "shell/main/StepForm.h"
#include "shell/main/frmProjSummary.h"
#include "shell/main/mdiPlexora.h"
#include "steps/RegisterSteps.h"
#include "ui/Button.h"
#include "ui/Control.h"
#include "ui/Forms.h"

namespace {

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
    QMainWindow* main = nullptr;
    QRect screen;
    startFittedToTheScreen(main, screen);
    if (HasFatalFailure()) return;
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

// Each step docked with its side panel below it, as the control panel opens
// it: while the step's form is cut (its pane scrolls), the pane below keeps
// no more than its least.
TEST_F(OnScreen, AStepsButtonsAreInSightBeforeItsSidePanelKeepsMoreThanItsLeast) {
    QMainWindow* main = nullptr;
    QRect screen;
    startFittedToTheScreen(main, screen);
    if (HasFatalFailure()) return;

    steps::registerAll();
    makeSliceEditorFiles();
    ui::Splitter& splitter = mdiPlexora::instance().splitter;
    ui::Form* const controlSide = splitter.pane(2).form();
    int checked = 0;
    for (const std::string& name : ShellForms::names()) {
        auto* step = dynamic_cast<StepForm*>(&ShellForms::get(name));
        if (!step || step->sidePanelName().empty()) continue;
        ui::Form* side = frmProjSummary::sidePanel(step->sidePanelName());
        if (!side) continue;
        SCOPED_TRACE(name);
        try {
            splitter.pane(0).setForm(*step);
            step->show();
            splitter.pane(2).setForm(*side);
            side->show();
        } catch (const std::exception& e) {
            ADD_FAILURE() << name << " could not be shown: " << e.what();
            continue;
        }
        settle();
        auto* upper = qobject_cast<QScrollArea*>(host().contentOf(*step)->parentWidget()->parentWidget());
        QWidget* lowerHolder = host().contentOf(*side)->parentWidget()->parentWidget();
        ASSERT_NE(upper, nullptr);
        QWidget* lowerPane = lowerHolder->parentWidget();
        if (upper->verticalScrollBar()->maximum() > 0) {
            EXPECT_LE(lowerPane->height(), lowerPane->minimumSizeHint().height())
                << "the step scrolls " << upper->verticalScrollBar()->maximum() << " px while the pane below has "
                << lowerPane->height() - lowerPane->minimumSizeHint().height() << " px beyond its least";
        }
        ++checked;
        if (name == "frmStepAssignPackages" || name == "frmStepPanelization") {
            EXPECT_GT(steps_test::savedScreenshotColours(*main, name + "_with_side_panel_1024x768.png"), 2);
        }
        side->hide();
        step->hide();
    }
    EXPECT_GT(checked, 2);
    if (controlSide) {
        splitter.pane(2).setForm(*controlSide);
        controlSide->show();
    }
}

namespace {

// Each dialog of the program, shown on its own on the opened project, handed
// to check while it shows and hidden after; how many there were.
int forEachDialog(ui::qt::QtFormHost& host, const std::function<void(ui::Form&, QDialog&)>& check) {
    makeEveryForm();
    makeSliceEditorFiles();
    BoxAnswerer answerer;
    int dialogs = 0;
    for (const std::string& name : ShellForms::names()) {
        ui::Form& f = ShellForms::get(name);
        if (f.dockSplitter() || dynamic_cast<StepForm*>(&f) || (f.isLoaded() && f.visible())) continue;
        SCOPED_TRACE(name);
        if (!shownOnItsOwn(f)) continue;
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
        auto* dialog = qobject_cast<QDialog*>(host.windowOf(f));
        if (dialog && dialog->isVisible()) {
            ++dialogs;
            check(f, *dialog);
        }
        if (f.isLoaded()) f.hide();
    }
    return dialogs;
}

// The dialog's buttons in sight; none for a pane shown on its own.
std::vector<ui::Button*> dialogButtons(ui::Form& f) {
    std::vector<ui::Button*> buttons;
    if (f.window().border == ui::FormBorder::None) return buttons;
    for (ui::Control* c : f.controls())
        if (c->kind() == ui::ControlKind::Button && c->visible() && !placedBeyondItsForm(*c))
            buttons.push_back(static_cast<ui::Button*>(c));
    return buttons;
}

// The button that closes the dialog without acting: its Cancel, else its only
// button (not Threshold Name Collision's OK, which answers with the rows
// marked); null for a dialog with neither and for a pane shown on its own.
ui::Button* closingButton(ui::Form& f) {
    if (f.name() == frmDialogThreshSubCollisions::kName) return nullptr;
    const std::vector<ui::Button*> buttons = dialogButtons(f);
    for (ui::Button* b : buttons)
        if (b->caption() == "Cancel") return b;
    return buttons.size() == 1 ? buttons.front() : nullptr;
}

// The only button of a dialog that has one, which closes it.
ui::Button* singleButton(ui::Form& f) {
    const std::vector<ui::Button*> buttons = dialogButtons(f);
    return buttons.size() == 1 ? buttons.front() : nullptr;
}

}  // namespace

// Beside a normal and a maximised main window.
TEST_F(OnScreen, EveryDialogFitsTheSmallestScreenWithItsButtonsInReach) {
    installImages();
    ASSERT_EQ(box->start(), 0);
    box->openProject();
    settle();
    QWidget* main = host().windowOf(mdiPlexora::instance());
    ASSERT_NE(main, nullptr);
    const QRect screen = main->screen()->availableGeometry();
    ASSERT_EQ(screen.size(), QSize(1024, 768));
    for (bool maximised : {false, true}) {
        SCOPED_TRACE(maximised ? "main window maximised" : "main window normal");
        if (maximised) main->showMaximized();
        settle();
        const int dialogs = forEachDialog(host(), [&](ui::Form& f, QDialog& dialog) {
            EXPECT_TRUE(screen.contains(dialog.frameGeometry()))
                << "the window at " << dialog.frameGeometry().x() << "," << dialog.frameGeometry().y() << " "
                << dialog.frameGeometry().width() << " x " << dialog.frameGeometry().height() << " leaves the screen";
            expectButtonsInReach(host(), f, screen);
        });
        EXPECT_GE(dialogs, 30);
    }
}

// A dialog closed and opened again shows the title it had the first time.
TEST_F(OnScreen, EveryDialogKeepsItsTitleWhenOpenedAgain) {
    installImages();
    ASSERT_EQ(box->start(), 0);
    box->openProject();
    settle();
    forEachDialog(host(), [&](ui::Form& f, QDialog& dialog) {
        const QString first = dialog.windowTitle();
        f.unload();
        settle();
        if (!shownOnItsOwn(f)) return;
        settle();
        QWidget* again = host().windowOf(f);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->windowTitle().toStdString(), first.toStdString());
    });
}

// Escape, from the control that has the focus as the dialog opens, closes
// every dialog that has a Cancel or a single closing button; Enter closes
// every dialog whose single button closes it.
TEST_F(OnScreen, EscapeClosesEveryDialogWithACancelOrASingleClosingButton) {
    installImages();
    ASSERT_EQ(box->start(), 0);
    box->openProject();
    settle();
    struct Case {
        Qt::Key key;
        ui::Button* (*closer)(ui::Form&);
        int atLeast;  // dialogs it closes
    };
    for (const Case& c : {Case{Qt::Key_Escape, closingButton, 25}, Case{Qt::Key_Return, singleButton, 3}}) {
        SCOPED_TRACE(c.key == Qt::Key_Escape ? "Escape" : "Enter");
        int closable = 0;
        forEachDialog(host(), [&](ui::Form& f, QDialog& dialog) {
            if (!c.closer(f)) return;
            ++closable;
            // Offset Components opens on offsets of 0, which its Cancel checks
            if (auto* offset = dynamic_cast<frmDialogEditCompsOffset*>(&f))
                for (ui::Text* t : {&offset->txtOffsetX, &offset->txtOffsetY}) t->setText("0");
            ui::Control* focused = ui::Forms::focused();
            QWidget* target = focused && &focused->form() == &f ? host().widgetOf(*focused) : nullptr;
            if (QWidget* focus = QApplication::focusWidget(); focus && focus->window() == &dialog) target = focus;
            QTest::keyClick(target ? target : &dialog, c.key);
            settle();
            QWidget* window = host().windowOf(f);
            EXPECT_FALSE(window && window->isVisible()) << "the key left it open";
        });
        EXPECT_GE(closable, c.atLeast);
    }
}
