/*
 * Drives the board test status form through its real entry point, the step's button, and checks
 * the form's grid, the project model, the two step trees, the side summary and the viewer's call
 * log against each other. A fixture builds the world and leaves tree and model in disagreement, so
 * that loading the form has something to correct. Edits live in the grid until Finish copies them
 * to the attributes and moves the tree nodes, while Cancel drops them. A second fixture turns
 * sampling off before set-up, and a third adds drawn inserts with known boxes, so that window and
 * mouse marking can be worked out by coordinates.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "SubtypeStepFixture.h"
#include "WholeProjectFile.h"
#include "app/FileUtilk7r.h"
#include "app/clsPlexora.h"
#include "app/colProcesses.h"
#include "compat/DateTime.h"
#include "model/clsAttribute.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsProject.h"
#include "model/colAttributes.h"
#include "model/colComponents.h"
#include "model/mdlBoardProcessesAttributes.h"
#include "ui/Tool.h"
#include "app/ShellForms.h"
#include "shell/main/frmProjSummary.h"
#include "shell/main/mdiPlexora.h"
#include "steps/componentteststatus/frmBoardOptComponentTestStatus.h"
#include "steps/subtypecomponents/frmStepSubtypeComponents.h"
#include "ui/ScriptedUi.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/VxDocument.h"
#include "vxeditor/vxeditorInstance.h"

using steps_test::SubtypeWorld;
using F = frmBoardOptComponentTestStatus;

namespace {

// The subtype world before the form opens: sampling on at 40 %, R1 "Sampled",
// C1 "Maybe", U2's two part nodes both under "NO TEST" (together all its pins).
class TestStatusForm : public ::testing::Test {
protected:
    void SetUp() override {
        w.sandbox().viewer().setLogging(true);
        // Project settings and attribute values go in before the step opens, and the form opens
        // later still, so both load from the finished state. The flag comes from the member so
        // that a derived fixture can change it.
        w.project().blnSampling = sampling;
        w.project().intSamplingPercentage = 40;
        setStatus("R1", "Sampled");
        setStatus("C1", "Maybe");
        step = &w.openStep();
        auto& nodes = step->SSTree1.nodes();
        auto& hidden = step->SSTree2.nodes();
        // Both trees carry the same keys, so each move is made twice to keep them in step. The
        // nodes keep their keys without the "NO TEST" prefix and U2's attribute still says
        // "Tested", so the tree position alone says that U2 is not tested. Loading has to notice
        // this disagreement.
        for (const char* key : {"GULLWING|QFPLONG<A>|U2", "GULLWING|QFPSHORT<A>|U2"}) {
            nodes.item(key)->setParent(nodes.item("NO TEST"));
            hidden.item(key)->setParent(hidden.item("NO TEST"));
            nodes.item(key)->setImage("PartComp");
        }
    }
    // Goes in by the step's own button, so the step's handler does the loading, then fetches the
    // loaded form by name. Registration is guarded because forms registered by an earlier test in
    // the same process may still be there. A missing form throws here and ends the test before a
    // null pointer is used.
    F& open() {
        if (!ShellForms::isRegistered(F::kName)) F::registerStep();
        step->cmdSetCompTestStatus.user().click();
        auto* f = dynamic_cast<F*>(ShellForms::loaded(F::kName));
        if (!f) throw std::logic_error("the form did not open");
        return *f;
    }
    // Writes straight to the model. The attribute must already exist on the component, since
    // nothing is added here.
    void setStatus(const std::string& ref, const std::string& value) {
        w.board().colComponents()->Item(ref)->colAttributes()->Item("k7r_test_status")->strValue(value);
    }
    std::string status(const std::string& ref) {
        const auto& a = *w.board().colComponents()->Item(ref)->colAttributes();
        return a.Exists("k7r_test_status") ? a.Item("k7r_test_status")->strValue() : "<none>";
    }
    // The search starts at row 1 because row 0 is the heading. Look the row up again by name
    // instead of keeping numbers, as the tests do.
    static int row(F& f, const std::string& ref) { return f.fgCompTestStatus().findRow(ref, 1, F::colRefDes); }
    static std::string cell(F& f, const std::string& ref, int col) {
        return f.fgCompTestStatus().text(row(f, ref), col);
    }
    // Column 1 of the summary, in order: all rows, shown rows, Tested, No Test, No Load, Sampled.
    // The four status counts cover hidden rows too and need not add up to the total, because a
    // status outside the four is in none of them. The form must be open for its side panel to be
    // found.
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
    // Names come out in grid order, so expected lists follow the sorted RefDes column and not the
    // order of the actions.
    static std::vector<std::string> shownRows(F& f) {
        std::vector<std::string> out;
        ui::Grid& g = f.fgCompTestStatus();
        for (int r = 1; r < g.rows(); ++r)
            if (!g.rowHidden(r)) out.push_back(g.text(r, F::colRefDes));
        return out;
    }

    // SetUp reads this once, so a change in a test body comes too late. A derived fixture sets it
    // in its constructor, which runs before SetUp.
    bool sampling = true;
    SubtypeWorld w;
    // Set by SetUp to the form that the world opened; the fixture doesn't delete it.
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
    // The load takes the status from the tree: U2's nodes sit under "NO TEST", so the cell shows
    // "No Test" while the attribute checked next still holds "Tested".
    EXPECT_EQ(cell(f, "U2", F::colStatus), "No Test");
    EXPECT_EQ(status("U2"), "Tested");  // until Finish
    EXPECT_EQ(cell(f, "R1", F::colStatus), "Sampled");
    EXPECT_EQ(cell(f, "C1", F::colStatus), "Maybe");
    // Each tree key of a component stands between tabs, with one at both ends, so a key can be
    // searched for with its delimiters and not match inside a longer one. U3 has two keys because
    // part of it is under "NO TEST", where the key is the plain one with that prefix.
    EXPECT_EQ(cell(f, "U3", F::colTreeKeys), "\tGULLWING|QFP32<A>|U3\tNO TESTGULLWING|QFP32<A>|U3\t");
    EXPECT_EQ(cell(f, "U6", F::colSurface), "B");
    EXPECT_EQ(cell(f, "U1", F::colPackage), "BGA16");
    // Columns 1 to 3 are what the user sees; column 0 and those from 4 up carry working data such
    // as the tree keys and stay hidden.
    for (int c = 0; c < F::kColumns; ++c) EXPECT_EQ(g.colHidden(c), c == 0 || c > 3) << c;
    // The position in this list matters to callers that pick by index: with sampling on, "No Load"
    // is entry 3, and without "Sampled" it moves to 2.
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
    // The body runs after the base is built and before the test framework calls SetUp, which is
    // the moment the flag must already be false.
    TestStatusFormWithoutSampling() { sampling = false; }
};

TEST_F(TestStatusFormWithoutSampling, SampledShowsTestedAndCancelKeepsIt) {
    steps_test::addSecondBoardType(w.project());
    // The snapshot is taken before the form opens, so it catches changes made by loading as well
    // as by Cancel.
    const steps_test::WholeProjectFile saved;
    F& f = open();
    EXPECT_EQ(cell(f, "R1", F::colStatus), "Tested");
    EXPECT_EQ(f.fgCompTestStatus().colComboList(F::colStatus), "Tested|No Test|No Load");
    for (int i = 0; i < f.cboSetTo.listCount(); ++i) EXPECT_NE(f.cboSetTo.list(i), "Sampled");
    for (int i = 0; i < f.cboView.listCount(); ++i) EXPECT_NE(f.cboView.list(i), "Sampled");
    EXPECT_FALSE(f.UpDown().visible());
    // Taken after the form has loaded, so this comparison covers what Cancel does to the tree, not
    // what loading did.
    const auto keys = SubtypeWorld::dump(step->SSTree1);
    f.cmdCancel.user().click();
    EXPECT_TRUE(saved.unchanged({steps_test::shownFormAllowance()}));
    // The grid showed "Tested" for R1 and "No Test" for U2. Both corrections belong to the form
    // and go with it, so the attributes keep their old values.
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
    // One row goes from Tested to No Test and one from No Load to Tested, so a node has to gain a
    // key prefix in one case and lose it in the other.
    g.setText(row(f, "U1"), F::colStatus, "No Test");
    g.setText(row(f, "U4"), F::colStatus, "Tested");
    g_clsPlexora->blnSave = false;
    f.cmdFinish.user().click();
    EXPECT_EQ(status("R1"), "Tested");  // the load's correction
    // U2 was not edited here. Its value changes because the load's correction counts as a change,
    // and changed values are written in capitals.
    EXPECT_EQ(status("U2"), "NO TEST");
    EXPECT_EQ(status("U1"), "NO TEST");
    EXPECT_EQ(status("U4"), "TESTED");
    EXPECT_EQ(status("U6"), "Tested");  // unchanged rows keep their letter case
    auto& nodes = step->SSTree1.nodes();
    // A node's key carries its status branch: "ORB2|BGA16<A>|U1" becomes "NO TEST" plus that text
    // when it moves. Code that holds an old key across Finish no longer finds the node.
    ASSERT_TRUE(nodes.exists("NO TESTORB2|BGA16<A>|U1"));
    EXPECT_EQ(nodes.item("NO TESTORB2|BGA16<A>|U1")->parent()->key(), "NO TEST");
    EXPECT_EQ(nodes.item("NO TESTORB2|BGA16<A>|U1")->image(), "WholeComp");
    // The pins hang under the node in the second tree, and all 16 of the BGA16 must move with it.
    EXPECT_EQ(step->SSTree2.nodes().item("NO TESTORB2|BGA16<A>|U1")->children(), 16);
    EXPECT_FALSE(nodes.exists("NO LOADORB2|BGA16<A>|U4"));
    EXPECT_TRUE(nodes.exists("ORB2|BGA16<A>|U4"));
    EXPECT_TRUE(g_clsPlexora->blnSave);
    EXPECT_EQ(g_strSubtypeToBe, "");  // U6, the last row, changed nothing
    EXPECT_EQ(mdiPlexora::instance().splitter.pane(0).form(), step);
    EXPECT_TRUE(step->cmdClose.hasFocus());
    // The log already holds the entries of the load, so Finish is looked up from the end: its last
    // four texts are start, blank, end, blank.
    const V log = SubtypeWorld::logTexts(F::kLogName);
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(log[log.size() - 4], "Start Test Status Finish");
    EXPECT_EQ(log[log.size() - 2], "End Test Status Finish");
}

TEST_F(TestStatusForm, FinishTransitions) {
    F& f = open();
    ui::Grid& g = f.fgCompTestStatus();
    const auto set = [&](const char* ref, const char* status) { g.setText(row(f, ref), F::colStatus, status); };
    set("U2", "No Load");   // corrected to NO TEST at load, then on to NO LOAD
    set("R1", "Tested");    // Sampled to Tested: no node moves
    set("C1", "No Test");   // without the attribute by the Finish
    set("U3", "No Test");   // its tested part merges into its node under NO TEST
    set("U6", "Sampled");   // the last row
    w.board().colComponents()->Item("C1")->colAttributes()->Remove("k7r_test_status");
    // One step up from the loaded 40 gives 41 in the label at once, and the project holds 41 once
    // Finish has run.
    f.UpDown().user().up();
    EXPECT_EQ(f.lblSamplingPercentageDisplay().caption(), "41");
    const auto before = SubtypeWorld::dump(step->SSTree1);
    f.cmdFinish.user().click();
    const std::vector<std::pair<const char*, const char*>> statuses = {
        {"U2", "NO LOAD"}, {"R1", "TESTED"}, {"C1", "NO TEST"}, {"U3", "NO TEST"}, {"U6", "SAMPLED"},
        {"U1", "Tested"}, {"U4", "NO LOAD"}};
    // U1 was not touched and keeps "Tested" in its old letter case, while changed rows come out in
    // capitals.
    for (const auto& [ref, value] : statuses) EXPECT_EQ(status(ref), value) << ref;
    auto& nodes = step->SSTree1.nodes();
    auto& hidden = step->SSTree2.nodes();
    // U2's two nodes began under "NO TEST" with plain keys, yet end under "NO LOAD" with that
    // prefix. They stay two separate part nodes, since their subtypes differ, and so keep the
    // "PartComp" image.
    for (const char* key : {"NO LOADGULLWING|QFPLONG<A>|U2", "NO LOADGULLWING|QFPSHORT<A>|U2"}) {
        ASSERT_TRUE(nodes.exists(key)) << key;
        EXPECT_EQ(nodes.item(key)->parent()->key(), "NO LOAD");
        EXPECT_EQ(nodes.item(key)->image(), "PartComp");
        EXPECT_EQ(hidden.item(key)->parent()->key(), "NO LOAD");
    }
    EXPECT_EQ(hidden.item("NO LOADGULLWING|QFPLONG<A>|U2")->children(), 24);
    // Both halves of U3 share one subtype, so moving the tested half would give a key that already
    // exists. The pins are merged into the existing node instead: the plain key disappears, all 32
    // pins sit under one node and the image turns to "WholeComp".
    EXPECT_FALSE(nodes.exists("GULLWING|QFP32<A>|U3"));
    EXPECT_EQ(nodes.item("NO TESTGULLWING|QFP32<A>|U3")->image(), "WholeComp");
    EXPECT_EQ(hidden.item("NO TESTGULLWING|QFP32<A>|U3")->children(), 32);
    EXPECT_TRUE(nodes.exists("RES|R0603<A>|R1"));
    // U6 is the last row and did change, in contrast to the Finish without sampling, where it
    // didn't and the value ended empty. The outcome follows the last row, not whether some row
    // changed.
    EXPECT_EQ(g_strSubtypeToBe, "RESTORE");
    EXPECT_EQ(w.project().intSamplingPercentage, 41);
    EXPECT_NE(SubtypeWorld::dump(step->SSTree1), before);
}

TEST_F(TestStatusForm, FinishSkipsARowWhoseComponentIsGone) {
    F& f = open();
    ui::Grid& g = f.fgCompTestStatus();
    g.setText(row(f, "U6"), F::colStatus, "No Test");
    g.setText(row(f, "U1"), F::colStatus, "No Test");
    // The component goes while its edited row stays in the grid, which leaves Finish with a name
    // that the board can't resolve.
    w.board().colComponents()->Remove("U6");
    f.cmdFinish.user().click();
    EXPECT_EQ(status("U1"), "NO TEST");
    // U6 is the last row, so the written U1 alone wouldn't prove that Finish survived the gap. The
    // step coming back to its pane does.
    EXPECT_EQ(mdiPlexora::instance().splitter.pane(0).form(), step);
    std::ifstream in(FileUtilk7r::getErrorLogPath());
    const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(log.find("U6 is no longer on the board"), std::string::npos);
    // The missing component goes to the error log and must not stop the user with a message box.
    EXPECT_TRUE(w.ui().messages().empty());
}

TEST_F(TestStatusForm, AStatusWithoutAColourIsDrawnTestedAndCountedNowhere) {
    // Cleared before opening, because the colour calls of interest are made while the form loads.
    vxeditor::instance().clearCallLog();
    F& f = open();
    bool drawn = false;
    for (const auto& a : colourCalls())
        if (a.find("C1") != std::string::npos && a.find("95, 95, 95") != std::string::npos) drawn = true;
    EXPECT_TRUE(drawn);
    // A pick and a selection change on it raise nothing.
    f.handleItemSelected("C1", false);
    // An empty name without the additive flag clears the marks, which has to work for a row whose
    // status has no colour of its own as well.
    f.handleItemSelected("", false);
    EXPECT_EQ(cell(f, "C1", F::colActive), "");
}

TEST_F(TestStatusForm, AMarkingUpdateThatFailsIsLoggedAndShownAndTheFormGoesOn) {
    F& f = open();
    vxeditor::instance().failMember(vxeditor::VxMember::ListMarked, 0);  // "marked" with nothing to read
    auto& colours = *w.project().colProcesses();
    // With the viewer reporting marks, the update needs the selection colour, and taking it out of
    // the project's settings makes the update fail partway.
    colours.Remove("GraphicPanelSelectColor");
    // The answer is queued first because the message box opens inside the call that follows.
    w.ui().answerMessage(ui::MsgResult::Ok);
    f.GraphicPanelUpdateMarked();
    ASSERT_EQ(w.ui().messages().size(), 1u);
    EXPECT_NE(w.ui().messages()[0].text.find("GraphicPanelUpdateMarked"), std::string::npos);
    // The error is reported by exactly one message that names the method, and the program must not
    // be ended by it.
    EXPECT_TRUE(w.ui().calls("endProgram").empty());
    // The busy flag is cleared: the next update runs.
    vxeditor::instance().clearFailures();
    // The colour entry is still missing here. With nothing marked, the update goes the other way
    // and turns the selected row into an active one, so an "X" proves that it ran and didn't
    // return early on a busy flag.
    f.fgCompTestStatus().setRowSelected(row(f, "U1"), true);
    f.GraphicPanelUpdateMarked();
    EXPECT_EQ(cell(f, "U1", F::colActive), "X");
}

// ---- views and filters

struct ViewCase {
    // Shown as the trace text when a case fails.
    const char* name;
    // The user actions of the case, applied to a form that the loop has just reset.
    std::function<void(F&)> set;
    V shown;
};

TEST_F(TestStatusForm, ViewsAndFiltersHideRowsAndTheirInserts) {
    // "Tall" and "tall" differ in case alone, so the same keyword serves the any-value case, which
    // takes both rows, and the exact-value case, which takes U1. The attribute table is rebuilt
    // before the form opens so that the form can offer the new keyword.
    w.board().colComponents()->Item("U1")->colAttributes()->Add("Height", "Tall", "Height");
    w.board().colComponents()->Item("U3")->colAttributes()->Add("Height", "tall", "Height");
    mdlBoardProcesses::buildComponentAttributeTable();
    F& f = open();
    // Picks as a user would, by the index of the first entry with that text. It throws when there
    // is none, since a silent miss would leave the old filter in place and blur the result.
    const auto pick = [](ui::Combo& c, const std::string& text) {
        for (int i = 0; i < c.listCount(); ++i)
            if (c.list(i) == text) return c.user().pick(i);
        throw std::logic_error("no entry " + text);
    };
    const std::vector<ViewCase> cases = {
        {"filtered without a filter", [](F&) {}, {"C1", "R1", "U1", "U2", "U3", "U4", "U6"}},
        {"prefix U", [&](F& f) {
             f.chkCompPrefix.user().click();
             pick(f.cboCompPrefix, "U");
         },
         {"U1", "U2", "U3", "U4", "U6"}},
        {"prefix ticked, empty entry", [](F& f) { f.chkCompPrefix.user().click(); },
         {"C1", "R1", "U1", "U2", "U3", "U4", "U6"}},
        {"surface bottom", [](F& f) {
             f.chkSurface.user().click();
             f.optBottom.user().click();
         },
         {"U6"}},
        {"package in another case", [&](F& f) {
             // Package names are compared without regard to case, so "R0603" takes U6 along with
             // R1. The attribute value further down is compared with case.
             f.chkPackage.user().click();
             pick(f.cboPackage, "R0603");
         },
         {"R1", "U6"}},
        {"attribute with any value", [&](F& f) {
             f.chkAttribute.user().click();
             pick(f.cboKeyword, "Height");
         },
         {"U1", "U3"}},
        {"attribute value with case", [&](F& f) {
             f.chkAttribute.user().click();
             pick(f.cboKeyword, "Height");
             pick(f.cboValue, "Tall");
         },
         {"U1"}},
        {"find in lower case", [&](F& f) {
             pick(f.cboView, "Find");
             f.txtFind.user().type("u");
         },
         {"U1", "U2", "U3", "U4", "U6"}},
        {"status view No Test takes NO TEST", [&](F& f) { pick(f.cboView, "No Test"); }, {"U2"}},
        {"all", [&](F& f) { pick(f.cboView, "All"); }, {"C1", "R1", "U1", "U2", "U3", "U4", "U6"}},
    };
    for (const ViewCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Back to the state on focus: everything unticked, "Filtered".
        for (ui::Check* k : {&f.chkCompPrefix, &f.chkSurface, &f.chkPackage, &f.chkAttribute}) k->setValue(0);
        f.txtFind.setText("");
        f.optTop.setValue(true);
        for (ui::Combo* k : {&f.cboCompPrefix, &f.cboPackage, &f.cboKeyword, &f.cboValue})
            if (k->listCount() > 0) k->setListIndex(0);
        pick(f.cboView, "Filtered");
        // Drops the calls made by the reset, leaving those of the case itself to be counted.
        vxeditor::instance().clearCallLog();
        c.set(f);
        EXPECT_EQ(shownRows(f), c.shown);
        // Each hidden row's insert is hidden in the document, each shown one shown.
        int hidden = 0;
        for (const auto& call : vxeditor::instance().callLog())
            if (call.member == vxeditor::VxMember::SetEntityShown && call.arguments.find("False") != std::string::npos)
                ++hidden;
        // A lower bound, not an equality, because a case with several actions can filter more than
        // once and hide the same insert again. With five of the seven rows shown, at least two
        // hiding calls are needed.
        EXPECT_GE(hidden, 7 - static_cast<int>(c.shown.size()));
        EXPECT_EQ(summary()[1], std::to_string(c.shown.size()));
        // Filtering changes the shown count and leaves the total alone.
        EXPECT_EQ(summary()[0], "7");
    }
}

TEST_F(TestStatusForm, AHiddenActiveRowLosesItsMark) {
    F& f = open();
    ui::Grid& g = f.fgCompTestStatus();
    g.user().click(row(f, "R1"), 1);
    EXPECT_EQ(cell(f, "R1", F::colActive), "X");
    EXPECT_TRUE(g.isRowSelected(row(f, "R1")));
    // The click on R1 made colour calls of its own, so they are dropped and what remains comes
    // from the filter.
    vxeditor::instance().clearCallLog();
    f.chkCompPrefix.user().click();
    for (int i = 0; i < f.cboCompPrefix.listCount(); ++i)
        if (f.cboCompPrefix.list(i) == "U") f.cboCompPrefix.user().pick(i);
    // Mark, grid selection and viewer colour must all go when the row is hidden, or the three
    // would disagree about a component the user can't see in the list.
    EXPECT_EQ(cell(f, "R1", F::colActive), "");
    EXPECT_FALSE(g.isRowSelected(row(f, "R1")));
    const V colours = colourCalls();
    ASSERT_FALSE(colours.empty());
    EXPECT_NE(std::find_if(colours.begin(), colours.end(),
                           [](const std::string& a) { return a.find("R1") != std::string::npos &&
                                                             a.find("255") != std::string::npos; }),
              colours.end());  // back to "Sampled" 255 128 0
}

// ---- applying and counting

TEST_F(TestStatusForm, ApplyToSelectedToListAndTheCellCombo) {
    F& f = open();
    ui::Grid& g = f.fgCompTestStatus();
    const auto setTo = [&](const std::string& text) {
        for (int i = 0; i < f.cboSetTo.listCount(); ++i)
            if (f.cboSetTo.list(i) == text) f.cboSetTo.user().pick(i);
    };
    // Nothing selected: nothing changes, the same counts.
    f.cmdApplyToActive.user().click();
    EXPECT_EQ(summary(), (V{"7", "7", "3", "1", "1", "1"}));
    // Two rows selected.
    g.user().click(row(f, "U1"), 1);
    // The last argument of a grid click is the key state: 2 is Ctrl and 1 is Shift. In press() and
    // release() the same place holds the mouse button.
    g.user().click(row(f, "U3"), 1, 2);  // Ctrl
    ASSERT_EQ(g.selectedCount(), 2);
    setTo("No Load");
    f.cmdApplyToActive.user().click();
    EXPECT_EQ(cell(f, "U1", F::colStatus), "No Load");
    EXPECT_EQ(cell(f, "U3", F::colStatus), "No Load");
    // U1 and U3 leave Tested for No Load: Tested falls from 3 to 1 and No Load rises from 1 to 3.
    EXPECT_EQ(summary(), (V{"7", "7", "1", "1", "3", "1"}));
    // Apply to List in Find "r": R1 only; the counts cover every row.
    for (int i = 0; i < f.cboView.listCount(); ++i)
        if (f.cboView.list(i) == "Find") f.cboView.user().pick(i);
    f.txtFind.user().type("r");
    setTo("Tested");
    f.cmdApplyToList.user().click();
    EXPECT_EQ(cell(f, "R1", F::colStatus), "Tested");
    EXPECT_EQ(cell(f, "C1", F::colStatus), "Maybe");
    // The second figure is the single shown row. R1 moves from Sampled to Tested, giving 2 and 0,
    // and the three No Load rows still count although they are hidden.
    EXPECT_EQ(summary(), (V{"7", "1", "2", "1", "3", "0"}));
    // Apply to List in "No Load" with Tested: the rows turn and stay shown.
    for (int i = 0; i < f.cboView.listCount(); ++i)
        if (f.cboView.list(i) == "No Load") f.cboView.user().pick(i);
    // The target is still "Tested" from the earlier pick. Three No Load rows turn, so Tested goes
    // from 2 to 5; the view isn't filtered again, so the rows stay although they no longer match
    // it.
    f.cmdApplyToList.user().click();
    EXPECT_EQ(shownRows(f), (V{"U1", "U3", "U4"}));
    EXPECT_EQ(summary(), (V{"7", "3", "5", "1", "0", "0"}));
    // The combo of the Test Status cell: "No Load" on a selected row.
    for (int i = 0; i < f.cboView.listCount(); ++i)
        if (f.cboView.list(i) == "All") f.cboView.user().pick(i);
    g.user().click(row(f, "U6"), 1);
    // The first click selects the row, and this one on the status column of the selected row opens
    // the cell's combo.
    g.user().click(row(f, "U6"), F::colStatus);
    ASSERT_TRUE(g.editing());
    vxeditor::instance().clearCallLog();
    g.user().pick(3);  // "No Load": the pick alone commits it
    EXPECT_FALSE(g.editing());
    EXPECT_EQ(cell(f, "U6", F::colStatus), "No Load");
    EXPECT_EQ(summary(), (V{"7", "7", "4", "1", "1", "0"}));
    // One cell changed, so one insert is recoloured. A repaint of the whole board would show up
    // here as more calls.
    EXPECT_EQ(colourCalls().size(), 1u);
}

TEST_F(TestStatusForm, AfterASelectionChangeExactlyTheShownSelectedRowsAreActive) {
    F& f = open();
    ui::Grid& g = f.fgCompTestStatus();
    g.user().click(row(f, "U1"), 1);
    g.user().click(row(f, "U4"), 1, 1);  // Shift: U1 to U4
    V active;
    for (int r = 1; r < g.rows(); ++r) {
        // Compared as an equality of two truths, so it fails both for a selected row without its
        // mark and for a mark left on an unselected row.
        EXPECT_EQ(g.text(r, F::colActive) == "X", g.isRowSelected(r) && !g.rowHidden(r)) << r;
        if (g.text(r, F::colActive) == "X") active.push_back(g.text(r, F::colRefDes));
    }
    EXPECT_EQ(active, (V{"U1", "U2", "U3", "U4"}));
}

TEST_F(TestStatusForm, RightClickOverRefDesShowsTheScreenPopupAndZoomsToTheComponent) {
    F& f = open();
    ui::Grid& g = f.fgCompTestStatus();
    g.user().click(row(f, "U3"), 1);
    w.ui().answerPopup("ID_ZoomToComponent");
    vxeditor::instance().clearCallLog();
    // Here the 2 is the right mouse button, pressed over column 1, the RefDes column.
    g.user().press(row(f, "U3"), 1, 2);
    g.user().release(row(f, "U3"), 1, 2);
    const auto popups = w.ui().calls("popup");
    ASSERT_EQ(popups.size(), 1u);
    const V entries(popups[0].args.begin(), popups[0].args.end());
    // The first entry is the name of the menu and the rest are its tools in order.
    EXPECT_EQ(entries, (V{"ID_mnuPopupScreenControl", "ID_ZoomIn", "ID_ZoomOut", "ID_ZoomExtent", "ID_Redraw",
                          "ID_PanToComponent", "ID_ZoomToComponent"}));
    bool zoomed = false;
    for (const auto& c : vxeditor::instance().callLog())
        if (c.member == vxeditor::VxMember::ZoomToInsert && c.arguments.find("U3") != std::string::npos) zoomed = true;
    EXPECT_TRUE(zoomed);
    // Over another column: nothing.
    g.user().press(row(f, "U3"), 2, 2);
    g.user().release(row(f, "U3"), 2, 2);
    // The list of calls keeps the earlier popup, so a size of 1 means that no second one was
    // shown.
    EXPECT_EQ(w.ui().calls("popup").size(), 1u);
}

// ---- marking from the viewer

TEST_F(TestStatusForm, PicksFromTheViewer) {
    F& f = open();
    ui::Grid& g = f.fgCompTestStatus();
    const auto active = [&] {
        V out;
        for (int r = 1; r < g.rows(); ++r)
            if (g.text(r, F::colActive) == "X") out.push_back(g.text(r, F::colRefDes));
        return out;
    };
    // The flag says whether the pick adds to the marks. False replaces them; true toggles the
    // named row and leaves the others.
    f.handleItemSelected("U1", false);
    EXPECT_EQ(active(), V{"U1"});
    EXPECT_EQ(g_clsPlexora->strActiveReferenceName, "U1");
    // Names from the viewer are matched without regard to case, so "u3" finds the row U3.
    f.handleItemSelected("u3", true);
    EXPECT_EQ(active(), (V{"U1", "U3"}));
    f.handleItemSelected("U1", true);
    EXPECT_EQ(active(), V{"U3"});
    EXPECT_FALSE(g.isRowSelected(row(f, "U1")));
    // An unknown name leaves the marks alone even without the additive flag. Clearing them takes
    // an empty name with the flag off, as the last call shows.
    f.handleItemSelected("U5", false);  // no row: nothing
    EXPECT_EQ(active(), V{"U3"});
    f.handleItemSelected("", true);
    EXPECT_EQ(active(), V{"U3"});
    f.handleItemSelected("", false);
    EXPECT_TRUE(active().empty());
    EXPECT_EQ(g.selectedCount(), 0);
}

TEST_F(TestStatusForm, NoMarksInTheViewerTurnTheSelectionBackIntoMarks) {
    F& f = open();
    ui::Grid& g = f.fgCompTestStatus();
    g.setRowSelected(row(f, "U2"), true);
    vxeditor::instance().clearCallLog();
    f.GraphicPanelUpdateMarked();  // nothing marked: -9
    EXPECT_EQ(cell(f, "U2", F::colActive), "X");
    // One colour call for each of the seven rows, not just for the one that became active.
    EXPECT_EQ(colourCalls().size(), 7u);
    // Row 0 is the heading and rows() is one past the last row. Both must be refused, which makes
    // 1 to rows() - 1 the valid range.
    EXPECT_FALSE(f.deactivateRow(0));
    EXPECT_FALSE(f.deactivateRow(g.rows()));
    EXPECT_TRUE(f.deactivateRow(row(f, "U2")));
    EXPECT_EQ(cell(f, "U2", F::colActive), "");
}

// ---- windows and marks from the viewer

// Five components drawn on a board geometry of their own, each a 40 x 40 box at
// x 100 (U1), 200 (U3), 300 (U6, bottom), 400 (R1, bottom, PTH), 500 (C1), y 100.
class TestStatusWindows : public TestStatusForm {
protected:
    void SetUp() override {
        // The base must run first: it opens the step, and the geometry below is added to the world
        // it has set up.
        TestStatusForm::SetUp();
        // Gives C1 a status with a colour, so that the window tests don't also depend on how an
        // unlisted status is drawn.
        setStatus("C1", "Tested");
        vxeditor::VxControl& vx = w.sandbox().viewer();
        int16_t board = 0, part = 0;
        int32_t pos = 0;
        ASSERT_EQ(vx.addGeometry("BOARD2", 0, 1, board), 0);
        ASSERT_EQ(vx.addGeometry("PART", 0, 2, part), 0);
        ASSERT_EQ(vx.addRectangle(part, 0, 40, 0, 40, 0, 0, false, pos), 0);
        w.board().intGeometrynumber = board;
        double x = 100;
        for (const char* ref : {"U1", "U3", "U6", "R1", "C1"}) {
            auto c = w.board().colComponents()->Item(ref);
            ASSERT_EQ(vx.addInsert(board, part, ref, 3, x, 100, 0, 0, 0, pos), 0);  // a component insert
            c->intGeometrynumber = part;
            // The component must carry the position of its insert, since the viewer reports marks
            // by position and the form has to find the row from it. The map keeps the same numbers
            // for the tests.
            c->lngDataPosition = pos;
            positions[ref] = pos;
            x += 100;
        }
        w.board().colComponents()->Item("R1")->strSurface = "B";
        w.board().colComponents()->Item("R1")->strFamily = "PTH";
    }
    // Sets one side tool and releases the other. An id that is neither, such as an empty one,
    // releases both, which the form takes as both sides being viewed.
    void viewSide(const char* id) {
        auto& tools = mdiPlexora::instance().toolBar.tools();
        for (const char* t : {"ID_ViewSurfaceTop", "ID_ViewSurfaceBottom"})
            if (tools.exists(t)) tools.item(t).setState(std::string(t) == id ? 1 : 0);
    }
    static V active(F& f) {
        V out;
        ui::Grid& g = f.fgCompTestStatus();
        for (int r = 1; r < g.rows(); ++r) {
            // Checks on the way that mark and selection agree in each row, so each use of this
            // helper also tests that rule.
            EXPECT_EQ(g.text(r, F::colActive) == "X", g.isRowSelected(r)) << r;
            if (g.text(r, F::colActive) == "X") out.push_back(g.text(r, F::colRefDes));
        }
        return out;
    }
    std::map<std::string, int32_t> positions;
};

TEST_F(TestStatusWindows, WindowsUnderEachSideTool) {
    F& f = open();
    ui::Grid& g = f.fgCompTestStatus();
    viewSide("ID_ViewSurfaceTop");
    // R1's box ends on the window's edge: inside; a bottom PTH part can be marked.
    f.handleWindowSelection(440, 150, 90, 90, 1, 0, 0, 0, false);
    EXPECT_EQ(active(f), (V{"R1", "U1", "U3"}));
    f.handleWindowSelection(190, 90, 250, 150, 1, 0, 0, 0, true);  // Ctrl: U3 toggles off
    EXPECT_EQ(active(f), (V{"R1", "U1"}));
    // Selected by hand first, because a window in the top view wouldn't mark U6.
    g.setRowSelected(row(f, "U6"), true);
    f.handleWindowSelection(290, 90, 350, 150, 1, 0, 0, 0, true);  // the bottom part ends unselected
    EXPECT_EQ(active(f), (V{"R1", "U1"}));
    // C1 crosses the window: not inside; without Ctrl all else is cleared.
    f.handleWindowSelection(520, 90, 480, 150, 1, 0, 0, 0, false);
    EXPECT_TRUE(active(f).empty());
    viewSide("ID_ViewSurfaceBottom");
    f.handleWindowSelection(90, 90, 600, 150, 1, 0, 0, 0, false);
    EXPECT_EQ(active(f), (V{"R1", "U6"}));  // C1 is on top
    viewSide("");
    // R1 and U6 were active and go off, while C1, U1 and U3 come on. With both sides viewed, the
    // rows toggle even though the Ctrl argument is false.
    f.handleWindowSelection(90, 90, 600, 150, 1, 0, 0, 0, false);  // both sides: every one toggles
    EXPECT_EQ(active(f), (V{"C1", "U1", "U3"}));
    // A zero-sized window marks nothing.
    f.handleWindowSelection(120, 120, 120, 120, 1, 0, 0, 0, false);
    EXPECT_TRUE(active(f).empty());
}

TEST_F(TestStatusWindows, MarkedInsertsPaintTheirRows) {
    F& f = open();
    ui::Grid& g = f.fgCompTestStatus();
    auto& marked = w.sandbox().viewer().document().display.marked;
    // Sets the viewer's marks directly, with no mouse, to test the form's reaction on its own.
    marked = {positions["U3"], positions["C1"]};
    f.GraphicPanelUpdateMarked();
    const ui::Colour mark = ui::rgb(128, 128, 255);
    for (int r = 1; r < g.rows(); ++r) {
        const std::string ref = g.text(r, F::colRefDes);
        const bool painted = ref == "U3" || ref == "C1";
        EXPECT_EQ(g.cellBackColor(r, F::colRefDes) == mark, painted) << ref;
    }
    // Marks in the viewer paint rows but don't select or activate them. Only when the viewer has
    // no marks does the update take the grid's selection and turn it into active rows.
    EXPECT_TRUE(active(f).empty());  // marks and colours stay
    marked.clear();
    g.setRowSelected(row(f, "U1"), true);
    f.GraphicPanelUpdateMarked();
    EXPECT_NE(g.cellBackColor(row(f, "U3"), F::colRefDes), mark);
    EXPECT_EQ(active(f), V{"U1"});
}

// The same marking made in the view itself: its mouse and the Ctrl key, as a
// person uses them, routed by the graphic panel.
TEST_F(TestStatusWindows, MarkingThroughTheView) {
    F& f = open();
    ui::Grid& g = f.fgCompTestStatus();
    vxeditor::VxControl& vx = w.sandbox().viewer();
    // The view shows the five components' board alone.
    for (auto& file : vx.document().files) file->shown = false;
    int32_t file = 0;
    ASSERT_EQ(vx.addFile("BOARD2", true, 0, 0, 1, 0, false, 9, w.board().intGeometrynumber, file), 0);
    // The hand-drawn inserts sit on layer 0, their rectangles in class 0 too, which the form's view hides.
    vx.document().display.classShown[0] = true;
    if (auto* layer = vx.document().layer(vx.document().layerUsed(0, false))) layer->on = true;
    vx.viewResized(800, 600);
    // Fixes the scale so that board coordinates map to known pixels; the box takes in all five
    // inserts, which reach from x 100 to 540.
    vx.document().display.viewport.fit(vxeditor::VxBox{0, 650, 0, 250, false}, 5);
    const auto screen = [&](double x, double y) {
        double px = 0, py = 0;
        vx.document().display.viewport.toScreen(x, y, px, py);
        return std::pair{px, py};
    };
    const auto click = [&](double x, double y, int16_t shift = 0) {
        const auto [px, py] = screen(x, y);
        vx.viewMouseDown(1, shift, px, py);
        vx.viewMouseUp(1, shift, px, py);
    };
    const auto window = [&](double x0, double y0, double x1, double y1) {
        // The window tool has to be switched on before each drag, because it releases itself after
        // one window, as the state check further down confirms.
        mdiPlexora::instance().toolBar.tools().item("ID_SelByWin").setState(1);
        const auto [ax, ay] = screen(x0, y0);
        const auto [bx, by] = screen(x1, y1);
        vx.viewMouseDown(1, 0, ax, ay);
        vx.viewMouseMove(1, 0, (ax + bx) / 2, (ay + by) / 2);
        vx.viewMouseMove(1, 0, bx, by);
        vx.viewMouseUp(1, 0, bx, by);
    };
    viewSide("ID_ViewSurfaceTop");
    click(120, 120);
    EXPECT_EQ(active(f), V{"U1"});
    // Ctrl is set as a held key, not through the mouse call's shift argument, so it stays down for
    // each click until it is released.
    w.ui().setKeyDown(ui::Key::Control, true);
    click(220, 120);
    EXPECT_EQ(active(f), (V{"U1", "U3"}));
    click(120, 120);  // Ctrl again: U1 toggles off
    EXPECT_EQ(active(f), V{"U3"});
    w.ui().setKeyDown(ui::Key::Control, false);
    // The boxes end at y 140, so y 220 hits none of them.
    click(150, 220);  // empty space clears the marks
    EXPECT_TRUE(active(f).empty());

    window(90, 90, 440, 150);  // R1's box ends on the edge: inside
    EXPECT_EQ(active(f), (V{"R1", "U1", "U3"}));
    EXPECT_EQ(mdiPlexora::instance().toolBar.tools().item("ID_SelByWin").state(), 0);
    w.ui().setKeyDown(ui::Key::Control, true);
    window(190, 90, 250, 150);  // Ctrl: U3 toggles off
    w.ui().setKeyDown(ui::Key::Control, false);
    EXPECT_EQ(active(f), (V{"R1", "U1"}));

    // A Shift click marks the insert in the view; the form paints its row.
    click(520, 120, 1);
    ASSERT_EQ(vx.document().display.marked, std::vector<int32_t>{positions["C1"]});
    const ui::Colour mark = ui::rgb(128, 128, 255);
    EXPECT_EQ(g.cellBackColor(row(f, "C1"), F::colRefDes), mark);
    EXPECT_NE(g.cellBackColor(row(f, "U1"), F::colRefDes), mark);
}

}  // namespace

// Back from the form, by either way out, the step's summary pane has its labels again.
TEST_F(TestStatusForm, TheStepsSummaryIsLabelledAgainOnTheWayBack) {
    const std::vector<std::string> labels = {"RefDes",  "Package",    "Surface",        "Family",
                                             "Subtype", "Total Pins", "Pins in Subtype"};
    // Both ways out run in the same world, so the second round also proves that the form can be
    // opened again after Cancel.
    for (const bool finish : {false, true}) {
        SCOPED_TRACE(finish ? "Finish" : "Cancel");
        F& f = open();
        (finish ? f.cmdFinish : f.cmdCancel).user().click();
        ASSERT_EQ(ShellForms::loaded(F::kName), nullptr);
        // This is the step's own side panel, looked up again after the form has gone. It has seven
        // labelled rows, whereas the form's summary is read as six, so labels left over from the
        // form would show.
        auto* side = dynamic_cast<frmProjSummary*>(ShellForms::loaded(frmStepSubtypeComponents::kSidePanel));
        ASSERT_NE(side, nullptr);
        ASSERT_NE(side->fgSummary, nullptr);
        ASSERT_EQ(side->fgSummary->rows(), 7);
        for (int r = 0; r < 7; ++r) EXPECT_EQ(side->fgSummary->text(r, 0), labels[r]) << r;
    }
}
