#pragma once
// The changes the viewing tool Lookproof recorded in ComponentChanges.xml,
// taken over when a project is opened: shifted board sides and moved
// components go into the CAD data in the viewer (before the model is read
// from it), test-status changes into g_dictTestStatusChanges (applied after
// the project file). The whole file is read and checked first - every element,
// and every board matched to the CAD block whose name equals the board key -
// and then applied as a whole; a file that fails anywhere changes nothing and
// stays in place. A move that would put a component beyond what the model
// holds (a Single) is left out on its own, and the user is told each one by
// file, line, element and attribute; a file whose every entry is left out
// changes nothing and stays.

#include <string>

namespace mdlSaveLoad {

// True when changes were applied; otherwise the user has been told why.
bool readComponentChanges(const std::string& strPath);

}  // namespace mdlSaveLoad
