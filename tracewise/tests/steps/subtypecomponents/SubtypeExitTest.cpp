/*
 * Checks the ways out of the subtype step: Finish and Close store the trees in the model, Cancel
 * puts the model back, and a refused Cancel or a disabled Finish leaves the step open. The fixture
 * fixes the clock, sets known state numbers, takes a picture of the project and only then opens
 * the step, so that each test can compare against that start. Progress values are collected at the
 * message pumps, and a shared check confirms that the main window got its panes back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "SubtypeStepFixture.h"
#include "WholeProjectFile.h"
#include "app/clsPlexora.h"
#include "compat/DateTime.h"
#include "compat/testing/TestSupport.h"
#include "model/clsAlignmentGroup.h"
#include "model/clsAttribute.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsInspectionFamily.h"
#include "model/clsInspectionPackage.h"
#include "model/clsInspectionZone.h"
#include "model/clsProject.h"
#include "model/clsSubtypePin.h"
#include "model/clsThreshTuned.h"
#include "model/colAlignmentGroups.h"
#include "model/colAlignmentPoints.h"
#include "model/colAttributes.h"
#include "model/colComponents.h"
#include "model/colInspectionFamilies.h"
#include "model/colInspectionPackages.h"
#include "model/colInspectionZones.h"
#include "model/colSubtypeNameNumbers.h"
#include "model/colSubtypePins.h"
#include "model/colThreshTuned.h"
#include "app/ShellForms.h"
#include "shell/main/frmPlexoraControlPanel.h"
#include "app/frmPlexoraProgressBar.h"
#include "shell/main/mdiPlexora.h"
#include "steps/subtypecomponents/frmDialogCreateNewSubtype.h"
#include "steps/subtypecomponents/frmStepSubtypeComponents.h"
#include "ui/ScriptedUi.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

using steps_test::StepsWorld;
using steps_test::SubtypeWorld;
using V = std::vector<std::string>;

namespace {

class SubtypeExitTest : public ::testing::Test {
protected:
    // The order matters: the model is set first, then the project is recorded, then the step
    // opens. Recording earlier would make the fixture's own settings look like changes left behind
    // by Cancel.
    SubtypeExitTest() {
        // A fixed time makes the time column of the step log predictable.
        compat::DateTime::setClock([] { return compat::DateTime{2026, 12, 27, 9, 30, 0}; });
        clsBoard& b = w.board();
        b.blnSubtypeBySurface = false;
        b.blnCompletedSubtypeBySide = false;
        b.intStateSubtypeComponents = 2;
        b.intStateSelectAlignmentPoints = 0;
        b.intStateOptCompTestStat = 0;
        // Cleared so that a raised flag afterwards can only come from the exit under test.
        g_clsPlexora->blnSave = false;
        // The hand-back check searches the editor's call log, which needs logging switched on.
        vxeditor::instance().setLogging(true);
        steps_test::addSecondBoardType(w.project());
        opened = std::make_unique<steps_test::WholeProjectFile>();
        f = &w.openStep();
    }
    // The clock is static and outlives the fixture; the empty function takes the fixed time away
    // again so that it doesn't reach later tests.
    ~SubtypeExitTest() override { compat::DateTime::setClock({}); }

    // The progress value at every pump from now on.
    void recordProgress() {
        // A pump callback serves one pump, so it registers itself again at its end. One call per
        // test is enough; a second would record each value twice.
        w.ui().atNextPump([this] {
            // Pumps without a progress window add nothing, so the list holds only values a user
            // could see, repeats included.
            if (frmPlexoraProgressBar::isShown()) {
                values.push_back(frmPlexoraProgressBar::instance().ProgressBar.value());
                max = frmPlexoraProgressBar::instance().ProgressBar.max();
            }
            recordProgress();
        });
    }
    // The reference points into the board's own collection, so it shows what an exit stored, not a
    // copy from before.
    clsSubtypePin& pin(const std::string& ref, const std::string& name) {
        return *w.board().colComponents()->Item(ref)->colSubtypePins()->Item(name);
    }
    std::string status(const std::string& ref) {
        const auto& a = *w.board().colComponents()->Item(ref)->colAttributes();
        return a.Exists("k7r_test_status") ? a.Item("k7r_test_status")->strValue() : "<none>";
    }
    // The step is gone and the control panel is back in its panes.
    void expectHandedBack() {
        mdiPlexora& main = mdiPlexora::instance();
        EXPECT_FALSE(f->isLoaded());
        EXPECT_EQ(main.splitter.pane(0).form(), &frmPlexoraControlPanel::instance());
        EXPECT_EQ(ShellForms::loaded(frmStepSubtypeComponents::kSidePanel), nullptr);
        EXPECT_FALSE(frmPlexoraProgressBar::isShown());
        // The hand-back must also clear the colours the step gave to components in the editor; the
        // call log is where that shows.
        bool refreshed = false;
        for (const auto& c : vxeditor::instance().callLog())
            if (c.member == vxeditor::VxMember::ClearInsertColours) refreshed = true;
        EXPECT_TRUE(refreshed);
    }

    SubtypeWorld w;
    std::unique_ptr<steps_test::WholeProjectFile> opened;  // the project file before the step opened
    // Not owned here. Closing the step unloads the form, so a test that goes on afterwards has to
    // open the step again and take the new pointer.
    frmStepSubtypeComponents* f = nullptr;
    std::vector<float> values;
    float max = 0;
};

}  // namespace

TEST_F(SubtypeExitTest, FinishStoresTheTreesAndFinishesTheStep) {
    // U1 whole to "No Test" by hand (the move is the popup's): its alignment point goes.
    auto& vis = f->SSTree1.nodes();
    auto& hid = f->SSTree2.nodes();
    // The mark is put directly before the old key, without a bar, so the original family, subtype
    // and designator can still be read from it.
    const std::string k = "NO TESTORB2|BGA16|U1";
    vis.item("ORB2|BGA16|U1")->setParent(vis.item("NO TEST"));
    vis.item("ORB2|BGA16|U1")->setKey(k);
    // Held as a pointer because the old key finds nothing once the key has been changed.
    const auto h = hid.item("ORB2|BGA16|U1");
    h->setParent(hid.item("NO TEST"));
    h->setKey(k);
    // Leaf keys repeat their parent's key, so they must be rewritten with it: the parent's key, a
    // bar, then the leaf's text.
    for (const auto& leaf : h->childNodes()) leaf->setKey(k + "|" + leaf->text());
    w.board().intStateSelectAlignmentPoints = 3;
    // Three different starts for the status rule: a custom text on a tested part, a wrong "No
    // Test" on a tested part, and no attribute at all on an untested one.
    w.board().colComponents()->Item("C1")->colAttributes()->Item("k7r_test_status")->strValue("Sampled");
    w.board().colComponents()->Item("R1")->colAttributes()->Item("k7r_test_status")->strValue("No Test");
    w.board().colComponents()->Item("U4")->colAttributes()->Remove("k7r_test_status");
    // Starts the table empty, so that entries found after Finish prove the renumbering.
    w.project().colSubtypeNameNumbers(std::make_shared<colSubtypeNameNumbers>());
    // Taken before Finish, because the progress total is computed from the size of the hidden
    // tree.
    const float n = static_cast<float>(hid.count());
    recordProgress();

    // A program end raised inside the step would hide its cause, so the boxes shown so far are
    // reported before the exception goes on.
    try {
        EXPECT_TRUE(f->actionFinishStep());
    } catch (const ui::ScriptedUi::ProgramEnded&) {
        for (const auto& m : w.ui().messages()) ADD_FAILURE() << m.text;
        throw;
    }

    clsBoard& b = w.board();
    EXPECT_EQ(b.intStateSubtypeComponents, 3);
    EXPECT_EQ(b.intStateSelectAlignmentPoints, 4);  // 3, made invalid by the lost point
    // Starts at 0 and becomes 3 with Finish, while Close leaves it alone.
    EXPECT_EQ(b.intStateOptCompTestStat, 3);
    EXPECT_EQ(b.colAlignmentGroups()->Item(1)->colAlignmentPoints()->Count(), 0);
    EXPECT_TRUE(g_clsPlexora->blnSave);
    EXPECT_FALSE(b.blnSubtypeBySurface);
    EXPECT_FALSE(b.blnCompletedSubtypeBySide);
    // The pins as the trees show them.
    EXPECT_EQ(pin("U1", "A1").strFamily, "No Test");
    // An untested pin stores its leaf's whole key as subtype. The last field is the leaf's text,
    // here "1", although the pin is looked up as "A1".
    EXPECT_EQ(pin("U1", "A1").strSubtype, "NO TESTORB2|BGA16|U1|1");
    // A tested pin stores the plain text of its subtype node, in mixed case, and the text of its
    // family node.
    EXPECT_EQ(pin("U2", "1").strSubtype, "QfpLong");
    EXPECT_EQ(pin("U2", "1").strFamily, "Gullwing");
    EXPECT_EQ(pin("U3", "1").strSubtype, "QFP32");
    // One component can be split: pin 1 of U3 stays in QFP32 while pin 32 carries the untested key
    // that remembers where it came from.
    EXPECT_EQ(pin("U3", "32").strSubtype, "NO TESTGULLWING|QFP32|U3|32");
    EXPECT_EQ(pin("U3", "32").strFamily, "No Test");
    EXPECT_EQ(pin("U4", "A1").strFamily, "No Load");
    // Test statuses: "Sampled" stays, the untested group's text is written or added.
    EXPECT_EQ(status("U1"), "No Test");
    EXPECT_EQ(status("C1"), "Sampled");
    // R1 stands under a tested family, so its "No Test" is replaced; only a text such as "Sampled"
    // survives there.
    EXPECT_EQ(status("R1"), "Tested");
    EXPECT_EQ(status("U3"), "No Test");  // its untested part is visited last
    // The attribute was removed above, so it had to be created again, not just overwritten.
    EXPECT_EQ(status("U4"), "No Load");
    const auto& zones = *b.colInspectionFamilies()->Item("Zones")->colInspectionPackages()->Item("ZonePkg")->colInspectionZones();
    EXPECT_EQ(zones.Item("Z1")->strSubtype, "ZoneSub");
    // Zones follow the same rule as pins: a plain subtype text when tested, the full leaf key when
    // not.
    EXPECT_EQ(zones.Item("Z2")->strSubtype, "NO TESTZONES|ZONESUB|Z2|I_Z");
    std::vector<std::pair<std::string, std::string>> untested;
    for (const std::string p : {"A1", "A2", "A3", "A4", "B1", "B2", "B3", "B4", "C1", "C2", "C3", "C4", "D1", "D2", "D3", "D4"})
        untested.emplace_back("U1", p);
    // Guards the iterator arithmetic in the next check, which needs at least sixteen entries.
    ASSERT_GE(f->dictNoTestNoLoadPins.size(), untested.size());
    // U1's pins come first and in pin order; entries of other untested parts may follow them.
    EXPECT_EQ(std::vector(f->dictNoTestNoLoadPins.begin(), f->dictNoTestNoLoadPins.begin() + 16), untested);
    // Renumbered: the table holds the stored subtypes again.
    EXPECT_GT(w.project().colSubtypeNameNumbers()->Count(), 0);

    EXPECT_EQ(StepsWorld::logTexts(frmStepSubtypeComponents::kStepLog),
              (V{"Start Subtype Finish", "", "End Subtype Finish", "", ""}));
    const std::string log = twtest::readFileBytes(StepsWorld::logFile(frmStepSubtypeComponents::kStepLog));
    // The first column of the log, up to the tab, is the fixed time in the regional format.
    EXPECT_EQ(log.substr(0, log.find('\t')), compat::regionalTimeText(compat::DateTime{2026, 12, 27, 9, 30, 0}));
    expectHandedBack();
    ASSERT_FALSE(values.empty());
    EXPECT_EQ(values.front(), 1);
    // The final value grows with the hidden tree: for 10 nodes it is 10 + 2.5 + 5 = 17.5, the
    // figure the next test expects.
    EXPECT_FLOAT_EQ(values.back(), n + n / 4 + 5);
}

TEST_F(SubtypeExitTest, ProgressArithmeticForEmptyAndTenNodeTrees) {
    recordProgress();
    for (const int n : {0, 10}) {
        SCOPED_TRACE(n);
        // The first pass closes the step, so the second has to open it again.
        if (!f->isLoaded()) f = &w.openStep();
        f->SSTree2.nodes().clear();
        // Keys must differ, so they are numbered; the text may repeat. Root nodes without children
        // are enough, as only their number matters here.
        for (int i = 0; i < n; ++i) f->SSTree2.nodes().add(nullptr, "R" + std::to_string(i), "R");
        // Drops anything recorded while the step was opening.
        values.clear();
        try {
            f->cmdClose.user().click();
        } catch (const ui::ScriptedUi::ProgramEnded&) {
            for (const auto& m : w.ui().messages()) ADD_FAILURE() << m.text;
            throw;
        }
        // After the two ones come n + 2, then a quarter of n more, then 3 more. For 10 nodes: 12,
        // 14.5, 17.5; for none: 2, 2, 5. Quarters are exact in binary, so the lists can be
        // compared for equality.
        const std::vector<float> expected =
            n == 0 ? std::vector<float>{1, 1, 2, 2, 5} : std::vector<float>{1, 1, 12, 14.5f, 17.5f};
        EXPECT_EQ(values, expected);
        EXPECT_FLOAT_EQ(max, n == 0 ? 5.f : 17.5f);
    }
}

// Close saves the same data as Finish but does not complete the step: the state stays at 2, no
// subtype is renumbered and the step log stays empty.
TEST_F(SubtypeExitTest, CloseStoresButLeavesTheStepInProgress) {
    w.board().intStateSelectAlignmentPoints = 3;
    w.project().colSubtypeNameNumbers(std::make_shared<colSubtypeNameNumbers>());
    f->blnBySideBoxReady = false;  // the setting alone, without its rebuild
    f->chkSubtypeBySurface.setValue(1);
    f->blnBySideBoxReady = true;
    f->cmdClose.user().click();
    clsBoard& b = w.board();
    EXPECT_EQ(b.intStateSubtypeComponents, 2);
    // Nothing was moved to an untested group here, so the alignment state is not made invalid as
    // it is in the Finish test.
    EXPECT_EQ(b.intStateSelectAlignmentPoints, 3);
    EXPECT_EQ(b.intStateOptCompTestStat, 0);
    EXPECT_TRUE(g_clsPlexora->blnSave);
    EXPECT_TRUE(b.blnSubtypeBySurface);
    // Both flags started as false and now follow the ticked box.
    EXPECT_TRUE(b.blnCompletedSubtypeBySide);
    EXPECT_EQ(w.project().colSubtypeNameNumbers()->Count(), 0);  // no renumbering
    // The subtype has no side suffix because the trees were not rebuilt after the box was set.
    EXPECT_EQ(pin("U2", "30").strSubtype, "QfpShort");
    EXPECT_TRUE(StepsWorld::logTexts(frmStepSubtypeComponents::kStepLog).empty());
    expectHandedBack();
}

TEST_F(SubtypeExitTest, CancelRefusedChangesNothing) {
    const auto before = SubtypeWorld::dump(f->SSTree1);
    // Opening the step may already have written timing lines, so the count is compared, not
    // expected to be zero.
    const size_t timings = StepsWorld::logTexts(frmStepSubtypeComponents::kTimingLog).size();
    w.ui().answerMessage(ui::MsgResult::Cancel, "Any changes made since entering this process will be lost.");
    f->cmdCancel.user().click();
    EXPECT_TRUE(f->isLoaded());
    EXPECT_TRUE(f->enabled());
    EXPECT_EQ(SubtypeWorld::dump(f->SSTree1), before);
    EXPECT_TRUE(StepsWorld::logTexts(frmStepSubtypeComponents::kStepLog).empty());
    EXPECT_EQ(StepsWorld::logTexts(frmStepSubtypeComponents::kTimingLog).size(), timings);
    EXPECT_EQ(w.board().intStateSubtypeComponents, 2);
}

TEST_F(SubtypeExitTest, CancelPutsBackAttributesAndTunedThresholds) {
    // A new subtype enters the family's threshold map at once; Cancel takes it out again.
    w.ui().onModal(frmDialogCreateNewSubtype::kName, [](ui::Form& d) {
        auto& dlg = static_cast<frmDialogCreateNewSubtype&>(d);
        dlg.txtSubtypeName.setText("Fine1");
        dlg.cmdOk.user().click();
    });
    // The press makes the family current, which the create button needs in order to be enabled.
    f->SSTree1.user().press(f->SSTree1.nodes().item("GULLWING"));
    f->cmdCreateNewSubtype.user().click();
    ASSERT_TRUE(f->SSTree1.nodes().exists("GULLWING|FINE1")) << f->cmdCreateNewSubtype.enabled();
    ASSERT_TRUE(w.project().colThresholdsTuned()->Item("GULLWING")->dictSubtypeMap()->Exists("FINE1"));
    // Written straight into the model, past the trees, so Cancel has to restore the attribute
    // itself.
    w.board().colComponents()->Item("U1")->colAttributes()->Item("k7r_test_status")->strValue("No Load");
    const std::string u2Subtype = pin("U2", "1").strSubtype;
    recordProgress();
    w.ui().answerMessage(ui::MsgResult::Ok, "Any changes made since entering this process will be lost.");
    f->cmdCancel.user().click();
    // Compares the whole project with the picture taken before the step opened; the checks that
    // follow name the single values, so a failure is easier to place.
    EXPECT_TRUE(opened->unchanged());

    EXPECT_EQ(status("U1"), "Tested");
    EXPECT_FALSE(w.project().colThresholdsTuned()->Exists("GULLWING"));  // not tuned when the step opened
    EXPECT_EQ(pin("U2", "1").strSubtype, u2Subtype);
    EXPECT_EQ(w.board().intStateSubtypeComponents, 2);
    EXPECT_FALSE(g_clsPlexora->blnSave);
    EXPECT_EQ(StepsWorld::logTexts(frmStepSubtypeComponents::kStepLog),
              (V{"Start Subtype Cancel", "", "End Subtype Cancel", "", ""}));
    const V timings = StepsWorld::logTexts(frmStepSubtypeComponents::kTimingLog);
    // Searched for, not compared as a list, because the timing log also holds lines from other
    // work.
    EXPECT_NE(std::find(timings.begin(), timings.end(), "Begin CancelComponentAttributes New"), timings.end());
    EXPECT_NE(std::find(timings.begin(), timings.end(), "End CancelComponentAttributes New"), timings.end());
    // Cancel shows just two values and closes the window at 3, short of its maximum of 5.
    EXPECT_EQ(values, (std::vector<float>{1, 3}));
    EXPECT_FLOAT_EQ(max, 5);
    expectHandedBack();
}

TEST_F(SubtypeExitTest, AutoStepGetsFalseWhileFinishIsDisabled) {
    f->cmdFinish.setEnabled(false);
    EXPECT_FALSE(f->actionFinishStep());
    EXPECT_TRUE(f->isLoaded());
    // Finish is enabled again so that the second refusal can only come from the disabled form.
    f->cmdFinish.setEnabled(true);
    f->setEnabled(false);
    EXPECT_FALSE(f->actionFinishStep());
    EXPECT_EQ(w.board().intStateSubtypeComponents, 2);
}
