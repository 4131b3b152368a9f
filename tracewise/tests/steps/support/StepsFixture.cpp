/*
 * Builds an open project on top of a started ShellSandbox and gives the step tests access to its
 * objects, rule FOVs, input files, logs and NDF export. The constructor works in a fixed order: it
 * fills the project, publishes it as gProject, draws its panel, prepares the thresholds and
 * refreshes the shell's controls last. The accessors go through gProject on each call instead of
 * keeping pointers, so they follow whatever project is current. Input files go below the fixture's
 * own folder, while logs and NDF files lie below the program's global roots.
 */
#include "StepsFixture.h"

#include <gtest/gtest.h>

#include <fstream>

#include "app/clsPlexora.h"
#include "app/colProcesses.h"
#include "app/mdlMainEnvironment.h"
#include "app/mdlMainHashName.h"
#include "fixtures/FovGroup.h"
#include "fixtures/SmallProject.h"
#include "model/clsAlignmentGroup.h"
#include "model/clsBoard.h"
#include "model/clsBoardThicknessPoints.h"
#include "model/clsPackage.h"
#include "model/clsPanel.h"
#include "model/clsPin.h"
#include "model/clsProject.h"
#include "model/colAlignmentGroups.h"
#include "model/colAlignmentPoints.h"
#include "model/colBoardInstances.h"
#include "model/colBoards.h"
#include "model/colPackages.h"
#include "model/colPanels.h"
#include "model/colPins.h"
#include "model/colThreshInitial.h"
#include "model/colThreshInitialAlgs.h"
#include "model/colThresholds.h"
#include "model/colViews.h"
#include "model/mdlMainFovRules.h"
#include "ndf/mdlNDFWriteDriver.h"
#include "ndf/mdlNDFWriteState.h"
#include "shell/main/StepNdfFeedback.h"
#include "shell/main/ViewStateCalls.h"
#include "shell/main/frmPlexoraControlPanel.h"
#include "shell/main/mdlProcessControlPanel.h"
#include "shell/mdlBoardProcessesPicker.h"
#include "ui/ScriptedUi.h"
#include "shell/main/mdlMainWindowHelpers.h"
#include "vxeditor/VxDocument.h"

namespace fs = std::filesystem;

