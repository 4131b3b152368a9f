/*
 * Drives the land pattern editor's pad stack dialogs through a scripted user interface and checks
 * the grids, the model and the viewer's geometries afterwards. Each test opens an editor on a
 * fixture world, registers handlers for the modal dialogs, queues the answers to message boxes and
 * only then clicks the button that opens a dialog, because the handlers run inside that click. The
 * tests cover creating and editing stacks, refused names, viewer calls made to fail, sizes shown
 * rounded, pads lying turned, and saving and reopening the project. Small helpers turn geometries,
 * pads and packages into lines of text, so that a whole state is compared with one expectation and
 * a mismatch can be read directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "EditorWorld.h"
#include "WholeProjectFile.h"
#include "model/clsPad.h"
#include "model/colPackageLibraries.h"
#include "model/clsPadStack.h"
#include "model/colPadStacks.h"
#include "model/colPads.h"
#include "app/clsPlexora.h"
#include "model/clsProject.h"
#include "lifecycle/mdlSaveLoadCommands.h"
#include "lifecycle/mdlSaveLoadFolders.h"
#include "app/ShellForms.h"
#include "steps/landpatterneditor/frmDialogLandPatternEditPadStack1.h"
#include "steps/landpatterneditor/frmDialogLandPatternEditPadStack2.h"
#include "compat/Numbers.h"
#include "compat/Text.h"
#include "model/clsPackage.h"
#include "model/clsPin.h"
#include "model/colPackages.h"
#include "model/colPins.h"
#include "ui/ScriptedUi.h"

using namespace lpe_test;
using D2 = frmDialogLandPatternEditPadStack2;
using D1 = frmDialogLandPatternEditPadStack1;

namespace {

// The name is written only where its box is enabled, since Edit Pad Stack shows the name locked.
// Shape and surface are list indexes: in the cases below surface 0 gives a top pad, 1 a bottom pad
// and 2 both.
void fill(D2& d, const std::string& name, const std::string& xs, const std::string& ys, const std::string& drill,
          int shape, int surface) {
    if (d.txtPadStackName.enabled()) d.txtPadStackName.setText(name);
    d.txtXsize.setText(xs);
    d.txtYsize.setText(ys);
    d.txtDrill.setText(drill);
    d.cboShape.user().pick(shape);
    d.cboSurface.user().pick(surface);
}

// Names of the inserted geometries of a geometry's entities with their layers' names.
std::vector<std::string> contents(vxeditor::VxControl& vx, int16_t geom) {
    std::vector<std::string> out;
    vxeditor::VxControl::IntList list;
    vx.listEntities(geom, list);
    for (int32_t pos : list) {
        int16_t inserted = 0, mirror = 0, itype = 0, kind = 0, cls = 0, layer = -1, type = 0, gkind = 0;
        float x = 0, y = 0, scale = 0, rot = 0;
        std::string name, gname, lname;
        vx.getInsert(geom, pos, inserted, x, y, scale, rot, mirror, itype, name);
        vx.getEntityHeader(geom, pos, kind, cls, layer);
        vx.getGeometryHeader(inserted, gname, type, gkind);
        vx.getLayerName(layer, lname);
        out.push_back(gname + "@" + lname);
    }
    return out;
}

// The fixture's pad and drill layers gone, so that the first OK makes its own.
void dropPadLayers(vxeditor::VxControl& vx) {
    // The layers themselves stay; setting their type to 0 only keeps a later search by type from
    // finding them. Each list is filled before a type is changed, so the loop does not walk a list
    // that shrinks under it.
    for (int16_t type : {int16_t(6), int16_t(7), int16_t(24)}) {
        vxeditor::VxControl::ShortList layers;
        vx.listLayersOfType(type, layers);
        for (int16_t l : layers) vx.setLayerType(l, 0);
    }
}

}  // namespace

TEST(LandPatternEditorPadStacks, CreateNamesToolsAndLayersAndRefusesNames) {
    EditorWorld x;
    E& e = x.open();
    dropPadLayers(x.vx());
    struct Case {
        std::string name;
        int shape, surface;
        std::string xs, ys, drill;
        std::vector<std::string> inserts;
    };
    // The expected names follow from shape and sizes. Shape 1 with equal sizes gives PadShape_1
    // and a single size, with 20 by 25 it gives PadShape_9 and both sizes, and shape 0 gives
    // PadShape_3 with both sizes even when they are equal. "20.000" appears as 20 in the name, and
    // a drill of 0 still gets its own insert.
    const std::vector<Case> cases = {
        {"Pad1", 1, 0, "20.000", "20.000", "0", {"PadShape_1_Size20@PadLayer_Top", "Drill_Size_0@Drill_Layer"}},
        {"Pad2", 1, 2, "20", "25", "0",
         {"PadShape_9_Size20_25@PadLayer_Top", "PadShape_9_Size20_25@PadLayer_Bottom", "Drill_Size_0@Drill_Layer"}},
        {"Pad3", 0, 1, "20", "20", "8", {"PadShape_3_Size20_20@PadLayer_Bottom", "Drill_Size_8@Drill_Layer"}},
    };
    for (const Case& c : cases) {
        // The handler must be registered before the New click below, because the dialog opens, is
        // filled and closes within that click.
        x.w.ui().onModal(D2::kName, [&](ui::Form& f) {
            auto& d = static_cast<D2&>(f);
            EXPECT_EQ(d.caption(), "Create New Pad Stack");
            fill(d, c.name, c.xs, c.ys, c.drill, c.shape, c.surface);
            // The answer is queued before OK is clicked, as the confirmation is asked while that
            // click is still running. Giving the text as well ties the answer to this wording of
            // the question.
            x.w.ui().answerMessage(ui::MsgResult::Yes, std::string("Any changes made will not be reversible.\r\n"
                                                                   "Are you sure you want to continue?"));
            d.cmdOK.user().click();
        });
        e.cmdNew.user().click();
        EXPECT_FALSE(D2::instance().isLoaded()) << c.name;
        // A new stack is appended, so its row is the last one. The grid shows the name in upper
        // case, while the geometry header keeps it as typed, which is why the two checks below
        // expect different spellings.
        const int r = e.vsgPadStack.rows() - 1;
        EXPECT_EQ(e.vsgPadStack.text(r, E::colStackName), compat::upperCase(c.name));
        const int16_t geom = static_cast<int16_t>(std::stoi(e.vsgPadStack.text(r, E::colGeomNum)));
        EXPECT_EQ(contents(x.vx(), geom), c.inserts) << c.name;
        std::string gname;
        int16_t type = 0, kind = 0;
        x.vx().getGeometryHeader(geom, gname, type, kind);
        EXPECT_EQ(gname, c.name);
        EXPECT_TRUE(x.w.board("A").colPadStacks()->Exists(std::to_string(geom)));
        // The combo list of the pad grid must learn the stack too, as an entry made of its
        // geometry number and its upper case name, otherwise pads could not be moved to the new
        // stack.
        EXPECT_NE(e.strPadStackComboList.find("|#" + std::to_string(geom) + ";" + compat::upperCase(c.name)),
                  std::string::npos);
    }
    // The layers were made once, then found by type.
    vxeditor::VxControl::ShortList layers;
    // Three stacks were created, two of them with a top pad, so a count of one shows that the
    // second top pad reused the layer made for the first.
    x.vx().listLayersOfType(6, layers);
    EXPECT_EQ(layers.size(), 1u);
    // Creating a stack cannot be taken back, so Cancel is off, yet the land pattern being edited
    // has not changed and its flag stays false.
    EXPECT_FALSE(e.cmdCancel.enabled());
    EXPECT_FALSE(e.blnLandPatternEdited);

    // Refused names: a duplicate in another case, and the list separators.
    for (const std::string& bad : {std::string("pad1 "), std::string("A|B"), std::string("A;B"), std::string("A\x01B")}) {
        // Clearing the records first lets the count of one below stand for this name alone,
        // without the boxes of the names before it.
        x.w.ui().clearRecords();
        x.w.ui().onModal(D2::kName, [&](ui::Form& f) {
            auto& d = static_cast<D2&>(f);
            fill(d, bad, "10", "10", "0", 0, 0);
            d.cmdOK.user().click();
            // A refusal leaves the dialog loaded so that the name can be corrected. The handler
            // therefore has to press Cancel itself to close it.
            EXPECT_TRUE(d.isLoaded());
            d.cmdCancel.user().click();
        });
        const size_t stacks = x.w.board("A").colPadStacks()->Count();
        e.cmdNew.user().click();
        EXPECT_EQ(x.w.board("A").colPadStacks()->Count(), stacks);
        ASSERT_EQ(x.w.ui().messages().size(), 1u) << bad;
        // "pad1 " collides with the Pad1 created above although its case differs and it ends in a
        // space, so names are compared without regard to either.
        if (bad == "pad1 ")
            EXPECT_EQ(x.w.ui().messages()[0].text,
                      "You already have this pad stack name.  Please enter a different pad stack name");
        else
            EXPECT_NE(x.w.ui().messages()[0].text.find("invalid characters"), std::string::npos) << bad;
    }
}

TEST(LandPatternEditorPadStacks, ARefusedGeometryKeepsTheDialogOpenAndCancelEnabled) {
    EditorWorld x;
    E& e = x.open();
    const size_t stacks = x.w.board("A").colPadStacks()->Count();
    // The failure is set after the editor has opened, so it hits the geometry for the new stack
    // and not the opening.
    x.vx().failMember(vxeditor::VxMember::AddGeometry, -2);
    bool open = false;
    x.w.ui().onModal(D2::kName, [&](ui::Form& f) {
        auto& d = static_cast<D2&>(f);
        fill(d, "NEW1", "10", "10", "0", 0, 0);
        x.w.ui().answerMessage(ui::MsgResult::Yes);
        d.cmdOK.user().click();
        // The loaded state has to be read between OK and Cancel, since after Cancel the dialog is
        // closed whatever OK did.
        open = d.isLoaded();
        d.cmdCancel.user().click();
    });
    x.w.ui().clearRecords();
    e.cmdNew.user().click();
    x.vx().clearFailures();
    EXPECT_TRUE(open);
    // Nothing was created, so there is nothing irreversible and Cancel must remain available,
    // unlike after a successful OK.
    EXPECT_TRUE(e.cmdCancel.enabled());
    EXPECT_EQ(x.w.board("A").colPadStacks()->Count(), stacks);
    const auto m = x.w.ui().messages();
    ASSERT_FALSE(m.empty());
    // The last box is the one that counts, because others, such as the confirmation, may be
    // recorded before it. Its title names the dialog and the routine that reported the failure.
    EXPECT_EQ(m.back().title, "frmDialogLandPatternEditPadStack2, cmdOK_Click");
}

TEST(LandPatternEditorPadStacks, EditingAnUnusedStackOpensThePadStackDialogAtOnce) {
    EditorWorld x;
    E& e = x.open();
    // No land pattern uses this stack, so no handler is registered for the list of land patterns;
    // the edit dialog is expected as the first and only form.
    e.vsgPadStack.user().click(1, 0);  // P3
    bool shown = false;
    x.w.ui().onModal(D2::kName, [&](ui::Form& f) {
        auto& d = static_cast<D2&>(f);
        shown = true;
        EXPECT_EQ(d.caption(), "Edit Pad Stack");
        EXPECT_FALSE(d.txtPadStackName.enabled());
        EXPECT_EQ(d.txtPadStackName.text(), "P3");
        d.txtDrill.setText("8");
        x.w.ui().answerMessage(ui::MsgResult::Yes);
        d.cmdOK.user().click();
    });
    e.cmdEdit.user().click();
    EXPECT_TRUE(shown);
    // With no land pattern on the stack none becomes edited, but the stack itself was changed for
    // good, so Cancel is switched off all the same.
    EXPECT_FALSE(e.blnLandPatternEdited);
    EXPECT_FALSE(e.cmdCancel.enabled());
    const clsPadStack& p3 = *x.w.board("A").colPadStacks()->Item(e.vsgPadStack.text(1, E::colGeomNum));
    EXPECT_DOUBLE_EQ(p3.dblDrillSize, 8);
    EXPECT_EQ(e.vsgPadStack.text(1, E::colDrill), "8");
}

// Sizes the dialog shows rounded and the user leaves alone keep their stored
// values; a size typed takes the value typed.
TEST(LandPatternEditorPadStacks, SizesShownRoundedAndLeftAloneKeepTheirValues) {
    // The shown text does not convert back to the stored value: 59.0551 mils is 1.49999954 mm and
    // shows as 1.50, while 1.50 / 0.0254 is about 59.055118. Reading the box back blindly would
    // shift the size by about 0.00002 mils at an edit that never touched it.
    const double x = 59.0551, y = 31.4961, drill = 11.811;  // mils: 1.50, 0.80 and 0.30 mm shown
    const struct {
        const char* name;
        const char* typedX;      // null: left alone
        const char* typedDrill;  // null: left alone
        double expectedX, expectedDrill;
    } cases[] = {
        {"all left alone", nullptr, nullptr, x, drill},
        {"the same number typed", "1.5", nullptr, x, drill},
        {"a drill typed", nullptr, "0.35", x, 0.35 / 0.0254},
        {"a size typed", "1.6", nullptr, 1.6 / 0.0254, drill},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EditorWorld w;
        // Units and decimals are set before the editor opens, so that the grid and the dialog work
        // in millimetres with two places from the start.
        w.w.project().intUnitsOfMeasurement = 2;
        w.w.project().intDecimalPlaces = 2;
        E& e = w.open();
        const int row = 1;  // P3
        clsPadStack& p3 = *w.w.board("A").colPadStacks()->Item(e.vsgPadStack.text(row, E::colGeomNum));
        p3.dblXSize = x;
        p3.dblYSize = y;
        p3.dblDrillSize = drill;
        // The model was changed behind the editor's back, so the grid texts are set by hand to
        // what it would show for those values.
        e.vsgPadStack.setText(row, E::colXSize, "1.50");
        e.vsgPadStack.setText(row, E::colYSize, "0.80");
        e.vsgPadStack.setText(row, E::colDrill, "0.30");
        e.vsgPadStack.user().click(row, 0);
        w.w.ui().onModal(D2::kName, [&](ui::Form& f) {
            auto& d = static_cast<D2&>(f);
            EXPECT_EQ(d.txtXsize.text(), "1.50");
            if (c.typedX) d.txtXsize.user().replaceText(c.typedX);
            if (c.typedDrill) d.txtDrill.user().replaceText(c.typedDrill);
            // The surface changes in every case, so OK has something to store even where no size
            // is typed. The two flags checked at the end prove that the edit was carried out and
            // not skipped.
            d.cboSurface.user().pick(1);
            w.w.ui().answerMessage(ui::MsgResult::Yes);
            d.cmdOK.user().click();
        });
        e.cmdEdit.user().click();
        // The tolerance is far below the error of about 0.00002 that a round trip through the
        // shown text would cause, so such a round trip fails here.
        EXPECT_NEAR(p3.dblXSize, c.expectedX, 1e-9);
        EXPECT_NEAR(p3.dblYSize, y, 1e-9);
        EXPECT_NEAR(p3.dblDrillSize, c.expectedDrill, 1e-9);
        EXPECT_FALSE(p3.blnTop);
        EXPECT_TRUE(p3.blnBottom);
    }
}

// A pad added of a stack whose sizes the grid shows rounded takes them as stored.
TEST(LandPatternEditorPadStacks, APadAddedTakesTheStacksSizesAsStored) {
    EditorWorld w;
    w.w.project().intUnitsOfMeasurement = 2;
    w.w.project().intDecimalPlaces = 2;
    E& e = w.open();
    // The stack is looked up by name, and its geometry number from the grid serves as the key into
    // the board's collection.
    const int row = rowOf(e.vsgPadStack, E::colStackName, "PS_TH60");
    clsPadStack& ps = *w.w.board("A").colPadStacks()->Item(e.vsgPadStack.text(row, E::colGeomNum));
    ps.dblXSize = 59.0551;
    ps.dblYSize = 31.4961;
    ps.dblDrillSize = 11.811;
    e.vsgPadStack.setText(row, E::colXSize, "1.50");
    e.vsgPadStack.setText(row, E::colYSize, "0.80");
    e.vsgPadStack.setText(row, E::colDrill, "0.30");
    e.vsgPadStack.user().click(row, 0);
    e.cmdAdd.user().click();
    // Add only starts the placing; the pad comes into being when a position is handed over, here
    // at 10, 10.
    e.handleAddWindowSelection(10, 10);
    // The collection counts from one, so the item at Count is the pad just added. Pads hold their
    // sizes in single precision, hence the float comparisons with the stored doubles.
    const clsPad& pad = *e.colNewPads->Item(e.colNewPads->Count());
    EXPECT_FLOAT_EQ(pad.sglXSize, 59.0551f);
    EXPECT_FLOAT_EQ(pad.sglYSize, 31.4961f);
    EXPECT_FLOAT_EQ(pad.sglDrillSize, 11.811f);
}

TEST(LandPatternEditorPadStacks, EditingASharedStackListsItsLandPatternsAndResetsTheirRows) {
    EditorWorld x;
    E& e = x.open();
    ui::Grid& rd = x.step->fgRefDes;
    const int u3 = rowOf(rd, S::colRefDes, "U3");
    rd.setText(u3, S::colFamily, "NO PACKAGE");
    const int16_t empty = static_cast<int16_t>(x.w.project().intEmptyGeometryNumber);
    // Lists what the empty geometry holds as "name=geometry number". The editor uses this geometry
    // to show a land pattern, so the lambda tells which one is in view, both while the dialog is
    // open and afterwards.
    auto shownInEmpty = [&]() {
        vxeditor::VxControl::IntList list;
        std::vector<std::string> names;
        x.vx().listEntities(empty, list);
        for (int32_t pos : list) {
            int16_t inserted = 0, mirror = 0, itype = 0;
            float px = 0, py = 0, scale = 0, rot = 0;
            std::string name;
            x.vx().getInsert(empty, pos, inserted, px, py, scale, rot, mirror, itype, name);
            names.push_back(name + "=" + std::to_string(inserted));
        }
        return names;
    };
    // The expected numbers are read from the model rather than written down, so the test does not
    // depend on the order in which the fixture creates its geometries.
    const std::string so8 = std::to_string(x.landPattern("SO8").intGeometrynumber);
    const std::string so81 = std::to_string(x.landPattern("SO 8.1").intGeometrynumber);
    const int stackRow = rowOf(e.vsgPadStack, E::colStackName, "PS_SO8");
    e.vsgPadStack.user().click(stackRow, 0);
    std::vector<std::string> listed;
    std::vector<std::string> shownWhilePicked;
    // Filled inside the handler, because the preview of a picked land pattern exists only while
    // the list is open.
    x.w.ui().onModal(D1::kName, [&](ui::Form& f) {
        auto& d = static_cast<D1&>(f);
        // Each row carries the geometry number of its land pattern as row data. The any_cast
        // throws unless a std::string was stored, so the type is checked along with the value.
        for (int r = 0; r < d.vsgLandPattern.rows(); ++r)
            listed.push_back(d.vsgLandPattern.text(r, 0) + "=" +
                             std::any_cast<std::string>(d.vsgLandPattern.rowData(r)));
        // Picking the second row must bring that land pattern into view, although the editor is
        // working on the first one.
        d.vsgLandPattern.user().click(1, 0);
        shownWhilePicked = shownInEmpty();
        d.cmdOK.user().click();
    });
    x.w.ui().onModal(D2::kName, [&](ui::Form& f) {
        auto& d = static_cast<D2&>(f);
        d.txtDrill.setText("8");
        x.w.ui().answerMessage(ui::MsgResult::Yes);
        d.cmdOK.user().click();
    });
    e.cmdEdit.user().click();
    // Natural order ("SO8" before "SO 8.1" in it), each with its own geometry number.
    EXPECT_EQ(listed, (std::vector<std::string>{"SO8=" + so8, "SO 8.1=" + so81}));
    EXPECT_EQ(shownWhilePicked, (std::vector<std::string>{"SO 8.1=" + so81}));
    // Back to the edited land pattern in the empty geometry.
    EXPECT_EQ(shownInEmpty(), (std::vector<std::string>{"SO8=" + so8}));
    // This stack is used by the land pattern being edited, so that one now counts as edited, and
    // the accepted change again rules out Cancel.
    EXPECT_TRUE(e.blnLandPatternEdited);
    EXPECT_FALSE(e.cmdCancel.enabled());
    ui::Grid& p = x.step->fgPrefix;
    const int row = rowOf(p, S::colLandPattern, "SO 8.1");
    // The other land pattern's pads changed, so a package assigned to it no longer fits: its row
    // loses the check mark and the package.
    EXPECT_FALSE(p.checked(row, S::colChkd));
    EXPECT_EQ(p.text(row, S::colPackage), S::kNotAssigned);
    // Eight pads: "NO PACKAGE" is no two-terminal family and gives way to the default.
    EXPECT_EQ(rd.text(u3, S::colFamily), x.landPattern("SO 8.1").strDefaultFamily);
    EXPECT_EQ(rd.text(u3, S::colPackage), S::kNotAssigned);
    EXPECT_FALSE(rd.checked(u3, S::colChkd));
    // Every pad of both land patterns follows, without "SMD" now.
    for (const char* lp : {"SO8", "SO 8.1"})
        for (const auto& pad : *x.landPattern(lp).colPads()) {
            EXPECT_FLOAT_EQ(pad->sglDrillSize, 8) << lp;
            EXPECT_FALSE(pad->blnSMD) << lp;
        }
    for (const auto& pad : *e.colNewPads) EXPECT_FALSE(pad->blnSMD);
    // The affected land patterns are kept as geometry numbers in text form, in the order of the
    // list, and include the one being edited.
    ASSERT_NE(e.colAffectedLandPatterns, nullptr);
    EXPECT_EQ(*e.colAffectedLandPatterns, (std::vector<std::string>{so8, so81}));
    // OK in the list, then Cancel in Edit Pad Stack, or its OK with nothing
    // changed: the land pattern keeps its package list and its rows. A change
    // accepted: two pads keep every family, "NO PACKAGE" stays and shows "---",
    // and the list is made again.
    const int r1 = rowOf(rd, S::colRefDes, "R1");
    rd.setText(r1, S::colFamily, "NO PACKAGE");
    rd.setText(r1, S::colPackage, "CHIPPKG");
    rd.setText(r1, S::colChkd, "-1");
    clsLandPattern& chip = x.landPattern("0603");
    // A land pattern may have no package list yet, so one is made before the entry is added whose
    // survival or removal is checked below.
    if (!chip.colPackageLibraries()) chip.colPackageLibraries(std::make_shared<colPackageLibraries>());
    chip.colPackageLibraries()->Add("CHIPPKG", "0603", "Chip", "CHIPPKG");
    enum class Way { Cancelled, NothingChanged, SurfaceChanged };
    // The order matters: the first two ways must leave everything as set up above, so they can
    // share that setup, and the way that removes the package comes last.
    for (const Way way : {Way::Cancelled, Way::NothingChanged, Way::SurfaceChanged}) {
        SCOPED_TRACE(way == Way::Cancelled ? "cancelled" : way == Way::NothingChanged ? "nothing changed" : "changed");
        const bool reset = way == Way::SurfaceChanged;
        // The snapshot is taken anew in each round and before any dialog opens, so it compares the
        // whole project with its state just before this edit.
        const steps_test::WholeProjectFile before;
        e.vsgPadStack.user().click(rowOf(e.vsgPadStack, E::colStackName, "PS_0603"), 0);
        x.w.ui().onModal(D1::kName, [&](ui::Form& f) { static_cast<D1&>(f).cmdOK.user().click(); });
        x.w.ui().onModal(D2::kName, [&](ui::Form& f) {
            auto& d = static_cast<D2&>(f);
            if (way == Way::Cancelled) {
                d.cmdCancel.user().click();
                return;
            }
            // Only the last way touches a box. In the second one OK is pressed on unchanged
            // values, which must have the same effect on the project as Cancel.
            if (reset) d.cboSurface.user().pick(2);
            x.w.ui().answerMessage(ui::MsgResult::Yes);
            d.cmdOK.user().click();
        });
        e.cmdEdit.user().click();
        EXPECT_FALSE(D2::instance().isLoaded());
        EXPECT_EQ(rd.text(r1, S::colFamily), "NO PACKAGE");
        // A reset shows the text for no package, since this row's family is "NO PACKAGE". The U3
        // row above shows "not assigned" instead, as its family had to give way.
        EXPECT_EQ(rd.text(r1, S::colPackage), reset ? S::kNoPackage : "CHIPPKG");
        EXPECT_EQ(rd.checked(r1, S::colChkd), !reset);
        EXPECT_EQ(chip.colPackageLibraries()->Exists("CHIPPKG"), !reset);
        if (!reset) {
            EXPECT_TRUE(before.unchanged());
        }
    }
    // Finish analyses the other land pattern again: no longer SMD, its row takes the default family.
    x.w.ui().answerMessage(ui::MsgResult::Ok);
    e.cmdExit.user().click();
    EXPECT_FALSE(x.landPattern("SO 8.1").blnSMD);
    EXPECT_EQ(p.text(row, S::colFamily), x.landPattern("SO 8.1").strDefaultFamily);
}

TEST(LandPatternEditorPadStacks, AViewerFailureAtAnyStepStopsWithItsBoxAndChangesNoModel) {
    EditorWorld x;
    E& e = x.open();
    const int row = rowOf(e.vsgPadStack, E::colStackName, "P3");
    const std::string key = e.vsgPadStack.text(row, E::colGeomNum);
    const int16_t geom = static_cast<int16_t>(std::stoi(key));
    // The inserts before any edit are the reference for each failing step: whatever had been added
    // to the geometry by then must be gone again.
    const auto before = contents(x.vx(), geom);
    using M = vxeditor::VxMember;
    struct Case {
        M member;
        int16_t status;
        std::string title;
    };
    // Each case fails one call further on in the work of OK, and the expected title names the
    // routine that made the call. The status values differ, but the outcome must be the same.
    const std::vector<Case> cases = {
        {M::ListEntities, -8, "frmDialogLandPatternEditPadStack2, cmdOK_Click"},
        {M::AddAperture, -2, "frmDialogLandPatternEditPadStack2, Create_Pads_Tool"},
        {M::AddTool, -2, "frmDialogLandPatternEditPadStack2, Create_Pads_Tool"},
        {M::ListLayersOfType, -2, "frmDialogLandPatternEditPadStack2, Insert_Pads_Drill"},
        {M::AddInsert, -8, "frmDialogLandPatternEditPadStack2, Insert_Pads_Drill"},
    };
    for (const Case& c : cases) {
        e.vsgPadStack.user().click(row, 0);
        bool open = false;
        x.w.ui().onModal(D2::kName, [&](ui::Form& f) {
            auto& d = static_cast<D2&>(f);
            d.txtDrill.setText("8");
            d.cboSurface.user().pick(2);
            x.w.ui().answerMessage(ui::MsgResult::Yes);
            // The failure is switched on only after the boxes are filled and off right after OK,
            // so it hits neither the opening of the dialog nor the calls made by Cancel and by the
            // checks.
            x.vx().failMember(c.member, c.status);
            d.cmdOK.user().click();
            x.vx().clearFailures();
            open = d.isLoaded();
            d.cmdCancel.user().click();
        });
        x.w.ui().clearRecords();
        e.cmdEdit.user().click();
        EXPECT_TRUE(open) << c.title;
        EXPECT_EQ(contents(x.vx(), geom), before) << c.title;
        // Model and grid still hold drill 0 and "Top". This also gives the next case the same
        // starting point, as all cases share one editor.
        EXPECT_DOUBLE_EQ(x.w.board("A").colPadStacks()->Item(key)->dblDrillSize, 0) << c.title;
        EXPECT_EQ(e.vsgPadStack.text(row, E::colSurface), "Top") << c.title;
        EXPECT_TRUE(e.cmdCancel.enabled()) << c.title;
        const auto m = x.w.ui().messages();
        ASSERT_FALSE(m.empty()) << c.title;
        EXPECT_EQ(m.back().title, c.title);
    }
    // A refused deletion of an old entity: its box, the model unchanged.
    e.vsgPadStack.user().click(row, 0);
    x.w.ui().onModal(D2::kName, [&](ui::Form& f) {
        auto& d = static_cast<D2&>(f);
        d.txtDrill.setText("8");
        x.w.ui().answerMessage(ui::MsgResult::Yes);
        x.vx().failMember(M::DeleteEntity, -8);
        d.cmdOK.user().click();
        x.vx().clearFailures();
        EXPECT_TRUE(d.isLoaded());
        d.cmdCancel.user().click();
    });
    e.cmdEdit.user().click();
    EXPECT_DOUBLE_EQ(x.w.board("A").colPadStacks()->Item(key)->dblDrillSize, 0);
    EXPECT_TRUE(e.cmdCancel.enabled());
}

TEST(LandPatternEditorPadStacks, TheSmdAttributeFollowsTheDrillOnEveryPadsInsert) {
    EditorWorld x;
    E& e = x.open();
    const int row = rowOf(e.vsgPadStack, E::colStackName, "PS_SO8");
    // Counts the pads whose insert carries the SMD attribute in the viewer, independent of the
    // flag in the model. An attribute is read from the current entity, so each pad's insert has to
    // be made current first; a status of 0 means the attribute was found.
    auto smdOnInserts = [&](const char* lp) {
        int16_t smd = 0;
        x.vx().getKeywordIndex("SMD", smd);
        int n = 0;
        const clsLandPattern& l = x.landPattern(lp);
        for (const auto& pad : *l.colPads()) {
            x.vx().setCurrentEntity(static_cast<int16_t>(l.intGeometrynumber), pad->lngDataPosition);
            std::string value;
            if (x.vx().getAttributeValue(smd, value) == 0) ++n;
        }
        return n;
    };
    // The order makes a full round: drill 8 must remove the attribute from all eight pads, and
    // drill 0 must put it back on the state the first pass left. Starting with "0" would test only
    // one direction.
    for (const char* drill : {"8", "0"}) {
        e.vsgPadStack.user().click(row, 0);
        x.w.ui().onModal(D1::kName, [&](ui::Form& f) { static_cast<D1&>(f).cmdOK.user().click(); });
        x.w.ui().onModal(D2::kName, [&](ui::Form& f) {
            auto& d = static_cast<D2&>(f);
            d.txtDrill.setText(drill);
            x.w.ui().answerMessage(ui::MsgResult::Yes);
            d.cmdOK.user().click();
        });
        e.cmdEdit.user().click();
        const int expected = std::string(drill) == "0" ? 8 : 0;
        EXPECT_EQ(smdOnInserts("SO8"), expected) << drill;
        EXPECT_EQ(smdOnInserts("SO 8.1"), expected) << drill;
        // The model's flag must agree with the attribute, also for the land pattern that is not
        // open in the editor.
        for (const auto& pad : *x.landPattern("SO 8.1").colPads()) EXPECT_EQ(pad->blnSMD, expected == 8) << drill;
    }
}

TEST(LandPatternEditorRoundTrip, EditedPadsAndANewPadStackComeBackFromTheSavedProject) {
    EditorWorld x;
    E& e = x.open();
    x.w.ui().onModal(D2::kName, [&](ui::Form& f) {
        auto& d = static_cast<D2&>(f);
        fill(d, "RT1", "30", "30", "10", 1, 2);
        x.w.ui().answerMessage(ui::MsgResult::Yes);
        d.cmdOK.user().click();
    });
    e.cmdNew.user().click();
    // The geometry number is the stack's key, and it must still lead to the same stack after the
    // project has been saved and opened again.
    const std::string rt1 = e.vsgPadStack.text(e.vsgPadStack.rows() - 1, E::colGeomNum);
    ui::Grid& g = e.vsgLandPattern;
    g.user().click(1, E::colPadStack);
    ASSERT_TRUE(g.editorHasList());
    // The stack just created is the last entry of the list, so picking the last one shows that the
    // pad grid already offers it.
    g.user().pick(g.comboCount() - 1);
    g.user().key(ui::keys::Return);
    EXPECT_EQ(g.text(1, E::colPadGeom), rt1);
    EXPECT_TRUE(EditorWorld::edit(g, 2, E::colXLoc, "-123"));
    // Apply writes the edited rows before Finish closes the editor. The check that no editor form
    // is loaded guards the rest, which relies on the editor having closed.
    e.cmdApply.user().click();
    x.w.ui().answerMessage(ui::MsgResult::Ok);
    e.cmdExit.user().click();
    ASSERT_EQ(ShellForms::loaded(E::kName), nullptr);

    // The model is looked up afresh at every call, so the same lambda serves before and after the
    // reopening without holding on to objects of the closed project.
    auto padsOf = [&]() {
        std::vector<std::string> out;
        for (const auto& pad : *x.landPattern("SO8").colPads())
            out.push_back(pad->strName + " " + std::to_string(pad->intGeometrynumber) + " " +
                          std::to_string(pad->sglXLocation) + " " + std::to_string(pad->sglYLocation) + " " +
                          pad->strShape + " " + std::to_string(pad->sglXSize) + " " + std::to_string(pad->blnSMD));
        // The opening reads the pads in the viewer's order.
        std::sort(out.begin(), out.end());
        return out;
    };
    auto stackOf = [&]() {
        const clsPadStack& ps = *x.w.board("A").colPadStacks()->Item(rt1);
        return ps.strName + " " + ps.strShape + " " + std::to_string(ps.dblXSize) + " " +
               std::to_string(ps.dblDrillSize) + " " + std::to_string(ps.blnTop) + std::to_string(ps.blnBottom);
    };
    const auto pads = padsOf();
    const std::string stack = stackOf();
    const auto tools = contents(x.vx(), static_cast<int16_t>(std::stoi(rt1)));
    // Here the fixture's own layers are found by type and used, so the names are PAD_TOP,
    // PAD_BOTTOM and DRILL and not those the dialog gives to layers it makes itself.
    EXPECT_EQ(tools, (std::vector<std::string>{"PadShape_1_Size30@PAD_TOP", "PadShape_1_Size30@PAD_BOTTOM",
                                               "Drill_Size_10@DRILL"}));
    // After sorting, the second line belongs to pad 2, whose x location was typed as -123. This
    // proves that the edit arrived, since the comparisons below would also hold if it had been
    // lost before saving.
    EXPECT_NE(pads[1].find(" -123.0"), std::string::npos) << pads[1];

    g_clsPlexora->strActiveForm = "frmPlexoraControlPanel";
    ShellForms::unload(S::kName);
    const std::string name = x.w.project().strName;
    ASSERT_TRUE(mdlSaveLoad::saveProject());
    x.vx().loadFile("", false);
    // Model and viewer are both compared after opening, as the pads and stack come from the one
    // and the tools with their layers from the other.
    ASSERT_TRUE(mdlSaveLoad::OpenTracewiseProject(mdlSaveLoad::projectFolderPath(name)));
    EXPECT_EQ(padsOf(), pads);
    EXPECT_EQ(stackOf(), stack);
    EXPECT_EQ(contents(x.vx(), static_cast<int16_t>(std::stoi(rt1))), tools);
}

namespace {

// The pads of a land pattern, "<land pattern> <pad>: <sizes> at <rotation>,
// <shape> | <family>, pin at <orientation>", after the land pattern's family.
std::vector<std::string> padsOf(const clsLandPattern& lp) {
    std::vector<std::string> out;
    for (const auto& pad : *lp.colPads())
        out.push_back(lp.strName + " " + pad->strName + ": " + compat::generalNumberText(pad->sglXSize) + " x " +
                      compat::generalNumberText(pad->sglYSize) + " at " +
                      compat::generalNumberText(pad->sglRotation) + ", " + pad->strShape + " | " +
                      pad->strDefaultFamily + ", pin at " + std::to_string(pad->intDefaultPinOrientation));
    std::sort(out.begin(), out.end());
    out.insert(out.begin(), lp.strName + " family " + lp.strDefaultFamily);
    return out;
}

// The package Create Package(s) makes of the land pattern's Prefix row (or the
// one the row has): "<land pattern> <pin>: <length> x <width> on <pad sizes> |
// <orientation> (<as a quarter turn>), <family>", after the package's family.
std::vector<std::string> packageOf(EditorWorld& x, const std::string& lpName) {
    ui::Grid& p = x.step->fgPrefix;
    const int r = rowOf(p, S::colLandPattern, lpName);
    // The selection is cleared first, so that the button works on the clicked row and not on rows
    // left selected earlier.
    p.clearSelection();
    p.user().click(r, S::colLandPattern);
    x.step->cmdCreatePackage.user().click();
    const auto& packages = *x.w.project().colPackages();
    // A missing package becomes a line of its own, so the caller's comparison fails with a
    // readable text and no missing item is accessed.
    if (!packages.Exists(p.text(r, S::colPackage))) return {"no package for " + lpName};
    const clsPackage& package = *packages.Item(p.text(r, S::colPackage));
    std::vector<std::string> out;
    for (const auto& pin : *package.colPins())
        out.push_back(lpName + " " + pin->strName + ": " + compat::generalNumberText(pin->dblLength) + " x " +
                      compat::generalNumberText(pin->dblWidth) + " on " + compat::generalNumberText(pin->dblPadXSize) +
                      " x " + compat::generalNumberText(pin->dblPadYSize) + " | " +
                      compat::generalNumberText(pin->dblOCXOrientation()) + " (" +
                      std::to_string(pin->intOrientation) + "), " + pin->strFamily);
    std::sort(out.begin(), out.end());
    out.insert(out.begin(), lpName + " package " + package.strFamily);
    return out;
}

// The lines with the part before " | " of each line named by a change ("<key>: <part>") replaced.
std::vector<std::string> withSizes(std::vector<std::string> lines, const std::vector<std::string>& changes) {
    for (const std::string& change : changes) {
        const std::string key = change.substr(0, change.find(": ") + 2);
        auto line = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(key, 0) == 0; });
        if (line == lines.end()) {
            ADD_FAILURE() << "no line " << key;
            continue;
        }
        *line = change + line->substr(line->find(" | "));
    }
    return lines;
}

// Gives the width and height as drawn, with the turn of the rectangle inside the geometry: a 24 by
// 80 rectangle lying at 90 gives "80 x 24".
std::string extentsOf(vxeditor::VxControl& vx, int16_t geom) {
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    vx.getExtents(geom, x0, x1, y0, y1);
    return compat::generalNumberText(x1 - x0) + " x " + compat::generalNumberText(y1 - y0);
}

int16_t stackGeometry(E& e, const std::string& stack) {
    return static_cast<int16_t>(std::stoi(e.vsgPadStack.text(rowOf(e.vsgPadStack, E::colStackName, stack), E::colGeomNum)));
}

// Edit Pad Stack on the stack through the editor's pad-stack grid, the list of
// its land patterns and the dialog (`fill` types into it), its OK confirmed.
void editStack(EditorWorld& x, E& e, const std::string& stack, const std::function<void(D2&)>& fill) {
    e.vsgPadStack.user().click(rowOf(e.vsgPadStack, E::colStackName, stack), 0);
    x.w.ui().onModal(D1::kName, [&](ui::Form& f) { static_cast<D1&>(f).cmdOK.user().click(); });
    x.w.ui().onModal(D2::kName, [&](ui::Form& f) {
        auto& d = static_cast<D2&>(f);
        fill(d);
        x.w.ui().answerMessage(ui::MsgResult::Yes);
        d.cmdOK.user().click();
    });
    e.cmdEdit.user().click();
}

// The lambda keeps the two pointers and not copies of the texts, so the strings must outlive it;
// string literals do.
std::function<void(D2&)> typeSizes(const char* xs, const char* ys) {
    return [xs, ys](D2& d) {
        d.txtXsize.user().replaceText(xs);
        d.txtYsize.user().replaceText(ys);
    };
}

}  // namespace

// One 24 x 80 stack under pads at 0, 90, 180, 270 and 30 degrees (TURNS 1-5, and
// the eight of SO8R at 90), and one whose rectangle lies at 90 inside the stack
// (TURNS 6 and 7, at 0 and 30): after Edit Pad Stack and the editor's Finish
// every pad has the stack's sizes as it lies, its rotation, shape, family and pin
// direction; the stack keeps its turn in the view; Create Package(s) makes each
// pin along its pad. An OK with nothing changed changes nothing of the project.
TEST(LandPatternEditorPadStacks, AStacksSizesReachEachPadTurnedAsItLies) {
    std::vector<std::string> imported, importedPackages;
    {
        // A world of its own in a block of its own, because making the packages changes the
        // project and the cases below must start from an untouched import.
        EditorWorld plain(true);
        for (const char* lp : {"SO8R", "TURNS"}) {
            for (const auto& l : padsOf(plain.landPattern(lp))) imported.push_back(l);
            for (const auto& l : packageOf(plain, lp)) importedPackages.push_back(l);
        }
    }
    // What the CAD import gives: each pad as it lies, the pins along the pads.
    ASSERT_EQ(imported, (std::vector<std::string>{
                            "SO8R family FPGullwing",
                            "SO8R 1: 80 x 24 at 90, Rectangle | FPGullwing, pin at 180",
                            "SO8R 2: 80 x 24 at 90, Rectangle | FPGullwing, pin at 180",
                            "SO8R 3: 80 x 24 at 90, Rectangle | FPGullwing, pin at 180",
                            "SO8R 4: 80 x 24 at 90, Rectangle | FPGullwing, pin at 180",
                            "SO8R 5: 80 x 24 at 90, Rectangle | FPGullwing, pin at 0",
                            "SO8R 6: 80 x 24 at 90, Rectangle | FPGullwing, pin at 0",
                            "SO8R 7: 80 x 24 at 90, Rectangle | FPGullwing, pin at 0",
                            "SO8R 8: 80 x 24 at 90, Rectangle | FPGullwing, pin at 0",
                            "TURNS family Gullwing",
                            "TURNS 1: 24 x 80 at 0, Rectangle | Gullwing, pin at 90",
                            "TURNS 2: 80 x 24 at 90, Rectangle | Gullwing, pin at 180",
                            "TURNS 3: 24 x 80 at 180, Rectangle | Gullwing, pin at 90",
                            "TURNS 4: 80 x 24 at 270, Rectangle | Gullwing, pin at 180",
                            "TURNS 5: 24 x 80 at 30, Rectangle | Gullwing, pin at 90",
                            "TURNS 6: 80 x 24 at 0, Rectangle | Gullwing, pin at 0",
                            "TURNS 7: 80 x 24 at 30, Rectangle | Gullwing, pin at 0",
                        }));
    // Entry 0 is the family line, so entry 1 is pin 1. On an 80 x 24 pad the pin is 8 long, a
    // tenth of the long side, and 19.2 wide, 0.8 of the short one. The expectations below follow
    // the same ratios: 90 x 30 gives 9 x 24, and 70 x 20 gives 7 x 16.
    ASSERT_EQ(importedPackages[1], "SO8R 1: 8 x 19.2 on 80 x 24 | 180 (180), FPGullwing");

    std::vector<std::string> so8rPads, so8rPins;
    for (int i = 1; i <= 8; ++i) {
        so8rPads.push_back("SO8R " + std::to_string(i) + ": 90 x 30 at 90, Rectangle");
        so8rPins.push_back("SO8R " + std::to_string(i) + ": 9 x 24 on 90 x 30");
    }
    auto plus = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // These are named objects and not lambdas written into the cases, because a case keeps only a
    // reference and the test recognises the unchanged cases by the address of this one.
    const std::function<void(D2&)> nothing = [](D2&) {};
    const std::function<void(D2&)> bothSides = [](D2& d) { d.cboSurface.user().pick(2); };
    const std::function<void(D2&)> to30x90 = typeSizes("30", "90"), to20x70 = typeSizes("20", "70");
    struct Case {
        const char* what;
        const char* stack;
        const std::function<void(D2&)>& fill;
        std::vector<std::string> pads, pins;  // the sizes changed from the import's
        std::string drawn;                     // the stack's extents in the view
    };
    // Sizes are typed as the stack defines them and expected as each pad lies. Typing 30 x 90
    // gives 30 x 90 at 0 and 180, 90 x 30 at 90 and 270, and 30 x 90 at 30, which counts as the
    // nearest quarter turn. In the turned stack 20 x 70 is drawn as 70 x 20, and so pads 6 and 7
    // get 70 x 20.
    const std::vector<Case> cases = {
        {"nothing typed", "PS_SO24X80", nothing, {}, {}, "24 x 80"},
        {"nothing typed, turned stack", "PS_TURNED", nothing, {}, {}, "80 x 24"},
        {"both sides", "PS_SO24X80", bothSides, {}, {}, "24 x 80"},
        {"both sides, turned stack", "PS_TURNED", bothSides, {}, {}, "80 x 24"},
        {"30 x 90",
         "PS_SO24X80",
         to30x90,
         plus(so8rPads, {"TURNS 1: 30 x 90 at 0, Rectangle", "TURNS 2: 90 x 30 at 90, Rectangle",
                         "TURNS 3: 30 x 90 at 180, Rectangle", "TURNS 4: 90 x 30 at 270, Rectangle",
                         "TURNS 5: 30 x 90 at 30, Rectangle"}),
         plus(so8rPins, {"TURNS 1: 9 x 24 on 30 x 90", "TURNS 2: 9 x 24 on 90 x 30", "TURNS 3: 9 x 24 on 30 x 90",
                         "TURNS 4: 9 x 24 on 90 x 30", "TURNS 5: 9 x 24 on 30 x 90"}),
         "30 x 90"},
        {"20 x 70, turned stack",
         "PS_TURNED",
         to20x70,
         {"TURNS 6: 70 x 20 at 0, Rectangle", "TURNS 7: 70 x 20 at 30, Rectangle"},
         {"TURNS 6: 7 x 16 on 70 x 20", "TURNS 7: 7 x 16 on 70 x 20"},
         "70 x 20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EditorWorld x(true);
        // A change of surface counts as a change although no size differs, so only the cases with
        // the empty function expect Cancel to stay enabled and the project to stay as it was.
        const bool unchanged = &c.fill == &nothing;
        // With nothing typed, a package made before of a family picked (not the
        // land pattern's default) stays on its row and in the project.
        ui::Grid& prefix = x.step->fgPrefix;
        std::vector<std::string> madeBefore;
        if (unchanged) {
            // The family is picked as a user would, by opening the cell's list and choosing the
            // entry by its text, so the row holds a family other than the default before the
            // package is made.
            prefix.user().press(rowOf(prefix, S::colLandPattern, "SO8R"), S::colFamily);
            for (int i = 0; i < prefix.comboCount(); ++i)
                if (prefix.comboItem(i) == "Gullwing") prefix.user().pick(i);
            madeBefore = packageOf(x, "SO8R");
            ASSERT_EQ(madeBefore[0], "SO8R package Gullwing");
        }
        const std::string familyBefore = prefix.text(rowOf(prefix, S::colLandPattern, "SO8R"), S::colFamily);
        // Taken after the package is made and before the editor opens, so the comparison covers
        // opening, editing and finishing, but not the preparation.
        const steps_test::WholeProjectFile before;
        E& e = x.open("TURNS");
        const int16_t stack = stackGeometry(e, c.stack);
        editStack(x, e, c.stack, c.fill);
        EXPECT_EQ(e.cmdCancel.enabled(), unchanged);
        x.w.ui().answerMessage(ui::MsgResult::Ok);
        e.cmdExit.user().click();
        ASSERT_EQ(ShellForms::loaded(E::kName), nullptr);
        EXPECT_EQ(extentsOf(x.vx(), stack), c.drawn);
        std::vector<std::string> pads;
        for (const char* lp : {"SO8R", "TURNS"})
            for (const auto& l : padsOf(x.landPattern(lp))) pads.push_back(l);
        EXPECT_EQ(pads, withSizes(imported, c.pads));
        std::vector<std::string> expected = withSizes(importedPackages, c.pins);
        if (unchanged) {
            // This has to be checked before the packages are collected further down, as collecting
            // them creates a package for TURNS and so changes the project.
            EXPECT_TRUE(before.unchanged());
            const int r = rowOf(prefix, S::colLandPattern, "SO8R");
            EXPECT_EQ(prefix.text(r, S::colPackage), "SO8R_U");
            EXPECT_EQ(prefix.text(r, S::colFamily), familyBefore);
            // The lines of SO8R come first in the expectation, so copying the earlier result over
            // the beginning replaces just these and leaves the lines of TURNS.
            std::copy(madeBefore.begin(), madeBefore.end(), expected.begin());
        }
        std::vector<std::string> packages;
        for (const char* lp : {"SO8R", "TURNS"})
            for (const auto& l : packageOf(x, lp)) packages.push_back(l);
        EXPECT_EQ(packages, expected);
    }
}

// A pad added in the editor lies at 0 on the stack picked; one turned in the
// grid is applied on its stack; both take the stack's sizes as they lie, also
// on a stack whose rectangle lies at 90 inside it, before and after an edit
// of that stack (its new rectangle inserted before the drill).
TEST(LandPatternEditorPadStacks, APadAddedOrAppliedTakesItsStacksSizesAsItLies) {
    EditorWorld x(true);
    E& e = x.open("TURNS");
    ui::Grid& g = e.vsgLandPattern;
    // Reads the editor's working pads, not the land pattern in the model, because the editor stays
    // open throughout this test.
    auto sizesOf = [&](const std::string& name) {
        const clsPad& pad = *e.colNewPads->Item(name);
        return compat::generalNumberText(pad.sglXSize) + " x " + compat::generalNumberText(pad.sglYSize) + " at " +
               compat::generalNumberText(pad.sglRotation);
    };
    // The new pad takes the last row of the grid, and its name is returned from there since the
    // editor chooses it. The x positions differ between the calls, so the added pads lie apart.
    auto addPad = [&](const std::string& stack, double px) {
        e.vsgPadStack.user().click(rowOf(e.vsgPadStack, E::colStackName, stack), 0);
        e.cmdAdd.user().click();
        e.handleAddWindowSelection(px, 200);
        return g.text(g.rows() - 1, E::colPadName);
    };
    auto turnAndApply = [&](const std::string& pad, const std::string& rotation) {
        EXPECT_TRUE(EditorWorld::edit(g, rowOf(g, E::colPadName, pad), E::colRotation, rotation));
        e.cmdApply.user().click();
    };
    const int16_t turned = stackGeometry(e, "PS_TURNED");
    EXPECT_EQ(sizesOf(addPad("PS_SO24X80", -300)), "24 x 80 at 0");
    EXPECT_EQ(sizesOf(addPad("PS_TURNED", 300)), "80 x 24 at 0");
    // On this stack the rectangle already lies at 90, so a pad at 0 shows 80 x 24. Turning the pad
    // by another 90 brings the rectangle to 180, and its sizes become 24 x 80.
    turnAndApply("6", "90");
    EXPECT_EQ(sizesOf("6"), "24 x 80 at 90");

    // Pad 6 was applied at 90 just before, so the edit has to use its present rotation: 20 x 70
    // for pad 6, but 70 x 20 for pad 7 at 30.
    editStack(x, e, "PS_TURNED", typeSizes("20", "70"));
    EXPECT_EQ(extentsOf(x.vx(), turned), "70 x 20");
    EXPECT_EQ(sizesOf("6"), "20 x 70 at 90");
    EXPECT_EQ(sizesOf("7"), "70 x 20 at 30");
    EXPECT_EQ(sizesOf(addPad("PS_TURNED", 400)), "70 x 20 at 0");
    // Turning the pads after the edit shows that the stack's own turn is still found in its new
    // contents. Pad 6 at 0 gives 70 x 20, and pad 7 at 120 counts as 90 and gives 20 x 70.
    turnAndApply("6", "0");
    EXPECT_EQ(sizesOf("6"), "70 x 20 at 0");
    turnAndApply("7", "120");
    EXPECT_EQ(sizesOf("7"), "20 x 70 at 120");
}
