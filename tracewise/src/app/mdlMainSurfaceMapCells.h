#pragma once
// The square grid of a board side's surface map and the names of its cells: a
// row letter "A" to "AX" chosen by Y, bottom row first, followed by the column
// number chosen by X ("C12": third row, twelfth column). The grid starts at the
// board's origin; a point on a grid line belongs to the cell below it or to its
// left, and a point at or below 0 to the first row or column.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace mdlMain {

struct SurfaceMapGridCounts {
    int16_t intRows = 0;
    int16_t intCols = 0;
};

// The 50 row letters in row order.
const std::array<std::string_view, 50>& getSurfaceMapRowLetters();

// Rows and columns covering the extents: extent / spacing + 0.4, rounded to the
// nearest whole number, halves to even (a remainder under a tenth of a cell
// stays uncovered). Error 5 for a spacing that is not a positive finite number
// or a negative extent, error 6 for a count beyond 32767.
SurfaceMapGridCounts getSurfaceMapGridCounts(double xExtent, double yExtent, double spacing);

// The name of the cell holding (x, y). The column and row counts grow by
// repeated addition of the spacing until they reach or pass the coordinate.
// Error 5 at once for a spacing that is not a positive finite number, error 6
// for a count beyond 32767, error 9 for a row beyond the 50th.
std::string getSurfaceMapCellName(double x, double y, double spacing);

}  // namespace mdlMain
