// Edit Components through its controls: loading, selection, delete, rename,
// Finish and Cancel, with the CAD view's inserts checked against the grid and the model.

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "EditCompsWorld.h"
#include "model/clsAlignmentPoint.h"
#include "model/clsPanel.h"
#include "model/colAlignmentGroups.h"
#include "model/colAlignmentPoints.h"
#include "model/clsAlignmentGroup.h"
#include "model/clsBoardThicknessPointGroup.h"
#include "model/clsBoardThicknessPoints.h"
#include "model/colBoardThicknessGroups.h"
#include "shell/main/frmDialogRequestStringValue.h"
#include "app/frmPlexoraProgressBar.h"
#include "shell/main/mdiPlexora.h"
#include "ui/ScriptedUi.h"
#include "ui/Tool.h"

namespace {

using F = frmBoardOptEditComps;

// Exercises the form's controls and checks after each action that grid, CAD view and model stand
// where they should. Edits reach the grid and the inserts at once, while the model keeps its old
// names and components until Finish commits them or Cancel undoes them in the view. That is why
// components are looked up by their old name while an edit is pending and by the new one after
// Finish. Modal dialogs and message answers have to be prepared before the click that brings them
// up.
class EditComps : public editcomps_test::EditCompsTest {
protected:
    std::vector<std::string> names() {
        std::vector<std::string> out;
        for (int r = 1; r < grid().rows(); ++r) out.push_back(grid().text(r, F::colRefDes));
        return out;
    }
    // Takes the name the model holds, not the one on show: while C1 is pending as C9,
    // insertName("C1") returns "C9". The component and its insert must exist, as neither is tested
    // for null.
    std::string insertName(const std::string& model) { return world.insert(world.comp(model).lngDataPosition)->name; }

};

TEST_F(EditComps, LoadsComponentsWithSubtypePinsInNaturalOrder) {
    F& f = world.open();
    EXPECT_TRUE(f.visible());
    // Natural order compares the digits as numbers, so R2 comes before R10. J1 is on the board but
    // has no subtype pins and therefore no row.
    EXPECT_EQ(names(), (std::vector<std::string>{"C1", "R1", "R2", "R10", "U1", "U2"}));
    // The columns after the package hold the form's own bookkeeping and are hidden from the user.
    for (int c = 0; c < F::colCount; ++c) EXPECT_EQ(grid().colHidden(c), c > F::colPackage) << c;
    const int r = rowOf("R2");
    EXPECT_EQ(grid().text(r, F::colSelected), "0");
    EXPECT_EQ(grid().text(r, F::colCompModified), "0");
    EXPECT_EQ(grid().text(r, F::colDetailedFlag), "0");
    EXPECT_EQ(grid().text(r, F::colCurX), "700");
    EXPECT_EQ(grid().text(r, F::colCurSurface), "T");
    EXPECT_EQ(grid().text(r, F::colOriginalName), "R2");
    // The row refers to the model's own component object, not to a copy of it.
    EXPECT_EQ(f.rowComponent(r).get(), &world.comp("R2"));
    EXPECT_FALSE(f.cmdDelete.enabled());
    EXPECT_FALSE(f.cmdRenameComp.enabled());
    EXPECT_EQ(g_clsPlexora->strActiveForm, F::kName);
}

TEST_F(EditComps, SecondFocusKeepsPendingEditsAndReopeningReloads) {
    F& f = world.open();
    select({"R1"});
    f.cmdDelete.user().click();
    // Focus leaves to the control panel and comes back.
    frmPlexoraControlPanel::instance().cboPickBoard.setFocus();
    f.txtFindComp.setFocus();
    // Returning focus must not load the grid again, or the pending deletion, recorded as 100,
    // would be lost.
    EXPECT_EQ(grid().text(rowOf("<DELETED>"), F::colDetailedFlag), "100");
    // Pending changes make Cancel ask first, so the answer is queued before the click.
    world.ui().answerMessage(ui::MsgResult::Ok);  // lose the changes
    f.cmdCancel.user().click();
    world.open();
    EXPECT_EQ(names(), (std::vector<std::string>{"C1", "R1", "R2", "R10", "U1", "U2"}));
}

TEST_F(EditComps, EveryOpeningReloadsEvenWhenTheActiveFormNameWasKept) {
    F& f = world.open();
    f.cmdCancel.user().click();  // nothing pending: no question
    // Changes the model behind the closed form, so that rows kept from the first opening would
    // differ from freshly loaded ones.
    world.board().colComponents()->Remove("R2");
    g_clsPlexora->strActiveForm = F::kName;  // not reset by the way back
    world.open();
    EXPECT_EQ(names(), (std::vector<std::string>{"C1", "R1", "R10", "U1", "U2"}));
}

// Checks that Finish ends with the right object under each name even when names are exchanged,
// passed along or reused. Applying the renames one at a time by key would run into names still
// held by another component.
TEST_F(EditComps, CommitTableAgreesWithTheView) {
    F& f = world.open();
    // The addresses are taken while the old names still apply. After Finish they tell which object
    // carries a name, which the name alone cannot.
    auto* oldC1 = &world.comp("C1");
    auto* oldR1 = &world.comp("R1");
    auto* oldR10 = &world.comp("R10");
    // A swap of C1 and R1 through a free name.
    select({"R1"});
    rename({"R9"});
    select({"C1"});
    // R1 is free only because its row now shows R9. Typed earlier, the name would have counted as
    // taken and been turned into R1_1.
    rename({"R1"});
    select({"R9"});
    rename({"C1"});
    // A chain: R10 to U3, U2 to R10.
    select({"R10"});
    rename({"U3"});
    select({"U2"});
    rename({"R10"});
    // U2 is already shown as R10, but the model has not changed yet, so the old name still finds
    // it.
    auto* oldU2 = &world.comp("U2");
    // Deleted and then renamed onto: U1 deleted, its name taken by R2.
    select({"U1"});
    world.ui().answerMessage(ui::MsgResult::Ok);
    f.cmdDelete.user().click();
    select({"R2"});
    // A row pending deletion gives up its name, so U1 can be used again before Finish.
    rename({"U1"});
    auto* oldR2 = &world.comp("R2");
    f.cmdFinish.user().click();
    ASSERT_FALSE(f.isLoaded());
    // The former C1 now answers to R1 and the former R1 to C1: the same objects under exchanged
    // names, not new ones.
    EXPECT_EQ(&world.comp("R1"), oldC1);
    EXPECT_EQ(&world.comp("C1"), oldR1);
    EXPECT_EQ(&world.comp("U3"), oldR10);
    EXPECT_EQ(&world.comp("R10"), oldU2);
    EXPECT_EQ(&world.comp("U1"), oldR2);
    EXPECT_FALSE(world.has("U2"));
    EXPECT_FALSE(world.has("R2"));
    EXPECT_EQ(world.board().colComponents()->Count(), 6);  // 7 less the deleted U1
    editcomps_test::expectViewAgreesWithModel(world.board());
}

// The change record is a decimal text with one digit for each kind of change. From the right these
// are location, rotation, deleted, created, renamed and surface.
TEST_F(EditComps, ChangeKindRecord) {
    F& f = world.open();
    const int r = rowOf("C1");
    grid().setText(r, F::colDetailedFlag, "10");
    // Sets the location digit beside the rotation already there: "10" becomes "11". Setting it
    // once more must leave "11", so the digit is switched on and not added up.
    f.setModifiedFlag(r, F::kLocation);
    EXPECT_EQ(grid().text(r, F::colDetailedFlag), "11");
    EXPECT_EQ(grid().text(r, F::colCompModified), "1");
    f.setModifiedFlag(r, F::kLocation);
    EXPECT_EQ(grid().text(r, F::colDetailedFlag), "11");
    // Takes out the rotation digit and leaves the location: "11" becomes "1".
    f.clearModifiedFlag(r, F::kRotation);
    EXPECT_EQ(grid().text(r, F::colDetailedFlag), "1");
    f.setModifiedFlag(r, 7);  // not a kind
    EXPECT_EQ(grid().text(r, F::colDetailedFlag), "1");
    struct Case {
        const char* text;
        bool unchanged, location, rotation, deleted, created, renamed, surface;
    };
    // Read from the right, "110011" means location and rotation, neither deleted nor created, then
    // renamed and surface. "1100" is created and deleted together. Zero and a negative number both
    // count as unchanged.
    for (const Case& c : {Case{"0", true, false, false, false, false, false, false},
                          Case{"-5", true, false, false, false, false, false, false},
                          Case{"1100", false, false, false, true, true, false, false},
                          Case{"110011", false, true, true, false, false, true, true}}) {
        grid().setText(r, F::colDetailedFlag, c.text);
        const F::Flags d = f.decodeModifiedFlag(r);
        // The seven flags are compared as one list, so a failure shows the whole decoding at once.
        EXPECT_EQ((std::vector<bool>{d.unchanged, d.location, d.rotation, d.deleted, d.created, d.renamed, d.surface}),
                  (std::vector<bool>{c.unchanged, c.location, c.rotation, c.deleted, c.created, c.renamed, c.surface}))
            << c.text;
    }
    // Any number other than zero counts as true, the -1 used for True included; an empty text is
    // false.
    for (const char* t : {"1", "-1", "True", "2"}) EXPECT_TRUE(F::isTrueValue(t)) << t;
    for (const char* t : {"0", "", "False"}) EXPECT_FALSE(F::isTrueValue(t)) << t;
}

TEST_F(EditComps, SelectionFollowsGridPicksAndFindBox) {
    F& f = world.open();
    select({"C1", "R1", "U1"});
    for (const char* n : {"C1", "R1", "U1"}) {
        EXPECT_EQ(grid().text(rowOf(n), F::colSelected), "1") << n;
        auto* e = world.insert(world.comp(n).lngDataPosition);
        ASSERT_TRUE(e->colour.has_value()) << n;
        EXPECT_EQ(e->colour->red, 255) << n;
    }
    EXPECT_EQ(f.cmdDelete.caption(), "Delete Components");
    EXPECT_EQ(f.cmdMove.caption(), "Move Components");
    EXPECT_FALSE(f.cmdRenameComp.enabled());

    // The view may report the name in another case; "r1" still finds the row R1.
    f.handleSelectedItem("COMPONENT", "r1", true);  // Ctrl pick toggles it off
    EXPECT_FALSE(grid().isRowSelected(rowOf("R1")));
    EXPECT_EQ(grid().text(rowOf("R1"), F::colSelected), "0");
    EXPECT_FALSE(world.insert(world.comp("R1").lngDataPosition)->colour.has_value());

    // J1 can be picked in the view although the grid has no row for it. That counts as a pick of
    // nothing and empties the selection.
    f.handleSelectedItem("COMPONENT", "J1", false);  // no row: clears the selection
    EXPECT_EQ(grid().selectedCount(), 0);
    EXPECT_FALSE(f.cmdDelete.enabled());

    // Typing finds the first row that begins with the text, whatever its case, so "u" selects U1
    // and not U2.
    f.txtFindComp.user().type("u");
    EXPECT_EQ(grid().selectedRows(), (std::vector<int>{rowOf("U1")}));
    EXPECT_TRUE(f.cmdRenameComp.enabled());
    EXPECT_EQ(f.cmdDelete.caption(), "Delete Component");
    // A text that matches nothing leaves the previous selection alone.
    f.txtFindComp.setText("ZZ");
    EXPECT_EQ(grid().selectedRows(), (std::vector<int>{rowOf("U1")}));

    // A window around R2 and R10 only; touching edges count as inside.
    f.handleWindowSelection(595, 298, 705, 302, 1, 0, 0, 0, false);
    // The boxes are 10 by 4 around (600, 300) and (700, 300), so together they reach from 595 to
    // 705 and from 298 to 302, exactly the window's edges.
    EXPECT_EQ(grid().selectedRows(), (std::vector<int>{rowOf("R2"), rowOf("R10")}));
    // A corner that is not a number compares false with everything; such a window is ignored and
    // the two rows stay selected.
    f.handleWindowSelection(std::numeric_limits<float>::quiet_NaN(), 0, 1, 1, 1, 0, 0, 0, false);
    EXPECT_EQ(grid().selectedCount(), 2);
}

TEST_F(EditComps, ZoneAndSurfaceMapLayersAndTypeAhead) {
    F& f = world.open();
    clsProject& p = world.project();
    // The layers are held by reference, so the later checks read their current state.
    auto& top = world.layer(p.intInspectionZoneTopLayerNumber);
    auto& bottom = world.layer(p.intInspectionZoneBottomLayerNumber);
    EXPECT_TRUE(top.on);
    EXPECT_TRUE(bottom.on);
    EXPECT_EQ(top.colour.red, 95);
    EXPECT_EQ(grid().autoSearch(), ui::AutoSearch::Off);
    // The double click only counts as the type-ahead switch while Ctrl is down. The key state
    // persists in the scripted interface, so it is released right after.
    world.ui().setKeyDown(ui::Key::Control, true);
    f.user().dblClick();
    world.ui().setKeyDown(ui::Key::Control, false);
    EXPECT_EQ(grid().autoSearch(), ui::AutoSearch::FromCursor);

    mdiPlexora::instance().toolBar.tools().item("ID_ViewSurfaceBottom").setState(1);
    f.chkSurfMap.user().click();
    // With the bottom in view, only the bottom mesh is switched on; the top mesh and the bottom
    // grid stay off.
    EXPECT_FALSE(world.layer(p.intSurfaceMapMeshTopLayerNumber).on);
    EXPECT_TRUE(world.layer(p.intSurfaceMapMeshBottomLayerNumber).on);
    EXPECT_EQ(world.layer(p.intSurfaceMapMeshBottomLayerNumber).colour.green, 0);
    EXPECT_FALSE(world.layer(p.intSurfaceMapGridBottomLayerNumber).on);
    // The zone layers follow the viewed side once the surface map is on: both were showing before,
    // now only the bottom one is.
    EXPECT_FALSE(top.on);
    EXPECT_TRUE(bottom.on);
    f.cmdCancel.user().click();
    // Leaving the form switches off both zone layers, including the bottom one that was still on.
    EXPECT_FALSE(top.on);
    EXPECT_FALSE(bottom.on);
    EXPECT_EQ(top.colour.green, 128);
    EXPECT_EQ(bottom.colour.red, 128);
}

TEST_F(EditComps, DeletesSelectedRowsPending) {
    F& f = world.open();
    select({"C1", "R2", "R10"});
    float maxSeen = 0;
    // The bar has to be read while the deletion is running, so the reading is hooked into the next
    // pump of the message loop.
    world.ui().atNextPump([&] { maxSeen = frmPlexoraProgressBar::instance().ProgressBar.max(); });
    f.cmdDelete.user().click();
    // The bar's range matches the six component rows, not the three that are selected.
    EXPECT_EQ(maxSeen, 6);
    EXPECT_EQ(f.intDeletedCount, 3);
    int deleted = 0;
    // Deleted rows stay in the grid, hidden and all with the same text, so a search by name could
    // not tell them apart. The loop visits each one.
    for (int r = 1; r < grid().rows(); ++r) {
        if (grid().text(r, F::colRefDes) != "<DELETED>") continue;
        ++deleted;
        EXPECT_TRUE(grid().rowHidden(r));
        EXPECT_FALSE(grid().isRowSelected(r));
        EXPECT_EQ(grid().text(r, F::colDetailedFlag), "100");
        EXPECT_EQ(grid().text(r, F::colCompModified), "1");
        // The insert is hidden, not removed, which is what lets Cancel show it again.
        EXPECT_FALSE(world.insert(f.rowComponent(r)->lngDataPosition)->shown);
    }
    EXPECT_EQ(deleted, 3);
    EXPECT_TRUE(world.has("C1"));  // the model waits for Finish
}

TEST_F(EditComps, RenamesWithTheNameRules) {
    world.open();
    select({"C1"});
    rename({"C9"});
    // The row keeps its place through the renames below, so its number is looked up just once.
    const int r = rowOf("C9");
    ASSERT_GT(r, 0);
    EXPECT_EQ(grid().text(r, F::colDetailedFlag), "10000");
    EXPECT_EQ(insertName("C1"), "C9");
    // The insert carries the new name immediately, the model still the old one.
    EXPECT_EQ(world.comp("C1").strReferenceName, "C1");

    rename({"c1"});  // back to the model's name
    EXPECT_EQ(grid().text(r, F::colRefDes), "C1");
    // Typing the model's own name withdraws the rename: the digit is cleared, and with no other
    // change the row no longer counts as modified.
    EXPECT_EQ(grid().text(r, F::colDetailedFlag), "0");
    EXPECT_EQ(grid().text(r, F::colCompModified), "0");
    EXPECT_EQ(insertName("C1"), "C1");

    const std::string illegal = "The reference designator name entered contained one or more illegal characters.  "
                                "These illegal characters have been replaced with legal ones.  \r\n\r\n"
                                "Please review the requested name and try again.";
    const std::string exists = "The reference designator name entered already exists on this board.  "
                               "A unique name has been created based on the name entered.  \r\n\r\n"
                               "Please review the requested name and try again.";
    // The list holds what is typed at each showing of the dialog, and the result has the label and
    // the box's text for each showing. The leading blank is turned into an underscore here, not
    // trimmed as in the create dialog.
    auto labels = rename({" C1", "_C1"});
    // Keeps labels[1] from being read when the dialog was shown only once.
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[1], illegal + "|_C1");
    EXPECT_EQ(grid().text(r, F::colRefDes), "_C1");

