/*
 * Builds engine paths as strings on top of the process-wide roots and the name functions of
 * EngineFiles. Constructing an object sets up the roots, which the member functions then read
 * afresh on each call. The static functions need no object and so initialise nothing themselves.
 */
#include "vexarlib/base/EngineDirectories.h"

#include "utilkit/UnitTest.h"
#include "vexarlib/base/EngineFiles.h"

EngineDirectories::EngineDirectories() {
    if (UnitTest::unitTesting())
        initUnitTestRoots();
    else
        initEngineRoots();
}

std::string EngineDirectories::releaseRoot() const { return getRelRoot(); }

std::string EngineDirectories::parentDirectory(std::string_view path) {
    // Either separator: roots from the environment of this system hold "/".
    std::size_t pos = path.find_last_of("\\/");
    // A trailing separator is not a level of its own: "C:\a\b\" gives "C:\a". Position 0 is
    // handled apart because pos - 1 would wrap round and search the whole text again.
    if (pos != std::string_view::npos && pos + 1 == path.size())
        pos = pos == 0 ? std::string_view::npos : path.find_last_of("\\/", pos - 1);
    // Without a separator, or with the only one in front, the path comes back unchanged: "/a"
    // stays "/a".
    if (pos != std::string_view::npos && pos > 0) return std::string(path.substr(0, pos));
    return std::string(path);
}

std::string EngineDirectories::binDirectory() const { return releaseRoot() + "\\bin"; }
std::string EngineDirectories::configDirectory() const { return releaseRoot() + "\\config"; }
std::string EngineDirectories::vozDirectory() const { return releaseRoot() + "\\voz"; }
std::string EngineDirectories::resFmtFile() const { return vozDirectory() + "\\RESFMT.DAT"; }
std::string EngineDirectories::dresFmtFile() const { return vozDirectory() + "\\DRESFMT.DAT"; }

// Lies beside the release root, not in it: "D:\x\rel\" leads to "D:\x\thresholds".
std::string EngineDirectories::systemDefaultsThresholdsFile() const {
    return parentDirectory(releaseRoot()) + "\\thresholds\\SystemDefaults.thresholds";
}

std::string EngineDirectories::neighborsFile(std::string_view panel) const {
    return getPanelRtfFile(panel, "Neighbors.rtf");
}

std::string EngineDirectories::rtfThresholdsFile(std::string_view panel) const {
    return getPanelRtfFile(panel, "THRSHLDS.RTF");
}

std::string EngineDirectories::boardRtfDirectory(std::string_view panel, std::string_view board) {
    return getBoardRtfDirectory(panel, board);
}

std::string EngineDirectories::reportCadFile(std::string_view panel, std::string_view board) {
    return boardRtfDirectory(panel, board) + "\\RPTCAD.RTF";
}

// The load tree's THRSHLDS.RTF; rtfThresholdsFile names the one in the RTF tree.
std::string EngineDirectories::panelThresholdsFile(const char* panel) { return getPanelThresholdsFile(panel); }

std::string EngineDirectories::panelBoardFile(const char* panel) { return getBoardFile(panel); }
