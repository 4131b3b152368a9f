#pragma once
// The current panel's alignment groups "Group1" to "Group3" from panel.ndf's
// fiducials that lie on component pins: each fiducial location is searched in
// the viewer's converted panel, and a pin found there becomes its group's point.

#include <cstdint>
#include <string>
#include <vector>

namespace mdlNDFLoad {

// `fiducials` holds the ".FIDUCIAL" values in file order; at most three pins
// are looked for. Outside a debug mode a record that cannot be used yields no
// group; in a debug mode its error reaches the caller.
void loadPanelGeometry(const std::vector<std::string>& fiducials);

// Builds (or replaces) the current panel's group "Group" + `groupNumber` from
// the pin found at (x, y), when it is the component's pin and the model has
// the component, its package and that package pin.
void buildAlignmentGroups(const std::string& component, const std::string& pin, double x, double y,
                          const std::string& boardInstanceName, int16_t groupNumber);

// Parses a fiducial that is on no pin; nothing is stored.
void readFiducial(const std::string& record);

}  // namespace mdlNDFLoad
