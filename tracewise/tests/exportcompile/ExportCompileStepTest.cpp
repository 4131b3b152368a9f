#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "FixtureProgram.h"
#include "NdfFixture.h"
#include "ShellTestSupport.h"
#include "TestSupport.h"
#include "app/DirectoryUtilk7rLog.h"
#include "app/clsPlexora.h"
#include "app/colProcesses.h"
#include "app/mdlFormatDataConversions.h"
#include "app/mdlMainEnvironment.h"
#include "app/mdlMainHashName.h"
#include "compat/Text.h"
#include "compat/TextFile.h"
#include "model/clsPackage.h"
#include "model/clsPin.h"
#include "model/clsSubtypePin.h"
#include "model/colPackages.h"
#include "model/colPins.h"
#include "model/colSubtypePins.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/colAttributes.h"
#include "model/colComponents.h"
#include "model/clsPanel.h"
#include "model/clsProject.h"
#include "model/colBoardInstances.h"
#include "model/colBoards.h"
#include "model/colPanels.h"
#include "ndfcheck/mdlPackageChecksum.h"
#include "shell/main/AlgSliceEditorCommands.h"
#include "app/ShellForms.h"
#include "shell/main/frmDialogRequestStringValue.h"
#include "shell/main/frmPlexoraControlPanel.h"
#include "steps/exportcompile/frmStepExportCompileData.h"
#include "ui/Layout.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/VxDocument.h"
#include "vxeditor/vxeditorInstance.h"

namespace fs = std::filesystem;

namespace {

// The shell with a project of the NDF fixture, the step registered and the
// outside programs in their folders: tools/splitpanl and the compiler double.
class StepWorld {
public:
    enum class Compiler { Double, Real, None };
    explicit StepWorld(bool withCompiler = true) : StepWorld(withCompiler ? Compiler::Double : Compiler::None) {}
    explicit StepWorld(Compiler compiler) {
        EXPECT_EQ(box.start(), 0);
        fx = std::make_unique<NdfFixture>();
        mdlMain::g_strHomeDir = mdlMain::g_strRelRoot;  // the splitter beside the compiler
        fs::create_directories(master());
        fs::copy_file(SPLITPANL_PROGRAM, master() / "splitpanl");
        if (compiler != Compiler::None)
            fs::copy_file(compiler == Compiler::Real ? COMPILER_PROGRAM : COMPILER_DOUBLE, master() / "boardcomp");
        frmStepExportCompileData::registerStep();
    }
    ~StepWorld() {
        ShellForms::unload(frmStepExportCompileData::kName);
        fx.reset();
    }

    static fs::path master() { return fs::path(mdlMain::g_strRelRoot) / "master"; }

    // A panel of 10000 by `height` mils with `instances` instances of one board.
    void smallProject(const std::string& series, int32_t middleRail, int instances, double height) {
        fx->setPageUnit(1);
        clsPanel& panel = fx->addPanel(100, "P", 10000, height);
        fx->addBoard(1, "B", 4000, 3000);
        for (int i = 1; i <= instances; ++i) fx->addInstance(panel, "B-" + std::to_string(i), 1, 0, 0);
        fx->project().strMachineSeries = series;
        fx->project().intMiddleRailOption = middleRail;
        units();
        outline(10000, height);
    }
    // The export demo (page unit inches) with a panel outline `height` inches long.
    void demo(double height) {
        fx->buildExportDemo();
        fx->project().strMachineSeries = "Fell";
        units();
        outline(10, height);
    }
    void units() {
        fx->project().colProcesses(g_clsPlexora->colProcesses()->CopySelf());
        fx->project().intUnitsOfMeasurement = 1;
        fx->project().intDecimalPlaces = 0;
        fx->project().intStateExportCompileData = 1;
    }
    // The panel's outline in the viewer, which gives the step its extents.
    void outline(double width, double height) {
        vxeditor::VxControl& vx = vxeditor::instance();
        int16_t geom = 0;
        int32_t pos = 0;
        EXPECT_EQ(vx.addGeometry("PANEL", 0, 8, geom), 0);
        EXPECT_EQ(vx.addRectangle(geom, 0, width, 0, height, 0, 0, false, pos), 0);
        EXPECT_EQ(vx.setEntityClassWord(geom, pos, 18), 0);
        panel().intGeometrynumber = geom;
    }

    clsPanel& panel() { return *fx->project().colPanels()->Item("100"); }
    frmStepExportCompileData& open() {
        frmStepExportCompileData& s = step();
        s.open();
        EXPECT_TRUE(s.isLoaded() && s.visible());
        return s;
    }
    static frmStepExportCompileData& step() {
        return static_cast<frmStepExportCompileData&>(ShellForms::get(frmStepExportCompileData::kName));
    }
    // The colour the division line is drawn in, as "r,g,b".
    std::string lineColour() {
        const vxeditor::VxEntity* e = vxeditor::instance().document().entity(panel().lngSplitDataPosition);
        if (!e || !e->colour) return "none";
        return std::to_string(e->colour->red) + "," + std::to_string(e->colour->green) + "," +
               std::to_string(e->colour->blue);
    }
    // The texts of LogExport.log, without the time in front.
    static std::vector<std::string> logTexts() {
        std::vector<std::string> out;
        const std::string text = twtest::readFileBytes(fs::path(mdlMain::g_strRelRoot) / "log" / "LogExport.log");
        size_t at = 0;
        while (at < text.size()) {
            size_t end = text.find("\r\n", at);
            if (end == std::string::npos) end = text.size();
            const std::string line = text.substr(at, end - at);
            const size_t tab = line.find('\t');
            out.push_back(tab == std::string::npos ? line : line.substr(tab + 1));
            at = end + 2;
        }
        return out;
    }
    std::vector<ui::MessageBoxRequest> boxes() { return box.ui().messages(); }
    // A part added to the fixture's board of that key and marked for test,
    // its geometry number that of its land pattern.
    clsComponent& testedPart(const std::string& board, const std::string& reference, int32_t geometry,
                             const std::string& landPattern, const std::string& package,
                             const std::vector<NdfFixture::PartPin>& pins) {
        clsComponent& part =
            fx->addPart(*fx->project().colBoards()->Item(board), reference, geometry, landPattern, package, "T", pins);
        part.intGeometrynumber = geometry;
        part.colAttributes()->Add("k7r_test_status", "Tested", "k7r_test_status");
        return part;
    }
    // The step's run through the real compiler, which ends with the compiled
    // board's report and no critical box: the boxes shown.
    std::vector<ui::MessageBoxRequest> compiled() {
        makeFixtureCompilable(*fx);
        frmStepExportCompileData& s = open();
        EXPECT_TRUE(s.cmdRun.user().click());
        const auto shown = boxes();
        EXPECT_FALSE(shown.empty());
        for (const auto& b : shown) EXPECT_NE(b.icon, ui::MsgIcon::Critical) << b.text;
        EXPECT_TRUE(fs::exists(fs::path(mdlMain::g_strRtfRoot) / mdlMain::getHashName("Demo", 8) / "BOARD.RTF"));
        return shown;
    }
    bool hasBox(const std::string& start) {
        for (const auto& m : boxes())
            if (m.text.rfind(start, 0) == 0) return true;
        return false;
    }

