/*
 * Turns a panel model into files on disk. The write methods take the bytes from runtimefiles and
 * the folder from the directory methods, and hand both to writeFile, which creates the folder and
 * replaces the file. There are two trees, the RTF tree and the load tree, which coincide unless
 * CAD flag bit 0 is set; the thresholds and RPTCAD.RTF go into both, but are written once when the
 * paths are equal. The roots are the only state, so each step can also be run alone.
 */
#include "runtimefiles/RuntimeFolderWriter.h"

#include <cstdio>
#include <optional>

#include "compat/Error.h"
#include "compat/TextFile.h"
#include "hashnamer/hashnamer.h"
#include "runtimefiles/RuntimeFiles.h"

namespace fs = std::filesystem;

// Panel and board folders in both trees get their names here, so one setting switches them all
// together.
std::string RuntimeFolderWriter::folderName(std::string_view name) const {
    return roots_.hashNames ? hashnamer::hashName(name) : std::string(name);
}

fs::path RuntimeFolderWriter::panelRtfDirectory(std::string_view panel) const { return roots_.rtf / folderName(panel); }

fs::path RuntimeFolderWriter::boardRtfDirectory(std::string_view panel, std::string_view board) const {
    return panelRtfDirectory(panel) / folderName(board);
}

// With flags 1, major 3 and minor 7 the folder is CADVER03.07/RTF below the panel's CAD folder.
// Other flag bits do not matter: flags 2 still gives the RTF tree.
fs::path RuntimeFolderWriter::panelLoadDirectory(std::string_view panel) const {
    if ((roots_.cadFlags & 1) == 0) return panelRtfDirectory(panel);
    char version[32];
    std::snprintf(version, sizeof version, "CADVER%02d.%02d", static_cast<int>(roots_.cadMajor),
                  static_cast<int>(roots_.cadMinor));
    return roots_.cad / folderName(panel) / version / "RTF";
}

fs::path RuntimeFolderWriter::boardLoadDirectory(std::string_view panel, std::string_view board) const {
    return panelLoadDirectory(panel) / folderName(board);
}

void RuntimeFolderWriter::writeFile(const fs::path& file, const void* data, std::size_t size) {
    std::error_code ec;
    // A folder that already exists is no error, so every write can pass through here. The error
    // code form lets a failure be reported as compat::Error with the folder's name.
    fs::create_directories(file.parent_path(), ec);
    if (ec)
        throw compat::Error(compat::err::FileAccess, "RuntimeFolderWriter",
                            "Cannot create the folder " + file.parent_path().string() + ": " + ec.message());
    compat::AtomicFileWriter w(file);
    w.writeBytes(std::string_view(static_cast<const char*>(data), size));
    // The new file takes the old one's place only here, so a throw while writing leaves the old
    // file standing.
    w.commit();
}

void RuntimeFolderWriter::writeFile(const fs::path& file, const std::vector<uint8_t>& bytes) {
    writeFile(file, bytes.data(), bytes.size());
}

void RuntimeFolderWriter::writeFile(const fs::path& file, const std::string& bytes) {
    writeFile(file, bytes.data(), bytes.size());
}

// Files are replaced one by one, not as a set: if a step throws, those already written stay and
// the later steps do not run.
void RuntimeFolderWriter::write(const RuntimePanel& panel) const {
    compat::FolderSyncBatch batch;  // each folder synced once
    writePanelFiles(panel);
    for (std::size_t i = 0; i < panel.boards.size(); ++i) writeBoardFiles(panel, i, panel.boards[i].name);
    writeCalibrationFiles(panel);
    writeSwitchFiles(panel);
}

void RuntimeFolderWriter::writePanelFiles(const RuntimePanel& panel) const {
    const fs::path load = panelLoadDirectory(panel.name);
    const fs::path rtf = panelRtfDirectory(panel.name);
    writeFile(load / "PANEL.RTF", runtimefiles::panelFile(panel));
    if (panel.algoVer) writeFile(load / "ALGO_VER.RTF", runtimefiles::algoVerFile(*panel.algoVer));
    if (panel.thresholds) {
        // Formatted once, so that both copies hold the same bytes.
        const std::string text = runtimefiles::thresholdsFile(*panel.thresholds);
        writeFile(rtf / "THRSHLDS.RTF", text);
        if (load != rtf) writeFile(load / "THRSHLDS.RTF", text);
    }
    if (panel.neighbors) writeFile(rtf / "Neighbors.rtf", runtimefiles::neighborsFile(*panel.neighbors));
    // Last, as a compiler finishes: the engine reloads when the thresholds file is newer.
    writeFile(load / "BOARD.RTF", runtimefiles::boardFile(panel));
}

