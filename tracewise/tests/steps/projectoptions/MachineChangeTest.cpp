// A change of machine: the question about FOVs the new machine lacks, the
// replacement in the rules and the dependent-step pass, through the form and
// through mdlMachineChange for the defaults dialog's scope.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OptionsWorld.h"
#include "model/clsAlignmentGroup.h"
#include "model/clsBoard.h"
#include "model/clsBoardThicknessPoints.h"
#include "model/clsPackage.h"
#include "model/clsPanel.h"
#include "model/clsPin.h"
#include "model/colAlignmentGroups.h"
#include "model/colPackages.h"
#include "model/colPins.h"
#include "model/colThreshInitial.h"
#include "model/mdlMainFovRules.h"
#include "lifecycle/mdlMachineChange.h"

namespace options_test {
namespace {

using Strings = std::vector<std::string>;
using Fovs = std::vector<int>;

// "FOV/resolution/exception" of the first pin of a package.
std::string pinState(clsProject& p, const std::string& package) {
    const auto& pin = *p.colPackages()->Item(package)->colPins()->Item(1);
    return std::to_string(pin.intFOV) + "/" + std::to_string(pin.intResolution) + "/" +
           (pin.blnFOVException ? "x" : "-");
}

// Builds the exact text the box must show, one missing FOV to a line in the order given. A change
// to the product's wording has to be repeated here, or the scripted answer no longer fits the
// question.
std::string question(const std::string& from, const std::string& to, const Fovs& missing) {
    std::string text = "You have changed your series and model from " + from + " to " + to +
                       ".\r\nThe following FOVs are not available on this system:\r\n";
    for (int f : missing) text += std::to_string(f) + "\r\n";
    return text +
           "\r\nYou may need to update one or more of the following processes:\r\n-Alignment Points\r\n-Board "
           "Thickness Points\r\n-Adjust FOV's\r\n\r\nAre you sure you want to proceed?";
}

// One change away from Fell/M830, whose three rule groups hold the FOVs 200, 400 and 850.
// rulesAfter has one entry per group, in group order.
struct ChangeCase {
    const char* name;
    const char* series;
    const char* model;
    Fovs missing;  // empty: no question
    Fovs rulesAfter;
};

// The parameterized cases run under the suite name Machines/MachineQuestion, while the plain tests
// below run under MachineQuestion. A test filter has to allow for both.
class MachineQuestion : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(MachineQuestion, YesReplacesTheMissingFovs) {
    const ChangeCase& c = GetParam();
    OptionsWorld w;
    frmStepSetProjectOptions& f = w.open();
    OptionsWorld::pick(f.cboMachineSeries, c.series);
    OptionsWorld::pick(f.cboModel, c.model);
    // With nothing missing no answer is queued, because Finish is expected to go through without
    // asking.
    if (!c.missing.empty())
        w.ui().answerMessage(ui::MsgResult::Yes, question("Fell/M830", std::string(c.series) + "/" + c.model, c.missing),
                             std::string("Change to series ") + c.series + " and model " + c.model + "?");
    EXPECT_TRUE(f.cmdFinish.user().click());
    EXPECT_EQ(w.ruleFovs(), c.rulesAfter);
    EXPECT_EQ(w.project().strMachineSeries + w.project().strModel, std::string(c.series) + c.model);
    EXPECT_EQ(w.project().intStateSetProjectOptions, 3);
}

// Each missing FOV is replaced in its own group and the others stay: on Fell/M810, 200 and 400
// both become 650 while 850 is kept. Two groups may therefore end up with the same FOV; they are
// not merged.
INSTANTIATE_TEST_SUITE_P(
    Machines, MachineQuestion,
    ::testing::Values(ChangeCase{"TarnLacks850", "Tarn", "M830", {850}, {200, 400, 800}},
                      ChangeCase{"M810Lacks200And400", "Fell", "M810", {200, 400}, {650, 650, 850}},
                      ChangeCase{"TarnM810LacksAll", "Tarn", "M810", {200, 400, 850}, {650, 650, 800}},
                      ChangeCase{"CragOffersAll", "Crag", "M840", {}, {200, 400, 850}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MachineQuestion, NoLeavesEverythingAndTheFormOpen) {
    OptionsWorld w;
    clsProject& p = w.project();
    // Marks panelization as finished so that a dependent-step pass run by mistake would have
    // something to invalidate, which the comparison of states would show.
    p.intStatePanelization = 3;
    const auto thresholds = p.colThresholdsInitial();
    frmStepSetProjectOptions& f = w.open();
    OptionsWorld::pick(f.cboMachineSeries, "Tarn");
    OptionsWorld::pick(f.cboModel, "M830");
    f.txtCustomer.user().replaceText("Someone");
    w.ui().answerMessage(ui::MsgResult::No, question("Fell/M830", "Tarn/M830", {850}),
                         "Change to series Tarn and model M830?");
    // Counted after the form is open, so that only the entries written by Finish make the
    // difference.
    const auto logBefore = OptionsWorld::logTexts(frmStepSetProjectOptions::kLogName).size();
    const std::string statesBefore = ShellSandbox::states();
    EXPECT_TRUE(f.cmdFinish.user().click());
    EXPECT_TRUE(OptionsWorld::isOpen());
    EXPECT_TRUE(f.enabled());
    EXPECT_EQ(w.ruleFovs(), (Fovs{200, 400, 850}));
    // The customer is joined on at the end, so the text stopping at M830 also proves that the
    // typed Someone never reached the project.
    EXPECT_EQ(p.strMachineSeries + p.strModel + p.strCustomer, "FellM830");
    EXPECT_EQ(p.colThresholdsInitial(), thresholds);
    EXPECT_EQ(ShellSandbox::states(), statesBefore);
    // 650 is not among the rule FOVs, so a refit would have turned it into 200. The old value
    // shows that none took place.
    EXPECT_EQ(pinState(p, "QFP32"), "650/512/-");
    // "Start Finish" and its blank line, no "End Finish".
    EXPECT_EQ(OptionsWorld::logTexts(frmStepSetProjectOptions::kLogName).size(), logBefore + 2);
}

// Finish asks two questions, first about the machine and then about the thresholds. A No to the
// second must also drop the machine change already accepted, so rules, machine, pins and states
// are all checked for their old values.
TEST(MachineQuestion, ARefusedThresholdQuestionAfterYesLeavesTheOldMachine) {
    OptionsWorld w;
    clsProject& p = w.project();
    p.intStatePanelization = 3;
    const std::string statesBefore = ShellSandbox::states();
    const auto file = w.writeFile("New.thresholds", {steps_test::defaultsLine("ORB2", "OPEN", "Level", "7")});
    frmStepSetProjectOptions& f = w.open();
    OptionsWorld::pick(f.cboMachineSeries, "Tarn");
    OptionsWorld::pick(f.cboModel, "M830");
    w.ui().answerFileOpen({false, file.string()});
    f.cmdUpdate.user().click();
    // The answers are queued in the order the boxes appear. This one is matched by its text, the
    // next by its title alone.
    w.ui().answerMessage(ui::MsgResult::Yes, question("Fell/M830", "Tarn/M830", {850}));
    w.ui().answerMessage(ui::MsgResult::No, std::nullopt, "Update thresholds and lose previous data?");
    EXPECT_TRUE(f.cmdFinish.user().click());
    EXPECT_TRUE(OptionsWorld::isOpen());
    EXPECT_EQ(w.ruleFovs(), (Fovs{200, 400, 850}));
    EXPECT_EQ(p.strMachineSeries + p.strModel, "FellM830");
    EXPECT_EQ(pinState(p, "QFP32"), "650/512/-");
    EXPECT_EQ(ShellSandbox::states(), statesBefore);
    // The label is back on the old file; the next Finish sees the machine change and asks again.
    EXPECT_EQ(f.lblThreshold.caption(), "Default");
    // The refusal dropped the chosen file, so it has to be picked again before the threshold
    // question can come up a second time.
    w.ui().answerFileOpen({false, file.string()});
    f.cmdUpdate.user().click();
    w.ui().answerMessage(ui::MsgResult::Yes, question("Fell/M830", "Tarn/M830", {850}));
    w.ui().answerMessage(ui::MsgResult::Yes, std::nullopt, "Update thresholds and lose previous data?");
    EXPECT_TRUE(f.cmdFinish.user().click());
    EXPECT_FALSE(OptionsWorld::isOpen());
    // Only now, with both questions answered Yes, does 850 become 800 in the rules, and QFP32
    // moves from 650 to the rule FOV 200.
    EXPECT_EQ(w.ruleFovs(), (Fovs{200, 400, 800}));
    EXPECT_EQ(p.strMachineSeries + p.strModel, "TarnM830");
    EXPECT_EQ(pinState(p, "QFP32"), "200/512/-");
}

// ---- the dependent-step pass through the form

struct PanelCase {
    const char* series;
    double x, y;
    int stateBefore;
    int stateAfter;
};

class PanelSize : public ::testing::TestWithParam<PanelCase> {};

// The finished panel is checked against the limits of the new series. State 3 is finished and 4 is
// invalid; a panel that is too large turns 3 into 4.
TEST_P(PanelSize, ASeriesChangeChecksTheFinishedPanel) {
    const PanelCase& c = GetParam();
    steps_test::ProjectShape shape;
    shape.panelXMils = c.x;
    shape.panelYMils = c.y;
    OptionsWorld w(shape);
    w.project().intStatePanelization = c.stateBefore;
    frmStepSetProjectOptions& f = w.open();
    OptionsWorld::pick(f.cboMachineSeries, c.series);
    // The project starts on M830, so even the Fell row is a change of machine, though not of
    // series.
    OptionsWorld::pick(f.cboModel, "M840");
    // Tests for the prefix, so TarnL gets its answer queued as well as Tarn.
    if (std::string(c.series).rfind("Tarn", 0) == 0)
        w.ui().answerMessage(ui::MsgResult::Yes);  // 850 is not a Tarn FOV
    EXPECT_TRUE(f.cmdFinish.user().click());
    EXPECT_EQ(w.project().intStatePanelization, c.stateAfter);
}

// CragW takes up to 24000 by 40000 and Crag up to 18000 by 27000, limits included: 24000 passes
// and 24001 does not. Half a mil over, 18000.5, still passes. States 2 and 4 stay as they are, for
// only a finished step is invalidated. The Fell row exceeds its series' limits and still keeps 3,
// because the series did not change.
INSTANTIATE_TEST_SUITE_P(
    Panels, PanelSize,
    ::testing::Values(PanelCase{"Tarn", 20000, 30000, 3, 4}, PanelCase{"TarnL", 20000, 30000, 3, 4},
                      PanelCase{"Crag", 20000, 30000, 3, 4}, PanelCase{"CragW", 20000, 30000, 3, 3},
                      PanelCase{"CragW", 24001, 30000, 3, 4}, PanelCase{"CragW", 24000, 40000, 3, 3},
                      PanelCase{"Crag", 18000, 27000, 3, 3}, PanelCase{"Crag", 18000.5, 27000, 3, 3},
                      PanelCase{"Crag", 18001, 27000, 3, 4}, PanelCase{"Tarn", 20000, 30000, 2, 2},
                      PanelCase{"Tarn", 20000, 30000, 4, 4},
                      // Same series, another model: no panel check.
                      PanelCase{"Fell", 20000, 30000, 3, 3}));

TEST(DependentSteps, PinsOffTheRulesAreRefittedTheOthersKept) {
    OptionsWorld w;
    clsProject& p = w.project();
    frmStepSetProjectOptions& f = w.open();
    OptionsWorld::pick(f.cboMachineSeries, "Crag");
    OptionsWorld::pick(f.cboModel, "M830");
    // Drops whatever was recorded while the form opened, so the empty list below speaks for Finish
    // alone.
    w.ui().clearRecords();
    EXPECT_TRUE(f.cmdFinish.user().click());
    EXPECT_TRUE(w.boxTexts().empty());  // every rule FOV is a Crag FOV
    EXPECT_EQ(pinState(p, "QFP32"), "200/512/-");
    // Was 650/512 with the exception flag set. Its FOV is off the rules, so it gets a new FOV and
    // resolution and loses the flag.
    EXPECT_EQ(pinState(p, "C0603"), "850/1024/-");
    // 400 is a rule FOV, so the pin is left alone. The resolution proves it: a refit would have
    // raised 512 to 1024, as the test with the EveryPin scope shows.
    EXPECT_EQ(pinState(p, "BGA16"), "400/512/-");
    EXPECT_EQ(pinState(p, "R0603"), "850/512/-");
}

// The same pins as above, but with no new machine the pass does not run. Off-rule FOVs, the
// exception flag and the finished thickness step all survive a Finish.
TEST(DependentSteps, AnUnchangedMachineRefitsNothing) {
    OptionsWorld w;
    clsProject& p = w.project();
    frmStepSetProjectOptions& f = w.open();
    EXPECT_TRUE(f.cmdFinish.user().click());
    EXPECT_EQ(pinState(p, "QFP32"), "650/512/-");
    EXPECT_EQ(pinState(p, "C0603"), "650/512/x");
    EXPECT_EQ(w.board().intStateBoardThickness, 3);
}

// ---- the pass itself, both scopes

mdlMachineChange::MachineChange modelChange(mdlMachineChange::PinScope scope) {
    // Only the model differs, so the panel check, which belongs to a change of series, stays out
    // of these tests and the scope decides which pins are refitted.
    mdlMachineChange::MachineChange c;
    c.oldSeries = c.newSeries = "Fell";
    c.oldModel = "M830";
    c.newModel = "M840";
    c.pins = scope;
    return c;
}

TEST(MachineChangePass, EveryPinScopeRefitsExceptionsAndRuleFovPinsToo) {
    steps_test::StepsWorld w;
    clsProject& p = w.project();
    mdlMachineChange::invalidateDependentSteps(modelChange(mdlMachineChange::PinScope::EveryPin));
    EXPECT_EQ(pinState(p, "QFP32"), "200/512/-");
    EXPECT_EQ(pinState(p, "C0603"), "850/1024/-");
    // Already on a rule FOV, yet its resolution goes from 512 to 1024, because this scope passes
    // over no pin.
    EXPECT_EQ(pinState(p, "BGA16"), "400/1024/-");
    EXPECT_EQ(pinState(p, "R0603"), "850/1024/-");
}

TEST(MachineChangePass, APitchNoGroupTakesGetsTheFallbackNotThePreviousPin) {
    steps_test::StepsWorld w;
    clsProject& p = w.project();
    // Groups 1 and 3 out of use: the QFP's pitch 0.5 falls in no group.
    const auto rules = p.colFOVRules()->Item(mdlMain::kFovRulesKey).toDictionary();
    const auto groups = rules->Item(mdlMain::kFovGroups).toCollection();
    // A group is out of use when its From and To are both "--". Its FOV stays in the rules, which
    // is why the fallback can still read 850 from group 3.
    for (int i : {1, 3}) {
        groups->Item(i).toDictionary()->Set(std::string(mdlMain::kFrom), "--");
        groups->Item(i).toDictionary()->Set(std::string(mdlMain::kTo), "--");
    }
    mdlMachineChange::refitPackagePins(mdlMachineChange::PinScope::EveryPin);
    // Group 2 is still in use and takes this pitch, so 400 comes from a real match. It is also the
    // value that must not carry over to a pin without one.
    EXPECT_EQ(pinState(p, "BGA16"), "400/1024/-");
    EXPECT_EQ(pinState(p, "QFP32"), "850/1024/-");  // the last group's FOV, not the BGA's 400
}

// Starts from the rule FOVs 200, 400 and 850 with some groups taken out of use. The last field is
// the result the pass must return, which is separate from whether the FOV changes.
struct ThicknessCase {
    const char* name;
    std::vector<const char*> notInUse;  // groups "1", "2", "3" taken out of use
    int stateBefore;
    int fovBefore;
    int stateAfter;
    int fovAfter;
    bool invalidated;
};

class ThicknessRefit : public ::testing::TestWithParam<ThicknessCase> {};

TEST_P(ThicknessRefit, AFinishedStepOffTheRulesBecomesInvalid) {
    const ThicknessCase& c = GetParam();
    steps_test::StepsWorld w;
    clsProject& p = w.project();
    // The groups are looked up here by their string keys "1" to "3", not by position.
    const auto groups =
        p.colFOVRules()->Item(mdlMain::kFovRulesKey).toDictionary()->Item(mdlMain::kFovGroups).toCollection();
    for (const char* g : c.notInUse) {
        groups->Item(g).toDictionary()->Set(std::string(mdlMain::kFrom), "--");
        groups->Item(g).toDictionary()->Set(std::string(mdlMain::kTo), "--");
    }
    clsBoard& b = w.board();
    b.intStateBoardThickness = c.stateBefore;
    b.clsBoardThicknessPoints()->intFOV = c.fovBefore;
    // The pass returns one result for all the steps it looks at. Taking the alignment step out of
    // play leaves the thickness step as the only thing that can make it true.
    b.intStateSelectAlignmentPoints = 0;
    EXPECT_EQ(mdlMachineChange::invalidateDependentSteps(modelChange(mdlMachineChange::PinScope::OffRuleFovs)),
              c.invalidated);
    EXPECT_EQ(b.intStateBoardThickness, c.stateAfter);
    EXPECT_EQ(b.clsBoardThicknessPoints()->intFOV, c.fovAfter);
}

// With three groups in use, 650 is replaced by the second group's 400; with only group 3 left, by
// 850. With none in use the FOV stays 650, but the step still becomes invalid. A step already at 4
// gets the new FOV without counting as newly invalidated, so the result is false, and a step in
// progress at 2 is not touched at all.
INSTANTIATE_TEST_SUITE_P(
    Thickness, ThicknessRefit,
    ::testing::Values(ThicknessCase{"SecondOfThree", {}, 3, 650, 4, 400, true},
                      ThicknessCase{"OnTheRules", {}, 3, 850, 3, 850, false},
                      ThicknessCase{"OnlyOneInUse", {"1", "2"}, 3, 650, 4, 850, true},
                      ThicknessCase{"NoneInUse", {"1", "2", "3"}, 3, 650, 4, 650, true},
                      ThicknessCase{"AlreadyInvalid", {}, 4, 650, 4, 400, false},
                      ThicknessCase{"InProgressStays", {}, 2, 650, 2, 650, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MachineChangePass, AlignmentGroupsTakeTheRuleFovOfTheirFirstPoint) {
    steps_test::StepsWorld w;
    clsBoard& b = w.board();
    // Keeps the thickness step from adding to the result, so true or false below speaks for the
    // alignment groups.
    b.intStateBoardThickness = 0;
    auto boardGroup = b.colAlignmentGroups()->Item(1);
    boardGroup->dblFOV = 400.2;  // 400 as a whole number: in line
    EXPECT_FALSE(mdlMachineChange::invalidateDependentSteps(modelChange(mdlMachineChange::PinScope::OffRuleFovs)));
    EXPECT_EQ(b.intStateSelectAlignmentPoints, 3);
    // A whole FOV that no rule group has. The group takes the FOV for its first point, 400, and
    // the finished step goes from 3 to 4.
    boardGroup->dblFOV = 650;
    EXPECT_TRUE(mdlMachineChange::invalidateDependentSteps(modelChange(mdlMachineChange::PinScope::OffRuleFovs)));
    EXPECT_EQ(boardGroup->dblFOV, 400);
    EXPECT_EQ(b.intStateSelectAlignmentPoints, 4);

    // Without board groups the current panel's are taken (its point's pitch 1.5: FOV 850).
    b.colAlignmentGroups()->Remove(1);
    // The pass above left the state at 4; it is set back to finished so that the next move to 4
    // can be seen.
    b.intStateSelectAlignmentPoints = 3;
    auto panelGroup = w.panel().colAlignmentGroups()->Item(1);
    // Without an off-rule start the change to 850 would prove nothing, so the test stops here if
    // the fixture differs.
    ASSERT_EQ(panelGroup->dblFOV, 650);
    EXPECT_TRUE(mdlMachineChange::invalidateDependentSteps(modelChange(mdlMachineChange::PinScope::OffRuleFovs)));
    EXPECT_EQ(panelGroup->dblFOV, 850);
    EXPECT_EQ(b.intStateSelectAlignmentPoints, 4);
}

TEST(MachineChangePass, UnavailableFovsKeepGroupOrderAndRepeats) {
    steps_test::StepsWorld w;
    // The repeated 850 is deliberate: the list must name it once per group and in group order, not
    // as a sorted set.
    w.setRuleFovs({850, 400, 850});
    EXPECT_FALSE(mdlMachineChange::areCurrentFovsValid("Tarn", "M840"));
    EXPECT_TRUE(mdlMachineChange::areCurrentFovsValid("Crag", "M840"));
    Strings missing;
    const auto unavailable = mdlMachineChange::getUnavailableFovs("Tarn", "M810");
    for (const auto& v : *unavailable) missing.push_back(v.toString());
    EXPECT_EQ(missing, (Strings{"850", "400", "850"}));
    // A group out of use still counts.
    const auto groups = w.project().colFOVRules()->Item(mdlMain::kFovRulesKey).toDictionary()->Item(
        mdlMain::kFovGroups).toCollection();
    groups->Item(1).toDictionary()->Set(std::string(mdlMain::kFrom), "--");
    groups->Item(1).toDictionary()->Set(std::string(mdlMain::kTo), "--");
    EXPECT_FALSE(mdlMachineChange::areCurrentFovsValid("Tarn", "M840"));
    // Replaces group by group: 850 becomes 800 and 400 becomes 650 for Tarn/M810. Group 1 is out
    // of use by now, and the leading 800 in the result shows that it is replaced like the others.
    mdlMachineChange::replaceUnavailableFovs("Tarn", "M810");
    EXPECT_EQ(w.ruleFovs(), (Fovs{800, 650, 800}));
}

// With an empty rules collection the lookup inside the check fails. The error is shown in a box
// and the program then ends with status 1; no validity result comes back to the caller.
TEST(MachineChangePass, AnErrorInTheValidityCheckEndsTheProgram) {
    steps_test::StepsWorld w;
    w.project().colFOVRules(std::make_shared<compat::Collection>());
    w.ui().answerMessage(ui::MsgResult::Ok);
    // Runs the call in a way that catches the end of the program and gives its status, so the test
    // itself goes on.
    EXPECT_EQ(ShellSandbox::endStatusOf([] { mdlMachineChange::areCurrentFovsValid("Tarn", "M840"); }), 1);
    // Has to be an ASSERT, since back() on an empty list is undefined.
    ASSERT_FALSE(w.ui().messages().empty());
    // The text names frmStepProjectOptions although the function is called through
    // mdlMachineChange. The test pins that wording, so moving or renaming code must not alter it.
    EXPECT_NE(w.ui().messages().back().text.find("Error in frmStepProjectOptions.areCurrentFovsValid"),
              std::string::npos);
}

// Each dimension is tested on its limit and one mil over, the other staying within bounds, so a
// wrong comparison on either side fails by itself. Fell and Tarn share 18000 by 27000, and CragW
// has 24000 by 40000.
TEST(MachineChangePass, PanelLimitsPerSeries) {
    EXPECT_TRUE(mdlMachineChange::panelFitsSeries("CragW", 24000, 40000));
    EXPECT_FALSE(mdlMachineChange::panelFitsSeries("CragW", 24001, 40000));
    EXPECT_FALSE(mdlMachineChange::panelFitsSeries("CragW", 24000, 40001));
    EXPECT_TRUE(mdlMachineChange::panelFitsSeries("Fell", 18000, 27000));
    EXPECT_FALSE(mdlMachineChange::panelFitsSeries("Fell", 18001, 27000));
    EXPECT_FALSE(mdlMachineChange::panelFitsSeries("Tarn", 18000, 27001));
}

}  // namespace
}  // namespace options_test
