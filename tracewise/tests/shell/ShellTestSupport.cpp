/*
 * Sets up an isolated surrounding for a shell test, runs start-up inside it and turns the outcome
 * into short strings to compare. The constructor swaps in its own environment, viewer, view-state
 * procedures and end hook, and the destructor undoes this. openProject() reads g_clsPlexora, which
 * the constructor leaves empty, so start() comes first; states() and setStates() in turn need the
 * open project. Both rely on the field order in projectStates() and boardStates().
 */
#include "ShellTestSupport.h"

#include <sstream>
#include <vector>

#include "app/clsPlexora.h"
#include "app/colProcesses.h"
#include "app/mdlMainShutdown.h"
#include "shell/main/mdlMainStartup.h"
#include "model/clsBoard.h"
#include "model/clsPanel.h"
#include "model/clsProject.h"
#include "model/colBoardInstances.h"
#include "model/colBoards.h"
#include "model/colPanels.h"
#include "model/mdlMainNewProject.h"
#include "app/ShellForms.h"
#include "shell/viewstates/mdlGraphicState.h"
#include "shell/main/ShellGlobals.h"
#include "shell/main/frmPlexoraControlPanel.h"
#include "shell/main/mdiPlexora.h"
#include "shell/mdlBoardProcessesPicker.h"
#include "ui/Button.h"
#include "ui/Forms.h"
#include "ui/Layout.h"
#include "ui/Tool.h"
#include "vxeditor/vxeditorInstance.h"

namespace fs = std::filesystem;

// Initializers run in the order of the members in the header: viewer_ must exist before it is
// installed, and the install calls return what was there before, kept for the destructor.
ShellSandbox::ShellSandbox()
    : env_(compat::ScopedEnvironment::Values{}, compat::ScopedEnvironment::Others::Unset),
      viewer_(std::make_shared<vxeditor::VxControl>()),
      previousViewer_(vxeditor::setInstance(viewer_)),
      previousCommands_(ProjectCommands::install(nullptr)) {
    ShellForms::reset();
    ScopedDirectories::makeReleaseTree(root());
    const std::string r = root().string();
    // The configuration lives in a temporary folder of its own, apart from the release tree, so
    // settings in the real home folder are not picked up.
    env_.set("XDG_CONFIG_HOME", config_.str());
    env_.set("HOME", config_.str());
    env_.set("QVRK7R_HOME", r + "/Rxx");
    env_.set("IASROOT", r + "/Rxx/VOZ");
    env_.set("NDFROOT", r + "/NDF");
    env_.set("RELROOT", r + "/Rxx");
    env_.set("RTFROOT", r + "/RTF");
    env_.set("QVRK7R_PANELS", r + "/PANELS");
    env_.set("QVRK7R_HTML_DIR", r + "/HELP");
    ScopedDirectories::useRoot(r);
    mdlMain::g_blnDebug = false;
    mdlMain::g_blnTerminating = false;
    // The first procedure notes the call and then passes it on, so a test can read the calls while
    // the views still change. It captures `this`, so it must be uninstalled before the sandbox
    // goes.
    previousViews_ = ViewStateCalls::install({
        [this](const std::string& f, const std::string& l, const std::string& s, bool top) {
            viewStateCalls.push_back(f + " " + l + " " + s + (top ? " top" : ""));
            mdlGraphicState::applyFormView(f, l, s, top);
        },
        [] { mdlGraphicState::initializeViews(); },
        [] { mdlGraphicState::setNoProjectToolbar(); },
    });
    g_clsPlexora.reset();
    gProject.reset();
    g_strLastToolId.clear();
    g_blnAutomatedStepping = false;
    // Throws in place of ending the process, which would take the test run with it; endStatusOf()
    // catches this.
    mdlMain::setEndHook([](int status) { throw ui::ScriptedUi::ProgramEnded{status}; });
    mdlMain::clearWindowClosers();
}

// The forms go first, while the viewer, the hooks and the project they may use are still in place.
ShellSandbox::~ShellSandbox() {
    ShellForms::reset();
    // Released by hand: park_ is the first member and would otherwise be destroyed last, after the
    // scripted user interface.
    park_.reset();
    mdlMain::clearWindowClosers();
    mdlMain::setEndHook({});
    mdlMain::setEnvironmentReportHook({});
    ViewStateCalls::install(std::move(previousViews_));
    ProjectCommands::install(previousCommands_);
    vxeditor::setInstance(std::move(previousViewer_));
    g_clsPlexora.reset();
    gProject.reset();
    g_strLastToolId.clear();
    g_blnAutomatedStepping = false;
    mdlMain::g_blnTerminating = false;
}

