// Set Board Thickness Point on the CAD-imported board B: picks in the viewer,
// Finish, a save and an open giving the group back, and the NDF export's
// ".THICKNESS_PADS:" line.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CadProjectWorld.h"
#include "StepsFixture.h"
#include "WholeProjectFile.h"
#include "app/clsPlexora.h"
#include "app/mdlMainEnvironment.h"
#include "compat/Text.h"
#include "model/clsBoard.h"
#include "model/clsBoardThicknessPointGroup.h"
#include "model/colBoardThicknessPins.h"
#include "model/clsBoardThicknessPoints.h"
#include "model/clsComponent.h"
#include "model/clsProject.h"
#include "model/clsSubtypePin.h"
#include "model/colBoardThicknessGroups.h"
#include "model/clsLandPattern.h"
#include "model/clsPad.h"
#include "model/colComponents.h"
#include "model/colLandPatterns.h"
#include "model/colPads.h"
#include "model/colSubtypePins.h"
#include "app/ShellForms.h"
#include "shell/main/frmPlexoraControlPanel.h"
#include "shell/main/frmPlexoraGraphicPanel.h"
#include "steps/boardthickness/frmBoardOptSetBoardThicknessPoint.h"
#include "steps/optionmenus/OptionMenuForm.h"
#include "steps/optionmenus/frmBoardOptControl.h"
#include "ui/ScriptedUi.h"
#include "vxeditor/VxControl.h"

namespace {

using Form = frmBoardOptSetBoardThicknessPoint;
using Strings = std::vector<std::string>;

// Drives the board thickness form the way an operator would: open() brings the form up through the
// option menu, pick() clicks a pad in the viewer and hands the result to the graphic panel, and
// exportedLines() reads back what the export wrote. The tests then compare three places that must
// agree: the form's own pin data and grid, the board's model after Finish or Cancel, and the
// written files. A project has to exist in w before open(), and open() has to run before pick(),
// which neither loads the form nor prepares the viewer.
class ThicknessImportedBoard : public ::testing::Test {
protected:
    steps_test::CadProjectWorld w;

