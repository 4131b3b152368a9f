#pragma once
// The current panel's alignment groups "Group1" to "Group3" from panel.ndf's
// fiducials that lie on component pins, found in the viewer's converted panel.

#include <string>
#include <vector>

namespace mdlNDFLoad {

// `fiducials` holds the ".FIDUCIAL" values in file order. Not built yet:
// raises an error saying so.
void loadPanelGeometry(const std::vector<std::string>& fiducials);

}  // namespace mdlNDFLoad
