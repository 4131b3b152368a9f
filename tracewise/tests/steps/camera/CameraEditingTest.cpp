// Editing camera exceptions: picks in the CAD view, the pin entry and list,
// the grid's own actions, validation, the edit modes and the device list's
// type-ahead; and the colouring of the view.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CameraWorld.h"
#include "app/mdlMainEnvironment.h"
#include "shell/main/frmPlexoraGraphicPanel.h"
#include "ui/Forms.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/VxMember.h"

namespace {

using camera_test::CameraWorld;
using F = frmBoardOptEditCameraFile;
// The program's message boxes break lines with carriage return and line feed, so the expected
// texts are built with the same pair. The question about moving a pin is the exception here: it
// uses a bare "\n".
constexpr const char* kCrLf = "\r\n";

// Drives the camera form of a CameraWorld and reads the result back from the exceptions grid, the
// pin list and the model. Message boxes are answered from a queue: a test puts the answer in
// before the action that raises the box, and an empty pendingAnswers() at the end shows that the
// box did come up.
class CameraEditing : public ::testing::Test {
protected:
    // Searches from row 1, since row 0 is the header, and returns -1 when the device has no row. A
    // device can have several rows: calling again with the last hit plus one finds the next. Row
    // numbers shift when rows are added, removed or sorted, so a number kept from before such a
    // step can point at another exception.
    int rowOf(const std::string& refDes, int from = 1) {
        ui::Grid& g = form().fgCurrentExceptions;
        for (int r = from; r < g.rows(); ++r)
            if (g.text(r, F::colRefDes) == refDes) return r;
        return -1;
    }
    std::string text(int row, int col) { return form().fgCurrentExceptions.text(row, col); }
    // Keeps the order of the list box, so a comparison with this vector checks the sorting as well
    // as the contents.
    std::vector<std::string> pinList() {
        std::vector<std::string> out;
        for (int i = 0; i < form().lstPins.listCount(); ++i) out.push_back(form().lstPins.list(i));
        return out;
    }
    F& form() { return world.form(); }
    // Opens the form working by pin name with U1 (BGA, pins A1 to D4) current.
    F& openByNameOnU1() {
        // The flag is set before the form opens, so that loading already sees it. Pins are then
        // addressed by names such as "B2" instead of numbers.
        world.project().blnWorkByPinName = true;
        F& f = world.open();
        f.cboDevice.setText("U1");
        return f;
    }
    ui::ScriptedUi& ui() { return world.ui(); }
    // A pick in the CAD view as the graphic panel hands it to the active form.
    static void pick(std::string keyword, std::string value) {
        // The tests pass the keyword as "Comp/Pin" and as "COMP/PIN", and "Component" likewise in
        // two spellings; the handling must not depend on its case.
        frmPlexoraGraphicPanel::instance().VXEditor_ItemSelected(keyword, value);
    }

