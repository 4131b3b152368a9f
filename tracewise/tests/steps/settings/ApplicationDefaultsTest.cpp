// The application defaults dialog driven through its controls: what it shows
// from the built-in settings, the unit and decimals rules, the series table,
// the refusals of OK, Add Solder Thickness and what OK and Cancel store.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "SettingsWorld.h"
#include "app/clsColor.h"
#include "app/clsProcess.h"
#include "app/colColors.h"
#include "app/mdlMainEnvironment.h"
#include "shell/main/mdlMainWindowHelpers.h"
#include "compat/Text.h"
#include "compat/LocaleSymbols.h"
#include "shell/main/frmPlexoraControlPanel.h"

namespace settings_test {
namespace {

using Strings = std::vector<std::string>;

// Reads the colour held in memory, so a test that wants the saved value reloads the settings from
// the file before calling this.
int32_t colourOf(clsPlexora& s, const char* table, const char* name) {
    return s.colProcesses()->Item(table)->colColors()->Item(name)->lngHexColor();
}

// With mils selected the thickness and the example both carry one decimal, in step with the
// decimals label. The stage speed is not pinned to a number: its label is compared with the
// slider, so only their agreement is checked.
TEST(ApplicationDefaults, OpensOnTheDisplayUnitsWithTheBuiltInDefaults) {
    AppWorld w;
    auto& f = w.open();
    EXPECT_EQ(f.caption(), "K7R Tracewise Default Settings");
    EXPECT_EQ(f.tabDefaulSettings.tab(), 1);
    EXPECT_EQ(f.cboMachineSeries.text(), "Fell");
    EXPECT_EQ(f.cboModel.text(), "M830");
    EXPECT_EQ(entries(f.cboModel), (Strings{"M810", "M830", "M840"}));
    EXPECT_EQ(f.lblPanelThicknessDisplay.caption(), "62.0");
    EXPECT_EQ(f.lblExampleDisplay.caption(), "0.0");
    EXPECT_EQ(f.lblNumberOfDecimalPlacesDisplay.caption(), "1");
    EXPECT_TRUE(f.optMils.value());
    EXPECT_EQ(f.SldStageSpeed.min(), 1);
    EXPECT_EQ(f.SldStageSpeed.max(), 20);
    EXPECT_EQ(f.lblStageSpeedDisplay.caption(), std::to_string(f.SldStageSpeed.value()));
    EXPECT_EQ(f.txtThreshold.text(), w.settings().strDefaultThresholdFile);
}

// A unit chosen on tab 1, then tab 1 left or OK pressed on it.
struct UnitCase {
    // Becomes the test's name suffix through the lambda at the end of the suite, so it must be
    // unique and made of letters and digits.
    const char* name;
    // Pointers to members, because the table is built before any dialog exists. The test applies
    // them to the opened form and clicks them in this order.
    std::vector<ui::Option frmSettingsDefaultsCommon::*> options;
    bool leaveTab;        // else OK on tab 1
    // Range and value expected of the decimals arrows after the last option click. The same
    // decimals value must be in the settings after OK.
    int min, max, decimals;
    // The thickness caption once the units are clicked but while tab 1 is still showing. It stays
    // at the mils text, since the click alone converts nothing.
    const char* beforeLeaving;
    // Read only when leaveTab is true, which is why the cases that press OK on tab 1 leave it
    // empty.
    const char* afterLeaving;
    // The stored code of the last unit clicked: 0 for inches, 1 for mils, 2 for millimetres.
    int32_t storedUnit;
};

class UnitTable : public ::testing::TestWithParam<UnitCase> {};

// The stored thickness is 62 mils, which is 0.0620 inches or 1.5748 millimetres. The caption must
// change when tab 1 is left, not at the option click, and the value that OK stores must still come
// to 62 mils on either path.
TEST_P(UnitTable, ConvertsThePanelThicknessOnceWhenTabOneIsLeft) {
    const UnitCase& c = GetParam();
    AppWorld w;
    auto& f = w.open();
    for (auto member : c.options) EXPECT_TRUE((f.*member).user().click());
    EXPECT_EQ(f.UpDownDecimalPlaces.min(), c.min);
    EXPECT_EQ(f.UpDownDecimalPlaces.max(), c.max);
    EXPECT_EQ(f.UpDownDecimalPlaces.value(), c.decimals);
    EXPECT_EQ(f.lblPanelThicknessDisplay.caption(), c.beforeLeaving);
    if (c.leaveTab) {
        EXPECT_TRUE(f.tabDefaulSettings.user().clickTab(0));
        EXPECT_EQ(f.lblPanelThicknessDisplay.caption(), c.afterLeaving);
        // Coming back to tab 1 must leave the caption as it is. A second conversion would turn
        // 0.0620 into a far smaller number.
        EXPECT_TRUE(f.tabDefaulSettings.user().clickTab(1));
        EXPECT_EQ(f.lblPanelThicknessDisplay.caption(), c.afterLeaving);
    }
    EXPECT_TRUE(f.cmdOK.user().click());
    EXPECT_FALSE(isOpen<frmSettingsApplicationDefaults>());
    EXPECT_EQ(w.settings().intUnitsOfMeasurement, c.storedUnit);
    EXPECT_EQ(w.settings().intDecimalPlaces, c.decimals);
    // The settings keep the thickness in mils whatever unit is chosen. The tolerance leaves room
    // for the rounding of a converted value.
    EXPECT_NEAR(w.settings().dblPanelThickness, 62.0, 0.01);
}

using C = frmSettingsDefaultsCommon;
// MilsInchesMillimetres passes through inches on the way to millimetres. Expecting 1.5748 shows
// that the value is converted once, from mils to the last unit, and not at each click. MilsAgain
// chooses the unit already in force, so its caption stays 62.0.
INSTANTIATE_TEST_SUITE_P(
    Units, UnitTable,
    ::testing::Values(UnitCase{"Inches", {&C::optInches}, true, 3, 4, 4, "62.0", "0.0620", 0},
                      UnitCase{"InchesOkOnTab1", {&C::optInches}, false, 3, 4, 4, "62.0", "", 0},
                      UnitCase{"MilsInchesMillimetres", {&C::optInches, &C::optMillimeter}, true, 2, 4, 4, "62.0",
                               "1.5748", 2},
                      UnitCase{"MillimetresOkOnTab1", {&C::optMillimeter}, false, 2, 4, 4, "62.0", "", 2},
                      UnitCase{"MilsAgain", {&C::optMils}, true, 0, 1, 1, "62.0", "62.0", 1}),
    [](const auto& info) { return std::string(info.param.name); });

// One arrow step is one unit of the last decimal shown. Inches start at four decimals, one press
// down gives three, so 0.0620 reads 0.062 and a step is 0.001.
TEST(ApplicationDefaults, PanelThicknessArrowsStepByTheDecimalsAndStopAtZero) {
    AppWorld w;
    auto& f = w.open();
    EXPECT_TRUE(f.optInches.user().click());
    EXPECT_TRUE(f.UpDownDecimalPlaces.user().down());
    EXPECT_EQ(f.UpDownDecimalPlaces.value(), 3);
    EXPECT_EQ(f.lblExampleDisplay.caption(), "0.000");
    EXPECT_TRUE(f.tabDefaulSettings.user().clickTab(0));
    EXPECT_EQ(f.lblPanelThicknessDisplay.caption(), "0.062");
    EXPECT_TRUE(f.UpDownPanelThickness.user().up());
    EXPECT_EQ(f.lblPanelThicknessDisplay.caption(), "0.063");
    // From 0.063 it takes 63 presses to reach zero. The remaining seven are still accepted as
    // clicks but must not take the value below it.
    for (int i = 0; i < 70; ++i) EXPECT_TRUE(f.UpDownPanelThickness.user().down());
    EXPECT_EQ(f.lblPanelThicknessDisplay.caption(), "0.000");
    EXPECT_TRUE(f.cmdOK.user().click());
    EXPECT_EQ(w.settings().dblPanelThickness, 0.0);
}

TEST(ApplicationDefaults, TheSeriesRuleRebuildsModelsAndSpeedOnlyForAnotherSeries) {
    AppWorld w;
    // Set before the dialog opens, since the box takes its first value from the settings.
    w.settings().intMiddleRailOption = 1;
    auto& f = w.open();
    EXPECT_EQ(f.chkMiddleRailOption.value(), 1);
    EXPECT_TRUE(f.tabDefaulSettings.user().clickTab(0));
    pick(f.cboMachineSeries, "CragW");
    // Another series rebuilds the model list with nothing chosen, so the user has to pick a model
    // again before OK will work.
    EXPECT_EQ(f.cboModel.listIndex(), -1);
    EXPECT_EQ(entries(f.cboModel), (Strings{"M830", "M840"}));
    EXPECT_EQ(f.SldStageSpeed.min(), 1);
    EXPECT_EQ(f.SldStageSpeed.max(), 10);
    EXPECT_EQ(f.SldStageSpeed.value(), 2);
    EXPECT_EQ(f.lblStageSpeedDisplay.caption(), "2");
    EXPECT_EQ(f.chkMiddleRailOption.value(), 0);
    EXPECT_FALSE(f.chkMiddleRailOption.enabled());

    // A model and a speed that differ from what a rebuild leaves (no model, speed 2), so that a
    // needless rebuild on picking the same series again would show.
    pick(f.cboModel, "M840");
    f.SldStageSpeed.setValue(7);
    pick(f.cboMachineSeries, "CragW");
    EXPECT_EQ(f.cboModel.text(), "M840");
    EXPECT_EQ(f.SldStageSpeed.value(), 7);
    EXPECT_EQ(f.SldStageSpeed.max(), 10);

    // Fell and Crag follow the stored switch, not the box
    pick(f.cboMachineSeries, "Crag");
    EXPECT_TRUE(f.chkMiddleRailOption.enabled());
    // The box was cleared to 0 under CragW, so a 1 here can only have come back from the stored
    // setting.
    EXPECT_EQ(f.chkMiddleRailOption.value(), 1);
    pick(f.cboMachineSeries, "Tarn");
    EXPECT_FALSE(f.chkTrailingEdgeDetection.enabled());
    EXPECT_EQ(f.chkTrailingEdgeDetection.value(), 0);
}

// Changing the series empties the model choice, and that is what makes OK refuse. The unit is
// changed as well, so that a partial store before the refusal would show up in the comparison at
// the end.
TEST(ApplicationDefaults, OkWithoutAModelRefusesAndStoresNothing) {
    AppWorld w;
    const std::string before = w.savedNow();
    auto& f = w.open();
    EXPECT_TRUE(f.optInches.user().click());
    EXPECT_TRUE(f.tabDefaulSettings.user().clickTab(0));
    pick(f.cboMachineSeries, "CragW");
    // Answers are queued before the click that raises the message. An empty queue afterwards
    // proves that the message was really shown.
    w.ui().answerMessage(ui::MsgResult::Ok, "The Project Options Model is a required field.");
    EXPECT_TRUE(f.cmdOK.user().click());
    EXPECT_TRUE(w.ui().pendingAnswers().empty());
    EXPECT_TRUE(isOpen<frmSettingsApplicationDefaults>());
    EXPECT_EQ(f.tabDefaulSettings.tab(), 0);
    EXPECT_EQ(w.ui().messages().back().icon, ui::MsgIcon::Exclamation);
    EXPECT_EQ(w.savedNow(), before);
}

TEST(ApplicationDefaults, AddSolderThicknessAsksAgainForATakenNameInAnyCase) {
    AppWorld w;
    auto& f = w.open();
    const auto& tables = *w.settings().colSolderThicknessTables();
    const int count = tables.Count();
    // An existing name in capitals, so that only a comparison that ignores case finds it taken.
    const std::string taken = compat::upperCase(tables.Item(1).toString());
    EXPECT_TRUE(f.tabDefaulSettings.user().clickTab(0));
    // The first prompt gets the taken name, and the second, with its different text, gets an empty
    // answer. The empty answer ends the asking and no table is added.
    w.ui()
        .answerInput(taken, "Enter the solder thickness table to be added.", "Display Units")
        .answerInput("", "That solder thickness table already exists! Enter another solder thickness table",
                     "Display Units");
    EXPECT_TRUE(f.cmdAddSolderThickness.user().click());
    EXPECT_EQ(tables.Count(), count);

    // Quotes, angle brackets, an ampersand and two-byte UTF-8 letters: characters that must be
    // escaped or encoded properly to survive the XML settings file.
    const std::string odd = "Sn \"63\" <Pb> & \xC3\xA9t\xC3\xA9";
    w.ui().answerInput(taken).answerInput(odd);
    EXPECT_TRUE(f.cmdAddSolderThickness.user().click());
    EXPECT_TRUE(w.ui().pendingAnswers().empty());
    EXPECT_EQ(tables.Count(), count + 1);
    EXPECT_EQ(f.cboSolderThickessTable.text(), odd);
    EXPECT_TRUE(f.cmdOK.user().click());
    // Reloads from the file, so the checks below see what was written and not what was left in
    // memory.
    w.settings().GetPlexoraSettingsFromXML();
    EXPECT_EQ(w.settings().strSolderThicknessTable, odd);
    EXPECT_TRUE(mdlMain::existsInCollection(*w.settings().colSolderThicknessTables(), odd));
}

// The path is put straight into the text box without choosing a file. OK must not take it over
// from there.
TEST(ApplicationDefaults, ATypedThresholdPathKeepsTheStoredFile) {
    AppWorld w;
    const std::string stored = w.settings().strDefaultThresholdFile;
    auto& f = w.open();
    f.txtThreshold.setText("/elsewhere/typed.thresholds");
    EXPECT_TRUE(f.cmdOK.user().click());
    EXPECT_EQ(w.settings().strDefaultThresholdFile, stored);
}

TEST(ApplicationDefaults, AMissingSaveFolderBecomesTheProjectsRootAndSurvivesCancel) {
    AppWorld w;
    // Neither the stored folder nor the projects root exists when the dialog opens, so opening has
    // to redirect the setting and create the root as well.
    w.settings().strDefaultProjectSaveDirectory = (w.box.root() / "gone").string();
    std::filesystem::remove_all(mdlMain::g_strPanelsRoot);
    auto& f = w.open();
    EXPECT_EQ(w.settings().strDefaultProjectSaveDirectory, mdlMain::g_strPanelsRoot);
    EXPECT_TRUE(std::filesystem::is_directory(mdlMain::g_strPanelsRoot));
    EXPECT_FALSE(std::filesystem::exists("c:\\PlexoraProjects"));
    // The folder is replaced while the dialog opens and not by OK, so Cancel does not bring the
    // missing one back.
    EXPECT_TRUE(f.cmdCancel.user().click());
    EXPECT_EQ(w.settings().strDefaultProjectSaveDirectory, mdlMain::g_strPanelsRoot);
}

// Runs the same edits twice, first with the default symbols and then with a decimal comma and a
// grouping point. A number written with the locale's symbols would make the two files differ.
TEST(ApplicationDefaults, OkWritesTheSettingsFileTheSameUnderEveryLocale) {
    std::string bytes[2];
    for (int pass = 0; pass < 2; ++pass) {
        AppWorld w;
        compat::LocaleSymbols symbols;
        if (pass == 1) {
            symbols.decimal = ",";
            symbols.group = ".";
        }
        // Declared after the world, so it is destroyed first. It covers the dialog, the save and
        // the reload, which means that reading the numbers back is tested under the comma too.
        compat::ScopedLocaleSymbols locale(symbols);
        auto& f = w.open();
        EXPECT_TRUE(f.optInches.user().click());
        EXPECT_TRUE(f.tabDefaulSettings.user().clickTab(0));
        pick(f.cboMachineSeries, "Crag");
        pick(f.cboModel, "M840");
        f.chkHeedscanOn.user().click();
        f.SldStageSpeed.setValue(12);
        // At four decimals in inches one step is 0.0001, so 0.0620 becomes 0.0621 inches, which is
        // the 62.1 mils expected after the reload.
        EXPECT_TRUE(f.UpDownPanelThickness.user().up());
        w.ui().answerColour(ui::rgb(1, 2, 3));
        EXPECT_TRUE(f.tabDefaulSettings.user().clickTab(7));
        EXPECT_TRUE(f.colourGrids.fgFOVColors.user().click(2, 0));
        EXPECT_TRUE(f.cmdOK.user().click());
        clsPlexora& s = w.settings();
        s.GetPlexoraSettingsFromXML();
        EXPECT_EQ(s.intUnitsOfMeasurement, 0);
        EXPECT_EQ(s.intDecimalPlaces, 4);
        EXPECT_EQ(s.strMachineSeries, "Crag");
        EXPECT_EQ(s.strModel, "M840");
        EXPECT_EQ(s.intHeedscanOn, 1);
        EXPECT_EQ(s.intStageSpeed, 12);
        EXPECT_NEAR(s.dblPanelThickness, 62.1, 1e-9);
        EXPECT_EQ(colourOf(s, "FOVColor", f.colourGrids.fgFOVColors.text(2, 1).c_str()), ui::rgb(1, 2, 3));
        // the sandbox's folders differ from pass to pass
        bytes[pass] = std::regex_replace(twtest::readFileBytes(w.settingsFile()), std::regex("[^\"<>]*tw-test-[0-9]+"), "");
    }
    EXPECT_EQ(bytes[0], bytes[1]);
}

// Edits a unit, a series with its model, and a grid colour, then checks both the file's bytes and
// savedNow(), so that neither the disk nor the settings in memory may have taken an edit.
TEST(ApplicationDefaults, CancelAfterEditsStoresNothing) {
    AppWorld w;
    const std::string before = w.savedNow();
    auto& f = w.open();
    EXPECT_TRUE(f.optMillimeter.user().click());
    EXPECT_TRUE(f.tabDefaulSettings.user().clickTab(0));
    pick(f.cboMachineSeries, "Tarn");
    pick(f.cboModel, "M810");
    w.ui().answerColour(ui::rgb(9, 9, 9));
    EXPECT_TRUE(f.tabDefaulSettings.user().clickTab(5));
    EXPECT_TRUE(f.colourGrids.fgProcessButtonStates.user().click(1, 0));
    EXPECT_TRUE(f.cmdCancel.user().click());
    EXPECT_FALSE(isOpen<frmSettingsApplicationDefaults>());
    EXPECT_EQ(twtest::readFileBytes(w.settingsFile()), before);
    EXPECT_EQ(w.savedNow(), before);
}

TEST(ApplicationDefaults, OkWithoutAProjectGivesTheStartButtonFrameTheNewDoNextColour) {
    AppWorld w;
    frmPlexoraControlPanel& cp = frmPlexoraControlPanel::instance();
    cp.imgStartNewProject.setVisible(true);
    auto& f = w.open();
    ui::Grid& states = f.colourGrids.fgProcessButtonStates;
    // The row is looked up by its text from row 1 on, because row 0 is the header. If the name is
    // not found, -1 stops the test before it clicks a wrong row.
    int doNext = -1;
    for (int r = 1; r < states.rows(); ++r)
        if (states.text(r, 1) == "Do Next") doNext = r;
    ASSERT_GT(doNext, 0);
    w.ui().answerColour(ui::rgb(10, 200, 30));
    EXPECT_TRUE(f.tabDefaulSettings.user().clickTab(5));
    EXPECT_TRUE(states.user().click(doNext, 0));
    EXPECT_TRUE(f.cmdOK.user().click());
    for (int i = 0; i < 4; ++i) EXPECT_EQ(cp.Line1(i).borderColor(), ui::rgb(10, 200, 30)) << i;
    EXPECT_FALSE(cp.imgStartNewProject.visible());

    // with a project open nothing is recoloured
    w.box.openProject();
    // Without an open project the second half would repeat the first, so the test stops here if
    // opening failed.
    ASSERT_TRUE(w.settings().blnProjectOpen);
    auto& again = w.open();
    w.ui().answerColour(ui::rgb(1, 1, 1));
    EXPECT_TRUE(again.tabDefaulSettings.user().clickTab(5));
    EXPECT_TRUE(again.colourGrids.fgProcessButtonStates.user().click(doNext, 0));
    EXPECT_TRUE(again.cmdOK.user().click());
    // The frame keeps the colour from the first OK, while the settings do take the new one: an
    // open project holds back the repainting, not the storing.
    EXPECT_EQ(cp.Line1(0).borderColor(), ui::rgb(10, 200, 30));
    EXPECT_EQ(colourOf(w.settings(), "frmPlexoraControlPanel", "Do Next"), ui::rgb(1, 1, 1));
}

}  // namespace
}  // namespace settings_test

