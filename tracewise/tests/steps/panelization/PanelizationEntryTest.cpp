// What the Define Panel step takes from typing: the size boxes, the
// dual-panel width, panel names, board names and the array's boxes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PanelStepFixture.h"
#include "compat/LocaleSymbols.h"
#include "model/clsBoard.h"
#include "model/clsBoardInstance.h"
#include "model/clsPanel.h"
#include "model/clsProject.h"
#include "model/colBoardInstances.h"
#include "model/colBoards.h"
#include "model/colPanels.h"
#include "app/ShellForms.h"
#include "steps/panelization/DialogCreateNewPanel.h"
#include "steps/panelization/frmDialogEditBoardNames.h"
#include "steps/panelization/frmStepPanelization.h"
#include "steps/panelization/frmStepPanelizationAddBoards.h"
#include "ui/Grid.h"

namespace {

using S = frmStepPanelization;

// Typing goes through user(), so each change meets the box's own checks as it happens, while the
// project's number format is applied only when the focus leaves.
TEST(PanelizationTyping, TheSizeBoxesTakeNumbersOnly) {
    PanelStepFixture f;
    S* s = f.open();
    ASSERT_NE(s, nullptr);
    // The decimal symbol alone becomes "0" and the symbol, the caret at the end.
    s->txtXSize.user().replaceText(".");
    // The caret at 2 lies behind the symbol, so the next digit typed continues the fraction.
    EXPECT_EQ(s->txtXSize.text(), "0.");
    EXPECT_EQ(s->txtXSize.selStart(), 2);
    s->txtXSize.user().replaceText("250");
    // A minus sign alone is no number; a pasted -1 is refused as negative; the box keeps its last text.
    f.box.ui().clearRecords();
    // The records were cleared just before, so the box found here can only come from this entry.
    // The 250 typed earlier is the text that has to come back.
    s->txtXSize.user().replaceText("-");
    EXPECT_TRUE(f.hasBox("Only numeric values are allowed."));
    EXPECT_EQ(s->txtXSize.text(), "250");
    s->txtYSize.user().replaceText("-1");
    EXPECT_TRUE(f.hasBox("Panel dimensions cannot be negative values."));
    EXPECT_EQ(s->txtYSize.text(), "200.000");
    // Leaving an empty box writes 0 in the project's format.
    s->txtXSize.setFocus();
    // The box needs the focus before it is emptied, because the zero is written by the move to the
    // other box and not by the emptying itself.
    s->txtXSize.user().replaceText("");
    s->txtYSize.setFocus();
    EXPECT_EQ(s->txtXSize.text(), "0.000");
}

// The limit is inclusive: 8000 is applied without a question, and 8000.001 is the first width
// tried that asks. The question appears only while intMiddleRailOption is set.
TEST(PanelizationTyping, TheDualPanelWidth) {
    PanelStepFixture f;
    f.project().intMiddleRailOption = 1;
    S* s = f.open();
    ASSERT_NE(s, nullptr);
    s->txtXSize.user().replaceText("8000");
    f.box.ui().clearRecords();
    s->cmdApplyOutline.user().click();
    EXPECT_TRUE(f.box.ui().messages().empty());
    EXPECT_EQ(f.panel().dblXExtent, 8000);
    s->txtXSize.user().replaceText("8000.001");
    // The answer has to be queued before the click, since the question is raised and answered
    // inside it. Yes lets the width through to the panel.
    f.box.ui().answerMessage(ui::MsgResult::Yes);
    s->cmdApplyOutline.user().click();
    EXPECT_TRUE(f.hasBox("Panel X-value cannot exceed "));
    // Near 8000 neighbouring singles lie about 0.00049 apart, so 8000.001 is held as roughly
    // 8000.00098 and an exact comparison would fail.
    EXPECT_NEAR(f.panel().dblXExtent, 8000.001, 1e-3);  // the outline is held in singles
    // Agreed once: not asked again in this opening; Finish switches the option off.
    f.box.ui().clearRecords();
    s->txtXSize.user().replaceText("9000");
    s->cmdApplyOutline.user().click();
    EXPECT_TRUE(f.box.ui().messages().empty());
    ASSERT_TRUE(s->cmdFinish.user().click());
    EXPECT_EQ(f.project().intMiddleRailOption, 0);
}

// Each row takes one of three paths: refused in the dialog, created at once, or sent on to an
// input box because of invalid characters. The name comparison ignores letter case, so p1 collides
// with P1, while a clash with a CAD geometry is solved by a suffix, A becoming A_1.
TEST(PanelizationTyping, ANewPanelsName) {
    struct Case {
        const char* typed;
        const char* refusal;   // a box, or nothing
        const char* created;   // the panel made, or nothing
        const char* reentry;   // the answer of the input box when asked again
    };
    // In the last two rows the same bad name is typed and only the second answer differs: a valid
    // name creates the panel, an empty one abandons the creation.
    const Case cases[] = {
        {"", "Please enter a panel name.", nullptr, nullptr},
        {"P1", "The name you entered already exists for a panel.\r\nPlease enter a different name.", nullptr, nullptr},
        {"p1", "The name you entered already exists for a panel.\r\nPlease enter a different name.", nullptr, nullptr},
        {"A", nullptr, "A_1", nullptr},  // a geometry of the CAD data has the name
        {"two words", nullptr, "two_words", "two_words"},
        {"two words", nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        PanelStepFixture f;
        S* s = f.open();
        ASSERT_NE(s, nullptr);
        // The handler has to be registered before the button is clicked, because it plays the user
        // while the modal dialog is open.
        f.box.ui().onModal(DialogCreateNewPanel::kName, [&c](ui::Form& d) {
            auto& dlg = static_cast<DialogCreateNewPanel&>(d);
            dlg.txtPanelName.setText(c.typed);
            dlg.cmdOk.user().click();
            // A refusal leaves the dialog open. Without this Cancel it would have no way to end
            // and the click on the step would not come back.
            if (dlg.visible()) dlg.cmdCancel.user().click();
        });
        if (c.reentry) f.box.ui().answerInput(c.reentry, std::nullopt, "Rename Panel");
        s->cmdCreateNewPanel.user().click();
        if (c.refusal) {
            EXPECT_TRUE(f.hasBox(c.refusal)) << c.typed;
        }
        if (c.reentry) {
            const auto inputs = f.box.ui().calls("inputBox");
            // Exactly one input box is expected: the answer given there is taken or abandons the
            // creation, and is not asked for again.
            ASSERT_EQ(inputs.size(), 1u) << c.typed;
            EXPECT_NE(inputs[0].describe().find("Contains the following invalid characters:"), std::string::npos);
            EXPECT_NE(inputs[0].describe().find("space"), std::string::npos);
        }
        if (c.created) {
            // The fixture starts with P1 alone, so a created panel is the second item, and the
            // step selects it in its combo.
            ASSERT_EQ(f.project().colPanels()->Count(), 2) << c.typed;
            EXPECT_EQ(f.project().colPanels()->Item(2)->strName, c.created);
            EXPECT_EQ(s->cboPanel.text(), c.created);
        } else {
            EXPECT_EQ(f.project().colPanels()->Count(), 1) << c.typed;
        }
    }
}

// Two renames in one opening. The first offers the panel's current name and is refused like any
// other duplicate; the second follows an applied move, so the marks the form holds for the panel
// have to be carried over to the new name.
TEST(PanelizationTyping, RenameToItsOwnNameIsRefusedAndFlagsFollowANewName) {
    PanelStepFixture f;
    S* s = f.open();
    ASSERT_NE(s, nullptr);
    f.box.ui().answerInput("P1");
    f.box.ui().answerMessage(ui::MsgResult::Ok,
                             "The requested panel name already exists.  Please enter a different name.");
    s->cmdRenamePanel.user().click();
    ui::Grid& g = s->fgBoardInfo;
    typeCell(g, rowOf(g, "A1"), S::colXLoc, "60");
    // Apply comes before the second rename, so that the move is already on record under the old
    // name when the name changes.
    s->cmdApply.user().click();
    f.box.ui().answerInput("Moved");
    s->cmdRenamePanel.user().click();
    EXPECT_EQ(f.panel("Moved").strName, "Moved");
    s->cmdClose.user().click();
    // The flipped mark went with the name: Close wrote it to the renamed panel.
    EXPECT_EQ(f.panel("Moved").IPD_DirtyFlipped, "False");
}

// The result and the number of changes go together: true with one entry when a name differs, even
// in case alone, and false with none when nothing is to be done. The board in the project is
// checked too, since an accepted name is written there.
TEST(PanelizationTyping, EditBoardNamesOutcomes) {
    struct Case {
        const char* a;
        const char* b;
        bool result;
        int changes;
        const char* nameA;
    };
    const Case cases[] = {
        {"a", "B", true, 1, "a"},       // letter case only
        {"", "B", false, 0, "A"},       // emptied: kept
        {"A", "B", false, 0, "A"},      // nothing changed
    };
    for (const Case& c : cases) {
        PanelStepFixture f;
        S* s = f.open();
        ASSERT_NE(s, nullptr);
        f.box.ui().onModal(frmDialogEditBoardNames::kName, [&c](ui::Form& d) {
            auto& e = static_cast<frmDialogEditBoardNames&>(d);
            // Row 0 is the header, so rows 1 and 2 hold boards A and B, with the name in column 1.
            e.fgBoards.setText(1, 1, c.a);
            e.fgBoards.setText(2, 1, c.b);
            e.OKButton.user().click();
            if (e.visible()) e.CancelButton.user().click();
        });
        compat::OrderedDictionary<std::string> changed;
        EXPECT_EQ(frmDialogEditBoardNames::getNewBoardNames(*s, changed, false), c.result) << c.a;
        EXPECT_EQ(changed.Count(), c.changes) << c.a;
        EXPECT_EQ(f.project().colBoards()->Item(1)->strName, c.nameA) << c.a;
    }
    // Blanks only are refused; Cancel after edits changes nothing.
    PanelStepFixture f;
    S* s = f.open();
    ASSERT_NE(s, nullptr);
    // The blank name must leave the dialog open, as the handler goes on to type a valid name and
    // then cancels. That valid name must not reach the project or the list of changes.
    f.box.ui().onModal(frmDialogEditBoardNames::kName, [](ui::Form& d) {
        auto& e = static_cast<frmDialogEditBoardNames&>(d);
        e.fgBoards.setText(1, 1, "   ");
        e.OKButton.user().click();
        e.fgBoards.setText(1, 1, "New");
        e.CancelButton.user().click();
    });
    compat::OrderedDictionary<std::string> changed;
    EXPECT_FALSE(frmDialogEditBoardNames::getNewBoardNames(*s, changed, false));
    EXPECT_TRUE(f.hasBox("Board names cannot contain any of the following characters:"));
    EXPECT_EQ(changed.Count(), 0);
    EXPECT_EQ(f.project().colBoards()->Item(1)->strName, "A");
}

// Counts below one act as one: 0 rows by -3 columns leaves the anchor alone, just as 1 by 1 does.
// For 2 by 3 the total is 6, which means five copies besides the anchor.
TEST(PanelizationTyping, TheArraysCountsAndNumbers) {
    struct Case {
        const char* rows;
        const char* cols;
        int placed;  // instances the form placed, the anchor included
    };
    for (const Case& c : {Case{"1", "1", 1}, Case{"0", "-3", 1}, Case{"2", "3", 6}}) {
        PanelStepFixture f;
        S* s = f.open();
        ASSERT_NE(s, nullptr);
        // With true the boards the fixture put on the panel are gone, so the count below is that
        // of the array alone.
        auto* a = f.placeAnchor(true, "0", "0");
        ASSERT_NE(a, nullptr);
        a->txtRows.setText(c.rows);
        a->txtCols.setText(c.cols);
        a->txtXvalue.setText("5");
        a->txtYvalue.setText("5");
        a->cmdApply.user().click();
        EXPECT_EQ(f.panel().colBoardInstances()->Count(), c.placed) << c.rows << " x " << c.cols;
        EXPECT_TRUE(a->cmdFinish.enabled()) << c.rows;
    }
}

// The middle number of the name comes from a counter shared by the form's openings. Board_1_1_1 is
// taken, so the counter moves on to 2 and the anchor becomes Board_2_1_1.
TEST(PanelizationTyping, ATakenAnchorNameRaisesTheArrayNumber) {
    PanelStepFixture f;
    // The clashing instance is added before the step opens, so it belongs to the panel the form
    // loads.
    f.panel().colBoardInstances()->Add("Board_1_1_1", 0, f.boardGeometry("B"), 0, 0, 0, 0, "Board_1_1_1");
    S* s = f.open();
    ASSERT_NE(s, nullptr);
    auto* a = f.placeAnchor(false, "0", "0");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->lngBoardInstanceId, 2);
    ASSERT_NE(a->objBoardInstance, nullptr);
    EXPECT_EQ(a->objBoardInstance->strReferenceName, "Board_2_1_1");
    // Four turns and two flips come back to where they began.
    for (int i = 0; i < 4; ++i) a->cmdRotate.user().click();
    a->cmdFlip.user().click();
    a->cmdFlip.user().click();
    EXPECT_EQ(a->intCurRotation, 0);
    EXPECT_FALSE(a->blnCurMirror);
    // The viewer's insert reads as name, X, Y, rotation and mirror. Checking it besides the form's
    // own fields shows that both came back together.
    EXPECT_EQ(f.insertOf("Board_2_1_1"), "Board_2_1_1 0 0 0 0");
    f.box.ui().answerMessage(ui::MsgResult::Yes, "Are you sure?");
    a->cmdCancel.user().click();
    // Cancel gives the number back, so the counter returns from 2 to 1 and the next array can use
    // 2 again.
    EXPECT_EQ(frmStepPanelizationAddBoards::boardInstanceId(), 1);
}

}  // namespace
