#pragma once
// The export state of mdlNDFWrite and the lookups over it: the unit table and
// its factors, the NDF pad-shape letters, the used-subtype register and the
// board-side flags.

#include <cstdint>
#include <string>
#include <string_view>

#include "ndf/NdfExportState.h"
#include "ndfcheck/NdfText.h"

class clsBoard;

namespace mdlNDFWrite {

namespace detail {
extern NdfExportState g_exportState;
}

// The one export state (inline, as the writers ask for it per field).
inline NdfExportState& exportState() { return detail::g_exportState; }

// Resets the export state for a new export: fills the unit table, reads the
// page unit from the CAD viewer (member 53), makes a new empty used-subtype
// register and empty extent tables, clears the export panel and board and both
// side flags. The split table and the feedback stay. Error 5 when the viewer
// refuses the page unit.
void buildUnitTable();

// The factor that turns a length in unit `from` into unit `to` (codes 0 to 4);
// error 9 naming the code for any other.
double getUnitFactor(int16_t from, int16_t to);

// A model length (page units) in mils, rounded to three decimals (halves to even).
inline double toMils(double pageUnits) { return NdfText::round3(pageUnits * exportState().milsFactor); }
// toMils written as number text.
void appendMils(std::string& line, double pageUnits);
// A length in mils expressed in the page unit.
double milsToPageUnits(double mils);

// "Rectangle" R, "Square" Sq, "Circle" and "Round" C, "Oblong" Ob, anything else U (letter case counts).
std::string getShapeCode(std::string_view shapeName);
// The same as a view of a constant, for writers that copy it into a line.
std::string_view shapeCodeOf(std::string_view shapeName);

// Records the pair in the register: the family is added when missing, the
// subtype under it when missing, numbered by its family's count plus one. An
// empty name is added without a key, so it is never found again.
void markSubtypeUsed(const std::string& family, const std::string& subtype);
// True when the register holds the pair (keys without regard to case).
bool isSubtypeUsed(const std::string& family, const std::string& subtype);

// Sets blnTopSideUsed and blnBottomSideUsed for the board: a tested subtype pin
// (family not "No Test" or "No Load", any case) counts for the side it is
// inspected from (both sides: the component's surface "T" or "B"), an
// inspection zone for the top when its surface begins with "T", else for the bottom.
void findBoardSides(const clsBoard& board);

}  // namespace mdlNDFWrite
