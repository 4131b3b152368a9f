// The step on its fixture and its three dialogs through the Qt layer on the
// offscreen platform: each shows with a widget for every visible control and
// a screenshot that is not blank.

#include <QApplication>
#include <QScreen>
#include <QCoreApplication>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CadProjectWorld.h"
#include "QtKeys.h"
#include "SubtypeStepFixture.h"
#include "model/clsBoard.h"
#include "app/ShellForms.h"
#include "shell/main/ShellGlobals.h"
#include "shell/main/frmProjSummary.h"
#include "ui/Tool.h"
#include "ui/Toolbar.h"
#include "shell/main/frmPlexoraControlPanel.h"
#include "shell/main/mdiPlexora.h"
#include "shell/main/frmDialogRequestConfirmation.h"
#include "model/clsProject.h"
#include "model/clsThreshTuned.h"
#include "model/colThreshTuned.h"
#include "steps/subtypecomponents/frmDialogCreateNewSubtype.h"
#include "steps/subtypecomponents/frmDialogThresholdSubtypeMap.h"
#include "steps/subtypecomponents/frmStepSubtypeComponents.h"
#include "steps/subtypecomponents/frmSubtypeSearchResults.h"
#include "ui/Control.h"
#include "ui/Grid.h"
#include "QtCellLists.h"
#include "QtShots.h"
#include "ui/qt/QtConvert.h"
#include "ui/qt/QtUiServices.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/qt/VxView.h"
#include "vxeditor/vxeditorInstance.h"

