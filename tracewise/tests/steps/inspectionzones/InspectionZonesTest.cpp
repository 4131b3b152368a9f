// Set Inspection Zones through its controls and the viewer: loading, the
// package dialog, creating and deleting packages, placing, moving, picking and
// deleting zones, Finish and Cancel.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "WholeProjectFile.h"
#include "ZonesWorld.h"
#include "app/clsPlexora.h"
#include "model/clsSubtype.h"
#include "model/clsSubtypeNameNumber.h"
#include "model/colSubtypeNameNumbers.h"
#include "model/colSubtypes.h"
#include "vxeditor/VxMember.h"

namespace {

using namespace zones_test;
using Strings = std::vector<std::string>;

// A row of a grid, its cells joined by "|".
std::string rowText(const ui::Grid& g, int r) {
    // A separator goes before each cell but the first, so empty cells still show: a header ending
    // in "Hole Dia||" has two more columns with blank captions.
    std::string s;
    for (int c = 0; c < g.cols(); ++c) s += (c ? "|" : "") + g.text(r, c);
    return s;
}

// One insert as the viewer reports it, gathered from three calls. inserted is the number of what
// is drawn: a package's block for a zone on the board, an aperture for the pad inside a block.
struct InsertSeen {
    std::string name;
    int16_t inserted = 0, insertType = 0, mirror = 0, layer = 0;
    float x = 0, y = 0, rotation = 0;
    int32_t classWord = 0;
};

// The inserts of a geometry, in document order.
std::vector<InsertSeen> insertsOf(int16_t geom) {
    vxeditor::VxControl& vx = vxeditor::instance();
    std::vector<int32_t> positions;
    // 12 is the insert type that the Cancel test also reads back from the zones. A geometry
    // without such inserts gives an empty list, which the delete test relies on.
    vx.listInsertsOfType(geom, 12, positions);
    std::vector<InsertSeen> out;
    for (int32_t pos : positions) {
        InsertSeen s;
        // scale, kind and cls are there because the calls fill them; the tests do not compare
        // them.
        float scale = 0;
        int16_t kind = 0, cls = 0;
        vx.getInsert(geom, pos, s.inserted, s.x, s.y, scale, s.rotation, s.mirror, s.insertType, s.name);
        vx.getEntityHeader(geom, pos, kind, cls, s.layer);
        vx.getEntityClassWord(geom, pos, s.classWord);
        out.push_back(s);
    }
    return out;
}

// The three helpers read the numbers from the model at each call, so they follow whatever the step
// has assigned, and narrow them to the 16 bits the viewer's calls take.
class InspectionZones : public ::testing::Test {
protected:
    ZonesWorld w;
    int16_t boardGeom() { return static_cast<int16_t>(w.current().intGeometrynumber); }
    int16_t topLayer() { return static_cast<int16_t>(w.project().intInspectionZoneTopLayerNumber); }
    int16_t bottomLayer() { return static_cast<int16_t>(w.project().intInspectionZoneBottomLayerNumber); }
};

TEST_F(InspectionZones, ABoardWithoutPackagesOpensWithOnlyCreate) {
    Form& f = w.open();
    EXPECT_EQ(g_clsPlexora->strActiveForm, Form::kName);
    // Row 0 holds the captions, so one row means an empty grid; the row counts in the tests below
    // include it.
    EXPECT_EQ(f.fgInspectionPackage.rows(), 1);
    EXPECT_EQ(f.fgInspectionZone.rows(), 1);
    EXPECT_EQ(rowText(f.fgInspectionPackage, 0), "Package|Family|Shape|Size|Hole Dia||");
    EXPECT_EQ(rowText(f.fgInspectionZone, 0), "Name|Package|Rot|X|Y||||Brightness|Integration");
    EXPECT_EQ(f.strPackageList(), "");
    EXPECT_TRUE(f.cmdCreate.enabled());
    // Apart from Create, each of these needs a package or a zone to work on.
    for (ui::Button* b : {&f.cmdEdit, &f.cmdDelete, &f.cmdAddZone, &f.cmdMoveZone, &f.cmdDeleteZone, &f.cmdApply,
                          &f.cmdFinish})
        EXPECT_FALSE(b->enabled()) << b->name();
    EXPECT_EQ(f.cboSurface.text(), "Top");
    // The empty strings are log entries too and part of the comparison.
    EXPECT_EQ(steps_test::StepsWorld::logTexts(Form::kLogName),
              (Strings{"Start Inspection Zones Form Load", "", "End Inspection Zones Form Load", "", ""}));
}

TEST_F(InspectionZones, CreateDrawsThePadShapeInAPackageBlock) {
    Form& f = w.open();
    // Numbering goes on from the family's count, so the first package made here is IZ_GULLWING_3,
    // although there is no _1 or _2.
    w.family("GULLWING").lngCount = 2;
    // Queued before the click, as Create opens the dialog modally and does not return until it is
    // answered.
    w.answerDialog("GULLWING", -1, {"50", "20"});
    ASSERT_TRUE(f.cmdCreate.user().click());
    w.answerDialog("PTH", -1, {"", "", "60", "30"});
    ASSERT_TRUE(f.cmdCreate.user().click());
    w.answerDialog("ORB2", -1, {"", "", "40"});
    ASSERT_TRUE(f.cmdCreate.user().click());
    // The last argument makes this dialog end without a package: PTH must keep its single entry
    // and its count of 1.
    w.answerDialog("PTH", -1, {}, false);
    ASSERT_TRUE(f.cmdCreate.user().click());
    EXPECT_TRUE(w.ui().failures().empty());

    // In order of creation, not sorted.
    EXPECT_EQ(f.strPackageList(), "IZ_GULLWING_3|IZ_PTH_1|IZ_ORB2_1");
    ASSERT_EQ(f.fgInspectionPackage.rows(), 4);
    clsInspectionPackage& g = w.package("GULLWING", "IZ_GULLWING_3");
    // The last two columns hold the block's geometry number and the package's data position; a
    // package without a hole shows "--".
    EXPECT_EQ(rowText(f.fgInspectionPackage, 1), "IZ_GULLWING_3|GULLWING|Rectangle|50x20|--|" +
                                                      std::to_string(g.intGeometrynumber) + "|" +
                                                      std::to_string(g.lngDataPosition));
    EXPECT_EQ(f.fgInspectionPackage.text(2, 3) + " " + f.fgInspectionPackage.text(2, 4), "60 30");
    EXPECT_EQ(f.fgInspectionPackage.text(3, 4), "--");
    // The newest package becomes the current row, so a following Add Zone would use IZ_ORB2_1.
    EXPECT_EQ(f.fgInspectionPackage.row(), 3);
    EXPECT_EQ(w.family("GULLWING").lngCount, 3);
    EXPECT_EQ(w.family("PTH").lngCount, 1);
    EXPECT_EQ(g.strShape, "Rectangle");
    EXPECT_EQ(g.dblLength, 50);
    // Derived from the size: 25 for a length of 50.
    EXPECT_EQ(g.dblPitch(), 25);

    // The pad shapes: named apertures of kind 3, 7 and 1, inserted into each block as "Pack_" + name.
    vxeditor::VxControl& vx = vxeditor::instance();
    // a and b are the first two dimensions the viewer returns for the aperture: length and width,
    // diameter and hole, or diameter and 0 for a round pad without a hole.
    struct Shape { std::string family, package, aperture; int16_t kind; double a, b; };
    for (const Shape& s : {Shape{"GULLWING", "IZ_GULLWING_3", "A_IZ_GULLWING_3_50_20", 3, 50, 20},
                           Shape{"PTH", "IZ_PTH_1", "A_IZ_PTH_1_60_30", 7, 60, 30},
                           Shape{"ORB2", "IZ_ORB2_1", "A_IZ_ORB2_1_40", 1, 40, 0}}) {
        // Two steps lead to the pad: the package's geometry number gives its block, and the
        // block's single insert gives the aperture number for getAperture.
        const auto inserts = insertsOf(static_cast<int16_t>(w.package(s.family, s.package).intGeometrynumber));
        ASSERT_EQ(inserts.size(), 1u) << s.package;
        EXPECT_EQ(inserts[0].name, "Pack_" + s.package);
        std::string name;
        int16_t kind = 0, count = 0, width = 0;
        double a = 0, b = 0, c = 0, d = 0, xo = 0, yo = 0, rot = 0;
        // Returns 0 on success. This is an ASSERT since the values compared below mean nothing if
        // the call failed.
        ASSERT_EQ(vx.getAperture(inserts[0].inserted, name, kind, a, b, c, d, count, xo, yo, rot, width), 0);
        EXPECT_EQ(name, s.aperture);
        EXPECT_EQ(kind, s.kind) << s.aperture;
        EXPECT_EQ(a, s.a) << s.aperture;
        EXPECT_EQ(b, s.b) << s.aperture;
    }
    auto pad = insertsOf(static_cast<int16_t>(g.intGeometrynumber));
    ASSERT_EQ(pad.size(), 1u);
    EXPECT_EQ(pad[0].name, "Pack_IZ_GULLWING_3");
    EXPECT_EQ(pad[0].layer, topLayer());
    // The same class word that zones on the board carry.
    EXPECT_EQ(pad[0].classWord, 67108864);
    // A package is enough for Add Zone and Edit, but with no zone placed yet Finish stays off.
    EXPECT_TRUE(f.cmdAddZone.enabled());
    EXPECT_TRUE(f.cmdEdit.enabled());
    EXPECT_FALSE(f.cmdFinish.enabled());
}

TEST_F(InspectionZones, ZonesArePlacedMovedPickedDeletedAndFinished) {
    Form& f = w.open();
    w.answerDialog("GULLWING", -1, {"50", "20"});
    ASSERT_TRUE(f.cmdCreate.user().click());
    w.answerDialog("PTH", -1, {"", "", "60", "30"});
    ASSERT_TRUE(f.cmdCreate.user().click());

    // A top zone of IZ_PTH_1 (the current package), a bottom zone of IZ_GULLWING_1.
    ASSERT_TRUE(f.cmdAddZone.user().click());
    // The button just arms the mode. The next pick in the viewer supplies the position, places the
    // zone and ends the mode.
    EXPECT_TRUE(f.blnAddZoneMode());
    w.pick(f, 100, 200);
    EXPECT_FALSE(f.blnAddZoneMode());
    ASSERT_EQ(f.fgInspectionZone.rows(), 2);
    // Zones are keyed by package name plus a number, so the first zone of IZ_PTH_1 is IZ_PTH_1_1.
    const clsInspectionZone& z1 = *w.package("PTH", "IZ_PTH_1").colInspectionZones()->Item("IZ_PTH_1_1");
    // The last two cells are brightness and integration, 4 and 2 for PTH; the GULLWING zone
    // further down gets 6 and 3.
    EXPECT_EQ(rowText(f.fgInspectionZone, 1),
              "IZ_PTH_1_1|IZ_PTH_1|0|100|200|Top|" + std::to_string(z1.lngDataPosition) + "|PTH|4|2");
    EXPECT_EQ(f.strSelectedZone(), "IZ_PTH_1_1");
    // The first zone is what enables Finish.
    EXPECT_TRUE(f.cmdFinish.enabled());

    // Queued for the pick at x 2000.5, half a unit past the board's outline. A later pick at
    // exactly 2000 is accepted, so the edge itself belongs to the board.
    w.ui().answerMessage(ui::MsgResult::Ok,
                         "The Inspection Zone region must be within the valid outline of the board.  Please select a "
                         "new region.");
    ASSERT_TRUE(f.cmdAddZone.user().click());
    w.pick(f, 2000.5, 10);
    // Still the captions and one zone: the refused pick added no row.
    EXPECT_EQ(f.fgInspectionZone.rows(), 2);

    // Entry 1 is the bottom surface. The top zone's row is hidden, not removed, so the next zone
    // becomes row 2, and the hidden zone loses its selection.
    ASSERT_TRUE(f.cboSurface.user().pick(1));
    EXPECT_TRUE(f.fgInspectionZone.rowHidden(1));
    EXPECT_EQ(f.strSelectedZone(), "");
    // PTH was created last and is still current; row 1 is IZ_GULLWING_1.
    ASSERT_TRUE(f.fgInspectionPackage.user().click(1, 0));
    ASSERT_TRUE(f.cmdAddZone.user().click());
    w.pick(f, 2000, 0);  // on the outline: inside
    ASSERT_EQ(f.fgInspectionZone.rows(), 3);
    EXPECT_EQ(f.fgInspectionZone.text(2, 0), "IZ_GULLWING_1_1");
    // Two cells joined without a separator: brightness 6 and integration 3.
    EXPECT_EQ(f.fgInspectionZone.text(2, 8) + f.fgInspectionZone.text(2, 9), "63");

    auto inserts = insertsOf(boardGeom());
    ASSERT_EQ(inserts.size(), 2u);
    EXPECT_EQ(inserts[0].name, "IZ_PTH_1_1");
    EXPECT_EQ(inserts[0].layer, topLayer());
    // A top zone is drawn unmirrored, a bottom zone with mirror 3 on the other layer.
    EXPECT_EQ(inserts[0].mirror, 0);
    EXPECT_EQ(inserts[0].classWord, 67108864);
    EXPECT_EQ(inserts[1].name, "IZ_GULLWING_1_1");
    EXPECT_EQ(inserts[1].layer, bottomLayer());
    EXPECT_EQ(inserts[1].mirror, 3);
    // A zone does not copy the pad; it refers to the package's block by geometry number.
    EXPECT_EQ(inserts[1].inserted, w.package("GULLWING", "IZ_GULLWING_1").intGeometrynumber);
    EXPECT_EQ(inserts[1].x, 2000);

    // Move the bottom zone twice: one drawing remains, at the second place.
    f.handleSelectedItem("Other Insert", "IZ_GULLWING_1_1");
    EXPECT_EQ(f.strSelectedZone(), "IZ_GULLWING_1_1");
    // Two moves in a row show that each one takes away the drawing before it; otherwise the board
    // would hold more than two inserts afterwards.
    for (double x : {500.0, 700.0}) {
        ASSERT_TRUE(f.cmdMoveZone.user().click());
        w.pick(f, x, 300);
    }
    inserts = insertsOf(boardGeom());
    ASSERT_EQ(inserts.size(), 2u);
    EXPECT_EQ(inserts[1].x, 700);
    // The new place must agree in three spots: the insert on the board, the zone in the model and
    // the text in the grid.
    const clsInspectionZone& z2 =
        *w.package("GULLWING", "IZ_GULLWING_1").colInspectionZones()->Item("IZ_GULLWING_1_1");
    EXPECT_EQ(z2.dblXLocation, 700);
    EXPECT_EQ(f.fgInspectionZone.text(2, 3), "700");

    // A hidden row's zone is not picked; another item clears the selection.
    f.handleSelectedItem("OTHER INSERT", "IZ_PTH_1_1");
    // The top zone's row is hidden while the bottom surface is shown, so naming it selects nothing
    // and drops the earlier selection.
    EXPECT_EQ(f.strSelectedZone(), "");
    EXPECT_FALSE(f.cmdDeleteZone.enabled());

    // The popup offers Add Zone while nothing is selected.
    w.ui().answerPopup("mnuPopupAddZone");
    f.handleRightMouseUp(2, 0, 10, 10);
    // The popup entry arms the same mode as the button, so the pick that follows is handled alike.
    EXPECT_TRUE(f.blnAddZoneMode());
    w.pick(f, 1000, 1000);
    ASSERT_EQ(f.fgInspectionZone.rows(), 4);
    // The second zone of the package takes _2; the PTH zone does not count, as numbers run per
    // package.
    EXPECT_EQ(f.fgInspectionZone.text(3, 0), "IZ_GULLWING_1_2");
    // The kind is matched whatever its case: "Other Insert" selected a zone above and the capitals
    // do so here.
    f.handleSelectedItem("OTHER INSERT", "IZ_GULLWING_1_2");
    ASSERT_TRUE(f.cmdDeleteZone.user().click());
    // A delete has to clear the grid row, the model entry and the drawing, which are checked in
    // that order.
    EXPECT_EQ(f.fgInspectionZone.rows(), 3);
    EXPECT_FALSE(w.package("GULLWING", "IZ_GULLWING_1").colInspectionZones()->Exists("IZ_GULLWING_1_2"));
    EXPECT_EQ(insertsOf(boardGeom()).size(), 2u);

    // Both values are set away from what Finish should leave, so the checks after it cannot pass
    // on old state.
    g_clsPlexora->blnSave = false;
    w.current().intStateOptSetInspection = 4;
    ASSERT_TRUE(f.cmdFinish.user().click());
    EXPECT_EQ(w.current().intStateOptSetInspection, 3);
    EXPECT_TRUE(g_clsPlexora->blnSave);
    // Finish unloads the form, so f is not used from here on.
    EXPECT_FALSE(ShellForms::loaded(Form::kName));
    EXPECT_EQ(steps_test::StepsWorld::logTexts(Form::kLogName),
              (Strings{"Start Inspection Zones Form Load", "", "End Inspection Zones Form Load", "", "",
                       "Start Inspection Zones Finish", "", "End Inspection Zones Finish", ""}));
    EXPECT_TRUE(w.ui().failures().empty());
}

TEST_F(InspectionZones, ANewZoneTakesTheNextFreeNumberAndStopsAtSixteenBits) {
    Form& f = w.open();
    w.answerDialog("ORB2", -1, {"", "", "40"});
    ASSERT_TRUE(f.cmdCreate.user().click());
    w.answerDialog("ORB2", -1, {"", "", "40"});
    ASSERT_TRUE(f.cmdCreate.user().click());
    clsInspectionPackage& pk = w.package("ORB2", "IZ_ORB2_2");
    // Put straight into the model without the form, so these two zones get neither a grid row nor
    // a drawing.
    pk.colInspectionZones()->Add("IZ_ORB2_2_1", 0, "Top", 1, 1, 0, "IZ_ORB2_2", 0, 1, "IZ_ORB2_2_1");
    pk.colInspectionZones()->Add("IZ_ORB2_2_2", 0, "Top", 1, 1, 0, "IZ_ORB2_2", 0, 1, "IZ_ORB2_2_2");
    // Set lower than the zones present. The next number would be 2, which is taken, so the search
    // goes on to 3 and the count follows to 3.
    pk.lngCount = 1;
    ASSERT_TRUE(f.cmdAddZone.user().click());
    w.pick(f, 10, 10);
    EXPECT_TRUE(pk.colInspectionZones()->Exists("IZ_ORB2_2_3"));
    EXPECT_EQ(pk.lngCount, 3);

    // 32767 is the largest 16-bit signed value, so there is no number left to try.
    pk.lngCount = 32767;
    // Emptied after the successful zone, so the log covers the failing attempt alone.
    vxeditor::instance().clearCallLog();
    vxeditor::instance().setLogging(true);
    w.ui().answerMessage(ui::MsgResult::Ok, std::nullopt);
    ASSERT_TRUE(f.cmdAddZone.user().click());
    w.pick(f, 10, 10);
    // The answer was queued without a text, so title and wording are checked here from the list.
    const auto messages = w.ui().messages();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().title, "Error: AddNewZone");
    EXPECT_NE(messages.back().text.find("no free zone number up to 32767"), std::string::npos);
    // The number is looked for before anything is drawn; an AddInsert here would leave a drawing
    // on the board with no zone behind it.
    for (const auto& call : vxeditor::instance().callLog()) {
        EXPECT_NE(call.member, vxeditor::VxMember::AddInsert);
    }
    EXPECT_EQ(pk.colInspectionZones()->Count(), 3);
    // The captions and IZ_ORB2_2_3; the two zones added through the model have no rows, which is
    // why the model counts 3.
    EXPECT_EQ(f.fgInspectionZone.rows(), 2);
}

