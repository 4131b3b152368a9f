/*
 * Exercises the subtype step from two sides: the context menu it builds for a tree node, and the
 * hand-over to a docked test-status form. The menu tests put a node context into globals, have the
 * step build the pop-up in the main window's toolbar, then compare the captions. The hand-over
 * tests click the step's button and check the statuses written to the board's components, which
 * form is shown, and the state of the tree after the return. Toolbar and node context outlive a
 * single menu build, so the helpers clear both.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SubtypeStepFixture.h"
#include "model/clsAttribute.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/colAttributes.h"
#include "model/colComponents.h"
#include "app/ShellForms.h"
#include "shell/main/mdiPlexora.h"
#include "steps/subtypecomponents/SubtypeStepGlobals.h"
#include "steps/optionmenus/OptionProcessForm.h"
#include "steps/subtypecomponents/frmStepSubtypeComponents.h"
#include "ui/ScriptedUi.h"
#include "ui/Layout.h"
#include "ui/Text.h"
#include "ui/Tool.h"
#include "ui/Toolbar.h"

using steps_test::SubtypeWorld;
using NodePtr = ui::Tree::NodePtr;

namespace {

// The pop-up's menu as built: captions, "-" for a separator; each identifier must be the pop-up's own.
std::vector<std::string> menu() {
    std::vector<std::string> out;
    ui::Tool& popup = mdiPlexora::instance().toolBar.tools().item("ID_Subtype");
    for (const auto& t : popup.menu().entries()) {
        if (t->type() == ui::ToolType::Separator) {
            out.push_back("-");
            continue;
        }
        // rfind with position 0 can match only at the start, so this is a prefix test: 0 means the
        // prefix is there, npos that it is not.
        EXPECT_EQ(t->id().rfind("ID_SubtypeEntry", 0), 0u) << t->id();
        out.push_back(t->caption());
    }
    return out;
}

// Takes the list the build returned, because the entry tools are numbered by their index in it.
// The toolbar is shared, so leftovers would still be there at the next build and would break the
// check that "ID_Subtype" does not exist.
void removePopup(const std::vector<std::string>& entries) {
    ui::Toolbar& bar = mdiPlexora::instance().toolBar;
    for (size_t i = 0; i < entries.size(); ++i) bar.tools().remove(frmStepSubtypeComponents::popupToolId(i));
    bar.tools().remove("ID_Subtype");
}

class SubtypePopupTest : public ::testing::Test {
protected:
    // The surface flag is set before the step opens; the expected keys and menus belong to that
    // setting.
    SubtypePopupTest() {
        w.board().blnSubtypeBySurface = false;
        f = &w.openStep();
        auto& nodes = f->SSTree1.nodes();
        // More subtypes of Gullwing (kept sorted), one named like a tool of the program.
        for (const char* s : {"A", "B", "ID_Exit"}) nodes.add(nodes.item("GULLWING"), std::string("GULLWING|") + s, s);
    }
    // The node globals would otherwise keep pointing into this fixture's tree, and the next test
    // expects to start with an empty context.
    ~SubtypePopupTest() override {
        g_nodePopupRoot = g_nodePopupParent = g_nodePopupCurrent = nullptr;
        g_blnPopupFromTree = g_blnWholeComponents = false;
    }
    // Sets the whole context the build reads, then builds, reads and removes the menu, in that
    // order, since removal destroys what menu() reads. For "GULLWING|QFPLONG|U2" the parent is the
    // QFPLONG node and the root is GULLWING. Parent and root come from where the node stands now,
    // not from its key.
    std::vector<std::string> popupOn(const std::string& key, bool fromTree, bool whole, bool pinLevel) {
        const NodePtr n = f->SSTree1.nodes().item(key);
        g_nodePopupCurrent = n;
        g_nodePopupParent = n->parent();
        g_nodePopupRoot = n->root();
        g_blnPopupFromTree = fromTree;
        g_blnWholeComponents = whole;
        const auto entries = f->getAllSubtypes(pinLevel);
        EXPECT_EQ(f->arrPopupEntries, entries);
        const auto shown = menu();
        removePopup(entries);
        return shown;
    }
    SubtypeWorld w;
    // Not owned: points to the step opened through w.
    frmStepSubtypeComponents* f = nullptr;
};

}  // namespace

TEST_F(SubtypePopupTest, MenusAsBuiltInTheToolbar) {
    using V = std::vector<std::string>;
    // The subtype the component stands under, QFPLONG, is missing from the choices; its siblings
    // are offered.
    EXPECT_EQ(popupOn("GULLWING|QFPLONG|U2", true, true, false),
              (V{"A", "B", "ID_Exit", "QFP32", "QfpShort", "-", "No Test", "No Load", "New Subtype", "-",
                 "Zoom To Component(s)", "Zoom Out"}));
    // Only the whole-components flag differs from the case above, and only "No Load" disappears.
    EXPECT_EQ(popupOn("GULLWING|QFPLONG|U2", true, false, false),
              (V{"A", "B", "ID_Exit", "QFP32", "QfpShort", "-", "No Test", "New Subtype", "-",
                 "Zoom To Component(s)", "Zoom Out"}));
    // Not opened from the tree: the zoom entries go, together with the separator before them.
    EXPECT_EQ(popupOn("GULLWING|QFPLONG|U2", false, false, true),
              (V{"A", "B", "ID_Exit", "QFP32", "QfpShort", "-", "No Test", "New Subtype"}));
    // Under a "NO TEST" root the single way out is restoring, so neither subtypes nor status
    // entries appear, even with whole components.
    EXPECT_EQ(popupOn("NO TESTGULLWING|QFP32|U3", true, true, false),
              (V{"Restore to previous subtype", "-", "Zoom To Component(s)", "Zoom Out"}));
    EXPECT_EQ(popupOn("NO TESTGULLWING|QFP32|U3", false, false, true), (V{"Restore to previous subtype"}));
    // A single subtype with the component at home: "No Test" first, no separator before it.
    EXPECT_EQ(popupOn("ORB2|BGA16|U1", true, true, false),
              (V{"No Test", "No Load", "New Subtype", "-", "Zoom To Component(s)", "Zoom Out"}));
    // A zone subtype alone in its family.
    EXPECT_EQ(popupOn("ZONES|ZONESUB|Z1", true, true, false), (V{"New Subtype", "-", "Zoom Out"}));
    // Away from home (a node keyed from QFPLONG standing under QfpShort): restore first, its origin not offered.
    auto& nodes = f->SSTree1.nodes();
    // Moving a node leaves its key unchanged, so the lookup by the old key below still finds it.
    // Both QfpShort, where it now stands, and QFPLONG, where it came from, are then absent from
    // the menu.
    nodes.item("GULLWING|QFPLONG|U2")->setParent(nodes.item("GULLWING|QFPSHORT"));
    EXPECT_EQ(popupOn("GULLWING|QFPLONG|U2", true, true, false),
              (V{"Restore to previous subtype", "A", "B", "ID_Exit", "QFP32", "-", "No Test", "No Load",
                 "New Subtype", "-", "Zoom To Component(s)", "Zoom Out"}));
    // The program's own tool of that name is untouched.
    ASSERT_TRUE(mdiPlexora::instance().toolBar.tools().exists("ID_Exit"));
    // The subtype captioned "ID_Exit" got a numbered identifier, so neither building nor removing
    // the pop-up could hit the tool with that identifier.
    EXPECT_NE(mdiPlexora::instance().toolBar.tools().item("ID_Exit").type(), ui::ToolType::Popup);
}

// Only the root is set; parent and current node stay null. The result is empty, and the "kept"
// marker shows that the earlier entry list is not cleared either.
TEST_F(SubtypePopupTest, IncompleteContextBuildsNothing) {
    f->arrPopupEntries = {"kept"};
    g_nodePopupRoot = f->SSTree1.nodes().item("GULLWING");
    EXPECT_TRUE(f->getAllSubtypes(false).empty());
    EXPECT_EQ(f->arrPopupEntries, std::vector<std::string>{"kept"});
    EXPECT_FALSE(mdiPlexora::instance().toolBar.tools().exists("ID_Subtype"));
}

namespace {

// The test-status form as far as the step relies on it: its find box, and a
// return that docks the step back.
class TestStatusForm : public OptionProcessForm {
public:
    TestStatusForm()
        : OptionProcessForm({"frmBoardOptComponentTestStatus", "frmProjSummaryBoardOptComponentTestStatus", "",
                             "frmStepSubtypeComponents", "", ""}) {
        ui::WindowDecl window;
        // Runs in the constructor body, when txtFind is already constructed and can be placed in
        // the layout.
        arrange(window, ui::layout::column({ui::layout::item(txtFind)}));
    }
    ui::Text txtFind{*this, "txtFind"};
    // The hand-over test relies on this: the find box must have the focus once the form is docked.
    ui::Control* focusButton() override { return &txtFind; }
    void goBack() { returnToOpener(); }
};

std::string status(SubtypeWorld& w, const std::string& ref) {
    const auto& attrs = *w.board().colComponents()->Item(ref)->colAttributes();
    return attrs.Exists("k7r_test_status") ? attrs.Item("k7r_test_status")->strValue() : "<none>";
}

}  // namespace

// Relies on no form being registered under the test-status name. U1 starts as "No Test" because a
// completed hand-over would turn it into "Tested", so an unchanged value proves that nothing was
// written.
TEST(SubtypeHandOver, WithoutTheTestStatusFormNothingChanges) {
    SubtypeWorld w;
    frmStepSubtypeComponents& f = w.openStep();
    w.board().colComponents()->Item("U1")->colAttributes()->Item("k7r_test_status")->strValue("No Test");
    f.cmdSetCompTestStatus.user().click();
    ASSERT_EQ(w.ui().messages().size(), 1u);
    EXPECT_NE(w.ui().messages()[0].text.find("is not available yet"), std::string::npos);
    EXPECT_EQ(status(w, "U1"), "No Test");
    EXPECT_TRUE(f.visible());
}

TEST(SubtypeHandOver, WritesTheStatusesAndDocksTheTestStatusForm) {
    SubtypeWorld w;
    w.board().blnSubtypeBySurface = false;
    ShellForms::registerForm("frmBoardOptComponentTestStatus", [] { return std::make_unique<TestStatusForm>(); });
    auto& comps = *w.board().colComponents();
    // Each start value covers one case: U1 and U2 carry statuses that their place in the tree
    // overrules, R1 has a value that must survive for a tested component, and C1 has no attribute,
    // so it must be created.
    comps.Item("U1")->colAttributes()->Item("k7r_test_status")->strValue("No Test");
    comps.Item("U2")->colAttributes()->Item("k7r_test_status")->strValue("NO LOAD");
    comps.Item("R1")->colAttributes()->Item("k7r_test_status")->strValue("SAMPLED");
    comps.Item("C1")->colAttributes()->Remove("k7r_test_status");
    frmStepSubtypeComponents& f = w.openStep();
    // U4 whole under "NO LOAD"; U3 partly under "NO TEST"; U6 moved whole there.
    auto& nodes = f.SSTree1.nodes();
    auto& hidden = f.SSTree2.nodes();
    nodes.item("RES|R0603|U6")->setParent(nodes.item("NO TEST"));
    // The same move in the second tree keeps the two in step.
    hidden.item("RES|R0603|U6")->setParent(hidden.item("NO TEST"));
    // Selected on purpose, so that the empty selection after the return is a real change.
    f.SSTree1.setSelectedItem(nodes.item("GULLWING"));
    // Taken after the moves, so the comparison at the end includes U6's new place.
    const auto before = SubtypeWorld::dump(f.SSTree1);
    f.cmdSetCompTestStatus.user().click();

    EXPECT_EQ(status(w, "U1"), "Tested");
    EXPECT_EQ(status(w, "U2"), "Tested");
    EXPECT_EQ(status(w, "R1"), "SAMPLED");
    EXPECT_EQ(status(w, "C1"), "Tested");
    EXPECT_EQ(status(w, "U3"), "Tested");  // the tested part comes later in the walk
    EXPECT_EQ(status(w, "U4"), "NO LOAD");
    EXPECT_EQ(status(w, "U6"), "NO TEST");
    EXPECT_FALSE(f.visible());
    // Hidden but not unloaded, which is what lets the return show the same form with its tree
    // intact.
    EXPECT_TRUE(f.isLoaded());
    mdiPlexora& main = mdiPlexora::instance();
    auto* form = ShellForms::loaded("frmBoardOptComponentTestStatus");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(main.splitter.pane(0).form(), form);
    EXPECT_FALSE(main.toolBar.tools().item("ID_ProjectDefaults").enabled());
    // The cast holds because the factory registered above creates exactly this type.
    auto& testStatus = static_cast<TestStatusForm&>(*form);
    EXPECT_TRUE(testStatus.txtFind.hasFocus());

    // The return: the same tree, nothing selected, no rebuild.
    w.ui().clearRecords();
    testStatus.goBack();
    EXPECT_TRUE(f.visible());
    EXPECT_EQ(f.SSTree1.selectedNodes().count(), 0);
    EXPECT_EQ(SubtypeWorld::dump(f.SSTree1), before);
    EXPECT_TRUE(w.ui().messages().empty());
}