void ShellSandbox::storeFullDebug() {
    fs::create_directories(config_ / "tracewise");
    twtest::writeFileBytes(config_ / "tracewise" / "settings.ini",
                           "[TracewiseDbg]\ndebug=True\nEnvPath=" + root().string() + "\n");
}

void ShellSandbox::makeFile(const fs::path& file) {
    fs::create_directories(file.parent_path());
    twtest::writeFileBytes(file, "");
}

// Catches only the end of the program; other exceptions reach the test. The -1 lets start() tell a
// normal return from an exit status, which is 0 or more.
int ShellSandbox::endStatusOf(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const ui::ScriptedUi::ProgramEnded& e) {
        return e.status;
    }
    return -1;
}

int ShellSandbox::start(const std::string& commandLine) {
    bool ran = false;
    const int status = endStatusOf([&] { ran = mdlMain::Main(commandLine); });
    if (status >= 0) return status;
    // The end hook of start-up throws from here on as well.
    return ran ? 0 : 1000;
}

std::shared_ptr<clsProject> makeShellProject(int onPanel) {
    mdlMain::ProjectValues values;
    values.strName = "DEMO";
    values.intCurrentPanelGeometryNumber = 10;
    values.strCurrentBoard = "1";
    auto project = mdlMain::newProjectFromValues(values);
    project->colProcesses(g_clsPlexora->colProcesses()->CopySelf());
    for (int b = 1; b <= 3; ++b)
        project->colBoards()->Add(b, 100 + b, "BOARD" + std::to_string(b), 1, 1, 100, 80, std::to_string(b));
    auto panel = project->colPanels()->Add(10, 200, "PANEL", 0, 8, 250, 100, "10");
    // With onPanel = 2 this adds I1 and I2 for boards 1 and 2. Values above 3 would refer to
    // boards that the project does not have.
    for (int b = 1; b <= onPanel; ++b)
        panel->colBoardInstances()->Add("I" + std::to_string(b), 300 + b, b, 10.0 * b, 10, 0, 0, "I" + std::to_string(b));
    return project;
}

void ShellSandbox::openProject(int onPanel) {
    gProject = makeShellProject(onPanel);
    g_clsPlexora->blnProjectOpen = true;
    // The picker call is not handed the project, so gProject has to be set before it.
    mdlBoardProcesses::fillBoardPicker(frmPlexoraControlPanel::instance().cboPickBoard);
}

namespace {

// Gives the focus a place outside the control panel, for which look() reports "-".
class FocusPark : public ui::Form {
public:
    ui::Button cmdPark{*this, "cmdPark", "Park"};
    FocusPark() : Form("frmTestFocusPark") { arrange({}, ui::layout::column({ui::layout::item(cmdPark)})); }
};

}  // namespace

void ShellSandbox::parkFocus() {
    // Built on first use and then kept. Nothing else fills park_, which is what the cast below
    // relies on.
    if (!park_) park_ = std::make_unique<FocusPark>();
    auto& park = static_cast<FocusPark&>(*park_);
    park.show();
    park.cmdPark.setFocus();
}

namespace {

// Pointers into the project, valid as long as it lives. Their order is the order of the digits
// after "P=", so moving an entry changes the meaning of the strings in the tests.
std::vector<int32_t*> projectStates(clsProject& p) {
    return {&p.intStateStartNewProject,        &p.intStateSetProjectOptions, &p.intStatePanelization,
            &p.intStateExportCompileData,      &p.intStatePanelOptionalProcesses, &p.intStateOptSetFOV,
            &p.intStateOptAlgsliceEditor,      &p.intStateOptExplodePanel};
}

std::vector<int32_t*> boardStates(clsBoard& b) {
    return {&b.intStateAssignPackages,   &b.intStateSubtypeComponents, &b.intStateSelectAlignmentPoints,
            &b.intStateSelectSurfaceMapPoints, &b.intStateBoardOptProcs, &b.intStateOptEditComps,
            &b.intStateOptEditCameraFile, &b.intStateOptCompTestStat,  &b.intStateBoardThickness,
            &b.intStateOptSetInspection};
}

// Written without separators, so a state must lie in 0 to 9 to be read back: a 10 would take two
// places and shift the rest.
std::string digits(const std::vector<int32_t*>& fields) {
    std::string s;
    for (int32_t* f : fields) s += std::to_string(*f);
    return s;
}

// Stops at the shorter of the two: "30" sets the first two fields to 3 and 0 and leaves the
// others, and surplus digits are ignored.
void setDigits(const std::vector<int32_t*>& fields, const std::string& d) {
    for (std::size_t i = 0; i < fields.size() && i < d.size(); ++i) *fields[i] = d[i] - '0';
}

std::string box(ui::ControlArray<ui::Line>& lines, int first) {
    const ui::Colour c = lines(first).borderColor();
    for (int i = first; i < first + 4; ++i)
        if (lines(i).borderColor() != c) return "?";
    if (c == 0x8000000F) return ".";
    if (c == 0xFF00) return "N";
    if (c == 0xFFFF00) return "P";
    if (c == 0xFF) return "I";
    return "?";
}

}  // namespace

