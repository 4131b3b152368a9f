// demorun: the demo board from CAD data to an inspection result, with the
// desktop program driven without a screen.
//
//   demorun <work folder> [--no-inspect]
//
// Below the work folder (new, or made by an earlier run and emptied) it makes
// the program's roots, starts the desktop program with a scripted user
// interface, starts a new project from the sample's .VX file, defines the
// panel through the Define Panel step, runs Auto Step
// over the stand-ins of the steps not built yet, exports and compiles the
// panel program with the real board compiler and saves the project; then it
// inspects each compiled board instance (the planted defects on the first, a
// clean second) and prints the summaries. Exit 0 when every stage did what it
// should, else 1 after a line naming the stage that failed.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "DemoInspect.h"
#include "DemoPaths.h"
#include "DemoSteps.h"
#include "app/clsPlexora.h"
#include "app/mdlFormatDataUnits.h"
#include "app/mdlMainHashName.h"
#include "app/mdlMainShutdown.h"
#include "app/mdlMainStartup.h"
#include "compat/Process.h"
#include "model/clsBoard.h"
#include "model/clsProject.h"
#include "model/colBoards.h"
#include "model/colThreshInitial.h"
#include "project/mdlSaveLoadCommands.h"
#include "runtimefiles/BoardRecord.h"
#include "shell/main/ShellForms.h"
#include "shell/main/StepForm.h"
#include "shell/main/frmPlexoraControlPanel.h"
#include "shell/main/frmPlexoraGraphicPanel.h"
#include "shell/main/mdiPlexora.h"
#include "steps/assignpackages/frmStepAssignPackages.h"
#include "steps/exportcompile/frmStepExportCompileData.h"
#include "steps/panelization/frmStepPanelization.h"
#include "steps/projectoptions/frmStepSetProjectOptions.h"
#include "steps/startnewproject/frmStepStartNewProject.h"
#include "ui/Grid.h"
#include "ui/Keys.h"
#include "ui/ScriptedUi.h"
#include "ui/StatusBar.h"
#include "ui/Toolbar.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kProject = "DemoBoard";

// A stage that did not do what it should.
struct StageFailed {
    std::string text;
};

std::string stageBoxes();

[[noreturn]] void failStage(const std::string& text) { throw StageFailed{text + stageBoxes()}; }

void say(const std::string& text) {
    std::cout << "demorun: " << text << "\n" << std::flush;
}

void touch(const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary);
}

void copyInto(const fs::path& from, const fs::path& folder) {
    fs::create_directories(folder);
    fs::copy_file(from, folder / from.filename(), fs::copy_options::overwrite_existing);
}

// The roots below the work folder.
struct Roots {
    fs::path work, rel, ndf, rtf, panels, help, home, inspect;
};

// The release root (bin/ORB2.so, master/boardcomp, config, CALIB, voz) and the
// other roots, with the files the program's start-up checks for.
// The mark of a work folder demorun made, which a later run may empty.
constexpr const char* kWorkMark = ".demorun";

Roots makeRoots(const fs::path& work) {
    Roots r;
    r.work = fs::absolute(work).lexically_normal();
    if (fs::exists(r.work) && !fs::is_empty(r.work) && !fs::exists(r.work / kWorkMark))
        failStage("the work folder " + r.work.string() + " holds files of its own; name an empty or new folder");
    fs::remove_all(r.work);
    touch(r.work / kWorkMark);
    r.rel = r.work / "rel";
    r.ndf = r.work / "NDF";
    r.rtf = r.work / "RTF";
    r.panels = r.work / "PANELS";
    r.help = r.work / "HELP";
    r.home = r.work / "home";
    r.inspect = r.work / "inspect";
    for (const fs::path& p : {r.rel / "log", r.rel / "voz", r.rel / "CALIB", r.rel / "config/images", r.ndf, r.rtf,
                              r.panels, r.help, r.home, r.inspect, r.work / "cad"})
        fs::create_directories(p);
    copyInto(DEMO_ORB2_PLUGIN, r.rel / "bin");
    copyInto(DEMO_BOARDCOMP, r.rel / "master");
    for (const char* image : {"checkmrk.ico", "Splash_k7r.jpg"}) copyInto(fs::path(DEMO_IMAGES) / image, r.rel / "config/images");
    for (const char* f : {"default.fnt", "DEFAULT.LT", "default.set"}) touch(r.rel / "config/tracewise" / f);
    // The export's identifier rules: none, the sample's names pass as they are.
    std::ofstream(r.rel / "config/tracewise/k7r.chk", std::ios::binary) << "; identifier rules of the demo: none\r\n";
    // The package library sits beside the release root: the demo board's packages.
    const fs::path library = r.work / "PackageLibrary/PackageLibrary.mdb";
    fs::create_directories(library.parent_path());
    compat::ProcessOptions options;
    options.captureOutput = true;
    const compat::ProcessResult made =
        compat::runProcess(DEMO_MKPKGLIB, {library.string(), (fs::path(DEMO_EXAMPLES) / "DemoBoard.library").string()},
                           options);
    if (!made.started || made.signal != 0 || made.exitCode != 0)
        failStage("the package library cannot be made: " + made.output);
    return r;
}

