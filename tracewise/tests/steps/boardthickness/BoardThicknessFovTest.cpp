// The groups' FOV squares: drawing and removing them, fitting a group's pins
// (each extent widened on its own), and the zoom to a group's square.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "StepsFixture.h"
#include "model/clsBoard.h"
#include "model/clsBoardThicknessPointGroup.h"
#include "model/clsBoardThicknessPoints.h"
#include "model/clsComponent.h"
#include "model/clsSubtypePin.h"
#include "model/colBoardThicknessPins.h"
#include "model/colComponents.h"
#include "model/colSubtypePins.h"
#include "model/colBoardThicknessGroups.h"
#include "model/clsProject.h"
#include "model/colBoards.h"
#include "app/ShellForms.h"
#include "shell/main/frmPlexoraControlPanel.h"
#include "steps/boardthickness/frmBoardOptSetBoardThicknessPoint.h"
#include "steps/optionmenus/OptionMenuForm.h"
#include "steps/optionmenus/frmBoardOptControl.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/VxMember.h"
#include "vxeditor/vxeditorInstance.h"

namespace {

using Form = frmBoardOptSetBoardThicknessPoint;

// Fixture that opens the thickness form as a user would, from the control panel's button through
// the option menu, over a board whose list of groups is empty. The tests then call the form's
// methods and read its public state: row r of the grid belongs to index r - 1 of varPinData and
// varGroupData, and column 6 of the row holds the key of the group's square in RectangleData.
class ThicknessFov : public ::testing::Test {
protected:
    steps_test::StepsWorld w;
    // Not owned: ShellForms keeps the form, so the pointer is good until the form is unloaded and
    // must be fetched again after that.
    Form* f = nullptr;
    // Geometry number of the current board; entities() counts the drawing's entities in it.
    int16_t geom = 0;

