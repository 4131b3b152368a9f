#include "steps/packagelibrary/frmStepUpdatePackageLibrary.h"

#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <unordered_set>

#include "app/FileUtilk7r.h"
#include "app/clsPlexora.h"
#include "app/mdlMainEnvironment.h"
#include "app/mdlTimeReport.h"
#include "compat/Environment.h"
#include "compat/Error.h"
#include "compat/KeyedHash.h"
#include "compat/Text.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsPackage.h"
#include "model/clsProject.h"
#include "model/clsSubtypeNameNumber.h"
#include "model/clsThreshAlg.h"
#include "model/clsThreshSubtype.h"
#include "model/clsThreshTuned.h"
#include "model/clsThreshold.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colPackages.h"
#include "model/colSubtypeNameNumbers.h"
#include "model/colSubtypes.h"
#include "model/colThreshAlgs.h"
#include "model/colThreshSubtypes.h"
#include "model/colThreshTuned.h"
#include "model/colThresholds.h"
#include "model/mdlBoardProcessesSubtypes.h"
#include "model/mdlBoardProcessesThresholdMaps.h"
#include "model/mdlModelRefs.h"
#include "ndf/mdlNDFLoadSubtypes.h"
#include "shell/frmDialogUpdatePackageLibraryCollision.h"
#include "app/ShellForms.h"
#include "shell/main/ViewStateCalls.h"
#include "app/frmPlexoraProgressBar.h"
#include "shell/main/mdiPlexora.h"
#include "shell/main/mdlProcessControlPanel.h"
#include "ui/CommonDialog.h"
#include "ui/Layout.h"
#include "ui/UiServices.h"
#include "vxeditor/vxeditorInstance.h"

namespace fs = std::filesystem;
namespace L = ui::layout;
namespace W = mdlPackageLibraryWrite;
using mdlModel::objectRef;

namespace {

constexpr const char* kCrLf = "\r\n";

clsProject& project() { return objectRef(gProject, "gProject"); }
clsPlexora& settings() { return objectRef(g_clsPlexora, "g_clsPlexora"); }

std::string startFolder() {
    std::error_code ec;
    const std::string& folder = settings().strPackageLibraryPath;
    return !folder.empty() && fs::is_directory(folder, ec) ? folder : compat::homeFolder();
}

// The writers' feedback over the progress window, the collision dialog and the UI services.
class StepFeedback : public W::Feedback {
public:
    void progress(const W::Progress& p) override {
        frmPlexoraProgressBar& bar = frmPlexoraProgressBar::instance();
        if (!frmPlexoraProgressBar::isShown()) bar.show(ui::Modeless, &mdiPlexora::instance());
        bar.setCaption("Create Package Library");
        bar.ProgressBar.setMin(static_cast<float>(p.min));
        bar.ProgressBar.setMax(static_cast<float>(p.max));
        bar.ProgressBar.setValue(static_cast<float>(p.value));
        bar.lblMessage.setCaption(p.message);
        if (p.bringToFront) bar.show(ui::Modeless, &mdiPlexora::instance());
        if (p.pump) ui::pumpEvents();
    }
    W::Collision collision(const std::string& kind, const std::string& message, std::string& name) override {
        int16_t answer = frmDialogUpdatePackageLibraryCollision::kSkip;
        ui::services().setMousePointer(ui::MousePointer::Default);
        frmDialogUpdatePackageLibraryCollision::UpdatePackageLibraryNameCollision(kind, message, name, answer);
        ui::services().setMousePointer(ui::MousePointer::Hourglass);
        return static_cast<W::Collision>(answer);
    }
    std::string inputBox(const std::string& prompt, const std::string& title, const std::string& text) override {
        return ui::services().inputBox({prompt, title, text});
    }
    W::Answer messageBox(const std::string& text, W::Buttons buttons, W::Icon icon, const std::string& title) override {
        ui::MessageBoxRequest r;
        r.text = text;
        r.buttons = buttons == W::Buttons::YesNo ? ui::MsgButtons::YesNo : ui::MsgButtons::Ok;
        r.icon = icon == W::Icon::Warning       ? ui::MsgIcon::Exclamation
                 : icon == W::Icon::Exclamation ? ui::MsgIcon::Exclamation
                 : icon == W::Icon::Critical    ? ui::MsgIcon::Critical
                                                : ui::MsgIcon::None;
        r.title = title;
        const ui::MsgResult a = ui::services().messageBox(r);
        return a == ui::MsgResult::Yes ? W::Answer::Yes : a == ui::MsgResult::No ? W::Answer::No : W::Answer::Ok;
    }
    bool goOnAfterFailure(const compat::Error& e) override {
        if (!mdlMain::g_blnDebug) return false;
        ui::services().messageBox(e.description + kCrLf + kCrLf + "(this message appears in debug mode only)",
                                  ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, ui::defaultTitle);
        return true;
    }
};

void closeProgress() {
    if (frmPlexoraProgressBar::isShown()) frmPlexoraProgressBar::instance().unload();
}

}  // namespace

