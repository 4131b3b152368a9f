// The defaults dialogs, opened modally as the tools open them, from the
// keyboard on the offscreen platform: the tabs change with Ctrl+Tab,
// Ctrl+Shift+Tab, Ctrl+PgDn and Ctrl+PgUp from the control the dialog opens
// on, and Escape presses Cancel.

#include <QTabBar>
#include <QTabWidget>
#include <QWidget>
#include <gtest/gtest.h>

#include <vector>

#include "QtKeys.h"
#include "SettingsWorld.h"
#include "ui/qt/QtUiServices.h"

namespace {

// Shows each defaults dialog modally and sends it real key events through Qt, recording the tab
// after each key. The keys are sent from a callback handed to typeIntoModal() before show(),
// because a modal show() does not return until the dialog closes. The closing Escape is what lets
// it return.
template <class World, class Form>
void checkKeys() {
    World w;
    steps_test::ScopedQtServices qt;
    ui::qt::QtUiServices& services = qt.services;
    {
        // Registration comes first, as the form is then fetched by its name.
        frmSettingsDefaultsCommon::registerForms();
        auto& form = static_cast<Form&>(ShellForms::get(Form::kName));
        std::vector<int> tabs;
        bool closed = false;
        steps_test::typeIntoModal(
            services, form,
            [&](QWidget& focus) {
                struct Key {
                    Qt::Key key;
                    Qt::KeyboardModifiers modifiers;
                };
                const int count = form.tabDefaulSettings.tabCount();
                tabs.push_back(form.tabDefaulSettings.tab());
                // Two steps forward and two back, wrapping at the ends. With 9 tabs and a start on
                // 8 the record would be 8, 0, 1, 0, 8. Qt delivers Shift+Tab as Backtab.
                for (Key k : {Key{Qt::Key_Tab, Qt::ControlModifier}, Key{Qt::Key_PageDown, Qt::ControlModifier},
                              Key{Qt::Key_PageUp, Qt::ControlModifier},
                              Key{Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier}}) {
                    // Changing tabs can move the focus, so it is looked up again for each key.
                    QWidget* now = QApplication::focusWidget();
                    QTest::keyClick(now ? now : &focus, k.key, k.modifiers);
                    tabs.push_back(form.tabDefaulSettings.tab());
                }
                auto* shown = qobject_cast<QTabWidget*>(services.host().widgetOf(form.tabDefaulSettings));
                ASSERT_NE(shown, nullptr);
                // The Qt widget and the form's own tab number must agree.
                EXPECT_EQ(shown->currentIndex(), form.tabDefaulSettings.tab());
                const int t = tabs.front();
                EXPECT_EQ(tabs, (std::vector<int>{t, (t + 1) % count, (t + 2) % count, (t + 1) % count, t}));
                QWidget* now = QApplication::focusWidget();
                QTest::keyClick(now ? now : &focus, Qt::Key_Escape);
            },
            closed);
        form.show(ui::Modal, &mdiPlexora::instance());
        // The starting tab plus one entry for each of the four keys; this also proves that the
        // callback ran.
        EXPECT_EQ(tabs.size(), 5u);
        EXPECT_TRUE(closed);
        QCoreApplication::processEvents();
    }
}

TEST(SettingsKeys, TabsChangeFromTheKeyboardAndEscapeCancels) {
    checkKeys<settings_test::AppWorld, frmSettingsApplicationDefaults>();
    checkKeys<settings_test::ProjectWorld, frmSettingsProjectDefaults>();
}

}  // namespace
