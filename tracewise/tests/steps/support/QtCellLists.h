// A grid cell's list on the screen, opened and closed as a person does it
// through the Qt layer (link tw_steps_qt_testing).
#pragma once

#include <functional>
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

// A click on the grid's cell (r, c) at its centre as a person makes it, far
// enough from the last click not to make a double click.
void clickCellOnScreen(ui::qt::QtFormHost& host, ui::Grid& grid, int r, int c);

// With the cell (r, c) current, two clicks on the blank area below the grid's
// rows under the cell's column, and two on the column's header (where the
// grid shows one), open no editor or list, keep the current cell and leave
// `state` as it was (every cell's text and colour when not given). The grid's
// window must be shown and its rows must leave room below them.
void expectClicksBesideTheCellChangeNothing(ui::qt::QtFormHost& host, ui::Grid& grid, int r, int c,
                                            const std::function<std::string()>& state = {});

}  // namespace steps_test
