/*
 * Finds the help page for a form or topic and shows it, in the docked pane or in the external
 * browser. A name passes through two lookups: a built-in table turns it into a topic, from which a
 * key is made, and the lines of a properties file turn the key into a page file below the help
 * directory. Form_Load fills both, so the public entry points call load() before they look
 * anything up. Failures inside the lookups are caught and reported only in debug mode, so missing
 * help does not interrupt the user's work.
 */
#include "shell/main/frmPlexoraInstantHelp.h"

#include <algorithm>
#include <exception>
#include <filesystem>

#include "app/clsPlexora.h"
#include "app/mdlMainEnvironment.h"
#include "compat/Text.h"
#include "compat/Error.h"
#include "compat/TextFile.h"
#include "app/ShellForms.h"
#include "shell/main/ShellText.h"
#include "ui/Layout.h"
#include "ui/UiServices.h"

namespace L = ui::layout;

namespace {

// Key, instant-help topic ("" when the row is not in that table), main-help topic.
struct HelpRow {
    const char* key;
    const char* instant;
    const char* main;
};

// Keys must be written in upper case, because the lookups convert the requested name to upper case
// and then compare exactly. Several keys may share one topic, as the two rows with
// CREATEPACKAGELIB do.
const HelpRow kRows[] = {
    {"DEFAULT", "DEFAULT", "DEFAULT"},
    {"FRMFILESAVEPROJECT", "SAVEPROJECT", "SAVEPROJECT"},
    {"FRMFILEOPENPROJECT", "OPENPROJECT", "OPENPROJECT"},
    {"FRMDIALOGREATEPACKAGELIBRARY", "CREATEPACKAGELIB", "CREATEPACKAGELIB"},
    {"FRMDIALOGUPDATEPACKAGELIBRARY", "CREATEPACKAGELIB", "CREATEPACKAGELIB"},
    {"CONTENTS", "", "CONTENTS"},
    {"INDEX", "", "INDEX"},
    {"SEARCH", "", "SEARCH"},
    {"FRMPLEXORACONTROLPANEL", "CONTROLPANEL", "CONTROLPANEL"},
    {"K7RMAINHELP", "", "K7RMAINHELP"},
    {"FRMSTEPSTARTNEWPROJECT", "NEWPROJECT", "NEWPROJECT"},
    {"FRMSTEPSETPROJECTOPTIONS", "PROJECTOPTIONS", "PROJECTOPTIONS"},
    {"FRMSTEPPANELIZATION", "PANELIZATION", "PANELIZATION"},
    {"FRMSTEPPANELIZATIONADDBOARDS", "PANELIZATION_ARRAY", "PANELIZATION_ARRAY"},
    {"FRMSTEPASSIGNPACKAGES", "ASSIGNPACKAGES", "ASSIGNPACKAGES"},
    {"FRMSTEPPACKAGEEDITOR", "ASSIGNPACKAGES_EDITOR", "ASSIGNPACKAGES_EDITOR"},
    {"FRMSTEPLANDPATTERNEDITOR", "LANDPATTERNEDITOR", "LANDPATTERNEDITOR"},
    {"FRMDIALOGFAMILYSELECTOR", "ASSIGNPACKAGES_SELECTOR", "ASSIGNPACKAGES_SELECTOR"},
    {"FRMSTEPPACKAGEPITCHDRC", "ASSIGNPACKAGES_PITCHDRC", "ASSIGNPACKAGES_PITCHDRC"},
    {"FRMSTEPSUBTYPECOMPONENTS", "SUBTYPE", "SUBTYPE"},
    {"FRMSTEPSELECTALIGNMENTPOINTS", "ALIGNMENT", "ALIGNMENT"},
    {"FRMSTEPSELECTSURFACEMAPPOINTS", "SURFACEMAP", "SURFACEMAP"},
    {"FRMBOARDOPTCONTROL", "BOARDOPTIONAL", "BOARDOPTIONAL"},
    {"FRMBOARDOPTEDITCAMERAFILE", "CAMERAFILE", "CAMERAFILE"},
    {"FRMBOARDOPTCOMPONENTTESTSTATUS", "TESTSTATUS", "TESTSTATUS"},
    {"FRMBOARDOPTSETBOARDTHICKNESSPOINT", "BOARDTHICKNESS", "BOARDTHICKNESS"},
    {"FRMBOARDOPTSETINSPECTIONZONES", "INSPECTIONZONES", "INSPECTIONZONES"},
    {"FRMBOARDOPTEDITCOMPS", "EDITCOMPONENTS", "EDITCOMPONENTS"},
    {"FRMPANELOPTCONTROL", "PANELOPTIONAL", "PANELOPTIONAL"},
    {"FRMPANELOPTSETFOV", "FOV", "FOV"},
    {"FRMPANELOPTALGSLICEEDITOR", "ALGSLICE", "ALGSLICE"},
    {"FRMPANELOPTALGSLICEEDITORADVOPT", "ALGSLICEADVOPT", "ALGSLICEADVOPT"},
    {"FRMPANELOPTEXPLODEPANEL", "EXPLODE", "EXPLODE"},
    {"FRMSTEPEXPORTCOMPILEDATA", "EXPORT", "EXPORT"},
    {"FRMSTEPUPDATEPACKAGELIBRARY", "PACKAGELIBRARY", "PACKAGELIBRARY"},
    {"FRMSETTINGSAPPLICATIONDEFAULTS", "", "APPLICATIONDEFAULTS"},
    {"FRMSETTINGSPROJECTDEFAULTS", "", "PROJECTDEFAULTS"},
};

struct Failure {
    int32_t number = 0;
    std::string description, source;
};

// Runs f and turns an exception into a Failure, which is written only when the result is false. An
// exception that is neither a compat::Error nor a std::exception passes through to the caller.
template <class F>
bool attempt(F&& f, Failure& failure) {
    try {
        f();
        return true;
    } catch (const compat::Error& e) {
        failure = {e.number, e.description, e.source};
    } catch (const std::exception& e) {
        // A std::exception carries neither number nor source, so fixed values stand in for them in
        // the message.
        failure = {51, e.what(), "frmPlexoraInstantHelp"};
    }
    return false;
}

}  // namespace

