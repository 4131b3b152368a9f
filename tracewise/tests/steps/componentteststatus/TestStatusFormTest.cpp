#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SubtypeStepFixture.h"
#include "app/clsPlexora.h"
#include "compat/DateTime.h"
#include "model/clsAttribute.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsProject.h"
#include "model/colAttributes.h"
#include "model/colComponents.h"
#include "shell/main/ShellForms.h"
#include "shell/main/frmProjSummary.h"
#include "shell/main/mdiPlexora.h"
#include "steps/componentteststatus/frmBoardOptComponentTestStatus.h"
#include "steps/subtypecomponents/frmStepSubtypeComponents.h"
#include "ui/ScriptedUi.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

using steps_test::SubtypeWorld;
using F = frmBoardOptComponentTestStatus;

namespace {

// The subtype world before the form opens: sampling on at 40 %, R1 "Sampled",
// C1 "Maybe", U2's two part nodes both under "NO TEST" (together all its pins).
class TestStatusForm : public ::testing::Test {
protected:
    void SetUp() override {
        w.project().blnSampling = sampling;
        w.project().intSamplingPercentage = 40;
        setStatus("R1", "Sampled");
        setStatus("C1", "Maybe");
        step = &w.openStep();
        auto& nodes = step->SSTree1.nodes();
        auto& hidden = step->SSTree2.nodes();
        for (const char* key : {"GULLWING|QFPLONG<A>|U2", "GULLWING|QFPSHORT<A>|U2"}) {
            nodes.item(key)->setParent(nodes.item("NO TEST"));
            hidden.item(key)->setParent(hidden.item("NO TEST"));
            nodes.item(key)->setImage("PartComp");
        }
    }
    F& open() {
        if (!ShellForms::isRegistered(F::kName)) F::registerStep();
        step->cmdSetCompTestStatus.user().click();
        auto* f = dynamic_cast<F*>(ShellForms::loaded(F::kName));
        if (!f) throw std::logic_error("the form did not open");
        return *f;
    }
    void setStatus(const std::string& ref, const std::string& value) {
        w.board().colComponents()->Item(ref)->colAttributes()->Item("k7r_test_status")->strValue(value);
    }
    std::string status(const std::string& ref) {
        const auto& a = *w.board().colComponents()->Item(ref)->colAttributes();
        return a.Exists("k7r_test_status") ? a.Item("k7r_test_status")->strValue() : "<none>";
    }
    static int row(F& f, const std::string& ref) { return f.fgCompTestStatus().findRow(ref, 1, F::colRefDes); }
    static std::string cell(F& f, const std::string& ref, int col) {
        return f.fgCompTestStatus().text(row(f, ref), col);
    }
    static std::vector<std::string> summary() {
        auto* side = dynamic_cast<frmProjSummary*>(frmProjSummary::sidePanel(F::kSidePanel));
        std::vector<std::string> out;
        for (int r = 0; r < 6; ++r) out.push_back(side->fgSummary->text(r, 1));
        return out;
    }
    // The colour calls (27) of the viewer since the last clear: "name r g b".
    static std::vector<std::string> colourCalls() {
        std::vector<std::string> out;
        for (const auto& c : vxeditor::instance().callLog())
            if (c.member == vxeditor::VxMember::HighlightInserts) out.push_back(c.arguments);
        return out;
    }
    static std::vector<std::string> shownRows(F& f) {
        std::vector<std::string> out;
        ui::Grid& g = f.fgCompTestStatus();
        for (int r = 1; r < g.rows(); ++r)
            if (!g.rowHidden(r)) out.push_back(g.text(r, F::colRefDes));
        return out;
    }