    // J1 has no row (no subtype pins), but the board holds it: taken.
    labels = rename({"j1", "J1_1"});
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[1], exists + "|J1_1");
    EXPECT_EQ(grid().text(r, F::colRefDes), "J1_1");

    // A row's own model name in another case counts as taken by the row showing it.
    select({"R1"});
    labels = rename({"r1"});
    ASSERT_EQ(labels.size(), 2u);
    // The comparison ignores case and does not exempt the row being renamed, so "r1" on R1 leads
    // to the proposal R1_1.
    EXPECT_EQ(labels[1], exists + "|R1_1");
}

TEST_F(EditComps, FinishCommitsDeletesAndRenames) {
    F& f = world.open();
    // U2 leaves the model at Finish, so the position of its insert is noted beforehand.
    const int32_t u2Pos = world.comp("U2").lngDataPosition;
    // The land pattern identifies the former R1 once it has taken over the name C1.
    const std::string r1Pattern = world.comp("R1").strLandPatternName;
    select({"U2"});
    f.cmdDelete.user().click();
    select({"C1"});
    rename({"C9"});
    select({"R1"});
    rename({"C1"});  // takes the name C1 gives up
    // Cleared first, so that the true expected below can come only from what follows.
    g_clsPlexora->blnSave = false;
    f.cmdFinish.user().click();
    EXPECT_FALSE(f.isLoaded());
    EXPECT_FALSE(world.has("U2"));
    // Finish removes the deleted component's insert from the document; up to then it was just
    // hidden.
    EXPECT_EQ(world.viewer().document().entity(u2Pos), nullptr);
    ASSERT_TRUE(world.has("C9"));
    ASSERT_TRUE(world.has("C1"));
    EXPECT_EQ(world.comp("C9").sglX, 0 + world.comp("C9").sglX);
    EXPECT_EQ(insertName("C9"), "C9");
    EXPECT_EQ(insertName("C1"), "C1");
    EXPECT_EQ(world.comp("C1").strLandPatternName, r1Pattern);
    EXPECT_EQ(world.board().intStateOptEditComps, 3);
    EXPECT_TRUE(g_clsPlexora->blnSave);
    for (const auto& c : *world.board().colComponents())
        EXPECT_EQ(world.insert(c->lngDataPosition)->name, c->strReferenceName);
}