frmPlexoraInstantHelp& frmPlexoraInstantHelp::instance() { return ShellForms::get<frmPlexoraInstantHelp>(kName); }

frmPlexoraInstantHelp::frmPlexoraInstantHelp() : Form(kName) {
    ui::WindowDecl window;
    window.kind = ui::WindowKind::Dialog;
    window.designedWidth = 7695;
    window.designedHeight = 1800;
    window.border = ui::FormBorder::None;
    window.controlBox = false;
    window.showInTaskbar = false;
    arrange(window, L::column({L::item(WebBrowser).stretch(1)}));
}

void frmPlexoraInstantHelp::Form_Load() {
    // The tables and lines are emptied first, so that loading the form again does not mix old
    // entries with new ones.
    instantTable_.clear();
    mainTable_.clear();
    mapLines_.clear();
    mapPath_ = mdlMain::g_strRelRoot + "/config/properties/docs.properties";
    // The result is not needed: without map lines no key leads to a file, and the navigation below
    // does nothing.
    getFileInfo(mapPath_);
    helpDir_ = mdlMain::g_strHelpDir;
    for (const HelpRow& r : kRows) {
        // Rows without an instant topic stay out of this table, so for them the pane falls back to
        // the default page while the main help still finds its own topic.
        if (*r.instant) instantTable_[r.key] = r.instant;
        mainTable_[r.key] = r.main;
    }
    // This comes last because it needs the tables, the map lines and helpDir_.
    navigateToActivePage();
}

void frmPlexoraInstantHelp::debugBox(const std::string& title, const std::string& firstLine, int32_t number,
                                     const std::string& description, const std::string& source) const {
    // Outside debug mode every failure reported through here stays silent.
    if (!mdlMain::g_blnDebug) return;
    ui::services().messageBox(firstLine + "\r\nError#: " + std::to_string(number) + "\r\nDescription: " + description +
                                  "\r\nHelp context: 0\r\nHelp file: \r\nSource: " + source +
                                  "\r\n\r\nThis message will only show up for developers running in debug mode.",
                              ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, title);
}

// Reads into a local list and moves it over only on success, so a failed read leaves mapLines_ as
// it was. The result tells whether there are lines to search, so an empty file gives false without
// a message.
bool frmPlexoraInstantHelp::getFileInfo(const std::string& path) {
    Failure f;
    std::vector<std::string> lines;
    if (attempt([&] { lines = compat::readTextLines(path); }, f)) {
        mapLines_ = std::move(lines);
        return !mapLines_.empty();
    }
    // Adds the path only when the description does not name it already.
    if (f.description.find(path) == std::string::npos) f.description += " (" + path + ")";
    debugBox("This error only appears when in debug mode.  (frmPlexoraInstantHelp:getFileInfo)",
             "Error reading help file map.  " + std::to_string(mapLines_.size()) +
                 " lines were successfully read before failure.",
             f.number, f.description, f.source);
    return !mapLines_.empty();
}