// The index picks the board and throws std::out_of_range when there is none, while the folder name
// is the caller's choice; write passes the board's own name.
void RuntimeFolderWriter::writeBoardFiles(const RuntimePanel& panel, std::size_t index,
                                          const std::string& folder) const {
    const RuntimeBoard& b = panel.boards.at(index);
    const fs::path load = boardLoadDirectory(panel.name, folder);
    for (const auto& [name, bytes] : b.tables()) writeFile(load / name, bytes);
    if (b.viewDz) writeFile(load / "VIEW_DZ.RTF", runtimefiles::viewDzFile(*b.viewDz));
    // This folder follows the board's second name and not the folder argument, so it can differ
    // from load.
    writeFile(boardLoadDirectory(panel.name, b.secondBoardName()) / "ALGO_CFG.RTF",
              runtimefiles::algoCfgFile(b.algoConfiguration()));
    writeFile(load / "FOV_XREF.RTF", runtimefiles::fovXrefFile(b.crossReference(), panel.calibrationObjectMode));
    // The board's own names are written as they stand, without a copy.
    std::optional<RuntimeBoard::ReportCad> made;
    // Exactly one of b.reportCad and made holds a value, and the choice below reads that one. The
    // made names are kept in a local so that they outlive the call that reads them.
    if (!b.reportCad) made = b.reportCadNames();
    const runtimefiles::Bytes reportCad = runtimefiles::reportCadFile(b.reportCad ? *b.reportCad : *made);
    writeFile(boardRtfDirectory(panel.name, folder) / "RPTCAD.RTF", reportCad);
    if (load != boardRtfDirectory(panel.name, folder)) writeFile(load / "RPTCAD.RTF", reportCad);
    if (b.learnedJoint) writeFile(load / "LRN_JNT.RTF", runtimefiles::learnedJointFile(*b.learnedJoint));
    if (b.learnedSubtype) writeFile(load / "LRN_SUBT.RTF", runtimefiles::learnedSubtypeFile(*b.learnedSubtype));
}

// The CALIB folder is not divided by panel, so a file of the same name from another panel is
// replaced. Lines that share a size and camera setting write the same file again with the same
// content.
void RuntimeFolderWriter::writeCalibrationFiles(const RuntimePanel& panel) const {
    const fs::path calib = calibDirectory();
    for (const RuntimeBoard& b : panel.boards)
        for (const auto& line : b.crossReference()) {
            // Rounded once, so that the file name and the table lookup use the same size. A line
            // of 19.6 mils with camera setting 2 gives TT020_2.DAT, or NFG020.DAT in calibration
            // object mode, where the setting plays no part.
            const int32_t fov = RuntimePanel::roundedFovMils(line.fovMils);
            char name[48];
            if (panel.calibrationObjectMode) {
                std::snprintf(name, sizeof name, "NFG%03d.DAT", static_cast<int>(fov));
                writeFile(calib / name, runtimefiles::frameGrabberFile(panel.frameGrabberTable(fov)));
            } else {
                std::snprintf(name, sizeof name, "TT%03d_%d.DAT", static_cast<int>(fov),
                              static_cast<int>(line.cameraSetting));
                writeFile(calib / name,
                          runtimefiles::thicknessTableFile(panel.thicknessTable(fov, line.cameraSetting)));
            }
        }
}

// The map's keys are used as file names directly, without folderName; an empty map writes nothing.
void RuntimeFolderWriter::writeSwitchFiles(const RuntimePanel& panel) const {
    for (const auto& [name, records] : panel.diagSwitches)
        writeFile(vozDirectory() / name, runtimefiles::diagSwitchFile(records));
}