void setEnvironment(const Roots& r) {
    const std::pair<const char*, fs::path> values[] = {
        {"HOME", r.home},        {"XDG_CONFIG_HOME", r.home}, {"XDG_STATE_HOME", r.home / "state"},
        {"QVRK7R_HOME", r.rel},  {"RELROOT", r.rel},
        {"IASROOT", r.rel / "voz"}, {"NDFROOT", r.ndf},        {"RTFROOT", r.rtf},     {"QVRK7R_PANELS", r.panels},
        {"QVRK7R_HTML_DIR", r.help}};
    for (const auto& [name, value] : values) ::setenv(name, value.c_str(), 1);
}

// What the scripted user interface saw that it did not expect.
std::vector<std::string> g_uiFailures;
// The user interface, and how many boxes it had shown when the current stage began.
ui::ScriptedUi* g_ui = nullptr;
std::size_t g_boxesBefore = 0;

void beginStage() { g_boxesBefore = g_ui ? g_ui->messages().size() : 0; }

// The boxes the current stage showed, one line each.
std::string stageBoxes() {
    std::string text;
    if (!g_ui) return text;
    const auto boxes = g_ui->messages();
    for (std::size_t i = g_boxesBefore; i < boxes.size(); ++i) {
        std::string t = boxes[i].text;
        for (char& c : t)
            if (c == '\r' || c == '\n') c = ' ';
        text += "\n  box \"" + boxes[i].title + "\": " + t;
    }
    return text;
}

void checkUi(const std::string& stage) {
    if (g_uiFailures.empty()) return;
    std::string text = stage + ": the user interface met what the script did not expect:";
    for (const std::string& f : g_uiFailures) text += "\n  " + f;
    failStage(text);
}

std::string standInFailure() {
    const std::string& f = demo::lastStandInFailure();
    return f.empty() ? std::string() : " (" + f + ")";
}

void startNewProject(ui::ScriptedUi& ui, const fs::path& vx) {
    beginStage();
    ui.onModal(frmStepStartNewProject::kName, [&ui, vx](ui::Form& f) {
        auto& d = static_cast<frmStepStartNewProject&>(f);
        ui.answerFileOpen({false, vx.string()});
        d.cmdSelectFile.user().click();
        d.txtName.setText(kProject);
        d.cmdOK.user().click();
        if (d.isLoaded() && d.visible()) d.cmdCancel.user().click();
    });
    frmPlexoraControlPanel::instance().cmdStartNewProject.user().click();
    checkUi("Start New Project");
    if (!gProject || gProject->strName != kProject || gProject->intStateStartNewProject != 3)
        failStage("Start New Project: no project " + std::string(kProject) + " was made from " + vx.string());
}

// Picks the entry of the combo that reads `text`.
void pick(ui::Combo& combo, const std::string& text, const std::string& stage) {
    for (int i = 0; i < combo.listCount(); ++i)
        if (combo.list(i) == text && combo.user().pick(i)) return;
    failStage(stage + ": " + combo.name() + " offers no \"" + text + "\"");
}

void setProjectOptions(ui::ScriptedUi& ui, const fs::path& thresholds) {
    const std::string stage = "Set Project Options";
    beginStage();
    frmPlexoraControlPanel::instance().cmdSetProjectOptions.user().click();
    auto* step = dynamic_cast<frmStepSetProjectOptions*>(ShellForms::loaded(frmStepSetProjectOptions::kName));
    if (!step) failStage(stage + ": the step did not open");
    pick(step->cboMachineSeries, "Tarn", stage);
    pick(step->cboModel, "M830", stage);
    if (step->cboSolderThickessTable.listCount() == 0 || !step->cboSolderThickessTable.user().pick(0))
        failStage(stage + ": no solder thickness table to pick");
    step->txtPanelThickness.user().replaceText(mdlFormatData::formatMilsProjectUnits(62));
    ui.answerFileOpen({false, thresholds.string()});
    step->cmdUpdate.user().click();
    step->cmdFinish.user().click();
    checkUi(stage);
    const clsProject& p = *gProject;
    if (p.intStateSetProjectOptions != 3 || !p.colThresholdsInitial() || p.colThresholdsInitial()->Count() == 0)
        failStage(stage + ": Finish did not finish the step with the thresholds of " + thresholds.string() +
                  stageBoxes());
}