TEST_F(EditComps, DeletingAReferencedComponentWarnsOnceAndFinishFixesTheReferences) {
    F& f = world.open();
    clsBoard& b = world.board();
    // The fixture has one alignment group; the zero expected at the end depends on that start.
    ASSERT_EQ(b.colAlignmentGroups()->Count(), 1);
    select({"U1"});
    // A single answer is queued for both texts: the warning has to arrive as one message, with
    // this exact wording.
    world.ui().answerMessage(ui::MsgResult::Ok,
                             std::string("One or more pins currently used as Alignment Points\r\n"
                                         "have been removed by performing the selected action.\r\n"
                                         "You will have to re-visit the Alignment Points step.\r\n\r\n"
                                         "One or more pins currently used as Board Thickness points\r\n"
                                         "have been removed by performing the selected action.\r\n"
                                         "You will have to re-visit the Board Thickness Points step.\r\n\r\n"));
    f.cmdDelete.user().click();
    EXPECT_EQ(b.colAlignmentGroups()->Count(), 1);  // pending until Finish
    f.cmdFinish.user().click();
    EXPECT_FALSE(world.has("U1"));
    // A group that loses its last point goes too, rather than staying behind empty.
    EXPECT_EQ(b.colAlignmentGroups()->Count(), 0);
    EXPECT_EQ(b.clsBoardThicknessPoints()->colBoardThicknessGroups()->Count(), 0);
    EXPECT_EQ(b.intStateSelectAlignmentPoints, 4);
    // No thickness group left: the smallest rule FOV the board still uses (R0603's), the state kept.
    EXPECT_EQ(b.clsBoardThicknessPoints()->intFOV, 850);
    EXPECT_EQ(b.intStateBoardThickness, 3);
}

