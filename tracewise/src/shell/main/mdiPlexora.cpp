/*
 * Runs the main window from start to exit. The constructor builds the toolbar and the designed
 * panes; Form_Load then checks the screen, applies the saved layout and settings, puts a form into
 * each of the four panes and checks the viewer's version. Form_Unload runs the other way: it may
 * refuse to close, then saves, unloads the pane forms, releases the project and the settings, and
 * ends the program. The flag g_blnTerminating, shared with exitApplication, tells it that the end
 * is already under way.
 */
#include "shell/main/mdiPlexora.h"

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app/FileUtilk7r.h"
#include "app/MainWindowHooks.h"
#include "app/clsPlexora.h"
#include "model/mdlFormatDataUnits.h"
#include "app/mdlMainEnvironment.h"
#include "app/mdlMainShutdown.h"
#include "compat/Error.h"
#include "compat/Variant.h"
#include "model/clsProject.h"
#include "shell/main/ProjectCommands.h"
#include "app/ShellForms.h"
#include "shell/main/frmPlexoraControlPanel.h"
#include "shell/main/frmPlexoraGraphicPanel.h"
#include "shell/main/frmPlexoraInstantHelp.h"
#include "shell/main/frmProjSummaryPlexoraControlPanel.h"
#include "shell/main/mdlToolbarDesignTable.h"
#include "ui/Layout.h"
#include "ui/UiServices.h"
#include "vxeditor/vxeditorInstance.h"

namespace L = ui::layout;
namespace fs = std::filesystem;

