#pragma once
// The surface-map import of the Setup Surface Map Points step: the surface
// maps of another saved project, read from its project file and converted to
// the open project's length unit, grouped by board. The open project is not
// changed; the step applies the map the user picks.

#include <memory>
#include <string>

class colBoards;

namespace mdlSaveLoad {

// `strFolder` is the other project's folder. True when at least one map was
// read: `boards` then holds the boards with their maps. Otherwise False and a
// new, empty collection, after a box saying why (an incomplete folder, a newer
// or unreadable version, a file without maps, or an error, which is also logged).
bool importSurfmapFromProject(const std::string& strFolder, std::shared_ptr<colBoards>& boards);

}  // namespace mdlSaveLoad