namespace steps_test {
namespace {

// Gives every pin of one package the same FOV and exception flag, with the resolution fixed at
// 512. The package must already be in the project.
void setPins(clsProject& p, const std::string& package, int32_t fov, bool exception) {
    for (const auto& pin : *p.colPackages()->Item(package)->colPins()) {
        pin->intFOV = fov;
        pin->intResolution = 512;
        pin->blnFOVException = exception;
    }
}

std::shared_ptr<compat::Collection> threeGroups() {
    auto groups = std::make_shared<compat::Collection>();
    // The texts Min and Max take the place of a pitch and leave the first and last range open. The
    // bounds step from 0.6 to 0.61 and from 1.2 to 1.21, so no pitch falls into two groups.
    groups->Add(fovGroup("Min", 0.6, 200, 10, 512), "1");
    groups->Add(fovGroup(0.61, 1.2, 400, 10, 1024), "2");
    groups->Add(fovGroup(1.21, "Max", 850, 10, 1024), "3");
    return groups;
}

// The panel of the small project again, keyed by the geometry the viewer gave
// its outline, with the split line drawn at half its height.
void drawPanel(clsProject& p, vxeditor::VxControl& viewer, double xMils, double yMils) {
    int16_t geom = 0;
    int32_t pos = 0;
    // The viewer fills in `geom`, and the next calls address the outline by it and by `pos`.
    EXPECT_EQ(viewer.addGeometry("PANEL1", 0, 8, geom), 0);
    EXPECT_EQ(viewer.addRectangle(geom, 0, xMils, 0, yMils, 0, 0, false, pos), 0);
    EXPECT_EQ(viewer.setEntityClassWord(geom, pos, 18), 0);
    p.colPanels()->Remove("1");
    // The key is the geometry number as text. StepsWorld::panel() builds the same key from
    // intCurrentPanelGeometryNumber, so key and number must stay equal.
    auto panel = p.colPanels()->Add(geom, 1024, "PANEL1", 0, 8, xMils, yMils, std::to_string(geom));
    panel->colBoardInstances()->Add("B1", 3001, 2, 10, 10, 0, 0, "B1");
    panel->colBoardInstances()->Add("B2", 3002, 2, 130, 10, 90, 0, "B2");
    auto points = std::make_shared<colAlignmentPoints>();
    points->Add("3001", 2, 8102, 30, 60, "1", "R1", 1.5, 29, 59, 31, 61, 0, false, 1, "B1", 0, {});
    panel->colAlignmentGroups()->Add(points, 30, 60, 650, 7002, geom, {});
    p.intCurrentPanelGeometryNumber = geom;
    // The split has to be set before the line is shown. The default height of 8000 mils puts it at
    // 4000.
    panel->dblYSplit = yMils / 2;
    mdlMain::showPanelSplitLine();
}

}  // namespace

std::string defaultsLine(const std::string& family, const std::string& algorithm, const std::string& name,
                         const std::string& value, const std::string& kind) {
    std::string padded = name;
    // Short names are filled to 19 characters so that the values line up: MinArea gets 12 blanks
    // and then the separating one. A longer name is kept whole, not cut.
    if (padded.size() < 19) padded.resize(19, ' ');
    return "@" + family + "_" + algorithm + " 0 " + padded + " " + value + " \"\" \"\" \"" + kind + "\"";
}

StepsWorld::StepsWorld(const ProjectShape& shape) {
    EXPECT_EQ(box.start(), 0);
    // Set before drawPanel, whose extents are in mils.
    box.viewer().document().unit = 1;
    auto p = makeSmallProject();
    p->colProcesses(g_clsPlexora->colProcesses()->CopySelf());
    p->strMachineSeries = shape.series;
    p->strModel = shape.model;
    p->intStageSpeed = 5;
    p->colSolderThicknessTables()->Add(compat::Variant("Lead Free"), "Lead Free");

    auto rules = std::make_shared<compat::Dictionary>();
    rules->Add(std::string(mdlMain::kUseAdd), int16_t{0});
    rules->Add(std::string(mdlMain::kNewFov), "");
    rules->Add(std::string(mdlMain::kFovGroups), threeGroups());
    auto ruleSet = std::make_shared<compat::Collection>();
    // The rules nest three deep: this key leads to the dictionary, kFovGroups in it to the groups,
    // and each group holds its FOV. ruleFovs and setRuleFovs walk the same path.
    ruleSet->Add(compat::Variant(rules), mdlMain::kFovRulesKey);
    p->colFOVRules(ruleSet);

    // 400 and 850 are FOVs of rule groups, while 650 belongs to none. QFP32 and C0603 are thus
    // both off the rules, but only C0603 is marked as an exception.
    setPins(*p, "BGA16", 400, false);
    setPins(*p, "R0603", 850, false);
    setPins(*p, "QFP32", 650, false);
    setPins(*p, "C0603", 650, true);

    clsBoard& b = *p->colBoards()->Item("2");
    b.intStateSubtypeComponents = 3;
    b.intStateBoardThickness = 3;
    b.intStateSelectAlignmentPoints = 3;

    // From here on the project is reachable as the global one. The views, the split line and the
    // pickers are set up by calls that are not handed the project, so this comes before them.
    gProject = p;
    p->colViews(std::make_shared<colViews>());
    ViewStateCalls::initializeViews();
    drawPanel(*p, box.viewer(), shape.panelXMils, shape.panelYMils);

    // The name must match defaultThresholds(), whose path is stored in the project just below.
    writeFile("Default.thresholds", {"# the engine's defaults", defaultsLine("ORB2", "SPC", "MinArea", "12"),
                                     defaultsLine("ORB2", "OPEN", "Level", "0.5")});
    p->strDefaultThresholdFile = defaultThresholds().string();
    auto initial = std::make_shared<colThreshInitial>();
    auto spc = initial->Add("ORB2", "ORB2")->colThreshInitialAlgs()->Add("SPC", "SPC");
    // Entered by hand with the value 12 that the file gives MinArea, under the name in capitals.
    spc->colThresholds()->Add("MINAREA", "12", "", "INITIAL", "MINAREA");
    p->colThresholdsInitial(initial);

    fs::create_directories(mdlMain::g_strNdfRoot);
    g_clsPlexora->blnProjectOpen = true;
    // Filled only once the project is global and marked open; the control panel is refreshed after
    // its picker has its boards.
    mdlBoardProcesses::fillBoardPicker(frmPlexoraControlPanel::instance().cboPickBoard);
    mdlProcessControlPanel::refreshControlPanel();
}

// Members go in reverse order of declaration, so files_ is destroyed before box. The body leaves
// gProject as it is.
StepsWorld::~StepsWorld() = default;

clsProject& StepsWorld::project() { return *gProject; }
clsBoard& StepsWorld::board() { return *gProject->colBoards()->Item("2"); }
clsPanel& StepsWorld::panel() {
    return *gProject->colPanels()->Item(std::to_string(gProject->intCurrentPanelGeometryNumber));
}

fs::path StepsWorld::writeFile(const std::string& name, const std::vector<std::string>& lines) const {
    std::string text;
    // The last line gets its CR LF too, and an empty list writes an empty file.
    for (const std::string& l : lines) text += l + "\r\n";
    const fs::path file = files() / name;
    // Lets `name` hold subfolders, which are made as needed.
    fs::create_directories(file.parent_path());
    twtest::writeFileBytes(file, text);
    return file;
}

fs::path StepsWorld::ndfFolder(bool make) const {
    // The folder follows from the project's name, so renaming the project leads to another folder.
    const fs::path folder = fs::path(mdlMain::g_strNdfRoot) / mdlMain::getHashName(gProject->strName, 8);
    if (make) fs::create_directories(folder);
    return folder;
}

fs::path StepsWorld::logFile(const std::string& logName) { return fs::path(mdlMain::g_strRelRoot) / "log" / logName; }

std::vector<std::string> StepsWorld::logTexts(const std::string& logName) {
    std::vector<std::string> out;
    std::error_code ec;
    // With the error code given, a path that cannot be examined counts as missing instead of
    // throwing, and the result is an empty list.
    if (!fs::exists(logFile(logName), ec)) return out;
    const std::string text = twtest::readFileBytes(logFile(logName));
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find("\r\n", at);
        // A last line without CR LF is still taken, up to the end of the text.
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(at, end - at);
        const size_t tab = line.find('\t');
        // Cuts at the first tab only, so later tabs stay in the text; a line without one is kept
        // whole. A log of "10:02", a tab, "start" and CR LF gives the single entry "start".
        out.push_back(tab == std::string::npos ? line : line.substr(tab + 1));
        at = end + 2;
    }
    return out;
}

