#pragma once
// The NDF import as the command-line panel calls it: convert a panel program's
// folder into the temporary CAD file, and read the program into the open
// project. The import is not built yet: each procedure says so in a box and
// reports failure.

#include <string>

namespace mdlNDFLoad {

// Converts the NDF folder `strNDFDirectory` (ending with a separator) into the
// settings folder's "TempNDF.VX" and names it in the main window's file dialog;
// False after the user has been told what failed.
bool ImportNDFThroughVIRDEX(const std::string& strNDFDirectory);
// Reads the NDF program of the panel into the open project; False on failure.
bool readNdfDirectories(const std::string& strPanelName);

}  // namespace mdlNDFLoad