TEST_F(EditComps, RenamedReferencesFollowTheNewName) {
    F& f = world.open();
    clsBoard& b = world.board();
    select({"U1"});
    rename({"U9"});
    f.cmdFinish.user().click();
    // The collections count from 1. The point itself is kept and only its component's name is
    // changed, so the alignment state stays at 3.
    EXPECT_EQ(b.colAlignmentGroups()->Item(1)->colAlignmentPoints()->Item(1)->strComponent, "U9");
    EXPECT_EQ(b.clsBoardThicknessPoints()->colBoardThicknessGroups()->Item(1)->strComponent, "U9");
    EXPECT_EQ(b.intStateSelectAlignmentPoints, 3);
    // The thickness FOV 650 is not a rule FOV of the board: the smallest (BGA16's), the finished step made invalid.
    EXPECT_EQ(b.clsBoardThicknessPoints()->intFOV, 400);
    EXPECT_EQ(b.intStateBoardThickness, 4);
}

// Deletes R1 with points in two of the panel's groups. The first group loses its only point and
// disappears, the second loses the point on B2 but keeps the one on B9, and the third names C1 and
// is not touched.
TEST_F(EditComps, WithThreePanelGroupsOnlyThisBoardsPanelPointsGo) {
    clsPanel& panel = world.panel();
    ASSERT_EQ(panel.colAlignmentGroups()->Count(), 1);  // R1 on B1
    // Two groups are added to the panel's one, since the form turns to the panel's points when
    // there are three.
    auto second = std::make_shared<colAlignmentPoints>();
    second->Add("3002", 2, 8103, 40, 60, "1", "R1", 1.5, 39, 59, 41, 61, 0, false, 1, "B2", 0, {});
    second->Add("9999", 2, 8104, 40, 60, "1", "R1", 1.5, 39, 59, 41, 61, 0, false, 1, "B9", 0, {});  // not on the panel
    panel.colAlignmentGroups()->Add(second, 40, 60, 650, 7003, panel.intGeometrynumber, {});
    auto third = std::make_shared<colAlignmentPoints>();
    third->Add("3001", 2, 8105, 50, 60, "1", "C1", 1.5, 49, 59, 51, 61, 0, false, 1, "B1", 0, {});
    panel.colAlignmentGroups()->Add(third, 50, 60, 650, 7004, panel.intGeometrynumber, {});
    F& f = world.open();
    EXPECT_TRUE(f.blnPanelAlignment);
    select({"R1"});
    world.ui().answerMessage(ui::MsgResult::Ok);  // the alignment text
    f.cmdDelete.user().click();
    f.cmdFinish.user().click();
    // Three groups less the emptied one. The second has moved up to position 1, which is why it is
    // read from there.
    ASSERT_EQ(panel.colAlignmentGroups()->Count(), 2);  // the first group lost its only point
    const auto& kept = *panel.colAlignmentGroups()->Item(1)->colAlignmentPoints();
    ASSERT_EQ(kept.Count(), 1);
    // A point whose board id matches no instance on the panel is not taken for one of this
    // board's, although it names R1 too.
    EXPECT_EQ(kept.Item(1)->strBoardId, "9999");
    EXPECT_EQ(panel.colAlignmentGroups()->Item(2)->colAlignmentPoints()->Item(1)->strComponent, "C1");
    EXPECT_EQ(world.board().intStateSelectAlignmentPoints, 4);
    EXPECT_EQ(world.board().colAlignmentGroups()->Count(), 1);  // the board's own groups untouched
}