void frmStepUpdatePackageLibrary::registerStep() {
    ShellForms::registerForm(kName, [] { return std::make_unique<frmStepUpdatePackageLibrary>(); });
}

frmStepUpdatePackageLibrary::frmStepUpdatePackageLibrary() : StepForm(kName, kSidePanel) {
    styleTitle(lblUpdatePackageLibrary);
    for (ui::Grid* g : {&fgPackages, &fgThresholds}) {
        g->setRows(1);
        g->setFixedRows(1);
        g->setFixedCols(0);
        g->setSelectionMode(ui::SelectionMode::ListBox);
    }
    fgPackages.setCols(3);
    fgThresholds.setCols(4);
    fgThresholds.setColHidden(0, true);
    fgThresholds.setColHidden(3, true);
    for (ui::Button* b : {&cmdCreateNewLibrary, &cmdUpdateSourceLibraries, &cmdUpdateExistingLibrary,
                          &cmdUpdateLibraryThresholds})
        b->setEnabled(false);
    fgPackages.selChange.on([this] { fgPackages_SelChange(); });
    fgThresholds.selChange.on([this] { fgThresholds_SelChange(); });
    fgPackages.mouseMove.on([this](int, int, float, float) { fgPackages_MouseMove(); });
    cmdExit.click.on([this] { cmdExit_Click(); });
    cmdCreateNewLibrary.click.on([this] { cmdCreateNewLibrary_Click(); });
    cmdUpdateExistingLibrary.click.on([this] { cmdUpdateExistingLibrary_Click(); });
    cmdUpdateSourceLibraries.click.on([this] { cmdUpdateSourceLibraries_Click(); });
    cmdUpdateLibraryThresholds.click.on([this] { cmdUpdateLibraryThresholds_Click(); });
    arrange(dockedWindow(),
            L::column({
                L::item(lblUpdatePackageLibrary).fixedHeight(290),
                L::frame(fraPackageDefinitions,
                         L::column({L::item(fgPackages).stretch(1), L::item(cmdCreateNewLibrary),
                                    L::item(cmdUpdateSourceLibraries), L::item(cmdUpdateExistingLibrary)}))
                    .stretch(2),
                L::frame(fraTunedThresholds,
                         L::column({L::item(fgThresholds).stretch(1), L::item(cmdUpdateLibraryThresholds)}))
                    .stretch(1),
                L::item(cmdExit),
            }));
}

void frmStepUpdatePackageLibrary::log(const std::string& text) {
    std::string path = kLogName;
    mdlTimeReport::writeTimeReport(path, text, false);
}

// A step of the Load: a failure is written to the error log and the Load goes
// on; in debug mode the logger's box shows it.
void frmStepUpdatePackageLibrary::loadStep(const std::string& what, const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception& e) {
        const auto* err = dynamic_cast<const compat::Error*>(&e);
        std::string logName = "TracewiseErr.log";
        std::string message = std::string("Error occured in frmStepUpdatePackageLibrary:Form_Load (") + what + ")";
        FileUtilk7r::logError(logName, message, false, e.what(), err ? std::to_string(err->number) : "51",
                              err ? err->source : kName, mdlMain::g_blnDebug, false);
    }
}

