// The group pin rules and the picks of pads that are refused before any group changes.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "StepsFixture.h"
#include "model/mdlFormatDataUnits.h"
#include "model/clsBoard.h"
#include "model/clsBoardInstance.h"
#include "model/clsBoardThicknessPoints.h"
#include "model/clsComponent.h"
#include "model/clsLandPattern.h"
#include "model/clsPad.h"
#include "model/clsPackage.h"
#include "model/clsPanel.h"
#include "model/clsPin.h"
#include "model/clsProject.h"
#include "model/clsSubtypePin.h"
#include "model/colBoardThicknessGroups.h"
#include "model/colBoardInstances.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colLandPatterns.h"
#include "model/colPads.h"
#include "model/colPackages.h"
#include "model/colPins.h"
#include "model/colSubtypePins.h"
#include "app/ShellForms.h"
#include "shell/main/frmPlexoraControlPanel.h"
#include "shell/main/frmPlexoraGraphicPanel.h"
#include "steps/boardthickness/frmBoardOptSetBoardThicknessPoint.h"
#include "steps/optionmenus/OptionMenuForm.h"
#include "steps/optionmenus/frmBoardOptControl.h"
#include "ui/ScriptedUi.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/VxDocument.h"
#include "vxeditor/vxeditorInstance.h"

namespace {

using Form = frmBoardOptSetBoardThicknessPoint;

// Feeds pad picks to an open board thickness form and checks which ones join a group, leave it or
// are refused with a message box. SetUp opens the form with no stored groups, and pick() enters
// through the graphic panel's item event with a "component/pin" value. Results are read from
// varGroupData (pins per group), varPinData (the pins' positions and boxes), the grid and the
// recorded messages. The derived fixture also draws U2 in the viewer, so pad boxes and rotations
// can be checked. The viewer pick must then come before the value is handed over.
class ThicknessPick : public ::testing::Test {
protected:
    steps_test::StepsWorld w;
    // Points to the form that ShellForms hands out. After the form is cancelled and opened again,
    // it must be fetched anew, as the mirror test does.
    Form* f = nullptr;