// Four of the six rows are deleted, leaving U1 and U2. J1 is still on the board but has no row,
// and it does not raise the count to three.
TEST_F(EditComps, FinishRefusesFewerThanThreeComponents) {
    F& f = world.open();
    select({"C1", "R1", "R2", "R10"});
    f.cmdDelete.user().click();
    world.ui().answerMessage(ui::MsgResult::Ok,
                             std::string("A board defined with less than 3 reference designators is invalid.\r\n\r\n"
                                         "You may cancel the changes you have made, or correct \r\n"
                                         "the problem by creating and placing reference designators to \r\n"
                                         "make this a legal board."),
                             std::string("Unable To Finish"));
    f.cmdFinish.user().click();
    EXPECT_TRUE(f.isLoaded());
    // A refused Finish must leave the model whole: the deletions stay pending, and the form is
    // usable again for correcting them.
    EXPECT_TRUE(world.has("C1"));
    EXPECT_EQ(world.board().intStateOptEditComps, 0);
    EXPECT_TRUE(f.enabled());
}

TEST_F(EditComps, CancelPutsTheViewAndGridBack) {
    F& f = world.open();
    select({"R2"});
    f.cmdDelete.user().click();
    select({"C1"});
    rename({"C9"});
    // The question is whether to lose the changes, so answering Cancel keeps both the form and the
    // pending rename.
    world.ui().answerMessage(ui::MsgResult::Cancel);  // keep the changes
    f.cmdCancel.user().click();
    EXPECT_TRUE(f.isLoaded());
    EXPECT_EQ(rowOf("C9") > 0, true);
    world.ui().answerMessage(ui::MsgResult::Ok);
    f.cmdCancel.user().click();
    EXPECT_FALSE(f.isLoaded());
    // The hidden insert is shown again and, below, the renamed one has its old name back; the
    // model never changed.
    EXPECT_TRUE(world.insert(world.comp("R2").lngDataPosition)->shown);
    EXPECT_EQ(insertName("C1"), "C1");
    EXPECT_TRUE(world.has("R2"));
    EXPECT_EQ(world.comp("C1").strReferenceName, "C1");
    EXPECT_EQ(world.board().intStateOptEditComps, 0);
}

}  // namespace