void frmStepUpdatePackageLibrary::Form_Load() {
    std::string path = kLogName;
    mdlTimeReport::writeTimeReport(path, "Start Package Library Form Load", true);
    loadStep("activate", [this] { activate(); });
    loadStep("packages header", [this] { fgPackages.setHeaderTexts("Status\tPackage Name\tSource Library"); });
    loadStep("updateSubtypeStructure", [] { mdlBoardProcesses::updateSubtypeStructure(); });
    loadStep("listPackages", [this] { listPackages(); });
    loadStep("packages widths", [this] { fgPackages.autoSize(0, fgPackages.cols() - 1); });
    loadStep("thresholds header", [this] { fgThresholds.setHeaderTexts("Sel\tFamily\tSubtype\tSubtype #"); });
    loadStep("listTunedSubtypes", [this] { listTunedSubtypes(); });
    loadStep("thresholds widths", [this] { fgThresholds.autoSize(0, fgThresholds.cols() - 1); });
    loadStep("applyFormView", [] { ViewStateCalls::applyFormView(kName, "PN", "TB", true); });
    loadStep("item selection", [] { vxeditor::instance().setItemSelection(false); });
    log("End Package Library Form Load");
}

void frmStepUpdatePackageLibrary::listPackages() {
    clsProject& p = project();
    const colPackages& packages = objectRef(p.colPackages(), "colPackages");
    // The names listed, without case, as the grid's own search compares them.
    std::unordered_set<std::string, compat::KeyedHash, std::equal_to<>> listed;
    for (int r = 1; r < fgPackages.rows(); ++r) listed.insert(compat::upperCase(fgPackages.text(r, 1)));
    for (const auto& board : objectRef(p.colBoards(), "colBoards")) {
        if (board->intStateSubtypeComponents != 3) mdlBoardProcesses::updateBoardThresholdSubtypeMaps(*board);
        for (const auto& c : objectRef(board->colComponents(), "colComponents")) {
            const std::string& name = c->strPackageName;
            if (name.empty() || !packages.Exists(name) || !listed.insert(compat::upperCase(name)).second) continue;
            const auto pkg = packages.Item(name);
            fgPackages.addItem(pkg->strStatus + "\t" + pkg->strName + "\t" + pkg->strSourceLibrary);
        }
    }
}

void frmStepUpdatePackageLibrary::listTunedSubtypes() {
    clsProject& p = project();
    if (!p.colThresholdsTuned()) return;
    const colSubtypeNameNumbers& numbers = objectRef(p.colSubtypeNameNumbers(), "colSubtypeNameNumbers");
    for (const auto& family : *p.colThresholdsTuned()) {
        if (!numbers.Exists(family->strFamilyName)) continue;
        const auto& map = objectRef(family->dictSubtypeMap(), "dictSubtypeMap");
        const auto& list = objectRef(family->dictSubtypeList(), "dictSubtypeList");
        for (const std::string& key : map.Keys()) {
            const std::string tuned = map.Item(key);
            if (key.empty() || !list.Exists(tuned)) continue;
            bool marked = false;
            for (const auto& alg : objectRef(family->colThreshAlgs(), "colThreshAlgs")) {
                if (!alg->colThreshSubtypes() || !alg->colThreshSubtypes()->Exists(tuned)) continue;
                for (const auto& t : objectRef(alg->colThreshSubtypes()->Item(tuned)->colThresholds(), "colThresholds"))
                    if ((marked = compat::upperCase(t->strTunedVal) == "TUNED")) break;
                if (marked) break;
            }
            if (!marked) continue;
            std::string familyName = family->strFamilyName, subtype = key;
            const int16_t number = mdlNDFLoad::getSubtypeNumber(familyName, subtype);
            const auto entry = numbers.Item(family->strFamilyName);
            if (!objectRef(entry->colSubtypes(), "colSubtypes").Exists(key)) continue;
            fgThresholds.addItem("0\t" + family->strFamilyName + "\t" + key + "\t" + std::to_string(number));
        }
    }
}

void frmStepUpdatePackageLibrary::fgPackages_SelChange() {
    bool source = false;
    for (int r = 1; r < fgPackages.rows() && !source; ++r) source = !fgPackages.text(r, 2).empty();
    const bool any = fgPackages.selectedCount() > 0;
    cmdCreateNewLibrary.setEnabled(any);
    cmdUpdateExistingLibrary.setEnabled(any);
    cmdUpdateSourceLibraries.setEnabled(any && source);
}

void frmStepUpdatePackageLibrary::fgThresholds_SelChange() {
    cmdUpdateLibraryThresholds.setEnabled(fgThresholds.selectedCount() > 0);
}