    void SetUp() override {
        OptionMenuForm::registerMenus();
        Form::registerStep();
    }
    // Uses EXPECT rather than ASSERT because gtest's ASSERT macros return without a value and so
    // cannot stand in a function that returns a reference. A failed opening is therefore recorded,
    // but the calling test carries on.
    Form& open() {
        frmPlexoraControlPanel& cp = frmPlexoraControlPanel::instance();
        cp.cmdBoardOptionalProcesses.setEnabled(true);
        cp.fraBoardProcesses.setEnabled(true);
        auto& menu = ShellForms::get<frmBoardOptControl>(frmBoardOptControl::kName);
        // A test that opens the form a second time may find the menu still showing, so the button
        // is clicked only when it is not.
        if (!menu.visible()) { EXPECT_TRUE(cp.cmdBoardOptionalProcesses.user().click()); }
        EXPECT_TRUE(OptionProcessForm::openProcess(menu, Form::kName, "Set Board Thickness Point"));
        Form& f = ShellForms::get<Form>(Form::kName);
        w.showOnlyBoard("B");
        w.viewer().setPickFilter(2);
        return f;
    }
    // Clicks the pad of the component's pin (where its subtype pin lies, or its
    // land-pattern pad on an unturned component without them) and hands what the
    // viewer picked to the graphic panel; the texts shown. Pads turned 45
    // degrees overlap, so another pad of the component may answer.
    Strings pick(const std::string& component, const std::string& pin) {
        const auto& c = w.board("B").colComponents()->Item(component);
        double x = c->sglX, y = c->sglY;
        // The two branches work differently: a subtype pin holds absolute board coordinates, which
        // replace x and y, while a land-pattern pad holds an offset, which is added to the
        // component's position. That sum is right only when the component is not turned.
        if (c->colSubtypePins()->Exists(pin)) {
            x = c->colSubtypePins()->Item(pin)->dblAbsXLoc;
            y = c->colSubtypePins()->Item(pin)->dblAbsYLoc;
        } else {
            const auto& pad = w.board("B").colLandPatterns()->Item(std::to_string(c->intGeometrynumber))
                                  ->colPads()->Item(pin);
            x += pad->sglXLocation;
            y += pad->sglYLocation;
        }
        // Clearing the earlier records makes the returned texts those of this pick alone, so an
        // empty result means the pad was taken without any message.
        w.ui().clearRecords();
        EXPECT_EQ(w.viewer().pickAt(x, y), 0) << component << "/" << pin;
        std::string keyword, value;
        w.viewer().getSelectedItem(keyword, value);
        EXPECT_EQ(keyword, "Comp/Pin");
        if (std::fabs(c->sglRotation - 45) > 1e-3) {
            EXPECT_EQ(value, component + "/" + pin);
        } else {
            // Searching backwards from position 0 is a starts-with test. The slash belongs to the
            // prefix, so for U1 a value such as U12/3 would not match.
            EXPECT_EQ(value.rfind(component + "/", 0), 0u) << value;
        }
        frmPlexoraGraphicPanel::instance().VXEditor_ItemSelected(keyword, value);
        Strings texts;
        for (const auto& m : w.ui().messages()) texts.push_back(m.text);
        return texts;
    }
    // The lines of the exported board.ndf files that start with `prefix`.
    Strings exportedLines(const std::string& prefix) {
        std::string folder = mdlMain::g_strNdfRoot;
        const bool exported = steps_test::StepsWorld::exportNdfs(folder);
        // The last message shown serves as the failure text; the empty check is needed because
        // back() on an empty list is undefined.
        EXPECT_TRUE(exported) << (w.ui().messages().empty() ? std::string() : w.ui().messages().back().text);
        Strings lines;
        // Lines from all matching files under the root go into one list, in the directory
        // iterator's unspecified order. A caller that expects exactly one line thereby also checks
        // that no other board file has one.
        for (const auto& e : std::filesystem::recursive_directory_iterator(folder)) {
            if (compat::upperCase(e.path().filename().string()) != "BOARD.NDF") continue;
            std::ifstream in(e.path());
            for (std::string line; std::getline(in, line);) {
                // getline leaves the carriage return of a CRLF ending in place where the platform
                // does not translate it, and whole-line comparisons would then fail.
                if (!line.empty() && line.back() == '\r') line.pop_back();
                if (line.rfind(prefix, 0) == 0) lines.push_back(line);
            }
        }
        return lines;
    }
};

TEST_F(ThicknessImportedBoard, PicksMakeAGroupThatSaveOpenAndTheExportKeep) {
    ASSERT_TRUE(w.newBoardBProject());
    w.project().blnWorkByPinName = false;
    Form& f = open();
    ASSERT_EQ(f.cboShowSide_.text(), "Both");  // B-1 unmirrored, B-2 mirrored

    // U2 turned 90: pads 1 to 4 lie in one row along X.
    for (const char* pin : {"1", "2", "3"}) EXPECT_EQ(pick("U2", pin), Strings{}) << pin;
    // Element 0 of varGroupData is the pin count of the first group, which the grid shows in row
    // 1, below the header row.
    ASSERT_EQ(f.varGroupData.at(0), 3);
    EXPECT_EQ(f.fgBoardThicknessPoints.text(1, 0), "U2");
    EXPECT_EQ(f.fgBoardThicknessPoints.text(1, 1), "1,2,3");
    const Form::PinSlot& first = f.varPinData[0][0];
    EXPECT_NEAR(first.dblXMax - first.dblXMin, 20, 1e-3);  // the 60 x 20 pad turned with the device
    EXPECT_NEAR(first.dblYMax - first.dblYMin, 60, 1e-3);
    EXPECT_TRUE(f.cmdFinish.enabled());

    const std::string row = "All pins in a board thickness group must be in a single row.\n\nPin 9 does not align "
                            "with the other pins in this group.";
    const std::string orthogonal = "The selected pad cannot be used as a Board Thickness Point because either\nit "
                                   "or the device to which it belongs is at a non-orthogonal rotation.\n\nPlease "
                                   "select another pad.";
    struct Case {
        const char* component;
        const char* pin;
        Strings texts;
    };
    // The expected texts also fix the order of the checks. U4, J1, TP1 and U1/C3 are not on U2
    // either, yet each must report its own pad's problem; only U1/A1, with no such problem, gets
    // the same-component message.
    const Case refused[] = {
        {"U2", "9", {row}},
        {"U1", "A1",
         {"All pins in a board thickness group must be from the same component.\n\nPlease select another pin from "
          "U2."}},
        {"U4", "1", {orthogonal}},
        {"J1", "1",
         {"The pad selected has a PTH family pin assigned to it.\nPTH pins cannot be used as Board Thickness "
          "Points.\n\nPlease select a differnent pad."}},
        {"TP1", "1",
         {"The pad selected has no package assigned to it.\n\nOnly pads with packages assigned may be used for "
          "setting board thickness points.\n\nPlease select another pad."}},
        {"U2", "16", {"The pad selected has been subtyped as No Test.\r\nPlease select another pad."}},
        {"U1", "C3", {"The pad selected has been subtyped as No Test.\r\nPlease select another pad."}},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(std::string(c.component) + "/" + c.pin);
        EXPECT_EQ(pick(c.component, c.pin), c.texts);
        // A refused pad must leave the three pins already gathered as they were.
        EXPECT_EQ(f.varGroupData.at(0), 3);
    }

    // Cleared here so that the true value checked below can only have been set after this point,
    // by Finish.
    g_clsPlexora->blnSave = false;
    ASSERT_TRUE(f.cmdFinish.user().click());
    EXPECT_FALSE(ShellForms::loaded(Form::kName));
    EXPECT_TRUE(g_clsPlexora->blnSave);
    EXPECT_EQ(w.board("B").intStateBoardThickness, 3);
    // The refused picks come between the load and Finish, yet no line for them is expected in the
    // log.
    const Strings finishLog{"Start Board Thickness Form Load", "", "End Board Thickness Form Load", "", "",
                            "Start Board Thickness Finish", "", "End Board Thickness Finish", ""};
    EXPECT_EQ(steps_test::StepsWorld::logTexts(Form::kLogName), finishLog);
    clsBoard& b = w.board("B");
    auto& groups = *b.clsBoardThicknessPoints()->colBoardThicknessGroups();
    ASSERT_EQ(groups.Count(), 1);
    EXPECT_EQ(groups.KeyAt(1), "Group1");
    EXPECT_EQ(groups.Item(1)->strPins, "1,2,3");
    // FOV and camera setting are copied as plain numbers before the project is reopened, so the
    // export at the end is compared with the values from before the save.
    const int32_t fov = b.clsBoardThicknessPoints()->intFOV;
    const int32_t camera = groups.Item(1)->intCameraSettings;

    ASSERT_TRUE(w.saveAndReopen());
    Form& again = open();
    ASSERT_EQ(again.fgBoardThicknessPoints.rows(), 2);
    EXPECT_EQ(again.fgBoardThicknessPoints.text(1, 0), "U2");
    EXPECT_EQ(again.fgBoardThicknessPoints.text(1, 1), "1,2,3");
    EXPECT_EQ(again.varGroupData.at(0), 3);
    EXPECT_EQ(again.cboFOV.text(), std::to_string(fov));
    // A second Finish stores the same group.
    ASSERT_TRUE(again.cmdFinish.user().click());
    // The collection is fetched anew from the board, since the earlier reference was taken before
    // the reopen. A count of 1 shows that Finish replaces the stored group instead of adding a
    // Group2.
    auto& stored = *w.board("B").clsBoardThicknessPoints()->colBoardThicknessGroups();
    ASSERT_EQ(stored.Count(), 1);
    EXPECT_EQ(stored.KeyAt(1), "Group1");
    EXPECT_EQ(stored.Item(1)->strComponent + " " + stored.Item(1)->strPins, "U2 1,2,3");
    EXPECT_EQ(stored.Item(1)->colBoardThicknessPins()->Count(), 3);
    EXPECT_EQ(steps_test::StepsWorld::logTexts(Form::kLogName), finishLog);  // the second opening's lines only

    // Side A only; each pin as a blank, the component portion and the pin number after the technique's blank.
    EXPECT_EQ(exportedLines(".THICKNESS_PADS:"),
              Strings{".THICKNESS_PADS: 0 " + std::to_string(camera) + " 50 " + std::to_string(fov) +
                      " SOBEL_GRADIENT  U2_1 1 U2_1 2 U2_1 3"});
}

TEST_F(ThicknessImportedBoard, APinOfASinglePinChipBringsBothPadsEachWithItsOwnBox) {
    ASSERT_TRUE(w.newBoardBProject());
    steps_test::addSecondBoardType(w.project());
    // The snapshot is taken after the second board type is added and before the form opens, so the
    // comparison at the end covers just what opening, picking and cancelling did.
    const steps_test::WholeProjectFile saved;
    Form& f = open();
    // Only pin 2 is clicked, yet the group must hold both pins.
    EXPECT_EQ(pick("R1", "2"), Strings{});
    ASSERT_EQ(f.varGroupData.at(0), 2);
    EXPECT_EQ(f.fgBoardThicknessPoints.text(1, 1), "1,2");
    for (int k = 0; k < 2; ++k) {
        const Form::PinSlot& slot = f.varPinData[0][static_cast<size_t>(k)];
        EXPECT_NEAR(slot.dblXMax - slot.dblXMin, 32, 1e-3) << slot.strPin;
        EXPECT_NEAR(slot.dblYMax - slot.dblYMin, 36, 1e-3) << slot.strPin;
        // The expected position follows the slot's pin name, so the order of the slots does not
        // matter: pin 1 lies at 300 - 30 = 270 and pin 2 at 300 + 30 = 330.
        EXPECT_NEAR(slot.dblX, 300 + (slot.strPin == "1" ? -30 : 30), 1e-3) << slot.strPin;
    }
    // A second click on either pad takes both out.
    EXPECT_EQ(pick("R1", "1"), Strings{});
    EXPECT_EQ(f.varGroupData.at(0), 0);
    // The answer is supplied before the click, so that it is ready when Cancel asks.
    w.ui().answerMessage(ui::MsgResult::Ok);
    ASSERT_TRUE(f.cmdCancel.user().click());
    // The pattern lets only the quoted FOV number differ.
    EXPECT_TRUE(saved.unchanged({steps_test::shownFormAllowance(),
                                  {"the opening writes the FOV it chooses into the board's thickness points",
                                   R"re((<BoardThicknessPoint fov= )"\d+")re"}}));
}

// A side fixed by the instances' mirrors: a pad of the other side's component
// is refused, one of the fixed side's joins; Cancel stores nothing.
TEST_F(ThicknessImportedBoard, ASideFixedByTheMirrorsTable) {
    struct Case {
        steps_test::BoardBMirrors mirrors;
        const char* side;
        const char* refused;  // a component of the other side
        const char* joins;
        const char* message;
    };
    const Case cases[] = {
        {steps_test::BoardBMirrors::None, "Bottom", "U2", "U3",
         "Pins selected must be on the bottom of the board.  Please select a different pad."},
        {steps_test::BoardBMirrors::Both, "Top", "U3", "U2",
         "Pins selected must be on the top of the board.  Please select a different pad."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        // Each case builds its own project, named BBottom or BTop, so the mirrors of one do not
        // carry into the other.
        ASSERT_TRUE(w.newBoardBProject(std::string("B") + c.side, c.mirrors));
        Form& f = open();
        EXPECT_EQ(f.cboShowSide_.text(), c.side);
        EXPECT_FALSE(f.cboShowSide_.enabled());
        // The group is still empty at this pick, so the refusal can come only from the side and
        // not from the same-component rule. U2 and U3 swap roles between the two cases.
        EXPECT_EQ(pick(c.refused, "1"), Strings{c.message});
        EXPECT_EQ(f.varGroupData.at(0), 0);
        EXPECT_EQ(pick(c.joins, "1"), Strings{});
        EXPECT_EQ(pick(c.joins, "2"), Strings{});
        EXPECT_EQ(f.varGroupData.at(0), 2);
        EXPECT_EQ(f.fgBoardThicknessPoints.text(1, 1), "1,2");
        w.ui().answerMessage(ui::MsgResult::Ok);
        ASSERT_TRUE(f.cmdCancel.user().click());
        EXPECT_FALSE(ShellForms::loaded(Form::kName));
        // The grid showed pins 1,2 just before, so this confirms that picks stay in the form's own
        // data until Finish stores them.
        EXPECT_EQ(w.board("B").clsBoardThicknessPoints()->colBoardThicknessGroups()->Count(), 0);
        const Strings log = steps_test::StepsWorld::logTexts(Form::kLogName);
        // The size must be asserted first, because end() - 4 on a shorter list would be undefined.
        ASSERT_GE(log.size(), 4u);
        // The extra parentheses around the expected list are needed because the preprocessor would
        // otherwise split the macro's arguments at the commas inside the braces.
        EXPECT_EQ(Strings(log.end() - 4, log.end()),
                  (Strings{"Start Board Thickness Cancel", "", "End Board Thickness Cancel", ""}));
    }
}

}  // namespace