    void SetUp() override {
        OptionMenuForm::registerMenus();
        ShellForms::registerForm(Form::kName, [] { return std::make_unique<Form>(); });
        frmPlexoraControlPanel& cp = frmPlexoraControlPanel::instance();
        cp.cmdBoardOptionalProcesses.setEnabled(true);
        cp.fraBoardProcesses.setEnabled(true);
        clsBoard& b = w.board();
        if (!b.clsBoardThicknessPoints()) b.clsBoardThicknessPoints(std::make_shared<clsBoardThicknessPoints>());
        // The groups are emptied before the form opens, so each test begins with one empty group
        // row whatever the fixture has stored.
        b.clsBoardThicknessPoints()->colBoardThicknessGroups(std::make_shared<colBoardThicknessGroups>());
        ASSERT_TRUE(cp.cmdBoardOptionalProcesses.user().click());
        auto& menu = ShellForms::get<frmBoardOptControl>(frmBoardOptControl::kName);
        ASSERT_TRUE(OptionProcessForm::openProcess(menu, Form::kName, "Set Board Thickness Point"));
        f = &ShellForms::get<Form>(Form::kName);
    }
    // A pick in the CAD view as the graphic panel hands it to the active form.
    static void pick(std::string keyword, std::string value) {
        frmPlexoraGraphicPanel::instance().VXEditor_ItemSelected(keyword, value);
    }
    // The tables give positions in mils while the form's slots hold page units, so each position
    // is converted before it is stored or passed in.
    static double mils(double m) { return mdlFormatData::milsToPageUnits(m); }
    // Builds the pitch in the same text form that the grid's pitch column is compared with, so
    // that a pin of equal pitch passes the pitch rule.
    std::string pitchText(const std::string& pin) {
        const auto& pkg = w.project().colPackages()->Item("QFP32");
        return mdlFormatData::formatPageUnitsProjectUnits(pkg->colPins()->Item(pin)->dblPitch);
    }
};

// Calls validateGroupPin directly on a group state written by hand. No pick or drawing is needed,
// and each rule can be reached alone with the rules before it satisfied.
TEST_F(ThicknessPick, GroupPinRulesTable) {
    struct At {
        double x, y;
    };
    // The group member lists the positions already in the group, and "at" is the position of the
    // pin being tested.
    struct Case {
        const char* what;
        bool select;
        int side;  // list index: 0 Both, 1 Top, 2 Bottom
        std::vector<At> group;
        std::string component, pin;
        At at;
        bool pitchDiffers;
        bool pinOnBothSides;
        bool result;
        std::string text;  // the one message, "" for none
        std::string title;
    };
    const std::string r3 = "All pins in a board thickness group must be in a single row.\n\nPin 2 does not align "
                           "with the other pins in this group.";
    // Without a selected row the answer is true even for the unknown component "NONE", so that
    // check precedes the package check. A group at (100,200) and (100,250) runs along Y: a pin at
    // X 99 is within 1 mil and passes, while (150,250) fails although its Y equals that of slot 1.
    // If the first two pins differ in X and in Y there is no row, and even (100,200) is refused.
    // One pin alone allows either direction, but (103,205) misses both.
    const Case cases[] = {
        {"no row selected", false, 1, {}, "NONE", "2", {0, 0}, false, false, true, "", ""},
        {"no package", true, 0, {}, "NONE", "2", {0, 0}, false, false, false,
         "No package is assigned to this component.  Please make a selection on a different component.",
         "Component NONE has no package assigned to it."},
        {"no subtype pin", true, 0, {}, "U2", "99", {0, 0}, false, false, false,
         "No pin is assigned to this pad.  Please select a different pad.",
         "Pad 99 on component U2 has no pin assigned to it."},
        {"top chosen, pin of both sides", true, 1, {}, "U2", "2", {0, 0}, false, true, false,
         "Pin selected is located on the Bottom surface.  Please select a different pin.", ""},
        {"bottom chosen, top pin", true, 2, {}, "U2", "2", {0, 0}, false, false, false,
         "Pin selected is located on the Top surface.  Please select a different pin.", ""},
        {"both: either side passes, empty group", true, 0, {}, "U2", "2", {0, 0}, false, true, true, "", ""},
        {"empty group takes any pin", true, 1, {}, "U2", "2", {5, 5}, false, false, true, "", ""},
        {"another component", true, 0, {{100, 200}}, "U1", "A1", {100, 300}, false, false, false,
         "All pins in a board thickness group must be from the same component.\n\nPlease select another pin from U2.",
         ""},
        {"another pitch", true, 0, {{100, 200}}, "U2", "2", {100, 300}, true, false, false,
         "All pins in a board thickness group must have the same pitch.\n\nPlease select another pin that has a "
         "pitch of 9.99.",
         ""},
        {"one pin: X within 1 mil", true, 0, {{100, 200}}, "U2", "2", {101, 350}, false, false, true, "", ""},
        {"one pin: Y within 1 mil", true, 0, {{100, 200}}, "U2", "2", {250, 201}, false, false, true, "", ""},
        {"one pin: neither", true, 0, {{100, 200}}, "U2", "2", {103, 205}, false, false, false, r3, ""},
        {"along Y", true, 0, {{100, 200}, {100, 250}}, "U2", "2", {99, 400}, false, false, true, "", ""},
        {"along Y, Y of slot 1 does not count", true, 0, {{100, 200}, {100, 250}}, "U2", "2", {150, 250}, false,
         false, false, r3, ""},
        {"along X", true, 0, {{100, 200}, {150, 200}}, "U2", "2", {300, 201}, false, false, true, "", ""},
        {"first two differ in both", true, 0, {{100, 200}, {150, 250}}, "U2", "2", {100, 200}, false, false, false,
         r3, ""},
    };
    // This is the shared model pin, so both of its side flags are written for each case rather
    // than left from the one before.
    auto& pin2 = *w.board().colComponents()->Item("U2")->colSubtypePins()->Item("2");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui::Grid& g = f->fgBoardThicknessPoints;
        f->cboShowSide_.setListIndex(c.side);
        pin2.blnTop = true;
        pin2.blnBottom = c.pinOnBothSides;
        // A row selected by the previous case would otherwise stay selected and hide the behaviour
        // without a selection.
        g.clearSelection();
        if (c.select) g.setRowSelected(1, true);
        // The count decides how many slots are valid. Slots filled by an earlier, longer case are
        // not cleared, so the count has to be right for each case.
        f->varGroupData.assign(1, static_cast<int32_t>(c.group.size()));
        for (size_t k = 0; k < c.group.size(); ++k) {
            f->varPinData[0][k].dblX = mils(c.group[k].x);
            f->varPinData[0][k].dblY = mils(c.group[k].y);
        }
        // The component and pitch rules compare with the text in the group's grid row, so columns
        // 0 and 2 are filled to match the hand-written slots.
        g.setText(1, 0, "U2");
        g.setText(1, 2, c.pitchDiffers ? "9.99" : pitchText("2"));
        w.ui().clearRecords();
        EXPECT_EQ(f->validateGroupPin(c.component, c.pin, mils(c.at.x), mils(c.at.y)), c.result);
        const auto messages = w.ui().messages();
        if (c.text.empty()) {
            EXPECT_TRUE(messages.empty());
        } else {
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0].text, c.text);
            // An empty title in the table means that the title is not checked, not that it must be
            // empty.
            if (!c.title.empty()) {
                EXPECT_EQ(messages[0].title, c.title);
            }
        }
    }
}

