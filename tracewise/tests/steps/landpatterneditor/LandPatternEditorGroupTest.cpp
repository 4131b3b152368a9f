#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EditorWorld.h"
#include "model/clsPad.h"
#include "model/clsProject.h"
#include "model/colPads.h"
#include "steps/landpatterneditor/frmDialogLandPatternEditGroup.h"
#include "ui/ScriptedUi.h"

using namespace lpe_test;
using G = frmDialogLandPatternEditGroup;

namespace {

struct Opened {
    std::string stack, rotation, x, y;
    std::vector<std::string> entries;
};

// Edit Group over the selected rows; `script` acts in the dialog after its opening values were read.
Opened editGroup(EditorWorld& x, E& e, const std::function<void(G&)>& script) {
    Opened o;
    x.w.ui().onModal(G::kName, [&](ui::Form& f) {
        auto& d = static_cast<G&>(f);
        o.stack = d.cboPadStack.text();
        o.rotation = d.txtRot.text();
        o.x = d.txtXoffset.text();
        o.y = d.txtYoffset.text();
        for (int i = 0; i < d.cboPadStack.listCount(); ++i) o.entries.push_back(d.cboPadStack.list(i));
        script(d);
    });
    e.cmdEditGroup.user().click();
    return o;
}

void select(ui::Grid& g, const std::vector<int>& rows) {
    g.clearSelection();
    for (int r : rows) g.setRowSelected(r, true);
}

}  // namespace

TEST(LandPatternEditorGroup, OpeningValuesOfTheSelection) {
    EditorWorld x;
    E& e = x.open();
    ui::Grid& g = e.vsgLandPattern;
    const std::string p3 = e.vsgPadStack.text(rowOf(e.vsgPadStack, E::colStackName, "P3"), E::colGeomNum);
    g.setText(2, E::colPadStack, "P3");
    g.setText(2, E::colRotation, "90");
    e.cmdEditGroup.setEnabled(true);
    struct Case {
        std::vector<int> rows;
        std::vector<std::string> rotations;
        std::string stack, rotation;
    };
    const std::vector<Case> cases = {
        {{1, 2}, {"0", "90"}, "--", "--"},
        {{3, 4}, {"44.5", "44"}, "PS_SO8", "44"},
        {{5}, {"45.5"}, "PS_SO8", "46"},
    };
    for (const Case& c : cases) {
        for (size_t i = 0; i < c.rows.size(); ++i) g.setText(c.rows[i], E::colRotation, c.rotations[i]);
        select(g, c.rows);
        const Opened o = editGroup(x, e, [](G& d) { d.cmdOK.user().click(); });
        EXPECT_EQ(o.stack, c.stack) << c.rotation;
        EXPECT_EQ(o.rotation, c.rotation);
        EXPECT_EQ(o.x, "0");
        EXPECT_EQ(o.y, "0");
        EXPECT_EQ(o.entries.front(), "--");
        if (c.rotation != "--") {
            for (int r : c.rows) EXPECT_EQ(g.text(r, E::colRotation), c.rotation);
        }
        for (int r : c.rows) EXPECT_EQ(g.cellBackColor(r, 0), E::kChangedRow);
    }
    EXPECT_TRUE(e.cmdApply.enabled());
    EXPECT_FALSE(e.cmdAdd.enabled());
    EXPECT_TRUE(e.blnLandPatternEdited);
    (void)p3;
}

TEST(LandPatternEditorGroup, OffsetsRotationChecksAndTheRowsWaitForApply) {
    EditorWorld x;
    x.w.project().intDecimalPlaces = 2;
    E& e = x.open();
    ui::Grid& g = e.vsgLandPattern;
    g.setText(1, E::colXLoc, "10.00");
    const std::string y1 = g.text(1, E::colYLoc);
    const float modelX = e.colNewPads->Item("1")->sglXLocation;
    select(g, {1});
    e.cmdEditGroup.setEnabled(true);
    // Box checks on leaving: decimals, letters, rotation beyond 359.
    struct Check {
        std::string typed, shown;
        bool message;
    };
    for (const Check& c : {Check{"0.5", "0.50", false}, Check{"1.234", "0", true}, Check{"abc", "0", false}}) {
        editGroup(x, e, [&](G& d) {
            x.w.ui().clearRecords();
            d.txtXoffset.setFocus();
            d.txtXoffset.setText(c.typed);
            d.txtYoffset.setFocus();
            EXPECT_EQ(d.txtXoffset.text(), c.shown) << c.typed;
            EXPECT_EQ(x.w.ui().messages().empty(), !c.message) << c.typed;
            d.cmdCancel.user().click();
        });
    }
    for (const Check& c : {Check{"360", "0", false}, Check{"359.6", "0", false}, Check{"-90", "-90", false}}) {
        editGroup(x, e, [&](G& d) {
            d.txtRot.setFocus();
            d.txtRot.setText(c.typed);
            d.txtXoffset.setFocus();
            EXPECT_EQ(d.txtRot.text(), c.shown) << c.typed;
            d.cmdCancel.user().click();
        });
    }
    // Cancel changed nothing.
    EXPECT_NE(g.cellBackColor(1, 0), E::kChangedRow);
    // X by 2.5 and a pad stack chosen: the row only, until Apply.
    editGroup(x, e, [&](G& d) {
        d.txtXoffset.setText("2.5");
        d.txtRot.setText("-90");
        for (int i = 0; i < d.cboPadStack.listCount(); ++i)
            if (d.cboPadStack.list(i) == "P3") d.cboPadStack.user().pick(i);
        d.cmdOK.user().click();
    });
    EXPECT_EQ(g.text(1, E::colXLoc), "12.50");
    EXPECT_EQ(g.text(1, E::colYLoc), y1);
    EXPECT_EQ(g.text(1, E::colRotation), "0");
    EXPECT_EQ(g.text(1, E::colPadStack), "P3");
    EXPECT_EQ(g.text(1, E::colPadGeom), e.vsgPadStack.text(rowOf(e.vsgPadStack, E::colStackName, "P3"), E::colGeomNum));
    EXPECT_FLOAT_EQ(e.colNewPads->Item("1")->sglXLocation, modelX);
    e.cmdApply.user().click();
    EXPECT_FLOAT_EQ(e.colNewPads->Item("1")->sglXLocation, 12.5f);
    EXPECT_EQ(std::to_string(e.colNewPads->Item("1")->intGeometrynumber), g.text(1, E::colPadGeom));
}
