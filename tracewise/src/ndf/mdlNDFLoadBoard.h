#pragma once
// board.ndf of a board-side folder: the board's alignment groups (one per
// ".ALIGNMENT_PADS:" line) and its board-thickness settings and groups (one
// per ".THICKNESS_PADS:" line), each pad located in the viewer's CAD data.

#include <cstdint>
#include <string>

class clsBoard;
class NdfPinRenames;

namespace mdlNDFLoad {

// No board.ndf in the folder: nothing changes. Otherwise `unit` becomes 1 and
// then the code of each ".UNIT" line. A line that cannot be read is logged
// ("An error occured within mdlNDFLoad:parseBoardNDF") and its error raised
// again, naming file and line, for the import's general error. A pin field
// names the pin as pins.ndf does; with `renames`, read after pins.ndf, the name
// a program of an older export gave it finds the pin too.
void parseBoardNDF(const std::string& folder, clsBoard& board, int16_t& unit,
                   const NdfPinRenames* renames = nullptr);

// The extents (signed, in its own coordinates) of the geometry that the insert
// at `dataPosition` of `geometry` inserts, and the insert's name; false when
// the viewer does not know the insert.
bool getPadInsertExtents(int16_t geometry, int32_t dataPosition, std::string& name, double& xMin, double& xMax,
                         double& yMin, double& yMax);

}  // namespace mdlNDFLoad