void frmStepUpdatePackageLibrary::fgPackages_MouseMove() {
    const int r = fgPackages.mouseRow(), c = fgPackages.mouseCol();
    fgPackages.setToolTipText(r > 0 && r < fgPackages.rows() && c == 2 ? fgPackages.text(r, 2) : std::string());
}

void frmStepUpdatePackageLibrary::cmdExit_Click() {
    vxeditor::instance().setItemSelection(true);
    closeStep();
    ui::pumpEvents();
    mdlProcessControlPanel::refreshControlPanel();
}

// ---- the writers

W::Selection frmStepUpdatePackageLibrary::selection() const {
    W::Selection s;
    for (int r : fgPackages.selectedRows())
        if (r > 0) s.packages.push_back(fgPackages.text(r, 1));
    for (int r : fgThresholds.selectedRows())
        if (r > 0) s.subtypes.emplace_back(fgThresholds.text(r, 1), fgThresholds.text(r, 2));
    return s;
}

void frmStepUpdatePackageLibrary::begin() {
    setEnabled(false);
}

void frmStepUpdatePackageLibrary::end() {
    closeProgress();
    setEnabled(true);
    if (cmdExit.visible()) cmdExit.setFocus();
    ui::services().setMousePointer(ui::MousePointer::Default);
}

std::string frmStepUpdatePackageLibrary::chooseLibrary(const std::string& title, bool save,
                                                       const std::string& reserved) {
    for (;;) {
        ui::CommonDialog& dialog = mdiPlexora::instance().CommonDialog;
        dialog.cancelError = false;
        dialog.filter = W::kFileFilter;
        dialog.dialogTitle = title;
        dialog.initDir = startFolder();
        dialog.fileName.clear();
        if (save) dialog.showSave();
        else dialog.showOpen();
        const std::string file = dialog.fileName;
        if (file.empty() || !W::isReservedName(file)) return file;
        ui::services().messageBox(reserved, ui::MsgButtons::Ok, ui::MsgIcon::None, ui::defaultTitle);
    }
}

void frmStepUpdatePackageLibrary::logFailure(const std::string& where, const std::string& text,
                                             const compat::Error& e) {
    std::string logName = "TracewiseErr.log";
    std::string message = "Error occured in " + where + kCrLf + text;
    FileUtilk7r::logError(logName, message, false, e.description, std::to_string(e.number), e.source, true, false);
}

void frmStepUpdatePackageLibrary::showCause(const std::string& where, const std::string& text,
                                            const compat::Error& e) {
    std::string logName = "TracewiseErr.log";
    std::string message = "Error occured in " + where + kCrLf + text;
    FileUtilk7r::logError(logName, message, false, e.description, std::to_string(e.number), e.source, false, false);
    ui::services().messageBox(text + kCrLf + kCrLf + e.description, ui::MsgButtons::Ok, ui::MsgIcon::Critical,
                              ui::defaultTitle);
}

namespace {

const std::string kSystemFile = std::string("The specified library can not be updated because it is a system file.") +
                                kCrLf + kCrLf + "Please select a different package library.";

// Existence and write permission of a chosen library; False ends the run.
bool usable(const std::string& file, const std::string& missing) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        ui::services().messageBox(missing, ui::MsgButtons::Ok, ui::MsgIcon::None, ui::defaultTitle);
        return false;
    }
    if (!W::isReadOnly(file)) return true;
    if (ui::services().messageBox(std::string("The database chosen is set to be Read Only.") + kCrLf +
                                      "Would you like to make it writable and use it anyway?",
                                  ui::MsgButtons::YesNo, ui::MsgIcon::None, "Make database writable?") !=
        ui::MsgResult::Yes)
        return false;
    W::makeWritable(file);
    return true;
}

}  // namespace

void frmStepUpdatePackageLibrary::cmdUpdateExistingLibrary_Click() {
    begin();
    try {
        const std::string file = chooseLibrary("Please choose the package database to update.", false, kSystemFile);
        if (!file.empty() && usable(file, "Please select an existing database for updating an library.")) {
            ui::services().setMousePointer(ui::MousePointer::Hourglass);
            StepFeedback feedback;
            const W::Outcome out = W::updateExistingLibrary(file, selection(), feedback);
            if (out.ok) {
                settings().strPackageLibraryPath = fs::path(file).parent_path().string();
            } else {
                closeProgress();
                logFailure("frmStepUpdatePackageLibrary:cmdUpdateExistingLibrary_Click",
                           out.lastQueryOpened ? "The package library specified could be either not found or not opened."
                                               : "The database specified does not contain the proper tables and/or fields.",
                           out.error);
            }
        }
    } catch (const compat::Error& e) {
        closeProgress();
        logFailure("frmStepUpdatePackageLibrary:cmdUpdateExistingLibrary_Click",
                   "The package library specified could be either not found or not opened.", e);
    }
    end();
}