namespace settings_test {
namespace {

TEST(ApplicationDefaults, StoredValuesOutsideTheListsOpenAndOkWritesOnlyWhatTheControlsHold) {
    AppWorld w;
    clsPlexora& s = w.settings();
    // Above the slider's maximum of 20. The slider holds 20 instead, and OK then writes 20 over
    // the 99.
    s.intStageSpeed = 99;
    auto& f = w.open();
    EXPECT_EQ(f.SldStageSpeed.value(), 20);
    EXPECT_TRUE(f.cmdOK.user().click());
    EXPECT_EQ(s.intStageSpeed, 20);

    // Values that no control can show. The unit falls back to inches, while the series and the
    // solder table are left with nothing selected.
    s.intUnitsOfMeasurement = 7;
    s.intDecimalPlaces = 9;
    s.strMachineSeries = "Nimbus";
    s.strSolderThicknessTable = "Gone";
    auto& again = w.open();
    EXPECT_TRUE(again.optInches.value());
    EXPECT_EQ(again.cboMachineSeries.listIndex(), -1);
    EXPECT_EQ(again.cboModel.listCount(), 0);
    EXPECT_EQ(again.cboSolderThickessTable.listIndex(), -1);
    // With no series there are no models to choose from, so OK refuses until a series and then a
    // model are picked.
    w.ui().answerMessage(ui::MsgResult::Ok, "The Project Options Model is a required field.");
    EXPECT_TRUE(again.cmdOK.user().click());
    EXPECT_TRUE(isOpen<frmSettingsApplicationDefaults>());
    EXPECT_TRUE(again.tabDefaulSettings.user().clickTab(0));
    pick(again.cboMachineSeries, "Tarn");
    pick(again.cboModel, "M840");
    EXPECT_TRUE(again.cmdOK.user().click());
    // A list with nothing selected leaves the stored name alone, but the unit is overwritten,
    // because the inches button was on and its code is 0.
    EXPECT_EQ(s.strSolderThicknessTable, "Gone");
    EXPECT_EQ(s.intUnitsOfMeasurement, 0);
}

}  // namespace
}  // namespace settings_test