    CameraWorld world;
};

TEST_F(CameraEditing, PickingAPinAddsAPinExceptionAndPickingItAgainTakesItOut) {
    F& f = openByNameOnU1();
    // U1 has no exception row at this point, so the pick itself has to create one and make it
    // current.
    pick("Comp/Pin", "U1/B2");
    const int row = f.fgCurrentExceptions.row();
    // A current row of -1 means that none is chosen and 0 is the header, so this stops the test
    // before text() reads from a row that holds no exception.
    ASSERT_GT(row, 0);
    EXPECT_EQ(text(row, F::colRefDes), "U1");
    EXPECT_EQ(text(row, F::colAllPins), "0");
    EXPECT_EQ(text(row, F::colPins), "B2");
    EXPECT_EQ(pinList(), (std::vector<std::string>{"B2"}));
    pick("Comp/Pin", "U1/A1");
    // A1 was picked after B2 but is listed before it: the list is sorted, not kept in the order of
    // picking.
    EXPECT_EQ(pinList(), (std::vector<std::string>{"A1", "B2"}));
    // The toggle finds the pin without regard to case and takes that item out.
    pick("Comp/Pin", "U1/b2");
    EXPECT_EQ(pinList(), (std::vector<std::string>{"A1"}));
    // The Pins cell of the grid and the pin list are two views of one exception. A change made
    // through a pick has to reach both.
    EXPECT_EQ(text(f.fgCurrentExceptions.row(), F::colPins), "A1");
    EXPECT_TRUE(ui().failures().empty());
}

TEST_F(CameraEditing, PicksThatNameNoDeviceOrPinOfTheBoardChangeNothing) {
    F& f = openByNameOnU1();
    const int rows = f.fgCurrentExceptions.rows();
    // The values are in turn a device without a pin, one slash too many, no device name, an empty
    // pin name, an empty pick and a device the board does not have. None may add a row or move the
    // form away from U1.
    for (const char* value : {"U1", "U1/A1/B1", "/A1", "U1/", "", "ZZ9/A1"}) {
        SCOPED_TRACE(value);
        pick("COMP/PIN", value);
        EXPECT_EQ(f.fgCurrentExceptions.rows(), rows);
        EXPECT_EQ(f.cboDevice.text(), "U1");
    }
    pick("COMPONENT", "NOSUCH");
    pick("COMPONENT", "");
    EXPECT_EQ(f.cboDevice.text(), "U1");
    // Such picks are dropped silently. No answer is queued in this test, so a message box would
    // show up here.
    EXPECT_TRUE(ui().messages().empty());
}

TEST_F(CameraEditing, APickOnTheOtherSideAsksToShowBothSides) {
    F& f = world.open();
    const std::string question = std::string("The device you selected is mounted on the bottom surface of the board.") +
                                 kCrLf +
                                 "Would you like to select the device and switch your view filter to see devices on "
                                 "both surfaces?";
    // The form opens with the top filter on and B1 sits on the bottom, so choosing it would need
    // the filter changed. The answer is queued first because the question is raised inside the
    // pick.
    ui().answerMessage(ui::MsgResult::No, question);
    pick("Component", "B1");
    EXPECT_TRUE(f.optFilterTop.value());
    EXPECT_EQ(f.cboDevice.text(), "None (View Board)");
    // Answering No left the filter and the device as they were, so the same pick leads to the same
    // question again.
    ui().answerMessage(ui::MsgResult::Yes, question);
    pick("Component", "B1");
    EXPECT_TRUE(f.optFilterBoth.value());
    EXPECT_EQ(f.cboDevice.text(), "B1");
    EXPECT_TRUE(f.cmdAddException.enabled());
    // B1's whole-device row is current and shown.
    EXPECT_EQ(f.fgCurrentExceptions.row(), rowOf("B1"));
    EXPECT_FALSE(f.fgCurrentExceptions.rowHidden(rowOf("B1")));
    EXPECT_TRUE(ui().pendingAnswers().empty());
}

// U6 has eight pins and one whole-device row. Picking pin 3 and answering Yes means "all pins but
// this one", so the row turns into a pin exception of the seven others.
TEST_F(CameraEditing, APinOfAWholeDeviceExceptionAsksAndLeavesEveryOtherValidPin) {
    F& f = world.open();
    f.cboDevice.setText("U6");
    // 5/3 are the settings U6's row already has, so the pick is made with the lists and the
    // existing exception in agreement. R1 is treated the same way below with its 6/4.
    f.cboDfltBrightness.setText("5");
    f.cboDfltIntegration.setText("3");
    ui().answerMessage(ui::MsgResult::Yes, std::string("The exception is currently set for all pins.") + kCrLf +
                                               "Do you want to assign specific pins instead?");
    pick("COMP/PIN", "U6/3");
    const int row = rowOf("U6");
    EXPECT_EQ(text(row, F::colAllPins), "0");
    EXPECT_EQ(text(row, F::colPins), "1,2,4,5,6,7,8");
    // A single-pin device stays "ALL".
    f.cboDevice.setText("R1");
    f.cboDfltBrightness.setText("6");
    f.cboDfltIntegration.setText("4");
    // No answer is queued for this pick: taking the one pin out of R1 would leave an exception
    // without pins, so the form must neither ask nor change the row.
    pick("COMP/PIN", "R1/1");
    EXPECT_EQ(text(rowOf("R1"), F::colPins), "ALL");
    EXPECT_TRUE(ui().pendingAnswers().empty());
}

TEST_F(CameraEditing, PinEntryCleansTheTextAndListsPinsInNaturalOrder) {
    F& f = openByNameOnU1();
    bool reused = false;
    f.cboDfltBrightness.setText("4");
    // addException() is called directly instead of through the button, which gives the test its
    // return value. The new row becomes the current one, and the next steps rely on that.
    ASSERT_TRUE(f.addException(reused));
    ASSERT_TRUE(f.fgCurrentExceptions.row() > 0);
    // U1 had no row: a whole-device row; make it a pin exception with one pin.
    f.fgCurrentExceptions.setCol(F::colAllPins);
    // Key 32 is the space bar. On the All Pins column it switches the row between whole device and
    // single pins; "0" in that column stands for single pins.
    ASSERT_TRUE(f.fgCurrentExceptions.user().key(32));
    ASSERT_EQ(text(f.fgCurrentExceptions.row(), F::colAllPins), "0");
    f.lstPins.clear();
    // "Add Pins" is the cell text of a pin exception that has no pins yet. Writing to the cell
    // does not go through the user's editing, so loadPinList() is called to bring the list and the
    // entry box in line with it.
    f.fgCurrentExceptions.setText(f.fgCurrentExceptions.row(), F::colPins, "Add Pins");
    f.loadPinList();
    ASSERT_TRUE(f.txtAddPin.enabled());
    f.txtAddPin.setFocus();
    // "a 1" has to arrive as "A1": the blank is dropped and the letter raised. Entering C4 before
    // B2 shows that a new pin goes to its sorted place and not to the end.
    for (const char* typed : {"a 1", "c4", "b2"}) {
        f.txtAddPin.setText("");
        ASSERT_TRUE(f.txtAddPin.user().type(typed));
        // Key 13, Enter, hands over the typed pin. The entry box is empty afterwards, ready for
        // the next one.
        ASSERT_TRUE(f.txtAddPin.user().key(13));
    }
    EXPECT_EQ(pinList(), (std::vector<std::string>{"A1", "B2", "C4"}));
    EXPECT_EQ(f.txtAddPin.text(), "");
    // A pin of no such name: the -1 message, nothing changes.
    ui().answerMessage(ui::MsgResult::Ok, "The pin does not exist on the current device.");
    ASSERT_TRUE(f.txtAddPin.user().type("Z9"));
    ASSERT_TRUE(f.txtAddPin.user().key(13));
    EXPECT_EQ(pinList(), (std::vector<std::string>{"A1", "B2", "C4"}));
    EXPECT_TRUE(ui().pendingAnswers().empty());
}

TEST_F(CameraEditing, TypedPinsMoveFromAnotherExceptionOfTheDeviceAfterAQuestion) {
    F& f = world.open();
    f.cboDevice.setText("U5");
    ui::Grid& g = f.fgCurrentExceptions;
    // U5 has two exceptions: pins 1, 2 and 5 at 3/2, and pin 7 at 4/2. A pin may belong to one of
    // them at a time, which is why typing a pin of the other row needs a question.
    const int first = rowOf("U5"), second = rowOf("U5", first + 1);
    g.setRowCol(second, 0);
    ASSERT_EQ(pinList(), (std::vector<std::string>{"7"}));
    const auto typePin = [&](const std::string& pin) {
        // Emptying the box first makes sure that the typed pin stands alone, whatever an earlier
        // entry left there.
        f.txtAddPin.setText("");
        ASSERT_TRUE(f.txtAddPin.user().type(pin));
        ASSERT_TRUE(f.txtAddPin.user().key(13));
    };
    const auto question = [](const std::string& pin) {
        return "Pin " + pin + " belongs to a different exception for this device.\nWould you like to move it to this "
               "exception?";
    };
    ui().answerMessage(ui::MsgResult::No, question("5"));
    // With No, pin 5 stays with the first row and the current row keeps just its pin 7.
    typePin("5");
    EXPECT_EQ(pinList(), (std::vector<std::string>{"7"}));
    ui().answerMessage(ui::MsgResult::Yes, question("5"));
    typePin("5");
    EXPECT_EQ(pinList(), (std::vector<std::string>{"5", "7"}));
    // The move takes pin 5 out of the source row as well: "1,2,5" becomes "1,2".
    EXPECT_EQ(text(first, F::colPins), "1,2");
    // Pin 3 is in no exception of U5, so it is added without a question; nothing is queued for it.
    typePin("3");
    EXPECT_EQ(pinList(), (std::vector<std::string>{"3", "5", "7"}));
    // From the first row, its last two pins moved away remove that row.
    g.setRowCol(first, 0);
    ASSERT_TRUE(f.validatePendingException());
    g.setRowCol(rowOf("U5", rowOf("U5") + 1), 0);
    ASSERT_EQ(pinList(), (std::vector<std::string>{"3", "5", "7"}));
    // The first row now holds 1 and 2. Moving pin 1 leaves it with "2", and moving pin 2 leaves it
    // empty, at which point the row itself has to go.
    ui().answerMessage(ui::MsgResult::Yes, question("1"));
    typePin("1");
    ui().answerMessage(ui::MsgResult::Yes, question("2"));
    typePin("2");
    EXPECT_EQ(pinList(), (std::vector<std::string>{"1", "2", "3", "5", "7"}));
    EXPECT_EQ(rowOf("U5", rowOf("U5") + 1), -1);
    // Removing the row above shifts the edited row up by one. The current row must follow it, or
    // the next edit would land on a different exception.
    EXPECT_EQ(g.row(), rowOf("U5"));
    EXPECT_TRUE(f.blnExceptionsChanged);
    EXPECT_TRUE(ui().pendingAnswers().empty());
}

TEST_F(CameraEditing, ValidationMergesRowsAndNamesInvalidPins) {
    F& f = world.open();
    f.cboDevice.setText("U5");
    const int first = rowOf("U5"), second = rowOf("U5", first + 1);
    ASSERT_GT(second, 0);
    // The second row (pin 7, 4/2) edited to 3/2: the merge question; Yes gives one sorted row.
    ui::Grid& g = f.fgCurrentExceptions;
    g.setRowCol(second, F::colBrightness);
    g.setText(second, F::colBrightness, "3");
    // The mark is set along with the value, because a direct write to the cell bypasses the user's
    // editing and validatePendingException() works on rows marked as pending.
    g.setText(second, F::colNeedsValidation, "1");
    ui().answerMessage(ui::MsgResult::Yes, std::string("There are other exceptions with this brightness/integration "
                                                       "combination.") + kCrLf +
                                               "Would you like to merge them into one exception?");
    EXPECT_TRUE(f.validatePendingException());
    // After the merge a search from behind the first U5 row finds nothing, and the remaining row
    // holds the pins of both: "1,2,5" and "7" give "1,2,5,7".
    EXPECT_EQ(rowOf("U5", rowOf("U5") + 1), -1);
    EXPECT_EQ(text(rowOf("U5"), F::colPins), "1,2,5,7");

    // Pins of no such pin and a "NO TEST" pin at once: code -3 with the invalid-pins line.
    world.pinOf("U5", 8).strFamily = "NO TEST";
    world.pinOf("U5", 8).strSubtype = "NO TESTGULLWING|DEFAULT|U5|8";
    const int row = rowOf("U5");
    g.setRowCol(row, F::colPins);
    // Typed into the Pins cell: the pin list follows the cell.
    f.editCurrentCell();
    ASSERT_TRUE(g.editing());
    // U5 has eight pins. Of the three entered, 1 is fine, 99 does not exist and 8 was just given a
    // "NO TEST" subtype, so both kinds of error meet in one check. The message names 8 and 99 in
    // sorted order and leaves 1 out.
    g.setEditText("1,99,8");
    ASSERT_TRUE(g.finishEditing());
    EXPECT_EQ(pinList(), (std::vector<std::string>{"1", "8", "99"}));
    ui().answerMessage(ui::MsgResult::Ok, std::string("Some pins specified are not valid and some are set to a subtype") +
                                              kCrLf + "which makes them invalid for camera settings." + kCrLf +
                                              "Please correct this problem." + kCrLf + kCrLf +
                                              "Current invalid pin(s):  8,99");
    EXPECT_FALSE(f.validatePendingException());
    // The mark stays on after a failure, so the row is checked again and cannot slip through
    // uncorrected.
    EXPECT_EQ(text(row, F::colNeedsValidation), "1");
    // The failure left the Pins cell in editing.
    ASSERT_TRUE(g.editing());
    // Blanks and commas alone come down to an empty pin list, which has a message of its own.
    g.setEditText(" , ");
    ASSERT_TRUE(g.finishEditing());
    ui().answerMessage(ui::MsgResult::Ok, "Pins must be assigned to the exception.");
    EXPECT_FALSE(f.validatePendingException());
    EXPECT_TRUE(ui().pendingAnswers().empty());
}

TEST_F(CameraEditing, AFailureBringsBackTheFailingRowAndItsDevice) {
    F& f = world.open();
    ui::Grid& g = f.fgCurrentExceptions;
    const int row = rowOf("U5");
    g.setText(row, F::colPins, "99");
    g.setText(row, F::colNeedsValidation, "1");
    // The form still shows the whole board here, so the device found after the check was chosen by
    // the failure handling and not by the test.
    ASSERT_EQ(f.cboDevice.text(), "None (View Board)");
    // The row change and the device choice it raises run the check again: they find nothing pending.
    ui().answerMessage(ui::MsgResult::Ok, std::string("One or more items in the pin list are not valid pins.") +
                                              kCrLf + "Please correct this problem." + kCrLf + kCrLf +
                                              "Current invalid pin(s):  99");
    EXPECT_FALSE(f.validatePendingException());
    EXPECT_EQ(f.cboDevice.text(), "U5");
    EXPECT_EQ(g.row(), row);
    EXPECT_EQ(g.col(), F::colPins);
    EXPECT_TRUE(g.editing());
    // The mark is "1" again at the end, although the nested checks found nothing pending. A row
    // left without it would count as valid.
    EXPECT_EQ(g.text(row, F::colNeedsValidation), "1");
    EXPECT_TRUE(ui().pendingAnswers().empty());
    // One message in total: the checks set off by the row change and the device choice must not
    // repeat it.
    EXPECT_EQ(ui().messages().size(), 1u);
}

TEST_F(CameraEditing, NewDefaultsEqualToAnExceptionAskOnceAndNoKeepsEverything) {
    F& f = world.open();
    // Board defaults and exceptions are edited in separate modes. Switching to the board mode
    // enables the default lists and locks the exceptions grid.
    ASSERT_TRUE(f.optEnableModifyBoard.user().click());
    EXPECT_TRUE(f.cboBrdTopBrightness.enabled());
    EXPECT_FALSE(f.fgCurrentExceptions.enabled());
    // 5/3 is what U6's exception holds. As a top default it would make that exception redundant,
    // hence the question at Finish.
    f.cboBrdTopBrightness.setText("5");
    f.cboBrdTopIntegration.setText("3");
    const std::string question =
        std::string("Applying these board level defaults will cause one or more exceptions to be removed.") + kCrLf +
        "Do you want to continue?";
    ui().answerMessage(ui::MsgResult::No, question);
    ASSERT_TRUE(f.cmdFinish.user().click());
    // No goes further than stopping Finish: the list returns to the stored default 1, the model is
    // untouched, U6 keeps its row and the form stays open.
    EXPECT_EQ(f.cboBrdTopBrightness.text(), "1");
    EXPECT_EQ(world.board().intTopContrast, 1);
    EXPECT_GT(rowOf("U6"), 0);
    EXPECT_TRUE(f.isLoaded());

    f.cboBrdTopBrightness.setText("5");
    f.cboBrdTopIntegration.setText("3");
    ui().answerMessage(ui::MsgResult::Yes, question);
    ASSERT_TRUE(f.cmdFinish.user().click());
    EXPECT_EQ(world.board().intTopContrast, 5);
    // U6's exception has been absorbed: with the same values as the new default, the device simply
    // follows the board.
    EXPECT_EQ(world.comp("U6").blnUseBoardCamera, true);
    EXPECT_TRUE(ui().pendingAnswers().empty());
}

TEST_F(CameraEditing, TypeAheadNarrowsUntilAMissStartsAgain) {
    F& f = world.open();
    const auto typeKey = [&](char c) {
        int k = c;
        f.cboDevice.keyPress.raise(k);
    };
    // "u" selects U1, the first device starting with it, and "u1" still matches it. "2" makes
    // "u12", which matches nothing: the selection stays and the collected text is dropped. If it
    // were kept, the following "u5" would be searched as part of a longer text and U5 would not be
    // found.
    typeKey('u');
    EXPECT_EQ(f.cboDevice.text(), "U1");
    typeKey('1');
    EXPECT_EQ(f.cboDevice.text(), "U1");
    typeKey('2');
    EXPECT_EQ(f.cboDevice.text(), "U1");  // no "U12": the search starts again
    typeKey('u');
    typeKey('5');
    EXPECT_EQ(f.cboDevice.text(), "U5");
    EXPECT_TRUE(f.cmdAddException.enabled());
}

TEST_F(CameraEditing, HeaderClicksSortAlternatelyAndKeepThePendingRow) {
    F& f = world.open();
    f.optFilterBoth.setValue(true);
    ui::Grid& g = f.fgCurrentExceptions;
    // Half the height of row 0 puts the click in the middle of the header.
    const float y = g.rowHeight(0) / 2.0f;
    const auto refDes = [&] {
        std::string s;
        for (int r = 1; r < g.rows(); ++r) s += g.text(r, F::colRefDes) + " ";
        return s;
    };
    ASSERT_TRUE(g.user().press(0, 0, 1, 0, 100, y));
    EXPECT_EQ(refDes(), "B1 R1 U5 U5 U6 ");
    // Another column: the order still alternates.
    ASSERT_TRUE(g.user().press(0, 3, 1, 0, static_cast<float>(g.colWidth(0) + g.colWidth(1) + 100), y));
    // The brightness values are 6, 3, 4, 5 and 2, so 6 on top means descending. The direction
    // flips with the click and is not remembered per column: the first click sorted ascending,
    // this one on another column descending.
    EXPECT_EQ(g.text(1, F::colBrightness), "6");
    // Exactly on a border: nothing is sorted.
    const std::string before = refDes();
    ASSERT_TRUE(g.user().press(0, 1, 1, 0, static_cast<float>(g.colWidth(0)), y));
    EXPECT_EQ(refDes(), before);
}

TEST_F(CameraEditing, ColouringMarksPinsByExceptionAndRedrawsOnlyChangedPins) {
    F& f = world.open();
    auto& vx = world.sandbox().viewer();
    // Logging is switched on before the device is chosen, since that choice already colours the
    // pins.
    vx.setLogging(true);
    f.cboDevice.setText("U5");
    const auto colours = [&] {
        std::vector<std::string> out;
        for (const auto& r : vx.callLog())
            if (r.member == vxeditor::VxMember::SetPinColour) out.push_back(r.arguments);
        return out;
    };
    const std::vector<std::string> first = colours();
    // 8 pins: 3, 4, 6, 8 green; 1, 2, 5, 7 red (no row current).
    ASSERT_EQ(first.size(), 8u);
    EXPECT_EQ(f.colHighlights->Item("1").toString(), "RED");
    EXPECT_EQ(f.colHighlights->Item("3").toString(), "GREEN");
    // The log is emptied between steps, so that the next count covers the row change alone.
    vx.clearCallLog();
    f.fgCurrentExceptions.setRowCol(rowOf("U5"), 0);
    // Only pins 1, 2 and 5 turn blue.
    EXPECT_EQ(colours().size(), 3u);
    EXPECT_EQ(f.colHighlights->Item("5").toString(), "BLUE");
    // Pin 7 belongs to U5's other exception and was red before. It keeps its colour and is not
    // sent to the viewer again, which is why three calls are expected and not eight.
    EXPECT_EQ(f.colHighlights->Item("7").toString(), "RED");

    vx.clearCallLog();
    f.cboDevice.setText("None (View Board)");
    EXPECT_FALSE(f.cmdAddException.enabled());
    bool cleared = false, zoomed = false;
    for (const auto& r : vx.callLog()) {
        // The flags are gathered over the whole log, as the two calls may come in either order and
        // between others.
        cleared |= r.member == vxeditor::VxMember::ClearPinColours;
        zoomed |= r.member == vxeditor::VxMember::ZoomExtents;
    }
    EXPECT_TRUE(cleared);
    EXPECT_TRUE(zoomed);
}

TEST_F(CameraEditing, ABottomDeviceAppliesTheBottomViewOnce) {
    F& f = world.open();
    f.optFilterBoth.setValue(true);
    world.sandbox().viewStateCalls.clear();
    f.cboDevice.setText("B1");
    f.cboDevice.setText("U5");
    f.cboDevice.setText("B1");
    const auto& calls = world.sandbox().viewStateCalls;
    // B1, U5, B1 means bottom, top, bottom: two bottom calls and one top call. A higher count
    // would mean that one device choice applied its view more than once.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "frmBoardOptEditCameraFile BR B top"), 2);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "frmBoardOptEditCameraFile BR T top"), 1);
}

TEST_F(CameraEditing, TheFiltersHideRowsAndListTheDevicesOfTheSide) {
    F& f = world.open();
    ui::Grid& g = f.fgCurrentExceptions;
    const auto shown = [&] {
        std::string s;
        for (int r = 1; r < g.rows(); ++r)
            if (!g.rowHidden(r)) s += g.text(r, F::colRefDes) + " ";
        return s;
    };
    ASSERT_TRUE(f.optFilterBottom.user().click());
    EXPECT_EQ(shown(), "B1 ");
    // The device list holds the entry for the whole board besides the devices, so one bottom
    // device makes 2 entries. With both sides it is that entry, the nine top devices and B1, 11
    // together.
    EXPECT_EQ(f.cboDevice.listCount(), 2);
    EXPECT_EQ(f.cboDevice.list(1), "B1");
    EXPECT_EQ(f.cboDevice.text(), "None (View Board)");
    EXPECT_FALSE(f.cmdAddException.enabled());
    ASSERT_TRUE(f.optFilterBoth.user().click());
    EXPECT_EQ(shown(), "R1 U5 U5 U6 B1 ");
    EXPECT_EQ(f.cboDevice.listCount(), 11);
    // The device filter with a device current: that device's rows only.
    f.cboDevice.setText("U5");
    ASSERT_TRUE(f.chkFilterDevice.user().click());
    EXPECT_EQ(shown(), "U5 U5 ");
    // The device filter stays ticked here but has no device to filter by, so the rows are shown as
    // if it were off.
    f.cboDevice.setText("None (View Board)");
    EXPECT_EQ(shown(), "R1 U5 U5 U6 B1 ");
    ASSERT_TRUE(f.chkFilterDevice.user().click());
    EXPECT_EQ(shown(), "R1 U5 U5 U6 B1 ");
}

TEST_F(CameraEditing, SpaceOnAllPinsOfAPinExceptionAsksToRemoveTheDevicesOtherRows) {
    F& f = world.open();
    f.cboDevice.setText("U5");
    ui::Grid& g = f.fgCurrentExceptions;
    const int first = rowOf("U5");
    g.setRowCol(first, F::colAllPins);
    const std::string question = std::string("There are other exceptions defined using this device.") + kCrLf +
                                 "Do you want to remove those exceptions and use" + kCrLf +
                                 "this one to define a camera exception for all pins?";
    // No keeps both the second U5 row and the pins of the first, so the same key can raise the
    // same question again.
    ui().answerMessage(ui::MsgResult::No, question);
    ASSERT_TRUE(g.user().key(32));
    EXPECT_GT(rowOf("U5", first + 1), 0);
    EXPECT_EQ(text(first, F::colPins), "1,2,5");
    ui().answerMessage(ui::MsgResult::Yes, question);
    ASSERT_TRUE(g.user().key(32));
    const int row = rowOf("U5");
    EXPECT_EQ(rowOf("U5", row + 1), -1);
    EXPECT_EQ(g.row(), row);
    EXPECT_EQ(text(row, F::colPins), "ALL");
    EXPECT_NE(text(row, F::colAllPins), "0");
    // The row now covers pins that were never checked under it, so it is marked for validation.
    EXPECT_EQ(text(row, F::colNeedsValidation), "1");
    EXPECT_EQ(pinList(), (std::vector<std::string>{"ALL"}));
    EXPECT_TRUE(ui().pendingAnswers().empty());
}

TEST_F(CameraEditing, RemovingTheLastExceptionOfTheDeviceShowsTheBoard) {
    F& f = world.open();
    f.cboDevice.setText("U6");
    // U6 has a single row, and choosing the device makes it current. Remove acts on the current
    // row, so this is checked first.
    ASSERT_EQ(f.fgCurrentExceptions.row(), rowOf("U6"));
    ASSERT_TRUE(f.cmdRemove.user().click());
    EXPECT_EQ(f.cboDevice.text(), "None (View Board)");
    EXPECT_EQ(f.fgCurrentExceptions.row(), -1);
    EXPECT_EQ(f.lstPins.listCount(), 0);
    EXPECT_TRUE(f.blnExceptionsChanged);
    // With another row of the device left, that row becomes current.
    f.cboDevice.setText("U5");
    // U5 has two rows and choosing the device makes neither of them current, so the test picks the
    // first one itself before removing it.
    f.fgCurrentExceptions.setRowCol(rowOf("U5"), 0);
    ASSERT_TRUE(f.cmdRemove.user().click());
    EXPECT_EQ(f.fgCurrentExceptions.row(), rowOf("U5"));
    EXPECT_EQ(text(f.fgCurrentExceptions.row(), F::colPins), "7");
}

TEST_F(CameraEditing, PinPicksOfAnotherDeviceOrANoTestPinAskOrRefuse) {
    F& f = world.open();
    f.cboDevice.setText("U6");
    world.pinOf("U6", 4).strFamily = "NO LOAD";
    world.pinOf("U6", 4).strSubtype = "NO LOADGULLWING|DEFAULT|U6|4";
    ui().answerMessage(ui::MsgResult::Ok, std::string("The pin is set to a subtype which makes it") + kCrLf +
                                              "invalid for camera settings.");
    pick("COMP/PIN", "U6/4");
    EXPECT_EQ(text(rowOf("U6"), F::colPins), "ALL");
    const std::string other = std::string("The pin selected does not belong to the current device.") + kCrLf + kCrLf +
                              "Would you like to view the device selected?";
    ui().answerMessage(ui::MsgResult::No, other);
    pick("COMP/PIN", "U5/1");
    EXPECT_EQ(f.cboDevice.text(), "U6");
    // Yes only changes the device shown. The pick is not carried on to U5, or pin 1 would have
    // been toggled out of its "1,2,5".
    ui().answerMessage(ui::MsgResult::Yes, other);
    pick("COMP/PIN", "U5/1");
    EXPECT_EQ(f.cboDevice.text(), "U5");
    // No exception changed.
    EXPECT_EQ(text(rowOf("U5"), F::colPins), "1,2,5");
    EXPECT_TRUE(ui().pendingAnswers().empty());
}

TEST_F(CameraEditing, ValuesOutOfRangeAreNamedOnceShownNearestAndStoredOnlyAtFinish) {
    world.board().intTopContrast = 9;
    world.comp("U6").intIntegrations = 7;
    // The message comes up while the form loads, so its answer has to be in the queue before
    // open(). No text is given with it; the wording is checked in parts below.
    ui().answerMessage(ui::MsgResult::Ok);
    F& f = world.open();
    ASSERT_EQ(ui().messages().size(), 1u);
    // This local name hides the fixture's text(), which is why the grid is read with this->text()
    // further down.
    const std::string text = ui().messages()[0].text;
    EXPECT_NE(text.find("Board MAIN: top brightness 9 shown as 7"), std::string::npos) << text;
    EXPECT_NE(text.find("device U6 integration: 7 shown as 4"), std::string::npos) << text;
    EXPECT_EQ(f.cboBrdTopBrightness.text(), "7");
    EXPECT_EQ(this->text(rowOf("U6"), F::colIntegration), "4");
    // The nearest allowed value, 7 for 9, appears in the form alone. The model keeps the 9 until
    // Finish, and Cancel leaves U6's 7 in place as well.
    EXPECT_EQ(world.board().intTopContrast, 9);
    ui().answerMessage(ui::MsgResult::Ok, "Any changes made since entering this process will be lost.");
    ASSERT_TRUE(f.cmdCancel.user().click());
    EXPECT_EQ(world.comp("U6").intIntegrations, 7);
}

}  // namespace
