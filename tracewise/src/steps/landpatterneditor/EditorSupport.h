#pragma once
// What the editor's parts and dialogs share: the project, the current board,
// the viewer, number texts, surfaces and the trapped-error box.

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "ui/Grid.h"
#include "ui/Text.h"

class clsBoard;
class clsPad;
class clsProject;
class frmStepAssignPackages;
namespace vxeditor {
class VxControl;
}

namespace lpeditor {

inline constexpr const char* kCrLf = "\r\n";

clsProject& project();
clsBoard& currentBoard();
vxeditor::VxControl& vx();
// The Assign Packages form (loaded, hidden while the editor is open), or null.
frmStepAssignPackages* assignPackages();

// A text box entered: its text selected from the start for the length of the trimmed text.
void selectTrimmedText(ui::Text& box);
// A line in the Assign Packages step log, of which the editor is a part.
void logLine(const std::string& text);
// "Cap", "MelfCap", "Res", "MelfRes", "Chip" or "Pcap", in any case.
bool isTwoTerminalFamily(const std::string& family);
// A number of the user's locale; false for any other text.
bool numeric(const std::string& text, double& value);
// A whole number of a cell (data positions, geometry numbers); 0 for any other text.
int32_t cellInt(const std::string& text);
// "Top", "Bottom", "Both" (any case) as side flags; any other text gives neither.
void surfaceFlags(const std::string& surface, bool& top, bool& bottom);
std::string surfaceText(bool top, bool bottom);
// A page-unit length as the display text, and that text read back as a number.
double displayValue(double pageUnits);
// The box of an error a procedure traps: its description, titled "form, procedure".
void showTrappedError(const std::string& form, const std::string& procedure, const std::string& description);
// The rows of a grid with that cell text, from row 1 (exact, or ignoring case).
int findDataRow(const ui::Grid& grid, int col, const std::string& text, bool caseSensitive);
// The pad's sizes from its stack's (`xSize` by `ySize`), as the pad lies in the
// frame of its own turn (mdlPadTurn::padTurn over the pad's shape and rotation,
// which must be set first, and the stack's turn, mdlCadImport::padStackTurn),
// as the CAD import gives them.
void takeStackSizes(clsPad& pad, double xSize, double ySize, double stackTurn);
// Positions of `names` in natural order ("1", "2", "10"); equal names keep their order.
std::vector<size_t> naturalOrder(const std::vector<std::string>& names);

}  // namespace lpeditor
