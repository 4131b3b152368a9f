#pragma once
// The NDF import as the shell calls it: convert a panel program's folder into
// the temporary CAD file, and read the program into the project built from it.

#include <cstdint>
#include <functional>
#include <string>

class NdfFeedback;

namespace mdlNDFLoad {

// Converts the NDF folder `strNDFDirectory` (ending with a separator) into the
// settings folder's "TempNDF.VX" and names it in the main window's file dialog;
// False after the user has been told what failed. Not built yet: says so.
bool ImportNDFThroughVIRDEX(const std::string& strNDFDirectory);

// What the reader needs of the layers above it (the lifecycle and the shell
// link this library); a routine left empty is skipped.
struct NdfLoadServices {
    // The project's FOV rules set to the machine's defaults.
    std::function<void()> setDefaultFovRules;
    // The surface map of surfmap.ndf at `path` onto the board geometry's top or bottom layers.
    std::function<int16_t(const std::string& path, int16_t boardGeometry, bool top)> surfaceMapNdfToDataStruct;
    // The characters NDF identifiers may not hold replaced in the model's names.
    std::function<bool()> correctIllegalNamesInModel;
    // The control panel's board list filled again.
    std::function<void()> fillBoardPicker;
};

// Reads the NDF program of the panel in `strFolder` (empty: the panel's folder
// below NDFROOT) into the open project, which the converted CAD data built.
// False after the user has been told why, the project as far as it was filled.
bool readNdfDirectories(const std::string& strPanelName, const std::string& strFolder, NdfFeedback& feedback,
                        const NdfLoadServices& services);

// Fills the project's colSubtypeNameNumbers from the subtype-number map that subtypes.ndf filled.
void fillSubtypeNameNumbers();

}  // namespace mdlNDFLoad
