#pragma once
// The changes the viewing tool Lookproof recorded in ComponentChanges.xml,
// taken over when a project is opened: shifted board sides and moved
// components go into the CAD data in the viewer (before the model is read
// from it), test-status changes into g_dictTestStatusChanges (applied after
// the project file). The whole file is read and checked first - every element,
// and every board matched to the CAD block whose name equals the board key -
// and then applied as a whole; a file that fails anywhere changes nothing and
// stays in place.

#include <string>

namespace mdlSaveLoad {

// True when the changes were applied; otherwise the user has been told why.
bool readComponentChanges(const std::string& strPath);

}  // namespace mdlSaveLoad