void frmStepUpdatePackageLibrary::cmdUpdateLibraryThresholds_Click() {
    if (fgThresholds.selectedCount() == 0) {
        ui::services().messageBox("Please select thresholds to update.", ui::MsgButtons::Ok, ui::MsgIcon::None,
                                  ui::defaultTitle);
        return;
    }
    ui::services().setMousePointer(ui::MousePointer::Hourglass);
    begin();
    try {
        const std::string file = chooseLibrary("Please choose the thresholds database to update.", false, kSystemFile);
        if (!file.empty() && usable(file, "Please select an existing database for updating tuned thresholds.")) {
            settings().strPackageLibraryPath = fs::path(file).parent_path().string();
            StepFeedback feedback;
            const W::Outcome out = W::updateLibraryThresholds(file, selection(), feedback);
            if (!out.ok) {
                closeProgress();
                ui::services().messageBox(
                    std::string(out.lastQueryOpened
                                    ? "The package library database specified could be either not found or not opened."
                                    : "The database specified does not contain the proper tables and/or fields.") +
                        kCrLf + kCrLf + out.error.description,
                    ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, ui::defaultTitle);
            }
        }
    } catch (const compat::Error& e) {
        ui::services().messageBox("The package library database specified could be either not found or not opened.",
                                  ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, ui::defaultTitle);
    }
    end();
}

void frmStepUpdatePackageLibrary::cmdUpdateSourceLibraries_Click() {
    ui::services().setMousePointer(ui::MousePointer::Hourglass);
    begin();
    std::vector<W::SourceRow> rows;
    for (int r : fgPackages.selectedRows())
        if (r > 0) rows.push_back({fgPackages.text(r, 0), fgPackages.text(r, 1), fgPackages.text(r, 2)});
    StepFeedback feedback;
    const W::Outcome out = W::updateSourceLibraries(rows, feedback);
    if (!out.ok) {
        closeProgress();
        std::string text = "An unspecified error occured during the update of the source libraries.";
        for (const std::string& l : out.writtenLibraries) text += std::string(kCrLf) + "Written: " + l;
        if (!out.failedLibrary.empty()) text += std::string(kCrLf) + "Not written: " + out.failedLibrary;
        logFailure("frmStepUpdatePackageLibrary:cmdUpdateSourceLibraries_Click", text, out.error);
    }
    end();
}

void frmStepUpdatePackageLibrary::cmdCreateNewLibrary_Click() {
    begin();
    const std::string file = chooseLibrary(
        "Please type in a name for the new database.", true,
        std::string("The name specified for the library is not allowed because it is already in use as a system file.") +
            kCrLf + kCrLf + "Please enter a different name for the package library.");
    std::error_code ec;
    bool go = !file.empty();
    if (go && fs::exists(file, ec)) {
        ui::MessageBoxRequest r;
        r.text = "Package library: " + file + " already exists.  Would you like to overwrite it?";
        r.buttons = ui::MsgButtons::YesNo;
        r.defaultButton = ui::MsgDefault::Second;
        r.title = "Form1";
        go = ui::services().messageBox(r) == ui::MsgResult::Yes;
    }
    if (go) {
        ui::services().setMousePointer(ui::MousePointer::Hourglass);
        StepFeedback feedback;
        const W::Outcome out =
            W::createNewLibrary(file, W::findTemplate(mdlMain::g_strPackageLibraryDir), selection(), feedback);
        closeProgress();
        ui::services().setMousePointer(ui::MousePointer::Default);
        const std::string text = "There was an error creating the package library.";
        if (out.ok)
            settings().strPackageLibraryPath = fs::path(file).parent_path().string();
        else if (out.error.number == compat::err::FileAccess)
            showCause("frmStepUpdatePackageLibrary_Click", text, out.error);
        else
            logFailure("frmStepUpdatePackageLibrary_Click", text, out.error);
    }
    end();
}
