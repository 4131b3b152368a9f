#pragma once
// One board-side folder of an imported panel program read into the board it
// was matched to: componen.ndf (test status, package, SM flag and subtype of
// each component, its subtype pins placed on the board), then, once pins.ndf
// of every side has named the pins, board.ndf, camera.ndf, surfmap.ndf and
// exclzone.ndf, each when the folder holds it (found without regard to case,
// links refused).

#include <functional>
#include <string>

class clsBoard;
struct NdfLoadContext;

namespace mdlNDFLoad {

// surfmap.ndf at `path` onto the board geometry's top or bottom layers.
using SurfaceMapLoader = std::function<int16_t(const std::string& path, int16_t boardGeometry, bool top)>;

// componen.ndf of the folder.
void readBoardSideComponents(const std::string& folder, clsBoard& board);

// The folder's other files, which name pins as pins.ndf does (or, in a program
// of an older export, as pins.ndf renamed them: context.pinRenames).
// `halfA` and `halfB` are the board name's halves at matching time (trimmed,
// upper-cased); the folder is side A when `halfA` equals the side name.
void readBoardSideFolder(NdfLoadContext& context, const std::string& folder, clsBoard& board,
                         const std::string& sideName, const std::string& halfA, const std::string& halfB,
                         const SurfaceMapLoader& surfaceMap);

}  // namespace mdlNDFLoad
