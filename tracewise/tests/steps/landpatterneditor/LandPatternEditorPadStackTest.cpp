#include <gtest/gtest.h>

#include <algorithm>
#include <any>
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
#include "compat/Text.h"
#include "ui/ScriptedUi.h"

using namespace lpe_test;
using D2 = frmDialogLandPatternEditPadStack2;
using D1 = frmDialogLandPatternEditPadStack1;

namespace {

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
    const std::vector<Case> cases = {
        {"Pad1", 1, 0, "20.000", "20.000", "0", {"PadShape_1_Size20@PadLayer_Top", "Drill_Size_0@Drill_Layer"}},
        {"Pad2", 1, 2, "20", "25", "0",
         {"PadShape_9_Size20_25@PadLayer_Top", "PadShape_9_Size20_25@PadLayer_Bottom", "Drill_Size_0@Drill_Layer"}},
        {"Pad3", 0, 1, "20", "20", "8", {"PadShape_3_Size20_20@PadLayer_Bottom", "Drill_Size_8@Drill_Layer"}},
    };
    for (const Case& c : cases) {
        x.w.ui().onModal(D2::kName, [&](ui::Form& f) {
            auto& d = static_cast<D2&>(f);
            EXPECT_EQ(d.caption(), "Create New Pad Stack");
            fill(d, c.name, c.xs, c.ys, c.drill, c.shape, c.surface);
            x.w.ui().answerMessage(ui::MsgResult::Yes, std::string("Any changes made will not be reversible.\r\n"
                                                                   "Are you sure you want to continue?"));
            d.cmdOK.user().click();
        });
        e.cmdNew.user().click();
        EXPECT_FALSE(D2::instance().isLoaded()) << c.name;
        const int r = e.vsgPadStack.rows() - 1;
        EXPECT_EQ(e.vsgPadStack.text(r, E::colStackName), compat::upperCase(c.name));
        const int16_t geom = static_cast<int16_t>(std::stoi(e.vsgPadStack.text(r, E::colGeomNum)));
        EXPECT_EQ(contents(x.vx(), geom), c.inserts) << c.name;
        std::string gname;
        int16_t type = 0, kind = 0;
        x.vx().getGeometryHeader(geom, gname, type, kind);
        EXPECT_EQ(gname, c.name);
        EXPECT_TRUE(x.w.board("A").colPadStacks()->Exists(std::to_string(geom)));
        EXPECT_NE(e.strPadStackComboList.find("|#" + std::to_string(geom) + ";" + compat::upperCase(c.name)),
                  std::string::npos);
    }
    // The layers were made once, then found by type.
    vxeditor::VxControl::ShortList layers;
    x.vx().listLayersOfType(6, layers);
    EXPECT_EQ(layers.size(), 1u);
    EXPECT_FALSE(e.cmdCancel.enabled());
    EXPECT_FALSE(e.blnLandPatternEdited);