    ShellSandbox box;
    std::unique_ptr<NdfFixture> fx;
};

// The slice editor as the step reaches it: it counts the updates asked for.
class SliceEditor : public ui::Form, public AlgSliceEditorCommands {
public:
    explicit SliceEditor(int& updates) : Form("frmPanelOptAlgsliceEditor"), updates_(updates) {
        arrange({}, ui::layout::column({}));
    }
    void saveOutDefaults() override { ++updates_; }

private:
    int& updates_;
};

const std::string kInvalidSplit =
    "The chosen split line position is not valid.\r\nNeither side of the split should be greater than 18000 mils.";

}  // namespace

TEST(ExportCompileStep, AvailabilityOfTheTwoOptions) {
    struct Case {
        const char* name;
        const char* series;
        int32_t middleRail;
        int instances;
        double height;
        bool singleEnabled, divideEnabled;
        const char* refusal;  // the text a click on Test As Single Board shows, if any
    };
    const std::vector<Case> cases = {
        {"Tarn", "Tarn", 0, 2, 12000, true, false, nullptr},
        {"middle rail", "Fell", 1, 2, 12000, true, false, "If you wish to test a multi-board panel as a"},
        {"one instance", "Fell", 0, 1, 12000, false, true, nullptr},
        {"long panel", "Fell", 0, 2, 30000, true, true,
         "This option is not valid for long panels.\r\n\r\nTo make this option valid, resize the\r\npanel to be 18000 "
         "or less in the Y direction."},
        {"plain", "Fell", 0, 2, 12000, true, true, nullptr},
    };
    for (const Case& c : cases) {
        StepWorld w;
        w.smallProject(c.series, c.middleRail, c.instances, c.height);
        frmStepExportCompileData& s = w.open();
        EXPECT_EQ(s.chkTestSingle.enabled(), c.singleEnabled) << c.name;
        EXPECT_EQ(s.chkSplitPanel.enabled(), c.divideEnabled) << c.name;
        EXPECT_FALSE(s.chkAdjustSplitLoc.visible()) << c.name;
        if (!c.singleEnabled) continue;
        EXPECT_TRUE(s.chkTestSingle.user().click()) << c.name;
        if (c.refusal) {
            EXPECT_TRUE(w.hasBox(c.refusal)) << c.name;
            EXPECT_EQ(s.chkTestSingle.value(), 0) << c.name;
            EXPECT_FALSE(w.fx->project().blnBoardsTreatedAsOne) << c.name;
        } else {
            EXPECT_EQ(s.chkTestSingle.value(), 1) << c.name;
            EXPECT_TRUE(w.fx->project().blnBoardsTreatedAsOne) << c.name;
            EXPECT_FALSE(s.chkSplitPanel.enabled()) << c.name;  // no division while testing as one board
        }
    }
}

TEST(ExportCompileStep, DivisionLineAtTheMiddleThenAnInvalidOneDroppedAtExit) {
    StepWorld w;
    w.smallProject("Fell", 0, 2, 30000);
    frmStepExportCompileData& s = w.open();
    ASSERT_TRUE(s.chkSplitPanel.user().click());
    EXPECT_EQ(w.panel().dblYSplit, 15000);
    EXPECT_EQ(w.lineColour(), "255,255,0");
    EXPECT_EQ(s.chkAdjustSplitLoc.value(), 1);
    EXPECT_EQ(s.txtSplitPoint.text(), "15000");
    EXPECT_TRUE(s.txtSplitPoint.enabled());
    EXPECT_EQ(s.lblSplitPanelName.caption(), "Demo_split");
    EXPECT_FALSE(s.chkTestSingle.enabled());

    w.box.ui().answerMessage(ui::MsgResult::Ok, kInvalidSplit, "Invalid Split");
    s.handlePanelSplitPoint(0, 20000, 10, 20000, 10, 20000);
    EXPECT_EQ(w.panel().dblYSplit, 20000);
    EXPECT_EQ(w.lineColour(), "255,0,0");
    EXPECT_EQ(s.txtSplitPoint.text(), "20000");
    // A point outside the panel moves nothing.
    s.handlePanelSplitPoint(0, 40000, 10, 40000, 10, 40000);
    EXPECT_EQ(w.panel().dblYSplit, 20000);

    ASSERT_TRUE(s.cmdFinish.user().click());
    EXPECT_EQ(w.panel().dblYSplit, -1);
    EXPECT_EQ(w.panel().lngSplitDataPosition, 0);
    EXPECT_EQ(w.fx->project().intStateExportCompileData, 1);
    EXPECT_FALSE(s.isLoaded());
}

