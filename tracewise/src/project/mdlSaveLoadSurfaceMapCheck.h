#pragma once
// The surface-map check of project open: the surfmap.ndf of both sides of every
// distinct board of the current panel, in the panel program the last export
// wrote, is loaded when its checksum trailer still holds; an edited file is
// reported and left alone.

#include <cstdint>
#include <functional>
#include <string>

namespace mdlSaveLoad {

// The surface-map loader of the opener: (path of a surfmap.ndf, board geometry
// number, top side) -> status, not looked at.
using SurfaceMapLoader = std::function<int16_t(const std::string& path, int16_t geometry, bool top)>;

void checkSurfaceMapFiles(const SurfaceMapLoader& loadSurfaceMap);

}  // namespace mdlSaveLoad
