/*
 * Computes the size of a surface-map grid and the name of the cell at a point, by two different
 * methods: grid counts divide and round, while cell names count steps of repeated addition. Both
 * entry points check the spacing before they use it, because the division and the stepping loop
 * rely on a positive finite value.
 */
#include "app/mdlMainSurfaceMapCells.h"

#include <cmath>
#include <limits>

#include "compat/Error.h"
#include "compat/Numbers.h"

namespace mdlMain {
namespace {

constexpr std::array<std::string_view, 50> kRowLetters = {
    "A",  "B",  "C",  "D",  "E",  "F",  "G",  "H",  "I",  "J",  "K",  "L",  "M",  "N",  "O",  "P",  "Q",
    "R",  "S",  "T",  "U",  "V",  "W",  "X",  "Y",  "Z",  "AA", "AB", "AC", "AD", "AE", "AF", "AG", "AH",
    "AI", "AJ", "AK", "AL", "AM", "AN", "AO", "AP", "AQ", "AR", "AS", "AT", "AU", "AV", "AW", "AX"};

std::string shown(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v < 0 ? "-Infinity" : "Infinity";
    return compat::generalNumberText(v);
}

void checkSpacing(double spacing, const char* source) {
    // The negated comparison also refuses NaN, which compares false with everything.
    if (!(spacing > 0) || !std::isfinite(spacing))
        throw compat::Error(compat::err::InvalidArgument, source,
                            "The surface-map grid spacing must be a positive number, not " + shown(spacing) + ".");
}

// Spacing steps from 0 until the running sum reaches `value`, at least 1.
int16_t stepCount(double value, double spacing, const char* source) {
    int32_t n = 0;
    // With spacing 0.5 a value of 1.0 stops at n = 2, since the sum 1.0 is no longer below it; 1.2
    // needs a third step.
    for (double sum = 0; sum < value; sum += spacing) {
        // This limit also ends the loop for an infinite value, or for a spacing too small to
        // change the sum.
        if (++n > std::numeric_limits<int16_t>::max())
            throw compat::Error(compat::err::Overflow, source, "Overflow: more than 32767 surface-map grid cells.");
    }
    // Zero, negative and NaN values never enter the loop and land in cell 1.
    return static_cast<int16_t>(n == 0 ? 1 : n);
}

int16_t gridCount(double extent, double spacing, const char* what) {
    if (extent < 0)
        throw compat::Error(compat::err::InvalidArgument, "mdlMain:getSurfaceMapGridCounts",
                            std::string("The board's ") + what + " extent must not be negative, not " +
                                shown(extent) + ".");
    // With spacing 10, an extent of 104 gives 10.8 and so 11 cells; 100.5 gives 10.45 and so 10.
    // An extent of 0 gives no cells.
    return compat::toInt16(extent / spacing + 0.4);
}

}  // namespace

const std::array<std::string_view, 50>& getSurfaceMapRowLetters() { return kRowLetters; }

SurfaceMapGridCounts getSurfaceMapGridCounts(double xExtent, double yExtent, double spacing) {
    checkSpacing(spacing, "mdlMain:getSurfaceMapGridCounts");
    SurfaceMapGridCounts counts;
    counts.intRows = gridCount(yExtent, spacing, "Y");
    counts.intCols = gridCount(xExtent, spacing, "X");
    return counts;
}

std::string getSurfaceMapCellName(double x, double y, double spacing) {
    static constexpr const char* source = "mdlMain:getSurfaceMapCellName";
    checkSpacing(spacing, source);
    const int16_t column = stepCount(x, spacing, source);
    const int16_t row = stepCount(y, spacing, source);
    if (row > static_cast<int16_t>(kRowLetters.size()))
        throw compat::Error(compat::err::SubscriptOutOfRange, source,
                            "Subscript out of range: the surface-map grid has no row letter beyond \"AX\" (row " +
                                std::to_string(row) + ").");
    // Rows count from 1 and the table from 0: row 27 takes index 26, "AA".
    std::string name(kRowLetters[static_cast<size_t>(row) - 1]);
    name += std::to_string(column);
    return name;
}

}  // namespace mdlMain