TEST(ExportCompileStep, ApplyRefusesTextAndOutOfRangeValues) {
    StepWorld w;
    w.smallProject("Fell", 0, 2, 30000);
    frmStepExportCompileData& s = w.open();
    ASSERT_TRUE(s.chkSplitPanel.user().click());
    w.box.ui().answerMessage(ui::MsgResult::Ok, "Split position must be numeric.", "Numeric input only.");
    s.txtSplitPoint.setText("abc");
    ASSERT_TRUE(s.cmdApplySplit.user().click());
    EXPECT_EQ(s.txtSplitPoint.text(), "15000");
    w.box.ui().answerMessage(ui::MsgResult::Ok, "Input is out of range.\r\nPlease enter a value between 0 and 30000",
                             "Request out of range.");
    s.txtSplitPoint.setText("40000");
    ASSERT_TRUE(s.cmdApplySplit.user().click());
    EXPECT_EQ(s.txtSplitPoint.text(), "15000");
    EXPECT_EQ(w.panel().dblYSplit, 15000);
    s.txtSplitPoint.setText("14000");
    ASSERT_TRUE(s.cmdApplySplit.user().click());
    EXPECT_EQ(w.panel().dblYSplit, 14000);
    EXPECT_EQ(w.lineColour(), "255,255,0");
}

TEST(ExportCompileStep, ALongProjectNameAsksForADividedBaseName) {
    StepWorld w;
    w.smallProject("Fell", 0, 2, 30000);
    w.fx->project().strName = "ABCDEFGHIJKLMNOPQRSTU";  // 21 characters
    std::vector<std::string> shown;
    w.box.ui().onModal(frmDialogRequestStringValue::kName, [&](ui::Form& f) {
        auto& d = static_cast<frmDialogRequestStringValue&>(f);
        shown = {d.caption(), d.lblOne.caption(), d.lblTwo.caption(), d.txtInput.text()};
        d.txtInput.setText("bad name");  // a blank is refused by the dialog itself
        d.cmdOK.user().click();
        d.txtInput.setText("Short");
        d.cmdOK.user().click();
    });
    w.box.ui().answerMessage(ui::MsgResult::Ok);
    frmStepExportCompileData& s = w.open();
    ASSERT_TRUE(s.chkSplitPanel.user().click());
    EXPECT_EQ(shown, (std::vector<std::string>{
                         "Split Name Required", "The default split panel name is longer than the 26 character limit.",
                         "Please enter a new split panel name that does not exceed 20 characters in length.",
                         "ABCDEFGHIJKLMNOPQRSTU"}));
    EXPECT_EQ(s.lblSplitPanelName.caption(), "Short_split");
}

TEST(ExportCompileStep, RunExportSplitsAndCompilesTheDividedProgram) {
    StepWorld w;
    w.demo(30);
    frmStepExportCompileData& s = w.open();
    ASSERT_TRUE(s.chkSplitPanel.user().click());
    ASSERT_TRUE(s.cmdRun.user().click());
    const std::string ndf = mdlMain::g_strNdfRoot, rtf = mdlMain::g_strRtfRoot;
    EXPECT_EQ(twtest::readFileBytes(StepWorld::master() / "boardcomp.calls"),
              "Demo_split\n-n" + ndf + "\n-r" + rtf + "\n--\n");
    const fs::path divided = fs::path(ndf) / mdlMain::getHashName("Demo_split", 8);
    EXPECT_TRUE(mdlPackage::verifyFileChecksum((divided / "panel.ndf").string()));
    const std::string splitter = (StepWorld::master() / "splitpanl").string();
    const std::string compiler = (StepWorld::master() / "boardcomp").string();
    EXPECT_EQ(StepWorld::logTexts(),
              (std::vector<std::string>{
                  "Start Export Form Load", "", "End Export Form Load", "Start Export",
                  "NDF's written to " + w.fx->panelFolder().string() + "/", "Start- splitPanel (panel name=Demo)",
                  "Split line at:  15\tOverlap=3",
                  "Run split executable:\t" + splitter + " " + ndf + " Demo Demo_split 15 3",
                  "End- splitPanel (split name=Demo_split)",
                  "Finished, launch of:\t" + compiler + " Demo_split -n" + ndf + " -r" + rtf, "End Export"}));
    const auto boxes = w.boxes();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().title, "Divided Panel Information");
    EXPECT_EQ(boxes.back().text,
              "Since this panel was divided, the panel program will be complete only after finishing the following "
              "steps:\n\t-  Start a new Tracewise project using the NDF files for Demo_split as the incoming CAD.\n\t-"
              "  Complete and confirm the required steps in the project processes.\n\t-  Export and compile the "
              "program.\n\nMost of the process data will be preserved.  This data must be reconfirmed, and any "
              "incomplete data must\nbe defined before exporting of the divided panel can be processed.");
    EXPECT_EQ(w.fx->project().strNDFPanelName, "Demo");
    EXPECT_EQ(w.fx->project().strNDFSplitPanelName, "Demo_split");
    EXPECT_TRUE(s.enabled());
    ASSERT_TRUE(s.cmdFinish.user().click());
    EXPECT_EQ(w.fx->project().intStateExportCompileData, 3);
}

TEST(ExportCompileStep, OverlapWithinTheSideLimitAndTheSliceEditorCalledOncePerVisit) {
    StepWorld w;
    w.demo(12);
    int updates = 0;
    ShellForms::registerForm("frmPanelOptAlgsliceEditor", [&] { return std::make_unique<SliceEditor>(updates); });
    frmStepExportCompileData& s = w.open();
    ASSERT_TRUE(s.chkSplitPanel.user().click());
    s.txtSplitPoint.setText("4000");
    ASSERT_TRUE(s.cmdApplySplit.user().click());
    ASSERT_TRUE(s.cmdRun.user().click());
    ASSERT_TRUE(s.cmdRun.user().click());
    EXPECT_EQ(updates, 1);
    const std::vector<std::string> log = StepWorld::logTexts();
    EXPECT_NE(std::find(log.begin(), log.end(), "Split line at:  4\tOverlap=4"), log.end());
    const auto first = std::find(log.begin(), log.end(), "Algorithm Slice data updated.");
    EXPECT_NE(first, log.end());
    EXPECT_NE(std::find(first, log.end(), "Algorithm Slice previously updated."), log.end());
}

