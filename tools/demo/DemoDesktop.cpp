/*
 * Runs a desktop program through its whole workflow without a person, from a new project to a
 * compiled panel program, by scripted clicks, typed text and prepared dialog answers. Free
 * functions lay out a work folder, set the environment and compare two sets of output files;
 * DesktopRun then plays the stages in that order. Each stage works on the global gProject that the
 * earlier ones left behind, so toPanelProgram's sequence matters. A stage presses the form's own
 * buttons, then reads the project state to learn whether the step took effect. Failures surface as
 * a thrown StageFailed, with the message boxes shown since beginStage added by failStage.
 */
#include "DemoDesktop.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>

#include "app/clsPlexora.h"
#include "app/mdlFormatDataConversions.h"
#include "model/mdlFormatDataUnits.h"
#include "app/mdlMainHashName.h"
#include "app/mdlMainShutdown.h"
#include "shell/main/mdlMainStartup.h"
#include "compat/Paths.h"
#include "compat/Process.h"
#include "compat/TextFile.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsSubtypePin.h"
#include "model/clsPanel.h"
#include "model/clsProject.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colPanels.h"
#include "model/colSubtypePins.h"
#include "model/colThreshInitial.h"
#include "lifecycle/mdlSaveLoadCommands.h"
#include "lifecycle/frmFileOpenProject.h"
#include "app/ShellForms.h"
#include "shell/main/frmPlexoraControlPanel.h"
#include "shell/main/frmPlexoraGraphicPanel.h"
#include "shell/main/mdiPlexora.h"
#include "steps/algslice/frmPanelOptAlgsliceEditor.h"
#include "steps/assignpackages/frmStepAssignPackages.h"
#include "steps/exportcompile/frmStepExportCompileData.h"
#include "steps/panelization/frmStepPanelization.h"
#include "steps/projectoptions/frmStepSetProjectOptions.h"
#include "steps/selectalignmentpoints/frmStepSelectAlignmentPoints.h"
#include "lifecycle/frmStepStartNewProject.h"
#include "steps/subtypecomponents/frmStepSubtypeComponents.h"
#include "steps/surfacemap/frmStepSelectSurfaceMapPoints.h"
#include "ui/Combo.h"
#include "ui/Grid.h"
#include "ui/Keys.h"
#include "ui/Option.h"
#include "ui/ScriptedUi.h"
#include "ui/StatusBar.h"
#include "ui/Toolbar.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/VxDocument.h"
#include "vxeditor/VxLayer.h"
#include "vxeditor/vxeditorInstance.h"

namespace fs = std::filesystem;

