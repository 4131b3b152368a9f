// The program's dialogs from the keyboard on the offscreen platform (a
// 1280 x 1024 screen), on the shell's project, opened through their callers'
// entry points or, where the caller needs a whole board's CAD data, loaded and
// shown modally as the caller shows them: Enter, pressed in the control a
// dialog opens on, presses its OK, which keeps what was typed into its boxes.

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EveryForm.h"
#include "OnScreenFixture.h"
#include "QtKeys.h"
#include "model/clsBoard.h"
#include "model/clsPadStack.h"
#include "model/clsPanel.h"
#include "model/clsThreshTuned.h"
#include "model/colThreshTuned.h"
#include "model/clsThreshAlg.h"
#include "model/colThreshAlgs.h"
#include "model/colThreshSubtypes.h"
#include "PackageLibraryBuilder.h"
#include "model/clsProject.h"
#include "model/colBoards.h"
#include "model/colPadStacks.h"
#include "model/colPanels.h"
#include "shell/main/mdiPlexora.h"
#include "steps/inspectionzones/frmDialogInspectionZone.h"
#include "steps/subtypecomponents/frmStepSubtypeComponents.h"
#include "ui/Combo.h"
#include "ui/Text.h"

namespace {

// Answers each message box that opens meanwhile with Yes (the pad-stack
// dialog's OK asks before it changes anything), else its Escape button.
class YesAnswerer {
public:
    YesAnswerer() {
        timer_.callOnTimeout([] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                QAbstractButton* b = box->button(QMessageBox::Yes);
                if (!b) b = box->escapeButton();
                if (b) b->click();
            }
        });
        timer_.start(50);
    }

private:
    QTimer timer_;
};

clsBoard& currentBoard() { return *gProject->colBoards()->Item(gProject->strCurrentBoard); }

bool hasPanel(const std::string& name) {
    for (const auto& p : *gProject->colPanels())
        if (p->strName == name) return true;
    return false;
}

bool hasPadStack(const std::string& name) {
    const auto& stacks = currentBoard().colPadStacks();
    if (stacks)
        for (const auto& s : *stacks)
            if (s->strName == name) return true;
    return false;
}

class DialogEnter : public OnScreen {};