TEST(ExportCompileStep, ClosingInformationForTheTestAsSingleBoardCases) {
    for (const bool divided : {false, true}) {
        StepWorld w;
        w.demo(16);
        frmStepExportCompileData& s = w.open();
        if (divided) {
            ASSERT_TRUE(s.chkSplitPanel.user().click());
        }
        s.chkTestSingle.setValue(1);  // by code: also while a division stands
        w.box.ui().answerMessage(ui::MsgResult::Yes);  // single-board export over the panel's folder
        ASSERT_TRUE(s.cmdRun.user().click());
        const auto boxes = w.boxes();
        ASSERT_FALSE(boxes.empty());
        const ui::MessageBoxRequest& info = boxes.back();
        if (divided) {
            EXPECT_EQ(info.title, "Divided Panel Information");
            EXPECT_EQ(info.text.rfind("Since this panel was divided and the Test as Single Board option was selected, "
                                      "the panel program will be complete only after finishing the following steps:\n",
                                      0),
                      0u)
                << info.text;
        } else {
            EXPECT_EQ(info.title, "Test as Single Board Information");
            EXPECT_NE(info.text.find("using the NDF files for Demo as the incoming CAD."), std::string::npos);
            EXPECT_NE(info.text.find("\nbe defined before exporting of the test as single board panel can be processed."),
                      std::string::npos);
            EXPECT_EQ(twtest::readFileBytes(StepWorld::master() / "boardcomp.calls").substr(0, 5), "Demo\n");
        }
        EXPECT_EQ(info.icon, ui::MsgIcon::Information);
    }
}

TEST(ExportCompileStep, FailingProgramsLeaveTheStepUnfinished) {
    struct Case {
        const char* name;
        bool withCompiler;
        std::function<void()> spoil;
        std::string message;
        const char* program;
    };
    const std::vector<Case> cases = {
        {"no compiler", false, [] {}, "The NDF compiler ", "boardcomp"},
        {"the compiler fails", true, [] { twtest::writeFileBytes(StepWorld::master() / "boardcomp.status", "3"); },
         " ended with exit status 3.", "boardcomp"},
        {"the splitter fails", true,
         [] {
             twtest::writeFileBytes(fs::path(mdlMain::g_strNdfRoot) / mdlMain::getHashName("Demo_split", 8), "x");
         },
         " ended with exit status 4.", "splitpanl"},
    };
    for (const Case& c : cases) {
        StepWorld w(c.withCompiler);
        w.demo(30);
        c.spoil();
        frmStepExportCompileData& s = w.open();
        ASSERT_TRUE(s.chkSplitPanel.user().click());
        ASSERT_TRUE(s.cmdRun.user().click());
        const auto boxes = w.boxes();
        ASSERT_FALSE(boxes.empty()) << c.name;
        EXPECT_NE(boxes.back().text.find(c.message), std::string::npos) << c.name << ": " << boxes.back().text;
        EXPECT_NE(boxes.back().text.find(c.program), std::string::npos) << c.name;
        EXPECT_EQ(boxes.back().icon, ui::MsgIcon::Critical) << c.name;
        EXPECT_FALSE(w.hasBox("Since this panel")) << c.name;
        ASSERT_TRUE(s.cmdFinish.user().click());
        EXPECT_EQ(w.fx->project().intStateExportCompileData, 1) << c.name;
    }
}

TEST(ExportCompileStep, TheRealCompilerFinishesTheStepOrLeavesItUnfinishedWithItsMessage) {
    struct Case {
        const char* name;
        bool compilable;
        const char* message;  // in the last box when the compile fails
    };
    // As exported the demo names its exclusion zones X1 to X3, which the compiler refuses.
    const std::vector<Case> cases = {
        {"compilable", true, nullptr},
        {"broken", false, " ended with exit status 3."},
    };
    for (const Case& c : cases) {
        StepWorld w(StepWorld::Compiler::Real);
        w.demo(16);
        if (c.compilable) makeFixtureCompilable(*w.fx);
        frmStepExportCompileData& s = w.open();
        ASSERT_TRUE(s.cmdRun.user().click()) << c.name;
        const fs::path runtime = fs::path(mdlMain::g_strRtfRoot) / mdlMain::getHashName("Demo", 8);
        const auto boxes = w.boxes();
        if (c.message) {
            ASSERT_FALSE(boxes.empty()) << c.name;
            EXPECT_NE(boxes.back().text.find(c.message), std::string::npos) << c.name << ": " << boxes.back().text;
            // The compiler's reason and the log that holds all it said.
            EXPECT_NE(boxes.back().text.find("The NDF compiler reported:\r\nboardcomp: "), std::string::npos)
                << boxes.back().text;
            EXPECT_NE(boxes.back().text.find("Every line is in " + DirectoryUtilk7r::getLogDirectory() +
                                             "/LogExport.log."),
                      std::string::npos)
                << boxes.back().text;
            EXPECT_EQ(boxes.back().icon, ui::MsgIcon::Critical) << c.name;
            EXPECT_FALSE(fs::exists(runtime / "BOARD.RTF")) << c.name;
        } else {
            for (const auto& b : boxes) {
                EXPECT_NE(b.icon, ui::MsgIcon::Critical) << c.name << ": " << b.text;
            }
            EXPECT_TRUE(fs::exists(runtime / "BOARD.RTF")) << c.name;
        }
        ASSERT_TRUE(s.cmdFinish.user().click()) << c.name;
        EXPECT_EQ(w.fx->project().intStateExportCompileData, c.message ? 1 : 3) << c.name;
    }
}