namespace {

// At the usual 15 twips per pixel these are 800 by 700 pixels, which fits the smallest screen
// allowed below.
constexpr int kMinimumWidth = 12000;   // twips
constexpr int kMinimumHeight = 10500;
constexpr int kScreenWidth = 1024;     // pixels
constexpr int kScreenHeight = 768;

std::string settingsFile(const char* name) { return mdlMain::g_strSettingsDir + "/" + name; }

bool fileExists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// Joins all problems with "; " into one log entry, so a file with three problems is logged once;
// an empty list logs nothing.
void logLayoutProblems(const std::string& file, const std::vector<std::string>& problems) {
    if (problems.empty()) return;
    std::string description;
    for (const std::string& p : problems) description += (description.empty() ? "" : "; ") + p;
    std::string logName, message = "The layout file " + file + " could not be used; the designed layout is kept.";
    FileUtilk7r::logError(logName, message, false, description, "0", "mdiPlexora:loadLayoutAndSettings", false,
                          false);
}

// Rounds to the nearest whole twip, in the default rounding mode with halves going to the even
// number: 2.5 becomes 2 and 3.5 becomes 4.
int32_t wholeTwips(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

}  // namespace

mdiPlexora& mdiPlexora::instance() { return ShellForms::get<mdiPlexora>(kName); }

mdiPlexora::mdiPlexora() : Form(kName) {
    mdlToolbarDesign::build(toolBar);
    MainWindowHooks::setToolbar(&toolBar);
    toolBar.toolClick.on([this](ui::Tool& tool) { toolBar_ToolClick(tool); });
    designPanes();
    ui::WindowDecl window;
    window.kind = ui::WindowKind::MainWindow;
    window.designedWidth = 15400;
    window.designedHeight = 11100;
    window.minWidth = kMinimumWidth;
    window.minHeight = kMinimumHeight;
    window.startPosition = ui::StartPosition::CenterScreen;
    arrange(window, L::column({L::item(toolBar), L::splitter(splitter).stretch(1)}));
}

mdiPlexora::~mdiPlexora() {
    // The hook may hold another toolbar by now. Clearing it returns the one installed, which is
    // put back below unless it is this window's own, so no pointer to the destroyed toolbar
    // remains.
    ui::Toolbar* installed = MainWindowHooks::setToolbar(nullptr);
    if (installed != &toolBar) MainWindowHooks::setToolbar(installed);
}

// Serves the constructor and also loadLayoutAndSettings, which calls it to return to the design
// after a bad splitter file.
void mdiPlexora::designPanes() {
    // The step area and the graphic panel above their side panel and help.
    for (int i = 0; i < ui::Splitter::PaneCount; ++i) splitter.pane(i).setWidth(i == 0 ? 5100 : 0);
    splitter.pane(0).setHeight(8700);
    splitter.pane(2).setHeight(1800);
    splitter.pane(1).setHeight(8100);
    splitter.pane(3).setHeight(1800);
}

// ---- Load

bool mdiPlexora::screenTooSmall(int& width, int& height) {
    const ui::ScreenSize s = ui::services().screenPixels();
    width = s.width;
    height = s.height;
    return width < kScreenWidth || height < kScreenHeight;
}

void mdiPlexora::Form_Load() {
    setCaption(kTitle);
    clsPlexora& settings = *g_clsPlexora;
    // Set before the panes load: the instant help picks its page by this name, and Form_Unload
    // lets the user close the window only while it is the active form.
    settings.strActiveForm = frmPlexoraControlPanel::kName;

    int w = 0, h = 0;
    if (screenTooSmall(w, h)) {
        ui::services().messageBox(
            "The minimum screen resolution requirement for K7R Tracewise is 1024 X 768.\r\nYour screen resolution is "
            "set to " + std::to_string(w) + " X " + std::to_string(h) + ".\r\nK7R Tracewise cannot be run.",
            ui::MsgButtons::Ok, ui::MsgIcon::Critical, "Minimum Screen Resolution Requirement");
        // Must be set before the exit call, so that Form_Unload skips its notice, the save
        // question and the writing of the layout.
        mdlMain::g_blnTerminating = true;
        mdlMain::exitApplication(1);
    }

    loadLayoutAndSettings();

    // The array order is the pane order: steps in 0, graphic in 1, side panel in 2. Pane 3 is set
    // apart below because its help form decides for itself whether to show.
    ui::Form* panes[] = {&frmPlexoraControlPanel::instance(), &frmPlexoraGraphicPanel::instance(),
                         &frmProjSummaryPlexoraControlPanel::instance()};
    for (int i = 0; i < 3; ++i) {
        splitter.pane(i).setForm(*panes[i]);
        panes[i]->show();
    }
    splitter.pane(3).setForm(frmPlexoraInstantHelp::instance());
    frmPlexoraInstantHelp::instance().UpdateInstantHelp();  // shown when it has a page
    // Arms Form_Resize to apply the saved height of pane 1 once.
    blnFirstResize_ = true;

    toolBar.tools().item("ID_WorldView").setState(settings.blnWorldViewOn ? 1 : 0);
    toolBar.tools().item("ID_Sampling").setState(0);
    toolBar.tools().item("ID_Sampling").setEnabled(false);
    toolBar.tools().item("ID_MarkByWindowCoordinates").setEnabled(false);
    mdlFormatData::showDisplayUnits();

    int16_t major = 0, minor = 0;
    vxeditor::instance().getVersion(major, minor);  // 158
    // The minor number counts only for major 1: 1.23 is refused, 1.24 passes, and so does 2.0.
    if (major < 1 || (major == 1 && minor < 24)) {
        ui::services().messageBox(
            "The VXeditor.OCX component is below version 1.24\n\nTracewise cannot run until this problem is "
            "corrected.\n\nPlease contact Corvane Support to receive an update.",
            ui::MsgButtons::Ok, ui::MsgIcon::Critical, kTitle);
        mdlMain::g_blnTerminating = true;
        mdlMain::exitApplication(1);
    }
    vxeditor::instance().setStartOption(false, 0.0);  // 118
}

// Each of the three files may be missing, as on a first start: the layouts then stay as designed
// and the settings take their defaults.
void mdiPlexora::loadLayoutAndSettings() {
    const std::string toolbarFile = settingsFile("toolBar.Atb");
    const std::string splitterFile = settingsFile("splitter.slf");
    if (fileExists(toolbarFile)) {
        toolBar.loadLayout(toolbarFile);
        // One problem is enough to drop the whole file: the toolbar is rebuilt from the design
        // rather than left with part of a layout.
        if (!toolBar.layoutProblems().empty()) {
            mdlToolbarDesign::restore(toolBar);
            logLayoutProblems(toolbarFile, toolBar.layoutProblems());
        }
    }
    if (fileExists(splitterFile)) {
        splitter.loadLayout(splitterFile);
        if (!splitter.layoutProblems().empty()) {
            designPanes();
            logLayoutProblems(splitterFile, splitter.layoutProblems());
        }
    }

    clsPlexora& settings = *g_clsPlexora;
    if (fileExists(settingsFile("PlexoraSettings.xml"))) {
        settings.GetPlexoraSettingsFromXML();
        if (const auto& list = settings.colToolBarProjectList()) {
            // Names are collected first and removed afterwards, because removing inside the loop
            // would shift the items behind and the 1-based index would skip one.
            std::vector<std::string> gone;
            for (int i = 1; i <= list->Count(); ++i) {
                const std::string name = list->Item(i).toString();
                if (!CheckIfToolExistInFileMenu(name)) gone.push_back(name);
            }
            for (const std::string& name : gone) list->Remove(name);
        }
    } else {
        settings.GetPlexoraSettingsDefault();
    }

    setWindowState(static_cast<ui::WindowState>(settings.intWindowState));
    // A height of 0 stands for no saved placement, and the window then keeps its designed size and
    // position.
    if (settings.intHeight != 0) move(settings.intLeft, settings.intTop, settings.intWidth, settings.intHeight);
}

// ---- Resize

void mdiPlexora::Form_Resize() {
    int w = 0, h = 0;
    try {
        // A minimised window has no useful size, so neither the minimums nor the splitter height
        // are applied to it.
        if (windowState() == ui::WindowState::Minimised) return;
        if (!screenTooSmall(w, h)) {
            if (width() < kMinimumWidth) setWidth(kMinimumWidth);
            if (height() < kMinimumHeight) setHeight(kMinimumHeight);
            const double t = mdlFormatData::getTwipsPerPixel();
            // Leaves 235/3, about 78.3, pixels of the window's height outside the splitter. At 15
            // twips per pixel that is 1175 twips, so a window 11100 high gets a splitter of 9925.
            splitter.setHeight(std::max(0, height() - static_cast<int>(std::nearbyint(t * (235.0 / 3.0)))));
            // The settings are gone once Form_Unload has released them, and a resize after that
            // counts as having no saved height.
            const double pane1 = g_clsPlexora ? g_clsPlexora->dblSplitterPane1Height : 0.0;
            // Applied one time only, so that later resizes do not undo a height the user has
            // dragged.
            if (pane1 != 0 && blnFirstResize_) {
                splitter.pane(1).setHeight(static_cast<int>(static_cast<float>(pane1)));
                blnFirstResize_ = false;
            }
            return;
        }
    } catch (const std::exception&) {
        // An error on a large enough screen ends the handler quietly; only a screen that is too
        // small goes on to the message.
        if (!screenTooSmall(w, h)) return;
    }
    // The screen became too small: say so once and get out of the way; the next Resize checks again.
    setWindowState(ui::WindowState::Minimised);
    ui::services().messageBox(
        "The minimum screen resolution requirement for K7R Tracewise is 1024 X 768.\r\nYour screen resolution is set "
        "to " + std::to_string(w) + " X " + std::to_string(h) +
            ".\r\n\r\nK7R Tracewise cannot run until the resolution is brought up to the minimum.",
        ui::MsgButtons::Ok, ui::MsgIcon::Critical, "Minimum Screen Resolution Requirement");
}

// ---- Unload

void mdiPlexora::Form_Unload(int& cancel) {
    // The closers of exitApplication unload this window once more from inside this handler.
    if (unloading_) return;
    // Closed by exitApplication itself: the program is ending already, with its own status.
    const bool closedByExit = mdlMain::g_blnTerminating;
    // Without settings there is nothing to check or save, and the window closes at once.
    if (!g_clsPlexora) return;
    clsPlexora& settings = *g_clsPlexora;
    if (settings.strActiveForm != frmPlexoraControlPanel::kName) {
        // When the program is ending, the close is neither questioned nor cancelled, even with
        // another form active.
        if (mdlMain::g_blnTerminating) return;
        ui::services().messageBox(
            "You must be in the Tracewise main screen to exit K7R Tracewise. Exiting any other way may result in "
            "loss of data.",
            ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, caption());
        // A nonzero cancel keeps the window open.
        cancel = 1;
        return;
    }
    ui::services().setMousePointer(ui::MousePointer::Hourglass);
    if (!mdlMain::g_blnTerminating) {
        // Asked only for an open project with unsaved changes. No closes without saving, Cancel
        // keeps the window, and Yes goes on only when saveProject reports success.
        if (settings.blnSave && settings.blnProjectOpen) {
            const ui::MsgResult answer =
                ui::services().messageBox("Would you like to save changes to project: " +
                                              (gProject ? gProject->strName : std::string()) + "?",
                                          ui::MsgButtons::YesNoCancel, ui::MsgIcon::Question, caption());
            // A save that fails keeps the window, so the work is not lost.
            if (answer == ui::MsgResult::Cancel ||
                (answer == ui::MsgResult::Yes && !ProjectCommands::current().saveProject())) {
                cancel = 1;
                ui::services().setMousePointer(ui::MousePointer::Default);
                return;
            }
        }
        // Has to run before the forms are unloaded and the settings released below, as it reads
        // the live window and writes into the settings.
        saveLayoutAndSettings();
    }
    unloading_ = true;
    // The forms go while the project and the settings still exist. ShellForms::loaded gives null
    // for a form that was never opened, and the loop passes over it.
    for (const char* name : {"frmPlexoraControlPanel", "frmPlexoraGraphicPanel", "frmBoardOptControl",
                             "frmPanelOptControl", "frmProjSummaryPlexoraControlPanel", "frmPlexoraInstantHelp"})
        if (ui::Form* f = ShellForms::loaded(name)) f->unload();
    gProject.reset();
    g_clsPlexora.reset();
    ui::services().setMousePointer(ui::MousePointer::Default);
    mdlMain::g_blnTerminating = true;
    // A close begun by exitApplication already has its exit status, for example 1 after the screen
    // check; calling it again here would ask for 0 instead.
    if (!closedByExit) mdlMain::exitApplication(0);
}

void mdiPlexora::saveLayoutAndSettings() {
    clsPlexora& settings = *g_clsPlexora;
    std::error_code ec;
    fs::create_directories(mdlMain::g_strSettingsDir, ec);
    // Here save only tells the toolbar (true) from the splitter (false); both files are written.
    // The try sits inside the loop, so a compat::Error from the first is logged and the second
    // still gets its turn.
    for (auto [save, file] : {std::pair<bool, const char*>{true, "toolBar.Atb"}, {false, "splitter.slf"}}) {
        try {
            if (save)
                toolBar.saveLayout(settingsFile(file));
            else
                splitter.saveLayout(settingsFile(file));
        } catch (const compat::Error& e) {
            std::string logName, message = "The layout file " + settingsFile(file) + " could not be written.";
            FileUtilk7r::logError(logName, message, false, e.description, std::to_string(e.number), e.source, true,
                                  false);
        }
    }
    const ui::WindowState state = windowState();
    settings.intWindowState = static_cast<int32_t>(state);
    // Size and position are taken only from a normal window. After a maximised session the
    // settings keep the last normal placement, which the next start reads back.
    if (state == ui::WindowState::Normal) {
        settings.intHeight = wholeTwips(height());
        settings.intWidth = wholeTwips(width());
        settings.intTop = wholeTwips(top());
        settings.intLeft = wholeTwips(left());
    }
    // A minimised window would give no meaningful pane height, so the stored one stays.
    if (state != ui::WindowState::Minimised) settings.dblSplitterPane1Height = splitter.pane(1).height();
    // The viewer is asked for the placement only while the world view is switched on; otherwise
    // the earlier four values are kept.
    if (toolBar.tools().item("ID_WorldView").state() == 1)
        vxeditor::instance().getWorldViewPlacement(settings.lngWorldViewLeft, settings.lngWorldViewRight,
                                                   settings.lngWorldViewTop, settings.lngWorldViewBottom);  // 130
    // Last, so that the file holds every value gathered above.
    settings.SavePlexoraSettingsToXML();
}