namespace {

using steps_test::checkShown;

// Takes the step and its dialogs one after the other through the same round: show modeless,
// compare and photograph with checkShown, then hide or unload before the next one appears. The
// forms are shared instances, so unloading each dialog keeps its contents out of later tests.
TEST(SubtypeStepOnScreen, TheStepAndItsDialogs) {
    steps_test::SubtypeWorld w;
    w.board().blnSubtypeBySurface = false;
    // Built on the scripted services by its first focus, shown on the real ones.
    frmStepSubtypeComponents& step = w.openStep();
    // Hidden before the services change hands, so that the next show goes through the Qt services
    // rather than the scripted ones it was built on.
    step.hide();
    mdiPlexora::instance().splitter.pane(0).setForm(frmPlexoraControlPanel::instance());  // a window of its own
    ui::qt::QtUiServices services;
    // The scripted services are remembered so that they can be put back. The Qt services are a
    // local of this test, and the global pointer must not outlive them.
    ui::UiServices* previous = ui::servicesIfSet();
    ui::setServices(&services);
    {
        step.show(ui::Modeless);
        checkShown(services, step, "subtype_step_screenshot.png");
        step.hide();

        auto& confirm = frmDialogRequestConfirmation::instance();
        confirm.load();
        // The text is set and the dialog sized to it after the load and before the show, so the
        // screenshot has the final size.
        confirm.fitDialogToText("Would you like to subtype by board side?", nullptr, false);
        confirm.show(ui::Modeless);
        checkShown(services, confirm, "subtype_confirmation_screenshot.png");
        confirm.unload();

        auto& name = frmDialogCreateNewSubtype::instance();
        name.show(ui::Modeless);
        checkShown(services, name, "subtype_name_screenshot.png");
        name.unload();

        auto& results = frmSubtypeSearchResults::instance();
        results.load();
        // The two lists get matching entries by hand, a readable name in lstRefDes and the tree
        // key in lstKeys, since no search runs here. The key has the form family, subtype,
        // component, joined by bars.
        results.lstRefDes.addItem("Gullwing/QfpLong");
        results.lstKeys.addItem("GULLWING|QFPLONG|U2");
        results.show(ui::Modeless);
        checkShown(services, results, "subtype_search_results_screenshot.png");
        results.unload();
        // Lets Qt work off the events left by the closed windows while the services are still
        // there.
        QCoreApplication::processEvents();
    }
    // The step is unloaded while the Qt services it was shown on are still installed; only then do
    // the earlier ones return.
    ShellForms::unload(frmStepSubtypeComponents::kName);
    ui::setServices(previous);
}

// Moves a component first, so that the step and its summary are photographed in the state after a
// change and not only as opened. The popup is caught by a timer, because the test itself is held
// up in the mouse call while the menu is open.
TEST(SubtypeStepOnScreen, AfterAMoveWithItsSummaryAndWithItsPopupOpen) {
    steps_test::SubtypeWorld w;
    w.board().blnSubtypeBySurface = false;
    frmStepSubtypeComponents& step = w.openStep();
    auto& nodes = step.SSTree1.nodes();
    // Nodes are looked up by key, family, subtype and component joined by bars, so this selects U1
    // in subtype BGA16 of ORB2 as the component to move.
    step.SSTree1.user().press(nodes.item("ORB2|BGA16|U1"));
    // The last tool is global state: it is set before the move and cleared again at the end so
    // that later tests don't start with it.
    g_strLastToolId = "No Test";
    ASSERT_TRUE(step.moveCompAndPin(true));
    step.SSTree1.user().press(nodes.item("GULLWING|QFPSHORT|U2"));
    // The cast gives null both when the side panel is not loaded and when it is another kind of
    // form, so the one assertion below covers both.
    auto* side = dynamic_cast<frmProjSummary*>(ShellForms::loaded(frmStepSubtypeComponents::kSidePanel));
    ASSERT_NE(side, nullptr);
    // Row 0 holds the RefDes and column 1 the values, so U2 here shows that the summary followed
    // the second press and does not still describe the moved U1.
    EXPECT_EQ(side->fgSummary->text(0, 1), "U2");
    step.hide();
    mdiPlexora::instance().splitter.pane(0).setForm(frmPlexoraControlPanel::instance());
    ui::qt::QtUiServices services;
    ui::UiServices* previous = ui::servicesIfSet();
    ui::setServices(&services);
    {
        step.show(ui::Modeless);
        checkShown(services, step, "subtype_step_moved_screenshot.png");
        side->show(ui::Modeless);
        checkShown(services, *side, "subtype_summary_screenshot.png");
        int colours = 0;
        // Queued before the mouse call, since nothing after that call runs until the menu is gone.
        // After 100 ms the timer photographs the popup and closes it, which lets the call return.
        // With no popup open it leaves colours at 0, and the check below fails.
        QTimer::singleShot(100, [&colours] {
            QWidget* menu = QApplication::activePopupWidget();
            if (!menu) return;
            colours = steps_test::savedScreenshotColours(*menu, "subtype_popup_screenshot.png");
            menu->close();
        });
        step.SSTree1_MouseDown(2, 0, 0, 0);
        // A blank picture has a single colour and a frame adds another, so more than two means
        // that something is drawn inside.
        EXPECT_GT(colours, 2);
        // The popup's tool must not stay behind in the main window's toolbar.
        EXPECT_FALSE(mdiPlexora::instance().toolBar.tools().exists("ID_Subtype"));
        side->hide();
        step.hide();
        QCoreApplication::processEvents();
    }
    ShellForms::unload(frmStepSubtypeComponents::kName);
    g_strLastToolId.clear();
    ui::setServices(previous);
}

// The summary has its labels from the opening on, and a component picked on
// the screen shows with every value whole.
TEST(SubtypeStepOnScreen, TheSummaryIsLabelledAtTheOpeningAndShowsAPickedComponentWhole) {
    steps_test::SubtypeWorld w;
    w.board().blnSubtypeBySurface = false;
    // Registrations outlast a single test, so the step is registered only if an earlier test has
    // not done it already.
    if (!ShellForms::isRegistered(frmStepSubtypeComponents::kName)) frmStepSubtypeComponents::registerStep();
    // The step is opened by its button on the control panel, as the user does it, and not by the
    // fixture's openStep, because the labels must be there from that path.
    ASSERT_TRUE(frmPlexoraControlPanel::instance().cmdSubtypeComponents.user().click());
    frmStepSubtypeComponents& step = frmStepSubtypeComponents::instance();
    ASSERT_TRUE(step.isLoaded());
    auto* side = dynamic_cast<frmProjSummary*>(ShellForms::loaded(frmStepSubtypeComponents::kSidePanel));
    ASSERT_NE(side, nullptr);
    ASSERT_NE(side->fgSummary, nullptr);
    ui::Grid& summary = *side->fgSummary;
    const std::vector<std::string> labels = {"RefDes",  "Package",    "Surface",        "Family",
                                             "Subtype", "Total Pins", "Pins in Subtype"};
    // The sizes are asserted, not just expected, because the loop below reads rows 0 to 6 and
    // columns 0 and 1, and labels has exactly seven entries.
    ASSERT_EQ(summary.rows(), 7);
    ASSERT_EQ(summary.cols(), 2);
    for (int r = 0; r < 7; ++r) {
        EXPECT_EQ(summary.text(r, 0), labels[r]) << r;
        // No component is picked yet, so the value column has to be empty beside every label.
        EXPECT_EQ(summary.text(r, 1), "") << r;
    }
    ui::qt::QtUiServices services;
    ui::UiServices* previous = ui::servicesIfSet();
    ui::setServices(&services);
    {
        side->show(ui::Modeless);
        QCoreApplication::processEvents();
        // The Qt window of the form is fetched after the show and the event run, and is needed for
        // the resize and the picture.
        QWidget* pane = services.host().windowOf(*side);
        ASSERT_NE(pane, nullptr);
        // as wide as the pane under the step, where the program docks it
        pane->resize(ui::qt::toPixels(4995), pane->height());
        // The new width has to take effect before the component is picked, so that the values are
        // fitted to the docked width.
        QCoreApplication::processEvents();
        step.SSTree1.user().press(step.SSTree1.nodes().item("GULLWING|QFPSHORT|U2"));
        QCoreApplication::processEvents();
        // Row 3 is the Family row. It shows the family's name as written, Gullwing, and not the
        // upper-case GULLWING of the tree key.
        EXPECT_EQ(summary.text(3, 1), "Gullwing");
        EXPECT_GT(steps_test::savedScreenshotColours(*pane, "subtype_summary_picked_screenshot.png"), 2);
        // Checked last, with the picked values in the cells and the pane at its docked width,
        // since empty cells would fit at any width.
        steps_test::expectCellsFit(services, summary);
        side->hide();
        QCoreApplication::processEvents();
    }
    ShellForms::unload(frmStepSubtypeComponents::kName);
    ui::setServices(previous);
}

// The imported board as Assign Packages leaves it, its components placed in
// the CAD data's "Normal" class, which the step's view hides: the view shows
// them (grey), not the outline alone, and picking R1 in the tree paints it
// white and the rest of its subtype (R2) cyan.
TEST(SubtypeStepOnScreen, TheViewShowsTheComponentsAndColoursTheSubtypeOfThePickedOne) {
    steps_test::CadProjectWorld w;
    ASSERT_TRUE(w.newProject());
    // The family depends on the package name alone: SO8 becomes Gullwing and any other package
    // becomes Res.
    w.addPackages({.boards = {"MIX"},
                   .familyOf = [](const std::string& lp) { return lp == "SO8" ? "Gullwing" : "Res"; }});
    w.board("MIX").blnSubtypeBySurface = false;
    vxeditor::VxControl& vx = vxeditor::instance();
    // The pointer keeps the view alive to the end of the test; view below is only a reference into
    // it.
    const std::unique_ptr<vxeditor::VxView> shown = steps_test::shownView(600, 400);
    vxeditor::VxView& view = *shown;
    // Fits the whole board into the 600 by 400 view, since only what is drawn there can be found
    // by its colour.
    vx.zoomExtents();
    if (!ShellForms::isRegistered(frmStepSubtypeComponents::kName)) frmStepSubtypeComponents::registerStep();
    frmStepSubtypeComponents& step = frmStepSubtypeComponents::instance();
    step.open();
    // The step is given the focus after it opens, as a step is built by its first focus; the
    // assertion below checks that it is loaded.
    if (ui::Control* c = step.focusButton()) c->setFocus();
    ASSERT_TRUE(step.isLoaded());
    QCoreApplication::processEvents();
    // The picture is taken after pending events have run, so that repaints requested by the
    // opening are in it. The same holds for the second picture after the press.
    const steps_test::Drawn opened = steps_test::drawnIn(view);
    EXPECT_TRUE(opened.has(0, 0, 255));  // the outline
    EXPECT_TRUE(opened.has(95, 95, 95)) << "no component drawn";

    ui::Tree::NodePtr r1;
    // The tree counts its nodes from 1. The node is sought by its text, so the test need not know
    // the subtype part of its key; if none matches, r1 stays null and the assertion stops the
    // test.
    for (int i = 1; i <= step.SSTree1.nodes().count(); ++i)
        if (step.SSTree1.nodes().item(i)->text() == "R1") r1 = step.SSTree1.nodes().item(i);
    ASSERT_TRUE(r1);
    step.SSTree1.user().press(r1);
    QCoreApplication::processEvents();
    const steps_test::Drawn picked = steps_test::drawnIn(view);
    // White and cyan are checked in the picture taken after the press, which separates the picked
    // component from the others of its subtype.
    EXPECT_TRUE(picked.has(255, 255, 255)) << "R1 not painted";
    EXPECT_TRUE(picked.has(0, 255, 255)) << "R2 not in its subtype's colour";
    // The step goes before the view does, and the events it leaves are run while the view still
    // exists.
    ShellForms::unload(frmStepSubtypeComponents::kName);
    QCoreApplication::processEvents();
}

// Select Thresholds with a family's rows: the dialog and its buttons lie on
// the screen unscrolled; Escape from its grid presses Cancel.
TEST(SubtypeStepOnScreen, SelectThresholdsShowsWholeAndEscapeFromItsGridCancels) {
    steps_test::SubtypeWorld w;
    w.board().blnSubtypeBySurface = false;
    frmStepSubtypeComponents& step = w.openStep();
    // The library subtype has to be in the family before the dialog opens, so that the grid has a
    // row to show besides its heading.
    w.project().colThresholdsTuned()->Item("GULLWING")->dictSubtypeList()->Set("LibB", 1);
    step.hide();
    mdiPlexora::instance().splitter.pane(0).setForm(frmPlexoraControlPanel::instance());
    // Installs the Qt services for the length of the scope, so this test has no restoring line of
    // its own. It is declared after the world and therefore ends before it.
    steps_test::ScopedQtServices qt;
    ui::qt::QtUiServices& services = qt.services;
    {
        step.show(ui::Modeless);
        QCoreApplication::processEvents();
        auto& dialog = frmDialogThresholdSubtypeMap::instance();
        std::string focused;
        bool closed = false;
        // Hands over what to do once the dialog is up, and must come before the click that opens
        // it, because that click returns only when the dialog has closed. The action fills focused
        // and the helper reports through closed, and both are checked after the click.
        steps_test::typeIntoModal(
            services, dialog,
            [&](QWidget&) {
                checkShown(services, dialog, "select_thresholds_screenshot.png");
                QWidget* window = services.host().windowOf(dialog);
                const QRect screen = window->screen()->availableGeometry();
                // The frame geometry includes the title bar and borders, and the available
                // geometry leaves out areas the desktop reserves, so the whole window has to be
                // reachable.
                EXPECT_TRUE(screen.contains(window->frameGeometry()));
                // Row 0 is the heading, so more than one row means at least one subtype is listed.
                EXPECT_GT(dialog.fgSubtypeMapping.rows(), 1);
                for (ui::Button* b : {&dialog.cmdImportData, &dialog.cmdOK, &dialog.cmdApply, &dialog.cmdCancel}) {
                    QWidget* shown = services.host().widgetOf(*b);
                    // A button's own position is relative to its parent. Mapping its corner to the
                    // window puts it in the same coordinates as the window's rect, which starts at
                    // 0,0, so a button pushed off an edge is found even when it sits in a nested
                    // container.
                    const QRect inWindow(shown->mapTo(window, QPoint(0, 0)), shown->size());
                    EXPECT_TRUE(window->rect().contains(inWindow)) << b->name() << " is not in sight";
                }
                dialog.fgSubtypeMapping.setFocus();
                QCoreApplication::processEvents();
                QWidget* focus = QApplication::focusWidget();
                // A failed assertion leaves only this lambda, not the test. The name stays empty
                // then, and the comparison after the click fails too.
                ASSERT_NE(focus, nullptr);
                // The name is recorded before the key is sent, to prove that Escape came from the
                // grid and not from a button that had the focus.
                focused = focus->objectName().toStdString();
                QTest::keyClick(focus, Qt::Key_Escape);
            },
            closed);
        step.cmdSubtypeMap.user().click();
        EXPECT_EQ(focused, "fgSubtypeMapping");
        EXPECT_TRUE(closed);
        step.hide();
        QCoreApplication::processEvents();
    }
    ShellForms::unload(frmStepSubtypeComponents::kName);
}

// Select Thresholds' lists of library subtypes open at the rows' values on
// the screen, by a click and by the keys: closed without a move they keep
// them, Apply stays off, and OK leaves the project's map as it was.
TEST(SubtypeStepOnScreen, SelectThresholdsListsOpenAtTheirValues) {
    steps_test::SubtypeWorld w;
    w.board().blnSubtypeBySurface = false;
    frmStepSubtypeComponents& step = w.openStep();
    clsThreshTuned& gull = *w.project().colThresholdsTuned()->Item("GULLWING");
    gull.dictSubtypeList()->Set("LibB", 1);
    gull.dictSubtypeList()->Set("liba", 2);
    // LibB was added first but stands last in the list, so a list that merely opened at its first
    // entry would show liba and be caught.
    gull.dictSubtypeMap()->Set("QFPLONG", "LibB");  // the list's last entry
    // Writes the map out as text such as QFPLONG=LibB. It reads the live map at each call, so the
    // copy taken before the dialog can be compared with the state after OK.
    auto mapOf = [&gull] {
        std::vector<std::string> out;
        for (const auto& [subtype, mapped] : *gull.dictSubtypeMap()) out.push_back(subtype + "=" + mapped);
        return out;
    };
    const std::vector<std::string> before = mapOf();
    step.hide();
    mdiPlexora::instance().splitter.pane(0).setForm(frmPlexoraControlPanel::instance());
    steps_test::ScopedQtServices qt;
    ui::qt::QtUiServices& services = qt.services;
    {
        step.show(ui::Modeless);
        QCoreApplication::processEvents();
        auto& dialog = frmDialogThresholdSubtypeMap::instance();
        bool closed = false;
        steps_test::typeIntoModal(
            services, dialog,
            [&](QWidget&) {
                ui::Grid& g = dialog.fgSubtypeMapping;
                // Rows 1 and 2 are both used below, and row 0 is the heading, so at least three
                // rows are needed.
                ASSERT_GT(g.rows(), 2);
                ASSERT_EQ(g.text(1, 0), "QFPLONG");
                ASSERT_EQ(g.text(1, 1), "LibB");
                // The second row has no mapping set by the test, so whatever it shows at the start
                // is the value it must keep.
                const std::string second = g.text(2, 1);
                for (int r : {1, 2}) steps_test::expectCellsListKeepsTheValue(services.host(), g, r, 1);
                EXPECT_EQ(g.text(1, 1), "LibB");
                EXPECT_EQ(g.text(2, 1), second);
                // Apply is checked before OK is pressed, while the dialog is still open: opening
                // and closing a list must not count as a change.
                EXPECT_FALSE(dialog.cmdApply.enabled());
                dialog.cmdOK.user().click();
            },
            closed);
        step.cmdSubtypeMap.user().click();
        EXPECT_TRUE(closed);
        EXPECT_EQ(mapOf(), before);
        step.hide();
        QCoreApplication::processEvents();
    }
    ShellForms::unload(frmStepSubtypeComponents::kName);
}

// The by-side question from the keyboard: Enter gives its default, Yes, as
// the program's other questions do; Y and N answer from wherever the focus is.
// The question lets pending events run before it shows, so the key waits for
// its window by polling.
TEST(SubtypeStepOnScreen, TheBySideQuestionAnswersEnterAndItsLetters) {
    steps_test::SubtypeWorld w;
    w.board().blnSubtypeBySurface = false;
    frmStepSubtypeComponents& step = w.openStep();
    step.hide();
    mdiPlexora::instance().splitter.pane(0).setForm(frmPlexoraControlPanel::instance());
    steps_test::ScopedQtServices qt;
    {
        step.show(ui::Modeless);
        QCoreApplication::processEvents();
        auto& question = frmDialogRequestConfirmation::instance();
        const struct {
            Qt::Key key;
            int32_t answer;
        } cases[] = {{Qt::Key_Return, 6}, {Qt::Key_Y, 6}, {Qt::Key_N, 7}};
        // Each key gets a fresh question and a fresh timer. The answers are 6 for Yes and 7 for
        // No, so Enter and Y must give the same number.
        for (const auto& c : cases) {
            SCOPED_TRACE(c.key);
            bool closed = false;
            int polls = 0;
            QTimer poll;
            poll.setInterval(10);
            QObject::connect(&poll, &QTimer::timeout, [&] {
                QWidget* window = qt.services.host().windowOf(question);
                // A key needs a receiver, so the window has to exist, be active and have a focused
                // widget before anything is sent.
                const bool active = window && window->isActiveWindow() && QApplication::focusWidget();
                // Gives up at the 300th poll, about three seconds at 10 ms each. The handler then
                // goes on without sending a key and hides the question, so a failure does not hang
                // the test.
                if (!active && ++polls < 300) return;
                // Stopped before the key is sent, because the event run below could otherwise fire
                // this handler again from within itself.
                poll.stop();
                if (active) {
                    QTest::keyClick(QApplication::focusWidget(), c.key);
                    QCoreApplication::processEvents();
                }
                // Noted before the question is hidden by force, so that only a close brought about
                // by the key counts.
                closed = !question.visible();
                if (question.visible()) question.hide();
            });
            poll.start();
            // Blocks until the question is answered or hidden, which is why the timer has to be
            // running already; it fires from within this call.
            const int32_t answer =
                frmDialogRequestConfirmation::getYesNo(&step, "Would you like to subtype by board side?", "K7R Tracewise");
            EXPECT_TRUE(closed);
            EXPECT_EQ(answer, c.answer);
        }
        step.hide();
        QCoreApplication::processEvents();
    }
    ShellForms::unload(frmStepSubtypeComponents::kName);
}

}  // namespace