TEST(ExportCompileStep, RunExportRefusesAnInvalidDivision) {
    StepWorld w;
    w.demo(30);
    frmStepExportCompileData& s = w.open();
    ASSERT_TRUE(s.chkSplitPanel.user().click());
    w.box.ui().answerMessage(ui::MsgResult::Ok, kInvalidSplit, "Invalid Split");
    s.handlePanelSplitPoint(0, 20, 1, 20, 1, 20);
    w.box.ui().answerMessage(ui::MsgResult::Ok, kInvalidSplit, "Invalid Split");
    ASSERT_TRUE(s.cmdRun.user().click());
    EXPECT_FALSE(w.hasBox("The output was"));
    EXPECT_FALSE(fs::exists(StepWorld::master() / "boardcomp.calls"));
    EXPECT_TRUE(s.enabled());
}

TEST(ExportCompileStep, SideLimitInEveryPageUnit) {
    EXPECT_DOUBLE_EQ(frmStepExportCompileData::sideLimitPageUnits(0), 18);
    EXPECT_DOUBLE_EQ(frmStepExportCompileData::sideLimitPageUnits(1), 18000);
    EXPECT_DOUBLE_EQ(frmStepExportCompileData::sideLimitPageUnits(2), 457.2);
    EXPECT_DOUBLE_EQ(frmStepExportCompileData::sideLimitPageUnits(3), 18288);
    EXPECT_DOUBLE_EQ(frmStepExportCompileData::sideLimitPageUnits(4), 45720000);
}

// A line said again (a compiler that names no board repeats it for each instance) counts once.
TEST(ExportCompileStep, TheComponentsTheCompilerLeftOutAreShownAndLogged) {
    StepWorld w;
    w.demo(16);
    twtest::writeFileBytes(StepWorld::master() / "boardcomp.output",
                           "C1: no slice order for family Chip subtype 0; left out\n"
                           "compiled 2 boards\n"
                           "C1: no slice order for family Chip subtype 0; left out\n"
                           "U3: no slice order for family Gullwing subtype 0; left out\n");
    frmStepExportCompileData& s = w.open();
    ASSERT_TRUE(s.cmdRun.user().click());
    const auto boxes = w.boxes();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().text,
              "The NDF compiler left out 2 components; the panel program will not inspect them:\r\n\r\n"
              "C1: no slice order for family Chip subtype 0; left out\r\n"
              "U3: no slice order for family Gullwing subtype 0; left out\r\n\r\n"
              "Every line is in " + (fs::path(mdlMain::g_strRelRoot) / "log" / "LogExport.log").string() + ".");
    EXPECT_EQ(boxes.back().icon, ui::MsgIcon::Exclamation);
    const std::vector<std::string> log = StepWorld::logTexts();
    for (const char* line : {"NDF compiler:\tC1: no slice order for family Chip subtype 0; left out",
                             "NDF compiler:\tcompiled 2 boards",
                             "NDF compiler:\tU3: no slice order for family Gullwing subtype 0; left out"})
        EXPECT_NE(std::find(log.begin(), log.end(), line), log.end()) << line;
    // Leaving components out is no failure: the step finishes.
    ASSERT_TRUE(s.cmdFinish.user().click());
    EXPECT_EQ(w.fx->project().intStateExportCompileData, 3);
}

// A component with one SMD pad has no package: the export leaves it out and says so, with the compiler's.
TEST(ExportCompileStep, TheComponentsTheExportLeftOutAreShownWithTheCompilers) {
    StepWorld w;
    w.demo(16);
    clsComponent& tp1 = *w.fx->project().colBoards()->Item("1")->colComponents()->Item("TP1");
    tp1.strFamily = "NO PACKAGE";
    tp1.strPackageName.clear();
    twtest::writeFileBytes(StepWorld::master() / "boardcomp.output",
                           "C1: no slice order for family Chip subtype 0; left out\n");
    frmStepExportCompileData& s = w.open();
    ASSERT_TRUE(s.cmdRun.user().click());
    const auto boxes = w.boxes();
    ASSERT_FALSE(boxes.empty());
    const std::string tp1Line =
        "board CPU, TP1: no package fits land pattern " + tp1.strLandPatternName + " (family NO PACKAGE); left out";
    EXPECT_EQ(boxes.back().text,
              "The panel program will not inspect 2 components:\r\n\r\n" + tp1Line +
                  "\r\nC1: no slice order for family Chip subtype 0; left out\r\n\r\n"
                  "Every line is in " + (fs::path(mdlMain::g_strRelRoot) / "log" / "LogExport.log").string() + ".");
    const std::vector<std::string> log = StepWorld::logTexts();
    EXPECT_NE(std::find(log.begin(), log.end(), "NDF export:\t" + tp1Line), log.end());
    ASSERT_TRUE(s.cmdFinish.user().click());
    EXPECT_EQ(w.fx->project().intStateExportCompileData, 3);
}

// Divide Panel formats the side limit in display units for every page unit of the CAD data.
TEST(ExportCompileStep, DividePanelInEveryPageUnit) {
    for (int16_t unit = 0; unit < 5; ++unit) {
        SCOPED_TRACE(unit);
        StepWorld w;
        const double mil = mdlFormatData::unitsPerInch(unit) / 1000;
        w.smallProject("Fell", 0, 1, 30000);
        w.fx->setPageUnit(unit);
        w.outline(10000 * mil, 30000 * mil);
        frmStepExportCompileData& s = w.open();
        EXPECT_EQ(ShellSandbox::endStatusOf([&] { ASSERT_TRUE(s.chkSplitPanel.user().click()); }), -1);
        EXPECT_NEAR(w.panel().dblYSplit, 15000 * mil, 1e-9 * mdlFormatData::unitsPerInch(unit));
        EXPECT_EQ(s.txtSplitPoint.text(), "15000");
        EXPECT_EQ(w.lineColour(), "255,255,0");
        EXPECT_FALSE(mdlMain::g_blnTerminating);
        ASSERT_TRUE(s.cmdFinish.user().click());
    }
}