// A new world gives 200, 400 and 850.
std::vector<int> StepsWorld::ruleFovs() {
    std::vector<int> out;
    const auto rules = gProject->colFOVRules()->Item(mdlMain::kFovRulesKey).toDictionary();
    for (const auto& g : *rules->Item(mdlMain::kFovGroups).toCollection())
        out.push_back(g.toDictionary()->Item(mdlMain::kFov).toLong());
    return out;
}

void StepsWorld::setRuleFovs(const std::vector<int>& fovs) {
    const auto rules = gProject->colFOVRules()->Item(mdlMain::kFovRulesKey).toDictionary();
    int i = 0;
    // Groups beyond the given values keep their FOV and surplus values are ignored: {300} on a new
    // world gives 300, 400, 850. Values are stored as 16-bit numbers, so they must not exceed
    // 32767.
    for (const auto& g : *rules->Item(mdlMain::kFovGroups).toCollection())
        if (i < static_cast<int>(fovs.size())) g.toDictionary()->Set(std::string(mdlMain::kFov), int16_t(fovs[i++]));
}

bool StepsWorld::exportNdfs(std::string& folder) {
    // The unnamed stream closes at the end of this statement, so the rules are on disk before the
    // export starts.
    std::ofstream(fs::path(mdlMain::g_strSettingsDir) / "k7r.chk") << "; no identifier rules\r\n";
    StepNdfFeedback feedback;
    // The export state holds a pointer to this local object, which is why it is set back to null
    // before the function returns.
    mdlNDFWrite::exportState().feedback = &feedback;
    bool exported = false;
    try {
        // `exported` stays false when the program end is thrown from here, so the caller sees a
        // failed export as well as the test failure.
        exported = mdlNDFWrite::exportNdfs(folder, false);
    } catch (const ui::ScriptedUi::ProgramEnded& e) {
        ADD_FAILURE() << "ended " << e.status;
    }
    mdlNDFWrite::exportState().feedback = nullptr;
    return exported;
}

}  // namespace steps_test
