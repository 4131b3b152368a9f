/*
 * Drives the land pattern editor form through a scripted user interface and compares what its
 * grids, its viewer and the project model hold afterwards. Pad data sits in three places: the text
 * of the pad grid, the working copy in colNewPads, and the model's own pads. Apply carries changed
 * rows into the working copy and the drawing, Finish carries the working copy into the model, and
 * Cancel puts the drawing back and leaves the pads' data alone. Message box answers are queued
 * before the click that raises the box, and records are cleared before a step whose boxes are
 * counted.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "EditorWorld.h"
#include "WholeProjectFile.h"
#include "app/clsPlexora.h"
#include "compat/LocaleSymbols.h"
#include "compat/Numbers.h"
#include "model/clsAttribute.h"
#include "model/clsPad.h"
#include "model/clsProject.h"
#include "model/colAttributes.h"
#include "model/colPackageLibraries.h"
#include "model/clsPadStack.h"
#include "model/colPadStacks.h"
#include "model/colPads.h"
#include "app/ShellForms.h"
#include "app/frmPlexoraProgressBar.h"
#include "shell/main/frmProjSummary.h"
#include "shell/main/mdiPlexora.h"
#include "steps/landpatterneditor/EditorSupport.h"
#include "ui/ScriptedUi.h"

using namespace lpe_test;

namespace {

// Starts at row 1, so the header row is left out and the result lines up with the data rows:
// element 0 is row 1.
std::vector<std::string> column(const ui::Grid& g, int c) {
    std::vector<std::string> out;
    for (int r = 1; r < g.rows(); ++r) out.push_back(g.text(r, c));
    return out;
}

// Gives the viewer's entity position for the pad in row r, taken from a hidden column. Read it
// afresh after Apply, because a replaced insert gets a new position. Blank text makes std::stoi
// throw.
int32_t dataPos(const E& e, int r) { return std::stoi(e.vsgLandPattern.text(r, E::colDataPos)); }

}  // namespace

// The cells' short way through plain numbers reads every text as the regional parse does.
TEST(LandPatternEditorCells, NumbersReadAsTheRegionalParseReadsThem) {
    // Covers signs, negative zero, bare separators, grouping and exponents. The long texts
    // straddle 15 digits, the number of decimal digits a double is sure to keep.
    const std::vector<std::string> texts = {"0", "-0", "-0.000", "1.2", "1,2", "1.200", "-1000.000", "0.1", ".5",
                                            "5.", "-", "", "1e3", " 7 ", "+3", "1,000.5", "1.000,5", "1.2.3", "--1",
                                            "12a", "123456789012345", "1234567890123456", "0.000000000000001",
                                            "999999999999999.9", "00000000000000000001", "-.25"};
    // The second symbol set swaps the two separators, so one text is read in opposite senses: in
    // "1.200" the point is the decimal sign under the first set and the group sign under the
    // second.
    compat::LocaleSymbols comma = compat::LocaleSymbols::englishUS();
    comma.decimal = ",";
    comma.group = ".";
    for (const compat::LocaleSymbols& symbols : {compat::LocaleSymbols::englishUS(), comma}) {
        compat::ScopedLocaleSymbols scoped(symbols);
        for (const std::string& t : texts) {
            double fast = 7, full = 7;
            const bool read = lpeditor::numeric(t, fast);
            EXPECT_EQ(read, compat::tryParseRegionalNumber(t, full)) << t << " with " << symbols.decimal;
            // For a refused text only the refusal has to agree; the values left in the two outputs
            // are not compared.
            if (!read) continue;
            EXPECT_EQ(fast, full) << t << " with " << symbols.decimal;
            // -0.0 and 0.0 compare equal, so "-0" and "-0.000" need this separate look at the
            // sign.
            EXPECT_EQ(std::signbit(fast), std::signbit(full)) << t;
        }
    }
}

// The pads are altered before open(), because the editor fills its grids from the model while
// opening. The rotation 44.6 must show as "45", which tells rounding from cutting off the
// decimals.
TEST(LandPatternEditorOpening, GridsAsTheModelHoldsThem) {
    EditorWorld x;
    clsLandPattern& so8 = x.landPattern("SO8");
    so8.colPads()->Item("3")->sglRotation = 44.6f;
    // No pad stack has this geometry number, so row 4 must show a blank stack name while row 5
    // still shows its own.
    so8.colPads()->Item("4")->intGeometrynumber = 9999;
    E& e = x.open();
    EXPECT_EQ(mdiPlexora::instance().splitter.pane(0).form(), &e);
    EXPECT_EQ(e.fraLandPattern.caption(), "Edit Land Pattern: SO8");
    EXPECT_EQ(column(e.vsgLandPattern, E::colPadName),
              (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8"}));
    EXPECT_EQ(e.vsgLandPattern.text(3, E::colRotation), "45");
    EXPECT_EQ(e.vsgLandPattern.text(4, E::colPadStack), "");
    EXPECT_EQ(e.vsgLandPattern.text(5, E::colPadStack), "PS_SO8");
    EXPECT_TRUE(e.vsgLandPattern.colHidden(E::colDataPos));
    EXPECT_TRUE(e.vsgLandPattern.colHidden(E::colPadGeom));
    EXPECT_TRUE(e.vsgPadStack.colHidden(E::colGeomNum));
    EXPECT_EQ(column(e.vsgPadStack, E::colStackName),
              (std::vector<std::string>{"P3", "PS_0603", "PS_0603_23", "PS_BALL20", "PS_SO8", "PS_SO8_24", "PS_TH60"}));
    EXPECT_EQ(e.vsgPadStack.text(rowOf(e.vsgPadStack, E::colStackName, "PS_TH60"), E::colSurface), "Both");
    EXPECT_EQ(e.vsgPadStack.text(1, E::colSurface), "Top");
    // Compares just the first entry of the list, whose length depends on the number: one for "#",
    // the digits, and four for ";P3|". With a number of 12 that is 1 + 2 + 4 = 7 characters,
    // "#12;P3|".
    EXPECT_EQ(e.strPadStackComboList.substr(0, 1 + e.vsgPadStack.text(1, E::colGeomNum).size() + 4),
              "#" + e.vsgPadStack.text(1, E::colGeomNum) + ";P3|");
    // Opening alone counts as no edit and selects no row, so Apply and the group button start
    // disabled.
    EXPECT_FALSE(e.blnLandPatternEdited);
    EXPECT_FALSE(e.cmdApply.enabled());
    EXPECT_FALSE(e.cmdEditGroup.enabled());
    EXPECT_EQ(e.vsgLandPattern.selectedCount(), 0);
    EXPECT_EQ(g_clsPlexora->strActiveForm, E::kName);
    EXPECT_TRUE(e.cmdExit.hasFocus());
    // Every pad painted grey; a click selects its row and paints it "Marked".
    for (int r = 1; r < e.vsgLandPattern.rows(); ++r) {
        // The data position in the grid must lead to a live entity with a colour of its own; the
        // assert stops the test before either is dereferenced.
        const auto* entity = x.vx().document().entity(dataPos(e, r));
        ASSERT_TRUE(entity && entity->colour);
        EXPECT_EQ(*entity->colour, (vxeditor::VxColour{95, 95, 95}));
    }
    // One click does three things checked below: it marks the pad, enables the group button and
    // opens the cell editor.
    e.vsgLandPattern.user().click(6, E::colPadName);
    EXPECT_EQ(*x.vx().document().entity(dataPos(e, 6))->colour, (vxeditor::VxColour{128, 128, 255}));
    EXPECT_TRUE(e.cmdEditGroup.enabled());
    // Down from the cell editor: the next row's pad is marked, the one left grey again.
    ASSERT_TRUE(e.vsgLandPattern.editing());
    e.vsgLandPattern.user().key(ui::keys::Down);
    EXPECT_EQ(e.vsgLandPattern.row(), 7);
    EXPECT_EQ(*x.vx().document().entity(dataPos(e, 7))->colour, (vxeditor::VxColour{128, 128, 255}));
    EXPECT_EQ(*x.vx().document().entity(dataPos(e, 6))->colour, (vxeditor::VxColour{95, 95, 95}));
}

// The cases run one after another on row 2 of the same open form, so an accepted value stays in
// place for the cases after it. Uniqueness is not judged here; that waits for Apply.
TEST(LandPatternEditorCells, ChecksAndTheChangedRowMarker) {
    EditorWorld x;
    // Has to be set before the form opens. With three places "1.2" is shown as "1.200", and 1.2345
    // further down has one decimal too many.
    x.w.project().intDecimalPlaces = 3;
    E& e = x.open();
    ui::Grid& g = e.vsgLandPattern;
    // An empty message means that no box may appear, "*" means exactly one box with whatever text,
    // and any other text must equal that of the last box.
    struct Case {
        int col;
        std::string typed;
        bool accepted;
        std::string shown;  // the cell afterwards when accepted
        std::string message;
    };
    // Pad numbers must lie in 1 to 32767, the top of a signed 16-bit integer, and both edges are
    // tried. Halves round to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. Rotation stops
    // at 359, so 359.5 is refused, without a box.
    const std::vector<Case> cases = {
        {E::colPadName, "ab-c", true, "AB-C", ""},
        {E::colPadName, "12", true, "12", ""},
        {E::colPadNo, "0", false, "", "Pad number needs to be greater than 0"},
        {E::colPadNo, "-3", false, "", "Pad number needs to be greater than 0"},
        {E::colPadNo, "32768", false, "", "Pad number exceeds max value of 32767."},
        {E::colPadNo, "32767", true, "32767", ""},
        {E::colPadNo, "2.5", true, "2", ""},
        {E::colPadNo, "3.5", true, "4", ""},
        {E::colPadNo, "abc", false, "", ""},
        {E::colPadNo, "1e300", false, "", "Pad number exceeds max value of 32767."},
        {E::colRotation, "359", true, "359", ""},
        {E::colRotation, "359.5", false, "", ""},
        {E::colRotation, "-1", false, "", ""},
        {E::colXLoc, "1.2", true, "1.200", ""},
        {E::colXLoc, "nan", false, "", ""},
        {E::colXLoc, "1e300", false, "", ""},
        // 30 digits: refused by the decimals rule first (its regional text is in E form).
        {E::colPadNo, "123456789012345678901234567890", false, "", "*"},
    };
    for (const Case& c : cases) {
        // Drops the boxes of the case before, so the checks below see this edit's boxes alone.
        x.w.ui().clearRecords();
        const bool ok = EditorWorld::edit(g, 2, c.col, c.typed);
        EXPECT_EQ(ok, c.accepted) << c.typed;
        if (ok) {
            EXPECT_EQ(g.text(2, c.col), c.shown) << c.typed;
        }
        const auto messages = x.w.ui().messages();
        if (c.message.empty())
            EXPECT_TRUE(messages.empty()) << c.typed;
        else if (c.message == "*")
            EXPECT_EQ(messages.size(), 1u) << c.typed;
        else
            EXPECT_TRUE(!messages.empty() && messages.back().text == c.message) << c.typed;
    }
    // A refused edit that changed the text still marks the row.
    EXPECT_EQ(g.cellBackColor(2, 0), E::kChangedRow);
    // Together with column 0 this checks both ends of the row: the mark covers the whole row, not
    // just the edited cell.
    EXPECT_EQ(g.cellBackColor(2, g.cols() - 1), E::kChangedRow);
    EXPECT_TRUE(e.cmdApply.enabled());
    // Add stays disabled while a changed row waits for Apply.
    EXPECT_FALSE(e.cmdAdd.enabled());
    // The same text typed back leaves a row unmarked.
    EXPECT_TRUE(EditorWorld::edit(g, 5, E::colPadNo, g.text(5, E::colPadNo)));
    EXPECT_NE(g.cellBackColor(5, E::colPadNo), E::kChangedRow);
    // 1.2345 with three decimals: the decimal-places message.
    x.w.ui().clearRecords();
    EXPECT_FALSE(EditorWorld::edit(g, 6, E::colXLoc, "1.2345"));
    EXPECT_EQ(x.w.ui().messages().size(), 1u);
}

// One pick from the pad-stack list commits it: the row is marked, Apply is
// enabled and the pad stack's geometry goes with it. Picking the stack shown
// or closing the list changes nothing; no editor stays open after any of them.
TEST(LandPatternEditorCells, APickFromThePadStackListCommitsIt) {
    EditorWorld x;
    E& e = x.open();
    ui::Grid& g = e.vsgLandPattern;
    const int r = 5;
    ASSERT_EQ(g.text(r, E::colPadStack), "PS_SO8");
    struct Case {
        const char* name;
        const char* pick;  // null: the list is closed without a pick
        bool changes;
    };
    // The order matters, as the three cases share one form: once "another stack" has been picked,
    // the row stays marked and Apply stays enabled, so the two cases that change nothing must come
    // first.
    for (const Case& c : {Case{"the stack shown", "PS_SO8", false}, Case{"the list closed", nullptr, false},
                          Case{"another stack", "P3", true}}) {
        SCOPED_TRACE(c.name);
        // Puts the current cell on another column first, so the next click enters the pad stack
        // cell anew and drops its list.
        g.user().click(r, E::colPadName);
        g.user().click(r, E::colPadStack);
        ASSERT_TRUE(g.editorListDropped());
        int entry = -1;
        std::string geom;
        // Looks up the entry by its shown name and keeps its attached data, the geometry number
        // that must end up in the hidden geometry column. If the name is missing, entry stays -1
        // and the assert below stops the test.
        for (int i = 0; i < g.comboCount(); ++i)
            if (c.pick && g.comboItem(i) == c.pick) {
                entry = i;
                geom = g.comboData(i);
            }
        if (c.pick) {
            ASSERT_GE(entry, 0);
            EXPECT_TRUE(g.user().pick(entry));
        } else {
            EXPECT_TRUE(g.user().dismissList());
        }
        EXPECT_FALSE(g.editing());
        EXPECT_EQ(e.cmdApply.enabled(), c.changes);
        // The mark is looked for in the name column, which was not edited, so this also shows that
        // it covers the row.
        EXPECT_EQ(g.cellBackColor(r, E::colPadName) == E::kChangedRow, c.changes);
        if (c.changes) {
            EXPECT_EQ(g.text(r, E::colPadStack), c.pick);
            EXPECT_EQ(g.text(r, E::colPadGeom), geom);
        }
    }
}

// Apply checks the whole grid before it takes anything over: first each name's form, then names
// for repeats, then numbers for repeats. A failed check leaves Apply enabled so that the user can
// correct the grid and try again.
TEST(LandPatternEditorApply, NameRulesAndUniqueness) {
    EditorWorld x;
    E& e = x.open();
    ui::Grid& g = e.vsgLandPattern;
    struct Case {
        std::vector<std::pair<int, std::string>> names;
        std::string begins;
        bool stops;
    };
    // The first name has 17 characters, one above the limit. Names that differ only in case count
    // as equal, and the box names the lower row's spelling, "a1". The UTF-8 texts are split before
    // the "1" because the hex escape would otherwise take that digit in.
    const std::vector<Case> cases = {
        {{{1, "12345678901234567"}}, "Illegal pad name found.\r\n\r\nThe pad name 12345678901234567 is not valid\r\n", true},
        {{{1, ".."}}, "Illegal pad name found.\r\n\r\nThe pad name .. is not valid.", true},
        {{{1, ""}}, "Illegal pad name found.\r\n\r\nThe pad name  is not valid.", true},
        {{{1, "A1"}, {2, "a1"}}, "Pad name should be unique. Please check the pad name a1", true},
        // ÿ1 and Ÿ1 upper-case alike.
        {{{1, "\xC3\xBF" "1"}, {2, "\xC5\xB8" "1"}}, "Pad name should be unique. Please check the pad name \xC5\xB8" "1", true},
        {{{1, std::string(10000, 'N')}}, "Illegal pad name found.\r\n\r\nThe pad name NNNN", true},
    };
    // A real edit in an unrelated row enables Apply. The names under test are then written with
    // setText, which goes past the cell editor and its own checks.
    EXPECT_TRUE(EditorWorld::edit(g, 3, E::colXLoc, "-5"));
    for (const Case& c : cases) {
        for (const auto& [r, n] : c.names) g.setText(r, E::colPadName, n);
        x.w.ui().clearRecords();
        e.cmdApply.user().click();
        const auto m = x.w.ui().messages();
        ASSERT_FALSE(m.empty());
        // Only the beginning is compared, since the text may go on after it, as with the name of
        // 10000 characters.
        EXPECT_EQ(m.front().text.substr(0, c.begins.size()), c.begins);
        EXPECT_TRUE(e.cmdApply.enabled());
        // Gives both rows legal, distinct names again, so a case of one row is not disturbed by
        // the case before it.
        g.setText(1, E::colPadName, "1");
        g.setText(2, E::colPadName, "2");
    }
    // A repeated number above a repeated name: the name is reported; numbers compare trimmed.
    const std::string no1 = g.text(1, E::colPadNo), no2 = g.text(2, E::colPadNo);
    const std::string name4 = g.text(4, E::colPadName), name5 = g.text(5, E::colPadName);
    g.setText(1, E::colPadNo, "7");
    g.setText(2, E::colPadNo, " 7 ");
    g.setText(4, E::colPadName, "x");
    g.setText(5, E::colPadName, "X");
    // The first pass has both clashes and reports the name, although the repeated numbers stand in
    // higher rows. The end of that pass restores the names, so the second pass reaches the
    // numbers.
    for (const char* expected : {"Pad name should be unique. Please check the pad name X",
                                 "Pad numbers should be unique. Please check the pad number 7"}) {
        x.w.ui().clearRecords();
        e.cmdApply.user().click();
        ASSERT_EQ(x.w.ui().messages().size(), 1u);
        EXPECT_EQ(x.w.ui().messages()[0].text, expected);
        EXPECT_TRUE(e.cmdApply.enabled());
        g.setText(4, E::colPadName, name4);
        g.setText(5, E::colPadName, name5);
    }
    g.setText(1, E::colPadNo, no1);
    g.setText(2, E::colPadNo, no2);
    // "A1 " is offered as "A1", and then it is a duplicate of the row below.
    g.setText(1, E::colPadName, "A1 ");
    g.setText(2, E::colPadName, "A1");
    x.w.ui().clearRecords();
    x.w.ui().answerMessage(ui::MsgResult::Yes, std::nullopt, std::string("Auto change illegal pad name?"));
    e.cmdApply.user().click();
    // Two boxes, the offer and then the repeat, show that uniqueness is judged on the corrected
    // names: "A1 " and "A1" differ until the blank is removed.
    ASSERT_EQ(x.w.ui().messages().size(), 2u);
    EXPECT_EQ(x.w.ui().messages()[1].text, "Pad name should be unique. Please check the pad name A1");
    g.setText(2, E::colPadName, "2");
    // 16 characters pass; "ab-c" is offered as "ABC".
    g.setText(1, E::colPadName, "1234567890123456");
    g.setText(2, E::colPadName, "AB-C");
    x.w.ui().answerMessage(ui::MsgResult::Yes, std::nullopt, std::string("Auto change illegal pad name?"));
    e.cmdApply.user().click();
    EXPECT_EQ(g.text(2, E::colPadName), "ABC");
    // A successful Apply disables its own button and sets the flag that records an applied edit.
    EXPECT_FALSE(e.cmdApply.enabled());
    EXPECT_TRUE(e.blnLandPatternEdited);
}

// Swapping two names leaves both rows called "2" for a moment, which the cell editor must allow.
// The working pads are looked up by name, so after Apply the pad once found under "1" must be
// found under "2" with all its data.
TEST(LandPatternEditorApply, SwapKeepsEachPadsDataAndAppliedRowsLoseTheirMark) {
    EditorWorld x;
    clsLandPattern& so8 = x.landPattern("SO8");
    // The group texts and the pad numbers read below tell the two pads apart after the swap. They
    // are set in the model before open(), so that the working copy picks them up.
    so8.colPads()->Item("1")->strXGroup = "G1";
    so8.colPads()->Item("2")->strXGroup = "G2";
    E& e = x.open();
    ui::Grid& g = e.vsgLandPattern;
    const int32_t n1 = e.colNewPads->Item("1")->lngNumber, n2 = e.colNewPads->Item("2")->lngNumber;
    EXPECT_TRUE(EditorWorld::edit(g, 1, E::colPadName, "2"));
    EXPECT_TRUE(EditorWorld::edit(g, 2, E::colPadName, "1"));
    EXPECT_TRUE(EditorWorld::edit(g, 3, E::colXLoc, "-100"));
    e.cmdApply.user().click();
    EXPECT_EQ(e.colNewPads->Item("2")->strXGroup, "G1");
    EXPECT_EQ(e.colNewPads->Item("2")->lngNumber, n1);
    EXPECT_EQ(e.colNewPads->Item("1")->strXGroup, "G2");
    EXPECT_EQ(e.colNewPads->Item("1")->lngNumber, n2);
    EXPECT_FLOAT_EQ(e.colNewPads->Item("3")->sglXLocation, -100);
    // The pad number is kept as an attribute too, and Apply must leave it in step with the grid.
    EXPECT_EQ(e.colNewPads->Item("3")->colAttributes()->Item("PINNR")->strValueAsStored(), g.text(3, E::colPadNo));
    for (int r = 1; r < g.rows(); ++r) EXPECT_EQ(g.cellBackColor(r, 1), ui::colours::White);
    // The viewer holds the renamed inserts at the new data positions.
    int16_t inserted = 0, mirror = 0, itype = 0;
    float px = 0, py = 0, scale = 0, rot = 0;
    std::string name;
    // getInsert returns 0 on success and fills the variables passed to it. Row 1 now carries the
    // name "2", and so must the insert at its position.
    EXPECT_EQ(x.vx().getInsert(static_cast<int16_t>(so8.intGeometrynumber), dataPos(e, 1), inserted, px, py, scale, rot,
                               mirror, itype, name),
              0);
    EXPECT_EQ(name, "2");
    // The model's pads change only at Finish.
    EXPECT_EQ(so8.colPads()->Item("1")->strXGroup, "G1");
    EXPECT_TRUE(e.cmdAdd.enabled());
}

// The angle that decides is the pad's rotation plus the turn of the insert inside the stack. An
// odd number of quarter turns swaps the X and Y sizes: 0 less 90 is -90, or 270, three turns,
// swapped; 270 less 90 is 180, two turns, not swapped; 200 less 90 is 110, one turn from 20,
// swapped.
TEST(LandPatternEditorApply, SizesTurnAcrossAtQuarterTurnsAlsoFromBelowZero) {
    EditorWorld x;
    E& e = x.open();
    ui::Grid& g = e.vsgLandPattern;
    const clsPadStack& ps = *x.w.board("A").colPadStacks()->Item(g.text(1, E::colPadGeom));
    // The pad stack's aperture insert turned by -90: the sum -90 is 270. Off
    // the 90-degree grid the quarter turns count from the pad's own remainder
    // (190 less 90 is 100, a quarter turn from 10; 45 less 90 is -45, a
    // quarter turn from 45; 300 less 90 is 210, two from 30).
    vxeditor::VxControl::IntList elements;
    ASSERT_EQ(x.vx().listEntities(static_cast<int16_t>(ps.intGeometrynumber), elements), 0);
    for (int32_t el : elements) x.vx().rotateInsert(static_cast<int16_t>(ps.intGeometrynumber), el, -90);
    struct Case {
        int row;
        std::string rotation;
        bool across;
    };
    const Case cases[] = {{1, "0", true},   {2, "90", false}, {3, "180", true}, {4, "270", false},
                          {5, "190", true}, {6, "45", true},  {7, "200", true}, {8, "300", false}};
    ASSERT_GE(g.rows(), 9);
    for (const Case& c : cases) {
        EXPECT_TRUE(EditorWorld::edit(g, c.row, E::colRotation, c.rotation));
        // A rotation equal to the one already shown would leave the row unmarked, so each row also
        // gets a new Y location to have Apply work on it.
        EXPECT_TRUE(EditorWorld::edit(g, c.row, E::colYLoc, "-" + std::to_string(c.row)));
    }
    e.cmdApply.user().click();
    // With equal sizes a swap could not be seen and the checks below would prove nothing.
    ASSERT_NE(ps.dblXSize, ps.dblYSize);
    for (const Case& c : cases) {
        const clsPad& pad = *e.colNewPads->Item(g.text(c.row, E::colPadName));
        EXPECT_FLOAT_EQ(pad.sglXSize, static_cast<float>(c.across ? ps.dblYSize : ps.dblXSize)) << c.rotation;
        EXPECT_FLOAT_EQ(pad.sglYSize, static_cast<float>(c.across ? ps.dblXSize : ps.dblYSize)) << c.rotation;
    }
}

// Row 1 uses a stack whose insert is turned by 90, and row 2 a stack with no insert to give an
// angle. If the angle of row 1 lived on into row 2, the sizes of P3 would come out swapped.
TEST(LandPatternEditorApply, EachRowStartsItsOrientationFromZero) {
    EditorWorld x;
    E& e = x.open();
    ui::Grid& g = e.vsgLandPattern;
    const int16_t so8Stack = static_cast<int16_t>(std::stoi(g.text(1, E::colPadGeom)));
    const std::string p3Key = e.vsgPadStack.text(rowOf(e.vsgPadStack, E::colStackName, "P3"), E::colGeomNum);
    const int16_t p3 = static_cast<int16_t>(std::stoi(p3Key));
    // SO8's pad turned by 90 inside its stack; P3 without any element.
    vxeditor::VxControl::IntList elements;
    x.vx().listEntities(so8Stack, elements);
    for (int32_t el : elements) x.vx().rotateInsert(so8Stack, el, 90);
    // The list is used again for the other stack, so the first stack's positions are dropped
    // before it is filled.
    elements.clear();
    x.vx().listEntities(p3, elements);
    for (int32_t el : elements) x.vx().deleteEntity(p3, el);
    EXPECT_TRUE(EditorWorld::edit(g, 1, E::colYLoc, "1"));
    EXPECT_TRUE(EditorWorld::edit(g, 2, E::colYLoc, "2"));
    // The stack's name and geometry number are two cells that belong together, and setText does
    // not carry one over to the other. The Y edit above has already marked the row.
    g.setText(2, E::colPadStack, "P3");
    g.setText(2, E::colPadGeom, p3Key);
    // Makes the sizes of P3 differ, 40 by 60, so that a wrong swap would show.
    x.w.board("A").colPadStacks()->Item(p3Key)->dblYSize = 60;
    e.cmdApply.user().click();
    const clsPadStack& so8 = *x.w.board("A").colPadStacks()->Item(std::to_string(so8Stack));
    EXPECT_FLOAT_EQ(e.colNewPads->Item("1")->sglXSize, static_cast<float>(so8.dblYSize));
    // P3 keeps its own sizes: nothing of row 1's angle carries over.
    EXPECT_FLOAT_EQ(e.colNewPads->Item("2")->sglXSize, 40);
    EXPECT_FLOAT_EQ(e.colNewPads->Item("2")->sglYSize, 60);
    EXPECT_EQ(e.colNewPads->Item("2")->intGeometrynumber, p3);
}

// Apply deletes a pad's old insert and draws a new one, and either step can be refused. In both
// cases the pad must stay drawn and the working copy must agree with the drawing.
TEST(LandPatternEditorApply, AViewerRefusalEndsTheWalkAndKeepsThePadDrawn) {
    EditorWorld x;
    clsLandPattern& so8 = x.landPattern("SO8");
    const int16_t geom = static_cast<int16_t>(so8.intGeometrynumber);
    E& e = x.open();
    ui::Grid& g = e.vsgLandPattern;
    // A positive result of the delete is a failure: nothing replaced, nothing applied.
    EXPECT_TRUE(EditorWorld::edit(g, 1, E::colXLoc, "-50"));
    EXPECT_TRUE(EditorWorld::edit(g, 2, E::colXLoc, "-60"));
    x.vx().failMember(vxeditor::VxMember::DeleteEntity, 1);
    e.cmdApply.user().click();
    // Lifted before the checks, so that the viewer answers normally from here on.
    x.vx().clearFailures();
    EXPECT_FLOAT_EQ(e.colNewPads->Item("1")->sglXLocation, so8.colPads()->Item("1")->sglXLocation);
    // Row 2 was changed as well, yet it keeps the model's value: the walk over the rows ended at
    // row 1.
    EXPECT_FLOAT_EQ(e.colNewPads->Item("2")->sglXLocation, so8.colPads()->Item("2")->sglXLocation);
    int16_t inserted = 0, mirror = 0, itype = 0;
    float px = 0, py = 0, scale = 0, rot = 0;
    std::string name;
    EXPECT_EQ(x.vx().getInsert(geom, dataPos(e, 1), inserted, px, py, scale, rot, mirror, itype, name), 0);
    // The grid and the working pad must still name the same insert, or later edits would reach for
    // the wrong entity.
    EXPECT_EQ(e.colNewPads->Item("1")->lngDataPosition, dataPos(e, 1));

    // A refused insert (P3's geometry is gone from the viewer): the old insert
    // comes back from the snapshot and a box names the pad.
    int16_t p3 = 0;
    x.vx().findGeometryByName("P3", -1, p3);
    // Only the viewer loses the geometry. The board still has the pad stack, so the list goes on
    // offering P3 as its first entry.
    x.vx().deleteGeometry(p3);
    g.user().click(1, E::colPadStack);
    ASSERT_TRUE(g.editorHasList());
    g.user().pick(0);
    EXPECT_EQ(g.text(1, E::colPadStack), "P3");
    EXPECT_EQ(g.text(1, E::colPadGeom), std::to_string(p3));
    x.w.ui().clearRecords();
    e.cmdApply.user().click();
    const auto m = x.w.ui().messages();
    ASSERT_FALSE(m.empty());
    EXPECT_NE(m.back().text.find("pad 1"), std::string::npos);
    // The pad is still drawn where the working copy has it.
    EXPECT_EQ(x.vx().getInsert(geom, dataPos(e, 1), inserted, px, py, scale, rot, mirror, itype, name), 0);
    // px comes from the getInsert call just above, so this compares the restored insert with the
    // working pad.
    EXPECT_FLOAT_EQ(px, e.colNewPads->Item("1")->sglXLocation);
}

// Rows are applied from the top and each loses its mark once it is done. An error at row 2
// therefore leaves row 1 applied and white, and row 2 marked for another try.
TEST(LandPatternEditorApply, ARunTimeErrorIsShownAndOnlyTheAppliedRowsLoseTheirMark) {
    EditorWorld x;
    E& e = x.open();
    ui::Grid& g = e.vsgLandPattern;
    EXPECT_TRUE(EditorWorld::edit(g, 1, E::colXLoc, "-50"));
    EXPECT_TRUE(EditorWorld::edit(g, 2, E::colXLoc, "-60"));
    // Row 2 on P3, which the board then no longer holds: reading it raises.
    const std::string p3 = e.vsgPadStack.text(1, E::colGeomNum);
    // Changes just the hidden geometry number, which is what the lookup of the pad stack uses.
    g.setText(2, E::colPadGeom, p3);
    x.w.board("A").colPadStacks()->Remove(p3);
    x.w.ui().clearRecords();
    e.cmdApply.user().click();
    const auto m = x.w.ui().messages();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].title, "frmStepLandPatternEditor, cmdApply_Click");
    EXPECT_EQ(g.cellBackColor(1, 1), ui::colours::White);
    EXPECT_EQ(g.cellBackColor(2, 1), E::kChangedRow);
    EXPECT_TRUE(e.cmdApply.enabled());
}

// Makes one change of each kind, an applied move, a deletion and an added pad, and then cancels.
// The project must be as before, and the drawing must again show the model's eight pads.
TEST(LandPatternEditorWaysOut, CancelRestoresTheDrawingAndLeavesTheModel) {
    EditorWorld x;
    clsLandPattern& so8 = x.landPattern("SO8");
    const int16_t geom = static_cast<int16_t>(so8.intGeometrynumber);
    const float x1 = so8.colPads()->Item("1")->sglXLocation;
    // Taken before the editor opens, so the comparison at the end spans everything the editor did.
    const steps_test::WholeProjectFile saved;
    E& e = x.open();
    ui::Grid& g = e.vsgLandPattern;
    const int32_t oldPos3 = so8.colPads()->Item("3")->lngDataPosition;
    EXPECT_TRUE(EditorWorld::edit(g, 1, E::colXLoc, "-10"));
    e.cmdApply.user().click();
    g.user().click(3, E::colPadName);
    e.cmdDelete.user().click();
    EXPECT_EQ(g.rows(), 8);
    // A pad added at a picked point.
    g.user().click(1, E::colPadName);
    e.vsgPadStack.user().click(4, 0);
    e.cmdAdd.user().click();
    // Hands over the picked point directly, in place of a pick in the viewer. The row count goes
    // from 8 back to 9, and the new pad is named "9" although "3" has just become free.
    e.handleAddWindowSelection(500, 500);
    ASSERT_EQ(g.rows(), 9);
    EXPECT_EQ(g.text(8, E::colPadName), "9");
    const int32_t added = dataPos(e, 8);
    x.w.ui().answerMessage(ui::MsgResult::Ok, std::string("Are you sure you want to cancel?\r\n"
                                                          "Any changes made since entering this process will be lost."));
    e.cmdCancel.user().click();
    EXPECT_TRUE(saved.unchanged());
    EXPECT_EQ(ShellForms::loaded(E::kName), nullptr);
    EXPECT_TRUE(x.step->visible());
    EXPECT_EQ(so8.colPads()->Count(), 8);
    EXPECT_FLOAT_EQ(so8.colPads()->Item("1")->sglXLocation, x1);
    // Pad 3 was deleted from the drawing, so Cancel has to insert it again. The model's pad must
    // take the new data position, since the old one no longer leads to its insert.
    EXPECT_NE(so8.colPads()->Item("3")->lngDataPosition, oldPos3);
    int16_t inserted = 0, mirror = 0, itype = 0;
    float px = 0, py = 0, scale = 0, rot = 0;
    std::string name;
    (void)added;
    // Gathers the names in the viewer's own order. The added pad "9" must be gone and "3" must be
    // back.
    vxeditor::VxControl::IntList inserts;
    x.vx().listEntities(geom, inserts);
    std::vector<std::string> names;
    for (int32_t pos : inserts)
        if (x.vx().getInsert(geom, pos, inserted, px, py, scale, rot, mirror, itype, name) == 0) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"1", "5", "2", "6", "3", "7", "4", "8"}));
    // Checks the other direction: the position stored in each model pad leads to an insert that
    // exists.
    for (const auto& pad : *so8.colPads())
        EXPECT_EQ(x.vx().getInsert(geom, pad->lngDataPosition, inserted, px, py, scale, rot, mirror, itype, name), 0);
    EXPECT_FALSE(x.step->blnLandPatternWasFinished);
}

// The model takes the moved pad only at Finish, and the step's row for this land pattern goes back
// to having no package assigned.
TEST(LandPatternEditorWaysOut, FinishMakesTheWorkingPadsTheModelsAndResetsThePrefixRows) {
    EditorWorld x;
    clsLandPattern& so8 = x.landPattern("SO8");
    E& e = x.open();
    ui::Grid& g = e.vsgLandPattern;
    EXPECT_TRUE(EditorWorld::edit(g, 1, E::colXLoc, "-10"));
    e.cmdApply.user().click();
    x.w.ui().answerMessage(ui::MsgResult::Ok,
                           std::string("Any changes made will not be reversible.\r\nAre you sure you want to finish?"));
    e.cmdExit.user().click();
    EXPECT_EQ(ShellForms::loaded(E::kName), nullptr);
    EXPECT_FLOAT_EQ(so8.colPads()->Item("1")->sglXLocation, -10);
    EXPECT_TRUE(x.step->blnLandPatternWasFinished);
    ui::Grid& p = x.step->fgPrefix;
    const int row = rowOf(p, S::colLandPattern, "SO8");
    EXPECT_EQ(p.text(row, S::colPackage), S::kNotAssigned);
    // An answer is used up only when its question is asked, so an empty queue proves that Finish
    // asked for confirmation with the text given above.
    EXPECT_TRUE(x.w.ui().pendingAnswers().empty());
}

TEST(LandPatternEditorWaysOut, FinishStagesPositionsFromTheViewerAndTheRowRule) {
    EditorWorld x;
    clsLandPattern& so8 = x.landPattern("SO8");
    E& e = x.open();
    ui::Grid& g = e.vsgLandPattern;
    ui::Grid& p = x.step->fgPrefix;
    const int row = rowOf(p, S::colLandPattern, "SO8");
    p.setText(row, S::colFamily, "Chip");
    // Kept with the Ref Des texts below to show later that Finish leaves both alone.
    const std::string chkd = p.text(row, S::colChkd);
    std::vector<std::string> refDes;
    for (int r = 1; r < x.step->fgRefDes.rows(); ++r) refDes.push_back(x.step->fgRefDes.text(r, S::colPackage));
    EXPECT_TRUE(EditorWorld::edit(g, 1, E::colXLoc, "-10"));
    e.cmdApply.user().click();
    // The insert moved in the viewer after Apply: Finish takes the viewer's place.
    x.vx().moveInsert(static_cast<int16_t>(so8.intGeometrynumber), dataPos(e, 1), -20, 33);
    // A land pattern the board no longer holds is skipped.
    e.colAffectedLandPatterns->push_back("30001");
    // A pad whose insert is gone keeps the working copy's place.
    const float x8 = e.colNewPads->Item("8")->sglXLocation;
    x.vx().deleteEntity(static_cast<int16_t>(so8.intGeometrynumber), e.colNewPads->Item("8")->lngDataPosition);
    std::vector<std::string> stages;
    // Samples the progress window while Finish runs. A callback serves one pump, so it queues
    // itself again each time, and a caption is stored only when it differs from the last one,
    // which gives each stage one entry however many pumps it lasts.
    std::function<void()> watch = [&] {
        if (frmPlexoraProgressBar::isShown()) {
            const std::string m = frmPlexoraProgressBar::instance().lblMessage.caption();
            if (stages.empty() || stages.back() != m) stages.push_back(m);
        }
        x.w.ui().atNextPump(watch);
    };
    // Queued before the click, because the whole of Finish runs inside that click.
    x.w.ui().atNextPump(watch);
    x.w.ui().answerMessage(ui::MsgResult::Ok);
    e.cmdExit.user().click();
    EXPECT_EQ(stages, (std::vector<std::string>{
                          "GENERATE PIN LOCATIONS", "UPDATE THE LAND PATTERN", "UPDATE LAND PATTERN PACKAGE REFERENCES",
                          "UPDATE LAND PATTERNS THAT CONTAIN THE EDITED PAD STACK PACKAGE REFERENCES",
                          "Updating Reference Designator Package Libraries..."}));
    EXPECT_FALSE(frmPlexoraProgressBar::isShown());
    // The edit applied -10 and the viewer then moved the insert to (-20, 33); the viewer's place
    // wins.
    EXPECT_FLOAT_EQ(so8.colPads()->Item("1")->sglXLocation, -20);
    EXPECT_FLOAT_EQ(so8.colPads()->Item("1")->sglYLocation, 33);
    EXPECT_FLOAT_EQ(so8.colPads()->Item("8")->sglXLocation, x8);
    EXPECT_EQ(so8.colPackageLibraries()->Count(), 0);
    // An SMD land pattern of eight pads keeps a two-terminal family; Chkd and the Ref Des grid untouched.
    EXPECT_EQ(p.text(row, S::colFamily), "Chip");
    EXPECT_EQ(p.text(row, S::colPackage), S::kNotAssigned);
    EXPECT_EQ(p.text(row, S::colChkd), chkd);
    // The refDes list starts at 0 and the grid's data rows at 1, hence the shift by one.
    for (int r = 1; r < x.step->fgRefDes.rows(); ++r)
        EXPECT_EQ(x.step->fgRefDes.text(r, S::colPackage), refDes[r - 1]);
    // The unknown land pattern and the missing insert do not stop Finish, but each must leave a
    // line in the log.
    bool logged = false;
    for (const std::string& line : steps_test::AssignPackagesWorld::logLines())
        logged = logged || line.find("30001") != std::string::npos;
    EXPECT_TRUE(logged);
    bool padLogged = false;
    for (const std::string& line : steps_test::AssignPackagesWorld::logLines())
        padLogged = padLogged || line.find("no insert of pad 8") != std::string::npos;
    EXPECT_TRUE(padLogged);
}

// With no applied edit Finish just closes the editor: no progress window, no changed pad, no reset
// row. It still asks first, and answering Cancel keeps the editor open.
TEST(LandPatternEditorWaysOut, FinishWithoutAnEditChangesNothingAndMovesTheColumn) {
    EditorWorld x;
    clsLandPattern& so8 = x.landPattern("SO8");
    const float x1 = so8.colPads()->Item("1")->sglXLocation;
    E& e = x.open();
    ui::Grid& p = x.step->fgPrefix;
    const int row = rowOf(p, S::colLandPattern, "SO8");
    p.setText(row, S::colFamily, "Gullwing");
    // Starts from the last column, so that the move to the one before it can be seen at the end.
    p.setCol(p.cols() - 1);
    bool progress = false;
    // Remembers whether the progress window was seen at any pump, as it would be closed again by
    // the time of the checks.
    std::function<void()> watch = [&] {
        progress = progress || frmPlexoraProgressBar::isShown();
        x.w.ui().atNextPump(watch);
    };
    x.w.ui().atNextPump(watch);
    x.w.ui().answerMessage(ui::MsgResult::Cancel);
    e.cmdExit.user().click();
    EXPECT_NE(ShellForms::loaded(E::kName), nullptr);
    x.w.ui().answerMessage(ui::MsgResult::Ok);
    e.cmdExit.user().click();
    EXPECT_EQ(ShellForms::loaded(E::kName), nullptr);
    EXPECT_FALSE(progress);
    EXPECT_FALSE(x.step->blnLandPatternWasFinished);
    EXPECT_EQ(p.text(row, S::colFamily), "Gullwing");
    EXPECT_FLOAT_EQ(so8.colPads()->Item("1")->sglXLocation, x1);
    // The current column moves even though nothing was edited, and the focus goes to the step's
    // Close button.
    EXPECT_EQ(p.col(), p.cols() - 2);
    EXPECT_TRUE(x.step->cmdClose.hasFocus());
}

// Every way back to Assign Packages leaves its side panel's summary written:
// the panel is made anew on the way back, so it is filled there whatever the editor did.
TEST(LandPatternEditorWaysOut, EveryWayBackFillsTheStepsSummary) {
    struct Way {
        const char* name;
        bool edit;
        bool finish;
    };
    for (const Way& way : {Way{"Finish without an edit", false, true}, Way{"Finish after an edit", true, true},
                           Way{"Cancel", false, false}}) {
        SCOPED_TRACE(way.name);
        // Each way gets a world of its own, so an edit made on one way cannot reach the next.
        EditorWorld x;
        // Looks the panel up anew on each call, since a pointer kept from before the editor opened
        // would refer to the old panel. With no panel or no grid it returns an empty list, which
        // the asserts on five rows then catch.
        auto summary = [] {
            std::vector<std::string> out;
            auto* side = dynamic_cast<frmProjSummary*>(ShellForms::loaded(S::kSidePanel));
            if (!side || !side->fgSummary) return out;
            for (int r = 0; r < side->fgSummary->rows(); ++r)
                out.push_back(side->fgSummary->text(r, 0) + "=" + side->fgSummary->text(r, 1));
            return out;
        };
        const std::vector<std::string> before = summary();
        ASSERT_EQ(before.size(), 5u);
        E& e = x.open();
        if (way.edit) {
            EXPECT_TRUE(EditorWorld::edit(e.vsgLandPattern, 1, E::colXLoc, "-10"));
            e.cmdApply.user().click();
        }
        // Queued without a text, so the same line serves the differing questions of Finish and
        // Cancel.
        x.w.ui().answerMessage(ui::MsgResult::Ok);
        (way.finish ? e.cmdExit : e.cmdCancel).user().click();
        ASSERT_EQ(ShellForms::loaded(E::kName), nullptr);
        const std::vector<std::string> after = summary();
        // Checked before the comparison, so that a panel left empty is reported as such.
        ASSERT_EQ(after.size(), 5u);
        // The counts are the grids' own: the edit changes no land pattern, package or component count.
        EXPECT_EQ(after, before);
        EXPECT_TRUE(x.w.ui().pendingAnswers().empty());
    }
}