// The demo with parts the real compiler leaves out in several ways: R9 by its
// No Test pin, BUS1 split by side (a reason for each portion), Q1 by a pad
// turned 30 degrees, U1 (a 3 by 3 BGA) by five of its balls, C1 and C2 by
// their family, and TP1, which the export leaves out itself.
struct LeftOutDemo {
    std::string tp1Line;  // the export's line for TP1
    // The box's lines after TP1's when the program compiles.
    static constexpr const char* kCompilerLines =
        "\r\nboard CPU, U1, pins A1-A3, B3, C1 (5 of 9): no slice order for family RES subtype 0; left out"
        "\r\nboard CPU, C1: no slice order for family CHIP subtype 0; left out"
        "\r\nboard CPU, R9: no slice order for family RES subtype 0; left out"
        "\r\nboard CPU, BUS1: no slice order for family CHIP subtype 0; no slice order for family RES subtype 0; "
        "left out"
        "\r\nboard CPU, Q1: no slice order for family CHIP subtype 0; left out"
        "\r\nboard CPU, C2: no slice order for family CHIP subtype 0; left out";

    LeftOutDemo(StepWorld& w, bool compilable) {
        w.demo(16);
        EXPECT_EQ(w.panel().colBoardInstances()->Count(), 3);
        clsBoard& cpu = *w.fx->project().colBoards()->Item("1");
        const std::vector<std::pair<clsComponent*, int32_t>> parts = {
            {&w.fx->addPart(cpu, "BUS1", 41, "BUS4", "BUS4", "T",
                            {{"1", 1, "CHIP", "SMALL", 'T'}, {"2", 2, "CHIP", "SMALL", 'T'},
                             {"3", 3, "RES", "STD", 'B'}, {"4", 4, "RES", "STD", 'B'}}),
             41},
            {&w.fx->addPart(cpu, "Q1", 42, "TURNED2", "TURNED2", "T",
                            {{"1", 1, "CHIP", "SMALL", 'T'}, {"2", 2, "CHIP", "SMALL", 'T', 30}}),
             42}};
        for (const auto& [part, geometry] : parts) {
            part->intGeometrynumber = geometry;
            part->colAttributes()->Add("k7r_test_status", "Tested", "k7r_test_status");
        }
        // U1 keeps its other four balls inspected; a run of balls keeps to one row.
        for (const char* ball : {"A1", "A2", "A3", "B3", "C1"}) {
            clsSubtypePin& pin = *cpu.colComponents()->Item("U1")->colSubtypePins()->Item(ball);
            pin.strFamily = "RES";
            pin.strSubtype = "STD";
        }
        if (compilable) makeFixtureCompilable(*w.fx);
        clsComponent& tp1 = *cpu.colComponents()->Item("TP1");
        tp1.strFamily = "NO PACKAGE";
        tp1.strPackageName.clear();
        tp1Line =
            "board CPU, TP1: no package fits land pattern " + tp1.strLandPatternName + " (family NO PACKAGE); left out";
    }
};

// The log holds every line of the box but the one that names it.
void expectBoxLinesLogged(const std::string& text, const std::string& logLine) {
    const std::vector<std::string> log = StepWorld::logTexts();
    for (const std::string& line : compat::splitLines(text)) {
        const std::string shown = line.ends_with('\r') ? line.substr(0, line.size() - 1) : line;
        if (shown.empty() || shown == logLine) continue;
        EXPECT_NE(std::find(log.begin(), log.end(), "Shown:\t" + shown), log.end()) << shown;
    }
}

// The demo panel holds three instances of its board: each component the
// compiler leaves out counts once, named as the project names it on its board,
// however many portions the export split it into; a failed compile still lists
// what the export left out.
TEST(ExportCompileStep, TheBoxOfComponentsLeftOutCountsEachOnceAndKeepsTheExportsOnAFailure) {
    for (const bool compilable : {true, false}) {
        SCOPED_TRACE(compilable ? "compilable" : "broken");
        StepWorld w(StepWorld::Compiler::Real);
        const std::string logLine = "Every line is in " + DirectoryUtilk7r::getLogDirectory() + "/LogExport.log.";
        const LeftOutDemo demo(w, compilable);
        frmStepExportCompileData& s = w.open();
        ASSERT_TRUE(s.cmdRun.user().click());
        const auto boxes = w.boxes();
        ASSERT_FALSE(boxes.empty());
        const std::string& text = boxes.back().text;
        if (compilable) {
            EXPECT_EQ(text, "The panel program will not inspect 6 components and pins of 1 other:\r\n\r\n" +
                                demo.tp1Line + LeftOutDemo::kCompilerLines + "\r\n\r\n" + logLine);
            // The log keeps what the compiler said.
            const std::vector<std::string> log = StepWorld::logTexts();
            for (const char* portion : {"BUS1_1", "BUS1_2", "Q1_1", "Q1_2"})
                EXPECT_NE(std::find_if(log.begin(), log.end(),
                                       [&](const std::string& l) {
                                           return l.rfind("NDF compiler:\tboard CPU_", 0) == 0 &&
                                                  l.find(std::string(", ") + portion + ": ") != std::string::npos;
                                       }),
                          log.end())
                    << portion;
        } else {
            EXPECT_EQ(boxes.back().icon, ui::MsgIcon::Critical);
            EXPECT_NE(text.find("\r\n\r\nThe export left out 1 component:\r\n" + demo.tp1Line + "\r\n\r\n" + logLine),
                      std::string::npos)
                << text;
        }
        expectBoxLinesLogged(text, logLine);
    }
}