    bool sampling = true;
    SubtypeWorld w;
    frmStepSubtypeComponents* step = nullptr;
};

using V = std::vector<std::string>;

TEST_F(TestStatusForm, LoadListsPackagedComponentsAndKeepsTheModel) {
    compat::DateTime::setClock([] { return compat::DateTime(2026, 1, 2, 3, 4, 5); });
    F& f = open();
    ui::Grid& g = f.fgCompTestStatus();
    V refs;
    for (int r = 1; r < g.rows(); ++r) refs.push_back(g.text(r, F::colRefDes));
    EXPECT_EQ(refs, (V{"C1", "R1", "U1", "U2", "U3", "U4", "U6"}));
    EXPECT_EQ(cell(f, "U2", F::colStatus), "NO TEST");
    EXPECT_EQ(status("U2"), "Tested");  // until Finish
    EXPECT_EQ(cell(f, "R1", F::colStatus), "Sampled");
    EXPECT_EQ(cell(f, "C1", F::colStatus), "Maybe");
    EXPECT_EQ(cell(f, "U3", F::colTreeKeys), "\tGULLWING|QFP32<A>|U3\tNO TESTGULLWING|QFP32<A>|U3\t");
    EXPECT_EQ(cell(f, "U6", F::colSurface), "B");
    EXPECT_EQ(cell(f, "U1", F::colPackage), "BGA16");
    for (int c = 0; c < F::kColumns; ++c) EXPECT_EQ(g.colHidden(c), c == 0 || c > 3) << c;
    EXPECT_EQ(g.colComboList(F::colStatus), "Tested|No Test|Sampled|No Load");
    // C1 "Maybe" counts nowhere.
    EXPECT_EQ(summary(), (V{"7", "7", "3", "1", "1", "1"}));
    EXPECT_EQ(f.UpDown().value(), 40);
    EXPECT_EQ(f.lblSamplingPercentageDisplay().caption(), "40");
    EXPECT_TRUE(f.UpDown().visible());
    EXPECT_EQ(SubtypeWorld::logTexts(F::kLogName), (V{"Start Test Status Form Load", "", "End Test Status Form Load", "", ""}));
    EXPECT_EQ(g_clsPlexora->strActiveForm, F::kName);
    mdiPlexora& main = mdiPlexora::instance();
    EXPECT_EQ(main.splitter.pane(0).form(), &f);
    EXPECT_EQ(main.splitter.pane(2).form(), frmProjSummary::sidePanel(F::kSidePanel));
}

class TestStatusFormWithoutSampling : public TestStatusForm {
protected:
    TestStatusFormWithoutSampling() { sampling = false; }
};

TEST_F(TestStatusFormWithoutSampling, SampledShowsTestedAndCancelKeepsIt) {
    F& f = open();
    EXPECT_EQ(cell(f, "R1", F::colStatus), "Tested");
    EXPECT_EQ(f.fgCompTestStatus().colComboList(F::colStatus), "Tested|No Test|No Load");
    for (int i = 0; i < f.cboSetTo.listCount(); ++i) EXPECT_NE(f.cboSetTo.list(i), "Sampled");
    for (int i = 0; i < f.cboView.listCount(); ++i) EXPECT_NE(f.cboView.list(i), "Sampled");
    EXPECT_FALSE(f.UpDown().visible());
    const auto keys = SubtypeWorld::dump(step->SSTree1);
    f.cmdCancel.user().click();
    EXPECT_EQ(status("R1"), "Sampled");
    EXPECT_EQ(status("U2"), "Tested");
    EXPECT_EQ(SubtypeWorld::dump(step->SSTree1), keys);
    EXPECT_EQ(ShellForms::loaded(F::kName), nullptr);
    mdiPlexora& main = mdiPlexora::instance();
    EXPECT_EQ(main.splitter.pane(0).form(), step);
    EXPECT_TRUE(step->visible());
    EXPECT_TRUE(step->cmdClose.hasFocus());
    EXPECT_FALSE(main.toolBar.tools().item("ID_ProjectDefaults").enabled());
    EXPECT_EQ(w.project().intSamplingPercentage, 40);
}

TEST_F(TestStatusFormWithoutSampling, FinishWritesCorrectionsThenTheRows) {
    F& f = open();
    ui::Grid& g = f.fgCompTestStatus();
    g.setText(row(f, "U1"), F::colStatus, "No Test");
    g.setText(row(f, "U4"), F::colStatus, "Tested");
    g_clsPlexora->blnSave = false;
    f.cmdFinish.user().click();
    EXPECT_EQ(status("R1"), "Tested");  // the load's correction
    EXPECT_EQ(status("U2"), "NO TEST");
    EXPECT_EQ(status("U1"), "NO TEST");
    EXPECT_EQ(status("U4"), "TESTED");
    EXPECT_EQ(status("U6"), "Tested");  // unchanged rows keep their letter case
    auto& nodes = step->SSTree1.nodes();
    ASSERT_TRUE(nodes.exists("NO TESTORB2|BGA16<A>|U1"));
    EXPECT_EQ(nodes.item("NO TESTORB2|BGA16<A>|U1")->parent()->key(), "NO TEST");
    EXPECT_EQ(nodes.item("NO TESTORB2|BGA16<A>|U1")->image(), "WholeComp");
    EXPECT_EQ(step->SSTree2.nodes().item("NO TESTORB2|BGA16<A>|U1")->children(), 16);
    EXPECT_FALSE(nodes.exists("NO LOADORB2|BGA16<A>|U4"));
    EXPECT_TRUE(nodes.exists("ORB2|BGA16<A>|U4"));
    EXPECT_TRUE(g_clsPlexora->blnSave);
    EXPECT_EQ(g_strSubtypeToBe, "");  // U6, the last row, changed nothing
    EXPECT_EQ(mdiPlexora::instance().splitter.pane(0).form(), step);
    EXPECT_TRUE(step->cmdClose.hasFocus());
    const V log = SubtypeWorld::logTexts(F::kLogName);
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(log[log.size() - 4], "Start Test Status Finish");
    EXPECT_EQ(log[log.size() - 2], "End Test Status Finish");
}

}  // namespace
