#pragma once
// The order in which the view search takes the pad boxes of a group: by the
// lower left corner's x, then its y, then the order they come in. The
// coordinates become unsigned integers of the same order, so that a radix
// sort can order many thousand boxes without comparing doubles.

#include <cstdint>
#include <vector>

namespace boardcomp {

// A box's lower left corner in orderKey form and where the box stands.
struct CornerKey {
    uint64_t x = 0, y = 0;
    uint32_t index = 0;
};

// A finite coordinate as an unsigned integer of the same order; -0 is taken as 0, as the doubles compare.
uint64_t orderKey(double v);

// Orders keys that come in index order by x, then y, keeping the order of equal corners.
void sortByXThenY(std::vector<CornerKey>& keys);

}  // namespace boardcomp
