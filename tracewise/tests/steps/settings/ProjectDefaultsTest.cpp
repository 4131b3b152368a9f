// The project defaults dialog on the steps' world: Dual Panel Load by panel
// width and series, the machine change against the recorded machine with its
// question, the rules replaced and the FOVs and states re-derived, and what
// OK, No and Cancel leave in the project.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WholeProjectFile.h"
#include "model/fixtures/ModelDump.h"
#include "SettingsWorld.h"
#include "model/clsAlignmentGroup.h"
#include "model/clsBoard.h"
#include "model/clsBoardThicknessPoints.h"
#include "model/clsPackage.h"
#include "model/clsPanel.h"
#include "model/clsPin.h"
#include "model/clsProject.h"
#include "model/colAlignmentGroups.h"
#include "model/colBoards.h"
#include "model/colPackages.h"
#include "model/colPanels.h"
#include "model/colPins.h"
#include "model/mdlMainFovRules.h"
#include "model/mdlFormatDataUnits.h"
#include "lifecycle/mdlSaveLoadDefaults.h"

namespace settings_test {
namespace {

using Strings = std::vector<std::string>;

// Opens the project defaults dialog on a built project, works its controls and compares the
// project before and after. Changes to the project come before the dialog opens, because the
// dialog takes its values at load. Answers to message boxes are set before the click that raises
// them. Where nothing may change, the model is dumped to text and the two dumps are compared. A
// machine change asks its question when hasFOVDependentWork() finds work that rests on the old
// rules, and clearDependentWork() removes that work.
std::string dump(const clsProject& p) { return ModelDump().project(p).text; }

// Brings the project to where hasFOVDependentWork() returns false: the FOV and board states at 0,
// no alignment groups and no pin marked as an exception.
void clearDependentWork(clsProject& p) {
    p.intStateOptSetFOV = 0;
    for (const auto& b : *p.colBoards()) {
        b->intStateSelectAlignmentPoints = 0;
        b->intStateBoardThickness = 0;
        // The collection may be null. It counts from 1 and closes up after a removal, so taking
        // out item 1 until none is left empties it.
        if (b->colAlignmentGroups())
            while (b->colAlignmentGroups()->Count() > 0) b->colAlignmentGroups()->Remove(1);
    }
    // Panels have alignment groups of their own beside those of the boards.
    for (const auto& panel : *p.colPanels())
        if (panel->colAlignmentGroups())
            while (panel->colAlignmentGroups()->Count() > 0) panel->colAlignmentGroups()->Remove(1);
    for (const auto& package : *p.colPackages())
        for (const auto& pin : *package->colPins()) pin->blnFOVException = false;
}

// stored is what the project holds before the dialog opens; value is what the box shows at load
// and what OK then writes back.
struct DualCase {
    const char* name;
    double panelX;
    const char* series;
    int32_t stored;
    bool enabled;
    int value;
    const char* tip;
};

class DualPanelTable : public ::testing::TestWithParam<DualCase> {};

TEST_P(DualPanelTable, OfferedByPanelWidthAndSeries) {
    const DualCase& c = GetParam();
    steps_test::ProjectShape shape;
    shape.panelXMils = c.panelX;
    shape.series = c.series;
    ProjectWorld w(shape);
    // Set before open(), as the box is filled at load.
    w.project().intMiddleRailOption = c.stored;
    auto& f = w.open();
    EXPECT_EQ(f.chkMiddleRailOption.enabled(), c.enabled);
    EXPECT_EQ(f.chkMiddleRailOption.value(), c.value);
    EXPECT_EQ(f.chkMiddleRailOption.toolTipText(), c.tip);
    EXPECT_EQ(f.intLoadedMiddleRailOption, c.value);
    EXPECT_TRUE(f.cmdOK.user().click());
    // No control is touched before OK, so a stored 1 on a panel that is too wide becomes 0 in the
    // project just by confirming.
    EXPECT_EQ(w.project().intMiddleRailOption, c.value);
}

// The width limit is inclusive: 8000 is offered and 8001 is not. Too wide a panel shows 0 whatever
// is stored. CragW at 6000 is within the width and is disabled by its series alone, and Tarn is
// disabled without a tip.
INSTANTIATE_TEST_SUITE_P(
    Widths, DualPanelTable,
    ::testing::Values(DualCase{"TooWide", 9000, "Fell", 1, false, 0, "Panel width is too large for this option."},
                      DualCase{"Widest", 8000, "Fell", 1, true, 1, ""},
                      DualCase{"CragTooWide", 8001, "Crag", 1, false, 0, "Panel width is too large for this option."},
                      // a box the series rule disabled still shows the stored value
                      DualCase{"CragW", 6000, "CragW", 1, false, 1,
                               "The chosen series does not allow for this option."},
                      DualCase{"Tarn", 6000, "Tarn", 0, false, 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProjectDefaults, SeriesChoicesKeepOrClearTheModel) {
    steps_test::ProjectShape shape;
    shape.series = "CragW";
    shape.panelXMils = 6000;
    ProjectWorld w(shape);
    auto& f = w.openOnMachine();
    EXPECT_EQ(f.caption(), "Project Default Settings");
    EXPECT_TRUE(f.cboModel.enabled());
    // Going from CragW to Fell lifts the series rule, so the box is enabled and its tip cleared.
    // The model choice is dropped, which list index -1 shows.
    pick(f.cboMachineSeries, "Fell");
    EXPECT_TRUE(f.chkMiddleRailOption.enabled());
    EXPECT_EQ(f.chkMiddleRailOption.toolTipText(), "");
    EXPECT_EQ(f.cboModel.listIndex(), -1);
    pick(f.cboModel, "M840");
    f.SldStageSpeed.setValue(15);
    // Picking the series already chosen must not act as a change: model M840 and a stage speed of
    // 15 both survive.
    pick(f.cboMachineSeries, "Fell");
    EXPECT_EQ(f.cboModel.text(), "M840");
    EXPECT_EQ(f.SldStageSpeed.max(), 20);
    EXPECT_EQ(f.SldStageSpeed.value(), 15);
    pick(f.cboMachineSeries, "Crag");
    EXPECT_EQ(f.cboModel.listIndex(), -1);
    // Taken after the picks, so the comparison at the end measures the refused OK alone.
    const std::string before = dump(w.project());
    w.ui().answerMessage(ui::MsgResult::Ok, "The Project Options Model is a required field.");
    EXPECT_TRUE(f.cmdOK.user().click());
    EXPECT_EQ(w.ui().messages().back().icon, ui::MsgIcon::None);
    // Without a model OK stops at the message: the dialog stays open and nothing is stored.
    EXPECT_TRUE(isOpen<frmSettingsProjectDefaults>());
    EXPECT_EQ(dump(w.project()), before);
}

TEST(ProjectDefaults, AModelChangeAsksAndReplacesTheRulesAndRefitsEveryPin) {
    ProjectWorld w;
    clsProject& p = w.project();
    auto& f = w.openOnMachine();
    pick(f.cboModel, "M810");
    w.ui().answerMessage(ui::MsgResult::Yes,
                         frmSettingsProjectDefaults::machineChangeText("Fell", "M830", "Fell", "M810"),
                         "Change to series Fell and model M810?");
    EXPECT_TRUE(f.cmdOK.user().click());
    // No answer left over proves that the question was really asked.
    EXPECT_TRUE(w.ui().pendingAnswers().empty());
    EXPECT_FALSE(isOpen<frmSettingsProjectDefaults>());
    EXPECT_EQ(p.strModel, "M810");
    // Fell|M810's defaults: 650 up to 1 mil, 650 to 22, 800 above
    EXPECT_EQ(w.ruleFovs(), (std::vector<int>{650, 650, 800}));
    // Each pin ends at 650, the FOV of the first two groups, and none is left as an exception to
    // the new rules.
    for (const auto& package : *p.colPackages())
        for (const auto& pin : *package->colPins()) {
            EXPECT_FALSE(pin->blnFOVException) << package->strName;
            EXPECT_EQ(pin->intFOV, 650) << package->strName;
        }
    // Storing a change raises this flag; the unchanged OK further down leaves it as it was.
    EXPECT_TRUE(g_clsPlexora->blnSave);
}

TEST(ProjectDefaults, TheRecordedMachineIsTheReferenceAndNamedInTheQuestion) {
    ProjectWorld w;
    // The recorded Crag M840 differs from the project's Fell M830. OK therefore counts as a
    // machine change although nothing is picked, and the question names the recorded machine as
    // the old one.
    w.project().IPD_DirtyOrigSeries = "Crag";
    w.project().IPD_DirtyOrigModel = "M840";
    auto& f = w.open();
    EXPECT_EQ(f.strReferenceSeries, "Crag");
    w.ui().answerMessage(ui::MsgResult::No,
                         frmSettingsProjectDefaults::machineChangeText("Crag", "M840", "Fell", "M830"));
    // The collection itself is kept for comparison: after No it must be the same object, not a new
    // one with equal content.
    const auto rules = w.project().colFOVRules();
    const std::string before = dump(w.project());
    EXPECT_TRUE(f.cmdOK.user().click());
    // No returns to the open dialog instead of closing it without storing.
    EXPECT_TRUE(isOpen<frmSettingsProjectDefaults>());
    EXPECT_EQ(w.project().colFOVRules(), rules);
    EXPECT_EQ(dump(w.project()), before);
    EXPECT_EQ(w.ui().messages().back().buttons, ui::MsgButtons::YesNo);
}

TEST(ProjectDefaults, WithoutDependentWorkAMachineChangeAsksNothing) {
    ProjectWorld w;
    clearDependentWork(w.project());
    // Confirms the starting point, since the silence checked below means something only when no
    // dependent work is left.
    EXPECT_FALSE(frmSettingsProjectDefaults::hasFOVDependentWork());
    auto& f = w.openOnMachine();
    pick(f.cboMachineSeries, "Tarn");
    pick(f.cboModel, "M840");
    EXPECT_TRUE(f.cmdOK.user().click());
    EXPECT_TRUE(w.ui().messages().empty());
    // The rules are replaced even though no question was asked.
    EXPECT_EQ(w.ruleFovs(), (std::vector<int>{400, 650, 800}));
    // Resolution is checked on the pins because ruleFovs() covers the FOVs only.
    for (const auto& pin : *w.project().colPackages()->Item("BGA16")->colPins()) EXPECT_EQ(pin->intResolution, 1024);
}

TEST(ProjectDefaults, EachKindOfDependentWorkCounts) {
    ProjectWorld w;
    clsProject& p = w.project();
    clearDependentWork(p);
    p.intStateOptSetFOV = 3;
    EXPECT_TRUE(frmSettingsProjectDefaults::hasFOVDependentWork());
    p.intStateOptSetFOV = 2;
    p.colBoards()->Item(1)->intStateBoardThickness = 3;
    EXPECT_TRUE(frmSettingsProjectDefaults::hasFOVDependentWork());
    // Back to 0, the value clearDependentWork() gives it, so this state plays no part in the pin
    // check that follows.
    p.colBoards()->Item(1)->intStateBoardThickness = 0;
    p.colPackages()->Item(1)->colPins()->Item(1)->blnFOVException = true;
    EXPECT_TRUE(frmSettingsProjectDefaults::hasFOVDependentWork());
}

// Panel size in mils, the machine to change to and the panelization state expected after OK: 3
// stays finished, 4 is invalid.
struct PanelCase {
    const char* name;
    double x, y;
    const char* series;
    const char* model;
    int32_t state;
};

class PanelSizeTable : public ::testing::TestWithParam<PanelCase> {};

TEST_P(PanelSizeTable, AFinishedPanelTooLargeForTheNewSeriesBecomesInvalid) {
    const PanelCase& c = GetParam();
    steps_test::ProjectShape shape;
    shape.panelXMils = c.x;
    shape.panelYMils = c.y;
    ProjectWorld w(shape);
    // Finished before the change, since the case is about a finished panel losing its state.
    w.project().intStatePanelization = 3;
    auto& f = w.openOnMachine();
    pick(f.cboMachineSeries, c.series);
    pick(f.cboModel, c.model);
    w.ui().answerMessage(ui::MsgResult::Yes);
    EXPECT_TRUE(f.cmdOK.user().click());
    EXPECT_EQ(w.project().intStatePanelization, c.state);
}

// The largest sizes are inclusive, and one mil more in a tested direction is enough to fail: Crag
// takes 18000 by 27000 but neither 18001 wide nor 27001 tall. CragW takes 24000 by 40000 but not
// 24001 wide.
INSTANTIATE_TEST_SUITE_P(Sizes, PanelSizeTable,
                         ::testing::Values(PanelCase{"CragLargest", 18000, 27000, "Crag", "M830", 3},
                                           PanelCase{"CragWider", 18001, 27000, "Crag", "M830", 4},
                                           PanelCase{"CragTaller", 18000, 27001, "Crag", "M830", 4},
                                           PanelCase{"CragWLargest", 24000, 40000, "CragW", "M830", 3},
                                           PanelCase{"CragWWider", 24001, 40000, "CragW", "M830", 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ProjectDefaults, TickingDualPanelAfterTheExportRemovesTheSplitLine) {
    // Both runs press OK with the box ticked. What differs is whether it was ticked at load, so
    // the split line depends on the change and not on the value.
    for (int atLoad : {0, 1}) {
        steps_test::ProjectShape shape;
        shape.panelXMils = 6000;
        ProjectWorld w(shape);
        clsProject& p = w.project();
        p.intStateExportCompileData = 3;
        p.intMiddleRailOption = atLoad;
        // Kept from before the dialog, as the run that was ticked at load must end with the same
        // split.
        const double split = w.panel().dblYSplit;
        auto& f = w.openOnMachine();
        if (!atLoad) {
            EXPECT_TRUE(f.chkMiddleRailOption.user().click());
        }
        EXPECT_EQ(f.chkMiddleRailOption.value(), 1);
        EXPECT_TRUE(f.cmdOK.user().click());
        // Ticking the box in the dialog sets the split to -1, while a box ticked all along leaves
        // it alone. The export state stays 3 in both runs.
        EXPECT_EQ(w.panel().dblYSplit, atLoad ? split : -1.0) << atLoad;
        EXPECT_EQ(p.intStateExportCompileData, 3);
    }
}

TEST(ProjectDefaults, ABoardThicknessFovNoLongerARuleFovTakesTheSecondOne) {
    for (int fov : {650, 200}) {
        ProjectWorld w;
        // 650 is also among the new rules and 200 is not, so only 200 has to be replaced.
        w.board().clsBoardThicknessPoints()->intFOV = fov;
        auto& f = w.openOnMachine();
        pick(f.cboMachineSeries, "Tarn");
        pick(f.cboModel, "M840");
        w.ui().answerMessage(ui::MsgResult::Yes);
        EXPECT_TRUE(f.cmdOK.user().click());
        // Tarn|M840: 400, 650, 800
        EXPECT_EQ(w.board().clsBoardThicknessPoints()->intFOV, 650) << fov;
        // Both runs end at FOV 650, so the state tells them apart: 650 was kept and stays at 3,
        // while 200 was replaced and goes to 4.
        EXPECT_EQ(w.board().intStateBoardThickness, fov == 650 ? 3 : 4) << fov;
    }
}

TEST(ProjectDefaults, CancelAndAnUnchangedOkLeaveTheProjectAsLoaded) {
    ProjectWorld w;
    w.project().blnWorkByPinName = true;
    w.project().intUnitsOfMeasurement = 1;
    w.project().intDecimalPlaces = 1;
    // Lowered by hand so that the check at the end shows that neither Cancel nor the unchanged OK
    // raised it.
    g_clsPlexora->blnSave = false;
    {
        steps_test::addSecondBoardType(w.project());
        // Made before the dialog opens, so it also catches what the load itself writes into the
        // project.
        const steps_test::WholeProjectFile saved;
        auto& f = w.openOnMachine();
        pick(f.cboMachineSeries, "Tarn");
        // Taken with a series already picked, so the comparison after Cancel covers the closing
        // step alone.
        const std::string before = dump(w.project());
        EXPECT_TRUE(f.cmdCancel.user().click());
        // The load's repairs reach the project at once and stay after Cancel.
        EXPECT_TRUE(saved.unchanged(
            {{"the load makes a missing save folder the projects folder",
              R"re((default_project_save_directory=)"[^"]*")re"},
             {"the load repairs a solder thickness table the list lacks", R"re((solder_thickness_table=)"[^"]*")re"}}));
        EXPECT_EQ(dump(w.project()), before);
    }
    auto& f = w.open();
    // Dumped after the load, so nothing the load does is counted against OK.
    const std::string loaded = dump(w.project());
    EXPECT_TRUE(f.cmdOK.user().click());
    EXPECT_EQ(dump(w.project()), loaded);
    EXPECT_TRUE(w.ui().messages().empty());
    EXPECT_FALSE(g_clsPlexora->blnSave);
}

TEST(ProjectDefaults, OkStoresUnitsThicknessAndColoursIntoTheProject) {
    ProjectWorld w;
    clsProject& p = w.project();
    p.intUnitsOfMeasurement = 1;
    p.intDecimalPlaces = 1;
    p.dblPanelThickness = 62;
    auto& f = w.open();
    EXPECT_EQ(f.lblPanelThicknessDisplay.caption(), "62.0");
    EXPECT_TRUE(f.optInches.user().click());
    EXPECT_TRUE(f.optMillimeter.user().click());
    EXPECT_TRUE(f.tabDefaulSettings.user().clickTab(5));
    // 62 mils times 0.0254 are 1.5748 mm, shown in full at the four decimals that come with
    // millimetres.
    EXPECT_EQ(f.lblPanelThicknessDisplay.caption(), "1.5748");
    // The colour is set first because the click on the cell asks for it at once.
    w.ui().answerColour(ui::rgb(3, 4, 5));
    EXPECT_TRUE(f.colourGrids.fgProcessButtonStates.user().click(1, 0));
    // The state's name is read from the grid and then serves as the key to its colour in the
    // project.
    const std::string state = f.colourGrids.fgProcessButtonStates.text(1, 1);
    EXPECT_TRUE(f.cmdOK.user().click());
    EXPECT_EQ(p.intUnitsOfMeasurement, 2);
    EXPECT_EQ(p.intDecimalPlaces, 4);
    EXPECT_NEAR(p.dblPanelThickness, 62.0, 0.01);
    EXPECT_EQ(p.colProcesses()->Item("frmPlexoraControlPanel")->colColors()->Item(state)->lngHexColor(),
              ui::rgb(3, 4, 5));
    EXPECT_TRUE(g_clsPlexora->blnSave);
}

// A thickness the dialog shows rounded and the user leaves alone stays as it
// was stored, whatever the unit shown or chosen; one the arrows change is the value shown.
TEST(DefaultsDialogs, AThicknessShownRoundedAndLeftAloneStaysAsStored) {
    using C = frmSettingsDefaultsCommon;
    // Units are 0 for inches, 1 for mils and 2 for millimetres; the thickness is stored in mils.
    // 62 mils are 1.5748 mm and show as 1.57. Writing the shown value back would give about 61.81,
    // so an untouched thickness must stay 62. One arrow click makes it 1.58 mm, and then 1.58 /
    // 0.0254, about 62.205 mils, is stored.
    const struct Case {
        const char* name;
        bool application;  // Application Defaults, else Project Defaults
        int32_t unit, decimals;
        double stored;
        const char* shown;
        // Pointers to members of the shared base class let one table name the unit buttons of both
        // dialogs.
        std::vector<ui::Option C::*> options;  // chosen before OK
        int arrows;                            // up arrow clicks
        double expected;
    } cases[] = {
        {"project, millimetres", false, 2, 2, 62, "1.57", {}, 0, 62},
        {"project, inches", false, 0, 3, 62.4, "0.062", {}, 0, 62.4},
        {"project, mils to millimetres", false, 1, 1, 62.25, "62.2", {&C::optMillimeter}, 0, 62.25},
        {"project, an arrow", false, 2, 2, 62, "1.57", {}, 1, 1.58 / 0.0254},
        {"application, millimetres", true, 2, 2, 62, "1.57", {}, 0, 62},
        {"application, mils to inches", true, 1, 1, 62.25, "62.2", {&C::optInches}, 0, 62.25},
        {"application, an arrow", true, 2, 2, 62, "1.57", {}, 1, 1.58 / 0.0254},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Generic over world and stored object: the application settings and the project are
        // different types with the same three fields. The fields are set before the dialog opens
        // and the thickness is read after OK.
        const auto run = [&](auto& world, auto& stored) -> double {
            stored.intUnitsOfMeasurement = c.unit;
            stored.intDecimalPlaces = c.decimals;
            stored.dblPanelThickness = c.stored;
            auto& f = world.open();
            EXPECT_EQ(f.lblPanelThicknessDisplay.caption(), c.shown);
            if (c.arrows > 0) {
                EXPECT_TRUE(f.tabDefaulSettings.user().clickTab(0));
            }
            for (int i = 0; i < c.arrows; ++i) EXPECT_TRUE(f.UpDownPanelThickness.user().up());
            for (auto option : c.options) EXPECT_TRUE((f.*option).user().click());
            EXPECT_TRUE(f.cmdOK.user().click());
            return stored.dblPanelThickness;
        };
        if (c.application) {
            AppWorld w;
            // The tolerance is far below any rounding on display, so a value written back from the
            // caption would fail.
            EXPECT_NEAR(run(w, w.settings()), c.expected, 1e-9);
        } else {
            ProjectWorld w;
            EXPECT_NEAR(run(w, w.project()), c.expected, 1e-9);
        }
    }
}

TEST(ProjectDefaults, APageUnitBeyondTheDisplayUnitsStillConvertsMils) {
    // unit 4 has 2540 units per mil
    ProjectWorld w;
    // The conversion goes by the document's unit, so it is set before the rules are built.
    w.box.viewer().document().unit = 4;
    EXPECT_DOUBLE_EQ(mdlFormatData::milsToPageUnits(8000), 8000 * 2540.0);
    // Called directly, with no dialog open, and it fills the current project's rules.
    frmSettingsProjectDefaults::resetFOVRules("Fell", "M830");
    const auto& groups = *w.project().colFOVRules()->Item(mdlMain::kFovRulesKey).toDictionary()->Item(
        std::string(mdlMain::kFovGroups)).toCollection();
    // Bounds are stored in page units: 16 mils become 40640 and 16.1 mils become 40894. The last
    // To is the text "Max" and is not converted.
    EXPECT_DOUBLE_EQ(groups.Item(1).toDictionary()->Item(std::string(mdlMain::kTo)).toDouble(), 16 * 2540.0);
    EXPECT_DOUBLE_EQ(groups.Item(2).toDictionary()->Item(std::string(mdlMain::kFrom)).toDouble(), 16.1 * 2540.0);
    EXPECT_EQ(groups.Item(3).toDictionary()->Item(std::string(mdlMain::kTo)).toString(), "Max");
}

}  // namespace
}  // namespace settings_test
