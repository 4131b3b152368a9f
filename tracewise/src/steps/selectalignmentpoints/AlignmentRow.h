#pragma once
// One row of an alignment-group grid or of the hidden pin list: 17 tab-separated
// cells (component, pin, X and Y as displayed, side code, the pad box in page
// units, pad FOV, fiducial flag, board geometry, data position, board id, group,
// side letter, board name). The exact page-unit centre rides along as row data,
// so a store never takes the rounded display texts back.

#include <cstdint>
#include <string>

namespace ui {
class Grid;
}

namespace alignment {

struct AlignmentRow {
    std::string component;
    std::string pin;
    std::string xText;  // display unit, project decimals
    std::string yText;
    int16_t side = 0;  // mirror code: 0 and 2 top, 1 and 3 bottom
    double xMin = 0;   // page units
    double yMin = 0;
    double xMax = 0;
    double yMax = 0;
    int32_t fov = 0;  // mils
    bool fiducial = false;
    int32_t boardGeometry = 0;
    int32_t dataPosition = 0;
    std::string boardId;
    int16_t group = 0;
    std::string sideLetter;
    std::string boardName;
    // The exact centre in page units.
    double x = 0;
    double y = 0;

    // The row for a point at (x, y) page units: the display texts and side
    // letter are made from the numbers.
    static AlignmentRow at(double pageX, double pageY, int16_t side);

    std::string text() const;
    // Reads row r; a row without centre data (an empty hidden row) gives the
    // display texts converted back.
    static AlignmentRow read(const ui::Grid& grid, int r);
    // Appends the row with its centre; returns its index.
    int append(ui::Grid& grid) const;
    // Replaces the cells of row r (and its centre).
    void write(ui::Grid& grid, int r) const;
};

// The 17 header cells of the group grids and of the hidden pin list.
std::string groupHeader();
std::string pinListHeader();

// Whether a cell of a number reads as the side on top (0 or 2).
bool isTopSide(int32_t side);

}  // namespace alignment
