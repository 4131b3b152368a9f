// Adjust Camera Settings through its controls: loading from the model, adding
// and removing exceptions, validation, the store at Finish, Cancel, and the
// colouring of the CAD view.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CameraWorld.h"
#include "WholeProjectFile.h"
#include "app/mdlMainEnvironment.h"
#include "compat/Text.h"
#include "shell/main/mdiPlexora.h"
#include "ui/Forms.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/VxDocument.h"
#include "vxeditor/VxEntity.h"
#include "vxeditor/VxMember.h"

namespace {

using camera_test::CameraWorld;
using F = frmBoardOptEditCameraFile;

// Checks the form against the model in both directions. Helpers turn grid rows, pins and devices
// into short strings, so that one expected text covers several fields. The world is built anew for
// each test, which allows a test to change the model freely before it opens the form.
class CameraForm : public ::testing::Test {
protected:
    // The data rows as "refdes pins brightness/integration side hidden?".
    std::vector<std::string> rows() {
        std::vector<std::string> out;
        ui::Grid& g = form().fgCurrentExceptions;
        for (int r = 1; r < g.rows(); ++r)
            out.push_back(g.text(r, F::colRefDes) + " " + g.text(r, F::colPins) + " " + g.text(r, F::colBrightness) +
                          "/" + g.text(r, F::colIntegration) + " " + g.text(r, F::colSurface) +
                          (g.rowHidden(r) ? " hidden" : ""));
        return out;
    }
    // Includes the first entry, "None (View Board)", and keeps the order of the list.
    std::vector<std::string> devices() {
        std::vector<std::string> out;
        for (int i = 0; i < form().cboDevice.listCount(); ++i) out.push_back(form().cboDevice.list(i));
        return out;
    }
    int rowOf(const std::string& refDes, int from = 1) {
        ui::Grid& g = form().fgCurrentExceptions;
        for (int r = from; r < g.rows(); ++r)
            if (g.text(r, F::colRefDes) == refDes) return r;
        return -1;
    }
    F& form() { return world.form(); }
    // Reads the model and not the form, as "brightness/integration". After Finish, "-1/-1" is what
    // a pin without a setting of its own gives.
    std::string pinCamera(const std::string& refDes, int n) {
        const clsSubtypePin& p = world.pinOf(refDes, n);
        return std::to_string(p.intContrast) + "/" + std::to_string(p.intIntegrations);
    }
    // The board flag is looked at first, so a device that follows the board reads "board" whatever
    // its other flag says. "pins" means that neither flag is set and the settings are held by the
    // pins, as with U5, which gives "pins -1/-1" once it has been written back.
    std::string deviceCamera(const std::string& refDes) {
        const clsComponent& c = world.comp(refDes);
        return std::string(c.blnUseBoardCamera ? "board" : c.blnThisCameraForAllPins ? "all" : "pins") + " " +
               std::to_string(c.intContrast) + "/" + std::to_string(c.intIntegrations);
    }

