/*
 * Drives the subtype step's form and its two dialogs through a scripted user interface, then
 * compares both trees, the boxes shown and the model with what each action should leave. The tests
 * on the form share a fixture whose world has the by-side flags off, and each opens the step
 * itself; the dialog tests build their own world and call the static getters directly. Dialogs run
 * modally inside the click or call that opens them, so handlers and message answers are registered
 * first. Node keys are upper-case fields joined by bars, while node texts keep the typed case.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SubtypeStepFixture.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsAttribute.h"
#include "model/clsProject.h"
#include "model/clsThreshTuned.h"
#include "model/colAttributes.h"
#include "model/colComponents.h"
#include "model/colThreshTuned.h"
#include "app/ShellForms.h"
#include "shell/main/ShellGlobals.h"
#include "shell/main/frmDialogRequestConfirmation.h"
#include "steps/subtypecomponents/frmDialogCreateNewSubtype.h"
#include "steps/subtypecomponents/frmStepSubtypeComponents.h"
#include "ui/ScriptedUi.h"

using steps_test::SubtypeWorld;

namespace {

// Types `typed` into the name dialog and presses OK, or Cancel when `ok` is false; a refused
// name is answered by Cancel after its box.
void nameDialog(ui::ScriptedUi& ui, const std::string& typed, bool ok = true) {
    // Only registers the handler; it runs later, inside the click that opens the dialog, so the
    // name and the flag are captured by value.
    ui.onModal(frmDialogCreateNewSubtype::kName, [typed, ok](ui::Form& f) {
        auto& d = static_cast<frmDialogCreateNewSubtype&>(f);
        d.txtSubtypeName.setText(typed);
        (ok ? d.cmdOk : d.cmdCancel).user().click();
        // An accepted name or a Cancel has already unloaded the dialog. One that is still loaded
        // refused the name, and without this click the modal call would have no end.
        if (d.isLoaded()) d.cmdCancel.user().click();
    });
}

// Texts in the tree's own child order, so comparing the result checks the sorting as well as the
// content.
std::vector<std::string> childTexts(const ui::Tree::NodePtr& n) {
    std::vector<std::string> out;
    for (const auto& k : n->childNodes()) out.push_back(k->text());
    return out;
}

class SubtypeEditsTest : public ::testing::Test {
protected:
    // Both flags go off before any test opens the step, so the keys start without a "<A>" or "<B>"
    // suffix. The world is a member and therefore exists before this body runs.
    SubtypeEditsTest() {
        w.board().blnSubtypeBySurface = false;
        w.board().blnCompletedSubtypeBySide = false;
    }
    frmStepSubtypeComponents& open() { return w.openStep(); }
    SubtypeWorld w;
};

}  // namespace

TEST_F(SubtypeEditsTest, CreateSubtypeUnderTheSelectedNodesFamily) {
    frmStepSubtypeComponents& f = open();
    auto& nodes = f.SSTree1.nodes();
    // Refers to the collection the project holds, not to a copy, so the entry made by the create
    // further down is visible through it.
    const auto& tuned = *w.project().colThresholdsTuned();
    // A component selected: the subtype goes to its family; the whole key is upper case.
    f.SSTree1.user().press(nodes.item("GULLWING"));
    // The button is disabled while no node is current, as the next test shows, so the family is
    // pressed first; the selection then moves down to a component two levels below it.
    f.SSTree1.setSelectedItem(nodes.item("GULLWING|QFPLONG|U2"));
    nameDialog(w.ui(), "  fine1 ");
    f.cmdCreateNewSubtype.user().click();
    // An assertion that stops the test, because the next checks dereference this node.
    ASSERT_TRUE(nodes.exists("GULLWING|FINE1"));
    EXPECT_EQ(nodes.item("GULLWING|FINE1")->text(), "fine1");
    EXPECT_EQ(nodes.item("GULLWING|FINE1")->image(), "Subtype");
    EXPECT_EQ(nodes.item("GULLWING|FINE1")->parent()->key(), "GULLWING");
    EXPECT_TRUE(f.SSTree2.nodes().exists("GULLWING|FINE1"));
    // The new node stands first, which fits an order that ignores case: "fine1" before "QFP32". By
    // character code, upper-case "Q" would come before lower-case "f" and the new node would be
    // last.
    EXPECT_EQ(childTexts(nodes.item("GULLWING")), (std::vector<std::string>{"fine1", "QFP32", "QfpLong", "QfpShort"}));
    EXPECT_EQ(g_strLastToolId, "fine1");
    // The family's threshold map is keyed by the upper-case name and starts with an empty value;
    // the typed case survives only in the node text and the last tool id.
    EXPECT_EQ(tuned.Item("GULLWING")->dictSubtypeMap()->Item("FINE1"), "");
    // Three subtypes from the build plus the new one. This dictionary is keyed by the family's
    // text, not by its upper-case key.
    EXPECT_EQ(f.dictFamilyCounts.Item("Gullwing"), 4);

    // The same name in another case is refused; in another family it is accepted.
    nameDialog(w.ui(), "FINE1");
    // The selection is still inside Gullwing, and "FINE1" gives the key "GULLWING|FINE1" that
    // "fine1" already took.
    f.cmdCreateNewSubtype.user().click();
    ASSERT_EQ(w.ui().messages().size(), 1u);
    EXPECT_EQ(w.ui().messages()[0].text, "The requested Subtype name already exists.\r\n\r\nPlease enter a different name.");
    f.SSTree1.setSelectedItem(nodes.item("RES"));
    nameDialog(w.ui(), "FINE1");
    f.cmdCreateNewSubtype.user().click();
    EXPECT_TRUE(nodes.exists("RES|FINE1"));

    // Cancel changes nothing.
    w.ui().clearRecords();
    // A valid, unused name is typed before Cancel, so only the button can be the reason that
    // nothing is created.
    nameDialog(w.ui(), "other", false);
    f.cmdCreateNewSubtype.user().click();
    EXPECT_FALSE(nodes.exists("RES|OTHER"));
    // Still the name accepted under RES; a cancelled dialog does not overwrite it.
    EXPECT_EQ(g_strLastToolId, "FINE1");
    EXPECT_TRUE(w.ui().messages().empty());

    // Delete keeps the map entry and the count.
    f.SSTree1.user().press(nodes.item("GULLWING|FINE1"));
    // Pressing a subtype node is what makes Delete available; the click below depends on it.
    ASSERT_TRUE(f.cmdDeleteSubtype.enabled());
    f.cmdDeleteSubtype.user().click();
    EXPECT_FALSE(nodes.exists("GULLWING|FINE1"));
    EXPECT_FALSE(f.SSTree2.nodes().exists("GULLWING|FINE1"));
    EXPECT_FALSE(f.cmdDeleteSubtype.enabled());
    EXPECT_TRUE(tuned.Item("GULLWING")->dictSubtypeMap()->Exists("FINE1"));
    // Three subtypes are left under the family but the count stays at 4, so it must not be read as
    // the current number of children.
    EXPECT_EQ(f.dictFamilyCounts.Item("Gullwing"), 4);
}

// Covers two refusals made by the create handler: no family to add to, and a family that is
// already full. Both end in one box and no new node.
TEST_F(SubtypeEditsTest, NoSelectionAndThe257thSubtypeAreRefused) {
    frmStepSubtypeComponents& f = open();
    auto& nodes = f.SSTree1.nodes();
    f.SSTree1.setSelectedItem(nullptr);
    ASSERT_EQ(f.SSTree1.selectedItem(), nullptr);
    EXPECT_FALSE(f.cmdCreateNewSubtype.enabled());  // no current node after the build
    // Enabled by hand so that the click reaches the handler's own check for a missing selection.
    f.cmdCreateNewSubtype.setEnabled(true);
    nameDialog(w.ui(), "S1");
    f.cmdCreateNewSubtype.user().click();
    ASSERT_EQ(w.ui().messages().size(), 1u);
    EXPECT_EQ(w.ui().messages()[0].text, "Please select the Family to which the subtype should be added.");

    const auto res = nodes.item("RES");
    // Fills the family to exactly 256 children whatever it starts with: from one child, i runs
    // from 1 to 255 and adds 255 nodes. They go straight into the visible tree, so the limit has
    // to be found from that tree's nodes.
    for (int i = res->children(); i < 256; ++i) nodes.add(res, "RES|X" + std::to_string(i), "X" + std::to_string(i));
    f.SSTree1.setSelectedItem(res);
    w.ui().clearRecords();
    nameDialog(w.ui(), "S257");
    f.cmdCreateNewSubtype.user().click();
    ASSERT_EQ(w.ui().messages().size(), 1u);
    EXPECT_EQ(w.ui().messages()[0].text, "There can only be 256 subtypes for a particular family.");
    EXPECT_FALSE(nodes.exists("RES|S257"));
}

TEST_F(SubtypeEditsTest, CollapseAllLeavesTheHiddenTree) {
    frmStepSubtypeComponents& f = open();
    // Both trees are expanded first; otherwise a collapsed node would prove nothing about the
    // button.
    f.SSTree1.nodes().item("GULLWING")->setExpanded(true);
    f.SSTree2.nodes().item("GULLWING")->setExpanded(true);
    f.cmdCollapseAll.user().click();
    EXPECT_FALSE(f.SSTree1.nodes().item("GULLWING")->expanded());
    EXPECT_TRUE(f.SSTree2.nodes().item("GULLWING")->expanded());
    // Drawing must be on when the handler ends, or the tree would stay unpainted for the user.
    EXPECT_TRUE(f.SSTree1.redraw());
}

// Ticking the box discards unsaved assignments, so it asks first. Cancel must leave box and trees
// as they were; OK rebuilds both from the stored model with side suffixes in the keys.
TEST_F(SubtypeEditsTest, BySideBoxRebuildsOrReverts) {
    frmStepSubtypeComponents& f = open();
    auto& nodes = f.SSTree1.nodes();
    nodes.item("GULLWING|QFPLONG|U2")->setParent(nodes.item("NO TEST"));  // a move not yet stored
    const auto attrs = w.board().colComponents()->Item("U2")->colAttributes();
    attrs->Item("k7r_test_status")->strValue("No Test");  // as the hand-over writes it

    w.ui().answerMessage(ui::MsgResult::Cancel, "All previous Subtype assignments will be lost.");
    // The click has already changed the value when the question comes, so a Cancel has to set the
    // box back to 0.
    f.chkSubtypeBySurface.user().click();
    EXPECT_EQ(f.chkSubtypeBySurface.value(), 0);
    // Setting the box back is itself a change of value; it must not start the same question again.
    EXPECT_EQ(w.ui().messages().size(), 1u);  // the revert asks nothing
    // The unsaved move is still there, which shows that the refused change did not rebuild the
    // tree.
    EXPECT_EQ(nodes.item("GULLWING|QFPLONG|U2")->parent()->key(), "NO TEST");

    w.ui().answerMessage(ui::MsgResult::Ok, "All previous Subtype assignments will be lost.");
    f.chkSubtypeBySurface.user().click();
    EXPECT_EQ(f.chkSubtypeBySurface.value(), 1);
    // U2 lies on side A and U6 on side B, so "QFPLONG" becomes "QFPLONG<A>" and "R0603" becomes
    // "R0603<B>".
    EXPECT_TRUE(f.SSTree1.nodes().exists("GULLWING|QFPLONG<A>|U2"));
    EXPECT_TRUE(f.SSTree1.nodes().exists("RES|R0603<B>|U6"));
    EXPECT_FALSE(f.SSTree1.nodes().exists("GULLWING|QFPLONG|U2"));
    // The rebuild also undoes the "No Test" written above. The attribute is looked up again from
    // the board instead of through the pointer taken earlier.
    EXPECT_EQ(w.board().colComponents()->Item("U2")->colAttributes()->Item("k7r_test_status")->strValue(), "Tested");
    EXPECT_TRUE(f.enabled());

    // Unticked again during the visit: the suffixes go.
    w.ui().answerMessage(ui::MsgResult::Ok);
    f.chkSubtypeBySurface.user().click();
    EXPECT_TRUE(f.SSTree1.nodes().exists("GULLWING|QFPLONG|U2"));
}

TEST(SubtypeNameDialog, CleansAndChecksTheName) {
    SubtypeWorld w;
    // An empty result means the name is refused. A null message stands for the common
    // invalid-character text, which begins with whatever the box shows at that moment.
    struct Case {
        const char* typed;
        const char* result;
        const char* message;
    };
    const std::string invalid = " contains one or more invalid characters.\r\nSpaces, tabs, single quotes, double "
                                "quotes, less-than, greater-than, hashes, and vertical bars are invalid characters.";
    // "No Test" is refused as a whole word and "CLONE" anywhere inside a name, both in any case,
    // because tree keys use them as marks; the bar separates key fields. The control character is
    // written as two literals, since "\x01B" would be read as one longer hex escape.
    const Case cases[] = {
        {"  Fine  ", "Fine", ""},
        {"   ", "", "A subtype name must be entered."},
        {"a\tb", "", nullptr},
        {"\tab", "", nullptr},
        {"nO tEsT", "", "'nO tEsT' is a reserved word and cannot be used as a subtype name."},
        {"xCloNe", "", "'CLONE' is a reserved letter combination and cannot be used within a subtype name."},
        {"a|b", "", nullptr},
        {"A\x01" "B", "",
         "The subtype name holds the control character U+0001. Control characters are invalid characters."},
    };
    for (const Case& c : cases) {
        w.ui().clearRecords();
        std::string shownText;
        // Capturing by reference works because the dialog opens and closes within the getter call
        // of the same pass.
        w.ui().onModal(frmDialogCreateNewSubtype::kName, [&](ui::Form& f) {
            auto& d = static_cast<frmDialogCreateNewSubtype&>(f);
            EXPECT_EQ(d.caption(), "Create New Subtype");
            EXPECT_EQ(d.txtSubtypeName.maxLength(), 64);
            d.txtSubtypeName.setText(c.typed);
            int enter = 13;
            d.txtSubtypeName.keyPress.raise(enter);
            // Read after the key press, so the expected message names the text as the dialog left
            // it, not as it was typed.
            shownText = d.txtSubtypeName.text();
            if (d.isLoaded()) d.cmdCancel.user().click();
        });
        // Refused cases come back empty because the handler ends them with Cancel; accepted ones
        // return the cleaned name, "  Fine  " as "Fine".
        EXPECT_EQ(frmDialogCreateNewSubtype::getNewSubtypeName(nullptr), c.result) << c.typed;
        if (*c.result) {
            EXPECT_TRUE(w.ui().messages().empty());
            continue;
        }
        ASSERT_EQ(w.ui().messages().size(), 1u) << c.typed;
        const std::string expected = c.message ? c.message : shownText + invalid;
        EXPECT_EQ(w.ui().messages()[0].text, expected) << c.typed;
    }
    w.ui().onModal(frmDialogCreateNewSubtype::kName, [](ui::Form& f) {
        auto& d = static_cast<frmDialogCreateNewSubtype&>(f);
        EXPECT_EQ(d.caption(), "Rename Subtype");
        EXPECT_EQ(d.txtSubtypeName.text(), "");
        // Eighty characters go in and 64 come out: the box cuts the text at its maximum length,
        // and the cut name is accepted without a refusal.
        d.txtSubtypeName.setText(std::string(80, 'x'));
        d.cmdOk.user().click();
    });
    EXPECT_EQ(frmDialogCreateNewSubtype::getRenamedSubtypeName(nullptr), std::string(64, 'x'));
}

TEST(ConfirmationDialog, AnswersByButtonAndLetter) {
    SubtypeWorld w;
    // The expected answers are those of a Windows message box: 6 and 7 for Yes and No, 1 and 2 for
    // OK and Cancel.
    struct Case {
        bool yesNo;
        int key;  // 0: click the confirm button; -1 the deny button; 13 Enter
        int32_t expected;
    };
    // Letters work across both forms: "O" confirms a Yes/No question and "Y" an OK/Cancel one, and
    // likewise "C" and "N" both deny.
    const Case cases[] = {
        {true, 0, 6},  {true, -1, 7},  {true, 'Y', 6},  {true, 'O', 6},  {true, 'N', 7},  {true, 'C', 7},  {true, 13, 6},
        {false, 0, 1}, {false, -1, 2}, {false, 'Y', 1}, {false, 'O', 1}, {false, 'N', 2}, {false, 'C', 2}, {false, 13, 1},
    };
    for (const Case& c : cases) {
        w.ui().onModal(frmDialogRequestConfirmation::kName, [&](ui::Form& f) {
            auto& d = static_cast<frmDialogRequestConfirmation&>(f);
            EXPECT_EQ(d.cmdConfirm.caption(), c.yesNo ? "&Yes" : "&OK");
            EXPECT_EQ(d.cmdDeny.caption(), c.yesNo ? "&No" : "&Cancel");
            // The focus rests on neither button, so Enter goes to the default button, which is the
            // confirming one.
            EXPECT_TRUE(d.chkDummy.hasFocus());
            EXPECT_TRUE(d.cmdConfirm.defaultButton());
            if (c.key == 0)
                d.cmdConfirm.user().click();
            else if (c.key == -1)
                d.cmdDeny.user().click();
            else if (c.key == 13)
                d.user().enterKey();
            else
                d.user().keyDown(c.key);
        });
        const int32_t r = c.yesNo ? frmDialogRequestConfirmation::getYesNo(nullptr, "Q?")
                                  : frmDialogRequestConfirmation::getOKCancel(nullptr, "Q?");
        EXPECT_EQ(r, c.expected) << c.yesNo << " " << c.key;
    }
}

TEST(ConfirmationDialog, KeepsItsSizeOrGrowsToTheText) {
    SubtypeWorld w;
    // Set before the dialog opens to show that it switches to the normal pointer while it is up
    // and brings the caller's pointer back on closing.
    ui::services().setMousePointer(ui::MousePointer::Hourglass);
    w.ui().onModal(frmDialogRequestConfirmation::kName, [](ui::Form& f) {
        auto& d = static_cast<frmDialogRequestConfirmation&>(f);
        EXPECT_EQ(d.caption(), "K7R Tracewise");
        // Without the grow argument the label keeps this size whatever the text.
        EXPECT_EQ(d.lblDescription.width(), 5025);
        EXPECT_EQ(d.lblDescription.height(), 1335);
        EXPECT_EQ(ui::services().mousePointer(), ui::MousePointer::Default);
        d.user().keyDown('X');  // other letters answer nothing
        EXPECT_TRUE(d.isLoaded());
        d.cmdDeny.user().click();
    });
    EXPECT_EQ(frmDialogRequestConfirmation::getYesNo(nullptr, "Short?"), 7);
    EXPECT_EQ(ui::services().mousePointer(), ui::MousePointer::Hourglass);
    ui::services().setMousePointer(ui::MousePointer::Default);

    // Grown: never under 5325 x 2335; the buttons keep their distances to the bottom and right edges.
    w.ui().onModal(frmDialogRequestConfirmation::kName, [](ui::Form& f) {
        auto& d = static_cast<frmDialogRequestConfirmation&>(f);
        EXPECT_GE(d.width(), 5325);
        EXPECT_GE(d.height(), 2335);
        // Distances of 1305 to the right edge and 435 to the bottom: at the least size, 5325 x
        // 2335, the deny button stands at 4020, 1900.
        EXPECT_EQ(d.width() - d.cmdDeny.left(), 5235 - 3930);
        EXPECT_EQ(d.height() - d.cmdDeny.top(), 1980 - 1545);
        d.cmdConfirm.user().click();
    });
    // The last argument asks for growing; even a short text then gets at least the minimum size.
    EXPECT_EQ(frmDialogRequestConfirmation::getYesNo(nullptr, "Short?", "K7R Tracewise", true), 6);
    // No spaces, so measured unwrapped it is one very wide line.
    const std::string longText(3000, 'w');
    w.ui().onModal(frmDialogRequestConfirmation::kName, [&](ui::Form& f) {
        auto& d = static_cast<frmDialogRequestConfirmation&>(f);
        // Wider than the parent: narrowed to the mean of its height and width, so it wraps.
        const int oneLineWidth = ui::services().textWidth(d.lblDescription.font(), longText);
        const int oneLineHeight = ui::services().textHeight(d.lblDescription.font(), longText);
        EXPECT_EQ(d.lblDescription.width(), (oneLineWidth + oneLineHeight) / 2);
        // Higher than one line, so the narrowed label really wraps the text.
        EXPECT_GT(d.lblDescription.height(), oneLineHeight);
        EXPECT_GE(d.width(), d.lblDescription.width());
        EXPECT_GE(d.height(), d.lblDescription.height());
        d.cmdConfirm.user().click();
    });
    EXPECT_EQ(frmDialogRequestConfirmation::getOKCancel(&frmStepSubtypeComponents::instance(), longText,
                                                        "Caption", true),
              1);
}
