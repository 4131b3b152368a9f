#pragma once
// The clean-up of freshly loaded CAD data, run by the new-project routine on
// the viewer control's data before the block walk: removal of what the system
// does not use, the pad-offset normalisation, the double-pad check and the
// unsharing of land patterns between boards. The project model is not touched.
// Each pass reports on the progress window and lets pending events run after
// every change of it.

#include <cstdint>
#include <string>
#include <vector>

namespace mdlSaveLoad {

// 0 cleaned (also when the viewer lists no board); -1 .VX data without any
// board, land-pattern or panel geometry; -2 the double-pad check was stopped.
int16_t cleanCadData(const std::string& strOriginalCADFormat);

// Gives every board after the first that places a land pattern a copy of its
// own, with copies of the pad stacks the copy's pins use. `boardList` holds a
// placeholder at element 0, then the board geometries.
void copySharedLandPatterns(const std::vector<int16_t>& boardList);

// Puts every pad on the origin of its pad stack (offset apertures become
// "_NoOffset" copies) and moves the land patterns' pins by what was taken out,
// so every pad keeps its place on the board.
void fixPadOffsets();

// Pairs the top and bottom pad and signal layers and deletes the bottom pads of
// every surface-mount pad stack that has pads on both sides. When those pads
// differ the user is asked once whether to go on; False when the user stops.
bool fixDoublePads();

}  // namespace mdlSaveLoad