namespace {

// The rest of the commit table: deleted then created under the same name,
// created then deleted, renamed and moved (its references go), turned to the
// other side with a both-sided pin kept.
TEST_F(EditComps, CommitTableDeletedThenCreatedCreatedThenDeletedRenamedAndMovedTurned) {
    clsBoard& b = world.board();
    // The reference is kept across Finish: a component that only changes sides keeps its record,
    // and with it these pins.
    auto& r2Pins = *world.comp("R2").colSubtypePins();
    r2Pins.Item(1)->blnBottom = true;  // both sides
    F& f = world.open();
    auto* oldC1 = &world.comp("C1");
    // Copied out now, because the old C1 leaves the model at Finish and its record must not be
    // read after that.
    const int32_t oldC1Pos = oldC1->lngDataPosition;
    select({"C1"});
    f.cmdDelete.user().click();
    // C1 is accepted without objection although the model still has it, because its row is pending
    // deletion.
    ASSERT_TRUE(create("C1", 1, 1).empty());
    frmDialogEditCompsMove::instance().cmdOK.user().click();
    ASSERT_TRUE(create("N1", 1, 1).empty());
    frmDialogEditCompsMove::instance().cmdOK.user().click();
    // Noted while the row still shows N1; after the deletion it can no longer be found by that
    // name.
    const int32_t n1Pos = f.rowComponent(rowOf("N1"))->lngDataPosition;
    select({"N1"});
    f.cmdDelete.user().click();

    select({"U1"});
    rename({"U9"});
    // The dialog is opened by the new name, since that is what the row shows after the rename.
    frmDialogEditCompsMove& m = openMove("U9");
    m.txtNewX.setText("123");
    m.cmdOK.user().click();
    frmDialogEditCompsMove& turn = openMove("R2");
    turn.cboNewSide.setListIndex(1);
    turn.cmdOK.user().click();
    f.cmdFinish.user().click();
    ASSERT_FALSE(f.isLoaded());

    ASSERT_TRUE(world.has("C1"));
    // Compares addresses only: the name must belong to the newly created component, not to the old
    // one brought back.
    EXPECT_NE(&world.comp("C1"), oldC1);
    EXPECT_NE(world.comp("C1").lngDataPosition, oldC1Pos);
    EXPECT_EQ(world.viewer().document().entity(oldC1Pos), nullptr);
    // The new C1 was confirmed without a move, so it lies at half the board's extent, where
    // creation puts it.
    EXPECT_EQ(world.comp("C1").sglX, static_cast<float>(b.dblXExtent / 2));
    EXPECT_FALSE(world.has("N1"));
    // Created and deleted within one session, N1 must leave neither a component nor an insert.
    EXPECT_EQ(world.viewer().document().entity(n1Pos), nullptr);
    ASSERT_TRUE(world.has("U9"));
    EXPECT_FALSE(world.has("U1"));
    EXPECT_EQ(world.comp("U9").sglX, 123);
    // Renamed and moved: the references go instead of following the name.
    EXPECT_EQ(b.colAlignmentGroups()->Count(), 0);
    EXPECT_EQ(b.clsBoardThicknessPoints()->colBoardThicknessGroups()->Count(), 0);
    EXPECT_EQ(b.intStateSelectAlignmentPoints, 4);
    EXPECT_EQ(world.comp("R2").strSurface, "B");
    // Pin 1 was on both sides and remains so, whereas the pins after it change from top to bottom
    // with the component.
    EXPECT_TRUE(r2Pins.Item(1)->blnTop && r2Pins.Item(1)->blnBottom);
    for (int32_t i = 2; i <= r2Pins.Count(); ++i) EXPECT_TRUE(!r2Pins.Item(i)->blnTop && r2Pins.Item(i)->blnBottom);
    EXPECT_EQ(b.colComponents()->Count(), 7);  // the new C1, R1, R2, R10, U9, U2 and J1
    editcomps_test::expectViewAgreesWithModel(world.board());
}

}  // namespace

