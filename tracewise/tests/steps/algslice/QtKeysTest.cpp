// The slice editor's Additional Options, opened with its button, from the
// keyboard on the offscreen platform: Escape presses Cancel, and neither its
// release nor its auto-repeats, which reach the button the focus goes back to
// while the key is held, open a new box.

#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include "QtKeys.h"
#include "SliceWorld.h"
#include "app/ShellForms.h"
#include "steps/algslice/frmPanelOptAlgSliceEditorAdvOpt.h"
#include "ui/qt/QtUiServices.h"

namespace {

TEST(SliceKeys, EscapeCancelsTheOptionsDialogAndNeitherItsRepeatsNorItsReleaseOpenANewOne) {
    slice_test::SliceWorld w;
    steps_test::ScopedQtServices qt;
    ui::qt::QtUiServices& services = qt.services;
    {
        slice_test::Editor& e = w.open();
        QWidget* window = services.host().contentOf(e);
        ASSERT_NE(window, nullptr);
        window->window()->show();
        QCoreApplication::processEvents();
        e.fgSlice.setFocus();
        auto& dialog = ShellForms::get(frmPanelOptAlgSliceEditorAdvOpt::kName);
        // a box that shows again once Escape has closed it is counted and closed
        bool pressed = false, reopened = false;
        QTimer watch;
        watch.callOnTimeout([&] {
            QWidget* box = services.host().windowOf(dialog);
            if (!pressed || !box || !box->isVisible()) return;
            reopened = true;
            dialog.hide();
        });
        watch.start(50);
        for (int opening = 1; opening <= 3; ++opening) {
            const bool held = opening == 3;
            SCOPED_TRACE(held ? "held" : "pressed");
            bool closed = false;
            steps_test::typeIntoModal(
                services, dialog,
                [&](QWidget& focus) {
                    QTest::keyPress(&focus, Qt::Key_Escape);
                    pressed = true;
                },
                closed);
            QTest::mouseClick(services.host().widgetOf(e.cmdAdvanced), Qt::LeftButton);
            EXPECT_TRUE(closed);
            // the release once the box has gone, where the focus is then (the
            // editor's window active again, as the window manager gives it back)
            window->window()->activateWindow();
            EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::focusWidget() != nullptr; }, 1000));
            QWidget* now = QApplication::focusWidget();
            ASSERT_NE(now, nullptr);
            EXPECT_EQ(now->objectName().toStdString(), "cmdAdvanced");
            // a held key repeats as a release and a press, both marked as repeats
            for (int repeat = 0; held && repeat < 5; ++repeat)
                for (QEvent::Type type : {QEvent::KeyRelease, QEvent::KeyPress}) {
                    QKeyEvent key(type, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"), true);
                    QApplication::sendEvent(now, &key);
                }
            QTest::keyRelease(now, Qt::Key_Escape);
            QTest::qWait(150);
            EXPECT_FALSE(reopened) << "the release opened Additional Options again";
            pressed = reopened = false;
        }
        ShellForms::unload(slice_test::Editor::kName);
        QCoreApplication::processEvents();
    }
}

}  // namespace
