// The slice editor's Additional Options, opened with its button, from the
// keyboard on the offscreen platform: Space and Enter on the button open it
// once; Enter presses OK and Escape Cancel, and neither's release nor Escape's
// auto-repeats, which reach the button the focus goes back to while the key is
// held, open a new box.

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
        // held: repeats marked as Qt marks them, or unmarked as an X server
        // without detectable repeats sends them (a press and a release each)
        enum Hold { Pressed, HeldMarked, HeldUnmarked };
        for (Hold hold : {Pressed, Pressed, HeldMarked, HeldUnmarked}) {
            const bool held = hold != Pressed;
            SCOPED_TRACE(hold == Pressed ? "pressed" : hold == HeldMarked ? "held" : "held, repeats unmarked");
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
                    QKeyEvent key(type, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"), hold == HeldMarked);
                    QApplication::sendEvent(now, &key);
                    QCoreApplication::processEvents();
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

// Enter presses OK, from the control the box opens on and from a check box
// the user ticked with Space: the box closes with the ticks taken, and the
// release of Enter on Additional Options... opens no new box.
TEST(SliceKeys, EnterPressesOkInTheOptionsDialog) {
    slice_test::SliceWorld w;
    steps_test::ScopedQtServices qt;
    ui::qt::QtUiServices& services = qt.services;
    {
        slice_test::Editor& e = w.open();
        QWidget* window = services.host().contentOf(e);
        ASSERT_NE(window, nullptr);
        window->window()->show();
        QCoreApplication::processEvents();
        auto& dialog = static_cast<frmPanelOptAlgSliceEditorAdvOpt&>(ShellForms::get(frmPanelOptAlgSliceEditorAdvOpt::kName));
        int reopened = 0;
        bool pressed = false;
        QTimer watch;
        watch.callOnTimeout([&] {
            QWidget* box = services.host().windowOf(dialog);
            if (!pressed || !box || !box->isVisible()) return;
            ++reopened;
            dialog.hide();
        });
        watch.start(20);
        enum From { Opening, TickedBox };
        for (From from : {Opening, TickedBox}) {
            SCOPED_TRACE(from == Opening ? "the control the box opens on" : "a box ticked with Space");
            const bool exclusive = e.getMEFTEWithOtherPintypes();
            bool closed = false;
            std::string focused;
            steps_test::typeIntoModal(
                services, dialog,
                [&](QWidget& focus) {
                    QWidget* at = &focus;
                    if (from == TickedBox) {
                        dialog.chkExclusiveView.setFocus();
                        QCoreApplication::processEvents();
                        at = services.host().widgetOf(dialog.chkExclusiveView);
                        ASSERT_EQ(QApplication::focusWidget(), at);
                        QTest::keyClick(at, Qt::Key_Space);
                        EXPECT_EQ(dialog.chkExclusiveView.value() != 0, !exclusive);
                    }
                    focused = at->objectName().toStdString();
                    QTest::keyPress(at, Qt::Key_Return);
                    pressed = true;
                },
                closed);
            QTest::mouseClick(services.host().widgetOf(e.cmdAdvanced), Qt::LeftButton);
            EXPECT_TRUE(closed) << "Enter on " << focused << " left the box open";
            EXPECT_EQ(e.getMEFTEWithOtherPintypes(), from == TickedBox ? !exclusive : exclusive);
            window->window()->activateWindow();
            EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::focusWidget() != nullptr; }, 1000));
            QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Return);
            QTest::qWait(150);
            EXPECT_EQ(reopened, 0) << "the release opened Additional Options again (Enter on " << focused << ")";
            pressed = false;
            reopened = 0;
        }
        ShellForms::unload(slice_test::Editor::kName);
        QCoreApplication::processEvents();
    }
}

// Space and Enter, pressed and released on the button, open the box once
// each; any other key opens nothing.
TEST(SliceKeys, SpaceAndEnterOnTheButtonOpenTheOptionsDialogOnce) {
    slice_test::SliceWorld w;
    steps_test::ScopedQtServices qt;
    ui::qt::QtUiServices& services = qt.services;
    {
        slice_test::Editor& e = w.open();
        QWidget* window = services.host().contentOf(e);
        ASSERT_NE(window, nullptr);
        window->window()->show();
        QCoreApplication::processEvents();
        auto& dialog = ShellForms::get(frmPanelOptAlgSliceEditorAdvOpt::kName);
        int openings = 0;
        QTimer watch;
        watch.callOnTimeout([&] {
            QWidget* box = services.host().windowOf(dialog);
            if (!box || !box->isVisible()) return;
            ++openings;
            dialog.hide();
        });
        watch.start(20);
        struct Case {
            const char* name;
            Qt::Key key;
            int openings;
        };
        for (const Case& c : {Case{"Space", Qt::Key_Space, 1}, Case{"Enter", Qt::Key_Return, 1},
                              Case{"a letter", Qt::Key_A, 0}, Case{"Escape", Qt::Key_Escape, 0}}) {
            SCOPED_TRACE(c.name);
            openings = 0;
            window->window()->activateWindow();
            e.cmdAdvanced.setFocus();
            QCoreApplication::processEvents();
            QWidget* button = services.host().widgetOf(e.cmdAdvanced);
            ASSERT_EQ(QApplication::focusWidget(), button);
            QTest::keyPress(button, c.key);
            QTest::qWait(100);
            QTest::keyRelease(QApplication::focusWidget() ? QApplication::focusWidget() : button, c.key);
            QTest::qWait(150);
            EXPECT_EQ(openings, c.openings);
        }
        ShellForms::unload(slice_test::Editor::kName);
        QCoreApplication::processEvents();
    }
}

}  // namespace