    // Refused names: a duplicate in another case, and the list separators.
    for (const std::string& bad : {std::string("pad1 "), std::string("A|B"), std::string("A;B"), std::string("A\x01B")}) {
        x.w.ui().clearRecords();
        x.w.ui().onModal(D2::kName, [&](ui::Form& f) {
            auto& d = static_cast<D2&>(f);
            fill(d, bad, "10", "10", "0", 0, 0);
            d.cmdOK.user().click();
            EXPECT_TRUE(d.isLoaded());
            d.cmdCancel.user().click();
        });
        const size_t stacks = x.w.board("A").colPadStacks()->Count();
        e.cmdNew.user().click();
        EXPECT_EQ(x.w.board("A").colPadStacks()->Count(), stacks);
        ASSERT_EQ(x.w.ui().messages().size(), 1u) << bad;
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
    x.vx().failMember(vxeditor::VxMember::AddGeometry, -2);
    bool open = false;
    x.w.ui().onModal(D2::kName, [&](ui::Form& f) {
        auto& d = static_cast<D2&>(f);
        fill(d, "NEW1", "10", "10", "0", 0, 0);
        x.w.ui().answerMessage(ui::MsgResult::Yes);
        d.cmdOK.user().click();
        open = d.isLoaded();
        d.cmdCancel.user().click();
    });
    x.w.ui().clearRecords();
    e.cmdNew.user().click();
    x.vx().clearFailures();
    EXPECT_TRUE(open);
    EXPECT_TRUE(e.cmdCancel.enabled());
    EXPECT_EQ(x.w.board("A").colPadStacks()->Count(), stacks);
    const auto m = x.w.ui().messages();
    ASSERT_FALSE(m.empty());
    EXPECT_EQ(m.back().title, "frmDialogLandPatternEditPadStack2, cmdOK_Click");
}

TEST(LandPatternEditorPadStacks, EditingAnUnusedStackOpensThePadStackDialogAtOnce) {
    EditorWorld x;
    E& e = x.open();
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
    EXPECT_FALSE(e.blnLandPatternEdited);
    EXPECT_FALSE(e.cmdCancel.enabled());
    const clsPadStack& p3 = *x.w.board("A").colPadStacks()->Item(e.vsgPadStack.text(1, E::colGeomNum));
    EXPECT_DOUBLE_EQ(p3.dblDrillSize, 8);
    EXPECT_EQ(e.vsgPadStack.text(1, E::colDrill), "8");
}

// Sizes the dialog shows rounded and the user leaves alone keep their stored
// values; a size typed takes the value typed.
TEST(LandPatternEditorPadStacks, SizesShownRoundedAndLeftAloneKeepTheirValues) {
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
        w.w.project().intUnitsOfMeasurement = 2;
        w.w.project().intDecimalPlaces = 2;
        E& e = w.open();
        const int row = 1;  // P3
        clsPadStack& p3 = *w.w.board("A").colPadStacks()->Item(e.vsgPadStack.text(row, E::colGeomNum));
        p3.dblXSize = x;
        p3.dblYSize = y;
        p3.dblDrillSize = drill;
        e.vsgPadStack.setText(row, E::colXSize, "1.50");
        e.vsgPadStack.setText(row, E::colYSize, "0.80");
        e.vsgPadStack.setText(row, E::colDrill, "0.30");
        e.vsgPadStack.user().click(row, 0);
        w.w.ui().onModal(D2::kName, [&](ui::Form& f) {
            auto& d = static_cast<D2&>(f);
            EXPECT_EQ(d.txtXsize.text(), "1.50");
            if (c.typedX) d.txtXsize.user().replaceText(c.typedX);
            if (c.typedDrill) d.txtDrill.user().replaceText(c.typedDrill);
            d.cboSurface.user().pick(1);
            w.w.ui().answerMessage(ui::MsgResult::Yes);
            d.cmdOK.user().click();
        });
        e.cmdEdit.user().click();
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
    e.handleAddWindowSelection(10, 10);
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
    const std::string so8 = std::to_string(x.landPattern("SO8").intGeometrynumber);
    const std::string so81 = std::to_string(x.landPattern("SO 8.1").intGeometrynumber);
    const int stackRow = rowOf(e.vsgPadStack, E::colStackName, "PS_SO8");
    e.vsgPadStack.user().click(stackRow, 0);
    std::vector<std::string> listed;
    std::vector<std::string> shownWhilePicked;
    x.w.ui().onModal(D1::kName, [&](ui::Form& f) {
        auto& d = static_cast<D1&>(f);
        for (int r = 0; r < d.vsgLandPattern.rows(); ++r)
            listed.push_back(d.vsgLandPattern.text(r, 0) + "=" +
                             std::any_cast<std::string>(d.vsgLandPattern.rowData(r)));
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
    EXPECT_TRUE(e.blnLandPatternEdited);
    EXPECT_FALSE(e.cmdCancel.enabled());
    ui::Grid& p = x.step->fgPrefix;
    const int row = rowOf(p, S::colLandPattern, "SO 8.1");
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
    ASSERT_NE(e.colAffectedLandPatterns, nullptr);
    EXPECT_EQ(*e.colAffectedLandPatterns, (std::vector<std::string>{so8, so81}));
    // OK in the list, then Cancel in Edit Pad Stack: the land pattern keeps its
    // package list and its rows. Accepted: two pads keep every family, "NO
    // PACKAGE" stays and shows "---", and the list is made again.
    const int r1 = rowOf(rd, S::colRefDes, "R1");
    rd.setText(r1, S::colFamily, "NO PACKAGE");
    rd.setText(r1, S::colPackage, "CHIPPKG");
    rd.setText(r1, S::colChkd, "-1");
    clsLandPattern& chip = x.landPattern("0603");
    if (!chip.colPackageLibraries()) chip.colPackageLibraries(std::make_shared<colPackageLibraries>());
    chip.colPackageLibraries()->Add("CHIPPKG", "0603", "Chip", "CHIPPKG");
    for (const bool accepted : {false, true}) {
        SCOPED_TRACE(accepted ? "accepted" : "cancelled");
        const steps_test::WholeProjectFile before;
        e.vsgPadStack.user().click(rowOf(e.vsgPadStack, E::colStackName, "PS_0603"), 0);
        x.w.ui().onModal(D1::kName, [&](ui::Form& f) { static_cast<D1&>(f).cmdOK.user().click(); });
        x.w.ui().onModal(D2::kName, [&](ui::Form& f) {
            auto& d = static_cast<D2&>(f);
            if (!accepted) {
                d.cmdCancel.user().click();
                return;
            }
            x.w.ui().answerMessage(ui::MsgResult::Yes);
            d.cmdOK.user().click();
        });
        e.cmdEdit.user().click();
        EXPECT_EQ(rd.text(r1, S::colFamily), "NO PACKAGE");
        EXPECT_EQ(rd.text(r1, S::colPackage), accepted ? S::kNoPackage : "CHIPPKG");
        EXPECT_EQ(rd.checked(r1, S::colChkd), !accepted);
        EXPECT_EQ(chip.colPackageLibraries()->Exists("CHIPPKG"), !accepted);
        // Cancelled, nothing of the project changed.
        if (!accepted) {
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
    const auto before = contents(x.vx(), geom);
    using M = vxeditor::VxMember;
    struct Case {
        M member;
        int16_t status;
        std::string title;
    };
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
    const std::string rt1 = e.vsgPadStack.text(e.vsgPadStack.rows() - 1, E::colGeomNum);
    ui::Grid& g = e.vsgLandPattern;
    g.user().click(1, E::colPadStack);
    ASSERT_TRUE(g.editorHasList());
    g.user().pick(g.comboCount() - 1);
    g.user().key(ui::keys::Return);
    EXPECT_EQ(g.text(1, E::colPadGeom), rt1);
    EXPECT_TRUE(EditorWorld::edit(g, 2, E::colXLoc, "-123"));
    e.cmdApply.user().click();
    x.w.ui().answerMessage(ui::MsgResult::Ok);
    e.cmdExit.user().click();
    ASSERT_EQ(ShellForms::loaded(E::kName), nullptr);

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
    EXPECT_EQ(tools, (std::vector<std::string>{"PadShape_1_Size30@PAD_TOP", "PadShape_1_Size30@PAD_BOTTOM",
                                               "Drill_Size_10@DRILL"}));
    EXPECT_NE(pads[1].find(" -123.0"), std::string::npos) << pads[1];

    g_clsPlexora->strActiveForm = "frmPlexoraControlPanel";
    ShellForms::unload(S::kName);
    const std::string name = x.w.project().strName;
    ASSERT_TRUE(mdlSaveLoad::saveProject());
    x.vx().loadFile("", false);
    ASSERT_TRUE(mdlSaveLoad::OpenTracewiseProject(mdlSaveLoad::projectFolderPath(name)));
    EXPECT_EQ(padsOf(), pads);
    EXPECT_EQ(stackOf(), stack);
    EXPECT_EQ(contents(x.vx(), static_cast<int16_t>(std::stoi(rt1))), tools);
}