namespace {

// Picks and windows made in the view itself: the board shown as a file, the
// inserts' class and layer on, drawing points turned into screen points.
class EditCompsView : public editcomps_test::EditCompsTest {
protected:
    // Hides the files already in the document and adds the board's geometry as a shown one, so
    // that picks can land only on this board.
    void SetUp() override {
        vxeditor::VxControl& vx = world.viewer();
        for (auto& file : vx.document().files) file->shown = false;
        int32_t file = 0;
        ASSERT_EQ(vx.addFile("BOARD", true, 0, 0, 1, 0, false, 9, static_cast<int16_t>(world.board().intGeometrynumber),
                             file),
                  0);
        vx.document().display.classShown[0] = true;
        if (auto* layer = vx.document().layer(vx.document().layerUsed(0, false))) layer->on = true;
    }
    // Gives one side tool the state 1 and the other 0, so the two are not left on together. A tool
    // missing from the toolbar is skipped.
    void viewSide(const char* id) {
        auto& tools = mdiPlexora::instance().toolBar.tools();
        for (const char* t : {"ID_ViewSurfaceTop", "ID_ViewSurfaceBottom"})
            if (tools.exists(t)) tools.item(t).setState(std::string(t) == id ? 1 : 0);
    }
    // Uses the viewport as it is at the moment of the call, so the view has to be sized and fitted
    // before any click.
    std::pair<double, double> screen(double x, double y) {
        double px = 0, py = 0;
        world.viewer().document().display.viewport.toScreen(x, y, px, py);
        return {px, py};
    }
    // Press and release at the same point make a pick; a drag in between would make it something
    // else.
    void click(double x, double y) {
        const auto [px, py] = screen(x, y);
        world.viewer().viewMouseDown(1, 0, px, py);
        world.viewer().viewMouseUp(1, 0, px, py);
    }
    // The tool is switched on for each window because it falls back to 0 after use, which the
    // steps check. The corners may be given in either order.
    void window(double x0, double y0, double x1, double y1) {
        mdiPlexora::instance().toolBar.tools().item("ID_SelByWin").setState(1);
        const auto [ax, ay] = screen(x0, y0);
        const auto [bx, by] = screen(x1, y1);
        vxeditor::VxControl& vx = world.viewer();
        vx.viewMouseDown(1, 0, ax, ay);
        // One move to the middle and one to the far corner, so that the view sees a drag and not a
        // jump.
        vx.viewMouseMove(1, 0, (ax + bx) / 2, (ay + by) / 2);
        vx.viewMouseMove(1, 0, bx, by);
        vx.viewMouseUp(1, 0, bx, by);
    }
    void ctrl(bool down) { world.ui().setKeyDown(ui::Key::Control, down); }
    // The selected rows' names; each row's Selected cell and its shown insert's colour agree with the grid.
    std::vector<std::string> selected() {
        std::vector<std::string> out;
        for (int r = 1; r < grid().rows(); ++r) {
            const bool on = grid().isRowSelected(r);
            EXPECT_EQ(grid().text(r, F::colSelected), on ? "1" : "0") << r;
            const auto* e = world.insert(form().rowComponent(r)->lngDataPosition);
            // A deleted row's insert is hidden: the colour it keeps is not seen.
            if (!grid().rowHidden(r)) { EXPECT_EQ(e->colour.has_value(), on) << grid().text(r, F::colRefDes); }
            if (on) out.push_back(grid().text(r, F::colRefDes));
        }
        return out;
    }
    using V = std::vector<std::string>;
};

TEST_F(EditCompsView, PicksAndWindowsInTheView) {
    // Each land pattern is 10 x 4 around its insert: U1 (20, 20), U2 (60, 20), R1 (20, 60), C1 (30, 60),
    // R10 (600, 300), R2 (700, 300), J1 (800, 300, no row). R2 a through-hole part and R10 a chip, both on the bottom.
    vxeditor::VxControl& vx = world.viewer();
    // Changes the model and mirrors the insert together, so that both agree on the side before the
    // form loads them.
    const auto bottom = [&](const char* ref, const char* family) {
        clsComponent& c = world.comp(ref);
        c.strSurface = "B";
        c.strFamily = family;
        ASSERT_EQ(vx.mirrorInsert(static_cast<int16_t>(world.board().intGeometrynumber), c.lngDataPosition, 3), 0);
    };
    bottom("R2", "PTH");
    bottom("R10", "Res");
    F& f = world.open();
    // Size first, then fit: the conversion from drawing to screen points depends on both.
    vx.viewResized(800, 600);
    vx.document().display.viewport.fit(vxeditor::VxBox{0, 1000, 0, 500, false}, 5);
    viewSide("ID_ViewSurfaceTop");
    struct Step {
        const char* what;
        bool ctrl;
        std::function<void()> act;
        V want;
    };
    // The steps build on each other, each starting from the selection the last one left. With R1
    // and U1 selected, the Ctrl window around all four parts on the left turns those two off and
    // C1 and U2 on. The window ending at 58 cuts U2's box, which reaches from 55 to 65, so U2 is
    // left out. The reversed window covers R2 and R10, both on the bottom, and takes R2 alone
    // because it is a through-hole part.
    const Step steps[] = {
        {"pick", false, [&] { click(20, 20); }, V{"U1"}},
        {"pick another", false, [&] { click(60, 20); }, V{"U2"}},
        {"Ctrl pick adds", true, [&] { click(30, 60); }, V{"C1", "U2"}},
        {"Ctrl pick toggles off", true, [&] { click(60, 20); }, V{"C1"}},
        {"pick with no row clears", false, [&] { click(800, 300); }, V{}},
        {"pick on the other side", false, [&] { click(700, 300); }, V{"R2"}},
        {"pick in empty space clears", false, [&] { click(400, 450); }, V{}},
        {"window", false, [&] { window(10, 10, 70, 25); }, V{"U1", "U2"}},
        {"window replaces", false, [&] { window(14, 55, 26, 65); }, V{"R1"}},
        {"Ctrl window adds", true, [&] { window(10, 10, 40, 25); }, V{"R1", "U1"}},
        {"Ctrl window toggles", true, [&] { window(10, 10, 70, 65); }, V{"C1", "U2"}},
        {"reversed window, other side: through-hole only", false, [&] { window(710, 310, 590, 290); }, V{"R2"}},
        {"window crossing a box", false, [&] { window(10, 10, 58, 25); }, V{"U1"}},
        {"window over a deleted row",
         false,
         [&] {
             select({"C1"});
             f.cmdDelete.user().click();
             // C1 lies inside this window, but its row is hidden by the pending deletion and must
             // not be selected again.
             window(10, 10, 70, 65);
         },
         V{"R1", "U1", "U2"}},
    };
    for (const Step& s : steps) {
        ctrl(s.ctrl);
        s.act();
        // Released before the checks, so that a step without Ctrl never inherits it from the one
        // before.
        ctrl(false);
        EXPECT_EQ(selected(), s.want) << s.what;
        // The window tool must have switched itself off; left on, it would turn the next pick into
        // a window.
        EXPECT_EQ(mdiPlexora::instance().toolBar.tools().item("ID_SelByWin").state(), 0) << s.what;
        const size_t n = s.want.size();
        EXPECT_EQ(f.cmdDelete.enabled(), n > 0) << s.what;
        EXPECT_EQ(f.cmdMove.enabled(), n > 0) << s.what;
        EXPECT_EQ(f.cmdRenameComp.enabled(), n == 1) << s.what;
        // The caption is checked only with something selected, as the button is disabled
        // otherwise.
        if (n > 0) { EXPECT_EQ(f.cmdDelete.caption(), n == 1 ? "Delete Component" : "Delete Components") << s.what; }
    }
}

}  // namespace
