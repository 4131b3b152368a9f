#pragma once
// The reader of the x-out list: the project's dictXout holds the lines of
// xout.ndf exactly as read, keyed "1", "2", ...

#include <optional>
#include <string>

#include "compat/Error.h"

class clsProject;

namespace mdlNDFLoad {

// Replaces the project's x-out list by the lines of `folder` + "xout.ndf" (the
// folder ends with a separator; the file is found without regard to case). No
// file: nothing changes. The whole file is read before the list is replaced,
// so a file that cannot be read leaves the list as it was and its error comes
// back for the caller to log under kXoutErrorMessage and show; in a debug mode
// the error is raised to the caller instead.
std::optional<compat::Error> ReadXoutNDF(const std::string& folder, clsProject& project);
// The same for the open project.
std::optional<compat::Error> ReadXoutNDF(const std::string& folder);

// The message under which a failed reading of xout.ndf is logged.
inline constexpr const char* kXoutErrorMessage =
    "Error in mdlNDFLoad:ReadXoutNDF\r\n\r\nThere was an error reading the Xout.NDF file.";

}  // namespace mdlNDFLoad
