/*
 * Opens the Assign Packages form on a fixture board and checks the state it is in straight after
 * loading. Each test builds its own AssignPackagesWorld, changes board, rule or land pattern data
 * first, and only then calls open(), because the results checked are produced while the form
 * loads. Grid contents are flattened to one string per row, so a whole grid can be compared with a
 * literal list. The checks also reach past the form, to board components, pads, the log, the
 * summary panel and the viewer document.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AssignPackagesFixture.h"
#include "app/clsPlexora.h"
#include "compat/Variant.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsLandPattern.h"
#include "model/clsPad.h"
#include "model/clsProject.h"
#include "model/colComponents.h"
#include "model/colLandPatterns.h"
#include "model/colPackageLibraries.h"
#include "model/colPads.h"
#include "app/ShellForms.h"
#include "shell/main/frmPlexoraControlPanel.h"
#include "shell/main/frmProjSummary.h"
#include "steps/assignpackages/frmStepAssignPackages.h"
#include "ui/Colour.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/VxDocument.h"

using steps_test::AssignPackagesWorld;
using S = frmStepAssignPackages;

namespace {

// The visible cells of a grid row: Prefix (or Ref Des), Land Pattern, Family, Chkd, Package.
std::string rowText(const ui::Grid& g, int r, bool prefixGrid) {
    return g.text(r, prefixGrid ? S::colPrefix : S::colRefDes) + " " + g.text(r, S::colLandPattern) + " " +
           g.text(r, S::colFamily) + " " + (g.checked(r, S::colChkd) ? "1" : "0") + " " + g.text(r, S::colPackage);
}

// Row 0 is skipped as the header, so element i of the result is grid row i + 1: R1 is got[2] but
// sits in grid row 3.
std::vector<std::string> rows(const ui::Grid& g, bool prefixGrid) {
    std::vector<std::string> out;
    for (int r = 1; r < g.rows(); ++r) out.push_back(rowText(g, r, prefixGrid));
    return out;
}

// The reference designator must exist on the board, since the looked-up item is dereferenced
// unchecked. The reference refers to the board's own component, so writes through it are seen by
// the form.
clsComponent& component(clsBoard& b, const std::string& refDes) { return *b.colComponents()->Item(refDes); }

// Reference designators sort as text, which puts R10 before R2. The families of U1 and U2 are read
// back from the grid into the expected strings, so their values are not pinned here.
TEST(AssignPackagesOpening, GridsRowsFamiliesAndOrderFromTheImportedBoard) {
    AssignPackagesWorld w;
    S& s = w.open();
    EXPECT_TRUE(s.visible());
    EXPECT_EQ(g_clsPlexora->strActiveForm, S::kName);
    // TP1's land pattern has no pads: no row. J1's drilled land pattern keeps PTH.
    EXPECT_EQ(rows(s.fgRefDes, false),
              (std::vector<std::string>{"C1 0603 Chip 0 Not Assigned", "J1 CONN4 PTH 0 Not Assigned",
                                        "R1 0603 Res 0 Not Assigned", "R10 0603 Res 0 Not Assigned",
                                        "R2 0603 Res 0 Not Assigned", "U1 BGA9 " +
                                            s.fgRefDes.text(6, S::colFamily) + " 0 Not Assigned",
                                        "U2 SO8 " + s.fgRefDes.text(7, S::colFamily) + " 0 Not Assigned"}));
    // One Prefix row per (prefix, land pattern), carrying the first row in the order Prefix, Land Pattern, Ref Des.
    EXPECT_EQ(rows(s.fgPrefix, true),
              (std::vector<std::string>{"C 0603 Chip 0 Not Assigned", "J CONN4 PTH 0 Not Assigned",
                                        "R 0603 Res 0 Not Assigned", "U BGA9 " + s.fgPrefix.text(4, S::colFamily) +
                                            " 0 Not Assigned",
                                        "U SO8 " + s.fgPrefix.text(5, S::colFamily) + " 0 Not Assigned"}));
    // Row 3 stands for R1, R10 and R2, which share prefix R and land pattern 0603; the hidden Ref
    // Des column keeps the first of them.
    EXPECT_EQ(s.fgPrefix.text(3, S::colRefDes), "R1");
    EXPECT_TRUE(s.fgPrefix.visible());
    EXPECT_FALSE(s.fgRefDes.visible());
    EXPECT_FALSE(s.txtFind.visible());
    EXPECT_FALSE(s.cmdFinish.enabled());
    EXPECT_EQ(s.fgRefDes.colDataType(S::colChkd), ui::ColType::Boolean);
    EXPECT_TRUE(s.fgRefDes.colHidden(S::colPrefix));
    EXPECT_TRUE(s.fgPrefix.colHidden(S::colRefDes));
    EXPECT_EQ(s.fgRefDes.row(), 1);
    EXPECT_EQ(s.fgPrefix.row(), 1);
    // The pads of the 0603 land pattern took the shown family.
    const auto lp = w.board("A").colLandPatterns()->Item(s.fgRefDes.text(1, S::colGeoNum));
    // C1 and the three resistors share this land pattern, yet its pads hold C1's family Chip, not
    // the Res shown for the resistors.
    for (const auto& pad : *lp->colPads()) EXPECT_EQ(pad->strDefaultFamily, "Chip");
    EXPECT_EQ(s.lngLargestFov, 800);
}

// In state 2 the stored lock of a component with a package or NO PACKAGE is shown as it is; in
// state 1 it is shown as locked although false was stored. U1 has only a family, so it stays
// unchecked in both.
TEST(AssignPackagesOpening, StoredFamiliesPackagesAndLocksByState) {
    for (int state : {1, 2}) {
        AssignPackagesWorld w;
        clsBoard& a = w.board("A");
        a.intStateAssignPackages = state;
        component(a, "U1").strFamily = "ORB2";
        component(a, "R1").strFamily = "NO PACKAGE";
        component(a, "R1").blnLocked = false;
        component(a, "U2").strPackageName = "SO8PKG";
        component(a, "U2").blnLocked = false;
        w.useBoard("A");
        S& s = w.open();
        const std::vector<std::string> got = rows(s.fgRefDes, false);
        const std::string lock = state == 2 ? "0" : "1";
        EXPECT_EQ(got[2], "R1 0603 NO PACKAGE " + lock + " ---") << state;
        EXPECT_EQ(got[5], "U1 BGA9 ORB2 0 Not Assigned") << state;
        // Compares just the last 8 characters, lock digit, space and the six of SO8PKG, which
        // leaves the family out of the check.
        EXPECT_EQ(got[6].substr(got[6].size() - 8), lock + " SO8PKG") << state;
        // Opening in state 1 also writes the lock back to the component, not just to the grid.
        EXPECT_EQ(component(a, "U2").blnLocked, state != 2);
    }
}

TEST(AssignPackagesOpening, LargestFieldOfViewIsTheLargestNumericPiece) {
    // Pieces are split at the bar and non-numeric ones ignored. 800 is a fallback, not a minimum:
    // "wide|620" gives 620. It applies when no usable piece remains, as with text, an overflowing
    // 1e400, or nothing above zero.
    struct Case {
        const char* text;
        int32_t fov;
    } cases[] = {{"", 800},        {"850", 850},     {"650|850", 850}, {"850|650", 850},
                 {"wide|620", 620}, {"words", 800},  {"1e400", 800},    {"-5|0", 800}};
    for (const Case& c : cases) EXPECT_EQ(S::largestFov(c.text), c.fov) << c.text;

    AssignPackagesWorld w;
    auto rules = w.project().colFOVRules()->Item(1).toDictionary();
    rules->Set("NewFOV", compat::Variant(std::string("850|650")));
    EXPECT_EQ(w.open().lngLargestFov, 850);
}

TEST(AssignPackagesOpening, LogSummaryColoursAndStepFile) {
    AssignPackagesWorld w;
    const auto lp = w.board("A").colLandPatterns();
    // SO8 gets one candidate, BGA9 two.
    for (const auto& l : *lp) {
        // Candidates must be in place before open(), which colours the Package cells from their
        // number.
        if (l->strName == "SO8") l->colPackageLibraries()->Add("SO8PKG", "SO8", "GULLWING", "SO8PKG");
        if (l->strName == "BGA9") {
            l->colPackageLibraries()->Add("B1", "BGA9", "ORB2", "B1");
            l->colPackageLibraries()->Add("B2", "BGA9", "ORB2", "B2");
        }
    }
    S& s = w.open();
    const std::vector<std::string> log = AssignPackagesWorld::logLines();
    // The whole log is compared, so blank lines, spelling and order count: backup first, then
    // graphics, the component grid and the prefix grid.
    const std::vector<std::string> expected = {
        "Start Assign Packages Form Load", "", "Start Assign Packages Backup", "", "Start Clear Land Pattern Memory",
        "End Clear Land Pattern Memory", "", "Start Land Patern Backup", "End Land Pattern Backup", "",
        "End Assign Packages Backup", "", "Start Set Graphics", "End Set Graphics", "", "Start Load Component Grid",
        "End Load Component Grid", "", "Start Load PreFix Grid", "End Load PreFix Grid", "",
        "Start Free Up Resources", "End Free Up Resources", "", "End Assign Packages Form Load", "", ""};
    EXPECT_EQ(log, expected);

    for (int r = 1; r < s.fgPrefix.rows(); ++r) {
        const std::string lpName = s.fgPrefix.text(r, S::colLandPattern);
        // One candidate gives the first colour, two the second, and land patterns without
        // candidates keep the window background.
        const ui::Colour want = lpName == "SO8" ? 0xC0FFC0 : lpName == "BGA9" ? 0xC0FFFF : ui::colours::WindowBackground;
        EXPECT_EQ(s.fgPrefix.cellBackColor(r, S::colPackage), want) << lpName;
    }

    // The cast yields null if the panel is not loaded or is another form; the ASSERTs end the test
    // before either pointer is dereferenced.
    auto* side = dynamic_cast<frmProjSummary*>(ShellForms::loaded(S::kSidePanel));
    ASSERT_NE(side, nullptr);
    ASSERT_TRUE(side->fgSummary);
    const ui::Grid& g = *side->fgSummary;
    std::vector<std::string> summary;
    // Starts at row 0, unlike rows(), because the first summary row already holds data.
    for (int r = 0; r < g.rows(); ++r) summary.push_back(g.text(r, 0) + "=" + g.text(r, 1));
    // The three added candidates leave Packages at 0, as none is assigned. Components matches the
    // seven Ref Des rows, while Land Patterns is one more than the four distinct ones in the grid.
    EXPECT_EQ(summary, (std::vector<std::string>{"Land Patterns=5", "Packages=0", "Components=7", "Assigned=0",
                                                 "Not Assigned=7"}));

    const vxeditor::VxDocument& doc = w.box.viewer().document();
    bool found = false;
    for (const auto& f : doc.files)
        if (f && f->name == "Assign Packages") found = true;
    EXPECT_TRUE(found);
}

}  // namespace