    CameraWorld world;
};

TEST_F(CameraForm, LoadingShowsTheModelsExceptionsAndTheTopDevices) {
    F& f = world.open();
    EXPECT_EQ(mdiPlexora::instance().splitter.pane(0).form(), &f);
    EXPECT_EQ(ui::Forms::focused(), &f.cmdCancel);
    EXPECT_EQ(g_clsPlexora->strActiveForm, "frmBoardOptEditCameraFile");
    EXPECT_EQ(rows(), (std::vector<std::string>{"R1 ALL 6/4 T", "U5 1,2,5 3/2 T", "U5 7 4/2 T", "U6 ALL 5/3 T",
                                                "B1 ALL 2/2 B hidden"}));
    const int u5 = rowOf("U5");
    // The pin map travels with its row as an object in a cell. The cast to a reference reads it in
    // place and throws if the cell holds some other type, so a row without a map fails the test
    // here. Pins 1, 2 and 5 give three entries.
    const auto& map = std::any_cast<const F::PinMap&>(f.fgCurrentExceptions.cellData(u5, F::colPinMap));
    EXPECT_EQ(map.size(), 3u);
    EXPECT_EQ(f.fgCurrentExceptions.text(rowOf("R1"), F::colAllPinsAsOne), "1");
    for (int r = 1; r < f.fgCurrentExceptions.rows(); ++r) {
        EXPECT_EQ(f.fgCurrentExceptions.text(r, F::colNeedsValidation), "0");
        EXPECT_EQ(f.fgCurrentExceptions.text(r, F::colChanged), "0");
    }
    // Caseless, "R10" before "R2"; U8 is not eligible, U9 has no package, B1 is on the bottom.
    EXPECT_EQ(devices(), (std::vector<std::string>{"None (View Board)", "C1", "R1", "R10", "R2", "U1", "U2", "U5",
                                                   "U6", "U7"}));
    EXPECT_EQ(f.cboDevice.text(), "None (View Board)");
    EXPECT_FALSE(f.cmdAddException.enabled());
    EXPECT_TRUE(f.optEnableModifyExceptions.value());
    EXPECT_TRUE(f.optFilterTop.value());
    EXPECT_FALSE(f.cboBrdTopBrightness.enabled());
    // No row is current after loading, although the grid is filled; -1 keeps row-based actions
    // from hitting an exception the user never chose.
    EXPECT_EQ(f.fgCurrentExceptions.row(), -1);
    // Loading changed nothing in the model, U8 included.
    EXPECT_EQ(pinCamera("U8", 1), "2/2");
    EXPECT_EQ(deviceCamera("U8"), "pins 1/1");
    const auto log = steps_test::StepsWorld::logTexts("LogCameraSettings.log");
    EXPECT_EQ(std::count(log.begin(), log.end(), "Start Camera Settinigs Form Load"), 1);
}

TEST_F(CameraForm, TheExceptionLevelListsStartFromTheDifferenceOfTheDefaults) {
    struct Case {
        int top, bottom;
        const char* brightness;
        int topI, bottomI;
        const char* integration;
    } cases[] = {{1, 1, "0", 1, 1, "2"}, {3, 5, "2", 1, 3, "1"}, {1, 3, "2", 2, 2, "2"}, {7, 0, "0", 4, 1, "2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.top) + " " + std::to_string(c.bottom));
        clsBoard& b = world.board();
        // The defaults go into the model before the form opens, because the lists are filled from
        // them at load.
        b.intTopContrast = c.top;
        b.intBottomContrast = c.bottom;
        b.intTopIntegrations = c.topI;
        b.intBottomIntegrations = c.bottomI;
        F& f = world.open();
        // Defaults of 1 and 3 differ by 2 and give "2". With 7 on top and 0 on the bottom the list
        // starts at "0", so a top value above the bottom one does not put its difference into the
        // list.
        EXPECT_EQ(f.cboDfltBrightness.text(), c.brightness);
        EXPECT_EQ(f.cboDfltIntegration.text(), c.integration);
        EXPECT_EQ(f.cboBrdTopBrightness.text(), std::to_string(c.top));
        EXPECT_EQ(f.cboBrdBotIntegration.text(), std::to_string(c.bottomI));
        world.ui().answerMessage(ui::MsgResult::Ok);
        // Cancel closes the form, so the next round loads it again with its own defaults. It shows
        // a message, for which an answer is queued in every round.
        ASSERT_TRUE(f.cmdCancel.user().click());
    }
}

TEST_F(CameraForm, FinishWithoutEditsWritesTheDefaultsOnly) {
    g_clsPlexora->blnSave = false;
    // State and save flag start from values that differ from the expected ones, so that 3 and true
    // can only come from Finish.
    world.board().intStateOptEditCameraFile = 4;
    F& f = world.open();
    ASSERT_TRUE(f.cmdFinish.user().click());
    EXPECT_EQ(mdiPlexora::instance().splitter.pane(0).form(), &world.menu());
    EXPECT_EQ(world.board().intStateOptEditCameraFile, 3);
    EXPECT_TRUE(g_clsPlexora->blnSave);
    EXPECT_EQ(world.board().intTopContrast, 1);
    EXPECT_EQ(world.board().intBottomIntegrations, 3);
    // Exceptions that were not edited come through Finish with their values, for a whole device as
    // well as for single pins.
    EXPECT_EQ(deviceCamera("U6"), "all 5/3");
    EXPECT_EQ(pinCamera("U5", 5), "3/2");
    EXPECT_EQ(deviceCamera("U9"), "pins 1/1");
    EXPECT_EQ(pinCamera("U9", 1), "5/4");
    // The ineligible device is reset now, at Finish.
    EXPECT_EQ(deviceCamera("U8"), "board -1/-1");
    EXPECT_EQ(pinCamera("U8", 1), "-1/-1");
    // Finish writes no step log lines.
    const auto log = steps_test::StepsWorld::logTexts("LogCameraSettings.log");
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& s) { return s.find("Finish") != std::string::npos; }), 0);
}