std::string ShellSandbox::states() {
    std::string s = "P=" + digits(projectStates(*gProject));
    for (const auto& b : *gProject->colBoards()) s += " B" + std::to_string(b->intGeometrynumber) + "=" + digits(boardStates(*b));
    return s;
}

// Project or boards that the text leaves out keep their states. The part after "B" is the key of
// the board, so "B2=..." looks up item "2".
void ShellSandbox::setStates(const std::string& text) {
    std::istringstream in(text);
    std::string word;
    while (in >> word) {
        const std::size_t eq = word.find('=');
        const std::string name = word.substr(0, eq), value = word.substr(eq + 1);
        if (name == "P")
            setDigits(projectStates(*gProject), value);
        else
            setDigits(boardStates(*gProject->colBoards()->Item(name.substr(1))), value);
    }
}

std::string ShellSandbox::look() {
    frmPlexoraControlPanel& cp = frmPlexoraControlPanel::instance();
    // One step as name, enabled flag, frame letter and tick: "Start:ENv " is enabled, framed N and
    // ticked. Steps without a tick image pass nullptr and drop the last letter, as in "BoardOpt:d.
    // ".
    auto step = [](const char* name, ui::Button& b, ui::ControlArray<ui::Line>& lines, int first, ui::Image* mark) {
        return std::string(name) + ":" + (b.enabled() ? "E" : "d") + box(lines, first) +
               (mark ? (mark->visible() ? "v" : "_") : "") + " ";
    };
    std::string s = step("Start", cp.cmdStartNewProject, cp.Line1, 0, &cp.imgStartNewProject) +
                    step("Options", cp.cmdSetProjectOptions, cp.Line1, 4, &cp.imgSetProjectOptions) +
                    step("Panel", cp.cmdPanelization, cp.Line1, 8, &cp.imgPanelization) +
                    step("Assign", cp.cmdAssignPackages, cp.Line2, 0, &cp.imgAssignPackages) +
                    step("Subtype", cp.cmdSubtypeComponents, cp.Line2, 4, &cp.imgSubtypeComponents) +
                    step("Align", cp.cmdSelectAlignmentPoints, cp.Line2, 8, &cp.imgSetAlignmentPoints) +
                    step("Surface", cp.cmdSelectSurfaceMapPoints, cp.Line2, 12, &cp.imgSelectSurfaceMapPoints) +
                    step("BoardOpt", cp.cmdBoardOptionalProcesses, cp.Line2, 16, nullptr) +
                    step("PanelOpt", cp.cmdPanelLevelOptionalProcesses, cp.Line1, 16, nullptr) +
                    step("Export", cp.cmdExportCompileData, cp.Line1, 12, &cp.imgExportCompileData);
    ui::Toolbar& toolBar = mdiPlexora::instance().toolBar;
    s += std::string("Update:") + (cp.cmdUpdatePackageLibrary.enabled() ? "E" : "d");
    s += std::string(" Frame:") + (cp.fraBoardProcesses.enabled() ? "E" : "d");
    s += std::string(" Picker:") + (cp.cboPickBoard.enabled() ? "E" : "d");
    s += std::string(" Defaults:") + (toolBar.tools().item("ID_ProjectDefaults").enabled() ? "E" : "d");
    s += std::string(" Report:") + (toolBar.tools().item("ID_GenerateReport").enabled() ? "E" : "d");
    ui::Control* focus = ui::Forms::focused();
    // The null test comes first because nothing may have the focus. A control of another form also
    // gives "-".
    s += " Focus:" + std::string(focus && &focus->form() == &cp ? focus->name() : "-");
    return s;
}
