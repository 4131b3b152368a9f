#pragma once
// The single-board master of the Test As Single Board export: a temporary
// panel "brdMaster" with one instance of one master board (key "-111") that
// holds the content of every board instance of the current panel, moved,
// turned and mirrored as the instance lies on the panel. The composition only
// adds to the open project; a guard made with it removes exactly what it
// added when it ends, on every path, errors included.

#include <memory>
#include <string>

class clsBoard;
class clsComponent;
class clsPanel;

namespace mdlNDFWrite {

inline constexpr const char* kMasterPanelKey = "brdMaster";
inline constexpr const char* kMasterBoardKey = "-111";

class MasterBoardGuard {
public:
    MasterBoardGuard() = default;
    ~MasterBoardGuard();
    MasterBoardGuard(const MasterBoardGuard&) = delete;
    MasterBoardGuard& operator=(const MasterBoardGuard&) = delete;

    // Removes the master board and panel now (when still in the project).
    void removeMaster();

    void addedPanel(std::shared_ptr<clsPanel> panel) { panel_ = std::move(panel); }
    void addedBoard(std::shared_ptr<clsBoard> board) { board_ = std::move(board); }

private:
    std::shared_ptr<clsPanel> panel_;
    std::shared_ptr<clsBoard> board_;
};

// The message refusing the export when the open project already holds the
// panel key "brdMaster" or the board key "-111"; empty when both are free.
std::string masterKeyConflict();

// Builds the master panel from `panel` (the current panel) and returns it, and
// keeps the master board and its copies in the export state (masterBoard,
// masterCopies) for what is said of the export later. The guard holds what was
// added to the project. Errors of the model (an instance of a board the
// project lacks, a first board with fewer than three alignment groups when the
// panel has none) leave naming what is missing.
std::shared_ptr<clsPanel> composeMasterBoard(const clsPanel& panel, MasterBoardGuard& guard);

// The project's board and component that a component of an exported board
// stands for: for a copy on the master board of the last composition, the
// board of the instance it copies and the copied component; else the board
// and the component themselves.
struct ProjectComponent {
    const std::string& board;
    const clsComponent& component;
};
ProjectComponent projectComponentOf(const clsBoard& board, const clsComponent& component);

}  // namespace mdlNDFWrite