TEST_F(InspectionZones, DeleteRemovesThePackageWithItsZonesOfBothSurfaces) {
    Form& f = w.open();
    w.answerDialog("ORB2", -1, {"", "", "40"});
    ASSERT_TRUE(f.cmdCreate.user().click());
    ASSERT_TRUE(f.cmdAddZone.user().click());
    w.pick(f, 10, 10);
    // The second zone goes on the bottom, so that one of the package's two rows is hidden when the
    // package is deleted.
    ASSERT_TRUE(f.cboSurface.user().pick(1));
    ASSERT_TRUE(f.cmdAddZone.user().click());
    w.pick(f, 20, 20);
    w.answerDialog("GULLWING", -1, {"5", "2"});
    ASSERT_TRUE(f.cmdCreate.user().click());
    EXPECT_EQ(f.strPackageList(), "IZ_ORB2_1|IZ_GULLWING_1");
    // Read before the delete, as the package can no longer be looked up by name afterwards.
    const int16_t block = static_cast<int16_t>(w.package("ORB2", "IZ_ORB2_1").intGeometrynumber);

    // Needed because the newly created IZ_GULLWING_1 is current and would be deleted instead.
    ASSERT_TRUE(f.fgInspectionPackage.user().click(1, 0));
    w.ui().answerMessage(ui::MsgResult::No, "If the selected package is deleted, all of Inspection Zones using that "
                                            "package will become \"unassigned\".  \rDo you want to continue?");
    ASSERT_TRUE(f.cmdDelete.user().click());
    // Answering No keeps both packages.
    EXPECT_EQ(f.fgInspectionPackage.rows(), 3);

    w.ui().answerMessage(ui::MsgResult::Yes);
    ASSERT_TRUE(f.cmdDelete.user().click());
    EXPECT_EQ(f.fgInspectionPackage.rows(), 2);
    // Captions only: the visible bottom zone and the hidden top zone are both gone.
    EXPECT_EQ(f.fgInspectionZone.rows(), 1);
    EXPECT_EQ(f.strPackageList(), "IZ_GULLWING_1");
    EXPECT_FALSE(w.family("ORB2").colInspectionPackages()->Exists("IZ_ORB2_1"));
    // The count is not lowered, so the number of a deleted package is not given out again.
    EXPECT_EQ(w.family("ORB2").lngCount, 1);
    EXPECT_TRUE(insertsOf(boardGeom()).empty());
    // The package's block goes as well, not just the inserts that referred to it.
    EXPECT_EQ(vxeditor::instance().document().geometry(block), nullptr);
    EXPECT_TRUE(f.cmdEdit.enabled());
    // Finish stays available although no zone is left, since the deletion is itself a change to
    // store.
    EXPECT_TRUE(f.cmdFinish.enabled());

    w.ui().answerMessage(ui::MsgResult::Yes);
    // No click on a row first: the remaining package has become the current one.
    ASSERT_TRUE(f.cmdDelete.user().click());
    EXPECT_EQ(f.strPackageList(), "");
    // With the last package gone the buttons fall back to the state of an empty board. Finish is
    // left out of the list.
    for (ui::Button* b : {&f.cmdEdit, &f.cmdDelete, &f.cmdAddZone, &f.cmdMoveZone, &f.cmdDeleteZone, &f.cmdApply}) {
        EXPECT_FALSE(b->enabled()) << b->name();
    }
    EXPECT_TRUE(w.ui().failures().empty());
}

