// The form and its summary pane on the subtype world through the Qt layer on
// the offscreen platform: a widget for every visible control and a screenshot
// that is not blank.

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <string>

#include "QtShots.h"
#include "SubtypeStepFixture.h"
#include "shell/main/ShellForms.h"
#include "shell/main/frmPlexoraControlPanel.h"
#include "shell/main/frmProjSummary.h"
#include "shell/main/mdiPlexora.h"
#include "steps/componentteststatus/frmBoardOptComponentTestStatus.h"
#include "steps/subtypecomponents/frmStepSubtypeComponents.h"
#include "ui/Control.h"
#include "ui/qt/QtUiServices.h"

namespace {

using steps_test::checkShown;

TEST(TestStatusOnScreen, TheFormAndItsSummary) {
    steps_test::SubtypeWorld w;
    frmStepSubtypeComponents& step = w.openStep();
    frmBoardOptComponentTestStatus::registerStep();
    step.cmdSetCompTestStatus.user().click();
    auto* form = dynamic_cast<frmBoardOptComponentTestStatus*>(ShellForms::loaded(frmBoardOptComponentTestStatus::kName));
    ASSERT_NE(form, nullptr);
    form->fgCompTestStatus().user().click(2, 1);
    auto* side = dynamic_cast<frmProjSummary*>(frmProjSummary::sidePanel(frmBoardOptComponentTestStatus::kSidePanel));
    ASSERT_NE(side, nullptr);
    form->hide();
    side->hide();
    mdiPlexora::instance().splitter.pane(0).setForm(frmPlexoraControlPanel::instance());  // a window of its own
    mdiPlexora::instance().splitter.pane(2).setForm(frmPlexoraControlPanel::instance());
    ui::qt::QtUiServices services;
    ui::UiServices* previous = ui::servicesIfSet();
    ui::setServices(&services);
    {
        form->show(ui::Modeless);
        checkShown(services, *form, "test_status_screenshot.png");
        form->hide();
        side->show(ui::Modeless);
        checkShown(services, *side, "test_status_summary_screenshot.png");
        side->hide();
        QCoreApplication::processEvents();
    }
    ShellForms::unload(frmBoardOptComponentTestStatus::kName);
    ui::setServices(previous);
}

}  // namespace