// Tested as a single board, the program holds a copy of each component for
// every instance, split by the master's own sides: the box names the project's
// boards, components and pins as the panel program's box does, each once.
TEST(ExportCompileStep, TheSingleBoardBoxNamesTheProjectsComponentsLeftOut) {
    StepWorld w(StepWorld::Compiler::Real);
    const std::string logLine = "Every line is in " + DirectoryUtilk7r::getLogDirectory() + "/LogExport.log.";
    const LeftOutDemo demo(w, true);
    // The mirrored instance within the panel, as the master board needs it.
    w.panel().colBoardInstances()->Item("IO-1")->sglX = 4;
    frmStepExportCompileData& s = w.open();
    s.chkTestSingle.setValue(1);
    w.box.ui().answerMessage(ui::MsgResult::Yes);  // single-board export over the panel's folder
    ASSERT_TRUE(s.cmdRun.user().click());
    const auto boxes = w.boxes();
    const auto box = std::find_if(boxes.begin(), boxes.end(),
                                  [](const auto& b) { return b.icon == ui::MsgIcon::Exclamation; });
    ASSERT_NE(box, boxes.end()) << (boxes.empty() ? std::string() : boxes.back().text) << boxes.size();
    EXPECT_EQ(box->text, "The panel program will not inspect 6 components and pins of 1 other:\r\n\r\n" +
                             demo.tp1Line + LeftOutDemo::kCompilerLines + "\r\n\r\n" + logLine);
    EXPECT_EQ(boxes.back().title, "Test as Single Board Information");
    // The log keeps what the compiler said, in the master's names.
    const std::vector<std::string> log = StepWorld::logTexts();
    EXPECT_NE(std::find_if(log.begin(), log.end(),
                           [&](const std::string& l) {
                               return l.rfind("NDF compiler:\tboard brdMaster_", 0) == 0 &&
                                      l.find(", U1_BD2_") != std::string::npos;
                           }),
              log.end());
    expectBoxLinesLogged(box->text, logLine);
}

// BUS1 is split into portions 1 and 2 on the top side and 3 on the bottom side,
// and the board also holds a part named BUS1_2 on the top side: the portion
// takes a name of its own, the compile runs through, and the box names the
// project's two components.
TEST(ExportCompileStep, APortionNeverTakesTheNameOfAnotherComponentOfItsBoard) {
    StepWorld w(StepWorld::Compiler::Real);
    w.demo(16);
    w.testedPart("1", "BUS1", 41, "BUS4", "BUS4",
                 {{"1", 1, "CHIP", "SMALL", 'T'}, {"2", 2, "CHIP", "SMALL", 'T'}, {"3", 3, "RES", "STD", 'T'},
                  {"4", 4, "RES", "STD", 'B'}});
    w.testedPart("1", "BUS1_2", 42, "PAIR", "PAIR", {{"1", 1, "CHIP", "SMALL", 'T'}, {"2", 2, "CHIP", "SMALL", 'T'}});
    const auto boxes = w.compiled();
    ASSERT_FALSE(boxes.empty());
    const std::string& text = boxes.back().text;
    EXPECT_NE(text.find("\r\nboard CPU, BUS1: no slice order for family CHIP subtype 0; no slice order for family RES "
                        "subtype 0; left out\r\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\r\nboard CPU, BUS1_2: no slice order for family CHIP subtype 0; left out\r\n"),
              std::string::npos)
        << text;
    // Every name of each side's board.ndf stands once, letter case aside.
    for (const char* side : {"CPU_A1", "CPU_B1"}) {
        const std::string board = twtest::readFileBytes(w.fx->sideFolder(side) / "board.ndf");
        std::vector<std::string> names;
        for (const std::string& line : compat::splitLines(board))
            if (line.rfind("@", 0) == 0) names.push_back(compat::upperCase(line.substr(1, line.find(' ') - 1)));
        std::sort(names.begin(), names.end());
        EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end()) << side << ":\n" << board;
    }
    // The portion's own name in the side files and the mapping to its component.
    const fs::path top = w.fx->sideFolder("CPU_A1");
    for (const char* file : {"board.ndf", "componen.ndf", "pins.ndf"})
        EXPECT_NE(twtest::readFileBytes(top / file).find("@BUS1_2_1 "), std::string::npos) << file;
    EXPECT_NE(twtest::readFileBytes(top / "splitComponentMappings.xml")
                  .find("<Component refDes=\"BUS1\">\r\n\t\t<SplitPortion refDes=\"BUS1_1\"/>\r\n\t\t"
                        "<SplitPortion refDes=\"BUS1_2_1\"/>"),
              std::string::npos);
}

namespace {

// The records of package.ndf or fov_data.ndf by package ID as written, in order.
std::map<std::string, std::vector<std::string>> recordsByPackageId(const std::string& file) {
    std::map<std::string, std::vector<std::string>> records;
    for (const std::string& line : compat::splitLines(file))
        if (line.rfind("@", 0) == 0) records[line.substr(1, line.find(' ') - 1)].push_back(line);
    return records;
}

}  // namespace

