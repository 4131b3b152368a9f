#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "SubtypeStepFixture.h"
#include "app/clsPlexora.h"
#include "model/clsAttribute.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsInspectionFamily.h"
#include "model/clsInspectionPackage.h"
#include "model/clsInspectionZone.h"
#include "model/clsProject.h"
#include "model/clsSubtypePin.h"
#include "model/colAttributes.h"
#include "model/colComponents.h"
#include "model/colInspectionFamilies.h"
#include "model/colInspectionPackages.h"
#include "model/colInspectionZones.h"
#include "model/colSubtypePins.h"
#include "app/ShellForms.h"
#include "shell/main/frmPlexoraGraphicPanel.h"
#include "shell/main/frmProjSummary.h"
#include "shell/main/ShellGlobals.h"
#include "app/frmPlexoraProgressBar.h"
#include "shell/main/mdiPlexora.h"
#include "steps/subtypecomponents/SubtypeStepGlobals.h"
#include "steps/subtypecomponents/frmDialogCreateNewSubtype.h"
#include "steps/subtypecomponents/frmStepSubtypeComponents.h"
#include "ui/Keys.h"
#include "ui/ScriptedUi.h"
#include "ui/Tool.h"
#include "ui/Toolbar.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

using steps_test::SubtypeWorld;
using NodePtr = ui::Tree::NodePtr;
using V = std::vector<std::string>;

namespace {

class SubtypeMoveTest : public ::testing::Test {
public:
    SubtypeMoveTest() {
        w.board().blnSubtypeBySurface = false;
        w.board().blnCompletedSubtypeBySide = false;
        w.board().intStateSubtypeComponents = 2;
        f = &w.openStep();
    }
    ~SubtypeMoveTest() override {
        g_nodePopupRoot = g_nodePopupParent = g_nodePopupCurrent = nullptr;
        g_strLastToolId.clear();
    }

    NodePtr vis(const std::string& key) { return f->SSTree1.nodes().item(key); }
    NodePtr hid(const std::string& key) { return f->SSTree2.nodes().item(key); }
    bool both(const std::string& key) { return f->SSTree1.nodes().exists(key) && f->SSTree2.nodes().exists(key); }
    bool neither(const std::string& key) { return !f->SSTree1.nodes().exists(key) && !f->SSTree2.nodes().exists(key); }

    // Left presses, the first plain and the others with Ctrl, as a person selects.
    void select(const V& keys) {
        for (size_t i = 0; i < keys.size(); ++i)
            f->SSTree1.user().press(vis(keys[i]), ui::mouseButton::Left, i ? ui::shiftMask::Ctrl : 0);
    }
    // Pins chosen in the list by their texts, with Ctrl.
    void choosePins(const V& pins) {
        for (size_t i = 0; i < pins.size(); ++i)
            for (int k = 0; k < f->List_Pins.listCount(); ++k)
                if (f->List_Pins.list(k) == pins[i]) f->List_Pins.user().press(k, 1, i ? ui::shiftMask::Ctrl : 0);
    }
    // The entry `caption` chosen from the pop-up the right button opens on the tree (or the pin list):
    // a first pop-up closed without a choice tells where the entry stands.
    void popup(const std::string& caption, bool fromList = false, const std::function<void()>& answers = {}) {
        const auto right = [&] {
            if (fromList)
                f->List_Pins.user().press(-1, 2);
            else
                f->SSTree1.user().press(nullptr, 2);
        };
        w.ui().answerPopup("");
        right();
        const auto& e = f->arrPopupEntries;
        const auto at = std::find(e.begin(), e.end(), caption);
        ASSERT_NE(at, e.end()) << caption;
        w.ui().answerPopup(frmStepSubtypeComponents::popupToolId(static_cast<size_t>(at - e.begin())));
        if (answers) answers();
        right();
    }
    void nameDialog(const V& typed) {
        auto left = std::make_shared<V>(typed);
        w.ui().onModal(frmDialogCreateNewSubtype::kName, [left](ui::Form& form) {
            auto& d = static_cast<frmDialogCreateNewSubtype&>(form);
            if (left->empty()) return d.cmdCancel.user().click(), void();
            d.txtSubtypeName.setText(left->front());
            left->erase(left->begin());
            d.cmdOk.user().click();
            if (d.isLoaded()) d.cmdCancel.user().click();
        });
    }
    std::vector<std::string> leaves(const std::string& key) {
        V out;
        for (const auto& k : hid(key)->childNodes()) out.push_back(k->key());
        return out;
    }
    clsSubtypePin& pin(const std::string& ref, const std::string& name) {
        return *w.board().colComponents()->Item(ref)->colSubtypePins()->Item(name);
    }
    static void rekeyForTest(const NodePtr& hidden) {
        for (const auto& leaf : hidden->childNodes()) leaf->setKey(hidden->key() + "|" + leaf->text());
    }
    // Whether the progress window is visible at any pump from now on.
    void watchProgress() {
        w.ui().atNextPump([this] {
            if (frmPlexoraProgressBar::isShown() && frmPlexoraProgressBar::instance().visible()) progressSeen = true;
            watchProgress();
        });
    }

