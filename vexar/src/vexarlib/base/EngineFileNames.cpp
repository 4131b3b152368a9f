/*
 * Composes the engine's directory and file names from the roots, hashed panel and board names and
 * fixed file names. Load-tree names go through getPanelLoadDirectory and RTF-tree names through
 * getPanelRtfDirectory, with each deeper level built on the one above. The results are only text
 * in Windows form; apart from readMachineId, which reads the machine's configuration, nothing here
 * touches the disk.
 */
#include <cstdio>
#include <fstream>
#include <vector>

#include "vexarlib/base/EngineFiles.h"
#include "vexarlib/base/EnginePaths.h"

std::string getPanelLoadFile(const char* panel, std::string_view file) {
    return getPanelLoadDirectory(panel) + "\\" + std::string(file);
}

// Only the board is hashed here; the file name added by getBoardLoadFile stays readable.
std::string getBoardLoadDirectory(const char* panel, std::string_view board) {
    return getPanelLoadDirectory(panel) + "\\" + hashName(board);
}

std::string getBoardLoadFile(const char* panel, std::string_view board, std::string_view file) {
    return getBoardLoadDirectory(panel, board) + "\\" + std::string(file);
}

// No separator is put in between, so the RTF root has to end with one.
std::string getPanelRtfDirectory(std::string_view panel) { return getRtfRoot() + hashName(panel); }

std::string getPanelRtfFile(std::string_view panel, std::string_view file) {
    return getPanelRtfDirectory(panel) + "\\" + std::string(file);
}

std::string getBoardRtfDirectory(std::string_view panel, std::string_view board) {
    return getPanelRtfDirectory(panel) + "\\" + hashName(board);
}

std::string getBoardRtfFile(std::string_view panel, std::string_view board, std::string_view file) {
    return getBoardRtfDirectory(panel, board) + "\\" + std::string(file);
}

// The number follows the extension directly: extension "C" and number 3 end the name in ".C3".
std::string getNumberedFileName(std::string_view name, std::string_view directory, std::string_view extension,
                                int32_t number) {
    std::string dir;
    if (!directory.empty() && directory.back() == '\\') {
        dir.assign(directory);
    } else {
        // A directory without a closing backslash gets one on both sides, so "tmp" becomes
        // "\tmp\". Pass a full path with its closing backslash to have it used as it is.
        dir.push_back('\\');
        dir.append(directory);
        dir.push_back('\\');
    }
    return dir + hashName(name) + "." + std::string(extension) + std::to_string(number);
}

std::string getResultCopyName(std::string_view name, int32_t number) {
    return getNumberedFileName(name, getResRoot(), "C", number);
}

// Only the first part is hashed. The second follows with no separator, so the caller includes any
// it wants.
std::string getResFileName(std::string_view first, std::string_view second) {
    return getResRoot() + hashName(first) + std::string(second) + ".RES";
}

// Counts up the number at the end of a name, within 0 to 99. A name without digits counts as 0, so
// "LOT" gives "LOT1".
std::string nextNumberedName(std::string_view name) {
    std::size_t digits = name.size();
    while (digits > 0 && name[digits - 1] >= '0' && name[digits - 1] <= '9') --digits;
    long value = 0;
    // Reducing at each digit keeps a long run of digits from overflowing; only the last two count,
    // so "LOT123" gives "LOT24".
    for (std::size_t i = digits; i < name.size(); ++i) value = (value * 10 + (name[i] - '0')) % 100;
    // 99 wraps to 0, and leading zeros are lost: "LOT99" gives "LOT0" and "LOT007" gives "LOT8".
    return std::string(name.substr(0, digits)) + std::to_string((value + 1) % 100);
}

// Each use defines one function declared in EngineFiles.h, so a new file needs a line here and a
// declaration there.
#define TW_PANEL_FILE(fn, file) \
    std::string fn(const char* panel) { return getPanelLoadFile(panel, file); }
TW_PANEL_FILE(getPanelFile, "PANEL.RTF")
TW_PANEL_FILE(getBoardFile, "BOARD.RTF")
TW_PANEL_FILE(getPanelThresholdsFile, "THRSHLDS.RTF")
TW_PANEL_FILE(getAlgoVerRtfFile, "ALGO_VER.RTF")
#undef TW_PANEL_FILE

#define TW_BOARD_FILE(fn, file) \
    std::string fn(const char* panel, std::string_view board) { return getBoardLoadFile(panel, board, file); }