// The active form frmStepPanelization is looked up as FRMSTEPPANELIZATION, gives the topic
// PANELIZATION and so the key PLEXORA_INSTANT_PANELIZATION_HTML_KEY. On false the key is left
// untouched and the caller sets the default.
bool frmPlexoraInstantHelp::getInstHelpKey(std::string& key) {
    if (!g_clsPlexora) return false;
    auto it = instantTable_.find(compat::upperCase(g_clsPlexora->strActiveForm));
    if (it == instantTable_.end() || it->second.empty()) return false;
    key = "PLEXORA_INSTANT_" + it->second + "_HTML_KEY";
    return true;
}

// Works like getInstHelpKey but from a given topic, so it does not depend on the active form:
// frmPanelOptSetFOV gives PLEXORA_MAIN_FOV_HTML_KEY.
bool frmPlexoraInstantHelp::getMainHelpKey(const std::string& topic, std::string& key) {
    auto it = mainTable_.find(compat::upperCase(topic));
    if (it == mainTable_.end()) return false;
    key = "PLEXORA_MAIN_" + it->second + "_HTML_KEY";
    return true;
}

// The first line that contains the key anywhere, without regard to case, wins, so the order of the
// file decides between duplicates. The _HTML_KEY ending keeps similar topics apart: the key for
// PANELIZATION does not occur in a line for PANELIZATION_ARRAY. No match gives an empty string.
std::string frmPlexoraInstantHelp::getHelpFileOfKey(const std::string& key) const {
    const std::string wanted = compat::upperCase(key);
    for (const std::string& line : mapLines_) {
        if (compat::upperCase(line).find(wanted) == std::string::npos) continue;
        const std::size_t eq = line.find('=');
        // Takes what follows the first equals sign, so a later one stays part of the value; a line
        // without one is used whole.
        return ShellText::trimBlanks(eq == std::string::npos ? line : line.substr(eq + 1));
    }
    return {};
}

void frmPlexoraInstantHelp::UpdateInstantHelp() {
    // Has to come first, as the navigation needs the tables that Form_Load fills.
    load();
    navigateToActivePage();
    // Without a page to show the pane takes no room.
    std::error_code ec;
    // The address given to the browser is a plain file path, so it can be tested on disk. The
    // error code keeps a failing test from throwing; it then counts as no page.
    const bool page = !WebBrowser.url().empty() && std::filesystem::is_regular_file(WebBrowser.url(), ec);
    // The pane is shown or hidden only when its state has to change.
    if (page && !visible())
        show();
    else if (!page && visible())
        hide();
}

void frmPlexoraInstantHelp::navigateToActivePage() {
    Failure f;
    if (!attempt(
            [&] {
                std::string key;
                // The default page stands in for a form without an instant topic, not for a key
                // that the map file lacks.
                if (!getInstHelpKey(key)) key = "PLEXORA_INSTANT_DEFAULT_HTML_KEY";
                const std::string file = getHelpFileOfKey(key);
                // Without a map entry the browser is not touched, so a page shown earlier stays.
                if (file.empty()) return;
                WebBrowser.navigate(helpDir_ + "/" + file);
            },
            f))
        debugBox("This error only appears when in debug mode.  (frmPlexoraInstantHelp:UpdateInstantHelp)",
                 "Error updating the instant help.", f.number, f.description, f.source);
}

// An unknown topic opens the default main page. The topic is still passed on as the caller gave
// it, behind the page name, and not as the key found in the table.
void frmPlexoraInstantHelp::CallMainHelp(const std::string& topic) {
    load();
    Failure f;
    if (!attempt(
            [&] {
                std::string key;
                if (!getMainHelpKey(topic, key)) key = "PLEXORA_MAIN_DEFAULT_HTML_KEY";
                const std::string file = getHelpFileOfKey(key);
                if (file.empty()) return;
                std::string address = helpDir_ + "/" + file + "?key=" + topic;
                // Turns the backslashes of a Windows path into the slashes a file address uses. It
                // runs over the whole string, so the topic is changed as well if it contains any.
                std::replace(address.begin(), address.end(), '\\', '/');
                ui::services().openInBrowser("file://" + address);
            },
            f))
        debugBox("This error only appears when in debug mode. (frmPlexoraInstantHelp:CallMainHelp)",
                 "Error calling main help.", f.number, f.description, f.source);
}