TEST_F(ThicknessPick, PicksThatNameNoPadChangeNothing) {
    const int rows = f->fgBoardThicknessPoints.rows();
    // A value must be exactly one component and one pin around one slash. Tried here are no slash,
    // two slashes, an empty component, a blank pin and an empty string. They are ignored silently,
    // without a message or a new row.
    for (const char* value : {"U2", "U2/1/2", "/2", "U2/ ", ""}) {
        SCOPED_TRACE(value);
        w.ui().clearRecords();
        pick("Comp/Pin", value);
        EXPECT_TRUE(w.ui().messages().empty());
        EXPECT_EQ(f->fgBoardThicknessPoints.rows(), rows);
    }
    // The value is well formed here, so it is the keyword alone that makes the form ignore the
    // pick.
    pick("Other Insert", "U2/2");
    EXPECT_TRUE(w.ui().messages().empty());
}

TEST_F(ThicknessPick, RefusedPadsTable) {
    clsBoard& b = w.board();
    // Three different causes lead to the same "no package" message: an empty package name on C1, a
    // name that the library lacks on U1, and a component "GONE" that the board doesn't have.
    b.colComponents()->Item("C1")->strPackageName = "";
    b.colComponents()->Item("U1")->strPackageName = "NOT IN THE LIBRARY";
    // The family is read from the package's pin, so changing it in R0603 is enough to have R1/1
    // refused.
    w.project().colPackages()->Item("R0603")->colPins()->Item("1")->strFamily = "PTH";
    struct Case {
        const char* value;
        std::vector<std::string> texts;
    };
    // Pad 99 of U2 brings two boxes, one after the other, while the other refusals bring one. The
    // table therefore holds a list of texts and their order matters.
    const Case cases[] = {
        {"C1/1",
         {"The pad selected has no package assigned to it.\n\nOnly pads with packages assigned may be used for "
          "setting board thickness points.\n\nPlease select another pad."}},
        {"GONE/1",
         {"The pad selected has no package assigned to it.\n\nOnly pads with packages assigned may be used for "
          "setting board thickness points.\n\nPlease select another pad."}},
        {"U1/A1",
         {"The pad selected has no package assigned to it.\n\nOnly pads with packages assigned may be used for "
          "setting board thickness points.\n\nPlease select another pad."}},
        {"U2/99",
         {"The pad selected has no pin assigned to it.\n\nOnly pads with pins assigned may be used for setting board "
          "thickness points.\n\nPlease select another pad.",
          "The pad selected has no pin.\r\nPlease select a different pad."}},
        {"R1/1",
         {"The pad selected has a PTH family pin assigned to it.\nPTH pins cannot be used as Board Thickness "
          "Points.\n\nPlease select a differnent pad."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        w.ui().clearRecords();
        pick("Comp/Pin", c.value);
        const auto messages = w.ui().messages();
        ASSERT_EQ(messages.size(), c.texts.size());
        for (size_t k = 0; k < c.texts.size(); ++k) EXPECT_EQ(messages[k].text, c.texts[k]);
        // A refused pad must leave the first group without pins. The vector may also be empty,
        // which counts as 0.
        EXPECT_EQ(f->varGroupData.empty() ? 0 : f->varGroupData[0], 0);
    }
}

// U2 drawn in the viewer: 0.3 x 0.1 pads where its subtype pins lie (each
// turned by the pad rotation of the test's choice), the device placed at (60, 20)
// with a rotation of the test's choice.
class ThicknessPickPads : public ThicknessPick {
protected:
    vxeditor::VxControl& vx = vxeditor::instance();
    int16_t board = 0;
    int32_t device = 0;
    // Counts the draw() calls. It keeps aperture and geometry names distinct when a test draws
    // several times, and it limits the board file to the first call.
    int drawn = 0;

    // Builds the device from the inside out, since each level needs the number returned by the one
    // before: aperture, pad stack, land pattern, then the device on the board. The position of the
    // placed device is kept in the device member so that a test can delete it again.
    void draw(double rotation, double padRotation = 0) {
        board = static_cast<int16_t>(w.board().intGeometrynumber);
        int16_t g = 0, width = 0, aperture = 0, padStack = 0, landPattern = 0;
        int32_t pos = 0, file = 0;
        const std::string n = std::to_string(drawn);
        // Viewer geometries are numbered as they are added, so geometries are added until the
        // model's board number exists. The second condition ends the loop once that number has
        // been passed.
        while (!vx.document().geometry(board) && vx.document().nextGeometry() <= board)
            ASSERT_EQ(vx.addGeometry("BOARD", 0, 1, g), 0);
        ASSERT_EQ(vx.addAperture("R30X10_" + n, 3, 0.3, 0.1, 0, 0, 0, 0, 0, 0, 0, width, aperture), 0);
        ASSERT_EQ(vx.addGeometry("PS30X10_" + n, 1, 4, padStack), 0);
        ASSERT_EQ(vx.addInsert(padStack, aperture, "", 0, 0, 0, 0, 0, -1, pos), 0);
        ASSERT_EQ(vx.addGeometry("QFP32_LP_" + n, 1, 5, landPattern), 0);
        // Pads are placed relative to the device, so its position (60, 20) is subtracted. A pin at
        // X 62 goes in at 2, and with an unturned device the pad lies at 62 again, on the pin's
        // absolute position.
        for (const auto& pin : *w.board().colComponents()->Item("U2")->colSubtypePins())
            ASSERT_EQ(vx.addInsert(landPattern, padStack, pin->strName, 2, pin->dblAbsXLoc - 60,
                                   pin->dblAbsYLoc - 20, padRotation, 0, -1, pos),
                      0);
        ASSERT_EQ(vx.addInsert(board, landPattern, "U2", 3, 60, 20, rotation, 0, -1, device), 0);
        if (drawn++ == 0) { ASSERT_EQ(vx.addFile("BOARD", true, 0, 0, 1, 0, false, 1, board, file), 0); }
        ASSERT_EQ(vx.setPickFilter(2), 0);
        // "Both" keeps the side rule from refusing pads in tests that are about geometry.
        f->cboShowSide_.setListIndex(0);  // "Both"
        f->cboShowSide_.setEnabled(true);
    }
    // Picks the pad in the viewer at (x, y) and hands the pick to the form.
    void pickPad(double x, double y, const std::string& value) {
        // The viewer has to hold the pad at (x, y) as its pick before the form handles the value,
        // because the value names the pad but carries no geometry.
        ASSERT_EQ(vx.pickAt(x, y), 0) << value;
        pick("Comp/Pin", value);
    }
    // The board position of U2's pin, the device unturned.
    std::pair<double, double> at(const std::string& pin) {
        // For a turned device, callers must rotate this point about (60, 20) themselves before
        // picking.
        const auto& p = w.board().colComponents()->Item("U2")->colSubtypePins()->Item(pin);
        return {p->dblAbsXLoc, p->dblAbsYLoc};
    }
    void pickPin(const std::string& pin) {
        const auto [x, y] = at(pin);
        pickPad(x, y, "U2/" + pin);
    }
};

TEST_F(ThicknessPickPads, PadsOfOneRowFormAGroupAndASecondClickTakesOneOut) {
    draw(0);
    // Deleting the initial empty group needs its row selected first.
    f->fgBoardThicknessPoints.setRowSelected(1, true);
    f->cmdDeleteGroup_Click();
    ASSERT_EQ(f->fgBoardThicknessPoints.rows(), 1);  // header only: the first pick makes the group
    pickPin("2");
    ASSERT_EQ(f->fgBoardThicknessPoints.rows(), 2);
    EXPECT_EQ(f->fgBoardThicknessPoints.text(1, 0), "U2");
    ASSERT_EQ(f->varGroupData.at(0), 1);
    const Form::PinSlot& first = f->varPinData[0][0];
    const auto [x, y] = at("2");
    EXPECT_EQ(first.strPin, "2");
    EXPECT_NEAR(first.dblX, x, 1e-6);
    // The pad is 0.3 wide and 0.1 high and not turned, so the box reaches 0.15 to each side in X
    // and 0.05 in Y around the pin.
    EXPECT_NEAR(first.dblXMin, x - 0.15, 1e-6);
    EXPECT_NEAR(first.dblXMax, x + 0.15, 1e-6);
    EXPECT_NEAR(first.dblYMin, y - 0.05, 1e-6);
    EXPECT_NEAR(first.dblYMax, y + 0.05, 1e-6);
    pickPin("3");
    pickPin("4");
    EXPECT_EQ(f->varGroupData.at(0), 3);
    EXPECT_EQ(f->fgBoardThicknessPoints.text(1, 1), "2,3,4");
    EXPECT_TRUE(f->cmdFinish.enabled());
    EXPECT_TRUE(w.ui().messages().empty());

    w.ui().clearRecords();
    // The refusal must leave the group as it was, still with three pins.
    pickPin("10");  // the next side of the package: off the row
    ASSERT_EQ(w.ui().messages().size(), 1u);
    EXPECT_EQ(w.ui().messages()[0].text, "All pins in a board thickness group must be in a single row.\n\nPin 10 "
                                         "does not align with the other pins in this group.");
    EXPECT_EQ(f->varGroupData.at(0), 3);

    // Pin 3 is already in the group, so the same pick now removes it. The list closes up to "2,4"
    // and keeps its order.
    pickPin("3");
    EXPECT_EQ(f->varGroupData.at(0), 2);
    EXPECT_EQ(f->fgBoardThicknessPoints.text(1, 1), "2,4");
}

TEST_F(ThicknessPickPads, AQuarterTurnedDeviceTurnsThePadBox) {
    draw(90);
    const auto [x, y] = at("2");
    // (dx, dy) turned a quarter: (-dy, dx)
    pickPad(60 - (y - 20), 20 + (x - 60), "U2/2");
    ASSERT_EQ(f->varGroupData.at(0), 1);
    const Form::PinSlot& first = f->varPinData[0][0];
    // After the quarter turn the 0.3 by 0.1 pad measures 0.1 in X and 0.3 in Y.
    EXPECT_NEAR(first.dblXMax - first.dblXMin, 0.1, 1e-6);
    EXPECT_NEAR(first.dblYMax - first.dblYMin, 0.3, 1e-6);
    EXPECT_TRUE(w.ui().messages().empty());
    // The group's yellow square on the form's layer, the pin blue, Finish enabled.
    const std::string key = f->fgBoardThicknessPoints.text(1, 6);
    ASSERT_TRUE(f->RectangleData.Exists(key));
    const vxeditor::VxEntity* square = vx.document().entity(f->RectangleData.Item(key).lngRectDataPosition);
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(square->layer, f->intLayer);
    EXPECT_EQ(square->colour, (vxeditor::VxColour{255, 255, 0}));
    const auto& pins = vx.document().display.pinColours;
    ASSERT_TRUE(pins.count({"U2", "2"}));
    EXPECT_EQ(pins.at({"U2", "2"}), (vxeditor::VxColour{0, 0, 255}));
    EXPECT_TRUE(f->cmdFinish.enabled());
    // The unload takes the square and the pin colour away.
    const int32_t squarePosition = f->RectangleData.Item(key).lngRectDataPosition;
    w.ui().answerMessage(ui::MsgResult::Ok);
    ASSERT_TRUE(f->cmdCancel.user().click());
    EXPECT_EQ(vx.document().entity(squarePosition), nullptr);
    EXPECT_TRUE(vx.document().display.pinColours.empty());

}

TEST_F(ThicknessPickPads, ADeviceAt45DegreesIsRefused) {
    draw(45);
    const auto [x, y] = at("2");
    const double c = std::cos(M_PI / 4), s = std::sin(M_PI / 4);
    // Turns the pin's offset from (60, 20) by 45 degrees, so the pick really hits the pad and the
    // refusal comes from the rotation, not from a miss.
    pickPad(60 + (x - 60) * c - (y - 20) * s, 20 + (x - 60) * s + (y - 20) * c, "U2/2");
    ASSERT_EQ(w.ui().messages().size(), 1u);
    EXPECT_EQ(w.ui().messages()[0].text,
              "The selected pad cannot be used as a Board Thickness Point because either\nit or the device to which "
              "it belongs is at a non-orthogonal rotation.\n\nPlease select another pad.");
    EXPECT_TRUE(f->varGroupData.empty() || f->varGroupData[0] == 0);
}

// R1 on a single-pin package, turned 90 degrees at (20, 60): pad 1 of 0.3 x 0.1,
// pad 2 of 0.2 x 0.4 turned 90 in its land pattern; the subtype pins where the
// pads lie.
TEST_F(ThicknessPickPads, ASinglePinPackageJoinsWholeEachPinWithItsOwnPad) {
    // Needed here for the board geometry, the board file and the pick filter; the U2 it places
    // plays no part in the checks.
    draw(0);
    clsBoard& b = w.board();
    // This flag makes the form treat the package's pins as one unit: they join and leave a group
    // together.
    w.project().colPackages()->Item("R0603")->blnSinglePin = true;
    int16_t pad1 = 0, pad2 = 0, landPattern = 0, width = 0, a1 = 0, a2 = 0;
    int32_t pos = 0;
    ASSERT_EQ(vx.addAperture("R30X10B", 3, 0.3, 0.1, 0, 0, 0, 0, 0, 0, 0, width, a1), 0);
    ASSERT_EQ(vx.addAperture("R20X40", 3, 0.2, 0.4, 0, 0, 0, 0, 0, 0, 0, width, a2), 0);
    ASSERT_EQ(vx.addGeometry("PS1", 1, 4, pad1), 0);
    ASSERT_EQ(vx.addInsert(pad1, a1, "", 0, 0, 0, 0, 0, -1, pos), 0);
    ASSERT_EQ(vx.addGeometry("PS2", 1, 4, pad2), 0);
    ASSERT_EQ(vx.addInsert(pad2, a2, "", 0, 0, 0, 0, 0, -1, pos), 0);
    ASSERT_EQ(vx.addGeometry("CHIP_LP", 1, 5, landPattern), 0);
    // The device is turned 90 degrees at (20, 60), so the offset (-0.75, 0) becomes (0, -0.75).
    // Pad 1 thus lies at (20, 59.25) and pad 2 at (20, 60.75), the positions given to the subtype
    // pins below.
    ASSERT_EQ(vx.addInsert(landPattern, pad1, "1", 2, -0.75, 0, 0, 0, -1, pos), 0);
    ASSERT_EQ(vx.addInsert(landPattern, pad2, "2", 2, 0.75, 0, 90, 0, -1, pos), 0);
    ASSERT_EQ(vx.addInsert(board, landPattern, "R1", 3, 20, 60, 90, 0, -1, pos), 0);
    // The land pattern is found under the component's geometry number as text. Its pads are
    // pointed at the pad stacks just drawn, and pad 2 gets the same 90 degrees as its insert, so
    // model and viewer agree.
    auto& pads = *b.colLandPatterns()->Item(std::to_string(b.colComponents()->Item("R1")->intGeometrynumber))->colPads();
    pads.Item("1")->intGeometrynumber = pad1;
    pads.Item("2")->intGeometrynumber = pad2;
    pads.Item("2")->sglRotation = 90;
    auto& pins = *b.colComponents()->Item("R1")->colSubtypePins();
    pins.Item("1")->dblAbsXLoc = 20, pins.Item("1")->dblAbsYLoc = 59.25;
    pins.Item("2")->dblAbsXLoc = 20, pins.Item("2")->dblAbsYLoc = 60.75;

    pickPad(20, 59.25, "R1/1");
    // One pick on pad 1 brings in both pins.
    ASSERT_EQ(f->varGroupData.at(0), 2);
    EXPECT_TRUE(w.ui().messages().empty());
    struct Box {
        const char* pin;
        double x, y, width, height;
    };
    // Pad 1 turned with the device; pad 2 turned by its own 90 degrees and the device's.
    const Box boxes[] = {{"1", 20, 59.25, 0.1, 0.3}, {"2", 20, 60.75, 0.2, 0.4}};
    for (size_t k = 0; k < 2; ++k) {
        const Form::PinSlot& slot = f->varPinData[0][k];
        SCOPED_TRACE(boxes[k].pin);
        EXPECT_EQ(slot.strPin, boxes[k].pin);
        EXPECT_NEAR(slot.dblXMin, boxes[k].x - boxes[k].width / 2, 1e-6);
        EXPECT_NEAR(slot.dblXMax, boxes[k].x + boxes[k].width / 2, 1e-6);
        EXPECT_NEAR(slot.dblYMin, boxes[k].y - boxes[k].height / 2, 1e-6);
        EXPECT_NEAR(slot.dblYMax, boxes[k].y + boxes[k].height / 2, 1e-6);
    }
    // A second click on either pad takes the whole component out.
    pickPad(20, 60.75, "R1/2");
    // The group's row remains with an empty pin list, and the next pick can fill it.
    EXPECT_EQ(f->varGroupData.at(0), 0);
    EXPECT_EQ(f->fgBoardThicknessPoints.text(1, 1), "");

    // A FOV of 1 mil takes pad 1 alone: the group goes, an empty row takes its place.
    f->cboFOV.clear();
    f->cboFOV.addItem("1");
    f->cboFOV.setListIndex(0);
    pickPad(20, 59.25, "R1/1");
    const auto messages = w.ui().messages();
    // Two boxes come in this order: first the one for the pad that doesn't fit, then the one for
    // the component whose pins have to stay together.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].text,
              "Error fitting pad into FOV.\n\nAll pads in a Board Thickness Group must fit within\nthe FOV assigned "
              "to the firts pad of the group.\n\nPlease select another pad.");
    EXPECT_EQ(messages[1].text, "Error fitting pins into FOV.\r\nThe pins on component R1 are set to be treated as "
                                "a single pin; but do not fit into the current FOV.");
    ASSERT_EQ(f->fgBoardThicknessPoints.rows(), 2);
    EXPECT_EQ(f->fgBoardThicknessPoints.text(1, 0) + "|" + f->fgBoardThicknessPoints.text(1, 1), "|");
    // Pad 1, which did fit, must not stay behind alone: the count is back to one empty group and
    // no square is left.
    EXPECT_EQ(f->varGroupData, std::vector<int32_t>{0});
    EXPECT_EQ(f->RectangleData.Count(), 0);
}

// The device's rotation normalised and rounded, and the pad's own rotation
// (normalised too) unless the pad is round.
TEST_F(ThicknessPickPads, OrthogonalRotationsTable) {
    struct Case {
        double device, pad;
        const char* shape;
        bool refused;
    };
    // Angles are brought into one turn and rounded to whole degrees: 89.6 becomes 90 and passes,
    // 89.4 becomes 89 and is refused, -90 becomes 270 and 450 becomes 90. A round pad passes at 45
    // because its own rotation isn't looked at. A device at 90 doesn't excuse a rectangular pad at
    // 45.
    const Case cases[] = {{89.6, 0, "Rectangle", false}, {359.7, 0, "Rectangle", false}, {45, 0, "Rectangle", true},
                          {-90, 0, "Rectangle", false},  {0, 45, "Rectangle", true},    {0, 45, "Round", false},
                          {90, 45, "Rectangle", true},   {0, -90, "Rectangle", false},  {0, 450, "Rectangle", false},
                          {180, 89.6, "Rectangle", false}, {0, 89.4, "Rectangle", true}};
    const std::string boxF = "The selected pad cannot be used as a Board Thickness Point because either\nit or the "
                             "device to which it belongs is at a non-orthogonal rotation.\n\nPlease select another pad.";
    auto& pin = *w.project().colPackages()->Item("QFP32")->colPins()->Item("2");
    const auto [x, y] = at("2");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.device) + " " + std::to_string(c.pad) + " " + c.shape);
        // The shape is taken from the package's pin, not from the drawn aperture, which is the
        // same for all cases.
        pin.strShape = c.shape;
        draw(c.device, c.pad);
        const double r = c.device * M_PI / 180, cs = std::cos(r), sn = std::sin(r);
        // Only the device's angle moves the pad's centre. The pad's own rotation turns it in place
        // and so doesn't enter the pick position.
        const double px = 60 + (x - 60) * cs - (y - 20) * sn, py = 20 + (x - 60) * sn + (y - 20) * cs;
        w.ui().clearRecords();
        pickPad(px, py, "U2/2");
        const auto messages = w.ui().messages();
        if (c.refused) {
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0].text, boxF);
            EXPECT_EQ(f->varGroupData.at(0), 0);
        } else {
            EXPECT_TRUE(messages.empty());
            EXPECT_EQ(f->varGroupData.at(0), 1);
            // The second pick empties the group again, so the next case starts without pins that
            // could bring in the row rule.
            pickPad(px, py, "U2/2");  // out again
            EXPECT_EQ(f->varGroupData.at(0), 0);
        }
        // The next draw() places another device at the same spot. The old one is deleted so that a
        // pick can't hit a pad with the previous rotation.
        ASSERT_EQ(vx.deleteEntity(board, device), 0);
    }
}

