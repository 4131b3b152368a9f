#pragma once
// An insert chain from a shown file down to a picked insert: level 0 is placed
// in the file's geometry, each further level in the geometry the level above
// inserts. Used for the selection path and the pick candidates.

#include <cstdint>
#include <vector>

#include "vxeditor/VxBox.h"

namespace vxeditor {

struct VxPath {
    int32_t filePosition = 0;
    std::vector<int32_t> positions;
    VxBox box;                       // placed box of the deepest insert, view coordinates

    bool empty() const { return positions.empty(); }
};

}  // namespace vxeditor