namespace demo {
namespace {

// The mark of a work folder demorun made, which a later run may empty.
constexpr const char* kWorkMark = ".demorun";

// Opening the stream for output creates the file or empties an existing one, and the unnamed
// stream closes again at the end of the statement.
void touch(const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary);
}

// Keeps the source's file name, so whoever reads the copy later depends on how the source file was
// called. The target folder is made on demand.
void copyInto(const fs::path& from, const fs::path& folder) {
    fs::create_directories(folder);
    fs::copy_file(from, folder / from.filename(), fs::copy_options::overwrite_existing);
}

// Binary mode keeps carriage returns, which the masks and comparisons below take into account. A
// file that does not open gives an empty string.
std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

// Asks the program's own naming function for the folder instead of repeating its rule here, so
// this path follows the program if the naming changes.
fs::path Roots::panelProgram() const { return ndf / mdlMain::getHashName(kDemoProject, 8); }

namespace {

// Only computes paths and touches nothing on disk. The work path is made absolute and normalized
// first, so the roots stay valid if the current folder changes: with /tmp as the current folder,
// "a/../demo" gives /tmp/demo and rel becomes /tmp/demo/rel.
Roots rootsBelow(const fs::path& work) {
    Roots r;
    r.work = fs::absolute(work).lexically_normal();
    r.rel = r.work / "rel";
    r.ndf = r.work / "NDF";
    r.rtf = r.work / "RTF";
    r.panels = r.work / "PANELS";
    r.help = r.work / "HELP";
    r.home = r.work / "home";
    r.inspect = r.work / "inspect";
    return r;
}

}  // namespace

// Finds the roots of an earlier run without changing them. Both tests are needed: makeRoots writes
// the mark at its very start, so the mark alone does not show that a project was ever saved there.
// The second path is the one that save() checks for.
std::optional<Roots> madeRoots(const fs::path& work) {
    const Roots r = rootsBelow(work);
    if (!fs::exists(r.work / kWorkMark) ||
        !fs::exists(r.panels / kDemoProject / (std::string(kDemoProject) + ".k7r")))
        return std::nullopt;
    return r;
}

// Builds the folder tree from nothing on every call. The sources named in `files` must lie outside
// the work folder, because it is emptied before they are copied.
Roots makeRoots(const fs::path& work, const RootFiles& files) {
    const Roots r = rootsBelow(work);
    // This guard has to stand before remove_all. A missing folder, an empty one and one carrying
    // the mark pass; a folder with other content is refused untouched.
    if (fs::exists(r.work) && !fs::is_empty(r.work) && !fs::exists(r.work / kWorkMark))
        throw StageFailed{"the work folder " + r.work.string() + " holds files of its own; name an empty or new folder"};
    fs::remove_all(r.work);
    // The mark goes in before anything else. If a later copy or process fails, the half-filled
    // folder is still recognised and the next run may empty it; without the mark that run would be
    // refused.
    touch(r.work / kWorkMark);
    for (const fs::path& p : {r.rel / "log", r.rel / "voz", r.rel / "CALIB", r.rel / "config/images", r.ndf, r.rtf,
                              r.panels, r.help, r.home, r.inspect, r.work / "cad"})
        fs::create_directories(p);
    // This also creates rel/bin, which the plain copy_file for the triangulator relies on, since
    // copy_file makes no folders.
    copyInto(files.plugin, r.rel / "bin");
    copyInto(files.compiler, r.rel / "master");
    // The triangulation program in "bin" below the home folder (the release root).
    if (!files.triangulator.empty())
        fs::copy_file(files.triangulator, r.rel / "bin" / "meshTriangulator", fs::copy_options::overwrite_existing);
    // Images are optional: one that is absent from the source folder is skipped without an error.
    for (const char* image : {"checkmrk.ico", "Splash_k7r.jpg"})
        if (fs::exists(files.images / image)) copyInto(files.images / image, r.rel / "config/images");
    // Touching these files also creates config/tracewise, which the stream writing k7r.chk needs,
    // as an ofstream does not create folders.
    for (const char* f : {"default.fnt", "DEFAULT.LT", "default.set"}) touch(r.rel / "config/tracewise" / f);
    // The export's identifier rules: none, the sample's names pass as they are.
    std::ofstream(r.rel / "config/tracewise/k7r.chk", std::ios::binary) << "; identifier rules of the demo: none\r\n";
    // The package library and the threshold files sit beside the release root.
    const fs::path library = r.work / "PackageLibrary/PackageLibrary.mdb";
    // With no library maker given, an empty file takes the library's place, so the path exists but
    // holds no packages.
    if (files.libraryMaker.empty()) {
        touch(library);
    } else {
        // The maker gets the target path first and the rows file second. Its folder is made
        // beforehand, and its output is captured so that a failure message can quote it.
        fs::create_directories(library.parent_path());
        compat::ProcessOptions options;
        options.captureOutput = true;
        const compat::ProcessResult made =
            compat::runProcess(files.libraryMaker, {library.string(), files.libraryRows.string()}, options);
        // Three separate failures count here: the process never started, it was ended by a signal,
        // or it returned a nonzero exit code.
        if (!made.started || made.signal != 0 || made.exitCode != 0)
            throw StageFailed{"the package library cannot be made: " + made.output};
    }
    // Thresholds and slice defaults are optional inputs; an empty path leaves the matching folder
    // unmade.
    if (!files.thresholds.empty()) copyInto(files.thresholds, r.work / "thresholds");
    if (!files.sliceDefaults.empty()) copyInto(files.sliceDefaults, r.rel / "config/defaults");
    return r;
}

// Has vexarhost run an "init" scenario against the release root and expects the description file
// in rel/voz as the result. makeRoots must have run before, because the scenario points at its rel
// folder.
void describeEngine(const fs::path& vexarhost, const Roots& r) {
    const fs::path work = r.work / "describe";
    fs::create_directories(work);
    const fs::path scenario = work / "describe.ini";
    {
        // The inner block commits the scenario and ends the writer before vexarhost is started, so
        // the process finds the complete file under its final name.
        compat::AtomicFileWriter w(scenario);
        w.writeBytes("[run]\ntype=init\nrelease=" + r.rel.string() + "\n");
        w.commit();
    }
    compat::ProcessOptions options;
    options.captureOutput = true;
    // The arguments are the scenario, a working path for the host and the transcript file, all
    // below "describe" and so apart from the release root.
    const compat::ProcessResult ran = compat::runProcess(
        vexarhost, {scenario.string(), (work / "host").string(), (work / "transcript.txt").string()}, options);
    if (!ran.started || ran.signal != 0 || ran.exitCode != 0)
        throw StageFailed{"vexarhost cannot describe the engine: " + ran.output};
    // A good exit code is not taken as proof: the file itself must be there. The lookup ignores
    // case, so FAMALGNM.DAT and famalgnm.dat both count.
    if (compat::findCaseInsensitive(r.rel / "voz", "famalgnm.dat").empty())
        throw StageFailed{"vexarhost wrote no FAMALGNM.DAT into " + (r.rel / "voz").string()};
}

// Points the program's root variables and the user's home and configuration folders into the work
// folder, so settings are looked up there and not in the real home. Existing values are
// overwritten for the whole process, so call this while no other thread reads the environment.
void setEnvironment(const Roots& r) {
    const std::pair<const char*, fs::path> values[] = {
        {"HOME", r.home},        {"XDG_CONFIG_HOME", r.home}, {"XDG_STATE_HOME", r.home / "state"},
        {"QVRK7R_HOME", r.rel},  {"RELROOT", r.rel},
        {"IASROOT", r.rel / "voz"}, {"NDFROOT", r.ndf},        {"RTFROOT", r.rtf},     {"QVRK7R_PANELS", r.panels},
        {"QVRK7R_HTML_DIR", r.help}};
    for (const auto& [name, value] : values) ::setenv(name, value.c_str(), 1);
}

// Reads a folder tree into a map from relative path, with forward slashes, to content, masking
// what differs merely because two runs happened at different times. A missing folder gives an
// empty map, not an error.
std::map<std::string, std::string> panelProgramFiles(const fs::path& folder) {
    // Matches dates such as 2024-3-7 or 3/7/24 and times such as 9:05 or 9:05:30 PM. "3/7/2024
    // 9:05" becomes "# #". The word boundaries keep it from matching inside a longer run of
    // digits.
    static const std::regex dateOrTime(
        R"(\b(\d{4}-\d{1,2}-\d{1,2}|\d{1,2}/\d{1,2}/\d{2,4}|\d{1,2}:\d{2}(:\d{2})?( ?[AaPp][Mm])?)\b)");
    static const std::regex checksum(R"(\.CHECKSUM: *[0-9A-Fa-f]+)");
    std::map<std::string, std::string> files;
    if (!fs::exists(folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        const std::string bytes = readBytes(entry.path());
        std::string masked = std::regex_replace(bytes, dateOrTime, "#");
        // The checksum is masked only if a date or time was masked in the same file. In a file
        // without either, the checksum stays and a difference in it is still reported.
        if (masked != bytes) masked = std::regex_replace(masked, checksum, ".CHECKSUM: #");
        files[entry.path().lexically_relative(folder).generic_string()] = masked;
    }
    return files;
}

// Takes the map by value and edits that copy, so the caller's map stays as it was. Only the two
// files named below are changed, and only at the top of the folder, because the keys are relative
// paths.
std::map<std::string, std::string> withoutExportRecord(std::map<std::string, std::string> files) {
    // The first group holds the line break before the key and the second the key itself, and both
    // are put back. Carriage returns are left out of the match, so "\n.LastPanelExport: 5\r\n"
    // becomes "\n.LastPanelExport: #\r\n".
    static const std::regex record(R"((^|\n)(\.NDFPanelName:|\.LastPanelExport:|\.StateExportCompileData:|\.CHECKSUM:)[^\r\n]*)");
    static const std::regex checksum(R"((^|\n)\.CHECKSUM:[^\r\n]*)");
    for (auto& [name, bytes] : files) {
        if (name == "project.tracewise") bytes = std::regex_replace(bytes, record, "$1$2 #");
        // The rest of the loop rebuilds algslice.ndf alone; all other files go on to the result at
        // this point.
        if (name != "algslice.ndf") continue;
        // The slice editor lists the stored families and subtypes in reverse
        // at each opening: the slice-order blocks are compared in sorted order.
        bytes = std::regex_replace(bytes, checksum, "$1.CHECKSUM: #");
        // The text is split into order blocks, which may be sorted, and a head that keeps its line
        // order.
        std::vector<std::string> blocks;
        std::string head;
        std::istringstream in(bytes);
        for (std::string line; std::getline(in, line);) {
            // Blank lines are dropped, with or without a carriage return, so they cannot count as
            // a difference or end up in a block.
            if (line == "\r" || line.empty()) continue;
            const bool order = line.rfind(".SLICE_ORDER:", 0) == 0;
            // A .SLICE_ORDER: line opens a block and the '@' lines that follow join it. Any other
            // line goes to the head, even one after the first block, and so does an '@' line that
            // comes before any block.
            if (order) blocks.emplace_back();
            ((order || line[0] == '@') && !blocks.empty() ? blocks.back() : head) += line + "\n";
        }
        // Blocks read as B, A come out as A, B, so two files with the same blocks in another order
        // become equal. The result serves comparison and no longer has the layout of the file on
        // disk.
        std::sort(blocks.begin(), blocks.end());
        bytes = head;
        for (const std::string& b : blocks) bytes += b;
    }
    return files;
}

// Returns an empty string when both maps agree, otherwise one line per differing file. The first
// loop finds files missing from the second map and files with other content; the last loop adds
// those missing from the first.
std::string differences(const std::map<std::string, std::string>& first,
                        const std::map<std::string, std::string>& second) {
    std::string text;
    for (const auto& [name, bytes] : first) {
        const auto other = second.find(name);
        if (other == second.end()) {
            text += "\n  " + name + ": only in the first";
            continue;
        }
        if (other->second == bytes) continue;
        std::size_t at = 0, line = 1;
        while (at < bytes.size() && at < other->second.size() && bytes[at] == other->second[at])
            if (bytes[at++] == '\n') ++line;
        text += "\n  " + name + ": differs from line " + std::to_string(line);
    }
    for (const auto& [name, bytes] : second)
        if (!first.count(name)) text += "\n  " + name + ": only in the second";
    return text;
}

// Installs the scripted user interface, the end hook, the graphics control and the workflow steps
// as process-wide services. Because these are global, one DesktopRun should exist at a time: a
// second would take over the first one's services, and its destructor would clear them.
DesktopRun::DesktopRun() : ui_(std::make_unique<ui::ScriptedUi>()) {
    // Failures inside the user interface are collected, not thrown from the middle of an event;
    // checkUi turns them into a StageFailed at the end of the stage.
    ui_->setFailureHandler([this](const std::string& f) { uiFailures_.push_back(f); });
    ui::setServices(ui_.get());
    // When the program wants to end, the hook throws ProgramEnded, so the end unwinds to the
    // caller of the script.
    mdlMain::setEndHook([](int status) { throw ui::ScriptedUi::ProgramEnded{status}; });
    vxeditor::setInstance(std::make_shared<vxeditor::VxControl>());
    mdlSaveLoad::connectLifecycle();
    frmStepExportCompileData::registerStep();
    frmStepSetProjectOptions::registerStep();
    frmStepPanelization::registerStep();
    frmStepAssignPackages::registerStep();
    frmStepSubtypeComponents::registerStep();
    frmStepSelectAlignmentPoints::registerStep();
    frmPanelOptAlgsliceEditor::registerStep();
    frmStepSelectSurfaceMapPoints::registerStep();
    standIns_ = registerStepStandIns();
}

// The order matters: forms go first, while the project and the user interface they may refer to
// still exist. The services pointer is cleared last, just before ui_ is destroyed with the other
// members.
DesktopRun::~DesktopRun() {
    ShellForms::reset();
    gProject.reset();
    g_clsPlexora.reset();
    mdlMain::setEndHook({});
    ui::setServices(nullptr);
}

ui::ScriptedUi& DesktopRun::ui() { return *ui_; }

// Remembers how many message boxes have been shown so far. Called at the start of a stage, it
// makes stageBoxes leave out those of earlier stages.
void DesktopRun::beginStage() { boxesBefore_ = ui_->messages().size(); }

// Puts each box on one line by turning line breaks into spaces, so a multi-line message does not
// blur the list in the failure text.
std::string DesktopRun::stageBoxes() const {
    std::string text;
    const auto boxes = ui_->messages();
    for (std::size_t i = boxesBefore_; i < boxes.size(); ++i) {
        std::string t = boxes[i].text;
        for (char& c : t)
            if (c == '\r' || c == '\n') c = ' ';
        text += "\n  box \"" + boxes[i].title + "\": " + t;
    }
    return text;
}

// Does not return: the code after a call to it may count on the tested condition.
void DesktopRun::failStage(const std::string& text) const { throw StageFailed{text + stageBoxes()}; }

// Called before a stage looks at the project state, so an unexpected dialog is reported in
// preference to the unfinished step it probably caused. The list is not cleared, so a recorded
// failure also fails later checks.
void DesktopRun::checkUi(const std::string& stage) const {
    if (uiFailures_.empty()) return;
    std::string text = stage + ": the user interface met what the script did not expect:";
    for (const std::string& f : uiFailures_) text += "\n  " + f;
    failStage(text);
}

// Comes before the other stages, which use the control panel and toolbar of a running program. A
// false result from Main counts as a refusal.
void DesktopRun::startUp() {
    beginStage();
    if (!mdlMain::Main("")) failStage("start-up refused to run");
    checkUi("start-up");
}

void DesktopRun::startNewProject(const fs::path& vx) {
    beginStage();
    ui::ScriptedUi& ui = *ui_;
    // The handler is registered before the click that opens the dialog, since a modal dialog holds
    // up the code after that click until it closes.
    ui.onModal(frmStepStartNewProject::kName, [&ui, vx](ui::Form& f) {
        auto& d = static_cast<frmStepStartNewProject&>(f);
        // The file answer is set before the button that asks for it is pressed.
        ui.answerFileOpen({false, vx.string()});
        d.cmdSelectFile.user().click();
        d.txtName.setText(kDemoProject);
        d.cmdOK.user().click();
        // If OK was not accepted, the dialog is still open. Cancel closes it so that the click
        // below can return, and the check of gProject then reports the failure.
        if (d.isLoaded() && d.visible()) d.cmdCancel.user().click();
    });
    frmPlexoraControlPanel::instance().cmdStartNewProject.user().click();
    checkUi("Start New Project");
    // Throughout these stages, 3 is the state value accepted as finished. The name is compared as
    // well, so a project left from before does not pass as the new one.
    if (!gProject || gProject->strName != kDemoProject || gProject->intStateStartNewProject != 3)
        failStage("Start New Project: no project " + std::string(kDemoProject) + " was made from " + vx.string());
}

namespace {

// Picks the entry of the combo that reads `text`.
void pick(ui::Combo& combo, const std::string& text, const std::string& stage) {
    // The text must match exactly and the combo must accept the pick; a refused entry lets the
    // search go on. The exception carries no message boxes, since a free function cannot reach
    // those of the run.
    for (int i = 0; i < combo.listCount(); ++i)
        if (combo.list(i) == text && combo.user().pick(i)) return;
    throw StageFailed{stage + ": " + combo.name() + " offers no \"" + text + "\""};
}

// Inches as the project's display unit shows them.
std::string displayInches(double inches) {
    // Reads the unit from gProject, so a project must exist. The same function produces the text
    // to type and the text expected back, which keeps the comparison independent of the chosen
    // unit.
    return mdlFormatData::formatDecimals(
        mdlFormatData::convertUnits(inches, mdlFormatData::kUnitInches, gProject->intUnitsOfMeasurement), -1);
}

// Types a cell of the board grid as a person does: a click opens its editor,
// the text replaces what it holds (or is picked from its list), Enter ends the edit.
void typeCell(ui::Grid& grid, int row, int col, const std::string& text) {
    const std::string cell = std::to_string(row) + ", " + std::to_string(col);
    // A first click may do no more than select the cell, hence the second one if no editor has
    // opened.
    grid.user().click(row, col);
    if (!grid.editing()) grid.user().click(row, col);
    if (!grid.editing()) throw StageFailed{"Define Panel: the cell " + cell + " of the board grid does not open for editing"};
    // A cell that accepts only list entries gets a pick, and text that is not in the list is an
    // error. Other cells have their whole content replaced by typing.
    if (grid.editorHasList() && grid.editorPickOnly()) {
        bool picked = false;
        for (int i = 0; i < grid.comboCount() && !picked; ++i)
            if (grid.comboItem(i) == text) picked = grid.user().pick(i);
        if (!picked) throw StageFailed{"Define Panel: the list of cell " + cell + " offers no " + text};
    } else {
        grid.user().replaceEditText(text);
    }
    grid.user().key(ui::keys::Return);
}

}  // namespace

// Fills in the options form and finishes it. The thresholds file must hold at least one entry,
// because an empty collection counts as a failure at the end.
void DesktopRun::setProjectOptions(const fs::path& thresholds) {
    const std::string stage = "Set Project Options";
    beginStage();
    frmPlexoraControlPanel::instance().cmdSetProjectOptions.user().click();
    auto* step = dynamic_cast<frmStepSetProjectOptions*>(ShellForms::loaded(frmStepSetProjectOptions::kName));
    if (!step) failStage(stage + ": the step did not open");
    try {
        pick(step->cboMachineSeries, "Tarn", stage);
        pick(step->cboModel, "M830", stage);
    } catch (const StageFailed& f) {
        // pick throws without the stage's message boxes; passing its text through failStage adds
        // them.
        failStage(f.text);
    }
    if (step->cboSolderThickessTable.listCount() == 0 || !step->cboSolderThickessTable.user().pick(0))
        failStage(stage + ": no solder thickness table to pick");
    // The thickness of 62 mils is written in the project's own unit, as the field expects what a
    // user would type.
    step->txtPanelThickness.user().replaceText(mdlFormatData::formatMilsProjectUnits(62));
    // The answer is queued ahead of the clicks, so the request for a thresholds file finds it
    // waiting.
    ui_->answerFileOpen({false, thresholds.string()});
    step->cmdUpdate.user().click();
    step->cmdFinish.user().click();
    checkUi(stage);
    const clsProject& p = *gProject;
    if (p.intStateSetProjectOptions != 3 || !p.colThresholdsInitial() || p.colThresholdsInitial()->Count() == 0)
        failStage(stage + ": Finish did not finish the step with the thresholds of " + thresholds.string());
}

// Sets a panel of 4 by 3 inches, adds a second board turned by 180 degrees and finishes the step.
void DesktopRun::definePanel() {
    beginStage();
    frmPlexoraControlPanel& cp = frmPlexoraControlPanel::instance();
    if (!cp.cmdPanelization.user().click()) failStage("Define Panel: the control panel's button takes no click");
    auto* step = frmStepPanelization::loadedStep();
    if (!step) failStage("Define Panel: the step did not open");
    try {
        step->txtXSize.user().replaceText(displayInches(4));
        step->txtYSize.user().replaceText(displayInches(3));
        step->cmdApplyOutline.user().click();
        if (!step->cmdAddBoards.user().click()) failStage("Define Panel: Add Single Board takes no click");
        ui::Grid& grid = step->fgBoardInfo;
        // The added board is expected in the last row, so the row is taken after Add Single Board
        // was clicked.
        const int row = grid.rows() - 1;
        typeCell(grid, row, frmStepPanelization::colXLoc, displayInches(2));
        typeCell(grid, row, frmStepPanelization::colYLoc, displayInches(1.5));
        typeCell(grid, row, frmStepPanelization::colRotation, "180");
        step->cmdApply.user().click();
        // The cells are read back after Apply and should not show what was typed: with the half
        // turn, the entered location 2, 1.5 is expected to read 4, 3. This check depends on the
        // sample board, so another board may need other numbers.
        const std::string placed = grid.text(row, frmStepPanelization::colXLoc) + " " +
                                   grid.text(row, frmStepPanelization::colYLoc) + " " +
                                   grid.text(row, frmStepPanelization::colRotation);
        if (placed != displayInches(4) + " " + displayInches(3) + " 180")
            failStage("Define Panel: Board_2 was placed at " + placed);
    } catch (const StageFailed& f) {
        failStage(f.text);
    }
    if (!step->cmdFinish.user().click()) failStage("Define Panel: Finish takes no click");
    checkUi("Define Panel");
    if (gProject->intStatePanelization != 3) failStage("Define Panel: the step did not finish");
}

// Imports the packages from the given library and finishes the step. It can only succeed with a
// library that covers the sample's parts.
void DesktopRun::assignPackages(const fs::path& library) {
    const std::string stage = "Assign Packages";
    beginStage();
    frmPlexoraControlPanel::instance().cmdAssignPackages.user().click();
    auto* step = dynamic_cast<frmStepAssignPackages*>(ShellForms::loaded(frmStepAssignPackages::kName));
    if (!step) failStage(stage + ": the step did not open" + stageBoxes());
    ui_->answerFileOpen({false, library.string()});
    step->cmdImportPackages.user().click();
    // Finish being disabled is the sign of an incomplete import. The loop then names each
    // unchecked row with its land pattern, starting at row 1 to pass over the heading.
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
    // This state is kept per board, so every board of the project has to show it.
    for (const auto& b : *gProject->colBoards())
        if (b->intStateAssignPackages != 3) failStage(stage + ": Finish did not finish the step" + stageBoxes());
}

void DesktopRun::clickAutoStep() {
    frmPlexoraControlPanel& cp = frmPlexoraControlPanel::instance();
    // The hidden button shows on a double click with Ctrl held down.
    if (!cp.cmdAutomatedProcessing.visible()) {
        ui_->setKeyDown(ui::Key::Control, true);
        cp.user().dblClick();
        // Control is released at once, or later scripted clicks would be made with the key still
        // held.
        ui_->setKeyDown(ui::Key::Control, false);
    }
    if (!cp.cmdAutomatedProcessing.visible() || !cp.cmdAutomatedProcessing.user().click())
        failStage("Auto Step: the control panel offered no Auto Step");
}

// Fills the three alignment groups with pads near three corners of the board's pad area, by
// clicking in the graphic view. It runs inside autoStep's stage and so does not call beginStage
// itself, which would drop the boxes shown so far.
void DesktopRun::selectAlignmentPoints() {
    const std::string stage = "Select Alignment Points";
    auto* step = dynamic_cast<frmStepSelectAlignmentPoints*>(ShellForms::loaded(frmStepSelectAlignmentPoints::kName));
    if (!step) failStage(stage + ": Auto Step did not stop with the step open");
    if (step->cmdFinish.enabled()) failStage(stage + ": Finish is enabled before any point was picked");
    const clsProject& p = *gProject;
    const clsBoard& board = *p.colBoards()->Item(p.strCurrentBoard);
    struct Pad {
        double x, y;
    };
    std::vector<Pad> pads;
    // The bounds start inverted, so the first pad sets all four. A board without pads leaves them
    // as they are, and the first group then fails because no pad was accepted.
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (const auto& c : *board.colComponents())
        for (const auto& pin : *c->colSubtypePins()) {
            pads.push_back({pin->dblAbsXLoc, pin->dblAbsYLoc});
            x0 = std::min(x0, pin->dblAbsXLoc), x1 = std::max(x1, pin->dblAbsXLoc);
            y0 = std::min(y0, pin->dblAbsYLoc), y1 = std::max(y1, pin->dblAbsYLoc);
        }
    vxeditor::VxControl& vx = vxeditor::instance();
    // The view needs a size and a zoom that shows the whole drawing before pad positions can be
    // turned into screen positions to click.
    vx.viewResized(1200, 900);
    vx.zoomExtents();
    ui::Option* options[] = {&step->optAlignmentGroup1, &step->optAlignmentGroup2, &step->optAlignmentGroup3};
    // Three corners of the bounding box: low x with low y, high x with low y, and low x with high
    // y. They spread the groups as far apart as the pads allow and never put all three on one
    // line.
    const std::pair<double, double> corners[] = {{x0, y0}, {x1, y0}, {x0, y1}};
    for (int n = 1; n <= 3; ++n) {
        if (!options[n - 1]->user().click()) failStage(stage + ": Group " + std::to_string(n) + " takes no click");
        const auto [cx, cy] = corners[n - 1];
        // Each group sorts a fresh copy by distance to its own corner. With pads at (0,0) and
        // (5,1) and the corner at (5,0), the distances are 5 and 1, so the second pad is tried
        // first.
        std::vector<Pad> near = pads;
        std::sort(near.begin(), near.end(), [&](const Pad& a, const Pad& b) {
            return std::hypot(a.x - cx, a.y - cy) < std::hypot(b.x - cx, b.y - cy);
        });
        // A grid of one row holds only its heading. The loop ends once a click adds a row, and
        // gives up after the 40 nearest pads.
        ui::Grid& grid = step->groupGrid(n);
        // The nearest pad the step accepts: a click on its centre in the view.
        for (std::size_t k = 0; k < near.size() && k < 40 && grid.rows() == 1; ++k) {
            double px = 0, py = 0;
            vx.document().display.viewport.toScreen(near[k].x, near[k].y, px, py);
            vx.viewMouseDown(1, 0, px, py);
            vx.viewMouseUp(1, 0, px, py);
        }
        if (grid.rows() == 1) failStage(stage + ": no pad near corner " + std::to_string(n) + " was accepted");
    }
    if (!step->cmdFinish.enabled()) failStage(stage + ": Finish is disabled with three filled groups");
    // Yes is lined up only when the three groups differ in their groupFov value, and before Finish
    // is clicked, since the question would come up during that click.
    if (step->groupFov(1) != step->groupFov(2) || step->groupFov(1) != step->groupFov(3))
        ui_->answerMessage(ui::MsgResult::Yes, std::nullopt, std::string("K7R Tracewise"));
    if (!step->cmdFinish.user().click()) failStage(stage + ": Finish takes no click");
    if (ShellForms::loaded(frmStepSelectAlignmentPoints::kName)) failStage(stage + ": Finish left the step open");
}

// Chooses grid-centred placement, places the map points, makes the mesh and finishes. Like the
// alignment step, it belongs to autoStep's stage and requires its form to be open already.
void DesktopRun::setupSurfaceMapPoints() {
    const std::string stage = "Setup Surface Map Points";
    frmStepSelectSurfaceMapPoints* step = frmStepSelectSurfaceMapPoints::loadedStep();
    if (!step) failStage(stage + ": Auto Step did not stop with the step open");
    if (step->cmdFinish.enabled()) failStage(stage + ": Finish is enabled before a mesh was made");
    ui::Grid& options = step->vsgPlacementOption();
    options.setRowCol(3, 1);
    options.user().click(3, 1);
    if (!options.editing()) failStage(stage + ": the Placement cell cannot be edited");
    options.setEditText("Center of Grid");
    options.finishEditing();
    // The cell is read back because ending the edit does not prove that the text was accepted.
    if (options.text(3, 1) != "Center of Grid") failStage(stage + ": the Placement cell does not take \"Center of Grid\"");
    if (!step->cmdCreateSurfaceMap.user().click()) failStage(stage + ": Place Map Points cannot be pressed");
    // One row is the heading, so four rows mean three points, the fewest that can form a triangle.
    if (step->vsgPoints.rows() < 4) failStage(stage + ": Place Map Points placed fewer than three points");
    if (!step->cmdApply.user().click()) failStage(stage + ": Create New Mesh cannot be pressed");
    if (!step->cmdFinish.enabled()) failStage(stage + ": no mesh was made");
    if (!step->cmdFinish.user().click() || frmStepSelectSurfaceMapPoints::loadedStep())
        failStage(stage + ": Finish did not close the step");
}

// Alternates between starting Auto Step and completing the manual step at which it stopped, until
// neither form is open afterwards.
void DesktopRun::autoStep() {
    beginStage();
    clickAutoStep();
    // Each board's alignment and surface-map steps, where Auto Step stops.
    for (int stops = 0;; ++stops) {
        const bool alignment = ShellForms::loaded(frmStepSelectAlignmentPoints::kName) != nullptr;
        const bool surfaceMap = ShellForms::loaded(frmStepSelectSurfaceMapPoints::kName) != nullptr;
        if (!alignment && !surfaceMap) break;
        // Guards against an endless loop if a step keeps coming back. Two stops per board are
        // expected; with one board the limit is 2, so the counter may be 0, 1 or 2 and a fourth
        // stop fails.
        if (stops > 2 * gProject->colBoards()->Count()) failStage("Auto Step: it stops at the same step again");
        if (alignment)
            selectAlignmentPoints();
        else
            setupSurfaceMapPoints();
        // Auto Step does not resume by itself after a manual step, so the button is pressed again,
        // also after the last one.
        clickAutoStep();
    }
    checkUi("Auto Step");
    const clsProject& p = *gProject;
    // Auto Step may end quietly without completing everything, so the project's states and those
    // of each board are all checked.
    bool done = p.intStateSetProjectOptions == 3 && p.intStatePanelization == 3;
    for (const auto& b : *p.colBoards())
        done = done && b->intStateAssignPackages == 3 && b->intStateSubtypeComponents == 3 &&
               b->intStateSelectAlignmentPoints == 3 && b->intStateSelectSurfaceMapPoints == 3;
    if (!done) {
        const std::string& f = lastStandInFailure();
        failStage("Auto Step: " + frmPlexoraGraphicPanel::instance().StatusBar.panelText(1) +
                  (f.empty() ? std::string() : " (" + f + ")"));
    }
}

// The whole path from start-up to the compiled panel program. The order is fixed, as each stage
// needs the project state made by the one before.
void DesktopRun::toPanelProgram(const Roots& r, const std::filesystem::path& vx) {
    startUp();
    startNewProject(vx);
    // makeRoots keeps source file names when copying, so the thresholds file passed to it must
    // itself be called DemoBoard.thresholds.
    setProjectOptions(r.work / "thresholds" / "DemoBoard.thresholds");
    definePanel();
    assignPackages(r.work / "PackageLibrary/PackageLibrary.mdb");
    autoStep();
    exportAndCompile();
}

void DesktopRun::exportAndCompile() {
    beginStage();
    frmPlexoraControlPanel::instance().cmdExportCompileData.user().click();
    auto* step = dynamic_cast<frmStepExportCompileData*>(ShellForms::loaded(frmStepExportCompileData::kName));
    if (!step) failStage("Export and Compile: the step did not open");
    // The step shows the panel: its outline on a layer that is switched on.
    {
        vxeditor::VxControl& vx = vxeditor::instance();
        const auto panels = gProject->colPanels();
        const std::string key = std::to_string(gProject->intCurrentPanelGeometryNumber);
        if (!panels || !panels->Exists(key)) failStage("Export and Compile: the project has no current panel");
        const auto geometry = static_cast<int16_t>(gProject->intCurrentPanelGeometryNumber);
        // Takes the layer from the first entity found. Each lookup must return 0 for success, and
        // the layer starts at -1 so that an unset value is not mistaken for layer 0.
        std::vector<int32_t> outline;
        int16_t kind = 0, graphicClass = 0, layer = -1;
        if (vx.listEntitiesOfClass(geometry, 18, outline) != 0 || outline.empty() ||
            vx.getEntityHeader(geometry, outline.front(), kind, graphicClass, layer) != 0)
            failStage("Export and Compile: the panel has no outline");
        const vxeditor::VxLayer* drawn = vx.document().layer(layer);
        if (!drawn || !drawn->on)
            failStage("Export and Compile: the panel outline is on layer " + std::to_string(layer) +
                      ", which is switched off");
    }
    step->cmdRun.user().click();
    // Looked at before Finish, because this text names the cause, while the state check at the end
    // can only tell that something failed.
    if (!lastStandInFailure().empty()) failStage("Export and Compile: " + lastStandInFailure());
    step->cmdFinish.user().click();
    checkUi("Export and Compile");
    if (gProject->intStateExportCompileData != 3)
        failStage("Export and Compile: the export or the compiler failed (see rel/log/LogExport.log)");
}

// Saves through the toolbar and returns the project file's path, which is also where madeRoots
// looks for it. Besides the file's existence, the cleared change flag is required as a sign that
// the program itself regards the save as complete.
fs::path DesktopRun::save(const Roots& r) {
    beginStage();
    mdiPlexora::instance().toolBar.user().click("ID_SaveProject", "ID_mnuFile");
    checkUi("Save");
    const fs::path file = r.panels / kDemoProject / (std::string(kDemoProject) + ".k7r");
    if (!fs::exists(file)) failStage("Save: " + file.string() + " was not written");
    if (g_clsPlexora && g_clsPlexora->blnSave) failStage("Save: the project is still marked changed");
    return file;
}

void DesktopRun::reopen(const Roots& r) {
    beginStage();
    const fs::path folder = r.panels / kDemoProject;
    bool chosen = false;
    // The handler refers to local variables of this function, which works because the dialog opens
    // and closes during the toolbar click below.
    ui_->onModal(frmFileOpenProject::kName, [&](ui::Form& f) {
        auto& d = static_cast<frmFileOpenProject&>(f);
        for (int row = d.fgOpen.fixedRows(); row < d.fgOpen.rows(); ++row) {
            // The pointer form of any_cast gives null for a row whose data is not a string, so
            // such rows are passed over without an exception.
            const std::string* path = std::any_cast<std::string>(&d.fgOpen.rowData(row));
            // Both paths are normalized, so a different spelling such as an extra "./" does not
            // hide the match.
            if (path && fs::path(*path).lexically_normal() == folder.lexically_normal()) {
                d.fgOpen.setRow(row);
                chosen = true;
                d.cmdOpen.user().click();
                return;
            }
        }
        // Reached when no row matched: closing the dialog lets the click return, and `chosen`
        // staying false leads to the message about the missing project.
        d.cmdCancel.user().click();
    });
    mdiPlexora::instance().toolBar.user().click("ID_OpenProject", "ID_mnuFile");
    checkUi("Open");
    if (!chosen) failStage("Open: the list of saved projects does not hold " + folder.string());
    // The export state must be 3 straight after loading, which shows that the finished workflow
    // was stored with the project and read back.
    if (!gProject || gProject->strName != kDemoProject || gProject->intStateExportCompileData != 3)
        failStage("Open: the saved project " + folder.string() + " did not open as it was saved");
}

}  // namespace demo
