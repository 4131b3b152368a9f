// The settings dialogs through the Qt layer on the offscreen platform: each
// shows with a widget for every visible control and its screenshot is not blank.

#include <QApplication>
#include <QColorDialog>
#include <QCoreApplication>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "SettingsWorld.h"
#include "ui/Control.h"
#include "QtCellLists.h"
#include "QtKeys.h"
#include "QtShots.h"
#include "ui/qt/QtUiServices.h"

namespace {

void expectShown(ui::qt::QtUiServices& services, ui::Form& form, const char* file) {
    QCoreApplication::processEvents();
    QWidget* window = services.host().windowOf(form);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    for (ui::Control* c : form.controls()) {
        if (!c->visible()) continue;
        EXPECT_NE(services.host().widgetOf(*c), nullptr) << c->name();
    }
    EXPECT_GT(steps_test::savedScreenshotColours(*window, file), 2);
    steps_test::expectControlsClear(services.host(), form);
}

// Clicks each tab of the dialog on its tab bar: only that tab's page is on
// screen, with the visible controls it holds, and no control of another page.
void expectOnePageAtATime(ui::qt::QtUiServices& services, frmSettingsDefaultsCommon& form) {
    QCoreApplication::processEvents();
    auto* tabs = qobject_cast<QTabWidget*>(services.host().widgetOf(form.tabDefaulSettings));
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), form.tabDefaulSettings.tabCount());
    for (int i = 0; i < tabs->count(); ++i) {
        SCOPED_TRACE(form.tabDefaulSettings.tabCaption(i));
        QTabBar* bar = tabs->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
        QCoreApplication::processEvents();
        EXPECT_EQ(form.tabDefaulSettings.tab(), i);
        int shownOnPage = 0;
        for (ui::Control* c : form.controls()) {
            QWidget* w = services.host().widgetOf(*c);
            if (!w || !tabs->isAncestorOf(w) || w == tabs) continue;
            int page = -1;
            for (int p = 0; p < tabs->count(); ++p)
                if (tabs->widget(p)->isAncestorOf(w)) page = p;
            if (page != i) {
                EXPECT_FALSE(w->isVisible()) << c->name() << " of page " << page;
            } else if (c->visible()) {
                EXPECT_TRUE(w->isVisible()) << c->name();
                ++shownOnPage;
            }
        }
        EXPECT_GT(shownOnPage, 0);
        steps_test::expectControlsClear(services.host(), form);
    }
}

template <class World>
void checkTabs() {
    World w;
    ui::qt::QtUiServices services;
    ui::UiServices* previous = ui::servicesIfSet();
    ui::setServices(&services);
    {
        auto& form = w.open();
        expectOnePageAtATime(services, form);
        form.unload();
        QCoreApplication::processEvents();
    }
    ui::setServices(previous);
}

TEST(SettingsOnScreen, EachTabShowsItsOwnPageOnly) {
    checkTabs<settings_test::AppWorld>();
    checkTabs<settings_test::ProjectWorld>();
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

// The FOV Settings grid's Field Of View and Resolution lists open at the
// row's values: a 1024 resolution closed without a move stays 1024, in the
// grid and in the defaults the dialog keeps.
TEST(SettingsOnScreen, TheFovGridsListsOpenAtTheirValues) {
    constexpr int kFov = 2, kResolution = 4;
    settings_test::AppWorld w;
    auto groupOf = [](const std::shared_ptr<compat::Collection>& defaults, int n) {
        return defaults->Item("Fell|M830").toDictionary()->Item("FOV_Groups").toCollection()->Item(n).toDictionary();
    };
    groupOf(w.settings().colDefaults(), 2)->Set("Resolution", compat::Variant("1024"));
    ui::qt::QtUiServices services;
    ui::UiServices* previous = ui::servicesIfSet();
    ui::setServices(&services);
    {
        auto& form = w.open();
        EXPECT_TRUE(form.tabDefaulSettings.user().clickTab(clsFovDefaultsTab::kTab));
        settings_test::pick(form.fovTab.cboFOVSeries, "Fell / M830");
        ui::Grid& grid = form.fovTab.fgPitchSettings;
        ASSERT_EQ(grid.text(2, kResolution), "1024");
        const std::string fov = grid.text(2, kFov);
        QCoreApplication::processEvents();
        steps_test::expectCellsListKeepsTheValue(services.host(), grid, 2, kResolution);
        steps_test::expectCellsListKeepsTheValue(services.host(), grid, 2, kFov);
        EXPECT_EQ(grid.text(2, kResolution), "1024");
        EXPECT_EQ(grid.text(2, kFov), fov);
        EXPECT_EQ(groupOf(form.fovTab.colWorkingDefaults, 2)->Item("Resolution").toString(), "1024");
        EXPECT_EQ(groupOf(form.fovTab.colWorkingDefaults, 2)->Item("FOV").toString(), fov);
        form.unload();
        QCoreApplication::processEvents();
    }
    ui::setServices(previous);
}

// With a process state's colour cell current, clicks on the blank area below
// the rows and on the header open no colour dialog and change no colour; a
// click on the cell opens the dialog.
TEST(SettingsOnScreen, ClicksBesideTheCurrentColourOpenNoColourDialog) {
    settings_test::AppWorld w;
    steps_test::ScopedQtServices qt;
    {
        auto& form = w.open();
        ui::Grid& g = form.colourGrids.fgProcessButtonStates;
        const auto grids = form.colourGrids.grids();
        const int tab = 2 + static_cast<int>(std::find(grids.begin(), grids.end(), &g) - grids.begin());
        EXPECT_TRUE(form.tabDefaulSettings.user().clickTab(tab));
        QCoreApplication::processEvents();
        ASSERT_GT(g.rows(), 1);
        // a colour dialog that shows is counted and cancelled
        int dialogs = 0;
        QTimer watch;
        watch.callOnTimeout([&] {
            if (auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget())) {
                ++dialogs;
                dialog->reject();
            }
        });
        watch.start(20);
        steps_test::expectClicksBesideTheCellChangeNothing(qt.services.host(), g, 1, 0);
        EXPECT_EQ(dialogs, 0);
        steps_test::clickCellOnScreen(qt.services.host(), g, 1, 0);
        QTest::qWait(100);
        EXPECT_EQ(dialogs, 1);
        form.unload();
        QCoreApplication::processEvents();
    }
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
