// Every step docked in the main window as the control panel opens it, its
// side panel below it, on the screen this program is given (1024 x 768 or
// 1366 x 768), with the main window as it opens and maximised: in each mode
// the step offers (each option clicked, each grouping picked) its own buttons
// (Finish, Close, Cancel, Exit) lie whole in the visible pane without
// scrolling it, and each of its grids shows its columns whole without
// scrolling sideways.

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QMainWindow>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <cctype>
#include <functional>
#include <iostream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "EveryForm.h"
#include "OnScreenFixture.h"
#include "QtShots.h"
#include "app/ShellForms.h"
#include "shell/main/StepForm.h"
#include "shell/main/frmPlexoraControlPanel.h"
#include "shell/main/frmProjSummary.h"
#include "shell/main/mdiPlexora.h"
#include "steps/RegisterSteps.h"
#include "ui/Combo.h"
#include "ui/Control.h"
#include "ui/Grid.h"
#include "ui/Option.h"
#include "ui/qt/QtGridAdapter.h"
#include "ui/qt/QtGridView.h"

namespace {

// A step's own buttons: those that end or leave it.
bool ownButton(const ui::Control& c) {
    if (c.kind() != ui::ControlKind::Button) return false;
    for (const char* name : {"cmdFinish", "cmdClose", "cmdCancel", "cmdExit"})
        if (c.name() == name) return true;
    return false;
}

// The modes a step offers: as it opens, then each shown option clicked and
// each grouping picked, in turn; each set through the control's user face.
struct Mode {
    std::string name;
    std::function<bool()> set;
};
std::vector<Mode> modesOf(ui::Form& step) {
    std::vector<Mode> modes{{"as opened", [] { return true; }}};
    for (ui::Control* c : step.controls()) {
        if (auto* option = dynamic_cast<ui::Option*>(c)) {
            // Subtype Components offers its find by number on a project with
            // subtype numbers, which shows these two options; this one has none
            const bool numbered = c->name() == "optFindCompPin" || c->name() == "optFindSubNum";
            modes.push_back({c->name(), [option, numbered] {
                                 if (numbered) option->setVisible(true);
                                 return option->visible() && option->enabled() && option->user().click();
                             }});
        } else if (auto* combo = dynamic_cast<ui::Combo*>(c); combo && c->name() == "cboGroupBy") {
            for (int i = 0; i < combo->listCount(); ++i)
                modes.push_back({c->name() + " " + combo->list(i), [combo, i] { return combo->user().pick(i); }});
        }
    }
    return modes;
}

// A screenshot's file name for a step and mode.
std::string fileName(std::string s) {
    for (char& ch : s)
        if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '_') ch = '_';
    return s;
}

}  // namespace

TEST_F(OnScreen, EveryStepsOwnButtonsAndGridColumnsAreInSightInEveryMode) {
    installImages();
    ASSERT_EQ(box->start(), 0);
    box->openProject();
    settle();
    auto* main = qobject_cast<QMainWindow*>(host().windowOf(mdiPlexora::instance()));
    ASSERT_NE(main, nullptr);
    const QRect screen = main->screen()->availableGeometry();
    ASSERT_TRUE(screen.size() == QSize(1024, 768) || screen.size() == QSize(1366, 768))
        << screen.width() << " x " << screen.height();
    const QString size = QString("%1x%2").arg(screen.width()).arg(screen.height());

    steps::registerAll();
    makeSliceEditorFiles();
    BoxAnswerer answerer;
    ui::Splitter& splitter = mdiPlexora::instance().splitter;
    const int designedStepWidth = splitter.pane(0).width();
    int steps = 0;
    std::vector<std::string> unreachable;  // modes this project does not offer
    for (bool maximised : {false, true}) {
        SCOPED_TRACE(maximised ? "main window maximised" : "main window as it opens");
        if (maximised) main->showMaximized();
        settle();
        for (const std::string& name : ShellForms::names()) {
            auto* step = dynamic_cast<StepForm*>(&ShellForms::get(name));
            if (!step) continue;
            SCOPED_TRACE(name);
            for (const Mode& mode : modesOf(*step)) {
                SCOPED_TRACE(mode.name);
                try {
                    // opened from the control panel of a program just started,
                    // its step pane as designed (no wider step opened before)
                    splitter.pane(0).setForm(frmPlexoraControlPanel::instance());
                    frmPlexoraControlPanel::instance().show();
                    splitter.pane(0).setWidth(designedStepWidth + 15);
                    splitter.pane(0).setWidth(designedStepWidth);
                    settle();
                    step->open();
                    if (ui::Form* side = frmProjSummary::sidePanel(step->sidePanelName())) {
                        splitter.pane(2).setForm(*side);
                        side->show();
                    }
                    settle();
                    if (!mode.set()) {
                        unreachable.push_back(name + " " + mode.name);
                        continue;
                    }
                } catch (const std::exception& e) {
                    ADD_FAILURE() << "could not be opened in this mode: " << e.what();
                    continue;
                }
                settle();
                auto* pane =
                    qobject_cast<QScrollArea*>(host().contentOf(*step)->parentWidget()->parentWidget());
                ASSERT_NE(pane, nullptr);
                EXPECT_EQ(pane->verticalScrollBar()->value(), 0);
                int own = 0;
                for (ui::Control* c : step->controls()) {
                    auto* button = qobject_cast<QAbstractButton*>(host().widgetOf(*c));
                    if (!ownButton(*c) || !button || !button->isVisible()) continue;
                    ++own;
                    const QRect whole(button->mapToGlobal(QPoint(0, 0)), button->size());
                    EXPECT_EQ(inSight(button), whole)
                        << c->name() << " at " << whole.y() << " to " << whole.bottom()
                        << " is out of sight: the pane shows down to "
                        << pane->viewport()->mapToGlobal(QPoint(0, pane->viewport()->height() - 1)).y();
                    EXPECT_TRUE(screen.contains(whole)) << c->name() << " lies off the screen";
                }
                EXPECT_GT(own, 0) << "no button of its own in sight";
                for (ui::Control* c : step->controls()) {
                    auto* grid = dynamic_cast<ui::Grid*>(c);
                    auto* adapter = grid ? dynamic_cast<ui::qt::QtGridAdapter*>(host().adapterOf(*grid)) : nullptr;
                    if (!adapter || !adapter->view()->isVisible()) continue;
                    QTableView* view = adapter->view();
                    EXPECT_LE(view->horizontalHeader()->length(), view->viewport()->width())
                        << c->name() << " is narrower than its columns";
                }
                if (mode.name == "as opened" && !maximised)
                    steps_test::savedScreenshotColours(
                        *main, name + "_in_sight_" + size.toStdString() + ".png");
                else if (mode.name != "as opened")
                    steps_test::savedScreenshotColours(*main, fileName(name + "_" + mode.name + "_" + size.toStdString() +
                                                                       (maximised ? "_max" : "")) + ".png");
                ++steps;
                step->hide();
            }
            step->unload();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            settle();
        }
    }
    EXPECT_GT(steps, 20);
    for (const std::string& m : unreachable) std::cout << "not offered here: " << m << "\n";
}
