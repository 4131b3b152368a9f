// Moving one component through the move dialog and offsetting several through the offset dialog.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EditCompsWorld.h"
#include "steps/editcomps/frmDialogEditCompsMove.h"
#include "steps/editcomps/frmDialogEditCompsOffset.h"
#include "ui/ScriptedUi.h"
#include "vxeditor/VxMember.h"

namespace {

using F = frmBoardOptEditComps;

// GoogleTest builds a new fixture object for each test, so a test opens the form and the dialog it
// needs itself.
class EditCompsMove : public editcomps_test::EditCompsTest {
protected:
    // Looks the insert up again on each call, through the component's lngDataPosition, so an
    // assertion reads its current placement. The named component must have an insert, because the
    // result is dereferenced directly.
    vxeditor::VxEntity& insertOf(const std::string& name) { return *world.insert(world.comp(name).lngDataPosition); }

};

TEST_F(EditCompsMove, RotationsFoldAndARotationOnlyMoveKeepsTheExactLocation) {
    // Set before open() so the form starts from these values. 12.345 has no exact float form and
    // needs more than the two decimals the dialog shows, so any round trip through the displayed
    // text would change it.
    world.comp("C1").sglX = 12.345f;
    world.comp("C1").sglRotation = 12.345f;
    world.open();
    frmDialogEditCompsMove& d = openMove("C1");
    EXPECT_EQ(d.caption(), "Move Component C1");
    EXPECT_TRUE(d.visible());
    EXPECT_FALSE(form().enabled());
    // The edit state is 2 and the form stays disabled while the dialog is up; closing it returns
    // the state to 0.
    EXPECT_EQ(form().intEditState, 2);
    EXPECT_EQ(d.txtCurX.text(), "12.35");
    struct Case {
        const char* typed;
        const char* shown;
    };
    // Angles fold into one turn: -90 + 360 gives 270, and 720 - 2 * 360 gives 0. 359.999 is
    // already inside the turn, so it isn't folded, and two-decimal formatting alone makes it read
    // 360.00.
    for (const Case& c : {Case{"-90", "270.00"}, Case{"720", "0.00"}, Case{"359.999", "360.00"}}) {
        d.txtNewRotation.setText(c.typed);
        EXPECT_TRUE(d.validateNewValues(false)) << c.typed;
        EXPECT_EQ(d.txtNewRotation.text(), c.shown) << c.typed;
    }
    d.cmdOK.user().click();  // 359.999 placed at 0
    EXPECT_FALSE(d.isLoaded());
    EXPECT_TRUE(form().enabled());
    EXPECT_EQ(form().intEditState, 0);
    const int r = rowOf("C1");
    // The flag has one digit per kind of change. Rotation sets the tens digit, and the units digit
    // for location stays 0 because X and Y were not edited.
    EXPECT_EQ(grid().text(r, F::colDetailedFlag), "10");
    EXPECT_EQ(grid().text(r, F::colCurRotation), "0");
    // The expected value is the float widened to double, about 12.3450003. Neither the displayed
    // 12.35 nor the double literal 12.345 would match.
    EXPECT_EQ(F::numberOf(grid().text(r, F::colCurX)), static_cast<double>(12.345f));
    EXPECT_EQ(insertOf("C1").rotation, 0);
    form().cmdFinish.user().click();
    EXPECT_EQ(world.comp("C1").sglX, 12.345f);
    EXPECT_EQ(world.comp("C1").sglRotation, 0);
}

TEST_F(EditCompsMove, BottomMirrorsAndPickedPointsFillTheNewLocation) {
    world.open();
    frmDialogEditCompsMove& d = openMove("R2");
    form().handleXYPointSelection(250.5, 120, false);
    EXPECT_EQ(d.txtNewX.text(), "250.50");
    EXPECT_EQ(d.txtNewY.text(), "120.00");
    EXPECT_EQ(insertOf("R2").x, 700);  // a pick only fills the fields
    d.cboNewSide.setListIndex(1);
    d.cmdOK.user().click();
    EXPECT_EQ(insertOf("R2").mirror, 3);
    EXPECT_EQ(insertOf("R2").x, 250.5f);
    const int r = rowOf("R2");
    // The leading digit marks the side change and the last one the location change; the rotation
    // digit between them stays 0.
    EXPECT_EQ(grid().text(r, F::colDetailedFlag), "100001");
    EXPECT_EQ(grid().text(r, F::colCurSurface), "B");
    form().cmdFinish.user().click();
    EXPECT_EQ(world.comp("R2").strSurface, "B");
    EXPECT_EQ(world.comp("R2").sglX, 250.5f);
    // The side is also held on each pin, so finishing has to flip the pins along with the
    // component's strSurface.
    for (const auto& p : *world.comp("R2").colSubtypePins()) {
        EXPECT_FALSE(p->blnTop);
        EXPECT_TRUE(p->blnBottom);
    }
}

TEST_F(EditCompsMove, InvalidEntriesAreRefusedAndCancelPutsTheInsertBack) {
    world.open();
    frmDialogEditCompsMove& d = openMove("R10");
    d.txtNewX.setText(".");
    d.txtNewRotation.setText("nan");
    // The answer is queued before the validating call that raises the message. Both bad fields are
    // reported in one message, X location first.
    world.ui().answerMessage(ui::MsgResult::Ok,
                             std::string("Numeric values required.\r\n\r\nX Location value is not a valid numeric "
                                         "value.\r\nNew rotation value is not a valid numeric value.\r\n"),
                             std::string("Invalid Input"));
    EXPECT_FALSE(d.validateNewValues(true));
    // Parsing as a number is not enough: 1e400 overflows a double, while 1e39 fits a double but
    // exceeds the float maximum of about 3.4e38.
    for (const char* bad : {"inf", "1e400", "1e39"}) {
        d.txtNewX.setText(bad);
        d.txtNewRotation.setText("0");
        EXPECT_FALSE(d.validateNewValues(false)) << bad;
    }
    d.txtNewX.setText("5");
    d.txtNewRotation.setText("45");
    d.cmdPreview.user().click();
    EXPECT_EQ(insertOf("R10").x, 5);
    d.cmdCancel.user().click();
    // Preview had already moved the insert to 5, so Cancel must restore 600 rather than merely
    // close the dialog.
    EXPECT_EQ(insertOf("R10").x, 600);
    EXPECT_EQ(insertOf("R10").rotation, 0);
    EXPECT_EQ(grid().text(rowOf("R10"), F::colDetailedFlag), "0");
    EXPECT_EQ(form().intEditState, 0);
}

TEST_F(EditCompsMove, EnterHeldDownPreviewsOnce) {
    world.open();
    frmDialogEditCompsMove& d = openMove("R10");
    d.txtNewX.setText("7");
    world.viewer().setLogging(true);
    world.viewer().clearCallLog();
    int k = 13;
    d.txtNewX.keyDown.raise(k, 0);
    // A second key-down with no key-up between them is what auto-repeat sends while Enter is held;
    // it must not preview again.
    d.txtNewX.keyDown.raise(k, 0);
    int moves = 0;
    for (const auto& c : world.viewer().callLog()) moves += c.member == vxeditor::VxMember::MoveInsert;
    EXPECT_EQ(moves, 1);
    d.txtNewX.keyUp.raise(k, 0);
    d.txtNewX.keyDown.raise(k, 0);
    moves = 0;
    for (const auto& c : world.viewer().callLog()) moves += c.member == vxeditor::VxMember::MoveInsert;
    // The log was not cleared after the first count, so 2 means one further move after the key was
    // released.
    EXPECT_EQ(moves, 2);
    d.cmdCancel.user().click();
}

TEST_F(EditCompsMove, OffsetPreviewThenOkMovesByTheLastTotal) {
    world.open();
    select({"R2", "R10"});
    // The handler is registered before cmdMove is clicked, because the modal dialog runs inside
    // that click. The assertions after the click see the state once the dialog has closed.
    world.ui().onModal(frmDialogEditCompsOffset::kName, [&](ui::Form& f) {
        auto& d = static_cast<frmDialogEditCompsOffset&>(f);
        EXPECT_EQ(d.caption(), "Multiple Component Location Offset");
        d.txtOffsetX.setText("1.00");
        d.cmdPreview.user().click();
        EXPECT_EQ(insertOf("R2").x, 701);
        d.txtOffsetX.setText("3.00");
        world.viewer().failMember(vxeditor::VxMember::MoveInsert, -2);
        d.cmdOK.user().click();  // refused by the view: stays open
        EXPECT_TRUE(d.visible());
        world.viewer().clearFailures();
        d.cmdOK.user().click();
    });
    form().cmdMove.user().click();
    // Offsets count from the starting position, not from the preview: 700 + 3 gives 703, where
    // adding to the previewed 701 would give 704.
    EXPECT_EQ(insertOf("R2").x, 703);
    EXPECT_EQ(insertOf("R10").x, 603);
    EXPECT_EQ(grid().text(rowOf("R2"), F::colDetailedFlag), "1");
    EXPECT_EQ(grid().text(rowOf("R2"), F::colCurX), "703");
    EXPECT_EQ(form().intEditState, 0);
}

TEST_F(EditCompsMove, OffsetCancelTakesThePreviewBack) {
    world.open();
    select({"R2", "R10"});
    world.ui().onModal(frmDialogEditCompsOffset::kName, [&](ui::Form& f) {
        auto& d = static_cast<frmDialogEditCompsOffset&>(f);
        d.txtOffsetY.setText("2");
        d.cmdPreview.user().click();
        d.cmdCancel.user().click();
    });
    form().cmdMove.user().click();
    EXPECT_EQ(insertOf("R2").y, 300);
    EXPECT_EQ(grid().text(rowOf("R2"), F::colCurY), "300");
    EXPECT_EQ(grid().text(rowOf("R2"), F::colDetailedFlag), "0");
}

TEST_F(EditCompsMove, CancelOfTheFormRestoresEveryInsert) {
    struct Placed {
        std::string name;
        double x, y, rotation;
        int16_t mirror;
        bool shown;
        // Compares the doubles exactly, so a restore that is off by a rounding error fails.
        bool operator==(const Placed&) const = default;
    };
    auto placements = [&] {
        std::vector<Placed> out;
        for (const auto& c : *world.board().colComponents()) {
            auto* e = world.insert(c->lngDataPosition);
            out.push_back({e->name, e->x, e->y, e->rotation, e->mirror, e->shown});
        }
        return out;
    };
    const auto before = placements();
    // Read before open(), so geometry added by the form itself counts as well as geometry added by
    // the edits.
    const int32_t inserts = world.viewer().document().nextGeometry();
    world.open();
    frmDialogEditCompsMove& d = openMove("R2");
    d.txtNewX.setText("10");
    d.txtNewRotation.setText("33");
    d.cboNewSide.setListIndex(1);
    d.cmdOK.user().click();
    select({"R10", "C1"});
    world.ui().onModal(frmDialogEditCompsOffset::kName, [&](ui::Form& f) {
        auto& o = static_cast<frmDialogEditCompsOffset&>(f);
        o.txtOffsetX.setText("4");
        o.cmdOK.user().click();
    });
    form().cmdMove.user().click();
    // Proves the edits took effect; otherwise the equality after Cancel could pass with nothing to
    // restore.
    EXPECT_NE(placements(), before);
    world.ui().answerMessage(ui::MsgResult::Ok, std::string("Any changes made since entering this process will be lost."));
    form().cmdCancel.user().click();
    EXPECT_FALSE(form().isLoaded());
    EXPECT_EQ(placements(), before);
    EXPECT_EQ(world.viewer().document().nextGeometry(), inserts);
    EXPECT_EQ(world.comp("R2").strSurface, "T");
    EXPECT_EQ(world.comp("R2").sglX, 700);
}

}  // namespace