// Inches as the project's display unit shows them.
std::string displayInches(double inches) {
    const int32_t unit = gProject->intUnitsOfMeasurement;
    const double value = unit == 1 ? inches * 1000 : unit == 2 ? inches * 25.4 : inches;
    return mdlFormatData::formatDecimals(value, -1);
}

// Types a cell of the board grid as a person does: a click opens its editor,
// the text replaces what it holds (or is picked from its list), Enter ends the edit.
void typeCell(ui::Grid& grid, int row, int col, const std::string& text) {
    grid.user().click(row, col);
    if (!grid.editing()) grid.user().click(row, col);
    if (!grid.editing()) failStage("Define Panel: the cell " + std::to_string(row) + ", " + std::to_string(col) +
                                   " of the board grid does not open for editing");
    if (grid.editorHasList() && grid.editorPickOnly()) {
        bool picked = false;
        for (int i = 0; i < grid.comboCount() && !picked; ++i)
            if (grid.comboItem(i) == text) picked = grid.user().pick(i);
        if (!picked) failStage("Define Panel: the list of cell " + std::to_string(row) + ", " + std::to_string(col) +
                               " offers no " + text);
    } else {
        grid.user().replaceEditText(text);
    }
    grid.user().key(ui::keys::Return);
}

// The step opened before Auto Step: the panel 4 x 3 inches, Board_1 at the
// origin (made by the opening) and Board_2 at (2, 1.5) inches turned 180,
// which Apply places at (4, 3); then Finish.
void definePanel() {
    beginStage();
    frmPlexoraControlPanel& cp = frmPlexoraControlPanel::instance();
    if (!cp.cmdPanelization.user().click()) failStage("Define Panel: the control panel's button takes no click");
    auto* step = frmStepPanelization::loadedStep();
    if (!step) failStage("Define Panel: the step did not open");
    step->txtXSize.user().replaceText(displayInches(4));
    step->txtYSize.user().replaceText(displayInches(3));
    step->cmdApplyOutline.user().click();
    if (!step->cmdAddBoards.user().click()) failStage("Define Panel: Add Single Board takes no click");
    ui::Grid& grid = step->fgBoardInfo;
    const int row = grid.rows() - 1;
    typeCell(grid, row, frmStepPanelization::colXLoc, displayInches(2));
    typeCell(grid, row, frmStepPanelization::colYLoc, displayInches(1.5));
    typeCell(grid, row, frmStepPanelization::colRotation, "180");
    step->cmdApply.user().click();
    const std::string placed = grid.text(row, frmStepPanelization::colXLoc) + " " +
                               grid.text(row, frmStepPanelization::colYLoc) + " " +
                               grid.text(row, frmStepPanelization::colRotation);
    if (placed != displayInches(4) + " " + displayInches(3) + " 180")
        failStage("Define Panel: Board_2 was placed at " + placed);
    if (!step->cmdFinish.user().click()) failStage("Define Panel: Finish takes no click");
    checkUi("Define Panel");
    if (gProject->intStatePanelization != 3) failStage("Define Panel: the step did not finish");
}

// Assign Packages through its form after Define Panel: the library imported
// through the file dialog gives every component its one candidate.
void assignPackages(ui::ScriptedUi& ui, const fs::path& library) {
    const std::string stage = "Assign Packages";
    beginStage();
    frmPlexoraControlPanel& cp = frmPlexoraControlPanel::instance();
    cp.cmdAssignPackages.user().click();
    auto* step = dynamic_cast<frmStepAssignPackages*>(ShellForms::loaded(frmStepAssignPackages::kName));
    if (!step) failStage(stage + ": the step did not open" + stageBoxes());
    ui.answerFileOpen({false, library.string()});
    step->cmdImportPackages.user().click();
    if (!step->cmdFinish.enabled()) {
        std::string rows;
        for (int r = 1; r < step->fgRefDes.rows(); ++r)
            if (!step->fgRefDes.checked(r, frmStepAssignPackages::colChkd))
                rows += " " + step->fgRefDes.text(r, frmStepAssignPackages::colRefDes) + " (" +
                        step->fgRefDes.text(r, frmStepAssignPackages::colLandPattern) + ")";
        failStage(stage + ": the import left rows unchecked:" + rows + stageBoxes());
    }
    step->cmdFinish.user().click();
    checkUi(stage);
    for (const auto& b : *gProject->colBoards())
        if (b->intStateAssignPackages != 3) failStage(stage + ": Finish did not finish the step" + stageBoxes());
}