// Boxes D and E come while the board's side is fixed by how its instances are
// mirrored: unmirrored picks from the bottom, all mirrored from the top.
TEST_F(ThicknessPick, SideFixedByTheMirrorsTable) {
    clsBoard& b = w.board();
    clsComponent& c1 = *b.colComponents()->Item("C1");
    // Puts C1 on the bottom, with both the component's surface and its pin flags, so that C1 and
    // U2 lie on opposite sides.
    c1.strSurface = "B";
    for (const auto& p : *c1.colSubtypePins()) {
        p->blnTop = false;
        p->blnBottom = true;
    }
    const std::string boxD = "Pins selected must be on the bottom of the board.  Please select a different pad.";
    const std::string boxE = "Pins selected must be on the top of the board.  Please select a different pad.";
    struct Case {
        int32_t m1, m2;
        const char* side;
        bool enabled;
        std::string u2, c1;  // the box for a pad of U2 (top) and of C1 (bottom); "" joins
    };
    // Mirrors 0 and 2 fix the side to "Bottom", 1 and 3 to "Top", and the combo is disabled. A mix
    // such as {0, 3} leaves "Both" enabled and pads of either side join.
    const Case cases[] = {{0, 0, "Bottom", false, boxD, ""},
                          {2, 0, "Bottom", false, boxD, ""},
                          {3, 1, "Top", false, "", boxE},
                          {0, 3, "Both", true, "", ""}};
    auto& panel = w.panel();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.m1) + " " + std::to_string(c.m2));
        w.ui().answerMessage(ui::MsgResult::Ok);
        // The side is set up when the form loads, so the form is closed before the mirrors change
        // and opened again afterwards.
        ASSERT_TRUE(f->cmdCancel.user().click());
        int k = 0;
        // The first instance gets m1 and the instances after it get m2.
        for (const auto& inst : *panel.colBoardInstances()) inst->intMirror = k++ == 0 ? c.m1 : c.m2;
        auto& menu = ShellForms::get<frmBoardOptControl>(frmBoardOptControl::kName);
        ASSERT_TRUE(OptionProcessForm::openProcess(menu, Form::kName, "Set Board Thickness Point"));
        f = &ShellForms::get<Form>(Form::kName);
        EXPECT_EQ(f->cboShowSide_.text(), c.side);
        EXPECT_EQ(f->cboShowSide_.enabled(), c.enabled);
        for (const auto& [value, box] : {std::pair{"U2/2", c.u2}, std::pair{"C1/1", c.c1}}) {
            SCOPED_TRACE(value);
            w.ui().clearRecords();
            pick("Comp/Pin", value);
            const auto messages = w.ui().messages();
            if (box.empty()) {
                EXPECT_TRUE(messages.empty());
                EXPECT_EQ(f->varGroupData.at(0), 1);
                // Takes the pad out again. Otherwise the pad of the other component would meet the
                // one-component rule instead of the side rule, and the count checked below would
                // not be 0.
                pick("Comp/Pin", value);  // out again
            } else {
                ASSERT_EQ(messages.size(), 1u);
                EXPECT_EQ(messages[0].text, box);
                EXPECT_EQ(messages[0].title, "Invalid pin");
            }
            EXPECT_EQ(f->varGroupData.at(0), 0);
        }
    }
}

}  // namespace