TEST_F(CameraForm, RemovingARowRewritesOnlyTheLoadedDevices) {
    F& f = world.open();
    f.cboDevice.setText("U6");
    ASSERT_EQ(f.fgCurrentExceptions.row(), rowOf("U6"));
    ASSERT_TRUE(f.cmdRemove.user().click());
    EXPECT_EQ(rowOf("U6"), -1);
    EXPECT_EQ(f.cboDevice.text(), "None (View Board)");
    EXPECT_EQ(f.lstPins.listCount(), 0);
    ASSERT_TRUE(f.cmdFinish.user().click());
    // With its row gone, U6 follows the board again, and -1/-1 replaces the old 5/3 on the device
    // and on its eight pins.
    EXPECT_EQ(deviceCamera("U6"), "board -1/-1");
    for (int n = 1; n <= 8; ++n) EXPECT_EQ(pinCamera("U6", n), "-1/-1");
    // U5 written back from its rows through the pin maps; the others as they were.
    EXPECT_EQ(deviceCamera("U5"), "pins -1/-1");
    for (int n : {1, 2, 5}) EXPECT_EQ(pinCamera("U5", n), "3/2") << n;
    EXPECT_EQ(pinCamera("U5", 7), "4/2");
    // Pin 3 is in neither of U5's rows. Writing the device back must clear such pins, or a setting
    // taken out in the form would live on in the model.
    EXPECT_EQ(pinCamera("U5", 3), "-1/-1");
    EXPECT_EQ(deviceCamera("R1"), "all 6/4");
    EXPECT_EQ(deviceCamera("B1"), "all 2/2");
    EXPECT_EQ(deviceCamera("U7"), "board -1/-1");
    // U9 had no row (no package): its exceptions are kept.
    EXPECT_EQ(pinCamera("U9", 1), "5/4");
    EXPECT_EQ(deviceCamera("U9"), "pins 1/1");
}

TEST_F(CameraForm, CancelAfterEditsChangesNothing) {
    g_clsPlexora->blnSave = false;
    // The second board type is added before the snapshot is taken, so that the comparison also
    // covers a board the form does not show.
    steps_test::addSecondBoardType(world.project());
    const steps_test::WholeProjectFile saved;
    F& f = world.open();
    f.cboDevice.setText("U6");
    f.cmdRemove.user().click();
    f.cboDevice.setText("U2");
    ASSERT_TRUE(f.cmdAddException.user().click());
    world.ui().answerMessage(ui::MsgResult::Ok, "Any changes made since entering this process will be lost.");
    ASSERT_TRUE(f.cmdCancel.user().click());
    // The project is compared with the snapshot from before the form opened, with
    // shownFormAllowance() as the one difference let through. By then U6's row had been removed
    // and one for U2 added, so both kinds of edit must have stayed in the grid.
    EXPECT_TRUE(saved.unchanged({steps_test::shownFormAllowance()}));
    EXPECT_EQ(mdiPlexora::instance().splitter.pane(0).form(), &world.menu());
    EXPECT_EQ(deviceCamera("U6"), "all 5/3");
    EXPECT_EQ(deviceCamera("U2"), "board 1/1");
    EXPECT_EQ(deviceCamera("U8"), "pins 1/1");
    EXPECT_EQ(world.board().intStateOptEditCameraFile, 0);
    EXPECT_FALSE(g_clsPlexora->blnSave);
}

TEST_F(CameraForm, AddGivesAWholeDeviceRowAPinRowOrTheExistingRow) {
    F& f = world.open();
    f.cboDevice.setText("U2");
    ASSERT_TRUE(f.cmdAddException.user().click());
    int u2 = rowOf("U2");
    ASSERT_GT(u2, 0);
    ui::Grid& g = f.fgCurrentExceptions;
    EXPECT_EQ(g.row(), u2);
    EXPECT_NE(g.text(u2, F::colAllPins), "0");
    EXPECT_EQ(g.text(u2, F::colPins), "ALL");
    // The settings come from the exception level lists as they stood after loading. Top and bottom
    // brightness defaults of 1 and 3 give 2, integration defaults of 1 and 3 give 1.
    EXPECT_EQ(g.text(u2, F::colBrightness) + "/" + g.text(u2, F::colIntegration), "2/1");
    EXPECT_EQ(g.text(u2, F::colNeedsValidation), "1");
    EXPECT_EQ(g.text(u2, F::colChanged), "1");
    EXPECT_TRUE(std::any_cast<F::PinMap>(g.cellData(u2, F::colPinMap)).empty());

    // The same again selects that row.
    bool reused = false;
    // The return value says that there is a row to work with, and reused whether it was there
    // before. An existing row is therefore a success and not an error.
    ASSERT_TRUE(f.addException(reused));
    EXPECT_TRUE(reused);
    EXPECT_EQ(rowOf("U2", u2 + 1), -1);

    // U5 has pin rows: a pin row "Add Pins".
    f.cboDevice.setText("U5");
    // Brightness 6 is a setting neither of U5's rows has, so no row can be reused. As the device
    // already has pin rows, the new one must be a pin row too; a whole-device row would overlap
    // them.
    f.cboDfltBrightness.setText("6");
    ASSERT_TRUE(f.addException(reused));
    EXPECT_FALSE(reused);
    const int added = g.row();
    EXPECT_EQ(g.text(added, F::colRefDes), "U5");
    EXPECT_EQ(g.text(added, F::colAllPins), "0");
    EXPECT_EQ(g.text(added, F::colPins), "Add Pins");
    EXPECT_EQ(f.txtAddPin.text(), "Add Pins");
    // The row that was there before still has its map of three pins; adding a row must not disturb
    // the maps of the others.
    EXPECT_EQ(std::any_cast<F::PinMap>(g.cellData(rowOf("U5"), F::colPinMap)).size(), 3u);
}

