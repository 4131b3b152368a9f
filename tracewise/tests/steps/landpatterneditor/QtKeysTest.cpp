// The land-pattern editor from the keyboard on the offscreen platform: Escape
// presses Cancel in the pad-stack dialogs that Edit opens, and Down and Enter
// in the pad grid's pad-stack list pick the stack after the pad's own and
// commit with one Enter; closed without a move the list keeps the stack.

#include <QAbstractItemView>
#include <QComboBox>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "EditorWorld.h"
#include "QtKeys.h"
#include "steps/landpatterneditor/frmDialogLandPatternEditPadStack1.h"
#include "steps/landpatterneditor/frmDialogLandPatternEditPadStack2.h"
#include "ui/qt/QtGridAdapter.h"
#include "ui/qt/QtUiServices.h"

using namespace lpe_test;

namespace {

// The editor shown as a window of its own (the hand-off would dock it into the main window).
E& shownEditor(EditorWorld& x) {
    E& e = E::instance();
    e.GetLandPatternName(x.w.board("A").colLandPatterns()->find(std::to_string(x.landPattern("SO8").intGeometrynumber)));
    e.show(ui::Modeless);
    QCoreApplication::processEvents();
    return e;
}

TEST(LandPatternEditorKeys, EscapeCancelsThePadStackDialogsOfEdit) {
    struct Case {
        const char* name;
        const char* stack;         // the pad stack edited
        ui::Form& (*dialog)();     // the dialog Edit opens for it
    };
    for (const Case& c : {Case{"the confirmation of a stack in use", "PS_SO8",
                               [] () -> ui::Form& { return frmDialogLandPatternEditPadStack1::instance(); }},
                          Case{"Edit Pad Stack of a stack in no use", "P3",
                               [] () -> ui::Form& { return frmDialogLandPatternEditPadStack2::instance(); }}}) {
        SCOPED_TRACE(c.name);
        EditorWorld x;
        steps_test::ScopedQtServices qt;
        {
            E& e = shownEditor(x);
            e.vsgPadStack.user().click(rowOf(e.vsgPadStack, E::colStackName, c.stack), E::colStackName);
            bool closed = false;
            std::string focused;
            steps_test::keyIntoModal(qt.services, c.dialog(), Qt::Key_Escape, closed, &focused);
            e.cmdEdit.user().click();
            EXPECT_TRUE(closed) << "focus on " << focused;
            e.unload();
            QCoreApplication::processEvents();
        }
    }
}

TEST(LandPatternEditorKeys, DownAndEnterInThePadStackListCommitTheStack) {
    EditorWorld x;
    steps_test::ScopedQtServices qt;
    {
        E& e = shownEditor(x);
        ui::Grid& g = e.vsgLandPattern;
        const int r = 5;
        g.user().click(r, E::colPadName);
        g.user().click(r, E::colPadStack);
        ASSERT_TRUE(g.editorListDropped());
        auto& adapter = *static_cast<ui::qt::QtGridAdapter*>(qt.services.host().adapterOf(g));
        QComboBox* combo = nullptr;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return (combo = qobject_cast<QComboBox*>(adapter.editorWidget())) && combo->view()->isVisible(); }, 2000));
        // the list opens at the pad's stack; Down steps from it
        const int at = combo->findText(QString::fromStdString(g.text(r, E::colPadStack)));
        ASSERT_GE(at, 0);
        EXPECT_EQ(combo->view()->currentIndex().row(), at);
        QTest::keyClick(combo->view(), Qt::Key_Down);
        const std::string next = combo->view()->currentIndex().data().toString().toStdString();
        ASSERT_NE(next, g.text(r, E::colPadStack));
        EXPECT_EQ(next, combo->itemText(std::min(at + 1, combo->count() - 1)).toStdString());
        QTest::keyClick(combo->view(), Qt::Key_Return);
        QTest::qWait(20);
        EXPECT_FALSE(g.editing());
        EXPECT_EQ(g.text(r, E::colPadStack), next);
        EXPECT_TRUE(e.cmdApply.enabled());
        // opened again and closed by Enter without a move: the stack stays
        g.user().click(r, E::colPadName);
        g.user().click(r, E::colPadStack);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return (combo = qobject_cast<QComboBox*>(adapter.editorWidget())) && combo->view()->isVisible(); }, 2000));
        EXPECT_EQ(combo->view()->currentIndex().data().toString().toStdString(), next);
        QTest::keyClick(combo->view(), Qt::Key_Return);
        QTest::qWait(20);
        EXPECT_FALSE(g.editing());
        EXPECT_EQ(g.text(r, E::colPadStack), next);
        e.unload();
        QCoreApplication::processEvents();
    }
}

}  // namespace
