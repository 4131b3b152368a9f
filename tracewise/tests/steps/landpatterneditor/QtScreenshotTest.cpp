// The land-pattern editor with a selection, and its three dialogs, through the
// Qt layer on the offscreen platform: a widget for every visible control and a
// screenshot that is not blank.

#include <QCoreApplication>
#include <gtest/gtest.h>

#include "EditorWorld.h"
#include "QtShots.h"
#include "app/ShellForms.h"
#include "shell/main/frmProjSummary.h"
#include "shell/main/frmProjSummaryPlexoraControlPanel.h"
#include "shell/main/mdiPlexora.h"
#include "steps/landpatterneditor/frmDialogLandPatternEditGroup.h"
#include "steps/landpatterneditor/frmDialogLandPatternEditPadStack1.h"
#include "steps/landpatterneditor/frmDialogLandPatternEditPadStack2.h"
#include "ui/qt/QtUiServices.h"

using namespace lpe_test;

TEST(LandPatternEditorOnScreen, TheEditorWithASelectionAndItsDialogs) {
    EditorWorld x;
    // Shown as a window of its own (the hand-off would dock it into the main window).
    E& e = E::instance();
    e.GetLandPatternName(x.w.board("A").colLandPatterns()->find(std::to_string(x.landPattern("SO8").intGeometrynumber)));
    ui::qt::QtUiServices services;
    ui::UiServices* previous = ui::servicesIfSet();
    ui::setServices(&services);
    {
        e.show(ui::Modeless);
        QCoreApplication::processEvents();
        e.handleSelectedItem("PIN", "SO8/2", false);
        e.handleSelectedItem("PIN", "SO8/5", true);
        e.vsgPadStack.setRow(rowOf(e.vsgPadStack, E::colStackName, "PS_SO8"));
        ASSERT_EQ(e.vsgLandPattern.selectedCount(), 2);
        steps_test::checkShown(services, e, "land_pattern_editor_screenshot.png");

        auto& group = frmDialogLandPatternEditGroup::instance();
        group.GetPadStack(e.strPadStackComboList, "PS_SO8", 90);
        group.show(ui::Modeless);
        steps_test::checkShown(services, group, "land_pattern_edit_group_screenshot.png");
        group.unload();

        auto& stack = frmDialogLandPatternEditPadStack2::instance();
        stack.GetPadStackInfo();
        stack.show(ui::Modeless);
        steps_test::checkShown(services, stack, "land_pattern_pad_stack_screenshot.png");
        stack.unload();

        auto& confirm = frmDialogLandPatternEditPadStack1::instance();
        confirm.load();
        for (const char* lp : {"SO8", "SO 8.1"}) confirm.vsgLandPattern.addItem(lp);
        confirm.show(ui::Modeless);
        steps_test::checkShown(services, confirm, "land_pattern_pad_stack_confirm_screenshot.png");
        confirm.unload();
        e.unload();
        QCoreApplication::processEvents();
    }
    ui::setServices(previous);
}

// After the editor's Finish with nothing edited, the step's summary shows its counts.
TEST(LandPatternEditorOnScreen, TheStepsSummaryAfterAFinishWithoutAnEdit) {
    EditorWorld x;
    E& e = x.open();
    x.w.ui().answerMessage(ui::MsgResult::Ok);
    e.cmdExit.user().click();
    ASSERT_EQ(ShellForms::loaded(E::kName), nullptr);
    auto* side = dynamic_cast<frmProjSummary*>(ShellForms::loaded(S::kSidePanel));
    ASSERT_TRUE(side && side->fgSummary);
    // Taken out of the main window's pane, to be shown as a window of its own.
    ui::Form& other = frmProjSummaryPlexoraControlPanel::instance();
    mdiPlexora::instance().splitter.pane(2).setForm(other);
    side->hide();
    ui::qt::QtUiServices services;
    ui::UiServices* previous = ui::servicesIfSet();
    ui::setServices(&services);
    {
        side->show(ui::Modeless);
        QCoreApplication::processEvents();
        const ui::Grid& g = *side->fgSummary;
        ASSERT_EQ(g.rows(), 5);
        for (int r = 0; r < g.rows(); ++r) {
            EXPECT_FALSE(g.text(r, 0).empty()) << r;
            EXPECT_FALSE(g.text(r, 1).empty()) << r;
        }
        steps_test::checkShown(services, *side, "assign_packages_summary_after_editor_screenshot.png");
        side->unload();
        QCoreApplication::processEvents();
    }
    ui::setServices(previous);
}
