/*
 * Takes the program from its command line to a main window that is ready for work. Main connects
 * the shell to the core's hooks first, because reading the environment may already have to show
 * its report dialog, and stops there when the environment is refused. After that it creates the
 * shared settings object, which the later steps read, fills the viewer's code dictionaries, shows
 * the window without a project, tidies what stopped runs left on disk and opens the panel the
 * command line names.
 */
#include "shell/main/mdlMainStartup.h"

#include <string>
#include <vector>

#include "app/AssertLogHandler.h"
#include "app/clsPlexora.h"
#include "app/mdlMainEnvironment.h"
#include "shell/main/mdlMainNoProject.h"
#include "app/mdlMainShutdown.h"
#include "app/mdlMainViewerConstants.h"
#include "app/mdlRegional.h"
#include "app/ShellForms.h"
#include "library/mdlPackageLibraryWrite.h"
#include "ndf/mdlNDFWriteDriver.h"
#include "shell/main/ShellText.h"
#include "shell/main/StepNdfFeedback.h"
#include "shell/main/ViewStateCalls.h"
#include "shell/viewstates/mdlGraphicState.h"
#include "shell/main/frmDialogEnvironDetails.h"
#include "shell/main/frmPlexoraGraphicPanel.h"
#include "shell/main/mdiPlexora.h"
#include "ui/UiServices.h"
#include "vxeditor/vxeditorInstance.h"

namespace mdlMain {

namespace {

// Kind 6, the layer constants, is served by the default branch.
const char* failureLine(int16_t kind) {
    switch (kind) {
        case 1: return "Error retrieving return codes list from OCX.";
        case 2: return "Error retrieving graphic class list from OCX.";
        case 3: return "Error retrieving insert type list from OCX.";
        default: return "Error retrieving list of layer constants from OCX.";
    }
}

}  // namespace

// Emptying the dictionaries first lets the function run again without adding to old entries; a
// list that fails to load stays empty.
void loadViewerConstants() {
    g_dictReturnCodes = {};
    g_dictGraphicClasses = {};
    g_dictInsertTypes = {};
    g_dictLayerConstants = {};
    // Kind 1 has to come first: the error messages of the later lists look up the meaning of their
    // status in g_dictReturnCodes. If kind 1 itself fails, the brackets in its message stay empty.
    const std::pair<int16_t, compat::OrderedDictionary<std::string>*> kinds[] = {
        {1, &g_dictReturnCodes}, {2, &g_dictGraphicClasses}, {3, &g_dictInsertTypes}, {6, &g_dictLayerConstants}};
    auto& viewer = vxeditor::instance();
    for (auto [kind, dictionary] : kinds) {
        std::vector<std::string> list;
        const int16_t status = viewer.getCodeList(kind, list);  // 90
        // A negative status means failure. It costs this one list only, as the loop goes on with
        // the next kind, and outside debug mode nothing is shown.
        if (status < 0) {
            if (g_blnDebug) {
                const std::string code = std::to_string(status);
                const std::string* meaning = g_dictReturnCodes.Find(code);
                ui::services().messageBox(std::string(failureLine(kind)) + "\r\nError code:  " + code + "\t(" +
                                              (meaning ? *meaning : std::string()) +
                                              ")\r\nThis message only occurs in debug mode",
                                          ui::MsgButtons::Ok, ui::MsgIcon::None, "Debug Error message");
            }
            continue;
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (kind == 1) {
                // The text is split at the first "=", so a further "=" stays in the meaning: "-5 =
                // a=b" gives key "-5" and meaning "a=b". The trimmed key must equal
                // std::to_string(status) for the lookup above to find it.
                const std::size_t eq = list[i].find('=');
                if (eq == std::string::npos) continue;
                const std::string key = ShellText::trimBlanks(list[i].substr(0, eq));
                if (!dictionary->Exists(key)) dictionary->Add(key, ShellText::trimBlanks(list[i].substr(eq + 1)));
            } else {
                // These lists carry no keys of their own, so the zero-based position becomes the
                // key: the third entry is found under "2".
                dictionary->Add(std::to_string(i), ShellText::trimBlanks(list[i]));
            }
        }
    }
}

void connectShellHooks() {
    Assert::installAssertHandler();
    // Calls that are already installed are kept, so a set put in earlier is not replaced.
    if (!ViewStateCalls::installed())
        ViewStateCalls::install({[](const std::string& form, const std::string& level, const std::string& side,
                                    bool pressTop) { mdlGraphicState::applyFormView(form, level, side, pressTop); },
                                 [] { mdlGraphicState::initializeViews(); },
                                 [] { mdlGraphicState::setNoProjectToolbar(); }});
    setEnvironmentReportHook([](const EnvironmentReport& r) { frmDialogEnvironDetails::showError(r); });
    setEndHook([](int status) { ui::services().endProgram(status); });
    // The old closers go first, or a second call would register each window twice.
    clearWindowClosers();
    for (const char* name : {"frmPlexoraControlPanel", "frmPlexoraGraphicPanel", "frmBoardOptControl",
                             "frmPanelOptControl", "frmProjSummaryPlexoraControlPanel", "frmPlexoraInstantHelp",
                             "mdiPlexora"})
        registerWindowCloser([n = std::string(name)] {
            // The window is looked up by name at closing time, so one that is not loaded then is
            // skipped.
            if (ui::Form* f = ShellForms::loaded(n)) f->unload();
        });
}

bool Main(const std::string& commandLine) {
    connectShellHooks();
    mdlRegional::detectRegionalSymbols();
    std::string captionMark;
    // A refusal returns before the settings object and any window have been made.
    if (!readEnvironment(captionMark)) return false;
    // Must exist before the lines below, which use g_clsPlexora without testing it.
    g_clsPlexora = std::make_shared<clsPlexora>();
    frmPlexoraGraphicPanel& graphicPanel = frmPlexoraGraphicPanel::instance();
    loadViewerConstants();
    g_clsPlexora->blnProjectOpen = false;
    mdiPlexora& main = mdiPlexora::instance();
    main.show(ui::Modeless);
    // A fresh installation names a default threshold file that nothing has made yet.
    g_clsPlexora->writeMissingDefaultThresholdFile();
    resetNoProjectUI();
    graphicPanel.VXEditor.setVisible(true);
    {
        // Panel programs an export that was stopped left aside go back in place.
        StepNdfFeedback feedback;
        // Runs before the command line's panel is opened, so the programs are back in place if
        // that panel is imported from its NDF folder.
        mdlNDFWrite::putBackLeftPrograms(g_strNdfRoot, feedback);
    }
    // What stopped Create New Library runs left beside the libraries goes.
    mdlPackageLibraryWrite::removeLeftNewLibraries(g_strPackageLibraryDir);
    // The settings may name a second library folder. It is swept too, unless it is empty or
    // spelled exactly like the folder just done.
    if (const std::string& last = g_clsPlexora->strPackageLibraryPath; !last.empty() && last != g_strPackageLibraryDir)
        mdlPackageLibraryWrite::removeLeftNewLibraries(last);
    // Follows resetNoProjectUI, which would otherwise release the project opened here, and
    // precedes the caption mark, which has to be added to the final caption.
    openPanelFromCommandLine(commandLine);
    // The mark as updateMainCaption keeps it: seven blanks after the title.
    if (!captionMark.empty()) main.setCaption(main.caption() + "       " + captionMark);
    main.toolBar.setEnabled(true);
    return true;
}

}  // namespace mdlMain
