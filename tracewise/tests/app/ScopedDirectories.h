/*
 * The constructor copies the globals of mdlMain into a State and the destructor writes that copy
 * back. An instance must therefore exist before the test makes its first change. The static
 * helpers work independently of an instance: useRoot just assigns the path globals and
 * makeReleaseTree just creates folders and files, so a test that needs both passes the same root
 * to each.
 */
#pragma once
// Test helper: for its lifetime the directory globals and the debug flags are
// the test's own, and they are put back afterwards. makeReleaseTree builds the
// folders and files start-up requires below a root, in the layout of full debug.

#include <filesystem>
#include <string>

#include "app/mdlMainEnvironment.h"

class ScopedDirectories {
public:
    // Nothing is reset here: the globals keep their current values until the test assigns its own.
    ScopedDirectories() : saved_(capture()) {}
    ~ScopedDirectories() { restore(saved_); }
    ScopedDirectories(const ScopedDirectories&) = delete;
    ScopedDirectories& operator=(const ScopedDirectories&) = delete;

    // Every root below `root` as full debug derives them.
    static void useRoot(const std::string& root) {
        // The home folder and the release root are the same folder in this layout. The debug and
        // terminating flags are not touched.
        mdlMain::g_strHomeDir = root + "/Rxx";
        mdlMain::g_strVozRoot = root + "/Rxx/VOZ";
        mdlMain::g_strNdfRoot = root + "/NDF";
        mdlMain::g_strRelRoot = root + "/Rxx";
        mdlMain::g_strRtfRoot = root + "/RTF";
        mdlMain::g_strHelpDir = root + "/HELP";
        mdlMain::g_strPanelsRoot = root + "/PANELS";
        mdlMain::g_strImagesDir = root + "/Rxx/config/Images";
        mdlMain::g_strSettingsDir = root + "/Rxx/config/tracewise";
        mdlMain::g_strPackageLibraryDir = root + "/PackageLibrary";
    }

    static void makeReleaseTree(const std::filesystem::path& root) {
        namespace fs = std::filesystem;
        for (const char* folder : {"Rxx/VOZ", "Rxx/log", "NDF", "RTF", "HELP", "PANELS", "Rxx/config/Images",
                                   "Rxx/config/tracewise", "PackageLibrary"})
            fs::create_directories(root / folder);
        for (const char* file : {"Rxx/config/tracewise/default.fnt", "Rxx/config/tracewise/DEFAULT.LT",
                                 "Rxx/config/tracewise/default.set", "PackageLibrary/PackageLibrary.mdb"})
            touch(root / file);
    }

    // Missing parent folders are created first, since fopen does not create them. Mode "wb"
    // empties a file that already exists.
    static void touch(const std::filesystem::path& file) {
        std::filesystem::create_directories(file.parent_path());
        std::FILE* f = std::fopen(file.c_str(), "wb");
        if (f) std::fclose(f);
    }

private:
    // capture() fills this by position, so the order here must match the order there. Ten
    // neighbouring members are strings, and two swapped ones would still compile. A new global
    // needs an entry in State, capture() and restore().
    struct State {
        bool debug, terminating;
        std::string home, voz, ndf, rel, rtf, help, panels, images, settings, packageLibrary;
    };
    static State capture() {
        using namespace mdlMain;
        return {g_blnDebug,    g_blnTerminating, g_strHomeDir,   g_strVozRoot,    g_strNdfRoot,
                g_strRelRoot,  g_strRtfRoot,     g_strHelpDir,   g_strPanelsRoot, g_strImagesDir,
                g_strSettingsDir, g_strPackageLibraryDir};
    }
    static void restore(const State& s) {
        using namespace mdlMain;
        g_blnDebug = s.debug;
        g_blnTerminating = s.terminating;
        g_strHomeDir = s.home;
        g_strVozRoot = s.voz;
        g_strNdfRoot = s.ndf;
        g_strRelRoot = s.rel;
        g_strRtfRoot = s.rtf;
        g_strHelpDir = s.help;
        g_strPanelsRoot = s.panels;
        g_strImagesDir = s.images;
        g_strSettingsDir = s.settings;
        g_strPackageLibraryDir = s.packageLibrary;
    }

    State saved_;
};
