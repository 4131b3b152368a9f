// Finish, Close and Cancel: validation, what is stored, the step states, the
// step log, the recorded machine and the Cancel snapshot.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "OptionsWorld.h"
#include "TestSupport.h"
#include "WholeProjectFile.h"
#include "app/clsPlexora.h"
#include "model/mdlFormatDataUnits.h"
#include "compat/DateTime.h"
#include "model/clsBoard.h"
#include "model/clsPackage.h"
#include "model/clsPanel.h"
#include "model/clsPin.h"
#include "model/colPackages.h"
#include "model/colPanels.h"
#include "model/colPins.h"
#include "model/colThreshInitial.h"
#include "shell/main/mdiPlexora.h"
#include "vxeditor/VxDocument.h"

namespace fs = std::filesystem;

namespace options_test {
namespace {

using Strings = std::vector<std::string>;
// Ends the thickness messages. The leading line break and the trailing space count, since the box
// texts are compared whole.
const std::string kRange = "\nThe valid range is (10.00-250.00) ";

// One refused Finish: what to change on the open form, the full text of the one box expected, and
// the name of the control that must then hold the focus.
struct Validation {
    const char* name;
    std::function<void(OptionsWorld&, frmStepSetProjectOptions&)> change;
    std::string box;
    std::string focus;
};

class FinishValidation : public ::testing::TestWithParam<Validation> {};

// Opens the form, spoils one entry, clicks Finish and checks that the step refuses: one box, the
// focus on the faulty control, the form still open and enabled, and the project as it was.
TEST_P(FinishValidation, TheFirstFailureIsShownAndFocused) {
    const Validation& v = GetParam();
    OptionsWorld w;
    w.project().intStateSetProjectOptions = 1;
    // These two faults are put into the project before the load, so their change functions are
    // empty. "Spruce" is a series the form does not know, which leaves the series list with
    // nothing selected.
    if (std::string(v.name) == "NoSeries") w.project().strMachineSeries = "Spruce";
    if (std::string(v.name) == "NoModel") w.project().strModel.clear();
    frmStepSetProjectOptions& f = w.open();
    v.change(w, f);
    // Drops the boxes shown up to here, so that the comparison below sees those of the Finish
    // click alone.
    w.ui().clearRecords();
    EXPECT_TRUE(f.cmdFinish.user().click());
    ASSERT_EQ(w.boxTexts(), (Strings{v.box}));
    EXPECT_TRUE(OptionsWorld::isOpen());
    EXPECT_TRUE(f.enabled());
    EXPECT_TRUE(f.findControl(v.focus)->hasFocus()) << v.focus;
    EXPECT_EQ(w.project().intStateSetProjectOptions, 1);
    // 62 is the thickness the project had at the load. The cases that type 9.99 or 250.01 would
    // show here if a refused Finish stored its entries.
    EXPECT_EQ(w.project().dblPanelThickness, 62);
    // One more entry follows "End Finish" in the log, hence the second from the end. A refused
    // Finish closes its log section too.
    EXPECT_EQ(OptionsWorld::logTexts(frmStepSetProjectOptions::kLogName).end()[-2], "End Finish");
}

// Reads the text back because the box can reject an entry and restore the last one it accepted.
// Without this check, a rejected text would leave Finish validating the old value.
void typeThickness(frmStepSetProjectOptions& f, const std::string& text) {
    EXPECT_TRUE(f.txtPanelThickness.user().replaceText(text));
    EXPECT_EQ(f.txtPanelThickness.text(), text);
}

// 9.99 and 250.01 lie one hundredth outside the limits, the smallest step two decimals allow.
// "1e3" is a number to the box, so it gets as far as Finish and fails there as 1000. The character
// message names the whole code point, also for U+1F600, which lies beyond four hex digits. An
// overlong text is quoted by its first 60 characters and "...", while its full length, 10000, is
// reported.
INSTANTIATE_TEST_SUITE_P(
    Entries, FinishValidation,
    ::testing::Values(
        Validation{"NoSeries", [](auto&, auto&) {}, "A Series has not been selected.", "cboMachineSeries"},
        Validation{"NoModel", [](auto&, auto&) {}, "A Model has not been selected.", "cboModel"},
        Validation{"Empty", [](auto&, auto& f) { typeThickness(f, ""); }, "Please specify Panel Thickness." + kRange,
                   "txtPanelThickness"},
        Validation{"BelowRange", [](auto&, auto& f) { typeThickness(f, "9.99"); },
                   "The specified Panel Thickness is out of range." + kRange, "txtPanelThickness"},
        Validation{"AboveRange", [](auto&, auto& f) { typeThickness(f, "250.01"); },
                   "The specified Panel Thickness is out of range." + kRange, "txtPanelThickness"},
        Validation{"Exponent", [](auto&, auto& f) { typeThickness(f, "1e3"); },
                   "The specified Panel Thickness is out of range." + kRange, "txtPanelThickness"},
        Validation{"DescriptionOutsideTheCodePage",
                   [](auto&, auto& f) { EXPECT_TRUE(f.txtDescription.user().replaceText("Board \u6F22\u5B57")); },
                   "The project description \"Board \u6F22\u5B57\" cannot be written to the panel program: the "
                   "character U+6F22 in it has no form in Windows-1252, the code page of its files.",
                   "txtDescription"},
        Validation{"ProgrammerEmoji",
                   [](auto&, auto& f) { EXPECT_TRUE(f.txtProgrammerName.user().replaceText("Ann \U0001F600")); },
                   "The programmer name \"Ann \U0001F600\" cannot be written to the panel program: the character "
                   "U+1F600 in it has no form in Windows-1252, the code page of its files.",
                   "txtProgrammerName"},
        Validation{"LongCustomer",
                   [](auto&, auto& f) { EXPECT_TRUE(f.txtCustomer.user().replaceText(std::string(10000, 'c'))); },
                   "The customer \"" + std::string(60, 'c') +
                       "...\" cannot be written to the panel program: it is 10000 characters long; the panel "
                       "program takes at most 255.",
                   "txtCustomer"}),
    [](const auto& info) { return std::string(info.param.name); });

// Both limits belong to the valid range, whichever unit they are typed in. Unit 0 shows
// thousandths of the stored mils, unit 1 the mils themselves and unit 2 millimetres: 10 mils are
// typed as 0.010, 10.00 and 0.254. Converting back must not push a limit out of the range.
TEST(FinishThickness, TheLimitsPassInEveryUnit) {
    struct Unit {
        int32_t units;
        int32_t decimals;
    };
    for (const Unit u : {Unit{0, 3}, Unit{1, 2}, Unit{2, 3}}) {
        for (double mils : {10.0, 250.0}) {
            SCOPED_TRACE(std::to_string(u.units) + " " + std::to_string(mils));
            OptionsWorld w;
            // Unit and decimals have to be set before the load and before the text is formatted,
            // as the formatting call is given nothing but the mils.
            w.project().intUnitsOfMeasurement = u.units;
            w.project().intDecimalPlaces = u.decimals;
            frmStepSetProjectOptions& f = w.open();
            typeThickness(f, mdlFormatData::formatMilsProjectUnits(mils));
            // Finishes without the button's click. True means the step was stored, and the state
            // then reads 3.
            EXPECT_TRUE(f.actionFinishStep());
            EXPECT_TRUE(w.boxTexts().empty());
            EXPECT_NEAR(w.project().dblPanelThickness, mils, 0.02);
            EXPECT_EQ(w.project().intStateSetProjectOptions, 3);
        }
    }
}

// A thickness the step shows rounded and the user leaves alone stays as it was
// stored; one typed is the value typed.
TEST(FinishThickness, AThicknessShownRoundedAndLeftAloneStaysAsStored) {
    // 62 mils are 1.5748 mm, shown as 1.57. Read back, 1.57 would give about 61.81 mils, so an
    // unchanged text must not be converted; typing the same 1.57 again keeps 62 as well. Typing
    // 1.58 does convert, to about 62.205. 62.25 lies exactly between two one-decimal values and is
    // shown as 62.2, the even one.
    const struct {
        int32_t unit, decimals;
        double stored;
        const char* shown;
        const char* typed;  // null: left alone
        double expected;
    } cases[] = {
        {2, 2, 62, "1.57", nullptr, 62},          {0, 3, 62.4, "0.062", nullptr, 62.4},
        {1, 1, 62.25, "62.2", nullptr, 62.25},    {2, 2, 62, "1.57", "1.57", 62},
        {2, 2, 62, "1.57", "1.58", 1.58 / 0.0254}, {1, 1, 62.25, "62.2", "62.3", 62.3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.shown) + " " + (c.typed ? c.typed : "left alone"));
        OptionsWorld w;
        w.project().intUnitsOfMeasurement = c.unit;
        w.project().intDecimalPlaces = c.decimals;
        w.project().dblPanelThickness = c.stored;
        frmStepSetProjectOptions& f = w.open();
        EXPECT_EQ(f.txtPanelThickness.text(), c.shown);
        if (c.typed) typeThickness(f, c.typed);
        EXPECT_TRUE(f.cmdFinish.user().click());
        EXPECT_TRUE(w.boxTexts().empty());
        // The tolerance is far smaller than the rounding error of the shown text, so a value
        // converted back from the display fails here.
        EXPECT_NEAR(w.project().dblPanelThickness, c.expected, 1e-9);
    }
}

// Gives the fields values that differ from what the project held, finishes once and then checks
// the three effects: the stored values, the step states with the recorded machine cleared, and the
// shell back on the control panel.
TEST(Finish, StoresEveryFieldAndFinishesTheStep) {
    steps_test::ProjectShape shape;
    // Dual Panel Load can be ticked up to a panel width of 8000, so 6000 leaves its check box
    // enabled for the click below.
    shape.panelXMils = 6000;
    OptionsWorld w(shape);
    clsProject& p = w.project();
    // Starts at 0 so that the 1 expected after Finish is known to come from Finish.
    p.intStatePanelization = 0;
    // A recorded machine as Close leaves it behind. Finish compares against it and must then clear
    // it.
    p.IPD_DirtyOrigModel = "M830";
    p.IPD_DirtyOrigSeries = "Fell";
    p.IPD_DirtyOrigThreshFile = p.strDefaultThresholdFile;
    // Marks the panels' NDFs as made with Dual Panel Load. This brings up the warning answered
    // below, and the flags must be false after Finish.
    for (const auto& panel : *p.colPanels()) panel->blnNDFDualPanel = true;
    g_clsPlexora->blnSave = false;
    w.ui().answerMessage(ui::MsgResult::Ok);  // the warning about NDFs made with Dual Panel Load
    frmStepSetProjectOptions& f = w.open();
    OptionsWorld::pick(f.cboModel, "M840");
    OptionsWorld::pick(f.cboSolderThickessTable, "Lead Free");
    typeThickness(f, "70.5");
    f.chkTrailingEdgeDetection.user().click();
    f.chkMiddleRailOption.user().click();
    f.chkDefectAnalyzer.user().click();
    f.chkHeedscanOn.user().click();
    f.SldStageSpeed.user().drag(12);
    f.SldStageSpeed.user().release();
    EXPECT_EQ(f.lblStageSpeedDisplay.caption(), "12");
    f.txtDescription.user().replaceText("Two boards");
    f.txtProgrammerName.user().replaceText("Ada");
    f.txtCustomer.user().replaceText("Kessler AG");
    f.txtCustomerContact.user().replaceText("B. Kessler");
    f.txtCustomerPhoneNumber.user().replaceText("+49 30 1234");
    EXPECT_TRUE(f.cmdFinish.user().click());
    EXPECT_EQ(p.strMachineSeries, "Fell");
    EXPECT_EQ(p.strModel, "M840");
    EXPECT_EQ(p.strSolderThicknessTable, "Lead Free");
    EXPECT_DOUBLE_EQ(p.dblPanelThickness, 70.5);
    EXPECT_EQ(p.intTrailingEdgeDetection, 1);
    EXPECT_EQ(p.intMiddleRailOption, 1);
    EXPECT_EQ(p.intDefectAnalyzer, 1);
    EXPECT_EQ(p.intHeedscanOn, 1);
    EXPECT_EQ(p.intStageSpeed, 12);
    EXPECT_EQ(p.strDescription, "Two boards");
    EXPECT_EQ(p.strProgrammerName, "Ada");
    EXPECT_EQ(p.strCustomer, "Kessler AG");
    EXPECT_EQ(p.strCustomerContact, "B. Kessler");
    EXPECT_EQ(p.strCustomerPhone, "+49 30 1234");
    EXPECT_EQ(p.strDefaultThresholdFile, w.defaultThresholds().string());
    EXPECT_EQ(p.intStateSetProjectOptions, 3);
    EXPECT_EQ(p.intStatePanelization, 1);
    // The joined text is empty exactly when the three recorded names are.
    EXPECT_EQ(p.IPD_DirtyOrigModel + p.IPD_DirtyOrigSeries + p.IPD_DirtyOrigThreshFile, "");
    for (const auto& panel : *p.colPanels()) EXPECT_FALSE(panel->blnNDFDualPanel);
    EXPECT_TRUE(g_clsPlexora->blnSave);
    EXPECT_FALSE(OptionsWorld::isOpen());
    // Finish closes the step and gives pane 0 back to the control panel and pane 2 to the project
    // summary.
    EXPECT_EQ(mdiPlexora::instance().splitter.pane(0).form(), &frmPlexoraControlPanel::instance());
    EXPECT_EQ(mdiPlexora::instance().splitter.pane(2).form()->name(), "frmProjSummaryPlexoraControlPanel");
    EXPECT_EQ(g_clsPlexora->strActiveForm, "frmPlexoraControlPanel");
    // The redraw shows the step finished and Define Panel next.
    EXPECT_NE(ShellSandbox::look().find("Options:E"), std::string::npos) << ShellSandbox::look();
}

// The log is compared byte for byte with a stored file, so the clock is fixed before the form
// loads and writes its first entries. The block ends the world while the clock still stands. It
// holds no ASSERT, since a failing one would return past the reset and leave later tests on the
// fixed time.
TEST(Finish, ALoadAndAFinishWriteTheGoldenStepLog) {
    compat::DateTime::setClock([] { return compat::DateTime{2024, 3, 5, 14, 7, 9}; });
    {
        OptionsWorld w;
        frmStepSetProjectOptions& f = w.open();
        EXPECT_TRUE(f.cmdFinish.user().click());
        EXPECT_EQ(twtest::readFileBytes(OptionsWorld::logFile(frmStepSetProjectOptions::kLogName)),
                  twtest::readFileBytes(twtest::sourceDir() /
                                        "tracewise/tests/steps/projectoptions/golden/LogSetProjectOptions.log"));
    }
    compat::DateTime::setClock({});
}

// The two conditions are tried one at a time: the button is enabled again before the form is
// disabled, so each refusal has a single cause. The last call, with both enabled, shows that
// nothing else was in the way.
TEST(Finish, ActionFinishStepRefusesWhileTheFormOrFinishIsDisabled) {
    OptionsWorld w;
    frmStepSetProjectOptions& f = w.open();
    f.cmdFinish.setEnabled(false);
    EXPECT_FALSE(f.actionFinishStep());
    f.cmdFinish.setEnabled(true);
    f.setEnabled(false);
    EXPECT_FALSE(f.actionFinishStep());
    EXPECT_EQ(w.project().intStateSetProjectOptions, 1);
    EXPECT_TRUE(OptionsWorld::isOpen());
    f.setEnabled(true);
    EXPECT_TRUE(f.actionFinishStep());
}

// ---- Close and Cancel

TEST(Close, RecordsTheMachineOnceAndTheNextFinishComparesAgainstIt) {
    // The project starts on Fell M830. The first Close stores Tarn M810 and records Fell M830 as
    // the machine to compare with. The second Close stores Crag M840 and must leave that record
    // alone; if it recorded Tarn M810, the Finish at the end would compare against a machine the
    // project was never finished with.
    OptionsWorld w;
    clsProject& p = w.project();
    frmStepSetProjectOptions& f = w.open();
    // Taken after the load, which writes entries of its own, so that the comparison after the
    // click shows Close adding none.
    const auto logAfterLoad = OptionsWorld::logTexts(frmStepSetProjectOptions::kLogName);
    OptionsWorld::pick(f.cboMachineSeries, "Tarn");
    OptionsWorld::pick(f.cboModel, "M810");
    w.ui().clearRecords();
    EXPECT_TRUE(f.cmdClose.user().click());
    EXPECT_EQ(OptionsWorld::logTexts(frmStepSetProjectOptions::kLogName), logAfterLoad);
    EXPECT_EQ(p.strMachineSeries + "/" + p.strModel, "Tarn/M810");
    EXPECT_EQ(p.IPD_DirtyOrigSeries + "/" + p.IPD_DirtyOrigModel, "Fell/M830");
    EXPECT_EQ(p.IPD_DirtyOrigThreshFile, w.defaultThresholds().string());
    // Close marks the step as begun with state 2; Finish is what brings it to 3.
    EXPECT_EQ(p.intStateSetProjectOptions, 2);
    EXPECT_EQ(w.ruleFovs(), (std::vector<int>{200, 400, 850}));

    frmStepSetProjectOptions& again = w.open();
    OptionsWorld::pick(again.cboMachineSeries, "Crag");
    OptionsWorld::pick(again.cboModel, "M840");
    EXPECT_TRUE(again.cmdClose.user().click());
    EXPECT_EQ(p.IPD_DirtyOrigSeries + "/" + p.IPD_DirtyOrigModel, "Fell/M830");

    // Fell M830 to Crag M840: every rule FOV is offered, so no question, but
    // the pins off the rules are re-fitted as after any machine change.
    frmStepSetProjectOptions& third = w.open();
    EXPECT_EQ(third.cboMachineSeries.text() + "/" + third.cboModel.text(), "Crag/M840");
    w.ui().clearRecords();
    EXPECT_TRUE(third.cmdFinish.user().click());
    EXPECT_TRUE(w.boxTexts().empty());
    EXPECT_EQ(p.colPackages()->Item("QFP32")->colPins()->Item(1)->intFOV, 200);
    // With the Finish the change of machine is dealt with, so the record is emptied.
    EXPECT_EQ(p.IPD_DirtyOrigSeries + p.IPD_DirtyOrigModel + p.IPD_DirtyOrigThreshFile, "");
}

// Close stores the texts as Finish does, so it refuses the same ones and stores nothing.
TEST(Close, RefusesAProjectTextThePanelProgramCannotHold) {
    // The Greek capital omega has no place in Windows-1252, but the O with diaeresis used further
    // down has one. The phone number is exactly 255 characters long, the most a text may have, so
    // it draws no complaint and is stored whole by the second Close.
    OptionsWorld w;
    clsProject& p = w.project();
    p.strCustomerContact = "Ann";
    frmStepSetProjectOptions& f = w.open();
    EXPECT_TRUE(f.txtCustomerContact.user().replaceText("\u03A9 Lab"));
    EXPECT_TRUE(f.txtCustomerPhoneNumber.user().replaceText(std::string(255, '1')));
    // Read after the load, so that a change made by the load is not put down to the refused Close.
    const int32_t state = p.intStateSetProjectOptions;
    w.ui().clearRecords();
    EXPECT_TRUE(f.cmdClose.user().click());
    EXPECT_EQ(w.boxTexts(), (Strings{"The customer contact \"\u03A9 Lab\" cannot be written to the panel program: the "
                                     "character U+03A9 in it has no form in Windows-1252, the code page of its files."}));
    EXPECT_TRUE(OptionsWorld::isOpen());
    EXPECT_TRUE(f.txtCustomerContact.hasFocus());
    EXPECT_EQ(p.strCustomerContact, "Ann");
    EXPECT_EQ(p.intStateSetProjectOptions, state);
    EXPECT_TRUE(f.txtCustomerContact.user().replaceText("\u00D6 Lab"));
    EXPECT_TRUE(f.cmdClose.user().click());
    EXPECT_FALSE(OptionsWorld::isOpen());
    EXPECT_EQ(p.strCustomerContact, "\u00D6 Lab");
    EXPECT_EQ(p.strCustomerPhone, std::string(255, '1'));
}

// Answering Cancel to the question keeps the form open with its edits. The typed 99 stays in the
// box, and the project still has 62, because typing alone does not store a thickness.
TEST(Cancel, AnsweringCancelChangesNothing) {
    OptionsWorld w;
    frmStepSetProjectOptions& f = w.open();
    typeThickness(f, "99");
    w.ui().answerMessage(ui::MsgResult::Cancel, "Any changes made since entering this process will be lost.");
    EXPECT_TRUE(f.cmdCancel.user().click());
    EXPECT_TRUE(OptionsWorld::isOpen());
    EXPECT_EQ(f.txtPanelThickness.text(), "99");
    EXPECT_EQ(w.project().dblPanelThickness, 62);
}

// A first visit ends with Close and leaves CragW M830, with M810 recorded. A second visit edits
// the form again and is cancelled. Cancel must return to the values of that Close, thickness 80
// and customer "Someone", not to those from before the first visit.
TEST(Cancel, OkPutsBackWhatTheStepChangedAndLeavesTheState) {
    OptionsWorld w;
    clsProject& p = w.project();
    p.strMachineSeries = "Tarn";
    p.strModel = "M810";
    frmStepSetProjectOptions& f = w.open();
    OptionsWorld::pick(f.cboMachineSeries, "CragW");
    OptionsWorld::pick(f.cboModel, "M830");
    typeThickness(f, "80");
    f.txtCustomer.user().replaceText("Someone");
    EXPECT_TRUE(f.cmdClose.user().click());
    ASSERT_EQ(p.strMachineSeries + "/" + p.strModel + "/" + p.IPD_DirtyOrigModel, "CragW/M830/M810");
    const auto before = p.colThresholdsInitial();

    // The load puts the recorded model back into the project; Cancel restores
    // the pair the step found, never CragW with M810.
    steps_test::addSecondBoardType(w.project());
    // Taken before the form is opened again, because the load itself changes the project. The
    // second board type is added first so that the comparison covers it too.
    const steps_test::WholeProjectFile saved;
    frmStepSetProjectOptions& again = w.open();
    // Proves that the load did change the project. CragW does not offer M810, so a snapshot taken
    // after this point would bring back a pair the form cannot show as a choice.
    EXPECT_EQ(p.strModel, "M810");
    typeThickness(again, "90");
    again.txtCustomer.user().replaceText("Else");
    w.ui().answerMessage(ui::MsgResult::Ok, "Any changes made since entering this process will be lost.");
    EXPECT_TRUE(again.cmdCancel.user().click());
    EXPECT_TRUE(saved.unchanged());
    EXPECT_FALSE(OptionsWorld::isOpen());
    EXPECT_EQ(p.strMachineSeries + "/" + p.strModel, "CragW/M830");
    EXPECT_DOUBLE_EQ(p.dblPanelThickness, 80);
    EXPECT_EQ(p.strCustomer, "Someone");
    // The 2 comes from the earlier Close; Cancel neither raises it nor sets it back to 1.
    EXPECT_EQ(p.intStateSetProjectOptions, 2);
    EXPECT_NE(p.colThresholdsInitial(), before);  // the snapshot's deep copy
    EXPECT_EQ(p.colThresholdsInitial()->Count(), before->Count());
    const auto log = OptionsWorld::logTexts(frmStepSetProjectOptions::kLogName);
    // The last five entries: Cancel writes its start and its end with blank entries after them.
    EXPECT_EQ(Strings(log.end() - 5, log.end()), (Strings{"Start Cancel", "", "End Cancel", "", ""}));
}

// ---- Dual Panel Load after an export

TEST(DualPanelLoad, TickedAfterAFinishedExportRemovesTheSplitLine) {
    // An export in state 2 is begun but not finished, so the split line stays and the split
    // remains at 4000. In states 3 and 4 the line is erased and the split becomes -1.
    for (int exportState : {2, 3, 4}) {
        SCOPED_TRACE(exportState);
        steps_test::ProjectShape shape;
        shape.panelXMils = 6000;
        OptionsWorld w(shape);
        w.project().intStateExportCompileData = exportState;
        // The line's position is kept in a local, so the check after Finish looks for the same
        // entity whatever the panel's field holds by then.
        const int32_t line = w.panel().lngSplitDataPosition;
        // Without a line at the start, the check for its removal would pass with nothing removed.
        ASSERT_NE(w.box.viewer().document().entity(line), nullptr);
        frmStepSetProjectOptions& f = w.open();
        ASSERT_EQ(f.chkMiddleRailOption.value(), 0);
        EXPECT_TRUE(f.chkMiddleRailOption.user().click());
        EXPECT_TRUE(f.cmdFinish.user().click());
        const bool removed = exportState > 2;
        EXPECT_EQ(w.box.viewer().document().entity(line) == nullptr, removed);
        EXPECT_EQ(w.panel().dblYSplit, removed ? -1 : 4000);
    }
}

}  // namespace
}  // namespace options_test