// BUS1 of package and land pattern BUS4 is split into portions 1 and 2 on the
// top side and 3 on the bottom side, and R1 beside it is a resistor whose
// package is named like the second portion and its land pattern like the
// first portion's footprint, in capitals or not; all are inspected (their slice
// orders are there). The resistor's package and land pattern keep their names,
// the portions take IDs of their own in every file that names them, and the
// compiler builds each with its own pins and pads.
TEST(ExportCompileStep, APortionsPackageIdNeverMeetsAnotherPackagesId) {
    for (const auto& [resistor, landPattern] :
         {std::pair<std::string, std::string>{"BUS4_2", "BUS4_1"}, {"bus4_2", "bus4_1"}}) {
        SCOPED_TRACE(resistor);
        StepWorld w(StepWorld::Compiler::Real);
        w.demo(16);
        w.testedPart("1", "BUS1", 41, "BUS4", "BUS4",
                     {{"1", 1, "GULLWING", "S1", 'T'}, {"2", 2, "GULLWING", "S1", 'T'},
                      {"3", 3, "GULLWING", "S2", 'T'}, {"4", 4, "GULLWING", "S1", 'B'}});
        // Its pads (and pins) at 250 and 300 mils, BUS4's first two at 50 and 100.
        w.testedPart("1", "R1", 42, landPattern, resistor,
                     {{"1", 5, "GULLWING", "S1", 'T'}, {"2", 6, "GULLWING", "S1", 'T'}});
        // Both packages with a field-of-view exception, which fov_data.ndf names by package ID.
        for (const char* name : {"BUS4", resistor.c_str()}) {
            const auto& pins = *w.fx->project().colPackages()->Item(name)->colPins();
            pins.Item(1)->blnFOVException = true;
            pins.Item(pins.Count())->intFOV = 600;
            pins.Item(pins.Count())->intResolution = 2;
        }
        w.compiled();
        // Each package ID stands once, letter case aside, with the pins of its own package or portion.
        const auto packages = recordsByPackageId(twtest::readFileBytes(w.fx->panelFolder() / "package.ndf"));
        std::vector<std::string> folded;
        for (const auto& [id, lines] : packages) folded.push_back(compat::upperCase(id));
        std::sort(folded.begin(), folded.end());
        EXPECT_EQ(std::adjacent_find(folded.begin(), folded.end()), folded.end());
        const auto pinsOf = [&](const std::string& id) {
            std::vector<std::string> pins;
            const auto it = packages.find(id);
            if (it != packages.end())
                for (const std::string& line : it->second) {
                    std::istringstream fields(line);
                    std::string field;
                    for (int k = 0; k < 5; ++k) fields >> field;
                    pins.push_back(field);
                }
            std::sort(pins.begin(), pins.end());
            return pins;
        };
        EXPECT_EQ(pinsOf(resistor), (std::vector<std::string>{"1", "2"}));
        EXPECT_EQ(pinsOf("BUS4_1"), (std::vector<std::string>{"1", "2"}));
        EXPECT_EQ(pinsOf("BUS4_2_1"), (std::vector<std::string>{"3"}));
        EXPECT_EQ(pinsOf("BUS4_3"), (std::vector<std::string>{"4"}));
        // The components name them.
        const std::string top = twtest::readFileBytes(w.fx->sideFolder("CPU_A1") / "componen.ndf");
        EXPECT_NE(top.find("@R1 TRUE " + resistor + " "), std::string::npos) << top;
        EXPECT_NE(top.find("@BUS1_2 TRUE BUS4_2_1 "), std::string::npos) << top;
        EXPECT_NE(twtest::readFileBytes(w.fx->sideFolder("CPU_B1") / "componen.ndf").find("@BUS1_3 TRUE BUS4_3 "),
                  std::string::npos);
        // Each footprint ID stands once, letter case aside, and board.ndf places
        // each part with its own pads.
        const auto footprints = recordsByPackageId(twtest::readFileBytes(w.fx->panelFolder() / "landpat.ndf"));
        folded.clear();
        for (const auto& [id, lines] : footprints) folded.push_back(compat::upperCase(id));
        std::sort(folded.begin(), folded.end());
        EXPECT_EQ(std::adjacent_find(folded.begin(), folded.end()), folded.end());
        std::map<std::string, std::string> placed;  // component -> footprint
        for (const auto& [name, lines] :
             recordsByPackageId(twtest::readFileBytes(w.fx->sideFolder("CPU_A1") / "board.ndf")))
            placed[name] = lines.front().substr(lines.front().rfind(' ') + 1);
        const auto padsOf = [&](const std::string& component) {
            std::set<std::string> pads;  // "name x"
            const auto it = footprints.find(placed[component]);
            if (it != footprints.end())
                for (const std::string& line : it->second) {
                    std::istringstream fields(line);
                    std::string id, pad, x;
                    fields >> id >> pad >> x;
                    pads.insert(pad + " " + x);
                }
            return pads;
        };
        EXPECT_EQ(placed["R1"], landPattern);
        EXPECT_EQ(padsOf("R1"), (std::set<std::string>{"1 250", "2 300"}));
        EXPECT_EQ(padsOf("BUS1_1"), (std::set<std::string>{"1 50", "2 100"}));
        EXPECT_EQ(padsOf("BUS1_2"), (std::set<std::string>{"3 150"}));
        // fov_data.ndf gives each its exception.
        std::set<std::string> exceptions;
        for (const auto& [id, lines] : recordsByPackageId(twtest::readFileBytes(w.fx->panelFolder() / "fov_data.ndf")))
            if (compat::upperCase(id).rfind("BUS4", 0) == 0) exceptions.insert(id);
        EXPECT_EQ(exceptions, (std::set<std::string>{resistor, "BUS4_1", "BUS4_2_1", "BUS4_3"}));
    }
}

// BUS4 is split into pins 1-2 and pin 3 on board CPU, into pin 1 and pins 2-3
// on board IO: the parts IO numbers alike hold other pins, and take IDs of
// their own, which the compiler finds with their own pins.
TEST(ExportCompileStep, PartsOfAPackageSplitOtherwiseOnAnotherBoardTakeIdsOfTheirOwn) {
    StepWorld w(StepWorld::Compiler::Real);
    w.demo(16);
    const std::vector<std::pair<std::string, std::vector<NdfFixture::PartPin>>> boards = {
        {"1", {{"1", 1, "GULLWING", "S1", 'T'}, {"2", 2, "GULLWING", "S1", 'T'}, {"3", 3, "GULLWING", "S2", 'T'}}},
        {"2", {{"1", 1, "GULLWING", "S2", 'T'}, {"2", 2, "GULLWING", "S1", 'T'}, {"3", 3, "GULLWING", "S1", 'T'}}}};
    for (const auto& [board, pins] : boards) w.testedPart(board, "BUS1", 41, "BUS4", "BUS4", pins);
    w.compiled();
    std::map<std::string, std::set<std::string>> pins;
    for (const auto& [id, lines] : recordsByPackageId(twtest::readFileBytes(w.fx->panelFolder() / "package.ndf")))
        for (const std::string& line : lines) {
            std::istringstream fields(line);
            std::string field;
            for (int k = 0; k < 5; ++k) fields >> field;
            if (id.rfind("BUS4", 0) == 0) pins[id].insert(field);
        }
    EXPECT_EQ(pins, (std::map<std::string, std::set<std::string>>{
                        {"BUS4_1", {"1", "2"}}, {"BUS4_2", {"3"}}, {"BUS4_1_1", {"1"}}, {"BUS4_2_1", {"2", "3"}}}));
    const std::string io = twtest::readFileBytes(w.fx->sideFolder("IO_A2") / "componen.ndf");
    for (const char* line : {"@BUS1_1 TRUE BUS4_1_1 ", "@BUS1_2 TRUE BUS4_2_1 "})
        EXPECT_NE(io.find(line), std::string::npos) << io;
}
