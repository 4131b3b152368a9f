#pragma once
// What the alignment step reads of the open project and the program: the
// project, the current panel, the step's process colours, the step's message
// boxes and the viewer's fiducial filter.

#include <memory>
#include <string>

class clsColor;
class clsPanel;
class clsProject;
namespace vxeditor {
class VxControl;
}

namespace alignment {

clsProject& project();
// The panel keyed by the project's current panel geometry; null when none.
clsPanel* currentPanel();
// The colour of that name in the step's process colour table; null when missing.
std::shared_ptr<clsColor> processColour(const std::string& key);
// An OK box, no icon; an empty title is the program's.
void message(const std::string& text, const std::string& title = {});
// The pick filter on the insert type named "FIDUCIAL" (any case), when the
// viewer's insert-type list has one.
void filterFiducials(vxeditor::VxControl& viewer);

}  // namespace alignment
