/*
 * Raises an internal error stating how many panel fiducials were passed in, and does so for an
 * empty list too.
 */
#include "ndf/mdlNDFLoadPanelGeometry.h"

#include "compat/Error.h"

namespace mdlNDFLoad {

void loadPanelGeometry(const std::vector<std::string>& fiducials) {
    throw compat::Error(compat::err::Internal, "mdlNDFLoad:loadPanelGeometry",
                        "The panel alignment groups from " + std::to_string(fiducials.size()) +
                            " panel fiducials are not built yet.");
}

}  // namespace mdlNDFLoad