TEST_F(InspectionZones, CancelDrawsTheSnapshotAgainAndPutsItBack) {
    // Stored: IZ_PTH_1 (circle 60, hole 30) with a top zone and a bottom zone.
    Form* f = &w.open();
    // This first visit ends with Finish, so its package and two zones are the state that Cancel
    // must bring back on the second visit.
    w.answerDialog("PTH", -1, {"", "", "60", "30"});
    ASSERT_TRUE(f->cmdCreate.user().click());
    ASSERT_TRUE(f->cmdAddZone.user().click());
    w.pick(*f, 100, 100);
    ASSERT_TRUE(f->cboSurface.user().pick(1));
    ASSERT_TRUE(f->cmdAddZone.user().click());
    w.pick(*f, 200, 200);
    ASSERT_TRUE(f->cmdFinish.user().click());
    // A project file may hold the surface in capitals: a zone not on "Top", so on the bottom layer.
    w.package("PTH", "IZ_PTH_1").colInspectionZones()->Item("IZ_PTH_1_2")->strSurface = "TOP";

    // Reopened: a new package with a zone, the stored package deleted.
    steps_test::addSecondBoardType(w.project());
    // Taken after the surface is changed to "TOP" and the second board type is added, but before
    // the form opens again, so both belong to the state Cancel is compared with.
    const steps_test::WholeProjectFile saved;
    f = &w.open();
    w.answerDialog("ORB2", -1, {"", "", "40"});
    ASSERT_TRUE(f->cmdCreate.user().click());
    ASSERT_TRUE(f->cmdAddZone.user().click());
    w.pick(*f, 300, 300);
    // IZ_ORB2_1 is current after its creation, so the stored package has to be clicked before
    // Delete.
    ASSERT_TRUE(f->fgInspectionPackage.user().click(1, 0));
    ASSERT_EQ(f->fgInspectionPackage.text(1, 0), "IZ_PTH_1");
    w.ui().answerMessage(ui::MsgResult::Yes);
    ASSERT_TRUE(f->cmdDelete.user().click());
    // Deleting IZ_PTH_1 took both of its zones off the board; the insert left is the new IZ_ORB2_1
    // zone.
    ASSERT_TRUE(insertsOf(boardGeom()).size() == 1u);

    w.ui().answerMessage(ui::MsgResult::Ok);  // lose the changes
    ASSERT_TRUE(f->cmdCancel.user().click());
    // The project must match the saved text apart from two allowances. The second covers just the
    // geometry numbers of inspection packages, which change because the blocks are drawn anew.
    EXPECT_TRUE(saved.unchanged({steps_test::shownFormAllowance(),
                                  {"the reset draws the snapshot's packages again under new geometry numbers",
                                   R"re((<InspectionPackage name="[^"]*") geometry_number="\d+")re"}}));
    EXPECT_FALSE(ShellForms::loaded(Form::kName));
    EXPECT_TRUE(w.family("ORB2").colInspectionPackages()->Count() == 0);
    // Cancel puts the count back to 0, unlike Delete, which leaves it raised.
    EXPECT_EQ(w.family("ORB2").lngCount, 0);
    clsInspectionPackage& pth = w.package("PTH", "IZ_PTH_1");
    ASSERT_EQ(pth.colInspectionZones()->Count(), 2);
    const auto inserts = insertsOf(boardGeom());
    ASSERT_EQ(inserts.size(), 2u);
    for (const auto& in : inserts) {
        // Looked up by name, so the check does not depend on the order in which the zones are
        // drawn again.
        const clsInspectionZone& z = *pth.colInspectionZones()->Item(in.name);
        EXPECT_EQ(in.insertType, 12) << in.name;
        EXPECT_EQ(in.classWord, 67108864) << in.name;
        // The redrawn zones must refer to the block's new number; the old block was deleted with
        // the package.
        EXPECT_EQ(in.inserted, pth.intGeometrynumber) << in.name;
        EXPECT_EQ(in.x, z.dblXLocation) << in.name;
        // The comparison with "Top" is exact, so the zone stored as "TOP" is expected on the
        // bottom layer with mirror 3.
        EXPECT_EQ(in.layer, z.strSurface == "Top" ? topLayer() : bottomLayer()) << in.name;
        EXPECT_EQ(in.mirror, z.strSurface == "Top" ? 0 : 3) << in.name;
    }
    // The spelling from the project comes back as it was and is not brought into line with "Top".
    EXPECT_EQ(pth.colInspectionZones()->Item("IZ_PTH_1_2")->strSurface, "TOP");
    // The block drawn anew holds the circle with its hole as kind 7.
    const auto pad = insertsOf(static_cast<int16_t>(pth.intGeometrynumber));
    ASSERT_EQ(pad.size(), 1u);
    EXPECT_EQ(pad[0].name, "Pack_IZ_PTH_1");
    std::string name;
    int16_t kind = 0, count = 0, width = 0;
    double a = 0, b = 0, c = 0, d = 0, xo = 0, yo = 0, rot = 0;
    ASSERT_EQ(vxeditor::instance().getAperture(pad[0].inserted, name, kind, a, b, c, d, count, xo, yo, rot, width), 0);
    EXPECT_EQ(kind, 7);
    // For kind 7 the second dimension is the hole, here 30 in a circle of 60.
    EXPECT_EQ(b, 30);
    // Still the 3 set by the first visit's Finish.
    EXPECT_EQ(w.current().intStateOptSetInspection, 3);
}

TEST_F(InspectionZones, CancelAfterNoChangeOnlyClearsTheInsertColours) {
    Form& f = w.open();
    vxeditor::VxControl& vx = vxeditor::instance();
    vx.setLogging(true);
    // Cleared once the form is open, so the log holds what Cancel does and not the calls made
    // while loading.
    vx.clearCallLog();
    w.ui().answerMessage(ui::MsgResult::Ok);
    ASSERT_TRUE(f.cmdCancel.user().click());
    ASSERT_FALSE(vx.callLog().empty());
    // Clearing the colours comes first. The loop then shows that with nothing changed no zone is
    // taken off the board or drawn again, unlike the reset in the test above.
    EXPECT_EQ(vx.callLog().front().member, vxeditor::VxMember::ClearInsertColours);
    for (const auto& call : vx.callLog()) {
        EXPECT_NE(call.member, vxeditor::VxMember::AddInsert);
        EXPECT_NE(call.member, vxeditor::VxMember::DeleteEntity);
    }
}

}  // namespace

namespace {

// The subtype numbers of a family's table, by subtype name ("" when the family has none).
std::map<std::string, int32_t> subtypes(const std::string& family) {
    // Copied into a map by value, so a result taken before a second Finish stays as it was. The
    // map sorts by name, so comparing two results ignores the table's order.
    std::map<std::string, int32_t> out;
    const auto& table = gProject->colSubtypeNameNumbers();
    // A missing table or family gives an empty map, so callers need no check of their own before
    // count().
    if (!table || !table->Exists(family)) return out;
    for (const auto& s : *table->Item(family)->colSubtypes()) out[s->strSubtypeName] = s->intSubtypeNumber;
    return out;
}

TEST_F(InspectionZones, FinishNumbersOneSubtypePerPackageWithZonesAndKeepsThem) {
    Form* f = &w.open();
    w.answerDialog("GULLWING", -1, {"50", "20"});
    ASSERT_TRUE(f->cmdCreate.user().click());
    w.answerDialog("ORB2", -1, {"", "", "40"});
    ASSERT_TRUE(f->cmdCreate.user().click());
    w.answerDialog("ORB2", -1, {"", "", "30"});
    ASSERT_TRUE(f->cmdCreate.user().click());
    ASSERT_TRUE(f->fgInspectionPackage.user().click(1, 0));  // IZ_GULLWING_1
    // Two zones of one package, to show that they share a single subtype named after the package.
    for (double x : {10.0, 20.0}) {
        ASSERT_TRUE(f->cmdAddZone.user().click());
        w.pick(*f, x, x);
    }
    ASSERT_TRUE(f->fgInspectionPackage.user().click(2, 0));  // IZ_ORB2_1
    ASSERT_TRUE(f->cmdAddZone.user().click());
    w.pick(*f, 30, 30);
    ASSERT_TRUE(f->cmdFinish.user().click());
    // Kept for the comparison after the second Finish.
    const auto gullwing = subtypes("GULLWING");
    const auto orb2 = subtypes("ORB2");
    // ASSERT, because at() below would throw for a missing name.
    ASSERT_EQ(gullwing.count("IZ_GULLWING_1"), 1u);
    ASSERT_EQ(orb2.count("IZ_ORB2_1"), 1u);
    EXPECT_EQ(orb2.count("IZ_ORB2_2"), 0u);  // a package without zones makes none
    // 0 is a valid subtype number.
    EXPECT_GE(gullwing.at("IZ_GULLWING_1"), 0);

    // Reopened, a zone moved, finished again: every number stays.
    f = &w.open();
    // Row 1 is the first zone of IZ_GULLWING_1; Move Zone works on the selected zone.
    ASSERT_TRUE(f->fgInspectionZone.user().click(1, 0));
    ASSERT_TRUE(f->cmdMoveZone.user().click());
    w.pick(*f, 500, 500);
    ASSERT_TRUE(f->cmdFinish.user().click());
    // Whole maps are compared, so a changed number, a lost name and an added one would each fail.
    EXPECT_EQ(subtypes("GULLWING"), gullwing);
    EXPECT_EQ(subtypes("ORB2"), orb2);
    EXPECT_TRUE(w.ui().failures().empty());
}

}  // namespace