    void SetUp() override {
        OptionMenuForm::registerMenus();
        ShellForms::registerForm(Form::kName, [] { return std::make_unique<Form>(); });
        vxeditor::VxControl& vx = vxeditor::instance();
        geom = static_cast<int16_t>(w.project().colBoards()->Item(w.project().strCurrentBoard)->intGeometrynumber);
        int16_t g = 0;
        // Geometries are added until the board's own number exists in the drawing. The second
        // condition ends the loop once the next free number has passed it, so it cannot run on for
        // ever.
        while (!vx.document().geometry(geom) && vx.document().nextGeometry() <= geom)
            ASSERT_EQ(vx.addGeometry("BOARD", 0, 1, g), 0);
        // Button and frame are enabled by hand, so that the click below can go through whatever
        // state the panel was in.
        frmPlexoraControlPanel& cp = frmPlexoraControlPanel::instance();
        cp.cmdBoardOptionalProcesses.setEnabled(true);
        cp.fraBoardProcesses.setEnabled(true);
        clsBoard& b = *w.project().colBoards()->Item(w.project().strCurrentBoard);
        // The same name reads the board's points and, given an argument, sets them. The groups are
        // replaced even when points exist, so the form opens with nothing to load.
        if (!b.clsBoardThicknessPoints()) b.clsBoardThicknessPoints(std::make_shared<clsBoardThicknessPoints>());
        b.clsBoardThicknessPoints()->colBoardThicknessGroups(std::make_shared<colBoardThicknessGroups>());
        ASSERT_TRUE(cp.cmdBoardOptionalProcesses.user().click());
        auto& menu = ShellForms::get<frmBoardOptControl>(frmBoardOptControl::kName);
        ASSERT_TRUE(OptionProcessForm::openProcess(menu, Form::kName, "Set Board Thickness Point"));
        f = &ShellForms::get<Form>(Form::kName);
        // Group 1's row names component U2, the one that the tests on group 1 mostly hand to
        // addPinToGroup.
        f->fgBoardThicknessPoints.setText(1, 0, "U2");
    }
    // Pins of group 1: name, centre and pad box.
    void pins(const std::vector<Form::PinSlot>& slots) {
        // Slots past the new count keep what an earlier call left, so the count set below is what
        // tells current slots from old ones.
        for (size_t k = 0; k < slots.size(); ++k) f->varPinData[0][k] = slots[k];
        f->varGroupData[0] = static_cast<int32_t>(slots.size());
    }
    // Order of the arguments: name, centre, then the low and high corner of the pad box. A pin
    // counts as inside the square unless `outside` is 1.
    static Form::PinSlot pin(const std::string& name, double x, double y, double x1, double y1, double x2, double y2,
                             int16_t outside = 0) {
        return {name, x, y, x1, y1, x2, y2, outside, 0};
    }
    // Tests compare this count before and after a step, so entities already in the drawing don't
    // matter.
    size_t entities() {
        std::vector<int32_t> positions;
        vxeditor::instance().listEntities(geom, positions);
        return positions.size();
    }
};

// fitGroupToFov takes half the side of the square and returns 1 when it placed one, 0 when the
// pads are too wide.
TEST_F(ThicknessFov, FittingAGroupTable) {
    struct Case {
        const char* what;
        std::vector<Form::PinSlot> slots;
        // Half the square's side, also what the record's FOV field holds.
        double h;
        int16_t result;
        double cx, cy;               // the square's centre when placed
        std::vector<int16_t> flags;  // outside flags afterwards
        bool finish;
    };
    // Traced: one pad from 90 to 120 and 95 to 115 centres the square on 105, 105, not on the
    // pin's 100, 100. Two pads from 0 to 650 are exactly 2 x 325 wide and are refused. The pad
    // from -5 to 20 contains the other one: its 25 fits in 26 but not in 24. A pin flagged outside
    // takes no part in the fit: in the last case the square stays on pin 1 at 0, and pin 2 at 10
    // lies on the edge, which counts as outside.
    const Case cases[] = {
        {"one pin, re-centred on its pad box", {pin("1", 100, 100, 90, 95, 120, 115)}, 325, 1, 105, 105, {0}, true},
        {"an extent of exactly 2h does not fit",
         {pin("1", 10, 0, 0, -5, 10, 5), pin("2", 640, 0, 640, -5, 650, 5)}, 325, 0, 0, 0, {0, 0}, false},
        {"tops 10, 30, 20: the top is 30",
         {pin("1", 0, 5, -5, 0, 5, 10), pin("2", 0, 25, -5, 20, 5, 30), pin("3", 0, 15, -5, 10, 5, 20)}, 100, 1, 0, 15,
         {0, 0, 0}, true},
        {"a pad past both sides widens both", {pin("1", 5, 0, 0, -1, 10, 1), pin("2", 7.5, 0, -5, -1, 20, 1)}, 13, 1,
         7.5, 0, {0, 0}, true},
        {"a pad past both sides must fit both", {pin("1", 5, 0, 0, -1, 10, 1), pin("2", 7.5, 0, -5, -1, 20, 1)}, 12,
         0, 0, 0, {0, 0}, false},
        {"every pin outside: centred on the first pin",
         {pin("1", 50, 60, 0, 0, 1, 1, 1), pin("2", 90, 60, 0, 0, 1, 1, 1)}, 30, 1, 50, 60, {0, 1}, false},
        {"a centre on an edge is outside", {pin("1", 0, 0, -1, -1, 1, 1), pin("2", 10, 0, 9, -1, 11, 1, 1)}, 10, 1, 0,
         0, {0, 1}, false},
    };
    for (const Case& c : cases) {
        // Records and key go together: a key left in column 6 would name a record that the new
        // collection doesn't have.
        f->RectangleData = compat::KeyedCollection<Form::RectangleRecord>();
        f->fgBoardThicknessPoints.setText(1, 6, "");
        // Disabled first, so that an enabled Finish below can come from this case's fit alone.
        f->cmdFinish.setEnabled(false);
        pins(c.slots);
        // Counted anew for each case, since squares of earlier cases may still be in the drawing.
        const size_t before = entities();
        EXPECT_EQ(f->fitGroupToFov(c.h), c.result) << c.what;
        const std::string key = f->fgBoardThicknessPoints.text(1, 6);
        // A refused fit must leave no trace: no key in the row and no new entity.
        if (c.result == 0) {
            EXPECT_EQ(key, "") << c.what;
            EXPECT_EQ(entities(), before) << c.what;
        } else {
            ASSERT_TRUE(f->RectangleData.Exists(key)) << c.what;
            const auto& r = f->RectangleData.Item(key);
            EXPECT_EQ(r.CntrX, c.cx) << c.what;
            EXPECT_EQ(r.CntrY, c.cy) << c.what;
            EXPECT_EQ(r.FOV, c.h) << c.what;
            EXPECT_EQ(entities(), before + 1) << c.what;
        }
        // The flags are compared where a square was placed; a result of 0 ends the loop at once.
        for (size_t k = 0; k < c.flags.size() && c.result; ++k)
            EXPECT_EQ(f->varPinData[0][k].intOutOfFov, c.flags[k]) << c.what << " pin " << k;
        // Finish needs more than a placed square: in the last two cases the result is 1, yet a pin
        // remains outside and Finish stays disabled.
        EXPECT_EQ(f->cmdFinish.enabled(), c.finish) << c.what;
    }
}

TEST_F(ThicknessFov, ARefusedColourLeavesNoSquareAndNoKey) {
    vxeditor::VxControl& vx = vxeditor::instance();
    const size_t before = entities();
    const std::string first = f->addGroupRectangle(10, 10, 5);
    EXPECT_EQ(first, "0");
    // From here the drawing refuses to colour an entity, returning -2, until clearFailures.
    vx.failMember(vxeditor::VxMember::SetEntityColour, -2);
    EXPECT_EQ(f->addGroupRectangle(20, 20, 5), "");
    vx.clearFailures();
    // Only the first square is left: the refused one has neither an entity nor a record.
    EXPECT_EQ(entities(), before + 1);
    EXPECT_EQ(f->RectangleData.Count(), 1);
    // The refused square used up no key: the next one after "0" is "1".
    EXPECT_EQ(f->addGroupRectangle(30, 30, 5), "1");
    f->deleteGroupRectangle("0");
    f->deleteGroupRectangle("0");  // gone already: nothing
    f->deleteGroupRectangle("7");
    // Three squares were asked for, one was refused and "0" was deleted, which leaves "1".
    // Deleting a key that is gone or was never given changes nothing.
    EXPECT_EQ(f->RectangleData.Count(), 1);
    EXPECT_EQ(entities(), before + 1);
}

TEST_F(ThicknessFov, ZoomToTheSquarePlus200Mils) {
    vxeditor::VxControl& vx = vxeditor::instance();
    vx.setLogging(true);
    // The log is read for ZoomToWindow calls, so it starts empty once logging is on.
    vx.clearCallLog();
    f->zoomScreen();  // no square: nothing
    for (const auto& call : vx.callLog()) EXPECT_NE(call.member, vxeditor::VxMember::ZoomToWindow);
    f->fgBoardThicknessPoints.setText(1, 6, f->addGroupRectangle(1000, 2000, 325));
    // Cleared again, so that what is counted below comes from zoomScreen and not from drawing the
    // square.
    vx.clearCallLog();
    f->zoomScreen();
    std::vector<std::string> zooms;
    for (const auto& call : vx.callLog())
        if (call.member == vxeditor::VxMember::ZoomToWindow) zooms.push_back(call.arguments);
    ASSERT_EQ(zooms.size(), 1u);
    // The window reaches 325 + 200 = 525 from the centre: its left side is 1000 - 525 = 475 and
    // its top 2000 + 525 = 2525.
    EXPECT_NE(zooms[0].find("475"), std::string::npos) << zooms[0];
    EXPECT_NE(zooms[0].find("2525"), std::string::npos) << zooms[0];
}

// The "Zoom" popup from a right click in the view or on a group row, chosen
// through the shell's dispatcher.
TEST_F(ThicknessFov, ARightClickOffersTheZoomOverAGroupWithASquare) {
    vxeditor::VxControl& vx = vxeditor::instance();
    ui::Grid& g = f->fgBoardThicknessPoints;
    // Counts since clearRecords and is not reset below, so the expected number grows from 0 to 3,
    // while zooms() starts again with each clearCallLog.
    const auto popups = [&] { return w.ui().calls("popup").size(); };
    const auto zooms = [&] {
        std::vector<std::string> out;
        for (const auto& call : vx.callLog())
            if (call.member == vxeditor::VxMember::ZoomToWindow) out.push_back(call.arguments);
        return out;
    };
    vx.setLogging(true);
    vx.viewResized(800, 600);  // the view centred on 0, 0: the upper right quarter is above 0
    // The group has no square yet: no popup from the view, the grid or a direct call.
    w.ui().clearRecords();
    // Button 2 is the right one. Pixel 600, 100 is 200 right of and 200 above the centre of the
    // view at 400, 300, so the point in the drawing is positive both ways and cannot itself be the
    // reason for the missing popup.
    vx.viewMouseDown(2, 0, 600, 100);
    vx.viewMouseUp(2, 0, 600, 100);
    ASSERT_TRUE(g.user().press(1, 0, 2));
    ASSERT_TRUE(g.user().release(1, 0, 2));
    // The direct call passes a good point and button too; the missing square alone holds the popup
    // back.
    f->handleRightMouseUp(2, 0, 50, 50);
    EXPECT_EQ(popups(), 0u);

    f->fgBoardThicknessPoints.setText(1, 6, f->addGroupRectangle(1000, 2000, 325));
    // Points at 0 or below, no selected row, and the header row: no popup.
    f->handleRightMouseUp(2, 0, 0, 50);
    f->handleRightMouseUp(2, 0, 50, -1);
    g.clearSelection();
    f->handleRightMouseUp(2, 0, 50, 50);
    // The row is selected again, so that the press on row 0 is tested with a valid group selected
    // and its square present.
    g.setRowSelected(1, true);
    ASSERT_TRUE(g.user().press(0, 0, 2));
    ASSERT_TRUE(g.user().release(0, 0, 2));
    EXPECT_EQ(popups(), 0u);

    // From the view: "Zoom" zooms to the square plus 200 mils.
    vx.clearCallLog();
    // The answer is queued before the click, because the popup asks for it while the click is
    // being handled.
    w.ui().answerPopup("ID_Zoom");
    vx.viewMouseDown(2, 0, 600, 100);
    vx.viewMouseUp(2, 0, 600, 100);
    ASSERT_EQ(popups(), 1u);
    EXPECT_EQ(w.ui().calls("popup")[0].args, (std::vector<std::string>{"ID_frmAlignmentPoints", "ID_Zoom"}));
    ASSERT_EQ(zooms().size(), 1u);
    EXPECT_NE(zooms()[0].find("475"), std::string::npos) << zooms()[0];
    EXPECT_NE(zooms()[0].find("2525"), std::string::npos) << zooms()[0];

    // From the grid's row; closed without a choice: no zoom.
    vx.clearCallLog();
    w.ui().answerPopup("");
    ASSERT_TRUE(g.user().press(1, 1, 2));
    ASSERT_TRUE(g.user().release(1, 1, 2));
    EXPECT_EQ(popups(), 2u);
    // An empty answer stands for closing the popup: it was shown, as the count of 2 says, but no
    // zoom follows.
    EXPECT_TRUE(zooms().empty());
    w.ui().answerPopup("ID_Zoom");
    ASSERT_TRUE(g.user().press(1, 0, 2));
    ASSERT_TRUE(g.user().release(1, 0, 2));
    EXPECT_EQ(popups(), 3u);
    EXPECT_EQ(zooms().size(), 1u);
    // Each queued answer was taken by a popup, so none of the expected ones failed to ask.
    EXPECT_TRUE(w.ui().pendingAnswers().empty());
}

// The position is that of the entry's first character, counted from 1, with 0 for not found. Whole
// entries are compared, with case: "12" in "112,12" is at 5 and not at 2 inside "112", "1" is not
// found in "4,12,7", and "b2" doesn't match "B2".
TEST(ThicknessPinList, PositionOfAnEntry) {
    struct Case { const char* list; const char* id; int16_t position; };
    const Case cases[] = {{"4,12,7", "12", 3}, {"12", "12", 1}, {"4,12,7", "7", 6}, {"4,12,7", "1", 0},
                          {"", "1", 0}, {"112,12", "12", 5}, {"A1,B2", "b2", 0}};
    for (const Case& c : cases) EXPECT_EQ(Form::getPinListPosition(c.list, c.id), c.position) << c.list << " " << c.id;
}

TEST_F(ThicknessFov, PinsJoinAndLeaveTheirGroup) {
    // With this off, the Pins cell lists the pin numbers (the argument after the pad box) instead
    // of the names.
    w.project().blnWorkByPinName = false;
    f->cboFOV.clear();
    f->cboFOV.addItem("650");
    f->cboFOV.setListIndex(0);
    // Pins 10, 9 and 100 in that order: the cell in natural order, one square, all inside.
    EXPECT_FALSE(f->addPinToGroup("U2", "A", 0, 0, -5, -5, 5, 5, 10, true));
    EXPECT_FALSE(f->addPinToGroup("U2", "B", 20, 0, 15, -5, 25, 5, 9, true));
    EXPECT_FALSE(f->addPinToGroup("U2", "C", 40, 0, 35, -5, 45, 5, 100, true));
    ui::Grid& g = f->fgBoardThicknessPoints;
    EXPECT_EQ(g.text(1, 1), "9,10,100");
    EXPECT_EQ(g.text(1, 0), "U2");
    // Column 5 shows half the chosen field of view: 650 / 2.
    EXPECT_EQ(g.text(1, 5), "325");
    EXPECT_EQ(f->varGroupData[0], 3);
    EXPECT_EQ(f->RectangleData.Count(), 1);
    EXPECT_TRUE(f->cmdFinish.enabled());

    // A pin that makes the group too wide goes out again with the message.
    w.ui().answerMessage(ui::MsgResult::Ok, "Pin 7 on component U2 does not fit in the Field of View for Group1.",
                         std::string("Pin exceeds group FOV"));
    // With this pin the pads would reach from -5 to 705, which is 710 against a field of 650. The
    // cell and the count checked next show the group as it was before the call.
    EXPECT_TRUE(f->addPinToGroup("U2", "D", 700, 0, 695, -5, 705, 5, 7, true));
    EXPECT_EQ(g.text(1, 1), "9,10,100");
    EXPECT_EQ(f->varGroupData[0], 3);

    // Slot 1 out: the later slots move down, the count drops, the group is refitted.
    f->removePinFromGroup("U2", "B", 9);
    EXPECT_EQ(g.text(1, 1), "10,100");
    EXPECT_EQ(f->varGroupData[0], 2);
    EXPECT_EQ(f->varPinData[0][1].strPin, "C");
    // The last slot is empty after the move, so no pin is left behind twice.
    EXPECT_EQ(f->varPinData[0][5].strPin, "");
    // A pin no row lists: nothing.
    f->removePinFromGroup("U2", "Z", 55);
    EXPECT_EQ(f->varGroupData[0], 2);
    // Listed but in no slot: the count stays.
    g.setText(1, 1, "10,55,100");
    f->removePinFromGroup("U2", "Z", 55);
    EXPECT_EQ(g.text(1, 1), "10,100");
    EXPECT_EQ(f->varGroupData[0], 2);

    // The last pins out: the square goes, Pitch and Pins are empty, the component stays.
    f->removePinFromGroup("U2", "A", 10);
    f->removePinFromGroup("U2", "C", 100);
    EXPECT_EQ(f->varGroupData[0], 0);
    EXPECT_EQ(f->RectangleData.Count(), 0);
    EXPECT_EQ(g.text(1, 1) + "|" + g.text(1, 2) + "|" + g.text(1, 0), "||U2");

    // A full group refuses a seventh pin.
    for (int k = 0; k < 6; ++k)
        EXPECT_FALSE(f->addPinToGroup("U2", "P" + std::to_string(k), k, 0, k - 0.1, -0.1, k + 0.1, 0.1, k + 1, true));
    // One answer is queued for two refusals: the first call passes true and shows the message, the
    // second passes false and must refuse without it.
    w.ui().answerMessage(ui::MsgResult::Ok, "Group 1 already has 6 pads.", std::string("K7R Tracewise"));
    EXPECT_TRUE(f->addPinToGroup("U2", "P7", 3, 0, 2.9, -0.1, 3.1, 0.1, 7, true));
    EXPECT_TRUE(f->addPinToGroup("U2", "P7", 3, 0, 2.9, -0.1, 3.1, 0.1, 7, false));
    EXPECT_TRUE(w.ui().pendingAnswers().empty());

    // No group selected: false and no change.
    g.clearSelection();
    // The current row is moved to the header too, so that no group is left selected or current.
    g.setRow(0);
    EXPECT_FALSE(f->addPinToGroup("U2", "Q", 0, 0, 0, 0, 1, 1, 99, true));
    EXPECT_EQ(f->varGroupData[0], 6);
}

TEST_F(ThicknessFov, AddAndDeleteGroups) {
    ui::Grid& g = f->fgBoardThicknessPoints;
    // The form opens with one group, so three more give four, and five rows with the header.
    for (int k = 0; k < 3; ++k) f->cmdAddGroup_Click();
    ASSERT_EQ(g.rows(), 5);
    // A new group becomes the selected one, so pins added next go to it.
    EXPECT_EQ(g.selectedRows(), std::vector<int>{4});
    EXPECT_EQ(g.text(4, 3), "0");
    f->cmdAddGroup_Click();
    EXPECT_FALSE(f->cmdAddGroup.enabled());  // five groups
    EXPECT_EQ(f->varGroupData.size(), 5u);

    // Pins in groups 1 and 3; the second of three groups deleted.
    f->cmdDeleteGroup_Click();  // the fifth (selected)
    EXPECT_TRUE(f->cmdAddGroup.enabled());
    f->cmdDeleteGroup_Click();  // group 1, selected after a delete
    ASSERT_EQ(g.rows(), 4);
    // Groups 1 and 3 get a pin at x = 100 and x = 300, so the x of a slot tells whose data it is
    // after the middle group is deleted.
    for (int r : {1, 3}) {
        g.clearSelection();
        g.setRowSelected(r, true);
        EXPECT_FALSE(f->addPinToGroup("U" + std::to_string(r), "1", r * 100, 0, r * 100 - 1, -1, r * 100 + 1, 1,
                                      1, true));
    }
    // The key must travel with its row: when group 3 becomes group 2 its square is neither redrawn
    // under a new key nor mixed up with another.
    const std::string key3 = g.text(3, 6);
    g.clearSelection();
    g.setRowSelected(2, true);
    f->cmdDeleteGroup_Click();
    ASSERT_EQ(g.rows(), 3);
    EXPECT_EQ(g.text(1, 0) + " " + g.text(2, 0), "U1 U3");
    EXPECT_EQ(g.text(2, 6), key3);
    // The pin slots and counts moved up with the grid's row; had the arrays stayed, index 1 would
    // still be the deleted group's empty data.
    EXPECT_EQ(f->varPinData[1][0].dblX, 300);
    EXPECT_EQ(f->varGroupData, (std::vector<int32_t>{1, 1}));
    g.clearSelection();
    // Both rows are selected, so one delete has to take out several groups, with their squares,
    // although the rows shift as they go.
    g.setRowSelected(1, true);
    g.setRowSelected(2, true);
    f->cmdDeleteGroup_Click();
    EXPECT_EQ(g.rows(), 1);
    EXPECT_FALSE(f->cmdDeleteGroup.enabled());
    EXPECT_EQ(f->RectangleData.Count(), 0);
}

// The range is checked on the value as typed, before rounding: 10.01 would round to 10 but is
// refused, while 10 and -10 themselves pass. What passes is rounded to one decimal, an exact tie
// going to the even digit, so 2.25 becomes 2.2. "1e3" is read as the number 1000 and fails on
// range; "nan" and an empty text fail as not numeric.
TEST_F(ThicknessFov, DeltaZIsCheckedAndRounded) {
    ui::Grid& g = f->fgBoardThicknessPoints;
    struct Case { const char* text; const char* message; const char* kept; };
    const Case cases[] = {{"10", nullptr, "10"},     {"-10", nullptr, "-10"}, {"2.25", nullptr, "2.2"},
                          {"2.35", nullptr, "2.4"},  {"1.5", nullptr, "1.5"},
                          {"10.01", "Delta Z must be within range of +/- 10 mils.", nullptr},
                          {"1e3", "Delta Z must be within range of +/- 10 mils.", nullptr},
                          {"nan", "Delta Z must be numeric.", nullptr},
                          {"", "Delta Z must be numeric.", nullptr}};
    for (const Case& c : cases) {
        g.setText(1, 3, "0");
        ASSERT_TRUE(g.user().click(1, 3));
        // The click may already have opened the editor; it is opened here if not.
        if (!g.editing()) g.editCell();
        ASSERT_TRUE(g.editing()) << c.text;
        ASSERT_TRUE(g.user().replaceEditText(c.text));
        // Queued before Enter (key 13), as the message comes up while the entry is being checked.
        if (c.message) w.ui().answerMessage(ui::MsgResult::Ok, std::string(c.message), std::string("K7R Tracewise"));
        g.user().key(13);
        if (c.kept) {
            EXPECT_FALSE(g.editing()) << c.text;
            EXPECT_EQ(g.text(1, 3), c.kept) << c.text;
        } else {
            // A refused entry keeps the editor open for another try, and cancelling brings back
            // the value from before.
            EXPECT_TRUE(g.editing()) << c.text;
            g.cancelEditing();
            EXPECT_EQ(g.text(1, 3), "0") << c.text;
        }
    }
    EXPECT_TRUE(w.ui().pendingAnswers().empty());
}

TEST_F(ThicknessFov, AnFovChangeRefitsEveryGroup) {
    ui::Grid& g = f->fgBoardThicknessPoints;
    f->cboFOV.clear();
    f->cboFOV.addItem("650");
    f->cboFOV.addItem("800");
    // 800 has to be chosen before the pins join: their pads span -5 to 705, so at 650 the second
    // would be refused.
    f->cboFOV.setListIndex(1);
    // Group 1: two pads 700 apart (fits 800), group 2: one pad.
    EXPECT_FALSE(f->addPinToGroup("U2", "1", 0, 0, -5, -5, 5, 5, 1, true));
    EXPECT_FALSE(f->addPinToGroup("U2", "2", 700, 0, 695, -5, 705, 5, 2, true));
    f->cmdAddGroup_Click();
    EXPECT_FALSE(f->addPinToGroup("U4", "1", 2000, 0, 1995, -5, 2005, 5, 1, true));
    EXPECT_EQ(g.text(1, 5), "400");
    // The narrower field removes no pin and no square; it marks the pins it can't hold. A 650
    // square about the pair's middle at 350 reaches from 25 to 675, so the centres at 0 and 700
    // are both outside.
    ASSERT_TRUE(f->cboFOV.user().pick(0));
    EXPECT_EQ(g.text(1, 5), "325");
    EXPECT_EQ(g.text(2, 5), "325");
    EXPECT_EQ(f->RectangleData.Item(g.text(1, 6)).FOV, 325);
    EXPECT_EQ(f->varPinData[0][0].intOutOfFov + f->varPinData[0][1].intOutOfFov, 2);
    EXPECT_EQ(f->varPinData[1][0].intOutOfFov, 0);
    EXPECT_TRUE(f->cmdFinish.enabled());  // the last group re-fitted fits
    EXPECT_EQ(f->RectangleData.Count(), 2);
}

TEST_F(ThicknessFov, FinishStoresGroupsAroundAPinlessRowAndTheyLoadAgain) {
    clsBoard& b = *w.project().colBoards()->Item(w.project().strCurrentBoard);
    // A component with two subtype pins of the board.
    const clsComponent* comp = nullptr;
    // Finish and the load look pins up on the board, so this test needs a real component with two
    // pins instead of made-up names.
    for (const auto& c : *b.colComponents())
        if (c->colSubtypePins() && c->colSubtypePins()->Count() >= 2) {
            comp = c.get();
            break;
        }
    ASSERT_NE(comp, nullptr);
    const std::string ref = comp->strReferenceName;
    const std::string p1 = comp->colSubtypePins()->KeyAt(1), p2 = comp->colSubtypePins()->KeyAt(2);
    w.project().blnWorkByPinName = false;
    f->cboFOV.clear();
    f->cboFOV.addItem("650");
    f->cboFOV.setListIndex(0);
    ui::Grid& g = f->fgBoardThicknessPoints;
    // p2 joins first with number 12 and p1 second with number 3, so that the order of arrival and
    // the sorted cell "3,12" differ.
    EXPECT_FALSE(f->addPinToGroup(ref, p2, 10, 10, 9, 9, 11, 11, 12, true));
    EXPECT_FALSE(f->addPinToGroup(ref, p1, 20, 10, 19, 9, 21, 11, 3, true));
    f->cmdAddGroup_Click();
    // Two groups are added and the third gets the pin, which leaves row 2 without any.
    f->cmdAddGroup_Click();
    EXPECT_FALSE(f->addPinToGroup(ref, p1, 50, 50, 49, 49, 51, 51, 3, true));
    EXPECT_EQ(g.text(1, 1), "3,12");
    const size_t before = entities();
    ASSERT_TRUE(f->cmdFinish.enabled());
    ASSERT_TRUE(f->cmdFinish.user().click());
    EXPECT_FALSE(ShellForms::loaded(Form::kName));
    EXPECT_EQ(entities(), before - 2);  // the unload took the squares away
    auto& groups = *b.clsBoardThicknessPoints()->colBoardThicknessGroups();
    ASSERT_EQ(groups.Count(), 2);
    EXPECT_EQ(groups.KeyAt(1), "Group1");
    // The pinless group is not stored, and the key keeps the row's number instead of closing the
    // gap.
    EXPECT_EQ(groups.KeyAt(2), "Group3");
    EXPECT_EQ(groups.Item(1)->strPins, p2 + "," + p1);  // names, in the order they came
    EXPECT_EQ(groups.Item(1)->colBoardThicknessPins()->Count(), 2);
    // The model stores the whole field, 650, and not the half that the grid shows.
    EXPECT_EQ(b.clsBoardThicknessPoints()->intFOV, 650);
    EXPECT_EQ(b.clsBoardThicknessPoints()->strTechnique, "SOBEL_GRADIENT");
    EXPECT_EQ(b.intStateBoardThickness, 3);

    // A stored pin the board lost is skipped and named; the rest load (the pins
    // on no side, so that the side mode keeps every group).
    for (const std::string& pin : {p1, p2}) {
        comp->colSubtypePins()->Item(pin)->blnTop = false;
        comp->colSubtypePins()->Item(pin)->blnBottom = false;
    }
    // Stands in for a pin that was stored and has since vanished from the board: the name is in no
    // component.
    groups.Item(2)->colBoardThicknessPins()->Add(ref, "NO SUCH PIN", 60, 60, 59, 59, 61, 61, 99, {});
    // Queued before the form opens, because the message about the lost pin comes during the load.
    w.ui().answerMessage(ui::MsgResult::Ok);
    ASSERT_TRUE(ShellForms::get<frmBoardOptControl>(frmBoardOptControl::kName).visible());
    ASSERT_TRUE(OptionProcessForm::openProcess(ShellForms::get<frmBoardOptControl>(frmBoardOptControl::kName),
                                               Form::kName, "Set Board Thickness Point"));
    // Finish unloaded the form that SetUp fetched, so the old pointer must not be used from here
    // on.
    f = &ShellForms::get<Form>(Form::kName);
    const auto messages = w.ui().messages();
    ASSERT_FALSE(messages.empty());
    EXPECT_NE(messages.back().text.find(ref + " NO SUCH PIN"), std::string::npos) << messages.back().text;
    // The header and two groups: the stored Group3 is now in row 2. Its count below is 1, as the
    // lost pin takes no slot.
    ASSERT_EQ(f->fgBoardThicknessPoints.rows(), 3);
    EXPECT_EQ(f->fgBoardThicknessPoints.text(1, 1), "3,12");
    EXPECT_EQ(f->varGroupData, (std::vector<int32_t>{2, 1}));
    EXPECT_EQ(f->RectangleData.Count(), 2);

    // Cancel leaves the model as the load left it.
    w.ui().answerMessage(ui::MsgResult::Ok);
    ASSERT_TRUE(f->cmdCancel.user().click());
    EXPECT_FALSE(ShellForms::loaded(Form::kName));
    EXPECT_EQ(groups.Count(), 2);
    // Closing by Cancel takes the two reloaded squares out of the drawing too, just as Finish did.
    EXPECT_EQ(entities(), before - 2);
}

}  // namespace
