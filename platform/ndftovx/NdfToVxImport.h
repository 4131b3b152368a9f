#pragma once
// The reading of a panel program's folder into the converter's CAD document.

#include <cstdint>
#include <string>

namespace vxeditor {
class VxControl;
}

namespace ndftovx {

// Reads panel.ndf, landpat.ndf, padgeom.ndf, package.ndf and each side folder's
// board.ndf and componen.ndf into `vx`'s document (page unit mils): a board per
// side pair named "A|B", land patterns of pad stacks, package geometries and
// the panel "k7r panel". Returns the panel's geometry number, or -1 with
// `message` naming the file, line and field it could not read or place.
int16_t convertNdfFolder(vxeditor::VxControl& vx, const std::string& folder, std::string& message);

}  // namespace ndftovx
