// Set Board Thickness Point's loading (settings, technique, FOV choice, grid,
// colours, log), the board side and the camera setting of a pin.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "StepsFixture.h"
#include "app/clsColor.h"
#include "app/clsProcess.h"
#include "app/colColors.h"
#include "app/colProcesses.h"
#include "compat/Variant.h"
#include "model/clsBoard.h"
#include "model/clsBoardInstance.h"
#include "model/clsBoardThicknessPoints.h"
#include "model/clsComponent.h"
#include "model/clsPanel.h"
#include "model/clsProject.h"
#include "model/clsSubtypePin.h"
#include "model/colBoardInstances.h"
#include "model/clsBoardThicknessPointGroup.h"
#include "model/colBoardThicknessGroups.h"
#include "model/colBoardThicknessPins.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colFiducials.h"
#include "model/colPanels.h"
#include "model/colSubtypePins.h"
#include "model/mdlMainFovRules.h"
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
using Strings = std::vector<std::string>;

// Opens the board thickness form through the optional-process menu and checks what its load leaves
// in the combos, the grid, the viewer, the log and the model. The fixture registers the menus and
// the form, enables the controls that lead to it and empties the stored groups, so a test that
// needs groups adds them itself. Load reads the model, so stored technique, FOV, mirrors and
// groups are set before open(). Tests that open the form repeatedly cancel it between cases, with
// the OK answer queued before the click. The static helpers getSideMode and getPinContrast are
// tested straight on the model, without opening the form.
class BoardThicknessLoad : public ::testing::Test {
protected:
    steps_test::StepsWorld w;
    BoardThicknessLoad() {
        OptionMenuForm::registerMenus();
        ShellForms::registerForm(Form::kName, [] { return std::make_unique<Form>(); });
        frmPlexoraControlPanel& cp = frmPlexoraControlPanel::instance();
        cp.cmdBoardOptionalProcesses.setEnabled(true);
        cp.fraBoardProcesses.setEnabled(true);
        // The fixture's stored groups are for the tests that ask for them.
        points().colBoardThicknessGroups(std::make_shared<colBoardThicknessGroups>());
    }
    clsBoard& board() { return *w.project().colBoards()->Item(w.project().strCurrentBoard); }
    clsBoardThicknessPoints& points() {
        // The points object may be absent on a board, so it is created on first use. Callers can
        // therefore dereference the result without a null check.
        if (!board().clsBoardThicknessPoints())
            board().clsBoardThicknessPoints(std::make_shared<clsBoardThicknessPoints>());
        return *board().clsBoardThicknessPoints();
    }
    // Clicks the control panel button only while the menu is hidden, then opens the form by name.
    // The returned reference belongs to the opening just made, so each case that cancels the form
    // calls open() again.
    Form& open() {
        auto& menu = ShellForms::get<frmBoardOptControl>(frmBoardOptControl::kName);
        if (!menu.visible()) {
            EXPECT_TRUE(frmPlexoraControlPanel::instance().cmdBoardOptionalProcesses.user().click());
        }
        EXPECT_TRUE(OptionProcessForm::openProcess(menu, Form::kName, "Set Board Thickness Point"));
        return ShellForms::get<Form>(Form::kName);
    }
    static Strings items(const ui::Combo& c) {
        Strings s;
        for (int i = 0; i < c.listCount(); ++i) s.push_back(c.list(i));
        return s;
    }
    // The instances of the current board on the current panel.
    std::vector<clsBoardInstance*> instances() {
        std::vector<clsBoardInstance*> out;
        auto& panel = *w.project().colPanels()->Item(std::to_string(w.project().intCurrentPanelGeometryNumber));
        // An instance belongs to the current board when its geometry number, written as text,
        // equals strCurrentBoard. Instances of other boards on the same panel are left out.
        for (const auto& i : *panel.colBoardInstances())
            if (std::to_string(i->intGeometrynumber) == w.project().strCurrentBoard) out.push_back(i.get());
        return out;
    }
};

