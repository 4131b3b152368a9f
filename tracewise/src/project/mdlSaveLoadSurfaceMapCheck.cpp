/*
 * Walks the board instances of the current panel, numbers the distinct board names in order of
 * first use and looks for two folders per number, one for each side. The paths are rebuilt from
 * hashed names: the project name gives the panel folder, and the board name, side letter and
 * number give the folder of the side. A side that has no folder or no file is passed over without
 * a message.
 */
#include "project/mdlSaveLoadSurfaceMapCheck.h"

#include <filesystem>
#include <vector>

#include "app/mdlMainEnvironment.h"
#include "app/mdlMainHashName.h"
#include "app/mdlMainMessageBox.h"
#include "compat/Paths.h"
#include "model/clsBoard.h"
#include "model/clsBoardInstance.h"
#include "model/clsPanel.h"
#include "model/clsProject.h"
#include "model/colBoardInstances.h"
#include "model/colBoards.h"
#include "model/colPanels.h"
#include "model/mdlModelRefs.h"
#include "ndfcheck/mdlPackageChecksum.h"
#include "project/mdlCadImport.h"

namespace mdlSaveLoad {
namespace {

bool folderExists(const std::string& path) {
    const std::filesystem::path found = compat::resolveCaseInsensitive(path);
    // The error_code overload turns a failed query into false instead of an exception, so a path
    // that cannot be examined counts as absent.
    std::error_code ignored;
    return !found.empty() && std::filesystem::is_directory(found, ignored);
}

bool fileExists(const std::string& path) {
    const std::filesystem::path found = compat::resolveCaseInsensitive(path);
    std::error_code ignored;
    return !found.empty() && std::filesystem::is_regular_file(found, ignored);
}

void checkSide(const std::string& panelFolder, const clsBoard& board, int32_t number, bool top,
               const SurfaceMapLoader& loadSurfaceMap) {
    // Board MAIN with number 2 hashes MAIN_A2 for the top and MAIN_B2 for the bottom, so a wrong
    // number would look for another folder.
    const std::string folder =
        panelFolder + "/" + mdlMain::getHashName(board.strName + (top ? "_A" : "_B") + std::to_string(number), 8);
    const std::string file = folder + "/surfmap.ndf";
    if (!folderExists(folder) || !fileExists(file)) return;
    if (mdlPackage::verifyFileChecksum(file)) {
        loadSurfaceMap(file, mdlCadImport::geometryNumber(board.intGeometrynumber, "board " + board.strName), top);
        return;
    }
    // The message does not end the check: the other side and the remaining boards still follow.
    mdlMain::showMessageBox("File: " + file + " was edited out of " + "Tracewise" + " and cannot be loaded.",
                            ui::MsgButtons::Ok, ui::MsgIcon::None);
}

}  // namespace

void checkSurfaceMapFiles(const SurfaceMapLoader& loadSurfaceMap) {
    const clsProject& project = mdlModel::objectRef(gProject, "gProject");
    if (project.intCurrentPanelGeometryNumber <= 0) return;
    const auto& panel = mdlModel::objectRef(
        mdlModel::objectRef(project.colPanels(), "colPanels").Item(std::to_string(project.intCurrentPanelGeometryNumber)),
        "clsPanel");
    const colBoardInstances& instances = mdlModel::objectRef(panel.colBoardInstances(), "colBoardInstances");
    const colBoards& boards = mdlModel::objectRef(project.colBoards(), "colBoards");
    // The board names in the order the instances first use them: slot n is board number n.
    std::vector<std::string> seen(static_cast<std::size_t>(instances.Count()) + 1);
    for (const auto& instance : instances) {
        const std::string panelFolder = mdlMain::g_strNdfRoot + "/" + mdlMain::getHashName(project.strName, 8);
        if (!folderExists(panelFolder)) continue;
        const auto& board = mdlModel::objectRef(boards.Item(std::to_string(instance->intGeometrynumber)), "clsBoard");
        // Stops at the board's own name or at the first empty slot. Instances of MAIN, AUX, MAIN
        // fill slots 0 and 1, checked as numbers 1 and 2; the third finds MAIN in slot 0 and is
        // skipped.
        std::size_t slot = 0;
        while (slot < seen.size() && !seen[slot].empty() && seen[slot] != board.strName) ++slot;
        if (slot == seen.size() || seen[slot] == board.strName) continue;
        const int32_t number = static_cast<int32_t>(slot) + 1;
        checkSide(panelFolder, board, number, true, loadSurfaceMap);
        checkSide(panelFolder, board, number, false, loadSurfaceMap);
        seen[slot] = board.strName;
    }
}

}  // namespace mdlSaveLoad
