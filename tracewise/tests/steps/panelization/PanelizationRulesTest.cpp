// The Define Panel step's rules case by case: the grid's fill and checks, the
// instances' commands, sizes and outline, the panel commands, the dialogs and
// the step log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PanelStepFixture.h"
#include "TestSupport.h"
#include "app/clsPlexora.h"
#include "compat/DateTime.h"
#include "compat/LocaleSymbols.h"
#include "model/clsBoard.h"
#include "model/clsBoardInstance.h"
#include "model/clsPanel.h"
#include "model/clsProject.h"
#include "model/colBoardInstances.h"
#include "model/colBoards.h"
#include "model/colPanels.h"
#include "app/ShellForms.h"
#include "shell/main/frmProjSummary.h"
#include "steps/panelization/DialogCreateNewPanel.h"
#include "steps/panelization/frmDialogEditBoardNames.h"
#include "steps/panelization/frmDialogSetBoardOffset.h"
#include "steps/panelization/frmStepPanelization.h"
#include "ui/Grid.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/VxMember.h"

namespace {

using Strings = std::vector<std::string>;
using S = frmStepPanelization;

// Counts entries already in the viewer's call log, so a caller has to turn logging on and clear
// the log just before the action it wants to measure.
int callsOf(vxeditor::VxControl& vx, vxeditor::VxMember m) {
    int n = 0;
    for (const auto& c : vx.callLog()) n += c.member == m ? 1 : 0;
    return n;
}

// The instances are altered before open(), because the grid is filled from the model while the
// step opens. Three turns show the normalising: -90 becomes 270, 89.6 is rounded to 90, and 360
// wraps to 0.
TEST(PanelizationGrid, FillLeavesOutMissingBoardsAndNormalisesTurnsAndMirrors) {
    PanelStepFixture f;
    auto& instances = *f.panel().colBoardInstances();
    instances.Item("A1")->sglRotation = -90;
    instances.Item("A1")->intMirror = 2;
    instances.Item("B1")->sglRotation = 89.6f;
    instances.Add("C1", 999, 9999, 0, 0, 0, 0, "C1");  // a board the project does not hold
    instances.Add("D1", 998, f.boardGeometry("A"), 0, 0, 360, 1, "D1");
    S* s = f.open();
    ASSERT_NE(s, nullptr);
    ui::Grid& g = s->fgBoardInfo;
    // Row 0 is the heading, so four rows mean three boards: A1, B1 and D1, with C1 left out
    // because no board has geometry 9999.
    ASSERT_EQ(g.rows(), 4);
    const Strings ids = {g.text(1, 0), g.text(2, 0), g.text(3, 0)};
    EXPECT_EQ(ids, (Strings{"A1", "B1", "D1"}));
    EXPECT_EQ(g.text(1, S::colRotation), "270");
    EXPECT_EQ(g.text(2, S::colRotation), "90");
    EXPECT_EQ(g.text(3, S::colRotation), "0");
    // A mirror value of 2 reads as not flipped, while D1's value of 1 below reads as flipped.
    EXPECT_FALSE(g.checked(1, S::colFlip));
    EXPECT_TRUE(g.checked(2, S::colFlip));
    EXPECT_TRUE(g.checked(3, S::colFlip));
    EXPECT_EQ(g.text(1, S::colXLoc), "50.000");
}

// Covers both refusals, then the two accepted entries that differ in whether they leave the row
// pending.
TEST(PanelizationGrid, LocationsAreCheckedAsTheyAreTypedAndOnlyAChangeIsPending) {
    PanelStepFixture f;
    S* s = f.open();
    ASSERT_NE(s, nullptr);
    ui::Grid& g = s->fgBoardInfo;
    const int r = rowOf(g, "A1");
    struct Case {
        const char* typed;
        const char* message;  // nullptr: accepted
    };
    // Each refusal has to put back the old text, so both cases start from 50.000 and must end
    // there.
    for (const Case& c : {Case{"abc", "Board location must be numeric."},
                          Case{"-5", "Board location must contain positive values."}}) {
        // The answer is queued before the typing, since the message comes up while the entry is
        // being committed by the key press.
        f.box.ui().answerMessage(ui::MsgResult::Ok, std::string(c.message));
        g.user().click(r, S::colXLoc);
        // The first click may do no more than make the cell current; the second one then opens the
        // editor.
        if (!g.editing()) g.user().click(r, S::colXLoc);
        g.user().replaceEditText(c.typed);
        g.user().key(13);
        // A refused entry can leave the editor open. Closing it without a commit lets the text
        // check below read the cell itself and lets the next case start afresh.
        if (g.editing()) g.cancelEditing();
        EXPECT_EQ(g.text(r, S::colXLoc), "50.000") << c.typed;
    }
    // Typing the value that is already shown is no change, so the row stays unmarked and Finish
    // stays available.
    typeCell(g, r, S::colXLoc, "50.000");
    EXPECT_FALSE(s->hasPendingBoardRows());
    EXPECT_TRUE(s->cmdFinish.enabled());
    // Zero is the lowest location accepted, although the message for -5 speaks of positive values.
    typeCell(g, r, S::colXLoc, "0");
    EXPECT_TRUE(s->hasPendingBoardRows());
    // The colour is read from the Board ID cell although the X location was edited: the mark
    // reaches beyond the changed cell.
    EXPECT_EQ(g.cellBackColor(r, S::colBoardId), s->BRIGHT_YELLOW);
    EXPECT_FALSE(s->cmdFinish.enabled());
}

// Apply checks the locations again by itself. Two bad rows must not bring up two boxes, and
// neither row may reach the model.
TEST(PanelizationGrid, TwoNegativeRowsGiveOneWarningAndStayPending) {
    PanelStepFixture f;
    S* s = f.open();
    ASSERT_NE(s, nullptr);
    ui::Grid& g = s->fgBoardInfo;
    for (int r = 1; r <= 2; ++r) {
        // setText puts the value in without the check a typed entry goes through, which is how a
        // negative number gets as far as Apply. The row then has to be marked pending by hand.
        g.setText(r, S::colXLoc, "-1");
        s->markRowPending(r);
    }
    s->cmdApply.user().click();
    int warnings = 0;
    // The comparison counts as 1 when true, so the sum is the number of boxes with exactly this
    // text.
    for (const auto& m : f.box.ui().messages()) warnings += m.text == "Board locations must contain positive values.";
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(g.cellBackColor(1, S::colBoardName), s->BRIGHT_YELLOW);
    EXPECT_EQ(g.cellBackColor(2, S::colBoardName), s->BRIGHT_YELLOW);
    // The model still holds the X of 50 it had before, not the -1 shown in the grid.
    EXPECT_EQ(f.instance("A1").sglX, 50);
}

// Counts viewer calls for work that has no counterpart in the CAD data: an Apply with nothing
// pending, and the deletion of a row that was added but not applied.
TEST(PanelizationGrid, NoViewerCallForAnUnappliedRowDeletedOrAnApplyWithoutPendingRows) {
    PanelStepFixture f;
    S* s = f.open();
    ASSERT_NE(s, nullptr);
    vxeditor::VxControl& vx = f.box.viewer();
    vx.setLogging(true);
    vx.clearCallLog();
    s->cmdApply.user().click();
    // The whole log must be empty here, which is stricter than counting one member as done for the
    // deletion further down.
    EXPECT_TRUE(vx.callLog().empty());
    s->cmdAddBoards.user().click();
    ui::Grid& g = s->fgBoardInfo;
    g.clearSelection();
    // The row just added is the last one, so this selects it and leaves A1 and B1 alone.
    g.setRowSelected(g.rows() - 1, true);
    vx.clearCallLog();
    f.box.ui().answerMessage(ui::MsgResult::Yes, "Are you sure?");
    s->cmdDeleteBoards.user().click();
    EXPECT_EQ(callsOf(vx, vxeditor::VxMember::DeleteEntity), 0);
    // Back to the heading plus A1 and B1.
    EXPECT_EQ(g.rows(), 3);
    // Nothing selected: the message, no question.
    g.clearSelection();
    f.box.ui().answerMessage(ui::MsgResult::Ok, "Please select at least one board to be deleted.");
    s->cmdDeleteBoards.user().click();
    EXPECT_EQ(g.rows(), 3);
}

// Instances are grouped by the name of their board: A1 and A2 share board A and give one line with
// the count 2.
TEST(PanelizationGrid, TheSummaryCountsBoardsByName) {
    PanelStepFixture f;
    f.panel().colBoardInstances()->Add("A2", 997, f.boardGeometry("A"), 150, 40, 0, 0, "A2");
    S* s = f.open();
    ASSERT_NE(s, nullptr);
    // The cast gives null both when the side panel is not loaded and when the loaded form is of
    // another type; the assertion after it catches either.
    auto* side = dynamic_cast<frmProjSummary*>(ShellForms::loaded(S::kSidePanel));
    ASSERT_TRUE(side && side->fgSummary);
    ui::Grid& sum = *side->fgSummary;
    // filled at the step's first opening
    EXPECT_EQ(sum.rows(), 4);
    // Refreshing a summary that is already filled must replace its lines. Lines added to the old
    // ones would take the count past four: heading, A, B and the total.
    s->refreshBoardCountSummary();
    ASSERT_EQ(sum.rows(), 4);
    EXPECT_EQ(sum.text(1, 0) + " " + sum.text(1, 1), "A 2");
    EXPECT_EQ(sum.text(2, 0) + " " + sum.text(2, 1), "B 1");
    EXPECT_EQ(sum.text(3, 0) + " " + sum.text(3, 1), "Total Boards 3");
}

// A rename changes the instance's key in the collection, so the fields that are not shown in the
// grid have to survive the change along with the location.
TEST(PanelizationInstances, ARenamedInstanceKeepsItsSensorSideAndFolderNames) {
    PanelStepFixture f;
    S* s = f.open();
    ASSERT_NE(s, nullptr);
    // Set once the panel is current: a sensor side read then would lock the placing.
    f.instance("A1").strPipSensor = "LEFT";
    f.instance("A1").strRTFHashDirectories = "HASH1";
    ui::Grid& g = s->fgBoardInfo;
    // Keys compare without regard to case: another instance's name is refused.
    f.box.ui().answerMessage(ui::MsgResult::Ok,
                             "The requested board ID already exists.  Please enter a different ID name.",
                             "Board ID Already Used");
    g.user().click(rowOf(g, "A1"), S::colBoardId);
    if (!g.editing()) g.user().click(rowOf(g, "A1"), S::colBoardId);
    g.user().replaceEditText("b1");
    g.user().key(13);
    if (g.editing()) g.cancelEditing();
    // The refused name must leave the old key in place, since the second rename below starts from
    // A1.
    EXPECT_TRUE(f.panel().colBoardInstances()->Exists("A1"));
    typeCell(g, rowOf(g, "A1"), S::colBoardId, "First");
    ASSERT_TRUE(f.panel().colBoardInstances()->Exists("First"));
    EXPECT_EQ(f.instance("First").strPipSensor, "LEFT");
    EXPECT_EQ(f.instance("First").strRTFHashDirectories, "HASH1");
    // Collections count from 1, so position 2 is the last of the two instances. Code that walks
    // the instances by position sees another order after a rename.
    EXPECT_EQ(f.panel().colBoardInstances()->Item(2)->strReferenceName, "First");  // moved to the end
    // The placing is found under the new name with its location of 50, 40 unchanged.
    EXPECT_EQ(f.insertOf("First"), "First 50 40 0 0");
}

// The offset changes the grid text and leaves the model alone: 50 + 10 gives 60 and 40 - 5 gives
// 35, while the instance keeps 50 until an Apply.
TEST(PanelizationInstances, BoardOffsetMovesTheSelectedRowsPending) {
    PanelStepFixture f;
    S* s = f.open();
    ASSERT_NE(s, nullptr);
    ui::Grid& g = s->fgBoardInfo;
    g.clearSelection();
    g.setRowSelected(rowOf(g, "A1"), true);
    // The handler is registered before the button is clicked, because the dialog is modal and the
    // handler runs inside that click.
    f.box.ui().onModal(frmDialogSetBoardOffset::kName, [](ui::Form& d) {
        auto& o = static_cast<frmDialogSetBoardOffset&>(d);
        // The leading space is deliberate input: the text is still read as 10. A negative offset
        // is taken too, unlike a negative location.
        o.txtXOff.setText(" 10");
        o.txtYOff.setText("-5");
        o.OKButton.user().click();
    });
    s->cmdBrdOffset.user().click();
    EXPECT_EQ(g.text(rowOf(g, "A1"), S::colXLoc), "60");
    EXPECT_EQ(g.text(rowOf(g, "A1"), S::colYLoc), "35");
    EXPECT_TRUE(s->hasPendingBoardRows());
    EXPECT_EQ(f.instance("A1").sglX, 50);
}

// getOffset returns true for an offset to be applied. OK with 0 and 0 gives the same false as
// Cancel does, so a caller cannot tell these two apart.
TEST(PanelizationDialogs, SetBoardOffsetAnswers) {
    PanelStepFixture f;
    S* s = f.open();
    ASSERT_NE(s, nullptr);
    struct Case {
        const char* x;
        const char* y;
        bool ok;  // OK pressed (else Cancel)
        bool result;
        double dx;
    };
    const Case cases[] = {
        {"0", "0", true, false, 0},
        {"-2.5", "0", true, true, -2.5},
        {"7", "8", false, false, 0},
    };
    for (const Case& c : cases) {
        f.box.ui().onModal(frmDialogSetBoardOffset::kName, [&c](ui::Form& d) {
            auto& o = static_cast<frmDialogSetBoardOffset&>(d);
            o.txtXOff.setText(c.x);
            o.txtYOff.setText(c.y);
            (c.ok ? o.OKButton : o.CancelButton).user().click();
        });
        // Starting at 99 shows that dx is written on the false results as well: it must come back
        // as 0 there and not keep the caller's value.
        double dx = 99, dy = 99;
        EXPECT_EQ(frmDialogSetBoardOffset::getOffset(*s, dx, dy), c.result) << c.x;
        // An exact comparison is sound here, as 0 and -2.5 have exact binary forms.
        EXPECT_EQ(dx, c.dx) << c.x;
    }
    // Too many decimals: the decimal-places message, and the dialog stays open until Cancel.
    f.project().intDecimalPlaces = 2;
    bool stayed = false;
    f.box.ui().onModal(frmDialogSetBoardOffset::kName, [&stayed](ui::Form& d) {
        auto& o = static_cast<frmDialogSetBoardOffset&>(d);
        o.txtXOff.setText("1.234");
        o.OKButton.user().click();
        // The state is taken inside the handler, between OK and Cancel; once getOffset has
        // returned, the dialog can no longer be asked whether OK left it open.
        stayed = o.isLoaded() && o.visible() && o.txtXOff.hasFocus();
        // The box keeps the focus until it holds a value it takes.
        o.txtXOff.setText("0");
        o.CancelButton.user().click();
    });
    double dx = 0, dy = 0;
    EXPECT_FALSE(frmDialogSetBoardOffset::getOffset(*s, dx, dy));
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(f.hasBox("The maximum number of decimal places that may be entered is 2."));
}

// Names are compared without regard to case, so Same and SAME clash. The length limit is met from
// both sides: A to W is 23 letters and is refused, A to V is 22 and passes.
TEST(PanelizationDialogs, EditBoardNamesRules) {
    struct Case {
        const char* a;
        const char* b;
        const char* message;  // nullptr: renamed
    };
    const Case cases[] = {
        {"Same", "SAME", "Board names must all be unique."},
        {"ABCDEFGHIJKLMNOPQRSTUVW", "B", "Board names must be at most 22 characters long."},
        {"A-1", "B", "Board names cannot contain any of the following characters:\r\n\t@ # . , : ' ` \" | ; < > / \\ - tab space"},
        {"ABCDEFGHIJKLMNOPQRSTUV", "b", nullptr},
    };
    for (const Case& c : cases) {
        // A fresh project for each case, because an accepted rename changes the board names the
        // next case would start from.
        PanelStepFixture f;
        S* s = f.open();
        ASSERT_NE(s, nullptr);
        bool open = false;
        f.box.ui().onModal(frmDialogEditBoardNames::kName, [&](ui::Form& d) {
            auto& e = static_cast<frmDialogEditBoardNames&>(d);
            e.fgBoards.setText(1, 1, c.a);
            e.fgBoards.setText(2, 1, c.b);
            e.OKButton.user().click();
            // A refused OK leaves the dialog visible. It then has to be cancelled here, or the
            // modal call would have no answer that ends it.
            open = e.visible();
            if (open) e.CancelButton.user().click();
        });
        compat::OrderedDictionary<std::string> changed;
        const bool renamed = frmDialogEditBoardNames::getNewBoardNames(*s, changed, false);
        if (c.message) {
            EXPECT_TRUE(open) << c.a;
            EXPECT_TRUE(f.hasBox(c.message)) << c.a;
            EXPECT_FALSE(renamed);
            EXPECT_EQ(changed.Count(), 0);
        } else {
            EXPECT_TRUE(renamed) << c.a;
            // Both boards count as changed: B to b is a rename although the two names differ in
            // case alone.
            EXPECT_EQ(changed.Count(), 2);
            // The new name is in the project as soon as getNewBoardNames returns, with no Apply in
            // between.
            EXPECT_EQ(f.project().colBoards()->Item(1)->strName, c.a);
        }
    }
}

// The project's name must follow the CAD data: when the viewer refuses the rename, the board keeps
// its old name, is left out of the changed list and is named in the message.
TEST(PanelizationDialogs, ABoardTheViewerCannotRenameKeepsItsName) {
    PanelStepFixture f;
    S* s = f.open();
    ASSERT_NE(s, nullptr);
    // Makes the viewer's RenameFile fail with status -8, so the new name passes the dialog's own
    // checks and fails afterwards.
    f.box.viewer().failMember(vxeditor::VxMember::RenameFile, -8);
    f.box.ui().onModal(frmDialogEditBoardNames::kName, [](ui::Form& d) {
        auto& e = static_cast<frmDialogEditBoardNames&>(d);
        e.fgBoards.setText(1, 1, "Alpha");
        e.OKButton.user().click();
    });
    compat::OrderedDictionary<std::string> changed;
    EXPECT_FALSE(frmDialogEditBoardNames::getNewBoardNames(*s, changed, false));
    EXPECT_EQ(changed.Count(), 0);
    EXPECT_EQ(f.project().colBoards()->Item(1)->strName, "A");
    EXPECT_TRUE(f.hasBox("These boards could not be renamed in the CAD data:\r\nA"));
}

// The name from the dialog is followed by two Rename Panel boxes. The first answer, p1, is refused
// as taken, and the empty second answer ends the asking without a panel.
TEST(PanelizationPanels, ANameEnteredAgainIsCheckedAgainstThePanels) {
    PanelStepFixture f;
    S* s = f.open();
    ASSERT_NE(s, nullptr);
    f.box.ui().onModal(DialogCreateNewPanel::kName, [](ui::Form& d) {
        auto& dlg = static_cast<DialogCreateNewPanel&>(d);
        dlg.txtPanelName.setText("new panel");
        dlg.cmdOk.user().click();
    });
    f.box.ui().answerInput("p1", std::nullopt, "Rename Panel");
    f.box.ui().answerInput("", std::nullopt, "Rename Panel");
    EXPECT_FALSE(DialogCreateNewPanel::LaunchCreatePanelDialog());
    const auto inputs = f.box.ui().calls("inputBox");
    // Asserted, not just expected, because the next line reads the second entry.
    ASSERT_EQ(inputs.size(), 2u);
    // The reason for refusing p1 is part of the next box's prompt, so it is looked for in the
    // second input call and not among the messages.
    EXPECT_NE(inputs[1].describe().find("The name you entered already exists for a panel."), std::string::npos);
    EXPECT_EQ(f.project().colPanels()->Count(), 1);
}

// Deletion works in two stages: the step lets go of the panel at once, while the project keeps it
// until Finish commits.
TEST(PanelizationPanels, DeletingTheOnlyPanelThenFinishingRemovesItForGood) {
    PanelStepFixture f;
    S* s = f.open();
    ASSERT_NE(s, nullptr);
    // Noted before the deletion, since the last check needs the number after the panel has left
    // the project.
    const int32_t oldGeometry = f.panel().intGeometrynumber;
    s->cmdDeletePanel.user().click();
    // Just the heading row is left, as there is no current panel whose boards could be listed.
    EXPECT_EQ(s->fgBoardInfo.rows(), 1);
    EXPECT_FALSE(s->cmdClose.enabled());
    EXPECT_FALSE(s->cmdRenamePanel.enabled());
    EXPECT_FALSE(s->cmdDeletePanel.enabled());
    EXPECT_EQ(f.project().colPanels()->Count(), 1);  // until the commit
    f.box.ui().onModal(DialogCreateNewPanel::kName, [](ui::Form& d) {
        auto& dlg = static_cast<DialogCreateNewPanel&>(d);
        dlg.txtPanelName.setText("P2");
        dlg.cmdOk.user().click();
    });
    s->txtXSize.setText("300");
    s->txtYSize.setText("200");
    s->cmdCreateNewPanel.user().click();
    ASSERT_EQ(s->cboPanel.text(), "P2");
    s->cmdAddBoards.user().click();
    typeCell(s->fgBoardInfo, 1, S::colBoardName, "A");
    s->cmdApply.user().click();
    ASSERT_TRUE(s->cmdFinish.user().click());
    // One panel again, but another one: the old panel went and P2 came in with the same commit.
    ASSERT_EQ(f.project().colPanels()->Count(), 1);
    EXPECT_EQ(f.project().colPanels()->Item(1)->strName, "P2");
    std::string name;
    int16_t type = 0, kind = 0;
    // A status other than 0 means the viewer no longer finds the old geometry, so the panel is
    // gone from the CAD data as well as from the project.
    EXPECT_NE(f.box.viewer().getGeometryHeader(static_cast<int16_t>(oldGeometry), name, type, kind), 0);
}

// Accept checks the size anew against the series set at that moment. A refusal must leave the
// extents last applied, here 20000, even though they too are above the new limit of 18000.
TEST(PanelizationSize, TooLargeAtAcceptKeepsTheExtentsOfBefore) {
    PanelStepFixture f;
    f.project().strMachineSeries = "CragW";
    S* s = f.open();
    ASSERT_NE(s, nullptr);
    s->txtXSize.setText("20000");
    s->cmdApplyOutline.user().click();
    ASSERT_EQ(f.panel().dblXExtent, 20000);
    // Another series, a second focus: the limit is 18000 now; a size typed, not applied.
    f.project().strMachineSeries = "Fell";
    f.box.parkFocus();
    s->cmdCancel.setFocus();
    s->txtXSize.setText("21000");
    // Raises the click event directly, in place of the user's click used for the other buttons.
    s->cmdAccept.click.raise();
    EXPECT_TRUE(f.hasBox("The X and Y panel settings are out of range."));
    EXPECT_EQ(f.panel().dblXExtent, 20000);
}

// The limit depends on the unit: 18 for unit 0, 18000 for unit 1 and 457.2 for unit 2.
TEST(PanelizationSize, TheLimitsByUnitAndLocale) {
    struct Case {
        int32_t unit, decimals;
        const char* text;
        const char* message;  // nullptr: passes
        bool comma = false;
    };
    // The limit itself passes and the next step above it fails, as 457.2 and 457.21 show. The
    // entry 18.004 is over the limit but gets the decimal-places message, so that check comes
    // first. 1e400 is too large for a double and is treated as no number.
    const Case cases[] = {
        {1, 3, "18000", nullptr},
        {1, 2, "18000.01", "Panel dimension cannot exceed 18000.00 in the X direction."},
        {0, 2, "18.004", "The maximum number of decimal places that may be entered is 2."},
        {0, 2, "18.01", "Panel dimension cannot exceed 18.00 in the X direction."},
        {2, 2, "457.2", nullptr},
        {2, 2, "457.21", "Panel dimension cannot exceed 457.20 in the X direction."},
        {1, 3, "0", "The size must be greater than zero."},
        {1, 3, "1e400", "Only numeric values are allowed."},
        {1, 3, "-1", "Panel dimensions cannot be negative values."},
        {0, 2, "18,01", "Panel dimension cannot exceed 18,00 in the X direction.", true},
    };
    for (const Case& c : cases) {
        PanelStepFixture f;
        // Held by a pointer declared outside the if, so the symbols stay in force until the end of
        // this round and are dropped before the next case.
        std::unique_ptr<compat::ScopedLocaleSymbols> comma;
        if (c.comma) {
            compat::LocaleSymbols symbols;
            symbols.decimal = ",";
            symbols.group = ".";
            comma = std::make_unique<compat::ScopedLocaleSymbols>(symbols);
        }
        // Units and decimals are set before the opening, so the step starts with them.
        f.units(c.unit, c.decimals);
        S* s = f.open();
        ASSERT_NE(s, nullptr);
        // Drops what the opening recorded, so that the check for no messages covers the typing and
        // the Apply alone.
        f.box.ui().clearRecords();
        // Typed (refused at once when it is no number), then applied.
        s->txtXSize.user().replaceText(c.text);
        s->cmdApplyOutline.user().click();
        if (c.message)
            EXPECT_TRUE(f.hasBox(c.message)) << c.text;
        else
            EXPECT_TRUE(f.box.ui().messages().empty()) << c.text;
    }
}

// Applying a size twice must replace the outline, not add a second one, and a size with a zero in
// it must draw none.
TEST(PanelizationOutline, RedrawnOnceOnItsLayerAndNoneForSizeZero) {
    PanelStepFixture f;
    S* s = f.open();
    ASSERT_NE(s, nullptr);
    vxeditor::VxControl& vx = f.box.viewer();
    // A panel made in the step has no outline of the CAD data.
    f.box.ui().onModal(DialogCreateNewPanel::kName, [](ui::Form& d) {
        auto& dlg = static_cast<DialogCreateNewPanel&>(d);
        dlg.txtPanelName.setText("P2");
        dlg.cmdOk.user().click();
    });
    s->txtXSize.setText("0");
    s->cmdCreateNewPanel.user().click();
    ASSERT_EQ(s->cboPanel.text(), "P2");
    const int16_t g = static_cast<int16_t>(f.panel("P2").intGeometrynumber);
    std::vector<int32_t> none;
    vx.listEntitiesOfClass(g, 18, none);
    EXPECT_TRUE(none.empty());
    // The Y size is given first, so that both sizes are above zero when the X sizes are applied.
    s->txtYSize.setText("100");
    for (const char* x : {"250", "260"}) {
        s->txtXSize.setText(x);
        s->cmdApplyOutline.user().click();
    }
    std::vector<int32_t> outline;
    ASSERT_EQ(vx.listEntitiesOfClass(g, 18, outline), 0);
    // Two sizes were applied, 250 and then 260, and one outline remains. The assertion also guards
    // the read of outline[0] below.
    ASSERT_EQ(outline.size(), 1u);
    int16_t kind = 0, graphicClass = 0, layer = 0, layerType = 0;
    // The entity gives its layer's number and the layer gives its type, so the type is found in
    // two calls.
    vx.getEntityHeader(g, outline[0], kind, graphicClass, layer);
    vx.getLayerType(layer, layerType);
    EXPECT_EQ(layerType, 34);
    EXPECT_EQ(f.panel("P2").dblXExtent, 260);
}

// The sensor sides are set before the opening, which is what locks the panel. Rotate then
// exchanges LEFT and RIGHT and leaves the placings and the panel size as they are.
TEST(PanelizationOrientation, ASensorLockedPanelSwapsTheSidesAndMovesNothing) {
    PanelStepFixture f;
    f.instance("A1").strPipSensor = "LEFT";
    f.instance("B1").strPipSensor = "RIGHT";
    S* s = f.open();
    ASSERT_NE(s, nullptr);
    const Strings before = f.inserts();
    // The disabled size box is the sign that the lock is in force before Rotate is tried.
    EXPECT_FALSE(s->txtXSize.enabled());
    s->cmdRotate.user().click();
    EXPECT_EQ(f.instance("A1").strPipSensor, "RIGHT");
    EXPECT_EQ(f.instance("B1").strPipSensor, "LEFT");
    EXPECT_EQ(f.inserts(), before);
    EXPECT_EQ(s->txtXSize.text(), "300.000");
}

// Cancel must still close the step and write its closing log line when one viewer call on the way
// fails. The failure goes to the error log with the procedure's name and the status.
TEST(PanelizationCancel, AFailingViewerCallIsLoggedAndTheRestRuns) {
    PanelStepFixture f;
    S* s = f.open();
    ASSERT_NE(s, nullptr);
    f.box.viewer().failMember(vxeditor::VxMember::SetFileShown, -8);
    f.box.ui().answerMessage(ui::MsgResult::Ok, "Any changes made since entering this process will be lost.");
    s->cmdCancel.user().click();
    EXPECT_EQ(frmStepPanelization::loadedStep(), nullptr);
    EXPECT_TRUE(f.logHas("End Panelization Cancel"));
    const std::string errors = twtest::readFileBytes(f.box.root() / "Rxx/log/tracewise.log");
    EXPECT_NE(errors.find("Error in frmStepPanelization:cmdCancel_Click"), std::string::npos);
    EXPECT_NE(errors.find("Hiding a board block failed with status -8"), std::string::npos);
    EXPECT_EQ(f.instance("A1").sglX, 50);
    // No box: the user only sees the step close.
    for (const auto& m : f.box.ui().messages()) EXPECT_EQ(m.title.find("Error"), std::string::npos) << m.text;
}

// The step log of an opening, a Cancel and a Finish at a fixed time.
class PanelizationLog : public ::testing::Test {
protected:
    // The golden logs are compared byte for byte, so the time has to be fixed. The member f is
    // built before this body runs, so the fixed time holds for what the test does and not for the
    // building of the fixture.
    PanelizationLog() { compat::DateTime::setClock([] { return compat::DateTime{2026, 12, 27, 9, 5, 7}; }); }
    // Takes the fixed clock away again, since it is set for the whole process and would otherwise
    // reach later tests.
    ~PanelizationLog() override { compat::DateTime::setClock({}); }

    static std::string golden(const std::string& name) {
        return twtest::readFileBytes(twtest::sourceDir() / "tracewise/tests/steps/panelization/golden" / name);
    }
    // Reads the whole file afresh at each call, so each golden file must match the complete log as
    // it stands at that point.
    std::string log() { return twtest::readFileBytes(f.box.root() / "Rxx/log" / S::kLogName); }

    PanelStepFixture f;
};

TEST_F(PanelizationLog, OpeningCancelAndFinish) {
    S* s = f.open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(log(), golden("opening.log"));
    f.box.ui().answerMessage(ui::MsgResult::Ok, "Any changes made since entering this process will be lost.");
    s->cmdCancel.user().click();
    EXPECT_EQ(log(), golden("cancel.log"));
    // Cancel has unloaded the step, so the old pointer must not be used again; s takes the newly
    // opened one.
    s = f.open();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->cmdFinish.user().click());
    EXPECT_EQ(log(), golden("finish.log"));
}

}  // namespace