TEST_F(CameraForm, SettingsEqualToTheSidesDefaultsAreRefused) {
    F& f = world.open();
    f.cboDevice.setText("U2");
    f.cboDfltBrightness.setText("1");
    f.cboDfltIntegration.setText("1");
    world.ui().answerMessage(ui::MsgResult::Ok,
                             "The exception level camera settings are the same as the top board defaults.\r\n\r\n"
                             "To add a new exception with a device on the top surface,\r\n"
                             "you must first change your exception level camera settings.");
    const int before = f.fgCurrentExceptions.rows();
    f.cmdAddException.user().click();
    EXPECT_EQ(f.fgCurrentExceptions.rows(), before);
    // The same settings for a bottom device are no bottom defaults (3/3): a row is added.
    f.optFilterBoth.setValue(true);
    f.cboDevice.setText("B1");
    f.cboDfltBrightness.setText("1");
    f.cboDfltIntegration.setText("1");
    bool reused = false;
    ASSERT_TRUE(f.addException(reused));
    EXPECT_EQ(f.fgCurrentExceptions.rows(), before);  // B1 has a whole-device row: selected, not added
    EXPECT_TRUE(reused);
    // B1 has a row that was selected a moment ago, yet 3/3 is refused. The comparison with the
    // defaults of the device's side therefore comes before the search for a row to reuse.
    f.cboDfltBrightness.setText("3");
    f.cboDfltIntegration.setText("3");
    world.ui().answerMessage(ui::MsgResult::Ok,
                             "The exception level camera settings are the same as the bottom board defaults.\r\n\r\n"
                             "To add a new exception with a device on the bottom surface,\r\n"
                             "you must first change your exception level camera settings.");
    EXPECT_FALSE(f.addException(reused));
    EXPECT_TRUE(world.ui().pendingAnswers().empty());
}

TEST_F(CameraForm, WhatTheNeutralColouringHidIsShownAgainWhenTheFormCloses) {
    vxeditor::VxControl& vx = world.sandbox().viewer();
    // A pin shape of the program's class inside the board's geometry "2".
    int16_t geom = 0;
    while (!vx.document().geometry(2)) ASSERT_EQ(vx.addGeometry("G" + std::to_string(geom), 1, 0, geom), 0);
    int16_t shape = 0;
    ASSERT_EQ(vx.addGeometry("PINSHAPE", 1, 0, shape), 0);
    int32_t pos = 0;
    ASSERT_EQ(vx.addInsert(2, shape, "U5-1", 2, 1, 1, 0, 0, -1, pos), 0);
    ASSERT_EQ(vx.setEntityClassWord(2, pos, 0x1000000), 0);

    // The call returns the positions of the entities it hid. That list is the only record kept
    // here of what has to be shown again, so it is passed on to ocxShowHiddenEntities(), which
    // turns those entities on.
    const std::vector<int32_t> hidden = F::ocxOverrideBoardColor(2);
    EXPECT_EQ(hidden, (std::vector<int32_t>{pos}));
    EXPECT_FALSE(vx.document().entity(pos)->shown);
    F::ocxShowHiddenEntities(2, hidden);
    EXPECT_TRUE(vx.document().entity(pos)->shown);

    // Both ways out of the form have to undo the hiding. Each pass opens the form anew and first
    // checks that the shape is hidden, so the later check cannot pass on a shape that was visible
    // throughout.
    for (bool finish : {true, false}) {
        SCOPED_TRACE(finish ? "Finish" : "Cancel");
        F& f = world.open();
        EXPECT_FALSE(vx.document().entity(pos)->shown);
        if (finish) {
            ASSERT_TRUE(f.cmdFinish.user().click());
        } else {
            world.ui().answerMessage(ui::MsgResult::Ok);
            ASSERT_TRUE(f.cmdCancel.user().click());
        }
        EXPECT_TRUE(vx.document().entity(pos)->shown);
    }
}