void autoStep(ui::ScriptedUi& ui) {
    beginStage();
    frmPlexoraControlPanel& cp = frmPlexoraControlPanel::instance();
    // The hidden button shows on a double click with Ctrl held down.
    ui.setKeyDown(ui::Key::Control, true);
    cp.user().dblClick();
    ui.setKeyDown(ui::Key::Control, false);
    if (!cp.cmdAutomatedProcessing.visible() || !cp.cmdAutomatedProcessing.user().click())
        failStage("Auto Step: the control panel offered no Auto Step");
    checkUi("Auto Step");
    const clsProject& p = *gProject;
    bool done = p.intStateSetProjectOptions == 3 && p.intStatePanelization == 3;
    for (const auto& b : *p.colBoards())
        done = done && b->intStateAssignPackages == 3 && b->intStateSubtypeComponents == 3 &&
               b->intStateSelectAlignmentPoints == 3 && b->intStateSelectSurfaceMapPoints == 3;
    if (!done)
        failStage("Auto Step: " + frmPlexoraGraphicPanel::instance().StatusBar.panelText(1) + standInFailure());
}

void exportAndCompile() {
    beginStage();
    frmPlexoraControlPanel::instance().cmdExportCompileData.user().click();
    auto* step = dynamic_cast<frmStepExportCompileData*>(ShellForms::loaded(frmStepExportCompileData::kName));
    if (!step) failStage("Export and Compile: the step did not open");
    step->cmdRun.user().click();
    if (!demo::lastStandInFailure().empty()) failStage("Export and Compile: " + demo::lastStandInFailure());
    step->cmdFinish.user().click();
    checkUi("Export and Compile");
    if (gProject->intStateExportCompileData != 3)
        failStage("Export and Compile: the export or the compiler failed (see rel/log/LogExport.log)");
}

void save(const Roots& r) {
    beginStage();
    mdiPlexora::instance().toolBar.user().click("ID_SaveProject", "ID_mnuFile");
    checkUi("Save");
    const fs::path file = r.panels / kProject / (std::string(kProject) + ".k7r");
    if (!fs::exists(file)) failStage("Save: " + file.string() + " was not written");
    say("saved " + file.string());
}

// The instance keys of the compiled panel, in board-number order, each with its folder checked.
std::vector<std::string> compiledInstances(const Roots& r) {
    const fs::path panel = r.rtf / mdlMain::getHashName(kProject, 8);
    const fs::path boardFile = panel / "BOARD.RTF";
    std::ifstream in(boardFile, std::ios::binary);
    if (!in) failStage("Compile: " + boardFile.string() + " is missing");
    std::vector<std::string> keys;
    BoardRecord rec;
    while (in.read(reinterpret_cast<char*>(&rec), sizeof rec)) {
        const std::string key(rec.firstName, strnlen(rec.firstName, sizeof rec.firstName));
        const fs::path folder = panel / mdlMain::getHashName(key, 8);
        if (!fs::exists(folder / "ALGO_CFG.RTF"))
            failStage("Compile: the folder " + folder.string() + " of board " + key + " holds no ALGO_CFG.RTF");
        keys.push_back(key);
    }
    if (keys.size() != 2)
        failStage("Compile: " + boardFile.string() + " holds " + std::to_string(keys.size()) + " boards, not 2");
    return keys;
}

