#pragma once
// The split table of an export. The panel program gives every component one
// package, land pattern, family, subtype and side; the model gives them per
// pin. Before any file is written the export splits each packaged component
// into pin groups (pins that share family, subtype, side and test marker; a pin
// whose pad lies off the 90-degree grid alone) and records them per board and
// package in exportState().g_colSplitBoards, which every writer then reads.
//
// Three passes, in this order: buildSplitTable, assignSplitLandPatternIndexes,
// assignSplitValidNames. Then, in debug mode, writeSplitDump. Besides them the
// board extent tables and the board-side placements of a board instance.

#include <cstdint>
#include <filesystem>
#include <memory>

class clsComponent;
class clsLandPattern;
class clsPanel;
class clsSplitBoard;

namespace mdlNDFWrite {

// Builds a new split table from the board instances of the export panel, one
// record per distinct board. False when a pin has no side (after the message
// "Comp/Pin {...} is not assigned to a surface."); the table then keeps what
// was added. A missing land pattern or pad raises an error naming board,
// component and pin.
bool buildSplitTable();
// Splits one component into its pin groups and records them under the split
// board. `landPattern` may be none: the first pin then raises the error.
bool splitComponentPins(const clsComponent& component, const std::shared_ptr<clsLandPattern>& landPattern,
                        clsSplitBoard& splitBoard);
// Numbers, per land-pattern name (letter case counts), the distinct pin lists
// met with it in table order; each split land pattern takes its pin list's number.
void assignSplitLandPatternIndexes();
// The names the files write: packages through identifier type "i", land
// patterns "g", component references "c".
void assignSplitValidNames();

// The split table as an indented text, "SplitDump.DAT" in the folder; no trailer.
void writeSplitDump(const std::filesystem::path& panelFolder);

// Fills g_dictBoardXExtents and g_dictBoardYExtents from the boards of the
// panel's board instances (board name -> extent; the last board of a name wins).
void fillBoardExtentTables(const clsPanel& panel);

// Side A and side B of a board instance as panel.ndf writes them: locations in
// mils and rotations in degrees, from the instance's place (page units),
// rotation, mirror flag (1 and 3 mirror), the panel width and the board width.
// Side A's location is always set. False when the rotation lies within 0.1
// degree of none of 0, 90, 180 and 270: the other outputs are then left as they were.
bool getBoardSidePlacements(double x, double y, double rotation, int16_t mirror, double panelWidth, double boardWidth,
                            double& sideAX, double& sideAY, double& sideBX, double& sideBY, double& sideARotation,
                            double& sideBRotation);

}  // namespace mdlNDFWrite