    bool progressSeen = false;
    SubtypeWorld w;
    frmStepSubtypeComponents* f = nullptr;
};

// Every component, zone and pin as the trees place it: root, subtype, text, image; untested ones with their keys.
V placement(frmStepSubtypeComponents& f) {
    V out;
    for (int i = 1; i <= f.SSTree1.nodes().count(); ++i) {
        const NodePtr n = f.SSTree1.nodes().item(i);
        const bool untested = mdlSubtypeKeys::isUntestedMark(n->root()->text());
        if (!(n->level() == 3 || (n->level() == 2 && untested))) continue;
        out.push_back(n->root()->text() + "/" + n->parent()->text() + "/" + n->text() + " " + n->image() +
                      (untested ? " " + n->key() : ""));
        for (const auto& leaf : f.SSTree2.nodes().item(n->key())->childNodes())
            out.push_back(n->root()->text() + "/" + n->parent()->text() + "/" + n->text() + "/" + leaf->text() +
                          (untested ? " " + leaf->key() : ""));
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

TEST_F(SubtypeMoveTest, AScriptedSessionSurvivesFinishAndTheNextBuild) {
    // Eight QFP pins to "No Test" from the pin list.
    select({"GULLWING|QFPLONG|U2"});
    const V eight = {"1", "2", "3", "4", "5", "6", "7", "8"};
    choosePins(eight);
    popup("No Test", true);
    ASSERT_TRUE(both("0CLONENO TESTGULLWING|QFPLONG|U2"));
    EXPECT_EQ(hid("0CLONENO TESTGULLWING|QFPLONG|U2")->children(), 8);
    EXPECT_EQ(hid("GULLWING|QFPLONG|U2")->children(), 16);
    // The BGA whole to a new subtype "BGA2".
    select({"ORB2|BGA16|U1"});
    nameDialog({"BGA2"});
    popup("New Subtype");
    ASSERT_TRUE(both("ORB2|BGA2"));
    EXPECT_EQ(vis("ORB2|BGA16|U1")->parent()->key(), "ORB2|BGA2");
    EXPECT_EQ(vis("ORB2|BGA16|U1")->image(), "WholeComp");
    // R1 to "No Load" and back.
    select({"RES|R0603|R1"});
    popup("No Load");
    ASSERT_TRUE(both("NO LOADRES|R0603|R1"));
    select({"NO LOADRES|R0603|R1"});
    g_strLastToolId.clear();  // the restore needs no earlier choice
    popup("Restore to previous subtype");
    ASSERT_TRUE(both("RES|R0603|R1"));
    EXPECT_EQ(vis("RES|R0603|R1")->parent()->key(), "RES|R0603");
    EXPECT_EQ(vis("RES|R0603|R1")->image(), "CompSinglePin");
    // A rename, a split by side.
    select({"GULLWING|QFPSHORT"});
    nameDialog({"Short2"});
    f->renameSubtype();
    ASSERT_TRUE(both("GULLWING|SHORT2|U2"));
    select({"RES|R0603"});
    f->changeSubtypeToBe(true);
    ASSERT_TRUE(both("RES|R0603<A>|R1"));
    ASSERT_TRUE(both("RES|R0603<B>|U6"));

    const V before = placement(*f);
    f->cmdFinish.user().click();
    EXPECT_EQ(pin("U2", "1").strFamily, "No Test");
    EXPECT_EQ(pin("U2", "1").strSubtype, "0CLONENO TESTGULLWING|QFPLONG|U2|1");
    EXPECT_EQ(pin("U2", "9").strSubtype, "QfpLong");
    EXPECT_EQ(pin("U1", "A1").strSubtype, "BGA2");
    EXPECT_EQ(pin("U1", "A1").strFamily, "ORB2");
    EXPECT_EQ(pin("R1", "1").strSubtype, "R0603<A>");
    EXPECT_EQ(pin("U6", "1").strSubtype, "R0603<B>");
    EXPECT_EQ(pin("U2", "30").strSubtype, "Short2");
    EXPECT_EQ(pin("R1", "1").strFamily, "Res");
    EXPECT_EQ(w.board().colComponents()->Item("R1")->colAttributes()->Item("k7r_test_status")->strValue(), "Tested");
    // The next visit builds the same placement from the stored model.
    f = &w.openStep();
    EXPECT_EQ(placement(*f), before);
}

TEST_F(SubtypeMoveTest, WholeMovesKeyTheNodeAndItsLeaves) {
    struct Case {
        const char* what;
        std::function<void(SubtypeMoveTest&)> prepare;
        std::string node, target, expectedKey, expectedImage;
    };
    const std::vector<Case> cases = {
        {"a clone to No Test loses its clone mark",
         [](SubtypeMoveTest& t) {
             t.vis("GULLWING|QFPSHORT|U2")->setKey("3CLONEGULLWING|QFPSHORT|U2");
             t.hid("GULLWING|QFPSHORT|U2")->setKey("3CLONEGULLWING|QFPSHORT|U2");
         },
         "3CLONEGULLWING|QFPSHORT|U2", "No Test", "NO TESTGULLWING|QFPSHORT|U2", "PartComp"},
        {"No Load to No Test exchanges the mark, once", {}, "NO LOADORB2|BGA16|U4", "no test",
         "NO TESTORB2|BGA16|U4", "WholeComp"},
        {"into a subtype the key stays", {}, "GULLWING|QFPSHORT|U2", "QFP32", "GULLWING|QFPSHORT|U2", "PartComp"},
        {"a designator CLONE1 holds no mark",
         [](SubtypeMoveTest& t) {
             t.vis("ORB2|BGA16|U1")->setKey("ORB2|BGA16|CLONE1");
             t.hid("ORB2|BGA16|U1")->setKey("ORB2|BGA16|CLONE1");
             t.vis("ORB2|BGA16|CLONE1")->setText("CLONE1");
             t.hid("ORB2|BGA16|CLONE1")->setText("CLONE1");
         },
         "ORB2|BGA16|CLONE1", "No Test", "NO TESTORB2|BGA16|CLONE1", "PartComp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SubtypeMoveTest& t = *this;
        ShellForms::unload(frmStepSubtypeComponents::kName);
        t.f = &t.w.openStep();
        if (c.prepare) c.prepare(t);
        t.select({c.node});
        g_strLastToolId = c.target;
        EXPECT_TRUE(t.f->moveCompAndPin(true));
        ASSERT_TRUE(t.both(c.expectedKey));
        EXPECT_EQ(t.vis(c.expectedKey)->image(), c.expectedImage);
        for (const std::string& leaf : t.leaves(c.expectedKey)) EXPECT_EQ(leaf.rfind(c.expectedKey + "|", 0), 0u) << leaf;
        EXPECT_EQ(t.hid(c.expectedKey)->tag(), t.vis(c.expectedKey)->tag());
        EXPECT_FALSE(t.f->SSTree1.selectedItem());
    }
}

TEST_F(SubtypeMoveTest, MergesClonesAndTheMovedNodeItself) {
    // U2's short part into QfpLong: same component, same origin family but another origin subtype: a node of its own.
    select({"GULLWING|QFPSHORT|U2"});
    g_strLastToolId = "QfpLong";
    EXPECT_TRUE(f->moveCompAndPin(true));
    EXPECT_EQ(vis("GULLWING|QFPSHORT|U2")->parent()->key(), "GULLWING|QFPLONG");
    EXPECT_EQ(vis("GULLWING|QFPLONG|U2")->image(), "PartComp");
    // And back: it merges with nothing there now and keeps its key.
    select({"GULLWING|QFPSHORT|U2"});
    g_strLastToolId = "QfpShort";
    EXPECT_TRUE(f->moveCompAndPin(true));
    EXPECT_EQ(vis("GULLWING|QFPSHORT|U2")->parent()->key(), "GULLWING|QFPSHORT");

    // Pins of U2 to No Test twice: the second joins the first clone (same text), not a new one.
    select({"GULLWING|QFPLONG|U2"});
    choosePins({"1", "2"});
    g_strLastToolId = "No Test";
    EXPECT_TRUE(f->moveCompAndPin(false));
    ASSERT_TRUE(both("0CLONENO TESTGULLWING|QFPLONG|U2"));
    EXPECT_EQ(vis("0CLONENO TESTGULLWING|QFPLONG|U2")->text(), "U2");  // the same text in both trees
    EXPECT_EQ(hid("0CLONENO TESTGULLWING|QFPLONG|U2")->tag(), "A");
    EXPECT_EQ(vis("0CLONENO TESTGULLWING|QFPLONG|U2")->value(), "QFP32");
    select({"GULLWING|QFPLONG|U2"});
    choosePins({"3"});
    EXPECT_TRUE(f->moveCompAndPin(false));
    EXPECT_EQ(hid("0CLONENO TESTGULLWING|QFPLONG|U2")->children(), 3);
    EXPECT_EQ(f->lngCloneCounter, 1);

    // The clone whole to No Test again: the match is the node itself, nothing moves and nothing vanishes.
    select({"0CLONENO TESTGULLWING|QFPLONG|U2"});
    EXPECT_TRUE(f->moveCompAndPin(true));
    ASSERT_TRUE(both("0CLONENO TESTGULLWING|QFPLONG|U2"));
    EXPECT_EQ(hid("0CLONENO TESTGULLWING|QFPLONG|U2")->children(), 3);

    // The rest of U2's long part whole to No Test: it merges with the clone, which drops nothing (U2's key has no clone).
    select({"GULLWING|QFPLONG|U2"});
    EXPECT_TRUE(f->moveCompAndPin(true));
    EXPECT_TRUE(neither("GULLWING|QFPLONG|U2"));
    EXPECT_EQ(hid("0CLONENO TESTGULLWING|QFPLONG|U2")->children(), 24);
}

TEST_F(SubtypeMoveTest, AMissingTargetMovesNothingAndKeepsTheImage) {
    select({"ORB2|BGA16|U1"});
    g_strLastToolId = "Nowhere";
    w.ui().answerMessage(ui::MsgResult::Ok, "Subtype Nowhere not found.");
    EXPECT_FALSE(f->moveCompAndPin(true));
    EXPECT_EQ(vis("ORB2|BGA16|U1")->image(), "WholeComp");
    EXPECT_EQ(f->SSTree1.selectedNodes().count(), 0);
    g_strLastToolId.clear();
    select({"ORB2|BGA16|U1"});
    EXPECT_FALSE(f->moveCompAndPin(true));
    EXPECT_TRUE(both("ORB2|BGA16|U1"));
}

TEST_F(SubtypeMoveTest, NewSubtypeAsksAgainAfterARefusedNameAndEndsOnCancel) {
    select({"RES|R0603|R1", "RES|R0603|U6"});
    // "r0603" exists, then Cancel: nothing moves.
    nameDialog({"r0603"});
    const auto exists = [&] { w.ui().answerMessage(ui::MsgResult::Ok, "The Subtype name entered already exists."); };
    popup("New Subtype", false, exists);
    EXPECT_EQ(vis("RES|R0603|R1")->parent()->key(), "RES|R0603");
    EXPECT_EQ(vis("RES|R0603|U6")->parent()->key(), "RES|R0603");
    EXPECT_EQ(g_strLastToolId, "New Subtype");
    // Accepted the second time: both go, the name asked twice in all.
    select({"RES|R0603|R1", "RES|R0603|U6"});
    nameDialog({"r0603", "Fine"});
    popup("New Subtype", false, exists);
    EXPECT_EQ(vis("RES|R0603|R1")->parent()->key(), "RES|FINE");
    EXPECT_EQ(vis("RES|R0603|U6")->parent()->key(), "RES|FINE");
    EXPECT_EQ(g_strLastToolId, "Fine");
}

TEST_F(SubtypeMoveTest, RestoresPutNodesBackUnderTheirOrigin) {
    // A whole restore into a subtype that holds no node of the component: the plain key.
    select({"NO LOADORB2|BGA16|U4"});
    g_strLastToolId = "Restore to previous subtype";
    f->restoreCompAndPin(true);
    ASSERT_TRUE(both("ORB2|BGA16|U4"));
    EXPECT_EQ(vis("ORB2|BGA16|U4")->image(), "WholeComp");
    EXPECT_EQ(leaves("ORB2|BGA16|U4").front().rfind("ORB2|BGA16|U4|", 0), 0u);

    // The origin deleted meanwhile: made again, its name as the key has it.
    f->SSTree1.nodes().remove("ZONES|ZONESUB");
    f->SSTree2.nodes().remove("ZONES|ZONESUB");
    select({"NO TESTZONES|ZONESUB|Z2"});
    f->restoreCompAndPin(true);
    ASSERT_TRUE(both("ZONES|ZONESUB"));
    EXPECT_EQ(vis("ZONES|ZONESUB")->text(), "ZONESUB");
    EXPECT_EQ(vis("ZONES|ZONESUB")->image(), "Subtype");
    EXPECT_EQ(vis("ZONES|ZONESUB|Z2")->image(), "InspectionZone");

    // A whole restore whose plain key another node holds takes a clone mark instead of failing.
    select({"GULLWING|QFPLONG|U2"});
    choosePins({"1"});
    g_strLastToolId = "No Test";
    ASSERT_TRUE(f->moveCompAndPin(false));  // 0CLONENO TEST...
    vis("GULLWING|QFPLONG|U2")->setParent(vis("GULLWING|QFPSHORT"));
    hid("GULLWING|QFPLONG|U2")->setParent(hid("GULLWING|QFPSHORT"));
    select({"0CLONENO TESTGULLWING|QFPLONG|U2"});
    g_strLastToolId = "Restore to previous subtype";
    f->restoreCompAndPin(true);
    ASSERT_TRUE(both("1CLONEGULLWING|QFPLONG|U2"));
    EXPECT_EQ(vis("1CLONEGULLWING|QFPLONG|U2")->parent()->key(), "GULLWING|QFPLONG");
    EXPECT_TRUE(w.ui().failures().empty());
}

TEST_F(SubtypeMoveTest, RestoreComponentForTheTestStatusForm) {
    // U3's untested part goes back and merges with its tested node; the caller's variable is emptied.
    select({"GULLWING|QFP32|U3"});
    const NodePtr selected = f->SSTree1.selectedItem();
    NodePtr node = vis("NO TESTGULLWING|QFP32|U3");
    g_strLastToolId = "RESTORE";
    f->restoreComponent(node);
    EXPECT_EQ(node, nullptr);
    EXPECT_TRUE(neither("NO TESTGULLWING|QFP32|U3"));
    EXPECT_EQ(hid("GULLWING|QFP32|U3")->children(), 32);
    EXPECT_EQ(vis("GULLWING|QFP32|U3")->image(), "WholeComp");
    EXPECT_EQ(f->SSTree1.selectedItem(), selected);
}

TEST_F(SubtypeMoveTest, ProgressWindowForSevenNodesAndNotForSix) {
    for (const int n : {6, 7}) {
        SCOPED_TRACE(n);
        ShellForms::unload(frmStepSubtypeComponents::kName);
        f = &w.openStep();
        V keys;
        for (int i = 0; i < n; ++i) {
            const std::string ref = "Q" + std::to_string(i);
            const std::string key = "RES|R0603|" + ref;
            auto v = f->SSTree1.nodes().add(vis("RES|R0603"), key, ref, "CompSinglePin");
            auto h = f->SSTree2.nodes().add(hid("RES|R0603"), key, ref);
            h->setValue("R0603");
            f->SSTree2.nodes().add(h, key + "|1", "1");
            keys.push_back(key);
        }
        select(keys);
        progressSeen = false;
        watchProgress();
        popup("No Test");
        EXPECT_EQ(progressSeen, n == 7);
        for (const std::string& k : keys) EXPECT_TRUE(both("NO TEST" + k)) << k;
    }
}

TEST_F(SubtypeMoveTest, PopupGuardsAndTheBySideButton) {
    // Nothing selected, the left button, a family node: no pop-up.
    f->SSTree1.user().press(nullptr, 2);
    select({"GULLWING"});
    f->SSTree1.user().press(nullptr, 2);
    EXPECT_TRUE(w.ui().calls("popup").empty());
    // A second right press while a pop-up runs is swallowed and clears the mark.
    select({"ORB2|BGA16|U1"});
    f->blnPopupOpen = true;
    f->SSTree1.user().press(nullptr, 2);
    EXPECT_FALSE(f->blnPopupOpen);
    EXPECT_TRUE(w.ui().calls("popup").empty());
    // A subtype node: the by-side pop-up, its button released for a plain name, pressed for a side name.
    ui::Tool& state = mdiPlexora::instance().toolBar.tools().item("ID_btnSubtypeState");
    state.setState(1);
    select({"GULLWING|QFPLONG"});
    w.ui().answerPopup("");
    f->SSTree1.user().press(nullptr, 2);
    EXPECT_EQ(state.state(), 0);
    vis("GULLWING|QFPLONG")->setText("QfpLong<A>");
    w.ui().answerPopup("");
    f->SSTree1.user().press(nullptr, 2);
    EXPECT_EQ(state.state(), 1);
    ASSERT_EQ(w.ui().calls("popup").size(), 2u);
    EXPECT_EQ(w.ui().calls("popup")[0].args.front(), "ID_mnuPopupSubtypeBySide");
    // The pin list of a "No Load" component opens nothing, and the next right press works.
    select({"NO LOADORB2|BGA16|U4"});
    f->lngSelectedPinCount = 1;
    f->List_Pins.user().press(-1, 2);
    EXPECT_FALSE(f->blnPopupOpen);
    EXPECT_EQ(w.ui().calls("popup").size(), 2u);
}

TEST_F(SubtypeMoveTest, SelectionColoursCentresAndPicks) {
    vxeditor::VxControl& vx = vxeditor::instance();
    vx.setLogging(true);
    w.board().dblXExtent = 3000;
    w.board().dblYExtent = 2000;
    vx.clearCallLog();
    select({"GULLWING|QFPLONG|U2"});
    V colours;
    std::string centre;
    for (const auto& c : vx.callLog()) {
        if (c.member == vxeditor::VxMember::HighlightInserts) colours.push_back(c.arguments);
        if (c.member == vxeditor::VxMember::CentreOrMark) centre = c.arguments;
    }
    // U2 white; U2's other part and U3 in other subtypes yellow; then the subtype's own pass; the selected item white.
    ASSERT_FALSE(colours.empty());
    EXPECT_NE(std::find_if(colours.begin(), colours.end(),
                           [](const std::string& a) { return a.find("U3") != std::string::npos && a.find("255, 255, 0") != std::string::npos; }),
              colours.end())
        << ::testing::PrintToString(colours);
    EXPECT_NE(centre.find("3000"), std::string::npos) << centre;
    // The next selection returns them to grey first.
    vx.clearCallLog();
    select({"RES|R0603|R1"});
    bool grey = false;
    for (const auto& c : vx.callLog())
        if (c.member == vxeditor::VxMember::HighlightInserts && c.arguments.find("U3") != std::string::npos &&
            c.arguments.find("95") != std::string::npos)
            grey = true;
    EXPECT_TRUE(grey);

    // A pick takes component nodes only: a subtype named like the designator is passed over.
    f->SSTree1.nodes().add(vis("GULLWING"), "GULLWING|U6", "U6", "Subtype");
    f->handleItemSelected("Component", std::string("U6"));
    EXPECT_EQ(f->SSTree1.selectedItem()->key(), "RES|R0603|U6");
    f->handleItemSelected("Pad", std::string("U1"));
    EXPECT_EQ(f->SSTree1.selectedItem()->key(), "RES|R0603|U6");
    w.ui().answerMessage(ui::MsgResult::Ok, "The selected component does not have a Package assigned to it.");
    f->handleItemSelected("Component", std::string("u1"));
    EXPECT_TRUE(w.ui().pendingAnswers().empty());
}

TEST_F(SubtypeMoveTest, SummaryDescribesTheOneSelectedComponent) {
    const auto values = [&] {
        auto* side = ShellForms::loaded(frmStepSubtypeComponents::kSidePanel);
        V out;
        if (!side) return out;
        auto& g = *dynamic_cast<frmProjSummary*>(side)->fgSummary;
        for (int r = 0; r < g.rows(); ++r) out.push_back(g.text(r, 0) + "=" + g.text(r, 1));
        return out;
    };
    select({"GULLWING|QFPSHORT|U2"});
    EXPECT_EQ(values(), (V{"RefDes=U2", "Package=QFP32", "Surface=A", "Family=Gullwing", "Subtype=QfpShort",
                           "Total Pins=32", "Pins in Subtype=8"}));
    select({"NO TESTGULLWING|QFP32|U3"});
    EXPECT_EQ(values()[3], "Family=No Test");
    EXPECT_EQ(values()[4], "Subtype=No Test");
    select({"ZONES|ZONESUB|Z1"});
    EXPECT_EQ(values()[5], "Total Pins=1");
    select({"GULLWING"});
    EXPECT_EQ(values(), (V{"RefDes=", "Package=", "Surface=", "Family=", "Subtype=", "Total Pins=", "Pins in Subtype="}));
}

TEST_F(SubtypeMoveTest, RenameRekeysByFieldsAndLeavesOtherFamiliesAlone) {
    // A family whose name ends like Gullwing's, with a node of the same subtype name.
    const NodePtr xf = f->SSTree1.nodes().add(nullptr, "XGULLWING", "XGullwing", "Family");
    const NodePtr xfh = f->SSTree2.nodes().add(nullptr, "XGULLWING", "XGullwing");
    const NodePtr xs = f->SSTree1.nodes().add(xf, "XGULLWING|QFPLONG", "QfpLong", "Subtype");
    const NodePtr xsh = f->SSTree2.nodes().add(xfh, "XGULLWING|QFPLONG", "QfpLong");
    f->SSTree1.nodes().add(xs, "XGULLWING|QFPLONG|U9", "U9", "PartComp");
    f->SSTree2.nodes().add(f->SSTree2.nodes().add(xsh, "XGULLWING|QFPLONG|U9", "U9"), "XGULLWING|QFPLONG|U9|1", "1");
    // Part of U2 to "No Test" first: its untested clone names QfpLong too.
    select({"GULLWING|QFPLONG|U2"});
    choosePins({"1"});
    g_strLastToolId = "No Test";
    ASSERT_TRUE(f->moveCompAndPin(false));
    select({"GULLWING|QFPLONG"});
    // Refused: the name of another subtype, in any case; then nothing at all changes.
    nameDialog({"qfpshort"});
    w.ui().answerMessage(ui::MsgResult::Ok, "The Subtype name entered already exists.");
    f->renameSubtype();
    EXPECT_TRUE(both("GULLWING|QFPLONG|U2"));
    nameDialog({"Long2"});
    f->renameSubtype();
    EXPECT_TRUE(both("GULLWING|LONG2"));
    EXPECT_EQ(vis("GULLWING|LONG2")->text(), "Long2");
    EXPECT_TRUE(both("GULLWING|LONG2|U2"));
    EXPECT_EQ(leaves("GULLWING|LONG2|U2").front().rfind("GULLWING|LONG2|U2|", 0), 0u);
    EXPECT_TRUE(both("0CLONENO TESTGULLWING|LONG2|U2"));
    EXPECT_EQ(leaves("0CLONENO TESTGULLWING|LONG2|U2"), V{"0CLONENO TESTGULLWING|LONG2|U2|1"});
    EXPECT_TRUE(both("XGULLWING|QFPLONG|U9"));
    EXPECT_EQ(leaves("XGULLWING|QFPLONG|U9"), V{"XGULLWING|QFPLONG|U9|1"});
    EXPECT_EQ(f->dictFamilyCounts.Item("Gullwing"), 4);
    // Several nodes selected, a component node or a family: nothing, no dialog.
    select({"RES|R0603|R1", "RES|R0603|U6"});
    f->renameSubtype();
    select({"GULLWING"});
    f->renameSubtype();
    EXPECT_TRUE(w.ui().pendingAnswers().empty());
}

TEST_F(SubtypeMoveTest, SplitAndJoinBySide) {
    // U6 is on the bottom side; R1 top; a clone made from R0603 without a tag takes its component's side.
    select({"RES|R0603|U6"});
    g_strLastToolId = "No Test";
    ASSERT_TRUE(f->moveCompAndPin(true));  // NO TESTRES|R0603|U6
    select({"RES|R0603"});
    ui::Tool& state = mdiPlexora::instance().toolBar.tools().item("ID_btnSubtypeState");
    state.setState(0);
    // The pop-up's button, pressed: the main window's click handler splits.
    mdiPlexora::instance().toolBar.user().click("ID_btnSubtypeState", "ID_mnuPopupSubtypeBySide");
    ASSERT_TRUE(both("RES|R0603<A>"));
    EXPECT_FALSE(both("RES|R0603<B>"));  // only R1 stood there, on side A
    EXPECT_TRUE(neither("RES|R0603"));
    EXPECT_TRUE(both("RES|R0603<A>|R1"));
    EXPECT_EQ(leaves("RES|R0603<A>|R1"), (V{"RES|R0603<A>|R1|1", "RES|R0603<A>|R1|2"}));
    EXPECT_TRUE(both("NO TESTRES|R0603<B>|U6"));  // untested, keyed by its side
    EXPECT_EQ(f->SSTree1.selectedItem()->key(), "RES|R0603<A>");
    // A family split leaves side subtypes alone: no "<A><A>".
    select({"RES"});
    f->changeSubtypeToBe(true);
    EXPECT_TRUE(neither("RES|R0603<A><A>"));
    // Join: R1 back to R0603, the untested U6's key too.
    select({"RES|R0603<A>"});
    f->changeSubtypeToBe(false);
    EXPECT_TRUE(both("RES|R0603|R1"));
    EXPECT_TRUE(neither("RES|R0603<A>"));
    EXPECT_TRUE(both("NO TESTRES|R0603|U6"));
    EXPECT_EQ(leaves("NO TESTRES|R0603|U6"), (V{"NO TESTRES|R0603|U6|1", "NO TESTRES|R0603|U6|2"}));
    EXPECT_EQ(f->SSTree1.selectedItem()->key(), "RES|R0603");
}

TEST_F(SubtypeMoveTest, ZoomToTheSelectionOnceAndInZoomMode) {
    vxeditor::VxControl& vx = vxeditor::instance();
    vx.setLogging(true);
    const auto zooms = [&] {
        V out;
        for (const auto& c : vx.callLog())
            if (c.member == vxeditor::VxMember::ZoomToInserts) out.push_back(c.arguments);
        return out;
    };
    select({"RES|R0603|R1", "RES|R0603|U6"});
    vx.clearCallLog();
    popup("Zoom To Component(s)");
    ASSERT_EQ(zooms().size(), 1u);  // the re-selection does not zoom again
    EXPECT_NE(zooms()[0].find("R1 , U6"), std::string::npos) << zooms()[0];
    EXPECT_NE(zooms()[0].find("5"), std::string::npos) << zooms()[0];
    EXPECT_EQ(f->SSTree1.selectedNodes().count(), 2);
    // The zoom mode stays for the next click, one component: code 100.
    vx.clearCallLog();
    select({"ORB2|BGA16|U1"});
    ASSERT_EQ(zooms().size(), 1u);
    EXPECT_NE(zooms()[0].find("U1"), std::string::npos);
    EXPECT_NE(zooms()[0].find("100"), std::string::npos);
    // "Zoom Out" ends it.
    popup("Zoom Out");
    vx.clearCallLog();
    select({"RES|R0603|R1"});
    EXPECT_TRUE(zooms().empty());
}

TEST_F(SubtypeMoveTest, AClonesTextIsItsComponentsInBothTrees) {
    for (ui::Tree* t : {&f->SSTree1, &f->SSTree2}) t->nodes().item("GULLWING|QFPLONG|U2")->setText("u2");
    select({"GULLWING|QFPLONG|U2"});
    choosePins({"5"});
    g_strLastToolId = "No Test";
    ASSERT_TRUE(f->moveCompAndPin(false));
    EXPECT_EQ(vis("0CLONENO TESTGULLWING|QFPLONG|U2")->text(), "u2");
    EXPECT_EQ(hid("0CLONENO TESTGULLWING|QFPLONG|U2")->text(), "u2");
    EXPECT_EQ(leaves("0CLONENO TESTGULLWING|QFPLONG|U2"), V{"0CLONENO TESTGULLWING|QFPLONG|U2|5"});
}

TEST_F(SubtypeMoveTest, TheGraphicPanelRoutesTheRightButtonAndThePick) {
    frmPlexoraGraphicPanel& panel = frmPlexoraGraphicPanel::instance();
    // A pick in the CAD view selects the component's node.
    std::string keyword = "Component", value = "R1";
    panel.VXEditor_ItemSelected(keyword, value);
    ASSERT_TRUE(f->SSTree1.selectedItem());
    EXPECT_EQ(f->SSTree1.selectedItem()->key(), "RES|R0603|R1");
    // The right button released in the view opens the tree's pop-up for it.
    w.ui().answerPopup("");
    int16_t button = 2, shift = 0;
    float x = 10, y = 10;
    panel.VXEditor_MouseUp(button, shift, x, y);
    ASSERT_EQ(w.ui().calls("popup").size(), 1u);
    EXPECT_EQ(w.ui().calls("popup")[0].args.front(), "ID_Subtype");
    EXPECT_FALSE(mdiPlexora::instance().toolBar.tools().exists("ID_Subtype"));
}

TEST_F(SubtypeMoveTest, TheTwoHundredFiftySixthSubtypeIsTheLast) {
    const NodePtr fam = vis("ORB2"), famH = hid("ORB2");
    for (int i = fam->children(); i < 255; ++i) {
        const std::string key = "ORB2|X" + std::to_string(i);
        f->SSTree1.nodes().add(fam, key, "X" + std::to_string(i), "Subtype");
        f->SSTree2.nodes().add(famH, key, "X" + std::to_string(i));
    }
    select({"ORB2|BGA16|U1"});
    g_strLastToolId = "New Subtype";
    nameDialog({"Last"});
    EXPECT_TRUE(f->moveCompAndPin(true));
    ASSERT_TRUE(both("ORB2|LAST"));
    EXPECT_EQ(vis("ORB2|BGA16|U1")->parent()->key(), "ORB2|LAST");
    select({"ORB2|BGA16|U1"});
    g_strLastToolId = "New Subtype";
    nameDialog({"OneMore"});
    w.ui().answerMessage(ui::MsgResult::Ok, "There can only be 256 subtypes for a particular family.");
    EXPECT_TRUE(f->moveCompAndPin(true));
    EXPECT_TRUE(neither("ORB2|ONEMORE"));
    EXPECT_EQ(vis("ORB2")->children(), 256);
}

TEST_F(SubtypeMoveTest, RestoringANoLoadPieceTakesItsOtherPiecesAndShowsProgressForSeven) {
    // Two "No Load" pieces of U2 (partial) and five whole single-pin components under "No Load".
    select({"GULLWING|QFPLONG|U2"});
    choosePins({"1"});
    g_strLastToolId = "No Load";
    ASSERT_TRUE(f->moveCompAndPin(false));
    select({"GULLWING|QFPSHORT|U2"});
    choosePins({"30"});
    ASSERT_TRUE(f->moveCompAndPin(false));
    ASSERT_TRUE(both("0CLONENO LOADGULLWING|QFPLONG|U2"));
    // The second piece joined the first (same text): add a second piece by hand.
    const NodePtr piece = f->SSTree1.nodes().add(vis("NO LOAD"), "5CLONENO LOADGULLWING|QFPSHORT|U2", "U2", "PartComp");
    const NodePtr pieceH = f->SSTree2.nodes().add(hid("NO LOAD"), "5CLONENO LOADGULLWING|QFPSHORT|U2", "U2");
    pieceH->setValue("QFP32");
    hid("0CLONENO LOADGULLWING|QFPLONG|U2")->childNodes().back()->setParent(pieceH);
    rekeyForTest(pieceH);
    V others;
    for (int i = 0; i < 5; ++i) {
        const std::string key = "NO LOADRES|R0603|Q" + std::to_string(i);
        f->SSTree1.nodes().add(vis("NO LOAD"), key, "Q" + std::to_string(i), "CompSinglePin");
        const NodePtr h = f->SSTree2.nodes().add(hid("NO LOAD"), key, "Q" + std::to_string(i));
        h->setValue("R0603");
        f->SSTree2.nodes().add(h, key + "|1", "1");
        others.push_back(key);
    }
    V keys = {"0CLONENO LOADGULLWING|QFPLONG|U2"};
    keys.insert(keys.end(), others.begin(), others.end());
    select(keys);  // six selected; the restore adds U2's other piece
    progressSeen = false;
    watchProgress();
    try {
        popup("Restore to previous subtype");
    } catch (const ui::ScriptedUi::ProgramEnded&) {
        for (const auto& m : w.ui().messages()) ADD_FAILURE() << m.text;
        throw;
    }
    EXPECT_TRUE(progressSeen);
    EXPECT_TRUE(neither("0CLONENO LOADGULLWING|QFPLONG|U2"));
    EXPECT_TRUE(neither("5CLONENO LOADGULLWING|QFPSHORT|U2"));
    EXPECT_EQ(hid("GULLWING|QFPLONG|U2")->children(), 24);
    EXPECT_EQ(hid("GULLWING|QFPSHORT|U2")->children(), 8);
    for (const std::string& k : others) EXPECT_TRUE(both(k.substr(7))) << k;
    (void)piece;
}
