// The slice editor's Additional Options, opened with its button, from the
// keyboard on the offscreen platform: Escape presses Cancel.

#include <QWidget>
#include <gtest/gtest.h>

#include "QtKeys.h"
#include "SliceWorld.h"
#include "app/ShellForms.h"
#include "steps/algslice/frmPanelOptAlgSliceEditorAdvOpt.h"
#include "ui/qt/QtUiServices.h"

namespace {

TEST(SliceKeys, EscapeCancelsTheOptionsDialog) {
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
        for (int opening = 1; opening <= 2; ++opening) {
            SCOPED_TRACE(opening);
            auto& dialog = ShellForms::get(frmPanelOptAlgSliceEditorAdvOpt::kName);
            bool closed = false;
            steps_test::keyIntoModal(services, dialog, Qt::Key_Escape, closed);
            QTest::mouseClick(services.host().widgetOf(e.cmdAdvanced), Qt::LeftButton);
            EXPECT_TRUE(closed);
            QCoreApplication::processEvents();
        }
        ShellForms::unload(slice_test::Editor::kName);
        QCoreApplication::processEvents();
    }
}

}  // namespace
