/*
 * Drives the package assignment form through its two grids, fgPrefix and fgRefDes, with simulated
 * presses, clicks and keys, then checks cells, components, buttons and the side panel. A test
 * builds its own AssignPackagesWorld, adds packages before or after opening the form, and often
 * writes cells straight into a grid to reach a state quickly. Both grids belong to one form and
 * stay filled whichever is shown, so a test may write to the hidden one. Answers to popups,
 * messages and modal dialogs have to be queued before the input that raises them, because that
 * input runs the handler to its end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AssignPackagesFixture.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsLandPattern.h"
#include "model/clsPackage.h"
#include "model/clsPackageLibrary.h"
#include "model/clsPad.h"
#include "model/clsProject.h"
#include "model/colComponents.h"
#include "model/colLandPatterns.h"
#include "model/colPackageLibraries.h"
#include "model/colPackages.h"
#include "model/colPads.h"
#include "model/colSubtypePins.h"
#include "app/frmPlexoraProgressBar.h"
#include "shell/main/frmProjSummary.h"
#include "app/ShellForms.h"
#include "steps/assignpackages/frmDialogFamilySelector.h"
#include "steps/assignpackages/frmStepAssignPackages.h"
#include "ui/ScriptedUi.h"
#include "vxeditor/VxControl.h"

using steps_test::AssignPackagesWorld;
using S = frmStepAssignPackages;

namespace {

// The two tooltips of cmdLandPatternEditor, compared as whole texts. A row showing "Not Assigned"
// gives the editable one, a row naming a package or "---" the other.
constexpr const char* kNotPossible = "Editing Not Possible - Unassign all Packages";
constexpr const char* kEditable = "Edit Selected Land Pattern";

// Hands out a reference into the board's own collection, so a test sees later changes of the
// component without fetching it again. The name has to be one the board has, as the result of Item
// is dereferenced at once.
clsComponent& component(clsBoard& b, const std::string& refDes) { return *b.colComponents()->Item(refDes); }

// Returns the first matching row, counting from 1 because row 0 holds the headings. Texts are
// compared exactly, and a non-empty landPattern narrows the match to rows of that pattern.
int rowOf(const ui::Grid& g, int col, const std::string& text, const std::string& landPattern = {}) {
    for (int r = 1; r < g.rows(); ++r)
        if (g.text(r, col) == text && (landPattern.empty() || g.text(r, S::colLandPattern) == landPattern)) return r;
    // A missing row is recorded without ending the test, so the caller goes on with -1. The first
    // failure in the log is then the one to read.
    ADD_FAILURE() << "no row " << text;
    return -1;
}

// Goes through user() so that the form's own handler swaps the grids. Entry 0 is the Prefix
// grouping and entry 1 the Ref Des grouping.
void groupByRefDes(S& s) { s.cboGroupBy.user().pick(1); }

// A package on the project for a grid cell to name, and its candidate on the land pattern.
void addPackage(AssignPackagesWorld& w, const std::string& landPattern, const std::string& name,
                const std::string& family, bool candidate = true) {
    // The name is passed both first and last, and the family given here is what the family filter
    // of the Package list is later tested against.
    w.project().colPackages()->Add(name, 0, true, family, 0, 0, 0, "", "New Package", 0, 0, name);
    // With candidate false the package exists in the project but on no land pattern. The list test
    // uses this for "C", which is offered just while a cell names it.
    if (!candidate) return;
    // Searches board A alone. A land pattern name that matches nothing adds no candidate and
    // reports nothing, so a misspelt name shows up later as a shorter list.
    for (const auto& lp : *w.board("A").colLandPatterns())
        if (lp->strName == landPattern) lp->colPackageLibraries()->Add(name, landPattern, family, name);
}

// Column 1 of the side panel's summary grid, from row 0 down. If the panel is not loaded, is
// another form or has no grid, the result is empty, so compare the whole vector or be sure of the
// panel before indexing.
std::vector<std::string> summary() {
    auto* side = dynamic_cast<frmProjSummary*>(ShellForms::loaded(S::kSidePanel));
    std::vector<std::string> out;
    if (!side || !side->fgSummary) return out;
    for (int r = 0; r < side->fgSummary->rows(); ++r) out.push_back(side->fgSummary->text(r, 1));
    return out;
}

// The largest progress maximum seen at the pumps of the operations that follow.
void watchProgress(ui::ScriptedUi& ui, float& max) {
    // A pump callback is used up when it runs, so it registers itself again at its end; otherwise
    // just the first pump would be seen. Both ui and max are held by reference and must outlive
    // the pumps.
    ui.atNextPump([&ui, &max] {
        // The bar is asked for its maximum while it is shown. Keeping the largest value means that
        // a later, smaller maximum does not hide the one under test.
        if (frmPlexoraProgressBar::isShown()) max = std::max(max, frmPlexoraProgressBar::instance().ProgressBar.max());
        watchProgress(ui, max);
    });
}

// Sends press and release of button 2. The release is needed as well, since the popup belongs to
// the release and not to the press.
void rightClick(ui::Grid& g, int r, int c) {
    g.user().press(r, c, 2);
    g.user().release(r, c, 2);
}

// Press on a Family or Package cell, then the list text the press offered.
std::string listAt(ui::Grid& g, int r, int c) {
    // The press alone opens the editor. The list is read while the editor is still open, then the
    // edit is cancelled so that the cell keeps its text for the next check.
    g.user().press(r, c);
    g.user().release(r, c);
    // The marker text keeps "no editor opened" apart from an editor whose list is empty.
    std::string list = g.editing() ? g.colComboList(c) : "(no editor)";
    g.cancelEditing();
    return list;
}

// Picks the named entry of the open editor's list.
void pick(ui::Grid& g, const std::string& entry) {
    // A fatal assertion in a helper leaves just the helper, so the calling test carries on with
    // its next line even when no editor was open.
    ASSERT_TRUE(g.editing());
    for (int i = 0; i < g.comboCount(); ++i)
        if (g.comboItem(i) == entry) {
            // Entries are compared exactly and counted from 0. The return matters: the pick can
            // close the editor, and the loop must not go on reading its list.
            g.user().pick(i);
            return;
        }
    ADD_FAILURE() << "no entry " << entry;
}

TEST(AssignPackagesGrids, FindFiltersOnlyTheRefDesGridAndHiddenRowsStillCount) {
    AssignPackagesWorld w;
    S& s = w.open();
    groupByRefDes(s);
    EXPECT_TRUE(s.fgRefDes.visible());
    EXPECT_TRUE(s.txtFind.visible());
    EXPECT_TRUE(s.lblFind.visible());
    EXPECT_TRUE(s.txtFind.hasFocus());
    // Typed text and the Ref Des rows expected to stay visible. "r1" finds R1 and R10, so case is
    // ignored and a part of the name is enough; "x" hides every row.
    struct Case {
        const char* text;
        std::vector<std::string> shown;
    } cases[] = {{"r1", {"R1", "R10"}},
                 {"R10", {"R10"}},
                 {"", {"C1", "J1", "R1", "R10", "R2", "U1", "U2"}},
                 {"x", {}}};
    for (const Case& c : cases) {
        // Typing adds to what the box holds. Without this reset, the second case would search for
        // "r1R10" instead of "R10".
        s.txtFind.setText("");
        s.txtFind.user().type(c.text);
        std::vector<std::string> shown;
        for (int r = 1; r < s.fgRefDes.rows(); ++r)
            if (!s.fgRefDes.rowHidden(r)) shown.push_back(s.fgRefDes.text(r, S::colRefDes));
        EXPECT_EQ(shown, c.shown) << c.text;
        // The Prefix grid must show all its rows under each filter text, including "x", which
        // empties the Ref Des grid.
        for (int r = 1; r < s.fgPrefix.rows(); ++r) EXPECT_FALSE(s.fgPrefix.rowHidden(r));
    }
    s.txtFind.setText("");
    // "U" leaves U1 and U2 visible and hides the other five of the seven rows, which the loop
    // below still fills.
    s.txtFind.user().type("U");
    // Hidden rows stay in the Finish rule and the counts.
    for (int r = 1; r < s.fgRefDes.rows(); ++r) {
        s.fgRefDes.setText(r, S::colPackage, "---");
        s.fgRefDes.setText(r, S::colChkd, "True");
    }
    // Row 1 is C1, one of the hidden rows. It becomes the one row with a named package among six
    // that read "---".
    s.fgRefDes.setText(1, S::colPackage, "PKG");
    // Writing cells by setText does not stand for a user action, so the rule is run by hand before
    // the button is checked.
    s.EnableFinishOnAllSelChecked();
    EXPECT_TRUE(s.cmdFinish.enabled());
    EXPECT_EQ(summary(), (std::vector<std::string>{"5", "0", "7", "7", "0"}));
    // One unchecked row is enough to turn Finish off, even though the filter hides that row.
    s.fgRefDes.setText(1, S::colChkd, "False");
    s.EnableFinishOnAllSelChecked();
    EXPECT_FALSE(s.cmdFinish.enabled());
    // Back to the Prefix grid: label and box hidden, the filter kept.
    s.cboGroupBy.user().pick(0);
    EXPECT_FALSE(s.txtFind.visible());
    EXPECT_FALSE(s.lblFind.visible());
    EXPECT_TRUE(s.fgPrefix.visible());
    // C1 does not contain "U", so its being hidden still proves that the filter outlived the
    // change of grouping.
    EXPECT_TRUE(s.fgRefDes.rowHidden(rowOf(s.fgRefDes, S::colRefDes, "C1")));
    // Back to Ref Des: the box has the focus with its whole text selected.
    s.cboGroupBy.user().pick(1);
    EXPECT_TRUE(s.txtFind.hasFocus());
    EXPECT_EQ(s.txtFind.selStart(), 0);
    // The box holds the single letter "U", so a selection from 0 of length 1 is its whole text.
    EXPECT_EQ(s.txtFind.selLength(), 1);
}

// Clicks through sets of rows and checks which of Create and Rename are enabled. The two grids
// follow different rules, so the same row state is tried in both.
TEST(AssignPackagesGrids, SelectionSetsCreateRenameAndTheEditorTooltip) {
    AssignPackagesWorld w;
    addPackage(w, "SO8", "SO8PKG", "Gullwing");
    S& s = w.open();
    ui::Grid& p = s.fgPrefix;
    const int so8 = rowOf(p, S::colLandPattern, "SO8");
    const int chip = rowOf(p, S::colPrefix, "R");
    const int conn = rowOf(p, S::colPrefix, "J");
    // Three states are prepared: SO8 names a package unchecked, J names one and is checked, and R
    // stays "Not Assigned".
    p.setText(so8, S::colPackage, "SO8PKG");
    p.setText(conn, S::colPackage, "SO8PKG");
    p.setText(conn, S::colChkd, "True");
    // The rows are listed in click order, and the order counts: the last row clicked becomes the
    // current one, which decides the tooltip.
    struct Case {
        const char* what;
        std::vector<int> rows;
        bool create, rename;
        const char* tip;
    } cases[] = {
        {"none", {}, false, false, kNotPossible},
        {"not assigned", {chip}, true, false, kEditable},
        {"a package", {so8}, false, true, kNotPossible},
        {"two rows", {chip, so8}, true, false, kNotPossible},  // the tooltip follows the current row
        {"checked package", {conn}, false, false, kNotPossible},
    };
    for (const Case& c : cases) {
        // The case "none" makes no click at all, so a selection left standing would be judged in
        // its place.
        p.clearSelection();
        // The first click uses modifier 0 and replaces the selection; later ones use modifier 2
        // and add to it. For {chip, so8} this selects two rows and leaves so8 current.
        for (size_t i = 0; i < c.rows.size(); ++i) p.user().click(c.rows[i], S::colPrefix, i == 0 ? 0 : 2);
        EXPECT_EQ(s.cmdCreatePackage.enabled(), c.create) << c.what;
        EXPECT_EQ(s.cmdRenamePackage.enabled(), c.rename) << c.what;
        EXPECT_EQ(s.cmdLandPatternEditor.toolTipText(), c.tip) << c.what;
    }
    // The Ref Des grid: unchecked rows naming a package qualify, a checked "---" row does not.
    groupByRefDes(s);
    ui::Grid& g = s.fgRefDes;
    const int u2 = rowOf(g, S::colRefDes, "U2");
    const int r1 = rowOf(g, S::colRefDes, "R1");
    g.setText(u2, S::colPackage, "SO8PKG");
    g.setText(r1, S::colPackage, "---");
    g.setText(r1, S::colChkd, "True");
    g.user().click(u2, S::colRefDes);
    // Create is enabled here for an unchecked row that names a package. In the Prefix grid the
    // same state, the case "a package", leaves it disabled.
    EXPECT_TRUE(s.cmdCreatePackage.enabled());
    EXPECT_TRUE(s.cmdRenamePackage.enabled());
    g.user().click(r1, S::colRefDes);
    EXPECT_FALSE(s.cmdCreatePackage.enabled());
    EXPECT_FALSE(s.cmdRenamePackage.enabled());
    EXPECT_EQ(s.cmdLandPatternEditor.toolTipText(), kNotPossible);  // "---" counts as assigned
}

// Tries the presses that must raise no popup first, then one that must, and then repeats that one
// after its row has become checked.
TEST(AssignPackagesGrids, PopupOnlyForARightReleaseOverASelectionWithAnUncheckedRow) {
    AssignPackagesWorld w;
    addPackage(w, "0603", "CHIPPKG", "Res");
    S& s = w.open();
    ui::Grid& p = s.fgPrefix;
    const int r = rowOf(p, S::colPrefix, "R");
    const int c = rowOf(p, S::colPrefix, "C");
    // The Prefix row and two of its three components' rows name the package. R10 is left out on
    // purpose, to show that marking the group skips a row without a package.
    p.setText(r, S::colPackage, "CHIPPKG");
    s.fgRefDes.setText(rowOf(s.fgRefDes, S::colRefDes, "R1"), S::colPackage, "CHIPPKG");
    s.fgRefDes.setText(rowOf(s.fgRefDes, S::colRefDes, "R2"), S::colPackage, "CHIPPKG");
    p.user().click(r, S::colPrefix);
    // Not selected, left button: no popup (an unexpected one fails the script).
    rightClick(p, c, S::colPrefix);
    // Button 1 on the selected row isolates the button as the reason, since the right click before
    // it failed for lack of a selection.
    p.user().press(r, S::colPrefix, 1);
    p.user().release(r, S::colPrefix, 1);
    EXPECT_TRUE(w.ui().calls("popup").empty());

    // Starts below any real maximum, so a bar that is never shown leaves -1 and fails the
    // comparison further down.
    float maxSeen = -1;
    watchProgress(w.ui(), maxSeen);
    // The answer is the command picked from the menu. It has to be waiting before the right click,
    // because the popup is raised and answered inside the release.
    w.ui().answerPopup("ID_AssignPackagesMarkSelectedAsChecked");
    rightClick(p, r, S::colPrefix);
    EXPECT_EQ(w.ui().calls("popup").size(), 1u);
    // One selected Prefix row plus the project's component count. Committing by a click on the
    // check cell uses another sum, tested further below.
    EXPECT_EQ(maxSeen, 1 + s.lngProjectComponentCount);
    EXPECT_TRUE(p.checked(r, S::colChkd));
    clsBoard& a = w.board("A");
    // R10 still reads "Not Assigned": skipped.
    for (const char* refDes : {"R1", "R2"}) {
        EXPECT_TRUE(s.fgRefDes.checked(rowOf(s.fgRefDes, S::colRefDes, refDes), S::colChkd)) << refDes;
        EXPECT_TRUE(component(a, refDes).blnLocked) << refDes;
        EXPECT_EQ(component(a, refDes).strPackageName, "CHIPPKG") << refDes;
    }
    EXPECT_FALSE(s.fgRefDes.checked(rowOf(s.fgRefDes, S::colRefDes, "R10"), S::colChkd));
    EXPECT_FALSE(component(a, "R10").blnLocked);
    EXPECT_FALSE(frmPlexoraProgressBar::isShown());
    // Every selected row checked now: no popup.
    rightClick(p, r, S::colPrefix);
    // The record of calls is not cleared between the steps, so 1 in total means that the second
    // right click added none.
    EXPECT_EQ(w.ui().calls("popup").size(), 1u);
    EXPECT_TRUE(w.ui().failures().empty());
}

// The question depends on three things tested in turn: whether edits are pending, whether the
// current cell changes, and whether the row left is checked.
TEST(AssignPackagesGrids, LeavingARowWithPendingEditsAsksOnceUnlessItIsChecked) {
    AssignPackagesWorld w;
    addPackage(w, "SO8", "SO8PKG", "Gullwing");
    S& s = w.open();
    ui::Grid& p = s.fgPrefix;
    const int so8 = rowOf(p, S::colLandPattern, "SO8");
    const int chip = rowOf(p, S::colPrefix, "R");
    p.setText(so8, S::colPackage, "SO8PKG");
    p.user().click(so8, S::colPrefix);
    // Setting the flag by hand stands in for a real pin edit, so the test depends on the grid's
    // reaction alone.
    s.blnPendingPinChanges = true;
    // The expected text names the package of the row being left. A single answer is queued, so a
    // second question would find none.
    w.ui().answerMessage(ui::MsgResult::No,
                         "Changes are pending for package: SO8PKG which have not been applied.\r\n\r\nWould you like "
                         "to apply the changes?");
    p.user().click(so8, S::colLandPattern);  // a move within the row asks too
    // Answering No also clears the flag; otherwise the next move would ask about the same edits
    // again.
    EXPECT_FALSE(s.blnPendingPinChanges);
    p.user().click(chip, S::colPrefix);  // nothing pending: no question
    EXPECT_EQ(w.ui().calls("messageBox").size(), 1u);
    // A checked row's pending edits are dropped without a question.
    p.user().click(so8, S::colPrefix);
    // The row is checked after it became current and before it is left, so it is the state at the
    // moment of leaving that decides.
    p.setText(so8, S::colChkd, "True");
    s.blnPendingPinChanges = true;
    p.user().click(chip, S::colPrefix);
    EXPECT_FALSE(s.blnPendingPinChanges);
    EXPECT_EQ(w.ui().calls("messageBox").size(), 1u);
    EXPECT_TRUE(w.ui().failures().empty());
}

// Checks the order of the calls the viewer control receives when the current row changes, using
// the control's own call log.
TEST(AssignPackagesGrids, ARowChangeClearsTheSelectionAndSwitchesDrawingOffAndOn) {
    AssignPackagesWorld w;
    S& s = w.open();
    vxeditor::VxControl& vx = w.box.viewer();
    vx.setLogging(true);
    // Opening the form has already made calls, so the log is emptied right before the click.
    vx.clearCallLog();
    s.fgPrefix.user().click(2, S::colPrefix);
    std::vector<int> members;
    for (const auto& c : vx.callLog()) {
        const int m = static_cast<int>(c.member);
        // Keeps six member numbers and drops the rest, so that unrelated calls in between do not
        // upset the comparison of the order.
        if (m == 180 || m == 31 || m == 44 || m == 157 || m == 165 || m == 6) members.push_back(m);
    }
    // Fatal on purpose: the next check takes the first seven elements, which would run past the
    // end of a shorter vector.
    ASSERT_GE(members.size(), 7u);
    // Member 31 comes twice, second and sixth, and encloses 44, 157 and 165. Calls after the
    // seventh are not compared.
    EXPECT_EQ(std::vector<int>(members.begin(), members.begin() + 7), (std::vector<int>{180, 31, 44, 157, 165, 31, 6}));
    // Indexes the unfiltered log, so the switching off must be the second call of all, not just
    // the second of the kept ones. Its argument may be written as "False" or with a 0.
    EXPECT_EQ(vx.callLog()[1].arguments.find("False") != std::string::npos ||
                  vx.callLog()[1].arguments.find('0') != std::string::npos,
              true);
}

// Compares complete list texts, so order, separators and the closing entries are all fixed along
// with the names.
TEST(AssignPackagesGrids, FamilyAndPackageListsAsWholeTexts) {
    AssignPackagesWorld w;
    S& s = w.open();
    ui::Grid& p = s.fgPrefix;
    // The list for two-pad patterns has Chip, Pcap and Res in addition to the families in the list
    // below, which SO8 gets.
    const std::string twoPad = "ORB2|CGA|Chip|Connector|FPGullwing|Gullwing|Jlead|Pcap|PressFitConnector|PTH|Res|Socket|";
    const std::string other = "ORB2|CGA|Connector|FPGullwing|Gullwing|Jlead|PressFitConnector|PTH|Socket|";
    const int chip = rowOf(p, S::colPrefix, "C");
    const int so8 = rowOf(p, S::colLandPattern, "SO8");
    // The cell's own family is added before "NO PACKAGE" if it is not a known name. On SO8, "Chip"
    // is known but does not suit the pattern, so it is left out, while "chip" differs in case,
    // counts as unknown and is added.
    struct Case {
        int row;
        const char* family;
        std::string list;
    } cases[] = {
        {chip, "Universal", twoPad + "Universal|NO PACKAGE|OTHER..."},
        {chip, "Chip", twoPad + "NO PACKAGE|OTHER..."},
        {so8, "Chip", other + "NO PACKAGE|OTHER..."},
        {so8, "chip", other + "chip|NO PACKAGE|OTHER..."},
        {so8, "A|B", other + "NO PACKAGE|OTHER..."},   // CAD data with "|": not offered
        {so8, "#1;X", other + "NO PACKAGE|OTHER..."},  // nor with a leading "#"
    };
    for (const Case& c : cases) {
        p.setText(c.row, S::colFamily, c.family);
        EXPECT_EQ(listAt(p, c.row, S::colFamily), c.list) << c.family;
        // Opening and cancelling the list must leave the cell alone, even when its family is not
        // among the entries offered.
        EXPECT_EQ(p.text(c.row, S::colFamily), c.family);
    }

    // Packages: candidates A and B on 0603.
    addPackage(w, "0603", "A", "Res");
    addPackage(w, "0603", "B", "Res");
    addPackage(w, "0603", "C", "Res", false);
    const int r = rowOf(p, S::colPrefix, "R");
    // "C" is in the project but no candidate, so it is missing. "Land Pattern Editor" is offered
    // while the row names no package, and goes once it does.
    EXPECT_EQ(listAt(p, r, S::colPackage), "A|B|Not Assigned|Land Pattern Editor");
    // A named package that is no candidate is added after the candidates, so the cell's current
    // value can still be picked.
    p.setText(r, S::colPackage, "C");
    EXPECT_EQ(listAt(p, r, S::colPackage), "A|B|C|Not Assigned");
    // "a" is matched with candidate A without regard to case, so the list does not gain a second
    // entry for it.
    p.setText(r, S::colPackage, "a");
    EXPECT_EQ(listAt(p, r, S::colPackage), "A|B|Not Assigned");
    EXPECT_EQ(listAt(p, so8, S::colPackage), "Not Assigned|Land Pattern Editor");
    // Only "Family" on: the Prefix grid compares without case, the Ref Des grid exactly.
    s.blnMatchFamily = true;
    p.setText(r, S::colPackage, "Not Assigned");
    // The candidates carry the family "Res", so "RES" differs in case alone and shows how each
    // grid compares.
    p.setText(r, S::colFamily, "RES");
    EXPECT_EQ(listAt(p, r, S::colPackage), "A|B|Not Assigned|Land Pattern Editor");
    groupByRefDes(s);
    const int r1 = rowOf(s.fgRefDes, S::colRefDes, "R1");
    s.fgRefDes.setText(r1, S::colFamily, "RES");
    EXPECT_EQ(listAt(s.fgRefDes, r1, S::colPackage), "Not Assigned|Land Pattern Editor");
    s.fgRefDes.setText(r1, S::colFamily, "Res");
    EXPECT_EQ(listAt(s.fgRefDes, r1, S::colPackage), "A|B|Not Assigned|Land Pattern Editor");
    // A checked row offers no Package list, a row naming a package no Family list.
    s.fgRefDes.setText(r1, S::colPackage, "A");
    EXPECT_EQ(listAt(s.fgRefDes, r1, S::colFamily), "(no editor)");
    s.fgRefDes.setText(r1, S::colChkd, "True");
    EXPECT_EQ(listAt(s.fgRefDes, r1, S::colPackage), "(no editor)");
}

// One long run in which the steps build on each other: the family picked for group R is still
// there when a package is picked, and that one is taken back before "NO PACKAGE" is tried.
TEST(AssignPackagesGrids, PicksInBothGridsAndTheHiddenColumnAfterwards) {
    AssignPackagesWorld w;
    addPackage(w, "0603", "CHIPPKG", "Res");
    S& s = w.open();
    clsBoard& a = w.board("A");
    ui::Grid& p = s.fgPrefix;
    ui::Grid& g = s.fgRefDes;
    const int r = rowOf(p, S::colPrefix, "R");

    // "OTHER..." then Cancel in the selector: the family as before.
    int16_t pinCount = 0;
    // The dialog runs inside the pick of "OTHER...", so the handler that presses Cancel must be
    // registered before that.
    w.ui().onModal(frmDialogFamilySelector::kName, [](ui::Form& f) {
        static_cast<frmDialogFamilySelector&>(f).cmdCancel.user().click();
    });
    p.user().press(r, S::colFamily);
    pick(p, "OTHER...");
    EXPECT_EQ(p.text(r, S::colFamily), "Res");
    // After a pick the current column moves to one this grid does not show: colRefDes here,
    // colPrefix in the Ref Des grid. This takes the cursor off the list cell just used.
    EXPECT_EQ(p.col(), S::colRefDes);
    EXPECT_FALSE(p.editing());
    // A family chosen: the group's rows and components take it.
    w.ui().onModal(frmDialogFamilySelector::kName, [&pinCount](ui::Form& f) {
        auto& d = static_cast<frmDialogFamilySelector&>(f);
        pinCount = d.lstFamily.listCount();
        // Selects by name and not by index. Should "MelfRes" be missing, nothing is selected and
        // the checks on the family below fail.
        for (int i = 0; i < d.lstFamily.listCount(); ++i)
            if (d.lstFamily.list(i) == "MelfRes") d.lstFamily.setListIndex(i);
        d.cmdSelect.user().click();
    });
    p.user().press(r, S::colFamily);
    pick(p, "OTHER...");
    EXPECT_EQ(pinCount, 15);  // the two-pin list
    EXPECT_EQ(p.text(r, S::colFamily), "MelfRes");
    // A family pick on the Prefix row reaches the grid rows and the components at once, unlike a
    // package pick, which waits for the check.
    for (const char* refDes : {"R1", "R2", "R10"}) {
        EXPECT_EQ(g.text(rowOf(g, S::colRefDes, refDes), S::colFamily), "MelfRes") << refDes;
        EXPECT_EQ(component(a, refDes).strFamily, "MelfRes") << refDes;
    }
    // The cancelling handler is put back for the later "OTHER..." on U2, where the family must
    // stay "Jlead".
    w.ui().onModal(frmDialogFamilySelector::kName, [](ui::Form& f) {
        static_cast<frmDialogFamilySelector&>(f).cmdCancel.user().click();
    });

    // A package pick: the group's Ref Des rows show it, components unchanged until checked.
    p.user().press(r, S::colPackage);
    pick(p, "CHIPPKG");
    EXPECT_EQ(p.text(r, S::colPackage), "CHIPPKG");
    EXPECT_EQ(p.col(), S::colRefDes);
    for (const char* refDes : {"R1", "R2", "R10"}) {
        EXPECT_EQ(g.text(rowOf(g, S::colRefDes, refDes), S::colPackage), "CHIPPKG") << refDes;
        EXPECT_EQ(component(a, refDes).strPackageName, "");
    }
    // "Not Assigned" in the Prefix grid: grid cells only.
    p.user().press(r, S::colPackage);
    pick(p, "Not Assigned");
    EXPECT_EQ(g.text(rowOf(g, S::colRefDes, "R1"), S::colPackage), "Not Assigned");

    // "NO PACKAGE" on the group of three.
    p.user().press(r, S::colFamily);
    pick(p, "NO PACKAGE");
    // This one pick does what otherwise takes a family, a package and a check: the row gets "---",
    // is checked, and its components are locked without another click.
    EXPECT_EQ(p.text(r, S::colPackage), "---");
    EXPECT_TRUE(p.checked(r, S::colChkd));
    for (const char* refDes : {"R1", "R2", "R10"}) {
        const int row = rowOf(g, S::colRefDes, refDes);
        EXPECT_EQ(g.text(row, S::colFamily), "NO PACKAGE") << refDes;
        EXPECT_EQ(g.text(row, S::colPackage), "---") << refDes;
        EXPECT_TRUE(g.checked(row, S::colChkd)) << refDes;
        EXPECT_TRUE(component(a, refDes).blnLocked) << refDes;
        EXPECT_EQ(component(a, refDes).strFamily, "NO PACKAGE") << refDes;
    }
    EXPECT_EQ(p.col(), S::colRefDes);

    // The Ref Des grid: a family pick on one row, then "Not Assigned" empties the subtype pins.
    groupByRefDes(s);
    const int u2 = rowOf(g, S::colRefDes, "U2");
    g.user().press(u2, S::colFamily);
    pick(g, "Jlead");
    // A family picked in the Ref Des grid is written to its component at once, with no check
    // needed.
    EXPECT_EQ(component(a, "U2").strFamily, "Jlead");
    EXPECT_EQ(g.col(), S::colPrefix);
    g.user().press(u2, S::colFamily);
    pick(g, "OTHER...");
    EXPECT_EQ(g.text(u2, S::colFamily), "Jlead");
    EXPECT_EQ(component(a, "U2").strFamily, "Jlead");
    const int c1 = rowOf(g, S::colRefDes, "C1");
    g.setText(c1, S::colPackage, "CHIPPKG");
    // Gives C1 one subtype pin by hand, so that the count of 0 after the pick shows a removal and
    // not a list that was empty all along.
    component(a, "C1").colSubtypePins()->Add("1", 1, "Chip", "X", -1, -1, 0, 0, "", "1");
    g.user().press(c1, S::colPackage);
    pick(g, "Not Assigned");
    EXPECT_EQ(component(a, "C1").colSubtypePins()->Count(), 0);
    EXPECT_EQ(g.col(), S::colPrefix);
    EXPECT_TRUE(w.ui().failures().empty());
}

// Works in the Ref Des grid and follows a row through checking, unchecking and checking again, by
// mouse and by the Space key.
TEST(AssignPackagesGrids, SpaceAndAClickOnChkdToggleAndCommitARightPressDoesNothing) {
    AssignPackagesWorld w;
    addPackage(w, "0603", "CHIPPKG", "Chip");
    S& s = w.open();
    clsBoard& a = w.board("A");
    groupByRefDes(s);
    ui::Grid& g = s.fgRefDes;
    const int c1 = rowOf(g, S::colRefDes, "C1");
    const int r1 = rowOf(g, S::colRefDes, "R1");
    // "Not Assigned": neither Space nor a click does anything.
    g.user().click(r1, S::colChkd);
    g.user().key(32, 0, U' ');
    EXPECT_FALSE(g.checked(r1, S::colChkd));

    g.setText(c1, S::colPackage, "CHIPPKG");
    rightClick(g, c1, S::colChkd);
    EXPECT_FALSE(g.checked(c1, S::colChkd));
    // Makes another cell of C1 current first. The next click is then a move within the row, which
    // is what raises the question about pending edits.
    g.user().click(c1, S::colRefDes);
    s.blnPendingPinChanges = true;
    // One answer for one click: a press and release that each asked would need two.
    w.ui().answerMessage(ui::MsgResult::No);
    g.user().click(c1, S::colChkd);  // asks once, then toggles once
    EXPECT_TRUE(g.checked(c1, S::colChkd));
    EXPECT_FALSE(s.blnPendingPinChanges);
    EXPECT_TRUE(component(a, "C1").blnLocked);
    EXPECT_EQ(component(a, "C1").strPackageName, "CHIPPKG");
    EXPECT_EQ(s.intPackageUndoPosition, 1);  // the first undo copy of the row
    g.user().key(32, 0, U' ');
    EXPECT_FALSE(g.checked(c1, S::colChkd));
    // The lock set by the check stays after unchecking, so a component's lock must not be read as
    // the state of its row.
    EXPECT_TRUE(component(a, "C1").blnLocked);  // unchecking changes no component
    // A checked "---" row: Space unchecks and commits.
    g.setText(r1, S::colPackage, "---");
    g.setText(r1, S::colChkd, "True");
    g.setText(r1, S::colFamily, "NO PACKAGE");
    // A stale name is planted so that the empty name checked at the end proves that the commit
    // clears it.
    component(a, "R1").strPackageName = "OLD";
    g.user().click(r1, S::colRefDes);
    g.user().key(32, 0, U' ');
    EXPECT_FALSE(g.checked(r1, S::colChkd));
    // Checked again: the component is locked with "NO PACKAGE" and no package name.
    g.user().key(32, 0, U' ');
    EXPECT_TRUE(g.checked(r1, S::colChkd));
    EXPECT_TRUE(component(a, "R1").blnLocked);
    EXPECT_EQ(component(a, "R1").strFamily, "NO PACKAGE");
    EXPECT_EQ(component(a, "R1").strPackageName, "");
    EXPECT_TRUE(w.ui().failures().empty());
}

// Follows one Prefix row through check and uncheck, with two of the three rows of its group naming
// the package.
TEST(AssignPackagesGrids, CommittingAPrefixRowAndItsProgress) {
    AssignPackagesWorld w;
    addPackage(w, "0603", "CHIPPKG", "Res");
    S& s = w.open();
    clsBoard& a = w.board("A");
    ui::Grid& p = s.fgPrefix;
    ui::Grid& g = s.fgRefDes;
    const int r = rowOf(p, S::colPrefix, "R");
    p.setText(r, S::colPackage, "CHIPPKG");
    for (const char* refDes : {"R1", "R2"}) g.setText(rowOf(g, S::colRefDes, refDes), S::colPackage, "CHIPPKG");
    float maxSeen = -1;
    watchProgress(w.ui(), maxSeen);
    p.user().click(r, S::colChkd);
    // All Ref Des rows without the heading, plus the component count. Marking by popup counted
    // just the one selected row in place of the grid's rows.
    EXPECT_EQ(maxSeen, static_cast<float>(g.rows() - 1 + s.lngProjectComponentCount));
    for (const char* refDes : {"R1", "R2"}) {
        EXPECT_TRUE(g.checked(rowOf(g, S::colRefDes, refDes), S::colChkd));
        EXPECT_TRUE(component(a, refDes).blnLocked);
        EXPECT_EQ(component(a, refDes).strPackageName, "CHIPPKG");
    }
    EXPECT_FALSE(g.checked(rowOf(g, S::colRefDes, "R10"), S::colChkd));
    EXPECT_FALSE(component(a, "R10").blnLocked);
    // Entry 3 of the summary follows the checked rows: R1 and R2 make 2 here, and it read 7 with
    // all seven rows checked in the filter test.
    EXPECT_EQ(summary()[3], "2");
    // Unchecking: the rows follow, the components keep lock and package, Finish stays off.
    p.user().click(r, S::colChkd);
    EXPECT_FALSE(g.checked(rowOf(g, S::colRefDes, "R1"), S::colChkd));
    EXPECT_TRUE(component(a, "R1").blnLocked);
    EXPECT_EQ(component(a, "R1").strPackageName, "CHIPPKG");
    EXPECT_FALSE(s.cmdFinish.enabled());
    // A checked Ref Des row leaves its Prefix row's check.
    groupByRefDes(s);
    g.user().click(rowOf(g, S::colRefDes, "R1"), S::colChkd);
    // The check runs from a Prefix row down to its Ref Des rows, but not back up from a single Ref
    // Des row.
    EXPECT_FALSE(p.checked(r, S::colChkd));
    // "Mark selection as checked." over an all-checked selection still runs the update.
    g.user().click(rowOf(g, S::colRefDes, "R1"), S::colRefDes);
    // A pending entry is planted as a witness. Nothing is left to check in the selection, so the
    // emptied dictionary is what shows that the update ran.
    s.dictPendingPackages.Add("CHIPPKG", std::string("Res"));
    s.PopupMarkSelectedAsChecked();
    EXPECT_EQ(s.dictPendingPackages.Count(), 0);
    EXPECT_TRUE(w.ui().failures().empty());
}

}  // namespace

// With a row's Family cell current, two presses on the blank area below the
// rows open no list and change no row, in either grouping.
TEST(AssignPackagesGrids, APressBelowTheRowsOpensNoList) {
    AssignPackagesWorld w;
    S& s = w.open();
    for (int grouping : {0, 1}) {
        // The pick is asserted because the grid chosen on the next line would otherwise be the
        // hidden one.
        ASSERT_TRUE(s.cboGroupBy.user().pick(grouping));
        ui::Grid& g = grouping == 0 ? s.fgPrefix : s.fgRefDes;
        SCOPED_TRACE(g.name());
        ASSERT_TRUE(g.visible());
        // The last row is the one nearest to the blank area, and row 0 is the heading, so at least
        // one real row is required.
        const int r = g.rows() - 1;
        ASSERT_GE(r, 1);
        // Makes the Family cell current without a press, so an editor that opens later can have
        // come from the presses below the rows alone.
        g.setRow(r);
        g.setCol(S::colFamily);
        std::vector<std::string> before;
        // Takes every column, hidden ones included, since a change there would not be seen on the
        // screen.
        for (int c = 0; c < g.cols(); ++c) before.push_back(g.text(r, c));
        // The second press starts from whatever the first press and release left behind, so a list
        // that opens on a repeated press is caught as well.
        for (int press = 0; press < 2; ++press) {
            EXPECT_TRUE(g.user().press(-1, -1));
            g.user().release(-1, -1);
            EXPECT_FALSE(g.editing()) << "press " << press + 1;
        }
        std::vector<std::string> after;
        for (int c = 0; c < g.cols(); ++c) after.push_back(g.text(r, c));
        EXPECT_EQ(after, before);
    }
}