// Inspects both instances and checks their summaries; true when both are as expected.
bool inspect(const Roots& r, const std::vector<std::string>& keys) {
    const demo::DemoTools tools{DEMO_XRAYSYNTH, DEMO_VEXARHOST, DEMO_RESSUMMARY};
    bool ok = true;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        demo::InstanceInspection run;
        run.relRoot = r.rel;
        run.rtfRoot = r.rtf;
        run.program = kProject;
        run.key = keys[i];
        if (i == 0) run.plants = fs::path(DEMO_EXAMPLES) / "plants.txt";
        run.work = r.inspect / ("board" + std::to_string(i + 1));
        fs::create_directories(run.work);
        demo::InspectionOutcome out;
        try {
            out = demo::inspectInstance(tools, run);
        } catch (const std::exception& e) {
            failStage("Inspection of board " + keys[i] + ": " + e.what());
        }
        std::cout << out.summary << (out.summary.empty() || out.summary.back() == '\n' ? "" : "\n");
        // The summary must be of the board inspected: its name and number.
        const std::string header = "board " + keys[i] + " (number " + std::to_string(i + 1) + ")";
        const std::string first = out.summary.substr(0, out.summary.find('\n'));
        if (first != header) {
            say("board " + keys[i] + ": the summary begins \"" + first + "\", not \"" + header + "\"");
            ok = false;
        }
        const int planted = i == 0 ? 4 : 0;
        const bool expected =
            out.planted == planted && out.found == planted && out.falseCalls == 0 && !out.criticalError;
        if (!expected) {
            say("board " + keys[i] + ": expected planted " + std::to_string(planted) + ", found " +
                std::to_string(planted) + ", false calls 0 and no critical error; got planted " +
                std::to_string(out.planted) + ", found " + std::to_string(out.found) + ", false calls " +
                std::to_string(out.falseCalls) + (out.criticalError ? " and a critical error" : ""));
            ok = false;
        }
    }
    return ok;
}

int usage() {
    std::cerr << "usage: demorun <work folder> [--no-inspect]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    bool inspectBoards = true;
    if (args.size() == 2 && args[1] == "--no-inspect")
        inspectBoards = false;
    else if (args.size() != 1)
        return usage();
    if (args[0].empty() || args[0].starts_with("-")) return usage();

    ui::ScriptedUi ui;
    g_ui = &ui;
    ui.setFailureHandler([](const std::string& f) { g_uiFailures.push_back(f); });
    ui::setServices(&ui);
    mdlMain::setEndHook([](int status) { throw ui::ScriptedUi::ProgramEnded{status}; });
    int status = 1;
    try {
        const Roots roots = makeRoots(args[0]);
        setEnvironment(roots);
        say("roots below " + roots.work.string());
        const fs::path vx = roots.work / "cad" / "DemoBoard.VX";
        fs::copy_file(fs::path(DEMO_EXAMPLES) / "DemoBoard.VX", vx);

        vxeditor::setInstance(std::make_shared<vxeditor::VxControl>());
        mdlSaveLoad::connectLifecycle();
        frmStepExportCompileData::registerStep();
        frmStepSetProjectOptions::registerStep();
        frmStepPanelization::registerStep();
        frmStepAssignPackages::registerStep();
        const fs::path examples = DEMO_EXAMPLES;
        for (const std::string& name : demo::registerStepStandIns({examples / "algslice.txt"}))
            say("stand-in for " + name);
        if (!mdlMain::Main("")) failStage("start-up refused to run");
        checkUi("start-up");

        startNewProject(ui, vx);
        say("project " + std::string(kProject) + " made from " + vx.string());
        setProjectOptions(ui, fs::path(DEMO_EXAMPLES) / "DemoBoard.thresholds");
        say("project options set: " + gProject->strMachineSeries + " " + gProject->strModel + ", thresholds of " +
            gProject->strDefaultThresholdFile);
        definePanel();
        say("Define Panel: a 4 x 3 inch panel with two instances of the board");
        assignPackages(ui, roots.work / "PackageLibrary/PackageLibrary.mdb");
        say("packages assigned from the library " + (roots.work / "PackageLibrary/PackageLibrary.mdb").string());
        autoStep(ui);
        say("Auto Step finished every step of every board");
        exportAndCompile();
        say("exported to " + roots.ndf.string() + " and compiled to " + roots.rtf.string());
        save(roots);
        const std::vector<std::string> keys = compiledInstances(roots);
        for (const std::string& k : keys) say("compiled board " + k);
        if (!inspectBoards) {
            say("inspection left out (--no-inspect)");
            status = 0;
        } else if (inspect(roots, keys)) {
            say("both boards inspected as expected");
            status = 0;
        } else {
            say("the inspection results are not as expected");
        }
    } catch (const StageFailed& f) {
        say("FAILED: " + f.text);
    } catch (const ui::ScriptedUi::ProgramEnded& e) {
        say("FAILED: the program ended with status " + std::to_string(e.status));
    } catch (const std::exception& e) {
        say(std::string("FAILED: ") + e.what());
    }
    ShellForms::reset();
    gProject.reset();
    g_clsPlexora.reset();
    ui::setServices(nullptr);
    return status;
}
