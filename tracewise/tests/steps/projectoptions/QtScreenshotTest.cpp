// The step form through the Qt layer on the offscreen platform, on the steps'
// fixture: it shows with a widget for every visible control and its saved
// screenshot is not blank; a description pasted into its box is checked on
// Finish as a typed one is.

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OptionsWorld.h"
#include "QtKeys.h"
#include "StepsFixture.h"
#include "steps/projectoptions/frmStepSetProjectOptions.h"
#include "app/ShellForms.h"
#include "ui/Control.h"
#include "QtShots.h"
#include "ui/qt/QtUiServices.h"

namespace {

TEST(ProjectOptionsOnScreen, ShowsEveryControlAndAScreenshot) {
    steps_test::StepsWorld w;
    frmStepSetProjectOptions::registerStep();
    ui::qt::QtUiServices services;
    ui::UiServices* previous = ui::servicesIfSet();
    ui::setServices(&services);
    {
        auto& form = static_cast<frmStepSetProjectOptions&>(ShellForms::get(frmStepSetProjectOptions::kName));
        form.show(ui::Modeless);
        QCoreApplication::processEvents();
        QWidget* window = services.host().windowOf(form);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        EXPECT_GT(window->width(), 200);
        EXPECT_GT(window->height(), 400);
        for (ui::Control* c : form.controls()) {
            if (!c->visible()) continue;
            EXPECT_NE(services.host().widgetOf(*c), nullptr) << c->name();
        }
        EXPECT_EQ(form.cboMachineSeries.text(), "Fell");
        EXPECT_GT(steps_test::savedScreenshotColours(*window, "project_options_screenshot.png"), 2);
        steps_test::expectControlsClear(services.host(), form);
        form.unload();
        QCoreApplication::processEvents();
    }
    ShellForms::unload(frmStepSetProjectOptions::kName);
    ui::setServices(previous);
}

// A description pasted with Ctrl+V is the box's text: Finish refuses one with
// a character outside Windows-1252 as it refuses a typed one, and stores
// nothing.
TEST(ProjectOptionsOnScreen, APastedDescriptionOutsideTheCodePageIsRefusedOnFinish) {
    options_test::OptionsWorld w;
    w.project().intStateSetProjectOptions = 1;
    const std::string before = w.project().strDescription;
    steps_test::ScopedQtServices qt;
    ui::qt::QtUiServices& services = qt.services;
    {
        frmStepSetProjectOptions& f = w.open();
        QWidget* content = services.host().contentOf(f);
        ASSERT_NE(content, nullptr);
        content->window()->show();
        content->window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(content->window()));
        f.txtDescription.setFocus();
        QCoreApplication::processEvents();
        auto* box = qobject_cast<QPlainTextEdit*>(services.host().widgetOf(f.txtDescription));
        ASSERT_NE(box, nullptr);
        ASSERT_EQ(QApplication::focusWidget(), box);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QApplication::clipboard()->setText(QString::fromUtf8("Board \u6F22\u5B57"));
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QCoreApplication::processEvents();
        EXPECT_EQ(f.txtDescription.text(), "Board \u6F22\u5B57");
        // the boxes Finish shows, read and answered
        std::vector<std::string> boxes;
        QTimer answer;
        answer.callOnTimeout([&] {
            if (auto* m = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                boxes.push_back(m->text().toStdString());
                m->buttons().back()->click();
            }
        });
        answer.start(50);
        QTest::mouseClick(services.host().widgetOf(f.cmdFinish), Qt::LeftButton);
        QTest::qWait(100);
        answer.stop();
        EXPECT_EQ(boxes, std::vector<std::string>{
                             "The project description \"Board \u6F22\u5B57\" cannot be written to the panel program: "
                             "the character U+6F22 in it has no form in Windows-1252, the code page of its files."});
        EXPECT_TRUE(options_test::OptionsWorld::isOpen());
        EXPECT_EQ(w.project().strDescription, before);
        EXPECT_EQ(w.project().intStateSetProjectOptions, 1);
        EXPECT_TRUE(f.txtDescription.hasFocus());
        ShellForms::unload(frmStepSetProjectOptions::kName);
        QCoreApplication::processEvents();
    }
}

}  // namespace
