/*
 * Drives the package assignment step the way a user does, through its grids, buttons and prompts,
 * and then checks the project's collections, the grid texts and the viewer's geometries against
 * one another. The tests each build their own AssignPackagesWorld and open the step from it, so
 * packages made in one do not reach the next. Changes to the board that the step must see on
 * opening are made before open(). Answers to input and message boxes are queued before the click
 * that raises them, and failures() and pendingAnswers() show afterwards whether prompts and
 * answers matched. A few tests call the step's geometry and family methods directly with tables of
 * worked numbers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "AssignPackagesFixture.h"
#include "cadfixtures/CadFixtureBuilder.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsLandPattern.h"
#include "model/clsPackage.h"
#include "model/clsPackageLibrary.h"
#include "model/clsPad.h"
#include "model/clsPin.h"
#include "model/clsProject.h"
#include "model/colComponents.h"
#include "model/colLandPatterns.h"
#include "model/colPackageLibraries.h"
#include "model/colPackages.h"
#include "model/colPads.h"
#include "model/colPins.h"
#include "shell/main/LandPatternEditorHandOff.h"
#include "app/ShellForms.h"
#include "shell/main/frmPlexoraControlPanel.h"
#include "app/frmPlexoraProgressBar.h"
#include "shell/main/mdiPlexora.h"
#include "steps/assignpackages/frmStepAssignPackages.h"
#include "ui/Button.h"
#include "ui/Form.h"
#include "ui/ScriptedUi.h"
#include "vxeditor/VxControl.h"

using steps_test::AssignPackagesWorld;
using S = frmStepAssignPackages;

namespace {

// Item's result is dereferenced at once, so the ref des has to exist on the board passed in.
clsComponent& component(clsBoard& b, const std::string& refDes) { return *b.colComponents()->Item(refDes); }

// Searches by name because the collection's own keys are geometry numbers, not names. The shared
// pointer refers to the board's own object, so a test can change pads through it before the step
// reads them.
std::shared_ptr<clsLandPattern> landPattern(clsBoard& b, const std::string& name) {
    for (const auto& lp : *b.colLandPatterns())
        if (lp->strName == name) return lp;
    // ADD_FAILURE records the miss but does not leave the test. The callers dereference the result
    // directly, so a wrong name ends in a null dereference just after this message.
    ADD_FAILURE() << "no land pattern " << name;
    return nullptr;
}

// Returns the first matching row and starts at 1, since row 0 holds the headings. A prefix such as
// "R" can occur with several land patterns; a non-empty lp narrows the match to one of them.
int rowOf(const ui::Grid& g, int col, const std::string& text, const std::string& lp = {}) {
    for (int r = 1; r < g.rows(); ++r)
        if (g.text(r, col) == text && (lp.empty() || g.text(r, S::colLandPattern) == lp)) return r;
    ADD_FAILURE() << "no row " << text;
    return -1;
}

// The viewer takes 16-bit geometry numbers while packages store 32-bit ones, hence the cast. A
// listing that fails counts as 0 entities.
int entities(vxeditor::VxControl& vx, int32_t geom) {
    vxeditor::VxControl::IntList list;
    return vx.listEntities(static_cast<int16_t>(geom), list) == 0 ? static_cast<int>(list.size()) : 0;
}

// The extents themselves are thrown away; the status alone tells whether the geometry exists.
// Status -9 is accepted as existing too, so a geometry must not be judged by 0 alone.
bool geometryLive(vxeditor::VxControl& vx, int32_t geom) {
    double a, b, c, d;
    const int16_t st = vx.getExtents(static_cast<int16_t>(geom), a, b, c, d);
    return st == 0 || st == -9;
}

// Selects the rows alone and clicks Create Package(s).
void create(ui::Grid& g, S& s, const std::vector<int>& rows) {
    // Rows left selected by an earlier step of the test would otherwise be created along with the
    // ones asked for.
    g.clearSelection();
    // The first click carries no modifier and starts a new selection; the later ones pass 2, the
    // Ctrl bit, and add their row to it.
    for (size_t i = 0; i < rows.size(); ++i) g.user().click(rows[i], S::colLandPattern, i == 0 ? 0 : 2);
    // Prompts come up inside this click, so their answers must already be queued when create() is
    // called.
    s.cmdCreatePackage.user().click();
}

// The step's prompts separate their paragraphs with this, and expected prompt texts are compared
// as a whole, so it has to match to the character.
std::string crlf2 = "\r\n\r\n";

// A package made from a prefix row is named land pattern, underscore, prefix: 0603 with R gives
// 0603_R. The test follows that package into the ref des rows, the pins, the viewer and the land
// pattern's candidates, then makes one from a single ref des row.
TEST(AssignPackagesCreate, PrefixAndRefDesRowsBodyDataPinsAndGeometry) {
    AssignPackagesWorld w;
    S& s = w.open();
    vxeditor::VxControl& vx = w.box.viewer();
    ui::Grid& p = s.fgPrefix;
    create(p, s, {rowOf(p, S::colPrefix, "R"), rowOf(p, S::colPrefix, "C")});
    auto& packages = *w.project().colPackages();
    ASSERT_TRUE(packages.Exists("0603_R"));
    ASSERT_TRUE(packages.Exists("0603_C"));
    EXPECT_EQ(p.text(rowOf(p, S::colPrefix, "R"), S::colPackage), "0603_R");
    // R1, R2 and R10 all belong to the group 0603 with R, so the package created on the group's
    // row must show on each of their rows.
    for (const char* refDes : {"R1", "R2", "R10"})
        EXPECT_EQ(s.fgRefDes.text(rowOf(s.fgRefDes, S::colRefDes, refDes), S::colPackage), "0603_R") << refDes;
    EXPECT_EQ(s.fgRefDes.text(rowOf(s.fgRefDes, S::colRefDes, "C1"), S::colPackage), "0603_C");
    const clsPackage& res = *packages.Item("0603_R");
    EXPECT_EQ(res.strStatus, "New Package");
    // A package made in the project has no library behind it, which the empty source library and
    // the status "New Package" express together.
    EXPECT_EQ(res.strSourceLibrary, "");
    EXPECT_EQ(res.strFamily, "Res");
    EXPECT_EQ(res.intBodyLength, 2);  // pads along X
    // The two pads lie at X -30 and 30, so the body length is their distance from centre to
    // centre, 60.
    EXPECT_DOUBLE_EQ(res.dblBodyLength, 60);
    // A two-pad Res package is handled as one pin. It then needs a pitch pad and a pitch of its
    // own, which is why both must come out above zero.
    EXPECT_TRUE(res.blnSinglePin);
    EXPECT_GT(res.dblPitchPadLength, 0);
    EXPECT_GT(res.dblSinglePinPitch(), 0);
    ASSERT_EQ(res.colPins()->Count(), 2);
    for (const auto& pin : *res.colPins()) {
        EXPECT_EQ(pin->strShape, "Rectangle");
        EXPECT_EQ(pin->dblOffset, 0);  // a two-pad body clears it
        EXPECT_EQ(pin->strFamily, "Res");
    }
    // The package's geometry holds two entities per pin, so two pins give 4. The same ratio is
    // used below to show that a geometry was drawn completely.
    EXPECT_EQ(entities(vx, res.intGeometrynumber), 2 * res.colPins()->Count());
    // Creating also enters the package among the land pattern's candidates; a package missing
    // there would exist in the project without belonging to its land pattern.
    EXPECT_TRUE(landPattern(w.board("A"), "0603")->colPackageLibraries()->Exists("0603_R"));
    EXPECT_EQ(component(w.board("A"), "R1").strPackageName, "");  // until the row is checked
    EXPECT_FALSE(s.cmdCreatePackage.enabled());
    // Rows naming a package are passed over.
    create(p, s, {rowOf(p, S::colPrefix, "R")});
    // The count is still 2, so the second request neither replaced 0603_R nor made another package
    // beside it.
    EXPECT_EQ(packages.Count(), 2);

    // The Ref Des grid on a fresh opening: only C1's row.
    AssignPackagesWorld w2;
    // A second world is needed because in the first one C1 already shows the group's package
    // 0603_C, and a row that names a package is passed over.
    S& s2 = w2.open();
    // Entry 1 brings up the ref des grid and entry 0 the prefix grid. Create Package(s) works on
    // the grid in force, so the switch has to come before the rows are clicked.
    s2.cboGroupBy.user().pick(1);
    create(s2.fgRefDes, s2, {rowOf(s2.fgRefDes, S::colRefDes, "C1")});
    EXPECT_TRUE(w2.project().colPackages()->Exists("0603_C1"));
    EXPECT_EQ(s2.fgRefDes.text(rowOf(s2.fgRefDes, S::colRefDes, "C1"), S::colPackage), "0603_C1");
    // A package made for one ref des does not travel up: the group's row stays unassigned although
    // its component C1 has a package.
    EXPECT_EQ(s2.fgPrefix.text(rowOf(s2.fgPrefix, S::colPrefix, "C"), S::colPackage), "Not Assigned");
}

// Runs the same row twice, first abandoned at the name prompt and then carried through, so the
// second part also shows that the abandoned attempt left the row usable.
TEST(AssignPackagesCreate, NamePromptsLengthsAndCancelLeaveNothingBehind) {
    AssignPackagesWorld w(1, true);
    S& s = w.open();
    vxeditor::VxControl& vx = w.box.viewer();
    ui::Grid& p = s.fgPrefix;
    const int row = rowOf(p, S::colLandPattern, "SO 8.1");
    // Taken after opening, because the step draws geometries of its own while it loads; the
    // comparison below is meant to catch those of an abandoned package alone.
    const size_t geometries = vx.document().geometries.size();
    // "SO 8.1_U" holds a blank and a full stop: the prompt comes before anything is made; Cancel.
    w.ui().answerInput("", std::nullopt, std::string("Create Package"));
    create(p, s, {row});
    ASSERT_EQ(w.ui().calls("inputBox").size(), 1u);
    // The prompt must offer the name it objects to, so the derived "SO 8.1_U" is looked for in the
    // recorded call.
    EXPECT_NE(w.ui().calls("inputBox")[0].describe().find("SO 8.1_U"), std::string::npos);
    EXPECT_EQ(w.project().colPackages()->Count(), 0);
    EXPECT_EQ(landPattern(w.board("A"), "SO 8.1")->colPackageLibraries()->Count(), 0);
    // Asking for the name before drawing is what keeps this number unchanged; a geometry drawn
    // first would have to be taken back on Cancel.
    EXPECT_EQ(vx.document().geometries.size(), geometries);
    EXPECT_EQ(p.text(row, S::colPackage), "Not Assigned");
    // 128 characters are refused, 127 pass.
    const std::string n127(127, 'P');
    // Both answers belong to one click. The first is 127 + 1 = 128 characters long and is refused,
    // so the step asks again and takes the second. The empty queue below proves that both were
    // used.
    w.ui().answerInput(n127 + "Q").answerInput(n127);
    create(p, s, {row});
    EXPECT_TRUE(w.project().colPackages()->Exists(n127));
    EXPECT_EQ(p.text(row, S::colPackage), n127);
    EXPECT_TRUE(w.ui().pendingAnswers().empty());
    EXPECT_TRUE(w.ui().failures().empty());
}

TEST(AssignPackagesCreate, AllPadsDrilledIsRefusedAndLeavesNothing) {
    AssignPackagesWorld w;
    // The drills are set before the step is opened. A drill as wide as the pad's X size already
    // counts as leaving no pad, and here that holds for all pads of CONN4.
    for (const auto& pad : *landPattern(w.board("A"), "CONN4")->colPads()) pad->sglDrillSize = pad->sglXSize;
    S& s = w.open();
    vxeditor::VxControl& vx = w.box.viewer();
    const size_t geometries = vx.document().geometries.size();
    int liveBefore = 0;
    // Entry 0 of the table is left out, as geometry numbers are counted from 1. The bool result
    // adds 1 for each geometry that exists.
    for (size_t g = 1; g < geometries; ++g) liveBefore += geometryLive(vx, static_cast<int32_t>(g));
    w.ui().answerMessage(ui::MsgResult::Ok, std::string("A package cannot be created for land pattern: CONN4 because "
                                                        "pad hole sizes are larger than pad sizes."));
    create(s.fgPrefix, s, {rowOf(s.fgPrefix, S::colPrefix, "J")});
    EXPECT_EQ(w.project().colPackages()->Count(), 0);
    EXPECT_EQ(landPattern(w.board("A"), "CONN4")->colPackageLibraries()->Count(), 0);
    int liveAfter = 0;
    // The bound is read again because the table may have grown during the attempt. Comparing live
    // geometries rather than the table's size allows for one that was drawn and then deleted.
    for (size_t g = 1; g < vx.document().geometries.size(); ++g) liveAfter += geometryLive(vx, static_cast<int32_t>(g));
    EXPECT_EQ(liveAfter, liveBefore);
    EXPECT_TRUE(w.ui().failures().empty());
}

// One click creates five packages whose families take different routes to pin shape, pin size and
// body. The step's Cancel must then undo both the packages and the pad values that creation
// changed.
TEST(AssignPackagesCreate, FamiliesGiveShapesBodiesAndPadAdjustments) {
    AssignPackagesWorld w;
    clsBoard& a = w.board("A");
    // A BGA ball whose pitch equals its Y size grows by 1 mil; SO8 pads keep their orientation.
    auto bga = landPattern(a, "BGA9");
    // Sets up the special case of a ball whose pitch is no larger than the ball itself. Pad 2
    // keeps its pitch of 50 and serves as the comparison.
    bga->colPads()->Item(1)->dblDefaultPinPitch = bga->colPads()->Item(1)->sglYSize;
    landPattern(a, "SO8")->colPads()->Item("1")->intDefaultPinOrientation = 90;
    S& s = w.open();
    ui::Grid& p = s.fgPrefix;
    // The family is written straight into the rows because creation reads it from there. The
    // lower-case "pressfitconnector" also checks that the family is recognised whatever its case.
    p.setText(rowOf(p, S::colLandPattern, "BGA9"), S::colFamily, "BGA");
    p.setText(rowOf(p, S::colPrefix, "C"), S::colFamily, "pressfitconnector");
    p.setText(rowOf(p, S::colPrefix, "R"), S::colFamily, "PTH");
    create(p, s, {rowOf(p, S::colPrefix, "C"), rowOf(p, S::colPrefix, "R"), rowOf(p, S::colLandPattern, "BGA9"),
                  rowOf(p, S::colLandPattern, "SO8"), rowOf(p, S::colPrefix, "J")});
    auto& packages = *w.project().colPackages();
    for (const char* name : {"0603_C", "0603_R"}) {
        ASSERT_TRUE(packages.Exists(name));
        const clsPackage& k = *packages.Item(name);
        // Both are two-pad parts on 0603, yet a through-hole family gives them neither a body
        // length nor single-pin treatment. The family decides this, not the number of pads.
        EXPECT_EQ(k.intBodyLength, 0) << name;
        EXPECT_EQ(k.dblBodyLength, 0) << name;
        EXPECT_EQ(k.dblCentroid, 0) << name;
        EXPECT_FALSE(k.blnSinglePin) << name;
    }
    const clsPackage& ball = *packages.Item("BGA9_U");
    ASSERT_EQ(ball.colPins()->Count(), 9);
    for (const auto& pin : *ball.colPins()) {
        EXPECT_EQ(pin->strShape, "Round");
        EXPECT_EQ(pin->dblWidth, 0);
        // A ball under 26 mils gets 0.8 times its size, here 16. Round pins carry their diameter
        // in the length, so the width stays 0.
        EXPECT_DOUBLE_EQ(pin->dblLength, 0.8 * 20);  // 20-mil ball: below 26 mils
        EXPECT_EQ(pin->intOrientation, 0);
    }
    const auto pad1 = bga->colPads()->Item(1);
    EXPECT_EQ(pad1->intDefaultPinOrientation, 0);
    // With a 20-mil ball the pitch goes from 20 to 21, just enough to be larger than the pad. The
    // change is made on the land pattern's pad, not only on the pin, so Cancel has to take it
    // back.
    EXPECT_DOUBLE_EQ(pad1->dblDefaultPinPitch, pad1->sglYSize + 1.0);
    EXPECT_DOUBLE_EQ(bga->colPads()->Item(2)->dblDefaultPinPitch, 50);
    // Gullwing is in no set: the pad's own default shape; the pad's orientation read back unchanged.
    const auto so8Pad = landPattern(a, "SO8")->colPads()->Item("1");
    EXPECT_EQ(packages.Item("SO8_U")->colPins()->Item("1")->strShape, so8Pad->strDefaultPinShape);
    EXPECT_EQ(so8Pad->intDefaultPinOrientation, 90);
    EXPECT_EQ(packages.Item("SO8_U")->colPins()->Item("1")->intOrientation, 90);
    // The viewer's angle runs the other way round: 360 - 90 = 270.
    EXPECT_EQ(packages.Item("SO8_U")->colPins()->Item("1")->dblOCXOrientation(), 270);
    // PTH: the drill as pin length, round.
    const auto conn = packages.Item("CONN4_J");
    for (const auto& pin : *conn->colPins()) {
        EXPECT_EQ(pin->strShape, "Round");
        EXPECT_DOUBLE_EQ(pin->dblLength, 35);
    }
    for (const char* name : {"0603_C", "0603_R", "BGA9_U", "SO8_U", "CONN4_J"}) {
        const clsPackage& k = *packages.Item(name);
        // For BGA9 this means 18 entities for 9 pins, whichever family rule shaped them.
        EXPECT_EQ(entities(w.box.viewer(), k.intGeometrynumber), 2 * k.colPins()->Count()) << name;
    }

    // The step's Cancel removes the packages and puts the pads back.
    w.ui().answerMessage(ui::MsgResult::Ok);
    // Cancel raises a message box, so its answer had to be queued first.
    s.cmdCancel.user().click();
    EXPECT_EQ(w.project().colPackages()->Count(), 0);
    // Fetched again by name so that the check reads what the board holds after Cancel, not the
    // pointer obtained before it.
    const auto bgaBack = landPattern(w.board("A"), "BGA9");
    EXPECT_DOUBLE_EQ(bgaBack->colPads()->Item(1)->dblDefaultPinPitch, bgaBack->colPads()->Item(1)->sglYSize);
}

// One good row and one broken row are created together. The test pins down that the failure costs
// the broken row alone and that painting, progress bar and form are put back on the way out.
TEST(AssignPackagesCreate, AFailingLookupIsShownAndTheGuardRestoresTheStep) {
    AssignPackagesWorld w;
    S& s = w.open();
    ui::Grid& p = s.fgPrefix;
    const int c = rowOf(p, S::colPrefix, "C");
    const int r = rowOf(p, S::colPrefix, "R");
    p.setText(r, S::colGeoNum, "32000");  // no land pattern of the board
    w.ui().answerMessage(ui::MsgResult::Ok);
    // The row of C comes first so that one package is complete when the lookup for R fails.
    create(p, s, {c, r});
    EXPECT_EQ(w.ui().calls("messageBox").size(), 1u);
    EXPECT_TRUE(w.project().colPackages()->Exists("0603_C"));  // made before the failure: kept whole
    EXPECT_EQ(p.text(r, S::colPackage), "Not Assigned");
    // Creation switches off grid painting while it works. A failure that skipped the restoring
    // part would leave the grids frozen, so all three are tested.
    EXPECT_TRUE(p.redraw());
    EXPECT_TRUE(s.fgRefDes.redraw());
    EXPECT_TRUE(s.fgPackageDetails.redraw());
    EXPECT_FALSE(frmPlexoraProgressBar::isShown());
    EXPECT_TRUE(s.isLoaded());
    EXPECT_TRUE(w.ui().failures().empty());
}

// With SOT written into the row, SO8's pins become rectangles by the family's rule instead of
// taking the pad's default shape.
TEST(AssignPackagesCreate, SotFromTheSelectorGetsRectangularPins) {
    AssignPackagesWorld w;
    S& s = w.open();
    ui::Grid& p = s.fgPrefix;
    p.setText(rowOf(p, S::colLandPattern, "SO8"), S::colFamily, "SOT");
    create(p, s, {rowOf(p, S::colLandPattern, "SO8")});
    for (const auto& pin : *w.project().colPackages()->Item("SO8_U")->colPins()) EXPECT_EQ(pin->strShape, "Rectangle");
}

// A rename replaces a package that is referred to by name in many places: components on two
// boards, the candidates of two land patterns and rows of two grids. Any of these left with the
// old name would point to nothing.
TEST(AssignPackagesRename, AcrossBothBoardsWithTheOldGeometryGone) {
    AssignPackagesWorld w;
    S& s = w.open();
    vxeditor::VxControl& vx = w.box.viewer();
    ui::Grid& p = s.fgPrefix;
    create(p, s, {rowOf(p, S::colPrefix, "C")});
    auto& packages = *w.project().colPackages();
    clsPackage& old = *packages.Item("0603_C");
    // Makes the package look as if it came unchanged from a library, so that the rename can be
    // seen to turn it into a new package of the project without a source.
    old.strStatus = "No Changes";
    old.strSourceLibrary = "/lib/PackageLibrary.mdb";
    // Copied now because the rename removes the package from the collection, after which the
    // reference old must not be used.
    const int32_t oldGeom = old.intGeometrynumber;
    // Board B uses it; a board A component names it while its row shows another package.
    clsBoard& b = w.board("B");
    component(b, "C5").strPackageName = "0603_C";
    landPattern(b, "0603")->colPackageLibraries()->Add("0603_C", "0603", "Chip", "0603_C");
    component(w.board("A"), "U2").strPackageName = "0603_C";
    // The rename takes its package from the current row, so the row must be clicked even though
    // create() selected it before.
    p.user().click(rowOf(p, S::colPrefix, "C"), S::colPrefix);
    ASSERT_TRUE(s.cmdRenamePackage.enabled());
    // The same name in other case does nothing; another package's name is refused.
    w.ui().answerInput("0603_c", std::string("Enter the new name for package 0603_C:"), std::string("Rename Package"));
    s.cmdRenamePackage.user().click();
    EXPECT_TRUE(packages.Exists("0603_C"));
    // Added directly to the collection, without pins or geometry, just to occupy the name.
    packages.Add("OTHER", 0, true, "Chip", 0, 0, 0, "", "New Package", 0, 0, "OTHER");
    w.ui()
        .answerInput("OTHER")
        .answerInput("CHIPC", "The package name: OTHER" + crlf2 + "Already Exists" + crlf2 + "Please enter another name:",
                     std::string("Rename Package"));
    s.cmdRenamePackage.user().click();
    const auto inputs = w.ui().calls("inputBox");
    // One prompt from the first rename, which ended quietly on the same name in other case, and
    // two from the second: OTHER refused, then CHIPC accepted.
    ASSERT_EQ(inputs.size(), 3u);
    EXPECT_FALSE(packages.Exists("0603_C"));
    ASSERT_TRUE(packages.Exists("CHIPC"));
    const clsPackage& renamed = *packages.Item("CHIPC");
    EXPECT_EQ(renamed.strStatus, "New Package");
    EXPECT_EQ(renamed.strSourceLibrary, "");
    EXPECT_EQ(renamed.colPins()->Count(), 2);
    // The renamed package is drawn into a geometry of its own, so the old number must be gone and
    // the new one must hold 2 entities for each of the 2 pins.
    EXPECT_FALSE(geometryLive(vx, oldGeom));
    EXPECT_TRUE(geometryLive(vx, renamed.intGeometrynumber));
    EXPECT_EQ(entities(vx, renamed.intGeometrynumber), 4);
    EXPECT_EQ(component(b, "C5").strPackageName, "CHIPC");
    // U2's row shows another package, so this name can be changed only by going through the
    // components themselves, not through the rows.
    EXPECT_EQ(component(w.board("A"), "U2").strPackageName, "CHIPC");
    EXPECT_TRUE(landPattern(b, "0603")->colPackageLibraries()->Exists("CHIPC"));
    EXPECT_FALSE(landPattern(b, "0603")->colPackageLibraries()->Exists("0603_C"));
    EXPECT_TRUE(landPattern(w.board("A"), "0603")->colPackageLibraries()->Exists("CHIPC"));
    EXPECT_EQ(p.text(rowOf(p, S::colPrefix, "C"), S::colPackage), "CHIPC");
    EXPECT_EQ(s.fgRefDes.text(rowOf(s.fgRefDes, S::colRefDes, "C1"), S::colPackage), "CHIPC");
    EXPECT_TRUE(w.ui().failures().empty());
}

// Splits one component off its group's package by giving it a name derived from its ref des: R1 on
// 0603 becomes 0603_R1. The calls that must do nothing are interleaved with the one that works, so
// their order matters.
TEST(AssignPackagesRename, DerivedNamesForARefDesRow) {
    AssignPackagesWorld w(1, true);
    S& s = w.open();
    ui::Grid& p = s.fgPrefix;
    create(p, s, {rowOf(p, S::colPrefix, "R")});
    s.cboGroupBy.user().pick(1);
    ui::Grid& g = s.fgRefDes;
    // The Prefix grid active: nothing happens.
    g.user().click(rowOf(g, S::colRefDes, "R1"), S::colRefDes);
    // R1 stays selected in the ref des grid while the prefix grid is made the active one, which
    // shows that the active grid is tested and not merely a selected row.
    s.cboGroupBy.user().pick(0);
    s.applyDerivedPackageName();
    EXPECT_FALSE(w.project().colPackages()->Exists("0603_R1"));
    s.cboGroupBy.user().pick(1);
    s.applyDerivedPackageName();
    ASSERT_TRUE(w.project().colPackages()->Exists("0603_R1"));
    // The group's package is copied, not renamed, because R2 and the others still use it.
    EXPECT_TRUE(w.project().colPackages()->Exists("0603_R"));
    EXPECT_EQ(g.text(rowOf(g, S::colRefDes, "R1"), S::colPackage), "0603_R1");
    EXPECT_EQ(g.text(rowOf(g, S::colRefDes, "R2"), S::colPackage), "0603_R");
    EXPECT_TRUE(landPattern(w.board("A"), "0603")->colPackageLibraries()->Exists("0603_R1"));
    // A second time: the row no longer shows the group's package.
    s.applyDerivedPackageName();
    // The component "R": the derived name is the group's, so "Already Exists"; the same name again abandons.
    g.user().click(rowOf(g, S::colRefDes, "R"), S::colRefDes);
    w.ui().answerInput("0603_R", "The package name: 0603_R" + crlf2 + "Already Exists" + crlf2 +
                                     "Please enter another name:",
                       std::string("Rename Package"));
    s.applyDerivedPackageName();
    // Repeating the refused name gives up without another prompt, and the row keeps the package it
    // had.
    EXPECT_EQ(g.text(rowOf(g, S::colRefDes, "R"), S::colPackage), "0603_R");
    EXPECT_EQ(w.project().colPackages()->Count(), 2);
    EXPECT_TRUE(w.ui().failures().empty());
}

// A package's family is the one most of its pins carry. On a tie, as with BGA, BGA, Chip, Chip,
// the one met first wins. With mixed case the result has the more frequent spelling: Res, res, res
// gives "res".
TEST(AssignPackagesRename, PackageFamilyFromPins) {
    AssignPackagesWorld w;
    S& s = w.open();
    struct Case {
        std::vector<std::string> families;
        std::string family;
    } cases[] = {{{"Gullwing", "Gullwing", "PTH"}, "Gullwing"},
                 {{"BGA", "BGA", "Chip", "Chip"}, "BGA"},
                 {{"Res", "Chip"}, "Res"},
                 {{"res", "Res", "Res"}, "Res"},
                 {{"Res", "res", "res"}, "res"},
                 {{"Cap"}, "Cap"},
                 {{}, ""}};
    for (const Case& c : cases) {
        clsPackage k;
        k.strName = "K";
        // The package starts without the project's help, so it is handed a pin collection before
        // pins can be added. For the case without pins the collection stays empty and the family
        // must come out empty.
        k.colPins(std::make_shared<colPins>());
        int n = 0;
        for (const std::string& f : c.families) {
            const std::string pin = std::to_string(++n);
            k.colPins()->Add(pin, n, "Round", 1, 1, 0, 0, 0, 0, 0, 1, f, "", true, 0, 0, "Round", 1, 1, 0, 0, pin);
        }
        s.setPackageFamilyFromPins(k);
        EXPECT_EQ(k.strFamily, c.family) << c.families.size();
    }
    // Rows that show the package follow, with their components.
    auto& packages = *w.project().colPackages();
    // The start family "x" matches no pin, so the "Jlead" seen later must come from the package's
    // single pin.
    auto k = packages.Add("KPKG", 0, true, "x", 0, 0, 0, "", "New Package", 0, 0, "KPKG");
    k->colPins()->Add("1", 1, "Round", 1, 1, 0, 0, 0, 0, 0, 1, "Jlead", "", true, 0, 0, "Round", 1, 1, 0, 0, "1");
    const int u2 = rowOf(s.fgRefDes, S::colRefDes, "U2");
    // The name is put into the cells alone; the method finds the rows to update by the package
    // text they show.
    s.fgRefDes.setText(u2, S::colPackage, "KPKG");
    s.fgPrefix.setText(rowOf(s.fgPrefix, S::colLandPattern, "SO8"), S::colPackage, "KPKG");
    s.setPackageFamilyFromPins(*k);
    EXPECT_EQ(s.fgRefDes.text(u2, S::colFamily), "Jlead");
    EXPECT_EQ(s.fgPrefix.text(rowOf(s.fgPrefix, S::colLandPattern, "SO8"), S::colFamily), "Jlead");
    EXPECT_EQ(component(w.board("A"), "U2").strFamily, "Jlead");
    EXPECT_TRUE(s.fgRefDes.redraw());
}

// A minimal editor for the hand-off. It is a form, so the shell can place it in a pane, and it
// implements the hand-off interface through which the step passes the land pattern and reaches the
// exit button. The form name must equal the one the step loads.
class TestLandPatternEditor : public ui::Form, public LandPatternEditorHandOff {
public:
    TestLandPatternEditor() : ui::Form("frmStepLandPatternEditor") {}
    void GetLandPatternName(const std::shared_ptr<clsLandPattern>& lp) override { edited = lp; }
    ui::Control& cmdExitButton() override { return cmdExit; }
    ui::Button cmdExit{*this, "cmdExit", "Finish"};
    // Keeps the land pattern received, so the test can tell that the hand-off happened and with
    // which one.
    std::shared_ptr<clsLandPattern> edited;
};

// Compared as a whole with the box shown, so the line breaks and the blank at the very end belong
// to the expected text.
const std::string kAssignedMessage =
    "The selected Land Pattern still has one or more packages assigned to it.\n\nGlobal Package assignment is "
    "ultimately controlled in the \"Group By Prefix / Land Pattern\" grid.\nPlease ensure there are no packages "
    "assigned to the selected Land Pattern in that grid. ";

// Takes the editor button through three refusals: a land pattern still in use, no selected row,
// and no editor registered. In the last case the step must stay in its pane with its side panel,
// since the switch is given up before anything is moved.
TEST(AssignPackagesLandPatternEditor, TooltipMessageAndTheNotAvailableBox) {
    AssignPackagesWorld w;
    S& s = w.open();
    ui::Grid& p = s.fgPrefix;
    // "---" in the Ref Des grid only counts as assigned for the Prefix row too.
    s.fgRefDes.setText(rowOf(s.fgRefDes, S::colRefDes, "R1"), S::colPackage, "---");
    p.user().click(rowOf(p, S::colPrefix, "R"), S::colPrefix);
    w.ui().answerMessage(ui::MsgResult::Ok, kAssignedMessage);
    // Enabled by force so that the click reaches the handler, whose own check is what this test is
    // about.
    s.cmdLandPatternEditor.setEnabled(true);
    s.cmdLandPatternEditor.user().click();
    // No selected row: the message as well.
    p.clearSelection();
    w.ui().answerMessage(ui::MsgResult::Ok, kAssignedMessage);
    s.cmdLandPatternEditor.user().click();
    // A free land pattern without a registered editor: the box, nothing changed.
    p.user().click(rowOf(p, S::colPrefix, "J"), S::colPrefix);
    EXPECT_EQ(s.cmdLandPatternEditor.toolTipText(), "Edit Selected Land Pattern");
    w.ui().answerMessage(ui::MsgResult::Ok, std::string("The step \"Land Pattern Editor\" is not available yet."));
    s.cmdLandPatternEditor.user().click();
    EXPECT_TRUE(s.visible());
    EXPECT_EQ(mdiPlexora::instance().splitter.pane(0).form(), &s);
    EXPECT_NE(ShellForms::loaded(S::kSidePanel), nullptr);
    EXPECT_TRUE(w.ui().failures().empty());
    EXPECT_TRUE(w.ui().pendingAnswers().empty());
}

TEST(AssignPackagesLandPatternEditor, HandOffAndTheWayBack) {
    AssignPackagesWorld w;
    // The step looks the editor up by name on the click, so it has to be registered before that.
    ShellForms::registerForm("frmStepLandPatternEditor", [] { return std::make_unique<TestLandPatternEditor>(); });
    S& s = w.open();
    ui::Grid& p = s.fgPrefix;
    const int row = rowOf(p, S::colPrefix, "C");
    p.user().click(row, S::colPrefix);
    s.cmdLandPatternEditor.setEnabled(true);
    s.cmdLandPatternEditor.user().click();
    // The cast yields null both when no form is loaded under the name and when it is of another
    // type, and the test stops there.
    auto* editor = dynamic_cast<TestLandPatternEditor*>(ShellForms::loaded("frmStepLandPatternEditor"));
    ASSERT_NE(editor, nullptr);
    mdiPlexora& main = mdiPlexora::instance();
    EXPECT_EQ(main.splitter.pane(0).form(), editor);
    EXPECT_TRUE(s.isLoaded());
    // The step is hidden but stays loaded, because it has to be shown again with its rows intact
    // on the way back.
    EXPECT_FALSE(s.visible());
    ASSERT_NE(main.splitter.pane(2).form(), nullptr);
    EXPECT_EQ(main.splitter.pane(2).form()->name(), "frmProjSummaryStepLandPatternEditor");
    EXPECT_EQ(ShellForms::loaded(S::kSidePanel), nullptr);
    EXPECT_TRUE(editor->cmdExit.hasFocus());
    ASSERT_TRUE(editor->edited);
    EXPECT_EQ(editor->edited->strName, "0603");

    // Passes the row's geometry number as text, the family and whether the editor was finished.
    // The editor is unloaded by this call, so the pointer editor must not be used after it.
    s.returnFromLandPatternEditor(p.text(row, S::colGeoNum), "Chip", true);
    EXPECT_EQ(ShellForms::loaded("frmStepLandPatternEditor"), nullptr);
    EXPECT_EQ(main.splitter.pane(0).form(), &s);
    EXPECT_TRUE(s.visible());
    ASSERT_NE(main.splitter.pane(2).form(), nullptr);
    EXPECT_EQ(main.splitter.pane(2).form()->name(), S::kSidePanel);
    EXPECT_TRUE(s.blnLandPatternWasFinished);
    EXPECT_TRUE(s.cmdClose.hasFocus());
    EXPECT_EQ(p.row(), row);
    // EXPECT does not stop the test, so this also removes an editor that the check above found
    // still loaded.
    ShellForms::unload("frmStepLandPatternEditor");
}

// Runs one table in mils and again in inches, with sizes and results scaled by 0.001 in the second
// pass. A limit such as 26 mils that was not scaled along would show up there.
TEST(AssignPackagesPinGeometry, DefaultGeometryByFamilyInMilsAndInches) {
    for (int16_t unit : {int16_t(1), int16_t(0)}) {
        AssignPackagesWorld w(unit);
        S& s = w.open();
        const double k = unit == 0 ? 0.001 : 1.0;
        struct Case {
            const char* family;
            const char* shape;
            double xSize, ySize, drill;
            int16_t orientation;
            // Balls step down to a multiple of 5 below their size: 26 and 30.99 give 25, 31 gives
            // 30, 36 gives 35. Gullwing takes 0.1 of the pad along the pin and 0.8 across, so 80 x
            // 24 gives 8 and 19.2, and at 90 degrees 2.4 and 64.
            double length, width, offset;  // mils
        } cases[] = {
            {"BGA", "Round", 25.9, 25.9, 0, 0, 0.8 * 25.9, 0, 0},
            {"bga", "Round", 26, 26, 0, 0, 25, 0, 0},
            {"ORB2", "Round", 30.99, 30.99, 0, 0, 25, 0, 0},
            {"BGA", "Round", 31, 31, 0, 0, 30, 0, 0},
            {"BGA", "Round", 36, 36, 0, 0, 35, 0, 0},
            {"Gullwing", "Rectangle", 80, 24, 0, 0, 8, 0.8 * 24, 0},
            {"Gullwing", "Rectangle", 80, 24, 0, 90, 2.4, 0.8 * 80, 0},
            {"PTH", "Round", 60, 60, 0, 0, 1, 0, 0},
            {"PressFitConnector", "Round", 60, 60, 35, 0, 35, 0, 0},
            {"Res", "Round", 32, 36, 0, 0, 3.2, 0, 0},
            {"Res", "round", 32, 36, 0, 0, 3.2, 0.8 * 36, 0},
        };
        for (const Case& c : cases) {
            int16_t orientation = c.orientation;
            // Starting from -1, a value no case expects, shows that the call sets all three
            // results.
            double length = -1, width = -1, offset = -1;
            s.getDefaultPinGeometry(0, 0, "", c.xSize * k, c.ySize * k, c.drill * k, c.family, c.shape, orientation,
                                    length, width, offset);
            EXPECT_NEAR(length, c.length * k, 1e-9) << c.family << " " << c.xSize << " unit " << unit;
            EXPECT_NEAR(width, c.width * k, 1e-9) << c.family << " " << c.xSize;
            EXPECT_NEAR(offset, c.offset * k, 1e-9) << c.family;
        }
    }
}

// Checks the test that keeps pins on their pads against a real rectangle in the viewer, and then
// the pin placement by pure calculation.
TEST(AssignPackagesPinGeometry, PadRegionTestOnARealPadAndPinPositions) {
    AssignPackagesWorld w;
    S& s = w.open();
    CadFixtureBuilder b(w.box.viewer());
    const int16_t layer = b.layer("PADTEST", 15, 255, 255, 255);
    const int16_t pad = b.geometry("PADREGION", 5);
    b.rectangle(pad, -20, 20, -10, 10, layer, 17);
    double x0, x1, y0, y1;
    // Confirms the order of the results, minimum and maximum X followed by minimum and maximum Y,
    // on which the offsets below rely.
    ASSERT_EQ(w.box.viewer().getExtents(pad, x0, x1, y0, y1), 0);
    ASSERT_EQ(x0, -20);
    ASSERT_EQ(y1, 10);
    // The pad reaches 20 along X and 10 along Y, and its edge counts as inside. At 0 degrees 15
    // stays and 25 is cleared; at 90 degrees 15 exceeds 10, so the offset goes to 0 and the
    // orientation is handed back as 270.
    struct Case {
        int16_t orientation;
        double offset;
        bool off;
        int16_t orientationAfter;
        double offsetAfter;
    } cases[] = {{0, 15, false, 0, 15}, {0, 25, true, 0, 0}, {90, 15, true, 270, 0}, {90, 0, false, 90, 0},
                 {180, 20, false, 180, 20}};
    for (const Case& c : cases) {
        int16_t orientation = c.orientation;
        double offset = c.offset;
        EXPECT_EQ(s.clearPinOffsetOutsidePad(pad, 0, orientation, offset), c.off) << c.orientation << " " << c.offset;
        EXPECT_EQ(orientation, c.orientationAfter) << c.orientation << " " << c.offset;
        EXPECT_EQ(offset, c.offsetAfter) << c.orientation << " " << c.offset;
    }
    // A failed extents read passes.
    int16_t orientation = 90;
    double offset = 500;
    // Without extents nothing can be judged, so the offset is left alone and not reported as off
    // the pad, even at 500.
    EXPECT_FALSE(s.clearPinOffsetOutsidePad(30000, 0, orientation, offset));
    EXPECT_EQ(orientation, 90);
    EXPECT_EQ(offset, 500);

    // In mode 0 an orientation of 90 moves the pin down by its offset: 50 - 10 = 40. Rotations
    // keep what is left after the nearest quarter turn: 100 becomes 10, 135 becomes -45, seen by
    // the viewer as 315. Modes 1 and 2 place the pin half the length of 40 from the centre, and
    // reset the offset.
    struct Place {
        int16_t mode, orientation;
        double rotation, offset, padY;
        double viewer, x, y, offsetAfter, rotationAfter;
    } places[] = {{0, 90, 0, 10, 50, 270, 100, 40, 10, 0},   {0, 0, 100, 0, 50, 10, 100, 50, 0, 10},
                  {0, 0, 135, 0, 50, 315, 100, 50, 0, -45}, {1, 0, 0, 5, 30, 0, 100, 30 - 20, 0, 0},
                  {2, 0, 0, 5, 30, 0, 30 + 20, 30, 0, 0},   {3, 0, 0, 5, 30, 0, -1, -1, 0, 0}};
    for (const Place& c : places) {
        // The -1 in x and y is what mode 3 must leave untouched, as its expected position shows.
        double offsetIo = c.offset, rotation = c.rotation, x = -1, y = -1, viewer = -1;
        int16_t o = c.orientation;
        S::computePinOrientation(100, c.padY, c.mode, 40, c.mode == 1 ? 30 : 30, offsetIo, o, rotation, x, y, viewer);
        EXPECT_NEAR(viewer, c.viewer, 1e-9) << c.mode << " " << c.rotation;
        EXPECT_NEAR(x, c.x, 1e-9) << c.mode << " " << c.rotation;
        EXPECT_NEAR(y, c.y, 1e-9) << c.mode << " " << c.rotation;
        EXPECT_EQ(offsetIo, c.offsetAfter) << c.mode;
        EXPECT_EQ(rotation, c.rotationAfter) << c.mode;
    }
}

}  // namespace
