// The slice editor's Additional Options, opened with its button, from the
// keyboard on the offscreen platform: Space and Enter on the button open it
// once; Enter presses OK and Escape Cancel, and neither's release nor Escape's
// auto-repeats, which reach the button the focus goes back to while the key is
// held, open a new box.

#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

#include "QtKeys.h"
#include "SliceWorld.h"
#include "app/ShellForms.h"
#include "steps/algslice/frmPanelOptAlgSliceEditorAdvOpt.h"
#include "ui/qt/QtUiServices.h"

namespace {

// Counts each showing of a box while `armed` says so (always without it), and
// hides the box again at once.
class Showings {
public:
    Showings(ui::qt::QtUiServices& services, ui::Form& box, int periodMs, std::function<bool()> armed = {}) {
        timer_.callOnTimeout([this, &services, &box, armed = std::move(armed)] {
            QWidget* shown = services.host().windowOf(box);
            if ((armed && !armed()) || !shown || !shown->isVisible()) return;
            ++count;
            box.hide();
        });
        timer_.start(periodMs);
    }
    int count = 0;

private:
    QTimer timer_;
};

// The slice editor open on the screen, its window shown.
class SliceKeys : public ::testing::Test {
protected:
    void SetUp() override {
        e_ = &w_.open();
        QWidget* content = services.host().contentOf(*e_);
        ASSERT_NE(content, nullptr);
        window = content->window();
        window->show();
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        ShellForms::unload(slice_test::Editor::kName);
        QCoreApplication::processEvents();
    }
    slice_test::Editor& editor() { return *e_; }

    slice_test::SliceWorld w_;
    steps_test::ScopedQtServices qt_;
    ui::qt::QtUiServices& services = qt_.services;
    slice_test::Editor* e_ = nullptr;
    QWidget* window = nullptr;
};

TEST_F(SliceKeys, EscapeCancelsTheOptionsDialogAndNeitherItsRepeatsNorItsReleaseOpenANewOne) {
    slice_test::Editor& e = editor();
    {
        e.fgSlice.setFocus();
        auto& dialog = ShellForms::get(frmPanelOptAlgSliceEditorAdvOpt::kName);
        // a box that shows again once Escape has closed it is counted and closed
        bool pressed = false;
        Showings reopened(services, dialog, 50, [&] { return pressed; });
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
            window->activateWindow();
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
            EXPECT_EQ(reopened.count, 0) << "the release opened Additional Options again";
            pressed = false;
            reopened.count = 0;
        }
    }
}

// Enter presses OK, from the control the box opens on and from a check box
// the user ticked with Space: the box closes with the ticks taken, and the
// release of Enter on Additional Options... opens no new box.
TEST_F(SliceKeys, EnterPressesOkInTheOptionsDialog) {
    slice_test::Editor& e = editor();
    {
        auto& dialog = static_cast<frmPanelOptAlgSliceEditorAdvOpt&>(ShellForms::get(frmPanelOptAlgSliceEditorAdvOpt::kName));
        bool pressed = false;
        Showings reopened(services, dialog, 20, [&] { return pressed; });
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
            window->activateWindow();
            EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::focusWidget() != nullptr; }, 1000));
            QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Return);
            QTest::qWait(150);
            EXPECT_EQ(reopened.count, 0) << "the release opened Additional Options again (Enter on " << focused << ")";
            pressed = false;
            reopened.count = 0;
        }
    }
}

// Space and Enter, pressed and released on the button, open the box once
// each; any other key opens nothing.
TEST_F(SliceKeys, SpaceAndEnterOnTheButtonOpenTheOptionsDialogOnce) {
    slice_test::Editor& e = editor();
    {
        Showings openings(services, ShellForms::get(frmPanelOptAlgSliceEditorAdvOpt::kName), 20);
        struct Case {
            const char* name;
            Qt::Key key;
            int openings;
        };
        for (const Case& c : {Case{"Space", Qt::Key_Space, 1}, Case{"Enter", Qt::Key_Return, 1},
                              Case{"a letter", Qt::Key_A, 0}, Case{"Escape", Qt::Key_Escape, 0}}) {
            SCOPED_TRACE(c.name);
            openings.count = 0;
            window->activateWindow();
            e.cmdAdvanced.setFocus();
            QCoreApplication::processEvents();
            QWidget* button = services.host().widgetOf(e.cmdAdvanced);
            ASSERT_EQ(QApplication::focusWidget(), button);
            QTest::keyPress(button, c.key);
            QTest::qWait(100);
            QTest::keyRelease(QApplication::focusWidget() ? QApplication::focusWidget() : button, c.key);
            QTest::qWait(150);
            EXPECT_EQ(openings.count, c.openings);
        }
    }
}

}  // namespace
