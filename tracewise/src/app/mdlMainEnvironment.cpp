/*
 * Works out the program's folders at start-up, checks that they exist, and reports all findings
 * together. readEnvironment fills the globals in order of dependence: the roots, then the paths
 * built from them, then the check that reads both. Unset variables and missing items are gathered
 * in one report, which goes to the installed hook or else to standard error. Code that uses the
 * directory globals depends on readEnvironment having run.
 */
#include "app/mdlMainEnvironment.h"

#include <filesystem>
#include <iostream>
#include <system_error>
#include <utility>

#include "compat/Environment.h"
#include "compat/Paths.h"
#include "compat/UserSettings.h"

namespace fs = std::filesystem;

namespace mdlMain {

bool g_blnDebug = false;
bool g_blnTerminating = false;

std::string g_strHomeDir;
std::string g_strVozRoot;
std::string g_strNdfRoot;
std::string g_strRelRoot;
std::string g_strRtfRoot;
std::string g_strHelpDir;
std::string g_strPanelsRoot;
std::string g_strImagesDir;
std::string g_strSettingsDir;
std::string g_strPackageLibraryDir;

compat::OrderedDictionary<std::string> g_dictReservedDirectories;

namespace {

constexpr const char* kApplication = "TRACEWISE";
constexpr const char* kSection = "TracewiseDbg";

void writeReportToStandardError(const EnvironmentReport& report) {
    std::cerr << "K7R Tracewise can not be run until these are resolved:\n";
    for (const std::string& v : report.unsetVariables) std::cerr << "  Variable not set: " << v << '\n';
    for (const std::string& p : report.missingItems) std::cerr << "  Not found: " << p << '\n';
    std::cerr << "Please check your environment settings.\n";
}

EnvironmentReportHook& reportHook() {
    // A static inside the function is built on first use, so a hook can be installed even while
    // other globals are still being initialised.
    static EnvironmentReportHook hook;
    return hook;
}

void setReservedEntries() {
    // Cleared first, so a second readEnvironment starts again from the same entries.
    g_dictReservedDirectories.RemoveAll();
    for (const char* name : {"QVRK7R_JRE_HOME", "CADROOT", "CMPLIBROOT", "HOME", "HOMEDRIVE", "HOMEPATH", "IFFCCNF",
                             "ITEXROOT", "MANUALSPATH", "RESROOT", "TUTORIALPATH", "QVRK7R_PROJECT"})
        g_dictReservedDirectories.Set(name, kNotUsed);
}

// The home folder's parent, found lexically so that a home folder that does not
// exist still gives a path (the check then reports the home folder).
std::string parentOfHome(const std::string& home) {
    std::error_code ec;
    fs::path parent = fs::absolute(fs::path(home) / "..", ec);
    if (ec) parent = fs::path(home) / "..";
    // Normalising "/opt/k7r/.." leaves "/opt/", whose last slash is then cut to give "/opt"; a
    // bare "/" is kept.
    std::string s = parent.lexically_normal().string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

void setPackageLibraryDir() {
    const std::string parent = parentOfHome(g_strHomeDir);
    // The root is already a slash, and plain joining would give "//PackageLibrary".
    g_strPackageLibraryDir = parent == "/" ? "/PackageLibrary" : parent + "/PackageLibrary";
}

bool isFolder(const std::string& path) {
    // The resolved path is the one tested, since the spelling on disk may differ in case. With the
    // error code a failed query does not throw but counts as no folder.
    const fs::path found = compat::resolveCaseInsensitive(path);
    std::error_code ec;
    return !found.empty() && fs::is_directory(found, ec);
}

bool isFile(const std::string& path) {
    const fs::path found = compat::resolveCaseInsensitive(path);
    std::error_code ec;
    // Anything that exists and is no folder counts, not only a regular file.
    return !found.empty() && fs::exists(found, ec) && !fs::is_directory(found, ec);
}

// An unset variable leaves its global empty and is already reported by name, so it is not listed
// again as a missing path.
bool checked(const std::string& value) { return !value.empty() && value != kNotUsed; }

}  // namespace

EnvironmentReportHook setEnvironmentReportHook(EnvironmentReportHook hook) {
    return std::exchange(reportHook(), std::move(hook));
}

void checkRequiredFiles(std::vector<std::string>& missingItems) {
    if (!isFolder(g_strSettingsDir)) missingItems.push_back(g_strSettingsDir);
    for (const char* viewerFile : {"/default.fnt", "/DEFAULT.LT", "/default.set"}) {
        // The files are looked up even when the settings folder itself is missing, so that one
        // cause can add four entries.
        const std::string path = g_strSettingsDir + viewerFile;
        if (!isFile(path)) missingItems.push_back(path);
    }
    for (const std::string* folder : {&g_strHomeDir, &g_strVozRoot, &g_strNdfRoot, &g_strRelRoot, &g_strRtfRoot,
                                      &g_strHelpDir, &g_strImagesDir, &g_strPanelsRoot}) {
        if (checked(*folder) && !isFolder(*folder)) missingItems.push_back(*folder);
    }
    // Here a missing folder stands for its database too, which is looked up only when the folder
    // exists.
    if (!isFolder(g_strPackageLibraryDir)) {
        missingItems.push_back(g_strPackageLibraryDir);
    } else if (const std::string mdb = g_strPackageLibraryDir + "/PackageLibrary.mdb"; !isFile(mdb)) {
        missingItems.push_back(mdb);
    }
}

bool readEnvironment(std::string& captionMark) {
    g_blnTerminating = false;
    captionMark.clear();
    EnvironmentReport report;

    const compat::UserSettings stored = compat::UserSettings::load(kApplication);
    // On its own this flag only sets the caption here; the roots still come from the environment
    // variables.
    g_blnDebug = stored.booleanValue(kSection, "DebugUsingSysVars", false);
    const bool fullDebug = stored.booleanValue(kSection, "debug", false);

    // Full debug overrides the other setting and takes no root from the environment, so no
    // variable can be reported as unset.
    if (fullDebug) {
        g_blnDebug = true;
        captionMark = "(Full Debug)";
        std::string root = stored.value(kSection, "EnvPath", "");
        if (root.empty()) root = compat::programFolder().string();
        g_strHomeDir = root + "/Rxx";
        g_strVozRoot = root + "/Rxx/VOZ";
        g_strNdfRoot = root + "/NDF";
        g_strRelRoot = root + "/Rxx";
        g_strRtfRoot = root + "/RTF";
        g_strHelpDir = root + "/HELP";
        g_strPanelsRoot = root + "/PANELS";
        g_strImagesDir = g_strHomeDir + "/config/Images";
    } else {
        if (g_blnDebug) captionMark = "(System Debug)";
        const std::pair<std::string*, const char*> roots[] = {
            {&g_strHomeDir, "QVRK7R_HOME"}, {&g_strVozRoot, "IASROOT"},  {&g_strNdfRoot, "NDFROOT"},
            {&g_strRelRoot, "RELROOT"},     {&g_strRtfRoot, "RTFROOT"},  {&g_strPanelsRoot, "QVRK7R_PANELS"},
            {&g_strHelpDir, "QVRK7R_HTML_DIR"}};
        for (const auto& [global, variable] : roots) {
            *global = compat::environmentVariable(variable);
            // The loop goes on after an unset variable, so that one report names them all.
            if (global->empty()) report.unsetVariables.emplace_back(variable);
        }
        // With QVRK7R_HOME unset this becomes "/config/images", which is not empty and is
        // therefore still checked.
        g_strImagesDir = g_strHomeDir + "/config/images";
    }
    g_strSettingsDir = g_strRelRoot + "/config/tracewise";
    setReservedEntries();
    // Needs g_strHomeDir, and the check below needs the result, so this step has to stay between
    // them.
    setPackageLibraryDir();

    checkRequiredFiles(report.missingItems);
    if (report.missingItems.empty() && report.unsetVariables.empty()) return true;

    // The report is a local of this function, so a hook must copy whatever it wants to keep after
    // it returns.
    if (const EnvironmentReportHook& hook = reportHook())
        hook(report);
    else
        writeReportToStandardError(report);
    return false;
}

}  // namespace mdlMain