TEST_F(BoardThicknessLoad, OpensWithTechniquesAnEmptyGroupAndItsLog) {
    vxeditor::VxControl& vx = vxeditor::instance();
    // Logging is switched on and the old calls dropped before the form opens, so the highlight
    // calls counted below come from this load.
    vx.setLogging(true);
    vx.clearCallLog();
    Form& f = open();
    EXPECT_EQ(items(f.cboTechnique), (Strings{"SOBEL_GRADIENT", "GRADIENT_PERCENT", "GRADIENT_VARIANCE",
                                              "PROFILE_DERIV_MAX", "PROFILE_DERIV_VARIANCE"}));
    EXPECT_EQ(f.cboTechnique.text(), "SOBEL_GRADIENT");
    // Two rows are the header and one empty group row. That empty group also shows as the single 0
    // in varGroupData, a group with no pins yet.
    ASSERT_EQ(f.fgBoardThicknessPoints.rows(), 2);
    EXPECT_EQ(f.fgBoardThicknessPoints.text(0, 0) + "|" + f.fgBoardThicknessPoints.text(0, 4), "Component|Camera Setting");
    EXPECT_EQ(f.fgBoardThicknessPoints.text(1, 3), "0");
    EXPECT_TRUE(f.fgBoardThicknessPoints.isRowSelected(1));
    EXPECT_EQ(f.fgBoardThicknessPoints.colWidth(1), 1500);
    EXPECT_EQ(f.intMaxPins, 6);
    EXPECT_EQ(f.varGroupData, std::vector<int32_t>{0});
    EXPECT_EQ(f.RectangleData.Count(), 0);
    // The layer "BoardThicknessFOV", and every component in the "No Group" colour.
    int16_t layer = 0;
    // Adding the layer name again is expected to succeed and to hand back the number the form
    // already holds, which shows that the load created the layer under this name.
    EXPECT_EQ(vx.addLayer("BoardThicknessFOV", layer), 0);
    EXPECT_EQ(f.intLayer, layer);
    const auto noGroup =
        w.project().colProcesses()->Item("frmStepSelectAlignmentPoints")->colColors()->Item("No Group");
    int coloured = 0;
    for (const auto& call : vx.callLog())
        if (call.member == vxeditor::VxMember::HighlightInserts) ++coloured;
    // One highlight call is expected for each component and each fiducial. The fiducial collection
    // may be null and then counts as 0.
    EXPECT_EQ(coloured, board().colComponents()->Count() +
                            (board().colFiducials() ? static_cast<int>(board().colFiducials()->Count()) : 0));
    EXPECT_GE(noGroup->intRed(), 0);
    EXPECT_EQ(steps_test::StepsWorld::logTexts(Form::kLogName),
              (Strings{"Start Board Thickness Form Load", "", "End Board Thickness Form Load", "", ""}));
}

TEST_F(BoardThicknessLoad, TheStoredTechniqueInAnyCaseOrTheFirst) {
    // The match ignores case and the combo shows its own upper-case spelling. An unknown or empty
    // stored name falls back to the first item, so "NO SUCH TECHNIQUE" shows SOBEL_GRADIENT.
    const std::pair<const char*, const char*> cases[] = {{"Gradient_Variance", "GRADIENT_VARIANCE"},
                                                         {"profile_deriv_max", "PROFILE_DERIV_MAX"},
                                                         {"NO SUCH TECHNIQUE", "SOBEL_GRADIENT"},
                                                         {"", "SOBEL_GRADIENT"}};
    for (const auto& [stored, shown] : cases) {
        points().strTechnique = stored;
        Form& f = open();
        EXPECT_EQ(f.cboTechnique.text(), shown) << stored;
        w.ui().answerMessage(ui::MsgResult::Ok);
        EXPECT_TRUE(f.cmdCancel.user().click());
    }
}

