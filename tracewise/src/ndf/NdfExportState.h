#pragma once
// What one NDF export shares between its passes and its file writers: the CAD
// page unit and the unit table, the export panel and the board being written,
// the used-subtype register with the side flags of the board examined last,
// the board extent tables and the split table. One object
// (mdlNDFWrite::exportState()), reset by mdlNDFWrite::buildUnitTable at the
// start of every export and left filled until the next one.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include <unordered_map>

#include "compat/OrderedDictionary.h"

class clsBoard;
class clsComponent;
class clsPanel;
class colSplitBoards;
class colSubtypeNameNumbers;
class NdfFeedback;

class NdfExportState {
public:
    // Unit codes: 0 inch, 1 mil, 2 millimetre, 3 a 1016th of an inch, 4 10 nanometres.
    static constexpr int kUnitCount = 5;

    int16_t intPageUnit = 1;  // the CAD data's page unit (viewer member 53)
    // unitTable[from][to]: the factor that turns a length in `from` into `to`.
    std::array<std::array<double, kUnitCount>, kUnitCount> unitTable{};
    double milsFactor = 1;  // unitTable[intPageUnit][1]
    // Every (family, subtype) the export meets; subtypes.ndf lists only these.
    std::shared_ptr<::colSubtypeNameNumbers> colUsedSubtypes;
    std::shared_ptr<clsPanel> g_clsExportPanel;
    std::shared_ptr<clsBoard> g_clsExportBoard;
    // Inspected content on side A (top) and side B (bottom) of the board findBoardSides examined last.
    bool blnTopSideUsed = false;
    bool blnBottomSideUsed = false;
    // Board name (letter case counts) -> its X and Y extent, in page units.
    compat::OrderedDictionary<double> g_dictBoardXExtents;
    compat::OrderedDictionary<double> g_dictBoardYExtents;
    // The split table of the export panel; none before the first export.
    std::shared_ptr<::colSplitBoards> g_colSplitBoards;
    // The components the split table leaves out, each "board B, U5: " and the
    // reason; made anew with the table.
    std::vector<std::string> componentsLeftOut;
    // The alignment and thickness points board.ndf cannot name (no portion of
    // their component holds the pin), each "board B, alignment group 2: U1 A7"; shown
    // with the export's outcome.
    std::vector<std::string> groupPointsLeftOut;
    // What findBoardSides found per board in this export (the pins do not change
    // while an export runs). The board's component and zone collections are held,
    // so a board found again under the same address with other collections is
    // examined anew.
    struct BoardSides {
        std::shared_ptr<const void> components, families;
        bool top = false, bottom = false;
    };
    std::unordered_map<const clsBoard*, BoardSides> boardSides;
    // Test As Single Board: the master board the export wrote and, per component
    // copy on it, the project's board (its name) and component it copies. Kept
    // after the export, so what the compiler says of a copy names the project's
    // component; none for a panel export.
    struct MasterCopy {
        std::string board;
        std::shared_ptr<const clsComponent> component;
    };
    std::shared_ptr<clsBoard> masterBoard;
    std::unordered_map<const clsComponent*, MasterCopy> masterCopies;
    // The panel folder's own name while the driver writes its program in a folder
    // beside it; the instances' runtime folders are named after it. Empty: the
    // folder written is the panel folder itself.
    std::string panelFolderName;
    // Where progress and messages go; not reset by buildUnitTable. None: nothing is shown.
    NdfFeedback* feedback = nullptr;
};
