/*
 * Turns one alignment point into 17 grid cells and back. at() makes a row from page-unit numbers,
 * text() joins the cells with tabs, and append() and write() put them into a grid together with
 * the unrounded centre as row data. read() takes the cells back by position and prefers that
 * centre to the displayed X and Y. The cell order in text(), the indexes in read(), both header
 * strings and kCells have to change together.
 */
#include "steps/selectalignmentpoints/AlignmentRow.h"

#include <any>
#include <cmath>
#include <vector>

#include "app/mdlFormatDataLists.h"
#include "model/mdlFormatDataUnits.h"
#include "compat/Numbers.h"
#include "ui/Grid.h"

namespace alignment {
namespace {

// Row data type, local to this source, so only append() and write() can attach a centre that
// read() recognises.
struct Centre {
    double x = 0;
    double y = 0;
};

constexpr int kCells = 17;

// Text that does not parse, or parses to infinity or NaN, counts as 0, so an empty cell does not
// stop read().
double number(const std::string& text) {
    double v = 0;
    return compat::tryParseRegionalNumber(text, v) && std::isfinite(v) ? v : 0;
}

// Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
int32_t whole(const std::string& text) { return static_cast<int32_t>(std::lround(number(text))); }

}  // namespace

bool isTopSide(int32_t side) { return side == 0 || side == 2; }

std::string groupHeader() {
    return "Device  \tPads  \tXLocation \tYLocation \tSurface\tX Min\tY Min\tX Max\tY Max\tPin FOV\tblnFiducial\t"
           "Pin Geo\tPin Data Pos\tBoard Data Pos\tGrpID\tSurface\tBoardName";
}

std::string pinListHeader() {
    return "Device\tPads\tXLoc\tYLoc\tMirror\tX Min\tY Min\tX Max\tY Max\tPin FOV\tblnFiducial\tPin GeoNum\t"
           "Pin DataPos\tBoard DataPos\tGroup ID\tSurface\tBoard Name";
}

// Only the centre, its texts and the side are filled; the pad box, FOV, names and group keep their
// defaults until the caller sets them.
AlignmentRow AlignmentRow::at(double pageX, double pageY, int16_t side) {
    AlignmentRow r;
    r.x = pageX;
    r.y = pageY;
    r.xText = mdlFormatData::formatPageUnitsProjectUnits(pageX);
    r.yText = mdlFormatData::formatPageUnitsProjectUnits(pageY);
    r.side = side;
    r.sideLetter = mdlFormatData::sideIndexToLetter(side);
    return r;
}

std::string AlignmentRow::text() const {
    const std::vector<std::string> cells = {component,
                                            pin,
                                            xText,
                                            yText,
                                            std::to_string(side),
                                            compat::regionalNumberText(xMin),
                                            compat::regionalNumberText(yMin),
                                            compat::regionalNumberText(xMax),
                                            compat::regionalNumberText(yMax),
                                            std::to_string(fov),
                                            fiducial ? "True" : "False",
                                            std::to_string(boardGeometry),
                                            std::to_string(dataPosition),
                                            boardId,
                                            std::to_string(group),
                                            sideLetter,
                                            boardName};
    std::string out;
    for (size_t i = 0; i < cells.size(); ++i) {
        if (i) out += '\t';
        out += cells[i];
    }
    return out;
}

AlignmentRow AlignmentRow::read(const ui::Grid& grid, int r) {
    AlignmentRow row;
    // A grid with fewer columns yields empty text, which number() and whole() then turn into 0.
    const auto cell = [&](int c) -> std::string { return c < grid.cols() ? grid.text(r, c) : std::string(); };
    row.component = cell(0);
    row.pin = cell(1);
    row.xText = cell(2);
    row.yText = cell(3);
    row.side = static_cast<int16_t>(whole(cell(4)));
    row.xMin = number(cell(5));
    row.yMin = number(cell(6));
    row.xMax = number(cell(7));
    row.yMax = number(cell(8));
    row.fov = whole(cell(9));
    row.fiducial = cell(10) == "True";
    row.boardGeometry = whole(cell(11));
    row.dataPosition = whole(cell(12));
    row.boardId = cell(13);
    row.group = static_cast<int16_t>(whole(cell(14)));
    row.sideLetter = cell(15);
    row.boardName = cell(16);
    // The pointer form of any_cast gives null for empty or foreign row data instead of throwing.
    // That selects the conversion below, which is exact only to the displayed decimals.
    if (const auto* c = std::any_cast<Centre>(&grid.rowData(r))) {
        row.x = c->x;
        row.y = c->y;
    } else {
        row.x = mdlFormatData::projectUnitsToPageUnits(number(row.xText));
        row.y = mdlFormatData::projectUnitsToPageUnits(number(row.yText));
    }
    return row;
}

int AlignmentRow::append(ui::Grid& grid) const {
    // Columns are only added here, so a wider grid keeps its extra ones.
    if (grid.cols() < kCells) grid.setCols(kCells);
    grid.addItem(text());
    const int r = grid.rows() - 1;
    grid.setRowData(r, Centre{x, y});
    return r;
}

void AlignmentRow::write(ui::Grid& grid, int r) const {
    const std::string all = text();
    size_t at = 0;
    for (int c = 0; c < kCells; ++c) {
        const size_t tab = all.find('\t', at);
        grid.setText(r, c, all.substr(at, tab == std::string::npos ? std::string::npos : tab - at));
        // After the last tab the position moves to the end of the text, where substr still gives
        // an empty cell rather than throwing.
        at = tab == std::string::npos ? all.size() : tab + 1;
    }
    grid.setRowData(r, Centre{x, y});
}

}  // namespace alignment