// Each dialog opened, a text typed into some of its boxes by keys, and Enter
// pressed in the control it opened on: it closes as its OK closes it, with
// what was typed.
TEST_F(DialogEnter, EnterInTheOpeningControlPressesOkAndKeepsWhatWasTyped) {
    installImages();
    ASSERT_EQ(box->start(), 0);
    box->openProject();
    steps::registerAll();
    settle();
    YesAnswerer answers;
    double x = 0, y = 0;
    frmDialogInspectionZone::Package zone;
    bool shownAfter = false;
    using Typed = std::vector<std::pair<ui::Control*, QString>>;
    auto& createPanel = DialogCreateNewPanel::instance();
    auto& offset = frmDialogSetBoardOffset::instance();
    auto& zones = ShellForms::get<frmDialogInspectionZone>(frmDialogInspectionZone::kName);
    auto& stack = frmDialogLandPatternEditPadStack2::instance();
    auto& confirm = frmDialogLandPatternEditPadStack1::instance();
    auto& import = frmDialogThresholdImport::instance();
    auto& thresholds = frmDialogThresholdSubtypeMap::instance();
    frmDialogThresholdSubtypeMap::FamilyCounts families;
    const std::string database = (box->root() / "thresholds.mdb").string();
    PackageLibraryBuilder::thresholdDatabase(database);
    struct Row {
        const char* name;
        ui::Form& form;
        std::function<bool()> open;     // true where the opening reports OK
        std::function<Typed()> typed;   // each box and its text, typed in this order
        std::function<void()> expect;   // what OK keeps
    };
    const std::vector<Row> rows = {
        {"Create New Panel", createPanel, [] { return DialogCreateNewPanel::LaunchCreatePanelDialog(); },
         [&]() -> Typed { return {{&createPanel.txtPanelName, "PANEL2"}}; },
         [] { EXPECT_TRUE(hasPanel("PANEL2")); }},
        {"Set Board Offset", offset, [&] { return frmDialogSetBoardOffset::getOffset(mdiPlexora::instance(), x, y); },
         [&]() -> Typed { return {{&offset.txtYOff, "-2"}, {&offset.txtXOff, "3"}}; },
         [&] {
             EXPECT_EQ(x, 3);
             EXPECT_EQ(y, -2);
         }},
        {"Create New Inspection Package", zones,
         [&] { return !frmDialogInspectionZone::getNewInspectionPackage(zone); },
         [&]() -> Typed {
             zones.optShape0.setValue(true);
             return {{&zones.txtLength, "3"}, {&zones.txtWidth, "2"}};
         },
         [&] {
             EXPECT_EQ(zone.shape, "Rectangle");
             EXPECT_EQ(zone.length, 3);
             EXPECT_EQ(zone.width, 2);
         }},
        {"Create New Pad Stack", stack,
         [&] {
             stack.load();
             stack.show(ui::Modal, &mdiPlexora::instance());
             return !stack.isLoaded();
         },
         [&]() -> Typed {
             stack.cboShape.setListIndex(0);
             stack.cboSurface.setListIndex(0);
             return {{&stack.txtXsize, "2"}, {&stack.txtYsize, "1"}, {&stack.txtPadStackName, "PSNEW"}};
         },
         [] { EXPECT_TRUE(hasPadStack("PSNEW")); }},
        {"Edit Pad Stack's land patterns", confirm,
         [&] {
             confirm.load();
             confirm.vsgLandPattern.addItem("LP1");
             confirm.vsgLandPattern.setRowData(0, std::string("1"));
             // OK opens the pad-stack dialog in edit mode: seen, then closed
             shownAfter = false;
             QTimer watch;
             watch.callOnTimeout([&] {
                 QWidget* w = services.host().windowOf(stack);
                 if (!w || !w->isVisible()) return;
                 shownAfter = !stack.txtPadStackName.enabled();
                 stack.hide();
             });
             watch.start(20);
             confirm.show(ui::Modal, &mdiPlexora::instance());
             return !confirm.isLoaded();
         },
         []() -> Typed { return {}; }, [&] { EXPECT_TRUE(shownAfter) << "OK opened no Edit Pad Stack"; }},
        {"Tuned Subtype Import", import, [&] { return frmDialogThresholdImport::getNewLibraries(database, &mdiPlexora::instance()); },
         [&]() -> Typed {
             // LibA's Gullwing subtypes: the first one marked for import
             import.fgSubtypeMapping.user().click(1, 0);
             EXPECT_EQ(import.fgSubtypeMapping.text(1, 0), "-1");
             return {};
         },
         [] {
             const auto& tuned = gProject->colThresholdsTuned();
             ASSERT_TRUE(tuned && tuned->Exists("GULLWING"));
             const auto& algs = tuned->Item("GULLWING")->colThreshAlgs();
             ASSERT_TRUE(algs && algs->Exists("ALG1"));
             EXPECT_TRUE(algs->Item("ALG1")->colThreshSubtypes()->Exists("sub1"));
         }},
        {"Select Thresholds", thresholds,
         [&] {
             // the subtype S1 of the tree's Gullwing, mapped to the family's defaults, and the tuned sub1
             colThreshTuned& all = *gProject->colThresholdsTuned();
             clsThreshTuned& tuned = *(all.Exists("GULLWING") ? all.Item("GULLWING") : all.Add("GULLWING", "GULLWING"));
             if (!tuned.dictSubtypeList()) tuned.dictSubtypeList(std::make_shared<clsThreshTuned::SubtypeList>());
             tuned.dictSubtypeList()->Set("sub1", 1);
             tuned.dictSubtypeMap(std::make_shared<clsThreshTuned::SubtypeMap>());
             tuned.dictSubtypeMap()->Set("S1", "");
             auto& step = static_cast<frmStepSubtypeComponents&>(ShellForms::get(frmStepSubtypeComponents::kName));
             step.load();
             step.SSTree1.nodes().add(step.SSTree1.nodes().add(nullptr, "GULLWING", "GULLWING"), "S1", "S1");
             families.Set("GULLWING", 1);
             frmDialogThresholdSubtypeMap::GetThresholdSubtypeMapping(families);
             ShellForms::unload(frmStepSubtypeComponents::kName);
             return true;  // no result: OK shows in the project's map
         },
         [&]() -> Typed {
             EXPECT_EQ(thresholds.fgSubtypeMapping.text(1, 0), "S1");
             thresholds.fgSubtypeMapping.setText(1, 1, "sub1");
             return {};
         },
         [] { EXPECT_EQ(gProject->colThresholdsTuned()->Item("GULLWING")->dictSubtypeMap()->Item("S1"), "sub1"); }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        bool closed = false;
        std::string opening;
        steps_test::typeIntoModal(
            services, r.form,
            [&](QWidget& first) {
                opening = first.objectName().toStdString();
                for (const auto& [control, text] : r.typed()) {
                    control->setFocus();
                    QCoreApplication::processEvents();
                    QWidget* box = QApplication::focusWidget();
                    ASSERT_EQ(box, services.host().widgetOf(*control)) << control->name();
                    QTest::keyClicks(box, text);
                }
                EXPECT_TRUE(r.form.isLoaded() && r.form.visible());
                first.setFocus();
                QCoreApplication::processEvents();
                ASSERT_EQ(QApplication::focusWidget(), &first);
                QTest::keyClick(&first, Qt::Key_Return);
            },
            closed);
        const bool ok = r.open();
        settle();
        EXPECT_TRUE(closed) << "Enter in " << opening << " left the dialog open";
        EXPECT_TRUE(ok) << "closed by Enter in " << opening << ", but not as OK";
        r.expect();
    }
}

}  // namespace
