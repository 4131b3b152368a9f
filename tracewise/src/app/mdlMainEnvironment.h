#pragma once
// Where everything lives. At start-up readEnvironment picks the mode from the
// user's stored debug settings (application "TRACEWISE", section
// "TracewiseDbg"), fills the directory globals from the machine software's
// environment variables or, in full debug, from one debug root, and checks that
// the folders and files the program cannot work without exist. What is missing
// goes to the environment report hook, and start-up ends.
//
// Paths are joined by plain concatenation with "/"; existing folders and files
// are looked up without regard to case.

#include <functional>
#include <string>
#include <vector>

#include "compat/OrderedDictionary.h"

namespace mdlMain {

// Either debug mode is on.
extern bool g_blnDebug;
// Set just before the program is ended (exitApplication).
extern bool g_blnTerminating;

extern std::string g_strHomeDir;             // QVRK7R_HOME: machine software home
extern std::string g_strVozRoot;             // IASROOT: inspection software
extern std::string g_strNdfRoot;             // NDFROOT: NDF programs
extern std::string g_strRelRoot;             // RELROOT: release root
extern std::string g_strRtfRoot;             // RTFROOT: compiled runtime folders
extern std::string g_strHelpDir;             // QVRK7R_HTML_DIR: help pages
extern std::string g_strPanelsRoot;          // QVRK7R_PANELS: projects root
extern std::string g_strImagesDir;           // home + "/config/images"
extern std::string g_strSettingsDir;         // release root + "/config/tracewise"
extern std::string g_strPackageLibraryDir;   // beside the home folder: "PackageLibrary"

// The reserved entries of the directory table (QVRK7R_JRE_HOME, CADROOT, ...),
// each holding kNotUsed; never read from the environment and never checked.
extern compat::OrderedDictionary<std::string> g_dictReservedDirectories;
inline constexpr const char* kNotUsed = "NotUsed";

// What start-up found wrong: the unset variables (names) and the missing
// folders and files (full paths), each in the order of the checks.
struct EnvironmentReport {
    std::vector<std::string> unsetVariables;
    std::vector<std::string> missingItems;
};
using EnvironmentReportHook = std::function<void(const EnvironmentReport&)>;

// Installs the receiver of the report (the environment dialog) and returns the
// one it replaces; an empty hook restores the default, which writes the report
// to standard error.
EnvironmentReportHook setEnvironmentReportHook(EnvironmentReportHook hook);

// Sets every global above; `captionMark` receives "(Full Debug)", "(System
// Debug)" or "". False when start-up must end (the report has been given).
bool readEnvironment(std::string& captionMark);

// Adds the missing folders and files to `missingItems`.
void checkRequiredFiles(std::vector<std::string>& missingItems);

}  // namespace mdlMain