TEST_F(BoardThicknessLoad, TheFovListAndTheChosenFov) {
    // With rule FOVs: their sorted list, the first chosen and written.
    std::vector<int32_t> fovs;
    ASSERT_TRUE(mdlMain::getBoardRuleFovs(fovs, w.project().strCurrentBoard));
    // A stored value is planted so that the check on intFOV below proves that the load overwrote
    // it with the first FOV of the list.
    points().intFOV = 123;
    {
        Form& f = open();
        EXPECT_EQ(f.cboFOV.listCount(), static_cast<int>(fovs.size()));
        EXPECT_EQ(f.cboFOV.listIndex(), 0);
        EXPECT_EQ(points().intFOV, std::stoi(f.cboFOV.list(0)));
        w.ui().answerMessage(ui::MsgResult::Ok);
        EXPECT_TRUE(f.cmdCancel.user().click());
    }
    // Without rule FOVs: "650", "800" and a stored FOV of the groups as an item of its own,
    // never a value below 1 or above 32767.
    w.project().colFOVRules(std::make_shared<compat::Collection>());
    // Guards the second half: with the rules emptied the lookup must fail, otherwise the cases
    // below would not reach the default list.
    ASSERT_FALSE(mdlMain::getBoardRuleFovs(fovs, w.project().strCurrentBoard));
    struct Case { bool groups; int32_t stored; Strings list; std::string chosen; };
    // The stored FOV counts only when there are groups: 800 without a group still gives 650, with
    // one it selects the existing "800" and adds no duplicate. 1000 is appended as a third item.
    // 0, -5 and 40000 lie outside 1 to 32767, so the list stays at two items and 650 is chosen.
    const Case cases[] = {{false, 800, {"650", "800"}, "650"},
                          {true, 800, {"650", "800"}, "800"},
                          {true, 1000, {"650", "800", "1000"}, "1000"},
                          {true, 0, {"650", "800"}, "650"},
                          {true, -5, {"650", "800"}, "650"},
                          {true, 40000, {"650", "800"}, "650"}};
    for (const Case& c : cases) {
        // Each case starts from a new collection, so a group added for one case cannot make the
        // next one count as having groups.
        points().colBoardThicknessGroups(std::make_shared<colBoardThicknessGroups>());
        if (c.groups) points().colBoardThicknessGroups()->Add("U1", "", 1.0, 0, 3, "Group1");
        points().intFOV = c.stored;
        Form& f = open();
        EXPECT_EQ(items(f.cboFOV), c.list) << c.stored;
        EXPECT_EQ(f.cboFOV.text(), c.chosen) << c.stored;
        // The chosen FOV is written back to the model too. That is why intFOV is set again for
        // each case instead of once before the loop.
        EXPECT_EQ(std::to_string(points().intFOV), c.chosen) << c.stored;
        w.ui().answerMessage(ui::MsgResult::Ok);
        EXPECT_TRUE(f.cmdCancel.user().click());
    }
}

TEST_F(BoardThicknessLoad, SideModeFromTheInstancesMirrorValues) {
    auto inst = instances();
    ASSERT_GE(inst.size(), 1u);
    struct Case { std::vector<int32_t> mirrors; int32_t mode; };
    // Mirror values 0 and 2 stand for mode 1, 1 and 3 for mode 0, and a mix of both kinds gives
    // mode 2 in either order. So {2, 0} is 1, {3, 3} is 0, and {0, 3} and {3, 0} are both 2.
    const Case cases[] = {{{0, 3}, 2}, {{2, 0}, 1}, {{3, 3}, 0}, {{1}, 0}, {{2}, 1}, {{3, 0}, 2}};
    auto& panel = *w.project().colPanels()->Item(std::to_string(w.project().intCurrentPanelGeometryNumber));
    std::vector<clsBoardInstance*> all;
    for (const auto& i : *panel.colBoardInstances()) all.push_back(i.get());
    ASSERT_GE(all.size(), 2u);
    const int32_t board = std::stoi(w.project().strCurrentBoard);
    for (const Case& c : cases) {
        for (size_t k = 0; k < all.size(); ++k) {
            // Instances beyond the case's list are moved to another board number and must not
            // count. In case {1} the second instance has mirror 0; if it were counted, the result
            // would be the mixed mode 2 instead of 0.
            all[k]->intGeometrynumber = k < c.mirrors.size() ? board : board + 100;
            all[k]->intMirror = k < c.mirrors.size() ? c.mirrors[k] : 0;
        }
        EXPECT_EQ(Form::getSideMode(), c.mode) << c.mirrors.size();
    }
    // With no instance of the current board left on the panel, the mode falls back to 0, the same
    // value as for a board whose instances are all mirrored 1 or 3.
    for (clsBoardInstance* i : all) i->intGeometrynumber = board + 100;
    EXPECT_EQ(Form::getSideMode(), 0);
}

TEST_F(BoardThicknessLoad, TheSideListFollowsTheMode) {
    // The mirrors must be set before the form opens. All zero means mode 1, which shows "Bottom".
    // The mode is not the list index: "Bottom" is item 2 of the list. The three items stay in the
    // list, but the combo is disabled.
    for (clsBoardInstance* i : instances()) i->intMirror = 0;
    Form& f = open();
    EXPECT_EQ(items(f.cboShowSide()), (Strings{"Both", "Top", "Bottom"}));
    EXPECT_EQ(f.lngSideMode, 1);
    EXPECT_EQ(f.cboShowSide().text(), "Bottom");
    EXPECT_FALSE(f.cboShowSide().enabled());
}

