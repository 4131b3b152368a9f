#pragma once
// The loader that rebuilds a board side's surface map from a surfmap.ndf file
// of the panel program, which project open hands to the surface-map check. It
// belongs to the Setup Surface Map Points step, which is not built yet: until
// then it loads nothing and logs so.

#include <cstdint>
#include <string>

namespace mdlMain {

// (path of a surfmap.ndf, board geometry number, top side) -> status.
int16_t SurfaceMapNDFToDataStruct(const std::string& strPath, int16_t intBoardGeometryNumber, bool blnTop);

}  // namespace mdlMain