TEST_F(CameraForm, AfterFinishReopeningShowsTheSameRowsAndCameraNdfHoldsThem) {
    F& f = world.open();
    f.cboDevice.setText("U2");
    f.cboDfltBrightness.setText("4");
    f.cboDfltIntegration.setText("3");
    ASSERT_TRUE(f.cmdAddException.user().click());
    // U2 as a pin exception of pins 1 and 3.
    f.fgCurrentExceptions.setCol(F::colAllPins);
    // The space bar on the All Pins column turns the new whole-device row into a pin exception.
    // Its pins are then written straight into the cell, so loadPinList() has to follow before
    // Finish uses the row.
    ASSERT_TRUE(f.fgCurrentExceptions.user().key(32));
    f.fgCurrentExceptions.setText(f.fgCurrentExceptions.row(), F::colPins, "2,3");
    f.loadPinList();
    ASSERT_TRUE(f.cmdFinish.user().click());
    const std::vector<std::string> stored = {"R1 ALL 6/4 T", "U2 2,3 4/3 T", "U5 1,2,5 3/2 T", "U5 7 4/2 T",
                                             "U6 ALL 5/3 T", "B1 ALL 2/2 B hidden"};
    EXPECT_EQ(pinCamera("U2", 3), "4/3");
    world.open();
    std::vector<std::string> reopened = rows();
    // The row order after reopening is not part of this check, so the top rows are sorted like the
    // expected ones. The last row is left out: B1 has to stand at the end as loaded, while a full
    // sort would move it to the front.
    std::sort(reopened.begin(), reopened.end() - 1);
    EXPECT_EQ(reopened, stored);
    world.ui().answerMessage(ui::MsgResult::Ok);
    form().cmdCancel.user().click();

    std::string folder = mdlMain::g_strNdfRoot;
    const bool exported = steps_test::StepsWorld::exportNdfs(folder);
    ASSERT_TRUE(exported) << folder;
    std::vector<std::string> lines;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder)) {
        // The file is looked for by name below the whole folder, without regard to case. If
        // several boards have one, their lines are gathered together.
        if (compat::upperCase(e.path().filename().string()) != "CAMERA.NDF") continue;
        std::ifstream in(e.path());
        for (std::string line; std::getline(in, line);) {
            // getline() stops at the line feed and leaves a carriage return at the end of the
            // line, which is cut off here. Empty lines and those starting with "#" are skipped, so
            // a match below cannot come from a comment.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (!line.empty() && line[0] != '#') lines.push_back(line);
        }
    }
    const auto holds = [&](const std::string& text) {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
    };
    // The defaults are written as brightness x integration: 1x1 for the top and 3x3 for the
    // bottom.
    EXPECT_TRUE(holds(".DEFAULT_FG_INDEX: 1x1"));
    EXPECT_TRUE(holds(".DEFAULT_FG_INDEX: 3x3"));
    // A pin exception is followed by its pin: 4x3 for U2's pin 3, then 3x2 and 4x2 for U5's pins 5
    // and 7. The whole-device settings of U6 and B1 are looked up without one. The leading blank
    // keeps a match from starting in the middle of a longer number.
    EXPECT_TRUE(holds(" 4x3 3"));
    EXPECT_TRUE(holds(" 3x2 5"));
    EXPECT_TRUE(holds(" 4x2 7"));
    EXPECT_TRUE(holds(" 5x3"));
    EXPECT_TRUE(holds(" 2x2"));
}

TEST_F(CameraForm, NormalizeListReadsBlanksTabsAndRunsOfCommas) {
    // Blanks and tabs go, a run of commas counts as one, and a list of nothing but commas becomes
    // empty. This keeps empty pin names out of the list.
    EXPECT_EQ(F::normalizeList(" 1,\t2,,3 ", ","), "1,2,3");
    EXPECT_EQ(F::normalizeList(",,,", ","), "");
    // The reference designator is raised to upper case, so "r12" and "R12" share a key. The
    // expected text is split after "\x7f" because a hex escape takes in all hex digits that
    // follow; written together, the 3 would become part of it.
    EXPECT_EQ(F::makeExceptionKey("r12", 3, 2), std::string("R12\x7f" "3\x7f" "2"));
}

}  // namespace