TW_BOARD_FILE(getSliceZsFile, "SLICE_ZS.RTF")
TW_BOARD_FILE(getViewListFile, "VIEWLIST.RTF")
TW_BOARD_FILE(getViewDzFile, "VIEW_DZ.RTF")
TW_BOARD_FILE(getSubviewsFile, "SUBVIEWS.RTF")
TW_BOARD_FILE(getJointListFile, "JOINTLST.RTF")
TW_BOARD_FILE(getAlgoCfgFile, "ALGO_CFG.RTF")
TW_BOARD_FILE(getSliceAlgFile, "SLICEALG.RTF")
TW_BOARD_FILE(getAlgoListFile, "ALGOLIST.RTF")
TW_BOARD_FILE(getFovXrefFile, "FOV_XREF.RTF")
TW_BOARD_FILE(getLearnedJointFile, "LRN_JNT.RTF")
TW_BOARD_FILE(getLearnedSubtypeFile, "LRN_SUBT.RTF")
TW_BOARD_FILE(getReportCadLoadFile, "RPTCAD.RTF")
#undef TW_BOARD_FILE

std::string getMatAutoFile(std::string_view panel) { return getPanelRtfFile(panel, "MAT_AUTO.RTF"); }
// Same file name as getPanelThresholdsFile, but in the RTF tree instead of the load tree.
std::string getRtfThresholdsFile(std::string_view panel) { return getPanelRtfFile(panel, "THRSHLDS.RTF"); }
// The temporary learned files lie in the RTF tree, whereas getLearnedJointFile and
// getLearnedSubtypeFile point into the load tree.
std::string getLearnedJointTempFile(std::string_view panel, std::string_view board) {
    return getBoardRtfFile(panel, board, "LRN_JNT.TMP");
}
std::string getLearnedSubtypeTempFile(std::string_view panel, std::string_view board) {
    return getBoardRtfFile(panel, board, "LRN_SUBT.TMP");
}

std::string getMachineThresholdsFile() { return getConfigDirectory() + "algorithms\\" + "machineThresholds.cfg"; }
std::string getRailAdjFile() { return getCalibDirectory() + "RAILADJ.DAT"; }

// The first number is padded to three digits and the second is not: 7 and 2 give "TT007_2.DAT". A
// wider first number is not cut.
std::string getSolderThicknessTableFile(int32_t first, int32_t second) {
    char name[48];
    std::snprintf(name, sizeof name, "TT%03d_%d.DAT", static_cast<int>(first), static_cast<int>(second));
    return getCalibDirectory() + name;
}

std::string getFgFovFile(int32_t fovSize) {
    char name[32];
    std::snprintf(name, sizeof name, "FG%03d.DAT", static_cast<int>(fovSize));
    return getCalibDirectory() + name;
}

std::string getNfgFovFile(int32_t fovSize) {
    char name[32];
    std::snprintf(name, sizeof name, "NFG%03d.DAT", static_cast<int>(fovSize));
    return getCalibDirectory() + name;
}

// The file name is joined straight to the root, which must therefore end with a separator.
#define TW_VOZ_FILE(fn, file) \
    std::string fn() { return getVozRoot() + file; }
TW_VOZ_FILE(getResFmtFile, "RESFMT.DAT")
TW_VOZ_FILE(getDResFmtFile, "DRESFMT.DAT")
TW_VOZ_FILE(getCustDefNorFile, "CUSTDEF.NOR")
TW_VOZ_FILE(getCustDefDiaFile, "CUSTDEF.DIA")
TW_VOZ_FILE(getAlgoVerFile, "ALGO_VER.DAT")
TW_VOZ_FILE(getFamAlgNmFile, "FAMALGNM.DAT")
TW_VOZ_FILE(getDefaultThresholdsFile, "DFLT_THR.DAT")
TW_VOZ_FILE(getDiagBitsFile, "DIAGBITS.MRF")
TW_VOZ_FILE(getLearnSubtypeBitsFile, "LRNSTBIT.MRF")
TW_VOZ_FILE(getLearnJointBitsFile, "LRNJBIT.MRF")
TW_VOZ_FILE(getMeasBitsFile, "MEASBITS.MRF")
#undef TW_VOZ_FILE

std::string getCustDefName() { return "CUSTDEF"; }

// The key must start its line and match in case. A line over 4096 characters ends the reading, so
// a key after it is not found.
std::string readMachineId() {
    std::vector<std::string> lines;
    if (!enginepaths::readLines(getRelRoot() + "config\\machine.cfg", 4096, lines)) return {};
    const std::string key = "MachineId=";
    for (const auto& line : lines) {
        if (line.compare(0, key.size(), key) != 0) continue;
        std::string value = line.substr(key.size());
        // The first matching line decides: a value of 32 characters gives an empty id, even if a
        // later line holds a shorter one.
        return value.size() > 31 ? std::string() : value;
    }
    return {};
}
