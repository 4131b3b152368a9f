// A grid cell's list on the screen, opened and closed as a person does it
// through the Qt layer (link tw_steps_qt_testing).
#pragma once

#include <string>

namespace ui {
class Grid;
namespace qt {
class QtFormHost;
}
}  // namespace ui

namespace steps_test {

// Opens the list of the grid's cell (r, c) by a click and by F2 (Space where
// the form opens the cell's editor on it) and closes it
// without a move, by Enter, by a click away and by Escape: the list shows the
// cell's value current each time and the cell keeps its value. The grid's
// window must be shown. `byKeys` false: the list opens by the mouse only.
void expectCellsListKeepsTheValue(ui::qt::QtFormHost& host, ui::Grid& grid, int r, int c, bool byKeys = true);

// Opens the cell's list by the keys and takes the entry after the value by Down and
// Enter (before it by Up, when the value is the last entry): returns that entry.
std::string stepInCellsList(ui::qt::QtFormHost& host, ui::Grid& grid, int r, int c);

}  // namespace steps_test