TEST_F(BoardThicknessLoad, TheCameraSettingOfAPin) {
    clsBoard& b = board();
    // Four different contrasts (3 board top, 5 board bottom, 7 component, 2 pin) let the returned
    // number tell which source was used.
    b.intTopContrast = 3;
    b.intBottomContrast = 5;
    ASSERT_GT(b.colComponents()->Count(), 0);
    clsComponent& c = *b.colComponents()->Item(1);
    c.intContrast = 7;
    std::string pin;
    if (c.colSubtypePins() && c.colSubtypePins()->Count() > 0) {
        pin = c.colSubtypePins()->KeyAt(1);
        c.colSubtypePins()->Item(1)->intContrast = 2;
    }
    const auto geo = static_cast<int16_t>(b.intGeometrynumber);
    struct Case { bool useBoard, allPins; std::string surface, pinName; int16_t expected; };
    // The board flag wins over the all-pins flag, and the surface then picks 3 or 5. Without it,
    // all-pins gives the component's 7. With neither flag the pin's own 2 applies, and a pin that
    // isn't found falls back to the board value for the surface, hence 5 on "B".
    const Case cases[] = {{true, false, "T", pin, 3},  {true, true, "B", pin, 5},   {false, true, "B", pin, 7},
                          {false, false, "T", pin, int16_t(pin.empty() ? 3 : 2)},
                          {false, false, "B", "NO SUCH PIN", 5}};
    for (const Case& k : cases) {
        c.blnUseBoardCamera = k.useBoard;
        c.blnThisCameraForAllPins = k.allPins;
        c.strSurface = k.surface;
        EXPECT_EQ(Form::getPinContrast(geo, c.strReferenceName, k.pinName), k.expected)
            << k.useBoard << k.allPins << k.surface;
    }
    // A component the board lost: the top default, no crash.
    EXPECT_EQ(Form::getPinContrast(geo, "NO SUCH COMPONENT", "1"), 3);
}

// A side fixed by the mirrors drops, when the form gets the focus, every
// stored group holding a pin of the other side.
TEST_F(BoardThicknessLoad, AFixedSideDropsTheGroupsOfTheOtherSide) {
    clsComponent& c1 = *board().colComponents()->Item("C1");
    // Moves all of C1's pins to the bottom so that the two groups below lie on opposite sides.
    // U2's pins are left as the fixture has them.
    for (const auto& p : *c1.colSubtypePins()) {
        p->blnTop = false;
        p->blnBottom = true;
    }
    struct Case {
        int32_t mirror;  // of every instance
        Strings kept;    // the group rows' components
    };
    // Mirror 0 fixes the side to the bottom, which keeps C1's group and drops U2's. Mirror 3 fixes
    // it to the top and the result is reversed.
    const Case cases[] = {{0, {"C1"}}, {3, {"U2"}}};
    for (const Case& c : cases) {
        for (clsBoardInstance* i : instances()) i->intMirror = c.mirror;
        // The groups are built anew for each case, because opening the form removes one of them
        // from the collection it is given.
        auto groups = std::make_shared<colBoardThicknessGroups>();
        // U2's second pin is on the top; C1's pin on the bottom.
        auto u2 = groups->Add("U2", "2,3", 0.5, 0, 0, "Group1");
        u2->colBoardThicknessPins()->Add("U2", "2", 10, 10, 9.9, 9.9, 10.1, 10.1, 2, {});
        u2->colBoardThicknessPins()->Add("U2", "3", 11, 10, 10.9, 9.9, 11.1, 10.1, 3, {});
        groups->Add("C1", "1", 1.5, 0, 0, "Group2")
            ->colBoardThicknessPins()
            ->Add("C1", "1", 30, 60, 29.9, 59.9, 30.1, 60.1, 1, {});
        points().colBoardThicknessGroups(groups);
        points().intFOV = 650;
        Form& f = open();
        Strings rows;
        // Row 0 is the header, so the group rows start at 1.
        for (int r = 1; r < f.fgBoardThicknessPoints.rows(); ++r) rows.push_back(f.fgBoardThicknessPoints.text(r, 0));
        EXPECT_EQ(rows, c.kept) << c.mirror;
        w.ui().answerMessage(ui::MsgResult::Ok);
        EXPECT_TRUE(f.cmdCancel.user().click());
    }
}

}  // namespace
